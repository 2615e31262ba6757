/*
 * Builds the demo's 3D models with LsDatei and writes each one to its own file under the program
 * folder: signal masts and their lit lamps, speed and whistle boards, trees, buildings, platform
 * furniture and rolling stock. Small helpers place octagons, rectangles and seven-segment digits
 * in axis planes and leave the turning of faces to flaeche, so each face is visible from the side
 * given by its direction. Koerper bundles the parts most vehicles share, on a body running from x
 * = -l to 0. Model names are backslash paths relative to the program folder, turned into
 * filesystem paths by Pfad. Each of the three public functions writes one group.
 */
#include "Modelle.h"

#include "LsDatei.h"
#include "Signalbau.h"

#include <cmath>
#include <sstream>

namespace tavo::demo {

namespace {

using Art = LsDatei::Flaechenart;

constexpr std::int32_t Weiss = Farbe(255, 255, 255);
constexpr std::int32_t Schwarz = Farbe(20, 20, 20);
constexpr std::int32_t Dunkelgrau = Farbe(45, 45, 48);
constexpr std::int32_t Grau = Farbe(140, 140, 140);
constexpr std::int32_t Rot = Farbe(255, 0, 0);
constexpr std::int32_t Gruen = Farbe(0, 255, 0);
constexpr std::int32_t Gelb = Farbe(255, 255, 0);
constexpr std::int32_t Verkehrsrot = Farbe(190, 30, 30);
constexpr std::int32_t Lampenweiss = Farbe(255, 250, 235);

// Lit lamps glow in their own colour.
Art leuchtend(std::int32_t farbe, int typ = 0, double blink = 0) {
    // Setting farbe2 to the same colour makes the face emissive in that colour. typ marks vehicle
    // end lamps, and blink is a period in seconds.
    return Art{farbe, farbe, blink, typ};
}

// A flat octagon in the plane x = const, visible from the side `seite` (-1: from -x).
void scheibe(LsDatei& ls, double x, double y, double z, double r, int seite, const Art& art) {
    std::vector<Vec3> punkte;
    for (int i = 0; i < 8; ++i) {
        // Starting at Pi/8 and stepping by Pi/4 gives the octagon flat edges at top, bottom and
        // both sides; r is the distance from the centre to the vertices.
        const double w = Pi / 8 + i * Pi / 4;
        punkte.push_back({x, y + r * std::cos(w), z + r * std::sin(w)});
    }
    ls.flaeche(punkte, {static_cast<double>(seite), 0, 0}, art);
}

// A rectangle in the plane x = const between y0..y1 and z0..z1, visible from `seite`.
void tafel(LsDatei& ls, double x, double y0, double y1, double z0, double z1, int seite, const Art& art) {
    // Vertices go in y, z order; flaeche turns them to face seite, so callers need not care about
    // winding.
    ls.flaeche({{x, y0, z0}, {x, y1, z0}, {x, y1, z1}, {x, y0, z1}}, {static_cast<double>(seite), 0, 0}, art);
}
void tafel(LsDatei& ls, double x, double y0, double y1, double z0, double z1, int seite, std::int32_t farbe) {
    tafel(ls, x, y0, y1, z0, z1, seite, Art{farbe});
}

// A rectangle in the plane y = const, visible from `seite`.
void seitenflaeche(LsDatei& ls, double y, double x0, double x1, double z0, double z1, int seite,
                   const Art& art) {
    ls.flaeche({{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, {0, static_cast<double>(seite), 0}, art);
}

// A seven-segment digit on a board in the plane x = const facing -x; the viewer's right is -y.
void ziffer(LsDatei& ls, double x, double yMitte, double zUnten, double h, int z, std::int32_t farbe) {
    // Segments per digit, as the viewer sees them: a top, b upper right, c lower right, d bottom,
    // e lower left, f upper left, g middle. z must be a digit from 0 to 9.
    static const char* segmente[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                       "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    // The digit is 55 % of its height wide and its strokes are 14 % thick: for h = 0.5, w = 0.275
    // and t = 0.07.
    const double w = 0.55 * h, t = 0.14 * h;
    const auto rechteck = [&](double u0, double u1, double v0, double v1) {
        // u runs from the viewer's left edge of the digit: u = 0 maps to y = yMitte + w/2, because
        // -y is the viewer's right. v is the height above zUnten.
        tafel(ls, x, yMitte + w / 2 - u1, yMitte + w / 2 - u0, zUnten + v0, zUnten + v1, -1, farbe);
    };
    for (const char* s = segmente[z]; *s; ++s) {
        switch (*s) {
        case 'a':
            rechteck(0, w, h - t, h);
            break;
        case 'b':
            rechteck(w - t, w, h / 2, h);
            break;
        case 'c':
            rechteck(w - t, w, 0, h / 2);
            break;
        case 'd':
            rechteck(0, w, 0, t);
            break;
        case 'e':
            rechteck(0, t, 0, h / 2);
            break;
        case 'f':
            rechteck(0, t, h / 2, h);
            break;
        case 'g':
            rechteck(0, w, h / 2 - t / 2, h / 2 + t / 2);
            break;
        }
    }
}

void mast(LsDatei& ls, double oben, std::int32_t farbe = Grau) {
    // The mast reaches 1 m below ground, and quader's default leaves out its bottom.
    ls.quader({-0.08, -0.08, -1.0}, {0.08, 0.08, oben}, farbe);
}

// The screen of a main signal with its dark lamps, and the mast sign (white with a red stripe).
constexpr double RotZ = 5.0, GruenZ = 4.4, GelbZ = 3.8, LampenR = 0.11;
void hauptschirm(LsDatei& ls) {
    // The screen box keeps its bottom because it starts 3.5 m up. Its dark lamps sit 5 mm in front
    // of its face at x = -0.12 and are 2 cm larger in radius than the lit lamps.
    ls.quader({-0.12, -0.35, 3.5}, {0.06, 0.35, 5.3}, Schwarz, false);
    for (double z : {RotZ, GruenZ, GelbZ})
        scheibe(ls, -0.125, 0, z, LampenR + 0.02, -1, Art{Dunkelgrau});
    // The plate under the screen that carries the substitute signal.
    tafel(ls, -0.1, -0.25, 0.25, 3.0, 3.45, -1, Schwarz);
    tafel(ls, -0.1, -0.15, 0.15, 2.2, 2.7, -1, Weiss);
    // The red stripe lies 5 mm in front of the white sign so that it covers it.
    tafel(ls, -0.105, -0.15, 0.15, 2.38, 2.52, -1, Verkehrsrot);
}

// Lamp positions of a distant signal screen, seen by the driver: yellow lower left and upper right,
// green higher up on the same diagonal.
constexpr double VrLinks = 0.2, VrRechts = -0.2;
constexpr double GelbUnten = 3.2, GelbOben = 3.5, GruenUnten = 3.45, GruenOben = 3.75;
void vorsignalschirm(LsDatei& ls, double dz) {
    // dz shifts the whole screen and its lamps vertically; it is 0 for the stand-alone distant
    // signal.
    ls.quader({-0.12, -0.4, 3.0 + dz}, {0.06, 0.4, 3.9 + dz}, Schwarz, false);
    for (auto [y, z] : {std::pair{VrLinks, GelbUnten}, std::pair{VrRechts, GelbOben},
                        std::pair{VrLinks, GruenUnten}, std::pair{VrRechts, GruenOben}})
        scheibe(ls, -0.125, y, z + dz, 0.09, -1, Art{Dunkelgrau});
}

void schreiben(const LsDatei& ls, const std::filesystem::path& programm, const std::string& name) {
    // Resolves the backslash name to a path below programm before writing.
    ls.schreiben(Pfad(programm, name));
}

// --- signals -------------------------------------------------------------------------------------------

void signale(const std::filesystem::path& programm) {
    {
        // Each model is a fresh LsDatei in its own block and is written to its own file.
        LsDatei ls;
        mast(ls, 5.4);
        hauptschirm(ls);
        schreiben(ls, programm, Signalmodelle::HpMast);
    }
    {
        LsDatei ls;
        mast(ls, 5.4);
        hauptschirm(ls);
        // The combined signal also carries the distant-signal screen, shifted by -VorsignalTiefe
        // in height.
        vorsignalschirm(ls, -VorsignalTiefe);
        schreiben(ls, programm, Signalmodelle::HvMast);
    }
    // Each lit lamp is a file holding one glowing disc at the height of its dark lamp. The disc is
    // 1 cm further toward -x and slightly smaller, so when placed at the mast's origin it shows in
    // front of the dark disc.
    const auto lampe = [&](const std::string& name, double z, std::int32_t farbe) {
        LsDatei ls;
        scheibe(ls, -0.135, 0, z, LampenR, -1, leuchtend(farbe));
        schreiben(ls, programm, name);
    };
    lampe(Signalmodelle::HpRot, RotZ, Rot);
    lampe(Signalmodelle::HpGruen, GruenZ, Gruen);
    lampe(Signalmodelle::HpGelb, GelbZ, Gelb);
    {
        LsDatei ls;
        // Three white lamps in a triangle, on the plate under the screen (3.0 to 3.45 m).
        for (auto [y, z] : {std::pair{-0.13, 3.12}, std::pair{0.13, 3.12}, std::pair{0.0, 3.33}})
            scheibe(ls, -0.11, y, z, 0.06, -1, leuchtend(Weiss));
        schreiben(ls, programm, Signalmodelle::Zs1);
    }
    {
        LsDatei ls;
        mast(ls, 3.9);
        vorsignalschirm(ls, 0);
        // The distant-signal board below the screen: white with two black triangles.
        tafel(ls, -0.1, -0.3, 0.3, 1.9, 2.7, -1, Weiss);
        // Both triangles point up. Their 5 mm offset puts them in front of the white board; the
        // grey back at -0.09 faces +x.
        ls.flaeche({{-0.105, 0.2, 2.35}, {-0.105, -0.2, 2.35}, {-0.105, 0, 2.6}}, {-1, 0, 0}, Schwarz);
        ls.flaeche({{-0.105, 0.2, 2.0}, {-0.105, -0.2, 2.0}, {-0.105, 0, 2.25}}, {-1, 0, 0}, Schwarz);
        tafel(ls, -0.09, -0.3, 0.3, 1.9, 2.7, 1, Grau);
        schreiben(ls, programm, Signalmodelle::VrMast);
    }
    // The lit distant lamps use the positions of vorsignalschirm with dz = 0. Each aspect file
    // holds only the lamps that are on.
    const auto vorsignallampen = [&](const std::string& name, std::vector<std::pair<double, double>> gelb,
                                     std::vector<std::pair<double, double>> gruen) {
        LsDatei ls;
        for (auto [y, z] : gelb)
            scheibe(ls, -0.135, y, z, 0.08, -1, leuchtend(Farbe(255, 190, 0)));
        for (auto [y, z] : gruen)
            scheibe(ls, -0.135, y, z, 0.08, -1, leuchtend(Gruen));
        schreiben(ls, programm, name);
    };
    vorsignallampen(Signalmodelle::VrGelbGelb, {{VrLinks, GelbUnten}, {VrRechts, GelbOben}}, {});
    vorsignallampen(Signalmodelle::VrGruenGruen, {}, {{VrLinks, GruenUnten}, {VrRechts, GruenOben}});
    // Green-yellow: yellow lower left (VrLinks is +y, the viewer's left) and green upper right.
    vorsignallampen(Signalmodelle::VrGruenGelb, {{VrLinks, GelbUnten}}, {{VrRechts, GruenOben}});

    {
        LsDatei ls;
        ls.quader({-0.05, -0.05, -1.0}, {0.05, 0.05, 2.3}, Grau);
        tafel(ls, -0.06, -0.3, 0.3, 1.5, 2.3, -1, Weiss);
        tafel(ls, -0.05, -0.3, 0.3, 1.5, 2.3, 1, Grau);
        // A black "P" on the white board.
        tafel(ls, -0.065, 0.05, 0.12, 1.6, 2.2, -1, Schwarz);
        tafel(ls, -0.065, -0.12, 0.12, 2.13, 2.2, -1, Schwarz);
        tafel(ls, -0.065, -0.12, 0.12, 1.88, 1.95, -1, Schwarz);
        tafel(ls, -0.065, -0.12, -0.05, 1.88, 2.2, -1, Schwarz);
        schreiben(ls, programm, Signalmodelle::Pfeiftafel);
    }
    // Each speed yields two files: an announcement board and a start board.
    for (int kmh : {40, 60, 100, 110, 120}) {
        {
            // Announcement: a yellow triangle pointing down, with a black border and the tens of the speed.
            LsDatei ls;
            ls.quader({-0.05, -0.05, -1.0}, {0.05, 0.05, 2.6}, Grau);
            // Layers step 5 mm toward -x: black triangle, yellow triangle inset by about 0.08,
            // digits at -0.07 on top. The grey copy at -0.05 is the back, seen from +x.
            ls.flaeche({{-0.06, 0.5, 2.7}, {-0.06, -0.5, 2.7}, {-0.06, 0, 1.85}}, {-1, 0, 0}, Schwarz);
            ls.flaeche({{-0.065, 0.42, 2.65}, {-0.065, -0.42, 2.65}, {-0.065, 0, 1.95}}, {-1, 0, 0},
                       Farbe(240, 200, 0));
            ls.flaeche({{-0.05, 0.5, 2.7}, {-0.05, -0.5, 2.7}, {-0.05, 0, 1.85}}, {1, 0, 0}, Grau);
            // Only the tens are shown: 40 gives "4" and 120 gives "12".
            const std::string ziffern = std::to_string(kmh / 10);
            // w is one digit width plus 30 % spacing; with h = 0.3, w = 0.2145.
            const double h = 0.3, w = 0.55 * h * 1.3;
            for (std::size_t i = 0; i < ziffern.size(); ++i) {
                // Digits are centred on y = 0. For two digits, mitte is 0.5 and then -0.5; since
                // +y is the viewer's left, the first digit stands on the left.
                const double mitte = (static_cast<double>(ziffern.size()) - 1) / 2 - static_cast<double>(i);
                ziffer(ls, -0.07, mitte * w, 2.25, h, ziffern[i] - '0', Schwarz);
            }
            schreiben(ls, programm, Signalmodelle::Tafel(kmh, true));
        }
        {
            // Where the limit begins: a white board with the tens in black.
            LsDatei ls;
            ls.quader({-0.05, -0.05, -1.0}, {0.05, 0.05, 2.5}, Grau);
            tafel(ls, -0.06, -0.35, 0.35, 1.8, 2.6, -1, Weiss);
            tafel(ls, -0.05, -0.35, 0.35, 1.8, 2.6, 1, Grau);
            const std::string ziffern = std::to_string(kmh / 10);
            const double h = 0.5, w = 0.55 * h * 1.3;
            for (std::size_t i = 0; i < ziffern.size(); ++i) {
                const double mitte = (static_cast<double>(ziffern.size()) - 1) / 2 - static_cast<double>(i);
                ziffer(ls, -0.07, mitte * w, 1.95, h, ziffern[i] - '0', Schwarz);
            }
            schreiben(ls, programm, Signalmodelle::Tafel(kmh, false));
        }
    }
}

// --- scenery objects -----------------------------------------------------------------------------------

// Walls, windows and a gable roof of a house of width b (along y), length l (along x), wall height h.
void haus(LsDatei& ls, double l, double b, double h, double first, std::int32_t wand, std::int32_t dach,
          int stockwerke, bool tor) {
    const double x0 = -l / 2, x1 = l / 2, y0 = -b / 2, y1 = b / 2;
    // The wall box reaches 0.5 m below ground and has no bottom face.
    ls.quader({x0, y0, -0.5}, {x1, y1, h}, wand);
    // Gables at both ends.
    ls.flaeche({{x1, y0, h}, {x1, y1, h}, {x1, 0, h + first}}, {1, 0, 0}, wand);
    ls.flaeche({{x0, y0, h}, {x0, y1, h}, {x0, 0, h + first}}, {-1, 0, 0}, wand);
    // Roof with its overhang.
    const double u = 0.4;
    // fall is the roof slope. The eaves drop by u·fall so the roof plane carries on past the wall:
    // with b = 8 and first = 3.6, fall = 0.9 and the eaves lie 0.36 below h.
    const double fall = first / (b / 2);
    ls.flaeche({{x0 - u, y0 - u, h - u * fall},
                {x1 + u, y0 - u, h - u * fall},
                {x1 + u, 0, h + first},
                {x0 - u, 0, h + first}},
               {0, -1, 1}, dach);
    ls.flaeche({{x0 - u, y1 + u, h - u * fall},
                {x1 + u, y1 + u, h - u * fall},
                {x1 + u, 0, h + first},
                {x0 - u, 0, h + first}},
               {0, 1, 1}, dach);
    // Underside of the overhang, seen from below.
    ls.flaeche({{x0 - u, y0 - u, h - u * fall},
                {x1 + u, y0 - u, h - u * fall},
                {x1 + u, 0, h + first - 0.05},
                {x0 - u, 0, h + first - 0.05}},
               {0, 0, -1}, Farbe(90, 70, 60));
    ls.flaeche({{x0 - u, y1 + u, h - u * fall},
                {x1 + u, y1 + u, h - u * fall},
                {x1 + u, 0, h + first - 0.05},
                {x0 - u, 0, h + first - 0.05}},
               {0, 0, -1}, Farbe(90, 70, 60));
    const std::int32_t glas = Farbe(50, 60, 75);
    // One window per 3.2 m of length, at least two: l = 10 gives 3, l = 16 gives 5 and l = 22
    // gives 6.
    const int fenster = std::max(2, static_cast<int>(l / 3.2));
    for (int st = 0; st < stockwerke; ++st) {
        // Storeys are 2.8 m apart; windows are 1.3 m high, starting 1 m above the storey's floor.
        const double z0 = 1.0 + st * 2.8, z1 = z0 + 1.3;
        for (int i = 0; i < fenster; ++i) {
            // Windows are 1.1 m wide, centred in equal slots along the length, and stand 2 cm
            // outside both long walls.
            const double xm = x0 + (i + 0.5) * l / fenster;
            // With a gate, the middle ground-floor slot stays empty. With 5 slots this is slot 2,
            // centred at x = 0 where the gate goes.
            if (tor && st == 0 && i == fenster / 2)
                continue;
            seitenflaeche(ls, y0 - 0.02, xm - 0.55, xm + 0.55, z0, z1, -1, Art{glas});
            seitenflaeche(ls, y1 + 0.02, xm - 0.55, xm + 0.55, z0, z1, 1, Art{glas});
        }
        // Each gable wall gets one centred window per storey.
        tafel(ls, x1 + 0.02, -0.6, 0.6, z0, z1, 1, glas);
        tafel(ls, x0 - 0.02, -0.6, 0.6, z0, z1, -1, glas);
    }
    // A gate is 2.4 m wide at x = 0. Otherwise a 1.1 m door stands at the centre of the second
    // slot. Either one is only on the -y side.
    const double tuerX = tor ? 0 : x0 + 0.5 * l / fenster + l / fenster;
    const double tuerB = tor ? 1.2 : 0.55;
    seitenflaeche(ls, y0 - 0.02, tuerX - tuerB, tuerX + tuerB, 0, 2.2, -1, Art{Farbe(90, 55, 35)});
}

// A trunk of three sides; its top lies inside the crown.
void stamm(LsDatei& ls, double dicke, double hoehe, std::int32_t farbe) {
    // Three faces, each facing away from the axis through its edge midpoint. The trunk starts 0.3
    // m below ground.
    const double r = dicke / 2;
    for (int i = 0; i < 3; ++i) {
        const double w0 = i * 2 * Pi / 3, w1 = (i + 1) * 2 * Pi / 3;
        const Vec3 a{r * std::cos(w0), r * std::sin(w0), -0.3}, b{r * std::cos(w1), r * std::sin(w1), -0.3};
        const Vec3 mitte = (a + b) * 0.5;
        ls.flaeche({a, b, b + Vec3{0, 0, hoehe + 0.3}, a + Vec3{0, 0, hoehe + 0.3}}, {mitte.x, mitte.y, 0},
                   farbe);
    }
}

// A leafy crown: a ring of `seiten` points, lifted and lowered a little in turn so that the outline is not
// a regular cone, joined to a top and a bottom point; lit from above, darker beneath.
void krone(LsDatei& ls, int seiten, double radius, double ring, double oben, double unten, std::int32_t farbe,
           std::int32_t schatten) {
    std::vector<Vec3> punkte;
    for (int i = 0; i < seiten; ++i) {
        // sin(3w) lifts and lowers the ring three times around its circumference, by up to 18 % of
        // the radius.
        const double w = i * 2 * Pi / seiten;
        punkte.push_back(
            {radius * std::cos(w), radius * std::sin(w), ring + 0.18 * radius * std::sin(3 * w)});
    }
    const Vec3 spitze{0, 0, oben}, boden{0, 0, unten};
    for (int i = 0; i < seiten; ++i) {
        const Vec3 a = punkte[static_cast<std::size_t>(i)],
                   b = punkte[static_cast<std::size_t>((i + 1) % seiten)];
        const Vec3 mitte = (a + b) * 0.5;
        // The direction tilted by 1.5 up or down only chooses the visible side: outward and up for
        // the upper faces, outward and down for the lower ones.
        ls.flaeche({a, b, spitze}, {mitte.x, mitte.y, 1.5}, farbe);
        ls.flaeche({a, b, boden}, {mitte.x, mitte.y, -1.5}, schatten);
    }
}

// The trees and bushes of the scenery: kinds of different height, outline and green, so that a wood or a
// row along the line does not repeat one shape.
void baeume(const std::filesystem::path& programm) {
    const std::int32_t rinde = Farbe(85, 62, 40);
    {
        LsDatei ls;
        stamm(ls, 0.5, 3.8, rinde);
        // krone takes the number of sides, radius, ring height, top, bottom, then the lit colour
        // and the shaded colour.
        krone(ls, 6, 3.2, 6.5, 10.5, 3.2, Farbe(70, 120, 45), Farbe(52, 95, 35));
        schreiben(ls, programm, Objekte::Laubbaum);
    }
    {
        LsDatei ls;
        stamm(ls, 0.8, 4.6, Farbe(78, 60, 42));
        krone(ls, 7, 4.8, 7.6, 12.8, 3.8, Farbe(58, 102, 38), Farbe(42, 78, 28));
        schreiben(ls, programm, Objekte::Eiche);
    }
    {
        LsDatei ls;
        stamm(ls, 0.28, 5.5, Farbe(215, 212, 200));
        krone(ls, 6, 1.9, 8.5, 13.0, 4.5, Farbe(112, 156, 62), Farbe(84, 124, 46));
        schreiben(ls, programm, Objekte::Birke);
    }
    {
        LsDatei ls;
        stamm(ls, 0.45, 3.0, rinde);
        krone(ls, 5, 1.7, 9.5, 20.0, 2.5, Farbe(76, 120, 50), Farbe(58, 96, 40));
        schreiben(ls, programm, Objekte::Pappel);
    }
    {
        LsDatei ls;
        // The bush has no trunk, and its crown reaches 0.2 m into the ground.
        krone(ls, 5, 1.9, 1.3, 2.8, -0.2, Farbe(72, 114, 48), Farbe(56, 92, 38));
        schreiben(ls, programm, Objekte::Busch);
    }
    {
        LsDatei ls;
        stamm(ls, 0.4, 2.2, Farbe(80, 58, 38));
        // Two tiers of (base height, tip height, radius). Each is a hexagonal pyramid, closed
        // below by a hexagon facing down.
        for (auto [z0, z1, r] : {std::tuple{1.8, 9.0, 2.6}, std::tuple{6.0, 14.0, 1.9}}) {
            const Vec3 spitze{0, 0, z1};
            std::vector<Vec3> unterseite;
            for (int i = 0; i < 6; ++i) {
                const double w0 = i * Pi / 3, w1 = (i + 1) * Pi / 3;
                const Vec3 a{r * std::cos(w0), r * std::sin(w0), z0},
                    b{r * std::cos(w1), r * std::sin(w1), z0};
                const Vec3 mitte = (a + b) * 0.5;
                ls.flaeche({a, b, spitze}, {mitte.x, mitte.y, 0.8}, Farbe(35, 78, 42));
                unterseite.push_back(a);
            }
            ls.flaeche(unterseite, {0, 0, -1}, Farbe(28, 60, 34));
        }
        schreiben(ls, programm, Objekte::Nadelbaum);
    }
}

void gebaeude(const std::filesystem::path& programm) {
    {
        LsDatei ls;
        // Two storeys and no gate; the thin box rises from 6.5 m to 9.6 m through the roof.
        haus(ls, 10, 8, 5.6, 3.6, Farbe(232, 222, 195), Farbe(150, 62, 42), 2, false);
        ls.quader({2.0, 1.0, 6.5}, {2.7, 1.7, 9.6}, Farbe(120, 60, 50));
        schreiben(ls, programm, Objekte::Haus);
    }
    {
        LsDatei ls;
        // One storey with a gate: a length of 16 m gives 5 slots, so the gate falls on the skipped
        // middle slot.
        haus(ls, 16, 10, 5.0, 4.0, Farbe(150, 95, 70), Farbe(95, 95, 100), 1, true);
        schreiben(ls, programm, Objekte::Scheune);
    }
    {
        // The station building faces the tracks with its long side (+y).
        LsDatei ls;
        haus(ls, 22, 11, 7.0, 4.2, Farbe(222, 190, 130), Farbe(120, 50, 40), 2, true);
        // Canopy over the platform side, and the station-name board.
        ls.quader({-8, 5.5, 3.2}, {8, 8.0, 3.4}, Farbe(70, 70, 75), false);
        for (double x : {-7.5, 0.0, 7.5})
            ls.quader({x - 0.08, 7.7, 0}, {x + 0.08, 7.86, 3.2}, Farbe(70, 70, 75));
        // The white board lies 1 cm further out than the blue one and 0.2 m smaller each way,
        // leaving a blue border.
        seitenflaeche(ls, 5.52, -3.0, 3.0, 4.2, 5.0, 1, Art{Farbe(20, 50, 150)});
        seitenflaeche(ls, 5.53, -2.8, 2.8, 4.3, 4.9, 1, Art{Weiss});
        schreiben(ls, programm, Objekte::Bahnhofsgebaeude);
    }
}

void bahnsteigmoebel(const std::filesystem::path& programm) {
    {
        // A 20 m shelter: posts, a roof, a glass back wall and a bench; built on the platform surface.
        LsDatei ls;
        const std::int32_t stahl = Farbe(60, 85, 110);
        // Posts every 9 m under a 20 m roof that is 3.2 m deep.
        for (double x : {-9.0, 0.0, 9.0})
            ls.quader({x - 0.1, -0.1, 0}, {x + 0.1, 0.1, 3.0}, stahl);
        ls.quader({-10, -1.6, 3.0}, {10, 1.6, 3.25}, Farbe(170, 170, 175), false);
        // The glass back wall is a single sheet, visible from both sides.
        ls.beidseitig({{-6, 0.05, 0.2}, {6, 0.05, 0.2}, {6, 0.05, 2.6}, {-6, 0.05, 2.6}},
                      Art{Farbe(150, 180, 200)});
        // Bench seat at 0.45 m with two legs, on the -y side of the wall.
        ls.quader({-4, -0.5, 0.45}, {4, -0.1, 0.5}, Farbe(140, 100, 60));
        ls.quader({-3.9, -0.45, 0}, {-3.8, -0.15, 0.45}, stahl);
        ls.quader({3.8, -0.45, 0}, {3.9, -0.15, 0.45}, stahl);
        schreiben(ls, programm, Objekte::Bahnsteigdach);
    }
    {
        // A platform lamp: it glows and lights the platform at night.
        LsDatei ls;
        ls.quader({-0.06, -0.06, 0}, {0.06, 0.06, 4.5}, Farbe(70, 70, 75));
        // The housing is open below. The glowing face hangs 1 cm under it, facing down.
        ls.quader({-0.35, -0.15, 4.5}, {0.35, 0.15, 4.65}, Farbe(70, 70, 75), true);
        ls.flaeche({{-0.3, -0.12, 4.49}, {0.3, -0.12, 4.49}, {0.3, 0.12, 4.49}, {-0.3, 0.12, 4.49}},
                   {0, 0, -1}, leuchtend(Lampenweiss));
        // A point light of range 25 sits just below the lamp head.
        ls.licht(Farbe(255, 235, 190), 25, {0, 0, 4.3}, {}, true);
        schreiben(ls, programm, Objekte::Bahnsteiglampe);
    }
    {
        // A buffer stop facing trains that come along +x, with the stop board on top.
        LsDatei ls;
        // The red beam at x 0 to 0.15 is the face that trains coming along +x meet; the black
        // discs and both boards face -x.
        ls.quader({0.1, -1.2, 0}, {0.5, 1.2, 1.1}, Farbe(110, 80, 60));
        ls.quader({0, -1.3, 0.75}, {0.15, 1.3, 1.15}, Verkehrsrot);
        for (double y : {-0.88, 0.88})
            scheibe(ls, -0.01, y, 1.05, 0.2, -1, Art{Schwarz});
        tafel(ls, -0.01, -0.35, 0.35, 1.3, 2.0, -1, Weiss);
        tafel(ls, -0.02, -0.28, 0.28, 1.37, 1.93, -1, Rot);
        tafel(ls, 0.0, -0.35, 0.35, 1.3, 2.0, 1, Grau);
        ls.quader({-0.03, -0.03, 1.15}, {0.03, 0.03, 1.3}, Grau);
        schreiben(ls, programm, Objekte::Prellbock);
    }
    {
        // One side of the level crossing: post, St Andrew's cross and a blinking red light facing road
        // traffic that comes along +x, and the raised barrier beside it.
        LsDatei ls;
        ls.quader({-0.06, -0.06, 0}, {0.06, 0.06, 3.3}, Grau);
        // balken draws a 1.2 by 0.18 m bar, turned by winkel in the y-z plane about y = 0, z =
        // 2.9. p(u, v) rotates the bar's long coordinate u and its cross coordinate v.
        const auto balken = [&](double winkel, std::int32_t farbe, double x) {
            const double l = 0.6, d = 0.09;
            const double c = std::cos(winkel), s = std::sin(winkel);
            const auto p = [&](double u, double v) { return Vec3{x, -u * c + v * s, 2.9 + u * s + v * c}; };
            ls.flaeche({p(-l, -d), p(l, -d), p(l, d), p(-l, d)}, {-1, 0, 0}, farbe);
        };
        // The two red bars at ±45 degrees form the cross; the grey bar sits behind them.
        balken(Pi / 4, Verkehrsrot, -0.08);
        balken(-Pi / 4, Verkehrsrot, -0.09);
        balken(Pi / 4, Grau, -0.07);
        ls.quader({-0.25, -0.25, 2.0}, {-0.07, 0.25, 2.45}, Schwarz);
        // The red light blinks with a period of 1 s.
        scheibe(ls, -0.26, 0, 2.22, 0.14, -1, leuchtend(Rot, 0, 1.0));
        // The barrier stands raised: a red and white pole.
        for (int i = 0; i < 5; ++i)
            ls.quader({-0.05, 0.45, 1.0 + i * 0.8}, {0.05, 0.55, 1.8 + i * 0.8}, i % 2 ? Weiss : Verkehrsrot);
        // The pole is five 0.8 m pieces from 1 m to 5 m, alternating red and white, standing on
        // this 1 m grey base.
        ls.quader({-0.2, 0.3, 0}, {0.2, 0.7, 1.0}, Farbe(200, 200, 200));
        schreiben(ls, programm, Objekte::Bahnuebergang);
    }
    {
        // A street lamp whose arm reaches 1.5 m out along +x over the road; it glows and lights the road
        // at night.
        LsDatei ls;
        const std::int32_t mast = Farbe(90, 94, 98);
        ls.quader({-0.07, -0.07, 0}, {0.07, 0.07, 6.2}, mast);
        // The arm reaches x = 1.5. The head runs from 1.1 to 1.75, open below, with its glowing
        // face 1 cm under it; the light of range 45 hangs under the head.
        ls.quader({-0.07, -0.05, 6.1}, {1.5, 0.05, 6.2}, mast);
        ls.quader({1.1, -0.16, 5.95}, {1.75, 0.16, 6.15}, mast, true);
        ls.flaeche({{1.15, -0.12, 5.94}, {1.7, -0.12, 5.94}, {1.7, 0.12, 5.94}, {1.15, 0.12, 5.94}},
                   {0, 0, -1}, leuchtend(Farbe(255, 214, 150)));
        ls.licht(Farbe(255, 214, 150), 45, {1.45, 0, 5.7}, {}, true);
        schreiben(ls, programm, Objekte::Strassenleuchte);
    }
}

// --- vehicles ------------------------------------------------------------------------------------------

// A vehicle body from x = -l to 0; the helpers add what most vehicles have.
struct Koerper {
    // ls collects the vehicle's faces. breite is used by the roof, windows and stripes, while
    // kasten takes its own width.
    LsDatei ls;
    double l;
    double breite = 2.9;

    explicit Koerper(double laenge) : l(laenge) {}

    void kasten(double x0, double x1, double z0, double z1, std::int32_t farbe, double b = 2.9) {
        ls.quader({x0, -b / 2, z0}, {x1, b / 2, z1}, farbe, false);
    }
    // A rounded roof over the whole body.
    void dach(double z, std::int32_t farbe, double x0, double x1) {
        // The roof rises 0.3 m from the body sides at ±b to a flat top of half-width r = b - 0.35.
        // With breite 2.9 that is from ±1.45 to ±1.1. End faces close it.
        const double b = breite / 2, r = b - 0.35;
        ls.flaeche({{x0, -r, z + 0.3}, {x1, -r, z + 0.3}, {x1, r, z + 0.3}, {x0, r, z + 0.3}}, {0, 0, 1},
                   farbe);
        ls.flaeche({{x0, -b, z}, {x1, -b, z}, {x1, -r, z + 0.3}, {x0, -r, z + 0.3}}, {0, -1, 1}, farbe);
        ls.flaeche({{x0, b, z}, {x1, b, z}, {x1, r, z + 0.3}, {x0, r, z + 0.3}}, {0, 1, 1}, farbe);
        ls.flaeche({{x1, -b, z}, {x1, b, z}, {x1, r, z + 0.3}, {x1, -r, z + 0.3}}, {1, 0, 0}, farbe);
        ls.flaeche({{x0, -b, z}, {x0, b, z}, {x0, r, z + 0.3}, {x0, -r, z + 0.3}}, {-1, 0, 0}, farbe);
    }
    void drehgestell(double mitte, double laenge = 2.8) {
        // The frame spans 0.25 to 1.05 m and keeps its bottom. Two axles, 0.5 m in from its ends,
        // get an octagonal wheel on each side: radius 0.46, centre 0.46 m up, 0.4 m outside y =
        // ±0.79, facing outward.
        ls.quader({mitte - laenge / 2, -1.15, 0.25}, {mitte + laenge / 2, 1.15, 1.05}, Farbe(35, 35, 35),
                  false);
        for (double x : {mitte - laenge / 2 + 0.5, mitte + laenge / 2 - 0.5})
            for (double y : {-0.79, 0.79}) {
                const double seite = y > 0 ? 1 : -1;
                std::vector<Vec3> rad;
                for (int i = 0; i < 8; ++i) {
                    const double w = Pi / 8 + i * Pi / 4;
                    rad.push_back({x + 0.46 * std::cos(w), y + seite * 0.4, 0.46 + 0.46 * std::sin(w)});
                }
                ls.flaeche(rad, {0, seite, 0}, Farbe(55, 50, 45));
            }
    }
    void puffer(double hoehe = 1.06) {
        for (double y : {-0.88, 0.88}) {
            // Buffer pairs at y = ±0.88 stick out 0.55 m beyond both ends: x 0 to 0.55 at the
            // front, -l - 0.55 to -l at the rear.
            ls.quader({0, y - 0.17, hoehe - 0.17}, {0.55, y + 0.17, hoehe + 0.17}, Farbe(30, 30, 30), false);
            ls.quader({-l - 0.55, y - 0.17, hoehe - 0.17}, {-l, y + 0.17, hoehe + 0.17}, Farbe(30, 30, 30),
                      false);
        }
    }
    // Windows along both sides between x0 and x1.
    void fensterband(double x0, double x1, double z0, double z1, int anzahl, std::int32_t farbe) {
        // Equal slots, with 0.25 m left free at each end of a slot: -16.5 to -3.0 with 4 windows
        // gives 3.375 m slots and 2.875 m windows. Windows stand 1 cm outside the body and stripes
        // 5 mm, so windows show over stripes.
        const double teil = (x1 - x0) / anzahl;
        for (int i = 0; i < anzahl; ++i) {
            const double a = x0 + i * teil + 0.25, b = x0 + (i + 1) * teil - 0.25;
            seitenflaeche(ls, -breite / 2 - 0.01, a, b, z0, z1, -1, Art{farbe});
            seitenflaeche(ls, breite / 2 + 0.01, a, b, z0, z1, 1, Art{farbe});
        }
    }
    void streifen(double x0, double x1, double z0, double z1, std::int32_t farbe) {
        seitenflaeche(ls, -breite / 2 - 0.005, x0, x1, z0, z1, -1, Art{farbe});
        seitenflaeche(ls, breite / 2 + 0.005, x0, x1, z0, z1, 1, Art{farbe});
    }
    // Windscreen on the end face at x (seite +1: the front at x = 0).
    void stirnfenster(double x, int seite, double z0, double z1) {
        // Two panes, one on each side of a 0.2 m middle post, 1 cm in front of the end face.
        tafel(ls, x + seite * 0.01, -1.2, -0.1, z0, z1, seite, Farbe(40, 50, 60));
        tafel(ls, x + seite * 0.01, 0.1, 1.2, z0, z1, seite, Farbe(40, 50, 60));
    }
    // Head and tail lamps of a cab end: white when the vehicle leads, red when it is last; the types tell
    // the scene which to show for the vehicle's place and direction in the train.
    void spitzenlicht(double x, int seite, double z, double oben) {
        // The front end (seite > 0) gets types 23 (white) and 25 (red); the rear end gets 24 and
        // 26.
        const int weiss = seite > 0 ? 23 : 24;
        const int rot = seite > 0 ? 25 : 26;
        for (double y : {-0.95, 0.95}) {
            scheibe(ls, x + seite * 0.02, y, z, 0.11, seite, leuchtend(Lampenweiss, weiss));
            // Red lamps sit inside the white ones at 72 % of their offset, y = ±0.684.
            scheibe(ls, x + seite * 0.02, y * 0.72, z, 0.08, seite, leuchtend(Rot, rot));
        }
        // A third white lamp at the top centre, at height oben.
        scheibe(ls, x + seite * 0.02, 0, oben, 0.11, seite, leuchtend(Lampenweiss, weiss));
    }
    // A waggon end shows only the red tail lamps when it is last.
    void schlusslicht(double x, int seite, double z) {
        for (double y : {-0.95, 0.95})
            scheibe(ls, x + seite * 0.02, y, z, 0.1, seite, leuchtend(Rot, seite > 0 ? 25 : 26));
    }
    void stromabnehmer(double mitte, double dachhoehe) {
        // The base sits 0.3 m above dachhoehe. Two thin arms in the plane y = 0 meet at a knee 1.4
        // m above the base's underside and end at 2.4 m in a 1.7 m cross bar.
        const double z = dachhoehe + 0.3;
        ls.quader({mitte - 1.0, -0.6, z}, {mitte + 1.0, 0.6, z + 0.2}, Farbe(60, 60, 60));
        const Art art{Farbe(50, 50, 50)};
        ls.beidseitig({{mitte - 0.9, 0, z + 0.2},
                       {mitte - 0.85, 0, z + 0.2},
                       {mitte + 0.05, 0, z + 1.4},
                       {mitte, 0, z + 1.4}},
                      art);
        ls.beidseitig({{mitte, 0, z + 1.4},
                       {mitte + 0.05, 0, z + 1.4},
                       {mitte - 0.7, 0, z + 2.4},
                       {mitte - 0.75, 0, z + 2.4}},
                      art);
        ls.quader({mitte - 0.85, -0.85, z + 2.4}, {mitte - 0.65, 0.85, z + 2.47}, Farbe(80, 80, 80));
    }
    void schreiben(const std::filesystem::path& programm, const std::string& name) const {
        demo::schreiben(ls, programm, name);
    }
};

void fahrzeuge(const std::filesystem::path& programm) {
    const std::int32_t glas = Farbe(40, 50, 62);
    {
        // Electric locomotive, 19.5 m, traffic red with grey roof and two pantographs.
        Koerper k(19.5);
        // The body runs from -19.3 to -0.2 within the 19.5 m length; the buffers reach past both
        // ends.
        k.kasten(-19.3, -0.2, 1.15, 3.85, Verkehrsrot);
        k.dach(3.85, Farbe(120, 120, 125), -19.3, -0.2);
        k.streifen(-19.3, -0.2, 1.15, 1.45, Farbe(40, 40, 40));
        k.stirnfenster(-0.2, 1, 2.65, 3.35);
        k.stirnfenster(-19.3, -1, 2.65, 3.35);
        k.fensterband(-16.5, -3.0, 2.6, 3.2, 4, glas);
        k.spitzenlicht(-0.2, 1, 1.7, 3.6);
        k.spitzenlicht(-19.3, -1, 1.7, 3.6);
        k.drehgestell(-4.0);
        k.drehgestell(-15.5);
        k.stromabnehmer(-5.0, 3.85);
        k.stromabnehmer(-14.5, 3.85);
        k.puffer();
        k.schreiben(programm, Fahrzeugmodelle::E99);
    }
    {
        // Diesel-hydraulic locomotive, 14.3 m, with a centre cab between two bonnets.
        Koerper k(14.3);
        // A running frame under the whole length, two bonnets 2.3 m wide and a centre cab 2.9 m
        // wide and taller, with its own roof plate.
        k.ls.quader({-14.0, -1.5, 1.05}, {-0.3, 1.5, 1.3}, Farbe(35, 35, 35), false);
        k.kasten(-13.6, -8.4, 1.3, 3.3, Verkehrsrot, 2.3);
        k.kasten(-8.4, -5.6, 1.3, 3.95, Verkehrsrot, 2.9);
        k.kasten(-5.6, -0.7, 1.3, 3.3, Verkehrsrot, 2.3);
        k.ls.quader({-8.5, -1.5, 3.95}, {-5.5, 1.5, 4.1}, Farbe(110, 110, 110));
        k.fensterband(-8.2, -5.8, 2.7, 3.5, 2, glas);
        // Cab end windows, facing each bonnet, above the bonnets' height.
        tafel(k.ls, -5.59, -1.3, 1.3, 3.35, 3.8, 1, glas);
        tafel(k.ls, -8.41, -1.3, 1.3, 3.35, 3.8, -1, glas);
        k.ls.quader({-12.0, -0.25, 3.3}, {-11.3, 0.25, 3.65}, Farbe(50, 50, 50));
        k.spitzenlicht(-0.7, 1, 1.7, 3.05);
        k.spitzenlicht(-13.6, -1, 1.7, 3.05);
        k.drehgestell(-3.2, 2.6);
        k.drehgestell(-11.1, 2.6);
        k.puffer();
        k.schreiben(programm, Fahrzeugmodelle::V90);
    }
    // Builds three cars from one shape: cab with pantograph, cab only, and intermediate car.
    const auto triebwagen = [&](const std::string& name, bool fuehrerstand, bool stromabnehmer) {
        // Multiple-unit car, 22 m, light grey with a red band; cab at the front of the end cars.
        Koerper k(22.0);
        const std::int32_t lichtgrau = Farbe(225, 228, 230);
        k.kasten(-21.8, -0.2, 1.05, 3.75, lichtgrau);
        k.dach(3.75, Farbe(150, 150, 155), -21.8, -0.2);
        k.streifen(-21.8, -0.2, 1.05, 1.5, Verkehrsrot);
        // With a cab, the window band stops short of the front to leave room for it.
        k.fensterband(fuehrerstand ? -20.5 : -21.0, fuehrerstand ? -3.2 : -1.0, 2.0, 3.0, 7, glas);
        // A cab end gets a windscreen and head lamps. Otherwise the front has tail lamps only, as
        // the rear always does.
        if (fuehrerstand) {
            tafel(k.ls, -0.19, -1.3, 1.3, 2.2, 3.3, 1, glas);
            k.spitzenlicht(-0.2, 1, 1.75, 3.5);
        } else {
            k.schlusslicht(-0.2, 1, 1.75);
        }
        k.schlusslicht(-21.8, -1, 1.75);
        k.drehgestell(-3.0);
        k.drehgestell(-19.0);
        if (stromabnehmer)
            k.stromabnehmer(-6.0, 3.75);
        // Buffers at 1.0 m, lower than the default of 1.06.
        k.puffer(1.0);
        k.schreiben(programm, name);
    };
    triebwagen(Fahrzeugmodelle::ET25, true, true);
    triebwagen(Fahrzeugmodelle::ES25, true, false);
    triebwagen(Fahrzeugmodelle::EB25, false, false);
    const auto reisezugwagen = [&](const std::string& name, std::int32_t farbe, std::int32_t band) {
        // Passenger coach, 26.4 m.
        Koerper k(26.4);
        k.kasten(-26.2, -0.2, 1.1, 3.9, farbe);
        k.dach(3.9, Farbe(120, 120, 120), -26.2, -0.2);
        k.streifen(-26.2, -0.2, 1.1, 1.55, band);
        k.fensterband(-23.6, -2.8, 2.2, 3.15, 10, glas);
        // Dark full-height strips, 1 m wide, near both ends.
        k.streifen(-1.9, -0.9, 1.0, 3.2, Farbe(70, 70, 70));
        k.streifen(-25.5, -24.5, 1.0, 3.2, Farbe(70, 70, 70));
        k.schlusslicht(-0.2, 1, 1.6);
        k.schlusslicht(-26.2, -1, 1.6);
        k.drehgestell(-3.7, 2.5);
        k.drehgestell(-22.7, 2.5);
        k.puffer();
        k.schreiben(programm, name);
    };
    // The two coaches differ only in body and band colour.
    reisezugwagen(Fahrzeugmodelle::ABm, Farbe(225, 225, 225), Verkehrsrot);
    reisezugwagen(Fahrzeugmodelle::Bm, Farbe(45, 95, 65), Farbe(225, 225, 225));
    {
        // Open goods waggon, 14 m, loaded with coal.
        Koerper k(14.0);
        k.ls.quader({-13.8, -1.5, 1.0}, {-0.2, 1.5, 1.25}, Farbe(40, 40, 40), false);
        k.kasten(-13.7, -0.3, 1.25, 3.4, Farbe(115, 70, 45));
        // The load surface at 3.45 m lies just above the top of the sides at 3.4.
        k.ls.flaeche({{-13.6, -1.3, 3.45}, {-0.4, -1.3, 3.45}, {-0.4, 1.3, 3.45}, {-13.6, 1.3, 3.45}},
                     {0, 0, 1}, Farbe(25, 25, 25));
        // Ribs every 1.8 m from -12.5, seven in all; the last is at -1.7.
        for (double x = -12.5; x < -1; x += 1.8)
            k.streifen(x, x + 0.15, 1.25, 3.4, Farbe(90, 55, 35));
        k.schlusslicht(-0.3, 1, 1.5);
        k.schlusslicht(-13.7, -1, 1.5);
        k.drehgestell(-2.4, 2.0);
        k.drehgestell(-11.6, 2.0);
        k.puffer();
        k.schreiben(programm, Fahrzeugmodelle::Eaos);
    }
    {
        // Tank waggon, 16.3 m: an octagonal tank on a frame.
        Koerper k(16.3);
        k.ls.quader({-16.1, -1.4, 1.0}, {-0.2, 1.4, 1.3}, Farbe(30, 30, 30), false);
        // An octagon of radius 1.35 around the axis at z = 2.75, with the same vertex layout as
        // scheibe, running from x = -0.9 to -15.4.
        const double r = 1.35, mz = 2.75;
        std::vector<Vec3> vorn, hinten;
        for (int i = 0; i < 8; ++i) {
            const double w = Pi / 8 + i * Pi / 4;
            vorn.push_back({-0.9, r * std::cos(w), mz + r * std::sin(w)});
            hinten.push_back({-15.4, r * std::cos(w), mz + r * std::sin(w)});
        }
        const std::int32_t tank = Farbe(190, 190, 195);
        k.ls.flaeche(vorn, {1, 0, 0}, tank);
        k.ls.flaeche(hinten, {-1, 0, 0}, tank);
        for (std::size_t i = 0; i < 8; ++i) {
            const std::size_t j = (i + 1) % 8;
            const Vec3 mitte = (vorn[i] + vorn[j]) * 0.5;
            // Each side panel faces away from the tank axis, along the y and z offsets of its
            // front edge midpoint.
            k.ls.flaeche({vorn[i], hinten[i], hinten[j], vorn[j]}, {0, mitte.y, mitte.z - mz}, tank);
        }
        // A box on top of the tank, at its middle.
        k.ls.quader({-8.6, -0.5, mz + r - 0.05}, {-7.6, 0.5, mz + r + 0.35}, Farbe(150, 150, 155));
        k.schlusslicht(-0.2, 1, 1.5);
        k.schlusslicht(-16.1, -1, 1.5);
        k.drehgestell(-2.6, 2.0);
        k.drehgestell(-13.7, 2.0);
        k.puffer();
        k.schreiben(programm, Fahrzeugmodelle::Zacns);
    }
}

} // namespace

// Splits name at each backslash and appends the pieces: Loks\Sounds_allgemein\TB0.wav becomes
// programm / Loks / Sounds_allgemein / TB0.wav, with the platform's separator.
std::filesystem::path Pfad(const std::filesystem::path& programm, const std::string& name) {
    std::filesystem::path pfad = programm;
    std::stringstream teile(name);
    for (std::string teil; std::getline(teile, teil, '\\');)
        pfad /= teil;
    return pfad;
}

void SignalmodelleSchreiben(const std::filesystem::path& programm) {
    signale(programm);
}

void ObjekteSchreiben(const std::filesystem::path& programm) {
    // Trees, then buildings, then platform furniture; each group writes its own files.
    baeume(programm);
    gebaeude(programm);
    bahnsteigmoebel(programm);
}

void FahrzeugmodelleSchreiben(const std::filesystem::path& programm) {
    fahrzeuge(programm);
}

} // namespace tavo::demo

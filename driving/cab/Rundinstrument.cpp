/*
 * Reads and writes a round gauge's settings as a fixed sequence of text lines, keeps its scale
 * table, and draws the gauge onto its canvas. Laden and Speichern must handle the same fields in
 * the same order. SkalaSetzen splits the table: when values are left to the train, rows beyond the
 * first two are set aside in FSkalaWeitere, and SkalaDerDatei joins them back for saving.
 * SkalaInterpolieren turns a value into an angle and length, and every drawer uses it. Paint draws
 * the background first when needed, then Zeichnen picks the dial, bar or path drawer by Typ.
 */
#include "driving/cab/Rundinstrument.h"

#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "platform/Conversions.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

// Degrees to radians on the dial: this constant, not pi / 180, places the ticks and needles.
constexpr double kGradDial = 0.017453;
// Used only by pfadZeichnen to turn Nachkomma's degrees into radians.
constexpr double kPi = 3.1415926535897932385;
// A step so small that a scale would need more ticks or segments than a panel has pixels hangs the
// drawing; beyond this many the rest is left out.
constexpr int kHoechstensStriche = 10000;
// The highlight of a gauge being edited, $BBGGRR: its frame and ticks red, the scale's numbers aqua.
constexpr TFarbe kRot = 0x0000FF;
constexpr TFarbe kHervorhebungSchrift = 0xFFFF00;

// Rounds as Round does, then narrows to int for canvas coordinates.
int rnd(double x) {
    return int(Round(x));
}

// An empty line stands for 0; any other line is parsed by the reader's toSingle.
float leerOderZahl(TextFileReader& datei) {
    const std::string zeile = datei.readLine();
    return zeile.empty() ? 0.0f : datei.toSingle(zeile);
}

// An empty line stands for 0; any other line is parsed and must lie in [min, max].
std::int32_t leerOderGanzzahl(TextFileReader& datei, std::int32_t min, std::int32_t max) {
    const std::string zeile = datei.readLine();
    return zeile.empty() ? 0 : datei.toInt(zeile, min, max);
}

} // namespace

// The default scale runs from angle 30 to 330, length 0.7, over values 0 to 100.
TRundinstrument::TRundinstrument() : FSkala{{30, 0.7f, 0}, {330, 0.7f, 100}} {
}

// Drawing stays locked after this, and nothing in this file unlocks it. Each read here matches a
// write in Speichern, so the two must change together.
void TRundinstrument::Laden(TextFileReader& datei, bool Erweitert) {
    FZeichnenGesperrt = true;
    FUeberdeckendeElemente.clear();
    FBitmapDatei = datei.readLine();
    datei.readLine();
    // Rows 0 and 1 must exist before the header fills them; a longer table from an earlier load is
    // cut here.
    FSkala.resize(2);
    FSkala[0].Winkel = datei.readSingle();
    FSkala[1].Winkel = datei.readSingle();
    FarbeHG = datei.readInt();
    FSkala[0].Wert = leerOderZahl(datei);
    FarbeZeiger1 = datei.readInt();
    FSkala[1].Wert = leerOderZahl(datei);
    FarbeZeiger2 = datei.readInt();
    datei.readLine();
    FarbeZeiger3 = leerOderGanzzahl(datei, INT32_MIN, INT32_MAX);
    datei.readLine();
    FarbeSchrift = datei.readInt();
    Beschriftung1 = datei.readLine();
    Beschriftung2 = datei.readLine();
    Beschriftung3 = datei.readLine();
    Einheit = datei.readLine();
    Teilung = datei.readSingle();
    // Both rows get the same length, because the header stores only one.
    FSkala[0].Laenge = FSkala[1].Laenge = datei.readSingle();
    Nachkomma = datei.readInt();
    Strichlaenge = datei.readSingle();
    FZeigerFunktion1 = leerOderGanzzahl(datei, 0, 255);
    FZeigerFunktion2 = leerOderGanzzahl(datei, 0, 255);
    FZeigerFunktion3 = leerOderGanzzahl(datei, 0, 255);
    ZeigerBreiteVerh1 = datei.readSingle();
    ZeigerBreiteVerh2 = datei.readSingle();
    ZeigerBreiteVerh3 = leerOderZahl(datei);
    LaengeZeigerSpitze1 = datei.readSingle();
    LaengeZeigerSpitze2 = datei.readSingle();
    LaengeZeigerSpitze3 = leerOderZahl(datei);
    TeilungSchrift = datei.readSingle();
    VerhTop = datei.readSingle();
    VerhLeft = datei.readSingle();
    VerhHeight = datei.readSingle();
    VerhWidth = datei.readSingle();
    Typ = datei.readInt();
    FNurZeiger = datei.readLine() == "1";
    AnzahlZeiger = datei.readInt(0, 255);
    // Covering element names are read until "#". Then each scale row takes three lines (angle,
    // length, value) until the next "#". The angle line is read first so it can be checked against
    // "#".
    if (Erweitert) {
        for (std::string zeile = datei.readLine(); zeile != "#"; zeile = datei.readLine())
            FUeberdeckendeElemente.push_back(zeile);
        TSkalaArray zeilen;
        for (std::string zeile = datei.readLine(); zeile != "#"; zeile = datei.readLine()) {
            TSkalenPunkt punkt;
            punkt.Winkel = datei.toSingle(zeile);
            punkt.Laenge = datei.readSingle();
            punkt.Wert = datei.readSingle();
            zeilen.push_back(punkt);
        }
        // An empty table keeps the two rows taken from the header.
        if (!zeilen.empty())
            FSkala = std::move(zeilen);
        // Speichern writes a third "#" after the rows; this moves the reader to it.
        datei.skipTo("#");
    }
    // Rows 0 and 1 decide, also in a longer table: a three-row scale left to the train ends at its
    // middle row once the loader has given it the train's range.
    FWerteErzwingen = FSkala[0].Wert != 0 || (FSkala.size() > 1 && FSkala[1].Wert != 0);
    SkalaSetzen(std::move(FSkala));
}

// Example: four rows with values not forced leave rows 0 and 1 in FSkala and put rows 2 and 3 in
// FSkalaWeitere. With forced values every row stays in FSkala and FSkalaWeitere is empty.
void TRundinstrument::SkalaSetzen(TSkalaArray zeilen) {
    FSkalaWeitere.clear();
    if (!FWerteErzwingen && zeilen.size() > 2) {
        FSkalaWeitere.assign(zeilen.begin() + 2, zeilen.end());
        zeilen.resize(2);
    }
    FSkala = std::move(zeilen);
}

TSkalaArray TRundinstrument::SkalaDerDatei() const {
    TSkalaArray skala = FSkala;
    if (!FWerteErzwingen)
        skala.insert(skala.end(), FSkalaWeitere.begin(), FSkalaWeitere.end());
    return skala;
}

// The header stores the first and last rows of the joined table. When values are not forced, the
// values are written as "0", so Laden finds FWerteErzwingen false again. SkalaSetzen then splits
// the table the same way.
void TRundinstrument::Speichern(TextFileWriter& datei, bool Erweitert) const {
    const TSkalaArray skala = SkalaDerDatei();
    const auto wert = [&](float w) {
        if (FWerteErzwingen)
            datei.writeFloat(w);
        else
            datei.writeLine("0");
    };
    datei.writeLine(FBitmapDatei);
    datei.writeLine("");
    datei.writeFloat(skala.front().Winkel);
    datei.writeFloat(skala.back().Winkel);
    datei.writeInt(FarbeHG);
    wert(skala.front().Wert);
    datei.writeInt(FarbeZeiger1);
    wert(skala.back().Wert);
    datei.writeInt(FarbeZeiger2);
    datei.writeLine("");
    datei.writeInt(FarbeZeiger3);
    datei.writeLine("");
    datei.writeInt(FarbeSchrift);
    for (const std::string* text : {&Beschriftung1, &Beschriftung2, &Beschriftung3, &Einheit})
        datei.writeLine(*text);
    datei.writeFloat(Teilung);
    datei.writeFloat(skala.front().Laenge);
    datei.writeInt(Nachkomma);
    datei.writeFloat(Strichlaenge);
    for (const std::int32_t funktion : {FZeigerFunktion1, FZeigerFunktion2, FZeigerFunktion3})
        datei.writeInt(funktion);
    for (const float wert :
         {ZeigerBreiteVerh1, ZeigerBreiteVerh2, ZeigerBreiteVerh3, LaengeZeigerSpitze1, LaengeZeigerSpitze2,
          LaengeZeigerSpitze3, TeilungSchrift, VerhTop, VerhLeft, VerhHeight, VerhWidth})
        datei.writeFloat(wert);
    datei.writeInt(Typ);
    datei.writeLine(FNurZeiger ? "1" : "0");
    datei.writeInt(AnzahlZeiger);
    if (Erweitert) {
        for (const std::string& name : FUeberdeckendeElemente)
            datei.writeLine(name);
        datei.writeLine("#");
        for (std::size_t i = 0; i < skala.size(); ++i) {
            const TSkalenPunkt& punkt = skala[i];
            datei.writeLine(FloatToStrF(punkt.Winkel, FloatFormat::Fixed, 7, 2));
            datei.writeLine(FloatToStrF(punkt.Laenge, FloatFormat::Fixed, 10, 6));
            // The first two rows decide whether the values are forced: left to the train they must read
            // as zero. The rows kept beyond them keep their values.
            const bool wertSchreiben = FWerteErzwingen || i >= FSkala.size();
            datei.writeLine(wertSchreiben ? FloatToStrF(punkt.Wert, FloatFormat::Fixed, 9, 4) : "0");
        }
        datei.writeLine("#");
        datei.writeLine("#");
    }
}

// Only an existing regular file under the program folder counts. Finding one sets FNurZeiger, so
// dialZeichnen skips the face and Paint draws the bitmap as background.
void TRundinstrument::BitmapPruefen(const Programmordner& programm) {
    bitmapPfad_.clear();
    FBitmapVorhanden = false;
    if (FBitmapDatei.empty())
        return;
    const auto datei = programm.datei(FBitmapDatei);
    if (!datei || !std::filesystem::is_regular_file(*datei))
        return;
    bitmapPfad_ = datei->string();
    FBitmapVorhanden = true;
    FNurZeiger = true;
}

// Finds the first row whose value is at least v, or the last row, and interpolates angle and
// length linearly from the row before it. Because the loop only passes a row when v is above its
// value, b.Wert is above a.Wert here and the divisor is positive. Values outside the table take
// the end row. Example: rows (30, 0.7, 0) and (330, 0.7, 100) with v = 25 give t = 0.25 and angle
// 105; v = 150 gives 330.
TSkalenPunkt TRundinstrument::SkalaInterpolieren(double v) const {
    std::size_t i = 0;
    while (i + 1 < FSkala.size() && v > FSkala[i].Wert)
        ++i;
    if (i > 0 && v <= FSkala[i].Wert) {
        const TSkalenPunkt& a = FSkala[i - 1];
        const TSkalenPunkt& b = FSkala[i];
        const double t = (v - a.Wert) / (double(b.Wert) - a.Wert);
        return {float(a.Winkel + t * (double(b.Winkel) - a.Winkel)),
                float(a.Laenge + t * (double(b.Laenge) - a.Laenge)), float(v)};
    }
    return FSkala.empty() ? TSkalenPunkt{} : FSkala[i];
}

// Needs at least two scale rows and a begun canvas. Types other than 0 to 3 draw nothing.
void TRundinstrument::Zeichnen() {
    if (FZeichnenGesperrt || FSkala.size() < 2 || !zeichnenBeginnen())
        return;
    switch (Typ) {
    case 0:
        dialZeichnen();
        break;
    case 1:
    case 2:
        balkenZeichnen();
        break;
    case 3:
        pfadZeichnen();
        break;
    default:
        break;
    }
}

// The diameter is stored in Durchmesser for SkalaZeichnen and zeigerZeichnen. A point at angle W
// and radius rho lies at (r - sin W·rho, r + cos W·rho), so 0° points down and angles grow
// clockwise. The default 30..330 leaves the gap at the bottom.
void TRundinstrument::dialZeichnen() {
    Canvas& c = *canvas_;
    const int D = std::min(Width, Height);
    Durchmesser = D;
    const int r = rnd(D / 2.0);
    if (!FNurZeiger) {
        c.setPen(FarbeSchrift, 1);
        c.setBrush(FarbeHG);
        c.setFont("Arial", rnd(D / 13.0), FarbeSchrift);
        c.ellipse({0, 0, D, D});
        if (Durchmesser > 0) {
            // The arc lies at the mean of the first and last rows' lengths, in a square centred on
            // the dial.
            const double m = (double(FSkala.back().Laenge) + FSkala.front().Laenge) / 2;
            const double wn = FSkala.back().Winkel * kGradDial;
            const double w0 = FSkala.front().Winkel * kGradDial;
            c.arc({rnd((1 - m) * r), rnd((1 - m) * r), rnd(r * m + r), rnd(r * m + r)},
                  {rnd((1 - std::sin(wn)) * r), rnd((std::cos(wn) + 1) * r)},
                  {rnd((1 - std::sin(w0)) * r), rnd((std::cos(w0) + 1) * r)});
        }
        SkalaZeichnen();
        const auto beschriftung = [&](const std::string& text, TFarbe farbe, double zeilen) {
            c.setFont("Arial", rnd(D / 13.0), farbe);
            const TextExtent e = c.textExtent(text);
            // Text lines stack upward from 1.5·r by multiples of the text height; the unit sits at
            // 1.5·r.
            c.textOut(rnd(r - e.cx / 2.0), rnd(r + 0.5 * r - zeilen * e.cy), text);
        };
        beschriftung(Beschriftung1, FarbeZeiger1, 1.2);
        if (AnzahlZeiger > 1)
            beschriftung(Beschriftung2, FarbeZeiger2, 2.2);
        if (AnzahlZeiger > 2)
            beschriftung(Beschriftung3, FarbeZeiger3, 3.2);
        beschriftung(Einheit, FarbeSchrift, 0);
    }
    zeigerZeichnen(Position1, FarbeZeiger1, LaengeZeigerSpitze1, ZeigerBreiteVerh1);
    // The editor reads which function the gauge shows and where its first needle stands.
    if (FEditModus)
        Hinweis =
            Name + " (" + FunktionsName(FZeigerFunktion1) + ")  Zeiger 1: " +
            FloatToStrF(SkalaInterpolieren(Position1).Winkel, FloatFormat::Fixed, 7, 1, Dezimaltrenner) + "°";
    if (AnzahlZeiger > 1)
        zeigerZeichnen(Position2, FarbeZeiger2, LaengeZeigerSpitze2, ZeigerBreiteVerh2);
    if (AnzahlZeiger > 2)
        zeigerZeichnen(Position3, FarbeZeiger3, LaengeZeigerSpitze3, ZeigerBreiteVerh3);
    c.setPen(FarbeSchrift, 1);
}

// Ticks start at 0 and step by Teilung up to the last row's value, then down to the first if it is
// negative. A tick is labelled when v meets the label target w, which then advances by
// TeilungSchrift. Example: Teilung 5, TeilungSchrift 20 and last value 100 give 21 ticks and
// labels at 0, 20 … 100.
void TRundinstrument::SkalaZeichnen() {
    Canvas& c = *canvas_;
    const double a = Durchmesser / 2.0;
    const int r = rnd(a);
    const auto strich = [&](double v, double& w, double schriftschritt) {
        double f = 1;
        const TSkalenPunkt p = SkalaInterpolieren(v);
        const double L = std::fabs(p.Laenge);
        const double W = p.Winkel * kGradDial;
        if (std::fabs(v - w) < 0.0001) {
            const std::string s =
                FloatToStrF(v, FloatFormat::Number, 5, std::clamp(Nachkomma, 0, 18), Dezimaltrenner);
            // Labels sit halfway between the scale radius L·r and the rim.
            const double rho = (L + 1) * r / 2;
            const TextExtent e = c.textExtent(s);
            c.textOut(rnd(r - std::sin(W) * rho - e.cx / 2.0), rnd(std::cos(W) * rho + r - e.cy / 2.0), s);
            w += schriftschritt;
            f = 1.7;
        }
        // Example: D = 200, L = 0.7, Strichlaenge 0.05 give a tick from 70 to 80; a labelled tick
        // reaches 87.
        const double aussen = L * r + Durchmesser * double(Strichlaenge) * f;
        c.line({rnd(r - std::sin(W) * L * r), rnd(std::cos(W) * L * r + r)},
               {rnd(r - std::sin(W) * aussen), rnd(std::cos(W) * aussen + r)});
    };
    // A step of 0 or less would never reach the end of the scale.
    if (!(Teilung > 0))
        return;
    const double erster = FSkala.front().Wert;
    const double letzter = FSkala.back().Wert;
    if (letzter > 0) {
        double w = 0;
        int n = 0;
        for (double v = 0; v <= letzter && n < kHoechstensStriche; v += Teilung, ++n)
            strich(v, w, TeilungSchrift);
    }
    if (erster < 0) {
        double w = 0;
        int n = 0;
        for (double v = 0; v >= erster && n < kHoechstensStriche; v -= Teilung, ++n)
            strich(v, w, -double(TeilungSchrift));
    }
}

// A thin line always reaches the tip. With breite ≥ 0 the thick part runs from the centre to (1 -
// spitze) of the tip's length. With breite < 0 the needle comes in from the rim and its thick part
// lies between (L + spitze)·r and the rim. The pen is |breite|·D wide, at least 1: 0.03 at D = 200
// gives 6.
void TRundinstrument::zeigerZeichnen(float wert, TFarbe farbe, float spitze, float breite) {
    Canvas& c = *canvas_;
    const int r = rnd(Durchmesser / 2.0);
    const TSkalenPunkt p = SkalaInterpolieren(wert);
    const double W = p.Winkel * kGradDial;
    const double L = std::fabs(p.Laenge);
    const double s = std::sin(W);
    const double k = std::cos(W);
    const double a = spitze;
    const CanvasPoint tip{rnd(r - L * r * s), rnd(L * r * k + r)};
    const CanvasPoint start = breite < 0 ? CanvasPoint{rnd(r - s * r), rnd(k * r + r)} : CanvasPoint{r, r};
    c.setPen(farbe, 1);
    c.line(start, tip);
    const int w = std::max(1, rnd(std::fabs(breite) * Durchmesser));
    c.setPen(farbe, w);
    if (breite >= 0)
        c.line({r, r}, {rnd(r - L * r * (1 - a) * s), rnd((1 - a) * L * r * k + r)});
    else
        c.line({rnd(r - (L + a) * r * s), rnd((L + a) * r * k + r)},
               {rnd(r - (r - w / 2.0) * s), rnd((r - w / 2.0) * k + r)});
}

// The row angles are read as shares: row 0's Winkel of the inner width and row 1's Winkel of the
// inner height. P maps e, along the value, and f, across the bars, into the inner area. Example:
// Winkel 0 and 1 give x = f·Wi + mx and y = Hi - e·Hi + my, so bars grow upward from the bottom.
void TRundinstrument::balkenZeichnen() {
    Canvas& c = *canvas_;
    const int Wi = Width - rnd(2 * double(TeilungSchrift) * Width);
    // The margin above and below is a share of the width too.
    const int Hi = Height - rnd(2 * double(Strichlaenge) * Width);
    const int cx = rnd(Wi * double(FSkala[0].Winkel));
    const int py = rnd(Hi * double(FSkala[1].Winkel));
    const double mx = (Width - Wi) / 2.0;
    const double my = (Height - Hi) / 2.0;
    const auto P = [&](double e, double f) -> CanvasPoint {
        const double x = cx >= 0 ? (1 - e) * cx + (Wi - cx) * f + mx : e * (-cx) + f * (Wi + cx) + mx;
        const double y = py >= 0 ? Hi - e * py - f * (Hi - py) + my : e * py + Hi - (1 - f) * (Hi + py) + my;
        return {rnd(x), rnd(y)};
    };
    const int n = AnzahlZeiger;
    const double B = FSkala[0].Laenge;
    // n bars of width share B with equal gaps fill the width: n = 3 and B = 0.2 give g = 0.2 and
    // bars at 0–0.2, 0.4–0.6 and 0.8–1.
    const double g = n < 2 ? 1 : (1 - n * B) / (n - 1);
    const double w0 = FSkala[0].Wert;
    const double w1 = FSkala[1].Wert;
    c.setPen(FarbeSchrift, 1);
    c.setBrush(FarbeSchrift);
    // Type 1 with Nachkomma ≥ 2 draws that many segments, each ending Teilung of a segment short.
    // Example: 10 segments, Teilung 0.2 and share 0.35 fill segments 1 to 3, the first from 0 to
    // 0.08.
    const int segmente = Typ == 1 ? std::min(Nachkomma, kHoechstensStriche) : 0;
    for (int j = 1; j <= n; ++j) {
        const int o = j - 1;
        const double f0 = o * B + o * g;
        const double f1 = j * B + o * g;
        if (segmente >= 2) {
            // The share counts from the lower end of the range, which need not be 0.
            const double anteil = (Position1 - w0) / (w1 - w0);
            for (int s = 1; s <= segmente; ++s) {
                if (!(anteil >= double(s) / segmente))
                    break;
                const double e0 = (s - 1.0) / segmente;
                const double e1 = (s - double(Teilung)) / segmente;
                c.polygon({P(e0, f0), P(e0, f1), P(e1, f1), P(e1, f0)});
            }
            continue;
        }
        // Each bar is drawn from Position1. An equal range fills the bar, NaN draws nothing, and
        // the share is clamped to 0..1.
        double e1 = w1 == w0 ? 1 : (Position1 - w0) / (w1 - w0);
        e1 = std::isnan(e1) ? 0 : std::clamp(e1, 0.0, 1.0);
        double e0 = 0;
        if (Typ == 1) {
            // When the range spans 0, type 1 bars start at zero: -50..150 gives e0 = 0.25.
            if ((w0 < 0 && 0 < w1) || (w0 > 0 && 0 > w1))
                e0 = w0 / (w0 - w1);
        } else {
            const double V = std::clamp(double(Position1), std::min(w0, w1), std::max(w0, w1));
            // Type 2 draws a block Teilung long ending at the clamped value: 60 in 0..100 with
            // Teilung 0.1 gives 0.5 to 0.6. An equal range makes e0 NaN, and the bar is skipped
            // below.
            e0 = (V - w0) / (w1 - w0) - Teilung;
        }
        if (!std::isfinite(e0))
            continue;
        c.polygon({P(e0, f0), P(e0, f1), P(e1, f1), P(e1, f0)});
    }
}

// The interpolated angle and length are read as shares of width and height for the start point.
// The line runs Strichlaenge of the size in the direction Nachkomma degrees: 0 points right, 90
// down.
void TRundinstrument::pfadZeichnen() {
    Canvas& c = *canvas_;
    c.setPen(FarbeSchrift, rnd(Height * double(Teilung)));
    const TSkalenPunkt p = SkalaInterpolieren(Position1);
    const double N = Nachkomma / 180.0 * kPi;
    c.line({rnd(Width * double(p.Winkel)), rnd(Height * double(p.Laenge))},
           {rnd(std::cos(N) * Width * Strichlaenge + Width * double(p.Winkel)),
            rnd(std::sin(N) * Height * Strichlaenge + Height * double(p.Laenge))});
}

void TRundinstrument::HintergrundZeichnen() {
    if (!zeichnenBeginnen())
        return;
    HintergrundKopieren();
    // A failed bitmap draw clears FBitmapVorhanden, so later paints do not try it again.
    if (FBitmapVorhanden && !canvas_->bitmapZeichnen(bitmapPfad_, {0, 0, Width, Height}))
        FBitmapVorhanden = false;
    if (!FHervorgehoben)
        return;
    Canvas& c = *canvas_;
    c.setBrush(kRot);
    c.frameRect({0, 0, Width, Height});
    // The highlight redraws the ticks in red with aqua numbers, using the diameter stored by the
    // last dialZeichnen.
    c.setFont("Arial", rnd(Durchmesser / 13.0), kHervorhebungSchrift);
    c.setPen(kRot, 1);
    c.setBrush(kRot, true);
    SkalaZeichnen();
}

// Redraws only the gauge, without the background.
void TRundinstrument::ZeigerNeuZeichnen() {
    if (!FZeichnenGesperrt)
        Zeichnen();
}

void TRundinstrument::Paint() {
    if (FZeichnenGesperrt || !Sichtbar())
        return;
    // The dial draws its own face unless only the needles are drawn; every other case needs the
    // background first.
    if (FNurZeiger || Typ > 0)
        HintergrundZeichnen();
    Zeichnen();
}

} // namespace tavo

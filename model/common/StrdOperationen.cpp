/*
 * Implements the stateless helpers the header declares. Colours are split into parts and packed
 * again, and points are turned and placed beside a segment. File names are cleaned, and key and
 * cab-function numbers are given names. The geometry widens each float to double and narrows only
 * the kept results. DateinameBereinigen splits a name into folder, name part and extension with
 * OhneEndung, then walks the name part one UTF-8 sequence at a time. The lookup tables are static
 * constants, so no call shares state with another.
 */
#include "model/common/StrdOperationen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/Conversions.h"

namespace tavo {

TFarbAnteile FarbeZuAnteilen(std::int32_t farbe) {
    // The cast to unsigned makes the shifts defined for negative colours too. Example: 0x123456
    // gives r = 0x56, g = 0x34 and b = 0x12, and the top byte is ignored.
    const auto bits = static_cast<std::uint32_t>(farbe);
    return {static_cast<std::int32_t>(bits & 255), static_cast<std::int32_t>((bits >> 8) & 255),
            static_cast<std::int32_t>((bits >> 16) & 255)};
}

std::int32_t AnteileZuFarbe(const TFarbAnteile& anteile) {
    // Unsigned, so that parts out of range wrap as 32-bit integers do instead of overflowing.
    const std::uint32_t farbe = static_cast<std::uint32_t>(anteile.r) +
                                static_cast<std::uint32_t>(anteile.g) * 256u +
                                static_cast<std::uint32_t>(anteile.b) * 65536u;
    return static_cast<std::int32_t>(farbe);
}

std::int32_t FarbeMischen(std::int32_t c1, std::int32_t c2, float f) {
    const TFarbAnteile a1 = FarbeZuAnteilen(c1);
    const TFarbAnteile a2 = FarbeZuAnteilen(c2);
    // anteilC2 is the weight of c2, so each part moves from k1 toward k2 by that share of their
    // difference. Example: k1 = 200, k2 = 100 and f = 0.25 give 200 - Round(0.75 * 100) = 125.
    // With f outside 0..1 a part can leave 0..255, and without clamping it carries into its
    // neighbour.
    const double anteilC2 = 1.0 - f;
    const auto mischen = [anteilC2](std::int32_t k1, std::int32_t k2) {
        return static_cast<std::int32_t>(k1 - Round(anteilC2 * (k1 - k2)));
    };
    return AnteileZuFarbe({mischen(a1.r, a2.r), mischen(a1.g, a2.g), mischen(a1.b, a2.b)});
}

namespace {

// One plane rotation in polar form, as the model has always turned its points: the radius and the
// angle are kept as float, so results match those the data were made with.
std::pair<float, float> drehen(float u, float v, float winkel) {
    // Angle and radius are rounded to float before the cosine and sine. Example: (u, v) = (1, 0)
    // with winkel = pi/2 gives about (0, 1), so a positive angle turns u toward v.
    const auto a = static_cast<float>(std::atan2(double(v), double(u)));
    const auto r = static_cast<float>(std::sqrt(double(u) * u + double(v) * v));
    return {static_cast<float>(r * std::cos(double(a) + winkel)),
            static_cast<float>(r * std::sin(double(a) + winkel))};
}

} // namespace

TVektor PunktDrehen(const TVektor& P, const TVektor& Mitte, float WinkelX, float WinkelY, float WinkelZ) {
    // Each turn works on the results of the one before. The Y turn takes z1 from the X turn, and
    // the Z turn takes x2 and y1, so reordering the steps changes the point. The final z is z2
    // because the Z turn leaves z alone.
    const auto [y1, z1] = drehen(P.y, P.z, WinkelX);
    const auto [x2, z2] = drehen(P.x, z1, WinkelY);
    const auto [x3, y3] = drehen(x2, y1, WinkelZ);
    return {static_cast<float>(double(Mitte.x) + x3), static_cast<float>(double(Mitte.y) + y3),
            static_cast<float>(double(Mitte.z) + z2)};
}

std::int8_t Vorzeichen(float x) {
    return x >= 0 ? 1 : -1;
}

TVektor PunktNebenStrecke(const TVektor& A, const TVektor& B, float zurueck, float seitlich,
                          float& Richtung) {
    // (cos, sin) of the heading points along the segment and (sin, -cos) points to its right, so Q
    // is B moved back along the first and sideways along the second. Example: A = (0,0), B =
    // (10,0), zurueck = 2 and seitlich = 1 give Q = (8, -1). When A and B share x and y, atan2(0,
    // 0) gives heading 0.
    const auto richtung = static_cast<float>(std::atan2(double(B.y) - A.y, double(B.x) - A.x));
    const double sinus = std::sin(double(richtung));
    const double cosinus = std::cos(double(richtung));
    TVektor Q;
    Q.x = static_cast<float>(B.x + seitlich * sinus - zurueck * cosinus);
    Q.y = static_cast<float>(B.y - seitlich * cosinus - zurueck * sinus);
    // The height fraction uses the 3D length of A->B, while x and y move along the ground heading.
    // With zurueck = 2 on a 10 m segment, the height lies 80% of the way from A.z to B.z. When A =
    // B the height is 0, not B.z.
    const float laenge = Abstand(A, B);
    Q.z =
        laenge > 0 ? static_cast<float>(A.z + (double(B.z) - A.z) * (1.0 - double(zurueck) / laenge)) : 0.0f;
    Richtung = richtung;
    return Q;
}

namespace {

// Where the last component of a path begins: after the last backslash or slash.
std::size_t anfangDesNamens(std::string_view pfad) {
    const std::size_t trenner = pfad.find_last_of("\\/");
    return trenner == std::string_view::npos ? 0 : trenner + 1;
}

// Where the name of a Windows file name begins: after the last backslash or the colon of a drive.
std::size_t anfangDesDateinamens(std::string_view pfad) {
    // Only backslashes split here, so a slash stays in the name part and the cleaning later drops
    // it. A drive prefix such as C: without a backslash gives 2.
    const std::size_t trenner = pfad.rfind('\\');
    if (trenner != std::string_view::npos)
        return trenner + 1;
    const bool laufwerk = pfad.size() >= 2 && pfad[1] == ':' &&
                          ((pfad[0] >= 'A' && pfad[0] <= 'Z') || (pfad[0] >= 'a' && pfad[0] <= 'z'));
    return laufwerk ? 2 : 0;
}

// The characters dropped from cleaned file names: those Windows refuses in names, those shells and
// scripts treat specially, and the code-page signs that are no letters.
bool wirdAusDateinamenEntfernt(char32_t zeichen) {
    static constexpr char32_t entfernt[] = {
        U'!',      U'"',      U'#',      U'$',      U'*',      U',',      U'.',      U'/',
        U':',      U';',      U'<',      U'>',      U'?',      U'@',      U'\\',     U'^',
        U'`',      U'{',      U'|',      U'}',      U'\u20AC', U'\u0192', U'\u2026', U'\u2020',
        U'\u2021', U'\u008D', U'\u008F', U'\u0090', U'\u00A4', U'\u00A5', U'\u00A7', U'\u00A8',
        U'\u00AA', U'\u00AC', U'\u00AF', U'\u00B0', U'\u00B4', U'\u00B6', U'\u00B8', U'\u00BA',
    };
    // A linear search, so characters not in the list, blanks among them, are kept.
    return std::find(std::begin(entfernt), std::end(entfernt), zeichen) != std::end(entfernt);
}

std::string_view umschreibung(char32_t zeichen) {
    switch (zeichen) {
    case U'Ä':
        return "Ae";
    case U'Ö':
        return "Oe";
    case U'Ü':
        return "Ue";
    case U'ä':
        return "ae";
    case U'ö':
        return "oe";
    case U'ü':
        return "ue";
    case U'ß':
        return "ss";
    default:
        return {};
    }
}

// One UTF-8 sequence at the front of text: the character and its length in bytes. A malformed sequence
// gives no character and the length 1, so that its byte is passed on as it is.
struct Utf8Zeichen {
    char32_t zeichen;
    std::size_t laenge;
    bool gueltig;
};

// text must not be empty. Lead bytes C0, C1 and F5..FF cannot start a valid sequence. Example: ä
// is C3 A4, so laenge is 2, zeichen starts at 0x03 and becomes (0x03 << 6) | 0x24 = 0xE4.
Utf8Zeichen naechstesZeichen(std::string_view text) {
    const auto anfang = static_cast<unsigned char>(text[0]);
    std::size_t laenge = 0;
    char32_t zeichen = 0;
    if (anfang < 0x80)
        return {anfang, 1, true};
    if (anfang >= 0xC2 && anfang <= 0xDF) {
        laenge = 2;
        zeichen = anfang & 0x1F;
    } else if (anfang >= 0xE0 && anfang <= 0xEF) {
        laenge = 3;
        zeichen = anfang & 0x0F;
    } else if (anfang >= 0xF0 && anfang <= 0xF4) {
        laenge = 4;
        zeichen = anfang & 0x07;
    } else {
        return {0, 1, false};
    }
    if (text.size() < laenge)
        return {0, 1, false};
    for (std::size_t i = 1; i < laenge; ++i) {
        const auto folge = static_cast<unsigned char>(text[i]);
        // On a bad continuation byte only the lead byte is consumed, so the next byte is read
        // again as a possible lead. A sequence cut short at the end of text is handled the same
        // way.
        if ((folge & 0xC0) != 0x80)
            return {0, 1, false};
        zeichen = (zeichen << 6) | (folge & 0x3F);
    }
    return {zeichen, laenge, true};
}

// Each valid character is spelled out, dropped, or copied as its original bytes, and a malformed
// byte is copied as it is. Example: Zug: Köln becomes Zug Koeln.
std::string bereinigterName(std::string_view name) {
    std::string ergebnis;
    ergebnis.reserve(name.size());
    while (!name.empty()) {
        const Utf8Zeichen z = naechstesZeichen(name);
        if (!z.gueltig) {
            ergebnis += name.front();
        } else if (const std::string_view ersatz = umschreibung(z.zeichen); !ersatz.empty()) {
            ergebnis += ersatz;
        } else if (!wirdAusDateinamenEntfernt(z.zeichen)) {
            ergebnis += name.substr(0, z.laenge);
        }
        name.remove_prefix(z.laenge);
    }
    return ergebnis;
}

} // namespace

std::string OhneEndung(std::string_view name) {
    const std::size_t namensanfang = anfangDesNamens(name);
    // punkt <= namensanfang covers both a dot inside a folder name and a dot that opens the last
    // component. Examples: a.tar.gz gives a.tar, while x.y/z and /.ini stay whole.
    const std::size_t punkt = name.rfind('.');
    if (punkt == std::string_view::npos || punkt <= namensanfang)
        return std::string(name);
    return std::string(name.substr(0, punkt));
}

std::string DateinameBereinigen(std::string_view name) {
    // The folder split knows only backslashes and a drive colon, while OhneEndung also splits at
    // '/'. The cleaning then drops any '/' left in the name part. Example: C:Fahr:plan.txt gives
    // the folder C:, the name Fahr:plan and the extension .txt, and the result is C:Fahrplan.txt.
    const std::size_t namensanfang = anfangDesDateinamens(name);
    const std::string_view ordner = name.substr(0, namensanfang);
    const std::string_view dateiname = name.substr(namensanfang);
    const std::string ohneEndung = OhneEndung(dateiname);
    // The extension is exactly what OhneEndung cut off, so that name and extension make up the whole.
    const std::string_view endung = dateiname.substr(ohneEndung.size());
    std::string ergebnis(ordner);
    ergebnis += bereinigterName(ohneEndung);
    ergebnis += endung;
    return ergebnis;
}

std::string TastenName(std::uint16_t tastencode) {
    // Virtual-key codes of letters and digits equal their upper-case ASCII characters, so those
    // keys name themselves.
    if ((tastencode >= 'A' && tastencode <= 'Z') || (tastencode >= '0' && tastencode <= '9'))
        return std::string(1, static_cast<char>(tastencode));
    // The cursor-block codes 33..40, 45 and 46 are named after the number-pad keys that send them when
    // Num Lock is off.
    static constexpr std::pair<std::uint16_t, std::string_view> namen[] = {
        {8, "Backspace (<-)"},
        {12, "5 (Zehnerblock)"},
        {13, "Enter"},
        {32, "Leertaste"},
        {33, "9 (Zehnerblock)"},
        {34, "3 (Zehnerblock)"},
        {35, "1 (Zehnerblock)"},
        {36, "7 (Zehnerblock)"},
        {37, "4 (Zehnerblock)"},
        {38, "8 (Zehnerblock)"},
        {39, "6 (Zehnerblock)"},
        {40, "2 (Zehnerblock)"},
        {45, "0 (Zehnerblock)"},
        {46, ", (Zehnerblock)"},
        {96, "0 (Zehnerblock)"},
        {97, "1 (Zehnerblock)"},
        {98, "2 (Zehnerblock)"},
        {99, "3 (Zehnerblock)"},
        {100, "4 (Zehnerblock)"},
        {101, "5 (Zehnerblock)"},
        {102, "6 (Zehnerblock)"},
        {103, "7 (Zehnerblock)"},
        {104, "8 (Zehnerblock)"},
        {105, "9 (Zehnerblock)"},
        {106, "* (Zehnerblock)"},
        {107, "+ (Zehnerblock)"},
        {109, "- (Zehnerblock)"},
        {110, ", (Zehnerblock)"},
        {111, "/ (Zehnerblock)"},
        {186, "Ü"},
        {187, "+"},
        {188, ","},
        {189, "-"},
        {190, "."},
        {191, "#"},
        {192, "Ö"},
        {219, "ß"},
        {220, "^"},
        {221, "´"},
        {222, "Ä"},
        {226, "<"},
    };
    // The first entry with the code wins. Codes 45 and 96 share a name but are distinct keys. An
    // unknown code gives the empty string.
    const auto eintrag = std::find_if(std::begin(namen), std::end(namen),
                                      [tastencode](const auto& e) { return e.first == tastencode; });
    return eintrag == std::end(namen) ? std::string() : std::string(eintrag->second);
}

std::string FunktionsName(int funktion) {
    // The array index is the function number, so the entries must stay in number order. More names
    // than FunktionAnzahl will not compile, and fewer leave the last numbers with empty names.
    static constexpr std::array<std::string_view, FunktionAnzahl> namen{
        "keine Funktion",
        "Geschwindigkeit",
        "Druck Hauptluftleitung",
        "Druck Bremszylinder",
        "Druck Hauptluftbehälter",
        "Zugkraft gesamt",
        "Zugkraft pro Achse",
        "Strom",
        "Spannung",
        "Motordrehzahl",
        "Uhrzeit Stunde",
        "Uhrzeit Minute",
        "Uhrzeit Sekunde",
        "LZB Ziel-Geschwindigkeit",
        "LZB/AFB Soll-Geschwindigkeit",
        "LZB Zielweg",
        "Fahrstufe",
        "3D-Fenster",
        "AFB Soll-Geschwindigkeit",
        "Druck Hilfsluftbehälter",
        "LM PZB 1000Hz",
        "LM PZB 500Hz",
        "LM PZB Befehl",
        "LM PZB Zugart U",
        "LM PZB Zugart M",
        "LM PZB Zugart O",
        "LM LZB H",
        "LM LZB G",
        "LM LZB E40",
        "LM LZB EL",
        "LM LZB Ende",
        "LM LZB V40",
        "LM LZB B",
        "LM LZB S",
        "LM LZB Ü",
        "LM LZB Prüfen",
        "LM Sifa",
        "LM Hauptschalter",
        "LM Getriebe",
        "LM Schleudern",
        "LM Gleiten",
        "LM Mg-Bremse",
        "LM H-Bremse",
        "LM R-Bremse",
        "LM Hochabbremsung",
        "LM Schnellbremsung",
        "LM Notbremsung",
        "LM Türen",
        "LM Tfz-Nummer",
        // The misspelling is the name cab files have always carried.
        "LM max. Tfz-Geschwindidigkeit",
        "LM Uhrzeit (digital)",
        "Schalter Fahrstufen",
        "Schalter Führerbremsventil",
        "Schalter dyn. Bremse",
        "Schalter Zusatzbremse",
        "Schalter AFB-Geschwindigkeit",
        "Schalter AFB ein/aus",
        "Schalter Mg-Bremse",
        "Schalter PZB Wachsam",
        "Schalter PZB Frei",
        "Schalter PZB Befehl",
        "Schalter Sifa",
        "Schalter Hauptschalter",
        "Schalter Motor ein/aus",
        "Schalter Fahrtrichtung",
        "Schalter Pfeife",
        "Schalter Sanden",
        "Schalter Türen",
        "Schalter Glocke",
        "Schalter Lokbremse entlüften",
        "Schalter Schleuderschutzbremse",
        "LM Drehzahlverstellung",
        "LM Fahrtrichtung vor",
        "LM Fahrtrichtung zurück",
        "Schalter Signum",
        "LM LZB Zielweg (ab 0)",
        "LZB Soll-Geschwindigkeit",
        "Block, bis zu dem die Strecke frei ist",
        "Schalter Lüfter",
        "LM GNT G",
        "LM GNT Ü",
        "LM GNT B",
        "LM GNT S",
    };
    if (funktion < 0 || funktion >= FunktionAnzahl)
        return {};
    return std::string(namen[static_cast<std::size_t>(funktion)]);
}

int FunktionenInComboBox(std::vector<std::string>& eintraege) {
    // Clearing first makes each entry's index equal its function number. The 0 returned is
    // therefore the number of keine Funktion.
    eintraege.clear();
    eintraege.reserve(FunktionAnzahl);
    for (int funktion = 0; funktion < FunktionAnzahl; ++funktion)
        eintraege.push_back(FunktionsName(funktion));
    return 0;
}

std::string AnzeigeText(std::string_view text) {
    std::string ergebnis(text);
    // The steps run in this order: pipes become blanks, the text is cut at the first ..., and then
    // at signs are removed. Because '@' goes last, A..@.B holds no ... when searched and becomes
    // A...B. By contrast, Bf A|Nord...x becomes Bf A Nord.
    std::replace(ergebnis.begin(), ergebnis.end(), '|', ' ');
    if (const std::size_t auslassung = ergebnis.find("..."); auslassung != std::string::npos)
        ergebnis.erase(auslassung);
    std::erase(ergebnis, '@');
    return ergebnis;
}

} // namespace tavo

// Train protection: the category data a train takes from the PZB line of its train file.

#include "model/protection/Zugsicherung.h"

#include "model/protection/ZugSicherungTypen.h"
#include "platform/Conversions.h"

namespace tavo {

using zugsicherung::sekunden;

namespace {

struct PZBKlasse {
    std::int32_t zugart;
    std::int32_t grenze500Hz;
    double zeit1000Hz; // seconds
    std::int32_t obereGeschwindigkeit;
    std::int32_t zwangsbremsGeschwindigkeit;
};

constexpr PZBKlasse kKlassen[] = {
    {95, 65, 20, 165, 169}, {75, 50, 26, 125, 134}, {60, 40, 34, 105, 119},
    {85, 65, 23, 165, 169}, {70, 50, 29, 125, 134}, {55, 40, 38, 105, 119},
};

// A PZ80 programme: the line(s) choosing it, its speed, the distance of its 60 km/h target and its limits.
struct PZ80Programm {
    const char* zeile;
    const char* auchZeile;
    std::int32_t zugart;
    double weg; // metres
    std::int32_t grenze500Hz;
    std::int32_t obereGeschwindigkeit;
    std::int32_t zwangsbremsGeschwindigkeit;
};

constexpr PZ80Programm kPZ80Programme[] = {
    {"16", nullptr, 160, 850, 112, 164, 167}, {"15", nullptr, 150, 830, 103, 154, 157},
    {"14", nullptr, 140, 800, 96, 144, 147},  {"13", nullptr, 130, 780, 89, 134, 137},
    {"12", "O", 120, 750, 81, 124, 127},      {"11", nullptr, 110, 680, 75, 114, 117},
    {"10", "M", 100, 620, 70, 104, 107},      {"09", nullptr, 90, 540, 65, 94, 97},
    {"08", "U", 80, 450, 60, 84, 87},         {"07", nullptr, 70, 315, 55, 74, 77},
};
constexpr PZ80Programm kPZ80Rest = {"06", nullptr, 60, 200, 50, 64, 67};

bool istKlasse(const std::string& zeile) {
    return zeile == "O" || zeile == "M" || zeile == "U";
}

} // namespace

void TZugSicherung::PZBZugdatenSetzen() {
    const std::uint8_t typ = zug_.Lok().PZBTyp;
    if (typ == 0)
        return;
    std::string L = zug_.PZBZeile();
    const bool maskiert = (typ >= 2 && typ <= 6) || typ == 8 || typ == 9;
    if (maskiert) {
        if (L == "O" && (zug_.Lok().PZBGeschwMaske & 1) != 0)
            L = "M";
        if (L == "M" && (zug_.Lok().PZBGeschwMaske & 2) != 0)
            L = "U";
    }

    PZB500HzGrenze = 40;
    PZB1000HzZeit = sekunden(20);
    PZBObereGeschwindigkeit = 105;
    PZBZwangsbremsGeschwindigkeit = 119;
    std::int32_t zahl = 0;
    const bool ganzzahlig = TryStrToInt(L, zahl);
    // Taken in 64 bits: the line comes from the train file, and ten times its number may not fit.
    const std::int64_t N = istKlasse(L) || !ganzzahlig ? 170 : std::int64_t{zahl} * 10;

    switch (typ) {
    case 1:
        PZB500HzGrenze = 65;
        PZB1000HzZeit = sekunden(20);
        // A line that is no number counts as no line.
        if (ganzzahlig && zahl >= 105) {
            PZBZugart = 105;
            PZB1000HzZeit = sekunden(17);
        } else {
            PZBZugart = 90;
        }
        return;
    case 7: {
        const PZ80Programm* programm = &kPZ80Rest;
        for (const PZ80Programm& p : kPZ80Programme)
            if (L == p.zeile || (p.auchZeile && L == p.auchZeile))
                programm = &p;
        PZBZugart = programm->zugart;
        PZB1000HzZeit = programm->weg;
        PZB500HzGrenze = programm->grenze500Hz;
        PZBObereGeschwindigkeit = programm->obereGeschwindigkeit;
        PZBZwangsbremsGeschwindigkeit = programm->zwangsbremsGeschwindigkeit;
        return;
    }
    case 10:
        return;
    default:
        break;
    }

    // Types 2 to 6, 8 and 9; later tests win.
    const bool neueReihe = typ == 6 || typ == 8;
    const std::int32_t oben = neueReihe ? 85 : 95;
    const std::int32_t mitte = neueReihe ? 70 : 75;
    const std::int32_t unten = neueReihe ? 55 : 60;
    PZBZugart = unten;
    if (L == "O" || N <= 160)
        PZBZugart = oben;
    if (L == "M" || N <= 120)
        PZBZugart = mitte;
    if (L == "U" || N <= 80)
        PZBZugart = unten;
    for (const PZBKlasse& k : kKlassen) {
        if (k.zugart == PZBZugart) {
            PZB500HzGrenze = k.grenze500Hz;
            PZB1000HzZeit = sekunden(k.zeit1000Hz);
            PZBObereGeschwindigkeit = k.obereGeschwindigkeit;
            PZBZwangsbremsGeschwindigkeit = k.zwangsbremsGeschwindigkeit;
        }
    }
}

} // namespace tavo

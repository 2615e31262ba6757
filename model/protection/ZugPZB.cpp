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

// The systems whose categories the locomotive's category mask may exclude; a category it excludes falls to
// the next lower one.
bool hatKategoriemaske(TPZBTyp typ) {
    switch (typ) {
    case TPZBTyp::IndusiI54:
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80R:
    case TPZBTyp::LZB80:
        return true;
    case TPZBTyp::Ohne:
    case TPZBTyp::IndusiH54:
    case TPZBTyp::PZ80:
    case TPZBTyp::Signum:
        break;
    }
    return false;
}

bool istKlasse(const std::string& zeile) {
    return zeile == "O" || zeile == "M" || zeile == "U";
}

} // namespace

void TZugSicherung::PZBZugdatenSetzen() {
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    if (typ == TPZBTyp::Ohne)
        return;
    std::string L = zug_.PZBZeile();
    if (hatKategoriemaske(typ)) {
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
    case TPZBTyp::IndusiH54:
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
    case TPZBTyp::PZ80: {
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
    case TPZBTyp::Ohne:
    case TPZBTyp::Signum:
        return;
    case TPZBTyp::IndusiI54:
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80R:
    case TPZBTyp::LZB80:
        break;
    }

    // The category systems; later tests win.
    const bool neueReihe = typ == TPZBTyp::PZB90Version16 || typ == TPZBTyp::PZ80R;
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

/*
 * Proposes train settings from fixed tables and thresholds: a priority looked up by train class, a
 * brake position narrowed from the percentages a composition reaches in each position, and a PZB
 * speed chosen by the protection system's type. The three functions share no state, and each
 * result follows from its arguments and the static priority table alone.
 */
#include "Zugvorschlag.h"

#include "model/vehicles/Bremsen.h"

#include <algorithm>

namespace tavo {

namespace {

struct TPrioritaetsstufe {
    std::int32_t Prioritaet;
    std::initializer_list<std::string_view> Gattungen;
};

} // namespace

std::optional<std::int32_t> GattungsPrioritaet(std::string_view Gattung) {
    // Searched top to bottom with exact comparison, and the first hit returns, so a class listed
    // at two levels would get the higher priority.
    static const TPrioritaetsstufe stufen[] = {
        {5000, {"ICE", "EXE"}},
        {4000, {"TEE"}},
        {3500, {"IC", "EC", "MET", "ICN", "CNL", "LH", "ExpreIC"}},
        {3000, {"D",  "Dt", "Dz",  "Dtz", "DWi", "Dto", "IR", "EX",    "L",  "F",
                "Ft", "FD", "FDt", "DC",  "AE",  "UEx", "NZ", "ExprD", "Ex", "Ext"}},
        {2000, {"E", "Etr", "Er", "Et", "Eto", "EWi", "RE", "IRE", "RSB"}},
        {1500, {"N", "Nt", "Nto", "P", "Pt", "Pto", "ExprE", "RB", "SE", "CB", "DNR"}},
        {1200, {"S"}},
    };
    for (const TPrioritaetsstufe& stufe : stufen)
        if (std::find(stufe.Gattungen.begin(), stufe.Gattungen.end(), Gattung) != stufe.Gattungen.end())
            return stufe.Prioritaet;
    return std::nullopt;
}

std::uint8_t BremsstellungVorschlagen(std::uint8_t Stellung, bool Reisezug, std::int32_t Masse,
                                      const TBremshundertstel& Prozent) {
    // The rules run in order, each on the position the ones before left: a passenger train brakes in R
    // unless it is too heavy, and a position that brakes worse than a simpler one gives way to it.
    if (Reisezug)
        Stellung = kBremsstellungR;
    // Applied after the passenger rule, so a heavy passenger train also ends in G; a train that
    // starts in G is never moved to R or P here.
    if (Masse > 1'199'999)
        Stellung = kBremsstellungG;
    // Example: a passenger train with R 150, P 160 and G 120 and no Mg is set to R, drops to P
    // because R < P, and stays in P because P ≥ G.
    if (Stellung == kBremsstellungR && Prozent.R < Prozent.P)
        Stellung = kBremsstellungP;
    if (Stellung == kBremsstellungR && Prozent.R < Prozent.G)
        Stellung = kBremsstellungG;
    if (Stellung == kBremsstellungP && Prozent.P < Prozent.G)
        Stellung = kBremsstellungG;
    // The Mg rules come last, so they only extend whichever of P or R survived; G never gains Mg.
    if (Stellung == kBremsstellungP && Prozent.Mg > 0)
        Stellung = kBremsstellungPMg;
    if (Stellung == kBremsstellungR && Prozent.Mg > 0)
        Stellung = kBremsstellungRMg;
    return Stellung;
}

std::int32_t PZBGeschwindigkeitVorschlagen(TPZBTyp Typ, std::int32_t Bremshundertstel, std::uint8_t Stellung,
                                           std::int32_t Vmax) {
    switch (Typ) {
    case TPZBTyp::IndusiH54:
        // The Stellung plays no part here: 161 or more gives 105, and 160 gives 90.
        return Bremshundertstel >= 161 ? 105 : 90;
    case TPZBTyp::IndusiI54:
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80R:
    case TPZBTyp::LZB80:
        // Both thresholds are strict: 112 in P or R gives 95, 111 gives 75, 66 gives 60, and G
        // always gives 60.
        if (Stellung != kBremsstellungG && Bremshundertstel > 111)
            return 95;
        if (Stellung != kBremsstellungG && Bremshundertstel > 66)
            return 75;
        return 60;
    case TPZBTyp::PZ80:
        return Vmax;
    case TPZBTyp::Ohne:
    case TPZBTyp::Signum:
        return 0;
    }
    // Reached only for a Typ outside the listed enumerators.
    return 0;
}

} // namespace tavo

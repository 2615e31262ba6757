// The proposals' rules: the class table as written, the brake rules in their order, the PZB speeds.

#include "editors/Zugvorschlag.h"

#include "model/vehicles/Bremsen.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

// Only an exact match counts: the lowercase "ic", "IC" with a trailing space, empty text and the
// unknown "Lr" all expect no priority, so the lookup neither folds case nor trims. Several classes
// share one value, e.g. ICE and EXE both 5000.
TEST(ZugvorschlagTest, PrioritaetNachGattungGenauWieGeschrieben) {
    const std::pair<const char*, std::optional<std::int32_t>> faelle[] = {
        {"ICE", 5000}, {"EXE", 5000}, {"TEE", 4000}, {"ExpreIC", 3500}, {"IC", 3500},
        {"Ext", 3000}, {"D", 3000},   {"RSB", 2000}, {"RB", 1500},      {"DNR", 1500},
        {"S", 1200},   {"ic", {}},    {"IC ", {}},   {"", {}},          {"Lr", {}},
    };
    for (const auto& [gattung, prioritaet] : faelle)
        EXPECT_EQ(GattungsPrioritaet(gattung), prioritaet) << gattung;
}

// Each case checks one rule. With G 80, P 100 and R 120, a passenger train of mass 1'199'999 gets
// R, while 1'300'000 falls back to G. When R's percentage is below P's, the proposal steps down to
// P, and when it is below G's, to G.
TEST(ZugvorschlagTest, BremsstellungRegelnDerReiheNach) {
    struct Fall {
        const char* name;
        std::uint8_t stellung;
        bool reisezug;
        std::int32_t masse;
        TBremshundertstel prozent; // G, P, R, R correction, Mg
        std::uint8_t vorschlag;
    };
    // Mg cases: a nonzero Mg percentage turns P into PMg for a freight train and R into RMg for a
    // passenger train. A G percentage above P's (110 against 100) keeps G despite Mg.
    const Fall faelle[] = {
        {"Reisezug bremst in R", kBremsstellungG, true, 300'000, {80, 100, 120, 0, 0}, kBremsstellungR},
        {"zu schwer fuer R", kBremsstellungR, true, 1'300'000, {80, 100, 120, 0, 0}, kBremsstellungG},
        {"gerade nicht zu schwer", kBremsstellungP, true, 1'199'999, {80, 100, 120, 0, 0}, kBremsstellungR},
        {"R schwaecher als P", kBremsstellungR, true, 300'000, {80, 100, 90, 0, 0}, kBremsstellungP},
        // The rule for P runs after the one that made P, so the train ends in G.
        {"R schwaecher als P, P als G", kBremsstellungR, true, 300'000, {95, 90, 85, 0, 0}, kBremsstellungG},
        {"R schwaecher als G", kBremsstellungR, true, 300'000, {100, 90, 95, 0, 0}, kBremsstellungG},
        {"Gueterzug mit Mg", kBremsstellungP, false, 300'000, {80, 100, 120, 0, 20}, kBremsstellungPMg},
        {"Reisezug mit Mg", kBremsstellungP, true, 300'000, {80, 100, 120, 0, 20}, kBremsstellungRMg},
        {"G bleibt G trotz Mg", kBremsstellungP, false, 300'000, {110, 100, 120, 0, 20}, kBremsstellungG},
        {"Gueterzug in G", kBremsstellungG, false, 300'000, {80, 100, 120, 0, 20}, kBremsstellungG},
    };
    // The case name goes into the failure message, so a failing row can be found without counting.
    for (const Fall& fall : faelle)
        EXPECT_EQ(BremsstellungVorschlagen(fall.stellung, fall.reisezug, fall.masse, fall.prozent),
                  fall.vorschlag)
            << fall.name;
}

// Each pair of rows brackets a limit. For H54, 161 brake hundredths give 105 and 160 give 90. For
// I60R in R, 112 give 95 and 111 give 75; in G the result is 60 even at 112. LZB80 stays at 95
// although vmax is 200. PZ80 returns vmax (125), and Ohne and Signum return 0.
TEST(ZugvorschlagTest, PZBGeschwindigkeitNachSystemUndBremse) {
    struct Fall {
        TPZBTyp typ;
        std::int32_t bremshundertstel;
        std::uint8_t stellung;
        std::int32_t vmax;
        // v is the speed the proposal is expected to return for the row.
        std::int32_t v;
    };
    const Fall faelle[] = {
        {TPZBTyp::IndusiH54, 161, kBremsstellungR, 140, 105},
        {TPZBTyp::IndusiH54, 160, kBremsstellungR, 140, 90},
        {TPZBTyp::IndusiI60R, 112, kBremsstellungR, 140, 95},
        {TPZBTyp::IndusiI60R, 111, kBremsstellungR, 140, 75},
        {TPZBTyp::IndusiI60R, 112, kBremsstellungG, 140, 60},
        {TPZBTyp::IndusiI60R, 67, kBremsstellungP, 140, 75},
        {TPZBTyp::PZB90Version16, 66, kBremsstellungP, 140, 60},
        {TPZBTyp::LZB80, 150, kBremsstellungRMg, 200, 95},
        {TPZBTyp::PZ80, 112, kBremsstellungR, 125, 125},
        {TPZBTyp::Ohne, 150, kBremsstellungR, 140, 0},
        {TPZBTyp::Signum, 150, kBremsstellungR, 140, 0},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(PZBGeschwindigkeitVorschlagen(fall.typ, fall.bremshundertstel, fall.stellung, fall.vmax),
                  fall.v)
            << PZBName(fall.typ) << " " << fall.bremshundertstel << " " << int(fall.stellung);
}

} // namespace
} // namespace tavo

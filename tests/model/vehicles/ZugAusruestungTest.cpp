/*
 * Checks the train equipment tables in three ways: name to code, code to name, and the PZB
 * speed-category lists. The two template adapters turn each typed lookup into a plain function
 * over `int` or `std::uint8_t`, so cases for different tables fit in one array and one loop. Each
 * case is traced by its table and input, so a failure names the entry.
 */
#include <gtest/gtest.h>

#include "model/vehicles/ZugAusruestung.h"

namespace tavo {
namespace {

// The tables are checked against the numbers the codes carry in the rest of the system.
template <auto AusName> int codeNummer(std::string_view name) {
    // `AusName` is a function taken as a template argument, so each instantiation is its own
    // function. Casting its enum result to `int` gives every table the same `Lesen` signature.
    return int(AusName(name));
}

template <typename Code, std::string (*Name)(Code)> std::string nameDerNummer(std::uint8_t nummer) {
    // The raw byte is cast straight to the enum, so values with no enumerator, such as 11 or 255,
    // can reach the name function and exercise its fallback.
    return Name(Code(nummer));
}

// Matching is exact: a trailing space, a different letter case or a partial name such as "PZB90"
// falls through. The fallback differs by table; for Loesebauart an empty name yields 2, not 0.
TEST(ZugAusruestung, NamesGiveTheirCodesExactlyOrTheFallback) {
    using Lesen = int (*)(std::string_view);
    struct Fall {
        const char* tabelle;
        Lesen lesen;
        const char* name;
        // The expected code is held as an `int` so it compares directly with the cast result of
        // `codeNummer`.
        int code;
    };
    const Fall faelle[] = {
        {"Tuer", codeNummer<TuerSystemAusName>, "Selbstabfertigung", 3},
        {"Tuer", codeNummer<TuerSystemAusName>, "- ohne Schließsystem -", 0},
        {"Tuer", codeNummer<TuerSystemAusName>, "TB0 ", 0}, // no trimming
        {"ZUB", codeNummer<ZUBTypAusName>, "ZUB122", 1},
        {"ZUB", codeNummer<ZUBTypAusName>, "zub122", 0}, // case counts
        {"PZB", codeNummer<PZBTypAusName>, "Indusi H54", 1},
        {"PZB", codeNummer<PZBTypAusName>, "Indusi I60R", 4},
        {"PZB", codeNummer<PZBTypAusName>, "PZB90 (Version 1.5)", 4}, // both PZB90 versions run as I60R
        {"PZB", codeNummer<PZBTypAusName>, "PZB90 (Version 1.6)", 4},
        {"PZB", codeNummer<PZBTypAusName>, "PZ80R", 8},
        {"PZB", codeNummer<PZBTypAusName>, "SBB-Signum", 10},
        {"PZB", codeNummer<PZBTypAusName>, "PZB90", 0}, // the whole name must match
        {"Sifa", codeNummer<SifaTypAusName>, "Sifa86", 3},
        {"Sifa", codeNummer<SifaTypAusName>, "Zeit-Weg-Sifa", 2},
        {"Sifa", codeNummer<SifaTypAusName>, "", 0},
        {"Antrieb", codeNummer<AntriebsartAusName>, "Dieselhydraulisch", 1},
        {"Antrieb", codeNummer<AntriebsartAusName>, "Dieselelektrisch", 4},
        {"Antrieb", codeNummer<AntriebsartAusName>, "DieselelektrischKonventionell", 3},
        {"Antrieb", codeNummer<AntriebsartAusName>, "Elektrisch", 6},
        {"Antrieb", codeNummer<AntriebsartAusName>, "ElektrischGleichstrom", 8},
        {"Antrieb", codeNummer<AntriebsartAusName>, "ElektrischSchaltwerk", 5},
        {"Antrieb", codeNummer<AntriebsartAusName>, "Akkumulator", 7},
        {"Antrieb", codeNummer<AntriebsartAusName>, "elektrisch", 0},
        {"Fahrschalter", codeNummer<FahrschalterTypAusName>, "Kombihebel", 2},
        {"Fahrschalter", codeNummer<FahrschalterTypAusName>, "Zugkraft", 3},
        {"Fahrschalter", codeNummer<FahrschalterTypAusName>, "Standard", 0},
        {"Bremsventil", codeNummer<BremsventilTypAusName>, "D5/D2", 1},
        {"Bremsventil", codeNummer<BremsventilTypAusName>, "Zusatzbremse", 2},
        {"Bremsventil", codeNummer<BremsventilTypAusName>, "Selbstbau", 0},
        {"Loesebauart", codeNummer<LoesebauartAusName>, "Einloesig", 0},
        {"Loesebauart", codeNummer<LoesebauartAusName>, "Mehrloesig", 1},
        {"Loesebauart", codeNummer<LoesebauartAusName>, "Mehrloesig HBL-Anschluss", 2},
        {"Loesebauart", codeNummer<LoesebauartAusName>, "", 2},
        {"Schleuderschutz", codeNummer<SchleuderschutzAusName>, "Elektronisch", 3},
        {"Schleuderschutz", codeNummer<SchleuderschutzAusName>, "Schleuderschutzbremse", 2},
        {"Schleuderschutz", codeNummer<SchleuderschutzAusName>, "keiner", 0},
    };
    for (const Fall& fall : faelle) {
        // The name is quoted in the trace so trailing spaces such as in "TB0 " stay visible.
        SCOPED_TRACE(::testing::Message() << fall.tabelle << " '" << fall.name << "'");
        EXPECT_EQ(fall.lesen(fall.name), fall.code);
    }
}

// Several codes can share one name: Bremsventil 0 and 3 both give "KnorrEinheitsbremsventil", and
// PZB 0 and 11 both give "- ohne PZB -".
TEST(ZugAusruestung, CodesGiveTheirNamesOrTheFallback) {
    using Nennen = std::string (*)(std::uint8_t);
    struct Fall {
        const char* tabelle;
        Nennen nennen;
        // `std::uint8_t` lets codes with no enumerator, like 255, be written directly.
        std::uint8_t code;
        const char* name;
    };
    const Fall faelle[] = {
        {"Tuer", nameDerNummer<TTuerSystem, TuerSystemName>, 1, "TB0"},
        {"Tuer", nameDerNummer<TTuerSystem, TuerSystemName>, 7, "- ohne Schließsystem -"},
        {"ZUB", nameDerNummer<TZUBTyp, ZUBName>, 1, "ZUB122"},
        {"ZUB", nameDerNummer<TZUBTyp, ZUBName>, 255, "- ohne ZUB -"},
        {"PZB", nameDerNummer<TPZBTyp, PZBName>, 6, "PZB90 (Version 1.6)"}, // still named, though read as 4
        {"PZB", nameDerNummer<TPZBTyp, PZBName>, 9, "LZB80 / I80"},
        {"PZB", nameDerNummer<TPZBTyp, PZBName>, 0, "- ohne PZB -"},
        {"PZB", nameDerNummer<TPZBTyp, PZBName>, 11, "- ohne PZB -"},
        {"Sifa", nameDerNummer<TSifaTyp, SifaName>, 1, "Zeit-Zeit-Sifa"},
        {"Sifa", nameDerNummer<TSifaTyp, SifaName>, 4, "- ohne Sifa -"},
        {"Bremsventil", nameDerNummer<TVentilbauart, BremsventilName>, 2, "Zusatzbremse"},
        {"Bremsventil", nameDerNummer<TVentilbauart, BremsventilName>, 0, "KnorrEinheitsbremsventil"},
        {"Bremsventil", nameDerNummer<TVentilbauart, BremsventilName>, 3, "KnorrEinheitsbremsventil"},
    };
    for (const Fall& fall : faelle) {
        // The cast makes the byte print as a number instead of a character.
        SCOPED_TRACE(::testing::Message() << fall.tabelle << " " << int(fall.code));
        EXPECT_EQ(fall.nennen(fall.code), fall.name);
    }
}

// Codes 2, 4, 5 and 9 share the I60 categories and 6 and 8 share the PZB 1.6 ones. Codes 0, 10 and
// 200 each produce the single entry "0".
TEST(ZugAusruestung, PZBGeschwindigkeitenListeOffersTheCategoriesOfEachSystem) {
    using Liste = std::vector<std::string>;
    const Liste i60{"95", "75", "60"};
    const Liste pzb16{"85", "70", "55"};
    struct Fall {
        std::uint8_t code;
        Liste eintraege;
    };
    const Fall faelle[] = {
        {1, {"105", "90"}}, {2, i60},
        {4, i60},           {5, i60},
        {9, i60},           {6, pzb16},
        {8, pzb16},         {7, {"160", "150", "140", "130", "120", "110", "100", "90", "80", "70", "60"}},
        {0, {"0"}},         {10, {"0"}},
        {200, {"0"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(int(fall.code));
        // A fresh empty list per case is needed because the function appends rather than replaces.
        Liste liste;
        PZBGeschwindigkeitenListe(TPZBTyp(fall.code), liste);
        EXPECT_EQ(liste, fall.eintraege);
    }
}

// The existing "alt" entry is kept and the second call adds its entries again, so nothing is
// cleared or de-duplicated.
TEST(ZugAusruestung, PZBGeschwindigkeitenListeAppendsToWhatIsThere) {
    std::vector<std::string> liste{"alt"};
    PZBGeschwindigkeitenListe(TPZBTyp::IndusiH54, liste);
    PZBGeschwindigkeitenListe(TPZBTyp::IndusiH54, liste);
    EXPECT_EQ(liste, (std::vector<std::string>{"alt", "105", "90", "105", "90"}));
}

} // namespace
} // namespace tavo

#include <gtest/gtest.h>

#include "model/vehicles/ZugAusruestung.h"

namespace tavo {
namespace {

TEST(ZugAusruestung, NamesGiveTheirCodesExactlyOrTheFallback) {
    using Lesen = std::uint8_t (*)(std::string_view);
    struct Fall {
        const char* tabelle;
        Lesen lesen;
        const char* name;
        int code;
    };
    const Fall faelle[] = {
        {"Tuer", TuerSystemAusName, "Selbstabfertigung", 3},
        {"Tuer", TuerSystemAusName, "- ohne Schließsystem -", 0},
        {"Tuer", TuerSystemAusName, "TB0 ", 0}, // no trimming
        {"ZUB", ZUBTypAusName, "ZUB122", 1},
        {"ZUB", ZUBTypAusName, "zub122", 0}, // case counts
        {"PZB", PZBTypAusName, "Indusi H54", 1},
        {"PZB", PZBTypAusName, "Indusi I60R", 4},
        {"PZB", PZBTypAusName, "PZB90 (Version 1.5)", 4}, // both PZB90 versions run as I60R
        {"PZB", PZBTypAusName, "PZB90 (Version 1.6)", 4},
        {"PZB", PZBTypAusName, "PZ80R", 8},
        {"PZB", PZBTypAusName, "SBB-Signum", 10},
        {"PZB", PZBTypAusName, "PZB90", 0}, // the whole name must match
        {"Sifa", SifaTypAusName, "Sifa86", 3},
        {"Sifa", SifaTypAusName, "Zeit-Weg-Sifa", 2},
        {"Sifa", SifaTypAusName, "", 0},
        {"Antrieb", AntriebsartAusName, "Dieselhydraulisch", 1},
        {"Antrieb", AntriebsartAusName, "Dieselelektrisch", 4},
        {"Antrieb", AntriebsartAusName, "DieselelektrischKonventionell", 3},
        {"Antrieb", AntriebsartAusName, "Elektrisch", 6},
        {"Antrieb", AntriebsartAusName, "ElektrischGleichstrom", 8},
        {"Antrieb", AntriebsartAusName, "ElektrischSchaltwerk", 5},
        {"Antrieb", AntriebsartAusName, "Akkumulator", 7},
        {"Antrieb", AntriebsartAusName, "elektrisch", 0},
        {"Fahrschalter", FahrschalterTypAusName, "Kombihebel", 2},
        {"Fahrschalter", FahrschalterTypAusName, "Zugkraft", 3},
        {"Fahrschalter", FahrschalterTypAusName, "Standard", 0},
        {"Bremsventil", BremsventilTypAusName, "D5/D2", 1},
        {"Bremsventil", BremsventilTypAusName, "Zusatzbremse", 2},
        {"Bremsventil", BremsventilTypAusName, "Selbstbau", 0},
        {"Loesebauart", LoesebauartAusName, "Einloesig", 0},
        {"Loesebauart", LoesebauartAusName, "Mehrloesig", 1},
        {"Loesebauart", LoesebauartAusName, "Mehrloesig HBL-Anschluss", 2},
        {"Loesebauart", LoesebauartAusName, "", 2},
        {"Schleuderschutz", SchleuderschutzAusName, "Elektronisch", 3},
        {"Schleuderschutz", SchleuderschutzAusName, "Schleuderschutzbremse", 2},
        {"Schleuderschutz", SchleuderschutzAusName, "keiner", 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << fall.tabelle << " '" << fall.name << "'");
        EXPECT_EQ(fall.lesen(fall.name), fall.code);
    }
}

TEST(ZugAusruestung, CodesGiveTheirNamesOrTheFallback) {
    using Nennen = std::string (*)(std::uint8_t);
    struct Fall {
        const char* tabelle;
        Nennen nennen;
        std::uint8_t code;
        const char* name;
    };
    const Fall faelle[] = {
        {"Tuer", TuerSystemName, 1, "TB0"},
        {"Tuer", TuerSystemName, 7, "- ohne Schließsystem -"},
        {"ZUB", ZUBName, 1, "ZUB122"},
        {"ZUB", ZUBName, 255, "- ohne ZUB -"},
        {"PZB", PZBName, 6, "PZB90 (Version 1.6)"}, // still named, though read as 4
        {"PZB", PZBName, 9, "LZB80 / I80"},
        {"PZB", PZBName, 0, "- ohne PZB -"},
        {"PZB", PZBName, 11, "- ohne PZB -"},
        {"Sifa", SifaName, 1, "Zeit-Zeit-Sifa"},
        {"Sifa", SifaName, 4, "- ohne Sifa -"},
        {"Bremsventil", BremsventilName, 2, "Zusatzbremse"},
        {"Bremsventil", BremsventilName, 0, "KnorrEinheitsbremsventil"},
        {"Bremsventil", BremsventilName, 3, "KnorrEinheitsbremsventil"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << fall.tabelle << " " << int(fall.code));
        EXPECT_EQ(fall.nennen(fall.code), fall.name);
    }
}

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
        Liste liste;
        PZBGeschwindigkeitenListe(fall.code, liste);
        EXPECT_EQ(liste, fall.eintraege);
    }
}

TEST(ZugAusruestung, PZBGeschwindigkeitenListeAppendsToWhatIsThere) {
    std::vector<std::string> liste{"alt"};
    PZBGeschwindigkeitenListe(1, liste);
    PZBGeschwindigkeitenListe(1, liste);
    EXPECT_EQ(liste, (std::vector<std::string>{"alt", "105", "90", "105", "90"}));
}

} // namespace
} // namespace tavo

/*
 * Checks the keyboard layouts: the name each command gets under each layout, the per-layout key
 * tables in Auslegungen, where some commands share one key, and the help line Tastenzeile builds
 * for a command and its key.
 */
#include "driving/keys/Tastaturbelegung.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

// The same command number names a different valve position per layout, as command 13 shows across
// layouts 0 to 3.
TEST(Tastaturbelegung, DieBremsventilbefehleHeissenNachDerAuslegung) {
    struct Fall {
        int befehl;
        int auslegung;
        const char* name;
    };
    for (const Fall& fall : {Fall{13, 0, "Bremsventil Lösen"}, Fall{13, 1, "Bremsventil Füllen"},
                             Fall{13, 2, "Bremsventil Füllen/5 bar"}, Fall{13, 3, "Bremsventil Lösen"},
                             Fall{14, 0, "Bremsventil Anziehen"}, Fall{14, 1, "Bremsventil Lösen"},
                             Fall{14, 2, "Bremsventil Fahrt/4,7 bar"}, Fall{15, 1, "Bremsventil Abschluß"},
                             Fall{15, 2, "Bremsventil Abschluß/4,0 bar"}, Fall{16, 3, "Bremsventil Bremsen"},
                             Fall{16, 2, "Bremsventil Bremsen/3,5 bar"}, Fall{0, 0, "Fahrstufe hochschalten"},
                             Fall{32, 2, "Lüfter"}, Fall{33, 0, ""}})
        EXPECT_EQ(BefehlsName(fall.befehl, fall.auslegung), fall.name)
            << fall.befehl << "/" << fall.auslegung;
}

// A layout's row is indexed by command number, so commands that share a key have equal entries.
TEST(Tastaturbelegung, ZweiBefehleTeilenSichInManchenAuslegungenEineTaste) {
    EXPECT_EQ(Auslegungen[0][12], Auslegungen[0][15]);
    EXPECT_EQ(Auslegungen[3][13], 187);
    EXPECT_EQ(Auslegungen[3][22], 187);
    EXPECT_EQ(Auslegungen[3][14], Auslegungen[3][23]);
    EXPECT_EQ(Auslegungen[3][12], Auslegungen[3][32]);
    // Layout 2 is layout 1 with Backspace for the signal zoom.
    Tastenbelegung zwei = Auslegungen[1];
    zwei[17] = 8;
    EXPECT_EQ(zwei, Auslegungen[2]);
}

// Commands 15, 16 and 26 show the valve-control note under layout 0 at the same place as with no
// key at all. Under layout 1, with a key, they show none.
TEST(Tastaturbelegung, DieVentilstellungenOhneEigeneTasteZeigenIhreSteuerung) {
    for (const int befehl : {15, 16, 26}) {
        EXPECT_EQ(Tastenzeile(befehl, Auslegungen[0][std::size_t(befehl)], 0)
                      .find("[Funktion über Bremsventilsteuerung]"),
                  Tastenzeile(befehl, 0, 0).find("[Funktion"));
        EXPECT_EQ(Tastenzeile(befehl, 102, 1).find("[Funktion"), std::string::npos);
    }
    EXPECT_EQ(Tastenzeile(26, 111, 3), ">Bremsventil Schnellbrems:   [Funktion über Bremsventilsteuerung]");
    EXPECT_EQ(Tastenzeile(26, 110, 1), ">Bremsventil Schnellbrems:   , (Zehnerblock)");
}

} // namespace
} // namespace tavo

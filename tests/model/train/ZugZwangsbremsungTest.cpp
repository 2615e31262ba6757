/*
 * Tests how a train starts a forced braking or a crash, and when it writes an entry to its driving
 * record. The fixture starts the record for a moving train in a temporary program folder.
 * eintraege reads the file back into text, message and kind for each 13-line record, and loesen
 * clears the active braking between calls. The cases cover these rules: each kind writes once
 * until released, nothing starts at a stand, SIFA or other kinds do not displace a protection
 * braking, a crash takes over any braking, and without recording nothing is written.
 */
#include "model/train/Zug.h"

#include "model/train/Simulation.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavo {
namespace {

// The defaulted == lets EXPECT_EQ compare whole lists of entries. PrintTo, found next to the type,
// makes a failure print the kind, text and message.
struct Eintrag {
    std::string text;
    std::string meldung;
    int art;
    bool operator==(const Eintrag&) const = default;
};

void PrintTo(const Eintrag& e, std::ostream* os) {
    *os << e.art << " \"" << e.text << "\" \"" << e.meldung << '"';
}

// A moving train whose driving record is written, as for the driven train of a ride.
class ZwangsbremsungTest : public ::testing::Test {
protected:
    testing::TemporaererProgrammordner ordner;
    TSimulation simulation{ordner.programm};

    ZwangsbremsungTest() {
        std::filesystem::create_directories(ordner.path() / "Temp");
        zug.Gattung = "RE";
        zug.Zugnummer = "1";
        zug.Aufzeichnen = true;
        // The speed must be above 0, because at a stand no forced braking starts.
        zug.Bewegung.Geschwindigkeit = 20;
        simulation.Fahrtenschreiber.Starten(ordner.programm, zug);
    }

    // The records written so far: lines 9, 10 and 12 of each 13-line record after the two header lines.
    std::vector<Eintrag> eintraege() const {
        std::istringstream datei(ordner.read("Temp/Fahrtenschreiber.txt"));
        std::vector<std::string> zeilen;
        for (std::string zeile; std::getline(datei, zeile);)
            zeilen.push_back(zeile.substr(0, zeile.size() - 1)); // without the CR
        std::vector<Eintrag> liste;
        // Only complete records are read. Offsets i + 8, i + 9 and i + 11 are the record's ninth,
        // tenth and twelfth lines, and std::stoi throws if the kind line is not a number.
        for (std::size_t i = 2; i + 13 <= zeilen.size(); i += 13)
            liste.push_back({zeilen[i + 8], zeilen[i + 9], std::stoi(zeilen[i + 11])});
        return liste;
    }

    void loesen() {
        // Resets both fields so the next call starts as if no braking had run.
        zug.Betriebsende.ZwangsbremsungAktiv = false;
        zug.Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Keine;
    }

    TZug zug;
};

TEST_F(ZwangsbremsungTest, JedeArtSchreibtIhrenEintrag) {
    struct Fall {
        const char* meldung;
        TZwangsbremsungArt art;
        Eintrag eintrag;
    };
    // The expected list grows by one per case, so each call writes exactly one record. The kinds
    // written are 5, 6 and 0, and 1 for a message that begins with Crash.
    const Fall faelle[] = {
        {"PZB 1000 Hz", TZwangsbremsungArt::Zugbeeinflussung, {"", "PZB 1000 Hz", 5}},
        {"SIFA", TZwangsbremsungArt::Sifa, {"", "SIFA", 6}},
        // Other forced brakings write a position line without their message.
        {"Strecken-Ereignis Zwangshalt", TZwangsbremsungArt::Sonstige, {"", "", 0}},
        {"Übertourungsschutz", TZwangsbremsungArt::Sonstige, {"", "", 0}},
        // A crash weighs heaviest, whatever its kind.
        {"Crash Strecke zu Ende!", TZwangsbremsungArt::Sonstige, {"", "Crash Strecke zu Ende!", 1}},
    };
    std::vector<Eintrag> erwartet;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        zug.Zwangsbremsung(fall.meldung, fall.art);
        EXPECT_TRUE(zug.Betriebsende.ZwangsbremsungAktiv);
        EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, fall.art);
        EXPECT_EQ(zug.Betriebsende.ZwangsbremsungText, fall.meldung);
        erwartet.push_back(fall.eintrag);
        EXPECT_EQ(eintraege(), erwartet);
        loesen();
    }
}

TEST_F(ZwangsbremsungTest, ImStandBeginntKeineZwangsbremsung) {
    // Neither the SIFA braking nor the crash starts at speed 0, and nothing is written.
    zug.Bewegung.Geschwindigkeit = 0;
    zug.Zwangsbremsung("SIFA", TZwangsbremsungArt::Sifa);
    zug.Unfall("Strecke zu Ende!");
    EXPECT_FALSE(zug.Betriebsende.ZwangsbremsungAktiv);
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Keine);
    EXPECT_TRUE(eintraege().empty());
}

TEST_F(ZwangsbremsungTest, EineWiederholteArtSchreibtNurEinmal) {
    zug.Zwangsbremsung("PZB 1000 Hz", TZwangsbremsungArt::Zugbeeinflussung);
    zug.Zwangsbremsung("PZB 500 Hz", TZwangsbremsungArt::Zugbeeinflussung);
    // A second call of the same kind updates the text but adds no record.
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungText, "PZB 500 Hz");
    EXPECT_EQ(eintraege(), (std::vector<Eintrag>{{"", "PZB 1000 Hz", 5}}));

    // Once released, the next braking of the same kind is recorded again.
    loesen();
    zug.Zwangsbremsung("PZB 2000 Hz", TZwangsbremsungArt::Zugbeeinflussung);
    EXPECT_EQ(eintraege().size(), 2u);
}

TEST_F(ZwangsbremsungTest, NurDieZugbeeinflussungLoestEineZugbeeinflussungAb) {
    zug.Zwangsbremsung("SIFA", TZwangsbremsungArt::Sifa);
    zug.Zwangsbremsung("PZB 1000 Hz", TZwangsbremsungArt::Zugbeeinflussung);
    // SIFA gives way to the protection braking. Later SIFA and other kinds neither replace it nor
    // write.
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Zugbeeinflussung);

    zug.Zwangsbremsung("SIFA", TZwangsbremsungArt::Sifa);
    zug.Zwangsbremsung("Strecken-Ereignis Zwangshalt", TZwangsbremsungArt::Sonstige);
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Zugbeeinflussung);
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungText, "PZB 1000 Hz");
    EXPECT_EQ(eintraege(), (std::vector<Eintrag>{{"", "SIFA", 6}, {"", "PZB 1000 Hz", 5}}));
}

TEST_F(ZwangsbremsungTest, ZweiUnfaelleHintereinanderSchreibenEinenEintrag) {
    zug.Unfall("Zu schnell: Entgleist!");
    zug.Unfall("Strecke zu Ende!");
    // Unfall prefixes the message with Crash and uses the kind Sonstige. The second crash keeps
    // the first text and writes nothing.
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungText, "Crash Zu schnell: Entgleist!");
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Sonstige);
    EXPECT_EQ(eintraege(), (std::vector<Eintrag>{{"", "Crash Zu schnell: Entgleist!", 1}}));
}

// A crash must not be lost when another forced braking already runs: a derailment while the train
// protection brakes is the usual way to crash.
TEST_F(ZwangsbremsungTest, EinUnfallUebernimmtJedeAndereZwangsbremsung) {
    struct Fall {
        const char* meldung;
        TZwangsbremsungArt art;
    };
    for (const Fall fall :
         {Fall{"PZB 1000 Hz", TZwangsbremsungArt::Zugbeeinflussung}, Fall{"SIFA", TZwangsbremsungArt::Sifa},
          Fall{"Strecken-Ereignis Zwangshalt", TZwangsbremsungArt::Sonstige}}) {
        SCOPED_TRACE(fall.meldung);
        const std::size_t vorher = eintraege().size();
        zug.Zwangsbremsung(fall.meldung, fall.art);
        zug.Unfall("Zu schnell: Entgleist!");
        EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Sonstige);
        EXPECT_EQ(zug.Betriebsende.ZwangsbremsungText, "Crash Zu schnell: Entgleist!");
        const std::vector<Eintrag> liste = eintraege();
        // Each case adds two records, the braking and then the crash, so the crash with kind 1
        // comes last.
        ASSERT_EQ(liste.size(), vorher + 2);
        EXPECT_EQ(liste.back(), (Eintrag{"", "Crash Zu schnell: Entgleist!", 1}));
        loesen();
    }
}

// A protection braking that persists while the crashed train comes to a stand would otherwise take
// turns with the crash repeated by the track, and record both in every step.
TEST_F(ZwangsbremsungTest, WaehrendEinesUnfallsBleibtDieZugbeeinflussungAussen) {
    zug.Zwangsbremsung("PZB 1000 Hz", TZwangsbremsungArt::Zugbeeinflussung);
    for (int schritt = 0; schritt < 3; ++schritt) {
        zug.Unfall("Strecke zu Ende!");
        zug.Zwangsbremsung("PZB 1000 Hz", TZwangsbremsungArt::Zugbeeinflussung);
    }
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungText, "Crash Strecke zu Ende!");
    // Over three rounds only the first protection braking and the first crash are recorded, and
    // the crash text stays.
    EXPECT_EQ(eintraege(), (std::vector<Eintrag>{{"", "PZB 1000 Hz", 5}, {"", "Crash Strecke zu Ende!", 1}}));
}

TEST_F(ZwangsbremsungTest, OhneFahrtenschreiberWirdNichtsGeschrieben) {
    zug.Aufzeichnen = false;
    zug.Unfall("Strecke zu Ende!");
    // The braking still starts; only the record stays empty.
    EXPECT_TRUE(zug.Betriebsende.ZwangsbremsungAktiv);
    EXPECT_TRUE(eintraege().empty());
}

TEST(ZugEntfernenTest, MarkiertDenZugFuerDieZugliste) {
    TZug zug;
    // Entfernen only sets the mark; the list removes a marked train in its next pass.
    zug.Entfernen();
    EXPECT_TRUE(zug.Betriebsende.EntfernenMarkiert);
}

} // namespace
} // namespace tavo

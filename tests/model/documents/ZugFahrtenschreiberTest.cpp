/*
 * Tests the journey recorder and the energy file, which a train writes as CRLF text in the Temp
 * folder. The fixture makes a Temp folder, installs a clock that returns the member jetzt, and
 * sets up train RE 123. The recorder must be started with Starten before any entry is written.
 * Each entry from FahrtenschreiberEintrag adds thirteen lines after a two-line header, and
 * Abschliessen ends the record with a closing block. Numbers use a decimal comma.
 */
#include "model/train/Zug.h"

#include "model/train/Simulation.h"
#include "platform/DataError.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::crlf;
using testing::Zeilen;

class FahrtenschreiberTest : public ::testing::Test {
protected:
    testing::TemporaererProgrammordner ordner;
    // Built from the folder's programme, so the recorder writes into that folder's Temp directory.
    TSimulation simulation{ordner.programm};

    FahrtenschreiberTest() {
        std::filesystem::create_directories(ordner.path() / "Temp");
        // The lambda reads jetzt through this, so a test that assigns jetzt moves the clock for
        // every later call; the destructor removes the clock again.
        installClock([this] { return jetzt; });
        zug.Gattung = "RE";
        zug.Zugnummer = "123";
        zug.Aufzeichnen = true;
        // With no signal speed set this way, the entry shows "-1,0" in its sixth line.
        zug.Bewegung.SignalGeschwindigkeit = -1;
    }
    ~FahrtenschreiberTest() override { installClock({}); }

    std::string aufzeichnung() const { return ordner.read("Temp/Fahrtenschreiber.txt"); }
    // The header is the string "2.3" followed by the train category and number.
    std::string kopf() const { return crlf({"2.3", "RE 123"}); }

    // 8:30:15.3 is 28800 + 1800 + 15.3 = 30615.3 seconds after midnight, the second line of each
    // entry.
    TDateTime jetzt = EncodeDate(2024, 1, 15) + EncodeTime(8, 30, 15, 300);
    TZug zug;
};

TEST_F(FahrtenschreiberTest, EinEintragHatDreizehnZeilen) {
    simulation.Fahrtenschreiber.Starten(ordner.programm, zug);
    zug.Bewegung.GefahreneMeter = 12345.6f;
    zug.Bewegung.Geschwindigkeit = 25;
    zug.Bewegung.ErlaubteGeschwindigkeit = 100;
    zug.Bewegung.SignalGeschwindigkeit = 60;
    zug.Sicherung.LZBAktiv = true;
    zug.Sicherung.LZBSollgeschw = 20;
    zug.Sicherung.PZBAnzeigeGeschw = 91;
    zug.Bewegung.Streckenkilometer = 4567.8f;
    zug.Lok->Bedienung.Autopilot = true;

    zug.FahrtenschreiberEintrag("Bstadt", "Planhalt im Bahnhof verfehlt",
                                EncodeDate(2024, 1, 15) + EncodeTime(8, 30, 0),
                                TFahrtenschreiberArt::PlanhaltVerfehlt);

    // Worked values: 12345.6 m gives "12,346" km, 25 m/s × 3.6 gives "90,0", LZB 20 m/s gives
    // "72,0", PZB 91 plus 4 gives "95,0", and the planned 8:30:00 gives "30600,000".
    EXPECT_EQ(aufzeichnung(),
              kopf() + crlf({"12,346", "30615,3", "30600,000", "90,0", "100,0", "60,0", "72,0", "95,0",
                             "Bstadt", "Planhalt im Bahnhof verfehlt", "4,568", "3", "1"}));
}

TEST_F(FahrtenschreiberTest, OhneZeitSignalLZBUndPZBStehtMinusEins) {
    simulation.Fahrtenschreiber.Starten(ordner.programm, zug);
    zug.FahrtenschreiberEintrag("", "", -1, TFahrtenschreiberArt::Positionszeile);
    // A time of -1 and an inactive LZB each give "-1". The PZB display is also "-1" when unset.
    EXPECT_EQ(aufzeichnung(), kopf() + crlf({"0,000", "30615,3", "-1", "0,0", "0,0", "-1,0", "-1", "-1", "",
                                             "", "0,000", "0", "0"}));
}

TEST_F(FahrtenschreiberTest, DieSekundenZaehlenAbMitternachtAuchAnUngeradenTagen) {
    simulation.Fahrtenschreiber.Starten(ordner.programm, zug);
    struct Fall {
        TDateTime zeit;
        const char* zeile2;
        const char* zeile3;
    };
    // 2024-01-16 has the odd day number 45307; 2024-01-15 the even 45306.
    for (const Fall& fall :
         {Fall{EncodeDate(2024, 1, 16), "0,0", "0,000"}, Fall{EncodeDate(2024, 1, 15), "0,0", "0,000"},
          Fall{EncodeDate(2024, 1, 16) + 0.5, "43200,0", "43200,000"},
          Fall{EncodeDate(2024, 1, 16) + EncodeTime(23, 59, 59, 900), "86399,9", "86399,900"}}) {
        SCOPED_TRACE(fall.zeile2);
        // The clock is a quarter day ahead and Zeitversatz takes that quarter off again, so the
        // seconds count from the midnight of fall.zeit.
        jetzt = fall.zeit + 0.25;
        simulation.Zeitversatz = 0.25;
        // Only the text added by this entry is checked. Its start is the file size before the
        // write.
        const std::size_t vorher = aufzeichnung().size();
        zug.FahrtenschreiberEintrag("", "", fall.zeit, TFahrtenschreiberArt::Positionszeile);
        const std::string eintrag = aufzeichnung().substr(vorher);
        EXPECT_TRUE(eintrag.starts_with(crlf({"0,000", fall.zeile2, fall.zeile3}))) << eintrag;
    }
}

TEST_F(FahrtenschreiberTest, EinNichtAufgezeichneterZugSchreibtNichts) {
    simulation.Fahrtenschreiber.Starten(ordner.programm, zug);
    // This train was never started, so its entry must leave the file as only the header.
    TZug anderer;
    anderer.FahrtenschreiberEintrag("", "Haltsignal überfahren", -1,
                                    TFahrtenschreiberArt::HaltsignalUeberfahren);
    EXPECT_EQ(aufzeichnung(), kopf());
}

TEST_F(FahrtenschreiberTest, DerEndeintragSchliesstDieAufzeichnung) {
    struct Fall {
        bool anfaenger, fortgeschritten, zielErreicht;
        const char* ergebnis;
        const char* stufe;
    };
    for (const Fall& fall : {Fall{true, true, true, "io", "2"}, Fall{false, true, false, "nio", "1"},
                             Fall{false, false, true, "io", "0"}}) {
        // Each case starts a new record, because the previous case closed it.
        simulation.Fahrtenschreiber.Starten(ordner.programm, zug);
        simulation.Anfaenger = fall.anfaenger;
        simulation.Fortgeschritten = fall.fortgeschritten;
        zug.Halt.ZielErreicht = fall.zielErreicht;
        zug.Vorrat = 2999.5f;
        zug.Lok->Antrieb.Energieverbrauch = 1234.5f;
        zug.FahrtenschreiberEintrag("Übertourungsschutz", "Übertourungsschutz", -1,
                                    TFahrtenschreiberArt::Traktionsfehler);

        EXPECT_TRUE(simulation.Fahrtenschreiber.Abschliessen(zug));
        EXPECT_FALSE(simulation.Fahrtenschreiber.Offen());
        const std::string text = aufzeichnung();
        // Ü is written as the single byte 0xDC.
        EXPECT_NE(text.find("\xDC"
                            "bertourungsschutz\r\n"),
                  std::string::npos);
        // 2999.5 shows as 3000 and 1234.5 as 1234. "io" or "nio" follows ZielErreicht, and the
        // last line is 2, 1 or 0 for beginner, advanced or neither.
        EXPECT_TRUE(text.ends_with(crlf({"#IF", "3000", "1234", fall.ergebnis, fall.stufe})));

        // After the end record the closed record takes nothing more.
        zug.FahrtenschreiberEintrag("", "", -1, TFahrtenschreiberArt::Positionszeile);
        EXPECT_EQ(aufzeichnung(), text);
        EXPECT_FALSE(simulation.Fahrtenschreiber.Abschliessen(zug));
    }
}

TEST_F(FahrtenschreiberTest, DieEnergiedateiHatEineZeileJeZug) {
    ASSERT_TRUE(EnergiedateiAnlegen());
    zug.Lok->Antrieb.Energieverbrauch = 812.4f;
    zug.Halt.ZielErreicht = true;
    ASSERT_TRUE(EnergieEintragen(zug));
    zug.Zugnummer = "124";
    zug.Halt.ZielErreicht = false;
    ASSERT_TRUE(EnergieEintragen(zug));
    // 812.4 MJ is shown as 812. A train that missed its destination gets the hint appended to its
    // line.
    EXPECT_EQ(ordner.read("Temp/Energiebedarf.txt"),
              crlf({"Verbrauchte Energie der Z\xFC"
                    "ge - wird beim Entfernen des Zuges eingetragen",
                    "RE 123: \t812 MJ", "RE 124: \t812 MJ  - Hinweis: Fahrtziel wurde nicht erreicht"}));
}

// Without Temp, both energy calls return false and Starten throws DataError. The recorder stays
// closed, and the later entry must not throw.
TEST_F(FahrtenschreiberTest, OhneTempOrdnerScheitertNurDieMeldung) {
    std::filesystem::remove_all(ordner.path() / "Temp");
    EXPECT_FALSE(EnergiedateiAnlegen());
    EXPECT_FALSE(EnergieEintragen(zug));
    EXPECT_THROW(simulation.Fahrtenschreiber.Starten(ordner.programm, zug), DataError);
    EXPECT_FALSE(simulation.Fahrtenschreiber.Offen());
    zug.FahrtenschreiberEintrag("", "", -1, TFahrtenschreiberArt::Positionszeile);
}

} // namespace
} // namespace tavo

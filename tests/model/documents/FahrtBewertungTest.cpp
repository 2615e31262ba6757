/*
 * Checks how a driving record is scored. Aufzeichnung writes a record with a two-line header,
 * thirteen lines per entry, then #IF and four lines: target energy, energy used, finish flag and
 * level. It is encoded as Windows-1252 with CRLF line ends. bewerten feeds it to FahrtBewerten and
 * returns the TFahrtBewertung. Parameterised cases pin the score for each error type, level,
 * energy and speed rule, and further tests cover counting, malformed numbers, a cut-off record,
 * the error texts and a record written by a simulated train.
 */
#include "model/documents/FahrtBewertung.h"

#include "model/train/Simulation.h"
#include "platform/Codepage1252.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"
#include "support/FahrtAufzeichnung.h"
#include "support/FahrzeugDateiTexte.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::crlf;
using testing::Zeilen;

constexpr const char* kWandler = "Bei nicht gefülltem Wandler aufgeschaltet";

// One entry as the driving record holds it; the speeds in km/h, -1 for none.
struct E {
    int art = 0;
    double kmh = 50;
    double signal = -1;
    double lzb = -1;
    std::string meldung = {};
    std::string text = {};
    bool autopilot = false;
    // Read back as the curve's Weg, so 1.5 by default.
    double km = 1.5;
    double uhrzeit = 30600;
    double ereignis = -1;
};

// std::to_string writes six decimals with a point, so 1.5 becomes 1,500000 in the record's
// decimal-comma form.
std::string zahl(double wert) {
    std::string text = std::to_string(wert);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

// A closed driving record: the header, the entries, the end record.
struct Aufzeichnung {
    std::vector<E> eintraege = {};
    std::string soll = "0";
    std::string energie = "0";
    std::string ziel = "io";
    std::string stufe = "0";

    std::string text() const {
        Zeilen z{"2.3", "RE 4711"};
        for (const E& e : eintraege) {
            // The eleventh line comes back as Streckenkilometer, the twelfth is the entry type and
            // the last the autopilot flag.
            Zeilen eintrag{zahl(e.km),
                           zahl(e.uhrzeit),
                           zahl(e.ereignis),
                           zahl(e.kmh),
                           "100,0",
                           zahl(e.signal),
                           zahl(e.lzb),
                           "-1",
                           e.text,
                           e.meldung,
                           "12,345",
                           std::to_string(e.art),
                           e.autopilot ? "1" : "0"};
            z.insert(z.end(), eintrag.begin(), eintrag.end());
        }
        Zeilen ende{"#IF", soll, energie, ziel, stufe};
        z.insert(z.end(), ende.begin(), ende.end());
        return encodeCp1252(crlf(z));
    }
};

TFahrtBewertung bewerten(const Aufzeichnung& a) {
    TextFileReader datei = TextFileReader::fromBytes(a.text(), "Fahrtenschreiber.txt");
    TFahrtBewertung b;
    FahrtBewerten(datei, b);
    return b;
}

struct Fall {
    const char* name;
    Aufzeichnung aufzeichnung;
    float ergebnis;
};

void PrintTo(const Fall& fall, std::ostream* os) {
    *os << fall.name;
}

// Entry type n counts in Fehler[n - 1]. A stop signal or a missed stop gives 0. The advanced level
// with an unfinished run halves and then subtracts 20: (100 - 5) / 2 - 20 = 27.5. Delays of 2 and
// 4 minutes average 3, which costs 7.5.
class Ergebnis : public ::testing::TestWithParam<Fall> {};

// Every case must reach the end record as well as give its score.
TEST_P(Ergebnis, AusDerAufzeichnung) {
    const TFahrtBewertung b = bewerten(GetParam().aufzeichnung);
    EXPECT_TRUE(b.Vollstaendig);
    EXPECT_FLOAT_EQ(b.Ergebnis, GetParam().ergebnis);
}

// Speeding: the sum of (v - 5 - limit)^2 over the counted error records, over all records, / 10 * 100.
INSTANTIATE_TEST_SUITE_P(
    FahrtBewertung, Ergebnis,
    ::testing::Values(
        Fall{"LeereAufzeichnungTeiltNichtDurchNull", {}, 100},
        Fall{"FehlerfreieFahrt", {{E{}, E{.km = 2}}}, 100},
        Fall{"HaltsignalUndVerpassterHaltGebenNull", {{E{.art = 2}, E{.art = 3}}}, 0},
        Fall{"JedeFehlerartMitIhremGewicht",
             {{E{.art = 4}, E{.art = 5}, E{.art = 6}, E{.art = 9}, E{.art = 10}, E{.art = 11}}},
             100 - 51 - 19 - 11 - 5 - 7 - 5},
        Fall{"BueUndPfeiftafel", {{E{.art = 7}, E{.art = 8}}}, 100 - 38 - 19},
        Fall{"SchummelUndAutopilot", {{E{.art = 12}, E{.autopilot = true}}}, 40},
        Fall{"NichtZuEndeImFortgeschrittenenModus",
             {{E{.art = 9}}, "0", "0", "nio", "1"},
             (100 - 5) / 2.0f - 20},
        Fall{"AnfaengerModus", {{E{}}, "0", "0", "io", "2"}, 50},
        Fall{"EnergieUeberSollKostetDenMehrverbrauchInProzent", {{E{}}, "100", "130"}, 70},
        Fall{"WenigerEnergieAlsSollKostetNichts", {{E{}}, "100", "80"}, 100},
        Fall{"OhneSollEnergieKeinAbzug", {{E{}}, "0", "500"}, 100},
        Fall{"VerspaetungKostetZweieinhalbPunkteJeMinuteImMittel",
             {{E{.art = 13, .meldung = "2"}, E{.art = 13, .meldung = "4"}}},
             100 - 7.5f},
        // Signal 40, driven 55: (55 - 5 - 40)^2 = 100; over two records: 100 / 2 / 10 * 100 = 500.
        Fall{"UeberschreitungAmFehlereintrag", {{E{.art = 9, .kmh = 55, .signal = 40}, E{}}}, 0},
        // Driven 47 under signal 40: (47 - 5 - 40)^2 = 4; 4 / 2 / 10 * 100 = 20, plus 5 for the comfort
        // error.
        Fall{"KleineUeberschreitung", {{E{.art = 9, .kmh = 47, .signal = 40}, E{}}}, 75},
        // The lower LZB target is the limit: (47 - 5 - 40)^2 = 4 over one record is 40.
        Fall{"LZBZielUnterDemSignal", {{E{.art = 9, .kmh = 47, .signal = 80, .lzb = 40}}}, 55},
        Fall{"UnbegrenztesSignalMitLZB", {{E{.art = 9, .kmh = 47, .signal = -1, .lzb = 40}}}, 55},
        Fall{"InnerhalbDerToleranzKeinAbzug", {{E{.art = 9, .kmh = 45, .signal = 40}}}, 95},
        Fall{"UeberschreitungOhneFehlereintragZaehltNicht", {{E{.kmh = 120, .signal = 40}}}, 100},
        Fall{"KeineUntergrenzeUnterNull", {{E{.art = 1}, E{.art = 1}}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Fehler[9] counts type 10 entries. The second converter message in a row is left out of the count
// and the curve but still counted among the entries. The third counts again after the Bahnhof
// entry.
TEST(FahrtBewertung, WiederholteWandlermeldungZaehltEinmalBisEineAndereDazwischenkommt) {
    const TFahrtBewertung b = bewerten({{E{.art = 10, .meldung = kWandler}, E{.art = 10, .meldung = kWandler},
                                         E{.meldung = "Bahnhof"}, E{.art = 10, .meldung = kWandler}}});
    EXPECT_EQ(b.Fehler[9], 2);
    EXPECT_EQ(b.Eintraege, 4);
    // The repeat is not drawn either.
    EXPECT_EQ(b.Kurve.size(), 3u);
}

// Type 12 sets Schummel and nio sets NichtZuEnde. The energy deduction is the percentage over
// target, so 130 against 100 gives 30. The one delay message 3,5 gives an average of 3.5.
TEST(FahrtBewertung, ZaehltUndBeschreibt) {
    Aufzeichnung a{{E{.art = 0, .text = "Bstadt"}, E{.art = 2, .meldung = "Halt"}, E{.art = 12},
                    E{.art = 13, .meldung = "3,5"}, E{.art = 14}},
                   "100",
                   "130",
                   "nio",
                   "2"};
    const TFahrtBewertung b = bewerten(a);
    EXPECT_EQ(b.Zug, "RE 4711");
    EXPECT_EQ(b.Fehler[1], 1);
    EXPECT_EQ(b.Eintraege, 5);
    // Types the evaluation does not know are counted among the records but not drawn.
    ASSERT_EQ(b.Kurve.size(), 4u);
    EXPECT_EQ(b.Kurve[0].Text, "Bstadt");
    EXPECT_FLOAT_EQ(b.Kurve[0].Weg, 1.5f);
    EXPECT_DOUBLE_EQ(b.Kurve[0].Streckenkilometer, 12.345);
    EXPECT_EQ(b.Kurve[1].Meldung, "Halt");
    EXPECT_TRUE(b.Schummel);
    EXPECT_TRUE(b.NichtZuEnde);
    EXPECT_FALSE(b.Autopilot);
    EXPECT_EQ(b.Stufe, 2);
    EXPECT_EQ(b.SollEnergieText, "100");
    EXPECT_DOUBLE_EQ(b.Energie, 130);
    EXPECT_DOUBLE_EQ(b.AbzugEnergie, 30);
    EXPECT_DOUBLE_EQ(b.DurchschnittlicheVerspaetung(), 3.5);
    EXPECT_FLOAT_EQ(b.Ergebnis, 0);
}

// A number beyond a Single's range is malformed too: the diagrams would draw over an infinite range.
TEST(FahrtBewertung, EineZahlZeileOhneZahlBeendetDasLesenUndBehaeltDasGelesene) {
    for (const char* falsch : {"viel", "1E39", "-3,5e38"}) {
        Aufzeichnung a{{E{.art = 2}, E{.art = 3}}};
        std::string text = a.text();
        // The second record's driven speed.
        const std::string kmh = zahl(50);
        text.replace(text.find(kmh, text.find(kmh) + 1), kmh.size(), falsch);
        TextFileReader datei = TextFileReader::fromBytes(text, "Fahrtenschreiber.txt");
        TFahrtBewertung b;
        try {
            FahrtBewerten(datei, b);
            ADD_FAILURE() << falsch;
        } catch (const DataError& fehler) {
            EXPECT_EQ(std::string(fehler.what()),
                      "'" + std::string(falsch) + "' ist kein gültiger Gleitkommawert");
            EXPECT_EQ(fehler.lineNumber(), 19) << falsch;
        }
        // The first record, a stop signal, was counted before the error, and the run is not marked
        // complete.
        EXPECT_EQ(b.Fehler[1], 1) << falsch;
        EXPECT_FALSE(b.Vollstaendig) << falsch;
    }
}

// The energy lines after the entries are numbers of the record like theirs: beyond a Single, the target or
// the energy used would make the deduction infinite.
TEST(FahrtBewertung, DieEnergiezeilenSindZahlenWieDieDerEintraege) {
    struct Fall {
        const char* soll;
        const char* energie;
        const char* falsch;
        int zeile;
    };
    // Header, one entry and the end mark take lines 1 to 16.
    for (const Fall& f : {Fall{"viel", "130", "viel", 17}, Fall{"1E39", "130", "1E39", 17},
                          Fall{"-3,5e38", "130", "-3,5e38", 17}, Fall{"100", "1E39", "1E39", 18},
                          Fall{"100", "-1e300", "-1e300", 18}, Fall{"100", "", "", 18}}) {
        const std::string text = Aufzeichnung{{E{.art = 2}}, f.soll, f.energie}.text();
        TextFileReader datei = TextFileReader::fromBytes(text, "Fahrtenschreiber.txt");
        TFahrtBewertung b;
        try {
            FahrtBewerten(datei, b);
            ADD_FAILURE() << f.falsch;
        } catch (const DataError& fehler) {
            EXPECT_EQ(std::string(fehler.what()),
                      "'" + std::string(f.falsch) + "' ist kein gültiger Gleitkommawert");
            EXPECT_EQ(fehler.lineNumber(), f.zeile) << f.falsch;
        }
        EXPECT_EQ(b.Fehler[1], 1) << f.falsch;
        EXPECT_FALSE(b.Vollstaendig) << f.falsch;
    }
}

// Cutting at #IF leaves one entry with no end record: the reader counts that entry and then
// throws.
TEST(FahrtBewertung, EineAufzeichnungOhneEndeBeendetDasLesen) {
    std::string text = Aufzeichnung{{E{}}}.text();
    text.resize(text.find("#IF"));
    TextFileReader datei = TextFileReader::fromBytes(text, "Fahrtenschreiber.txt");
    TFahrtBewertung b;
    EXPECT_THROW(FahrtBewerten(datei, b), DataError);
    EXPECT_EQ(b.Eintraege, 1);
    EXPECT_FALSE(b.Vollstaendig);
}

// The texts must match exactly, including the trailing space at index 4.
TEST(FahrtBewertung, ListetDieFehlerArtenMitIhrenTexten) {
    EXPECT_STREQ(FehlerArten[0].Text, "Unfälle/Entgleisungen");
    EXPECT_STREQ(FehlerArten[4].Text, "PZB-Zwangsbremsungen ");
    EXPECT_STREQ(FehlerArten[10].Text, "Türfreigabe: vergessen/zu früh verriegelt");
}

// What the driven train writes is what the evaluation reads.
TEST(FahrtBewertung, LiestDenFahrtenschreiberDesZuges) {
    TSimulation simulation;
    TZug zug;
    zug.Gattung = "RB";
    zug.Zugnummer = "17";
    testing::FahrtAufzeichnung aufzeichnung(zug);
    zug.Bewegung.SignalGeschwindigkeit = 40;
    // The speed is held in m/s, so 55 km/h is 55 / 3.6.
    zug.Bewegung.Geschwindigkeit = 55 / 3.6f;
    zug.FahrtenschreiberEintrag("", "Haltsignal", -1, TFahrtenschreiberArt::HaltsignalUeberfahren);
    zug.Halt.ZielErreicht = true;
    Simulation().Fahrtenschreiber.Abschliessen(zug);

    TFahrtBewertung b;
    FahrtBewerten(aufzeichnung.programm(), b);
    EXPECT_TRUE(b.Vollstaendig);
    EXPECT_EQ(b.Zug, "RB 17");
    EXPECT_EQ(b.Fehler[1], 1);
    // (55 - 5 - 40)^2 = 100 over one record: 1000 points of speeding on top of the stop signal.
    EXPECT_NEAR(b.AbzugGeschwindigkeit, 1000, 0.1);
    EXPECT_FLOAT_EQ(b.Ergebnis, 0);
}

} // namespace
} // namespace tavo

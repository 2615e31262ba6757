#include "support/Sicherungsfahrt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::Sicherungsfahrt;

using Meldungen = std::vector<std::string>;

constexpr double kMagnet = 500; // m from the start of the line

struct Zugsicherung {
    std::uint8_t typ;
    const char* zeile;
};

// The supervision runs before the step's move, and a magnet passed within a step counts from the end of
// that step: a curve acts where it says, or up to one step's distance later.
void erwarteOrt(double ort, double kmh, double erwartet) {
    const double schrittweg = kmh / 3.6 * Sicherungsfahrt::kSchritt;
    EXPECT_NEAR(ort - kMagnet, erwartet + schrittweg, schrittweg + 0.5);
}

// The look-ahead target of the train that is due at a time (or lies at a distance) with this speed.
const TZielEintrag* ziel(const TZug& zug, bool wegziel, std::int32_t kmh) {
    for (const TZielEintrag& z : zug.Vorschau.Ziele)
        if (z.Wegziel == wegziel && z.Sollgeschwindigkeit == kmh)
            return &z;
    return nullptr;
}

std::string name(const Zugsicherung& z) {
    return "Typ " + std::to_string(z.typ) + " \"" + z.zeile + '"';
}

// Every intermittent system, with its class "O".
const Zugsicherung kAlleTypen[] = {{1, "O"}, {2, "O"}, {3, "O"}, {4, "O"}, {5, "O"},
                                   {6, "O"}, {7, "O"}, {8, "O"}, {9, "O"}};

// The category line of a train file may hold a number as a speed in tens of km/h; ten times the largest
// number once overflowed.
TEST(PunktfoermigTest, DieZugartFolgtDerZahlDerPZBZeileAuchBeiGrenzwerten) {
    struct Fall {
        const char* zeile;
        std::int32_t zugart;
    };
    for (const Fall& fall : {Fall{"16", 95}, Fall{"12", 75}, Fall{"8", 60}, Fall{"17", 60},
                             Fall{"2147483647", 60}, Fall{"-2147483648", 60}, Fall{"O", 95}}) {
        TZug zug;
        zug.Lok->PZBTyp = TPZBTyp::IndusiI60R;
        zug.PZBZeile = fall.zeile;
        zug.PZBZugdatenSetzen();
        EXPECT_EQ(zug.Sicherung.PZBZugart, fall.zugart) << fall.zeile;
    }
}

TEST(PunktfoermigTest, OhneWachsamtasteBremstDer1000HzMagnetNachVierSekunden) {
    for (const Zugsicherung& z : kAlleTypen) {
        SCOPED_TRACE(name(z));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 1000);
        fahrt.aufgleisen(z.typ, z.zeile);
        fahrt.fahrenBis(40, kMagnet);
        EXPECT_NEAR(fahrt.sekundenBisZwangsbremsung(40, 5), 4.05, 0.1);
        EXPECT_EQ(fahrt.meldung(), "PZB Wachsam");
        EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"PZB Wachsam"});
        EXPECT_TRUE(fahrt.zug.Sicherung.PZB1000HzMelder);
    }
}

TEST(PunktfoermigTest, DieWachsamtasteBinnenVierSekundenOderBeimMagnetGehaltenGenuegt) {
    for (const Zugsicherung& z : kAlleTypen) {
        for (const bool gehalten : {false, true}) {
            SCOPED_TRACE(name(z) + (gehalten ? " gehalten" : " quittiert"));
            Sicherungsfahrt fahrt;
            fahrt.ereignis(kMagnet, 1000);
            fahrt.aufgleisen(z.typ, z.zeile);
            if (gehalten)
                fahrt.zug.PZBWachsamDruecken();
            fahrt.fahrenBis(40, kMagnet);
            if (gehalten) {
                EXPECT_EQ(fahrt.zug.Sicherung.PZBWachsamFrist, 0);
                fahrt.zug.PZBWachsamLoslassen();
            } else {
                fahrt.sekunden(40, 3);
                fahrt.wachsam();
            }
            EXPECT_EQ(fahrt.sekundenBisZwangsbremsung(40, 10), -1);
        }
    }
}

TEST(PunktfoermigTest, IndusiPrueftNachDerUeberwachungszeitDieZuggeschwindigkeit) {
    struct Fall {
        Zugsicherung z;
        std::int32_t zugart;
        double zeit; // s
    };
    const Fall faelle[] = {{{1, "120"}, 105, 17},
                           {{1, "O"}, 90, 20},
                           {{2, "O"}, 95, 20},
                           {{3, "M"}, 75, 26},
                           {{2, "U"}, 60, 34}};
    for (const Fall& fall : faelle) {
        for (const int ueber : {5, -5}) {
            SCOPED_TRACE(name(fall.z) + " " + std::to_string(ueber));
            const double kmh = fall.zugart + ueber;
            Sicherungsfahrt fahrt;
            fahrt.ereignis(kMagnet, 1000);
            fahrt.aufgleisen(fall.z.typ, fall.z.zeile);
            EXPECT_EQ(fahrt.zug.Sicherung.PZBZugart, fall.zugart);
            fahrt.zug.PZBWachsamDruecken();
            fahrt.fahrenBis(kmh, kMagnet);
            fahrt.zug.PZBWachsamLoslassen();
            const double t = fahrt.sekundenBisZwangsbremsung(kmh, fall.zeit + 2);
            if (ueber > 0) {
                EXPECT_NEAR(t, fall.zeit + 0.05, 0.1);
                EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"PZB angehängte Geschw.-Prüfung (" +
                                                              std::to_string(fall.zugart) + " km/h)"});
            } else {
                EXPECT_EQ(t, -1);
                EXPECT_FALSE(fahrt.zug.Sicherung.PZB1000HzMelder);
            }
        }
    }
}

// I60R, class 95: 165 km/h for 2.5 s, then down to 95 km/h at 20 s; 130 km/h is reached after 11.25 s.
TEST(PunktfoermigTest, I60RFaelltNachDerZeitkurveAufDieZuggeschwindigkeit) {
    for (const std::uint8_t typ : {4, 9}) {
        SCOPED_TRACE(int(typ));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 1000);
        fahrt.aufgleisen(typ);
        fahrt.zug.PZBWachsamDruecken();
        fahrt.fahrenBis(130, kMagnet);
        fahrt.zug.PZBWachsamLoslassen();
        EXPECT_NEAR(fahrt.sekundenBisZwangsbremsung(130, 20), 11.25, 0.15);
        EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"PZB 1000 Hz-Bremskurve: max. 130 km/h"});
    }
}

TEST(PunktfoermigTest, I60RHaeltDieZuggeschwindigkeitBisZeitUndWegVorueberSind) {
    Sicherungsfahrt fahrt;
    fahrt.ereignis(kMagnet, 1000);
    fahrt.aufgleisen(4);
    fahrt.zug.PZBWachsamDruecken();
    fahrt.fahrenBis(90, kMagnet);
    fahrt.zug.PZBWachsamLoslassen();
    // 20 s at 90 km/h are 500 m: the time is over, the 700 m are not.
    fahrt.sekunden(90, 21);
    EXPECT_EQ(fahrt.zug.Sicherung.PZBAnzeigeGeschw, 95 - 4);
    EXPECT_TRUE(fahrt.zug.Sicherung.PZB1000HzMelder);
    fahrt.fahrenBis(90, kMagnet + 705);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZB1000HzMelder);
    EXPECT_EQ(fahrt.zug.Sicherung.PZB1000HzWeg, 0);
    // Only the upper speed less 5 km/h is shown again.
    EXPECT_EQ(fahrt.zug.Sicherung.PZBAnzeigeGeschw, 160);
    EXPECT_FALSE(fahrt.bremst());
}

// PZ80, programme 120: √(35.555557² − 2 · 0.63 · s) reaches 100 km/h after 391 m and 70 km/h after 703 m.
TEST(PunktfoermigTest, PZ80BremskurveUeber1400MeterEndetMitFrei) {
    struct Fall {
        double kmh;
        double freiNach; // m after the magnet; 0 none
        double bremsungNach;
        const char* meldung;
    };
    const Fall faelle[] = {
        {100, 0, 391, "PZB 1000 Hz-Bremskurve: max. 100 km/h"},
        {70, 0, 703, "PZB 1000 Hz-Bremskurve: max. 70 km/h"},
        {70, 550, -1, nullptr},
        // Not yet 500 m after the magnet: "Frei" does nothing.
        {70, 450, 703, "PZB 1000 Hz-Bremskurve: max. 70 km/h"},
        // The curve ends at 67 km/h, which holds for the rest of the 1400 m.
        {65, 0, -1, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.kmh) + " " + std::to_string(fall.freiNach));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 1000);
        fahrt.aufgleisen(7);
        fahrt.zug.PZBWachsamDruecken();
        fahrt.fahrenBis(fall.kmh, kMagnet);
        fahrt.zug.PZBWachsamLoslassen();
        if (fall.freiNach > 0) {
            fahrt.fahrenBis(fall.kmh, kMagnet + fall.freiNach);
            fahrt.zug.PZBFreiDruecken();
            fahrt.zug.PZBFreiLoslassen();
        }
        const double ort = fahrt.fahrenBisZwangsbremsung(fall.kmh, kMagnet + 1450);
        if (!fall.meldung) {
            EXPECT_EQ(ort, -1);
            EXPECT_FALSE(fahrt.zug.Sicherung.PZB1000HzMelder);
            EXPECT_EQ(fahrt.zug.Sicherung.PZB1000HzWeg, 0);
        } else {
            erwarteOrt(ort, fall.kmh, fall.bremsungNach);
            EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{fall.meldung});
        }
    }
}

TEST(PunktfoermigTest, PZ80Programm160FaelltVon175Auf67) {
    Sicherungsfahrt fahrt;
    fahrt.ereignis(kMagnet, 1000);
    fahrt.aufgleisen(7, "16");
    fahrt.zug.PZBWachsamDruecken();
    fahrt.fahrenBis(60, kMagnet);
    fahrt.zug.PZBWachsamLoslassen();
    fahrt.schritt();
    EXPECT_EQ(fahrt.zug.Sicherung.PZBAnzeigeGeschw, 175 - 4);
    fahrt.fahrenBis(60, kMagnet + 1300);
    EXPECT_EQ(fahrt.zug.Sicherung.PZBAnzeigeGeschw, 67 - 4);
    EXPECT_FALSE(fahrt.bremst());
}

TEST(PunktfoermigTest, Der500HzMagnetPrueftDieGeschwindigkeit) {
    struct Fall {
        Zugsicherung z;
        std::int32_t grenze;
    };
    const Fall faelle[] = {{{1, "120"}, 65}, {{2, "O"}, 65}, {{3, "M"}, 50},
                           {{4, "U"}, 40},   {{7, "O"}, 81}, {{9, "O"}, 65}};
    for (const Fall& fall : faelle) {
        for (const int ueber : {3, -3}) {
            SCOPED_TRACE(name(fall.z) + " " + std::to_string(ueber));
            Sicherungsfahrt fahrt;
            fahrt.ereignis(kMagnet, 500);
            fahrt.aufgleisen(fall.z.typ, fall.z.zeile);
            fahrt.fahrenBis(fall.grenze + ueber, kMagnet);
            EXPECT_EQ(fahrt.bremst(), ueber > 0);
            if (ueber > 0) {
                EXPECT_EQ(fahrt.zwangsbremsungen(),
                          Meldungen{"PZB 500 Hz: " + std::to_string(fall.grenze) + " km/h"});
            }
        }
    }
}

// The curves after a 500 Hz magnet, by system and class: u is the 500 Hz limit, and the train runs at a
// speed the curve reaches that many metres after the magnet.
TEST(PunktfoermigTest, Die500HzBremskurven) {
    struct Fall {
        const char* name;
        Zugsicherung z;
        double kmh;
        double bremsungNach; // m after the magnet; -1 none
    };
    const Fall faelle[] = {
        // I60R: √(u² − 2 · 0.472 · s) for class 95, 0.153 for class 75, not below 45 km/h.
        {"I60R 95", {4, "O"}, 60, 51.1},
        {"I60R 75", {4, "M"}, 48, 49.4},
        {"I60R 95 unter 45", {4, "O"}, 44, -1},
        // PZB90: √(u² − 1.11 · s) to 45, √(u² − 0.644 · s) to 35, √(u² − 0.492 · s) to 25 km/h; no check
        // at the magnet itself.
        {"PZB90 95", {5, "O"}, 50, 119.9},
        {"PZB90 95 schneller als am Magnet erlaubt", {5, "O"}, 68, 0},
        {"PZB90 70", {6, "M"}, 40, 107.8},
        {"PZB90 55", {8, "U"}, 30, 109.8},
        {"PZB90 95 unter 45", {5, "O"}, 44, -1},
        {"PZB90 70 unter 35", {6, "M"}, 34, -1},
        {"PZB90 55 unter 25", {8, "U"}, 24, -1},
        // PZ80, programme 120: √(22.5² − 2 · 0.58 · (s − 50)) to 43 km/h.
        {"PZ80 120", {7, "O"}, 70, 160.5},
        {"PZ80 120 unter 43", {7, "O"}, 42, -1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 500);
        fahrt.aufgleisen(fall.z.typ, fall.z.zeile);
        fahrt.fahrenBis(fall.kmh, kMagnet);
        EXPECT_FALSE(fahrt.bremst());
        const double ort = fahrt.fahrenBisZwangsbremsung(fall.kmh, kMagnet + 300);
        if (fall.bremsungNach < 0) {
            EXPECT_EQ(ort, -1);
            EXPECT_FALSE(fahrt.zug.Sicherung.PZB500HzMelder);
        } else {
            erwarteOrt(ort, fall.kmh, fall.bremsungNach);
            const std::string meldung =
                "PZB 500 Hz-Bremskurve: max. " + std::to_string(static_cast<int>(fall.kmh)) + " km/h";
            if (fall.bremsungNach > 0) {
                EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{meldung});
            }
        }
    }
}

// At the professional level a PZB90 train starts in restrictive mode: a 500 Hz magnet then allows 45 km/h
// falling to 25 km/h (√(156.25 − 0.706 · s)), or 25 km/h outright for the lower classes.
TEST(PunktfoermigTest, DasStartprogrammUeberwachtRestriktiv) {
    struct Fall {
        const char* name;
        const char* zeile;
        bool fortgeschritten;
        double kmh;
        double bremsungNach;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Profi 95", "O", false, 40, 46.5, "PZB 500 Hz-Bremskurve (restriktiv): max. 40 km/h"},
        {"Profi 95 unter 25", "O", false, 24, -1, nullptr},
        {"Profi 75", "M", false, 30, 0, "PZB 500 Hz-Bremskurve (restriktiv): max. 25 km/h"},
        {"Fortgeschritten 95", "O", true, 40, -1, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Sicherungsfahrt fahrt;
        fahrt.simulation.Fortgeschritten = fall.fortgeschritten;
        fahrt.ereignis(300, 500);
        fahrt.aufgleisen(5, fall.zeile);
        fahrt.anfahren();
        EXPECT_EQ(fahrt.zug.Sicherung.PZBRestriktiv, !fall.fortgeschritten);
        EXPECT_EQ(fahrt.zug.Sicherung.PZB1000HzWeg, 549);
        fahrt.fahrenBis(fall.kmh, 300);
        const double ort = fahrt.fahrenBisZwangsbremsung(fall.kmh, 300 + 260);
        if (!fall.meldung) {
            EXPECT_EQ(ort, -1);
        } else {
            erwarteOrt(ort - 300 + kMagnet, fall.kmh, fall.bremsungNach);
            EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{fall.meldung});
        }
    }
}

TEST(PunktfoermigTest, FreiNachDemAnfahrenBeendetDenRestriktivenModus) {
    Sicherungsfahrt fahrt;
    fahrt.ereignis(600, 500);
    fahrt.aufgleisen(5);
    fahrt.anfahren();
    fahrt.frei();
    EXPECT_FALSE(fahrt.zug.Sicherung.PZBRestriktiv);
    // Beyond the 549 m of the start programme the 500 Hz magnet is watched by the normal curve.
    EXPECT_EQ(fahrt.fahrenBisZwangsbremsung(40, 900), -1);
    EXPECT_TRUE(fahrt.zwangsbremsungen().empty());
}

// "Frei" 650 m after a PZB90 1000 Hz magnet does nothing; 750 m after it releases, and a 500 Hz magnet
// later in the same 1250 m then brakes. Once the 1250 m are over, the release is over too.
TEST(PunktfoermigTest, PZB90FreiAb700MeterUndDer500HzMagnetDanach) {
    struct Fall {
        double freiNach;
        double magnet500Nach;
        bool befreit;
        bool bremst;
    };
    const Fall faelle[] = {{650, 1000, false, false}, {750, 1000, true, true}, {750, 1300, true, false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.freiNach) + " " + std::to_string(fall.magnet500Nach));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 1000);
        fahrt.ereignis(kMagnet + fall.magnet500Nach, 500);
        fahrt.aufgleisen(6);
        fahrt.zug.PZBWachsamDruecken();
        fahrt.fahrenBis(40, kMagnet);
        fahrt.zug.PZBWachsamLoslassen();
        fahrt.fahrenBis(40, kMagnet + fall.freiNach);
        fahrt.zug.PZBFreiDruecken();
        EXPECT_EQ(fahrt.zug.Sicherung.PZBBefreit, fall.befreit);
        fahrt.zug.PZBFreiLoslassen();
        fahrt.fahrenBis(40, kMagnet + fall.magnet500Nach + 5);
        EXPECT_EQ(fahrt.bremst(), fall.bremst);
        if (fall.bremst) {
            EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"500 Hz-Magnet nach Befreiung"});
        }
    }
}

TEST(PunktfoermigTest, DiePZB90Ueberwachung1000HzEndetNach1250Metern) {
    Sicherungsfahrt fahrt;
    fahrt.ereignis(kMagnet, 1000);
    fahrt.ereignis(kMagnet + 1400, 1000);
    fahrt.aufgleisen(8);
    fahrt.fahrenBis(40, kMagnet);
    fahrt.wachsam();
    EXPECT_TRUE(fahrt.zug.Sicherung.PZB1000HzMelder);
    fahrt.fahrenBis(40, kMagnet + 1255);
    EXPECT_EQ(fahrt.zug.Sicherung.PZB1000HzWeg, 0);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZB1000HzMelder);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZB1000HzBeeinflusst);
    // The next magnet starts a monitoring of its own, with its time, and is no second magnet.
    fahrt.zug.PZBWachsamDruecken();
    fahrt.fahrenBis(40, kMagnet + 1400);
    EXPECT_GT(fahrt.zug.Sicherung.PZB1000HzEnde, fahrt.uhr.jetzt());
    EXPECT_EQ(fahrt.zug.Sicherung.PZB1000HzWeg, 1250);
    EXPECT_EQ(fahrt.zug.Sicherung.PZBMelderBis, 0);
}

// 300 m after the first: I60R and PZB90 restart their distance, PZ80 keeps its 1400 m; none restarts its
// time.
TEST(PunktfoermigTest, EinZweiterMagnetInDerUeberwachung) {
    struct Fall {
        Zugsicherung z;
        float wegDanach; // m right after the second magnet
    };
    const Fall faelle[] = {{{4, "O"}, 700}, {{5, "O"}, 1250}, {{7, "O"}, 1100}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(name(fall.z));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 1000);
        fahrt.ereignis(kMagnet + 300, 1000);
        fahrt.aufgleisen(fall.z.typ, fall.z.zeile);
        fahrt.zug.PZBWachsamDruecken();
        fahrt.fahrenBis(40, kMagnet);
        const TDateTime ende = fahrt.zug.Sicherung.PZB1000HzEnde;
        fahrt.fahrenBis(40, kMagnet + 300);
        EXPECT_EQ(fahrt.zug.Sicherung.PZB1000HzEnde, ende);
        EXPECT_NEAR(fahrt.zug.Sicherung.PZB1000HzWeg, fall.wegDanach, 3);
    }
}

TEST(PunktfoermigTest, Der2000HzMagnetUndDieBefehlstaste) {
    struct Fall {
        Zugsicherung z;
        bool befehl;
        double kmh;
        const char* meldung; // of the first forced braking; nullptr none
    };
    const Fall faelle[] = {
        {{2, "O"}, false, 30, "PZB 2000 Hz"},
        {{2, "O"}, true, 80, nullptr},
        {{4, "O"}, true, 40, nullptr},
        {{4, "O"}, true, 50, "PZB 2000 Hz"},
        {{9, "O"}, false, 30, "PZB 2000 Hz"},
        {{5, "O"}, true, 40, nullptr},
        // The held button itself is watched from 45 km/h on.
        {{5, "O"}, true, 50, "PZB Befehlstaste - max. 45 km/h"},
        {{7, "O"}, false, 30, "PZB 2000 Hz"},
        {{7, "O"}, true, 42, nullptr},
        {{7, "O"}, true, 45, "PZB Befehlstaste - max. 40 km/h"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(name(fall.z) + " " + std::to_string(fall.kmh));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 2000);
        fahrt.aufgleisen(fall.z.typ, fall.z.zeile);
        fahrt.fahrenBis(fall.kmh, kMagnet - 20);
        if (fall.befehl)
            fahrt.zug.PZBBefehlDruecken();
        fahrt.fahrenBis(fall.kmh, kMagnet + 5);
        EXPECT_EQ(fahrt.bremst(), fall.meldung != nullptr);
        if (fall.meldung) {
            EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{fall.meldung});
        } else if (fall.z.typ == 4 || fall.z.typ == 5) {
            EXPECT_TRUE(fahrt.zug.Sicherung.PZBBefehlMelder);
        }
    }
}

// The autopilot keeps to the 1000 Hz monitoring through a target of the look-ahead: the class speed less
// 4 km/h for the monitoring time, or for PZ80 60 km/h at the programme's distance.
TEST(PunktfoermigTest, Der1000HzMagnetGibtDerVorschauSeinZiel) {
    struct Fall {
        Zugsicherung z;
        bool wegziel;
        std::int32_t kmh;
        double wert; // s or m from the magnet
    };
    const Fall faelle[] = {{{4, "O"}, false, 91, 20}, {{6, "O"}, false, 81, 23}, {{7, "O"}, true, 60, 750}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(name(fall.z));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 1000);
        fahrt.aufgleisen(fall.z.typ, fall.z.zeile);
        fahrt.zug.PZBWachsamDruecken();
        fahrt.fahrenBis(40, kMagnet);
        const TZielEintrag* z = ziel(fahrt.zug, fall.wegziel, fall.kmh);
        ASSERT_NE(z, nullptr);
        if (fall.wegziel) {
            EXPECT_NEAR(z->Zielwert, fall.wert, 2);
        } else {
            EXPECT_NEAR((z->Zielwert - fahrt.uhr.jetzt()) * kSecondsPerDay, fall.wert, 0.01);
        }
    }
}

TEST(PunktfoermigTest, DieBefehlstasteSchaltetUmUndPZ80HuptNach15Sekunden) {
    Sicherungsfahrt fahrt;
    fahrt.aufgleisen(7);
    fahrt.zug.PZBBefehlDruecken();
    EXPECT_TRUE(fahrt.zug.Sicherung.PZBBefehlGedrueckt);
    fahrt.sekunden(0, 14.5);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZBHupeBefehl);
    fahrt.sekunden(0, 1);
    EXPECT_TRUE(fahrt.zug.Sicherung.PZBHupeBefehl);
    // A second press lets it go.
    fahrt.zug.PZBBefehlDruecken();
    EXPECT_FALSE(fahrt.zug.Sicherung.PZBBefehlGedrueckt);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZBHupeBefehl);
    EXPECT_EQ(fahrt.zug.Sicherung.PZB1000HzEnde, 0);
}

TEST(PunktfoermigTest, GeschwindigkeitsabhaengigeMagnete) {
    struct Fall {
        std::int16_t code;
        double kmh;
        bool wirkt;
    };
    const Fall faelle[] = {{1070, 71, true}, {1070, 69, false}, {2040, 45, true}, {2040, 35, false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.code) + " " + std::to_string(fall.kmh));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, fall.code);
        fahrt.aufgleisen(2);
        fahrt.fahrenBis(fall.kmh, kMagnet);
        if (fall.code < 2000) {
            EXPECT_EQ(fahrt.zug.Sicherung.PZBWachsamFrist != 0, fall.wirkt);
        } else {
            EXPECT_EQ(fahrt.bremst(), fall.wirkt);
        }
    }
}

// After a protection braking the pipe must be empty; then "Frei" releases at once (types 1, 2) or after
// 6 s, the types 4 to 9 only below 30 km/h.
TEST(PunktfoermigTest, FreiLoestDieZwangsbremsungNachLeererLeitung) {
    struct Fall {
        Zugsicherung z;
        double kmh;
        double freigabeNach; // s after the pipe is empty; -1 never
    };
    const Fall faelle[] = {
        {{1, "O"}, 20, 0}, {{2, "O"}, 20, 0},  {{3, "O"}, 20, 6},  {{7, "O"}, 20, 6}, {{2, "O"}, 40, 0},
        {{7, "O"}, 40, 6}, {{4, "O"}, 20, 6},  {{5, "O"}, 20, 6},  {{6, "O"}, 20, 6}, {{8, "O"}, 20, 6},
        {{9, "O"}, 20, 6}, {{4, "O"}, 35, -1}, {{5, "O"}, 35, -1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(name(fall.z) + " " + std::to_string(fall.kmh));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 2000);
        fahrt.aufgleisen(fall.z.typ, fall.z.zeile);
        fahrt.fahrenBis(fall.kmh, kMagnet);
        ASSERT_TRUE(fahrt.bremst());
        // While the pipe still holds air nothing is released.
        fahrt.zug.PZBFreiDruecken();
        fahrt.sekunden(fall.kmh, 8);
        EXPECT_TRUE(fahrt.bremst());
        fahrt.leitungLeer();
        double t = 0;
        while (fahrt.bremst() && t < 10) {
            fahrt.schritt();
            t += Sicherungsfahrt::kSchritt;
        }
        if (fall.freigabeNach < 0) {
            EXPECT_TRUE(fahrt.bremst());
        } else {
            EXPECT_FALSE(fahrt.bremst());
            EXPECT_NEAR(t, fall.freigabeNach + 0.2, 0.11);
        }
    }
}

TEST(PunktfoermigTest, NachDemFreidrueckenInFahrtMussDerZugBinnen15SekundenStehen) {
    for (const bool anhalten : {false, true}) {
        SCOPED_TRACE(anhalten);
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 2000);
        fahrt.aufgleisen(5);
        fahrt.fahrenBis(20, kMagnet);
        fahrt.leitungLeer();
        fahrt.zug.PZBFreiDruecken();
        fahrt.sekunden(20, 6.2);
        fahrt.zug.PZBFreiLoslassen();
        ASSERT_FALSE(fahrt.bremst());
        EXPECT_NE(fahrt.zug.Sicherung.PZBHaltFrist, 0);
        // The autopilot is given a stop within 14 s.
        const TZielEintrag* halt = ziel(fahrt.zug, false, 0);
        ASSERT_NE(halt, nullptr);
        EXPECT_NEAR((halt->Zielwert - fahrt.uhr.jetzt()) * kSecondsPerDay, 14 - 0.1, 0.15);
        if (anhalten)
            fahrt.sekunden(0, 1);
        // Released 6.1 s after the pipe was empty.
        const double t = fahrt.sekundenBisZwangsbremsung(10, 20);
        if (anhalten) {
            EXPECT_EQ(t, -1);
        } else {
            EXPECT_NEAR(t, 15 - 0.1, 0.15);
            EXPECT_EQ(fahrt.zwangsbremsungen(),
                      (Meldungen{"PZB 2000 Hz", "Zug hätte 15 sec nach Freidrücken anhalten müssen."}));
        }
    }
}

TEST(PunktfoermigTest, BeimAnfaengerLoestSichDieZwangsbremsungVonSelbst) {
    struct Fall {
        Zugsicherung z;
        double freigabeNach;
    };
    for (const Fall& fall : {Fall{{2, "O"}, 0}, Fall{{3, "O"}, 6}, Fall{{7, "O"}, 6}, Fall{{4, "O"}, 6}}) {
        SCOPED_TRACE(name(fall.z));
        Sicherungsfahrt fahrt;
        fahrt.simulation.Anfaenger = true;
        fahrt.ereignis(kMagnet, 2000);
        fahrt.aufgleisen(fall.z.typ, fall.z.zeile);
        fahrt.fahrenBis(20, kMagnet);
        ASSERT_TRUE(fahrt.bremst());
        fahrt.leitungLeer();
        fahrt.sekunden(20, fall.freigabeNach - 0.3);
        EXPECT_TRUE(fahrt.bremst());
        fahrt.sekunden(20, 0.6);
        EXPECT_FALSE(fahrt.bremst());
    }
}

// The release of the Indusi and PZ80 types asks only for an empty pipe; it must not end a braking that is
// not the train protection's.
TEST(PunktfoermigTest, FreiLoestKeineFremdeZwangsbremsung) {
    for (const std::uint8_t typ : {1, 2, 3, 7}) {
        for (const bool anfaenger : {false, true}) {
            SCOPED_TRACE(std::to_string(typ) + (anfaenger ? " Anfaenger" : ""));
            Sicherungsfahrt fahrt;
            fahrt.simulation.Anfaenger = anfaenger;
            fahrt.aufgleisen(typ);
            fahrt.sekunden(30, 1);
            fahrt.zug.Zwangsbremsung("SIFA", TZwangsbremsungArt::Sifa);
            fahrt.leitungLeer();
            fahrt.zug.PZBFreiDruecken();
            fahrt.sekunden(30, 10);
            EXPECT_TRUE(fahrt.bremst());
            fahrt.zug.Unfall("Zu schnell: Entgleist!");
            fahrt.sekunden(30, 10);
            EXPECT_TRUE(fahrt.bremst());
            EXPECT_EQ(fahrt.meldung(), "Crash Zu schnell: Entgleist!");
        }
    }
}

TEST(PunktfoermigTest, UeberDerZwangsbremsgeschwindigkeitBremstDieUeberwachung) {
    struct Fall {
        std::uint8_t typ;
        double kmh;
        bool warnung, bremsung;
    };
    // I60R and PZB90 class 95: warning above 165, braking above 169 km/h; Indusi has neither.
    const Fall faelle[] = {{4, 160, false, false},
                           {4, 167, true, false},
                           {4, 171, true, true},
                           {5, 171, true, true},
                           {2, 171, false, false}};
    for (const Fall& fall : faelle) {
        for (const bool anfaenger : {false, true}) {
            SCOPED_TRACE(std::to_string(fall.typ) + " " + std::to_string(fall.kmh) +
                         (anfaenger ? " Anfaenger" : ""));
            Sicherungsfahrt fahrt;
            fahrt.simulation.Anfaenger = anfaenger;
            fahrt.aufgleisen(fall.typ);
            // The driver keeps the power on; the traction lock holds until the controller is back at 0.
            fahrt.zug.Lok->Bedienung.Fahrstufe = 1;
            fahrt.sekunden(fall.kmh, 1);
            EXPECT_EQ(fahrt.zug.Sicherung.Ueberwachungswarnung, fall.warnung);
            EXPECT_EQ(fahrt.zug.Sicherung.Ueberwachungsbremsung, fall.bremsung);
            EXPECT_EQ(fahrt.zug.Lok->Bedienung.Traktionssperre, fall.bremsung && !anfaenger);
            // It is no forced braking and is not recorded.
            EXPECT_FALSE(fahrt.bremst());
            EXPECT_TRUE(fahrt.zwangsbremsungen().empty());
            fahrt.sekunden(160, 1);
            EXPECT_FALSE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
        }
    }
}

// PZ80 programme 120: braking above 127 km/h, held until "Frei" is pressed below 124 km/h.
TEST(PunktfoermigTest, PZ80HaeltDieUeberwachungsbremsungBisFrei) {
    Sicherungsfahrt fahrt;
    fahrt.aufgleisen(7);
    fahrt.sekunden(129, 1);
    EXPECT_TRUE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
    fahrt.sekunden(126, 1);
    EXPECT_TRUE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
    fahrt.frei();
    EXPECT_TRUE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
    fahrt.sekunden(120, 1);
    EXPECT_TRUE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
    fahrt.frei();
    EXPECT_FALSE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
}

// The autopilot acknowledges, and releases PZ80 500 m after the magnet unless another magnet lies within
// the rest of the 1400 m and 200 m beyond.
TEST(PunktfoermigTest, DerAutopilotQuittiertUndLoestPZ80NurOhneWeitereMagnete) {
    for (const bool weitererMagnet : {false, true}) {
        SCOPED_TRACE(weitererMagnet);
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kMagnet, 1000);
        if (weitererMagnet)
            fahrt.ereignis(kMagnet + 1300, 500);
        fahrt.aufgleisen(7);
        fahrt.zug.Lok->Bedienung.Autopilot = true;
        fahrt.fahrenBis(50, kMagnet + 510);
        EXPECT_FALSE(fahrt.bremst());
        EXPECT_EQ(fahrt.zug.Sicherung.PZBBefreit, !weitererMagnet);
    }
}

TEST(PunktfoermigTest, DasZuruecksetzenLoeschtDenLaufendenZustand) {
    Sicherungsfahrt fahrt;
    fahrt.ereignis(kMagnet, 1000);
    fahrt.aufgleisen(5);
    fahrt.anfahren();
    fahrt.fahrenBis(40, kMagnet);
    fahrt.zug.PZBBefehlDruecken();
    fahrt.zug.Sicherung.LZBAktiv = true;
    fahrt.zug.Sicherung.ZUBAktiv = true;
    fahrt.zug.ZugbeeinflussungZuruecksetzen();
    const TZugSicherung& z = fahrt.zug.Sicherung;
    EXPECT_EQ(z.PZBWachsamFrist, 0);
    EXPECT_EQ(z.PZB1000HzWeg, 0);
    EXPECT_FALSE(z.PZBBefehlGedrueckt);
    EXPECT_FALSE(z.PZBRestriktiv);
    EXPECT_TRUE(z.PZBStartprogramm);
    EXPECT_FALSE(z.LZBAktiv);
    EXPECT_FALSE(z.ZUBAktiv);
    EXPECT_EQ(z.PZBAnzeigeGeschw, -1);
    // The category data stay.
    EXPECT_EQ(z.PZBZugart, 95);
}

} // namespace
} // namespace tavo

/*
 * Tests the driver's commands on a TZug and its TLok one at a time, without stepping the
 * simulation: the traction controller of each type, the combined lever, the dynamic brake, the AFB
 * setter, the direction switch, sanding, the brake valves under each keyboard layout, the target
 * notch, gear choice and the search for the next signal. Most tests fire one command several times
 * through folge and compare the positions read back after each call. Tests set fields on the
 * fixture's TSimulation, such as the keyboard layout, and read its valve-change counter, expecting
 * the train's commands to follow and update them.
 */
#include "model/train/Zug.h"

#include "model/train/Simulation.h"
#include "support/FahrtAufzeichnung.h"
#include "support/Fahrversuch.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavo {
namespace {

using testing::FahrtAufzeichnung;

// Each test gets a freshly built train and simulation, so counters such as FahrstufenWechsel or
// BremsventilZaehler start from the builder's state in every test.
class BedienungTest : public ::testing::Test {
protected:
    // Declared before the train, so C++ constructs it first and destroys it last.
    TSimulation simulation;

    std::unique_ptr<TZug> zug = testing::ZugBauer::reisezug(1).bauen();
    // References into the train's locomotive; they stay valid only while zug owns the train, which
    // is the whole test.
    TLok& lok = *zug->Lok;
    TLokBedienung& b = lok.Bedienung;
};

// Presses one command n times and returns the positions it went through.
std::vector<std::int32_t> folge(int n, const std::function<void()>& befehl,
                                const std::function<std::int32_t()>& stellung) {
    // One entry per call, read after the command ran, so the vector has exactly n entries and the
    // starting position is never in it; n of 0 gives an empty vector.
    std::vector<std::int32_t> stellungen;
    for (int i = 0; i < n; ++i) {
        befehl();
        stellungen.push_back(stellung());
    }
    return stellungen;
}

TEST_F(BedienungTest, DerFahrschalterLaeuftJeNachBauartBisZuSeinenGrenzen) {
    struct Fall {
        TFahrschalterTyp typ;
        std::vector<std::int32_t> hoch;   // from 0, five commands up
        std::vector<std::int32_t> runter; // then five commands down
    };
    const Fall faelle[] = {
        {TFahrschalterTyp::Standard, {1, 2, 3, 3, 3}, {2, 1, 0, 0, 0}}, // standard, three notches
        {TFahrschalterTyp::Zugkraft, {1, 2, 3, 3, 3}, {2, 1, 0, 0, 0}}, // tractive-effort controller
        {TFahrschalterTyp::AufAb, {1, 2, 3, 3, 3}, {2, 1, 1, 1, 1}}, // up/down: never below 1 by this command
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.typ));
        lok.FahrschalterTyp = f.typ;
        lok.Fahrstufen = 3;
        // The fixture is shared by all cases of the loop, so the notch and the click counter are
        // reset before each controller type.
        b.Fahrstufe = 0;
        b.FahrstufenWechsel = 0;
        EXPECT_EQ(folge(
                      5, [&] { lok.FahrstufeHoch(); }, [&] { return b.Fahrstufe; }),
                  f.hoch);
        // Starting at notch 3 after the five commands up, the saturated presses in both directions
        // must not move the notch.
        EXPECT_EQ(folge(
                      5, [&] { lok.FahrstufeRunter(); }, [&] { return b.Fahrstufe; }),
                  f.runter);
        // Only the moves that happened click.
        EXPECT_EQ(b.FahrstufenWechsel, f.typ == TFahrschalterTyp::AufAb ? 5 : 6);
    }
}

TEST_F(BedienungTest, DerKombihebelVerlaesstErstDieEBremseUndSchaltetDannAuf) {
    lok.FahrschalterTyp = TFahrschalterTyp::Kombihebel;
    lok.Fahrstufen = 4;
    lok.EBremsStufen = 3;
    b.EBremsStufe = 2;
    // The value packs both levers as step times 10 plus notch: starting from dynamic-brake step 2
    // (20), the first command up gives 10, the second 0, and only the third reaches notch 1.
    EXPECT_EQ(folge(
                  3, [&] { lok.FahrstufeHoch(); }, [&] { return b.EBremsStufe * 10 + b.Fahrstufe; }),
              (std::vector<std::int32_t>{10, 0, 1}));
    // Below notch 0 the lever applies the dynamic brake up to its last step.
    EXPECT_EQ(folge(
                  5, [&] { lok.FahrstufeRunter(); }, [&] { return b.EBremsStufe * 10 + b.Fahrstufe; }),
              (std::vector<std::int32_t>{0, 10, 20, 30, 30}));
    // 3 moves up plus 4 moves down; the fifth command down, at step 3 of 3, moved nothing and does
    // not click.
    EXPECT_EQ(b.FahrstufenWechsel, 7);
}

TEST_F(BedienungTest, DieDynamischeBremseBrauchtEineEBremseUndKeinenKombihebel) {
    lok.EBremsStufen = 2;
    // With no dynamic braking force the command does nothing, even though the locomotive has brake
    // steps.
    zug->EBremskraftMax = 0;
    zug->DynBremseHoch();
    EXPECT_EQ(b.EBremsStufe, 0);

    zug->EBremskraftMax = 100000;
    EXPECT_EQ(folge(
                  3, [&] { zug->DynBremseHoch(); }, [&] { return b.EBremsStufe; }),
              (std::vector<std::int32_t>{1, 2, 2}));
    EXPECT_EQ(folge(
                  3, [&] { zug->DynBremseRunter(); }, [&] { return b.EBremsStufe; }),
              (std::vector<std::int32_t>{1, 0, 0}));

    // With a combined lever the dynamic brake is reached through FahrstufeRunter only, so this
    // command is refused.
    lok.FahrschalterTyp = TFahrschalterTyp::Kombihebel;
    zug->DynBremseHoch();
    EXPECT_EQ(b.EBremsStufe, 0);
}

TEST_F(BedienungTest, AFBStellerUndSchalter) {
    lok.AFBStufen = 2;
    // The setter runs from 0 up to AFBStufen and stops at either end without wrapping.
    EXPECT_EQ(folge(
                  3, [&] { lok.AFBHochschalten(); }, [&] { return b.AFBStufe; }),
              (std::vector<std::int32_t>{1, 2, 2}));
    EXPECT_EQ(folge(
                  3, [&] { lok.AFBRunterschalten(); }, [&] { return b.AFBStufe; }),
              (std::vector<std::int32_t>{1, 0, 0}));

    // Switching counts even when the state stays, but only at notch 0.
    lok.AFBEin();
    // The second AFBEin changes nothing yet still counts, giving a counter of 2.
    lok.AFBEin();
    EXPECT_TRUE(b.AFBAn);
    EXPECT_EQ(b.AFBWechsel, 2);
    // With a notch taken, AFBAus neither switches off nor counts.
    b.Fahrstufe = 1;
    lok.AFBAus();
    EXPECT_TRUE(b.AFBAn);
    EXPECT_EQ(b.AFBWechsel, 2);
    b.Fahrstufe = 0;
    lok.AFBAus();
    EXPECT_FALSE(b.AFBAn);
}

TEST_F(BedienungTest, DerRichtungsschalterBleibtZwischenVorUndZurueck) {
    // The switch holds values 0 to 2; commands step one at a time and stop at the ends, so going
    // from one end to the other always passes through 1.
    EXPECT_EQ(folge(
                  3, [&] { lok.FahrtrichtungZurueck(); }, [&] { return int(b.Fahrtrichtung); }),
              (std::vector<std::int32_t>{1, 2, 2}));
    EXPECT_EQ(folge(
                  3, [&] { lok.FahrtrichtungVor(); }, [&] { return int(b.Fahrtrichtung); }),
              (std::vector<std::int32_t>{1, 0, 0}));
}

TEST_F(BedienungTest, InsSchleuderndeRadSandenWirdJedesMalAufgezeichnet) {
    FahrtAufzeichnung aufzeichnung(*zug);
    // Sanding onto gripping wheels writes no entry.
    zug->SandenUmschalten(); // on, wheels grip
    zug->SandenUmschalten(); // off
    lok.Antrieb.Schleudern = true;
    zug->SandenUmschalten(); // on into slipping wheels
    zug->SandenUmschalten(); // off writes nothing
    zug->SandenUmschalten(); // on again
    EXPECT_TRUE(b.Sanden);
    // Two entries under code 10, from the third and the fifth toggle, both switching on while
    // Schleudern is set; switching off never writes.
    const auto eintraege = aufzeichnung.eintraege(10);
    ASSERT_EQ(eintraege.size(), 2u);
    EXPECT_EQ(eintraege[0].meldung, "Ins schleudernde Rad gesandet");
}

// The handle positions one valve goes through, command by command.
struct Ventilfall {
    // Keyboard layout index, as written to TSimulation::Tastaturauslegung.
    std::uint8_t layout;
    TVentilbauart bauart;
    std::uint8_t start;
    // True for StufeVor, false for StufeZurueck.
    bool vor;
    // Positions expected after each command, one per call.
    std::vector<std::int32_t> stellungen;
};

TEST_F(BedienungTest, DieVentilstufenFolgenDerTastaturauslegung) {
    const Ventilfall faelle[] = {
        // Layouts 0 and 3 step one position and stop at the ends of the kind.
        {0, TVentilbauart::D5D2, 7, true, {8, 9, 9}},
        {3, TVentilbauart::D5D2, 2, false, {1, 0, 0}},
        {0, TVentilbauart::Knorr, 13, true, {14, 15, 15}},
        {0, TVentilbauart::Knorr, 11, false, {10, 10}},
        {0, TVentilbauart::Zusatzbremse, 17, true, {18, 18}},
        {3, TVentilbauart::Zusatzbremse, 17, false, {16, 16}},
        // Layouts 1 and 2 go to fixed positions.
        {1, TVentilbauart::Knorr, 14, true, {11, 11}},
        {2, TVentilbauart::Knorr, 14, false, {10, 10}},
        {2, TVentilbauart::D5D2, 8, true, {3, 3}},
        {1, TVentilbauart::D5D2, 4, true, {3, 2, 1, 1}},
        {1, TVentilbauart::D5D2, 6, false, {0}},
        {2, TVentilbauart::D5D2, 6, false, {1}},
        {1, TVentilbauart::Zusatzbremse, 16, true, {17, 18, 18}},
        {2, TVentilbauart::Zusatzbremse, 18, false, {17, 16, 16}},
    };
    for (const Ventilfall& f : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << "layout " << int(f.layout) << " kind " << int(f.bauart) << " from " << int(f.start));
        simulation.Tastaturauslegung = f.layout;
        // A standalone valve, not the locomotive's, so only the layout and the valve kind decide
        // the moves.
        TBremsventil ventil;
        ventil.Ventilbauart = f.bauart;
        ventil.Hebelstellung = f.start;
        // The counter is shared by all cases, so it is reset before each.
        simulation.BremsventilZaehler = 0;
        const auto stellungen = folge(
            static_cast<int>(f.stellungen.size()), [&] { f.vor ? ventil.StufeVor() : ventil.StufeZurueck(); },
            [&] { return int(ventil.Hebelstellung); });
        EXPECT_EQ(stellungen, f.stellungen);
        // The expected count is the number of commands that moved the lever: for layout 0 Knorr
        // from 11 backwards, 11 to 10 counts and 10 to 10 does not, giving 1.
        int wechsel = 0;
        for (std::size_t i = 0; i < stellungen.size(); ++i)
            wechsel += stellungen[i] != (i == 0 ? f.start : stellungen[i - 1]);
        EXPECT_EQ(simulation.BremsventilZaehler, wechsel);
    }
}

TEST_F(BedienungTest, EineBewegteStellungSetztIhrenZieldruck) {
    TBremsventil ventil;
    ventil.Ventilbauart = TVentilbauart::D5D2;
    ventil.Hebelstellung = kD5D2Mittel;
    ventil.Zieldruck = 4.9f;
    ventil.StufeVor();
    // Moving off Mittel sets the target of the new position, replacing the 4.9 bar that was there.
    EXPECT_FLOAT_EQ(ventil.Zieldruck, 4.7f);
    ventil.StufeZurueck();
    EXPECT_FLOAT_EQ(ventil.Zieldruck, 4.7f); // "Mittel" keeps it
    ventil.StufeZurueck();
    // Moving on from Mittel to the next position back sets its target of 5.0 bar.
    EXPECT_FLOAT_EQ(ventil.Zieldruck, 5.0f);
}

// A D5/D2 valve with six dynamic-brake steps, starting at "Mittel" without dynamic brake.
class GekoppelteEBremseTest : public BedienungTest {
protected:
    GekoppelteEBremseTest() {
        lok.EBremsStufen = 6;
        zug->EBremskraftMax = 150000;
        lok.Fuehrerbremsventil.Hebelstellung = kD5D2Mittel;
    }
    // Packs lever position times 10 plus dynamic-brake step, so 64 is lever 6 with step 6 of the
    // brake.
    std::int32_t stand() const { return lok.Fuehrerbremsventil.Hebelstellung * 10 + b.EBremsStufe; }
};

TEST_F(GekoppelteEBremseTest, DieBremsstellungenGehenMitDenEBremsStufen) {
    EXPECT_EQ(folge(
                  7, [&] { zug->FuehrerbremsventilBremsen(); }, [&] { return stand(); }),
              (std::vector<std::int32_t>{31, 42, 53, 64, 75, 86, 96}));
    lok.Fuehrerbremsventil.Hebelstellung = 8;
    zug->FuehrerbremsventilLoesen();
    // Releasing from lever 8 takes the lever to 7 and the brake back to step 5.
    EXPECT_EQ(stand(), 75);
}

TEST_F(GekoppelteEBremseTest, MitFestenStellungenLoestDieLoesetasteKeineEBremseAus) {
    for (std::uint8_t layout : {1, 2}) {
        SCOPED_TRACE(int(layout));
        simulation.Tastaturauslegung = layout;
        b.EBremsStufe = 0;
        lok.Fuehrerbremsventil.Hebelstellung = kD5D2Mittel;
        // The command that releases in these layouts.
        zug->FuehrerbremsventilBremsen();
        // The release command must not couple a dynamic-brake step in or lock traction.
        EXPECT_EQ(b.EBremsStufe, 0);
        EXPECT_FALSE(b.Traktionssperre);
    }
}

TEST_F(BedienungTest, FesteStellungenNurInDenAuslegungenEinsUndZwei) {
    struct Fall {
        std::uint8_t layout;
        TVentilbauart bauart;
        std::uint8_t start;
        std::int32_t abschluss, bremsstellung, schnell;
    };
    const Fall faelle[] = {
        {0, TVentilbauart::Knorr, 11, 11, 11, 11}, {3, TVentilbauart::D5D2, 1, 1, 1, 1},
        {1, TVentilbauart::Knorr, 11, 13, 14, 15}, {2, TVentilbauart::Knorr, 11, 13, 14, 15},
        {2, TVentilbauart::D5D2, 1, 6, 8, 9},      {1, TVentilbauart::D5D2, 1, 1, 2, 9},
    };
    TBremsventil& ventil = lok.Fuehrerbremsventil;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "layout " << int(f.layout) << " kind " << int(f.bauart));
        simulation.Tastaturauslegung = f.layout;
        ventil.Ventilbauart = f.bauart;
        ventil.Hebelstellung = f.start;
        zug->FuehrerbremsventilAbschluss();
        EXPECT_EQ(ventil.Hebelstellung, f.abschluss);
        ventil.Hebelstellung = f.start;
        zug->FuehrerbremsventilBremsstellung();
        EXPECT_EQ(ventil.Hebelstellung, f.bremsstellung);
        ventil.Hebelstellung = f.start;
        zug->FuehrerbremsventilSchnellbremsung();
        EXPECT_EQ(ventil.Hebelstellung, f.schnell);
    }
}

TEST_F(BedienungTest, InAuslegungEinsErreichtNurDieSchnellbremsungSchnell) {
    simulation.Tastaturauslegung = 1;
    TBremsventil& ventil = lok.Fuehrerbremsventil;
    ventil.Hebelstellung = 7;
    EXPECT_EQ(
        folge(
            3, [&] { zug->FuehrerbremsventilBremsstellung(); }, [&] { return int(ventil.Hebelstellung); }),
        (std::vector<std::int32_t>{8, 8, 8}));
    // Repeated service-brake commands stay at 8 with its 3.5 bar target; 9 is reached only by the
    // emergency command, as the previous test shows.
    EXPECT_FLOAT_EQ(ventil.Zieldruck, 3.5f);
}

TEST_F(BedienungTest, DieLoesetasteFedertAusFuellenZurueckAusserInAuslegungZwei) {
    TBremsventil& ventil = lok.Fuehrerbremsventil;
    for (std::uint8_t layout : {0, 1, 2, 3}) {
        simulation.Tastaturauslegung = layout;
        ventil.Hebelstellung = kD5D2Fuellen;
        zug->FuehrerbremsventilZurueck();
        // Only layout 2 leaves the lever in Fuellen; the others spring back to Fahrt.
        EXPECT_EQ(ventil.Hebelstellung, layout == 2 ? kD5D2Fuellen : kD5D2Fahrt) << int(layout);
    }
}

TEST_F(BedienungTest, DieLosgelasseneZusatzbremseHaeltIhrenDruck) {
    TBremsventil& ventil = lok.Zusatzbremsventil;
    ventil.StufeZurueck(); // "Lösen" -> "Mittel"
    ventil.StufeZurueck(); // -> "Bremsen", 5 bar
    zug->ZusatzbremseLoslassen();
    EXPECT_EQ(ventil.Hebelstellung, kZusatzbremseMittel);
    EXPECT_FLOAT_EQ(ventil.Zieldruck, 5.0f);
    // Both moves changed the position, so both count; letting go moves nothing further.
    EXPECT_EQ(simulation.BremsventilZaehler, 2);
}

TEST_F(BedienungTest, DieSollstufeFolgtDemFahrschalter) {
    lok.Fahrstufen = 10;
    zug->Anfahrzugkraft = 250000;
    zug->Leistung = 2'500'000;
    struct Fall {
        TFahrschalterTyp typ;
        std::int32_t fahrstufe;
        double v;
        std::int32_t soll;
    };
    // The notch in force, which the up/down controller keeps in position 2.
    lok.Antrieb.FahrstufeWirksamGanz = 4;
    const Fall faelle[] = {
        {TFahrschalterTyp::Standard, 7, 20, 7},
        {TFahrschalterTyp::Kombihebel, 7, 20, 7},
        // At 20 m/s the power allows 125 kN: half the greatest effort needs notch 10 of the curve.
        {TFahrschalterTyp::Zugkraft, 5, 20, 10},
        {TFahrschalterTyp::Zugkraft, 5, 5, 5},
        {TFahrschalterTyp::Zugkraft, 5, 0, 5},
        // Up/down: 0 and 1 run down, 2 holds the notch in force, 3 runs up.
        {TFahrschalterTyp::AufAb, 0, 10, 0},
        {TFahrschalterTyp::AufAb, 1, 10, 0},
        {TFahrschalterTyp::AufAb, 2, 10, 4},
        {TFahrschalterTyp::AufAb, 3, 10, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << int(f.typ) << " notch " << f.fahrstufe << " v " << f.v);
        lok.FahrschalterTyp = f.typ;
        b.Fahrstufe = f.fahrstufe;
        zug->Bewegung.Geschwindigkeit = static_cast<float>(f.v);
        zug->FahrstufeSollSetzen();
        EXPECT_EQ(b.FahrstufeSoll, f.soll);
    }
}

TEST_F(BedienungTest, DerGangIstDerNiedrigsteOhneUebertourung) {
    lok.DrehzahlMax = 1800;
    struct Fall {
        std::vector<float> gaenge;
        double v;
        std::int32_t gang;
    };
    // 1800 1/min are 188.5 rad/s: gear ratio 10 up to 18.8 m/s, 5 up to 37.7 m/s.
    const Fall faelle[] = {
        {{10, 5, 2}, 0, 0},  {{10, 5, 2}, 18, 0}, {{10, 5, 2}, 20, 1},
        {{10, 5, 2}, 40, 2}, {{10, 5, 2}, 90, 2}, // the highest gear when none fits
        {{0, 10, 5}, 0, 1},                       // a leading 0 is never chosen
        {{0, 10, 5}, 20, 2}, {{7}, 50, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "v " << f.v << " first " << f.gaenge[0]);
        lok.Stufenliste = f.gaenge;
        zug->Bewegung.Geschwindigkeit = static_cast<float>(f.v);
        // A value GangWaehlen(false) must leave untouched: without the flag the gear goes only
        // into AFBSollgeschwindigkeit.
        b.AFBStufe = -1;
        zug->GangWaehlen(false);
        EXPECT_EQ(b.AFBSollgeschwindigkeit, f.gang);
        EXPECT_EQ(b.AFBStufe, -1);
        // With the flag the same gear also goes into AFBStufe.
        zug->GangWaehlen(true);
        EXPECT_EQ(b.AFBStufe, f.gang);
    }
}

TEST(NaechstesSignalSuchenTest, DasNaechsteVorOderHauptsignalInnerhalbVon1000m) {
    testing::StreckeBauer bauer;
    // Straight elements laid one after another; the comments give each element's number for
    // bauer[].
    bauer.gerade(300);                                                      // 1
    bauer.gerade(300).vorsignal({0, -1}, 5);                                // 2: a distant signal
    bauer.gerade(300);                                                      // 3
    bauer.gerade(300);                                                      // 4
    bauer.gerade(100).hauptsignal("B", "1", {{"", "", 0}, {"C", "1", -1}}); // 5
    bauer.verknuepfenUndStellen();
    auto zug = testing::ZugBauer::reisezug(0).bauen();
    // The driver's eye 3.5 m above the track, which the found position carries in z.
    zug->Lok->FuehrerstandOffset = {0, 0, 3.5f};
    TVektor position, richtung;

    zug->ElementVorn = &bauer[1];
    ASSERT_TRUE(zug->NaechstesSignalSuchen(position, richtung));
    // From element 1 the distant signal at the end of element 2, 600 m, is the nearest.
    EXPECT_FLOAT_EQ(position.x, 600);
    EXPECT_FLOAT_EQ(position.z, 3.5f);

    // A distant signal with a 500 Hz magnet is passed over; the main signal lies beyond 1000 m.
    bauer.kombi(2).Matrix[0][0].Ereignis2 = 500;
    EXPECT_FALSE(zug->NaechstesSignalSuchen(position, richtung));
    // On failure the position is overwritten: it was 600 before this call.
    EXPECT_FLOAT_EQ(position.x, 0);

    // Element 3 starts at 600 m, so the main signal at 1300 m lies 700 m ahead and is found.
    zug->ElementVorn = &bauer[3];
    ASSERT_TRUE(zug->NaechstesSignalSuchen(position, richtung));
    EXPECT_FLOAT_EQ(position.x, 1300);

    zug->ElementVorn = nullptr;
    // Without a front element nothing is searched and false comes back.
    EXPECT_FALSE(zug->NaechstesSignalSuchen(position, richtung));
}

} // namespace
} // namespace tavo

/*
 * Drives TTastenbefehle with key presses and releases on a passenger train built by ZugBauer, and
 * checks the train state each command leaves. Gedrueckt takes a flag for a press repeated while
 * the key is held. Losgelassen takes one for a release produced by auto-repeat. Ansicht answers
 * the view's questions from two fields and records each signal-zoom call. The commands read real
 * time through a lambda over echtzeit, so tests advance it by hand to time how long a key is held.
 */
#include "driving/keys/Tastenbefehle.h"

#include "model/train/Simulation.h"
#include "support/Fahrversuch.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavo {
namespace {

class Ansicht : public TFahrpultAnsicht {
public:
    bool ImEigenenFuehrerstand() const override { return fuehrerstand; }
    bool EigenerZugImBlick() const override { return zugImBlick; }
    void SignalZoom(bool an) override { zoom.push_back(an); }

    // Both start true, so commands that need the own cab or the own train in sight act unless a
    // test clears them.
    bool fuehrerstand = true;
    bool zugImBlick = true;
    std::vector<bool> zoom;
};

// Keys of the test: a key per command, as a layout would give them, and two commands sharing one key.
constexpr std::uint16_t kHoch = 104, kSifa = 32, kBefehl = 96, kPfeife = 80, kAnziehen = 107, kPlus = 187,
                        kZoom = 90, kGlocke = 71, kDiesel = 68, kLuefter = 75;

// Binds test keys by command number in Belegung. Commands 13 and 22 both get kPlus, which the
// shared-key test relies on.
class TastenbefehleTest : public ::testing::Test {
protected:
    TastenbefehleTest() {
        einstellungen.Belegung[0] = kHoch;
        einstellungen.Belegung[6] = kBefehl;
        einstellungen.Belegung[7] = kSifa;
        einstellungen.Belegung[9] = kPfeife;
        einstellungen.Belegung[13] = kPlus;
        einstellungen.Belegung[14] = kAnziehen;
        einstellungen.Belegung[17] = kZoom;
        einstellungen.Belegung[22] = kPlus;
        einstellungen.Belegung[25] = kDiesel;
        einstellungen.Belegung[27] = kGlocke;
        einstellungen.Belegung[32] = kLuefter;
    }

    // A full tap is a press and then a real release, with the repeat flag false. Toggling commands
    // switch once, and held ones end.
    void tippen(std::uint16_t taste) {
        befehle.Gedrueckt(*zug, einstellungen, taste);
        befehle.Losgelassen(*zug, einstellungen, taste, false);
    }

    TSimulation simulation;
    testing::Testuhr uhr;
    // Members initialize in declaration order: bedienung binds into the zug already built, and
    // befehle is built after ansicht, simulation and echtzeit.
    std::unique_ptr<TZug> zug = testing::ZugBauer::reisezug().bauen();
    TLokBedienung& bedienung = zug->Lok->Bedienung;
    Ansicht ansicht;
    // Tests add seconds divided by kSecondsPerDay to this value to make a key count as held for
    // that long.
    TDateTime echtzeit = EncodeDate(2024, 5, 1);
    TTastenbefehle befehle{ansicht, simulation, [this] { return echtzeit; }};
    TTastenEinstellungen einstellungen;
};

// Navigation key codes map to numpad digit codes. Codes outside the navigation set, such as 65 and
// 13, come back unchanged.
TEST(NavigationsTasteUmsetzen, DieNavigationstastenSindDieZiffernDesZehnerblocks) {
    const std::pair<std::uint16_t, std::uint16_t> faelle[] = {
        {33, 105}, {34, 99}, {35, 97},  {36, 103}, {37, 100},  {38, 104}, {39, 102},
        {40, 98},  {45, 96}, {46, 110}, {12, 101}, {104, 104}, {65, 65},  {13, 13},
    };
    for (const auto& [taste, ziffer] : faelle)
        EXPECT_EQ(NavigationsTasteUmsetzen(taste), ziffer) << taste;
}

// Key 38 is not bound, but it translates to 104, which is kHoch. So it raises the step to 1, and
// the bound key then raises it to 2.
TEST_F(TastenbefehleTest, MitAusgeschaltetemNumLockSchaltetDerPfeilNachObenHoch) {
    befehle.Gedrueckt(*zug, einstellungen, 38);
    EXPECT_EQ(bedienung.Fahrstufe, 1);
    befehle.Gedrueckt(*zug, einstellungen, kHoch);
    EXPECT_EQ(bedienung.Fahrstufe, 2);
}

// One press on kPlus drives both commands: the driver's brake valve goes to kD5D2Fuellen, and the
// additional brake goes from Bremsen to Mittel.
TEST_F(TastenbefehleTest, EineGeteilteTasteWirktFuerBeideBefehle) {
    const std::uint8_t ventil = zug->Lok->Fuehrerbremsventil.Hebelstellung;
    zug->Lok->Zusatzbremsventil.Hebelstellung = kZusatzbremseBremsen;
    befehle.Gedrueckt(*zug, einstellungen, kPlus);
    EXPECT_EQ(zug->Lok->Fuehrerbremsventil.Hebelstellung, kD5D2Fuellen);
    EXPECT_NE(zug->Lok->Fuehrerbremsventil.Hebelstellung, ventil);
    EXPECT_EQ(zug->Lok->Zusatzbremsventil.Hebelstellung, kZusatzbremseMittel);
}

// Releases flagged as repeats leave the pedal down. Only the final real release clears
// SifaGedrueckt.
TEST_F(TastenbefehleTest, EineWiederholteFreigabeLaesstDasPedalGedrueckt) {
    befehle.Gedrueckt(*zug, einstellungen, kSifa);
    ASSERT_TRUE(zug->Sicherung.SifaGedrueckt);
    // X11's auto-repeat: a release and a press at the repeat rate while the key is held.
    for (int i = 0; i < 3; ++i) {
        befehle.Losgelassen(*zug, einstellungen, kSifa, true);
        EXPECT_TRUE(zug->Sicherung.SifaGedrueckt);
        befehle.Gedrueckt(*zug, einstellungen, kSifa);
    }
    befehle.Losgelassen(*zug, einstellungen, kSifa, false);
    EXPECT_FALSE(zug->Sicherung.SifaGedrueckt);
}

// Each repeat-flagged press steps again, so one press plus two repeats gives step 3.
TEST_F(TastenbefehleTest, DieStufenschaltungWiederholtSichBeimHalten) {
    befehle.Gedrueckt(*zug, einstellungen, kHoch);
    for (int i = 0; i < 2; ++i)
        befehle.Gedrueckt(*zug, einstellungen, kHoch, true);
    EXPECT_EQ(bedienung.Fahrstufe, 3);
}

// A held key repeats its press; a switch that toggled at the repeat rate would end in a random state.
TEST_F(TastenbefehleTest, EinGehaltenerSchalterSchaltetNurBeimErstenDruck) {
    // Each key gets one press, three repeats and a release. Four toggles would restore the old
    // state, so a changed state shows that only the first press switched.
    struct Fall {
        std::uint16_t taste;
        std::function<bool(const TZug&)> zustand;
    };
    const Fall faelle[] = {
        {kBefehl, [](const TZug& z) { return z.Sicherung.PZBBefehlGedrueckt; }},
        {kGlocke, [](const TZug& z) { return z.Lok->Bedienung.Glocke; }},
        {kLuefter, [](const TZug& z) { return z.Lok->Bedienung.Luefter; }},
        {kDiesel, [](const TZug& z) { return z.Lok->Antrieb.DieselmotorAn; }},
    };
    for (const Fall& fall : faelle) {
        const bool vorher = fall.zustand(*zug);
        befehle.Gedrueckt(*zug, einstellungen, fall.taste);
        for (int i = 0; i < 3; ++i)
            befehle.Gedrueckt(*zug, einstellungen, fall.taste, true);
        befehle.Losgelassen(*zug, einstellungen, fall.taste, false);
        EXPECT_NE(fall.zustand(*zug), vorher) << fall.taste;
    }
}

// An AufAb controller acts on the release of kHoch alone: from step 3 the step changes with no
// press before it.
TEST_F(TastenbefehleTest, EinAufAbSchalterOhneRastFedertAusDerHochstellungZurueck) {
    zug->Lok->FahrschalterTyp = TFahrschalterTyp::AufAb;
    bedienung.Fahrstufe = 3;
    befehle.Losgelassen(*zug, einstellungen, kHoch, false);
    EXPECT_NE(bedienung.Fahrstufe, 3);
}

// From position 8, a hold of 0.4 s followed by a release leaves the valve at 8. The second hold
// lasts 0.6 s across a repeat release and press, which neither restart nor end it. The valve still
// reads 8 until the real release, which then moves it to kD5D2Schnell.
TEST_F(TastenbefehleTest, BremsventilNurNachLangemHaltenInDieSchnellbremsung) {
    zug->Lok->Fuehrerbremsventil.Hebelstellung = 8;
    befehle.Gedrueckt(*zug, einstellungen, kAnziehen);
    echtzeit += 0.4 / kSecondsPerDay;
    befehle.Gedrueckt(*zug, einstellungen, kAnziehen);
    befehle.Losgelassen(*zug, einstellungen, kAnziehen, false);
    EXPECT_EQ(zug->Lok->Fuehrerbremsventil.Hebelstellung, 8);

    befehle.Gedrueckt(*zug, einstellungen, kAnziehen);
    echtzeit += 0.3 / kSecondsPerDay;
    // The repeat while held neither restarts the hold nor lets go.
    befehle.Losgelassen(*zug, einstellungen, kAnziehen, true);
    befehle.Gedrueckt(*zug, einstellungen, kAnziehen);
    echtzeit += 0.3 / kSecondsPerDay;
    EXPECT_EQ(zug->Lok->Fuehrerbremsventil.Hebelstellung, 8);
    befehle.Losgelassen(*zug, einstellungen, kAnziehen, false);
    EXPECT_EQ(zug->Lok->Fuehrerbremsventil.Hebelstellung, kD5D2Schnell);
}

// Away from position 8 the press acts at once and steps the valve one position, from kD5D2Fahrt to
// kD5D2Fahrt + 1.
TEST_F(TastenbefehleTest, AusserhalbDerLetztenBremsstellungBremstDasVentilSofort) {
    zug->Lok->Fuehrerbremsventil.Hebelstellung = kD5D2Fahrt;
    befehle.Gedrueckt(*zug, einstellungen, kAnziehen);
    EXPECT_EQ(zug->Lok->Fuehrerbremsventil.Hebelstellung, kD5D2Fahrt + 1);
}

// The whistle sounds only while the key is held. With zugImBlick false, the press is ignored.
TEST_F(TastenbefehleTest, PfeifeNurMitDemEigenenZugImBlick) {
    befehle.Gedrueckt(*zug, einstellungen, kPfeife);
    EXPECT_TRUE(bedienung.Pfeife);
    befehle.Losgelassen(*zug, einstellungen, kPfeife, false);
    EXPECT_FALSE(bedienung.Pfeife);

    ansicht.zugImBlick = false;
    befehle.Gedrueckt(*zug, einstellungen, kPfeife);
    EXPECT_FALSE(bedienung.Pfeife);
}

// With Tastaturauslegung 2 the whistle toggles on each full tap instead of following the key.
TEST_F(TastenbefehleTest, ImEigenbauPultSchaltetDiePfeifeUm) {
    simulation.Tastaturauslegung = 2;
    tippen(kPfeife);
    EXPECT_TRUE(bedienung.Pfeife);
    tippen(kPfeife);
    EXPECT_FALSE(bedienung.Pfeife);
}

// The default settings latch the bell, so each tap toggles it. With GlockeRastet cleared, the bell
// follows the key, and a second press while held leaves it on.
TEST_F(TastenbefehleTest, DieGlockeRastetNachEinstellung) {
    tippen(kGlocke);
    EXPECT_TRUE(bedienung.Glocke);
    tippen(kGlocke);
    EXPECT_FALSE(bedienung.Glocke);

    einstellungen.GlockeRastet = false;
    befehle.Gedrueckt(*zug, einstellungen, kGlocke);
    EXPECT_TRUE(bedienung.Glocke);
    befehle.Gedrueckt(*zug, einstellungen, kGlocke);
    EXPECT_TRUE(bedienung.Glocke);
    befehle.Losgelassen(*zug, einstellungen, kGlocke, false);
    EXPECT_FALSE(bedienung.Glocke);
}

// With PZBBefehlRastet cleared, the button counts as pressed only while the key is down.
TEST_F(TastenbefehleTest, DerBefehlstasterRastetNachEinstellung) {
    einstellungen.PZBBefehlRastet = false;
    befehle.Gedrueckt(*zug, einstellungen, kBefehl);
    EXPECT_TRUE(zug->Sicherung.PZBBefehlGedrueckt);
    befehle.Losgelassen(*zug, einstellungen, kBefehl, false);
    EXPECT_FALSE(zug->Sicherung.PZBBefehlGedrueckt);
}

// A tap zooms in on the press and out on the release, which records true then false. Outside the
// own cab, neither call is made, so the count stays at 2.
TEST_F(TastenbefehleTest, SignalzoomNurAusDemEigenenFuehrerstand) {
    tippen(kZoom);
    EXPECT_EQ(ansicht.zoom, (std::vector<bool>{true, false}));
    ansicht.fuehrerstand = false;
    tippen(kZoom);
    EXPECT_EQ(ansicht.zoom.size(), 2u);
}

// The first tap clears DieselmotorAn and sets MotorStoppt without MotorStartet.
TEST_F(TastenbefehleTest, DieselmotorUndLuefter) {
    tippen(kDiesel);
    EXPECT_FALSE(zug->Lok->Antrieb.DieselmotorAn);
    EXPECT_TRUE(Simulation().MotorStoppt);
    EXPECT_FALSE(Simulation().MotorStartet);
    // With an effective step of 2, the next tap still leaves DieselmotorAn false.
    zug->Lok->Antrieb.FahrstufeWirksamGanz = 2;
    tippen(kDiesel);
    EXPECT_FALSE(zug->Lok->Antrieb.DieselmotorAn);

    tippen(kLuefter);
    EXPECT_TRUE(bedienung.Luefter);
}

// The commands that zero or set a control, each on a key of its own: pressed, and let go where letting go
// does something.
TEST_F(TastenbefehleTest, NullstellungenVentilstellungenMgBremseUndSchleuderschutz) {
    TLok& lok = *zug->Lok;
    // Each case prepares state in vorher, then checks it after the press and again after the
    // release.
    struct Fall {
        Tastenbefehl::Nummer befehl;
        std::uint8_t auslegung;
        std::function<void()> vorher;
        std::function<bool()> gedrueckt;
        std::function<bool()> losgelassen;
    };
    const auto ventil = [&lok] { return lok.Fuehrerbremsventil.Hebelstellung; };
    const Fall faelle[] = {
        {Tastenbefehl::DynBremseNull, 0, [&] { bedienung.EBremsStufe = 3; },
         [&] { return bedienung.EBremsStufe == 0; }, [&] { return bedienung.EBremsStufe == 0; }},
        // The combined lever's brake steps are zeroed with its notches only.
        {Tastenbefehl::DynBremseNull, 0,
         [&] {
             lok.FahrschalterTyp = TFahrschalterTyp::Kombihebel;
             bedienung.EBremsStufe = 3;
         },
         [&] { return bedienung.EBremsStufe == 3; }, [&] { return bedienung.EBremsStufe == 3; }},
        // The fixed valve positions of the desk layouts; the keyboard's layout steps the valve instead.
        {Tastenbefehl::BremsventilAbschluss, kAuslegungEigenbau,
         [&] { lok.Fuehrerbremsventil.Hebelstellung = kD5D2Fahrt; },
         [&] { return ventil() == kD5D2Bremsen40; }, [&] { return ventil() == kD5D2Bremsen40; }},
        {Tastenbefehl::BremsventilAbschluss, 0, [&] { lok.Fuehrerbremsventil.Hebelstellung = kD5D2Fahrt; },
         [&] { return ventil() == kD5D2Fahrt; }, [&] { return ventil() == kD5D2Fahrt; }},
        {Tastenbefehl::BremsventilBremsstellung, kAuslegungEigenbau,
         [&] { lok.Fuehrerbremsventil.Hebelstellung = kD5D2Fahrt; },
         [&] { return ventil() == kD5D2Bremsen35; }, [&] { return ventil() == kD5D2Bremsen35; }},
        {Tastenbefehl::Schnellbremsung, 1, [&] { lok.Fuehrerbremsventil.Hebelstellung = kD5D2Fahrt; },
         [&] { return ventil() == kD5D2Schnell; }, [&] { return ventil() == kD5D2Schnell; }},
        {Tastenbefehl::AFBNull, 0, [&] { bedienung.AFBStufe = 4; }, [&] { return bedienung.AFBStufe == 0; },
         [&] { return bedienung.AFBStufe == 0; }},
        {Tastenbefehl::MgBremse, 0, [&] { bedienung.MgBremseManuell = false; },
         [&] { return bedienung.MgBremseManuell; }, [&] { return bedienung.MgBremseManuell; }},
        // Held, the anti-slip brake acts; let go, it stops.
        {Tastenbefehl::Schleuderschutzbremse, 0, [&] { bedienung.SchleuderschutzbremseAktiv = false; },
         [&] { return bedienung.SchleuderschutzbremseAktiv; },
         [&] { return !bedienung.SchleuderschutzbremseAktiv; }},
    };
    // Each pass binds only its own command to key 200, on fresh settings, so no fixture binding
    // interferes.
    constexpr std::uint16_t kTaste = 200;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << "Befehl " << int(fall.befehl) << ", Auslegung " << int(fall.auslegung));
        TTastenEinstellungen eigene;
        eigene.Belegung[fall.befehl] = kTaste;
        simulation.Tastaturauslegung = fall.auslegung;
        // The controller type and valve design are reset on each pass, because the Kombihebel case
        // changes the controller for the cases after it.
        lok.FahrschalterTyp = TFahrschalterTyp::Standard;
        lok.Fuehrerbremsventil.Ventilbauart = TVentilbauart::D5D2;
        fall.vorher();
        befehle.Gedrueckt(*zug, eigene, kTaste);
        EXPECT_TRUE(fall.gedrueckt());
        befehle.Losgelassen(*zug, eigene, kTaste, false);
        EXPECT_TRUE(fall.losgelassen());
    }
    // A held key repeats its press: the magnetic brake's switch stays where the first press put it.
    TTastenEinstellungen eigene;
    // A repeat-flagged press after the first leaves the magnetic brake switch where the first
    // press put it.
    eigene.Belegung[Tastenbefehl::MgBremse] = kTaste;
    bedienung.MgBremseManuell = false;
    befehle.Gedrueckt(*zug, eigene, kTaste);
    befehle.Gedrueckt(*zug, eigene, kTaste, true);
    EXPECT_TRUE(bedienung.MgBremseManuell);
}

// Letting go of a key ends every command it carries that acts on release: the pedal, the protection's
// buttons and the anti-slip brake of one key are all let go.
TEST_F(TastenbefehleTest, DasLoslassenEinerTasteGibtJedenIhrerBefehleFrei) {
    // Five commands share one key. One press sets the pedal, both protection buttons and the
    // anti-slip brake, and one real release clears all four.
    TTastenEinstellungen eigene;
    constexpr std::uint16_t kTaste = 200;
    for (const Tastenbefehl::Nummer befehl :
         {Tastenbefehl::Sifa, Tastenbefehl::PZBWachsam, Tastenbefehl::PZBFrei, Tastenbefehl::Tueren,
          Tastenbefehl::Schleuderschutzbremse})
        eigene.Belegung[befehl] = kTaste;
    befehle.Gedrueckt(*zug, eigene, kTaste);
    const TZugSicherung& s = zug->Sicherung;
    ASSERT_TRUE(s.SifaGedrueckt);
    ASSERT_TRUE(s.PZBWachsamGedrueckt);
    ASSERT_TRUE(s.PZBFreiGedrueckt);
    ASSERT_TRUE(bedienung.SchleuderschutzbremseAktiv);
    befehle.Losgelassen(*zug, eigene, kTaste, false);
    EXPECT_FALSE(s.SifaGedrueckt);
    EXPECT_FALSE(s.PZBWachsamGedrueckt);
    EXPECT_FALSE(s.PZBFreiGedrueckt);
    EXPECT_FALSE(bedienung.SchleuderschutzbremseAktiv);
}

// The pedal is let go before the protection's buttons. On a key that carries both, held until the vigilance
// device braked, letting go ends that braking first; the acknowledgement let go right after the magnet
// then still shows the influence, as it would have with no braking.
TEST_F(TastenbefehleTest, DasPedalWirdVorDenSchutztastenLosgelassen) {
    // Pedal and vigilance button share a key while a Sifa emergency braking is active and
    // PZB1000HzWeg is 600. The release ends the braking first, so releasing the acknowledgement
    // afterwards still leaves the 1000 Hz influence and lamp set.
    TTastenEinstellungen eigene;
    constexpr std::uint16_t kTaste = 200;
    eigene.Belegung[Tastenbefehl::Sifa] = kTaste;
    eigene.Belegung[Tastenbefehl::PZBWachsam] = kTaste;
    zug->Lok->PZBTyp = TPZBTyp::PZB90Version16;
    TZugSicherung& s = zug->Sicherung;
    befehle.Gedrueckt(*zug, eigene, kTaste);
    ASSERT_TRUE(s.SifaGedrueckt);
    ASSERT_TRUE(s.PZBWachsamGedrueckt);
    zug->Betriebsende.ZwangsbremsungAktiv = true;
    zug->Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Sifa;
    s.PZB1000HzWeg = 600;
    befehle.Losgelassen(*zug, eigene, kTaste, false);
    EXPECT_FALSE(zug->Betriebsende.ZwangsbremsungAktiv);
    EXPECT_TRUE(s.PZB1000HzBeeinflusst);
    EXPECT_TRUE(s.PZB1000HzMelder);
}

} // namespace
} // namespace tavo

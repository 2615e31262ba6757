/*
 * Tests binding a train to a cab desk read from a temporary program folder. The fixture writes a
 * "2.3" cab file, binds the train's view to the desk, shows it at 800 by 600 on a recording canvas
 * and then clears the recorded calls, so each test sees only what its own steps draw. The tests
 * cover element naming, covering lists and the 3D window, redraw order, error and out-of-folder
 * messages, what each lamp function shows for a train state, and how gauge pointers move. Two
 * helpers find lamps in the bound desk's lamp list by name or by function.
 */
#include "driving/cab/Fuehrerstand.h"

#include "FuehrerstandTestdaten.h"
#include "model/common/StrdOperationen.h"
#include "model/train/FuehrerstandsZug.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingDialogs.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavo;
using namespace tavo::testing;

namespace {

// Returns the first lamp of the bound desk whose name matches exactly, or nullptr if none does;
// the pointer belongs to the desk's lamp list.
TLeuchte* melder(Fuehrerstand& f, const std::string& name) {
    for (const auto& m : f.Stand().Melder)
        if (m->Name == name)
            return m.get();
    return nullptr;
}

// Same search as melder, but by function number; the first lamp with that function wins when
// several share it.
TLeuchte* melderMitFunktion(Fuehrerstand& f, int funktion) {
    for (const auto& m : f.Stand().Melder)
        if (m->FFunktion == funktion)
            return m.get();
    return nullptr;
}

// Fixture for one cab file bound to one built passenger train whose locomotive points at
// Pulte\Test.fst.
class Bindung : public ::testing::Test {
protected:
    Bindung() {
        zug->Lok->Fuehrerstandsdatei = "Pulte\\Test.fst";
        zug->Lok->Baureihe = "E 99";
        zug->Lok->Betriebsnummer = "E 99 001";
    }

    // Writes the cab file: the header lines "2.3", "0" and an empty background name, followed by
    // the given records.
    void cab(const std::string& saetze) { ordner.write("Pulte/Test.fst", zeilen({"2.3", "0", ""}) + saetze); }

    // Binds and shows the desk at 800 pixels wide, so every share of the width in a record turns
    // into pixels of that width.
    void uebernehmen() {
        fuehrerstand.ZugUebernehmen(sicht, &canvas);
        fuehrerstand.FuehrerstandEinblenden(800, 600);
        // Clearing here keeps the calls drawn while showing the desk out of each test's checks.
        canvas.aufrufe.clear();
    }

    TemporaererProgrammordner ordner;
    RecordingDialogs dialoge;
    RecordingCanvas canvas;
    // The members are built in the order they are declared, so zug must come before sicht, which
    // refers to *zug, and ordner before fuehrerstand, which takes its program folder.
    std::unique_ptr<TZug> zug = ZugBauer::reisezug().bauen();
    TZugAlsFuehrerstandsZug sicht{*zug};
    Fuehrerstand fuehrerstand{ordner.programm};
};

// The first record has function 17 and is taken as the 3D window; the second 17 lamp stays an
// ordinary lamp. The Sifa lamp's covering list holds a name in other case, the taken window lamp's
// name and a name no element carries.
TEST_F(Bindung, NamenUeberdeckungenUndDas3DFenster) {
    cab("M\r\n" + melderSatz(17, "", "", "0,1|0,2|0,5|0,25") + "M\r\n" + melderSatz(17, "zweites") + "M\r\n" +
        melderSatz(36, "Sifa", "", "0,5|0,5|0,05|0,05", {"melder_4", "Melder_1", "Niemand"}) + "M\r\n" +
        melderSatz(20, "1000", "", "0,5|0,52|0,05|0,05") + "R\r\n" + instrumentSatz(1));
    uebernehmen();
    // Named before the first 3D window lamp is taken away; the second one stays a lamp.
    ASSERT_EQ(fuehrerstand.Stand().Melder.size(), 3u);
    EXPECT_EQ(fuehrerstand.Stand().Melder[0]->Name, "Melder_2");
    EXPECT_EQ(fuehrerstand.Stand().Instrumente[0]->Name, "Instrument_1");
    EXPECT_EQ(fuehrerstand.Stand().Melder[1]->Hinweis, "LM Sifa");
    const Fenster3DVerhaeltnis& f = fuehrerstand.Fenster3DVerh();
    EXPECT_FLOAT_EQ(f.Left, 0.2f);
    EXPECT_FLOAT_EQ(f.Top, 0.1f);
    EXPECT_FLOAT_EQ(f.Width, 0.25f);
    EXPECT_FLOAT_EQ(f.Height, 0.5f);
    // The window's pixels come from its shares of the 800 pixel width: 0.2 × 800 = 160 and 0.25 ×
    // 800 = 200.
    EXPECT_EQ(fuehrerstand.Fenster3D().Links, 160);
    EXPECT_EQ(fuehrerstand.Fenster3D().Breite, 200);
    TLeuchte* sifa = melder(fuehrerstand, "Melder_3");
    TLeuchte* pzb = melder(fuehrerstand, "Melder_4");
    // The taken 3D window lamp and a name without element are gone from the lists.
    EXPECT_EQ(sifa->FElementeDavor, std::vector<TFuehrerstandElement*>{pzb});
    EXPECT_EQ(pzb->FElementeDahinter, std::vector<TFuehrerstandElement*>{sifa});
    // Three lamps and one gauge remain in the drawing order.
    EXPECT_EQ(fuehrerstand.Stand().Reihenfolge.size(), 4u);
}

// Melder_1 is covered by Melder_2, and Melder_2 by Melder_3. Changing Melder_2's state must redraw
// the whole stack around it in order.
TEST_F(Bindung, EinNeuerZustandZeichnetDahinterSichSelbstDavor) {
    cab("M\r\n" + melderSatz(36, "Sifa", "", "0,5|0,5|0,05|0,05", {"Melder_2"}) + "M\r\n" +
        melderSatz(20, "1000", "", "0,5|0,52|0,05|0,05", {"Melder_3"}) + "M\r\n" +
        melderSatz(21, "500", "", "0,52|0,54|0,05|0,05"));
    uebernehmen();
    // Melder_2 sits at 0.52 × 800 = 416 and 0.5 × 800 = 400, 40 pixels square.
    fuehrerstand.LeuchtenNeueNr(*melder(fuehrerstand, "Melder_2"), 1);
    std::vector<std::string> reihenfolge;
    // Collapses runs of the same element call, so each drawn element appears once in the order
    // checked below.
    for (const std::string& e : canvas.mit("element"))
        if (reihenfolge.empty() || reihenfolge.back() != e)
            reihenfolge.push_back(e);
    // The bare background over the lamp first, then the lamp behind it, itself, the lamp in front.
    EXPECT_EQ(reihenfolge,
              (std::vector<std::string>{"element (416,400,456,440)", "element (400,400,440,440)",
                                        "element (416,400,456,440)", "element (432,416,472,456)"}));
    // The background piece is in picture pixels at 1024 / 800 = 1.28 per screen pixel: 416 × 1.28
    // = 532.48 → 532, 400 × 1.28 = 512, 456 × 1.28 = 583.68 → 584, 440 × 1.28 = 563.2 → 563.
    EXPECT_EQ(canvas.aufrufe[1], "hintergrund (532,512,584,563) -> (0,0,40,40)");
    // Three elements count as redrawn: the lamp behind, the lamp itself and the lamp in front.
    EXPECT_EQ(fuehrerstand.NeuGezeichnet(), 3);
    canvas.aufrufe.clear();
    fuehrerstand.ZaehlerZuruecksetzen();
    // Setting the state the lamp already shows, and then 7, which the lamp doesn't take, draws
    // nothing and counts nothing.
    fuehrerstand.LeuchtenNeueNr(*melder(fuehrerstand, "Melder_2"), 1);
    fuehrerstand.LeuchtenNeueNr(*melder(fuehrerstand, "Melder_2"), 7);
    EXPECT_TRUE(canvas.aufrufe.empty());
    EXPECT_EQ(fuehrerstand.NeuGezeichnet(), 0);
}

// One text lamp and one bitmap lamp whose stem ends in 44, so it has states 0 to 44 drawn from
// LM_Stufe00 to LM_Stufe44.
TEST_F(Bindung, NurZustandBehaeltDieBeschriftungUndBitmapMelderZeigenWerteAlsZustand) {
    // Every state file has to exist, or the lamp would not switch to bitmap mode.
    for (int i = 0; i <= 44; ++i)
        ordner.write("Pulte/LM_Stufe" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bmp", "BM");
    cab("M\r\n" + melderSatz(36, "Sifa") + "M\r\n" + melderSatz(16, "", "Pulte\\LM_Stufe44"));
    // With 22 notches on 44 states, each notch is two states: notch 12 gives 12 × 44 / 22 = 24.
    zug->Lok->Fahrstufen = 22;
    uebernehmen();
    TLeuchte& sifa = *melderMitFunktion(fuehrerstand, 36);
    // kNurZustand sets only the state and leaves the record's caption in place.
    fuehrerstand.FunktionAnzeigen(36, kNurZustand, 1);
    EXPECT_EQ(sifa.Text(), "Sifa");
    EXPECT_EQ(sifa.Schaltstellung(), 1);
    TLeuchte& stufe = *melderMitFunktion(fuehrerstand, 16);
    ASSERT_TRUE(stufe.BitmapModus());
    struct Fall {
        std::string text;
        int zustand;
    };
    // 12 of 22 notches on 44 states; beyond the range, or no number at all, the state stays.
    const Fall faelle[] = {{"12", 24}, {"23", 24}, {"  ", 24}, {" 4(", 24}, {"", 24}, {"0", 0}, {" 22 ", 44}};
    // The cases run in order on the same lamp, so a rejected text keeps the state the case before
    // it left, here 24.
    for (const Fall& f : faelle) {
        fuehrerstand.FunktionAnzeigen(16, f.text, -1);
        EXPECT_EQ(stufe.Schaltstellung(), f.zustand) << f.text;
        EXPECT_EQ(stufe.Text(), "");
    }
}

// The second record's colour line holds "rot" instead of a number, so reading must fail and the
// train still gets a desk.
TEST_F(Bindung, KaputteCabDateiWirdGemeldetUndDerZugFaehrtMitLeeremStand) {
    cab("M\r\n" + melderSatz(36, "Sifa") + "M\r\n" + zeilen({"x", "rot"}));
    uebernehmen();
    // Nothing from the broken file is kept, not even the Sifa lamp that read correctly.
    EXPECT_TRUE(fuehrerstand.Stand().Reihenfolge.empty());
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].title, "Tavo Fahrsimulator");
    EXPECT_NE(dialoge.messages()[0].text.find("Zeile: 24"), std::string::npos);
    // Drawing a frame on the empty desk must still work.
    fuehrerstand.Bild({});
}

// Files a cab names outside the program folder are not used, as if they were missing, but the user is told
// which and why, once for the cab however often it is bound; a file the cab names anew is told then.
TEST_F(Bindung, DateienAusserhalbDesProgrammordnersWerdenEinmalGenannt) {
    // Prepended to the gauge record, this becomes its first line, which the record otherwise
    // leaves empty.
    const std::string zifferblatt = "..\\Blatt.bmp";
    const std::string saetze = "M\r\n" + melderSatz(36, "Sifa", "..\\..\\Lampe01") + "M\r\n" +
                               melderSatz(37, "HS", "..\\..\\Lampe01") + "M\r\n" +
                               melderSatz(38, "G", "Pulte\\Lampe01") + "R\r\n" + zifferblatt +
                               instrumentSatz(1);
    // The background, two lamp stems and the gauge dial point outside the folder; the third lamp's
    // stem stays inside.
    ordner.write("Pulte/Test.fst", zeilen({"2.3", "0", "..\\Pult.bmp"}) + saetze);
    uebernehmen();
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(
        dialoge.messages()[0].text,
        "Der Führerstand Pulte\\Test.fst nennt Dateien außerhalb des Programmverzeichnisses. Sie werden "
        "nicht geladen:\n..\\Pult.bmp\n..\\..\\Lampe00.bmp\n..\\Blatt.bmp");
    // The outside dial counts as missing, so the gauge has no bitmap.
    EXPECT_FALSE(fuehrerstand.Stand().Instrumente[0]->FBitmapVorhanden);
    // Binding the same cab again with the same files gives no second message.
    uebernehmen();
    EXPECT_EQ(dialoge.messages().size(), 1u);

    // Only the background name changes; the other outside names were already told for this cab.
    ordner.write("Pulte/Test.fst", zeilen({"2.3", "0", "..\\..\\Neu.bmp"}) + saetze);
    uebernehmen();
    // Two bindings of the changed file still give just one new message, which names only the new
    // file.
    uebernehmen();
    ASSERT_EQ(dialoge.messages().size(), 2u);
    EXPECT_EQ(
        dialoge.messages()[1].text,
        "Der Führerstand Pulte\\Test.fst nennt Dateien außerhalb des Programmverzeichnisses. Sie werden "
        "nicht geladen:\n..\\..\\Neu.bmp");
}

// The lamps of the PZ80 mean other things on its desk, and their hints say so; the PZ80R's and every other
// system's lamps are named by their functions.
TEST_F(Bindung, DiePZ80NenntIhreSchutzmelderNachIhrerBedeutung) {
    // Six text lamps, functions 20 to 25, each with the caption "x".
    std::string saetze;
    for (int funktion = 20; funktion <= 25; ++funktion)
        saetze += "M\r\n" + melderSatz(funktion, "x");
    cab(saetze);
    // Reads the hints again after each binding, in the order of the desk's lamp list.
    const auto hinweise = [&] {
        std::vector<std::string> gelesen;
        for (const auto& m : fuehrerstand.Stand().Melder)
            gelesen.push_back(m->Hinweis);
        return gelesen;
    };
    // Under PZ80, function 23 has an empty hint and the others name their PZ80 meaning.
    zug->Lok->PZBTyp = TPZBTyp::PZ80;
    uebernehmen();
    EXPECT_EQ(hinweise(), (std::vector<std::string>{"60 (PZ80)", "40 (PZ80)", "LM (PZ80)", "",
                                                    "Zugart (PZ80)", "PZB ein (PZ80)"}));
    std::vector<std::string> namen;
    for (int funktion = 20; funktion <= 25; ++funktion)
        namen.push_back(FunktionsName(funktion));
    // For these two systems each hint is the function's own name from FunktionsName.
    for (const TPZBTyp typ : {TPZBTyp::PZ80R, TPZBTyp::PZB90Version16}) {
        zug->Lok->PZBTyp = typ;
        uebernehmen();
        EXPECT_EQ(hinweise(), namen) << int(typ);
    }
}

// Function 23 to 25 lamps carry captions, the others carry none; each case binds again with a
// different system and train category.
TEST_F(Bindung, ZugbeeinflussungsmelderNachPZBTyp) {
    cab("M\r\n" + melderSatz(23, "U") + "M\r\n" + melderSatz(24, "M") + "M\r\n" + melderSatz(25, "O") +
        "M\r\n" + melderSatz(72, "vor") + "M\r\n" + melderSatz(48) + "M\r\n" + melderSatz(49) + "M\r\n" +
        melderSatz(43));
    struct Fall {
        TPZBTyp typ;
        std::int32_t zugart;
        std::string u, m, o;
        int zu, zm, zo;
    };
    // Each row gives the system, the train category, the three captions shown and which of the
    // three lamps is lit; "U", "M" and "O" are the record captions left in place.
    const Fall faelle[] = {
        {TPZBTyp::IndusiI54, 75, "U", "M", "O", 0, 0, 1},
        {TPZBTyp::IndusiI60, 75, "60", "75", "95", 0, 1, 0},
        {TPZBTyp::LZB80, 95, "60", "75", "95", 0, 0, 1},
        {TPZBTyp::PZB90Version16, 55, "55", "70", "85", 1, 0, 0},
        {TPZBTyp::PZ80, 60, "  0", " 6", "O", 0, 0, 1},
        {TPZBTyp::PZ80R, 60, "  0", "45", "O", 0, 0, 1},
    };
    for (const Fall& f : faelle) {
        zug->Lok->PZBTyp = f.typ;
        zug->Sicherung.PZBZugart = f.zugart;
        uebernehmen();
        // Reads one lamp by function and checks its text and state, naming system and function
        // when a check fails.
        const auto pruefen = [&](int funktion, const std::string& text, int zustand) {
            const TLeuchte& l = *melderMitFunktion(fuehrerstand, funktion);
            EXPECT_EQ(l.Text(), text) << int(f.typ) << " " << funktion;
            EXPECT_EQ(l.Schaltstellung(), zustand) << int(f.typ) << " " << funktion;
        };
        pruefen(23, f.u, f.zu);
        pruefen(24, f.m, f.zm);
        pruefen(25, f.o, f.zo);
    }
    // Function 48 shows the series and number set in the fixture, joined by a space.
    EXPECT_EQ(melderMitFunktion(fuehrerstand, 48)->Text(), "E 99 E 99 001");
    EXPECT_EQ(melderMitFunktion(fuehrerstand, 49)->Text(), "140 km/h");
    EXPECT_EQ(melderMitFunktion(fuehrerstand, 43)->Schaltstellung(), 0);
    // With brake position R and Signum, lamp 43 lights and lamp 72 goes dark.
    zug->Bremse1.Bremsstellung = kBremsstellungR;
    zug->Lok->PZBTyp = TPZBTyp::Signum;
    uebernehmen();
    EXPECT_EQ(melderMitFunktion(fuehrerstand, 43)->Schaltstellung(), 1);
    EXPECT_EQ(melderMitFunktion(fuehrerstand, 72)->Schaltstellung(), 0);
}

// One text lamp for every function; each case sets the train and names what its lamp shows.
class Anzeigewerte : public Bindung {
protected:
    // Function 17 is left out, since the desk takes its lamp as the 3D window.
    Anzeigewerte() {
        std::string saetze;
        for (int f = 1; f <= 82; ++f)
            if (f != 17)
                saetze += "M\r\n" + melderSatz(f, "-");
        cab(saetze);
    }
};

// One row of the table: the function, how to set the train up, the text to expect, the state to
// expect and the blink phase of the frame.
struct Anzeigefall {
    int funktion;
    std::function<void(TZug&)> einstellen;
    std::string text; // "-": the caption stays
    int zustand;
    // Most cases draw in the lit blink phase; a false value checks what a lamp shows in the dark
    // phase.
    bool blinktakt = true;
};

// Each case starts from a fresh train, so settings from one case never carry over into the next.
TEST_F(Anzeigewerte, JedeFunktionZeigtIhrenWertDesZuges) {
    const Anzeigefall faelle[] = {
        {51, [](TZug& z) { z.Lok->Bedienung.Fahrstufe = 5; }, "5", 5},
        {51,
         [](TZug& z) { z.Lok->FahrschalterTyp = TFahrschalterTyp::AufAb, z.Lok->Bedienung.Fahrstufe = 2; },
         "Fahren", 2},
        {51,
         [](TZug& z) {
             // With the combined lever and 7 electric brake steps, notch 3 lies above the brake
             // range: state 3 + 7 = 10, text "3".
             z.Lok->FahrschalterTyp = TFahrschalterTyp::Kombihebel, z.Lok->EBremsStufen = 7;
             z.Lok->Bedienung.Fahrstufe = 3;
         },
         "3", 10},
        {51,
         [](TZug& z) {
             // Electric brake step 2 on the combined lever counts down from the middle: state 7 −
             // 2 = 5, text "-2".
             z.Lok->FahrschalterTyp = TFahrschalterTyp::Kombihebel, z.Lok->EBremsStufen = 7;
             z.Lok->Bedienung.EBremsStufe = 2;
         },
         "-2", 5},
        {53, [](TZug& z) { z.Lok->Bedienung.EBremsStufe = 3; }, "3", 3},
        {55, [](TZug& z) { z.Lok->AFBStufen = 14, z.Lok->Bedienung.AFBStufe = 7; }, " 70", 7},
        {55,
         [](TZug& z) {
             // On a diesel-mechanical drive, step 2 of 4 is shown as the step itself, "  2",
             // instead of the " 70" given for the 14-step case.
             z.Lok->AFBStufen = 4, z.Lok->Bedienung.AFBStufe = 2;
             z.Lok->Antriebsart = TAntriebsart::Dieselmechanisch;
         },
         "  2", 2},
        {55, [](TZug&) {}, "  0", 0},
        {52, [](TZug& z) { z.Lok->Fuehrerbremsventil.Hebelstellung = kD5D2Bremsen42; }, "4,2 bar", 5},
        {54, [](TZug& z) { z.Lok->Zusatzbremsventil.Hebelstellung = kZusatzbremseMittel; }, "Mittel", 1},
        {64, [](TZug& z) { z.Lok->Bedienung.Fahrtrichtung = 2; }, "Zurück", 2},
        {37, [](TZug& z) { z.Lok->Bedienung.Hauptschalter = false; }, "-", 0},
        {38, [](TZug& z) { z.Lok->Antrieb.FahrstufeWirksam = 0.5f; }, "-", 1},
        {41, [](TZug& z) { z.Bremsen.MgBremseAn = true; }, "-", 1},
        {42, [](TZug& z) { z.Bremsen.ElektrischeBremskraft = 1000; }, "-", 1},
        {44,
         [](TZug& z) {
             // Lamp 44 lights only with all of these together: brake position R, block brake,
             // speed 20 and a maximum additional brake pressure of 6.
             z.Bremse1.Bremsstellung = kBremsstellungR, z.Lok->Klotzbremse = true;
             z.Bewegung.Geschwindigkeit = 20, z.Lok->ZusatzbremsdruckMax = 6;
         },
         "-", 1},
        {56, [](TZug& z) { z.Lok->Bedienung.AFBAn = true; }, "-", 1},
        {57, [](TZug& z) { z.Lok->Bedienung.MgBremseManuell = true; }, "-", 1},
        {58, [](TZug& z) { z.Sicherung.PZBWachsamGedrueckt = true; }, "-", 1},
        {59, [](TZug& z) { z.Sicherung.PZBFreiGedrueckt = true; }, "-", 1},
        {60, [](TZug& z) { z.Sicherung.PZBBefehlGedrueckt = true; }, "-", 1},
        {61, [](TZug& z) { z.Sicherung.SifaGedrueckt = true; }, "-", 1},
        {62, [](TZug&) {}, "-", 1},
        {63, [](TZug& z) { z.Lok->Antrieb.DieselmotorAn = false; }, "-", 0},
        {65, [](TZug& z) { z.Lok->Bedienung.Pfeife = true; }, "-", 1},
        {66, [](TZug& z) { z.Lok->Bedienung.Sanden = true; }, "-", 1},
        {47, [](TZug& z) { z.TuerSystem = TTuerSystem::ICE, z.Halt.Tuerzustand = TTuerzustand::Offen; }, "-",
         1},
        {47, [](TZug& z) { z.TuerSystem = TTuerSystem::ICE, z.Halt.Tuerzustand = TTuerzustand::Schliessend; },
         "-", 0, false},
        {47, [](TZug& z) { z.TuerSystem = TTuerSystem::TB0, z.Halt.Tuerzustand = TTuerzustand::Offen; }, "-",
         0},
        {67, [](TZug& z) { z.Halt.TuerFreigabe = true; }, "-", 1},
        {68, [](TZug& z) { z.Lok->Bedienung.Glocke = true; }, "-", 1},
        {70, [](TZug& z) { z.Lok->Bedienung.SchleuderschutzbremseAktiv = true; }, "-", 1},
        {71, [](TZug& z) { z.Lok->Antrieb.FahrstufeWirksamGanz = 3, z.Lok->Bedienung.FahrstufeSoll = 4; },
         "-", 1},
        {78, [](TZug& z) { z.Lok->Bedienung.Luefter = true; }, "-", 1},
        {72, [](TZug&) {}, "-", 1},
        {73, [](TZug& z) { z.Lok->Bedienung.Fahrtrichtung = 2; }, "-", 1},
        {1, [](TZug& z) { z.Bewegung.Geschwindigkeit = 10; }, " 36", 0},
        {1, [](TZug& z) { z.Bewegung.Geschwindigkeit = 10, z.Bremsen.Gleiten = true; }, "  0", 0},
        {2, [](TZug& z) { z.Bremsen.HLLDruck = 4.25f; }, " 4,3", 0},
        {3, [](TZug& z) { z.Bremse1.Zylinderdruck = 3.8f; }, " 3,8", 0},
        {4, [](TZug& z) { z.Bremsen.HBLDruck = 8.5f; }, " 8,5", 0},
        {5, [](TZug& z) { z.Antrieb.Zugkraft = 100000, z.LeistungsanteilLok = 1; }, "100", 0},
        {6, [](TZug& z) { z.Antrieb.Zugkraft = 100000, z.LeistungsanteilLok = 1, z.Lok->Achsen = 4; }, " 25",
         0},
        {6,
         [](TZug& z) { z.Bremsen.ElektrischeBremskraft = 40000, z.ElBremsanteilLok = 1, z.Lok->Achsen = 4; },
         "-40", 0},
        {7, [](TZug& z) { z.Lok->Antrieb.Strom = 300, z.LeistungsanteilLok = 0.5f; }, "150", 0},
        {8, [](TZug& z) { z.Lok->Nennspannung = 15000; }, "    0", 0},
        {9, [](TZug& z) { z.Lok->Antrieb.Motordrehzahl = 1234.4f; }, "1234", 0},
        {14, [](TZug& z) { z.Sicherung.LZBAktiv = true, z.Sicherung.LZBSollgeschw = 25; }, " 90", 0},
        {14, [](TZug& z) { z.Lok->Bedienung.AFBSollgeschwindigkeit = 20; }, " 72", 0},
        {18, [](TZug& z) { z.Lok->Bedienung.AFBAn = true, z.Lok->Bedienung.AFBSollgeschwindigkeit = 20; },
         " 72", 0},
        {18, [](TZug& z) { z.Lok->Bedienung.AFBSollgeschwindigkeit = 20; }, "  0", 0},
        {76, [](TZug& z) { z.Sicherung.LZBSollgeschw = 25; }, " 90", 0},
        {77, [](TZug& z) { z.Fahrweg.ZielBlockname = "Bergheim", z.Fahrweg.ZielGleis = "2"; },
         "Bergheim, Gleis: 2", 0},
        {19, [](TZug& z) { z.Bremse1.Vorratsdruck = 5; }, " 5,0", 0},
        {20, [](TZug& z) { z.Lok->PZBTyp = TPZBTyp::IndusiI60, z.Sicherung.PZB1000HzMelder = true; }, "-", 1},
        {20,
         [](TZug& z) {
             // A forced braking by train protection on PZB90 version 15, drawn in the dark blink
             // phase, leaves lamp 20 unlit.
             z.Lok->PZBTyp = TPZBTyp::PZB90Version15, z.Betriebsende.ZwangsbremsungAktiv = true;
             z.Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Zugbeeinflussung;
         },
         "-", 0, false},
        {21, [](TZug& z) { z.Lok->PZBTyp = TPZBTyp::IndusiI60R, z.Sicherung.PZB500HzMelder = true; }, "-", 1},
        {21,
         [](TZug& z) { z.Lok->PZBTyp = TPZBTyp::PZB90Version16, z.Sicherung.Ueberwachungsbremsung = true; },
         "-", 1},
        {22, [](TZug& z) { z.Sicherung.PZBBefehlMelder = true; }, "-", 1},
        {24, [](TZug& z) { z.Lok->PZBTyp = TPZBTyp::IndusiI60R, z.Sicherung.PZBZugart = 75; }, "75", 1},
        {23, [](TZug& z) { z.Lok->PZBTyp = TPZBTyp::PZ80, z.Bewegung.Geschwindigkeit = 10; }, " 36", 0},
        {27, [](TZug& z) { z.Sicherung.LZBAktiv = true, z.Vorschau.LZBBremsWarnung = true; }, "-", 1},
        {30, [](TZug& z) { z.Sicherung.LZBAktiv = true, z.Sicherung.LZBEndeAbstand = 1000; }, "-", 1},
        {32, [](TZug& z) { z.Lok->PZBTyp = TPZBTyp::LZB80; }, "-", 1},
        {33,
         [](TZug& z) {
             // On LZB80, a forced braking by train protection lights lamp 33.
             z.Lok->PZBTyp = TPZBTyp::LZB80, z.Betriebsende.ZwangsbremsungAktiv = true;
             z.Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Zugbeeinflussung;
         },
         "-", 1},
        {34, [](TZug& z) { z.Sicherung.LZBAktiv = true; }, "-", 1},
        {36, [](TZug& z) { z.Sicherung.SifaLicht = true; }, "-", 1},
        {39, [](TZug& z) { z.Lok->Antrieb.Schleudern = true; }, "-", 1},
        {40, [](TZug& z) { z.Bremsen.Gleiten = true; }, "-", 1},
        {13,
         [](TZug& z) {
             // With LZB active, the target speed of 80 is shown; the following case without LZB
             // shows an empty text.
             z.Sicherung.LZBAktiv = true, z.Vorschau.LZBZielgeschwindigkeit = 80;
             z.Bewegung.ErlaubteGeschwindigkeit = 160;
         },
         " 80", 0},
        {13, [](TZug&) {}, "", 0},
        {15,
         [](TZug& z) {
             // A target 5000 away within a 10000 preview shows "4("; the next case, at 3000, shows
             // two spaces.
             z.Sicherung.LZBAktiv = true, z.Vorschau.Zielentfernung = 5000, z.LZBVorschau = 10000;
         },
         "4(", 0},
        {15,
         [](TZug& z) {
             z.Sicherung.LZBAktiv = true, z.Vorschau.Zielentfernung = 3000, z.LZBVorschau = 10000;
         },
         "  ", 0},
        {75,
         [](TZug& z) {
             // Function 75 shows the target distance as a number; a distance of 0 shows four
             // spaces.
             z.Sicherung.LZBAktiv = true, z.Vorschau.Zielentfernung = 5000, z.LZBVorschau = 10000;
         },
         "5000", 0},
        {75,
         [](TZug& z) { z.Sicherung.LZBAktiv = true, z.Vorschau.Zielentfernung = 0, z.LZBVorschau = 10000; },
         "    ", 0},
        {16, [](TZug& z) { z.Lok->Antrieb.FahrstufeWirksamGanz = 7; }, "07", 0},
        {50, [](TZug&) {}, "8.15", 0},
        {74,
         [](TZug& z) {
             // Signum with vigilance pressed and the 500 Hz indicator puts lamp 74 in state 5.
             z.Lok->PZBTyp = TPZBTyp::Signum, z.Sicherung.PZBWachsamGedrueckt = true;
             z.Sicherung.PZB500HzMelder = true;
         },
         "-", 5},
        {74,
         [](TZug& z) {
             // A 1000 Hz influence with the 500 Hz indicator, drawn in the dark blink phase,
             // leaves lamp 74 in state 0.
             z.Lok->PZBTyp = TPZBTyp::Signum, z.Sicherung.PZB1000HzBeeinflusst = true;
             z.Sicherung.PZB500HzMelder = true;
         },
         "-", 0, false},
        {79,
         [](TZug& z) {
             // With ZUB active, a brake warning lights lamp 79 when the allowed speed is 100 and
             // the target speed is 30.
             z.Sicherung.ZUBAktiv = true, z.Vorschau.LZBBremsWarnung = true;
             z.Bewegung.ErlaubteGeschwindigkeit = 100, z.Sicherung.LZBSollgeschw = 30;
         },
         "-", 1},
        {80, [](TZug& z) { z.Sicherung.ZUBAktiv = true; }, "-", 1},
        {81, [](TZug& z) { z.Lok->ZUBTyp = TZUBTyp::ZUB122; }, "-", 1},
        {82, [](TZug& z) { z.Sicherung.ZUBAktiv = true, z.Sicherung.Ueberwachungsbremsung = true; }, "-", 1},
    };
    for (const Anzeigefall& f : faelle) {
        // Replacing the train also replaces the locomotive, so its cab file name must be set
        // again.
        zug = ZugBauer::reisezug().bauen();
        zug->Lok->Fuehrerstandsdatei = "Pulte\\Test.fst";
        // The view lives only for this case; the desk is bound to it again in each case before it
        // draws.
        TZugAlsFuehrerstandsZug neueSicht(*zug);
        // The train is set up before binding, so values read when binding, such as captions and
        // hints, see the case's settings.
        f.einstellen(*zug);
        fuehrerstand.ZugUebernehmen(neueSicht, &canvas);
        // The clock text is fixed at "8.15", the value function 50 is expected to show.
        Fuehrerstandstakt takt;
        takt.Blinktakt = f.blinktakt;
        takt.Uhrzeittext = "8.15";
        fuehrerstand.Bild(takt);
        const TLeuchte* lampe = melderMitFunktion(fuehrerstand, f.funktion);
        ASSERT_NE(lampe, nullptr);
        EXPECT_EQ(lampe->Text(), f.text) << "Funktion " << f.funktion;
        EXPECT_EQ(lampe->Schaltstellung(), f.zustand) << "Funktion " << f.funktion;
    }
}

// A slipping wheelset at speed 10 shows a speed that varies from frame to frame within a band, and
// never more than the train's 140.
TEST_F(Anzeigewerte, SchleudernderRadsatzZittertMitEigenemZufallUnterDerHoechstgeschwindigkeit) {
    zug->Bewegung.Geschwindigkeit = 10;
    zug->Lok->Antrieb.Schleudern = true;
    uebernehmen();
    // Twenty frames, each checked, so one lucky value cannot pass the band check.
    for (int i = 0; i < 20; ++i) {
        fuehrerstand.Bild({});
        EXPECT_GE(fuehrerstand.AnzeigeGeschwindigkeit(), 86.4f);
        EXPECT_LE(fuehrerstand.AnzeigeGeschwindigkeit(), 90.4f);
    }
    // At speed 60 the shown speed is capped at 140, the same value lamp 49 shows for this train.
    zug->Bewegung.Geschwindigkeit = 60;
    fuehrerstand.Bild({});
    EXPECT_EQ(fuehrerstand.AnzeigeGeschwindigkeit(), 140);
}

// Fixture with one gauge of function 2, brake pipe pressure, scaled from 0 to 100, at the top left
// corner and 0.1 × 800 = 80 pixels high.
class Zeiger : public Bindung {
protected:
    Zeiger() {
        cab("R\r\n" + instrumentSatz(2, "0", "100", 0, "0|0|0,1|0,1"));
        uebernehmen();
        tacho = fuehrerstand.Stand().Instrumente[0].get();
        // Pointers jump straight to their value unless a test switches sluggish movement on.
        takt.TraegeZeiger = false;
    }

    TRundinstrument* tacho = nullptr;
    Fuehrerstandstakt takt;
};

// Each row gives the pressure set, the pointer position expected afterwards and how many
// background pieces are drawn; the rows run in order on the same gauge.
TEST_F(Zeiger, BewegtSichErstWennDerSchrittSichtbarIst) {
    // Scale 0 to 100 on a gauge 80 pixels high: a step above 100 / 640 = 0.156 shows.
    ASSERT_EQ(tacho->Height, 80);
    // 0.15 stays under the step and leaves the pointer at 0; 0.16 moves it; 0.2 is only 0.04 past
    // 0.16, so it stays and nothing is drawn.
    for (const auto& [druck, position, gezeichnet] :
         {std::tuple{0.15f, 0.0f, 0}, std::tuple{0.16f, 0.16f, 1}, std::tuple{0.2f, 0.16f, 0}}) {
        zug->Bremsen.HLLDruck = druck;
        fuehrerstand.ZaehlerZuruecksetzen();
        canvas.aufrufe.clear();
        fuehrerstand.Bild(takt);
        EXPECT_FLOAT_EQ(tacho->Position1, position) << druck;
        EXPECT_EQ(canvas.mit("hintergrund").size(), std::size_t(gezeichnet)) << druck;
    }
}

// Sluggish pointers move a share of the remaining gap set by Schrittweite in each frame.
TEST_F(Zeiger, TraegeZeigerSchliessenJeBildEinenTeilDerLuecke) {
    takt.TraegeZeiger = true;
    takt.Schrittweite = 24; // a quarter of the gap each frame
    zug->Bremsen.HLLDruck = 50;
    fuehrerstand.Bild(takt);
    // First frame: 0 + (50 − 0) / 4 = 12.5.
    EXPECT_FLOAT_EQ(tacho->Position1, 12.5f);
    fuehrerstand.Bild(takt);
    // Second frame: 12.5 + (50 − 12.5) / 4 = 21.875.
    EXPECT_FLOAT_EQ(tacho->Position1, 21.875f);
}

// The first frame moves the pointer to 5; the second frame, with the same value, must draw nothing
// and count nothing.
TEST_F(Zeiger, UnveraenderteWerteZeichnenNichts) {
    zug->Bremsen.HLLDruck = 5;
    fuehrerstand.Bild(takt);
    fuehrerstand.ZaehlerZuruecksetzen();
    canvas.aufrufe.clear();
    fuehrerstand.Bild(takt);
    EXPECT_EQ(fuehrerstand.NeuGezeichnet(), 0);
    EXPECT_TRUE(canvas.mit("element").empty());
}

// Replaces the cab with a single clock record and binds again; the clock has three hands on a dial
// of twelve divisions.
TEST_F(Zeiger, UhrzeigerAufZwoelfTeilungen) {
    cab("R\r\n" + zeilen({"",     "",         "180",  "540",      "0",  "0",  "255",  "12",    "65535",
                          "",     "16711680", "",     "16777215", "",   "",   "",     "",      "1",
                          "0,75", "0",        "0,02", "10",       "11", "12", "0,02", "0,015", "0,01",
                          "0,25", "0,5",      "0,5",  "1",        "0",  "0",  "0,2",  "0,2",   "0",
                          "0",    "3",        "#",    "#",        "#"}));
    uebernehmen();
    // The date plays no part in the positions; only the time of day counts.
    takt.Zeit = EncodeDate(2024, 5, 1) + EncodeTime(15, 42, 35, 0);
    fuehrerstand.Bild(takt);
    const TRundinstrument& uhr = *fuehrerstand.Stand().Instrumente[0];
    // The hour hand counts the hour on twelve divisions plus the fraction of the hour: 15 − 12 +
    // 42 / 60 + 35 / 3600 = 3.7097.
    EXPECT_NEAR(uhr.Position1, 3.7097f, 1e-3);
    // Minutes and seconds fall on twelve divisions of five each: 42 / 5 = 8.4 and 35 / 5 = 7.
    EXPECT_FLOAT_EQ(uhr.Position2, 42 / 5.0f);
    EXPECT_FLOAT_EQ(uhr.Position3, 35 / 5.0f);
}

} // namespace

// The monkey's parts without the program: its input log, its choices on given screens, the reduction of an
// input to the part that shows a fault, and the judgement of memory over a run.

#include "affe/Affe.h"
#include "affe/Eingabe.h"
#include "affe/Reduktion.h"
#include "affe/Speicherverlauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace tavo::affe {
namespace {

using testing::Fensterangaben;

// Every kind of input is read from its line and written back, and the result must equal the line
// exactly, quoted text with an escaped quote, a backslash and a double space included. After the
// loop, the fourth line must read with its escapes undone and aim at the dialog "Auswahl".
TEST(Eingabeprotokoll, JedeEingabeartLiestSichAusIhrerZeileZurueck) {
    const std::vector<std::string> zeilen{
        R"(tasten normal "Tavo" alt+s f)",
        R"(halten normal "Tavo" KP_Add 800)",
        R"(tippen dialog "Strecke öffnen" "$TAVO/Strecken/Demo/Demo.str")",
        R"(tippen dialog "Auswahl" "ein \"Zug\" mit \\ und  zwei Leerzeichen")",
        R"(klick dialog "Ergebnis: RB 5912" 3 2 120 45)",
        R"(ziehen werkzeug "Buchfahrplan" 1 10 10 200 30)",
        R"(rad menue "" 5 3 40 12)",
        R"(bewegen normal "Tavo" 0 0)",
        R"(schliessen dialog "Auswahl")",
    };
    for (const std::string& zeile : zeilen) {
        SCOPED_TRACE(zeile);
        const auto eingabe = ausZeile(zeile);
        // ASSERT leaves the test before a line that did not read is dereferenced.
        ASSERT_TRUE(eingabe);
        EXPECT_EQ(alsZeile(*eingabe), zeile);
    }
    const auto tippen = ausZeile(zeilen[3]);
    EXPECT_EQ(tippen->text, R"(ein "Zug" mit \ und  zwei Leerzeichen)");
    EXPECT_EQ(tippen->ziel, (Ziel{Fensterart::Dialog, "Auswahl"}));
}

// Blank, space-only and '#' lines give no input. eingabenLesen skips them as well, so its
// four-line text yields two inputs.
TEST(Eingabeprotokoll, KommentareUndLeereZeilenSindKeineEingaben) {
    EXPECT_FALSE(ausZeile(""));
    EXPECT_FALSE(ausZeile("   "));
    EXPECT_FALSE(ausZeile("# seed 1, life 2"));
    EXPECT_EQ(eingabenLesen("# Kopf\ntasten normal \"Tavo\" F2\n\nschliessen normal \"Tavo\"\n").size(), 2u);
}

// Each line is broken in one way: an unknown kind, an unknown window kind, no keys, one click
// number too few, a number that is a word, an unclosed quote, and a hold without its time.
// ausZeile must throw invalid_argument with the line in its message; any return, even an empty
// one, fails.
TEST(Eingabeprotokoll, EineZeileOhneEingabeWirdMitIhremTextAbgelehnt) {
    for (const char* zeile :
         {"huepfen normal \"Tavo\"", "tasten fenster \"Tavo\" a", "tasten normal \"Tavo\"",
          "klick normal \"Tavo\" 1 2 3", "klick normal \"Tavo\" 1 2 3 x", "tippen normal \"Tavo\" \"offen",
          "halten normal \"Tavo\" a"}) {
        SCOPED_TRACE(zeile);
        try {
            ausZeile(zeile);
            ADD_FAILURE() << "read as an input";
        } catch (const std::invalid_argument& fehler) {
            EXPECT_NE(std::string(fehler.what()).find(zeile), std::string::npos);
        }
    }
}

// Every test window is 400×300, so a test can bound the mouse coordinates the monkey picks.
Fensterangaben fenster(testing::Fenster id, std::string titel, Fensterart art, bool modal = false) {
    Fensterangaben lage;
    lage.id = id;
    lage.titel = std::move(titel);
    lage.art = art;
    lage.modal = modal;
    lage.breite = 400;
    lage.hoehe = 300;
    return lage;
}

// Each call advances the monkey's generator, so monkeys compared must be asked equally often and
// in the same order.
std::vector<std::vector<Eingabe>> zuege(Affe& affe, const Lage& lage, int anzahl) {
    std::vector<std::vector<Eingabe>> liste;
    for (int i = 0; i < anzahl; ++i)
        liste.push_back(affe.naechsterZug(lage));
    return liste;
}

// a and b, both seeded 7, agree over 200 gestures. The second comparison goes on with a from its
// 201st gesture and must differ from a fresh c seeded 8.
TEST(Affe, DieselbeSaatGibtAufDenselbenBildschirmenDieselbenEingaben) {
    const Lage lage{
        {fenster(1, "Tavo", Fensterart::Normal), fenster(2, "Buchfahrplan", Fensterart::Werkzeug)}, 1};
    Affe a(7, {"RB 5912"});
    Affe b(7, {"RB 5912"});
    Affe c(8, {"RB 5912"});
    EXPECT_EQ(zuege(a, lage, 200), zuege(b, lage, 200));
    EXPECT_NE(zuege(a, lage, 200), zuege(c, lage, 200));
}

// For 300 rounds, an open menu draws every input, and a modal dialog draws them even with a tool
// window stacked above it. A screen holding only a tooltip gives an empty gesture.
TEST(Affe, ZieltAufDasOffeneMenueUndSonstAufDenModalenDialog) {
    Affe affe(1, {});
    const Lage menue{{fenster(1, "Tavo", Fensterart::Normal), fenster(2, "", Fensterart::Menue)}, 1};
    const Lage dialog{{fenster(1, "Tavo", Fensterart::Normal),
                       fenster(3, "Einstellungen", Fensterart::Dialog, true),
                       fenster(4, "Buchfahrplan", Fensterart::Werkzeug)},
                      1};
    for (int i = 0; i < 300; ++i) {
        for (const Eingabe& e : affe.naechsterZug(menue))
            EXPECT_EQ(e.ziel, (Ziel{Fensterart::Menue, ""}));
        for (const Eingabe& e : affe.naechsterZug(dialog))
            EXPECT_EQ(e.ziel, (Ziel{Fensterart::Dialog, "Einstellungen"}));
    }
    const Lage ohne{{fenster(5, "", Fensterart::Tooltip)}, 1};
    EXPECT_TRUE(affe.naechsterZug(ohne).empty()) << "a tooltip is nothing to aim at";
}

// 2000 gestures on a lone main window must show every kind of input, with x in 0..399 and y below
// 300. The checked keys stand for driving keys, a menu mnemonic and a function key.
TEST(Affe, ImHauptfensterKommenFahrtastenMenuesFunktionstastenUndMausVor) {
    Affe affe(3, {});
    const Lage lage{{fenster(1, "Tavo", Fensterart::Normal)}, 1};
    std::set<Eingabeart> arten;
    std::set<std::string> tasten;
    for (int i = 0; i < 2000; ++i)
        for (const Eingabe& e : affe.naechsterZug(lage)) {
            arten.insert(e.art);
            // Only key and hold inputs carry keys; for a sequence such as {"alt+i", "s"}, the
            // first one is kept.
            if (e.art == Eingabeart::Tasten || e.art == Eingabeart::Halten)
                tasten.insert(e.tasten.front());
            EXPECT_GE(e.x, 0);
            EXPECT_LT(e.x, 400);
            EXPECT_LT(e.y, 300);
        }
    for (Eingabeart art : {Eingabeart::Tasten, Eingabeart::Halten, Eingabeart::Tippen, Eingabeart::Klick,
                           Eingabeart::Ziehen, Eingabeart::Rad, Eingabeart::Bewegen, Eingabeart::Schliessen})
        EXPECT_TRUE(arten.count(art)) << int(art);
    // The brake valve, the throttle, vigilance, a menu, a function key.
    for (const char* taste : {"KP_Add", "KP_8", "space", "alt+i", "F9"})
        EXPECT_TRUE(tasten.count(taste)) << taste;
}

// Every listed key of the default layout must be among Fahrtasten, and no name may be empty.
TEST(Affe, DieFahrtastenSindDieDerStandardbelegung) {
    const std::vector<std::string> namen = Fahrtasten();
    for (const char* taste : {"KP_8", "KP_2", "KP_5", "h", "Return", "KP_Decimal", "space", "KP_Subtract",
                              "KP_Add", "plus", "numbersign", "KP_Divide", "v", "r"})
        EXPECT_NE(std::find(namen.begin(), namen.end(), taste), namen.end()) << taste;
    EXPECT_EQ(std::find(namen.begin(), namen.end(), ""), namen.end());
}

// On a modal "Strecke öffnen" dialog, a typed path followed by Return is counted as a path given,
// and a lone Escape as a cancel. Over 1000 gestures the paths must include the demo file, each
// broken kind under $TAVO/Affe/, a missing folder, a path outside the program folder, and a demo
// file with another ending.
TEST(Affe, EinDateidialogBekommtDemoKaputteUndFehlendeDateienOderWirdAbgebrochen) {
    Affe affe(5, {});
    const Lage lage{
        {fenster(1, "Tavo", Fensterart::Normal), fenster(2, "Strecke öffnen", Fensterart::Dialog, true)}, 1};
    std::set<std::string> pfade;
    int abgebrochen = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::vector<Eingabe> zug = affe.naechsterZug(lage);
        if (zug.size() == 2 && zug[0].art == Eingabeart::Tippen &&
            zug[1].tasten == std::vector<std::string>{"Return"})
            pfade.insert(zug[0].text);
        if (zug.size() == 1 && zug[0].tasten == std::vector<std::string>{"Escape"})
            ++abgebrochen;
    }
    for (const char* pfad : {"$TAVO/Strecken/Demo/Demo.str", "$TAVO/Affe/leer.str", "$TAVO/Affe/halb.str",
                             "$TAVO/Affe/rauschen.str", "$TAVO/Affe/ordner.str", "$TAVO/Fehlt/nichts.str",
                             "$TAVO/../ausserhalb.str", "$TAVO/Strecken/Demo/Demo.fpl"})
        EXPECT_TRUE(pfade.count(pfad)) << pfad;
    EXPECT_GT(abgebrochen, 0);
}

// Yes is what a key may say (j, or Return on the default button) or the mouse may hit.
TEST(Affe, EineFrageDesProgrammsWirdMeistUndAufWunschNurVerneint) {
    // Runs once with mostly-no and once with only-no on a modal dialog titled "Tavo". j, Return,
    // and any input other than keys or a mouse move count as yes; n and Escape count as no.
    // Only-no must give no yes at all, and both must give more than five times as many no as yes.
    for (const bool nurNein : {false, true}) {
        SCOPED_TRACE(nurNein ? "only no" : "mostly no");
        Affe affe(9, {}, nurNein);
        const Lage lage{
            {fenster(1, "Tavo", Fensterart::Normal), fenster(2, "Tavo", Fensterart::Dialog, true)}, 1};
        int ja = 0;
        int nein = 0;
        for (int i = 0; i < 2000; ++i)
            for (const Eingabe& e : affe.naechsterZug(lage)) {
                // ASSERT ends the whole test at the first input aimed anywhere but the question.
                ASSERT_EQ(e.ziel, (Ziel{Fensterart::Dialog, "Tavo"}));
                if (e.tasten == std::vector<std::string>{"j"} ||
                    e.tasten == std::vector<std::string>{"Return"} ||
                    (e.art != Eingabeart::Tasten && e.art != Eingabeart::Bewegen))
                    ++ja;
                if (e.tasten == std::vector<std::string>{"n"} ||
                    e.tasten == std::vector<std::string>{"Escape"})
                    ++nein;
            }
        if (nurNein)
            EXPECT_EQ(ja, 0);
        else
            EXPECT_GT(ja, 0);
        EXPECT_GT(nein, 5 * ja);
    }
}

// For each file dialog's ending there must be an empty file, a noise file and a folder under
// Affe/; the half demo files are checked only for .str and .zug.
TEST(Affe, DieKaputtenDateienDeckenJedeEndungDerDateidialoge) {
    std::set<std::string> namen;
    for (const KaputteDatei& datei : kaputteDateien())
        namen.insert(datei.name);
    for (const Dateidialog& dialog : Dateidialoge())
        for (const char* art : {"leer", "rauschen", "ordner"})
            EXPECT_TRUE(namen.count("Affe/" + std::string(art) + dialog.endung)) << art << dialog.endung;
    EXPECT_TRUE(namen.count("Affe/halb.str"));
    EXPECT_TRUE(namen.count("Affe/halb.zug"));
}

// The fault shows when the list holds 3, then 7 later on: the reduction keeps those two.
bool dreiDannSieben(const std::vector<int>& liste) {
    // Only a 7 after the first 3 counts, so in {7, 3, 1, 7, ...} the leading 7 does not help.
    const auto drei = std::find(liste.begin(), liste.end(), 3);
    return drei != liste.end() && std::find(drei, liste.end(), 7) != liste.end();
}

// Each case must shrink to exactly {3, 7}, even when 29 zeros lie between them, in fewer than 60
// calls of the check.
TEST(Reduktion, BehaeltNurWasDenFehlerZeigt) {
    struct Fall {
        std::vector<int> eingaben;
        std::vector<int> erwartet;
    };
    const std::vector<Fall> faelle{
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 7}},
        {{3, 7}, {3, 7}},
        {{7, 3, 1, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 7}},
        {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7},
         {3, 7}},
    };
    for (const Fall& fall : faelle) {
        int versuche = 0;
        const std::vector<int> kurz = reduzieren<int>(fall.eingaben, [&](const std::vector<int>& liste) {
            ++versuche;
            return dreiDannSieben(liste);
        });
        EXPECT_EQ(kurz, fall.erwartet);
        EXPECT_LT(versuche, 60) << "each try is a run of the program";
    }
}

// 100 inputs with the 9 last must shrink to {9} in exactly two checks.
TEST(Reduktion, DerKuerzesteSchwanzKommtOhneZerlegungAus) {
    std::vector<int> eingaben(100, 0);
    eingaben.back() = 9;
    int versuche = 0;
    const std::vector<int> kurz = reduzieren<int>(eingaben, [&](const std::vector<int>& liste) {
        ++versuche;
        return std::find(liste.begin(), liste.end(), 9) != liste.end();
    });
    EXPECT_EQ(kurz, std::vector<int>{9});
    EXPECT_EQ(versuche, 2) << "the last input, then none";
}

// When the check holds for any list, the result is empty.
TEST(Reduktion, EinFehlerOhneEingabeLaesstKeineUebrig) {
    EXPECT_TRUE(reduzieren<int>({1, 2, 3}, [](const std::vector<int>&) { return true; }).empty());
}

// Samples every 5 s from 0 through minuten·60 inclusive, with MiB turned into KiB: 30 minutes give
// 361 samples.
std::vector<Speicherprobe> verlauf(double minuten, const std::function<double(double)>& mibNachMinuten) {
    std::vector<Speicherprobe> proben;
    for (double s = 0; s <= minuten * 60; s += 5)
        proben.push_back({s, long(mibNachMinuten(s / 60) * 1024)});
    return proben;
}

// Growth of 4 MiB a minute must be judged as growth. A fill-up in the first minutes, a single step
// and 0.3 MiB a minute must not. Two minutes of data are too few to judge at all.
TEST(Speicherverlauf, StetigesWachstumNachDemAnlaufZaehltRauschenUndAnlaufNicht) {
    struct Fall {
        const char* name;
        std::vector<Speicherprobe> proben;
        bool beurteilt;
        bool waechst;
    };
    // Its two terms together stay within ±12 MiB.
    const auto rauschen = [](double minute) {
        return 8 * std::sin(minute * 7.3) + 4 * std::cos(minute * 31);
    };
    const std::vector<Fall> faelle{
        {"flat with noise", verlauf(30, [&](double m) { return 400 + rauschen(m); }), true, false},
        {"quarantine filling in the first minutes, then flat",
         verlauf(30, [&](double m) { return 300 + 250 * std::min(1.0, m / 6) + rauschen(m); }), true, false},
        {"steady growth of 4 MiB a minute", verlauf(30, [&](double m) { return 400 + 4 * m + rauschen(m); }),
         true, true},
        {"a step in the middle, then flat",
         verlauf(30, [&](double m) { return m < 15 ? 400 + rauschen(m) : 460 + rauschen(m); }), true, false},
        {"slow growth below the noise", verlauf(30, [&](double m) { return 400 + 0.3 * m + rauschen(m); }),
         true, false},
        {"growth too short to judge", verlauf(2, [&](double m) { return 400 + 50 * m; }), false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Speicherbefund befund = speicherBeurteilen(fall.proben);
        EXPECT_EQ(befund.beurteilt, fall.beurteilt) << befund.text;
        EXPECT_EQ(befund.waechst, fall.waechst) << befund.text;
    }
    // Without noise, 4 MiB a minute must come out as 240 MiB an hour, within 1.
    const Speicherbefund wachsend = speicherBeurteilen(verlauf(30, [](double m) { return 400 + 4 * m; }));
    EXPECT_NEAR(wachsend.mibProStunde, 240, 1);
}

} // namespace
} // namespace tavo::affe

// A ride on the demo as its user drives it: the program's windows on the display, the route and timetable
// opened from the menu, the train chosen in the choice window, the train driven by key presses to its next
// station and the evaluation read from its window. The frames run on the test's clock.

#include "app/Programm.h"
#include "driving/cab/FstFunktionen.h"
#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/cab/FuehrerstandSounds.h"
#include "driving/cab/Leuchte.h"
#include "driving/cab/Rundinstrument.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/AbfahrtLampe.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/BuchfahrplanPruefung.h"
#include "driving/ride/Fahrtfenster.h"
#include "driving/ride/FahrtinfoFenster.h"
#include "driving/ride/FormDiagramm.h"
#include "driving/ride/FormZugDebug.h"
#include "driving/ride/HilfsfensterBuchfahrplan.h"
#include "driving/ride/Schummelfenster.h"
#include "driving/tutorial/Assistent.h"
#include "driving/view/Ansicht3D.h"
#include "driving/view/Kamera.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "model/vehicles/Bremsen.h"
#include "platform/TextFile.h"
#include "support/FesterZufall.h"
#include "support/QtWarten.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"
#include "widgets/FormBildfahrplan.h"
#include "widgets/GradProgress.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace tavo {
namespace {

using testing::RecordingDialogs;

// The frame rate the test sets: every frame steps the trains by this much simulated time.
constexpr int kBildrate = 4;
constexpr double kBildMs = 1000.0 / kBildrate;
constexpr double kMinutenProTag = 24 * 60;

enum class Stufe { Profi, Fortgeschritten, Anfaenger };

// What the evaluation window showed.
struct Bewertung {
    std::string titel;
    std::string ergebnis;
    std::vector<int> fehler;
    bool nichtZuEnde = false;
    std::string stufe; // the level's note; empty when hidden
};

class FahrtTest : public ::testing::Test {
protected:
    FahrtTest() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QApplication::setQuitOnLastWindowClosed(false);
        testing::DemoDatenKopieren(ordner.path());
        programm = std::make_unique<Programm>(ordner.path(), dokumente, schoner, &auswahl,
                                              [this] { return uhrzeit; });
        // Small: the rides check the driving, not the picture, which software GL draws slowly.
        fenster().resize(128, 96);
        fenster().show();
        EXPECT_TRUE(testing::warteBisSichtbar(fenster()));
        // A fixed frame rate: the steps follow the test's clock, not the machine's speed.
        programm->einstellungen().RadioButtonHoechsteBildrate = false;
        programm->einstellungen().TrackBarBildrate = kBildrate;
        programm->einstellungen().TrackBarAusblenden = 200;

        auswahl.antworten = {strecke(), fahrplan()};
        fenster().menue().ffnen2->trigger();
    }
    ~FahrtTest() override { programm.reset(); }

    THauptform& fenster() { return programm->Hauptform(); }
    Fahrbetrieb& betrieb() { return programm->fahrbetrieb(); }
    std::filesystem::path strecke() const { return ordner.path() / "Strecken" / "Demo" / "Demo.str"; }
    std::filesystem::path fahrplan() const { return ordner.path() / "Strecken" / "Demo" / "Demo.fpl"; }

    // Picks the level, then the train whose line begins with `zugname` in the choice window.
    void fahrtStarten(Stufe stufe, const QString& zugname) {
        QAction* stufen[] = {fenster().menue().ProfiModus1, fenster().menue().FortgeschrittenenModus1,
                             fenster().menue().AnfaengerModus1};
        stufen[int(stufe)]->trigger();
        QTimer::singleShot(0, [this, zugname] {
            TFormAuswahlMeinZug& wahl = programm->FormAuswahlMeinZug();
            ASSERT_TRUE(wahl.isVisible());
            zeilenImFenster = wahl.StringGrid1->rowCount();
            EXPECT_FALSE(wahl.BitBtnAnsicht->isVisible());
            EXPECT_FALSE(wahl.BitBtnLoeschen->isVisible());
            for (int zeile = 0; zeile < wahl.StringGrid1->rowCount(); ++zeile) {
                const QTableWidgetItem* eintrag = wahl.StringGrid1->item(zeile, 0);
                if (eintrag && eintrag->text().startsWith(zugname)) {
                    const QRect feld = wahl.StringGrid1->visualItemRect(eintrag);
                    QTest::mouseClick(wahl.StringGrid1->viewport(), Qt::LeftButton, {}, feld.center());
                    break;
                }
            }
            QTest::mouseClick(wahl.BitBtnOK, Qt::LeftButton);
        });
        fenster().menue().StartFenster1->trigger();
        // The frames run when the test says so.
        programm->taktgeber().setAktiv(false);
    }

    TZug& zug() { return *betrieb().MeinZug(); }
    double kmh() { return zug().Bewegung.Geschwindigkeit * 3.6; }

    // One frame on the test's clock; the frame timer stays off, whoever switched it on.
    void bild() {
        programm->taktgeber().setAktiv(false);
        uhrzeit += kBildMs / kMillisecondsPerDay;
        betrieb().Bild();
    }

    void taste(Qt::Key key, Qt::KeyboardModifiers modifikatoren = {}) {
        QTest::keyClick(&fenster(), key, modifikatoren);
    }
    void druecken(Qt::Key key, Qt::KeyboardModifiers modifikatoren = {}) {
        QTest::keyPress(&fenster(), key, modifikatoren);
    }
    void loslassen(Qt::Key key, Qt::KeyboardModifiers modifikatoren = {}) {
        QTest::keyRelease(&fenster(), key, modifikatoren);
    }

    // Runs frames until `bedingung` holds, the driver answering the vigilance device and the train
    // protection as they ask; false when `hoechstens` simulated seconds pass first.
    template <typename Bedingung> bool fahrenBis(Bedingung bedingung, double hoechstens) {
        for (int i = 0; i < hoechstens * kBildrate; ++i) {
            if (bedingung())
                return true;
            // Its end would open the evaluation inside the next frame.
            if (zug().Betriebsende.EntfernenMarkiert) {
                ADD_FAILURE() << "Fahrt beendet: " << zug().Betriebsende.ZwangsbremsungText;
                return false;
            }
            bild();
            aufMelderAchten();
        }
        return bedingung();
    }

    // The lamps the driver watches: the vigilance lamp asks for the pedal, the protection's horn for the
    // acknowledgement within four seconds.
    void aufMelderAchten() {
        const TZugSicherung& s = zug().Sicherung;
        if (s.SifaLicht || s.SifaHupe) {
            taste(Qt::Key_Space);
            ++sifaBedient;
        }
        if (s.PZBWachsamFrist != 0 && !s.PZBWachsamGedrueckt) {
            taste(Qt::Key_Return);
            ++wachsamQuittiert;
        }
    }

    // The power notch up or to zero, the brake valve a step on or released: the keypad of the first
    // preset layout.
    void aufschalten() { taste(Qt::Key_8, Qt::KeypadModifier); }
    void abschalten() {
        if (zug().Lok->Bedienung.Fahrstufe > 0)
            taste(Qt::Key_5, Qt::KeypadModifier);
    }
    THebelstellung ventil() { return zug().Lok->Fuehrerbremsventil.Hebelstellung; }
    bool knorr() { return zug().Lok->Fuehrerbremsventil.Ventilbauart == TVentilbauart::Knorr; }
    // One step towards the last service position, where the valve keeps venting.
    void bremsen() {
        if (ventil() < (knorr() ? kKnorrBremsen : kD5D2Bremsen35))
            taste(Qt::Key_Plus, Qt::KeypadModifier);
    }
    // From the service position back to the lap, where the pressure holds.
    void halten() {
        if (knorr() && ventil() == kKnorrBremsen)
            taste(Qt::Key_Minus, Qt::KeypadModifier);
    }
    void loesen() {
        for (int schritt = 0; schritt < 10 && ventil() > (knorr() ? kKnorrFahrt : kD5D2Fahrt); ++schritt)
            taste(Qt::Key_Minus, Qt::KeypadModifier);
    }

    // A driver keeping to the line's speeds and the look-ahead's targets, stopping at the next scheduled
    // stop; one decision a simulated second.
    bool zumNaechstenHaltFahren() {
        int takt = 0;
        return fahrenBis(
            [&] {
                const TZug& z = zug();
                if (z.Halt.PlanhaltAktiv && z.Bewegung.Geschwindigkeit == 0)
                    return true;
                if (++takt % 2 != 0)
                    return false;
                const double v = kmh();
                const auto kurve = [](double bisMeter, double zielKmh) {
                    return std::sqrt(zielKmh * zielKmh / 12.96 + 2 * 0.3 * std::max(bisMeter, 0.0)) * 3.6;
                };
                double soll = std::min(100.0, double(z.Bewegung.ErlaubteGeschwindigkeit)) - 8;
                if (z.Halt.HaltepunktBekannt && z.Halt.HaltepunktAbstand >= 0) {
                    const double bis = z.Halt.HaltepunktAbstand;
                    soll = bis < 10 ? 0 : std::min(soll, std::max(kurve(bis - 40, 0), 12.0));
                } else if (z.Vorschau.Zielgeschwindigkeit >= 0) {
                    soll = std::min(
                        soll,
                        std::max(kurve(z.Vorschau.Zielabstand - 60, z.Vorschau.Zielgeschwindigkeit), 12.0));
                }
                const TLok& lok = *z.Lok;
                if (lok.Bedienung.Traktionssperre || v >= soll)
                    abschalten();
                if (soll == 0) {
                    if (v > 4)
                        bremsen();
                    else
                        halten();
                } else if (v > soll + 3) {
                    bremsen();
                } else if (v > soll) {
                    halten();
                } else {
                    loesen();
                    // After the notch was set to zero, power returns only once the notch in force is
                    // back at zero.
                    if (v < soll - 3 && lok.Bedienung.Fahrstufe < 20 && !lok.Antrieb.ZugkraftUnterbrochen &&
                        !lok.Bedienung.Traktionssperre)
                        aufschalten();
                }
                return false;
            },
            1200);
    }

    // Waits for the departure at a stop, with the doors released at the platform if the train has
    // locking doors; then the brakes off.
    bool abfahrbereitWarten() {
        abschalten();
        if (zug().TuerSystem != TTuerSystem::Ohne) {
            druecken(Qt::Key_T);
            bild();
            loslassen(Qt::Key_T);
            tuerenFreigegeben = zug().Halt.Tuerzustand == TTuerzustand::Offen;
        }
        loesen();
        return fahrenBis([&] { return zug().Halt.Tuerzustand == TTuerzustand::Abfahrbereit; }, 900);
    }

    // Placed at Altenau, away at the departure and up with the notch to `ziel` km/h, or a little below
    // the line's speed.
    bool abfahrenBis(double ziel) {
        if (!fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600) ||
            !fahrenBis([&] { return zug().Halt.PlanhaltAktiv; }, 60) || !abfahrbereitWarten())
            return false;
        return fahrenBis(
            [&] {
                if (kmh() >= std::min(ziel, zug().Bewegung.ErlaubteGeschwindigkeit - 5.0))
                    return true;
                if (zug().Lok->Bedienung.Fahrstufe < 20)
                    aufschalten();
                return false;
            },
            300);
    }
    // The notch a step down above `ziel` - 3 km/h and a step up below `ziel` - 6, never to zero at once.
    void geschwindigkeitHalten(double ziel) {
        const std::int32_t stufe = zug().Lok->Bedienung.Fahrstufe;
        if (kmh() > ziel - 3 && stufe > 0)
            taste(Qt::Key_2, Qt::KeypadModifier);
        else if (kmh() < ziel - 6 && stufe < 20)
            aufschalten();
    }

    // Breaks the ride off, answering the question, and reads the evaluation window it opens.
    Bewertung abbrechen() {
        Bewertung gelesen;
        QTimer::singleShot(0, [this, &gelesen] {
            TFormDiagramm& d = programm->FormDiagramm();
            ASSERT_TRUE(d.isVisible());
            gelesen.titel = d.windowTitle().toStdString();
            gelesen.ergebnis = d.LabelErgebnis->text().toStdString();
            for (int zeile = 0; zeile < d.StringGridErgebnis->rowCount(); ++zeile)
                gelesen.fehler.push_back(d.StringGridErgebnis->item(zeile, 0)->text().toInt());
            gelesen.nichtZuEnde = !d.LabelNichtZuEnde->isHidden();
            if (!d.LabelAnfaenger->isHidden())
                gelesen.stufe = d.LabelAnfaenger->text().toStdString();
            d.Seiten()->setCurrentIndex(1);
            QTest::mouseClick(d.findChild<QPushButton*>(), Qt::LeftButton);
        });
        dialoge.answerNextQuestion(true);
        fenster().menue().Stop1->trigger();
        return gelesen;
    }

    // Chooses row `zeile` of the choice window that `punkt` opens, with the button `knopf`.
    void auswaehlen(QAction* punkt, int zeile, QPushButton* knopf) {
        TFormAuswahlMeinZug& wahl = programm->FormAuswahlMeinZug();
        QTimer::singleShot(0, [&wahl, zeile, knopf] {
            ASSERT_TRUE(wahl.isVisible());
            const QRect feld = wahl.StringGrid1->visualItemRect(wahl.StringGrid1->item(zeile, 0));
            QTest::mouseClick(wahl.StringGrid1->viewport(), Qt::LeftButton, {}, feld.center());
            QTest::mouseClick(knopf, Qt::LeftButton);
        });
        punkt->trigger();
    }
    // The row of the train choice that lists `zugnummer`.
    int zeileVon(const std::string& zugnummer) {
        const auto& liste = betrieb().Zuege()->Liste;
        const auto zug = std::find_if(liste.begin(), liste.end(),
                                      [&](const auto& z) { return z->Zugnummer == zugnummer; });
        EXPECT_NE(zug, liste.end()) << zugnummer;
        return int(zug - liste.begin());
    }

    std::vector<std::string> fahrtenschreiber() const {
        std::vector<std::string> zeilen;
        TextFileReader datei(ordner.path() / "Temp" / "Fahrtenschreiber.txt");
        while (!datei.atEnd())
            zeilen.push_back(datei.readLine());
        return zeilen;
    }

    // The messages of the records of one type.
    std::vector<std::string> eintraege(const std::vector<std::string>& zeilen, int art) const {
        std::vector<std::string> meldungen;
        for (std::size_t i = 2; i + 12 < zeilen.size() && zeilen[i] != "#IF"; i += 13)
            if (zeilen[i + 11] == std::to_string(art))
                meldungen.push_back(zeilen[i + 9]);
        return meldungen;
    }

    testing::FesterZufall zufall;
    testing::TemporaryFolder ordner;
    RecordingDialogs dialoge;
    testing::RecordingDocumentOpener dokumente;
    testing::RecordingScreenSaver schoner;
    testing::SkriptDateiAuswahl auswahl;
    // The timetable's day, a little before its start.
    TDateTime uhrzeit = 45446.0 + 5.9 / 24.0;
    std::unique_ptr<Programm> programm;

    int zeilenImFenster = 0;
    int sifaBedient = 0;
    int wachsamQuittiert = 0;
    bool tuerenFreigegeben = false;
};

// The cab sounds that play now.
int spielendeKlaenge(const TFuehrerstandSounds& sounds) {
    int anzahl = 0;
    for (int slot = 1; slot <= kSoundSlots; ++slot)
        if (const SoundStream* stream = sounds.Slot(TSound(slot)); stream && stream->playing())
            ++anzahl;
    return anzahl;
}

// The driver's errors counted in the evaluation's grid, by record type.
constexpr int kHaltsignal = 2;
constexpr int kAbfahrtOhneAuftrag = 4;
constexpr int kPZBZwangsbremsung = 5;

struct Stufenfall {
    Stufe stufe;
    const char* stufenzeile;
    const char* stufenhinweis;
};

class FahrtJeStufeTest : public FahrtTest, public ::testing::WithParamInterface<Stufenfall> {};

TEST_P(FahrtJeStufeTest, DerZugFaehrtPerTasteZumNaechstenHaltUndDieFahrtWirdBewertet) {
    const Stufenfall fall = GetParam();
    ASSERT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    const auto hoehereZuerst = [](const auto& a, const auto& b) { return a->Prioritaet > b->Prioritaet; };
    ASSERT_FALSE(
        std::is_sorted(betrieb().Zuege()->Liste.begin(), betrieb().Zuege()->Liste.end(), hoehereZuerst));
    fahrtStarten(fall.stufe, QStringLiteral("RB 5912"));
    // The trains step in the order of falling priority.
    EXPECT_TRUE(
        std::is_sorted(betrieb().Zuege()->Liste.begin(), betrieb().Zuege()->Liste.end(), hoehereZuerst));
    ASSERT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
    ASSERT_NE(betrieb().MeinZug(), nullptr);
    EXPECT_EQ(zeilenImFenster, 9);
    EXPECT_EQ(zug().Gattung + " " + zug().Zugnummer, "RB 5912");
    EXPECT_TRUE(zug().Aufzeichnen);
    EXPECT_FALSE(zug().Lok->Bedienung.Autopilot);
    EXPECT_EQ(Simulation().Anfaenger, fall.stufe == Stufe::Anfaenger);
    EXPECT_EQ(Simulation().Fortgeschritten, fall.stufe != Stufe::Profi);
    if (fall.stufe == Stufe::Anfaenger) {
        for (const auto& z : betrieb().Zuege()->Liste)
            EXPECT_EQ(z->TuerSystem, TTuerSystem::Ohne) << z->Zugnummer;
    }
    EXPECT_TRUE(programm->FormAuswahlMeinZug().BitBtnAnsicht->isVisibleTo(&programm->FormAuswahlMeinZug()));

    // Placed at its start time, it waits for its departure at Altenau.
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));
    ASSERT_TRUE(fahrenBis([&] { return zug().Halt.PlanhaltAktiv; }, 60));
    ASSERT_TRUE(abfahrbereitWarten());
    // Ready to depart: the journey information's departure lamp lights, unless the train dispatches itself.
    bild();
    EXPECT_EQ(testing::abfahrtLampengrund(programm->Fahrtfenster().FormFahrtInfo()) == QColor(Qt::white),
              zug().TuerSystem != TTuerSystem::Selbstabfertigung);

    ASSERT_TRUE(zumNaechstenHaltFahren()) << kmh() << " km/h at " << zug().Bewegung.GefahreneMeter << " m";
    EXPECT_EQ(zug().BetriebsstelleErmitteln(), "Bergheim");
    EXPECT_GT(sifaBedient, 0);
    EXPECT_GT(wachsamQuittiert, 0);
    EXPECT_FALSE(zug().Betriebsende.ZwangsbremsungAktiv);

    // Doors released and closed again by the departure, then away.
    ASSERT_TRUE(abfahrbereitWarten());
    if (zug().TuerSystem != TTuerSystem::Ohne) {
        EXPECT_TRUE(tuerenFreigegeben);
    }
    ASSERT_TRUE(fahrenBis(
        [&] {
            aufschalten();
            return kmh() > 20;
        },
        120));

    const Bewertung bewertung = abbrechen();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::KeineStrecke);
    EXPECT_EQ(betrieb().Zuege(), nullptr);
    EXPECT_EQ(bewertung.titel, "Ergebnis: RB 5912");
    EXPECT_TRUE(bewertung.nichtZuEnde);
    EXPECT_EQ(bewertung.stufe, fall.stufenhinweis);
    EXPECT_EQ(bewertung.fehler[kHaltsignal - 1], 0);
    EXPECT_EQ(bewertung.fehler[kPZBZwangsbremsung - 1], 0);
    ASSERT_FALSE(bewertung.ergebnis.empty());
    const int prozent = std::stoi(bewertung.ergebnis);
    EXPECT_GE(prozent, 0);
    EXPECT_LE(prozent, 50) << "a ride not driven to its end counts half";

    const std::vector<std::string> zeilen = fahrtenschreiber();
    ASSERT_GE(zeilen.size(), 7u);
    EXPECT_EQ(zeilen[0], "2.3");
    EXPECT_EQ(zeilen[1], "RB 5912");
    const auto ende = std::find(zeilen.begin(), zeilen.end(), "#IF");
    ASSERT_EQ(zeilen.end() - ende, 5);
    EXPECT_EQ(ende[3], "nio");
    EXPECT_EQ(ende[4], fall.stufenzeile);
    // The arrival at Bergheim with its delay.
    EXPECT_EQ(eintraege(zeilen, 13).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stufen, FahrtJeStufeTest,
                         ::testing::Values(Stufenfall{Stufe::Profi, "0", ""},
                                           Stufenfall{Stufe::Fortgeschritten, "1",
                                                      "Fortgeschritten-Modus    -20%"},
                                           Stufenfall{Stufe::Anfaenger, "2", "Anfänger-Modus    -50%"}));

TEST_F(FahrtTest, WerOhneAuftragLosfaehrtUeberfaehrtDasHaltsignalUndWirdZwangsgebremst) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));
    loesen();
    ASSERT_TRUE(fahrenBis(
        [&] {
            if (kmh() < 40)
                aufschalten();
            return zug().Betriebsende.ZwangsbremsungAktiv;
        },
        300));
    abschalten();
    ASSERT_TRUE(fahrenBis([&] { return zug().Bewegung.Geschwindigkeit == 0; }, 120));

    const Bewertung bewertung = abbrechen();
    EXPECT_EQ(bewertung.fehler[kAbfahrtOhneAuftrag - 1], 1);
    EXPECT_EQ(bewertung.fehler[kHaltsignal - 1], 1);
    EXPECT_EQ(bewertung.fehler[kPZBZwangsbremsung - 1], 1);
    EXPECT_EQ(bewertung.ergebnis, "0 %");
    const std::vector<std::string> zeilen = fahrtenschreiber();
    EXPECT_EQ(eintraege(zeilen, kAbfahrtOhneAuftrag), std::vector<std::string>{"Abfahrt ohne Auftrag"});
    EXPECT_EQ(eintraege(zeilen, kPZBZwangsbremsung), std::vector<std::string>{"PZB 2000 Hz"});
    EXPECT_EQ(eintraege(zeilen, kHaltsignal), std::vector<std::string>{"Haltsignal überfahren"});
}

// Time-lapse suspends the vigilance device. Left at speed after longer than the device's interval, it
// starts the device's cycle anew: no stage is due at once, and the lamp asks again a cycle later.
TEST_F(FahrtTest, NachDemZeitrafferBeginntDieSifaIhrenZyklusNeu) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    ASSERT_EQ(zug().Lok->SifaTyp, TSifaTyp::Sifa86);
    ASSERT_TRUE(abfahrenBis(60)) << kmh() << " km/h";
    const double ziel = kmh();

    fenster().menue().Zeitraffer10x1->trigger();
    ASSERT_TRUE(betrieb().Zeitraffer());
    const TDateTime beginn = betrieb().Simulationszeit();
    ASSERT_TRUE(fahrenBis(
        [&] {
            geschwindigkeitHalten(ziel);
            return (betrieb().Simulationszeit() - beginn) * 86400 > 90;
        },
        120));
    EXPECT_FALSE(zug().Sicherung.SifaLicht) << "time-lapse suspends the supervision";
    ASSERT_GT(kmh(), 20);

    fenster().menue().Zeitraffer10x1->trigger();
    ASSERT_FALSE(betrieb().Zeitraffer());
    // A second without touching anything: the driver has the device's whole interval.
    for (int i = 0; i < kBildrate; ++i) {
        bild();
        EXPECT_FALSE(zug().Sicherung.SifaLicht);
        EXPECT_FALSE(zug().Sicherung.SifaHupe);
        ASSERT_FALSE(zug().Betriebsende.ZwangsbremsungAktiv) << zug().Betriebsende.ZwangsbremsungText;
    }
    const int bedientVorher = sifaBedient;
    bool zwangsbremsung = false;
    ASSERT_TRUE(fahrenBis(
        [&] {
            geschwindigkeitHalten(ziel);
            zwangsbremsung |= zug().Betriebsende.ZwangsbremsungAktiv;
            return sifaBedient > bedientVorher;
        },
        60));
    EXPECT_FALSE(zwangsbremsung) << zug().Betriebsende.ZwangsbremsungText;
}

// The zero-notch key interrupts traction until the notch in force has run down to zero. A notch taken up
// a second later no longer keeps it off: the notch in force runs down, the diagnosis names the
// interruption meanwhile, and the force comes back at the notch the controller shows.
TEST_F(FahrtTest, NachDerNullstufeKommtDieZugkraftAuchBeiSofortigemAufschaltenZurueck) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    ASSERT_TRUE(abfahrenBis(50)) << kmh() << " km/h";
    const TLok& lok = *zug().Lok;
    ASSERT_GT(lok.Antrieb.FahrstufeWirksamGanz, 4);

    taste(Qt::Key_5, Qt::KeypadModifier);
    ASSERT_TRUE(lok.Antrieb.ZugkraftUnterbrochen);
    for (int i = 0; i < kBildrate; ++i)
        bild();
    aufschalten();
    bild();
    ASSERT_EQ(lok.Bedienung.Fahrstufe, 1);
    ASSERT_TRUE(lok.Antrieb.ZugkraftUnterbrochen);
    EXPECT_EQ(zug().Antrieb.Zugkraft, 0);

    // Where the program shows it: the diagnosis of a train that does not pull.
    fenster().menue().WarumFaehrtDerZugNicht1->trigger();
    QStringList diagnose;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TFormZugFaehrtNicht*>(w); d && d->isVisible()) {
            diagnose = d->Memo1->toPlainText().split('\n');
            d->close();
        }
    EXPECT_TRUE(diagnose.contains(QStringLiteral("- Trennschütz gefallen")))
        << diagnose.join('|').toStdString();

    std::int32_t tiefste = lok.Antrieb.FahrstufeWirksamGanz;
    ASSERT_TRUE(fahrenBis(
        [&] {
            tiefste = std::min(tiefste, lok.Antrieb.FahrstufeWirksamGanz);
            return !lok.Antrieb.ZugkraftUnterbrochen && zug().Antrieb.Zugkraft > 0;
        },
        20))
        << "notch in force " << lok.Antrieb.FahrstufeWirksam;
    EXPECT_EQ(tiefste, 0);
    EXPECT_EQ(programm->Fahrtfenster().FormFahrtInfo().LabelFahrstufe->text(),
              QStringLiteral("Fahrschalter: 1"));
    ASSERT_TRUE(fahrenBis([&] { return lok.Antrieb.FahrstufeWirksamGanz == 1; }, 5));
}

TEST_F(FahrtTest, EinAbgelehnterAbbruchLaesstDieFahrtUndIhrePauseWieSieSind) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    taste(Qt::Key_Escape);
    EXPECT_TRUE(fenster().menue().Pause1->isChecked());
    dialoge.answerNextQuestion(false);
    fenster().menue().Stop1->trigger();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
    EXPECT_TRUE(fenster().menue().Pause1->isChecked());
    EXPECT_NE(betrieb().MeinZug(), nullptr);
    EXPECT_FALSE(programm->FormDiagramm().Geschlossen);
}

TEST_F(FahrtTest, GehalteneTastenWirkenEinmalUndGeltenBeimFokusverlustAlsLosgelassen) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    const auto senden = [this](QEvent::Type art, Qt::Key key, bool wiederholung) {
        QKeyEvent event(art, key, Qt::NoModifier, QString(), wiederholung);
        QApplication::sendEvent(&fenster(), &event);
    };
    // The desktop's auto-repeat sends a release and a press while the key is held.
    senden(QEvent::KeyPress, Qt::Key_Space, false);
    ASSERT_TRUE(zug().Sicherung.SifaGedrueckt);
    senden(QEvent::KeyPress, Qt::Key_T, false);
    for (int i = 0; i < 3; ++i) {
        senden(QEvent::KeyRelease, Qt::Key_Space, true);
        senden(QEvent::KeyPress, Qt::Key_Space, true);
        EXPECT_TRUE(zug().Sicherung.SifaGedrueckt);
    }
    senden(QEvent::KeyRelease, Qt::Key_Space, false);
    EXPECT_FALSE(zug().Sicherung.SifaGedrueckt);

    // A key still held when another window takes the focus sends no release of its own.
    senden(QEvent::KeyPress, Qt::Key_Space, false);
    ASSERT_TRUE(zug().Sicherung.SifaGedrueckt);
    QEvent deaktiviert(QEvent::WindowDeactivate);
    QApplication::sendEvent(&fenster(), &deaktiviert);
    EXPECT_FALSE(zug().Sicherung.SifaGedrueckt);
}

TEST_F(FahrtTest, MitVerstecktemMenueStehenDieFunktionstastenFuerSeinePunkte) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    THauptform& f = fenster();
    f.menue().Menuausblenden1->trigger();
    taste(Qt::Key_F2);
    EXPECT_TRUE(f.menue().Pause1->isChecked());
    taste(Qt::Key_F2);
    EXPECT_FALSE(f.menue().Pause1->isChecked());
    taste(Qt::Key_F3);
    EXPECT_TRUE(f.menue().Autopilot1->isChecked());
    EXPECT_TRUE(zug().Lok->Bedienung.Autopilot);
    taste(Qt::Key_F3);
    EXPECT_FALSE(zug().Lok->Bedienung.Autopilot);
    taste(Qt::Key_F9);
    EXPECT_TRUE(betrieb().Zeitraffer());
    taste(Qt::Key_F6);
    EXPECT_FALSE(f.menue().Menuausblenden1->isChecked());
    // The menu is back: its shortcuts, not the key handler, carry the function keys again.
    taste(Qt::Key_F3);
    EXPECT_FALSE(zug().Lok->Bedienung.Autopilot);
}

// Pixels of the cab picture that differ outside the windscreen.
int geaendertePixel(const QImage& vorher, const QImage& nachher, const QRect& windschutz) {
    int anzahl = 0;
    for (int y = 0; y < std::min(vorher.height(), nachher.height()); ++y)
        for (int x = 0; x < std::min(vorher.width(), nachher.width()); ++x)
            if (!windschutz.contains(x, y) && vorher.pixel(x, y) != nachher.pixel(x, y))
                ++anzahl;
    return anzahl;
}

TEST_F(FahrtTest, DerFuehrerstandErscheintMitDemAufgegleistenZugNurImFuehrerstandsblickUndFolgtDerFahrt) {
    // Large enough to show the cab, small enough for the software renderer.
    fenster().resize(320, 240 + fenster().menuBar()->height());
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RB 5912"));
    FuehrerstandAnzeige& fuehrerstand = fenster().fuehrerstand();
    const QRect flaeche = fenster().centralWidget()->rect();
    ASSERT_EQ(zug().ElementVorn, nullptr);
    EXPECT_TRUE(fuehrerstand.panel().fuehrerstand().StreckenblickAktiv());
    EXPECT_EQ(fenster().ansicht().geometry(), flaeche);

    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));
    EXPECT_TRUE(fuehrerstand.isVisible());
    EXPECT_EQ(fuehrerstand.geometry(), flaeche);
    EXPECT_FALSE(fuehrerstand.panel().fuehrerstand().StreckenblickAktiv());
    EXPECT_FALSE(fenster().menue().ReinerStreckenblick1->isChecked());
    const QRect windschutz = fuehrerstand.panel().fenster3D();
    EXPECT_EQ(fenster().ansicht().geometry(), windschutz);
    EXPECT_TRUE(flaeche.contains(windschutz) && windschutz != flaeche && !windschutz.isEmpty());
    // The desk below the windscreen is opaque, the windscreen lets the view through.
    const QImage stehend = fuehrerstand.panel().bild().copy();
    EXPECT_EQ(qAlpha(stehend.pixel(flaeche.width() / 2, flaeche.height() - 2)), 255);
    const QPoint linkeScheibe(windschutz.left() + windschutz.width() / 4, windschutz.center().y());
    EXPECT_EQ(qAlpha(stehend.pixel(linkeScheibe)), 0);

    ASSERT_TRUE(fahrenBis([&] { return zug().Halt.PlanhaltAktiv; }, 60));
    ASSERT_TRUE(abfahrbereitWarten());
    // The zoom key looks at the signal ahead while it is held.
    druecken(Qt::Key_Z);
    EXPECT_TRUE(betrieb().Kamera().signalZoomAktiv());
    loslassen(Qt::Key_Z);
    EXPECT_FALSE(betrieb().Kamera().signalZoomAktiv());
    ASSERT_TRUE(fahrenBis(
        [&] {
            aufschalten();
            return kmh() > 20;
        },
        120));
    EXPECT_GT(geaendertePixel(stehend, fuehrerstand.panel().bild(), windschutz), 0);

    // Outside, the route fills the window; back in the cab, the cab is there again.
    fenster().menue().BetrachterstandortAussenansicht1->trigger();
    bild();
    EXPECT_TRUE(fenster().menue().ReinerStreckenblick1->isChecked());
    EXPECT_EQ(fenster().ansicht().geometry(), flaeche);
    EXPECT_EQ(qAlpha(fuehrerstand.panel().bild().pixel(flaeche.width() / 2, flaeche.height() - 2)), 0);
    fenster().menue().BetrachterstandortFuehrerstand1->trigger();
    bild();
    EXPECT_FALSE(fenster().menue().ReinerStreckenblick1->isChecked());
    EXPECT_EQ(fenster().ansicht().geometry(), windschutz);
}

// The route alone or the cab over it is a choice only in the cab of a train on the track: back in the cab
// before the train is placed, the item stays as the viewing point left it, until the cab is chosen again
// once the train is there.
TEST_F(FahrtTest, DerReineStreckenblickIstNurImFuehrerstandDesAufgegleistenZugesWaehlbar) {
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RB 5912"));
    ASSERT_EQ(zug().ElementVorn, nullptr);
    Hauptmenue& menue = fenster().menue();
    QTimer::singleShot(0, [this] {
        TFormAuswahlMeinZug& wahl = programm->FormAuswahlMeinZug();
        ASSERT_TRUE(wahl.isVisible());
        wahl.StringGrid1->setCurrentCell(0, 0);
        QTest::mouseClick(wahl.BitBtnOK, Qt::LeftButton);
    });
    menue.BetrachterstandortStreckenpunkt1->trigger();
    ASSERT_TRUE(menue.BetrachterstandortStreckenpunkt1->isChecked());
    EXPECT_FALSE(menue.ReinerStreckenblick1->isEnabled());

    menue.BetrachterstandortFuehrerstand1->trigger();
    EXPECT_TRUE(menue.BetrachterstandortFuehrerstand1->isChecked());
    EXPECT_FALSE(menue.ReinerStreckenblick1->isEnabled());
    EXPECT_TRUE(menue.Autopilot1->isEnabled());
    bild();
    EXPECT_FALSE(menue.ReinerStreckenblick1->isEnabled());

    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));
    EXPECT_FALSE(fenster().fuehrerstand().panel().fuehrerstand().StreckenblickAktiv());
    EXPECT_FALSE(menue.ReinerStreckenblick1->isEnabled());
    menue.BetrachterstandortFuehrerstand1->trigger();
    EXPECT_TRUE(menue.ReinerStreckenblick1->isEnabled());
    EXPECT_FALSE(menue.ReinerStreckenblick1->isChecked());
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(FahrtTest, EinZugDerDieSimulationVerlaesstWirdEinmalBewertetUndDieFahrtGehtOhneIhnWeiter) {
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RB 5912"));
    // The autopilot takes the train to its destination, where it leaves the simulation.
    fenster().menue().Autopilot1->trigger();
    ASSERT_TRUE(zug().Lok->Bedienung.Autopilot);
    bool gezeigt = false;
    const auto bewertungSchliessen = [&] {
        TFormDiagramm& d = programm->FormDiagramm();
        if (!d.isVisible())
            return false;
        gezeigt = true;
        EXPECT_TRUE(fenster().menue().Pause1->isChecked());
        d.accept();
        return true;
    };
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, bewertungSchliessen);
    wache.start(0);
    for (int i = 0; i < 40 * 60 * kBildrate && betrieb().MeinZug(); ++i)
        bild();
    wache.stop();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(betrieb().MeinZug(), nullptr);
    // The sounds fell silent with it, and the camera stays where the train left it.
    EXPECT_EQ(spielendeKlaenge(programm->Sounds()), 0);
    const scene::Vec3 kamera = betrieb().Szene().camera().position(betrieb().Szene().root());
    // Without a driven train the cab is gone and the route fills the window.
    bild();
    EXPECT_EQ(spielendeKlaenge(programm->Sounds()), 0);
    const scene::Vec3 danach = betrieb().Szene().camera().position(betrieb().Szene().root());
    EXPECT_TRUE(danach.x == kamera.x && danach.y == kamera.y && danach.z == kamera.z);
    EXPECT_TRUE(fenster().fuehrerstand().panel().fuehrerstand().StreckenblickAktiv());
    EXPECT_EQ(fenster().ansicht().geometry(), fenster().centralWidget()->rect());
    EXPECT_FALSE(fenster().menue().Pause1->isChecked());
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
    const std::vector<std::string> zeilen = fahrtenschreiber();
    ASSERT_GE(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[zeilen.size() - 5], "#IF");
    EXPECT_EQ(zeilen[zeilen.size() - 2], "io");
    bild();
    // The windows of its ride went with it; its autopilot item, with no train left to switch, stays.
    EXPECT_FALSE(programm->Fahrtfenster().FormFahrtInfo().isVisible());
    EXPECT_FALSE(programm->Fahrtfenster().FormBuchfahrplan().isVisible());
    ASSERT_TRUE(fenster().menue().Autopilot1->isChecked());
    fenster().menue().Autopilot1->trigger();
    EXPECT_TRUE(fenster().menue().Autopilot1->isChecked());

    // Breaking off now asks, frees the trains and evaluates nothing more.
    dialoge.answerNextQuestion(true);
    fenster().menue().Stop1->trigger();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::KeineStrecke);
    EXPECT_EQ(fahrtenschreiber(), zeilen);
}

TEST_F(FahrtTest, DerBildfahrplanZeigtWaehrendDerFahrtDieZuegeUeberDerBahnhofslisteDerStrecke) {
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RB 5912"));
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));

    fenster().menue().Bildfahrplan1->trigger();
    TFormBildfahrplan& bildfahrplan = programm->FormBildfahrplan();
    ASSERT_TRUE(testing::warteBisSichtbar(bildfahrplan));
    ASSERT_EQ(bildfahrplan.ListBoxBifs->count(), 2);
    EXPECT_EQ(bildfahrplan.ListBoxBifs->item(0)->text(), "Altenau-Cronsdorf.bif");
    ASSERT_EQ(bildfahrplan.Stationen().size(), 3u);
    EXPECT_TRUE(dialoge.messages().empty());

    // The driven train's line, black as a passenger train's, leaves its first station at its departure and
    // reaches the next at its arrival (give or take the pixel a line's steps round to).
    const QImage diagramm = bildfahrplan.Diagramm->grab().toImage();
    const auto schwarzBei = [&](const std::string& bahnhof, TDateTime zeit) {
        const auto punkt =
            PunktBerechnen(bildfahrplan.Stationen(), bildfahrplan.Diagramm->Achsen(), bahnhof, zeit);
        for (int dy = -1; punkt && dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((diagramm.pixel(punkt->x + dx, punkt->y + dy) | 0xFF000000) == qRgb(0, 0, 0))
                    return true;
        return false;
    };
    ASSERT_GE(zug().Fahrplan.size(), 2u);
    EXPECT_TRUE(schwarzBei(zug().Fahrplan[0].Bahnhof, zug().Fahrplan[0].Abfahrt));
    EXPECT_TRUE(schwarzBei(zug().Fahrplan[1].Bahnhof, zug().Fahrplan[1].Ankunft));

    // The window stands beside the ride, which goes on unpaused.
    EXPECT_FALSE(fenster().menue().Pause1->isChecked());
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
    for (int i = 0; i < kBildrate; ++i)
        bild();
    bildfahrplan.update();
    EXPECT_TRUE(bildfahrplan.isVisible());
    bildfahrplan.close();
}

TEST_F(FahrtTest, EinNeuerFahrplanBeendetDieFahrtRaeumtDieZuegeUndLaedtDenGewaehltenFahrplan) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    const TFormBuchfahrplan& buchfahrplan = programm->Fahrtfenster().FormBuchfahrplan();
    EXPECT_TRUE(testing::zeigtBuchfahrplanVon(betrieb().Programmverzeichnis(), buchfahrplan, zug()));
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));

    bool bewertet = false;
    QTimer::singleShot(0, [&] {
        bewertet = programm->FormDiagramm().isVisible();
        programm->FormDiagramm().accept();
    });
    fenster().menue().Zeitraffer10x1->trigger();
    dialoge.answerNextQuestion(true);
    auswahl.antworten = {fahrplan()};
    fenster().menue().NeuenFahrplanStarten->trigger();
    EXPECT_TRUE(bewertet);
    EXPECT_FALSE(fenster().menue().Zeitraffer10x1->isChecked());
    EXPECT_FALSE(betrieb().Zeitraffer());
    EXPECT_EQ(dialoge.questions().back(), "Dieses Fahrplanszenario abbrechen?");
    EXPECT_TRUE(auswahl.antworten.empty());
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    EXPECT_FALSE(programm->fahrt().laeuft());
    ASSERT_NE(betrieb().Zuege(), nullptr);
    EXPECT_EQ(betrieb().Zuege()->Liste.size(), 9u);
    EXPECT_EQ(betrieb().MeinZug(), nullptr);
    // The exercise run of the next timetable is explained from its start again.
    EXPECT_EQ(betrieb().AssistentKm(), -1);
    // Every train of the scenario given up wrote its energy line as it left.
    TextFileReader energie(ordner.path() / "Temp" / "Energiebedarf.txt");
    int zeilen = 0;
    while (!energie.atEnd()) {
        energie.readLine();
        ++zeilen;
    }
    EXPECT_EQ(zeilen, 1 + 9);
    // The route stands as after it was read: no register taken.
    int belegt = 0;
    Simulation().StreckenNetzListe.FuerAlleElemente(
        [&](TStrElement& element) { belegt += element.Register && *element.Register != 0; });
    EXPECT_EQ(belegt, 0);

    // The next ride starts from the new timetable, with the new train's booklet before its first frame.
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 4801"));
    ASSERT_NE(betrieb().MeinZug(), nullptr);
    EXPECT_EQ(zug().Zugnummer, "4801");
    EXPECT_TRUE(testing::zeigtBuchfahrplanVon(betrieb().Programmverzeichnis(), buchfahrplan, zug()));
    EXPECT_FALSE(programm->FormDiagramm().Geschlossen);
}

TEST_F(FahrtTest, EinOffenesMenueHaeltDieSimulierteZeitAn) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    programm->taktgeber().setAktiv(true);
    const TDateTime versatz = Simulation().Zeitversatz;
    fenster().menue().Simulation1->popup(fenster().mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(fenster().menue().Simulation1->isVisible());
    EXPECT_FALSE(programm->taktgeber().aktiv());
    uhrzeit += 10.0 / kMinutenProTag;
    fenster().menue().Simulation1->hide();
    EXPECT_TRUE(programm->taktgeber().aktiv());
    EXPECT_NEAR((Simulation().Zeitversatz - versatz) * kMinutenProTag, 10.0, 1e-6);

    // Paused before, the ride stays paused after the menu.
    taste(Qt::Key_Escape);
    fenster().menue().Extras1->popup(fenster().mapToGlobal(QPoint(20, 20)));
    fenster().menue().Extras1->hide();
    EXPECT_FALSE(programm->taktgeber().aktiv());
}

TEST_F(FahrtTest, EineAbgebrocheneZugwahlStartetNichtsUndDieWahlZeigtDanachAlleKnoepfe) {
    TFormAuswahlMeinZug& wahl = programm->FormAuswahlMeinZug();
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(wahl.Label1->text().toStdString(), "Wählen Sie Ihren Zug aus: (Anfangszeit 5.47):");
        QTest::mouseClick(wahl.BitBtnAbbrechen, Qt::LeftButton);
    });
    fenster().menue().StartFenster1->trigger();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    EXPECT_FALSE(programm->fahrt().laeuft());
    EXPECT_EQ(betrieb().MeinZug(), nullptr);
    EXPECT_FALSE(wahl.BitBtnAnsicht->isHidden());
    EXPECT_FALSE(wahl.BitBtnLoeschen->isHidden());
}

// The tutorial start drives the exercise train at beginner level beside the assistant, whose page follows
// the run: each point of the line as it is passed, the 500 Hz indicator at Bergheim, and the vigilance
// lamp explained while it is lit and left again when the driver answers it.
TEST_F(FahrtTest, DerFahrschulAssistentFolgtDerUebungsfahrtAnDenPunktenDerStrecke) {
    fenster().menue().StartmitFahrschulAssistent1->trigger();
    programm->taktgeber().setAktiv(false);
    TFormAssistent& assistent = programm->FormAssistent();
    ASSERT_TRUE(assistent.isVisible());
    EXPECT_EQ(assistent.htmlLite1->source().fileName(), QStringLiteral("Assistent.htm"));
    EXPECT_EQ(assistent.Hauptfensterhandle, &fenster());
    ASSERT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
    EXPECT_EQ(zug().Zugnummer, "5912");
    EXPECT_TRUE(Simulation().Anfaenger);
    EXPECT_TRUE(fenster().menue().SchnellEinstieg1->isEnabled());
    EXPECT_FALSE(fenster().menue().StartmitFahrschulAssistent1->isEnabled());
    const QRect schirm = fenster().screen()->geometry();
    EXPECT_EQ(fenster().width(), schirm.width() - 290);
    EXPECT_EQ(assistent.geometry(), QRect(schirm.width() - 305, 0, 305, schirm.height()));
    // Small again: the ride checks the pages, not the picture, which software GL draws slowly.
    fenster().resize(128, 96);

    // Where each passage of the page stands, to tell from the viewer's position which one was jumped to.
    QScrollBar& lage = *assistent.htmlLite1->verticalScrollBar();
    std::map<int, std::string> passagen;
    for (const char* anker :
         {"Einleitung", "VorsignalBahnhof1", "HaltBahnhof1", "VorsignalBahnhof2", "VSigWiederholerBahnhof2",
          "ESigBahnhof2", "PlanhaltBahnhof2", "PZB500HzLeuchte", "Sifa-Lampe", "Sifa-Hupe"}) {
        assistent.htmlLite1->scrollToAnchor(QString::fromUtf8(anker));
        passagen[lage.value()] = anker;
    }
    ASSERT_EQ(passagen.size(), 10u);
    lage.setValue(0);
    assistent.Verlauf.clear();
    assistent.VerlaufIndex = 0;

    struct Sprung {
        std::string anker;
        float meter;
    };
    std::vector<Sprung> spruenge;
    std::size_t eintraege = 0;
    const auto aufzeichnen = [&] {
        if (assistent.Verlauf.size() == eintraege)
            return;
        eintraege = assistent.Verlauf.size();
        const auto passage = passagen.find(lage.value());
        spruenge.push_back(
            {passage == passagen.end() ? "?" : passage->second, zug().Bewegung.GefahreneMeter});
    };
    // Frames with the autopilot driving, the vigilance answered; every jump noted with its distance.
    const auto fahren = [&](auto bedingung, double sekunden) {
        return fahrenBis(
            [&] {
                aufzeichnen();
                return bedingung();
            },
            sekunden);
    };
    fenster().menue().Autopilot1->trigger();
    ASSERT_TRUE(fahren([&] { return zug().Bewegung.GefahreneMeter > 1500; }, 900));

    // Left to itself for a while, the vigilance lamp lights: its passage, then back where the page was.
    fenster().menue().Autopilot1->trigger();
    const int vorher = lage.value();
    for (int i = 0; i < 120 * kBildrate && !zug().Sicherung.SifaLicht; ++i)
        bild();
    ASSERT_TRUE(zug().Sicherung.SifaLicht);
    ASSERT_LT(zug().Bewegung.GefahreneMeter, 6000);
    EXPECT_EQ(passagen[lage.value()], "Sifa-Lampe");
    taste(Qt::Key_Space);
    bild();
    EXPECT_FALSE(zug().Sicherung.SifaLicht);
    EXPECT_EQ(lage.value(), vorher);
    eintraege = assistent.Verlauf.size();
    fenster().menue().Autopilot1->trigger();

    bool mit1000Hz = false;
    ASSERT_TRUE(fahren(
        [&] {
            if (zug().Bewegung.GefahreneMeter < 5000)
                mit1000Hz = zug().Sicherung.PZB1000HzMelder;
            return zug().Bewegung.GefahreneMeter > 9100;
        },
        900));

    std::vector<std::string> angesprungen;
    for (const Sprung& s : spruenge)
        angesprungen.push_back(s.anker);
    std::vector<std::string> erwartet = {"Einleitung", "VorsignalBahnhof1"};
    if (mit1000Hz)
        erwartet.push_back("HaltBahnhof1");
    for (const char* anker : {"VorsignalBahnhof2", "PZB500HzLeuchte", "VSigWiederholerBahnhof2",
                              "ESigBahnhof2", "PlanhaltBahnhof2"})
        erwartet.push_back(anker);
    EXPECT_EQ(angesprungen, erwartet);
    // A point fires in the frame that passes it: one frame's run at most beyond it.
    const std::map<std::string, float> punkte = {
        {"Einleitung", 0},           {"VorsignalBahnhof1", 4200},       {"HaltBahnhof1", 5000},
        {"VorsignalBahnhof2", 7400}, {"VSigWiederholerBahnhof2", 8550}, {"ESigBahnhof2", 8750},
        {"PlanhaltBahnhof2", 9000}};
    for (const Sprung& s : spruenge) {
        SCOPED_TRACE(s.anker);
        if (const auto punkt = punkte.find(s.anker); punkt != punkte.end()) {
            EXPECT_GE(s.meter, punkt->second);
            EXPECT_LT(s.meter, punkt->second + 15);
        } else {
            // The 500 Hz magnet before Bergheim's exit signal, while the train stops at the platform.
            EXPECT_GT(s.meter, 7400);
            EXPECT_LT(s.meter, 7600);
        }
    }
    EXPECT_FLOAT_EQ(betrieb().AssistentKm(), zug().Bewegung.GefahreneMeter);

    // Closed, the window comes back from the help menu, a quarter of the screen wide, with the German page.
    assistent.SpeedButton2->click();
    assistent.close();
    fenster().menue().SchnellEinstieg1->trigger();
    EXPECT_TRUE(assistent.isVisible());
    EXPECT_EQ(assistent.geometry(),
              QRect(schirm.width() * 3 / 4, 0, schirm.width() / 4 - 2, schirm.height()));
    EXPECT_EQ(assistent.htmlLite1->source().fileName(), QStringLiteral("Assistent.htm"));
}

// The protection's buttons lie on other keys in every preset layout; the window follows the layout chosen.
TEST_F(FahrtTest, DieSchutztastenFolgenDerGewaehltenAuslegung) {
    struct Taste {
        Qt::Key key;
        Qt::KeyboardModifiers modifikatoren;
    };
    struct Fall {
        int auslegung;
        Taste wachsam, frei;
    };
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    const TZugSicherung& s = zug().Sicherung;
    for (const Fall& fall : {
             Fall{0, {Qt::Key_Return, {}}, {Qt::Key_Comma, Qt::KeypadModifier}},
             Fall{1, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_1, {}}},
             Fall{2, {Qt::Key_Return, {}}, {Qt::Key_1, Qt::ShiftModifier}},
             Fall{3, {Qt::Key_Minus, {}}, {Qt::Key_Period, {}}},
         }) {
        SCOPED_TRACE(fall.auslegung);
        programm->einstellungen().Tastenbelegung = Auslegungen[std::size_t(fall.auslegung)];
        for (const Taste& t : {fall.wachsam, fall.frei})
            druecken(t.key, t.modifikatoren);
        EXPECT_TRUE(s.PZBWachsamGedrueckt);
        EXPECT_TRUE(s.PZBFreiGedrueckt);
        for (const Taste& t : {fall.wachsam, fall.frei})
            loslassen(t.key, t.modifikatoren);
        EXPECT_FALSE(s.PZBWachsamGedrueckt);
        EXPECT_FALSE(s.PZBFreiGedrueckt);
    }
}

// Sets the simulated clock to the driven train's first arrival, so that the next frame places it.
void zurAnkunftVorstellen() {
    Simulation().Zeitversatz = Now() - Simulation().MeinZug->Fahrplan.front().Ankunft;
}

// The lamp and needle functions of a cab, in the order of its file, as the binding keeps them: without the
// element that only marks the 3D window.
std::vector<std::int32_t> gebundeneFunktionen(const TFuehrerstand& stand) {
    std::vector<std::int32_t> funktionen;
    for (const auto& lampe : stand.Melder)
        if (lampe->FFunktion != FstFunktion::Fenster3D)
            funktionen.push_back(lampe->FFunktion);
    for (const auto& instrument : stand.Instrumente)
        funktionen.push_back(instrument->FZeigerFunktion1);
    return funktionen;
}

// At its first stop a timetable action puts a diesel at the head of the electric's train, while the user
// watches from outside with the autopilot on: the cab is bound again to the diesel's cab file, its
// sounds are the diesel's, the view is back in the cab, and the autopilot stays on.
TEST_F(FahrtTest, EineNeueLokAnDerSpitzeBindetDenFuehrerstandNeuUndHoltDenBlickInDenFuehrerstand) {
    const std::string e99 = "Fuehrerstaende\\Demo\\E99.fst";
    const std::string v90 = "Fuehrerstaende\\Demo\\V90.fst";
    ASSERT_NE(gebundeneFunktionen(FuehrerstandLaden(betrieb().Programmverzeichnis(), e99, nullptr)),
              gebundeneFunktionen(FuehrerstandLaden(betrieb().Programmverzeichnis(), v90, nullptr)));
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
    zurAnkunftVorstellen();
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 2));
    const Fuehrerstand& fuehrerstand = fenster().fuehrerstand().panel().fuehrerstand();
    const TFuehrerstandSounds& sounds = programm->Sounds();
    ASSERT_EQ(zug().Lok->Fuehrerstandsdatei, e99);
    EXPECT_EQ(gebundeneFunktionen(fuehrerstand.Stand()),
              gebundeneFunktionen(FuehrerstandLaden(betrieb().Programmverzeichnis(), e99, nullptr)));
    EXPECT_EQ(sounds.Slot(TSound::Leerlauf), nullptr);
    EXPECT_NE(sounds.Slot(TSound::SifaZwangsbremsung), nullptr);
    const std::size_t fahrzeuge = zug().Waggons.size();

    fenster().menue().BetrachterstandortAussenansicht1->trigger();
    fenster().menue().Autopilot1->trigger();
    ASSERT_TRUE(zug().Lok->Bedienung.Autopilot);
    bild();
    ASSERT_TRUE(fuehrerstand.StreckenblickAktiv());

    const auto zeile = std::size_t(std::max(zug().Halt.AktFahrplanZeile, 0));
    zug().Fahrplan[zeile].Aktionen = std::vector<TSpezialaktion>{{3, 0, "Loks\\Demo\\V90_001.lok"}};
    zug().AktionZeile = std::int32_t(zeile);
    bild();

    ASSERT_EQ(zug().Lok->Fuehrerstandsdatei, v90);
    EXPECT_EQ(zug().Waggons.size(), fahrzeuge + 1);
    EXPECT_EQ(gebundeneFunktionen(fuehrerstand.Stand()),
              gebundeneFunktionen(FuehrerstandLaden(betrieb().Programmverzeichnis(), v90, nullptr)));
    int nummern = 0;
    for (const auto& lampe : fuehrerstand.Stand().Melder)
        if (lampe->FFunktion == FstFunktion::LMTfzNummer) {
            EXPECT_EQ(lampe->Text(), zug().Lok->Baureihe + " " + zug().Lok->Betriebsnummer);
            ++nummern;
        }
    EXPECT_GT(nummern, 0);
    EXPECT_NE(sounds.Slot(TSound::Leerlauf), nullptr);
    EXPECT_EQ(sounds.Slot(TSound::SifaZwangsbremsung), nullptr);

    EXPECT_TRUE(fenster().menue().BetrachterstandortFuehrerstand1->isChecked());
    EXPECT_EQ(programm->fahrt().betrachterstandort(), Betrachterstandort::MeinFuehrerstand);
    EXPECT_FALSE(fenster().menue().ReinerStreckenblick1->isChecked());
    EXPECT_TRUE(fenster().menue().ReinerStreckenblick1->isEnabled());
    EXPECT_FALSE(fuehrerstand.StreckenblickAktiv());
    EXPECT_EQ(fenster().ansicht().geometry(), fenster().fuehrerstand().panel().fenster3D());
    EXPECT_TRUE(zug().Lok->Bedienung.Autopilot);
    EXPECT_TRUE(fenster().menue().Autopilot1->isChecked());

    // Bound once: the next frame keeps the streams.
    const SoundStream* leerlauf = sounds.Slot(TSound::Leerlauf);
    bild();
    EXPECT_EQ(zug().AktionZeile, -1);
    EXPECT_EQ(sounds.Slot(TSound::Leerlauf), leerlauf);
    EXPECT_TRUE(dialoge.messages().empty());
}

// The sounds follow the driven train while the view is its cab or on it from outside. Choosing a point
// of the route or another train silences every one of them, and the frames leave them silent there; back
// in the cab they play again.
TEST_F(FahrtTest, DieKlaengeSchweigenSobaldDerBlickDenEigenenZugVerlaesst) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
    zurAnkunftVorstellen();
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 2));
    TZug& mein = zug();
    const TFuehrerstandSounds& sounds = programm->Sounds();
    TFormAuswahlMeinZug& wahl = programm->FormAuswahlMeinZug();
    bild();
    EXPECT_GT(spielendeKlaenge(sounds), 0);
    fenster().menue().BetrachterstandortZugende1->trigger();
    bild();
    EXPECT_GT(spielendeKlaenge(sounds), 0);

    auswaehlen(fenster().menue().BetrachterstandortStreckenpunkt1, 0, wahl.BitBtnOK);
    ASSERT_TRUE(fenster().menue().BetrachterstandortStreckenpunkt1->isChecked());
    EXPECT_EQ(spielendeKlaenge(sounds), 0);
    bild();
    bild();
    EXPECT_EQ(betrieb().MeinZug(), &mein);
    EXPECT_EQ(spielendeKlaenge(sounds), 0);

    fenster().menue().BetrachterstandortFuehrerstand1->trigger();
    bild();
    EXPECT_GT(spielendeKlaenge(sounds), 0);

    // Another train, only watched: the driven train is given up, and its sounds with it.
    const auto& liste = betrieb().Zuege()->Liste;
    const auto anderer =
        std::find_if(liste.begin(), liste.end(), [&](const auto& z) { return z.get() != &mein; });
    ASSERT_NE(anderer, liste.end());
    auswaehlen(fenster().menue().AndererZug1, int(anderer - liste.begin()), wahl.BitBtnAnsicht);
    ASSERT_TRUE(fenster().menue().AndererZug1->isChecked());
    EXPECT_EQ(spielendeKlaenge(sounds), 0);
    bild();
    EXPECT_EQ(spielendeKlaenge(sounds), 0);
    EXPECT_TRUE(dialoge.messages().empty());
}

// The ride's start shows its booklet and its journey information; a pause says so in the frame-rate labels.
// Broken off while a time jump runs and the menu is hidden, the ride takes its windows with it, gives the
// menu back, leaves the view in place and unticks the jump, so that the next ride's first "Zeitsprung bis
// Abfahrt" starts one.
TEST_F(FahrtTest, EineAbgebrocheneFahrtNimmtIhreFensterMitUndGibtMenueUndZeitsprungZurueck) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    TFahrtfenster& fahrtfenster = programm->Fahrtfenster();
    EXPECT_TRUE(fahrtfenster.FormBuchfahrplan().isVisible());
    EXPECT_TRUE(fahrtfenster.FormFahrtInfo().isVisible());
    fenster().menue().Schummelfenster1->trigger();
    EXPECT_TRUE(fahrtfenster.FormSchummelfenster().isVisible());
    bild();
    fenster().menue().Pause1->trigger();
    ASSERT_TRUE(fenster().menue().Pause1->isChecked());
    EXPECT_EQ(fahrtfenster.FormFahrtInfo().LabelFramerate->text(), QStringLiteral("PAUSE"));
    EXPECT_EQ(fahrtfenster.FormSchummelfenster().LabelLast->text(), QStringLiteral("PAUSE"));
    fenster().menue().Pause1->trigger();

    fenster().menue().ZeitsprungbisAbfahrt1->trigger();
    ASSERT_TRUE(fenster().menue().ZeitsprungbisAbfahrt1->isChecked());
    ASSERT_TRUE(betrieb().Zeitsprung());
    fenster().menue().Menuausblenden1->trigger();
    ASSERT_FALSE(fenster().menuBar()->isVisible());
    abbrechen();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::KeineStrecke);
    EXPECT_FALSE(fahrtfenster.FormBuchfahrplan().isVisible());
    EXPECT_FALSE(fahrtfenster.FormFahrtInfo().isVisible());
    EXPECT_FALSE(fahrtfenster.FormSchummelfenster().isVisible());
    EXPECT_TRUE(fenster().menuBar()->isVisible());
    EXPECT_TRUE(fenster().ansicht().isVisible());
    EXPECT_FALSE(fenster().menue().ZeitsprungbisAbfahrt1->isChecked());
    EXPECT_FALSE(betrieb().Zeitsprung());

    auswahl.antworten = {strecke(), fahrplan()};
    fenster().menue().ffnen2->trigger();
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    EXPECT_TRUE(fahrtfenster.FormBuchfahrplan().isVisible());
    EXPECT_TRUE(fahrtfenster.FormFahrtInfo().isVisible());
    fenster().menue().ZeitsprungbisAbfahrt1->trigger();
    EXPECT_TRUE(fenster().menue().ZeitsprungbisAbfahrt1->isChecked());
    EXPECT_TRUE(betrieb().Zeitsprung());
}

// A driving record that cannot be made is a fault the program reports in its own error box, under its
// title; the ride runs all the same.
TEST_F(FahrtTest, EinFahrtenschreiberDerNichtAngelegtWerdenKannWirdUnterDemProgrammtitelGemeldet) {
    std::filesystem::create_directories(ordner.path() / "Temp" / "Fahrtenschreiber.txt");
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    ASSERT_EQ(dialoge.messages().size(), 1u);
    const auto& meldung = dialoge.messages()[0];
    EXPECT_EQ(meldung.title, "Tavo Fahrsimulator");
    EXPECT_EQ(meldung.icon, MessageIcon::Error);
    EXPECT_EQ(meldung.text.rfind("Der Fahrtenschreiber kann nicht angelegt werden", 0), 0u) << meldung.text;
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
    ASSERT_NE(betrieb().MeinZug(), nullptr);
    bild();
    EXPECT_EQ(dialoge.messages().size(), 1u);
}

// Printing the booklet while the ride is paused leaves it paused, and its clock loses none of the pause.
TEST_F(FahrtTest, DerDruckInDerPauseLaesstDiePauseUndDieUhr) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 5912"));
    const TDateTime versatz = Simulation().Zeitversatz;
    taste(Qt::Key_Escape);
    ASSERT_TRUE(fenster().menue().Pause1->isChecked());
    uhrzeit += 10.0 / kMinutenProTag;
    bool gedruckt = false;
    programm->Fahrtfenster().druckerWaehlen = [&](QPrinter&) {
        gedruckt = true;
        EXPECT_FALSE(fenster().menue().Pause1->isEnabled());
        uhrzeit += 1.0 / kMinutenProTag;
        return false;
    };
    fenster().menue().BuchfahrplanDrucken1->trigger();
    EXPECT_TRUE(gedruckt);
    EXPECT_TRUE(fenster().menue().Pause1->isChecked());
    EXPECT_TRUE(fenster().menue().Pause1->isEnabled());
    EXPECT_FALSE(programm->taktgeber().aktiv());
    uhrzeit += 1.0 / kMinutenProTag;
    taste(Qt::Key_Escape);
    EXPECT_FALSE(fenster().menue().Pause1->isChecked());
    EXPECT_NEAR((Simulation().Zeitversatz - versatz) * kMinutenProTag, 12.0, 1e-6);
}

// A ride of the exercise train broken off far down the line leaves no distance behind: after the route is
// opened again, the next ride of it is explained from its start.
TEST_F(FahrtTest, JedeFahrtDesUebungszugsWirdVonIhremAnfangAnErklaert) {
    TFormAssistent& assistent = programm->FormAssistent();
    assistent.show();
    ASSERT_TRUE(testing::warteBisSichtbar(assistent));
    QScrollBar& lage = *assistent.htmlLite1->verticalScrollBar();
    assistent.htmlLite1->scrollToAnchor(QStringLiteral("PlanhaltBahnhof2"));
    const int weiter = lage.value();
    assistent.htmlLite1->scrollToAnchor(QStringLiteral("Einleitung"));
    const int einleitung = lage.value();
    ASSERT_NE(weiter, einleitung);

    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RB 5912"));
    lage.setValue(weiter);
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));
    bild();
    EXPECT_EQ(lage.value(), einleitung);
    zug().Bewegung.GefahreneMeter = 6000;
    bild();
    ASSERT_FLOAT_EQ(betrieb().AssistentKm(), 6000);
    abbrechen();

    auswahl.antworten = {strecke(), fahrplan()};
    fenster().menue().ffnen2->trigger();
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RB 5912"));
    EXPECT_EQ(betrieb().AssistentKm(), -1);
    lage.setValue(weiter);
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));
    bild();
    EXPECT_EQ(lage.value(), einleitung);
}

// Watched from a point of the route when it ends its run, the driven train leaves without an evaluation,
// but its booklet, journey information and overlay go with it as from its cab; the evaluation comes when
// the ride is broken off, read from the driving record closed as the train left.
TEST_F(FahrtTest, VomStreckenpunktAusKommtDieBewertungErstMitDemAbbruch) {
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RB 5912"));
    TFahrtfenster& fahrtfenster = programm->Fahrtfenster();
    fenster().menue().Schummelfenster1->trigger();
    const std::vector<QWidget*> fensterDerFahrt = {
        &fahrtfenster.FormBuchfahrplan(), &fahrtfenster.FormFahrtInfo(), &fahrtfenster.FormSchummelfenster()};
    for (QWidget* w : fensterDerFahrt)
        ASSERT_TRUE(testing::warteBisSichtbar(*w)) << w->windowTitle().toStdString();
    ASSERT_TRUE(fahrenBis([&] { return zug().Halt.PlanhaltAktiv; }, 600));
    // Its first stop becomes its last: it ends its run there at its departure.
    zug().Fahrplan.resize(1);
    TFormAuswahlMeinZug& wahl = programm->FormAuswahlMeinZug();
    QTimer::singleShot(0, [&wahl] {
        ASSERT_TRUE(wahl.isVisible());
        wahl.StringGrid1->setCurrentCell(0, 0);
        QTest::mouseClick(wahl.BitBtnOK, Qt::LeftButton);
    });
    fenster().menue().BetrachterstandortStreckenpunkt1->trigger();
    ASSERT_TRUE(fenster().menue().BetrachterstandortStreckenpunkt1->isChecked());

    bool bewertet = false;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (programm->FormDiagramm().isVisible()) {
            bewertet = true;
            programm->FormDiagramm().accept();
        }
    });
    wache.start(0);
    for (int i = 0; i < 10 * 60 * kBildrate && betrieb().MeinZug(); ++i)
        bild();
    bild();
    wache.stop();
    ASSERT_EQ(betrieb().MeinZug(), nullptr);
    EXPECT_FALSE(bewertet);
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
    for (QWidget* w : fensterDerFahrt)
        EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
    const std::vector<std::string> zeilen = fahrtenschreiber();
    ASSERT_GE(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[zeilen.size() - 5], "#IF");
    EXPECT_EQ(zeilen[zeilen.size() - 2], "io");

    const Bewertung bewertung = abbrechen();
    EXPECT_EQ(bewertung.titel, "Ergebnis: RB 5912");
    EXPECT_FALSE(bewertung.nichtZuEnde);
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::KeineStrecke);
}

// The ways a driven train goes while the ride runs on without it.
enum class Abgang {
    VomStreckenpunktAusGesehen, // it ends its run while the driver watches from a point of the route
    NurAnsicht,                 // "&Anderer Zug...", "nur Ansicht": the driver only watches another train
    Geloescht,                  // "&Anderer Zug...", "Löschen" on the driven train
};

class OhneGefahrenenZug : public FahrtTest, public ::testing::WithParamInterface<Abgang> {};

// Once the driven train is gone, F7, F10 and Ctrl+F8 show nothing of it: the booklet and the overlay, which
// are all the train's, cannot be opened, and the journey information shows the running clock without any
// train value. A train taken over gives the booklet and the overlay back, with its own values.
TEST_P(OhneGefahrenenZug, ZeigenDieFensterDerFahrtNichtsMehrVonIhm) {
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RB 5912"));
    TFahrtfenster& fahrtfenster = programm->Fahrtfenster();
    TFormBuchfahrplan& buchfahrplan = fahrtfenster.FormBuchfahrplan();
    TFormFahrtInfo& info = fahrtfenster.FormFahrtInfo();
    TFormSchummelfenster& schummel = fahrtfenster.FormSchummelfenster();
    Hauptmenue& menue = fenster().menue();
    // The menu's shortcuts reach the main window's items while it is the active window.
    const auto aktivieren = [this] {
        fenster().activateWindow();
        return testing::warteBisAktiv(fenster());
    };
    ASSERT_TRUE(aktivieren());
    taste(Qt::Key_F8, Qt::ControlModifier);
    ASSERT_TRUE(testing::warteBisSichtbar(schummel));
    ASSERT_TRUE(fahrenBis([&] { return zug().Halt.PlanhaltAktiv; }, 600));
    bild();
    ASSERT_NE(info.Labelkm->text(), QStringLiteral("-km-"));
    ASSERT_FALSE(info.LabelAutopilot->text().isEmpty());
    ASSERT_FALSE(schummel.LabelNaechsterReisehalt->text().isEmpty());
    ASSERT_FALSE(buchfahrplan.LabelBrHLaenge->text().isEmpty());

    switch (GetParam()) {
    case Abgang::VomStreckenpunktAusGesehen:
        // Its first stop becomes its last: it ends its run there at its departure.
        zug().Fahrplan.resize(1);
        auswaehlen(menue.BetrachterstandortStreckenpunkt1, 0, programm->FormAuswahlMeinZug().BitBtnOK);
        for (int i = 0; i < 10 * 60 * kBildrate && betrieb().MeinZug(); ++i)
            bild();
        break;
    case Abgang::NurAnsicht:
        auswaehlen(menue.AndererZug1, zeileVon("4711"), programm->FormAuswahlMeinZug().BitBtnAnsicht);
        break;
    case Abgang::Geloescht:
        dialoge.answerNextQuestion(true);
        auswaehlen(menue.AndererZug1, zeileVon("5912"), programm->FormAuswahlMeinZug().BitBtnLoeschen);
        break;
    }
    ASSERT_EQ(betrieb().MeinZug(), nullptr);
    bild();

    ASSERT_TRUE(aktivieren());
    taste(Qt::Key_F7);
    taste(Qt::Key_F8, Qt::ControlModifier);
    // The journey information stays open where the train was given up in the choice; F10 would close it.
    if (!info.isVisible())
        taste(Qt::Key_F10);
    EXPECT_FALSE(buchfahrplan.isVisible());
    EXPECT_FALSE(schummel.isVisible());
    for (QAction* punkt :
         {menue.HilfefensterBuchfahrplan1, menue.BuchfahrplanDrucken1, menue.Schummelfenster1})
        EXPECT_FALSE(punkt->isEnabled()) << punkt->text().toStdString();
    ASSERT_TRUE(testing::warteBisSichtbar(info));
    const QString uhr = info.LabelUhr->text();
    for (int i = 0; i < 2 * kBildrate; ++i)
        bild();
    EXPECT_NE(info.LabelUhr->text(), uhr) << "the clock runs on";
    EXPECT_EQ(info.Labelkm->text().toStdString(), "-km-");
    for (const QLabel* feld :
         {info.LabelLandschaft, info.LabelFahrstufe, info.Labelgeschw, info.LabelDruckHll, info.LabelFbV,
          info.LabelAutopilot, info.LabelTueren, buchfahrplan.LabelBrHLaenge, schummel.Labelvmax,
          schummel.LabelvMAxAnk, schummel.LabelBschl, schummel.LabelNaechsterReisehalt,
          schummel.LabelZugfolgestelle, schummel.LabelZwangshalt, schummel.LabelAutopilot})
        EXPECT_TRUE(feld->text().isEmpty()) << feld->text().toStdString();
    EXPECT_TRUE(buchfahrplan.ImageBuchfahrplan->pixmap().isNull());
    EXPECT_TRUE(info.GradProgressSprit->isHidden());

    auswaehlen(menue.AndererZug1, zeileVon("4711"), programm->FormAuswahlMeinZug().BitBtnOK);
    ASSERT_NE(betrieb().MeinZug(), nullptr);
    EXPECT_EQ(betrieb().MeinZug()->Zugnummer, "4711");
    ASSERT_TRUE(aktivieren());
    taste(Qt::Key_F7);
    taste(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(testing::warteBisSichtbar(buchfahrplan));
    EXPECT_TRUE(testing::warteBisSichtbar(schummel));
    bild();
    EXPECT_FALSE(buchfahrplan.LabelBrHLaenge->text().isEmpty());
    EXPECT_FALSE(info.LabelAutopilot->text().isEmpty());
    EXPECT_TRUE(dialoge.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Abgaenge, OhneGefahrenenZug,
                         ::testing::Values(Abgang::VomStreckenpunktAusGesehen, Abgang::NurAnsicht,
                                           Abgang::Geloescht),
                         [](const ::testing::TestParamInfo<Abgang>& info) {
                             switch (info.param) {
                             case Abgang::VomStreckenpunktAusGesehen:
                                 return "VomStreckenpunktAusGesehen";
                             case Abgang::NurAnsicht:
                                 return "NurAnsicht";
                             case Abgang::Geloescht:
                                 return "Geloescht";
                             }
                             return "";
                         });

// Ending the program in the middle of a ride silences the cab at once, not when the process goes.
TEST_F(FahrtTest, BeendenMittenInDerFahrtLaesstDieKlaengeVerstummen) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
    zurAnkunftVorstellen();
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 2));
    bild();
    ASSERT_GT(spielendeKlaenge(programm->Sounds()), 0);

    dialoge.answerNextQuestion(false);
    EXPECT_FALSE(fenster().close());
    EXPECT_GT(spielendeKlaenge(programm->Sounds()), 0) << "no is no";
    dialoge.answerNextQuestion(true);
    EXPECT_TRUE(fenster().close());
    EXPECT_EQ(spielendeKlaenge(programm->Sounds()), 0);
}

} // namespace
} // namespace tavo

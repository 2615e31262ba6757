// A ride on the demo as its user drives it: the program's windows on the display, the route and timetable
// opened from the menu, the train chosen in the choice window, the train driven by key presses to its next
// station and the evaluation read from its window. The frames run on the test's clock.

#include "driving/Ansicht3D.h"
#include "driving/AuswahlMeinZug.h"
#include "driving/Fahrbetrieb.h"
#include "driving/FahrbetriebTestbett.h"
#include "driving/FormDiagramm.h"
#include "driving/FuehrerstandAnzeige.h"
#include "driving/Hauptfenster.h"
#include "driving/Programm.h"
#include "model/common/TavoKonstanten.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "model/vehicles/Bremsen.h"
#include "platform/TextFile.h"
#include "support/FesterZufall.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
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
        for (const auto& eintrag : std::filesystem::directory_iterator(testing::kDemoProgramm))
            if (eintrag.is_directory() && eintrag.path().filename() != "Temp")
                std::filesystem::copy(eintrag.path(), ordner.path() / eintrag.path().filename(),
                                      std::filesystem::copy_options::recursive);
        programm = std::make_unique<Programm>(ordner.path(), dokumente, schoner, &auswahl,
                                              [this] { return uhrzeit; });
        // Small: the rides check the driving, not the picture, which software GL draws slowly.
        fenster().resize(128, 96);
        fenster().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster()));
        // A fixed frame rate: the steps follow the test's clock, not the machine's speed.
        programm->einstellungen().RadioButtonHoechsteBildrate = false;
        programm->einstellungen().TrackBarBildrate = kBildrate;
        programm->einstellungen().TrackBarAusblenden = 200;

        auswahl.antworten = {strecke(), fahrplan()};
        fenster().ffnen2->trigger();
    }
    ~FahrtTest() override { programm.reset(); }

    THauptform& fenster() { return programm->Hauptform(); }
    Fahrbetrieb& betrieb() { return programm->fahrbetrieb(); }
    std::filesystem::path strecke() const { return ordner.path() / "Strecken" / "Demo" / "Demo.str"; }
    std::filesystem::path fahrplan() const { return ordner.path() / "Strecken" / "Demo" / "Demo.fpl"; }

    // Picks the level, then the train whose line begins with `zugname` in the choice window.
    void fahrtStarten(Stufe stufe, const QString& zugname) {
        QAction* stufen[] = {fenster().ProfiModus1, fenster().FortgeschrittenenModus1,
                             fenster().AnfaengerModus1};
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
        fenster().StartFenster1->trigger();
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
        fenster().Stop1->trigger();
        return gelesen;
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
    ASSERT_EQ(fenster().zustand(), Programmzustand::FahrplanGeladen);
    fahrtStarten(fall.stufe, QStringLiteral("RE 4711"));
    ASSERT_EQ(fenster().zustand(), Programmzustand::FahrtLaeuft);
    ASSERT_NE(betrieb().MeinZug(), nullptr);
    EXPECT_EQ(zeilenImFenster, 8);
    EXPECT_EQ(zug().Gattung + " " + zug().Zugnummer, "RE 4711");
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
    EXPECT_EQ(fenster().zustand(), Programmzustand::KeineStrecke);
    EXPECT_EQ(betrieb().Zuege(), nullptr);
    EXPECT_EQ(bewertung.titel, "Ergebnis: RE 4711");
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
    EXPECT_EQ(zeilen[1], "RE 4711");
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
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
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

TEST_F(FahrtTest, EinAbgelehnterAbbruchLaesstDieFahrtUndIhrePauseWieSieSind) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
    taste(Qt::Key_Escape);
    EXPECT_TRUE(fenster().Pause1->isChecked());
    dialoge.answerNextQuestion(false);
    fenster().Stop1->trigger();
    EXPECT_EQ(fenster().zustand(), Programmzustand::FahrtLaeuft);
    EXPECT_TRUE(fenster().Pause1->isChecked());
    EXPECT_NE(betrieb().MeinZug(), nullptr);
    EXPECT_FALSE(programm->FormDiagramm().Geschlossen);
}

TEST_F(FahrtTest, GehalteneTastenWirkenEinmalUndGeltenBeimFokusverlustAlsLosgelassen) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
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
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
    THauptform& f = fenster();
    f.Menuausblenden1->toggle();
    taste(Qt::Key_F2);
    EXPECT_TRUE(f.Pause1->isChecked());
    taste(Qt::Key_F2);
    EXPECT_FALSE(f.Pause1->isChecked());
    taste(Qt::Key_F3);
    EXPECT_TRUE(f.Autopilot1->isChecked());
    EXPECT_TRUE(zug().Lok->Bedienung.Autopilot);
    taste(Qt::Key_F3);
    EXPECT_FALSE(zug().Lok->Bedienung.Autopilot);
    taste(Qt::Key_F9);
    EXPECT_TRUE(betrieb().Zeitraffer());
    taste(Qt::Key_F6);
    EXPECT_FALSE(f.Menuausblenden1->isChecked());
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
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RE 4711"));
    FuehrerstandAnzeige& fuehrerstand = *fenster().Fuehrerstand;
    const QRect flaeche = fenster().centralWidget()->rect();
    ASSERT_EQ(zug().ElementVorn, nullptr);
    EXPECT_TRUE(fuehrerstand.panel().fuehrerstand().StreckenblickAktiv());
    EXPECT_EQ(fenster().DXDraw->geometry(), flaeche);

    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));
    EXPECT_TRUE(fuehrerstand.isVisible());
    EXPECT_EQ(fuehrerstand.geometry(), flaeche);
    EXPECT_FALSE(fuehrerstand.panel().fuehrerstand().StreckenblickAktiv());
    EXPECT_FALSE(fenster().ReinerStreckenblick1->isChecked());
    const QRect windschutz = fuehrerstand.panel().fenster3D();
    EXPECT_EQ(fenster().DXDraw->geometry(), windschutz);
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
    fenster().BetrachterstandortAussenansicht1->trigger();
    bild();
    EXPECT_TRUE(fenster().ReinerStreckenblick1->isChecked());
    EXPECT_EQ(fenster().DXDraw->geometry(), flaeche);
    EXPECT_EQ(qAlpha(fuehrerstand.panel().bild().pixel(flaeche.width() / 2, flaeche.height() - 2)), 0);
    fenster().BetrachterstandortFuehrerstand1->trigger();
    bild();
    EXPECT_FALSE(fenster().ReinerStreckenblick1->isChecked());
    EXPECT_EQ(fenster().DXDraw->geometry(), windschutz);
}

TEST_F(FahrtTest, EinZugDerDieSimulationVerlaesstWirdEinmalBewertetUndDieFahrtGehtOhneIhnWeiter) {
    fahrtStarten(Stufe::Anfaenger, QStringLiteral("RE 4711"));
    // The autopilot takes the train to its destination, where it leaves the simulation.
    fenster().Autopilot1->trigger();
    ASSERT_TRUE(zug().Lok->Bedienung.Autopilot);
    bool gezeigt = false;
    const auto bewertungSchliessen = [&] {
        TFormDiagramm& d = programm->FormDiagramm();
        if (!d.isVisible())
            return false;
        gezeigt = true;
        EXPECT_TRUE(fenster().Pause1->isChecked());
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
    // Without a driven train the cab is gone and the route fills the window.
    bild();
    EXPECT_TRUE(fenster().Fuehrerstand->panel().fuehrerstand().StreckenblickAktiv());
    EXPECT_EQ(fenster().DXDraw->geometry(), fenster().centralWidget()->rect());
    EXPECT_FALSE(fenster().Pause1->isChecked());
    EXPECT_EQ(fenster().zustand(), Programmzustand::FahrtLaeuft);
    const std::vector<std::string> zeilen = fahrtenschreiber();
    ASSERT_GE(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[zeilen.size() - 5], "#IF");
    EXPECT_EQ(zeilen[zeilen.size() - 2], "io");
    bild();

    // Breaking off now asks, frees the trains and evaluates nothing more.
    dialoge.answerNextQuestion(true);
    fenster().Stop1->trigger();
    EXPECT_EQ(fenster().zustand(), Programmzustand::KeineStrecke);
    EXPECT_EQ(fahrtenschreiber(), zeilen);
}

TEST_F(FahrtTest, EinNeuerFahrplanBeendetDieFahrtRaeumtDieZuegeUndLaedtDenGewaehltenFahrplan) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
    ASSERT_TRUE(fahrenBis([&] { return zug().ElementVorn != nullptr; }, 600));

    bool bewertet = false;
    QTimer::singleShot(0, [&] {
        bewertet = programm->FormDiagramm().isVisible();
        programm->FormDiagramm().accept();
    });
    fenster().Zeitraffer10x1->trigger();
    dialoge.answerNextQuestion(true);
    auswahl.antworten = {fahrplan()};
    fenster().NeuenFahrplanStarten->trigger();
    EXPECT_TRUE(bewertet);
    EXPECT_FALSE(fenster().Zeitraffer10x1->isChecked());
    EXPECT_FALSE(betrieb().Zeitraffer());
    EXPECT_EQ(dialoge.questions().back(), "Dieses Fahrplanszenario abbrechen?");
    EXPECT_TRUE(auswahl.antworten.empty());
    EXPECT_EQ(fenster().zustand(), Programmzustand::FahrplanGeladen);
    EXPECT_FALSE(fenster().FahrtLaeuft);
    ASSERT_NE(betrieb().Zuege(), nullptr);
    EXPECT_EQ(betrieb().Zuege()->Liste.size(), 8u);
    EXPECT_EQ(betrieb().MeinZug(), nullptr);
    // Every train of the scenario given up wrote its energy line as it left.
    TextFileReader energie(ordner.path() / "Temp" / "Energiebedarf.txt");
    int zeilen = 0;
    while (!energie.atEnd()) {
        energie.readLine();
        ++zeilen;
    }
    EXPECT_EQ(zeilen, 1 + 8);
    // The route stands as after it was read: no register taken.
    int belegt = 0;
    Simulation().StreckenNetzListe.FuerAlleElemente(
        [&](TStrElement& element) { belegt += element.Register && *element.Register != 0; });
    EXPECT_EQ(belegt, 0);

    // The next ride starts from the new timetable.
    fahrtStarten(Stufe::Profi, QStringLiteral("RB 4801"));
    ASSERT_NE(betrieb().MeinZug(), nullptr);
    EXPECT_EQ(zug().Zugnummer, "4801");
    EXPECT_FALSE(programm->FormDiagramm().Geschlossen);
}

TEST_F(FahrtTest, EinOffenesMenueHaeltDieSimulierteZeitAn) {
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
    programm->taktgeber().setAktiv(true);
    const TDateTime versatz = Simulation().Zeitversatz;
    fenster().Simulation1->popup(fenster().mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(fenster().Simulation1->isVisible());
    EXPECT_FALSE(programm->taktgeber().aktiv());
    uhrzeit += 10.0 / kMinutenProTag;
    fenster().Simulation1->hide();
    EXPECT_TRUE(programm->taktgeber().aktiv());
    EXPECT_NEAR((Simulation().Zeitversatz - versatz) * kMinutenProTag, 10.0, 1e-6);

    // Paused before, the ride stays paused after the menu.
    taste(Qt::Key_Escape);
    fenster().Extras1->popup(fenster().mapToGlobal(QPoint(20, 20)));
    fenster().Extras1->hide();
    EXPECT_FALSE(programm->taktgeber().aktiv());
}

TEST_F(FahrtTest, EineAbgebrocheneZugwahlStartetNichtsUndDieWahlZeigtDanachAlleKnoepfe) {
    TFormAuswahlMeinZug& wahl = programm->FormAuswahlMeinZug();
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(wahl.Label1->text().toStdString(), "Wählen Sie Ihren Zug aus: (Anfangszeit 6.00):");
        QTest::mouseClick(wahl.BitBtnAbbrechen, Qt::LeftButton);
    });
    fenster().StartFenster1->trigger();
    EXPECT_EQ(fenster().zustand(), Programmzustand::FahrplanGeladen);
    EXPECT_FALSE(fenster().FahrtLaeuft);
    EXPECT_EQ(betrieb().MeinZug(), nullptr);
    EXPECT_FALSE(wahl.BitBtnAnsicht->isHidden());
    EXPECT_FALSE(wahl.BitBtnLoeschen->isHidden());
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
    fahrtStarten(Stufe::Profi, QStringLiteral("RE 4711"));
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

} // namespace
} // namespace tavo

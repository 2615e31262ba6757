// The 3D view of the main window on the demo, under the X server, as a user meets it: the route and
// timetable opened from the menu, frames run, viewpoints chosen from the menu and its choice window, the
// mouse on the view, full screen and back. The pictures are kept as test artefacts
// (render_artefacts/hauptfenster_*.png).

#include "app/Programm.h"
#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/BuchfahrplanPruefung.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/ride/Fahrtfenster.h"
#include "driving/settings/Einstellungen.h"
#include "driving/view/Ansicht3D.h"
#include "driving/view/Kamera.h"
#include "editors/FahrplanEditor.h"
#include "model/common/TavoKonstanten.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"
#include "support/FesterZufall.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tavo {
namespace {

using testing::RecordingDialogs;
using testing::RecordingDocumentOpener;
using testing::RecordingScreenSaver;
using testing::TemporaryFolder;

void artefaktSichern(const QImage& bild, const std::string& name) {
    QDir().mkpath(QStringLiteral("render_artefacts"));
    bild.save(QString::fromStdString("render_artefacts/hauptfenster_" + name + ".png"));
}

int helligkeit(QColor c) {
    return (c.red() + c.green() + c.blue()) / 3;
}

// The mean brightness of the lower half, where the ground is.
double bodenhelligkeit(const QImage& bild) {
    double summe = 0;
    long anzahl = 0;
    for (int y = bild.height() / 2; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2, ++anzahl)
            summe += helligkeit(bild.pixelColor(x, y));
    return summe / double(anzahl);
}

bool nahe(QColor a, QColor b, int toleranz = 3) {
    return std::abs(a.red() - b.red()) <= toleranz && std::abs(a.green() - b.green()) <= toleranz &&
           std::abs(a.blue() - b.blue()) <= toleranz;
}

// The share of pixels in which two pictures of one size differ noticeably.
double unterschied(const QImage& a, const QImage& b) {
    long anders = 0, anzahl = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2, ++anzahl)
            anders += !nahe(a.pixelColor(x, y), b.pixelColor(x, y), 8);
    return double(anders) / double(anzahl);
}

class HauptfensterAnsichtTest : public ::testing::Test {
protected:
    HauptfensterAnsichtTest() {
        QApplication::setQuitOnLastWindowClosed(false);
        for (const auto& eintrag : std::filesystem::directory_iterator(testing::kDemoProgramm))
            if (eintrag.is_directory() && eintrag.path().filename() != "Temp")
                std::filesystem::copy(eintrag.path(), ordner.path() / eintrag.path().filename(),
                                      std::filesystem::copy_options::recursive);
    }
    ~HauptfensterAnsichtTest() override {
        programm.reset();
        Programmverzeichnis.clear();
    }

    void starten() {
        programm = std::make_unique<Programm>(ordner.path(), dokumente, schoner, &auswahl, nullptr, nullptr,
                                              FahrplanEditorAusfuehren);
        fenster().resize(800, 600 + fenster().menuBar()->sizeHint().height());
        fenster().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster()));
        // Clear air, so that the pictures repeat: the fog far off and fixed.
        werte().CheckBoxNebelAutomatisch = false;
        werte().TrackBarNebel = 12000;
    }
    THauptform& fenster() { return programm->Hauptform(); }
    Einstellungswerte& werte() { return programm->einstellungen(); }
    Fahrbetrieb& betrieb() { return programm->fahrbetrieb(); }
    Ansicht3D& ansicht() { return fenster().ansicht(); }

    void oeffnen(QAction* punkt) {
        auswahl.antworten = {ordner.path() / "Strecken" / "Demo" / "Demo.str",
                             ordner.path() / "Strecken" / "Demo" / "Demo.fpl"};
        punkt->trigger();
        ASSERT_TRUE(auswahl.antworten.empty());
        ASSERT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    }

    // What a ride's start does for the view: the menu of a ride, the 3D view shown, the clock at the
    // timetable's start. The frames are run by the test, not by the timer.
    void fahrtBeginnen() {
        programm->fahrt().setPhase(Fahrtphase::Faehrt);
        betrieb().UhrAufFahrplanbeginn();
        programm->taktgeber().setAktiv(false);
        for (int i = 0; i < 200 && !ansicht().isValid(); ++i)
            QTest::qWait(10);
        ASSERT_TRUE(ansicht().isValid());
    }

    void uhrStellen(int stunde, int minute = 0) {
        Simulation().Zeitversatz = Now() - (EncodeDate(2024, 6, 3) + EncodeTime(stunde, minute, 0));
    }

    // One frame, and the picture it drew.
    QImage bild(const std::string& artefakt) {
        betrieb().Bild();
        const QImage gezeichnet = ansicht().grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        artefaktSichern(gezeichnet, artefakt);
        return gezeichnet;
    }

    QColor hintergrund() {
        const scene::Colour c = betrieb().Szene().background;
        return QColor::fromRgbF(c.red, c.green, c.blue);
    }

    // Chooses `punkt` in the menu and answers its choice window with row `zeile` and `knopf`.
    void waehlen(QAction* punkt, int zeile, QPushButton* TFormAuswahlMeinZug::*knopf) {
        bool beantwortet = false;
        QTimer::singleShot(0, [&] {
            auto* fenster = qobject_cast<TFormAuswahlMeinZug*>(QApplication::activeModalWidget());
            if (!fenster)
                return;
            fenster->StringGrid1->setCurrentCell(zeile, 0);
            (fenster->*knopf)->click();
            beantwortet = true;
        });
        punkt->trigger();
        EXPECT_TRUE(beantwortet);
    }

    // Frames at noon until the timetable's first trains are on the track.
    std::vector<TZug*> aufgegleisteZuege() {
        uhrStellen(12);
        std::vector<TZug*> zuege;
        for (int i = 0; i < 20 && zuege.size() < 2; ++i) {
            betrieb().Bild();
            zuege.clear();
            for (const auto& zug : betrieb().Zuege()->Liste)
                if (zug->ElementVorn)
                    zuege.push_back(zug.get());
        }
        return zuege;
    }

    testing::FesterZufall zufall;
    TemporaryFolder ordner;
    RecordingDialogs dialoge;
    RecordingDocumentOpener dokumente;
    RecordingScreenSaver schoner;
    testing::SkriptDateiAuswahl auswahl;
    std::unique_ptr<Programm> programm;
};

TEST_F(HauptfensterAnsichtTest, DieAnsichtZeigtSichErstMitDerFahrtUndFuelltImStreckenblickDasFenster) {
    starten();
    EXPECT_FALSE(ansicht().isVisible());
    oeffnen(fenster().menue().ffnen2);
    EXPECT_FALSE(ansicht().isVisible());
    fahrtBeginnen();
    EXPECT_TRUE(ansicht().isVisible());
    EXPECT_EQ(ansicht().geometry(), fenster().centralWidget()->rect());
    fenster().resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(ansicht().geometry(), fenster().centralWidget()->rect());

    // The cab's rectangle for the view, in fractions of the client width, once the cab is shown.
    // A train not yet on the track leaves the route view; F4 ticks it, then shows the cab.
    TZug& zug = *betrieb().Zuege()->Liste.front();
    programm->Fahrtablauf().ZugUebernehmen(zug);
    EXPECT_TRUE(fenster().StreckenblickAktiv());
    fenster().menue().ReinerStreckenblick1->trigger();
    EXPECT_TRUE(fenster().StreckenblickAktiv());
    EXPECT_EQ(ansicht().geometry(), fenster().centralWidget()->rect());
    fenster().menue().ReinerStreckenblick1->trigger();
    EXPECT_FALSE(fenster().StreckenblickAktiv());
    const Fenster3DVerhaeltnis& v = fenster().fuehrerstand().panel().fuehrerstand().Fenster3DVerh();
    ASSERT_GT(v.Width, 0);
    EXPECT_EQ(fenster().Fenster3DVerh(), QRectF(v.Left, v.Top, v.Width, v.Height));
    const int W = fenster().centralWidget()->width();
    EXPECT_EQ(ansicht().geometry(),
              QRect(qRound(v.Left * W), qRound(v.Top * W), qRound(v.Width * W), qRound(v.Height * W)));
    EXPECT_EQ(ansicht().geometry(), fenster().fuehrerstand().panel().fenster3D());
    fenster().menue().ReinerStreckenblick1->trigger();
    EXPECT_EQ(ansicht().geometry(), fenster().centralWidget()->rect());

    // A double click on the view hides the menu, as one on the window does.
    QTest::mouseDClick(&ansicht(), Qt::LeftButton);
    EXPECT_FALSE(fenster().menuBar()->isVisible());
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(HauptfensterAnsichtTest, JederStandortZeigtMittagsHimmelUndBodenUndNachtsDunkel) {
    starten();
    oeffnen(fenster().menue().ffnen2);
    fahrtBeginnen();
    THauptform& f = fenster();
    std::vector<std::string> namen;
    for (const TStandort& standort : Simulation().StreckenNetzListe.Standorte)
        if (!standort.Name.empty())
            namen.push_back(standort.Name);
    ASSERT_GE(namen.size(), 2u);

    // The frame itself draws into the window.
    waehlen(f.menue().BetrachterstandortStreckenpunkt1, 0, &TFormAuswahlMeinZug::BitBtnOK);
    ASSERT_EQ(ansicht().statistik().triangles, 0u);
    betrieb().Bild();
    EXPECT_GT(ansicht().statistik().triangles, 1000u);
    EXPECT_GT(ansicht().statistik().drawCalls, 10u);

    QImage vorigerMittag;
    for (int zeile = 0; zeile < int(namen.size()); ++zeile) {
        SCOPED_TRACE(namen[std::size_t(zeile)]);
        waehlen(f.menue().BetrachterstandortStreckenpunkt1, zeile, &TFormAuswahlMeinZug::BitBtnOK);
        EXPECT_TRUE(f.menue().BetrachterstandortStreckenpunkt1->isChecked());
        EXPECT_EQ(programm->fahrt().betrachterstandort(), Betrachterstandort::Streckenpunkt);
        EXPECT_TRUE(f.menue().ReinerStreckenblick1->isChecked());
        EXPECT_FALSE(f.menue().ReinerStreckenblick1->isEnabled());
        EXPECT_FALSE(f.menue().Autopilot1->isEnabled());

        uhrStellen(12);
        const QImage mittag = bild("standort" + std::to_string(zeile) + "_mittag");
        const QColor himmel = hintergrund();
        // The top of the picture is sky, the ground below is lit.
        EXPECT_TRUE(nahe(mittag.pixelColor(mittag.width() / 2, 2), himmel));
        EXPECT_GT(helligkeit(himmel), 150);
        EXPECT_GT(bodenhelligkeit(mittag), 60);
        if (!vorigerMittag.isNull()) {
            EXPECT_GT(unterschied(mittag, vorigerMittag), 0.05);
        }
        vorigerMittag = mittag;

        uhrStellen(23, 30);
        const QImage nacht = bild("standort" + std::to_string(zeile) + "_nacht");
        EXPECT_TRUE(nahe(nacht.pixelColor(nacht.width() / 2, 2), hintergrund()));
        EXPECT_LT(helligkeit(hintergrund()), 40);
        EXPECT_LT(bodenhelligkeit(nacht), bodenhelligkeit(mittag) / 2);
    }
    // The choice window gives its buttons back for the other questions.
    EXPECT_FALSE(programm->FormAuswahlMeinZug().BitBtnAnsicht->isHidden());
    EXPECT_FALSE(programm->FormAuswahlMeinZug().BitBtnLoeschen->isHidden());

    // Cancelled: the viewpoint stays.
    waehlen(f.menue().BetrachterstandortStreckenpunkt1, 0, &TFormAuswahlMeinZug::BitBtnAbbrechen);
    EXPECT_TRUE(f.menue().BetrachterstandortStreckenpunkt1->isChecked());
    EXPECT_TRUE(dialoge.messages().empty());
}

// The driven train's cab looks along the track; the outside view turns about the train while a mouse
// button is held on the view.
TEST_F(HauptfensterAnsichtTest, AusDemFuehrerstandSiehtManDasGleisUndVonAussenDrehtDieMausDenBlick) {
    starten();
    oeffnen(fenster().menue().ffnen2);
    fahrtBeginnen();
    THauptform& f = fenster();
    // Without a driven train neither view can be chosen.
    f.menue().BetrachterstandortAussenansicht1->trigger();
    EXPECT_TRUE(f.menue().BetrachterstandortFuehrerstand1->isChecked());

    const std::vector<TZug*> zuege = aufgegleisteZuege();
    ASSERT_FALSE(zuege.empty());
    TZug& mein = *zuege.front();
    programm->Fahrtablauf().ZugUebernehmen(mein);
    f.menue().BetrachterstandortFuehrerstand1->trigger();
    EXPECT_FALSE(f.StreckenblickAktiv());
    EXPECT_TRUE(f.menue().ReinerStreckenblick1->isEnabled());
    const QImage fuehrerstand = bild("fuehrerstand_mittag");
    EXPECT_TRUE(nahe(fuehrerstand.pixelColor(fuehrerstand.width() / 2, 2), hintergrund()));
    // Ballast and rails run away below the middle of the picture: grey.
    const QColor gleis = fuehrerstand.pixelColor(fuehrerstand.width() / 2, fuehrerstand.height() * 7 / 8);
    EXPECT_LT(std::abs(gleis.red() - gleis.green()), 25);
    EXPECT_LT(std::abs(gleis.green() - gleis.blue()), 30);

    f.menue().BetrachterstandortAussenansicht1->trigger();
    EXPECT_TRUE(f.menue().BetrachterstandortAussenansicht1->isChecked());
    EXPECT_TRUE(f.StreckenblickAktiv());
    EXPECT_FALSE(f.menue().ReinerStreckenblick1->isEnabled());
    EXPECT_TRUE(f.menue().Autopilot1->isEnabled());
    EXPECT_EQ(ansicht().geometry(), f.centralWidget()->rect());
    const QImage aussen = bild("aussen_mittag");
    EXPECT_GT(unterschied(aussen, fuehrerstand.scaled(aussen.size())), 0.2);

    const float winkel = betrieb().Kamera().OrbitWinkel;
    QTest::mousePress(&ansicht(), Qt::LeftButton);
    bild("aussen_gedreht");
    bild("aussen_gedreht");
    const float gedreht = betrieb().Kamera().OrbitWinkel;
    EXPECT_LT(gedreht, winkel - 0.1f);
    QTest::mouseRelease(&ansicht(), Qt::LeftButton);
    const QImage losgelassen = bild("aussen_losgelassen");
    EXPECT_FLOAT_EQ(betrieb().Kamera().OrbitWinkel, gedreht);
    EXPECT_GT(unterschied(losgelassen, aussen), 0.05);

    // The right button turns the other way.
    QTest::mousePress(&ansicht(), Qt::RightButton);
    bild("aussen_zurueck");
    QTest::mouseRelease(&ansicht(), Qt::RightButton);
    EXPECT_GT(betrieb().Kamera().OrbitWinkel, gedreht);

    f.menue().BetrachterstandortZugende1->trigger();
    EXPECT_TRUE(f.menue().BetrachterstandortZugende1->isChecked());
    EXPECT_EQ(programm->fahrt().betrachterstandort(), Betrachterstandort::AussenansichtZugende);
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(HauptfensterAnsichtTest, EinAndererZugWirdAngesehenUebernommenOderGeloescht) {
    starten();
    oeffnen(fenster().menue().ffnen2);
    fahrtBeginnen();
    THauptform& f = fenster();
    const std::vector<TZug*> zuege = aufgegleisteZuege();
    ASSERT_GE(zuege.size(), 2u);
    TZug& mein = *zuege[0];
    TZug& anderer = *zuege[1];
    const auto zeileVon = [&](const TZug& zug) {
        const auto& liste = betrieb().Zuege()->Liste;
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (liste[i].get() == &zug)
                return int(i);
        return -1;
    };
    betrieb().setMeinZug(&mein);
    mein.Lok->Bedienung.Autopilot = false;

    // Only watched: the driven train is given up to the autopilot.
    waehlen(f.menue().AndererZug1, zeileVon(anderer), &TFormAuswahlMeinZug::BitBtnAnsicht);
    EXPECT_TRUE(f.menue().AndererZug1->isChecked());
    EXPECT_EQ(betrieb().MeinZug(), nullptr);
    EXPECT_TRUE(mein.Lok->Bedienung.Autopilot);
    EXPECT_FALSE(f.menue().Autopilot1->isEnabled());
    EXPECT_FALSE(f.menue().ReinerStreckenblick1->isEnabled());
    bild("anderer_zug");
    const std::optional<Kamerastellung> kabine = FuehrerstandBlick(*anderer.Lok, betrieb().Szene().root());
    ASSERT_TRUE(kabine.has_value());
    const scene::Vec3 kamera = betrieb().Szene().camera().position(betrieb().Szene().root());
    EXPECT_LT(scene::length(kamera - kabine->Position), 1.0);

    // Taken over: the other train is driven, from its cab, with its booklet.
    waehlen(f.menue().AndererZug1, zeileVon(anderer), &TFormAuswahlMeinZug::BitBtnOK);
    EXPECT_EQ(betrieb().MeinZug(), &anderer);
    EXPECT_TRUE(testing::zeigtBuchfahrplanVon(programm->Fahrtfenster().FormBuchfahrplan(), anderer));
    EXPECT_FALSE(anderer.Lok->Bedienung.Autopilot);
    EXPECT_TRUE(f.menue().BetrachterstandortFuehrerstand1->isChecked());
    EXPECT_EQ(programm->fahrt().betrachterstandort(), Betrachterstandort::MeinFuehrerstand);
    EXPECT_TRUE(f.menue().Autopilot1->isEnabled());
    EXPECT_TRUE(f.menue().ReinerStreckenblick1->isEnabled());
    EXPECT_FALSE(f.menue().Autopilot1->isChecked());

    // Cancelled: nothing changes.
    waehlen(f.menue().AndererZug1, zeileVon(anderer), &TFormAuswahlMeinZug::BitBtnAbbrechen);
    EXPECT_TRUE(f.menue().BetrachterstandortFuehrerstand1->isChecked());
    EXPECT_EQ(betrieb().MeinZug(), &anderer);

    // Deleted after the question: the driven train goes, the view stays where it was.
    dialoge.answerNextQuestion(true);
    waehlen(f.menue().AndererZug1, zeileVon(anderer), &TFormAuswahlMeinZug::BitBtnLoeschen);
    EXPECT_EQ(dialoge.questions().size(), 1u);
    EXPECT_TRUE(anderer.Betriebsende.EntfernenMarkiert);
    EXPECT_EQ(betrieb().MeinZug(), nullptr);
    EXPECT_TRUE(f.menue().BetrachterstandortFuehrerstand1->isChecked());
    bild("nach_loeschen");
    EXPECT_EQ(zeileVon(anderer), -1);
}

// Full screen fills the screen and draws at the chosen display mode's size; opening in a window brings
// the window's bounds and the view's own size back.
TEST_F(HauptfensterAnsichtTest, VollbildZeichnetInDerGroesseDesAnzeigemodusUndZurueckImFenster) {
    starten();
    THauptform& f = fenster();
    const QRect fensterVorher = f.geometry();
    int modus720 = -1;
    for (const Bildschirmmodus& modus : BildschirmModiDerSchirme())
        if (modus.breite == 1280 && modus.hoehe == 720)
            modus720 = modus.nummer;
    ASSERT_GE(modus720, 0) << "the test's screen offers 1280x720";
    werte().CheckBoxDisplay = true;
    werte().ComboBoxDisplay = modus720;

    oeffnen(f.menue().ffnenimVollbildmodus1);
    EXPECT_TRUE(f.isFullScreen());
    EXPECT_FALSE(f.menue().StartmitFahrschulAssistent1->isEnabled());
    EXPECT_EQ(ansicht().bildgroesse(), QSize(1280, 720));
    fahrtBeginnen();
    QTRY_COMPARE(f.geometry(), f.screen()->geometry());
    // The height kept at 4:3 of the width in a window does not fight the screen's shape.
    QTest::qWait(200);
    EXPECT_EQ(f.geometry(), f.screen()->geometry());
    EXPECT_EQ(ansicht().geometry(), f.centralWidget()->rect());
    waehlen(f.menue().BetrachterstandortStreckenpunkt1, 0, &TFormAuswahlMeinZug::BitBtnOK);
    uhrStellen(12);
    const QImage vollbild = bild("vollbild");
    EXPECT_EQ(vollbild.size(), ansicht().size() * ansicht().devicePixelRatio());
    EXPECT_TRUE(nahe(vollbild.pixelColor(vollbild.width() / 2, 2), hintergrund()));
    EXPECT_GT(bodenhelligkeit(vollbild), 60);
    EXPECT_TRUE(ansicht().isValid());

    // The ride broken off, the route opened in a window.
    programm->fahrt().setPhase(Fahrtphase::KeineStrecke);
    oeffnen(f.menue().ffnen2);
    EXPECT_FALSE(f.isFullScreen());
    QTRY_COMPARE(f.geometry(), fensterVorher);
    EXPECT_EQ(ansicht().bildgroesse(), ansicht().size() * ansicht().devicePixelRatio());
    fahrtBeginnen();
    waehlen(f.menue().BetrachterstandortStreckenpunkt1, 0, &TFormAuswahlMeinZug::BitBtnOK);
    const QImage fenster = bild("zurueck_im_fenster");
    EXPECT_EQ(fenster.size(), ansicht().size() * ansicht().devicePixelRatio());
    EXPECT_TRUE(nahe(fenster.pixelColor(fenster.width() / 2, 2), hintergrund()));
    EXPECT_TRUE(dialoge.messages().empty());
}

// Without "Auflösung verstellen (Vollbild)" the view draws at the screen's own size.
TEST_F(HauptfensterAnsichtTest, VollbildOhneAnzeigemodusBleibtBeiDerGroesseDesBildschirms) {
    starten();
    werte().CheckBoxDisplay = false;
    werte().ComboBoxDisplay = 3;
    oeffnen(fenster().menue().ffnenimVollbildmodus1);
    EXPECT_TRUE(fenster().isFullScreen());
    EXPECT_EQ(ansicht().bildgroesse(), ansicht().size() * ansicht().devicePixelRatio());
}

// The timetable editor works on the loaded timetable, under its name.
TEST_F(HauptfensterAnsichtTest, DerFahrplaneditorZeigtDenGeladenenFahrplan) {
    starten();
    oeffnen(fenster().menue().ffnen2);
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TFormFahrplanEditor*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        gesehen = true;
        EXPECT_EQ(editor->Zuege, betrieb().Zuege());
        EXPECT_EQ(editor->StringGridZuege->rowCount(), static_cast<int>(betrieb().Zuege()->Liste.size()));
        EXPECT_EQ(editor->FahrplanDatei, betrieb().Fahrplandatei());
        editor->BitBtnSchliessen->click();
    });
    fenster().menue().Bearbeiten1->trigger();
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(dialoge.messages().empty());
}

} // namespace
} // namespace tavo

// The journey-information window and the information overlay during a ride on the demo: opened from the
// main window's menu, written by every frame with the driven train's values, closed by their keys and
// buttons.

#include "driving/ride/Fahrtfenster.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "driving/keys/TastaturBelegungFenster.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/mainwindow/Menueaktionen.h"
#include "driving/ride/AbfahrtLampe.h"
#include "driving/ride/BuchfahrplanPruefung.h"
#include "driving/ride/FahrtinfoFenster.h"
#include "driving/ride/FahrtinfoTexte.h"
#include "driving/ride/FormZugDebug.h"
#include "driving/ride/HilfsfensterBuchfahrplan.h"
#include "driving/ride/Schummelfenster.h"
#include "model/train/Zug.h"
#include "platform/QtDesktop.h"
#include "support/PdfDatei.h"
#include "support/QtWarten.h"
#include "support/RecordingDesktop.h"
#include "widgets/BuchfahrplanBild.h"
#include "widgets/GradProgress.h"
#include "widgets/LabelQVLink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace tavo {
namespace {

using testing::FahrbetriebTestbett;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

class FahrtfensterTest : public ::testing::Test {
protected:
    FahrtfensterTest() {
        Simulation().Dezimaltrenner = ',';
        t.fahrt.setPhase(Fahrtphase::Faehrt);
    }

    // The train becomes the driven one, which the windows of the ride follow.
    void ZugUebernehmen(TZug& zug) {
        t.betrieb->setMeinZug(&zug);
        t.fahrt.zugUebernommen(zug);
    }

    // One frame, whose news the windows get.
    void bild(double ms = 500) {
        t.bild(ms);
        fenster.bildAngezeigt(t.beobachter.anzeigen);
    }
    template <typename Bedingung> bool laufenBis(Bedingung fertig, int hoechstens = 20'000) {
        for (int i = 0; i < hoechstens; ++i) {
            if (fertig())
                return true;
            bild();
        }
        return false;
    }

    // The demo's first train driven on autopilot, its driving record written.
    TZug& fahrtBeginnen() {
        EXPECT_TRUE(t.demoOeffnen());
        TZug& mein = *t.betrieb->Zuege()->Liste.front();
        ZugUebernehmen(mein);
        mein.Lok->Bedienung.Autopilot = true;
        mein.Aufzeichnen = true;
        t.simulation.Fahrtenschreiber.Starten(t.simulation.Programmverzeichnis, mein);
        t.betrieb->UhrAufFahrplanbeginn();
        return mein;
    }

    ::testing::AssertionResult zeigtBuchfahrplanVon(const TZug& zug) {
        return testing::zeigtBuchfahrplanVon(t.simulation.Programmverzeichnis, fenster.FormBuchfahrplan(),
                                             zug);
    }

    TFormFahrtInfo& info() { return fenster.FormFahrtInfo(); }
    TFormSchummelfenster& schummel() { return fenster.FormSchummelfenster(); }

    QtBuchfahrplanzeichner buchfahrplaene;
    FahrbetriebTestbett t{&buchfahrplaene};
    testing::RecordingDocumentOpener dokumente;
    testing::RecordingScreenSaver schoner;
    THauptform haupt{t.simulation.Programmverzeichnis, t.einstellungen, t.fahrt, schoner, nullptr};
    TFahrtfenster fenster{
        {AktionenFuerFahrtfenster(haupt.menue()), haupt, t.fahrt, *t.betrieb, t.einstellungen, dokumente}};
    // The main window hears the ride first, as in the program.
    Anmeldung hauptAnmeldung = t.fahrt.anmelden(haupt);
    Anmeldung fensterAnmeldung = t.fahrt.anmelden(fenster);
};

TEST_F(FahrtfensterTest, DieFensterZeigenDenGefahrenenZugWaehrendDerFahrt) {
    TZug& mein = fahrtBeginnen();
    haupt.menue().Schummelfenster1->trigger();
    ASSERT_TRUE(info().isVisible());
    ASSERT_TRUE(schummel().isVisible());

    ASSERT_TRUE(laufenBis([&] { return mein.Bewegung.Geschwindigkeit * 3.6 > 30; }));
    for (int i = 0; i < 5; ++i, bild()) {
        const int kmh = int(std::lround(mein.Bewegung.Geschwindigkeit * 3.6));
        EXPECT_TRUE(info().Labelgeschw->text().startsWith(QStringLiteral("v = %1 km/h").arg(kmh)));
        EXPECT_EQ(info().Labelkm->text(), QStringLiteral("  km %1  ")
                                              .arg(mein.Bewegung.Streckenkilometer / 1000, 0, 'f', 1)
                                              .replace('.', ','));
        EXPECT_EQ(info().LabelUhr->text(), q(TimeToStr(t.betrieb->Simulationszeit())));
        EXPECT_EQ(info().LabelAutopilot->text(), QStringLiteral("Autopilot an"));
        EXPECT_EQ(schummel().Labelvmax->text(),
                  QStringLiteral("%1 km/h").arg(mein.Bewegung.ErlaubteGeschwindigkeit));
        EXPECT_TRUE(schummel().LabelvMAxAnk->text().startsWith(
            mein.Vorschau.Zielgeschwindigkeit < 0
                ? QStringLiteral("- km/h")
                : QStringLiteral("%1 km/h").arg(mein.Vorschau.Zielgeschwindigkeit)));
        EXPECT_EQ(schummel().LabelZugfolgestelle->text(), q(mein.Bewegung.NaechstesSignalName));
        EXPECT_EQ(schummel().LabelZwangshalt->text(), QString());
    }

    // At the next scheduled stop the overlay names the stop.
    ASSERT_TRUE(laufenBis([&] { return mein.Halt.PlanhaltAktiv; }));
    bild();
    EXPECT_TRUE(info().Labelgeschw->text().startsWith(QStringLiteral("v = 0 km/h, AFB: ")));
    if (mein.Reisezug)
        EXPECT_TRUE(schummel().LabelNaechsterReisehalt->text().startsWith(QStringLiteral("Planhalt in ")))
            << schummel().LabelNaechsterReisehalt->text().toStdString() << " " << mein.Halt.HaltZeile;
    else
        EXPECT_EQ(schummel().LabelNaechsterReisehalt->text(), QStringLiteral("Nur bei Reisezug möglich"));

    // The menu items close what they opened.
    haupt.menue().HilfefensterFahrtinfos1->trigger();
    haupt.menue().Schummelfenster1->trigger();
    EXPECT_FALSE(info().isVisible());
    EXPECT_FALSE(schummel().isVisible());

    Simulation().Fahrtenschreiber.Abschliessen(mein);
    std::ifstream datei(t.programm.path() / "Temp" / "Fahrtenschreiber.txt", std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
    EXPECT_NE(inhalt.find("Schummel-Info"), std::string::npos);
}

// The clock runs in the window with no train driven, which leaves the train's labels alone.
TEST_F(FahrtfensterTest, OhneGefahrenenZugLaeuftNurDieUhr) {
    ASSERT_TRUE(t.demoOeffnen());
    t.betrieb->UhrAufFahrplanbeginn();
    info().Labelgeschw->setText(QStringLiteral("vorher"));
    bild();
    EXPECT_EQ(info().LabelUhr->text(), q(TimeToStr(t.betrieb->Simulationszeit())));
    EXPECT_EQ(info().Labelgeschw->text(), QStringLiteral("vorher"));
}

// A used-up supply and the passing door states leave the gauge and the door label as they were.
TEST_F(FahrtfensterTest, TreibstoffanzeigerUndTuerenBehaltenIhrenStandWennDerZugKeinenNennt) {
    FahrtinfoTexte texte;
    texte.Sprit = 40;
    texte.Tueren = "Türen: Offen";
    info().TexteZeigen(texte);
    texte.Sprit = -20;
    texte.Tueren.reset();
    info().TexteZeigen(texte);
    EXPECT_EQ(info().GradProgressSprit->Position(), 40);
    EXPECT_EQ(info().LabelTueren->text(), QStringLiteral("Türen: Offen"));
    texte.Sprit.reset();
    info().TexteZeigen(texte);
    EXPECT_EQ(info().GradProgressSprit->Position(), 40);
    texte.Sprit = 130;
    info().TexteZeigen(texte);
    EXPECT_EQ(info().GradProgressSprit->Position(), 100);
}

TEST_F(FahrtfensterTest, F6SchliesstDasInfofensterAndereTastenLassenEsOffen) {
    ASSERT_TRUE(testing::warteBisSichtbar(info()));
    QTest::keyClick(&info(), Qt::Key_A);
    EXPECT_TRUE(info().isVisible());
    QTest::keyClick(&info(), Qt::Key_F6);
    EXPECT_FALSE(info().isVisible());
    haupt.menue().HilfefensterFahrtinfos1->trigger();
    EXPECT_TRUE(info().isVisible());
}

TEST_F(FahrtfensterTest, DasSchummelfensterFolgtDerMausUndBleibtAufDemBildschirm) {
    haupt.menue().Schummelfenster1->trigger();
    TFormSchummelfenster& s = schummel();
    ASSERT_TRUE(testing::warteBisSichtbar(s));
    EXPECT_EQ(s.size(), QSize(766, 49));
    EXPECT_EQ(s.pos(), QPoint(0, 0));
    const QRect schirm = s.screen()->geometry();

    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mouseMove(&s, QPoint(120, 50));
    EXPECT_EQ(s.pos(), QPoint(20, 30));
    // Past the top left corner, then past the bottom right one: stopped at the edges.
    QTest::mouseMove(&s, QPoint(-500, -500));
    EXPECT_EQ(s.pos(), QPoint(0, 0));
    QTest::mouseMove(&s, QPoint(100 + schirm.width() * 2, 20 + schirm.height() * 2));
    EXPECT_EQ(s.pos(), QPoint(schirm.width() - 766, schirm.height() - 49));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(100, 20));

    // The close button shows its pressed look while held and closes the window when released over it.
    QTest::mousePress(s.Image1, Qt::LeftButton, {}, QPoint(8, 7));
    EXPECT_TRUE(s.Image1->isHidden());
    EXPECT_TRUE(s.isVisible());
    QTest::mouseRelease(s.Image2, Qt::LeftButton, {}, QPoint(8, 7));
    EXPECT_FALSE(s.Image1->isHidden());
    EXPECT_FALSE(s.isVisible());
}

void rad(QWidget* ziel, int schritt) {
    QWheelEvent ereignis(QPointF(10, 10), ziel->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, schritt),
                         Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ziel, &ereignis);
}

TEST_F(FahrtfensterTest, DerBuchfahrplanDesGefahrenenZugsWirdGezeigtGedrucktUndGespeichert) {
    TZug& mein = fahrtBeginnen();
    TFormBuchfahrplan& b = fenster.FormBuchfahrplan();
    const QImage datei(
        QString::fromStdString(BuchfahrplanDatei(t.simulation.Programmverzeichnis, mein).string()));
    ASSERT_FALSE(datei.isNull());
    EXPECT_TRUE(zeigtBuchfahrplanVon(mein));

    ASSERT_TRUE(testing::warteBisSichtbar(b));
    b.resize(300, 150);
    QScrollBar* senkrecht = b.ScrollBoxFahrplan->verticalScrollBar();
    ASSERT_GT(senkrecht->maximum(), 100);
    senkrecht->setValue(100);
    rad(b.ScrollBoxFahrplan->viewport(), -120);
    EXPECT_EQ(senkrecht->value(), 124);
    rad(b.ScrollBoxFahrplan->viewport(), 240);
    EXPECT_EQ(senkrecht->value(), 76);
    QTest::keyClick(&b, Qt::Key_F6);
    EXPECT_FALSE(b.isVisible());

    // Printed on one page, the ride paused only meanwhile; a cancelled print dialog prints nothing.
    const std::filesystem::path pdf = t.programm.path() / "Buchfahrplan.pdf";
    bool pausiert = false;
    fenster.druckerWaehlen = [&](QPrinter& drucker) {
        pausiert = haupt.menue().Pause1->isChecked() && !haupt.menue().Pause1->isEnabled();
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    haupt.menue().BuchfahrplanDrucken1->trigger();
    EXPECT_TRUE(pausiert);
    EXPECT_EQ(testing::PdfSeiten(pdf), 1);
    EXPECT_FALSE(haupt.menue().Pause1->isChecked());
    EXPECT_TRUE(haupt.menue().Pause1->isEnabled());
    std::filesystem::remove(pdf);
    fenster.druckerWaehlen = [](QPrinter&) { return false; };
    haupt.menue().BuchfahrplanDrucken1->trigger();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(haupt.menue().Pause1->isChecked());
    EXPECT_TRUE(haupt.menue().Pause1->isEnabled());

    const std::filesystem::path bmp = t.programm.path() / "Kopie.bmp";
    b.speicherortWaehlen = [&] { return std::optional(bmp); };
    b.PopupMenu1->actions().at(1)->trigger();
    EXPECT_EQ(QImage(QString::fromStdString(bmp.string())).size(), datei.size());
    b.PopupMenu1->actions().at(0)->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), datei.size());

    // A save that fails is told; without a booklet there is nothing to save and no place to ask for.
    const std::size_t meldungen = t.dialoge.messages().size();
    const std::filesystem::path unerreichbar = t.programm.path() / "fehlt" / "Kopie.bmp";
    b.speicherortWaehlen = [&] { return std::optional(unerreichbar); };
    b.PopupMenu1->actions().at(1)->trigger();
    ASSERT_EQ(t.dialoge.messages().size(), meldungen + 1);
    EXPECT_EQ(t.dialoge.messages().back().text,
              "Der Buchfahrplan konnte nicht gespeichert werden: " + unerreichbar.string());
    EXPECT_EQ(t.dialoge.messages().back().icon, MessageIcon::Error);
    TFormBuchfahrplan ohneBuchfahrplan{t.simulation.Programmverzeichnis};
    bool gefragt = false;
    ohneBuchfahrplan.speicherortWaehlen = [&] {
        gefragt = true;
        return std::optional(bmp);
    };
    ohneBuchfahrplan.InDateispeichern1Click();
    EXPECT_FALSE(gefragt);
    ASSERT_EQ(t.dialoge.messages().size(), meldungen + 2);
    EXPECT_EQ(t.dialoge.messages().back().text,
              "Es ist kein Buchfahrplan geladen, der gespeichert werden könnte.");
}

// The booklet follows the train being bound, at once and without a frame: another train taken over, the
// same one bound again after its composition changed, a train without a booklet or with a broken one.
TEST_F(FahrtfensterTest, DasBuchfahrplanfensterFolgtDemGebundenenZug) {
    TZug& erster = fahrtBeginnen();
    const auto& liste = t.betrieb->Zuege()->Liste;
    TZug& zweiter = *liste[1];
    TZug& dritter = *liste[2];
    TZug& vierter = *liste[3];
    ASSERT_NE(
        QImage(QString::fromStdString(BuchfahrplanDatei(t.simulation.Programmverzeichnis, erster).string())),
        QImage(
            QString::fromStdString(BuchfahrplanDatei(t.simulation.Programmverzeichnis, zweiter).string())));
    TFormBuchfahrplan& b = fenster.FormBuchfahrplan();

    ZugUebernehmen(zweiter);
    EXPECT_TRUE(zeigtBuchfahrplanVon(zweiter));

    zweiter.Laenge += 26.4f;
    ZugUebernehmen(zweiter);
    EXPECT_TRUE(zeigtBuchfahrplanVon(zweiter));

    std::filesystem::remove(BuchfahrplanDatei(t.simulation.Programmverzeichnis, dritter));
    ZugUebernehmen(dritter);
    EXPECT_TRUE(b.ImageBuchfahrplan->pixmap().isNull());
    EXPECT_TRUE(
        b.LabelBrHLaenge->text().startsWith(QStringLiteral("Länge %1 m").arg(std::lround(dritter.Laenge))));
    EXPECT_TRUE(t.dialoge.messages().empty());

    std::ofstream(BuchfahrplanDatei(t.simulation.Programmverzeichnis, vierter), std::ios::trunc)
        << "BM kein Bild";
    ZugUebernehmen(vierter);
    EXPECT_TRUE(b.ImageBuchfahrplan->pixmap().isNull());
    ASSERT_EQ(t.dialoge.messages().size(), 1u);
    EXPECT_EQ(t.dialoge.messages().front().text, "Buchfahrplan konnte nicht geladen werden");
    EXPECT_TRUE(b.isVisible());
}

// The journey information shows a fuel gauge only for a supply that can run out, and names the door
// system on the door label and the departure lamp, which takes the window's colour for a train that
// dispatches itself.
TEST_F(FahrtfensterTest, DieFahrtinfoRichtetSichNachVorratUndTuerschliesssystemDesZugs) {
    ASSERT_TRUE(t.demoOeffnen());
    TZug& zug = *t.betrieb->Zuege()->Liste.front();
    const QColor grau(0x80, 0x80, 0x80);
    const QColor fenstergrund = info().palette().color(QPalette::Button);
    struct Fall {
        float vorrat;
        bool leer;
        TTuerSystem tueren;
        bool anzeiger;
        QColor lampe;
        const char* hinweis;
    };
    const Fall faelle[] = {
        {500, true, TTuerSystem::Selbstabfertigung, true, fenstergrund,
         "Türschließsystem: Selbstabfertigung"},
        {500, false, TTuerSystem::TB0, false, grau, "Türschließsystem: TB0"},
        {0, true, TTuerSystem::ICE, false, grau, "Türschließsystem: ICE"},
        {500, true, TTuerSystem::Ohne, true, grau, "Türschließsystem: - ohne Schließsystem -"},
    };
    for (const Fall& fall : faelle) {
        zug.Vorrat = fall.vorrat;
        zug.TreibstoffLeer = fall.leer;
        zug.TuerSystem = fall.tueren;
        fenster.zugUebernommen(zug);
        SCOPED_TRACE(fall.hinweis);
        EXPECT_EQ(info().GradProgressSprit->isVisible(), fall.anzeiger);
        EXPECT_EQ(info().LabelTueren->toolTip(), QString::fromUtf8(fall.hinweis));
        EXPECT_EQ(info().LeuchteBMPAbfahrt->toolTip(), QString::fromUtf8(fall.hinweis));
        const QImage lampe = info().LeuchteBMPAbfahrt->grab().toImage();
        const QPoint mitte(lampe.width() / 2, lampe.height() / 2);
        EXPECT_EQ(lampe.pixelColor(mitte), fall.lampe);
        // The frame still tells the stop.
        EXPECT_EQ(lampe.pixelColor(0, mitte.y()), QColor(Qt::white));
    }

    // Ready to depart, a train that waits for its departure order lights the lamp, white with its caption;
    // one that dispatches itself leaves it dark. The next train bound starts with it dark.
    const auto lampengrund = [&] { return testing::abfahrtLampengrund(info()); };
    zug.Halt.Tuerzustand = TTuerzustand::Abfahrbereit;
    for (const auto& [tueren, farbe] : {std::pair{TTuerSystem::TB0, QColor(Qt::white)},
                                        std::pair{TTuerSystem::Selbstabfertigung, fenstergrund}}) {
        zug.TuerSystem = tueren;
        fenster.zugUebernommen(zug);
        info().TexteZeigen(FahrtinfoTexteVon(zug, 1, ','));
        EXPECT_EQ(lampengrund(), farbe) << int(tueren);
    }
    zug.TuerSystem = TTuerSystem::TB0;
    info().TexteZeigen(FahrtinfoTexteVon(zug, 1, ','));
    ASSERT_EQ(lampengrund(), QColor(Qt::white));
    fenster.zugUebernommen(zug);
    EXPECT_EQ(lampengrund(), grau);
}

// A ride's start shows the booklet at the screen's bottom left corner and the journey information at its
// left edge, 60 pixels down; a pause says so where the frame rate stands; the ride's end, and the driven
// train leaving it, take the windows of the ride away.
TEST_F(FahrtfensterTest, DieFahrtZeigtIhreFensterSagtIhrePauseAnUndNimmtSieAmEndeWeg) {
    TZug& mein = fahrtBeginnen();
    TFormBuchfahrplan& b = fenster.FormBuchfahrplan();
    ASSERT_TRUE(testing::warteBisSichtbar(b));
    ASSERT_TRUE(testing::warteBisSichtbar(info()));
    const QRect schirm = haupt.screen()->geometry();
    EXPECT_EQ(b.frameGeometry().bottomLeft(), schirm.bottomLeft());
    EXPECT_EQ(info().frameGeometry().topLeft(), schirm.topLeft() + QPoint(0, 60));

    haupt.menue().Schummelfenster1->trigger();
    ASSERT_TRUE(testing::warteBisSichtbar(schummel()));
    bild();
    EXPECT_TRUE(info().LabelFramerate->text().endsWith(QStringLiteral("Bilder/sec")));
    t.fahrt.setPausiert(true);
    EXPECT_EQ(info().LabelFramerate->text(), QStringLiteral("PAUSE"));
    EXPECT_EQ(schummel().LabelLast->text(), QStringLiteral("PAUSE"));
    t.fahrt.setPausiert(false);
    bild();
    EXPECT_TRUE(info().LabelFramerate->text().endsWith(QStringLiteral("Bilder/sec")));

    t.fahrt.setPhase(Fahrtphase::KeineStrecke);
    EXPECT_FALSE(b.isVisible());
    EXPECT_FALSE(info().isVisible());
    EXPECT_FALSE(schummel().isVisible());

    t.fahrt.setPhase(Fahrtphase::Faehrt);
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(info().isVisible());
    fenster.meinZugAusgeschieden(mein);
    EXPECT_FALSE(b.isVisible());
    EXPECT_FALSE(info().isVisible());
}

// 38 picture pixels a centimetre, from 10 % to 90 % of the picture: 380 pixels at 600 dpi cover 8 cm from
// 1 cm on.
TEST(Druckrechteck, AchtunddreissigBildpunkteJeZentimeter) {
    const QRect r = Druckrechteck(QSize(380, 760), 600, 300);
    const double punkteJeZentimeter = 600 / 2.54;
    EXPECT_NEAR(r.left(), punkteJeZentimeter, 1);
    EXPECT_NEAR(r.width(), 8 * punkteJeZentimeter, 1);
    EXPECT_NEAR(r.top(), 2 * 300 / 2.54, 1);
    EXPECT_NEAR(r.height(), 16 * 300 / 2.54, 1);
}

TEST_F(FahrtfensterTest, DieDiagnoseZeigtDenZugInSichtInEinemEigenenFenster) {
    ASSERT_TRUE(t.demoOeffnen());
    haupt.menue().WarumFaehrtDerZugNicht1->trigger();
    const auto diagnosen = [] {
        QList<TFormZugFaehrtNicht*> liste;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFormZugFaehrtNicht*>(w); d && d->isVisible())
                liste.push_back(d);
        return liste;
    };
    // Without a train in view there is nothing to diagnose.
    EXPECT_TRUE(diagnosen().isEmpty());

    TZug& mein = *t.betrieb->Zuege()->Liste.front();
    t.betrieb->setMeinZug(&mein);
    mein.Lok->Bedienung.Hauptschalter = false;
    haupt.setGeometry(40, 30, 700, 540);
    haupt.menue().WarumFaehrtDerZugNicht1->trigger();
    ASSERT_EQ(diagnosen().size(), 1);
    QPointer<TFormZugFaehrtNicht> erste = diagnosen().front();
    // Centred over the main window.
    EXPECT_LE((erste->geometry().center() - haupt.geometry().center()).manhattanLength(), 4)
        << erste->geometry().center().x() << "," << erste->geometry().center().y();
    const QStringList zeilen = erste->Memo1->toPlainText().split('\n');
    EXPECT_EQ(zeilen.front(), q("Zug-Nr.: " + mein.Gattung + " " + mein.Zugnummer +
                                (mein.Reisezug ? " (Reisezug):" : " (Güterzug):")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("- Bei der Lok ist der Hauptschalter nicht eingeschaltet.")));
    // A second diagnosis is a window of its own; closing frees it.
    haupt.menue().WarumFaehrtDerZugNicht1->trigger();
    EXPECT_EQ(diagnosen().size(), 2);
    QTest::mouseClick(erste->BitBtn1, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erste.isNull());
    for (TFormZugFaehrtNicht* d : diagnosen())
        d->close();

    // A recorded train's diagnosis counts as help: one line each time in its driving record.
    mein.Aufzeichnen = true;
    t.simulation.Fahrtenschreiber.Starten(t.simulation.Programmverzeichnis, mein);
    haupt.menue().WarumFaehrtDerZugNicht1->trigger();
    Simulation().Fahrtenschreiber.Abschliessen(mein);
    for (TFormZugFaehrtNicht* d : diagnosen())
        d->close();
    std::ifstream datei(t.programm.path() / "Temp" / "Fahrtenschreiber.txt", std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
    EXPECT_NE(inhalt.find("Schummel-Info"), std::string::npos);
}

TEST_F(FahrtfensterTest, DieBremseWirdNurImStillstandEntlueftet) {
    TZug& mein = fahrtBeginnen();
    ASSERT_TRUE(laufenBis([&] { return mein.Bewegung.Geschwindigkeit > 5; }));
    const float druck = mein.Bremsen.HLLDruck;
    t.dialoge.answerNextQuestion(true);
    haupt.menue().Bremsekomplettentlften1->trigger();
    ASSERT_EQ(t.dialoge.messages().size(), 1u);
    EXPECT_EQ(t.dialoge.messages().back().text, "Funktion ist nur bei Stillstand des Zuges möglich.");
    EXPECT_EQ(mein.Bremsen.HLLDruck, druck);

    mein.Bewegung.Geschwindigkeit = 0;
    t.dialoge.answerNextQuestion(false);
    haupt.menue().Bremsekomplettentlften1->trigger();
    EXPECT_EQ(mein.Bremsen.HLLDruck, druck);

    t.dialoge.answerNextQuestion(true);
    haupt.menue().Bremsekomplettentlften1->trigger();
    EXPECT_EQ(t.dialoge.messages().size(), 1u);
    EXPECT_EQ(mein.Bremsen.HLLDruck, 0);
    EXPECT_EQ(mein.Bremsen.HBLDruck, 0);
    for (const TFahrzeugBremse* gruppe : {&mein.Bremse1, &mein.Bremse2}) {
        EXPECT_EQ(gruppe->Vorratsdruck, 0);
        EXPECT_EQ(gruppe->Zylinderdruck, 0);
    }
}

TEST_F(FahrtfensterTest, DieTastaturbelegungZeigtDieTastenUndOeffnetIhreDruckfassung) {
    haupt.menue().Tastaturbelegung1->trigger();
    TFormTastatur* tafel = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TFormTastatur*>(w); t && t->isVisible())
            tafel = t;
    ASSERT_NE(tafel, nullptr);
    // The chart fills the window, never smaller than designed and as large as its lines need.
    EXPECT_EQ(tafel->size(), tafel->Bild->pixmap().size());
    EXPECT_GE(tafel->width(), 717);
    EXPECT_GE(tafel->height(), 583);
    EXPECT_EQ(tafel->Bild->pixmap().toImage(),
              TastaturbildZeichnen(t.einstellungen.Tastenbelegung, t.einstellungen.Tastaturauslegung));

    TLabelQVLink& link = *tafel->LabelQVLink1;
    const QColor grau = link.palette().color(QPalette::WindowText);
    EXPECT_EQ(grau, QColor(0x80, 0x80, 0x80));
    QEnterEvent hinein(QPointF(2, 2), QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&link, &hinein);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::red));
    QEvent hinaus(QEvent::Leave);
    QApplication::sendEvent(&link, &hinaus);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), grau);

    QTest::mouseClick(&link, Qt::LeftButton);
    ASSERT_EQ(dokumente.opened.size(), 1u);
    EXPECT_EQ(dokumente.opened.front(), t.programm.path() / "dokumentation" / "tastaturbelegung.pdf");
    EXPECT_EQ(testing::PdfSeiten(dokumente.opened.front()), AuslegungAnzahl);
    tafel->close();
}

// Every line of every preset's chart fits its box, the longest key names included.
TEST(Tastaturbild, JedeZeilePasstInIhrFeld) {
    for (int auslegung = 0; auslegung < AuslegungAnzahl; ++auslegung) {
        const Tastaturtafel tafel = TastaturtafelAuslegen(Auslegungen[std::size_t(auslegung)], auslegung);
        const QFontMetrics zeile(tafel.zeilenschrift);
        for (const Tastaturtafel::Feld& feld : tafel.felder) {
            EXPECT_LE(zeile.horizontalAdvance(feld.zeile), feld.text.width()) << feld.zeile.toStdString();
            EXPECT_LE(zeile.height(), feld.text.height()) << feld.zeile.toStdString();
            EXPECT_TRUE(QRect(QPoint(0, 0), tafel.groesse).contains(feld.rahmen)) << feld.zeile.toStdString();
        }
        EXPECT_LE(QFontMetrics(tafel.titelschrift).horizontalAdvance(tafel.titel), tafel.titelfeld.width());
    }
}

// The printout pauses through the ride's own pause, not by working the pause's item, whose command would
// run as if the user had chosen it.
TEST_F(FahrtfensterTest, DerDruckPausiertDieFahrtOhneIhrenPunktAuszuloesen) {
    fahrtBeginnen();
    QObject zaehler;
    int ausgeloest = 0;
    QObject::connect(haupt.menue().Pause1, &QAction::triggered, &zaehler, [&] { ++ausgeloest; });
    bool pausiert = false;
    fenster.druckerWaehlen = [&](QPrinter&) {
        pausiert = t.fahrt.pausiert() && !t.takt.aktiv() && haupt.menue().Pause1->isChecked();
        return false;
    };
    haupt.menue().BuchfahrplanDrucken1->trigger();
    EXPECT_TRUE(pausiert);
    EXPECT_EQ(ausgeloest, 0);
    EXPECT_FALSE(t.fahrt.pausiert());
    EXPECT_TRUE(t.takt.aktiv());
}

// Stands in for the desktop's handler of files: what it is handed stays here instead of opening a viewer.
class DateiUrls : public QObject {
    Q_OBJECT
public:
    DateiUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "oeffnen"); }
    ~DateiUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void oeffnen(const QUrl& url) { urls.push_back(url); }
};

// Whatever folder is current, the desktop gets the absolute URL of the installation's copy.
TEST_F(FahrtfensterTest, DerVerweisGibtDemDesktopDieDruckfassungAusDemProgrammordner) {
    DateiUrls desktop;
    QtDocumentOpener oeffner;
    TFahrtfenster mitDesktop{
        {AktionenFuerFahrtfenster(haupt.menue()), haupt, t.fahrt, *t.betrieb, t.einstellungen, oeffner}};
    const std::filesystem::path vorher = std::filesystem::current_path();
    std::filesystem::current_path(t.programm.path() / "Strecken" / "Demo");
    mitDesktop.Tastaturbelegung1Click();
    QPointer<TFormTastatur> tafel;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TFormTastatur*>(w); t && t->isVisible())
            tafel = t;
    ASSERT_NE(tafel, nullptr);
    QTest::mouseClick(tafel->LabelQVLink1, Qt::LeftButton);
    std::filesystem::current_path(vorher);
    tafel->close();

    const QString pdf =
        QString::fromStdString((t.programm.path() / "dokumentation" / "tastaturbelegung.pdf").string());
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls.front(), QUrl::fromLocalFile(pdf));
    EXPECT_TRUE(QFileInfo(desktop.urls.front().toLocalFile()).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(desktop.urls.front().toLocalFile()));
}

// The chart shows the keys as the settings assign them, a single reassignment included.
TEST(Tastaturbild, EineUmgelegteTasteAendertDieTafel) {
    Tastenbelegung belegung = Auslegungen[0];
    const QImage vorher = TastaturbildZeichnen(belegung, 0);
    belegung[8] = 'Q';
    EXPECT_NE(TastaturbildZeichnen(belegung, 0), vorher);
    EXPECT_NE(TastaturbildZeichnen(Auslegungen[3], 3), vorher);
}

} // namespace
} // namespace tavo

#include "FahrtfensterTest.moc"

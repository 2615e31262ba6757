// The 3D view of the main window on the demo, under the X server, as a user meets it: the route and
// timetable opened from the menu, frames run, viewpoints chosen from the menu and its choice window, the
// mouse on the view. The pictures are kept as test artefacts (render_artefacts/hauptfenster_*.png). Full
// screen, which needs a window manager, is tested in HauptfensterVollbildTest.cpp.

#include "driving/mainwindow/HauptfensterAnsichtTestbett.h"
#include "driving/ride/FormDiagramm.h"

#include <QPainter>

namespace tavo {
namespace {

// The main window's client area as the screen shows it: the X server's pixels, with those of the 3D view's
// own surface. Where another window of the program lies over the area, the picture is transparent.
QImage sichtbareFlaeche(THauptform& fenster) {
    const QWidget& flaeche = *fenster.centralWidget();
    const QRect aufDemSchirm(flaeche.mapToGlobal(QPoint(0, 0)), flaeche.size());
    QImage bild =
        fenster.screen()
            ->grabWindow(0, aufDemSchirm.x(), aufDemSchirm.y(), aufDemSchirm.width(), aufDemSchirm.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    QPainter maler(&bild);
    maler.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QWidget* anderes : QApplication::topLevelWidgets())
        if (anderes != &fenster && anderes->isVisible())
            maler.fillRect(anderes->frameGeometry().translated(-aufDemSchirm.topLeft()), Qt::transparent);
    return bild;
}

// The share of the pixels left uncovered that differ from the window's plain background; all of them when
// other windows cover the whole area, where nothing can be seen.
double nichtHintergrund(THauptform& fenster) {
    const QImage bild = sichtbareFlaeche(fenster);
    const QColor hintergrund = fenster.centralWidget()->palette().color(QPalette::Window);
    long anders = 0, anzahl = 0;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            if (qAlpha(bild.pixel(x, y)) != 0) {
                ++anzahl;
                anders += !nahe(bild.pixelColor(x, y), hintergrund);
            }
    return anzahl == 0 ? 1 : double(anders) / double(anzahl);
}

TEST_F(HauptfensterAnsichtTest, DieAnsichtZeigtSichMitDerErstenFahrtUndFuelltImStreckenblickDasFenster) {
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

    // The end of the ride leaves the view in place and gives the hidden menu back.
    programm->fahrt().setPhase(Fahrtphase::KeineStrecke);
    EXPECT_TRUE(ansicht().isVisible());
    EXPECT_TRUE(fenster().menuBar()->isVisible());
    EXPECT_FALSE(fenster().menue().Menuausblenden1->isChecked());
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
    // The cab's window frame lies over the view and is part of its picture: the demo cab's middle pillar.
    const QPoint pfeiler(fuehrerstand.width() / 2, 2);
    ASSERT_EQ(qAlpha(fuehrerstandsbild(pfeiler)), 255);
    EXPECT_EQ(fuehrerstand.pixel(pfeiler), fuehrerstandsbild(pfeiler));
    // The sky through the windscreen beside it.
    EXPECT_TRUE(nahe(fuehrerstand.pixelColor(durchDieScheibe(pfeiler)), hintergrund()));
    // Ballast and rails run away below the middle of the picture: grey.
    const QColor gleis =
        fuehrerstand.pixelColor(durchDieScheibe({fuehrerstand.width() / 2, fuehrerstand.height() * 7 / 8}));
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
    // The view turns with the time the button is held, which the frames measure on the real clock: a fast
    // machine draws more frames for the same turn.
    ASSERT_TRUE(testing::warteBis(
        [&] {
            bild("aussen_gedreht");
            return betrieb().Kamera().OrbitWinkel < winkel - 0.1f;
        },
        "the view turned to the left while the left button was held"));
    const float gedreht = betrieb().Kamera().OrbitWinkel;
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
    EXPECT_TRUE(testing::zeigtBuchfahrplanVon(betrieb().Programmverzeichnis(),
                                              programm->Fahrtfenster().FormBuchfahrplan(), anderer));
    EXPECT_FALSE(anderer.Lok->Bedienung.Autopilot);
    EXPECT_TRUE(f.menue().BetrachterstandortFuehrerstand1->isChecked());
    EXPECT_EQ(programm->fahrt().betrachterstandort(), Betrachterstandort::MeinFuehrerstand);
    EXPECT_TRUE(f.menue().Autopilot1->isEnabled());
    EXPECT_TRUE(f.menue().ReinerStreckenblick1->isEnabled());
    EXPECT_FALSE(f.menue().Autopilot1->isChecked());

    // Taken over from a train driven: that one runs on under the autopilot, and the vigilance device of
    // the new one starts its cycle anew, however long it ran unattended. Then back to the other.
    mein.Lok->Sifa.SifaFrist1 = 0;
    mein.Lok->Bedienung.Autopilot = true;
    waehlen(f.menue().AndererZug1, zeileVon(mein), &TFormAuswahlMeinZug::BitBtnOK);
    ASSERT_EQ(betrieb().MeinZug(), &mein);
    EXPECT_TRUE(anderer.Lok->Bedienung.Autopilot);
    EXPECT_FALSE(mein.Lok->Bedienung.Autopilot);
    EXPECT_GT(mein.Lok->Sifa.SifaFrist1, betrieb().Simulationszeit());
    waehlen(f.menue().AndererZug1, zeileVon(anderer), &TFormAuswahlMeinZug::BitBtnOK);
    ASSERT_EQ(betrieb().MeinZug(), &anderer);
    EXPECT_TRUE(mein.Lok->Bedienung.Autopilot);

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

// After a ride, the route opened again, or the next timetable, shows nothing of its scene until the next
// ride has begun: the area is the window's plain face, as before the first ride, not a still picture of
// the last ride nor the new scene from a camera no ride has placed yet.
TEST_F(HauptfensterAnsichtTest, NachDerFahrtZeigtDieWiederGeoeffneteStreckeKeineSzeneBisZurNaechstenFahrt) {
    starten();
    THauptform& f = fenster();
    const auto nurHintergrund = [&] { return nichtHintergrund(f) == 0; };
    // Whether the screen shows the plain area after an opening; what it shows is kept as a test artefact.
    const auto nachDemOeffnen = [&](const std::string& artefakt, std::string_view was) {
        const bool schlicht = testing::warteMitEreignissen(nurHintergrund, was);
        artefaktSichern(sichtbareFlaeche(f), artefakt);
        return schlicht;
    };
    // The train choice of "&Start...", confirmed after a look at the area behind it; then the ride's
    // frames, run by the test, until the view shows its scene.
    const auto fahren = [&](const std::string& fahrt) {
        bool gewaehlt = false;
        QTimer::singleShot(0, [&] {
            auto* wahl = qobject_cast<TFormAuswahlMeinZug*>(QApplication::activeModalWidget());
            if (!wahl)
                return;
            EXPECT_TRUE(testing::warteMitEreignissen(nurHintergrund, "no scene behind the train choice"))
                << fahrt;
            wahl->StringGrid1->setCurrentCell(0, 0);
            wahl->BitBtnOK->click();
            gewaehlt = true;
        });
        f.menue().StartFenster1->trigger();
        programm->taktgeber().setAktiv(false);
        ASSERT_TRUE(gewaehlt);
        ASSERT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
        ASSERT_TRUE(testing::warteMitEreignissen(
            [&] {
                betrieb().Bild();
                return nichtHintergrund(f) > 0.5;
            },
            "the ride's scene on the screen"))
            << fahrt;
    };
    const auto bewertungSchliessen = [&] {
        QTimer::singleShot(0, [&] { programm->FormDiagramm().accept(); });
        dialoge.answerNextQuestion(true);
    };

    oeffnen(f.menue().ffnen2);
    EXPECT_TRUE(nachDemOeffnen("erste_oeffnung", "the plain window after the first opening"));
    ASSERT_NO_FATAL_FAILURE(fahren("the first ride"));

    // Given up: the route must be opened again.
    bewertungSchliessen();
    f.menue().Stop1->trigger();
    ASSERT_EQ(programm->fahrt().phase(), Fahrtphase::KeineStrecke);
    oeffnen(f.menue().ffnen2);
    EXPECT_TRUE(nachDemOeffnen("wieder_geoeffnet", "the plain window after the route opened again"));
    ASSERT_NO_FATAL_FAILURE(fahren("the ride on the route opened again"));

    // A new timetable on the route.
    bewertungSchliessen();
    auswahl.antworten = {ordner.path() / "Strecken" / "Demo" / "Demo.fpl"};
    f.menue().NeuenFahrplanStarten->trigger();
    ASSERT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    EXPECT_TRUE(nachDemOeffnen("neuer_fahrplan", "the plain window after the next timetable"));
    ASSERT_NO_FATAL_FAILURE(fahren("the ride of the next timetable"));
    EXPECT_TRUE(dialoge.messages().empty());
}

// The timetable editor works on the loaded timetable, under its name; its trains' booklets are made anew
// when it closes.
TEST_F(HauptfensterAnsichtTest, DerFahrplaneditorZeigtDenGeladenenFahrplan) {
    starten();
    oeffnen(fenster().menue().ffnen2);
    std::vector<std::filesystem::path> buchfahrplaene;
    for (const auto& zug : betrieb().Zuege()->Liste) {
        buchfahrplaene.push_back(BuchfahrplanDatei(Simulation().Programmverzeichnis, *zug));
        ASSERT_TRUE(std::filesystem::remove(buchfahrplaene.back()));
    }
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
    for (const std::filesystem::path& datei : buchfahrplaene)
        EXPECT_TRUE(std::filesystem::exists(datei)) << datei;
    EXPECT_TRUE(dialoge.messages().empty());
}

} // namespace
} // namespace tavo

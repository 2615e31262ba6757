// Driving with the mouse on a demo cab in a window, as the user meets it: the panel over the 3D view,
// the mouse pressed, dragged and turned on its switches, and the train's controls compared with what
// the keys do to a twin train.

#include "FuehrerstandTestdaten.h"
#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/view/Ansicht3D.h"
#include "model/train/FuehrerstandsZug.h"
#include "model/vehicles/Bremsen.h"
#include "support/Fahrversuch.h"
#include "support/QtWarten.h"
#include "support/RecordingDialogs.h"
#include "support/ZugBauer.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QProcess>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavo {
namespace {

using namespace FstFunktion;

const std::string kET25 = "Fuehrerstaende\\Demo\\ET25.fst";
const std::string kE99 = "Fuehrerstaende\\Demo\\E99.fst";
const std::string kV90 = "Fuehrerstaende\\Demo\\V90.fst";

// Always in the own cab: the whistle key acts.
class ImFuehrerstand : public TFahrpultAnsicht {
public:
    bool ImEigenenFuehrerstand() const override { return true; }
    bool EigenerZugImBlick() const override { return true; }
    void SignalZoom(bool) override {}
};

// The main window as the mouse sees it.
class Fahrpult : public TFahrpult {
public:
    Fahrpult(TSimulation& simulation, std::function<TDateTime()> echtzeit)
        : befehle(ansicht, simulation, std::move(echtzeit)) {}
    TZug* FahrpultZug() const override { return zug; }
    bool FahrtLaeuftGerade() const override { return fahrtLaeuft; }
    TTastenbefehle& Befehle() override { return befehle; }
    TTastenEinstellungen TastenEinstellungen() const override { return einstellungen; }

    TZug* zug = nullptr;
    bool fahrtLaeuft = true;
    ImFuehrerstand ansicht;
    TTastenbefehle befehle;
    TTastenEinstellungen einstellungen;
};

// The main window beneath: a double click anywhere but on a control shows or hides its menu.
class Fenster : public QWidget {
public:
    int doppelklicks = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doppelklicks; }
};

// An electric locomotive with an electric brake and cruise control, so that every lever of the cab acts.
testing::ZugBauer vorgabe() {
    return testing::ZugBauer::reisezug().lok([](TLok& lok) {
        lok.Antriebsart = TAntriebsart::ElektrischDrehstrom;
        lok.EBremsStufen = 6;
        lok.EBremskraftMax = 150'000;
        lok.AFBStufen = 16;
    });
}

class FuehrerstandMausTest : public ::testing::Test {
protected:
    FuehrerstandMausTest() {
        anzeige->fenster3DGeaendert = [this](const QRect& r) { ansicht->setGeometry(r); };
        maustaste = ansicht->maustaste.setzen([this](bool gedrueckt, bool links) {
            ansichtTasten.push_back({gedrueckt, links});
        });
        amFahrpult = anzeige->maus().setFahrpult(fahrpult);
        fahrpult.zug = zug.get();
        fenster.resize(800, 450);
        anzeige->resize(800, 450);
        anzeige->raise();
        fenster.show();
        fuehrerstand(kET25);
    }

    void fuehrerstand(const std::string& datei) {
        zug->Lok->Fuehrerstandsdatei = datei;
        anzeige->ZugUebernehmen(sicht, true);
    }

    // The middle of the first lamp of the function on the panel.
    QPoint element(std::int32_t funktion) const {
        for (const auto& m : anzeige->panel().fuehrerstand().Stand().Melder)
            if (m->FFunktion == funktion && m->Sichtbar())
                return {m->Left + m->Width / 2, m->Top + m->Height / 2};
        ADD_FAILURE() << "no element of function " << funktion;
        return {};
    }

    // A move without a button, delivered at once.
    void bewegen(QPoint p) {
        QMouseEvent bewegung(QEvent::MouseMove, p, anzeige->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
        QApplication::sendEvent(anzeige, &bewegung);
    }

    void doppelklicken(QPoint p) {
        QMouseEvent klick(QEvent::MouseButtonDblClick, p, anzeige->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(anzeige, &klick);
        QTest::mouseRelease(anzeige, Qt::LeftButton, {}, p);
    }

    void drehen(int schritte) {
        const QPoint p(400, 300);
        QWheelEvent rad(p, anzeige->mapToGlobal(p), QPoint(), QPoint(0, schritte), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(anzeige, &rad);
    }

    testing::RecordingDialogs dialoge;
    TSimulation simulation{Programmordner(TAVO_DEMO_PROGRAMM)};
    testing::Testuhr uhr;
    TDateTime echtzeit = EncodeDate(2024, 5, 1);
    Fahrpult fahrpult{simulation, [this] { return echtzeit; }};
    std::unique_ptr<TZug> zug = vorgabe().bauen();
    TZugAlsFuehrerstandsZug sicht{*zug};
    Fenster fenster;
    Ansicht3D* ansicht = new Ansicht3D(&fenster);
    FuehrerstandAnzeige* anzeige = new FuehrerstandAnzeige(simulation.Programmverzeichnis, &fenster);
    std::vector<std::pair<bool, bool>> ansichtTasten;
    Anmeldung maustaste;
    Anmeldung amFahrpult;
};

// Every control of the cab against its key: a press and a release of the mouse leave the train as the
// key does a twin train, and the press changes something.
struct WieDieTaste {
    const char* name;
    std::int32_t funktion;
    Qt::MouseButton knopf;
    Tastenbefehl::Nummer befehl;
    std::function<void(TZug&)> vorher;
    std::function<int(const TZug&)> lesen;
};

TEST_F(FuehrerstandMausTest, JedesBedienelementWirktWieSeineTaste) {
    using namespace Tastenbefehl;
    const auto fahrstufe = [](const TZug& z) { return z.Lok->Bedienung.Fahrstufe; };
    const auto ventil = [](const TZug& z) { return int(z.Lok->Fuehrerbremsventil.Hebelstellung); };
    const auto zusatz = [](const TZug& z) { return int(z.Lok->Zusatzbremsventil.Hebelstellung); };
    const auto eBremse = [](const TZug& z) { return z.Lok->Bedienung.EBremsStufe; };
    const auto afb = [](const TZug& z) { return z.Lok->Bedienung.AFBStufe; };
    const auto richtung = [](const TZug& z) { return int(z.Lok->Bedienung.Fahrtrichtung); };
    const auto wachsam = [](const TZug& z) { return int(z.Sicherung.PZBWachsamGedrueckt); };
    const auto nichts = [](TZug&) {};
    const WieDieTaste faelle[] = {
        {"Fahrstufe hoch", SchalterFahrstufen, Qt::LeftButton, FahrstufeHoch, nichts, fahrstufe},
        {"Fahrstufe runter", SchalterFahrstufen, Qt::RightButton, FahrstufeRunter,
         [](TZug& z) { z.Lok->Bedienung.Fahrstufe = 4; }, fahrstufe},
        {"Bremsventil lösen", SchalterFuehrerbremsventil, Qt::LeftButton, BremsventilLoesen, nichts, ventil},
        {"Bremsventil anziehen", SchalterFuehrerbremsventil, Qt::RightButton, BremsventilAnziehen, nichts,
         ventil},
        {"dyn. Bremse hoch", SchalterDynBremse, Qt::RightButton, DynBremseHoch, nichts, eBremse},
        {"dyn. Bremse runter", SchalterDynBremse, Qt::LeftButton, DynBremseRunter,
         [](TZug& z) { z.Lok->Bedienung.EBremsStufe = 3; }, eBremse},
        {"Zusatzbremse hoch", SchalterZusatzbremse, Qt::LeftButton, ZusatzbremseHoch,
         [](TZug& z) { z.Lok->Zusatzbremsventil.Hebelstellung = kZusatzbremseBremsen; }, zusatz},
        {"Zusatzbremse runter", SchalterZusatzbremse, Qt::RightButton, ZusatzbremseRunter, nichts, zusatz},
        {"AFB hoch", SchalterAFBGeschwindigkeit, Qt::LeftButton, AFBHoch, nichts, afb},
        {"AFB runter", SchalterAFBGeschwindigkeit, Qt::RightButton, AFBRunter,
         [](TZug& z) { z.Lok->Bedienung.AFBStufe = 5; }, afb},
        {"AFB ein", SchalterAFBEinAus, Qt::LeftButton, AFBEinAus, nichts,
         [](const TZug& z) { return int(z.Lok->Bedienung.AFBAn); }},
        {"PZB wachsam", SchalterPZBWachsam, Qt::LeftButton, PZBWachsam, nichts, wachsam},
        {"Signum", SchalterSignum, Qt::RightButton, PZBWachsam, nichts, wachsam},
        {"PZB frei", SchalterPZBFrei, Qt::LeftButton, PZBFrei, nichts,
         [](const TZug& z) { return int(z.Sicherung.PZBFreiGedrueckt); }},
        {"PZB Befehl", SchalterPZBBefehl, Qt::LeftButton, PZBBefehl, nichts,
         [](const TZug& z) { return int(z.Sicherung.PZBBefehlGedrueckt); }},
        {"Sifa", SchalterSifa, Qt::LeftButton, Sifa, nichts,
         [](const TZug& z) { return int(z.Sicherung.SifaGedrueckt); }},
        {"Hauptschalter, mit jeder Taste", SchalterHauptschalter, Qt::MiddleButton, Hauptschalter, nichts,
         [](const TZug& z) { return int(z.Lok->Bedienung.Hauptschalter); }},
        {"Fahrtrichtung zurück", SchalterFahrtrichtung, Qt::RightButton, FahrtrichtungZurueck, nichts,
         richtung},
        {"Fahrtrichtung vor", SchalterFahrtrichtung, Qt::LeftButton, FahrtrichtungVor,
         [](TZug& z) { z.Lok->Bedienung.Fahrtrichtung = 2; }, richtung},
        {"Pfeife", SchalterPfeife, Qt::LeftButton, Pfeifen, nichts,
         [](const TZug& z) { return int(z.Lok->Bedienung.Pfeife); }},
        {"Sanden", SchalterSanden, Qt::RightButton, Sand, nichts,
         [](const TZug& z) { return int(z.Lok->Bedienung.Sanden); }},
        {"Türen", SchalterTueren, Qt::LeftButton, Tueren, [](TZug& z) { z.TuerSystem = TTuerSystem::ICE; },
         [](const TZug& z) { return int(z.Halt.TuerFreigabe); }},
        {"Lüfter", SchalterLuefter, Qt::LeftButton, Luefter, nichts,
         [](const TZug& z) { return int(z.Lok->Bedienung.Luefter); }},
    };
    for (const WieDieTaste& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto mausZug = vorgabe().bauen();
        auto tastenZug = vorgabe().bauen();
        fall.vorher(*mausZug);
        fall.vorher(*tastenZug);
        Fahrpult tastatur{simulation, [this] { return echtzeit; }};
        fahrpult.zug = mausZug.get();
        const int anfang = fall.lesen(*mausZug);

        QTest::mousePress(anzeige, fall.knopf, {}, element(fall.funktion));
        tastatur.befehle.Druecken(*tastenZug, tastatur.einstellungen, fall.befehl);
        EXPECT_NE(fall.lesen(*mausZug), anfang);
        EXPECT_EQ(fall.lesen(*mausZug), fall.lesen(*tastenZug));

        QTest::mouseRelease(anzeige, fall.knopf, {}, element(fall.funktion));
        tastatur.befehle.Loslassen(*tastenZug, tastatur.einstellungen, fall.befehl);
        EXPECT_EQ(fall.lesen(*mausZug), fall.lesen(*tastenZug));
    }
    EXPECT_TRUE(ansichtTasten.empty());
}

// The anti-slip brake's switch brakes while a button holds it, as its key does, and no longer once let go.
TEST_F(FuehrerstandMausTest, DieSchleuderschutzbremseWirktSolangeIhrSchalterGehaltenWird) {
    // No cab of the demo has the switch: a panel of a folder of the test's own, with a cab of just that.
    testing::TemporaererProgrammordner ordner;
    ordner.write("Pult.fst", testing::zeilen({"2.3", "0", ""}) + "M\r\n" +
                                 testing::melderSatz(SchalterSchleuderschutzbremse, "SSB"));
    delete anzeige;
    anzeige = new FuehrerstandAnzeige(ordner.programm, &fenster);
    amFahrpult = anzeige->maus().setFahrpult(fahrpult);
    anzeige->resize(800, 450);
    anzeige->show();
    fuehrerstand("Pult.fst");
    const QPoint schalter = element(SchalterSchleuderschutzbremse);
    for (const Qt::MouseButton knopf : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(anzeige, knopf, {}, schalter);
        EXPECT_TRUE(zug->Lok->Bedienung.SchleuderschutzbremseAktiv) << knopf;
        QTest::mouseRelease(anzeige, knopf, {}, schalter);
        EXPECT_FALSE(zug->Lok->Bedienung.SchleuderschutzbremseAktiv) << knopf;
    }
    EXPECT_TRUE(ansichtTasten.empty());
}

TEST_F(FuehrerstandMausTest, DerDieselmotorUndDieLZBTasteAufIhrenFuehrerstaenden) {
    fuehrerstand(kV90);
    QTest::mouseClick(anzeige, Qt::LeftButton, {}, element(SchalterMotorEinAus));
    EXPECT_FALSE(zug->Lok->Antrieb.DieselmotorAn);
    EXPECT_TRUE(simulation.MotorStoppt);

    // The set-speed gauge shows the AFB only while the button is held.
    fuehrerstand(kE99);
    Fuehrerstand& stand = anzeige->panel().fuehrerstand();
    QTest::mousePress(anzeige, Qt::RightButton, {}, element(LMLZBG));
    EXPECT_TRUE(stand.AFBSollAnzeigen);
    QTest::mouseRelease(anzeige, Qt::RightButton, {}, element(LMLZBG));
    EXPECT_FALSE(stand.AFBSollAnzeigen);
    QTest::mousePress(anzeige, Qt::LeftButton, {}, element(LMLZBG));
    anzeige->ZugUebernehmen(sicht, true);
    EXPECT_FALSE(stand.AFBSollAnzeigen);
}

TEST_F(FuehrerstandMausTest, DasBremsventilGehtNurNachEinerHalbenSekundeInDieSchnellbremsung) {
    auto knorrZug = vorgabe().fuehrerbremsventil(TVentilbauart::Knorr).bauen();
    fahrpult.zug = knorrZug.get();
    std::uint8_t& hebel = knorrZug->Lok->Fuehrerbremsventil.Hebelstellung;
    hebel = kKnorrBremsen;
    const QPoint ventil = element(SchalterFuehrerbremsventil);

    QTest::mousePress(anzeige, Qt::RightButton, {}, ventil);
    echtzeit += 0.4 / kSecondsPerDay;
    QTest::mouseRelease(anzeige, Qt::RightButton, {}, ventil);
    EXPECT_EQ(hebel, kKnorrBremsen);

    QTest::mousePress(anzeige, Qt::RightButton, {}, ventil);
    echtzeit += 0.6 / kSecondsPerDay;
    EXPECT_EQ(hebel, kKnorrBremsen);
    QTest::mouseRelease(anzeige, Qt::RightButton, {}, ventil);
    EXPECT_EQ(hebel, kKnorrSchnell);
}

// The release goes where the press went: a button held on the Sifa and let go over the 3D view lets
// the Sifa go, and the view hears nothing of it.
TEST_F(FuehrerstandMausTest, EinWeggezogenerKnopfLaesstDasElementLos) {
    const QPoint windschutz(400, 60);
    ASSERT_TRUE(ansicht->geometry().contains(windschutz));
    QTest::mousePress(anzeige, Qt::LeftButton, {}, element(SchalterSifa));
    QTest::mouseMove(anzeige, windschutz);
    EXPECT_TRUE(zug->Sicherung.SifaGedrueckt);
    QTest::mouseRelease(anzeige, Qt::LeftButton, {}, windschutz);
    EXPECT_FALSE(zug->Sicherung.SifaGedrueckt);
    EXPECT_TRUE(ansichtTasten.empty());
}

TEST_F(FuehrerstandMausTest, DieGlockeKlingeltBeimHaltenOderSchaltetUm) {
    FuehrerstandMaus& maus = anzeige->maus();
    bool& glocke = zug->Lok->Bedienung.Glocke;
    for (const bool rastet : {false, true}) {
        SCOPED_TRACE(rastet);
        fahrpult.einstellungen.GlockeRastet = rastet;
        glocke = false;
        maus.ElementGedrueckt(SchalterGlocke, FuehrerstandMaus::Taste::Links);
        EXPECT_TRUE(glocke);
        maus.ElementLosgelassen(SchalterGlocke, FuehrerstandMaus::Taste::Links);
        EXPECT_EQ(glocke, rastet);
        maus.ElementGedrueckt(SchalterGlocke, FuehrerstandMaus::Taste::Links);
        maus.ElementLosgelassen(SchalterGlocke, FuehrerstandMaus::Taste::Links);
        EXPECT_FALSE(glocke);
    }
}

// The wheel moves the power controller one notch per step of 120, however the steps come.
TEST_F(FuehrerstandMausTest, DasRadSchaltetJeRastEineFahrstufe) {
    struct Fall {
        std::vector<int> drehungen;
        int fahrstufe;
    };
    const Fall faelle[] = {
        {{120, 120, 120}, 3}, {{360}, 3},           {{40, 40, 40}, 1}, {{40, 40}, 0},
        {{360, -120}, 2},     {{100, -40, 100}, 0}, {{-120}, 0},
    };
    for (const Fall& fall : faelle) {
        auto neuerZug = vorgabe().bauen();
        fahrpult.zug = neuerZug.get();
        for (const int drehung : fall.drehungen)
            drehen(drehung);
        EXPECT_EQ(neuerZug->Lok->Bedienung.Fahrstufe, fall.fahrstufe)
            << ::testing::PrintToString(fall.drehungen);
        // The rest of one test must not count in the next.
        drehen(-1000);
    }
    // Outside a ride the wheel does nothing.
    fahrpult.zug = zug.get();
    fahrpult.fahrtLaeuft = false;
    drehen(360);
    EXPECT_EQ(zug->Lok->Bedienung.Fahrstufe, 0);
}

// Outside the controls the left and right buttons are the 3D view's camera, the middle one the pedal.
TEST_F(FuehrerstandMausTest, NebenDenBedienelementenGehtDieMausAnDieAnsichtOderDieSifa) {
    const QPoint windschutz(400, 60);
    const QPoint pult(20, 440);
    QTest::mousePress(anzeige, Qt::LeftButton, {}, windschutz);
    QTest::mouseRelease(anzeige, Qt::LeftButton, {}, windschutz);
    QTest::mouseClick(anzeige, Qt::RightButton, {}, windschutz);
    const std::vector<std::pair<bool, bool>> erwartet = {
        {true, true}, {false, true}, {true, false}, {false, false}};
    EXPECT_EQ(ansichtTasten, erwartet);
    for (const QPoint punkt : {windschutz, pult})
        doppelklicken(punkt);
    EXPECT_EQ(fenster.doppelklicks, 2);
    // On a control the second click of a double click is a press of its own.
    doppelklicken(element(SchalterFahrstufen));
    EXPECT_EQ(fenster.doppelklicks, 2);
    EXPECT_EQ(zug->Lok->Bedienung.Fahrstufe, 1);

    for (const QPoint punkt : {windschutz, pult}) {
        QTest::mousePress(anzeige, Qt::MiddleButton, {}, punkt);
        EXPECT_TRUE(zug->Sicherung.SifaGedrueckt);
        QTest::mouseRelease(anzeige, Qt::MiddleButton, {}, punkt);
        EXPECT_FALSE(zug->Sicherung.SifaGedrueckt);
    }
    // The pedal works only during a ride; the cab's own Sifa button as long as a train is driven.
    fahrpult.fahrtLaeuft = false;
    QTest::mousePress(anzeige, Qt::MiddleButton, {}, pult);
    EXPECT_FALSE(zug->Sicherung.SifaGedrueckt);
    QTest::mouseRelease(anzeige, Qt::MiddleButton, {}, pult);
    QTest::mousePress(anzeige, Qt::LeftButton, {}, element(SchalterSifa));
    EXPECT_TRUE(zug->Sicherung.SifaGedrueckt);
    QTest::mouseRelease(anzeige, Qt::LeftButton, {}, element(SchalterSifa));

    // No driven train: the controls do nothing.
    fahrpult.zug = nullptr;
    QTest::mouseClick(anzeige, Qt::LeftButton, {}, element(SchalterFahrstufen));
    QTest::mouseClick(anzeige, Qt::LeftButton, {}, element(SchalterHauptschalter));
    EXPECT_EQ(zug->Lok->Bedienung.Fahrstufe, 1);
    EXPECT_TRUE(zug->Lok->Bedienung.Hauptschalter);
}

// A desk or a camera that has gone gets no press: the mouse reaches them only while their registration
// lasts, which goes with them.
TEST_F(FuehrerstandMausTest, WasGegangenIstBekommtKeinenKlickMehr) {
    const QPoint windschutz(400, 60);
    std::vector<std::pair<bool, bool>> andereTasten;
    {
        auto anderes = std::make_unique<Fahrpult>(simulation, [this] { return echtzeit; });
        anderes->zug = zug.get();
        const Anmeldung amAnderen = anzeige->maus().setFahrpult(*anderes);
        const Anmeldung andereKamera = ansicht->maustaste.setzen([&andereTasten](bool gedrueckt, bool links) {
            andereTasten.push_back({gedrueckt, links});
        });
        QTest::mouseClick(anzeige, Qt::LeftButton, {}, element(SchalterFahrstufen));
        QTest::mouseClick(anzeige, Qt::LeftButton, {}, windschutz);
        ASSERT_EQ(zug->Lok->Bedienung.Fahrstufe, 1);
        ASSERT_EQ(andereTasten.size(), 2u);
    }
    QTest::mouseClick(anzeige, Qt::LeftButton, {}, element(SchalterFahrstufen));
    QTest::mouseClick(anzeige, Qt::LeftButton, {}, windschutz);
    EXPECT_EQ(zug->Lok->Bedienung.Fahrstufe, 1);
    EXPECT_EQ(andereTasten.size(), 2u);
    EXPECT_TRUE(ansichtTasten.empty());
}

// On the screen the 3D view's picture is a surface of its own over the windscreen: real presses there go
// through it to the panel, which hands those beside its controls to the view, and the keyboard stays with
// the window, which remains a plain raster window, not composed through OpenGL.
TEST_F(FuehrerstandMausTest, AufDemBildschirmGehtDieMausDurchDasBildDerAnsicht) {
    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return ansicht->zeichenbereit(); }, "the view on the screen"));
    const QPoint windschutz(400, 60);
    ASSERT_TRUE(ansicht->geometry().contains(windschutz));
    const QPoint punkt = anzeige->mapToGlobal(windschutz);
    const QString x = QString::number(punkt.x()), y = QString::number(punkt.y());
    // A left and a right click, as the X server's test extension makes them.
    const QStringList klicks{"mousemove", "--sync", x, y, "click", "1", "click", "3"};
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), klicks), 0)
        << "xdotool is not installed (tools/install-deps.sh installs it)";

    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return ansichtTasten.size() >= 4; }, "the clicks at the view"));
    const std::vector<std::pair<bool, bool>> erwartet = {
        {true, true}, {false, true}, {true, false}, {false, false}};
    EXPECT_EQ(ansichtTasten, erwartet);
    EXPECT_EQ(fenster.windowHandle()->surfaceType(), QSurface::RasterSurface);
    EXPECT_TRUE(QGuiApplication::focusWindow() == nullptr ||
                QGuiApplication::focusWindow() == fenster.windowHandle());
}

TEST_F(FuehrerstandMausTest, UeberEinemBedienelementZeigtDieMausEineHandUndDenFunktionsnamen) {
    bewegen(element(SchalterSifa));
    EXPECT_EQ(anzeige->cursor().shape(), Qt::PointingHandCursor);
    QHelpEvent hilfe(QEvent::ToolTip, element(SchalterSifa), anzeige->mapToGlobal(element(SchalterSifa)));
    QApplication::sendEvent(anzeige, &hilfe);
    EXPECT_EQ(QToolTip::text(), "Schalter Sifa");
    bewegen(QPoint(20, 440));
    EXPECT_EQ(anzeige->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace tavo

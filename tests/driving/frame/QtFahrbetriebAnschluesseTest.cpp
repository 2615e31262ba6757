// The Qt side of the running simulation: the open dialog, the loading window with the hourglass, the
// frame timer with its measured rate and the frames it fires while a modal window or a message box is open.

#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/frame/TaktHaltendeDialoge.h"
#include "model/train/Simulation.h"
#include "platform/LoadingProgress.h"
#include "support/QtDateidialog.h"
#include "support/QtWarten.h"
#include "support/TemporaryFolder.h"
#include "widgets/LadeInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace tavo {
namespace {

// Answers the next modal file dialog with `datei`, or cancels it without one.
void dialogBeantworten(const QString& datei) {
    QTimer::singleShot(0, [datei] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (datei.isEmpty()) {
            dialog->reject();
            return;
        }
        testing::dateinamenEintragen(*dialog, datei);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(QtDateiAuswahl, GibtDieGewaehlteDateiOderBeimAbbruchNichts) {
    testing::TemporaryFolder ordner;
    const auto strecke = ordner.write("Strecken/Demo/Demo.str", "2.3\r\n");
    QtDateiAuswahl auswahl(nullptr);

    dialogBeantworten(QString::fromStdString(strecke.string()));
    EXPECT_EQ(auswahl.oeffnen(DateiAuswahl::Art::Strecke, strecke.parent_path()), strecke);

    dialogBeantworten({});
    EXPECT_EQ(auswahl.oeffnen(DateiAuswahl::Art::Fahrplan, strecke.parent_path()), std::nullopt);
}

// The route dialog carries the check box for the switch sounds of old routes, showing it as last left and
// keeping its state however the dialog closes; the timetable dialog has none.
TEST(QtDateiAuswahl, DerStreckendialogBehaeltSeinKaestchenFuerDenWeichenklang) {
    testing::TemporaryFolder ordner;
    const auto strecke = ordner.write("Strecken/Alt/Alt.str", "1.5\r\n");
    QtDateiAuswahl auswahl(nullptr);
    EXPECT_FALSE(auswahl.CheckboxJN());
    struct Schritt {
        DateiAuswahl::Art art;
        bool gezeigt;
        bool ankreuzen;
        bool waehlen;
        bool danach;
    };
    const Schritt schritte[] = {
        {DateiAuswahl::Art::Strecke, false, true, true, true},
        {DateiAuswahl::Art::Strecke, true, true, false, true},
        {DateiAuswahl::Art::Fahrplan, false, false, false, true},
        {DateiAuswahl::Art::Strecke, true, false, false, false},
    };
    for (const Schritt& schritt : schritte) {
        bool bedient = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            const QList<QCheckBox*> kaestchen = dialog->findChildren<QCheckBox*>();
            if (schritt.art == DateiAuswahl::Art::Fahrplan) {
                EXPECT_TRUE(kaestchen.isEmpty());
            } else {
                ASSERT_EQ(kaestchen.size(), 1);
                QCheckBox& k = *kaestchen.front();
                EXPECT_EQ(k.text(), QStringLiteral("Weichen-Sound bei Tavo 1.1-Strecken (längere Ladezeit)"));
                EXPECT_TRUE(k.isVisible());
                EXPECT_EQ(k.isChecked(), schritt.gezeigt);
                if (k.isChecked() != schritt.ankreuzen)
                    QTest::mouseClick(&k, Qt::LeftButton, {}, QPoint(6, k.height() / 2));
                EXPECT_EQ(k.isChecked(), schritt.ankreuzen);
            }
            bedient = true;
            if (!schritt.waehlen) {
                dialog->reject();
                return;
            }
            testing::dateinamenEintragen(*dialog, QString::fromStdString(strecke.string()));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto gewaehlt = auswahl.oeffnen(schritt.art, strecke.parent_path());
        EXPECT_TRUE(bedient);
        EXPECT_EQ(gewaehlt.has_value(), schritt.waehlen);
        EXPECT_EQ(auswahl.CheckboxJN(), schritt.danach);
    }
}

TEST(QtLadeanzeige, ZeigtDasLadefensterAlsFortschrittUndGibtDenZeigerZurueck) {
    TFormLadeInfo fenster;
    QtLadeanzeige anzeige(fenster);

    anzeige.sanduhrAn();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    anzeige.ladefensterZeigen();
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(&loadingProgress(), static_cast<LoadingProgress*>(&fenster));

    testing::TemporaryFolder ohneReadme;
    EXPECT_FALSE(anzeige.readmeZeigen(ohneReadme.path()));
    anzeige.ladefensterSchliessen();
    anzeige.sanduhrAus();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_NE(&loadingProgress(), static_cast<LoadingProgress*>(&fenster));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtBildtaktgeber, FeuertNurWennErLaeuftUndMisstSeineBildrate) {
    int bilder = 0;
    QtBildtaktgeber takt;
    const Anmeldung bild = takt.bild.setzen([&] { ++bilder; });
    EXPECT_FALSE(takt.aktiv());
    EXPECT_EQ(takt.gemesseneBildrate(), 0);

    takt.setIntervall(20);
    takt.setAktiv(true);
    // The rate is measured over a second of frames; a loaded machine fires fewer, and later.
    ASSERT_TRUE(testing::warteMitEreignissen([&] { return bilder > 5 && takt.gemesseneBildrate() >= 1; },
                                             "a measured frame rate"));
    takt.setAktiv(false);
    // At most 50 a second at 20 ms.
    EXPECT_LE(takt.gemesseneBildrate(), 51);

    const int gezaehlt = bilder;
    EXPECT_TRUE(testing::bleibtWaehrend([&] { return bilder == gezaehlt; }, "no frame once stopped",
                                        std::chrono::milliseconds(100)));
}

// The timer may outlive the running simulation: once the frame it ran has gone, it fires into nothing.
TEST(QtBildtaktgeber, NachDemEndeSeinesBildesFeuertErInsLeere) {
    int bilder = 0;
    QtBildtaktgeber takt;
    Anmeldung bild = takt.bild.setzen([&] { ++bilder; });
    takt.setIntervall(0);
    takt.setAktiv(true);
    ASSERT_TRUE(testing::warteMitEreignissen([&] { return bilder > 0; }, "a frame"));
    bild.beenden();
    const int gezaehlt = bilder;
    EXPECT_TRUE(testing::bleibtWaehrend([&] { return bilder == gezaehlt; }, "no frame once it has gone",
                                        std::chrono::milliseconds(100)));
    EXPECT_TRUE(takt.aktiv());
}

// Frames keep running while a window is open modally (the settings), as the simulation does not stop for
// it; a message box holds them, and its time is not taken out of the simulated clock.
TEST(FahrbetriebBild, ModaleFensterLassenDieBilderLaufenMeldungenHaltenSieAn) {
    testing::FahrbetriebTestbett t;
    int bilder = 0;
    QtBildtaktgeber takt;
    const Anmeldung bild = takt.bild.setzen([&] {
        ++bilder;
        t.betrieb->Bild();
    });
    // The test's clock follows the real one here, so that the timer's frames see time pass.
    QElapsedTimer echt;
    echt.start();
    const TDateTime anfang = t.uhrzeit;
    t.neuerBetrieb(takt, [&] { return anfang + static_cast<double>(echt.elapsed()) / 86'400'000.0; });

    t.betrieb->UhrAufFahrplanbeginn();
    takt.setIntervall(0);
    // The window closes once frames have run inside it, or after a generous deadline on a slow machine.
    QDialog einstellungen;
    QElapsedTimer offen;
    offen.start();
    QTimer nachsehen;
    QObject::connect(&nachsehen, &QTimer::timeout, [&] {
        if (bilder > 3 || offen.elapsed() > testing::kWartezeit.count())
            einstellungen.accept();
    });
    nachsehen.start(10);
    einstellungen.exec();
    EXPECT_GT(bilder, 3);

    class HaltenderDialog : public UserDialogs {
    public:
        void showMessage(const std::string&, const std::string&, MessageIcon) override {
            taktWarAn = takt->aktiv();
            const int vorher = *bilder;
            keinBildWaehrenddessen =
                testing::bleibtWaehrend([&] { return *bilder == vorher; }, "no frame while the box is open",
                                        std::chrono::milliseconds(300));
        }
        bool askYesNo(const std::string&, const std::string&) override { return false; }
        Bildtaktgeber* takt = nullptr;
        int* bilder = nullptr;
        bool taktWarAn = true;
        ::testing::AssertionResult keinBildWaehrenddessen = ::testing::AssertionFailure() << "no box shown";
    } box;
    box.takt = &takt;
    box.bilder = &bilder;
    TaktHaltendeDialoge haltend(box, takt);
    const TDateTime versatz = Simulation().Zeitversatz;
    haltend.showMessage("Tavo", "Halt", MessageIcon::Warning);
    EXPECT_FALSE(box.taktWarAn);
    EXPECT_TRUE(box.keinBildWaehrenddessen);
    EXPECT_TRUE(takt.aktiv());
    // Only time-lapse and pauses move Zeitversatz.
    EXPECT_EQ(Simulation().Zeitversatz, versatz);

    // A box shown while the timer is off leaves it off.
    takt.setAktiv(false);
    haltend.showMessage("Tavo", "Halt", MessageIcon::Warning);
    EXPECT_FALSE(takt.aktiv());
}

} // namespace
} // namespace tavo

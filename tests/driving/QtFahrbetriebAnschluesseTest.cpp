// The Qt side of the running simulation: the open dialog, the loading window with the hourglass, and the
// frame timer with its measured rate.

#include "driving/QtFahrbetriebAnschluesse.h"
#include "platform/LoadingProgress.h"
#include "support/TemporaryFolder.h"
#include "widgets/LadeInfo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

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
        dialog->selectFile(datei);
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
    QtBildtaktgeber takt([&] { ++bilder; });
    EXPECT_FALSE(takt.aktiv());
    EXPECT_EQ(takt.gemesseneBildrate(), 0);

    takt.setIntervall(20);
    takt.setAktiv(true);
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 1300)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    takt.setAktiv(false);
    EXPECT_GT(bilder, 5);
    // At most 50 a second at 20 ms; a loaded machine fires fewer.
    EXPECT_GE(takt.gemesseneBildrate(), 1);
    EXPECT_LE(takt.gemesseneBildrate(), 51);

    const int gezaehlt = bilder;
    uhr.restart();
    while (uhr.elapsed() < 100)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(bilder, gezaehlt);
}

} // namespace
} // namespace tavo

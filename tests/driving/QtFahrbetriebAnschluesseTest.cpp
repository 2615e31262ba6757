// The Qt side of the running simulation: the open dialog, the loading window with the hourglass, and the
// frame timer with its measured rate.

#include "driving/QtFahrbetriebAnschluesse.h"
#include "platform/LoadingProgress.h"
#include "support/QtWarten.h"
#include "support/TemporaryFolder.h"
#include "widgets/LadeInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

namespace tavo {
namespace {

// Answers the next modal file dialog with `datei`, or cancels it without one.
void dialogBeantworten(const QString& datei) {
    // The single shot waits in the event queue until oeffnen has opened its dialog and runs the
    // modal loop, so this must be called before the call it answers; it fires once and serves only
    // the next dialog.
    QTimer::singleShot(0, [datei] {
        // The dialog is found as the active modal widget; if none is open the assertion fails, but
        // it returns only from this lambda, not from the test.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // An empty name, as dialogBeantworten({}) passes it, stands for cancelling the dialog.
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
    // oeffnen returns the selected path as an optional, with the route's own folder as the folder
    // to start in.
    EXPECT_EQ(auswahl.oeffnen(DateiAuswahl::Art::Strecke, strecke.parent_path()), strecke);

    dialogBeantworten({});
    // A cancelled dialog gives std::nullopt, here for the timetable kind.
    EXPECT_EQ(auswahl.oeffnen(DateiAuswahl::Art::Fahrplan, strecke.parent_path()), std::nullopt);
}

// The route dialog carries the check box for the switch sounds of old routes, showing it as last left and
// keeping its state however the dialog closes; the timetable dialog has none.
TEST(QtDateiAuswahl, DerStreckendialogBehaeltSeinKaestchenFuerDenWeichenklang) {
    testing::TemporaryFolder ordner;
    const auto strecke = ordner.write("Strecken/Alt/Alt.str", "1.5\r\n");
    QtDateiAuswahl auswahl(nullptr);
    // The box is unchecked before any dialog has been shown.
    EXPECT_FALSE(auswahl.CheckboxJN());
    struct Schritt {
        DateiAuswahl::Art art;
        bool gezeigt;
        bool ankreuzen;
        bool waehlen;
        bool danach;
    };
    // Traced: the first route dialog shows the box clear, ticks it and picks the file, leaving
    // true; the second shows it ticked and cancels, still true; the timetable dialog has no box
    // and leaves true; the last shows it ticked, clears it and cancels, leaving false.
    const Schritt schritte[] = {
        {DateiAuswahl::Art::Strecke, false, true, true, true},
        {DateiAuswahl::Art::Strecke, true, true, false, true},
        {DateiAuswahl::Art::Fahrplan, false, false, false, true},
        {DateiAuswahl::Art::Strecke, true, false, false, false},
    };
    for (const Schritt& schritt : schritte) {
        bool bedient = false;
        // Capturing by reference holds because oeffnen blocks until this lambda has run inside its
        // modal loop, so schritt and bedient are still alive.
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
            // This is set before the dialog closes, so the check after oeffnen can tell a lambda
            // that answered from one that never ran or stopped at an assertion.
            bedient = true;
            if (!schritt.waehlen) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString(strecke.string()));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto gewaehlt = auswahl.oeffnen(schritt.art, strecke.parent_path());
        EXPECT_TRUE(bedient);
        EXPECT_EQ(gewaehlt.has_value(), schritt.waehlen);
        // The box's state is read after the dialog has closed, whether by accept or by reject.
        EXPECT_EQ(auswahl.CheckboxJN(), schritt.danach);
    }
}

TEST(QtLadeanzeige, ZeigtDasLadefensterAlsFortschrittUndGibtDenZeigerZurueck) {
    TFormLadeInfo fenster;
    QtLadeanzeige anzeige(fenster);

    // sanduhrAn sets an application override cursor, which sanduhrAus must take away again.
    anzeige.sanduhrAn();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    anzeige.ladefensterZeigen();
    EXPECT_TRUE(fenster.isVisible());
    // While the loading window is shown, it is what the global loadingProgress() returns.
    EXPECT_EQ(&loadingProgress(), static_cast<LoadingProgress*>(&fenster));

    testing::TemporaryFolder ohneReadme;
    // A folder with no readme in it makes readmeZeigen return false.
    EXPECT_FALSE(anzeige.readmeZeigen(ohneReadme.path()));
    anzeige.ladefensterSchliessen();
    anzeige.sanduhrAus();
    EXPECT_FALSE(fenster.isVisible());
    // Once the window is closed, loadingProgress() no longer refers to it.
    EXPECT_NE(&loadingProgress(), static_cast<LoadingProgress*>(&fenster));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtBildtaktgeber, FeuertNurWennErLaeuftUndMisstSeineBildrate) {
    int bilder = 0;
    // Each tick of the timer calls this lambda, which counts the frames.
    QtBildtaktgeber takt([&] { ++bilder; });
    // A new timer is stopped and has measured nothing.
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

    // The frame count taken at the stop must stay the same for 100 ms while events are processed.
    const int gezaehlt = bilder;
    EXPECT_TRUE(testing::bleibtWaehrend([&] { return bilder == gezaehlt; }, "no frame once stopped",
                                        std::chrono::milliseconds(100)));
}

} // namespace
} // namespace tavo

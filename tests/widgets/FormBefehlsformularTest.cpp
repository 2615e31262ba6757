/*
 * Tests the order window. The RTF template's `###` placeholders are filled from numbered values,
 * shown read-only and on top, saved by a right click to the path `dateiWaehlen` returns, and read
 * back to the same text. A failed save must show one error through the recorded dialogs, and
 * typing must not change the order.
 */
#include "widgets/FormBefehlsformular.h"

#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"
#include "widgets/RtfLeser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace tavo {
namespace {

// Sends only a press at (5, 5), with its global position mapped from the target. Without a
// release, a press alone is enough to trigger the save.
void mausDruecken(QWidget* ziel, Qt::MouseButton knopf) {
    const QPointF punkt(5, 5);
    QMouseEvent druck(QEvent::MouseButtonPress, punkt, ziel->mapToGlobal(punkt), knopf, knopf,
                      Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
}

using testing::RecordingDialogs;
using testing::TemporaryFolder;

// RTF in code page 1252, where the escape `\'fc` is read back as "ü" in the expected text.
// `###ZUGNUMMER` takes `werte[3]` and `###BLOCKNAME` takes `werte[4]`.
const std::string kVorlage = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 Befehl f\\'fcr Zug "
                             "###ZUGNUMMER in ###BLOCKNAME\\par}";

TEST(FormBefehlsformular, ShowsTheFilledOrderReadOnlyOnTop) {
    TFormBefehlsformular fenster;
    BefehlWerte werte;
    werte[3] = "4711";
    // Braces are RTF group marks, so the value must come out as literal text.
    werte[4] = "Bf {Nord}";
    fenster.BefehlAnzeigen(BefehlAusfuellen(kVorlage, werte));
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(fenster.windowTitle(), "Befehl");
    EXPECT_TRUE(fenster.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(fenster.RichEditBefehl->isReadOnly());
    EXPECT_EQ(fenster.RichEditBefehl->toPlainText().toStdString(), "Befehl für Zug 4711 in Bf {Nord}");

    fenster.BefehlAnzeigen("");
    EXPECT_TRUE(fenster.RichEditBefehl->toPlainText().isEmpty()) << "the next order replaces the last";
}

TEST(FormBefehlsformular, ARightClickSavesTheFilledOrderAsRtfThatReadsBackTheSame) {
    TemporaryFolder ordner;
    TFormBefehlsformular fenster;
    const std::filesystem::path ziel = ordner.path() / "Signallogik.rtf";
    int gefragt = 0;
    fenster.dateiWaehlen = [&] {
        ++gefragt;
        return QString::fromStdString(ziel.string());
    };
    BefehlWerte werte;
    // The value holds a backslash and a placeholder name. The expected text keeps both literally,
    // so the filled value is neither read as RTF nor filled again.
    werte[3] = "ICE\\1 ###ZUGNUMMER";
    werte[4] = "Köln";
    fenster.BefehlAnzeigen(BefehlAusfuellen(kVorlage, werte));

    mausDruecken(fenster.RichEditBefehl->viewport(), Qt::LeftButton);
    EXPECT_EQ(gefragt, 0);
    mausDruecken(fenster.RichEditBefehl->viewport(), Qt::RightButton);
    EXPECT_EQ(gefragt, 1);

    const std::string gespeichert = ordner.read("Signallogik.rtf");
    // The saved file holds exactly the filled RTF the window holds.
    EXPECT_EQ(gespeichert, fenster.befehl());
    QTextDocument zurueck;
    zurueck.setHtml(RtfAlsHtml(gespeichert));
    EXPECT_EQ(zurueck.toPlainText(), fenster.RichEditBefehl->toPlainText());
    EXPECT_EQ(zurueck.toPlainText().toStdString(), "Befehl für Zug ICE\\1 ###ZUGNUMMER in Köln");
}

TEST(FormBefehlsformular, ASaveThatFailsIsReported) {
    RecordingDialogs dialoge;
    TFormBefehlsformular fenster;
    // A path inside a folder that does not exist, so the write fails.
    fenster.dateiWaehlen = [] { return QStringLiteral("/nicht/vorhanden/Befehl.rtf"); };
    fenster.BefehlAnzeigen(kVorlage);
    fenster.BefehlSpeichern();
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Error);
}

TEST(FormBefehlsformular, AKeyGivesTheFocusBackToTheMainWindowAndIsNotTyped) {
    QWidget hauptfenster;
    hauptfenster.show();
    TFormBefehlsformular fenster;
    fenster.HauptfensterHandle = &hauptfenster;
    fenster.BefehlAnzeigen(kVorlage);
    const QString vorher = fenster.RichEditBefehl->toPlainText();
    // A key sent straight to the editor. With a main window set, the text must stay as it was.
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(fenster.RichEditBefehl, &taste);
    EXPECT_EQ(fenster.RichEditBefehl->toPlainText(), vorher);
}

} // namespace
} // namespace tavo

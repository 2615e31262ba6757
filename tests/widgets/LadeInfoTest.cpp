/*
 * Tests the loading window TFormLadeInfo: its fixed small look, and the progress it shows while
 * installLoadingProgress routes a landscape load to it. Further tests check that many small files
 * cause only a few paints, and cover its readme mode. There ReadmeZeigen enlarges the window for
 * an HTML or text readme, and KleinSchliessen hides it at its small size again. The readme viewer
 * is also checked to load images only from within its folder and to follow no links.
 */
#include "widgets/LadeInfo.h"

#include "model/scenery/Landschaft.h"
#include "model/scenery/LandschaftsZustand.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/Scene.h"
#include "support/TemporaererProgrammordner.h"
#include "support/TemporaryFolder.h"
#include "widgets/FileLbl.h"
#include "widgets/HtmlView.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Encodes a one-colour 8 by 8 picture as JPEG in memory, for writing image files into test
// folders.
std::string jpeg(QColor farbe) {
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPG");
    return bytes.toStdString();
}

TEST(TFormLadeInfo, IsASmallStayOnTopWindowWithoutButtons) {
    TFormLadeInfo fenster;

    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Bitte warten."));
    EXPECT_EQ(fenster.Label1->text(), QStringLiteral("Landschaft wird geladen, bitte warten!"));
    EXPECT_TRUE(fenster.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(fenster.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(fenster.size(), QSize(403, 94));
    EXPECT_EQ(fenster.LabelDatei->Direction(), TDirection::drFromLeft);
}

TEST(TFormLadeInfo, ShowsTheProgressOfALandscapeLoad) {
    testing::TemporaererProgrammordner ordner;
    // The second line gives 2000, which becomes the bar's maximum, while 1000 entries follow and
    // the value ends at 1000.
    std::string datei = "2.3\r\n2000\r\n#\r\n";
    for (int i = 0; i < 1000; ++i)
        datei += "1\r\n#\r\n";
    ordner.write("Strecken/Demo/Landschaft.ls", datei);
    TFormLadeInfo fenster;
    fenster.show();
    // Installed before the load and removed after it, so the progress never reaches the window
    // once it goes out of scope.
    installLoadingProgress(&fenster);

    TLSListe().Laden(ordner.programm, "Strecken\\Demo\\Landschaft.ls");

    installLoadingProgress(nullptr);
    // What the window shows once the event loop comes round.
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster.dfsExtProgressBar->maximum(), 2000);
    EXPECT_EQ(fenster.dfsExtProgressBar->value(), 1000);
    EXPECT_EQ(fenster.LabelDatei->FileName(), (ordner.path() / "Strecken/Demo/Landschaft.ls").string());
    // The label shows the end of the path with forward slashes.
    EXPECT_TRUE(fenster.LabelDatei->text().endsWith(QStringLiteral("/Demo/Landschaft.ls")));

    fenster.hide();
    fenster.show();
    QCoreApplication::processEvents();
    // Hiding and showing the window again resets the bar to 0.
    EXPECT_EQ(fenster.dfsExtProgressBar->value(), 0);
}

// Painting goes to the window system and back: a forest of small files must not cost a painting each.
TEST(TFormLadeInfo, ALandscapeOfManySmallFilesIsPaintedAFewTimesNotOncePerFile) {
    testing::TemporaererProgrammordner ordner;
    // Each of the 500 entries in Wald.ls refers to Baum.ls, so the load passes through that file
    // 500 times.
    ordner.write("Strecken/Demo/Baum.ls", "2.3\r\n3\r\n#\r\n1\r\n#\r\n1\r\n#\r\n1\r\n#\r\n");
    std::string wald = "2.3\r\n0\r\n";
    for (int i = 0; i < 500; ++i)
        wald += "Strecken\\Demo\\Baum.ls\r\n0\r\n0\r\n" + std::to_string(i) + "\r\n0\r\n0\r\n0\r\n";
    ordner.write("Strecken/Demo/Wald.ls", wald + "#\r\n");
    TFormLadeInfo fenster;
    fenster.show();
    // Paints caused by show happen before the counter is installed, so only those during the load
    // are counted.
    QCoreApplication::processEvents();
    struct Malzaehler : QObject {
        int anzahl = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            anzahl += event->type() == QEvent::Paint;
            // Returning false lets every event still reach the widget.
            return false;
        }
    } zaehler;
    fenster.dfsExtProgressBar->installEventFilter(&zaehler);
    fenster.LabelDatei->installEventFilter(&zaehler);
    installLoadingProgress(&fenster);
    scene::Scene szene;
    TLandschaftsZustand landschaft;

    LSDateiAufbauen(ordner.programm, "Strecken\\Demo\\Wald.ls", szene.root(), landschaft, {}, {});

    installLoadingProgress(nullptr);
    // Fewer than 50 paints over 500 files on the bar and the label together.
    EXPECT_LT(zaehler.anzahl, 50);
}

class Readme : public ::testing::Test {
protected:
    testing::TemporaryFolder ordner;
    TFormLadeInfo fenster;
};

TEST_F(Readme, TheHtmlReadmeIsShownWithItsPicturesInALargerSizeableWindow) {
    // The Latin-1 bytes must come out as ü and ß. The image reference uses a backslash and other
    // letter case than bilder/lok.jpg, and readme.txt must give way to the HTML.
    ordner.write("Strecken/Demo/ReadMe.HTM",
                 "<html><body><p>Gr\xFC\xDF Gott</p><img src=\"Bilder\\Lok.JPG\"></body></html>");
    ordner.write("Strecken/Demo/bilder/lok.jpg", jpeg(Qt::red));
    ordner.write("Strecken/Demo/readme.txt", "nicht dies");
    fenster.show();

    ASSERT_TRUE(fenster.ReadmeZeigen(ordner.path() / "Strecken/Demo"));

    EXPECT_TRUE(fenster.htmlLiteReadme->toPlainText().contains(QStringLiteral("Grüß Gott")));
    const QVariant bild =
        fenster.htmlLiteReadme->loadResource(QTextDocument::ImageResource, QUrl("Bilder\\Lok.JPG"));
    ASSERT_TRUE(bild.canConvert<QImage>());
    EXPECT_EQ(bild.value<QImage>().size(), QSize(8, 8));
    // In readme mode the window is 382 high and can be maximised; the viewer keeps 2 pixels less
    // than its width and 110 less than its height.
    EXPECT_EQ(fenster.height(), 382);
    EXPECT_TRUE(fenster.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(fenster.htmlLiteReadme->width(), fenster.width() - 2);
    EXPECT_EQ(fenster.htmlLiteReadme->height(), fenster.height() - 110);

    fenster.KleinSchliessen();

    EXPECT_FALSE(fenster.isVisible());
    // Closing restores the small size and removes the maximise button.
    EXPECT_EQ(fenster.size(), QSize(403, 94));
    EXPECT_FALSE(fenster.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(Readme, ATextReadmeIsShownWhenThereIsNoHtml) {
    ordner.write("readme.txt", "Strecke f\xFCr alle");

    ASSERT_TRUE(fenster.ReadmeZeigen(ordner.path()));

    EXPECT_EQ(fenster.htmlLiteReadme->toPlainText(), QStringLiteral("Strecke für alle"));
}

TEST_F(Readme, WithoutReadmeTheWindowStaysSmall) {
    // With no readme the call returns false and the window keeps its small size.
    EXPECT_FALSE(fenster.ReadmeZeigen(ordner.path()));

    EXPECT_EQ(fenster.size(), QSize(403, 94));
}

TEST_F(Readme, TheViewerFetchesNothingRemoteNothingOutsideItsFolderAndFollowsNoLink) {
    testing::TemporaryFolder draussen;
    draussen.write("geheim.jpg", jpeg(Qt::blue));
    ordner.write("Strecke/bild.jpg", jpeg(Qt::red));
    ordner.write("Strecke/readme.htm", "<a href=\"http://example.com/\">Link</a>");
    ASSERT_TRUE(fenster.ReadmeZeigen(ordner.path() / "Strecke"));
    HtmlView& ansicht = *fenster.htmlLiteReadme;
    // Remote schemes, a climb out through .., an absolute file URL and a scheme-relative URL are
    // all refused, while a plain name inside the folder loads.
    const QUrl verboten[] = {
        QUrl("http://example.com/bild.jpg"),
        QUrl("https://example.com/bild.jpg"),
        QUrl("../" + QString::fromStdString(draussen.path().filename().string()) + "/geheim.jpg"),
        QUrl::fromLocalFile(QString::fromStdString((draussen.path() / "geheim.jpg").string())),
        QUrl("//example.com/bild.jpg"),
    };

    for (const QUrl& url : verboten)
        EXPECT_FALSE(ansicht.loadResource(QTextDocument::ImageResource, url).isValid())
            << url.toString().toStdString();
    EXPECT_TRUE(ansicht.loadResource(QTextDocument::ImageResource, QUrl("bild.jpg")).isValid());
    // Neither internal nor external links are followed.
    EXPECT_FALSE(ansicht.openLinks());
    EXPECT_FALSE(ansicht.openExternalLinks());
}

} // namespace
} // namespace tavo

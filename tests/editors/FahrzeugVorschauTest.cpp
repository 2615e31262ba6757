/*
 * Tests the vehicle preview end to end: ModellBloecke turns landscape elements into mesh blocks,
 * TDXDrawQV draws a model against the sky, and TFormOpenDX lists files by filter, returns absolute
 * paths and previews the chosen vehicle. The fixture writes a program folder of model and vehicle
 * files, and modellflaechen counts the faces hung under the preview's scene root. Each test builds
 * its own dialog on that folder, and the recording dialogs collect messages so that tests can
 * compare them.
 */
#include "editors/DXDrawQV.h"
#include "editors/OeffneDialogDX.h"

#include "model/scenery/Landschaft.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/QtWarten.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::LandschaftsDateiBauer;
using testing::LokText;
using testing::RecordingDialogs;
using testing::ScriptedMissingFilePolicy;
using testing::TemporaryFolder;
using testing::WaggonText;

// Every element is the same triangle of three points, so each one that is kept gives exactly one
// face.
std::vector<TLSElement> dreiecke(int anzahl) {
    std::vector<TLSElement> elemente(static_cast<std::size_t>(anzahl));
    for (TLSElement& e : elemente) {
        e.Punktzahl = 3;
        e.Punkte = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    }
    return elemente;
}

TEST(ModellBloeckeTest, JeBlockHoechstens512ElementeNachIhremIndex) {
    struct Fall {
        std::vector<TLSElement> elemente;
        std::vector<std::size_t> flaechen;
    };
    std::vector<TLSElement> mitLicht = dreiecke(513);
    mitLicht[3].Punkte.clear(); // a light or a placeholder takes its place in the count
    mitLicht[4].Punkte.resize(1);
    // Each block has 512 element slots: 513 gives 512 and 1, and 1100 gives 512, 512 and 100 minus
    // 24, which is 76. In mitLicht, elements 3 and 4 fill slots without giving faces, so the first
    // block holds 510 faces.
    for (const Fall& fall :
         {Fall{dreiecke(1), {1}}, Fall{dreiecke(512), {512}}, Fall{dreiecke(513), {512, 1}},
          Fall{dreiecke(1100), {512, 512, 76}}, Fall{mitLicht, {510, 1}}, Fall{{}, {}}}) {
        std::vector<std::size_t> flaechen;
        for (const auto& block : ModellBloecke(fall.elemente)) {
            flaechen.push_back(block->faceCount());
            EXPECT_TRUE(block->hasNormals());
        }
        EXPECT_EQ(flaechen, fall.flaechen) << fall.elemente.size();
    }
}

TEST(ModellBloeckeTest, GespiegeltMitFarbenUndLeuchten) {
    std::vector<TLSElement> elemente = dreiecke(2);
    elemente[0].Punkte = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Red is read from the low byte and green from the next, each divided by 255. So 128 gives a
    // green of 128/255.
    elemente[0].Farbe = 255 + 128 * 256; // red and half green
    // The third byte of Farbe2 becomes the emissive blue of a material. Face 0 has no Farbe2, so
    // it gets no material at all.
    elemente[1].Farbe2 = 255 * 65536;    // shines blue
    const auto bloecke = ModellBloecke(elemente);
    ASSERT_EQ(bloecke.size(), 1u);
    const scene::MeshBuilder& block = *bloecke[0];
    const auto& v = block.vertices();
    ASSERT_GE(v.size(), 3u);
    // Every y is negated, and the second and third vertices swap places. (1,2,3), (4,5,6), (7,8,9)
    // come out as (1,-2), (7,-8), (4,-5).
    EXPECT_EQ((std::vector<float>{v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y}),
              (std::vector<float>{1, -2, 7, -8, 4, -5}));
    EXPECT_FLOAT_EQ(block.faceColour(0).red, 1);
    EXPECT_FLOAT_EQ(block.faceColour(0).green, 128 / 255.0f);
    EXPECT_FALSE(block.faceMaterial(0).has_value());
    ASSERT_TRUE(block.faceMaterial(1).has_value());
    EXPECT_FLOAT_EQ(block.faceMaterial(1)->emissive.blue, 1);
    EXPECT_FLOAT_EQ(block.faceMaterial(1)->power, 0.01f);
}

// Both sides of an upright square of `halbe` metres either way, `abstand` metres ahead along x.
std::vector<TLSElement> wand(float abstand, float halbe) {
    std::vector<TLSElement> elemente = dreiecke(2);
    elemente[0].Punkte = {{abstand, -halbe, -halbe},
                          {abstand, halbe, -halbe},
                          {abstand, halbe, halbe},
                          {abstand, -halbe, halbe}};
    // The second triangle fan uses the same four points in reverse order, so the square has a face
    // towards each side.
    elemente[1].Punkte = {elemente[0].Punkte.rbegin(), elemente[0].Punkte.rend()};
    for (TLSElement& e : elemente)
        e.Farbe = 255; // red
    return elemente;
}

// Each channel may differ by up to 2 from (200, 230, 250), so small rounding in the framebuffer
// still counts as sky.
bool himmel(const QColor& farbe) {
    return std::abs(farbe.red() - 200) <= 2 && std::abs(farbe.green() - 230) <= 2 &&
           std::abs(farbe.blue() - 250) <= 2;
}

TEST(DXDrawQVTest, ZeigtDasModellVorDemHimmel) {
    TDXDrawQV ansicht;
    ansicht.resize(160, 120);
    ansicht.show();
    ASSERT_TRUE(testing::warteBisSichtbar(ansicht));
    // With no model loaded, even the centre pixel is sky.
    EXPECT_TRUE(himmel(ansicht.grabFramebuffer().pixelColor(80, 60)));
    // Looking along x from the origin with no turn: the wall fills the middle of the picture.
    ansicht.ModellAnzeigen(wand(10, 2), {0, 0, 0}, {0, 0, 0});
    const QImage bild = ansicht.grabFramebuffer();
    EXPECT_TRUE(himmel(bild.pixelColor(2, 2)));
    const QColor mitte = bild.pixelColor(80, 60);
    EXPECT_GT(mitte.red(), 150);
    EXPECT_LT(mitte.green(), 100);
    // A new model replaces the old one.
    ansicht.Initialisieren();
    ansicht.VorschauZeigen({});
    EXPECT_TRUE(himmel(ansicht.grabFramebuffer().pixelColor(80, 60)));
}

// A program folder with a locomotive, a waggon whose extension is upper case, a waggon without its model,
// a waggon that cannot be read and a file of another kind.
class FormOpenDXTest : public ::testing::Test {
protected:
    FormOpenDXTest() {
        // Twenty squares, so a preview that loads this model shows 20 faces, as the locomotive
        // test expects.
        LandschaftsDateiBauer modell;
        for (int i = 0; i < 20; ++i)
            modell.quadrat(static_cast<float>(i), 0, 255);
        ordner.write("Loks/Demo/e99.ls", modell.text());
        ordner.write("Waggons/Demo/wagen.ls", modell.text());
        ordner.write("Loks/E99.lok", LokText{}.text());
        ordner.write("Waggons/Wagen.WAG", WaggonText{}.text());
        WaggonText ohneModell;
        // Field 9 names a model file that is never written, so this waggon's model cannot be
        // found.
        ohneModell.daten[9] = "Waggons\\Demo\\fehlt.ls";
        ordner.write("Waggons/ohneModell.wag", ohneModell.text());
        // Only two lines, too few to read as a waggon, so no model can be loaded.
        ordner.write("Waggons/kaputt.wag", "2.3\r\nDemo\r\n");
        ordner.write("Waggons/liesmich.txt", "Text\r\n");
    }
    // Visuals hung into the preview's scene for a model.
    static std::size_t modellflaechen(const TDXDrawQV& ansicht) {
        std::size_t flaechen = 0;
        // Only the direct children of the root are walked, and the faces of each of their visuals
        // are summed.
        for (const auto& kind : ansicht.Szene().root().children())
            for (const auto& visual : kind->visuals())
                flaechen += visual->faceCount();
        return flaechen;
    }

    testing::TemporaererProgrammordner ordner;
    RecordingDialogs dialoge;
    ScriptedMissingFilePolicy fehlend;
};

TEST_F(FormOpenDXTest, OKGibtDenVollenPfadDerGewaehltenDatei) {
    TFormOpenDX dialog{ordner.programm};
    dialog.setOrdner(ordner.path() / "gibtsnicht"); // ignored
    EXPECT_EQ(dialog.Ordner(), ordner.path());
    dialog.setFilter("Waggon-Dateien (*.wag)|*.wag|Lok-Dateien (*.lok)|*.lok|Alle Dateien (*.*)|*.*");
    dialog.show();
    // BitBtn3 switches the folder to Waggons. The *.wag filter also matches "Wagen.WAG" and leaves
    // out liesmich.txt. The names come back as kaputt, ohneModell, Wagen, so upper case does not
    // sort first.
    QTest::mouseClick(dialog.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialog.Ordner(), ordner.path() / "Waggons");
    std::vector<std::string> dateien;
    for (int i = 0; i < dialog.FileListBox1->count(); ++i)
        dateien.push_back(dialog.FileListBox1->item(i)->text().toStdString());
    EXPECT_EQ(dateien, (std::vector<std::string>{"kaputt.wag", "ohneModell.wag", "Wagen.WAG"}));

    // BitBtn4 switches to Loks, and filter index 1 keeps only *.lok, which leaves exactly E99.lok.
    QTest::mouseClick(dialog.BitBtn4, Qt::LeftButton);
    dialog.FilterComboBox1->setCurrentIndex(1);
    ASSERT_EQ(dialog.FileListBox1->count(), 1);
    QListWidgetItem* lok = dialog.FileListBox1->item(0);
    // A click on the item's centre selects it, so OK returns that file as a full path.
    QTest::mouseClick(dialog.FileListBox1->viewport(), Qt::LeftButton, {},
                      dialog.FileListBox1->visualItemRect(lok).center());
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Dateiname(), ordner.path() / "Loks" / "E99.lok");
    EXPECT_TRUE(dialog.Dateiname().is_absolute());
}

TEST_F(FormOpenDXTest, VorschauBeimWaehlen) {
    // A waggon outside the program folder, whose model the folder cannot resolve.
    TemporaryFolder anderswo;
    anderswo.write("Fremd.wag", WaggonText{}.text());
    const std::string keinModell = "Landschafts-Datei konnte nicht geladen werden - keine Vorschau möglich.";
    const std::string fremd = "Die Datei " + (anderswo.path() / "Fremd.wag").string() +
                              " liegt nicht im Programmordner - keine "
                              "Vorschau möglich.";
    struct Fall {
        std::filesystem::path ordner;
        std::string datei;
        bool vorschau;
        bool modell;         // faces in the preview
        std::string meldung; // the preview's error message, if any
    };
    const std::filesystem::path waggons = ordner.path() / "Waggons";
    // The missing model gives no error message because the scripted missing-file policy handles
    // it. An unreadable file reports keinModell. A file outside the program folder reports fremd.
    // With the checkbox off, nothing is drawn at all.
    for (const Fall& fall : {
             Fall{waggons, "Wagen.WAG", true, true, ""},
             Fall{waggons, "ohneModell.wag", true, false, ""}, // the missing-file handling decides
             Fall{waggons, "kaputt.wag", true, false, keinModell},
             Fall{waggons, "liesmich.txt", true, false, ""},
             Fall{waggons, "Wagen.WAG", false, false, ""},
             Fall{anderswo.path(), "Fremd.wag", true, false, fremd},
         }) {
        // A fresh recorder for each case, so each case's errors are compared on their own.
        RecordingDialogs meldungen;
        TFormOpenDX dialog{ordner.programm};
        dialog.setFilter("Alle Dateien (*.*)|*.*");
        dialog.setOrdner(fall.ordner);
        dialog.CheckBoxVorschau->setChecked(fall.vorschau);
        ASSERT_TRUE(dialog.DateiWaehlen(QString::fromStdString(fall.datei))) << fall.datei;
        // Only whether any face is shown is compared, not how many.
        EXPECT_EQ(modellflaechen(*dialog.DXDrawQV1) > 0, fall.modell) << fall.datei << " " << fall.vorschau;
        std::vector<std::string> fehler;
        for (const auto& m : meldungen.messages())
            if (m.icon == MessageIcon::Error)
                fehler.push_back(m.text);
        EXPECT_EQ(fehler,
                  fall.meldung.empty() ? std::vector<std::string>{} : std::vector<std::string>{fall.meldung})
            << fall.datei;
    }
}

TEST_F(FormOpenDXTest, LokVorschauUeberDenProgrammordner) {
    TFormOpenDX dialog{ordner.programm};
    QTest::mouseClick(dialog.BitBtn4, Qt::LeftButton);
    // The .lok file names its model inside Loks/Demo through the program folder. The 20 squares
    // written by the fixture arrive, and no message is shown.
    ASSERT_TRUE(dialog.DateiWaehlen("E99.lok"));
    EXPECT_EQ(modellflaechen(*dialog.DXDrawQV1), 20u);
    EXPECT_TRUE(dialoge.messages().empty());
}

} // namespace
} // namespace tavo

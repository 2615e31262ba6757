#include "editors/EditQV.h"
#include "support/QtWarten.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace tavo {
namespace {

using Inhalt = TEditQV::TInhalt;

// A window with the field and a second one to move the focus to.
struct Fenster {
    Fenster() {
        auto* layout = new QVBoxLayout(&fenster);
        layout->addWidget(feld);
        layout->addWidget(anderes);
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(testing::warteBisAktiv(fenster));
    }

    void tippen(const QString& text) {
        feld->setFocus();
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, text);
    }

    QWidget fenster;
    TEditQV* feld = new TEditQV(&fenster);
    TEditQV* anderes = new TEditQV(&fenster);
};

TEST(EditQVTest, DerTextWirdBeimVerlassenZurZahl) {
    struct Fall {
        Inhalt inhalt;
        double faktor;
        QString text;
        double value;
        std::int32_t valueInt;
    };
    for (const Fall& fall : {
             Fall{Inhalt::ZahlInteger, 1, "12,6", 12.6, 13},
             Fall{Inhalt::ZahlInteger, 1, "12,5", 12.5, 12}, // halves to the even neighbour
             Fall{Inhalt::ZahlInteger, 1000, "3", 3000, 3000}, Fall{Inhalt::ZahlSingle, 1, "0,25", 0.25, 0},
             Fall{Inhalt::ZahlInteger, 1, "zwei", 0, 0}, Fall{Inhalt::ZahlInteger, 1, "", 0, 0},
             Fall{Inhalt::ZahlInteger, 1, "1e30", 1e30, 0}, // no integer holds it
         }) {
        Fenster f;
        f.feld->setInhalt(fall.inhalt);
        f.feld->setFaktor(fall.faktor);
        f.feld->setValueInt(77);
        f.feld->setValue(77);
        f.tippen(fall.text);
        f.anderes->setFocus();
        EXPECT_FALSE(f.feld->hasFocus());
        EXPECT_DOUBLE_EQ(f.feld->Value(), fall.value) << fall.text.toStdString();
        EXPECT_EQ(f.feld->ValueInt(), fall.valueInt) << fall.text.toStdString();
        EXPECT_EQ(f.feld->text(), fall.text); // the text stays as typed
    }
}

// A value typed and confirmed by the keyboard, with the focus still in the field, is not lost.
TEST(EditQVTest, OhneFokuswechselGiltDerGetippteWert) {
    Fenster f;
    f.feld->setInhalt(Inhalt::ZahlInteger);
    f.tippen("7");
    QTest::keyClick(f.feld, Qt::Key_Return);
    EXPECT_EQ(f.feld->ValueInt(), 7);
    f.tippen("8");
    EXPECT_TRUE(f.feld->hasFocus());
    EXPECT_EQ(f.feld->ValueInt(), 8);
}

TEST(EditQVTest, DieAnzeigeFolgtDemWert) {
    Fenster f;
    TEditQV& feld = *f.feld;
    feld.setInhalt(Inhalt::ZahlInteger);
    feld.setFaktor(1000);
    feld.setValueInt(2500);
    EXPECT_EQ(feld.text(), "2"); // 2.5 to the even neighbour
    feld.setValue(4000);         // not a real-number field
    EXPECT_EQ(feld.text(), "2");
    EXPECT_EQ(feld.Value(), 0);

    // The same value again leaves the text alone, unless the text was edited meanwhile.
    feld.setText("2");
    feld.setValueInt(2500);
    EXPECT_EQ(feld.text(), "2");
    f.tippen("9");
    feld.setValueInt(2500);
    EXPECT_EQ(feld.text(), "2");
    EXPECT_EQ(feld.ValueInt(), 2500);

    TEditQV& reell = *f.anderes;
    reell.setInhalt(Inhalt::ZahlSingle);
    reell.setFaktor(1);
    EXPECT_EQ(reell.text(), "0");
    reell.setValue(0.5);
    EXPECT_EQ(reell.text(), "0,5");
    // A single as it was stored, without the binary tail its double carries.
    reell.setValue(0.35f);
    EXPECT_EQ(reell.text(), "0,35");
    EXPECT_EQ(static_cast<float>(reell.Value()), 0.35f);
    reell.setFaktor(0);
    EXPECT_EQ(reell.text(), "0");
}

} // namespace
} // namespace tavo

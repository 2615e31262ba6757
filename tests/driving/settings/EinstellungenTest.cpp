/*
 * Drives the settings window through its own controls and checks what reaches the shared
 * Einstellungswerte and what the window shows in labels, hints and enabled states. The fixture
 * builds the window over a values struct, a simulation and two screen modes, and sets the global
 * Simulation() decimal sign to a comma. Tests move sliders, click buttons or send keys with QTest,
 * then read both werte and the widgets, because each change is written back into werte at once.
 * RecordingDialogs collects the messages the window shows. The last test reads from a settings
 * store backed by a map to check how stored numbers are bounded or ignored.
 */
#include "driving/settings/Einstellungen.h"
#include "driving/settings/EinstellungenSpeicher.h"

#include "model/common/Programmordner.h"
#include "model/train/Simulation.h"
#include "platform/SettingsStore.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace tavo {
namespace {

using testing::RecordingDialogs;

// The mode numbers 0 and 2 differ from their list positions 0 and 1; the combo box lists them in
// order but stores the mode number, so index 1 gives 2.
const std::vector<Bildschirmmodus> modi{{0, 1024, 768, 16, 60}, {2, 1920, 1080, 24, 75}};

class EinstellungenTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so simulation, werte and dialoge exist before
    // fenster, which keeps werte and reads and writes it for the whole test.
    EinstellungenTest() : fenster(werte, simulation, modi) { Simulation().Dezimaltrenner = ','; }

    TSimulation simulation;
    Einstellungswerte werte;
    // Records each message box the window shows; tests read it through messages().
    RecordingDialogs dialoge;
    TFormEinstellungen fenster;
};

TEST_F(EinstellungenTest, StandardwerteSetzenAlleZurueckstellbarenRegler) {
    // Every control away from its default first, through the controls as a user would move them.
    fenster.TrackBarAusblenden->setValue(900);
    fenster.CheckBoxNebel->setChecked(false);
    fenster.CheckBoxNebelAutomatisch->setChecked(false);
    fenster.TrackBarNebel->setValue(700);
    fenster.CheckBoxHelligkeit->setChecked(false);
    fenster.TrackBarHelligkeit->setValue(30);
    fenster.TrackBarBreitengrad->setValue(48);
    fenster.TrackBarStandardZoom->setValue(30);
    fenster.CheckBoxKurvenRunden->setChecked(false);
    fenster.CheckBoxTraegeZeiger->setChecked(false);
    fenster.SpinEditNachkomma->setValue(3);
    fenster.CheckBoxDisplay->setChecked(true);
    fenster.ComboBoxDisplay->setCurrentIndex(1);
    fenster.TrackBarMue->setValue(10);
    fenster.TrackBarZufallFahrweg->setValue(99);
    fenster.RadioButtonBildrateVorgeben->click();
    fenster.TrackBarBildrate->setValue(25);
    fenster.TrackBarZeitraffer->setValue(2);
    fenster.TrackBarZoom->setValue(0);
    for (QCheckBox* box :
         {fenster.CheckBoxHhenanpassung1, fenster.CheckBoxSchoner, fenster.CheckBoxApruptStopJN,
          fenster.CheckBoxPZBBefehlRastet, fenster.CheckBoxGlockeRastet})
        box->setChecked(false);
    // Colours and the font have no control to move here, so they are set straight in werte.
    werte.PanelHimmelTag = 0x123456;
    werte.BuchfahrplanSchrift = "DejaVu Sans";
    // Layout 3 is chosen so the reset back to layout 0 can be seen.
    fenster.AuslegungSetzen(3);

    fenster.ButtonStandard->click();

    // A default-built struct, used only to show that its brightness default is 100 while the
    // button leaves brightness at 30.
    const Einstellungswerte standard;
    EXPECT_EQ(werte.TrackBarAusblenden, 3500);
    EXPECT_TRUE(werte.CheckBoxNebel);
    EXPECT_TRUE(werte.CheckBoxNebelAutomatisch);
    EXPECT_EQ(werte.TrackBarNebel, 5000);
    EXPECT_TRUE(werte.CheckBoxHelligkeit);
    EXPECT_EQ(werte.TrackBarStandardZoom, 11);
    EXPECT_TRUE(werte.CheckBoxKurvenRunden);
    EXPECT_TRUE(werte.CheckBoxTraegeZeiger);
    EXPECT_EQ(werte.SpinEditNachkomma, 1);
    EXPECT_FALSE(werte.CheckBoxDisplay);
    EXPECT_EQ(werte.TrackBarMue, 88);
    EXPECT_EQ(werte.TrackBarZufallFahrweg, 30);
    EXPECT_TRUE(werte.RadioButtonHoechsteBildrate);
    EXPECT_TRUE(fenster.RadioButtonHoechsteBildrate->isChecked());
    EXPECT_FALSE(fenster.TrackBarBildrate->isEnabled());
    EXPECT_EQ(werte.TrackBarZeitraffer, 10);
    EXPECT_EQ(werte.TrackBarZoom, 40);
    EXPECT_TRUE(werte.CheckBoxHhenanpassung1);
    EXPECT_TRUE(werte.CheckBoxApruptStopJN);
    EXPECT_TRUE(werte.CheckBoxPZBBefehlRastet);
    EXPECT_TRUE(werte.CheckBoxGlockeRastet);
    EXPECT_EQ(werte.PanelNebelTag, 0xFFFFFFu);
    // Colours are kept as 0xBBGGRR: 0xF7CE7B has blue F7 = 247, green CE = 206, red 7B = 123,
    // which is the QColor(123, 206, 247) on the panel.
    EXPECT_EQ(werte.PanelHimmelTag, 0xF7CE7Bu);
    EXPECT_EQ(werte.PanelHimmelNacht, 0x141414u);
    EXPECT_EQ(fenster.PanelHimmelTag->palette().color(QPalette::Window), QColor(123, 206, 247));
    EXPECT_EQ(werte.BuchfahrplanSchrift, "Tavo standard");
    EXPECT_EQ(fenster.StaticTextFont->text(), QStringLiteral("Tavo standard"));
    EXPECT_EQ(werte.Tastaturauslegung, 0);
    EXPECT_EQ(werte.Tastenbelegung, Auslegungen[0]);

    // What the defaults leave alone.
    EXPECT_EQ(werte.TrackBarHelligkeit, 30);
    EXPECT_EQ(werte.TrackBarBreitengrad, 48);
    EXPECT_EQ(werte.TrackBarBildrate, 25);
    EXPECT_FALSE(werte.CheckBoxSchoner);
    // ComboBoxDisplay holds the mode number 2 belonging to index 1, not the index.
    EXPECT_EQ(werte.ComboBoxDisplay, 2);
    EXPECT_EQ(standard.TrackBarHelligkeit, 100);
}

TEST_F(EinstellungenTest, DieReglerStartenMitDenWertenDerForm) {
    // The controls start with the form's values, not with a reset; combo index -1 means no mode is
    // chosen yet.
    EXPECT_EQ(fenster.TrackBarHelligkeit->value(), 100);
    EXPECT_EQ(fenster.TrackBarBreitengrad->value(), 66);
    EXPECT_EQ(fenster.TrackBarBildrate->value(), 10);
    EXPECT_TRUE(fenster.CheckBoxSchoner->isChecked());
    EXPECT_EQ(fenster.ComboBoxDisplay->currentIndex(), -1);
    EXPECT_EQ(fenster.TrackBarNebel->minimum(), 200);
    EXPECT_EQ(fenster.TrackBarNebel->maximum(), 20000);
    EXPECT_EQ(fenster.TrackBarAusblenden->minimum(), 200);
    EXPECT_EQ(fenster.TrackBarBreitengrad->minimum(), 24);
    EXPECT_EQ(fenster.TrackBarBreitengrad->maximum(), 66);
    EXPECT_EQ(fenster.TrackBarStandardZoom->minimum(), 2);
    EXPECT_EQ(fenster.TrackBarStandardZoom->maximum(), 40);
    EXPECT_EQ(fenster.TrackBarZufallFahrweg->minimum(), 1);
    EXPECT_EQ(fenster.TrackBarBildrate->maximum(), 35);
    EXPECT_EQ(fenster.TrackBarZeitraffer->maximum(), 25);
    EXPECT_EQ(fenster.SpinEditNachkomma->maximum(), 3);
}

TEST_F(EinstellungenTest, BeschriftungenFolgenDenReglern) {
    // The reset fills the labels. Mue 88 shows as 0,35 and 100 shows as 0,40 below, so the label
    // prints the slider value divided by 250 with two decimals and the decimal sign of
    // Simulation().
    fenster.ButtonStandardClick();
    EXPECT_EQ(fenster.LabelMue->text(), QStringLiteral("Reibbeiwert Rad/Schiene (0,35)"));
    EXPECT_EQ(fenster.LabelZufall->text(), QStringLiteral("Zufall bei Fahrstraßenstellung (30/100)"));
    EXPECT_EQ(fenster.Label14->text(), QStringLiteral("Ausblenden entfernter Objekte (3500 m)"));
    EXPECT_EQ(fenster.LabelZeitraffer->text(), QStringLiteral("Faktor Zeitraffer (10)"));
    EXPECT_EQ(fenster.LabelZoom->text(), QStringLiteral("Abstand bei Signal-Zoom (40 m)"));
    EXPECT_EQ(fenster.RadioButtonBildrateVorgeben->text(),
              QStringLiteral("Bildrate vorgeben (10 Bilder/sec)"));
    EXPECT_EQ(fenster.TrackBarNebel->toolTip(), QStringLiteral("Sichtweite: 5000 m"));
    EXPECT_EQ(fenster.TrackBarBreitengrad->toolTip(), QStringLiteral("Breitengrad: 66 °"));

    // The latitude's hint shows the latitude, also when the zoom moved.
    fenster.TrackBarStandardZoom->setValue(25);
    EXPECT_EQ(fenster.TrackBarBreitengrad->toolTip(), QStringLiteral("Breitengrad: 66 °"));
    fenster.TrackBarBildrate->setValue(35);
    EXPECT_EQ(fenster.RadioButtonBildrateVorgeben->text(),
              QStringLiteral("Bildrate vorgeben (35 Bilder/sec)"));

    // The new decimal sign shows only once a label is rebuilt, here by moving the slider.
    Simulation().Dezimaltrenner = '.';
    fenster.TrackBarMue->setValue(100);
    EXPECT_EQ(fenster.LabelMue->text(), QStringLiteral("Reibbeiwert Rad/Schiene (0.40)"));
}

TEST_F(EinstellungenTest, DerFrameSchreibtZurueckUndDasOffeneFensterZeigtEs) {
    fenster.ButtonStandardClick();
    fenster.show();
    werte.TrackBarNebel = 1234;
    werte.TrackBarHelligkeit = 40;
    werte.TrackBarMue = 60;
    werte.TrackBarBreitengrad = 54;
    // WerteZeigen copies values set straight into werte onto the shown controls and their texts;
    // setting the sliders this way must not write a changed value back, as the last check shows.
    fenster.WerteZeigen();
    EXPECT_EQ(fenster.TrackBarNebel->value(), 1234);
    EXPECT_EQ(fenster.TrackBarNebel->toolTip(), QStringLiteral("Sichtweite: 1234 m"));
    EXPECT_EQ(fenster.TrackBarHelligkeit->value(), 40);
    EXPECT_EQ(fenster.LabelMue->text(), QStringLiteral("Reibbeiwert Rad/Schiene (0,24)"));
    EXPECT_EQ(fenster.TrackBarBreitengrad->value(), 54);
    EXPECT_EQ(werte.TrackBarNebel, 1234);
}

TEST_F(EinstellungenTest, DieNebelreglerSindNurMitNebelUndOhneAutomatikFrei) {
    struct Fall {
        bool nebel, automatisch, automatikFrei, sichtweiteFrei;
    };
    // Automatic fog is enabled only with fog on; the sight slider only with fog on and automatic
    // off.
    for (const Fall& fall : {Fall{true, true, true, false}, Fall{true, false, true, true},
                             Fall{false, true, false, false}, Fall{false, false, false, false}}) {
        fenster.CheckBoxNebel->setChecked(fall.nebel);
        fenster.CheckBoxNebelAutomatisch->setChecked(fall.automatisch);
        EXPECT_EQ(fenster.CheckBoxNebelAutomatisch->isEnabled(), fall.automatikFrei);
        EXPECT_EQ(fenster.TrackBarNebel->isEnabled(), fall.sichtweiteFrei);
    }
    // The brightness slider is the other way round: enabled only while CheckBoxHelligkeit is off.
    fenster.CheckBoxHelligkeit->setChecked(false);
    EXPECT_TRUE(fenster.TrackBarHelligkeit->isEnabled());
    fenster.CheckBoxHelligkeit->setChecked(true);
    EXPECT_FALSE(fenster.TrackBarHelligkeit->isEnabled());
}

TEST_F(EinstellungenTest, EineVorgegebeneBildrateWarnt) {
    // Choosing a fixed frame rate enables its slider and shows one warning; going back to the
    // highest rate shows none, so the count stays at one.
    fenster.RadioButtonBildrateVorgeben->click();
    EXPECT_FALSE(werte.RadioButtonHoechsteBildrate);
    EXPECT_TRUE(fenster.TrackBarBildrate->isEnabled());
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].title, "Tavo");
    EXPECT_EQ(dialoge.messages()[0].text,
              "Wenn Sie eine höhere Bildrate einstellen, als Ihr System leisten kann, "
              "laufen tatsächliche Zeit und Simulationszeit auseinander!");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);

    fenster.RadioButtonHoechsteBildrate->click();
    EXPECT_TRUE(werte.RadioButtonHoechsteBildrate);
    EXPECT_FALSE(fenster.TrackBarBildrate->isEnabled());
    EXPECT_EQ(dialoge.messages().size(), 1u);
}

TEST_F(EinstellungenTest, FarbenUndSchriftKommenAusIhrenDialogen) {
    std::optional<QColor> antwort = QColor(10, 20, 30);
    QColor gefragt;
    // farbeWaehlen and schriftWaehlen take the place of the colour and font dialogs; an empty
    // optional leaves the stored value unchanged.
    fenster.farbeWaehlen = [&](const QColor& farbe) {
        gefragt = farbe;
        return antwort;
    };
    fenster.ButtonHimmelNacht->click();
    // The dialog is offered the current night colour, 0x141414 as QColor(20, 20, 20).
    EXPECT_EQ(gefragt, QColor(20, 20, 20));
    // QColor(10, 20, 30) is stored as 0x1E140A: blue 30 = 1E, green 20 = 14, red 10 = 0A.
    EXPECT_EQ(werte.PanelHimmelNacht, 0x1E140Au);
    EXPECT_EQ(fenster.PanelHimmelNacht->palette().color(QPalette::Window), QColor(10, 20, 30));

    antwort.reset();
    fenster.ButtonNebelTag->click();
    EXPECT_EQ(werte.PanelNebelTag, 0xFFFFFFu);

    fenster.schriftWaehlen = [](const QFont&) {
        return std::optional<QFont>(QFont(QStringLiteral("DejaVu Serif")));
    };
    fenster.BitBtnFont->click();
    EXPECT_EQ(werte.BuchfahrplanSchrift, "DejaVu Serif");
    EXPECT_EQ(fenster.StaticTextFont->text(), QStringLiteral("DejaVu Serif"));
    fenster.schriftWaehlen = [](const QFont&) { return std::optional<QFont>(); };
    fenster.BitBtnFont->click();
    EXPECT_EQ(werte.BuchfahrplanSchrift, "DejaVu Serif");
}

TEST_F(EinstellungenTest, DieBildschirmmodiTragenIhreNummer) {
    ASSERT_EQ(fenster.ComboBoxDisplay->count(), 2);
    EXPECT_EQ(fenster.ComboBoxDisplay->itemText(0), QStringLiteral("1024x768, 16 Bit, 60 Hz"));
    EXPECT_EQ(fenster.ComboBoxDisplay->itemText(1), QStringLiteral("1920x1080, 24 Bit, 75 Hz"));
    fenster.ComboBoxDisplay->setCurrentIndex(1);
    EXPECT_EQ(werte.ComboBoxDisplay, 2);

    // A kept mode that is no longer there is dropped.
    werte.ComboBoxDisplay = 7;
    fenster.WerteZeigen();
    EXPECT_EQ(fenster.ComboBoxDisplay->currentIndex(), -1);
    // The unknown mode 7 is set to -1 in werte as well as in the box.
    EXPECT_EQ(werte.ComboBoxDisplay, -1);
}

TEST_F(EinstellungenTest, DieTastenlisteHatImmer33ZeilenDerGewaehltenAuslegung) {
    fenster.ButtonStandardClick();
    // Two resets in a row still leave 33 rows, so the list is rebuilt each time, not appended to.
    fenster.ButtonStandardClick();
    ASSERT_EQ(fenster.ListBox1->count(), 33);
    EXPECT_EQ(fenster.ListBox1->item(0)->text(),
              QStringLiteral(">Fahrstufe hochschalten:   8 (Zehnerblock)"));
    EXPECT_EQ(fenster.ListBox1->item(13)->text(), QStringLiteral(">Bremsventil Lösen:   - (Zehnerblock)"));
    EXPECT_EQ(fenster.ListBox1->item(15)->text(),
              QStringLiteral(">Bremsventil Abschluß:   [Funktion über Bremsventilsteuerung]"));
    EXPECT_EQ(fenster.ListBox1->item(28)->text(), QStringLiteral(">Türen:   T"));
    EXPECT_EQ(fenster.ComboBoxLayout->currentText(), QStringLiteral("Tavo-Auslegung"));

    // A single key, then a preset chosen by the user, which discards it.
    fenster.ListBox1->setCurrentRow(28);
    // Row 28 is the doors command; Q is stored as code 81 and only that row is rewritten, while
    // the layout number stays 0.
    QTest::keyClick(fenster.ListBox1, Qt::Key_Q);
    EXPECT_EQ(werte.Tastenbelegung[28], 81);
    EXPECT_EQ(fenster.ListBox1->item(28)->text(), QStringLiteral(">Türen:   Q"));
    EXPECT_EQ(werte.Tastaturauslegung, 0);

    // setCurrentIndex alone does not emit activated, so the test emits it to act as the user's
    // choice; only then is layout 2 loaded whole, dropping the Q.
    fenster.ComboBoxLayout->setCurrentIndex(2);
    emit fenster.ComboBoxLayout->activated(2);
    EXPECT_EQ(werte.Tastaturauslegung, 2);
    EXPECT_EQ(werte.Tastenbelegung, Auslegungen[2]);
    EXPECT_EQ(fenster.ListBox1->item(13)->text(),
              QStringLiteral(">Bremsventil Füllen/5 bar:   * (Zehnerblock)"));
    EXPECT_EQ(fenster.ListBox1->item(17)->text(),
              QStringLiteral(">Zoom auf nächstes Signal:   Backspace (<-)"));
    EXPECT_EQ(fenster.ListBox1->item(16)->text(),
              QStringLiteral(">Bremsventil Bremsen/3,5 bar:   3 (Zehnerblock)"));
}

TEST_F(EinstellungenTest, TastenOhneNamenWerdenNichtZugewiesen) {
    fenster.ButtonStandardClick();
    fenster.ListBox1->setCurrentRow(7);
    // Row 7 holds 32 after the reset, and none of these keys changes it.
    for (const Qt::Key taste : {Qt::Key_F5, Qt::Key_Escape, Qt::Key_Shift, Qt::Key_Control}) {
        QTest::keyClick(fenster.ListBox1, taste);
        EXPECT_EQ(werte.Tastenbelegung[7], 32) << taste;
    }
    // The number pad's keys keep their own codes.
    QTest::keyClick(fenster.ListBox1, Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(werte.Tastenbelegung[7], 100);
    EXPECT_EQ(fenster.ListBox1->item(7)->text(), QStringLiteral(">Sifa:   4 (Zehnerblock)"));

    // With no row selected a key press assigns nothing: no command ends up with W's code 87.
    fenster.ListBox1->setCurrentRow(-1);
    QTest::keyClick(fenster.ListBox1, Qt::Key_W);
    for (std::size_t befehl = 0; befehl < werte.Tastenbelegung.size(); ++befehl)
        EXPECT_NE(werte.Tastenbelegung[befehl], 87) << befehl;
}

// The settings file as another program or a hand left it: the kept numbers stay within their controls,
// however large the number written; what is no whole number leaves the control alone.
TEST(GespeicherteEinstellungen, ZahlenBleibenImBereichIhrerRegler) {
    // Reads answer from the map and every write is dropped, so only how
    // GespeicherteEinstellungenLesen turns text into numbers is tested.
    class Speicher : public SettingsStore {
    public:
        std::map<std::string, std::string, std::less<>> werte;
        void writeStringIfKeyExists(std::string_view, std::string_view, std::string_view) override {}
        std::optional<std::string> readString(std::string_view, std::string_view name) const override {
            const auto wert = werte.find(name);
            return wert == werte.end() ? std::nullopt : std::optional(wert->second);
        }
        void writeString(std::string_view, std::string_view, std::string_view) override {}
        void holdWrites() override {}
        void writeHeldValues() override {}
    };
    struct Fall {
        const char* text;
        std::int32_t bildrate;
        std::int32_t modus;
    };
    // The frame rate is held within 1..35 and the mode within -1..1<<30: 1e39 and 4294967296 give
    // 35 and 1<<30, -1E39 gives 1 and -1. Text such as 2.5 or zehn leaves the defaults, 10 and -1.
    const Fall faelle[] = {{"24", 24, 24},   {"1e39", 35, 1 << 30},
                           {"-1E39", 1, -1}, {"4294967296", 35, 1 << 30},
                           {"2.5", 10, -1},  {"zehn", 10, -1}};
    for (const Fall& f : faelle) {
        // A fresh store and values struct for each case, so one case's result cannot carry into
        // the next.
        Speicher speicher;
        speicher.werte = {{"Bildrate", f.text}, {"Bildschirmmodus", f.text}};
        Einstellungswerte werte;
        GespeicherteEinstellungenLesen(werte, speicher);
        EXPECT_EQ(werte.TrackBarBildrate, f.bildrate) << f.text;
        EXPECT_EQ(werte.ComboBoxDisplay, f.modus) << f.text;
    }
}

} // namespace
} // namespace tavo

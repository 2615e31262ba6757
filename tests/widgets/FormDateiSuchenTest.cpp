/*
 * Tests the missing-file dialog TFormDateiSuchen panel by panel. The entry panel answers remove,
 * skip and skip-all at once. "Search this file" leads to the search panel, where a successful
 * search enables OK and OK leads to the found panel. A file chosen by hand goes straight to the
 * found panel. Each test reads the outcome from antwort() and counts the message boxes the search
 * raised.
 */
#include "widgets/FormDateiSuchen.h"

#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"
#include "widgets/FileLbl.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace tavo {
namespace {

namespace fs = std::filesystem;
using Art = DateiSuchenFenster::Antwort::Art;

class FormDateiSuchenTest : public ::testing::Test {
protected:
    // The file on disk lies under Neu in capitals while the reference names Signal.ls under Alt,
    // so the search below must find a file whose folder and case both differ from the reference.
    FormDateiSuchenTest() {
        ordner.write("Signale/Neu/SIGNAL.LS", "");
        ordner.write("Strecken/readme.txt", "");
        dialog.vorbereiten("Signale\\Alt\\Signal.ls");
    }

    testing::TemporaererProgrammordner ordner;
    // Records the message boxes the dialog shows; the search tests check their number and icon.
    testing::RecordingDialogs meldungen;
    // Declared after ordner, so the program folder exists before the dialog is built from it.
    TFormDateiSuchen dialog{ordner.programm};
};

TEST_F(FormDateiSuchenTest, OpensOnTheEntryPanelWithTheMissingName) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datei suchen"));
    EXPECT_EQ(dialog.Panels->currentWidget(), dialog.PanelEingang);
    EXPECT_EQ(dialog.LabelFehlend->FileName(), "Signale\\Alt\\Signal.ls");
    // Without a call to setStartverzeichnis the search starts in the program folder itself.
    EXPECT_EQ(dialog.startverzeichnis(), ordner.path());
}

TEST_F(FormDateiSuchenTest, TheEntryPanelAnswersDirectly) {
    struct Fall {
        // A pointer to member lets one loop click each of the three buttons on the same dialog.
        QPushButton* TFormDateiSuchen::*knopf;
        Art antwort;
    };
    const Fall faelle[] = {
        {&TFormDateiSuchen::ButtonEntfernen, Art::Entfernen},
        {&TFormDateiSuchen::ButtonUeberspringen, Art::Ueberspringen},
        {&TFormDateiSuchen::ButtonAlleUeberspringen, Art::AlleUeberspringen},
    };
    for (const Fall& fall : faelle) {
        // Prepared anew before every click, so each answer comes from the entry panel and not from
        // the previous case.
        dialog.vorbereiten("Haus.ls");
        (dialog.*fall.knopf)->click();
        EXPECT_EQ(dialog.antwort().art, fall.antwort) << (dialog.*fall.knopf)->text().toStdString();
    }
}

TEST_F(FormDateiSuchenTest, SearchingThisFileLeadsToTheFoundPanelAndItsAnswers) {
    dialog.ButtonDieseSuchen->click();
    ASSERT_EQ(dialog.Panels->currentWidget(), dialog.PanelSuche);
    // OK stays disabled until a search has found a file.
    EXPECT_FALSE(dialog.ButtonOK->isEnabled());
    dialog.setStartverzeichnis(ordner.path() / "Signale");

    dialog.ButtonSucheStarten->click();

    const fs::path gefunden = ordner.path() / "Signale/Neu/SIGNAL.LS";
    // A successful search reports exactly once, as information, and names the found path in
    // LabelSuche.
    ASSERT_EQ(meldungen.messages().size(), 1u);
    EXPECT_EQ(meldungen.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialog.LabelSuche->FileName(), gefunden.string());
    ASSERT_TRUE(dialog.ButtonOK->isEnabled());

    dialog.ButtonOK->click();
    ASSERT_EQ(dialog.Panels->currentWidget(), dialog.PanelGefunden);
    EXPECT_EQ(dialog.LabelGefunden->FileName(), gefunden.string());
    dialog.ButtonLadenUebernehmen->click();

    EXPECT_EQ(dialog.antwort().art, Art::LadenUndUebernehmen);
    EXPECT_EQ(dialog.antwort().datei, gefunden);
}

TEST_F(FormDateiSuchenTest, AFailedSearchSaysSoAndCancelLeadsBack) {
    dialog.ButtonDieseSuchen->click();
    // Strecken holds only readme.txt, so nothing matches and the search reports one error.
    dialog.setStartverzeichnis(ordner.path() / "Strecken");

    dialog.ButtonSucheStarten->click();

    ASSERT_EQ(meldungen.messages().size(), 1u);
    EXPECT_EQ(meldungen.messages()[0].icon, MessageIcon::Error);
    EXPECT_FALSE(dialog.ButtonOK->isEnabled());
    // Cancel on the search panel returns to the entry panel rather than answering.
    dialog.ButtonAbbrechen->click();
    EXPECT_EQ(dialog.Panels->currentWidget(), dialog.PanelEingang);
}

TEST_F(FormDateiSuchenTest, SearchingAllFilesNamesTheStartFolderAndWarnsWhatItMeans) {
    dialog.ButtonAlleSuchen->click();
    EXPECT_FALSE(dialog.LabelAlleHinweis->isHidden());
    dialog.setStartverzeichnis(ordner.path() / "Strecken");

    dialog.ButtonSucheStarten->click();

    // Searching all files answers at once with the start folder; no search runs here, so no
    // message appears.
    EXPECT_EQ(dialog.antwort().art, Art::AlleSuchen);
    EXPECT_EQ(dialog.antwort().startverzeichnis, ordner.path() / "Strecken");
    EXPECT_TRUE(meldungen.messages().empty());
}

TEST_F(FormDateiSuchenTest, AFileChosenByHandCanBeLoadedWithoutChangingTheReference) {
    const fs::path gewaehlt = ordner.path() / "Signale/Neu/SIGNAL.LS";
    QString gefragtIn;
    // Stands in for the file dialog and records which folder and name it was asked for.
    dialog.dateiWaehlen = [&](const QString& ordner, const QString& name) {
        gefragtIn = ordner + "|" + name;
        return QString::fromStdString(gewaehlt.string());
    };

    dialog.ButtonManuell->click();

    // The chooser opens in the program folder and is offered only the last part of the backslash
    // path.
    EXPECT_EQ(gefragtIn.toStdString(), ordner.path().string() + "|Signal.ls");
    ASSERT_EQ(dialog.Panels->currentWidget(), dialog.PanelGefunden);
    dialog.ButtonLadenBeibehalten->click();
    EXPECT_EQ(dialog.antwort().art, Art::LadenOhneAendern);
    EXPECT_EQ(dialog.antwort().datei, gewaehlt);
}

TEST_F(FormDateiSuchenTest, NoFileChosenByHandStaysOnTheEntryPanel) {
    // An empty string is how a cancelled choice comes back.
    dialog.dateiWaehlen = [](const QString&, const QString&) { return QString(); };

    dialog.ButtonManuell->click();

    EXPECT_EQ(dialog.Panels->currentWidget(), dialog.PanelEingang);
}

TEST_F(FormDateiSuchenTest, ShownModallyItGivesTheChoiceToTheMissingFileHandling) {
    DateiSuche suche(dialog);
    // The zero timer fires only once DateiSuchenDialog has entered its modal loop, so the click
    // lands in the open dialog.
    QTimer::singleShot(0, dialog.ButtonEntfernen, &QPushButton::click);
    std::string name = "Signale\\Alt\\Signal.ls";

    // Removing maps to 1; a rejected dialog maps to 0.
    EXPECT_EQ(suche.DateiSuchenDialog(name), 1);

    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(suche.DateiSuchenDialog(name), 0);
}

} // namespace
} // namespace tavo

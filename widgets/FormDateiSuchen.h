#pragma once

#include "model/common/Programmordner.h"
#include "model/scenery/Dateisuche.h"

#include <QDialog>
#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace tavo {

class TFileLabel;

// The dialog that asks what to do about a missing landscape file. Its entry panel offers the choices;
// the search panel picks the folder to search, for this file or for every further one; the found panel
// offers to load the file found or chosen by hand.
class TFormDateiSuchen : public QDialog, public DateiSuchenFenster, public SuchBeobachter {
    Q_OBJECT
public:
    // The search and the choice by hand start in `programmverzeichnis`.
    explicit TFormDateiSuchen(Programmordner programmverzeichnis, QWidget* parent = nullptr);

    // Shows the dialog modally for `fehlenderName` and returns the user's last answer.
    Antwort zeigen(const std::string& fehlenderName) override;
    SuchBeobachter* automatischeSuche() override { return this; }
    bool eintragGeprueft(const std::filesystem::path& eintrag) override;

    // Sets the dialog up for `fehlenderName` on its entry panel, without showing it.
    void vorbereiten(const std::string& fehlenderName);
    const Antwort& antwort() const { return antwort_; }
    // The folder the search starts from, as selected in the folder tree.
    std::filesystem::path startverzeichnis() const;
    void setStartverzeichnis(const std::filesystem::path& folder);

    // Asks for a file by hand: given the start folder and the missing name, the chosen file or nothing.
    std::function<QString(const QString& ordner, const QString& name)> dateiWaehlen;

    QStackedWidget* Panels;
    QWidget* PanelEingang;
    QWidget* PanelSuche;
    QWidget* PanelGefunden;
    TFileLabel* LabelFehlend;
    TFileLabel* LabelSuche;
    TFileLabel* LabelGefunden;
    QLabel* LabelAlleHinweis;
    QComboBox* ComboLaufwerk;
    QTreeView* Verzeichnisbaum;
    QPushButton* ButtonDieseSuchen;
    QPushButton* ButtonAlleSuchen;
    QPushButton* ButtonManuell;
    QPushButton* ButtonEntfernen;
    QPushButton* ButtonUeberspringen;
    QPushButton* ButtonAlleUeberspringen;
    QPushButton* ButtonSucheStarten;
    QPushButton* ButtonAbbrechen;
    QPushButton* ButtonOK;
    QPushButton* ButtonLadenUebernehmen;
    QPushButton* ButtonLadenBeibehalten;
    QPushButton* ButtonGefundenEntfernen;
    QPushButton* ButtonGefundenUeberspringen;
    QPushButton* ButtonZurueck;

public slots:
    void reject() override;

private:
    void fertig(Antwort::Art art);
    void suchePanel(bool alle);
    void gefundenPanel(const std::filesystem::path& datei);
    void sucheStarten();
    void manuellWaehlen();
    void suchenSperren(bool sperren);

    const Programmordner programm_;
    QFileSystemModel* verzeichnisse_;
    Antwort antwort_;
    std::string ziel_;
    std::filesystem::path gefunden_;
    bool alle_ = false;
    bool suchtGerade_ = false;
    bool abbrechen_ = false;
    std::chrono::steady_clock::time_point naechsteAnzeige_;
};

} // namespace tavo

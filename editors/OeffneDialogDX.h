#pragma once

#include "model/common/Programmordner.h"

#include <QDialog>

#include <filesystem>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavo {

class TDXDrawQV;

// Reads the vehicle file Datei (relative to `Programm`; ".lok" in any case a locomotive, any other a
// waggon) without a scene and shows its model in the preview. False, after the message, when the vehicle
// or its model cannot be read.
bool FahrzeugVorschau(TDXDrawQV& Ansicht, const Programmordner& Programm, const std::string& Datei);

// "Fahrzeug öffnen": a file chooser for locomotive and waggon files with a 3D preview of the selected
// file's model.
class TFormOpenDX : public QDialog {
    Q_OBJECT
public:
    // Starts in `programmverzeichnis`, whose vehicle files it previews.
    explicit TFormOpenDX(Programmordner programmverzeichnis, QWidget* parent = nullptr);
    ~TFormOpenDX() override;

    // A folder that does not exist is ignored.
    void setOrdner(const std::filesystem::path& ordner);
    std::filesystem::path Ordner() const { return ordner_; }
    // Entries "Text|Maske" in pairs, as "Lok-Dateien (*.lok)|*.lok|Alle Dateien (*.*)|*.*"; the first is
    // chosen.
    void setFilter(const QString& filter);
    // The full path of the selected file; empty without a selection.
    std::filesystem::path Dateiname() const;
    // Selects the file of this name in the current folder, as a click on it does.
    bool DateiWaehlen(const QString& name);

    QLabel* LabelOrdner;
    QListWidget* DirectoryListBox1;
    QComboBox* FilterComboBox1;
    QListWidget* FileListBox1;
    QCheckBox* CheckBoxVorschau;
    TDXDrawQV* DXDrawQV1;
    QPushButton* BitBtn1; // OK
    QPushButton* BitBtn2; // Abbrechen
    QPushButton* BitBtn3; // Waggons
    QPushButton* BitBtn4; // Loks

private:
    void ordnerAnzeigen();
    void dateienAnzeigen();
    void FileListBox1Click();

    const Programmordner programm_;
    std::filesystem::path ordner_;
};

} // namespace tavo

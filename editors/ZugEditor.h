#pragma once

#include "editors/Zugzusammenstellung.h"

#include <QDialog>

#include <filesystem>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace tavo {

class TDXDrawQV;
class TEditQV;
class TZug;

// "Zug-Editor": composes one train from a locomotive file and vehicle files and gives it its train data.
// It works on the train it is handed, which its caller owns: vehicle operations change the train at once,
// the data fields reach it through ZugdatenUebernehmen.
class TFormZugEditor : public QDialog {
    Q_OBJECT
public:
    explicit TFormZugEditor(QWidget* parent = nullptr);
    ~TFormZugEditor() override;

    // The form from the train.
    void ZugdatenAnzeigen();
    // The train from the form, and its sums made again.
    void ZugdatenUebernehmen();

    TZug* BearbeiteterZug = nullptr;
    // The folder last used for adding a vehicle.
    std::filesystem::path Fahrzeugordner;

    QTabWidget* PageControl1;
    QWidget* TabSheetZugdaten;
    QWidget* TabSheet1; // "Fahrplan"
    QLineEdit* EditGattung;
    QLineEdit* EditNummer;
    QLineEdit* EditAbweichenderZuglauf;
    TEditQV* EditQVVorrat;
    QCheckBox* CheckBoxTreibstoffLeer;
    TEditQV* EditQVZugVmax;
    TEditQV* EditQVMaxBeschl;
    QLineEdit* EditIndusibauart;
    QComboBox* ComboBoxIndusiJ60Geschw;
    QLabel* LabelPruefgeschw;
    QComboBox* ComboBoxBremsstellung;
    QLabel* LabelG;
    QLabel* LabelP;
    QLabel* LabelR;
    QLabel* LabelMg;
    QLabel* LabelRkorrektur;
    QComboBox* ComboBoxTuerSystem;
    TEditQV* EditQVPrioritaet;
    QCheckBox* CheckBoxReisezug;
    QTableWidget* StringGridFahrzeuge;
    QPushButton* BitBtnLokWaehlen;
    QPushButton* BitBtnWaggonHinzufuegen;
    QPushButton* BitBtnNochmaldazu;
    QPushButton* BitBtnWaggonEntfernen;
    QPushButton* BitBtnDrehung;
    QToolButton* SpeedButton8; // up
    QToolButton* SpeedButton9; // down
    QCheckBox* CheckBoxVorschau;
    TDXDrawQV* DXDrawQV1;
    QLabel* LabelMasseLaenge;
    QPushButton* BitBtn2; // "Umrechnen"
    QLabel* LabelkWh;
    QLabel* LabelDiesel;
    QLabel* LabelKohle;
    QPushButton* BitBtn5; // "Speichern + Schließen"
    QPushButton* BitBtn6; // "Abbrechen"

private:
    void fahrzeugseiteAufbauen();
    // The selected row of the vehicle grid: 0 the locomotive, k the k-th vehicle.
    int zeile() const;
    void zeileWaehlen(int zeile);
    void FahrzeugGitterFuellen();
    void BremsgewichteAnzeigen();
    void MasseLaengeAnzeigen();
    void BremshundertstelAnzeigen();
    void PZBGeschwindigkeitenFuellen();
    void knoepfeFreigeben();
    // Runs a change of the composition; a vehicle file that cannot be read is reported.
    template <typename F> bool fahrzeugAendern(F&& aenderung);
    // Opens the vehicle dialog; the chosen file relative to the program folder, or empty.
    std::string fahrzeugWaehlen(const std::filesystem::path& ordner, const QString& filter,
                                std::filesystem::path* gewaehlterOrdner);
    bool fahrzeugHinzufuegen(const std::string& datei);
    void vorschauZeigen();
    void fahrplanseiteZeigen();

    void BitBtnLokWaehlenClick();
    void BitBtnWaggonHinzufuegenClick();
    void BitBtnNochmaldazuClick();
    void BitBtnWaggonEntfernenClick();
    void BitBtnDrehungClick();
    void verschieben(int richtung);
    void BitBtn2Click();
};

// Reads the train file Datei (in the route folder) into a train of its own, edits that in the editor, and
// on "Speichern + Schließen" writes it back to Datei at once. True when it was written; a file that cannot
// be read or written is reported, and a failed write leaves the file as it was.
bool ZugDateiBearbeiten(TFormZugEditor& Editor, const std::string& Datei);

} // namespace tavo

#pragma once

#include "editors/Zugzusammenstellung.h"
#include "model/common/Programmordner.h"
#include "platform/DateTime.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class QTreeWidgetItem;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace tavo {

class TCBTreeView;
class TDXDrawQV;
class TEditQV;
class TFormAnalysiereStrecke;
class TStrElement;
class TStrListe;
class TStreckensuche;
class TZug;
struct TBaumknoten;

// "Zug-Editor": composes one train from a locomotive file and vehicle files and gives it its train data.
// It works on the train it is handed, which its caller owns: vehicle operations change the train at once,
// the data fields reach it through ZugdatenUebernehmen.
class TFormZugEditor : public QDialog {
    Q_OBJECT
public:
    // The vehicle files lie in `programmverzeichnis`.
    explicit TFormZugEditor(Programmordner programmverzeichnis, QWidget* parent = nullptr);
    ~TFormZugEditor() override;

    // The form from the train.
    void ZugdatenAnzeigen();
    // The train from the form, and its sums made again.
    void ZugdatenUebernehmen();

    TZug* BearbeiteterZug = nullptr;
    // The loaded route, over which the timetable is built; none without a route.
    TStrListe* Strecke = nullptr;
    // When the timetable being edited begins: the first station's arrival, and the date of times typed.
    TDateTime Anfangszeit = 0;
    // The folder last used for adding a vehicle.
    std::filesystem::path Fahrzeugordner;
    // The route's start points; item i is start point i. The start point chosen last stays chosen while
    // the route offers the same ones.
    void EinsatzpunkteFuellen();
    // The train's start point chosen and the page built from it; a train without one keeps the start point
    // chosen last. A start point the route lacks is shown by its number, with a warning, and nothing is
    // built: the train keeps it until the user chooses another.
    void EinsatzAnzeigen();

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
    QPushButton* BitBtnVorschlagen;
    QPushButton* BitBtnrhgLaden;
    QPushButton* BitBtn9; // "Zugreihung speichern"
    QPushButton* BitBtn5; // "Speichern + Schließen"
    QPushButton* BitBtn6; // "Abbrechen"

    // The timetable page: the route on the left, the rows on the right.
    QComboBox* ComboBoxEinsatz;
    QComboBox* ComboBoxZielBf;
    TCBTreeView* CBTreeViewFahrplan;
    QToolButton* SpeedButton1; // take the ticked stations
    QToolButton* SpeedButton2; // rebuild the tree
    QSpinBox* SpinEditRekTiefe;
    QCheckBox* CheckBoxElokJN;
    QCheckBox* CheckBoxWendepunkte;
    QCheckBox* CheckBoxAlleZweigeKomplett;
    QTableWidget* StringGridFpl;
    QLabel* LabelBetrStAkt;
    QDateTimeEdit* DateTimePickerAnkZeit;
    QDateTimeEdit* DateTimePickerAbfZeit;
    QLabel* LabelDatumAnk;
    QLabel* LabelDatumAbf;
    QPushButton* BitBtnPlanhalt;
    QPushButton* BitBtnDurchfahrt;
    QListWidget* CheckListBoxGleise;
    QToolButton* SpeedButtonGleisHoch;
    QToolButton* SpeedButtonGleisRunter;
    QPushButton* BitBtnBetriebsstelleLoeschen;
    QPushButton* BitBtnNaechsteBetriebsstelle;
    QPushButton* BitBtn3; // "Übernehmen"
    QComboBox* ComboBoxFahrtRichtung;
    QTableWidget* StringGridFzgEinfuegen;
    QTableWidget* StringGridFzgLoeschen;
    QPushButton* BitBtnEinfuegenZeileNeu;
    QPushButton* BitBtnEinfuegenZeileLoeschen;
    QPushButton* BitBtnEinfuegenZeileBearbeiten;
    QPushButton* BitBtnLoeschenZeileNeu;
    QPushButton* BitBtnLoeschenZeileLoeschen;
    QDateTimeEdit* DateTimePickerHaltzeit;
    QSlider* TrackBarAbweichung;
    QLabel* LabelAbweichung;
    QPushButton* BitBtn4; // "Gesamten Fahrplan durchrechnen"
    QPushButton* BitBtn8; // "Fahrplan-Lage verschieben"
    QPushButton* BitBtn7; // "Fahrplan prüfen"
    QCheckBox* CheckBox1; // "Verschieben der Fahrplaneinträge ermöglichen"
    QToolButton* SpeedButtonHaltHoch;
    QToolButton* SpeedButtonHaltRunter;
    TFormAnalysiereStrecke* FormAnalysiereStrecke;

    // Adds the formation in the file behind the selected vehicle. False, after a message, when the file
    // cannot be read (the train is then as it was) or a vehicle file in it is malformed (the entries
    // before it stay).
    bool ZugreihungLaden(const std::filesystem::path& Datei);
    // The train's formation into the file; false, after a message, when it cannot be written.
    bool ZugreihungSpeichern(const std::filesystem::path& Datei);

    // The selected timetable row into the row's panels.
    void ZeileAnzeigen();
    void FahrplanGitterFuellen();
    // The proposal into the two time pickers; false when there is none.
    bool FahrzeitVorschlagen(bool Halten);
    // The row's panels into the selected row.
    void Uebernehmen();
    void ComboBoxEinsatzChange();
    void BahnhofsbaumAufbauen(TStrElement* E);
    void MarkierteBahnhoefeUebernehmen();
    void FahrplanDurchrechnen();
    void FahrplanLageVerschieben();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void fahrzeugseiteAufbauen();
    void fahrplanseiteAufbauen();
    TStreckensuche suche();
    // Runs a search with the wait window up; false when another one runs or the user stopped it.
    bool suchen(const std::function<void()>& suche);
    int fahrplanzeile() const;
    void baumZweigeEinhaengen(QTreeWidgetItem* eltern, const TBaumknoten& knoten);
    void DatumAnzeigen();
    // The row panels empty, as for a timetable without rows.
    void zeilenfelderLeeren();
    // Taking over and proposing only while the panels hold the selected row.
    void zeilenfelderFreigeben();
    // The action grids' columns fit what they hold, and no narrower than designed.
    void aktionsspaltenAnpassen();
    // Selects the row and shows it, also when it is selected already; false when it could not be shown.
    bool zeileZeigen(int zeile);
    void gleisVerschieben(int richtung);
    void halteVerschieben(int richtung);
    TStrElement* EinsatzElement = nullptr;
    TStrElement* Baumwurzel = nullptr;
    // The start point whose targets and tree the page shows; a stopped change goes back to it.
    int einsatzpunkt_ = -1;
    // The timetable row the row panels hold; -1 once the rows changed, until a row is shown again. Nothing
    // is taken over or proposed for another row than this one.
    int angezeigteZeile_ = -1;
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
    // The selected row's vehicle into the preview; false when the row names no file that is there.
    bool vorschauZeigen();
    // After a change of the composition: the preview follows the selected row.
    void vorschauErneuern();
    void fahrplanseiteZeigen();

    void BitBtnLokWaehlenClick();
    void BitBtnWaggonHinzufuegenClick();
    void BitBtnNochmaldazuClick();
    void BitBtnWaggonEntfernenClick();
    void BitBtnDrehungClick();
    void verschieben(int richtung);
    void BitBtn2Click();
    void BitBtnVorschlagenClick();
    // Whether the train can run its timetable over the route, every finding shown; false with a problem.
    bool FahrplanPruefen();
    void BitBtnrhgLadenClick();
    void BitBtn9Click();
    // The file dialog of formation files, started in the program's folder of them.
    std::filesystem::path zugreihungsdatei(bool speichern);
    // The last name saved under, proposed for the next save.
    std::filesystem::path Zugreihungsname;
    const Programmordner programm_;
};

// Reads the train file Datei (in the route folder) into a train of its own, edits that in the editor, and
// on "Speichern + Schließen" writes it back to Datei at once. True when it was written; a file that cannot
// be read or written is reported, and a failed write leaves the file as it was.
// Anfangszeit is when the timetable of the train begins.
bool ZugDateiBearbeiten(TFormZugEditor& Editor, const std::string& Datei, TDateTime Anfangszeit);

// The name a new or copied train is written under in the route folder: Wunsch made a safe file name, and
// while a file of that name exists there (in any case of letters) a number "_2", "_3", ... before the
// extension, so that writing the train never overwrites another train's file.
std::string FreierZugdateiname(const Programmordner& Programm,
                               const std::filesystem::path& Streckenverzeichnis, const std::string& Wunsch);

} // namespace tavo

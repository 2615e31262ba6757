#pragma once

#include "model/common/Programmordner.h"
#include "platform/DateTime.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace tavo {

class TFormBildfahrplan;
class TFormZugEditor;
class TSimulation;
class TStrListe;
class TZug;
class TZuege;
namespace scene {
class Frame;
}

class TFormFahrplanEditor;

// The editor on the simulation's timetable, modal. Without a timetable it starts a new one, beginning
// now; the timetable's name goes back into the simulation once the list was saved.
void FahrplanEditorAusfuehren(TFormFahrplanEditor& Editor, TSimulation& simulation, scene::Frame* Szene);
// The timetable editor of the program's main window: made at its first use, as a child of the window, and
// kept as long as it lives, so that the editors keep what the user set (stop time, deviation, search options,
// preview, vehicle folder, formation name) from one use to the next. What runs it on a simulation.
std::function<void(QWidget* eltern, TSimulation& simulation, scene::Frame* Szene)>
FahrplanEditorAnlegen(QWidget& Hauptfenster);

// "Zeit bis Abfahrt": whole days towards zero, then the rest as hours and minutes, signed as the span.
std::string ZeitBisAbfahrt(TDateTime Spanne);

// "Fahrplan-Editor": the trains of a timetable and its start time. It changes the timetable it is handed
// at once, and writes every train it adds, loads, copies or edits to its file in the route folder at once;
// the timetable file itself only on "Fahrplanliste speichern...". Train files are never overwritten by
// another train's: a name in use gets a number.
class TFormFahrplanEditor : public QDialog {
    Q_OBJECT
public:
    // The vehicle files of the trains lie in `programmverzeichnis`.
    explicit TFormFahrplanEditor(Programmordner programmverzeichnis, QWidget* parent = nullptr);
    ~TFormFahrplanEditor() override;

    // What the window works on; set before it is shown.
    TZuege* Zuege = nullptr;
    TStrListe* Strecke = nullptr;
    // The frame the trains read hang their models in; none without a 3D view.
    scene::Frame* Szene = nullptr;
    // The route's folder, where the trains' files are read and written, and the program's decimal separator.
    std::filesystem::path Streckenverzeichnis;
    char Dezimaltrenner = ',';
    // The timetable file; empty until the list was saved under a name.
    std::filesystem::path FahrplanDatei;

    // The pickers from the timetable's start time, and the list.
    void Anzeigen();
    void ZugtabelleFuellen();
    void BedienelementeSperren();
    void BedienelementeFreigeben();
    void KopierenBeenden();

    QTableWidget* StringGridZuege;
    QLabel* Label1;
    QDateEdit* DateTimePickerDatum;
    QTimeEdit* DateTimePickerZeit;
    QPushButton* BitBtn7; // "Zug bearbeiten"
    QPushButton* BitBtnNeu;
    QPushButton* BitBtnLaden;
    QPushButton* BitBtnZugLoeschen;
    QPushButton* BitBtnTaktZug; // "Zug kopieren und verschieben"
    QPushButton* BitBtn5;       // "Fahrplanliste speichern..."
    QPushButton* BitBtnBildfahrplan;
    QPushButton* BitBtnSchliessen;
    QWidget* Kopierfeld;
    QDateTimeEdit* DateTimePickerNeueZeit;
    QLineEdit* EditZugNr;
    QPushButton* BitBtnKopieOK;
    QPushButton* BitBtnKopieAbbrechen;
    TFormZugEditor* ZugEditor;
    TFormBildfahrplan* FormBildfahrplan;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int gewaehlt() const;
    // The columns fit the train list and the header, and no narrower than designed.
    void spaltenAnpassen();
    void anfangszeitUebernehmen();
    // The name a new or loaded train is written under: the timetable's name, its class and number; a
    // number added when another file has that name, but not when it is the train's own file Bisher.
    std::string zugdateiname(const std::string& Gattung, const std::string& Zugnummer,
                             const std::string& Bisher = {}) const;
    // Writes the train and reads it back as the timetable keeps it; false after a message.
    std::unique_ptr<TZug> schreibenUndLesen(TZug& Zug);

    void zugBearbeiten();
    void neuerZug();
    void zuegeLaden();
    void zugLoeschen();
    void kopierenBeginnen();
    void kopierenAusfuehren();
    void fahrplanlisteSpeichern();

    const Programmordner programm_;
};

} // namespace tavo

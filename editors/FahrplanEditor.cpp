/*
 * Runs a modal dialog over a simulation's train list. FahrplanEditorAnlegen creates one dialog
 * lazily and returns a callable that reuses it. FahrplanEditorAusfuehren copies the simulation's
 * list, route, folder and separator into the dialog's public fields, shows it, and clears the
 * pointers afterwards. The handlers change Zuege->Liste in place, write train files at once, and
 * end by rebuilding the table with ZugtabelleFuellen. Actions that open a nested editor or the
 * copy panel disable the other controls with BedienelementeSperren and enable them again
 * afterwards; Zuege must be set before Anzeigen, because the handlers dereference it without
 * checks.
 */
#include "FahrplanEditor.h"

#include "editors/Fahrplanbearbeitung.h"
#include "editors/ZugEditor.h"
#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "platform/PathResolver.h"
#include "platform/UserDialogs.h"
#include "widgets/Dateidialog.h"
#include "widgets/Fensterlayout.h"
#include "widgets/FormBildfahrplan.h"
#include "widgets/Zeitwahl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace tavo {

namespace fs = std::filesystem;

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Formats with the pattern "h.nn"; it fills the station cells and the remainder in ZeitBisAbfahrt.
std::string stundenMinuten(TDateTime t) {
    return FormatDateTime("h.nn", t);
}

} // namespace

// Works on the magnitude so that floor cuts toward zero for both signs. For example, -1.25 gives
// tage 1 and "-1 Tage, -" followed by the 0.25-day rest. For -0.25 the day count prints as 0, so
// only the "-" before the hours carries the sign.
std::string ZeitBisAbfahrt(TDateTime Spanne) {
    const double betrag = std::abs(Spanne);
    const double tage = std::floor(betrag);
    return std::to_string(static_cast<std::int64_t>(Spanne < 0 ? -tage : tage)) + " Tage, " +
           (Spanne < 0 ? "-" : "") + stundenMinuten(betrag - tage) + " h";
}

void FahrplanEditorAusfuehren(TFormFahrplanEditor& Editor, TSimulation& simulation, scene::Frame* Szene) {
    // A simulation without a train list gets a new one whose start time is the normalised current
    // moment.
    const bool geladen = simulation.Zuege != nullptr;
    if (!geladen) {
        simulation.Zuege = std::make_unique<TZuege>();
        simulation.Zuege->Anfangszeit = ZeitNormieren(Now());
    }
    Editor.Zuege = simulation.Zuege.get();
    Editor.Strecke = &simulation.StreckenNetzListe;
    Editor.Szene = Szene;
    Editor.Streckenverzeichnis = simulation.Streckenverzeichnis;
    Editor.Dezimaltrenner = simulation.Dezimaltrenner;
    // The window outlives the timetable: a name never carries over to another route's list.
    Editor.FahrplanDatei = geladen ? simulation.Fahrplandatei : fs::path();
    // Anzeigen runs before exec so the pickers and the table show this list's start time when the
    // window appears.
    Editor.Anzeigen();
    Editor.exec();
    // FahrplanDatei is empty only when neither the simulation nor a save supplied a name; in that
    // case the simulation's stored name is left alone.
    if (!Editor.FahrplanDatei.empty())
        simulation.Fahrplandatei = Editor.FahrplanDatei;
    // The dialog outlives the call, so it keeps no pointers into this simulation between uses.
    Editor.Zuege = nullptr;
    Editor.Strecke = nullptr;
    Editor.Szene = nullptr;
}

// The shared_ptr lets every copy of the returned function share one dialog pointer. The dialog is
// a child of Hauptfenster, so Qt deletes it with the window. The function's QWidget argument is
// ignored.
std::function<void(QWidget*, TSimulation&, scene::Frame*)> FahrplanEditorAnlegen(QWidget& Hauptfenster) {
    // Made at its first use: the train editor inside it has an OpenGL preview, and an OpenGL widget
    // anywhere under the main window makes the window set up OpenGL to show itself, at the program's start.
    // The vehicle files lie in the program folder of the simulation it first edits, the program's own.
    return [&Hauptfenster, editor = std::make_shared<TFormFahrplanEditor*>(nullptr)](
               QWidget*, TSimulation& simulation, scene::Frame* Szene) {
        // Later calls keep the program folder given at creation, even when another simulation is
        // passed.
        if (!*editor)
            *editor = new TFormFahrplanEditor(simulation.Programmverzeichnis, &Hauptfenster);
        FahrplanEditorAusfuehren(**editor, simulation, Szene);
    };
}

TFormFahrplanEditor::TFormFahrplanEditor(Programmordner programmverzeichnis, QWidget* parent)
    : QDialog(parent), programm_(std::move(programmverzeichnis)) {
    setWindowTitle(QStringLiteral("Fahrplan-Editor"));
    // The starting row count is replaced as soon as ZugtabelleFuellen runs.
    StringGridZuege = new QTableWidget(2, 4, this);
    StringGridZuege->setHorizontalHeaderLabels({"Zug-Nr.", "von", "nach", "Zeit bis Abfahrt"});
    StringGridZuege->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridZuege->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridZuege->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridZuege->verticalHeader()->hide();
    StringGridZuege->horizontalHeader()->setStretchLastSection(true);
    // Runs before any content exists, so the empty header already gets the designed widths.
    spaltenAnpassen();
    Label1 = new QLabel(
        QStringLiteral("Datum und Uhrzeit, an dem die Fahrsimulation beginnen soll (ab 01.01.1900)"), this);
    DateTimePickerDatum = new QDateEdit(this);
    DateTimePickerDatum->setCalendarPopup(true);
    DeutschDatieren(*DateTimePickerDatum);
    DateTimePickerDatum->setDisplayFormat(DeutschesDatum().dateFormat(QLocale::LongFormat));
    // Matches the lower bound stated in Label1.
    DateTimePickerDatum->setMinimumDate(QDate(1900, 1, 1));
    DateTimePickerZeit = new QTimeEdit(this);
    DateTimePickerZeit->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    // Builds a button of the dialog; a tooltip is set only when a hint text is given.
    const auto knopf = [this](const char* beschriftung, const char* hinweis = nullptr) {
        auto* k = new QPushButton(QString::fromUtf8(beschriftung), this);
        if (hinweis)
            k->setToolTip(QString::fromUtf8(hinweis));
        return k;
    };
    BitBtn7 = knopf("Zug bearbeiten");
    BitBtnNeu = knopf("Neuer Zug");
    BitBtnLaden = knopf("Züge laden", "Kompletten Zug mit Fahrplan aus Datei laden");
    BitBtnZugLoeschen =
        knopf("Zug löschen",
              "Zug aus der Liste löschen (nicht die Datei, falls Zug schon mal gespeichert worden ist)");
    BitBtnTaktZug = knopf("Zug kopieren und verschieben");
    BitBtn5 = knopf("Fahrplanliste speichern...");
    BitBtnBildfahrplan = knopf("Bildfahrplan");
    BitBtnSchliessen = knopf("Schließen");
    // Enter in the dialog triggers Schließen, which accepts and closes it.
    BitBtnSchliessen->setDefault(true);

    // The copy panel sits in the button column under the copy button. It is hidden on every show
    // and only appears during kopierenBeginnen.
    Kopierfeld = new QWidget(this);
    DateTimePickerNeueZeit = new QDateTimeEdit(Kopierfeld);
    DateTimePickerNeueZeit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // The new departure time of a copy cannot go below TDateTime 0.
    DateTimePickerNeueZeit->setMinimumDateTime(ZeitAlsQt(0));
    EditZugNr = new QLineEdit(Kopierfeld);
    BitBtnKopieOK = new QPushButton(QStringLiteral("OK"), Kopierfeld);
    BitBtnKopieAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), Kopierfeld);
    auto* kopie = new QFormLayout(Kopierfeld);
    kopie->addRow(QStringLiteral("Neue Aufstellzeit"), DateTimePickerNeueZeit);
    kopie->addRow(QStringLiteral("Zug-Nr."), EditZugNr);
    auto* kopieKnoepfe = new QHBoxLayout;
    kopieKnoepfe->addWidget(BitBtnKopieOK);
    kopieKnoepfe->addWidget(BitBtnKopieAbbrechen);
    kopie->addRow(kopieKnoepfe);

    auto* zeit = new QHBoxLayout;
    zeit->addWidget(new QLabel(QStringLiteral("Datum")));
    zeit->addWidget(DateTimePickerDatum, 1);
    zeit->addWidget(new QLabel(QStringLiteral("Uhrzeit")));
    zeit->addWidget(DateTimePickerZeit);
    auto* knoepfe = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn7, BitBtnNeu, BitBtnLaden, BitBtnZugLoeschen,
                                                      BitBtnTaktZug, Kopierfeld})
        knoepfe->addWidget(w);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtnBildfahrplan);
    knoepfe->addWidget(BitBtn5);
    knoepfe->addWidget(BitBtnSchliessen);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(StringGridZuege, 1);
    mitte->addLayout(knoepfe);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mitte, 1);
    layout->addWidget(Label1);
    layout->addLayout(zeit);

    // The train editor is given the same program folder, so vehicle files are looked up in the
    // same place.
    ZugEditor = new TFormZugEditor(programm_, this);
    // The lambda reads the fields each time it runs, so the timetable graph always sees the list
    // set for the current use.
    FormBildfahrplan = new TFormBildfahrplan(
        [this] {
            return Bildfahrplanquelle{Zuege, Streckenverzeichnis, Dezimaltrenner};
        },
        this);

    // Either picker writes the combined start time back to the list right away.
    connect(DateTimePickerDatum, &QDateEdit::dateChanged, this, &TFormFahrplanEditor::anfangszeitUebernehmen);
    connect(DateTimePickerZeit, &QTimeEdit::timeChanged, this, &TFormFahrplanEditor::anfangszeitUebernehmen);
    // The row and column arguments are dropped; zugBearbeiten reads the current row itself.
    connect(StringGridZuege, &QTableWidget::cellDoubleClicked, this, &TFormFahrplanEditor::zugBearbeiten);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormFahrplanEditor::zugBearbeiten);
    connect(BitBtnNeu, &QPushButton::clicked, this, &TFormFahrplanEditor::neuerZug);
    connect(BitBtnLaden, &QPushButton::clicked, this, &TFormFahrplanEditor::zuegeLaden);
    connect(BitBtnZugLoeschen, &QPushButton::clicked, this, &TFormFahrplanEditor::zugLoeschen);
    connect(BitBtnTaktZug, &QPushButton::clicked, this, &TFormFahrplanEditor::kopierenBeginnen);
    connect(BitBtnKopieOK, &QPushButton::clicked, this, &TFormFahrplanEditor::kopierenAusfuehren);
    connect(BitBtnKopieAbbrechen, &QPushButton::clicked, this, &TFormFahrplanEditor::KopierenBeenden);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormFahrplanEditor::fahrplanlisteSpeichern);
    connect(BitBtnBildfahrplan, &QPushButton::clicked, FormBildfahrplan, &QDialog::exec);
    connect(BitBtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    MindestgroesseHalten(*this, {500, 410});
}

TFormFahrplanEditor::~TFormFahrplanEditor() = default;

// The signal blockers keep setDate from firing anfangszeitUebernehmen while the time picker still
// holds the old time, which would overwrite Anfangszeit with a mixed value.
void TFormFahrplanEditor::Anzeigen() {
    const QDateTime anfang = ZeitAlsQt(ZeitNormieren(Zuege->Anfangszeit));
    const QSignalBlocker datum(DateTimePickerDatum);
    const QSignalBlocker zeit(DateTimePickerZeit);
    DateTimePickerDatum->setDate(anfang.date());
    DateTimePickerZeit->setTime(anfang.time());
    ZugtabelleFuellen();
}

// The table is refilled because its last column is measured from this start time.
void TFormFahrplanEditor::anfangszeitUebernehmen() {
    Zuege->Anfangszeit = ZeitAusQt(QDateTime(DateTimePickerDatum->date(), DateTimePickerZeit->time()));
    ZugtabelleFuellen();
}

void TFormFahrplanEditor::ZugtabelleFuellen() {
    // The current row is saved so that the selection survives the rebuild.
    const int gewaehlteZeile = StringGridZuege->currentRow();
    const auto& liste = Zuege->Liste;
    StringGridZuege->clearContents();
    // An empty list still shows one blank row.
    StringGridZuege->setRowCount(std::max<int>(1, static_cast<int>(liste.size())));
    for (std::size_t k = 0; k < liste.size(); ++k) {
        const TZug& zug = *liste[k];
        const int zeile = static_cast<int>(k);
        const auto zelle = [&](int spalte, const std::string& inhalt) {
            StringGridZuege->setItem(zeile, spalte, new QTableWidgetItem(text(inhalt)));
        };
        zelle(0, zug.Gattung + " " + zug.Zugnummer);
        // A train without timetable rows shows only its class and number.
        if (zug.Fahrplan.empty())
            continue;
        const TFahrplanEintrag& erster = zug.Fahrplan.front();
        const TFahrplanEintrag& letzter = zug.Fahrplan.back();
        zelle(1, erster.Bahnhof + " (" + stundenMinuten(erster.Abfahrt) + ")");
        zelle(2, letzter.Bahnhof + " (" + stundenMinuten(letzter.Ankunft) + ")");
        // A positive span means the first departure is after the simulation start.
        zelle(3, ZeitBisAbfahrt(erster.Abfahrt - Zuege->Anfangszeit));
    }
    // Clamping keeps the selection valid: row 4 of a list shrunk to 3 trains becomes row 2, and no
    // selection (-1) becomes row 0.
    if (!liste.empty())
        StringGridZuege->setCurrentCell(std::clamp(gewaehlteZeile, 0, static_cast<int>(liste.size()) - 1), 0);
    spaltenAnpassen();
}

void TFormFahrplanEditor::spaltenAnpassen() {
    SpaltenAnpassen(*StringGridZuege, {61, 103, 108, 90});
}

void TFormFahrplanEditor::BedienelementeSperren() {
    // Kopierfeld is not in this list, so its OK and Abbrechen buttons stay usable while everything
    // else is locked.
    for (QWidget* w : std::initializer_list<QWidget*>{
             BitBtnTaktZug, BitBtnLaden, BitBtnZugLoeschen, BitBtn5, BitBtnSchliessen, StringGridZuege,
             DateTimePickerDatum, DateTimePickerZeit, BitBtnNeu, BitBtn7, BitBtnBildfahrplan})
        w->setEnabled(false);
}

void TFormFahrplanEditor::BedienelementeFreigeben() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             BitBtnTaktZug, BitBtnLaden, BitBtnZugLoeschen, BitBtn5, BitBtnSchliessen, StringGridZuege,
             DateTimePickerDatum, DateTimePickerZeit, BitBtnNeu, BitBtn7, BitBtnBildfahrplan})
        w->setEnabled(true);
}

void TFormFahrplanEditor::KopierenBeenden() {
    Kopierfeld->hide();
    BedienelementeFreigeben();
}

// Every opening starts with the copy panel hidden and all controls enabled.
void TFormFahrplanEditor::showEvent(QShowEvent* event) {
    KopierenBeenden();
    QDialog::showEvent(event);
}

void TFormFahrplanEditor::closeEvent(QCloseEvent* event) {
    // The window cannot be closed while a copy is pending; the user has to finish it with OK or
    // Abbrechen.
    if (Kopierfeld->isVisible())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFormFahrplanEditor::reject() {
    // Escape would otherwise leave the copy half done.
    if (!Kopierfeld->isVisible())
        QDialog::reject();
}

int TFormFahrplanEditor::gewaehlt() const {
    const int zeile = StringGridZuege->currentRow();
    // Returns -1 when nothing is selected or the selected row has no train, such as the blank row
    // of an empty list.
    return zeile >= 0 && zeile < std::ssize(Zuege->Liste) ? zeile : -1;
}

std::string TFormFahrplanEditor::zugdateiname(const std::string& Gattung, const std::string& Zugnummer,
                                              const std::string& Bisher) const {
    // Example: timetable "Abend.fpl", class "RE" and number "12" give "Abend_RE12.zug" after
    // cleaning. With no timetable name yet the result starts with "_".
    const std::string fahrplan = OhneEndung(FahrplanDatei.filename().string());
    const std::string wunsch =
        fs::path(DateinameBereinigen(fahrplan + "_" + Gattung + Zugnummer + ".zug")).filename().string();
    // The names are compared with case folded, so a train loaded from a file that already has its
    // scheme name is written back to that same file. Any other name goes through
    // FreierZugdateiname in the route folder.
    return PathResolver::foldCase(wunsch) == PathResolver::foldCase(Bisher)
               ? Bisher
               : FreierZugdateiname(programm_, Streckenverzeichnis, wunsch);
}

// The train is read back from its own file, so the list holds exactly what the file yields. A
// DataError from either step is shown and yields null; a failed LadeZug yields null without a
// message.
std::unique_ptr<TZug> TFormFahrplanEditor::schreibenUndLesen(TZug& Zug) {
    try {
        Zug.SpeichereZug(Zug.Dateiname);
        auto gelesen = std::make_unique<TZug>();
        if (!gelesen->LadeZug(Zug.Dateiname, Szene))
            return nullptr;
        return gelesen;
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
        return nullptr;
    }
}

void TFormFahrplanEditor::zugBearbeiten() {
    const int zeile = gewaehlt();
    if (zeile < 0)
        return;
    // Locked for the nested editor and unlocked at the end on every path that got past the
    // selection check.
    BedienelementeSperren();
    ZugEditor->Strecke = Strecke;
    TZug& zug = *Zuege->Liste[static_cast<std::size_t>(zeile)];
    // When the file editor reports a change, the file is read into a fresh train. The old entry is
    // freed and replaced only if that read succeeds; otherwise it stays in the list unchanged.
    if (ZugDateiBearbeiten(*ZugEditor, zug.Dateiname, Zuege->Anfangszeit)) {
        auto gelesen = std::make_unique<TZug>();
        try {
            if (gelesen->LadeZug(zug.Dateiname, Szene)) {
                zug.Freigeben();
                Zuege->Liste[static_cast<std::size_t>(zeile)] = std::move(gelesen);
            }
        } catch (const DataError& fehler) {
            meldung(fehler.what(), MessageIcon::Error);
        }
        ZugtabelleFuellen();
    }
    BedienelementeFreigeben();
}

void TFormFahrplanEditor::neuerZug() {
    ZugEditor->Strecke = Strecke;
    // Checked before locking, so the warning returns with all controls still enabled.
    ZugEditor->EinsatzpunkteFuellen();
    if (ZugEditor->ComboBoxEinsatz->count() == 0) {
        meldung(
            "Die ausgewählte Strecke bietet keine Einsatzelemente für neue Züge. Legen Sie im Streckeneditor "
            "einige Anfangspunkte fest!",
            MessageIcon::Warning);
        return;
    }
    BedienelementeSperren();
    // The new train lives on the stack. The editor points at it only until exec returns and is
    // reset to null afterwards.
    TZug neu;
    neu.Prioritaet = 1000;
    neu.MaxBeschleunigung = 0.5f;
    ZugEditor->BearbeiteterZug = &neu;
    ZugEditor->Anfangszeit = Zuege->Anfangszeit;
    ZugEditor->PageControl1->setCurrentWidget(ZugEditor->TabSheetZugdaten);
    ZugEditor->ZugdatenAnzeigen();
    if (ZugEditor->exec() == QDialog::Accepted) {
        ZugEditor->ZugdatenUebernehmen();
        // The file name is built from the class and number typed in the editor.
        neu.Dateiname = zugdateiname(neu.Gattung, neu.Zugnummer);
        // The list stores the copy read back from the file, not the stack object.
        if (auto gelesen = schreibenUndLesen(neu)) {
            Zuege->Liste.push_back(std::move(gelesen));
            ZugtabelleFuellen();
        }
    }
    ZugEditor->BearbeiteterZug = nullptr;
    BedienelementeFreigeben();
}

void TFormFahrplanEditor::zuegeLaden() {
    QFileDialog dialog(this, QStringLiteral("Züge laden"), text(Streckenverzeichnis.string()));
    DateidialogEinrichten(dialog);
    dialog.setNameFilter(QStringLiteral("Zug (*.zug)"));
    dialog.setDefaultSuffix(QStringLiteral("zug"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const QString& gewaehlteDatei : dialog.selectedFiles()) {
        // relativeWindowsName yields nothing for files outside the route folder; those files are
        // reported and skipped.
        const auto name = relativeWindowsName(Streckenverzeichnis, gewaehlteDatei.toStdString());
        if (!name) {
            meldung("Die Datei " + gewaehlteDatei.toStdString() +
                        " liegt nicht im Streckenordner und kann nicht geladen werden.",
                    MessageIcon::Error);
            continue;
        }
        TZug zug;
        try {
            // Read without a scene, because this object only serves to be written again; the copy
            // that enters the list is read with Szene in schreibenUndLesen.
            if (!zug.LadeZug(*name, nullptr))
                continue;
        } catch (const DataError& fehler) {
            meldung(fehler.what(), MessageIcon::Error);
            continue;
        }
        // Passing the file's own name as Bisher lets a train already named by the scheme be
        // rewritten in place instead of duplicated.
        zug.Dateiname = zugdateiname(zug.Gattung, zug.Zugnummer, *name);
        if (auto gelesen = schreibenUndLesen(zug))
            Zuege->Liste.push_back(std::move(gelesen));
        // The temporary is freed whether or not its copy was added.
        zug.Freigeben();
    }
    ZugtabelleFuellen();
}

void TFormFahrplanEditor::zugLoeschen() {
    const int zeile = gewaehlt();
    if (zeile < 0)
        return;
    // Freed before its entry is erased from the list.
    Zuege->Liste[static_cast<std::size_t>(zeile)]->Freigeben();
    Zuege->Liste.erase(Zuege->Liste.begin() + zeile);
    ZugtabelleFuellen();
}

void TFormFahrplanEditor::kopierenBeginnen() {
    const int zeile = gewaehlt();
    // A copy needs at least one row, because its new time is measured from the first arrival.
    if (zeile < 0 || Zuege->Liste[static_cast<std::size_t>(zeile)]->Fahrplan.empty())
        return;
    const TZug& zug = *Zuege->Liste[static_cast<std::size_t>(zeile)];
    BedienelementeSperren();
    Kopierfeld->show();
    DateTimePickerNeueZeit->setDateTime(ZeitAlsQt(ZeitNormieren(zug.Fahrplan.front().Ankunft)));
    EditZugNr->setText(text(zug.Zugnummer + "_NEU"));
    EditZugNr->setFocus();
}

void TFormFahrplanEditor::kopierenAusfuehren() {
    // Runs first so that the panel is hidden and the controls are unlocked on every return below.
    KopierenBeenden();
    const int zeile = gewaehlt();
    if (zeile < 0)
        return;
    // The copy is read from the original's file, so that the original stays as it is in the list and on
    // disk whatever name the copy gets.
    const TZug& original = *Zuege->Liste[static_cast<std::size_t>(zeile)];
    auto kopie = std::make_unique<TZug>();
    try {
        if (!kopie->LadeZug(original.Dateiname, Szene))
            return;
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
        return;
    }
    kopie->Zugnummer = EditZugNr->text().toStdString();
    // The shift is the chosen time minus the first arrival. For example, a first arrival at 08:00
    // moved to 09:30 of the next day gives a Delta of 1.0625 days.
    FahrplanVerschieben(kopie->Fahrplan,
                        ZeitAusQt(DateTimePickerNeueZeit->dateTime()) - kopie->Fahrplan.front().Ankunft);
    // Unlike zugdateiname, the name has no timetable prefix; a free name keeps the copy from
    // overwriting any other file.
    kopie->Dateiname = FreierZugdateiname(
        programm_, Streckenverzeichnis,
        fs::path(DateinameBereinigen(kopie->Gattung + kopie->Zugnummer + ".zug")).filename().string());
    try {
        kopie->SpeichereZug(kopie->Dateiname);
    } catch (const DataError& fehler) {
        // The copy is freed when writing fails, so nothing changes in the list.
        kopie->Freigeben();
        meldung(fehler.what(), MessageIcon::Error);
        return;
    }
    // The selected entry becomes the copy and the original moves to the end of the list.
    auto& liste = Zuege->Liste;
    // The copy takes the selected slot and the original moves to the end, as the comment above
    // says.
    auto verschoben = std::move(liste[static_cast<std::size_t>(zeile)]);
    liste[static_cast<std::size_t>(zeile)] = std::move(kopie);
    liste.push_back(std::move(verschoben));
    ZugtabelleFuellen();
}

void TFormFahrplanEditor::fahrplanlisteSpeichern() {
    // Takes the pickers' current values first, so the file carries the start time on screen.
    anfangszeitUebernehmen();
    QFileDialog dialog(this, QStringLiteral("Fahrplanliste speichern"), text(Streckenverzeichnis.string()));
    DateidialogEinrichten(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Fahrplandateien (*.fpl)"));
    dialog.setDefaultSuffix(QStringLiteral("fpl"));
    if (!FahrplanDatei.empty())
        dialog.selectFile(text(FahrplanDatei.filename().string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const fs::path gewaehlt(dialog.selectedFiles().front().toStdString());
    // Only the file name part is cleaned; the folder chosen in the dialog is kept.
    FahrplanDatei = gewaehlt.parent_path() / DateinameBereinigen(gewaehlt.filename().string());
    try {
        // FahrplanDatei is already set when writing fails, so that name still reaches the
        // simulation when the window closes.
        Zuege->FahrplanDateiSchreiben(FahrplanDatei);
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
    }
}

} // namespace tavo

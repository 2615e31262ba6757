/*
 * Runs the modal dialog for one missing landscape file, built as three panels in a stacked widget:
 * the entry panel with the choices, the search panel for picking a start folder, and the found
 * panel. Each closing button goes through fertig, which records the answer kind, the file in
 * gefunden_ and the selected start folder, then accepts; zeigen resets everything through
 * vorbereiten, runs exec and returns that answer. A search for this one file runs synchronously
 * inside the dialog, with the dialog as the observer: eintragGeprueft shows progress and pumps
 * events, so the cancel button can end the walk. The "all files" choice does not search here; it
 * closes with AlleSuchen, and automatischeSuche hands the same object out as observer for later
 * searches.
 */
#include "widgets/FormDateiSuchen.h"

#include "widgets/Dateidialog.h"
#include "widgets/Fensterlayout.h"
#include "widgets/FileLbl.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace tavo {
namespace {

namespace fs = std::filesystem;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* text(const char* utf8, QWidget* parent) {
    return new QLabel(QString::fromUtf8(utf8), parent);
}

// The buttons appear on the panel in the order they are created.
QPushButton* knopf(const char* utf8, QWidget* parent, QVBoxLayout* layout) {
    auto* button = new QPushButton(QString::fromUtf8(utf8), parent);
    layout->addWidget(button);
    return button;
}

TFileLabel* dateiLabel(QWidget* parent, bool umbrechen) {
    auto* label = new TFileLabel(parent);
    label->setWordWrap(umbrechen);
    return label;
}

// Returns an empty string when the dialog is cancelled or nothing is selected; manuellWaehlen
// takes an empty string as no choice.
QString standardDateiWahl(QWidget* parent, const QString& ordner, const QString& name) {
    QFileDialog dialog(parent, QString(), ordner,
                       QStringLiteral("Landschafts-Datei (*.ls);;Alle Dateien (*)"));
    DateidialogEinrichten(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ls"));
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

TFormDateiSuchen::TFormDateiSuchen(Programmordner programmverzeichnis, QWidget* parent)
    // Above the loading window, which stays on top while the load that asks runs.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      programm_(std::move(programmverzeichnis)) {
    setWindowTitle(QStringLiteral("Datei suchen"));
    setModal(true);
    // The default opens the file dialog above this one; as a public member it can be given another
    // function, and manuellWaehlen only calls through it.
    dateiWaehlen = [this](const QString& ordner, const QString& name) {
        return standardDateiWahl(this, ordner, name);
    };

    Panels = new QStackedWidget(this);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(Panels);

    PanelEingang = new QWidget(Panels);
    auto* eingang = new QVBoxLayout(PanelEingang);
    eingang->addWidget(text("Datei nicht gefunden:", PanelEingang));
    LabelFehlend = dateiLabel(PanelEingang, true);
    // The name as the landscape file gives it.
    LabelFehlend->setSeparator("\\");
    eingang->addWidget(LabelFehlend);
    eingang->addWidget(text("Wie möchten Sie vorgehen?", PanelEingang));
    ButtonDieseSuchen = knopf("Diese Datei automatisch suchen >>", PanelEingang, eingang);
    ButtonAlleSuchen = knopf("Alle Dateien automatisch suchen und übernehmen", PanelEingang, eingang);
    ButtonManuell = knopf("Datei manuell auswählen", PanelEingang, eingang);
    ButtonEntfernen = knopf("Verknüpfung aus der Datei entfernen", PanelEingang, eingang);
    ButtonUeberspringen = knopf("Laden überspringen, Verknüpfung beibehalten", PanelEingang, eingang);
    ButtonAlleUeberspringen = knopf("Alle Laden Überspringen", PanelEingang, eingang);
    eingang->addStretch();
    Panels->addWidget(PanelEingang);

    PanelSuche = new QWidget(Panels);
    auto* suche = new QVBoxLayout(PanelSuche);
    suche->addWidget(text("Legen Sie das Startverzeichnis für die Suche fest:", PanelSuche));
    LabelSuche = dateiLabel(PanelSuche, false);
    suche->addWidget(LabelSuche);
    auto* laufwerk = new QHBoxLayout;
    laufwerk->addWidget(text("Laufwerk:", PanelSuche));
    ComboLaufwerk = new QComboBox(PanelSuche);
    laufwerk->addWidget(ComboLaufwerk, 1);
    suche->addLayout(laufwerk);
    // Only folders are listed, hidden ones included, without "." and "..", so the tree can only
    // select a start folder.
    verzeichnisse_ = new QFileSystemModel(this);
    verzeichnisse_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    verzeichnisse_->setRootPath(QStringLiteral("/"));
    Verzeichnisbaum = new QTreeView(PanelSuche);
    Verzeichnisbaum->setModel(verzeichnisse_);
    Verzeichnisbaum->setHeaderHidden(true);
    // Only the name column stays; size, type and date are hidden.
    for (int spalte = 1; spalte < verzeichnisse_->columnCount(); ++spalte)
        Verzeichnisbaum->hideColumn(spalte);
    // A long folder name scrolls into view instead of being cut.
    Verzeichnisbaum->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Verzeichnisbaum->header()->setStretchLastSection(false);
    suche->addWidget(Verzeichnisbaum, 1);
    // The automatic mode takes the first file of the same name for every further missing file.
    LabelAlleHinweis = text("Jede weitere fehlende Datei wird ohne Rückfrage in diesem Verzeichnis und allen "
                            "Unterverzeichnissen gesucht, und die erste gleichnamige Datei wird geladen.",
                            PanelSuche);
    LabelAlleHinweis->setWordWrap(true);
    suche->addWidget(LabelAlleHinweis);
    auto* sucheKnoepfe = new QHBoxLayout;
    ButtonSucheStarten = new QPushButton(QStringLiteral("Suche starten"), PanelSuche);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), PanelSuche);
    ButtonOK = new QPushButton(QStringLiteral("OK"), PanelSuche);
    sucheKnoepfe->addWidget(ButtonSucheStarten);
    sucheKnoepfe->addWidget(ButtonAbbrechen);
    sucheKnoepfe->addWidget(ButtonOK);
    suche->addLayout(sucheKnoepfe);
    Panels->addWidget(PanelSuche);

    PanelGefunden = new QWidget(Panels);
    auto* gefunden = new QVBoxLayout(PanelGefunden);
    gefunden->addWidget(text("Folgende Datei wurde gefunden:", PanelGefunden));
    LabelGefunden = dateiLabel(PanelGefunden, true);
    gefunden->addWidget(LabelGefunden);
    gefunden->addWidget(text("Wie möchten Sie vorgehen?", PanelGefunden));
    ButtonLadenUebernehmen = knopf("Datei laden und Verknüpfung übernehmen", PanelGefunden, gefunden);
    ButtonLadenBeibehalten = knopf("Datei laden, die Verknüpfung aber nicht ändern", PanelGefunden, gefunden);
    ButtonGefundenEntfernen = knopf("Verknüpfung aus der Datei entfernen", PanelGefunden, gefunden);
    ButtonGefundenUeberspringen =
        knopf("Laden überspringen, Verknüpfung beibehalten", PanelGefunden, gefunden);
    ButtonZurueck = knopf("<< Zurück", PanelGefunden, gefunden);
    gefunden->addStretch();
    Panels->addWidget(PanelGefunden);

    // Only ready volumes are offered; setStartverzeichnis selects among them by root path text.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            ComboLaufwerk->addItem(volume.rootPath());

    using Art = Antwort::Art;
    connect(ButtonDieseSuchen, &QPushButton::clicked, this, [this] { suchePanel(false); });
    connect(ButtonAlleSuchen, &QPushButton::clicked, this, [this] { suchePanel(true); });
    connect(ButtonManuell, &QPushButton::clicked, this, &TFormDateiSuchen::manuellWaehlen);
    connect(ButtonEntfernen, &QPushButton::clicked, this, [this] { fertig(Art::Entfernen); });
    connect(ButtonUeberspringen, &QPushButton::clicked, this, [this] { fertig(Art::Ueberspringen); });
    connect(ButtonAlleUeberspringen, &QPushButton::clicked, this, [this] { fertig(Art::AlleUeberspringen); });
    connect(ButtonSucheStarten, &QPushButton::clicked, this, &TFormDateiSuchen::sucheStarten);
    // During a search the button only raises the flag, and the walk stops at its next
    // eintragGeprueft call; otherwise it goes back to the choices.
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] {
        if (suchtGerade_)
            abbrechen_ = true;
        else
            Panels->setCurrentWidget(PanelEingang);
    });
    // Hands the file of the last search to the found panel; OK is enabled only in single mode and
    // when that search found something.
    connect(ButtonOK, &QPushButton::clicked, this, [this] { gefundenPanel(gefunden_); });
    connect(ButtonLadenUebernehmen, &QPushButton::clicked, this,
            [this] { fertig(Art::LadenUndUebernehmen); });
    connect(ButtonLadenBeibehalten, &QPushButton::clicked, this, [this] { fertig(Art::LadenOhneAendern); });
    connect(ButtonGefundenEntfernen, &QPushButton::clicked, this, [this] { fertig(Art::Entfernen); });
    connect(ButtonGefundenUeberspringen, &QPushButton::clicked, this, [this] { fertig(Art::Ueberspringen); });
    connect(ButtonZurueck, &QPushButton::clicked, this, [this] { Panels->setCurrentWidget(PanelEingang); });
    // activated fires only on a user choice, not on setCurrentIndex in setStartverzeichnis, so the
    // tree jumps to the drive root only when the user picks one.
    connect(ComboLaufwerk, &QComboBox::activated, this,
            [this](int index) { setStartverzeichnis(ComboLaufwerk->itemText(index).toStdString()); });
    // The label follows the tree, so it always shows the folder a search would start from.
    connect(Verzeichnisbaum->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { LabelSuche->setFileName(startverzeichnis().string()); });
    FesteGroesseHalten(*this, {448, 411});
}

// exec blocks until fertig accepts or reject clears the answer, so closing without a choice
// returns a default Antwort.
DateiSuchenFenster::Antwort TFormDateiSuchen::zeigen(const std::string& fehlenderName) {
    vorbereiten(fehlenderName);
    exec();
    return antwort_;
}

// The state of the previous missing file is dropped, so no found file, OK button or folder choice
// carries over; the search and the choice by hand look for ziel_, the name after OhneOrdner.
void TFormDateiSuchen::vorbereiten(const std::string& fehlenderName) {
    antwort_ = {};
    ziel_ = OhneOrdner(fehlenderName);
    gefunden_.clear();
    LabelFehlend->setFileName(fehlenderName);
    LabelGefunden->setFileName({});
    setStartverzeichnis(programm_.pfad());
    ButtonOK->setEnabled(false);
    Panels->setCurrentWidget(PanelEingang);
}

fs::path TFormDateiSuchen::startverzeichnis() const {
    return verzeichnisse_->filePath(Verzeichnisbaum->currentIndex()).toStdString();
}

void TFormDateiSuchen::setStartverzeichnis(const fs::path& folder) {
    const QModelIndex index = verzeichnisse_->index(qt(folder.string()));
    Verzeichnisbaum->setCurrentIndex(index);
    Verzeichnisbaum->scrollTo(index);
    LabelSuche->setFileName(folder.string());
    // A folder whose root is not among the listed volumes gives findText -1, which leaves no drive
    // selected.
    const QString laufwerk = QStorageInfo(qt(folder.string())).rootPath();
    ComboLaufwerk->setCurrentIndex(ComboLaufwerk->findText(laufwerk));
}

// Every answer carries the found file and the start folder, whatever the kind; from the entry
// panel the file is whatever gefunden_ holds at that moment.
void TFormDateiSuchen::fertig(Antwort::Art art) {
    antwort_.art = art;
    antwort_.datei = gefunden_;
    antwort_.startverzeichnis = startverzeichnis();
    accept();
}

// In "all" mode OK stays disabled, since no single found file is used and Suche starten ends the
// dialog; in single mode a file found earlier this round can be taken again with OK.
void TFormDateiSuchen::suchePanel(bool alle) {
    alle_ = alle;
    LabelAlleHinweis->setVisible(alle);
    ButtonOK->setEnabled(!alle && !gefunden_.empty());
    Panels->setCurrentWidget(PanelSuche);
}

// An empty path disables both loading buttons, while removing and skipping stay possible.
void TFormDateiSuchen::gefundenPanel(const fs::path& datei) {
    gefunden_ = datei;
    LabelGefunden->setFileName(datei.string());
    const bool laden = !datei.empty();
    ButtonLadenUebernehmen->setEnabled(laden);
    ButtonLadenBeibehalten->setEnabled(laden);
    Panels->setCurrentWidget(PanelGefunden);
}

// The choice by hand starts in the program folder, not the folder selected in the tree; a
// cancelled choice leaves the panel as it is.
void TFormDateiSuchen::manuellWaehlen() {
    const QString datei = dateiWaehlen(qt(programm_.pfad().string()), qt(ziel_));
    if (!datei.isEmpty())
        gefundenPanel(datei.toStdString());
}

// In "all" mode the dialog ends with AlleSuchen and does not search itself. Otherwise the search
// runs to completion here; any result other than Gefunden leaves gefunden_ empty, and the label
// then shows the missing name instead of a path.
void TFormDateiSuchen::sucheStarten() {
    if (alle_) {
        fertig(Antwort::Art::AlleSuchen);
        return;
    }
    gefunden_.clear();
    suchenSperren(true);
    const SuchErgebnis ergebnis = DateiSucheStarten(startverzeichnis(), ziel_, this, false);
    suchenSperren(false);
    if (ergebnis.art == SuchErgebnis::Art::Gefunden)
        gefunden_ = ergebnis.datei;
    LabelSuche->setFileName(gefunden_.empty() ? ziel_ : gefunden_.string());
    ButtonOK->setEnabled(!gefunden_.empty());
}

// abbrechen_ is reset both before and after each search, so a cancel meant for one search never
// stops the next. The override cursor is pushed once and popped once, so the calls must come in
// pairs.
void TFormDateiSuchen::suchenSperren(bool sperren) {
    suchtGerade_ = sperren;
    abbrechen_ = false;
    ButtonOK->setEnabled(false);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ButtonSucheStarten, ComboLaufwerk, Verzeichnisbaum})
        widget->setEnabled(!sperren);
    if (sperren)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Progress is shown at most every 50 ms: a walk of 10,000 entries in one second updates the label
// about 20 times. Returning false once cancel was asked ends the walk.
bool TFormDateiSuchen::eintragGeprueft(const fs::path& eintrag) {
    // Showing every entry of a large tree would take longer than the walk itself.
    const auto jetzt = std::chrono::steady_clock::now();
    if (jetzt >= naechsteAnzeige_) {
        naechsteAnzeige_ = jetzt + std::chrono::milliseconds(50);
        LabelSuche->setFileName(eintrag.string());
        // The dialog's own buttons stay live during its search (the cancel button), while being modal
        // it keeps the input from every other window; the automatic search runs without it.
        QApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    return !abbrechen_;
}

// Outside a search the answer is reset, so zeigen returns a default Antwort.
void TFormDateiSuchen::reject() {
    // Escape during a search stops the search, not the dialog.
    if (suchtGerade_) {
        abbrechen_ = true;
        return;
    }
    antwort_ = {};
    QDialog::reject();
}

} // namespace tavo

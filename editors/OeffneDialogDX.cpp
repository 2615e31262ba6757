/*
 * Provides a chooser dialog for vehicle files and a helper that reads a locomotive or waggon file
 * and shows its model in a 3D preview. The dialog keeps its current folder in ordner_ and rebuilds
 * both lists from it. setOrdner accepts only an existing folder, then ordnerAnzeigen fills the
 * subfolder list and dateienAnzeigen fills the file list through the mask of the current filter
 * entry. A change of the selected file runs FileListBox1Click, which, when the preview box is
 * ticked, turns the full path into a name relative to the program folder and passes it to
 * FahrzeugVorschau. After exec, callers read the choice through Dateiname and Ordner.
 */
#include "OeffneDialogDX.h"

#include "editors/DXDrawQV.h"
#include "model/scenery/Landschaft.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/DataError.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavo {

namespace fs = std::filesystem;

namespace {

QString pfadText(const fs::path& pfad) {
    return QString::fromStdString(pfad.string());
}

} // namespace

bool FahrzeugVorschau(TDXDrawQV& Ansicht, const Programmordner& Programm, const std::string& Datei) {
    // The view is reset first, so a failed read leaves an empty preview rather than the vehicle
    // shown before.
    Ansicht.Initialisieren();
    bool gelesen = false;
    try {
        // Only the vehicle's values are read, among them the name of its model.
        std::string modelldatei;
        // The test goes through toUpper, so "ES25.lok" and "ES25.LOK" both load as a locomotive;
        // every other name, including ".wag" and names without an extension, takes the waggon
        // branch.
        if (QString::fromStdString(Datei).toUpper().endsWith(QStringLiteral(".LOK"))) {
            TLok lok;
            gelesen = lok.LadeLok(Programm, Datei, {}, false);
            modelldatei = lok.Modelldatei;
        } else {
            TWaggon waggon;
            gelesen = waggon.LadeWaggon(Programm, Datei, {}, false);
            modelldatei = waggon.Modelldatei;
        }
        // The model is loaded only after the vehicle read succeeded. A DataError from either read
        // lands in the catch below, so both kinds of failure end in the same message.
        if (gelesen) {
            TLSListe modell;
            modell.Laden(Programm, modelldatei);
            Ansicht.VorschauZeigen(modell.Elemente);
        }
    } catch (const DataError&) {
        gelesen = false;
    }
    // Reached with false both for a vehicle that reported failure and for one whose read threw, so
    // the user sees one message in either case.
    if (!gelesen)
        meldung("Landschafts-Datei konnte nicht geladen werden - keine Vorschau möglich.",
                MessageIcon::Error);
    return gelesen;
}

TFormOpenDX::TFormOpenDX(Programmordner programmverzeichnis, QWidget* parent)
    : QDialog(parent), programm_(std::move(programmverzeichnis)) {
    setWindowTitle(QStringLiteral("Fahrzeug öffnen"));
    setMinimumSize(400, 500);
    LabelOrdner = new QLabel(this);
    DirectoryListBox1 = new QListWidget(this);
    FilterComboBox1 = new QComboBox(this);
    FileListBox1 = new QListWidget(this);
    CheckBoxVorschau = new QCheckBox(QStringLiteral("Vorschau"), this);
    CheckBoxVorschau->setChecked(true);
    DXDrawQV1 = new TDXDrawQV(this);
    DXDrawQV1->setMinimumSize(200, 150);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Waggons"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Loks"), this);
    // dateienAnzeigen runs here before any folder is set; setOrdner at the end of the constructor
    // rebuilds both lists for the program folder.
    setFilter(QStringLiteral("Alle Dateien (*.*)|*.*|Lok-Dateien (*.lok)|*.lok"));

    auto* listen = new QGridLayout;
    listen->addWidget(LabelOrdner, 0, 0, 1, 2);
    listen->addWidget(FileListBox1, 1, 0);
    listen->addWidget(DirectoryListBox1, 1, 1);
    listen->addWidget(FilterComboBox1, 2, 0);
    listen->addWidget(CheckBoxVorschau, 2, 1);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* knopf : {BitBtn3, BitBtn4})
        knoepfe->addWidget(knopf);
    knoepfe->addStretch(1);
    for (QPushButton* knopf : {BitBtn1, BitBtn2})
        knoepfe->addWidget(knopf);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listen, 1);
    layout->addWidget(DXDrawQV1, 1);
    layout->addLayout(knoepfe);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // A subfolder that does not exist leaves the dialog where it is, because setOrdner ignores it.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { setOrdner(programm_ / "Waggons"); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { setOrdner(programm_ / "Loks"); });
    connect(FilterComboBox1, &QComboBox::currentIndexChanged, this, [this] { dateienAnzeigen(); });
    // ".." goes one level up; any other entry is a subfolder name appended to the current folder.
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* eintrag) {
        setOrdner(eintrag->text() == QStringLiteral("..") ? ordner_.parent_path()
                                                          : ordner_ / eintrag->text().toStdString());
    });
    // setCurrentItem in DateiWaehlen also emits this signal, which is why choosing a file by name
    // previews it as a click does.
    connect(FileListBox1, &QListWidget::currentItemChanged, this, [this] { FileListBox1Click(); });
    // The double-clicked item is already the current one, so Dateiname returns it after exec.
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    setOrdner(programm_.pfad());
}

TFormOpenDX::~TFormOpenDX() = default;

void TFormOpenDX::setOrdner(const fs::path& ordner) {
    // The error_code overload keeps a missing or unreadable path from throwing; such a path is
    // simply rejected and the old folder stays.
    std::error_code fehler;
    if (!fs::is_directory(ordner, fehler))
        return;
    ordner_ = ordner;
    ordnerAnzeigen();
    dateienAnzeigen();
}

void TFormOpenDX::setFilter(const QString& filter) {
    // Pieces are taken in pairs of text and mask; an odd last piece is dropped. "A|*.a|B" gives
    // one entry "A" with the mask "*.a".
    const QStringList teile = filter.split(QLatin1Char('|'));
    // With signals blocked, clearing and filling do not run dateienAnzeigen once per item; it runs
    // once after the list is complete.
    FilterComboBox1->blockSignals(true);
    FilterComboBox1->clear();
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
        FilterComboBox1->addItem(teile[i], teile[i + 1]);
    FilterComboBox1->blockSignals(false);
    dateienAnzeigen();
}

void TFormOpenDX::ordnerAnzeigen() {
    LabelOrdner->setText(pfadText(ordner_));
    DirectoryListBox1->clear();
    const QDir ordner(pfadText(ordner_));
    // A root path is its own parent, so it gets no ".." entry; a path without a parent gets none
    // either.
    if (ordner_.has_parent_path() && ordner_.parent_path() != ordner_)
        DirectoryListBox1->addItem(QStringLiteral(".."));
    DirectoryListBox1->addItems(
        ordner.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void TFormOpenDX::dateienAnzeigen() {
    // Blocked signals keep clearing and refilling the list from firing currentItemChanged, so a
    // rebuild triggers no preview.
    FileListBox1->blockSignals(true);
    FileListBox1->clear();
    // The mask may hold several patterns separated by ';', as "*.wag;*.lok"; an empty mask lists
    // every file.
    const QString maske = FilterComboBox1->currentData().toString();
    // Without QDir::CaseSensitive the masks match any case: "*.lok" finds "ES25.LOK".
    const QDir ordner(pfadText(ordner_), maske.isEmpty() ? QStringLiteral("*") : maske,
                      QDir::Name | QDir::IgnoreCase, QDir::Files);
    FileListBox1->addItems(ordner.entryList());
    FileListBox1->blockSignals(false);
}

fs::path TFormOpenDX::Dateiname() const {
    const QListWidgetItem* eintrag = FileListBox1->currentItem();
    return eintrag ? ordner_ / eintrag->text().toStdString() : fs::path{};
}

bool TFormOpenDX::DateiWaehlen(const QString& name) {
    // Qt::MatchFixedString compares without case unless MatchCaseSensitive is added, so "es25.lok"
    // finds "ES25.LOK"; the first match is taken.
    const auto treffer = FileListBox1->findItems(name, Qt::MatchFixedString);
    if (treffer.isEmpty())
        return false;
    FileListBox1->setCurrentItem(treffer.front());
    return true;
}

void TFormOpenDX::FileListBox1Click() {
    // Unticked, or with no file selected, the preview keeps whatever it showed.
    if (!CheckBoxVorschau->isChecked() || !FileListBox1->currentItem())
        return;
    // Files of other extensions get neither a preview nor a message.
    const QString endung = QString::fromStdString(Dateiname().extension().string()).toUpper();
    if (endung != QStringLiteral(".LOK") && endung != QStringLiteral(".WAG"))
        return;
    const auto name = programm_.relativerName(Dateiname());
    if (name) {
        FahrzeugVorschau(*DXDrawQV1, programm_, *name);
    } else {
        // A vehicle names its model relative to the program folder: outside it, nothing can be shown.
        DXDrawQV1->Initialisieren();
        meldung("Die Datei " + Dateiname().string() +
                    " liegt nicht im Programmordner - keine Vorschau möglich.",
                MessageIcon::Error);
    }
}

} // namespace tavo

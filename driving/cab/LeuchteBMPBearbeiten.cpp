/*
 * Offers the edit dialog for a cab lamp and the building blocks it shares with other element
 * dialogs: a colour button with a swatch, the list of cab functions, a file picker confined to the
 * program folder, the grid of position fields, the footer of covering elements and buttons, and
 * one hook that reports any edit. The dialog holds the lamp's bitmap stem in a read-only field.
 * Picking a file turns it into a stem, counts the state files that follow it and offers that count
 * as the highest index. The chosen function caps that index.
 */
#include "driving/cab/LeuchteBMPBearbeiten.h"

#include "driving/cab/QtCanvas.h"
#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/train/Fuehrerstandsfunktionen.h"
#include "platform/UserDialogs.h"
#include "widgets/Dateidialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavo {

namespace {

// Builds the same state file name as TLeuchte::BitmapName, e.g. "lampe" and 3 give "lampe03.bmp".
std::string zustandsDatei(const std::string& stamm, int index) {
    return stamm + (index < 10 ? "0" : "") + std::to_string(index) + ".bmp";
}

// A path is returned only when the name resolves inside the program folder and is an ordinary
// file.
std::optional<std::filesystem::path> imProgramm(const Programmordner& programm, const std::string& name) {
    auto pfad = programm.datei(name);
    if (pfad && std::filesystem::is_regular_file(*pfad))
        return pfad;
    return std::nullopt;
}

} // namespace

FarbFeld::FarbFeld(const QString& beschriftung, const QString& name, QWidget* eltern) : QWidget(eltern) {
    setObjectName(name);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    knopf_ = new QPushButton(beschriftung, this);
    feld_ = new QLabel(this);
    feld_->setFixedSize(40, 20);
    feld_->setAutoFillBackground(true);
    zeile->addWidget(knopf_);
    zeile->addWidget(feld_);
    // Cancelling the colour dialog returns an invalid colour and keeps the old one.
    connect(knopf_, &QPushButton::clicked, this, [this] {
        const QColor gewaehlt = QColorDialog::getColor(FarbeAlsQColor(farbe_), this);
        if (gewaehlt.isValid())
            setFarbe(gewaehlt.red() | (gewaehlt.green() << 8) | (gewaehlt.blue() << 16));
    });
}

void FarbFeld::setFarbe(TFarbe farbe) {
    farbe_ = farbe;
    QPalette p = feld_->palette();
    p.setColor(QPalette::Window, FarbeAlsQColor(farbe));
    feld_->setPalette(p);
    // Also emitted when the colour is set from code, so filling the dialog counts as an edit to
    // aenderungenMelden.
    emit farbeGeaendert();
}

void FarbFeld::setBeschriftung(const QString& beschriftung) {
    knopf_->setText(beschriftung);
}

void FunktionslisteFuellen(QComboBox& liste) {
    // The range includes LMGNTS and starts at 0, so a combo index is the function number itself.
    for (int f = 0; f <= FstFunktion::LMGNTS; ++f)
        liste.addItem(QString::fromStdString(FunktionsName(f)));
    liste.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    liste.setMinimumContentsLength(18);
}

std::optional<std::string> ProgrammbildWaehlen(QDialog& dialog, const Programmordner& programm,
                                               const QString& filter, const std::string& ausserhalb) {
    // The file dialog opens in the program folder.
    QFileDialog wahl(&dialog, QString(), QString::fromStdString(programm.pfad().string()), filter);
    DateidialogEinrichten(wahl);
    wahl.setFileMode(QFileDialog::ExistingFile);
    if (wahl.exec() != QDialog::Accepted || wahl.selectedFiles().isEmpty())
        return std::nullopt;
    // A file outside the program folder has no relative name; the user is told and the empty
    // result is passed on.
    auto name = programm.relativerName(wahl.selectedFiles().front().toStdString());
    if (!name)
        meldung(ausserhalb, MessageIcon::Error);
    return name;
}

// Reaches only the widgets the dialog has when it is called, so it must run after the dialog is
// fully built.
void aenderungenMelden(QDialog& dialog, const std::function<void()>& melden) {
    for (auto* feld : dialog.findChildren<QLineEdit*>())
        QObject::connect(feld, &QLineEdit::textChanged, &dialog, melden);
    for (auto* feld : dialog.findChildren<QSpinBox*>())
        QObject::connect(feld, &QSpinBox::valueChanged, &dialog, melden);
    // Only checkable buttons are watched; plain push buttons do not change data.
    for (auto* feld : dialog.findChildren<QAbstractButton*>())
        if (feld->isCheckable())
            QObject::connect(feld, &QAbstractButton::toggled, &dialog, melden);
    for (auto* feld : dialog.findChildren<QComboBox*>())
        QObject::connect(feld, &QComboBox::currentIndexChanged, &dialog, melden);
    for (auto* feld : dialog.findChildren<FarbFeld*>())
        QObject::connect(feld, &FarbFeld::farbeGeaendert, &dialog, melden);
    // Lists and grids: a ticked name, an edited cell, a row added, removed or moved.
    for (auto* feld : dialog.findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* modell = feld->model();
        QObject::connect(modell, &QAbstractItemModel::dataChanged, &dialog, melden);
        QObject::connect(modell, &QAbstractItemModel::rowsInserted, &dialog, melden);
        QObject::connect(modell, &QAbstractItemModel::rowsRemoved, &dialog, melden);
    }
}

ElementDialogLage elementDialogLage(QDialog& dialog, QVBoxLayout& spalten) {
    const auto pixelFeld = [&dialog](const char* name) {
        auto* feld = new QSpinBox(&dialog);
        feld->setObjectName(name);
        // Positions and sizes from 0 to 100000 pixels; negative values cannot be entered.
        feld->setRange(0, 100000);
        return feld;
    };
    auto* raster = new QGridLayout;
    const ElementDialogLage lage{pixelFeld("EditLeft"), pixelFeld("EditTop"), pixelFeld("EditWidth"),
                                 pixelFeld("EditHeight"), raster};
    raster->addWidget(new QLabel(QStringLiteral("Abstand links"), &dialog), 0, 0);
    raster->addWidget(lage.left, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Abstand oben"), &dialog), 0, 2);
    raster->addWidget(lage.top, 0, 3);
    raster->addWidget(new QLabel(QStringLiteral("Breite"), &dialog), 1, 0);
    raster->addWidget(lage.width, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("Höhe"), &dialog), 1, 2);
    raster->addWidget(lage.height, 1, 3);
    // The two field columns take the extra width; row 2 is left for the caller, e.g. the function
    // list.
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    spalten.addLayout(raster);
    return lage;
}

ElementDialogFuss elementDialogFuss(QDialog& dialog, QVBoxLayout& spalten, const QString& entfernenText) {
    spalten.addWidget(
        new QLabel(QStringLiteral("Überdeckende Elemente (wirkt erst im Fahrsimulator):"), &dialog));
    auto* ueberdeckende = new QListWidget(&dialog);
    ueberdeckende->setObjectName("CheckListBox");
    spalten.addWidget(ueberdeckende);

    auto* knoepfe = new QDialogButtonBox(&dialog);
    auto* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    // These object names identify the buttons in the dialog.
    ok->setObjectName("BitBtn2");
    ok->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName("BitBtn1");
    // The remove button is only created here; what it does is connected by each caller.
    auto* entfernen = knoepfe->addButton(entfernenText, QDialogButtonBox::ActionRole);
    entfernen->setObjectName("BitBtn3");
    spalten.addWidget(knoepfe);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return {ueberdeckende, entfernen};
}

TFormLeuchteBMPBearbeiten::TFormLeuchteBMPBearbeiten(Programmordner programm, QWidget* eltern)
    : QDialog(eltern), programm_(std::move(programm)) {
    setWindowTitle(QStringLiteral("Element Bearbeiten"));
    auto* spalten = new QVBoxLayout(this);
    const ElementDialogLage lage = elementDialogLage(*this, *spalten);
    EditLeft = lage.left;
    EditTop = lage.top;
    EditWidth = lage.width;
    EditHeight = lage.height;
    ComboBoxPhysGroesse = new QComboBox(this);
    ComboBoxPhysGroesse->setObjectName("ComboBoxPhysGroesse");
    // The list is filled before its change signal is connected, so filling it does not run
    // PhysGroesseGeaendert.
    FunktionslisteFuellen(*ComboBoxPhysGroesse);
    lage.raster->addWidget(new QLabel(QStringLiteral("Funktion"), this), 2, 0);
    lage.raster->addWidget(ComboBoxPhysGroesse, 2, 1, 1, 3);

    auto* seiten = new QTabWidget(this);
    auto* bitmap = new QWidget;
    auto* bitmapForm = new QFormLayout(bitmap);
    Image1 = new QLabel(bitmap);
    Image1->setMinimumSize(64, 64);
    FileLabelDateiStamm = new QLineEdit(bitmap);
    FileLabelDateiStamm->setObjectName("FileLabelDateiStamm");
    FileLabelDateiStamm->setReadOnly(true);
    LabelDateiImage = new QLabel(bitmap);
    LabelDateiImage->setAlignment(Qt::AlignRight);
    auto* oeffnenKnopf = new QPushButton(QStringLiteral("..."), bitmap);
    oeffnenKnopf->setObjectName("SpeedButtonOeffnen");
    SpinEditMaxIndex = new QSpinBox(bitmap);
    SpinEditMaxIndex->setObjectName("SpinEditMaxIndex");
    // Until a function is chosen the highest index may be 0 or 1.
    SpinEditMaxIndex->setRange(0, 1);
    SpinEditMaxIndex->setValue(1);
    auto* stammZeile = new QHBoxLayout;
    stammZeile->addWidget(FileLabelDateiStamm);
    stammZeile->addWidget(oeffnenKnopf);
    bitmapForm->addRow(Image1, LabelDateiImage);
    bitmapForm->addRow(QStringLiteral("Dateinamens-Stamm"), stammZeile);
    bitmapForm->addRow(QStringLiteral("Höchster Index"), SpinEditMaxIndex);
    seiten->addTab(bitmap, QStringLiteral("Bitmap-Modus"));

    auto* text = new QWidget;
    auto* textForm = new QFormLayout(text);
    EditText = new QLineEdit(text);
    EditText->setObjectName("EditText");
    CheckBoxRund = new QCheckBox(QStringLiteral("Rund"), text);
    CheckBoxRund->setObjectName("CheckBoxRund");
    PanelFaAus = new FarbFeld(QStringLiteral("Farbe aus"), "PanelFaAus", text);
    PanelFaSchriftaus = new FarbFeld(QStringLiteral("Farbe Schrift aus"), "PanelFaSchriftaus", text);
    PanelFaAn = new FarbFeld(QStringLiteral("Farbe an"), "PanelFaAn", text);
    PanelFaSchriftAn = new FarbFeld(QStringLiteral("Farbe Schrift an"), "PanelFaSchriftAn", text);
    PanelFaRahmen = new FarbFeld(QStringLiteral("Farbe Rahmen"), "PanelFaRahmen", text);
    auto* schriftKnopf = new QPushButton(QStringLiteral("Schrift..."), text);
    schriftKnopf->setObjectName("SpeedButton1");
    LabelSchrift = new QLabel(QStringLiteral("Schriftprobe 123456"), text);
    textForm->addRow(QStringLiteral("Beschriftung"), EditText);
    textForm->addRow(CheckBoxRund);
    for (FarbFeld* feld : {PanelFaAus, PanelFaSchriftaus, PanelFaAn, PanelFaSchriftAn, PanelFaRahmen})
        textForm->addRow(feld);
    textForm->addRow(schriftKnopf, LabelSchrift);
    seiten->addTab(text, QStringLiteral("Text-Modus"));
    spalten->addWidget(seiten);

    const ElementDialogFuss fuss = elementDialogFuss(*this, *spalten, QStringLiteral("Bitmaps entfernen"));
    CheckListBox = fuss.ueberdeckende;
    CheckListBox->setToolTip(QStringLiteral(
        "Hier müssen die Instrumente angklickt sein, die optisch vor Ihrem Instrument liegen"));
    // Connected after the footer exists; aenderungenMelden then runs last so that it reaches every
    // widget built above.
    connect(fuss.entfernen, &QPushButton::clicked, this, [this] { bitmapsEntfernen(); });
    connect(oeffnenKnopf, &QPushButton::clicked, this, [this] { oeffnen(); });
    connect(schriftKnopf, &QPushButton::clicked, this, [this] { schriftWaehlen(); });
    connect(ComboBoxPhysGroesse, &QComboBox::currentIndexChanged, this, [this] { PhysGroesseGeaendert(); });
    aenderungenMelden(*this, [this] { emit geaendert(); });
}

// Turns a chosen state file into its stem by dropping the extension and the two state digits.
std::string TFormLeuchteBMPBearbeiten::StammErmitteln(const std::string& datei) {
    // The extension is cut at the last point of the file name itself: a folder with a point in its
    // name must not cut the stem short.
    const std::size_t trenner = datei.find_last_of("\\/");
    const std::size_t anfang = trenner == std::string::npos ? 0 : trenner + 1;
    std::string stamm = datei;
    // E.g. "bilder.v2\lampe03.bmp": the point in the folder name lies before the name's start and
    // is kept, giving "bilder.v2\lampe".
    if (const std::size_t punkt = datei.rfind('.'); punkt != std::string::npos && punkt >= anfang)
        stamm.erase(punkt);
    // The cut never reaches into the folder part: "x\a.bmp" gives "x\", not "x".
    stamm.erase(std::max(anfang, stamm.size() >= 2 ? stamm.size() - 2 : 0));
    return stamm;
}

void TFormLeuchteBMPBearbeiten::PhysGroesseGeaendert() {
    // A function with no state above 0 leaves the index at 0 and the field disabled; setMaximum
    // also lowers a value above the new cap.
    const int hoechste = MaxSchaltstellungVon(ComboBoxPhysGroesse->currentIndex());
    SpinEditMaxIndex->setMaximum(std::max(0, hoechste));
    SpinEditMaxIndex->setEnabled(hoechste > 0);
}

void TFormLeuchteBMPBearbeiten::BitmapAnzeigen() {
    const std::string stamm = FileLabelDateiStamm->text().toStdString();
    // Only state 00 is shown as the sample picture.
    const auto datei = imProgramm(programm_, zustandsDatei(stamm, 0));
    if (stamm.empty() || !datei) {
        // Only the file name label is cleared; a picture already shown stays until
        // bitmapsEntfernen clears it.
        LabelDateiImage->clear();
        return;
    }
    Image1->setPixmap(QPixmap(QString::fromStdString(datei->string())));
    LabelDateiImage->setText(QString::fromStdString(datei->filename().string()));
}

void TFormLeuchteBMPBearbeiten::BitmapWaehlen(const std::string& dateiImProgramm) {
    const std::string stamm = StammErmitteln(dateiImProgramm);
    FileLabelDateiStamm->setText(QString::fromStdString(stamm));
    int k = 0;
    // Counts state files from 00 upward up to a gap, at most 100; e.g. lampe00 to lampe02 present
    // gives k = 3.
    while (k < 100 && imProgramm(programm_, zustandsDatei(stamm, k)))
        ++k;
    // Without a single state file there is nothing to offer.
    if (k > 0 && frage("Von diesem Element gibt es " + std::to_string(k) + " Schaltstellungen (Index 0 bis " +
                       std::to_string(k - 1) + ") , soll dieser Wert übernommen werden?"))
        SpinEditMaxIndex->setValue(k - 1);
    BitmapAnzeigen();
}

void TFormLeuchteBMPBearbeiten::oeffnen() {
    if (const auto name =
            ProgrammbildWaehlen(*this, programm_, QStringLiteral("Bitmaps (*00.bmp);;Alle Dateien (*)"),
                                "Die Bitmaps müssen im Programmverzeichnis liegen."))
        BitmapWaehlen(*name);
}

void TFormLeuchteBMPBearbeiten::bitmapsEntfernen() {
    if (!userDialogs().askYesNo("Tavo-Führerstandeditor",
                                "Die Verknüpfung mit den Bitmaps wird entfernt, das "
                                "Element wird im Textmodus dargestellt. Weiter?"))
        return;
    Image1->clear();
    // Clearing the stem reports an edit through the watched line edit.
    FileLabelDateiStamm->clear();
    BitmapAnzeigen();
}

void TFormLeuchteBMPBearbeiten::setSchriftname(const std::string& name) {
    schriftname_ = name;
    QFont schrift(QString::fromStdString(name));
    LabelSchrift->setFont(schrift);
    // The font name lives in no watched widget, so the edit is reported here.
    emit geaendert();
}

void TFormLeuchteBMPBearbeiten::schriftWaehlen() {
    bool ok = false;
    const QFont gewaehlt = QFontDialog::getFont(&ok, QFont(QString::fromStdString(schriftname_)), this);
    // Only the family is kept; size and style chosen in the font dialog are dropped.
    if (ok)
        setSchriftname(gewaehlt.family().toStdString());
}

} // namespace tavo

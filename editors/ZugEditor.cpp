/*
 * Implements the train editor dialog, with a tab for train data and vehicles and a tab for the
 * timetable, plus a function that edits a train file through the dialog and one that finds an
 * unused train file name. The dialog works on the train that BearbeiteterZug points to;
 * ZugDateiBearbeiten sets it to a freshly read copy before exec and clears it afterwards.
 * ZugdatenAnzeigen copies the train into the widgets, the vehicle buttons change the train
 * directly and then refill the grid, preview and brake figures, and ZugdatenUebernehmen writes the
 * widgets back and recomputes the derived values. Switching to the timetable tab first takes the
 * data over and requires a locomotive.
 */
#include "ZugEditor.h"

#include "editors/AnalysiereStrecke.h"
#include "editors/CBTreeView.h"
#include "editors/DXDrawQV.h"
#include "editors/EditQV.h"
#include "editors/OeffneDialogDX.h"
#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/UserDialogs.h"
#include "widgets/Fensterlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavo {

namespace fs = std::filesystem;

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString zahl(std::int64_t wert) {
    return QString::number(wert);
}

// Braked weights are shown in whole tonnes.
QString tonnen(std::int32_t kg) {
    // 42300 kg gives 42.3 and is shown as 42.
    return zahl(Round(kg / 1000.0));
}

TEditQV* zahlfeld(QWidget* eltern, TEditQV::TInhalt inhalt) {
    auto* feld = new TEditQV(eltern);
    feld->setInhalt(inhalt);
    feld->setFaktor(1);
    return feld;
}

// The vehicle grid's columns as designed: number, file, turned, and the braked weights G, P, R and Mg.
constexpr std::initializer_list<int> kFahrzeugspalten = {18, 186, 24, 24, 26, 26, 25};

// The box has no parent until the form row it is added to adopts it; zero margins keep the field
// aligned with the fields in the other rows.
QWidget* mitEinheit(QWidget* feld, const QString& einheit) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(feld);
    layout->addWidget(new QLabel(einheit));
    return box;
}

} // namespace

TFormZugEditor::TFormZugEditor(Programmordner programmverzeichnis, QWidget* parent)
    : QDialog(parent), programm_(std::move(programmverzeichnis)) {
    setWindowTitle(QStringLiteral("Zug-Editor"));
    PageControl1 = new QTabWidget(this);
    TabSheetZugdaten = new QWidget;
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheetZugdaten, QStringLiteral("Zugdaten"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Fahrplan"));
    fahrzeugseiteAufbauen();
    fahrplanseiteAufbauen();

    BitBtn5 = new QPushButton(QStringLiteral("Speichern + Schließen"), this);
    BitBtn6 = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn5);
    knoepfe->addWidget(BitBtn6);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(knoepfe);
    // Every switch to the timetable tab takes the train data over first, so the timetable is built
    // from the values just edited.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int seite) {
        if (PageControl1->widget(seite) == TabSheet1)
            fahrplanseiteZeigen();
    });
    MindestgroesseHalten(*this, {680, 575});
}

TFormZugEditor::~TFormZugEditor() = default;

void TFormZugEditor::fahrzeugseiteAufbauen() {
    QWidget* seite = TabSheetZugdaten;
    EditGattung = new QLineEdit(seite);
    EditNummer = new QLineEdit(seite);
    EditAbweichenderZuglauf = new QLineEdit(seite);
    EditQVVorrat = zahlfeld(seite, TEditQV::TInhalt::ZahlInteger);
    CheckBoxTreibstoffLeer = new QCheckBox(QStringLiteral("bei Aufbrauch liegenbleiben"), seite);
    CheckBoxTreibstoffLeer->setToolTip(
        QStringLiteral("Wenn der Haken nicht gesetzt wird, ist der der Vorrat unbegrenzt, Überschreiten des "
                       "Vorgabewerts führt aber zu Punktabzug"));
    EditQVZugVmax = zahlfeld(seite, TEditQV::TInhalt::ZahlInteger);
    EditQVMaxBeschl = zahlfeld(seite, TEditQV::TInhalt::ZahlSingle);
    EditQVPrioritaet = zahlfeld(seite, TEditQV::TInhalt::ZahlInteger);
    CheckBoxReisezug = new QCheckBox(QStringLiteral("Reisezug"), seite);
    CheckBoxReisezug->setChecked(true);

    auto* daten = new QFormLayout;
    daten->addRow(QStringLiteral("Gattung"), EditGattung);
    daten->addRow(QStringLiteral("Zugnummer"), EditNummer);
    daten->addRow(QStringLiteral("Abweichende Angabe für Zuglauf"), EditAbweichenderZuglauf);
    daten->addRow(QStringLiteral("Energievorgabe (0=keine Bewertung)"), mitEinheit(EditQVVorrat, "MJ"));
    daten->addRow(QString(), CheckBoxTreibstoffLeer);
    daten->addRow(QStringLiteral("Max. Zug-Geschwindigkeit (0=autom.)"), mitEinheit(EditQVZugVmax, "km/h"));
    daten->addRow(QStringLiteral("Max. Beschleunigung (Autopilot)"),
                  mitEinheit(EditQVMaxBeschl, QStringLiteral("m/s²")));
    daten->addRow(QStringLiteral("Zug-Priorität"), EditQVPrioritaet);
    daten->addRow(QString(), CheckBoxReisezug);

    auto* pzb = new QGroupBox(QStringLiteral("PZB-System"), seite);
    EditIndusibauart = new QLineEdit(pzb);
    // Read-only because the PZB type comes from the locomotive; ZugdatenAnzeigen and
    // BitBtnLokWaehlenClick set the text.
    EditIndusibauart->setReadOnly(true);
    ComboBoxIndusiJ60Geschw = new QComboBox(pzb);
    LabelPruefgeschw = new QLabel(QStringLiteral("Prüfgeschwindigkeit [km/h]"), pzb);
    auto* pzbLayout = new QFormLayout(pzb);
    pzbLayout->addRow(QStringLiteral("Systembauart (der Lok)"), EditIndusibauart);
    pzbLayout->addRow(LabelPruefgeschw, ComboBoxIndusiJ60Geschw);

    auto* bremse = new QGroupBox(QStringLiteral(" Bremse "), seite);
    ComboBoxBremsstellung = new QComboBox(bremse);
    // The item index is what the train stores: ZugdatenAnzeigen selects by Bremse1.Bremsstellung
    // and ZugdatenUebernehmen writes the current index back, so G is 0 and P+Mg is 4.
    ComboBoxBremsstellung->addItems({"G", "P", "R", "R+Mg", "P+Mg"});
    LabelG = new QLabel(bremse);
    LabelP = new QLabel(bremse);
    LabelR = new QLabel(bremse);
    LabelMg = new QLabel(bremse);
    LabelRkorrektur = new QLabel(bremse);
    ComboBoxTuerSystem = new QComboBox(bremse);
    // ZugdatenAnzeigen selects an item by casting the train's TTuerSystem to an index, while
    // ZugdatenUebernehmen reads the choice back by its text through TuerSystemAusName.
    for (const TTuerSystem code :
         {TTuerSystem::Ohne, TTuerSystem::TB0, TTuerSystem::ICE, TTuerSystem::Selbstabfertigung})
        ComboBoxTuerSystem->addItem(text(TuerSystemName(code)));
    ComboBoxTuerSystem->setCurrentIndex(0);
    auto* bremsLayout = new QGridLayout(bremse);
    bremsLayout->addWidget(new QLabel(QStringLiteral("Bremsstellung")), 0, 0);
    bremsLayout->addWidget(ComboBoxBremsstellung, 0, 1, 1, 3);
    bremsLayout->addWidget(new QLabel(QStringLiteral("Bremshundertstel:")), 1, 0);
    // Row 2 alternates a caption and its value over columns 0 to 7, which is why the rows below
    // span eight columns.
    int spalte = 0;
    for (const auto& [name, label] : {std::pair{"G:", LabelG}, std::pair{"P:", LabelP},
                                      std::pair{"R:", LabelR}, std::pair{"Mg:", LabelMg}}) {
        bremsLayout->addWidget(new QLabel(QString::fromLatin1(name)), 2, spalte++);
        bremsLayout->addWidget(label, 2, spalte++);
    }
    bremsLayout->addWidget(LabelRkorrektur, 3, 0, 1, 8);
    bremsLayout->addWidget(ComboBoxTuerSystem, 4, 0, 1, 8);

    // Row 0 holds the locomotive and row k waggon k; column 1 holds the vehicle file name, which
    // the buttons and the preview read back.
    StringGridFahrzeuge = new QTableWidget(0, 7, seite);
    StringGridFahrzeuge->setHorizontalHeaderLabels({"", "Fahrzeug", "Dreh", "G", "P", "R", "Mg"});
    StringGridFahrzeuge->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridFahrzeuge->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells change only through the buttons, which alter the train and refill the grid from it.
    StringGridFahrzeuge->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridFahrzeuge->verticalHeader()->hide();
    SpaltenAnpassen(*StringGridFahrzeuge, kFahrzeugspalten);

    BitBtnLokWaehlen = new QPushButton(QStringLiteral("Lok auswählen"), seite);
    BitBtnWaggonHinzufuegen = new QPushButton(QStringLiteral("Fahrzeug hinzufügen..."), seite);
    BitBtnWaggonHinzufuegen->setToolTip(QStringLiteral("Einen weiteren Waggon hinten anhängen"));
    BitBtnNochmaldazu = new QPushButton(QStringLiteral("Fahrzeug kopieren + anfügen"), seite);
    BitBtnNochmaldazu->setToolTip(QStringLiteral("Den angezeigten Waggon nochmals hinten anhängen"));
    BitBtnWaggonEntfernen = new QPushButton(QStringLiteral("Fahrzeug löschen"), seite);
    BitBtnWaggonEntfernen->setToolTip(QStringLiteral("Entfernt den gerade angezeigten Waggon aus dem Zug"));
    BitBtnDrehung = new QPushButton(QStringLiteral("Drehen"), seite);
    BitBtnDrehung->setToolTip(QStringLiteral("Das markierte Fahrzeug umdrehen"));
    SpeedButton8 = new QToolButton(seite);
    SpeedButton8->setArrowType(Qt::UpArrow);
    SpeedButton9 = new QToolButton(seite);
    SpeedButton9->setArrowType(Qt::DownArrow);
    for (QToolButton* knopf : {SpeedButton8, SpeedButton9})
        knopf->setToolTip(QStringLiteral("Fahrzeug im Zugverband verschieben"));
    CheckBoxVorschau = new QCheckBox(QStringLiteral("Vorschau"), seite);
    CheckBoxVorschau->setChecked(true);
    DXDrawQV1 = new TDXDrawQV(seite);
    DXDrawQV1->setMinimumSize(200, 120);
    LabelMasseLaenge = new QLabel(seite);
    BitBtn2 = new QPushButton(QStringLiteral("Umrechnen"), seite);
    LabelkWh = new QLabel(seite);
    LabelDiesel = new QLabel(seite);
    LabelKohle = new QLabel(seite);
    BitBtnVorschlagen = new QPushButton(QStringLiteral("Vorschlagen"), seite);
    BitBtnVorschlagen->setToolTip(QStringLiteral(
        "Schlägt aufgrund Gattung, Lok und Waggons Werte für Indusi, Bremse, Priorität und Reisezug vor"));
    BitBtnrhgLaden = new QPushButton(QStringLiteral("Zugreihung laden"), seite);
    BitBtn9 = new QPushButton(QStringLiteral("Zugreihung speichern"), seite);

    auto* fahrzeugKnoepfe = new QVBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtnLokWaehlen, BitBtnWaggonHinzufuegen, BitBtnNochmaldazu,
                                         BitBtnWaggonEntfernen, BitBtnDrehung})
        fahrzeugKnoepfe->addWidget(w);
    auto* pfeile = new QHBoxLayout;
    pfeile->addWidget(SpeedButton8);
    pfeile->addWidget(SpeedButton9);
    fahrzeugKnoepfe->addLayout(pfeile);
    fahrzeugKnoepfe->addWidget(CheckBoxVorschau);
    fahrzeugKnoepfe->addStretch(1);
    auto* umrechnen = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, LabelkWh, LabelDiesel, LabelKohle})
        umrechnen->addWidget(w);
    umrechnen->addStretch(1);
    umrechnen->addWidget(BitBtnVorschlagen);

    auto* links = new QVBoxLayout;
    links->addLayout(daten);
    links->addLayout(umrechnen);
    links->addWidget(pzb);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(bremse);
    rechts->addWidget(DXDrawQV1, 1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(StringGridFahrzeuge, 1);
    unten->addLayout(fahrzeugKnoepfe);
    auto* layout = new QVBoxLayout(seite);
    layout->addLayout(oben);
    layout->addLayout(unten, 1);
    auto* reihung = new QHBoxLayout;
    reihung->addWidget(LabelMasseLaenge, 1);
    reihung->addWidget(BitBtnrhgLaden);
    reihung->addWidget(BitBtn9);
    layout->addLayout(reihung);

    connect(BitBtnLokWaehlen, &QPushButton::clicked, this, &TFormZugEditor::BitBtnLokWaehlenClick);
    connect(BitBtnWaggonHinzufuegen, &QPushButton::clicked, this,
            &TFormZugEditor::BitBtnWaggonHinzufuegenClick);
    connect(BitBtnNochmaldazu, &QPushButton::clicked, this, &TFormZugEditor::BitBtnNochmaldazuClick);
    connect(BitBtnWaggonEntfernen, &QPushButton::clicked, this, &TFormZugEditor::BitBtnWaggonEntfernenClick);
    connect(BitBtnDrehung, &QPushButton::clicked, this, &TFormZugEditor::BitBtnDrehungClick);
    // Up swaps the selected vehicle with the one before it, down with the one after it.
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { verschieben(-1); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { verschieben(1); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormZugEditor::BitBtn2Click);
    connect(BitBtnVorschlagen, &QPushButton::clicked, this, &TFormZugEditor::BitBtnVorschlagenClick);
    connect(BitBtnrhgLaden, &QPushButton::clicked, this, &TFormZugEditor::BitBtnrhgLadenClick);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormZugEditor::BitBtn9Click);
    // activated fires only for a choice made by the user, not for setCurrentIndex in
    // ZugdatenAnzeigen.
    connect(ComboBoxBremsstellung, &QComboBox::activated, this, [this] {
        BremshundertstelAnzeigen();
        BremsgewichteAnzeigen();
    });
    // Runs for keyboard moves too, so the buttons always match the current row.
    connect(StringGridFahrzeuge, &QTableWidget::currentCellChanged, this, [this] { knoepfeFreigeben(); });
    // The preview follows a click, not a move through the grid by keys.
    connect(StringGridFahrzeuge, &QTableWidget::clicked, this, [this] {
        if (CheckBoxVorschau->isChecked())
            vorschauZeigen();
        knoepfeFreigeben();
    });
}

int TFormZugEditor::zeile() const {
    // -1 when no row is current.
    return StringGridFahrzeuge->currentRow();
}

// A row out of range is ignored, but the buttons are refreshed anyway; column 1 is made current so
// the file cell is the one selected.
void TFormZugEditor::zeileWaehlen(int zeile) {
    if (zeile >= 0 && zeile < StringGridFahrzeuge->rowCount())
        StringGridFahrzeuge->setCurrentCell(zeile, 1);
    knoepfeFreigeben();
}

void TFormZugEditor::ZugdatenAnzeigen() {
    // Requires BearbeiteterZug and its Lok to be set, as ZugDateiBearbeiten does before calling.
    TZug& zug = *BearbeiteterZug;
    // Nothing the previous train found on the route stays: its targets, its tree, its row.
    EinsatzElement = nullptr;
    Baumwurzel = nullptr;
    einsatzpunkt_ = -1;
    ComboBoxZielBf->clear();
    CBTreeViewFahrplan->clear();
    StringGridFpl->setRowCount(0);
    zeilenfelderLeeren();
    // Nor the vehicle it had in the preview.
    DXDrawQV1->Initialisieren();
    EditGattung->setText(text(zug.Gattung));
    EditNummer->setText(text(zug.Zugnummer));
    EditAbweichenderZuglauf->setText(text(zug.Zuglauf));
    EditQVPrioritaet->setValueInt(zug.Prioritaet);
    CheckBoxReisezug->setChecked(zug.Reisezug);
    EditQVMaxBeschl->setValue(zug.MaxBeschleunigung);
    EditQVZugVmax->setValueInt(zug.VmaxGrenze);
    EditIndusibauart->setText(text(PZBName(zug.Lok->PZBTyp)));
    // The category list must be filled before the train's category can be found in it; findText
    // gives -1 for a category the locomotive excludes, which leaves nothing selected.
    PZBGeschwindigkeitenFuellen();
    ComboBoxIndusiJ60Geschw->setCurrentIndex(
        ComboBoxIndusiJ60Geschw->findText(zahl(zug.Sicherung.PZBZugart)));
    ComboBoxBremsstellung->setCurrentIndex(zug.Bremse1.Bremsstellung);
    EditQVVorrat->setValueInt(static_cast<std::int32_t>(Round(zug.Vorrat)));
    CheckBoxTreibstoffLeer->setChecked(zug.TreibstoffLeer);
    ComboBoxTuerSystem->setCurrentIndex(static_cast<int>(zug.TuerSystem));
    // The grid is filled before row 0 is selected and before the mass, length and brake figures
    // are drawn from the train.
    FahrzeugGitterFuellen();
    zeileWaehlen(0);
    MasseLaengeAnzeigen();
    BremshundertstelAnzeigen();
    EinsatzAnzeigen();
}

void TFormZugEditor::EinsatzAnzeigen() {
    const TZug& zug = *BearbeiteterZug;
    // Without a route there are no start points to show, and the choice is left as it is.
    if (!Strecke)
        return;
    // The number shown for an earlier train goes.
    while (ComboBoxEinsatz->count() > std::ssize(Strecke->Aufgleispunkte))
        ComboBoxEinsatz->removeItem(ComboBoxEinsatz->count() - 1);
    // A train with Einsatz 0 has no start point to look up; ComboBoxEinsatzChange still runs for
    // the current choice.
    if (zug.Einsatz == 0) {
        ComboBoxEinsatzChange();
        return;
    }
    std::string name;
    Strecke->AufgleispunktSuchen(zug.Einsatz, name);
    // A number the route cannot resolve to a name gives -1 and falls through to the extra entry
    // below.
    const int punkt = name.empty() ? -1 : ComboBoxEinsatz->findText(text(name));
    if (punkt >= 0 && punkt < std::ssize(Strecke->Aufgleispunkte)) {
        ComboBoxEinsatz->setCurrentIndex(punkt);
        ComboBoxEinsatzChange();
        return;
    }
    // An entry of its own behind the route's start points, carrying the number: chosen, it keeps the
    // train where it was, and the user sees that no start point of this route is chosen.
    ComboBoxEinsatz->addItem(QStringLiteral("Ref.-Nr. ") + zahl(zug.Einsatz), zug.Einsatz);
    ComboBoxEinsatz->setCurrentIndex(ComboBoxEinsatz->count() - 1);
    ComboBoxEinsatzChange();
    meldung("Der Anfangspunkt des Zuges ist in der Strecke nicht vorhanden. Sie müssen einen anderen Punkt "
            "auswählen.",
            MessageIcon::Warning);
}

void TFormZugEditor::ZugdatenUebernehmen() {
    TZug& zug = *BearbeiteterZug;
    zug.Gattung = EditGattung->text().toStdString();
    zug.Zugnummer = EditNummer->text().toStdString();
    zug.Prioritaet = EditQVPrioritaet->ValueInt();
    zug.Reisezug = CheckBoxReisezug->isChecked();
    zug.MaxBeschleunigung = static_cast<float>(EditQVMaxBeschl->Value());
    zug.VmaxGrenze = EditQVZugVmax->ValueInt();
    zug.Zuglauf = EditAbweichenderZuglauf->text().toStdString();
    // A route start point is stored by its Id; the extra "Ref.-Nr." entry carries the old number
    // as item data, and with neither the train keeps its Einsatz.
    const int punkt = ComboBoxEinsatz->currentIndex();
    if (Strecke && punkt >= 0 && punkt < std::ssize(Strecke->Aufgleispunkte))
        zug.Einsatz = Strecke->Aufgleispunkte[static_cast<std::size_t>(punkt)].Id;
    else if (const QVariant nummer = ComboBoxEinsatz->currentData(); nummer.isValid())
        zug.Einsatz = nummer.toInt();
    // With no brake setting chosen the index is -1, which is stored as 0, that is G.
    zug.Bremse1.Bremsstellung = static_cast<std::uint8_t>(std::max(0, ComboBoxBremsstellung->currentIndex()));
    zug.Vorrat = static_cast<float>(EditQVVorrat->ValueInt());
    zug.TreibstoffLeer = CheckBoxTreibstoffLeer->isChecked();
    // A locomotive that excludes every category leaves the choice empty: no category then.
    std::int32_t zugart = 0;
    TryStrToInt(ComboBoxIndusiJ60Geschw->currentText().toStdString(), zugart);
    zug.Sicherung.PZBZugart = zugart;
    zug.TuerSystem = TuerSystemAusName(ComboBoxTuerSystem->currentText().toStdString());
    // The derived values are recomputed from the vehicle list as the buttons left it, so the saved
    // file agrees with the vehicles shown in the grid; traction is summed before the others.
    zug.TraktionSummieren();
    zug.Masse = zug.MasseBerechnen();
    zug.BremsgewichteBerechnen(true);
    zug.Laenge = zug.LaengeBerechnen();
    zug.Widerstandsflaeche = zug.WiderstandsflaecheBerechnen();
    zug.Vmax = zug.VmaxBerechnen();
}

void TFormZugEditor::PZBGeschwindigkeitenFuellen() {
    const TLok& lok = *BearbeiteterZug->Lok;
    ComboBoxIndusiJ60Geschw->clear();
    // The caption follows the locomotive's PZB type: PZ80 chooses a program, the other types a
    // test speed.
    LabelPruefgeschw->setText(lok.PZBTyp == TPZBTyp::PZ80 ? QStringLiteral("Programm [km/h]")
                                                          : QStringLiteral("Prüfgeschwindigkeit [km/h]"));
    std::vector<std::string> liste;
    PZBGeschwindigkeitenListe(lok.PZBTyp, liste);
    // A set bit i in PZBGeschwMaske removes entry i. With mask 5 (bits 0 and 2) a list of four
    // keeps entries 1 and 3. Entries from index 31 on cannot be masked and are always offered.
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (i >= 31 || !(lok.PZBGeschwMaske & (1 << i)))
            ComboBoxIndusiJ60Geschw->addItem(text(liste[i]));
    // The first remaining entry is chosen; with none left there is no selection.
    ComboBoxIndusiJ60Geschw->setCurrentIndex(ComboBoxIndusiJ60Geschw->count() > 0 ? 0 : -1);
}

void TFormZugEditor::FahrzeugGitterFuellen() {
    const TZug& zug = *BearbeiteterZug;
    // The selected row is remembered so that refilling, for example after a swap or a turn, keeps
    // the user's place.
    const int gewaehlt = zeile();
    // One row more than there are waggons, for the locomotive in row 0.
    StringGridFahrzeuge->setRowCount(static_cast<int>(zug.Waggons.size()) + 1);
    const auto zelle = [&](int zeile, int spalte, const QString& inhalt) {
        StringGridFahrzeuge->setItem(zeile, spalte, new QTableWidgetItem(inhalt));
    };
    zelle(0, 0, "0");
    zelle(0, 1, text(zug.Lok->Dateiname));
    for (std::size_t k = 0; k < zug.Waggons.size(); ++k) {
        zelle(static_cast<int>(k) + 1, 0, zahl(static_cast<std::int64_t>(k) + 1));
        zelle(static_cast<int>(k) + 1, 1, text(zug.Waggons[k]->Dateiname));
    }
    BremsgewichteAnzeigen();
    // The old row is clamped to the new last row: with row 5 selected and a vehicle removed,
    // leaving five rows, row 4 is selected. No selection stays none, since zeileWaehlen ignores
    // -1.
    zeileWaehlen(std::min(gewaehlt, StringGridFahrzeuge->rowCount() - 1));
}

void TFormZugEditor::BremsgewichteAnzeigen() {
    const TZug& zug = *BearbeiteterZug;
    for (int z = 0; z < StringGridFahrzeuge->rowCount(); ++z) {
        // Row 0 is the locomotive, row z is waggon z - 1.
        const TFahrzeug& f = z == 0 ? static_cast<const TFahrzeug&>(*zug.Lok) : *zug.Waggons[z - 1];
        int spalte = 2;
        for (const QString& inhalt :
             {f.Gedreht ? QStringLiteral("  x") : QString(), tonnen(f.BremsgewichtG), tonnen(f.BremsgewichtP),
              tonnen(f.BremsgewichtR), tonnen(f.MgBremsgewicht)})
            StringGridFahrzeuge->setItem(z, spalte++, new QTableWidgetItem(inhalt));
    }
    SpaltenAnpassen(*StringGridFahrzeuge, kFahrzeugspalten);
}

void TFormZugEditor::MasseLaengeAnzeigen() {
    const TZug& zug = *BearbeiteterZug;
    // Length is shown in metres, mass in tonnes from kilograms: 412345 kg shows as 412 t.
    LabelMasseLaenge->setText(QStringLiteral("Aktuell: ") + zahl(Round(zug.LaengeBerechnen())) +
                              QStringLiteral(" m, ") + zahl(Round(zug.MasseBerechnen() / 1000.0)) +
                              QStringLiteral(" t"));
}

void TFormZugEditor::BremshundertstelAnzeigen() {
    const TBremshundertstel h = BremshundertstelBerechnen(*BearbeiteterZug);
    LabelG->setText(zahl(h.G));
    LabelP->setText(zahl(h.P));
    LabelR->setText(zahl(h.R));
    LabelMg->setText(zahl(h.Mg));
    const int stellung = ComboBoxBremsstellung->currentIndex();
    // The correction applies only to the settings R and R+Mg.
    LabelRkorrektur->setText(stellung == kBremsstellungR || stellung == kBremsstellungRMg
                                 ? QStringLiteral("(+ ") + zahl(h.RKorrektur) +
                                       QStringLiteral("% aus P-Korrektur)")
                                 : QString());
}

void TFormZugEditor::knoepfeFreigeben() {
    // Row 0 counts too: an empty locomotive file leaves both buttons disabled.
    const QTableWidgetItem* datei = zeile() >= 0 ? StringGridFahrzeuge->item(zeile(), 1) : nullptr;
    const bool belegt = datei && !datei->text().isEmpty();
    BitBtnWaggonEntfernen->setEnabled(belegt);
    // Copying an empty row would put a vehicle without a file into the train.
    BitBtnNochmaldazu->setEnabled(belegt);
}

// Runs a change of the train; a DataError is shown to the user and reported as false, so callers
// refresh the view only on success.
template <typename F> bool TFormZugEditor::fahrzeugAendern(F&& aenderung) {
    try {
        return aenderung();
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
        return false;
    }
}

// Returns the chosen file relative to the program folder, or an empty string when the dialog was
// cancelled, nothing was selected or the file lies outside the program folder.
std::string TFormZugEditor::fahrzeugWaehlen(const fs::path& ordner, const QString& filter,
                                            fs::path* gewaehlterOrdner) {
    TFormOpenDX dialog(programm_, this);
    // A folder that does not exist leaves the dialog in the program folder, where it started.
    dialog.setOrdner(ordner);
    dialog.setFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.Dateiname().empty())
        return {};
    // Set for every accepted choice, even one then rejected for lying outside the program folder.
    if (gewaehlterOrdner)
        *gewaehlterOrdner = dialog.Ordner();
    const auto name = programm_.relativerName(dialog.Dateiname());
    if (!name) {
        meldung("Die Datei " + dialog.Dateiname().string() +
                    " liegt nicht im Programmordner und kann nicht in einen Zug eingereiht werden.",
                MessageIcon::Error);
        return {};
    }
    return *name;
}

bool TFormZugEditor::fahrzeugHinzufuegen(const std::string& datei) {
    // With no row selected the position counts from the locomotive; the new vehicle is then
    // selected in the row after the old selection.
    const int gewaehlt = std::max(0, zeile());
    if (!fahrzeugAendern(
            [&] { return FahrzeugHinzufuegen(programm_, *BearbeiteterZug, gewaehlt, datei, false); }))
        return false;
    FahrzeugGitterFuellen();
    zeileWaehlen(gewaehlt + 1);
    MasseLaengeAnzeigen();
    vorschauErneuern();
    return true;
}

void TFormZugEditor::BitBtnLokWaehlenClick() {
    const std::string datei = fahrzeugWaehlen(
        programm_ / "Loks", QStringLiteral("Lok-Dateien (*.lok)|*.lok|Alle Dateien (*.*)|*.*"), nullptr);
    if (datei.empty())
        return;
    const bool gesetzt =
        fahrzeugAendern([&] { return LokSetzen(programm_, *BearbeiteterZug, datei, false); });
    // The PZB type, its category list and the mass change only when the locomotive was really
    // replaced; grid and brake figures are refreshed in every case.
    if (gesetzt) {
        EditIndusibauart->setText(text(PZBName(BearbeiteterZug->Lok->PZBTyp)));
        PZBGeschwindigkeitenFuellen();
        MasseLaengeAnzeigen();
    }
    FahrzeugGitterFuellen();
    if (gesetzt)
        vorschauErneuern();
    BremshundertstelAnzeigen();
}

void TFormZugEditor::BitBtnWaggonHinzufuegenClick() {
    // With no waggons in the train, or no folder remembered yet, the choice starts in the waggon
    // folder; otherwise it starts where the last successful addition came from.
    if (BearbeiteterZug->Waggons.empty() || Fahrzeugordner.empty())
        Fahrzeugordner = programm_ / "Waggons";
    fs::path ordner;
    const std::string datei = fahrzeugWaehlen(
        Fahrzeugordner,
        QStringLiteral("Waggons und Loks (*.wag, *.lok)|*.wag;*.lok|Waggon-Dateien (*.wag)|*.wag|Lok-Dateien "
                       "(*.lok)|*.lok|Alle Dateien (*.*)|*.*"),
        &ordner);
    if (datei.empty())
        return;
    // The folder is remembered only when the vehicle was added.
    if (fahrzeugHinzufuegen(datei))
        Fahrzeugordner = ordner;
    BremshundertstelAnzeigen();
}

void TFormZugEditor::BitBtnNochmaldazuClick() {
    // The file of the selected row is added again, the locomotive's as well when row 0 is
    // selected.
    const QTableWidgetItem* datei = zeile() >= 0 ? StringGridFahrzeuge->item(zeile(), 1) : nullptr;
    if (!datei || datei->text().isEmpty())
        return;
    fahrzeugHinzufuegen(datei->text().toStdString());
    BremshundertstelAnzeigen();
}

void TFormZugEditor::BitBtnWaggonEntfernenClick() {
    const int z = zeile();
    if (z < 0)
        return;
    // Row 0 is the locomotive, removed through LokEntfernen; any other row is a waggon, passed
    // with its row number.
    if (z > 0) {
        FahrzeugEntfernen(*BearbeiteterZug, static_cast<std::size_t>(z));
        MasseLaengeAnzeigen();
        BremshundertstelAnzeigen();
    } else {
        LokEntfernen(*BearbeiteterZug);
    }
    FahrzeugGitterFuellen();
    vorschauErneuern();
}

void TFormZugEditor::BitBtnDrehungClick() {
    const int z = zeile();
    if (z < 0)
        return;
    TFahrzeug& f = z == 0 ? static_cast<TFahrzeug&>(*BearbeiteterZug->Lok) : *BearbeiteterZug->Waggons[z - 1];
    // The grid then shows an "x" in the turned column for this vehicle.
    f.Gedreht = !f.Gedreht;
    FahrzeugGitterFuellen();
    vorschauErneuern();
}

void TFormZugEditor::verschieben(int richtung) {
    const int z = zeile();
    // Row z is vehicle z; the pair swapped is (z - 1, z) upwards and (z, z + 1) downwards.
    const int erster = richtung < 0 ? z - 1 : z;
    // The locomotive never moves and nothing moves onto its row: row 1 upwards gives 0 and stops.
    // Row 3 upwards swaps vehicles 2 and 3 and selects row 2. When FahrzeugeTauschen refuses, for
    // example below the last waggon, nothing changes.
    if (z < 1 || erster < 1 || !FahrzeugeTauschen(*BearbeiteterZug, static_cast<std::size_t>(erster)))
        return;
    FahrzeugGitterFuellen();
    zeileWaehlen(z + richtung);
    vorschauErneuern();
}

void TFormZugEditor::BitBtn2Click() {
    // The energy in MJ is converted for display only: 360 MJ shows 100 kWh, 12 litres of diesel
    // and 11 kg of coal.
    const std::int32_t e = EditQVVorrat->ValueInt();
    LabelkWh->setText(QStringLiteral("(") + zahl(Round(e / 3.6)) + QStringLiteral(" kWh Strom)"));
    LabelDiesel->setText(QStringLiteral("(") + zahl(Round(e / 30.0)) + QStringLiteral(" Liter Diesel)"));
    LabelKohle->setText(QStringLiteral("(") + zahl(Round(e / 33.0)) + QStringLiteral(" kg Kohle)"));
}

bool TFormZugEditor::vorschauZeigen() {
    const QTableWidgetItem* zelle = zeile() >= 0 ? StringGridFahrzeuge->item(zeile(), 1) : nullptr;
    if (!zelle || zelle->text().isEmpty())
        return false;
    // The name in the grid is relative to the program folder; a name that cannot be resolved or
    // names no file gives false, so the caller clears the preview.
    const auto datei = programm_.datei(zelle->text().toStdString());
    std::error_code fehler;
    if (!datei || !fs::is_regular_file(*datei, fehler))
        return false;
    FahrzeugVorschau(*DXDrawQV1, programm_, zelle->text().toStdString());
    return true;
}

void TFormZugEditor::vorschauErneuern() {
    // Unticked, the preview loads nothing and keeps its picture, as it does for a click.
    if (!CheckBoxVorschau->isChecked())
        return;
    // A row without a vehicle file shows none: never a vehicle that has left the train.
    if (!vorschauZeigen())
        DXDrawQV1->Initialisieren();
}

void TFormZugEditor::fahrplanseiteZeigen() {
    // Taken over first, so the timetable sees the vehicles and values just edited.
    ZugdatenUebernehmen();
    if (BearbeiteterZug->Lok->Dateiname.empty()) {
        meldung("Wählen Sie erst eine Lok aus!", MessageIcon::Information);
        // Back to the data tab, where a locomotive can be chosen.
        PageControl1->setCurrentWidget(TabSheetZugdaten);
        return;
    }
    FahrplanGitterFuellen();
}

bool ZugDateiBearbeiten(TFormZugEditor& Editor, const std::string& Datei, TDateTime Anfangszeit) {
    // A copy of its own, read afresh: the train the caller holds changes only through its file.
    TZug zug;
    bool gelesen = false;
    std::string lesefehler;
    // Reading a train with its vehicles takes a while: the wait window stands, and closes every other
    // window to input, meanwhile. The editor's own searches, which follow, show it again themselves.
    const bool fertig = Editor.FormAnalysiereStrecke->Ausfuehren([&] {
        try {
            gelesen = zug.LadeZug(Datei, nullptr);
        } catch (const DataError& f) {
            lesefehler = f.what();
        }
    });
    // Shown once the wait window is gone, which would stand on top of it.
    if (!lesefehler.empty())
        meldung(lesefehler, MessageIcon::Error);
    // False when the wait step did not finish or the train could not be read; the editor is then
    // not shown.
    if (!fertig || !gelesen)
        return false;
    // Points into this function's local copy; it is cleared before return, because zug ends with
    // the function.
    Editor.BearbeiteterZug = &zug;
    Editor.Anfangszeit = Anfangszeit;
    // The start points must be in the list before ZugdatenAnzeigen, since EinsatzAnzeigen looks
    // the train's start point up among them.
    Editor.EinsatzpunkteFuellen();
    // Every edit starts on the data tab, whichever tab was open when the dialog last closed.
    Editor.PageControl1->setCurrentWidget(Editor.TabSheetZugdaten);
    Editor.ZugdatenAnzeigen();
    // True only when the dialog was accepted and the file written; on cancel or a failed save the
    // file stays as it was.
    const bool gespeichert = [&] {
        if (Editor.exec() != QDialog::Accepted)
            return false;
        Editor.ZugdatenUebernehmen();
        try {
            zug.SpeichereZug(Datei);
            return true;
        } catch (const DataError& fehler) {
            meldung("Der Zug konnte nicht gespeichert werden, die Datei " + Datei +
                        " bleibt unverändert: " + fehler.what(),
                    MessageIcon::Error);
            return false;
        }
    }();
    Editor.BearbeiteterZug = nullptr;
    return gespeichert;
}

std::string FreierZugdateiname(const Programmordner& Programm,
                               const std::filesystem::path& Streckenverzeichnis, const std::string& Wunsch) {
    // The name is cleaned, then split at its last dot: "a.b.zug" gives the stem "a.b" and the
    // extension ".zug"; a name without a dot has no extension.
    const std::string name = DateinameBereinigen(Wunsch);
    const std::size_t punkt = name.rfind('.');
    const std::string stamm = punkt == std::string::npos ? name : name.substr(0, punkt);
    const std::string endung = punkt == std::string::npos ? std::string() : name.substr(punkt);
    std::string frei = name;
    // Candidates are tried while streckendatei yields a result for them: with "IC.zug" and
    // "IC_2.zug" taken, "IC_3.zug" is returned; "IC" without an extension becomes "IC_2".
    for (int nummer = 2; Programm.streckendatei(Streckenverzeichnis, frei); ++nummer)
        frei = stamm + "_" + std::to_string(nummer) + endung;
    return frei;
}

} // namespace tavo

// The train editor's page "Fahrplan": the start point, the target station and the station tree over the
// loaded route on the left; the timetable rows with their times, tracks and special actions on the right.

#include "editors/AnalysiereStrecke.h"
#include "editors/CBTreeView.h"
#include "editors/Fahrplanbearbeitung.h"
#include "editors/OeffneDialogDX.h"
#include "editors/ZugEditor.h"
#include "model/common/Programmordner.h"
#include "model/route/StreckenNetz.h"
#include "model/route/Streckensuche.h"
#include "model/train/Zug.h"
#include "platform/UserDialogs.h"
#include "widgets/Fensterlayout.h"
#include "widgets/Zeitwahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavo {

namespace {

// Item data role under which each tree node keeps its route element as a void pointer;
// MarkierteBahnhoefeUebernehmen reads it back to find the elements of ticked stations.
constexpr int kElementRolle = Qt::UserRole;
// Item data role under which each tree node keeps its TBaumbild as an int, so ticked nodes can be
// told apart as stations or halts without their text.
constexpr int kBildRolle = Qt::UserRole + 1;

// Converts a model string for Qt; QString::fromStdString reads the bytes as UTF-8.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// One colour per node image: stations and halts stand out, the structure stays grey.
QIcon bildFuer(TBaumbild bild) {
    // Indexed by the numeric value of TBaumbild, so the colours must stay in the enum's order and
    // a new image needs a colour at its position.
    static const QColor farben[] = {Qt::darkGreen, Qt::darkCyan, Qt::lightGray, Qt::black,
                                    Qt::blue,      Qt::darkRed,  Qt::red};
    // A transparent 12 by 12 pixmap with a 10 pixel dot inset by one pixel, so the dot's edge is
    // not cut off at the border.
    QPixmap punkt(12, 12);
    punkt.fill(Qt::transparent);
    QPainter maler(&punkt);
    maler.setBrush(farben[static_cast<int>(bild)]);
    maler.setPen(Qt::NoPen);
    maler.drawEllipse(1, 1, 10, 10);
    return QIcon(punkt);
}

// A picker for the time of day only; its date is hidden and shown beside it by DatumAnzeigen. The
// minimum is time zero, so the picker cannot go below the zero point.
QDateTimeEdit* zeitwahl(QWidget* eltern) {
    auto* wahl = new QDateTimeEdit(eltern);
    wahl->setMinimumDateTime(ZeitAlsQt(0));
    wahl->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return wahl;
}

// Sorted as users read names, without regard to case, each once.
QStringList sortiert(const TBlocknamen& namen) {
    // The collator compares with German rules, so umlauts sort as readers expect; names that
    // differ only in case have no fixed order between them.
    QStringList liste;
    for (const std::string& n : namen)
        liste << text(n);
    QCollator ordnung{QLocale(QLocale::German)};
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(liste.begin(), liste.end(), ordnung);
    return liste;
}

// The timetable grid's columns as designed: station, arrival, departure, tracks.
constexpr std::initializer_list<int> kFahrplanspalten = {128, 51, 54, 64};

// Starts with one empty row, so the user can type the first action at once.
QTableWidget* aktionsgitter(QWidget* eltern, const QStringList& koepfe) {
    auto* gitter = new QTableWidget(1, static_cast<int>(koepfe.size()), eltern);
    gitter->setHorizontalHeaderLabels(koepfe);
    gitter->verticalHeader()->hide();
    // As high as its few rows, so that the timetable grid above keeps the window's height.
    gitter->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return gitter;
}

// Rows made by insertRow have no items, so a cell never typed into reads as an empty string rather
// than failing.
QString zelle(const QTableWidget* gitter, int zeile, int spalte) {
    const QTableWidgetItem* z = gitter->item(zeile, spalte);
    return z ? z->text().trimmed() : QString();
}

// The last remaining row is only emptied, not removed, so each action grid always keeps one row to
// type into; with no current row nothing happens.
void zeileLoeschen(QTableWidget* gitter) {
    const int z = gitter->currentRow();
    if (z < 0)
        return;
    if (gitter->rowCount() > 1) {
        gitter->removeRow(z);
    } else {
        for (int s = 0; s < gitter->columnCount(); ++s)
            gitter->setItem(0, s, new QTableWidgetItem);
    }
}

} // namespace

// Creates every widget of the timetable page on TabSheet1 and wires its signals; TabSheet1 must
// exist first, and the other methods of this page rely on these widgets. CheckBoxReisezug, used
// for the tree, belongs to the vehicle page.
void TFormZugEditor::fahrplanseiteAufbauen() {
    QWidget* seite = TabSheet1;
    FormAnalysiereStrecke = new TFormAnalysiereStrecke(this);
    ComboBoxEinsatz = new QComboBox(seite);
    ComboBoxZielBf = new QComboBox(seite);
    CBTreeViewFahrplan = new TCBTreeView(seite);
    // Ticking a node neither ticks its branches nor its parent, so each ticked station is taken
    // over on its own.
    CBTreeViewFahrplan->AutoCheckChildren = false;
    CBTreeViewFahrplan->AutoCheckParent = false;
    CBTreeViewFahrplan->setContextMenuPolicy(Qt::CustomContextMenu);
    SpeedButton1 = new QToolButton(seite);
    SpeedButton1->setText(QStringLiteral("→"));
    SpeedButton1->setToolTip(QStringLiteral("Neu angeklickte Betriebsstellen in den Fahrplan übernehmen"));
    SpeedButton2 = new QToolButton(seite);
    SpeedButton2->setText(QStringLiteral("↻"));
    SpeedButton2->setToolTip(QStringLiteral("Baum gemäß Fahrplantabelle aktualisieren"));
    SpinEditRekTiefe = new QSpinBox(seite);
    // Range zero until EinsatzpunkteFuellen sets it from the loaded route's search depth.
    SpinEditRekTiefe->setRange(0, 0);
    CheckBoxElokJN = new QCheckBox(QStringLiteral("Bei ELoks nur elektrifzierte Strecken erlauben"), seite);
    CheckBoxElokJN->setChecked(true);
    CheckBoxWendepunkte = new QCheckBox(QStringLiteral("Wendepunkte"), seite);
    // Hidden but ticked: every tree built from this page asks for all branches complete.
    CheckBoxAlleZweigeKomplett = new QCheckBox(seite);
    CheckBoxAlleZweigeKomplett->setChecked(true);
    CheckBoxAlleZweigeKomplett->hide();

    StringGridFpl = new QTableWidget(0, 4, seite);
    StringGridFpl->setHorizontalHeaderLabels({"Betriebsstelle", "an", "ab", "Gleise"});
    StringGridFpl->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridFpl->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridFpl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridFpl->verticalHeader()->hide();
    StringGridFpl->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter watches presses on the grid's cells; eventFilter uses them to show the selected
    // row again.
    StringGridFpl->viewport()->installEventFilter(this);
    SpaltenAnpassen(*StringGridFpl, kFahrplanspalten);
    // A few rows of the timetable always in view, whatever the panels below need.
    StringGridFpl->setMinimumHeight(StringGridFpl->horizontalHeader()->sizeHint().height() +
                                    5 * StringGridFpl->verticalHeader()->defaultSectionSize() +
                                    2 * StringGridFpl->frameWidth());

    auto* zeilenseiten = new QTabWidget(seite);
    auto* eintrag = new QWidget;
    auto* effekte = new QWidget;
    zeilenseiten->addTab(eintrag, QStringLiteral("Fahrplaneintrag"));
    zeilenseiten->addTab(effekte, QStringLiteral("Spezialeffekte"));
    // The row's panels take the height they need; the timetable grid above them takes the rest.
    zeilenseiten->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    LabelBetrStAkt = new QLabel(eintrag);
    DateTimePickerAnkZeit = zeitwahl(eintrag);
    DateTimePickerAbfZeit = zeitwahl(eintrag);
    LabelDatumAnk = new QLabel(eintrag);
    LabelDatumAbf = new QLabel(eintrag);
    BitBtnPlanhalt = new QPushButton(QStringLiteral("Halten"), eintrag);
    BitBtnDurchfahrt = new QPushButton(QStringLiteral("Durchfahrt"), eintrag);
    for (QPushButton* knopf : {BitBtnPlanhalt, BitBtnDurchfahrt})
        knopf->setToolTip(QStringLiteral("Es erfolgt dann ein entsprechender Fahrzeitvorschlag"));
    CheckListBoxGleise = new QListWidget(eintrag);
    // The track list grows with its tracks instead of scrolling.
    CheckListBoxGleise->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    SpeedButtonGleisHoch = new QToolButton(eintrag);
    SpeedButtonGleisHoch->setArrowType(Qt::UpArrow);
    SpeedButtonGleisRunter = new QToolButton(eintrag);
    SpeedButtonGleisRunter->setArrowType(Qt::DownArrow);
    for (QToolButton* knopf : {SpeedButtonGleisHoch, SpeedButtonGleisRunter})
        knopf->setToolTip(QStringLiteral("Gleispriorität verschieben"));
    BitBtnBetriebsstelleLoeschen = new QPushButton(QStringLiteral("Betriebsstelle löschen"), eintrag);
    BitBtnNaechsteBetriebsstelle =
        new QPushButton(QStringLiteral("Nächste Betriebsstelle markieren"), eintrag);
    // Placed outside the two tabs because Uebernehmen reads both tabs at once: times and tracks as
    // well as the special actions.
    BitBtn3 = new QPushButton(QStringLiteral("Übernehmen"), seite);

    auto* eintragLayout = new QGridLayout(eintrag);
    eintragLayout->addWidget(LabelBetrStAkt, 0, 0, 1, 3);
    eintragLayout->addWidget(new QLabel(QStringLiteral("an")), 1, 0);
    eintragLayout->addWidget(DateTimePickerAnkZeit, 1, 1);
    eintragLayout->addWidget(LabelDatumAnk, 1, 2);
    eintragLayout->addWidget(new QLabel(QStringLiteral("ab")), 2, 0);
    eintragLayout->addWidget(DateTimePickerAbfZeit, 2, 1);
    eintragLayout->addWidget(LabelDatumAbf, 2, 2);
    eintragLayout->addWidget(BitBtnPlanhalt, 3, 1);
    eintragLayout->addWidget(BitBtnDurchfahrt, 3, 2);
    eintragLayout->addWidget(CheckListBoxGleise, 4, 0, 2, 2);
    eintragLayout->addWidget(SpeedButtonGleisHoch, 4, 2);
    eintragLayout->addWidget(SpeedButtonGleisRunter, 5, 2);
    eintragLayout->addWidget(BitBtnBetriebsstelleLoeschen, 6, 0, 1, 3);
    eintragLayout->addWidget(BitBtnNaechsteBetriebsstelle, 7, 0, 1, 3);
    eintragLayout->setRowStretch(8, 1);

    ComboBoxFahrtRichtung = new QComboBox(effekte);
    // The item order matters: indexes 1 and 2 are the action kinds 1 and 2 that ZeileAnzeigen
    // selects and Uebernehmen passes on as Richtungswechsel.
    ComboBoxFahrtRichtung->addItems(
        {"- nichts -", "Fahrtrichtung umkehren", "Fahrtrichtung umkehren, Lok umsetzen"});
    StringGridFzgEinfuegen = aktionsgitter(effekte, {"Nr. im Zug", "Wagen-/Lokdatei"});
    StringGridFzgLoeschen = aktionsgitter(effekte, {"Nr. im Zug"});
    BitBtnEinfuegenZeileNeu = new QPushButton(QStringLiteral("Neue Zeile anfügen"), effekte);
    BitBtnEinfuegenZeileLoeschen = new QPushButton(QStringLiteral("Aktuelle Zeile löschen"), effekte);
    BitBtnEinfuegenZeileBearbeiten = new QPushButton(QStringLiteral("Aktuelle Zeile bearbeiten"), effekte);
    BitBtnLoeschenZeileNeu = new QPushButton(QStringLiteral("Neue Zeile anfügen"), effekte);
    BitBtnLoeschenZeileLoeschen = new QPushButton(QStringLiteral("Aktuelle Zeile löschen"), effekte);
    auto* effekteLayout = new QGridLayout(effekte);
    effekteLayout->addWidget(new QLabel(QStringLiteral("1.)")), 0, 0);
    effekteLayout->addWidget(ComboBoxFahrtRichtung, 0, 1, 1, 3);
    effekteLayout->addWidget(new QLabel(QStringLiteral("2.) Fahrzeuge hinzufügen (neg.: gedreht)")), 1, 0, 1,
                             4);
    effekteLayout->addWidget(StringGridFzgEinfuegen, 2, 0, 1, 4);
    effekteLayout->addWidget(BitBtnEinfuegenZeileNeu, 3, 1);
    effekteLayout->addWidget(BitBtnEinfuegenZeileLoeschen, 3, 2);
    effekteLayout->addWidget(BitBtnEinfuegenZeileBearbeiten, 3, 3);
    effekteLayout->addWidget(new QLabel(QStringLiteral("3.) Fahrzeuge entfernen")), 4, 0, 1, 4);
    effekteLayout->addWidget(StringGridFzgLoeschen, 5, 0, 1, 4);
    effekteLayout->addWidget(BitBtnLoeschenZeileNeu, 6, 1);
    effekteLayout->addWidget(BitBtnLoeschenZeileLoeschen, 6, 2);
    // Called only here after both action grids exist, since it reads their contents.
    aktionsspaltenAnpassen();

    // The default stop length; FahrzeitVorschlagen passes its value to ZeitVorschlagen. It starts
    // at one minute past time zero.
    DateTimePickerHaltzeit = new QDateTimeEdit(seite);
    DateTimePickerHaltzeit->setMinimumDateTime(ZeitAlsQt(0));
    DateTimePickerHaltzeit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    DateTimePickerHaltzeit->setDateTime(ZeitAlsQt(0).addSecs(60));
    TrackBarAbweichung = new QSlider(Qt::Horizontal, seite);
    // Percent deviation from the proposed running time; FahrzeitVorschlagen turns it into the
    // factor 1 + value/100, so 20 gives 1.2 and -50 gives 0.5.
    TrackBarAbweichung->setRange(-50, 50);
    TrackBarAbweichung->setTickInterval(10);
    TrackBarAbweichung->setTickPosition(QSlider::TicksBelow);
    LabelAbweichung = new QLabel(QStringLiteral("0 %"), seite);
    BitBtn4 = new QPushButton(QStringLiteral("Gesamten Fahrplan durchrechnen"), seite);
    BitBtn8 = new QPushButton(QStringLiteral("Fahrplan-Lage verschieben"), seite);
    BitBtn7 = new QPushButton(QStringLiteral("Fahrplan prüfen"), seite);
    CheckBox1 = new QCheckBox(QStringLiteral("Verschieben der Fahrplaneinträge ermöglichen"), seite);
    SpeedButtonHaltHoch = new QToolButton(seite);
    SpeedButtonHaltHoch->setArrowType(Qt::UpArrow);
    SpeedButtonHaltRunter = new QToolButton(seite);
    SpeedButtonHaltRunter->setArrowType(Qt::DownArrow);
    // The row-moving buttons stay hidden until CheckBox1 is ticked.
    for (QToolButton* knopf : {SpeedButtonHaltHoch, SpeedButtonHaltRunter}) {
        knopf->setToolTip(QStringLiteral("Reihenfolge der Halte verschieben"));
        knopf->hide();
    }

    auto* links = new QVBoxLayout;
    auto* wahl = new QFormLayout;
    wahl->addRow(QStringLiteral("Einsatzelement"), ComboBoxEinsatz);
    wahl->addRow(QStringLiteral("Zielbahnhof"), ComboBoxZielBf);
    wahl->addRow(QStringLiteral("Tiefe des Baumes"), SpinEditRekTiefe);
    links->addLayout(wahl);
    links->addWidget(CBTreeViewFahrplan, 1);
    auto* baumKnoepfe = new QHBoxLayout;
    baumKnoepfe->addWidget(SpeedButton1);
    baumKnoepfe->addWidget(SpeedButton2);
    baumKnoepfe->addStretch(1);
    links->addLayout(baumKnoepfe);
    links->addWidget(CheckBoxElokJN);
    links->addWidget(CheckBoxWendepunkte);
    auto* rechts = new QVBoxLayout;
    auto* planKnoepfe = new QHBoxLayout;
    planKnoepfe->addWidget(BitBtn8);
    planKnoepfe->addWidget(BitBtn7);
    rechts->addLayout(planKnoepfe);
    auto* gitterZeile = new QHBoxLayout;
    gitterZeile->addWidget(StringGridFpl, 1);
    auto* halteKnoepfe = new QVBoxLayout;
    halteKnoepfe->addWidget(SpeedButtonHaltHoch);
    halteKnoepfe->addWidget(SpeedButtonHaltRunter);
    halteKnoepfe->addStretch(1);
    gitterZeile->addLayout(halteKnoepfe);
    rechts->addLayout(gitterZeile, 1);
    rechts->addWidget(zeilenseiten);
    rechts->addWidget(BitBtn3);
    auto* vorschlag = new QFormLayout;
    vorschlag->addRow(QStringLiteral("Standard-Haltzeit"), DateTimePickerHaltzeit);
    auto* abweichung = new QHBoxLayout;
    abweichung->addWidget(TrackBarAbweichung, 1);
    abweichung->addWidget(LabelAbweichung);
    vorschlag->addRow(QStringLiteral("Zeitabweichung vom Vorschlag"), abweichung);
    rechts->addLayout(vorschlag);
    rechts->addWidget(BitBtn4);
    rechts->addWidget(CheckBox1);
    // Both halves get the same stretch, so the route side and the timetable side share the width
    // equally.
    auto* layout = new QHBoxLayout(seite);
    layout->addLayout(links, 1);
    layout->addLayout(rechts, 1);

    // QComboBox::activated fires only on a user's choice, so the setCurrentIndex calls made by
    // this page never rerun ComboBoxEinsatzChange.
    connect(ComboBoxEinsatz, &QComboBox::activated, this, &TFormZugEditor::ComboBoxEinsatzChange);
    // Rebuilds from Baumwurzel, which is the start element or, once a row is shown, that row's
    // element; when it is null the rebuild only beeps.
    connect(ComboBoxZielBf, &QComboBox::activated, this, [this] { BahnhofsbaumAufbauen(Baumwurzel); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { BahnhofsbaumAufbauen(Baumwurzel); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormZugEditor::MarkierteBahnhoefeUebernehmen);
    // A right-click menu on the tree to open or close every branch at once.
    connect(CBTreeViewFahrplan, &QWidget::customContextMenuRequested, this, [this](const QPoint& ort) {
        QMenu menue;
        menue.addAction(QStringLiteral("Alle Zweige anzeigen"), CBTreeViewFahrplan, &QTreeView::expandAll);
        menue.addAction(QStringLiteral("Alle Zweige verbergen"), CBTreeViewFahrplan, &QTreeView::collapseAll);
        menue.exec(CBTreeViewFahrplan->viewport()->mapToGlobal(ort));
    });
    // The third argument is the previous row, so a move between the columns of one row does not
    // refill the panels and lose an edit not yet taken over.
    connect(StringGridFpl, &QTableWidget::currentCellChanged, this, [this](int neu, int, int alt) {
        if (neu != alt)
            ZeileAnzeigen();
    });
    connect(StringGridFpl, &QWidget::customContextMenuRequested, this, [this](const QPoint& ort) {
        // A right click first selects the row under the mouse.
        const int z = StringGridFpl->rowAt(ort.y());
        if (z >= 0)
            StringGridFpl->setCurrentCell(z, 0);
        QMenu menue;
        // From the menu a found proposal is taken over at once, unlike the two buttons, which only
        // fill the pickers.
        menue.addAction(QStringLiteral("Fahrzeitvorschlag Durchfahrt"), this, [this] {
            if (FahrzeitVorschlagen(false))
                Uebernehmen();
        });
        menue.addAction(QStringLiteral("Fahrzeitvorschlag Halten"), this, [this] {
            if (FahrzeitVorschlagen(true))
                Uebernehmen();
        });
        menue.addSeparator();
        // Goes through the button's click so deleting runs the same code from the menu and from
        // the button.
        menue.addAction(QStringLiteral("Betriebsstelle löschen"), BitBtnBetriebsstelleLoeschen,
                        &QPushButton::click);
        menue.exec(StringGridFpl->viewport()->mapToGlobal(ort));
    });
    // Only fills the two pickers; the row changes when the user presses Übernehmen.
    connect(BitBtnPlanhalt, &QPushButton::clicked, this, [this] { FahrzeitVorschlagen(true); });
    connect(BitBtnDurchfahrt, &QPushButton::clicked, this, [this] { FahrzeitVorschlagen(false); });
    connect(BitBtn3, &QPushButton::clicked, this, &TFormZugEditor::Uebernehmen);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormZugEditor::FahrplanDurchrechnen);
    connect(BitBtn8, &QPushButton::clicked, this, &TFormZugEditor::FahrplanLageVerschieben);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormZugEditor::FahrplanPruefen);
    // clicked, not toggled, so the warning appears only when the user ticks the box, never when
    // code sets it.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            meldung("Achtung! Die Anwendung dieser Funktion ist nur in ausgesprochenen Sonderfällen nötig - "
                    "i.d.R. "
                    "führt Sie zu einem nicht funktionierenden Fahrplan.",
                    MessageIcon::Warning);
        SpeedButtonHaltHoch->setVisible(an);
        SpeedButtonHaltRunter->setVisible(an);
    });
    connect(SpeedButtonHaltHoch, &QToolButton::clicked, this, [this] { halteVerschieben(-1); });
    connect(SpeedButtonHaltRunter, &QToolButton::clicked, this, [this] { halteVerschieben(1); });
    // Each change of either picker updates the date label beside it.
    for (QDateTimeEdit* wahl : {DateTimePickerAnkZeit, DateTimePickerAbfZeit})
        connect(wahl, &QDateTimeEdit::dateTimeChanged, this, &TFormZugEditor::DatumAnzeigen);
    connect(TrackBarAbweichung, &QSlider::valueChanged, this,
            [this](int wert) { LabelAbweichung->setText(QString::number(wert) + QStringLiteral(" %")); });
    connect(SpeedButtonGleisHoch, &QToolButton::clicked, this, [this] { gleisVerschieben(-1); });
    connect(SpeedButtonGleisRunter, &QToolButton::clicked, this, [this] { gleisVerschieben(1); });
    // Keeps at least one track ticked: when the last tick is removed, the first track is ticked
    // again, and the itemChanged that this causes finds it ticked and returns without a second
    // message.
    connect(CheckListBoxGleise, &QListWidget::itemChanged, this, [this] {
        for (int i = 0; i < CheckListBoxGleise->count(); ++i)
            if (CheckListBoxGleise->item(i)->checkState() == Qt::Checked)
                return;
        // An empty track list has nothing to tick, so no message is shown.
        if (CheckListBoxGleise->count() == 0)
            return;
        meldung("Sie müssen mindestens ein Gleis anklicken!", MessageIcon::Error);
        CheckListBoxGleise->item(0)->setCheckState(Qt::Checked);
    });
    // Deletes the entry from the train's timetable at once, without Übernehmen. The refill keeps
    // the selection in range: deleting row 2 of three leaves row 1 selected.
    connect(BitBtnBetriebsstelleLoeschen, &QPushButton::clicked, this, [this] {
        const int z = fahrplanzeile();
        if (z < 0)
            return;
        BearbeiteterZug->Fahrplan.erase(BearbeiteterZug->Fahrplan.begin() + z);
        FahrplanGitterFuellen();
    });
    // Goes through zeileZeigen, so the next row is shown even when the selection change would not
    // trigger it.
    connect(BitBtnNaechsteBetriebsstelle, &QPushButton::clicked, this, [this] {
        if (fahrplanzeile() + 1 < StringGridFpl->rowCount())
            zeileZeigen(fahrplanzeile() + 1);
    });
    // Appends a row and opens the file dialog for it at once; if the dialog is cancelled, the new
    // row stays empty.
    connect(BitBtnEinfuegenZeileNeu, &QPushButton::clicked, this, [this] {
        StringGridFzgEinfuegen->insertRow(StringGridFzgEinfuegen->rowCount());
        StringGridFzgEinfuegen->setCurrentCell(StringGridFzgEinfuegen->rowCount() - 1, 0);
        BitBtnEinfuegenZeileBearbeiten->click();
    });
    // A removal needs only a vehicle number, so no dialog opens here.
    connect(BitBtnLoeschenZeileNeu, &QPushButton::clicked, this,
            [this] { StringGridFzgLoeschen->insertRow(StringGridFzgLoeschen->rowCount()); });
    connect(BitBtnEinfuegenZeileLoeschen, &QPushButton::clicked, this,
            [this] { zeileLoeschen(StringGridFzgEinfuegen); });
    connect(BitBtnLoeschenZeileLoeschen, &QPushButton::clicked, this,
            [this] { zeileLoeschen(StringGridFzgLoeschen); });
    // Only column 1 is filled from the dialog; the vehicle number in column 0 is left for the user
    // to type.
    connect(BitBtnEinfuegenZeileBearbeiten, &QPushButton::clicked, this, [this] {
        const int z = StringGridFzgEinfuegen->currentRow();
        if (z < 0)
            return;
        // Starts in the last vehicle folder, else in the program's Waggons folder; passing nullptr
        // leaves Fahrzeugordner unchanged by this dialog.
        const std::string datei = fahrzeugWaehlen(
            Fahrzeugordner.empty() ? programm_ / "Waggons" : Fahrzeugordner,
            QStringLiteral(
                "Waggons und Loks (*.wag, *.lok)|*.wag;*.lok|Waggon-Dateien (*.wag)|*.wag|Lok-Dateien "
                "(*.lok)|*.lok|Alle Dateien (*.*)|*.*"),
            nullptr);
        if (!datei.empty()) {
            StringGridFzgEinfuegen->setItem(z, 1, new QTableWidgetItem(text(datei)));
            aktionsspaltenAnpassen();
        }
    });
}

// The designed widths: number column 31 and file column 130 for adding, 50 for the number column
// of removing.
void TFormZugEditor::aktionsspaltenAnpassen() {
    SpaltenAnpassen(*StringGridFzgEinfuegen, {31, 130});
    SpaltenAnpassen(*StringGridFzgLoeschen, {50});
}

// Builds the route search for the edited train; it dereferences Strecke and the train's
// locomotive, so both must be set. Only the three electric drive kinds, with CheckBoxElokJN
// ticked, limit the search to electrified track.
TStreckensuche TFormZugEditor::suche() {
    const TLok& lok = *BearbeiteterZug->Lok;
    const bool elektrisch = lok.Antriebsart == TAntriebsart::ElektrischReihenschluss ||
                            lok.Antriebsart == TAntriebsart::ElektrischDrehstrom ||
                            lok.Antriebsart == TAntriebsart::ElektrischGleichstrom;
    return TStreckensuche(*Strecke,
                          {.NurElektrifiziert = elektrisch && CheckBoxElokJN->isChecked(),
                           .Wendepunkte = CheckBoxWendepunkte->isChecked()},
                          FormAnalysiereStrecke);
}

// Every route search on this page goes through the analysis window so it can be shown and stopped.
bool TFormZugEditor::suchen(const std::function<void()>& suche) {
    return FormAnalysiereStrecke->Ausfuehren(suche);
}

// Refills the start points from the route. The old choice is kept when the old list begins with
// the new names and the index fits: old [A, B, C] with B chosen and new [A, B] keeps B.
void TFormZugEditor::EinsatzpunkteFuellen() {
    QStringList namen;
    if (Strecke)
        for (const TAnfangsPkt& punkt : Strecke->Aufgleispunkte)
            namen << text(punkt.Name);
    QStringList bisher;
    for (int i = 0; i < ComboBoxEinsatz->count(); ++i)
        bisher << ComboBoxEinsatz->itemText(i);
    const int gewaehlt = ComboBoxEinsatz->currentIndex();
    // clear and addItems do not emit activated, so the targets and the tree are not rebuilt here.
    ComboBoxEinsatz->clear();
    ComboBoxEinsatz->addItems(namen);
    if (bisher.mid(0, namen.size()) == namen && gewaehlt < namen.size())
        ComboBoxEinsatz->setCurrentIndex(gewaehlt);
    if (!Strecke)
        return;
    // A negative search depth from the route gives the range 0..0 and so the value 0.
    SpinEditRekTiefe->setRange(0, std::max(0, Strecke->Fahrwegsuchtiefe));
    SpinEditRekTiefe->setValue(Strecke->Fahrwegsuchtiefe);
}

// Maps the chosen index to its start element; the element stays null without a route, with no
// choice, with an index out of range, or when the route has no element of that number.
void TFormZugEditor::ComboBoxEinsatzChange() {
    const int punkt = ComboBoxEinsatz->currentIndex();
    TStrElement* element =
        Strecke && punkt >= 0 && punkt < std::ssize(Strecke->Aufgleispunkte)
            ? Strecke->Element(Strecke->Aufgleispunkte[static_cast<std::size_t>(punkt)].ElementNr)
            : nullptr;
    if (!element) {
        // Without a start element nothing on the page can be reached: no target, no tree.
        einsatzpunkt_ = punkt;
        EinsatzElement = nullptr;
        Baumwurzel = nullptr;
        ComboBoxZielBf->clear();
        CBTreeViewFahrplan->clear();
        return;
    }
    TBlocknamen ziele;
    TStreckensuche s = suche();
    // Stopped: setCurrentIndex does not emit activated, so restoring the old index does not start
    // a new search.
    if (!suchen([&] { ziele = s.ErreichbareBahnhoefe(*element); })) {
        // Stopped: the page stays with the start point whose targets and tree it shows.
        ComboBoxEinsatz->setCurrentIndex(einsatzpunkt_);
        return;
    }
    einsatzpunkt_ = punkt;
    EinsatzElement = element;
    ComboBoxZielBf->clear();
    ComboBoxZielBf->addItems(sortiert(ziele));
    // Until a row is shown, the tree grows from the start element.
    Baumwurzel = EinsatzElement;
    // The target station: the timetable's last station when the start point reaches it, else the first
    // station offered, so that the tree stands at once.
    const auto& fahrplan = BearbeiteterZug->Fahrplan;
    if (!fahrplan.empty())
        if (const int ziel = ComboBoxZielBf->findText(text(fahrplan.back().Bahnhof)); ziel >= 0)
            ComboBoxZielBf->setCurrentIndex(ziel);
    // The tree of the start point before stands for another start element.
    CBTreeViewFahrplan->clear();
    BahnhofsbaumAufbauen(Baumwurzel);
}

// Walks the search's tree depth first and mirrors it into the widget. Each item keeps its element
// and image in the two roles, and only stations and halts get a box, ticked when the search marked
// them.
void TFormZugEditor::baumZweigeEinhaengen(QTreeWidgetItem* eltern, const TBaumknoten& knoten) {
    for (const auto& kind : knoten.Kinder) {
        auto* item = new QTreeWidgetItem(eltern, {text(kind->Text)});
        item->setIcon(0, bildFuer(kind->Bild));
        item->setData(0, kElementRolle, QVariant::fromValue(static_cast<void*>(kind->Element)));
        item->setData(0, kBildRolle, static_cast<int>(kind->Bild));
        if (kind->Bild == TBaumbild::Bahnhof || kind->Bild == TBaumbild::Haltepunkt) {
            CBTreeViewFahrplan->InitStateImages(item);
            if (kind->Markiert)
                CBTreeViewFahrplan->CheckNode(item, true);
        }
        baumZweigeEinhaengen(item, *kind);
    }
}

// Beeps when there is no element to grow from, for example when the shown row's element was not
// found, or when no route is loaded.
void TFormZugEditor::BahnhofsbaumAufbauen(TStrElement* E) {
    if (!E || !Strecke) {
        QApplication::beep();
        return;
    }
    TBaumvorgabe vorgabe;
    vorgabe.Zielbahnhof = ComboBoxZielBf->currentText().toStdString();
    vorgabe.Tiefe = SpinEditRekTiefe->value();
    vorgabe.Reisezug = CheckBoxReisezug->isChecked();
    vorgabe.AlleZweigeKomplett = CheckBoxAlleZweigeKomplett->isChecked();
    // The search calls back into the train's current timetable, so tracks already in it can be
    // recognised while the tree is built.
    vorgabe.GleisImFahrplan = [this](const std::string& bahnhof, const std::string& gleis) {
        return GleisImFahrplan(BearbeiteterZug->Fahrplan, bahnhof, gleis);
    };
    std::unique_ptr<TBaumknoten> baum;
    TStreckensuche s = suche();
    // A stopped or empty search keeps the old tree, since it is cleared only after a tree was
    // found.
    if (!suchen([&] { baum = s.BahnhofsbaumAufbauen(*E, vorgabe); }) || !baum)
        return;
    CBTreeViewFahrplan->clear();
    auto* wurzel = new QTreeWidgetItem(CBTreeViewFahrplan, {text(baum->Text)});
    // The root has no element in kElementRolle; its image is Wurzel, so it is never collected as a
    // station.
    wurzel->setIcon(0, bildFuer(TBaumbild::Wurzel));
    wurzel->setData(0, kBildRolle, static_cast<int>(TBaumbild::Wurzel));
    baumZweigeEinhaengen(wurzel, *baum);
    CBTreeViewFahrplan->expandAll();
}

// Collects ticked stations and halts in tree order, top to bottom, and takes them into the
// timetable in that order in one search.
void TFormZugEditor::MarkierteBahnhoefeUebernehmen() {
    std::vector<TStrElement*> markiert;
    for (QTreeWidgetItemIterator it(CBTreeViewFahrplan); *it; ++it) {
        const int bild = (*it)->data(0, kBildRolle).toInt();
        if ((bild == static_cast<int>(TBaumbild::Bahnhof) ||
             bild == static_cast<int>(TBaumbild::Haltepunkt)) &&
            CBTreeViewFahrplan->IsNodeChecked(*it) == TKnotenPruefung::Markiert)
            markiert.push_back(static_cast<TStrElement*>((*it)->data(0, kElementRolle).value<void*>()));
    }
    TStreckensuche s = suche();
    // The result is not checked: when stopped, the stations taken over so far stay, the rest are
    // skipped, and the grid is refilled either way.
    suchen([&] {
        for (TStrElement* e : markiert)
            if (e && !s.Abgebrochen())
                BahnhofUebernehmen(*BearbeiteterZug, s, EinsatzElement, *e, Anfangszeit);
    });
    FahrplanGitterFuellen();
}

// A grid row counts only while the timetable has an entry for it, so a stale grid or no selection
// gives -1.
int TFormZugEditor::fahrplanzeile() const {
    const int z = StringGridFpl->currentRow();
    return z >= 0 && z < std::ssize(BearbeiteterZug->Fahrplan) ? z : -1;
}

// Rebuilds every grid row from the train's timetable. Signals are blocked so that resizing and
// reselecting do not run ZeileAnzeigen partway; it runs once at the end.
void TFormZugEditor::FahrplanGitterFuellen() {
    const auto& fahrplan = BearbeiteterZug->Fahrplan;
    const int gewaehlt = StringGridFpl->currentRow();
    StringGridFpl->blockSignals(true);
    StringGridFpl->setRowCount(static_cast<int>(fahrplan.size()));
    for (std::size_t k = 0; k < fahrplan.size(); ++k) {
        const TFahrplanEintrag& e = fahrplan[k];
        QStringList gleise;
        for (const std::string& g : e.Gleise)
            gleise << text(g);
        const int z = static_cast<int>(k);
        StringGridFpl->setItem(
            z, 0,
            new QTableWidgetItem(text(e.Bahnhof) +
                                 (e.Aktionen ? QStringLiteral(" (->Spezial!)") : QString())));
        StringGridFpl->setItem(z, 1, new QTableWidgetItem(text(TimeToStr(e.Ankunft))));
        StringGridFpl->setItem(z, 2, new QTableWidgetItem(text(TimeToStr(e.Abfahrt))));
        StringGridFpl->setItem(z, 3,
                               new QTableWidgetItem(gleise.isEmpty() ? QStringLiteral("[Bahnsteig]")
                                                                     : gleise.join(QStringLiteral(", "))));
    }
    if (!fahrplan.empty())
        StringGridFpl->setCurrentCell(std::clamp(gewaehlt, 0, static_cast<int>(fahrplan.size()) - 1), 0);
    StringGridFpl->blockSignals(false);
    SpaltenAnpassen(*StringGridFpl, kFahrplanspalten);
    // The rows changed under the panels: what they hold may belong to another row now.
    angezeigteZeile_ = -1;
    ZeileAnzeigen();
}

// A time of zero means no time set, so its date label stays empty.
void TFormZugEditor::DatumAnzeigen() {
    const auto datum = [](const QDateTimeEdit* wahl) {
        return ZeitAusQt(wahl->dateTime()) != 0 ? text(DateToStr(ZeitAusQt(wahl->dateTime()))) : QString();
    };
    LabelDatumAnk->setText(datum(DateTimePickerAnkZeit));
    LabelDatumAbf->setText(datum(DateTimePickerAbfZeit));
}

// The panels as for no row: both times zero, no tracks, no action, and one empty row in each
// action grid. Clearing angezeigteZeile_ lets zeilenfelderFreigeben disable taking over.
void TFormZugEditor::zeilenfelderLeeren() {
    angezeigteZeile_ = -1;
    LabelBetrStAkt->clear();
    for (QDateTimeEdit* wahl : {DateTimePickerAnkZeit, DateTimePickerAbfZeit})
        wahl->setDateTime(ZeitAlsQt(0));
    CheckListBoxGleise->clear();
    ComboBoxFahrtRichtung->setCurrentIndex(0);
    for (QTableWidget* gitter : {StringGridFzgEinfuegen, StringGridFzgLoeschen}) {
        gitter->setRowCount(0);
        gitter->insertRow(0);
    }
    zeilenfelderFreigeben();
}

void TFormZugEditor::zeilenfelderFreigeben() {
    const int z = fahrplanzeile();
    const bool angezeigt = z >= 0 && z == angezeigteZeile_;
    BitBtn3->setEnabled(angezeigt);
    // Proposals need a row before the selected one, so they stay off on row 0.
    BitBtnPlanhalt->setEnabled(angezeigt && z > 0);
    BitBtnDurchfahrt->setEnabled(angezeigt && z > 0);
    // Moving to the next row needs no shown row, only a row after the selected one.
    BitBtnNaechsteBetriebsstelle->setEnabled(z >= 0 && z + 1 < StringGridFpl->rowCount());
}

// Fills the panels from the selected timetable row. It searches the route for the tracks on offer
// and for the row's element, which becomes Baumwurzel, the root of tree rebuilds and the
// destination of FahrzeitVorschlagen.
void TFormZugEditor::ZeileAnzeigen() {
    const int z = fahrplanzeile();
    if (z < 0) {
        zeilenfelderLeeren();
        // Without rows the tree is built from the start element.
        SpeedButton2->setEnabled(true);
        return;
    }
    const TFahrplanEintrag& r = BearbeiteterZug->Fahrplan[static_cast<std::size_t>(z)];

    // The searches come first: stopped, they leave the panels as they were, with the row they hold
    // selected again, so that taking over can never write a half-found track list into another row.
    TBlocknamen angeboten;
    TStrElement* wurzel = nullptr;
    if (Strecke && EinsatzElement) {
        TStreckensuche s = suche();
        const bool gefunden = suchen([&] {
            // The third argument tells the search whether the row has no tracks of its own.
            angeboten = s.GleiseErmitteln(*EinsatzElement, r.Bahnhof, r.Gleise.empty(),
                                          ComboBoxZielBf->currentText().toStdString());
            if (!s.Abgebrochen())
                wurzel = s.ElementSuchen(EinsatzElement, r.Bahnhof,
                                         r.Gleise.empty() ? std::string() : r.Gleise[0]);
        });
        if (!gefunden) {
            if (angezeigteZeile_ >= 0 && angezeigteZeile_ < StringGridFpl->rowCount()) {
                // The blocker keeps the reselection from running ZeileAnzeigen again.
                const QSignalBlocker still(StringGridFpl);
                StringGridFpl->setCurrentCell(angezeigteZeile_, 0);
            }
            zeilenfelderFreigeben();
            return;
        }
    }
    // Where no track can be found, without a start element or behind track this train may not run on,
    // the row's own are offered, so that taking over its times keeps them.
    if (angeboten.empty())
        angeboten.insert(r.Gleise.begin(), r.Gleise.end());
    angezeigteZeile_ = z;
    // Rebuilding the tree from a row needs the row to have tracks of its own.
    SpeedButton2->setEnabled(!r.Gleise.empty());
    LabelBetrStAkt->setText(text(r.Bahnhof));
    DateTimePickerAnkZeit->setDateTime(ZeitAlsQt(ZeitNormieren(r.Ankunft)));
    DateTimePickerAbfZeit->setDateTime(ZeitAlsQt(ZeitNormieren(r.Abfahrt)));
    DatumAnzeigen();

    // The tracks the route offers, the row's own leading in its order.
    Baumwurzel = wurzel;
    // Blocked while filling, so the check that one track stays ticked does not fire for the items
    // added unticked.
    CheckListBoxGleise->blockSignals(true);
    CheckListBoxGleise->clear();
    QStringList liste = sortiert(angeboten);
    std::vector<bool> angekreuzt(static_cast<std::size_t>(liste.size()), false);
    // A row without tracks of its own gets the first offered track ticked.
    if (r.Gleise.empty() && !liste.isEmpty())
        angekreuzt[0] = true;
    // Moves each own track i to position i and carries check states with the swap. Offered [1, 2,
    // 3] with own [3, 1] gives 3, 1 ticked and then 2 unticked; own tracks not offered are
    // skipped.
    for (std::size_t i = 0; i < r.Gleise.size(); ++i) {
        const qsizetype b = liste.indexOf(text(r.Gleise[i]));
        if (b < 0 || static_cast<qsizetype>(i) >= liste.size())
            continue;
        liste.swapItemsAt(static_cast<qsizetype>(i), b);
        angekreuzt[static_cast<std::size_t>(b)] = angekreuzt[i];
        angekreuzt[i] = true;
    }
    for (qsizetype i = 0; i < liste.size(); ++i) {
        auto* item = new QListWidgetItem(liste[i], CheckListBoxGleise);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(angekreuzt[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBoxGleise->blockSignals(false);

    ComboBoxFahrtRichtung->setCurrentIndex(0);
    StringGridFzgEinfuegen->setRowCount(0);
    StringGridFzgLoeschen->setRowCount(0);
    // Action kinds 1 and 2 select the direction change of the same index, 3 is a vehicle to add
    // with its number and file, and 4 is a vehicle number to remove; with several kind 1 or 2
    // actions the last one wins.
    if (r.Aktionen)
        for (const TSpezialaktion& a : *r.Aktionen) {
            if (a.Art == 1 || a.Art == 2) {
                ComboBoxFahrtRichtung->setCurrentIndex(a.Art);
            } else if (a.Art == 3) {
                const int zeile = StringGridFzgEinfuegen->rowCount();
                StringGridFzgEinfuegen->insertRow(zeile);
                StringGridFzgEinfuegen->setItem(zeile, 0, new QTableWidgetItem(QString::number(a.Nummer)));
                StringGridFzgEinfuegen->setItem(zeile, 1, new QTableWidgetItem(text(a.Datei)));
            } else if (a.Art == 4) {
                const int zeile = StringGridFzgLoeschen->rowCount();
                StringGridFzgLoeschen->insertRow(zeile);
                StringGridFzgLoeschen->setItem(zeile, 0, new QTableWidgetItem(QString::number(a.Nummer)));
            }
        }
    // Each grid ends with one empty row for typing a new action.
    StringGridFzgEinfuegen->insertRow(StringGridFzgEinfuegen->rowCount());
    StringGridFzgLoeschen->insertRow(StringGridFzgLoeschen->rowCount());
    aktionsspaltenAnpassen();
    zeilenfelderFreigeben();
}

// setCurrentCell shows the row through currentCellChanged; a row already selected would emit
// nothing, so it is shown directly. False when a stopped search left the panels on another row.
bool TFormZugEditor::zeileZeigen(int zeile) {
    if (StringGridFpl->currentRow() != zeile)
        StringGridFpl->setCurrentCell(zeile, 0);
    else
        ZeileAnzeigen();
    return angezeigteZeile_ == zeile;
}

bool TFormZugEditor::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A press on another row shows it through the change of the selection; a press on the selected row
    // shows it again, so that an edit not taken over goes.
    if (objekt == StringGridFpl->viewport() && ereignis->type() == QEvent::MouseButtonPress) {
        const auto* maus = static_cast<const QMouseEvent*>(ereignis);
        const int z = StringGridFpl->rowAt(maus->position().toPoint().y());
        if (z >= 0 && z == StringGridFpl->currentRow())
            ZeileAnzeigen();
    }
    // The press still reaches the grid after this.
    return QDialog::eventFilter(objekt, ereignis);
}

// Moves the current track one place up (-1) or down (+1). The order counts because Uebernehmen
// stores the ticked tracks in list order, and the first one picks the row's element.
void TFormZugEditor::gleisVerschieben(int richtung) {
    const int i = CheckListBoxGleise->currentRow();
    const int j = i + richtung;
    if (i < 0 || j < 0 || j >= CheckListBoxGleise->count())
        return;
    // The item is taken out and put back, so its check state moves with it.
    QListWidgetItem* item = CheckListBoxGleise->takeItem(i);
    CheckListBoxGleise->insertItem(j, item);
    CheckListBoxGleise->setCurrentRow(j);
}

// Writes the panels back into the selected timetable entry, only while they hold that entry, and
// then refills the grid.
void TFormZugEditor::Uebernehmen() {
    const int z = fahrplanzeile();
    if (z < 0 || z != angezeigteZeile_)
        return;
    TAktionseingabe eingabe;
    eingabe.Richtungswechsel = ComboBoxFahrtRichtung->currentIndex();
    for (int i = 0; i < StringGridFzgEinfuegen->rowCount(); ++i)
        eingabe.Einfuegen.emplace_back(zelle(StringGridFzgEinfuegen, i, 0).toStdString(),
                                       zelle(StringGridFzgEinfuegen, i, 1).toStdString());
    for (int i = 0; i < StringGridFzgLoeschen->rowCount(); ++i)
        eingabe.Entfernen.push_back(zelle(StringGridFzgLoeschen, i, 0).toStdString());
    std::vector<std::string> fehler;
    // AktionenLesen turns the grid texts into actions and reports entries it could not read; empty
    // rows are read too.
    std::vector<TSpezialaktion> aktionen = AktionenLesen(eingabe, fehler);
    if (!fehler.empty()) {
        // Nothing is taken over: the typed actions stay for the user to mend.
        meldung("'" + fehler.front() + "' ist keine Fahrzeugnummer - die Zeile wurde nicht übernommen.",
                MessageIcon::Warning);
        return;
    }
    TFahrplanEintrag& r = BearbeiteterZug->Fahrplan[static_cast<std::size_t>(z)];
    // Times below 1 carry only a time of day and get the timetable's whole days added; the start
    // 45000.25 gives 45000, so 12:00, which is 0.5, becomes 45000.5.
    const TDateTime tage = std::floor(Anfangszeit);
    r.Ankunft = ZeitAusQt(DateTimePickerAnkZeit->dateTime());
    // An arrival of zero means none and stays zero; the departure always gets the days.
    if (r.Ankunft > 0 && r.Ankunft < 1)
        r.Ankunft += tage;
    r.Abfahrt = ZeitAusQt(DateTimePickerAbfZeit->dateTime());
    if (r.Abfahrt < 1)
        r.Abfahrt += tage;
    std::vector<std::string> angekreuzt;
    for (int i = 0; i < CheckListBoxGleise->count(); ++i)
        if (CheckListBoxGleise->item(i)->checkState() == Qt::Checked)
            angekreuzt.push_back(CheckListBoxGleise->item(i)->text().toStdString());
    // A station's row keeps its tracks when none is ticked: none would make it a halt.
    if (!r.Gleise.empty() && !angekreuzt.empty())
        r.Gleise = std::move(angekreuzt);
    // No actions clear the optional, so the grid drops the marker for special actions.
    if (aktionen.empty())
        r.Aktionen.reset();
    else
        r.Aktionen = std::move(aktionen);
    FahrplanGitterFuellen();
}

// Proposes the times of the shown row from the last earlier row that has an arrival, leaving the
// current dwell, arrival to departure, to the proposal. It writes only the pickers; Uebernehmen
// must follow.
bool TFormZugEditor::FahrzeitVorschlagen(bool Halten) {
    const int s = fahrplanzeile();
    if (s < 1 || s != angezeigteZeile_ || !Strecke)
        return false;
    const auto& fahrplan = BearbeiteterZug->Fahrplan;
    TDateTime d = 0;
    // With no arrival in the picker the dwell passed on is zero.
    if (ZeitAusQt(DateTimePickerAnkZeit->dateTime()) > 0)
        d = ZeitAusQt(DateTimePickerAbfZeit->dateTime()) - ZeitAusQt(DateTimePickerAnkZeit->dateTime());
    // Rows with an arrival of zero are passes and are skipped: selecting row 2 after a pass in row
    // 1 starts from row 0.
    int p = s - 1;
    while (p >= 0 && fahrplan[static_cast<std::size_t>(p)].Ankunft == 0)
        --p;
    if (p < 0) {
        meldung("Es ist keine Aufgleiszeit für den Zug angegeben (1. Eintrag im Fahrplan).",
                MessageIcon::Error);
        return false;
    }
    const TFahrplanEintrag& vorher = fahrplan[static_cast<std::size_t>(p)];
    TStrElement* von = nullptr;
    TStreckensuche such = suche();
    // Finds the element of the earlier row by its station and first track; a stopped search
    // proposes nothing.
    if (!suchen([&] {
            von = such.ElementSuchen(EinsatzElement, vorher.Bahnhof,
                                     vorher.Gleise.empty() ? "" : vorher.Gleise[0]);
        }))
        return false;
    const double faktor = 1 + TrackBarAbweichung->value() / 100.0;
    // Runs from that element to Baumwurzel, the element ZeileAnzeigen found for this row, starting
    // at the earlier row's departure.
    const auto vorschlag = ZeitVorschlagen(*BearbeiteterZug, *Strecke, von, Baumwurzel, vorher.Abfahrt,
                                           Halten, faktor, d, ZeitAusQt(DateTimePickerHaltzeit->dateTime()));
    if (!vorschlag) {
        meldung("Von " + vorher.Bahnhof + " nach " + fahrplan[static_cast<std::size_t>(s)].Bahnhof +
                    " wurde kein Fahrweg gefunden - keine Fahrzeit vorgeschlagen.",
                MessageIcon::Warning);
        return false;
    }
    DateTimePickerAnkZeit->setDateTime(ZeitAlsQt(vorschlag->Ankunft));
    DateTimePickerAbfZeit->setDateTime(ZeitAlsQt(vorschlag->Abfahrt));
    DatumAnzeigen();
    return true;
}

// Proposes and takes over every row from the second one on. A row with an arrival is planned as a
// stop and a row without as a pass; the first row that cannot be shown or gets no proposal ends
// the run, and rows before it stay changed.
void TFormZugEditor::FahrplanDurchrechnen() {
    for (int z = 1; z < std::ssize(BearbeiteterZug->Fahrplan); ++z) {
        if (!zeileZeigen(z))
            return;
        const bool halten = BearbeiteterZug->Fahrplan[static_cast<std::size_t>(z)].Ankunft != 0;
        if (!FahrzeitVorschlagen(halten))
            return;
        Uebernehmen();
    }
}

// Swaps the selected entry, times included, with its neighbour above (-1) or below (+1) and keeps
// it selected at its new place.
void TFormZugEditor::halteVerschieben(int richtung) {
    const int z = fahrplanzeile();
    const int ziel = z + richtung;
    auto& fahrplan = BearbeiteterZug->Fahrplan;
    if (z < 0 || ziel < 0 || ziel >= std::ssize(fahrplan))
        return;
    std::swap(fahrplan[static_cast<std::size_t>(z)], fahrplan[static_cast<std::size_t>(ziel)]);
    // Selected before the refill, so the refill keeps the moved entry selected.
    StringGridFpl->setCurrentCell(ziel, 0);
    FahrplanGitterFuellen();
}

// Asks for a new start of the timetable and shifts it by the difference between the new start and
// the first row's arrival.
void TFormZugEditor::FahrplanLageVerschieben() {
    auto& fahrplan = BearbeiteterZug->Fahrplan;
    if (fahrplan.empty())
        return;
    const TDateTime bisher = ZeitNormieren(fahrplan.front().Ankunft);
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Fahrplan-Lage verschieben"));
    // The dialog owns both pickers and the buttons; they go with it when the function returns.
    auto* alt = new QDateTimeEdit(ZeitAlsQt(bisher), &dialog);
    alt->setReadOnly(true);
    auto* neu = new QDateTimeEdit(ZeitAlsQt(bisher), &dialog);
    for (QDateTimeEdit* wahl : {alt, neu}) {
        wahl->setMinimumDateTime(ZeitAlsQt(0));
        wahl->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("Bisher"), alt);
    layout->addRow(QStringLiteral("Neu"), neu);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addRow(knoepfe);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TDateTime delta = 0;
    // Without a first arrival the difference stays zero after the message, and the grid is still
    // refilled.
    if (fahrplan.front().Ankunft != 0)
        delta = ZeitAusQt(neu->dateTime()) - fahrplan.front().Ankunft;
    else
        meldung("Geben Sie zunächste eine Ankunftszeit im ersten Fahrplaneintrag an!", MessageIcon::Error);
    FahrplanVerschieben(fahrplan, delta);
    FahrplanGitterFuellen();
}

} // namespace tavo

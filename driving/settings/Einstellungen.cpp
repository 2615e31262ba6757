/*
 * Presents the settings in werte_ as a modal dialog with graphics, simulation and keyboard tabs,
 * and supplies the defaults and the list of display modes it offers. The constructor builds the
 * three pages, fills the mode and key lists, shows the stored values with WerteZeigen and only
 * then wires the controls in verbinden. From then on every slider, box, spin box, combo box, radio
 * button, colour choice and font choice writes straight into werte_, and OK merely accepts.
 * beschriftungenSchreiben keeps the captions in step with the sliders, and bildAngezeigt
 * redisplays werte_ while the dialog is open.
 */
#include "driving/settings/Einstellungen.h"

#include "driving/keys/Tastencode.h"
#include "driving/view/Anzeigemodi.h"

#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tavo {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString zahl(int n) {
    return QString::number(n);
}

// Colours are kept as $BBGGRR.
QColor alsQColor(Einstellungswerte::Farbe farbe) {
    // Red is the lowest byte: 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives QColor(0, 0,
    // 255).
    return QColor(int(farbe & 0xFF), int((farbe >> 8) & 0xFF), int((farbe >> 16) & 0xFF));
}

Einstellungswerte::Farbe alsFarbe(const QColor& farbe) {
    // This is the inverse of alsQColor, with the alpha channel dropped: QColor(255, 0, 0) becomes
    // 0x0000FF.
    return Einstellungswerte::Farbe(farbe.red()) | Einstellungswerte::Farbe(farbe.green()) << 8 |
           Einstellungswerte::Farbe(farbe.blue()) << 16;
}

void panelFaerben(QFrame* panel, Einstellungswerte::Farbe farbe) {
    QPalette palette = panel->palette();
    // The panel shows this colour only because farbPanel turned on autoFillBackground, which fills
    // with the Window role.
    palette.setColor(QPalette::Window, alsQColor(farbe));
    panel->setPalette(palette);
}

QSlider* schieber(int minimum, int maximum, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // A new QSlider starts at 0, which setRange pulls up to the minimum; WerteZeigen sets the real
    // position later.
    slider->setRange(minimum, maximum);
    return slider;
}

QFrame* farbPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    panel->setMinimumSize(40, 20);
    return panel;
}

// A slider between two end labels.
QWidget* zwischen(const QString& links, QSlider* slider, const QString& rechts, QWidget* parent) {
    auto* zeile = new QWidget(parent);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(links, zeile));
    // The slider takes all spare width between the two labels.
    layout->addWidget(slider, 1);
    layout->addWidget(new QLabel(rechts, zeile));
    return zeile;
}

} // namespace

std::string BildschirmmodusText(const Bildschirmmodus& modus) {
    // A 1024 x 768 mode at 32 bits and 60 Hz gives "1024x768, 32 Bit, 60 Hz".
    return std::to_string(modus.breite) + "x" + std::to_string(modus.hoehe) + ", " +
           std::to_string(modus.bits) + " Bit, " + std::to_string(modus.frequenz) + " Hz";
}

std::vector<Bildschirmmodus> BildschirmModiDerSchirme() {
    std::vector<Bildschirmmodus> modi;
    const std::vector<Anzeigemodus> angeboten = AnzeigemodiAuflisten();
    for (std::size_t i = 0; i < angeboten.size(); ++i) {
        const Anzeigemodus& modus = angeboten[i];
        // Each mode is numbered by its position in the list AnzeigemodiAuflisten returns. That
        // number, not the combo box row, is what ComboBoxDisplay carries as item data and what
        // werte_.ComboBoxDisplay keeps.
        modi.push_back({int(i), modus.Breite, modus.Hoehe, modus.Bits, modus.Frequenz});
    }
    return modi;
}

TFormEinstellungen::TFormEinstellungen(Einstellungswerte& werte, const TSimulation& simulation,
                                       const std::vector<Bildschirmmodus>& modi, QWidget* parent)
    : QDialog(parent), simulation_(simulation), werte_(werte) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);
    // The colour and font choosers are replaceable members. These defaults turn a cancelled Qt
    // dialog, which gives an invalid colour or ok false, into nullopt, and nullopt leaves the
    // setting unchanged.
    farbeWaehlen = [this](const QColor& farbe) -> std::optional<QColor> {
        const QColor gewaehlt = QColorDialog::getColor(farbe, this);
        return gewaehlt.isValid() ? std::optional<QColor>(gewaehlt) : std::nullopt;
    };
    schriftWaehlen = [this](const QFont& schrift) -> std::optional<QFont> {
        bool ok = false;
        const QFont gewaehlt = QFontDialog::getFont(&ok, schrift, this);
        return ok ? std::optional<QFont>(gewaehlt) : std::nullopt;
    };

    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(seiteGraphik(), QStringLiteral("Graphik"));
    PageControl1->addTab(seiteSimulation(), QStringLiteral("Simulationsparameter"));
    PageControl1->addTab(seiteTastatur(), QStringLiteral("Tastaturbelegung"));

    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonStandard = new QPushButton(QStringLiteral("Standardwerte"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ButtonStandard);
    knoepfe->addWidget(ButtonOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(knoepfe);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it and it
    // follows its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The order matters here. Filling the display combo box selects its first row, and if
    // verbinden had already run, that selection would overwrite the stored mode number.
    // WerteZeigen's setters would also write every value back, clamped into the controls' ranges.
    // Wiring last keeps werte_ as it was passed in.
    BildschirmModiFuellen(modi);
    TastenlisteFuellen();
    WerteZeigen();
    verbinden();
}

QWidget* TFormEinstellungen::seiteGraphik() {
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);

    Label14 = new QLabel(seite);
    // Both distance sliders run from 200 to 20000 metres. Their positions appear in Label14 and in
    // the fog slider's tooltip.
    TrackBarAusblenden = schieber(200, 20000, seite);
    layout->addWidget(Label14);
    layout->addWidget(zwischen(QStringLiteral("näher"), TrackBarAusblenden, QStringLiteral("weiter"), seite));

    auto* nebel = new QGroupBox(seite);
    auto* nebelLayout = new QGridLayout(nebel);
    CheckBoxNebel = new QCheckBox(QStringLiteral("Nebel darstellen"), nebel);
    CheckBoxNebelAutomatisch = new QCheckBox(QStringLiteral("Automatisch (Zufall)"), nebel);
    CheckBoxNebelAutomatisch->setToolTip(
        QStringLiteral("Zufällige Änderung der Sichtweite während der Fahrt"));
    TrackBarNebel = schieber(200, 20000, nebel);
    nebelLayout->addWidget(CheckBoxNebel, 0, 0);
    nebelLayout->addWidget(CheckBoxNebelAutomatisch, 0, 1);
    // The fog slider spans both columns under the two boxes. NebelSteuerelementeAnpassen enables
    // it only when fog is on and automatic fog is off.
    nebelLayout->addWidget(TrackBarNebel, 1, 0, 1, 2);
    layout->addWidget(nebel);

    auto* farben = new QGroupBox(seite);
    auto* farbenLayout = new QGridLayout(farben);
    PanelNebelTag = farbPanel(farben);
    ButtonNebelTag = new QPushButton(QStringLiteral("Tag"), farben);
    PanelHimmelTag = farbPanel(farben);
    ButtonHimmelTag = new QPushButton(QStringLiteral("Tag"), farben);
    PanelHimmelNacht = farbPanel(farben);
    ButtonHimmelNacht = new QPushButton(QStringLiteral("Nacht"), farben);
    farbenLayout->addWidget(new QLabel(QStringLiteral("Nebel-Farbe"), farben), 0, 0);
    farbenLayout->addWidget(PanelNebelTag, 0, 1);
    farbenLayout->addWidget(ButtonNebelTag, 0, 2);
    farbenLayout->addWidget(new QLabel(QStringLiteral("Himmel-Farbe"), farben), 1, 0);
    farbenLayout->addWidget(PanelHimmelTag, 1, 1);
    farbenLayout->addWidget(ButtonHimmelTag, 1, 2);
    farbenLayout->addWidget(PanelHimmelNacht, 1, 3);
    farbenLayout->addWidget(ButtonHimmelNacht, 1, 4);
    layout->addWidget(farben);

    CheckBoxHelligkeit = new QCheckBox(QStringLiteral("Tageszeiten: Automatisch Hell/Dunkel"), seite);
    TrackBarHelligkeit = schieber(0, 100, seite);
    layout->addWidget(CheckBoxHelligkeit);
    layout->addWidget(
        zwischen(QStringLiteral(" Dunkel "), TrackBarHelligkeit, QStringLiteral(" Hell "), seite));

    // The latitude runs from 24 to 66 degrees and is shown only in the slider's tooltip.
    TrackBarBreitengrad = schieber(24, 66, seite);
    layout->addWidget(new QLabel(QStringLiteral("Geographischer Breitengrad"), seite));
    layout->addWidget(new QLabel(QStringLiteral("(z.B. ca. Rostock 54°, Freiburg 48°)"), seite));
    layout->addWidget(
        zwischen(QStringLiteral("Wendekreis"), TrackBarBreitengrad, QStringLiteral("Polarkreis"), seite));

    TrackBarStandardZoom = schieber(2, 40, seite);
    layout->addWidget(new QLabel(QStringLiteral("Brennweite Lokführerauge"), seite));
    layout->addWidget(TrackBarStandardZoom);

    CheckBoxKurvenRunden = new QCheckBox(QStringLiteral("Kurven ausgerundet fahren"), seite);
    CheckBoxTraegeZeiger = new QCheckBox(QStringLiteral("Träge Zeiger"), seite);
    layout->addWidget(CheckBoxKurvenRunden);
    layout->addWidget(CheckBoxTraegeZeiger);

    auto* nachkomma = new QHBoxLayout;
    SpinEditNachkomma = new QSpinBox(seite);
    SpinEditNachkomma->setRange(0, 3);
    // Arrows only: a typed value could not be refused as the arrows refuse one out of range.
    SpinEditNachkomma->findChild<QLineEdit*>()->setReadOnly(true);
    nachkomma->addWidget(new QLabel(QStringLiteral("Strecken-km: Anzahl Nachkommastellen "), seite));
    nachkomma->addWidget(SpinEditNachkomma);
    nachkomma->addStretch(1);
    layout->addLayout(nachkomma);

    auto* schrift = new QHBoxLayout;
    BitBtnFont = new QPushButton(QStringLiteral("Schrift Buchfahrplan"), seite);
    StaticTextFont = new QLabel(seite);
    schrift->addWidget(BitBtnFont);
    schrift->addWidget(StaticTextFont, 1);
    layout->addLayout(schrift);

    auto* anzeige = new QHBoxLayout;
    CheckBoxDisplay = new QCheckBox(QStringLiteral("Auflösung verstellen (Vollbild)"), seite);
    ComboBoxDisplay = new QComboBox(seite);
    anzeige->addWidget(CheckBoxDisplay);
    // Rows come from BildschirmModiFuellen in the constructor; each carries its mode number as
    // item data.
    anzeige->addWidget(ComboBoxDisplay, 1);
    layout->addLayout(anzeige);
    return seite;
}

QWidget* TFormEinstellungen::seiteSimulation() {
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);

    LabelMue = new QLabel(seite);
    LabelMue->setToolTip(QStringLiteral("100% bedeutet beste Gleisbedingungen"));
    // The slider holds 0 to 100 per cent of the best rail condition; the caption shows it as a
    // friction coefficient, which is 0.4 at 100.
    TrackBarMue = schieber(0, 100, seite);
    TrackBarMue->setToolTip(LabelMue->toolTip());
    layout->addWidget(LabelMue);
    layout->addWidget(zwischen(QStringLiteral("naß"), TrackBarMue, QStringLiteral("trocken"), seite));

    LabelZufall = new QLabel(seite);
    TrackBarZufallFahrweg = schieber(1, 100, seite);
    layout->addWidget(LabelZufall);
    layout->addWidget(TrackBarZufallFahrweg);

    auto* bildrate = new QGroupBox(QStringLiteral(" Bilder/Sekunde "), seite);
    auto* bildrateLayout = new QVBoxLayout(bildrate);
    RadioButtonHoechsteBildrate = new QRadioButton(QStringLiteral("Höchstmögliche Bildrate"), bildrate);
    RadioButtonBildrateVorgeben = new QRadioButton(bildrate);
    // Radio buttons in the same group box exclude each other by Qt's default. The rate slider, 1
    // to 35 frames a second, is enabled only while a fixed rate is chosen.
    TrackBarBildrate = schieber(1, 35, bildrate);
    bildrateLayout->addWidget(RadioButtonHoechsteBildrate);
    bildrateLayout->addWidget(RadioButtonBildrateVorgeben);
    bildrateLayout->addWidget(TrackBarBildrate);
    layout->addWidget(bildrate);

    LabelZeitraffer = new QLabel(seite);
    TrackBarZeitraffer = schieber(1, 25, seite);
    layout->addWidget(LabelZeitraffer);
    layout->addWidget(TrackBarZeitraffer);

    LabelZoom = new QLabel(seite);
    TrackBarZoom = schieber(0, 100, seite);
    layout->addWidget(LabelZoom);
    layout->addWidget(TrackBarZoom);

    CheckBoxHhenanpassung1 =
        new QCheckBox(QStringLiteral("Automatische Höhen-/Breitenanpassung bei Größenänderung"), seite);
    CheckBoxHhenanpassung1->setToolTip(
        QStringLiteral("Wird beim Verändern der Fenstergröße des Fahrsimulators aktiv"));
    CheckBoxSchoner = new QCheckBox(QStringLiteral("Bildschirmschoner unterdrücken"), seite);
    CheckBoxApruptStopJN =
        new QCheckBox(QStringLiteral("Bei Autopilot wird vor Halt-Signal abrupt gestoppt"), seite);
    CheckBoxPZBBefehlRastet = new QCheckBox(QStringLiteral("Befehlstaste rastet ein"), seite);
    CheckBoxGlockeRastet = new QCheckBox(QStringLiteral("Schalter Glocke rastet ein"), seite);
    for (QCheckBox* box : {CheckBoxHhenanpassung1, CheckBoxSchoner, CheckBoxApruptStopJN,
                           CheckBoxPZBBefehlRastet, CheckBoxGlockeRastet})
        layout->addWidget(box);
    return seite;
}

QWidget* TFormEinstellungen::seiteTastatur() {
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);
    ComboBoxLayout = new QComboBox(seite);
    // Presets are added in the order of AuslegungsNamen, so a row index is the preset number that
    // AuslegungSetzen and werte_.Tastaturauslegung use.
    for (const std::string_view name : AuslegungsNamen)
        ComboBoxLayout->addItem(text(std::string(name)));
    ListBox1 = new QListWidget(seite);
    ListBox1->setMinimumHeight(300);
    // The filter sees key presses before the list does, so TasteZuweisen can take them before they
    // move the selection.
    ListBox1->installEventFilter(this);
    // There is one empty row per command: row n belongs to entry n of werte_.Tastenbelegung.
    // TastenlisteFuellen writes the texts.
    for (int zeile = 0; zeile < BefehlAnzahl; ++zeile)
        ListBox1->addItem(QString());
    layout->addWidget(ComboBoxLayout);
    layout->addWidget(ListBox1);
    return seite;
}

void TFormEinstellungen::verbinden() {
    // Each slider writes its position into the given field of werte_ and refreshes every caption,
    // and the lambda keeps a reference to that field. valueChanged also fires for setValue from
    // code, so a later WerteZeigen writes each value back clamped into the slider's range: 30000
    // stored for TrackBarAusblenden returns as 20000.
    const auto schieberNach = [this](QSlider* slider, std::int32_t& wert) {
        connect(slider, &QSlider::valueChanged, this, [this, &wert](int position) {
            wert = position;
            beschriftungenSchreiben();
        });
    };
    schieberNach(TrackBarAusblenden, werte_.TrackBarAusblenden);
    schieberNach(TrackBarNebel, werte_.TrackBarNebel);
    schieberNach(TrackBarHelligkeit, werte_.TrackBarHelligkeit);
    schieberNach(TrackBarBreitengrad, werte_.TrackBarBreitengrad);
    schieberNach(TrackBarStandardZoom, werte_.TrackBarStandardZoom);
    schieberNach(TrackBarMue, werte_.TrackBarMue);
    schieberNach(TrackBarZufallFahrweg, werte_.TrackBarZufallFahrweg);
    schieberNach(TrackBarBildrate, werte_.TrackBarBildrate);
    schieberNach(TrackBarZeitraffer, werte_.TrackBarZeitraffer);
    schieberNach(TrackBarZoom, werte_.TrackBarZoom);

    // toggled fires only when the state changes, whether from the user or from setChecked.
    const auto kastenNach = [this](QCheckBox* box, bool& wert) {
        connect(box, &QCheckBox::toggled, this, [&wert](bool an) { wert = an; });
    };
    kastenNach(CheckBoxNebel, werte_.CheckBoxNebel);
    kastenNach(CheckBoxNebelAutomatisch, werte_.CheckBoxNebelAutomatisch);
    kastenNach(CheckBoxHelligkeit, werte_.CheckBoxHelligkeit);
    kastenNach(CheckBoxKurvenRunden, werte_.CheckBoxKurvenRunden);
    kastenNach(CheckBoxTraegeZeiger, werte_.CheckBoxTraegeZeiger);
    kastenNach(CheckBoxDisplay, werte_.CheckBoxDisplay);
    kastenNach(CheckBoxHhenanpassung1, werte_.CheckBoxHhenanpassung1);
    kastenNach(CheckBoxSchoner, werte_.CheckBoxSchoner);
    kastenNach(CheckBoxApruptStopJN, werte_.CheckBoxApruptStopJN);
    kastenNach(CheckBoxPZBBefehlRastet, werte_.CheckBoxPZBBefehlRastet);
    kastenNach(CheckBoxGlockeRastet, werte_.CheckBoxGlockeRastet);

    // The enabling follows the boxes however they change, so that the defaults leave it right too.
    connect(CheckBoxNebel, &QCheckBox::toggled, this, &TFormEinstellungen::NebelSteuerelementeAnpassen);
    connect(CheckBoxNebelAutomatisch, &QCheckBox::toggled, this,
            &TFormEinstellungen::NebelSteuerelementeAnpassen);
    connect(CheckBoxHelligkeit, &QCheckBox::toggled, this,
            [this](bool automatisch) { TrackBarHelligkeit->setEnabled(!automatisch); });

    // The spin box's range keeps the stored value between 0 and 3.
    connect(SpinEditNachkomma, &QSpinBox::valueChanged, this,
            [this](int n) { werte_.SpinEditNachkomma = n; });
    // The handler stores the chosen row's mode number, or -1 when there is no selection. Because
    // WerteZeigen selects by findData, a stored number that no row carries also turns into -1 once
    // the controls are wired.
    connect(ComboBoxDisplay, &QComboBox::currentIndexChanged, this, [this](int eintrag) {
        werte_.ComboBoxDisplay = eintrag < 0 ? -1 : ComboBoxDisplay->itemData(eintrag).toInt();
    });

    // clicked comes only from the user, not from setChecked, so WerteZeigen never raises the
    // frame-rate warning and sets the slider's enabling itself.
    connect(RadioButtonHoechsteBildrate, &QRadioButton::clicked, this,
            &TFormEinstellungen::RadioButtonHoechsteBildrateClick);
    connect(RadioButtonBildrateVorgeben, &QRadioButton::clicked, this,
            &TFormEinstellungen::RadioButtonBildrateVorgebenClick);

    connect(ButtonNebelTag, &QPushButton::clicked, this,
            [this] { farbeWaehlenFuer(PanelNebelTag, werte_.PanelNebelTag); });
    connect(ButtonHimmelTag, &QPushButton::clicked, this,
            [this] { farbeWaehlenFuer(PanelHimmelTag, werte_.PanelHimmelTag); });
    connect(ButtonHimmelNacht, &QPushButton::clicked, this,
            [this] { farbeWaehlenFuer(PanelHimmelNacht, werte_.PanelHimmelNacht); });
    connect(BitBtnFont, &QPushButton::clicked, this, &TFormEinstellungen::BitBtnFontClick);

    // Only the user's choice loads a preset: loading one from code sets the box without coming back here.
    connect(ComboBoxLayout, &QComboBox::activated, this, [this](int auslegung) {
        AuslegungSetzen(auslegung);
        TastenlisteFuellen();
    });

    // OK only accepts, since every change is already in werte_.
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonStandard, &QPushButton::clicked, this, &TFormEinstellungen::ButtonStandardClick);
}

// Resets most values. TrackBarHelligkeit, TrackBarBreitengrad, TrackBarBildrate, CheckBoxSchoner
// and ComboBoxDisplay keep whatever they held. The key assignment is preset 0's, matching
// Tastaturauslegung 0.
void StandardwerteSetzen(Einstellungswerte& werte) {
    werte.CheckBoxHhenanpassung1 = true;
    werte.TrackBarStandardZoom = 11;
    werte.CheckBoxNebel = true;
    werte.CheckBoxNebelAutomatisch = true;
    werte.TrackBarNebel = 5000;
    werte.CheckBoxHelligkeit = true;
    werte.RadioButtonHoechsteBildrate = true;
    werte.PanelNebelTag = 0xFFFFFF;
    werte.PanelHimmelTag = 0xF7CE7B;
    werte.PanelHimmelNacht = 0x141414;
    werte.TrackBarMue = 88;
    werte.TrackBarAusblenden = 3500;
    werte.TrackBarZufallFahrweg = 30;
    werte.TrackBarZeitraffer = 10;
    werte.TrackBarZoom = 40;
    werte.CheckBoxKurvenRunden = true;
    werte.CheckBoxTraegeZeiger = true;
    werte.CheckBoxApruptStopJN = true;
    werte.CheckBoxPZBBefehlRastet = true;
    werte.CheckBoxGlockeRastet = true;
    werte.SpinEditNachkomma = 1;
    werte.BuchfahrplanSchrift = "Tavo standard";
    werte.BuchfahrplanZeichensatz = 0;
    werte.CheckBoxDisplay = false;
    werte.Tastaturauslegung = 0;
    werte.Tastenbelegung = Auslegungen[0];
}

void TFormEinstellungen::ButtonStandardClick() {
    // The defaults go in first and WerteZeigen then shows them; since the controls are wired by
    // now, they write the same values back.
    StandardwerteSetzen(werte_);
    WerteZeigen();
}

void TFormEinstellungen::NebelSteuerelementeAnpassen() {
    // With fog on and automatic fog off, both the automatic box and the slider are enabled. With
    // fog off, both are disabled, whatever the automatic box says.
    const bool nebel = CheckBoxNebel->isChecked();
    CheckBoxNebelAutomatisch->setEnabled(nebel);
    TrackBarNebel->setEnabled(nebel && !CheckBoxNebelAutomatisch->isChecked());
}

void TFormEinstellungen::RadioButtonHoechsteBildrateClick() {
    RadioButtonHoechsteBildrate->setChecked(true);
    // This flag alone tells the two choices apart in werte_; TrackBarBildrate keeps its value
    // either way.
    werte_.RadioButtonHoechsteBildrate = true;
    TrackBarBildrate->setEnabled(false);
}

void TFormEinstellungen::RadioButtonBildrateVorgebenClick() {
    RadioButtonBildrateVorgeben->setChecked(true);
    werte_.RadioButtonHoechsteBildrate = false;
    TrackBarBildrate->setEnabled(true);
    // The warning shows on every click of this button, even when a fixed rate was already chosen.
    meldung("Wenn Sie eine höhere Bildrate einstellen, als Ihr System leisten kann, laufen tatsächliche Zeit "
            "und Simulationszeit auseinander!",
            MessageIcon::Warning);
}

void TFormEinstellungen::farbeWaehlenFuer(QFrame* panel, Einstellungswerte::Farbe& farbe) {
    // The chooser starts at the current colour. Cancelling it leaves both the stored colour and
    // the panel unchanged.
    if (const std::optional<QColor> gewaehlt = farbeWaehlen(alsQColor(farbe))) {
        farbe = alsFarbe(*gewaehlt);
        panelFaerben(panel, farbe);
    }
}

void TFormEinstellungen::BitBtnFontClick() {
    // Only the family is stored back. Size and style picked in the dialog are dropped, and
    // BuchfahrplanZeichensatz is left untouched.
    QFont schrift(text(werte_.BuchfahrplanSchrift));
    if (const std::optional<QFont> gewaehlt = schriftWaehlen(schrift)) {
        werte_.BuchfahrplanSchrift = gewaehlt->family().toStdString();
        StaticTextFont->setText(gewaehlt->family());
    }
}

void TFormEinstellungen::BildschirmModiFuellen(const std::vector<Bildschirmmodus>& modi) {
    // Each row's data is the mode's number, so WerteZeigen can find a row by number with findData.
    for (const Bildschirmmodus& modus : modi)
        ComboBoxDisplay->addItem(text(BildschirmmodusText(modus)), modus.nummer);
}

void TFormEinstellungen::AuslegungSetzen(int auslegung) {
    // Numbers outside the presets, including the -1 a combo box gives with no selection, change
    // nothing.
    if (auslegung < 0 || auslegung >= AuslegungAnzahl)
        return;
    werte_.Tastaturauslegung = auslegung;
    werte_.Tastenbelegung = Auslegungen[std::size_t(auslegung)];
    // Setting the index from code does not fire activated, so this call does not come back through
    // the combo box connection.
    ComboBoxLayout->setCurrentIndex(auslegung);
}

void TFormEinstellungen::TastenzeileSchreiben(int zeile) {
    ListBox1->item(zeile)->setText(
        text(Tastenzeile(zeile, werte_.Tastenbelegung[std::size_t(zeile)], werte_.Tastaturauslegung)));
}

void TFormEinstellungen::TastenlisteFuellen() {
    for (int zeile = 0; zeile < BefehlAnzahl; ++zeile)
        TastenzeileSchreiben(zeile);
}

bool TFormEinstellungen::TasteZuweisen(const QKeyEvent& event) {
    // With no row selected the key is not taken. The false result lets the list handle it as
    // usual, so the arrow keys still move the selection.
    const int zeile = ListBox1->currentRow();
    if (zeile < 0)
        return false;
    const std::uint16_t code = VirtuellerTastencode(event);
    // A code of 0, a code above 255 that does not fit the byte-sized table, or a code TastenName
    // cannot name is refused. The refusal beeps but still consumes the key: a code of 300 beeps
    // and leaves the row as it was.
    if (code == 0 || code > 255 || TastenName(code).empty()) {
        QApplication::beep();
        return true;
    }
    // Only this row's entry changes. No other row is checked, so two commands may end up on the
    // same key.
    werte_.Tastenbelegung[std::size_t(zeile)] = std::uint8_t(code);
    TastenzeileSchreiben(zeile);
    return true;
}

// Every key pressed in the key list is a key to assign, the arrow keys included.
bool TFormEinstellungen::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt == ListBox1 && event->type() == QEvent::KeyPress)
        return TasteZuweisen(static_cast<const QKeyEvent&>(*event));
    return QDialog::eventFilter(objekt, event);
}

void TFormEinstellungen::bildAngezeigt(const Bildanzeigen&) {
    // Called for each shown picture. While the dialog is open it brings the controls in step with
    // werte_ as changed elsewhere; while the dialog is hidden it does nothing.
    if (isVisible())
        WerteZeigen();
}

void TFormEinstellungen::WerteZeigen() {
    // Once the controls are wired, each setter here also fires its connection and writes back into
    // werte_, though a checkbox set to its current state fires nothing.
    TrackBarAusblenden->setValue(werte_.TrackBarAusblenden);
    CheckBoxNebel->setChecked(werte_.CheckBoxNebel);
    CheckBoxNebelAutomatisch->setChecked(werte_.CheckBoxNebelAutomatisch);
    TrackBarNebel->setValue(werte_.TrackBarNebel);
    panelFaerben(PanelNebelTag, werte_.PanelNebelTag);
    panelFaerben(PanelHimmelTag, werte_.PanelHimmelTag);
    panelFaerben(PanelHimmelNacht, werte_.PanelHimmelNacht);
    CheckBoxHelligkeit->setChecked(werte_.CheckBoxHelligkeit);
    TrackBarHelligkeit->setValue(werte_.TrackBarHelligkeit);
    TrackBarBreitengrad->setValue(werte_.TrackBarBreitengrad);
    TrackBarStandardZoom->setValue(werte_.TrackBarStandardZoom);
    CheckBoxKurvenRunden->setChecked(werte_.CheckBoxKurvenRunden);
    CheckBoxTraegeZeiger->setChecked(werte_.CheckBoxTraegeZeiger);
    SpinEditNachkomma->setValue(werte_.SpinEditNachkomma);
    StaticTextFont->setText(text(werte_.BuchfahrplanSchrift));
    CheckBoxDisplay->setChecked(werte_.CheckBoxDisplay);
    // findData gives -1 for a mode number that no row carries, which leaves no row selected.
    ComboBoxDisplay->setCurrentIndex(ComboBoxDisplay->findData(werte_.ComboBoxDisplay));
    TrackBarMue->setValue(werte_.TrackBarMue);
    TrackBarZufallFahrweg->setValue(werte_.TrackBarZufallFahrweg);
    (werte_.RadioButtonHoechsteBildrate ? RadioButtonHoechsteBildrate : RadioButtonBildrateVorgeben)
        ->setChecked(true);
    // The radio pair unchecks each other through their shared group box. The slider's enabling is
    // set here because clicked does not fire for setChecked.
    TrackBarBildrate->setEnabled(!werte_.RadioButtonHoechsteBildrate);
    TrackBarBildrate->setValue(werte_.TrackBarBildrate);
    TrackBarZeitraffer->setValue(werte_.TrackBarZeitraffer);
    TrackBarZoom->setValue(werte_.TrackBarZoom);
    CheckBoxHhenanpassung1->setChecked(werte_.CheckBoxHhenanpassung1);
    CheckBoxSchoner->setChecked(werte_.CheckBoxSchoner);
    CheckBoxApruptStopJN->setChecked(werte_.CheckBoxApruptStopJN);
    CheckBoxPZBBefehlRastet->setChecked(werte_.CheckBoxPZBBefehlRastet);
    CheckBoxGlockeRastet->setChecked(werte_.CheckBoxGlockeRastet);
    ComboBoxLayout->setCurrentIndex(werte_.Tastaturauslegung);
    TastenlisteFuellen();
    // Called directly because toggled fires only on a change, and not at all before verbinden. The
    // same holds for the brightness slider's enabling on the next line.
    NebelSteuerelementeAnpassen();
    TrackBarHelligkeit->setEnabled(!werte_.CheckBoxHelligkeit);
    // The captions are written last, from the sliders' new positions; in the constructor no
    // valueChanged connection exists yet to write them.
    beschriftungenSchreiben();
}

// The labels, hints and the radio caption follow the sliders' positions, those the frame sets included.
void TFormEinstellungen::beschriftungenSchreiben() {
    TrackBarNebel->setToolTip(QStringLiteral("Sichtweite: ") + zahl(TrackBarNebel->value()) +
                              QStringLiteral(" m"));
    // The latitude's own position, also when the zoom slider changed.
    TrackBarBreitengrad->setToolTip(QStringLiteral("Breitengrad: ") + zahl(TrackBarBreitengrad->value()) +
                                    QStringLiteral(" °"));
    // A position of 88 gives 0.88 x 0.4 = 0.352, written in fixed form with 2 as the digits
    // argument and the simulation's decimal separator.
    LabelMue->setText(QStringLiteral("Reibbeiwert Rad/Schiene (") +
                      text(FloatToStrF(TrackBarMue->value() / 100.0 * 0.4, FloatFormat::Fixed, 15, 2,
                                       simulation_.Dezimaltrenner)) +
                      QStringLiteral(")"));
    LabelZufall->setText(QStringLiteral("Zufall bei Fahrstraßenstellung (") +
                         zahl(TrackBarZufallFahrweg->value()) + QStringLiteral("/100)"));
    Label14->setText(QStringLiteral("Ausblenden entfernter Objekte (") + zahl(TrackBarAusblenden->value()) +
                     QStringLiteral(" m)"));
    LabelZeitraffer->setText(QStringLiteral("Faktor Zeitraffer (") + zahl(TrackBarZeitraffer->value()) +
                             QStringLiteral(")"));
    LabelZoom->setText(QStringLiteral("Abstand bei Signal-Zoom (") + zahl(TrackBarZoom->value()) +
                       QStringLiteral(" m)"));
    // The fixed-rate caption carries the slider's value even while the slider is disabled.
    RadioButtonBildrateVorgeben->setText(QStringLiteral("Bildrate vorgeben (") +
                                         zahl(TrackBarBildrate->value()) + QStringLiteral(" Bilder/sec)"));
}

} // namespace tavo

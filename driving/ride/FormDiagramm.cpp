/*
 * Draws a rated ride's recorded curve as one of three diagrams and shows its evaluation figures in
 * a two-page dialog. TFahrtDiagramm holds a pointer to the dialog's curve vector plus the range,
 * the diagram type and the visibility flags, and paints axes, grid, curves and driving-error marks
 * from them. The dialog's Zeichnen is the single path from its controls into the diagram. It
 * copies type and visibility across, and while Auto is on it writes the computed range into the
 * edit boxes. It then reads all four edit boxes back into bereich_ and hands that range over.
 * BewertungBerechnen fills the evaluation, and done empties the curve when the dialog closes.
 */
#include "driving/ride/FormDiagramm.h"

#include "driving/ride/Bewertungstexte.h"
#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/UserDialogs.h"
#include "widgets/Fensterlayout.h"
#include "widgets/TextGedreht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <limits>

namespace tavo {
namespace {

// The plot area's design margins: room for the value labels at the left and the axis labels below.
constexpr int kRandLinks = 20;
// These are minimums only: Zeichenflaeche widens the left, top and bottom margins to fit the font
// and the grid labels.
constexpr int kRandRechts = 15;
constexpr int kRandUnten = 15;
constexpr int kRandOben = 1;

// Curve numbers: what KurveZeichnen draws.
constexpr int kKurveWeg = 0;
// The same numbers index kKurvenFarben and select the value in kurvenWert; 2, 4 and 5 are used
// there by number.
constexpr int kKurveGeschwindigkeit = 1;
constexpr int kKurveSignal = 3;
constexpr int kKurveFahrplan = 6;

// Seven colours for curves 0 to 6. The list entries take the colour at their index plus one,
// matching the curve each entry draws.
const QColor kKurvenFarben[] = {Qt::black,           Qt::black,         QColor(0, 0, 255), QColor(255, 0, 0),
                                QColor(0, 255, 255), QColor(0, 255, 0), QColor(0, 0, 255)};
const QColor kSilber(192, 192, 192);
const QColor kRot(255, 0, 0);
const QColor kGruen(0, 128, 0);

// List entry 0 is the driven curve (1, or 0 in "Weg über Zeit"); entries 1 to 4 are curves 2 to 5,
// and entry 5 is curve 6.
const char* const kKurvenNamen[kKurvenAnzahl] = {
    "Gefahrene Geschwindigkeit", "zul. Höchstgeschwindigkeit", "Signalgeschwindigkeit",
    "LZB-Sollgeschwindigkeit",   "PZB-Überwachungsskurven",    "Fahrplan Weg-Zeit-Trasse (nur Reisezug)"};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

double kurvenWert(const TKurvenElement& e, int kurve) {
    switch (kurve) {
    case 0:
    // Curve 6, the timetable path, plots distance like curve 0 but against Ereigniszeit. The
    // default case covers curve 5.
    case 6:
        return e.Weg;
    case 1:
        return e.Geschwindigkeit;
    case 2:
        return e.ErlaubteGeschwindigkeit;
    case 3:
        return e.SignalGeschwindigkeit;
    case 4:
        return e.LZBSollgeschwindigkeit;
    default:
        return e.PZBGeschwindigkeit;
    }
}

// "h:nn"; a time far beyond a day, which a damaged record may hold, still reads as a number of hours
// without passing through an integer that cannot hold it.
std::string uhrzeit(double sekunden) {
    // E.g. 3725 s: 62 minutes, nn 2, 1 hour, so "1:02". Adding 60 to a negative remainder keeps nn
    // between 0 and 59 for times before 0.
    const double minuten = std::floor(sekunden / 60);
    double nn = std::fmod(minuten, 60);
    if (nn < 0)
        nn += 60;
    return FloatToStrF((minuten - nn) / 60, FloatFormat::Fixed, 15, 0) + (nn < 10 ? ":0" : ":") +
           IntToStr(static_cast<std::int64_t>(nn));
}

// The end of a range that has none of its own. Far from 0 a unit is lost in the rounding; the next number
// above is not, and the range keeps a width to divide by.
double darueber(double wert) {
    // E.g. 5 gives 6, but at 1e17 adding 1 leaves the value unchanged, so the next representable
    // double is taken instead.
    const double plusEins = wert + 1;
    return plusEins > wert ? plusEins : std::nextafter(wert, std::numeric_limits<double>::infinity());
}

std::string zahl(double wert, int nachkomma, char trenner) {
    return FloatToStrF(wert, FloatFormat::Fixed, 15, nachkomma, trenner);
}

// A line of text under the plot area, with a pixel above it.
int textzeile(const QFontMetrics& fm) {
    return fm.ascent() + fm.descent() + 1;
}

} // namespace

TFahrtDiagramm::TFahrtDiagramm(QWidget* parent) : TZoomflaeche(parent) {
    setMinimumSize(300, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double TFahrtDiagramm::xWert(const TKurvenElement& e) const {
    return typ_ == DiagrammTyp::GeschwindigkeitUeberWeg ? e.Weg : e.Uhrzeit;
}

TFahrtDiagramm::Gitter TFahrtDiagramm::gitter() const {
    // A round step that gives between two and ten lines over the range.
    const double spanne = bereich_.ymax - bereich_.ymin;
    // E.g. a span of 33: power 10, 3.3 ≤ 5, step 5, 0 decimals. A span of 0.8: trunc(−0.097) is 0,
    // power 1, step 0.2, decimals round(|−0.699 − 0.5|) = 1.
    const double zehnerpotenz = std::pow(10.0, std::trunc(std::log10(spanne)));
    double schritt = zehnerpotenz;
    if (spanne / zehnerpotenz <= 2)
        schritt = 0.2 * zehnerpotenz;
    else if (spanne / zehnerpotenz <= 5)
        schritt = 0.5 * zehnerpotenz;
    return {schritt, schritt >= 1 ? 0 : static_cast<int>(Round(std::abs(std::log10(schritt) - 0.5)))};
}

QRect TFahrtDiagramm::Zeichenflaeche(QSize groesse) const {
    const QFontMetrics fm = fontMetrics();
    int links = kRandLinks;
    // The grid's labels stand left of the area, the widest being one of the range's ends.
    if (kurve_ != nullptr && typ_ != DiagrammTyp::WegUeberZeit) {
        const int nachkomma = gitter().nachkomma;
        for (const double ende : {bereich_.ymin, bereich_.ymax})
            links = std::max(links, fm.horizontalAdvance(q(zahl(ende, nachkomma, dezimaltrenner_))) + 3);
    }
    // The top line's label is centred on it. Below the area the marks' distances and times take a line,
    // and the axis' name one under it: a number at the axis' end would run into the name beside it.
    const int oben = std::max(kRandOben, fm.height() / 2 + 1);
    // Two text lines plus a pixel, or the fixed margin if it is larger.
    const int unten = std::max(kRandUnten, 2 * textzeile(fm) + 1);
    return QRect(QPoint(links, oben), QPoint(groesse.width() - kRandRechts, groesse.height() - unten));
}

QPointF TFahrtDiagramm::punkt(double x, double y, QSize groesse) const {
    // The area's edges are both its own: it spans from the one to the other.
    const QRect flaeche = Zeichenflaeche(groesse);
    const double breite = flaeche.right() - flaeche.left();
    const double hoehe = flaeche.bottom() - flaeche.top();
    const double px = (x - bereich_.xmin) / (bereich_.xmax - bereich_.xmin) * breite + flaeche.left();
    const double py = flaeche.bottom() - (y - bereich_.ymin) / (bereich_.ymax - bereich_.ymin) * hoehe;
    // Rounded to whole pixels so that lines and marks land on pixel edges.
    return QPointF(std::round(px), std::round(py));
}

std::optional<TDiagrammBereich> TFahrtDiagramm::BereichErmitteln() const {
    // No curve, or no visible point with a value, gives no range, and the caller keeps the range
    // it has.
    if (kurve_ == nullptr)
        return std::nullopt;
    std::optional<TDiagrammBereich> b;
    const auto nehmen = [&b](double x, double y) {
        if (!b) {
            b = TDiagrammBereich{x, x, y, y};
            return;
        }
        b->xmin = std::min(b->xmin, x);
        b->xmax = std::max(b->xmax, x);
        b->ymin = std::min(b->ymin, y);
        b->ymax = std::max(b->ymax, y);
    };
    // In "Weg über Zeit" only entry 0, the distance, sets the range; the timetable path, entry 5,
    // never widens it.
    const bool wegUeberZeit = typ_ == DiagrammTyp::WegUeberZeit;
    for (const TKurvenElement& e : *kurve_) {
        const double x = xWert(e);
        if (sichtbar_[0])
            nehmen(x, wegUeberZeit ? e.Weg : e.Geschwindigkeit);
        for (int eintrag = 1; eintrag <= 4 && !wegUeberZeit; ++eintrag) {
            const double y = kurvenWert(e, eintrag + 1);
            // -1 stands for no limit: it is not drawn, so it must not widen the range either.
            if (sichtbar_[eintrag] && y != -1)
                nehmen(x, y);
        }
    }
    // A single point, or a flat curve, would give a width of 0 and a division by zero in punkt.
    if (b) {
        if (b->xmax <= b->xmin)
            b->xmax = darueber(b->xmin);
        if (b->ymax <= b->ymin)
            b->ymax = darueber(b->ymin);
    }
    return b;
}

void TFahrtDiagramm::AchsenZeichnen(QPainter& p, QSize groesse) const {
    const QRect flaeche = Zeichenflaeche(groesse);
    const int links = flaeche.left();
    const int oben = flaeche.top();
    const int rechts = flaeche.right();
    const int unten = flaeche.bottom();
    p.setPen(kSilber);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(links, oben), QPoint(rechts, unten)));
    const QString achse =
        typ_ == DiagrammTyp::GeschwindigkeitUeberWeg ? QStringLiteral("km") : QStringLiteral("Zeit");
    const QFontMetrics fm = p.fontMetrics();
    // The baseline of the first text line under the area; the axis name goes one line lower at the
    // right end.
    const int zahlenzeile = unten + 1 + fm.ascent();
    p.drawText(QPointF(rechts - fm.horizontalAdvance(achse), zahlenzeile + textzeile(fm)), achse);
    if (kurve_ == nullptr)
        return;

    const auto senkrecht = [&](double x, const std::string& unterschrift, const std::string& text) {
        // Only the x coordinate is used; y 0 is a placeholder for punkt.
        const double px = punkt(x, 0, groesse).x();
        // Marks outside the current x range are skipped rather than clipped, so their labels do
        // not pile up at the edges.
        if (px < links || px > rechts)
            return;
        p.drawLine(QPointF(px, oben), QPointF(px, unten));
        // A number at the axis' end, wider than the margin, keeps within the surface.
        const QString wert = q(unterschrift);
        // The value is set 8 pixels left of its line, but pulled back so that its right end stays
        // a pixel inside the surface.
        p.drawText(QPointF(std::min(px - 8, groesse.width() - fm.horizontalAdvance(wert) - 1.0), zahlenzeile),
                   wert);
        // Left of its line, but a line at the area's left edge keeps its text inside, off the speed
        // axis' numbers.
        TextGedreht(p, QPointF(std::max(px - 2, links + 1.0 + p.fontMetrics().ascent()), unten - 4), 900,
                    q(text));
    };
    for (const TKurvenElement& e : *kurve_) {
        switch (typ_) {
        case DiagrammTyp::GeschwindigkeitUeberWeg:
            // Texts containing '@' get no mark in the distance and path diagrams; the time diagram
            // marks every text.
            if (!e.Text.empty() && e.Text.find('@') == std::string::npos)
                senkrecht(e.Weg, zahl(e.Weg, 1, dezimaltrenner_), AnzeigeText(e.Text));
            break;
        case DiagrammTyp::GeschwindigkeitUeberZeit:
            if (!e.Text.empty())
                senkrecht(e.Uhrzeit, uhrzeit(e.Uhrzeit), AnzeigeText(e.Text));
            break;
        case DiagrammTyp::WegUeberZeit:
            // In the path diagram each event time gets a vertical line labelled with its time, and
            // place texts become horizontal lines at their distance.
            if (e.Ereigniszeit > 0)
                senkrecht(e.Ereigniszeit, "", uhrzeit(e.Ereigniszeit));
            if (!e.Text.empty() && e.Text.find('@') == std::string::npos) {
                const double py = punkt(0, e.Weg, groesse).y();
                if (py >= oben && py <= unten) {
                    p.drawLine(QPointF(links, py), QPointF(rechts, py));
                    p.drawText(QPointF(links + 2, py - 2), q(AnzeigeText(e.Text)));
                }
            }
            break;
        }
    }
    // The path diagram has no value grid, matching Zeichenflaeche, which reserves no label width
    // for it.
    if (typ_ == DiagrammTyp::WegUeberZeit)
        return;

    const Gitter raster = gitter();
    const double schritt = raster.schritt;
    const int nachkomma = raster.nachkomma;
    const int zeilenhoehe = p.fontMetrics().height();
    const auto linie = [&](double y) {
        const double py = punkt(0, y, groesse).y();
        if (py < oben || py > unten)
            return false;
        p.drawLine(QPointF(links, py), QPointF(rechts, py));
        p.drawText(QRectF(0, py - zeilenhoehe / 2.0, links - 1, zeilenhoehe),
                   Qt::AlignRight | Qt::AlignVCenter, q(zahl(y, nachkomma, dezimaltrenner_)));
        return true;
    };
    // From 0 outwards; a range far from 0 starts at the first line inside it. A range narrower than its
    // distance from 0 can resolve has a step that no longer moves the line: the count ends it.
    constexpr int kHoechstensLinien = 12;
    // E.g. 0 to 110 with step 20: the upper loop draws 0, 20 … 100. The lower loop starts at
    // min(−20, 100) = −20, which is below 0, so nothing more is drawn.
    const double erste = std::ceil(bereich_.ymin / schritt) * schritt;
    int n = 0;
    for (double y = std::max(0.0, erste); y <= bereich_.ymax && n < kHoechstensLinien; y += schritt, ++n)
        linie(y);
    n = 0;
    for (double y = std::min(-schritt, std::floor(bereich_.ymax / schritt) * schritt);
         y >= bereich_.ymin && n < kHoechstensLinien; y -= schritt, ++n)
        linie(y);
}

void TFahrtDiagramm::KurveZeichnen(QPainter& p, QSize groesse, int kurve) const {
    QPen stift(kKurvenFarben[kurve]);
    // The driven and signal curves are drawn 2 pixels wide, the rest 1.
    stift.setWidth(kurve == kKurveWeg || kurve == kKurveGeschwindigkeit || kurve == kKurveSignal ? 2 : 1);
    p.setPen(stift);
    std::optional<QPointF> vorher;
    for (const TKurvenElement& e : *kurve_) {
        // The timetable path uses the event time whatever the diagram type, and points without a
        // positive time are left out.
        const double x = kurve == kKurveFahrplan ? e.Ereigniszeit : xWert(e);
        if (kurve == kKurveFahrplan && x <= 0)
            continue;
        const double y = kurvenWert(e, kurve);
        // A −1 value breaks the line, and the next valid point starts a new segment.
        if (y == -1) {
            vorher.reset();
            continue;
        }
        const QPointF hier = punkt(x, y, groesse);
        if (vorher)
            p.drawLine(*vorher, hier);
        vorher = hier;
    }
}

void TFahrtDiagramm::FehlerZeichnen(QPainter& p, QSize groesse) const {
    // Error marks sit on the driven curve: distance in the path diagram, speed in the others.
    const int kurve = typ_ == DiagrammTyp::WegUeberZeit ? kKurveWeg : kKurveGeschwindigkeit;
    for (const TKurvenElement& e : *kurve_) {
        // Only kinds 1 to kFehlerArten are driving errors; other values in Art mark none.
        if (e.Art < 1 || e.Art > kFehlerArten)
            continue;
        const bool sicher = FehlerSicherheitsgefaehrdend(e.Art);
        if (sicher ? !fehlerSicher_ : !fehlerSonstige_)
            continue;
        p.setPen(sicher ? kRot : kGruen);
        const QPointF m = punkt(xWert(e), kurvenWert(e, kurve), groesse);
        p.drawLine(m + QPointF(-4, -4), m + QPointF(4, 4));
        p.drawLine(m + QPointF(-4, 4), m + QPointF(4, -4));
        // The message is written vertically, up and left of the cross.
        TextGedreht(p, m + QPointF(-8, -6), 900, q(e.Meldung));
    }
}

void TFahrtDiagramm::paint(QPainter& p, QSize groesse) const {
    // The margins are measured in the surface's font, on whatever device the diagram is drawn.
    p.setFont(font());
    p.fillRect(QRect(QPoint(0, 0), groesse), Qt::white);
    AchsenZeichnen(p, groesse);
    if (kurve_ != nullptr) {
        p.save();
        // Curves and marks are clipped to the plot area; the axes and their labels were drawn
        // before, outside the clip.
        p.setClipRect(Zeichenflaeche(groesse));
        const bool wegUeberZeit = typ_ == DiagrammTyp::WegUeberZeit;
        if (sichtbar_[0])
            KurveZeichnen(p, groesse, wegUeberZeit ? kKurveWeg : kKurveGeschwindigkeit);
        for (int eintrag = 1; eintrag <= 4 && !wegUeberZeit; ++eintrag)
            if (sichtbar_[eintrag])
                KurveZeichnen(p, groesse, eintrag + 1);
        if (sichtbar_[5] && wegUeberZeit)
            KurveZeichnen(p, groesse, kKurveFahrplan);
        if (sichtbar_[0])
            FehlerZeichnen(p, groesse);
        p.restore();
    }
    BandZeichnen(p, groesse.height() - 1);
}

void TFahrtDiagramm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, size());
}

TFormDiagramm::TFormDiagramm(const TSimulation& simulation, QWidget* parent)
    : QDialog(parent), simulation_(simulation) {
    seiten_ = new QTabWidget(this);
    seiten_->addTab(grafikSeite(), QStringLiteral("Grafischer Fahrtverlauf"));
    seiten_->addTab(bewertungSeite(), QStringLiteral("Bewertung"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(seiten_);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(seiten_, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == 0)
            Zeichnen();
    });
    resize(760, 560);
    // Writes the initial range into all four edit boxes, so that the first Zeichnen reads numbers.
    BereichSchreiben(bereich_, true, true);
}

QWidget* TFormDiagramm::grafikSeite() {
    auto* seite = new QWidget;
    LabelGrafik = new TFahrtDiagramm(seite);
    // The diagram points at the dialog's own curve vector; FahrtBewerten refills it and done
    // empties it, and the pointer stays valid throughout.
    LabelGrafik->setKurve(&bewertung_.Kurve);
    connect(LabelGrafik, &TFahrtDiagramm::bandGezogen, this, &TFormDiagramm::Zoomen);

    ComboBoxTyp = new QComboBox(seite);
    ComboBoxTyp->addItems({QStringLiteral("Geschwindigkeit über Weg"),
                           QStringLiteral("Geschwindigkeit über Zeit"), QStringLiteral("Weg über Zeit")});
    // The combo box's item order must match DiagrammTyp's values, since Zeichnen casts the index
    // directly.
    connect(ComboBoxTyp, &QComboBox::currentIndexChanged, this, &TFormDiagramm::Zeichnen);

    CheckListBox1 = new QListWidget(seite);
    for (int i = 0; i < kKurvenAnzahl; ++i) {
        auto* eintrag = new QListWidgetItem(QString::fromUtf8(kKurvenNamen[i]), CheckListBox1);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Checked);
        eintrag->setForeground(kKurvenFarben[i + 1]);
    }
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TFormDiagramm::Zeichnen);

    // Typing in a box clears the Auto box of its axis, so the next Zeichnen keeps the typed value
    // instead of overwriting it.
    const auto edit = [&](QCheckBox*& auto_) {
        auto* e = new QLineEdit(seite);
        // Lets eventFilter redraw when the box loses focus.
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [&auto_] { auto_->setChecked(false); });
        connect(e, &QLineEdit::returnPressed, this, &TFormDiagramm::Zeichnen);
        return e;
    };
    // The ranges follow the ride until the user sets one: a ride of a few kilometres would otherwise be
    // a line at the edge of the first 100 km.
    const auto autoBox = [&] {
        auto* box = new QCheckBox(QStringLiteral("Auto"), seite);
        box->setToolTip(QStringLiteral("Automatische Skalierung"));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &TFormDiagramm::Zeichnen);
        return box;
    };
    CheckBoxAutox = autoBox();
    CheckBoxAutoy = autoBox();
    Editxmin = edit(CheckBoxAutox);
    Editxmax = edit(CheckBoxAutox);
    Editymin = edit(CheckBoxAutoy);
    Editymax = edit(CheckBoxAutoy);

    // The arrows move the x range back and forward by most of its width.
    SpeedButton1 = Verschiebeknopf(seite, "◀", [this] { Verschieben(-1); });
    SpeedButton2 = Verschiebeknopf(seite, "▶", [this] { Verschieben(1); });

    auto* fehler = new QGroupBox(QStringLiteral("Fahrfehler"), seite);
    CheckBoxFehler1 = new QCheckBox(QStringLiteral("sicherheitsgefährdend"), fehler);
    CheckBoxFehler2 = new QCheckBox(QStringLiteral("sonstige"), fehler);
    for (QCheckBox* box : {CheckBoxFehler1, CheckBoxFehler2}) {
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &TFormDiagramm::Zeichnen);
    }
    auto* fehlerLayout = new QVBoxLayout(fehler);
    fehlerLayout->addWidget(CheckBoxFehler1);
    fehlerLayout->addWidget(CheckBoxFehler2);

    auto* achsen = new QGridLayout;
    achsen->addWidget(new QLabel(QStringLiteral("x:"), seite), 0, 0);
    achsen->addWidget(Editxmin, 0, 1);
    achsen->addWidget(Editxmax, 0, 2);
    achsen->addWidget(CheckBoxAutox, 0, 3);
    achsen->addWidget(new QLabel(QStringLiteral("y:"), seite), 1, 0);
    achsen->addWidget(Editymin, 1, 1);
    achsen->addWidget(Editymax, 1, 2);
    achsen->addWidget(CheckBoxAutoy, 1, 3);
    achsen->addWidget(SpeedButton1, 2, 1);
    achsen->addWidget(SpeedButton2, 2, 2);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ComboBoxTyp);
    rechts->addWidget(CheckListBox1);
    rechts->addLayout(achsen);
    rechts->addWidget(fehler);
    auto* layout = new QHBoxLayout(seite);
    layout->addWidget(LabelGrafik, 1);
    layout->addLayout(rechts);
    return seite;
}

QWidget* TFormDiagramm::bewertungSeite() {
    auto* seite = new QWidget;
    // One row per kind of driving error: the count in column 0 and the kind's text in column 1.
    StringGridErgebnis = new QTableWidget(kFehlerArten, 2, seite);
    StringGridErgebnis->horizontalHeader()->hide();
    StringGridErgebnis->verticalHeader()->hide();
    StringGridErgebnis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridErgebnis->horizontalHeader()->setStretchLastSection(true);

    const auto label = [seite](const char* text = "") { return new QLabel(QString::fromUtf8(text), seite); };
    LabelErgebnis = label();
    QFont gross = LabelErgebnis->font();
    gross.setBold(true);
    gross.setPointSize(gross.pointSize() * 2);
    LabelErgebnis->setFont(gross);
    LabelGeschwUeberschr = label();
    LabelEnergie = label();
    LabelkWh = label();
    LabelDiesel = label();
    LabelKohle = label();
    LabelSollEnergie = label("Soll-Energieverbrauch:");
    Label3 = label("Abzug Energieverbrauch:");
    LabelEnergieverbrauch = label();
    LabelVerspaetungD = label();
    LabelVerspaetungS = label();
    LabelAutopilot = label("Autopilot benutzt");
    LabelSchummel = label("Schummelfenster benutzt");
    LabelNichtZuEnde = label("Fahrtziel nicht erreicht");
    LabelAnfaenger = label();

    auto* werte = new QGridLayout;
    int zeile = 0;
    const auto reihe = [&](const char* beschriftung, std::initializer_list<QWidget*> felder) {
        werte->addWidget(label(beschriftung), zeile, 0);
        int spalte = 1;
        for (QWidget* feld : felder)
            werte->addWidget(feld, zeile, spalte++);
        ++zeile;
    };
    reihe("Ergebnis", {LabelErgebnis});
    reihe("Abzug vMax-Überschreitung:", {LabelGeschwUeberschr});
    reihe("Energieverbrauch", {LabelEnergie, LabelkWh});
    reihe("", {LabelDiesel, LabelKohle});
    werte->addWidget(Label3, zeile, 0);
    werte->addWidget(LabelEnergieverbrauch, zeile, 1);
    werte->addWidget(LabelSollEnergie, zeile++, 2);
    reihe("Verspätung (Durchschnitt)", {LabelVerspaetungD});
    reihe("Verspätung (Summe)", {LabelVerspaetungS});
    for (QLabel* hinweis : {LabelAutopilot, LabelSchummel, LabelNichtZuEnde, LabelAnfaenger})
        werte->addWidget(hinweis, zeile++, 0, 1, 3);

    auto* layout = new QHBoxLayout(seite);
    layout->addWidget(StringGridErgebnis, 1);
    layout->addLayout(werte, 1);
    return seite;
}

bool TFormDiagramm::BewertungBerechnen() {
    // Every evaluation opens its diagrams on its own ride's range, whatever the last one was left at: a
    // fixed range would show nothing of a ride's times of day.
    for (QCheckBox* automatisch : {CheckBoxAutox, CheckBoxAutoy}) {
        // Blocked, so that ticking the boxes does not redraw from the old evaluation before
        // FahrtBewerten has run.
        const QSignalBlocker still(automatisch);
        automatisch->setChecked(true);
    }
    bool gelesen = true;
    try {
        FahrtBewerten(simulation_.Programmverzeichnis, bewertung_);
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
        gelesen = false;
    }
    BewertungZeigen();
    return gelesen;
}

void TFormDiagramm::BewertungZeigen() {
    const TFahrtBewertung& b = bewertung_;
    setWindowTitle(q("Ergebnis: " + b.Zug));
    for (int zeile = 0; zeile < kFehlerArten; ++zeile) {
        StringGridErgebnis->setItem(zeile, 0, new QTableWidgetItem(QString::number(b.Fehler[zeile])));
        StringGridErgebnis->setItem(zeile, 1,
                                    new QTableWidgetItem(QString::fromUtf8(FehlerArten[zeile].Text)));
    }
    SpaltenAnpassen(*StringGridErgebnis, {40});
    LabelSchummel->setVisible(b.Schummel);
    LabelAutopilot->setVisible(b.Autopilot);
    // The unfinished-ride and level notices appear only for a complete evaluation.
    LabelNichtZuEnde->setVisible(b.Vollstaendig && b.NichtZuEnde);
    LabelAnfaenger->setVisible(b.Vollstaendig && b.Stufe != 0);
    LabelAnfaenger->setText(b.Stufe == 2   ? QStringLiteral("Anfänger-Modus    -50%")
                            : b.Stufe == 1 ? QStringLiteral("Fortgeschritten-Modus    -20%")
                                           : QString());

    const char trenner = simulation_.Dezimaltrenner;
    const auto prozent = [trenner](double wert) { return q(AbzugText(wert, trenner)); };
    // The energy deduction applies only to a complete evaluation with a target consumption other
    // than 0; otherwise its three labels are greyed out.
    const bool energie = b.Vollstaendig && b.SollEnergie != 0;
    for (QLabel* feld : {Label3, LabelEnergieverbrauch, LabelSollEnergie})
        feld->setEnabled(energie);
    // An incomplete evaluation shows no figures; the error table and the notices above are still
    // filled.
    if (!b.Vollstaendig) {
        for (QLabel* feld : {LabelErgebnis, LabelGeschwUeberschr, LabelEnergie, LabelkWh, LabelDiesel,
                             LabelKohle, LabelEnergieverbrauch, LabelVerspaetungD, LabelVerspaetungS})
            feld->clear();
    } else {
        LabelGeschwUeberschr->setText(prozent(b.AbzugGeschwindigkeit));
        LabelSollEnergie->setText(q("(Soll-Energieverbrauch: " + b.SollEnergieText + " MJ)"));
        LabelEnergieverbrauch->setText(prozent(b.AbzugEnergie));
        LabelEnergie->setText(q(FloatToStr(b.Energie, simulation_.Dezimaltrenner) + " MJ"));
        // 3.6 MJ make one kWh; the other equivalents divide by the factors shown here.
        LabelkWh->setText(q("(" + GerundeteZahl(b.Energie / 3.6, trenner) + " kWh Strom)"));
        LabelDiesel->setText(q("(" + GerundeteZahl(b.Energie / 30, trenner) + " Liter Diesel)"));
        LabelKohle->setText(q("(" + GerundeteZahl(b.Energie / 33, trenner) + " kg Kohle)"));
        LabelVerspaetungD->setText(q(GerundeteZahl(b.DurchschnittlicheVerspaetung(), trenner) + " min"));
        LabelVerspaetungS->setText(q(GerundeteZahl(b.VerspaetungsSumme, trenner) + " min"));
        LabelErgebnis->setText(q(IntToStr(Round(b.Ergebnis)) + " %"));
    }
    Zeichnen();
}

void TFormDiagramm::BereichSchreiben(const TDiagrammBereich& bereich, bool x, bool y) {
    const char trenner = simulation_.Dezimaltrenner;
    const auto schreiben = [trenner](QLineEdit* edit, double wert) {
        edit->setText(q(SingleToStr(wert, trenner)));
    };
    if (x) {
        schreiben(Editxmin, bereich.xmin);
        schreiben(Editxmax, bereich.xmax);
    }
    if (y) {
        schreiben(Editymin, bereich.ymin);
        schreiben(Editymax, bereich.ymax);
    }
}

void TFormDiagramm::Zeichnen() {
    // Every setting is copied into the diagram on each call, so the diagram never holds its own
    // view of the controls.
    const DiagrammTyp typ = static_cast<DiagrammTyp>(ComboBoxTyp->currentIndex());
    std::array<bool, kKurvenAnzahl> sichtbar{};
    for (int i = 0; i < kKurvenAnzahl; ++i)
        sichtbar[i] = CheckListBox1->item(i)->checkState() == Qt::Checked;
    LabelGrafik->setTyp(typ);
    LabelGrafik->setKurvenSichtbar(sichtbar);
    LabelGrafik->setFehlerSichtbar(CheckBoxFehler1->isChecked(), CheckBoxFehler2->isChecked());
    LabelGrafik->setDezimaltrenner(simulation_.Dezimaltrenner);

    if (CheckBoxAutox->isChecked() || CheckBoxAutoy->isChecked()) {
        if (std::optional<TDiagrammBereich> b = LabelGrafik->BereichErmitteln()) {
            // 10 % headroom above the highest value, e.g. 100 becomes 110. Only the axes whose
            // Auto box is ticked are written.
            b->ymax *= 1.1;
            BereichSchreiben(*b, CheckBoxAutox->isChecked(), CheckBoxAutoy->isChecked());
        }
    }
    // Text that is no number keeps the last range: the drawing must not fail on every repaint.
    const char trenner = simulation_.Dezimaltrenner;
    const auto lesen = [trenner](QLineEdit* edit, double& wert) {
        double gelesen = 0;
        if (TryTypedStrToFloat(edit->text().trimmed().toStdString(), gelesen, trenner) &&
            std::isfinite(gelesen))
            wert = gelesen;
    };
    // The edit boxes are the one route into bereich_: the automatic range arrives here only
    // because it was written into them just before.
    lesen(Editxmin, bereich_.xmin);
    lesen(Editxmax, bereich_.xmax);
    lesen(Editymin, bereich_.ymin);
    lesen(Editymax, bereich_.ymax);
    // Guards against typed ranges that are empty or reversed, as BereichErmitteln does for
    // computed ones.
    if (bereich_.xmax <= bereich_.xmin)
        bereich_.xmax = darueber(bereich_.xmin);
    if (bereich_.ymax <= bereich_.ymin)
        bereich_.ymax = darueber(bereich_.ymin);
    LabelGrafik->setBereich(bereich_);
    LabelGrafik->update();
}

void TFormDiagramm::Verschieben(double richtung) {
    // E.g. 0 to 10 moves to 9 to 19 forward, keeping one tenth in view; the y range is unchanged.
    const double weite = 0.9 * (bereich_.xmax - bereich_.xmin);
    TDiagrammBereich b = bereich_;
    b.xmin += richtung * weite;
    b.xmax += richtung * weite;
    // Automatic scaling would put the range straight back.
    CheckBoxAutox->blockSignals(true);
    CheckBoxAutox->setChecked(false);
    CheckBoxAutox->blockSignals(false);
    BereichSchreiben(b, true, false);
    Zeichnen();
}

void TFormDiagramm::Zoomen(int von, int bis) {
    const QRect flaeche = LabelGrafik->Zeichenflaeche(LabelGrafik->size());
    // E.g. an area from pixel 20 to 120 over 0 to 50 is 0.5 per pixel, so a band from 40 to 80
    // gives 10 to 30. A band drawn leftwards ends up reversed and is widened again by Zeichnen.
    const double jePixel = (bereich_.xmax - bereich_.xmin) / (flaeche.right() - flaeche.left());
    TDiagrammBereich b = bereich_;
    b.xmin = bereich_.xmin + jePixel * (von - flaeche.left());
    b.xmax = bereich_.xmin + jePixel * (bis - flaeche.left());
    // As in Verschieben, the automatic x range would otherwise replace the zoomed one.
    CheckBoxAutox->blockSignals(true);
    CheckBoxAutox->setChecked(false);
    CheckBoxAutox->blockSignals(false);
    BereichSchreiben(b, true, false);
    Zeichnen();
}

bool TFormDiagramm::eventFilter(QObject* objekt, QEvent* event) {
    // Leaving an edit box takes its value, as Enter does.
    if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(objekt) != nullptr)
        Zeichnen();
    return QDialog::eventFilter(objekt, event);
}

void TFormDiagramm::showEvent(QShowEvent* event) {
    // Each time it is shown, the dialog opens on the graph page, drawn afresh.
    seiten_->setCurrentIndex(0);
    Zeichnen();
    QDialog::showEvent(event);
}

void TFormDiagramm::done(int ergebnis) {
    // Frees the curve's memory. The diagram still points at the now-empty vector, so any later
    // paint draws no curve.
    bewertung_.Kurve.clear();
    bewertung_.Kurve.shrink_to_fit();
    Geschlossen = true;
    QDialog::done(ergebnis);
}

} // namespace tavo

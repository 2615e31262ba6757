/*
 * Draws the graphic timetable, with distance down the vertical axis, time across, and one polyline
 * for each train. TFormBildfahrplan reads the stations of a bif file in the route folder into
 * stationen_, which the diagram reads through a pointer. Trains come from the source function on
 * every paint. Zeichnen turns the pickers, km fields and check boxes into bereich_ and passes it
 * to the diagram. Ticked auto boxes first fill those controls from BereichErmitteln. Dragging a
 * band zooms in time, the arrow buttons shift the time range, and editing a picker or km field
 * unticks its auto box.
 */
#include "FormBildfahrplan.h"

#include "model/common/StrdOperationen.h"
#include "model/train/Zug.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/DateTime.h"
#include "platform/UserDialogs.h"
#include "widgets/TextGedreht.h"
#include "widgets/Zeitwahl.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavo {

namespace {

// The plot inside the diagram; below it the word "Zeit".
constexpr int kRandLinks = 20;
constexpr int kRandRechts = 15;
constexpr int kRandOben = 1;
// The plot runs from (20, 1) to (width - 15, height - 20).
constexpr int kRandUnten = 20;

const QColor kSilber(0xC0, 0xC0, 0xC0);
// $F1F3F3 as the file colours write it: blue, green, red.
const QColor kHellgrau(0xF3, 0xF3, 0xF1);
const QColor kGueterzug(0, 0, 0xFF);

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QPen stift(const QColor& farbe, Qt::PenStyle art = Qt::SolidLine) {
    QPen s(farbe);
    s.setWidth(1);
    s.setStyle(art);
    return s;
}

} // namespace

TBildfahrplanDiagramm::TBildfahrplanDiagramm(QWidget* parent) : TZoomflaeche(parent) {
    setMinimumSize(200, 120);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TBildfahrplanAchsen TBildfahrplanDiagramm::Achsen() const {
    // The plot's pixel edges paired with the range shown, so that a.Y maps kilometres to rows.
    return {kRandLinks,    width() - kRandRechts, kRandOben,      height() - kRandUnten,
            bereich_.tmin, bereich_.tmax,         bereich_.kmmin, bereich_.kmmax};
}

void TBildfahrplanDiagramm::paint(QPainter& p) const {
    p.fillRect(rect(), Qt::white);
    // With fewer than two stations, only the white background is drawn.
    if (stationen_ == nullptr || stationen_->size() < 2)
        return;
    const TBildfahrplanAchsen a = Achsen();
    AchsenZeichnen(p, a);
    p.save();
    // The clip keeps train lines and their names inside the frame; the band is drawn after the
    // clip is removed.
    p.setClipRect(QRect(QPoint(a.x0, a.y0), QPoint(a.x1, a.y1)));
    ZuglinienZeichnen(p, a);
    p.restore();
    BandZeichnen(p, a.y1);
}

void TBildfahrplanDiagramm::AchsenZeichnen(QPainter& p, const TBildfahrplanAchsen& a) const {
    p.setPen(stift(kSilber));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(a.x0, a.y0), QPoint(a.x1, a.y1)));
    // When RasterZeichnen returns false, only the frame is drawn.
    if (!RasterZeichnen(a))
        return;
    const QString zeit = QStringLiteral("Zeit");
    p.drawText(width() - p.fontMetrics().horizontalAdvance(zeit) - kRandRechts,
               a.y1 + p.fontMetrics().ascent(), zeit);

    const std::vector<TGitterKO>& stationen = *stationen_;
    for (std::size_t i = 1; i < stationen.size(); ++i) {
        if (!stationen[i].Schraffiert)
            continue;
        // A section is hatched when its lower-index end is flagged. min and max are used because Y
        // may run either way.
        const int von = a.Y(stationen[i - 1].Km);
        const int bis = a.Y(stationen[i].Km);
        p.fillRect(QRect(QPoint(a.x0 + 1, std::min(von, bis)), QPoint(a.x1 - 1, std::max(von, bis))),
                   QBrush(kHellgrau, Qt::DiagCrossPattern));
    }

    for (const TRasterlinie& linie : ZeitrasterBerechnen(a)) {
        switch (linie.Art) {
        case TRasterArt::Stunde:
            p.setPen(stift(kSilber));
            break;
        case TRasterArt::Zehnminuten:
            p.setPen(stift(kSilber, Qt::DotLine));
            break;
        case TRasterArt::Minute:
            p.setPen(stift(kHellgrau));
            break;
        }
        p.drawLine(linie.x, a.y0, linie.x, a.y1);
        p.setPen(stift(kSilber));
        TextGedreht(p, QPoint(linie.x - 2, a.y1 - 4), 900, q(linie.Beschriftung));
    }

    for (const TGitterKO& station : stationen) {
        if (station.Name.empty())
            continue;
        const int y = a.Y(station.Km);
        p.setPen(stift(kSilber, station.Gepunktet ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(a.x0, y, a.x1, y);
        p.drawText(a.x0 + 2, y - 2, q(AnzeigeText(station.Name)));
    }
}

void TBildfahrplanDiagramm::ZuglinienZeichnen(QPainter& p, const TBildfahrplanAchsen& a) const {
    const TZuege* zuege = zuege_ ? zuege_() : nullptr;
    // With no train source, or a source that returns null, no lines are drawn.
    if (zuege == nullptr)
        return;
    for (const TZuglinie& linie : ZuglinienBerechnen(*stationen_, *zuege, a)) {
        // Passenger trains are drawn in black, others in blue.
        const QColor farbe = linie.Reisezug ? QColor(Qt::black) : kGueterzug;
        p.setPen(stift(farbe));
        QPolygon punkte;
        for (const TBildpunkt& punkt : linie.Punkte)
            punkte << QPoint(punkt.x, punkt.y);
        p.drawPolyline(punkte);
        // A name is drawn only when train numbers are switched on and the line has a place for it.
        if (zugnummern_ && linie.NamensOrt)
            TextGedreht(p, QPoint(linie.NamensOrt->x, linie.NamensOrt->y), linie.NamensWinkel, q(linie.Name));
    }
}

void TBildfahrplanDiagramm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p);
}

TFormBildfahrplan::TFormBildfahrplan(std::function<Bildfahrplanquelle()> quelle, QWidget* parent)
    : QDialog(parent), quelle_(std::move(quelle)) {
    setWindowTitle(QStringLiteral("Bildfahrplan"));
    resize(760, 520);
    Diagramm = new TBildfahrplanDiagramm(this);
    // The diagram keeps a pointer to this member, so stationen_ is refilled in place and never
    // replaced.
    Diagramm->setStationen(&stationen_);
    // The trains are fetched anew on every paint, so a changed timetable shows without copying.
    Diagramm->setZuege([this] { return quelle_().Zuege; });
    connect(Diagramm, &TBildfahrplanDiagramm::bandGezogen, this, &TFormBildfahrplan::Zoomen);

    auto* panel = new QWidget(this);
    ListBoxBifs = new QListWidget(panel);
    ListBoxBifs->setMaximumHeight(80);
    connect(ListBoxBifs, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* eintrag) { BifDateiLesen(eintrag->text().toStdString()); });

    const auto picker = [&] {
        auto* p = new QDateTimeEdit(panel);
        p->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
        p->setCalendarPopup(true);
        DeutschDatieren(*p);
        // The pickers hold UTC, so no local offset or daylight-saving jump touches the times.
        p->setTimeSpec(Qt::UTC);
        p->installEventFilter(this);
        // A user's change unticks Autox; the changes ZeitenSetzen makes are blocked and leave it
        // alone.
        connect(p, &QDateTimeEdit::dateTimeChanged, this, &TFormBildfahrplan::AutoxAus);
        return p;
    };
    DateTimePickerZeitMin = picker();
    DateTimePickerZeitMax = picker();

    const auto box = [&](const char* text) {
        auto* b = new QCheckBox(QString::fromUtf8(text), panel);
        connect(b, &QCheckBox::toggled, this, &TFormBildfahrplan::Zeichnen);
        return b;
    };
    CheckBoxAutox = box("Auto");
    CheckBoxAutoy = box("Auto");
    // The whole station list in view until the user asks for less; nothing to draw yet.
    {
        // Without the blocker, the toggle would call Zeichnen now, before the km fields it reads
        // exist.
        const QSignalBlocker stumm(CheckBoxAutoy);
        CheckBoxAutoy->setChecked(true);
    }
    CheckBoxZugNr = box("Zugnummer");
    CheckBoxZeiten = box("Fahrzeiten");

    const auto edit = [&](const char* text) {
        auto* e = new QLineEdit(QString::fromUtf8(text), panel);
        e->installEventFilter(this);
        // textEdited fires only for the user's typing, so setText from Zeichnen keeps Autoy
        // ticked.
        connect(e, &QLineEdit::textEdited, this, [this] { CheckBoxAutoy->setChecked(false); });
        connect(e, &QLineEdit::returnPressed, this, &TFormBildfahrplan::Zeichnen);
        return e;
    };
    Editymin = edit("0");
    Editymax = edit("1");

    SpeedButton1 = Verschiebeknopf(panel, "◀", [this] { Verschieben(-1); });
    SpeedButton2 = Verschiebeknopf(panel, "▶", [this] { Verschieben(1); });

    auto* achsen = new QGridLayout;
    achsen->addWidget(SpeedButton1, 0, 0);
    achsen->addWidget(DateTimePickerZeitMin, 0, 1);
    achsen->addWidget(DateTimePickerZeitMax, 0, 2);
    achsen->addWidget(SpeedButton2, 0, 3);
    achsen->addWidget(CheckBoxAutox, 0, 4);
    achsen->addWidget(new QLabel(QStringLiteral("km"), panel), 1, 0);
    achsen->addWidget(Editymin, 1, 1);
    achsen->addWidget(Editymax, 1, 2);
    achsen->addWidget(CheckBoxAutoy, 1, 4);
    auto* schalter = new QVBoxLayout;
    schalter->addWidget(CheckBoxZugNr);
    schalter->addWidget(CheckBoxZeiten);
    auto* unten = new QHBoxLayout(panel);
    unten->setContentsMargins(0, 0, 0, 0);
    unten->addWidget(ListBoxBifs, 1);
    unten->addLayout(achsen);
    unten->addLayout(schalter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Diagramm, 1);
    layout->addWidget(panel);
}

void TFormBildfahrplan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list is refilled on each show, so bif files added meanwhile are found.
    BifListeFuellen();
}

void TFormBildfahrplan::BifListeFuellen() {
    ListBoxBifs->clear();
    const std::vector<std::string> namen = BifDateienSuchen(quelle_().Streckenverzeichnis);
    for (const std::string& name : namen)
        ListBoxBifs->addItem(q(name));
    // With no file, the station list is cleared and the empty diagram drawn, which paint leaves
    // white.
    if (namen.empty()) {
        meldung(
            "Es liegt keine bif-Datei im Streckenverzeichnis. Es kann kein Bildfahrplan angezeigt werden.",
            MessageIcon::Information);
        stationen_.clear();
        Zeichnen();
        return;
    }
    ListBoxBifs->setCurrentRow(0);
    BifDateiLesen(namen.front());
}

void TFormBildfahrplan::BifDateiLesen(const std::string& name) {
    try {
        // Qualified so that the free reader is called, not this member of the same name.
        tavo::BifDateiLesen(quelle_().Streckenverzeichnis / name, stationen_);
    } catch (const DataError& fehler) {
        // The stations before the fault are drawn as a whole list would be.
        meldung(fehler.what(), MessageIcon::Error);
    }
    // Ticking it draws; when it already was, nothing would.
    const QSignalBlocker stumm(CheckBoxAutox);
    CheckBoxAutox->setChecked(true);
    Zeichnen();
}

void TFormBildfahrplan::FahrplanGewechselt() {
    // A hidden window skips drawing; its next show reads a file and draws again.
    if (!isVisible())
        return;
    {
        const QSignalBlocker stumm(CheckBoxAutox);
        CheckBoxAutox->setChecked(true);
    }
    Zeichnen();
}

void TFormBildfahrplan::ZeitenSetzen(TDateTime tmin, TDateTime tmax) {
    // Blocked, so setting the times does not reach AutoxAus and untick Autox.
    const QSignalBlocker stummMin(DateTimePickerZeitMin);
    const QSignalBlocker stummMax(DateTimePickerZeitMax);
    DateTimePickerZeitMin->setDateTime(ZeitAlsQt(tmin));
    DateTimePickerZeitMax->setDateTime(ZeitAlsQt(tmax));
}

void TFormBildfahrplan::AutoxAus() {
    CheckBoxAutox->setChecked(false);
}

void TFormBildfahrplan::Zeichnen() {
    // Without trains, the automatic range comes from the stations alone.
    const TZuege leer;
    const Bildfahrplanquelle quelle = quelle_();
    const TZuege& zuege = quelle.Zuege ? *quelle.Zuege : leer;
    const TBildfahrplanBereich automatisch = BereichErmitteln(stationen_, zuege);
    if (CheckBoxAutox->isChecked())
        ZeitenSetzen(automatisch.tmin, automatisch.tmax);
    const char trenner = quelle.Dezimaltrenner;
    if (CheckBoxAutoy->isChecked()) {
        Editymin->setText(q(SingleToStr(automatisch.kmmin, trenner)));
        // The upper end gets 10 percent of headroom: 20 km becomes 22. Both are written with the
        // source's decimal separator.
        Editymax->setText(q(SingleToStr(automatisch.kmmax * 1.1, trenner)));
    }
    const auto lesen = [trenner](QLineEdit* edit, double& wert) {
        double gelesen = 0;
        // Unreadable or infinite text keeps the value bereich_ had from the last good reading.
        if (TryTypedStrToFloat(edit->text().trimmed().toStdString(), gelesen, trenner) &&
            std::isfinite(gelesen))
            wert = gelesen;
    };
    lesen(Editymin, bereich_.kmmin);
    lesen(Editymax, bereich_.kmmax);
    bereich_.tmin = ZeitAusQt(DateTimePickerZeitMin->dateTime());
    bereich_.tmax = ZeitAusQt(DateTimePickerZeitMax->dateTime());
    Diagramm->setBereich(bereich_);
    Diagramm->setZugnummern(CheckBoxZugNr->isChecked());
    Diagramm->update();
}

void TFormBildfahrplan::Zoomen(int von, int bis) {
    const TBildfahrplanAchsen a = Diagramm->Achsen();
    // For example, a time range of 1.0 over 500 pixels with a band from x0 + 100 to x0 + 300 gives
    // tmin + 0.2 to tmin + 0.6.
    const double jePixel = (bereich_.tmax - bereich_.tmin) / (a.x1 - a.x0);
    TDateTime tmin = bereich_.tmin + jePixel * (von - a.x0);
    TDateTime tmax = bereich_.tmin + jePixel * (bis - a.x0);
    // The negated test also catches NaN. An empty or reversed band gets 0.5 from tmin.
    if (!(tmax > tmin))
        tmax = tmin + 0.5;
    ZeitenSetzen(tmin, tmax);
    // An equal or reversed km range gets kmmax = kmmin + 1, so the plot has some height.
    if (!(bereich_.kmmax > bereich_.kmmin))
        Editymax->setText(q(SingleToStr(bereich_.kmmin + 1, quelle_().Dezimaltrenner)));
    // Blocked, so that unticking does not draw once through toggled and then again below.
    const QSignalBlocker stumm(CheckBoxAutox);
    CheckBoxAutox->setChecked(false);
    Zeichnen();
}

void TFormBildfahrplan::Verschieben(double richtung) {
    // The whole date and time move: a range across midnight keeps its order and its length.
    const double weite = 0.9 * (bereich_.tmax - bereich_.tmin);
    ZeitenSetzen(bereich_.tmin + richtung * weite, bereich_.tmax + richtung * weite);
    const QSignalBlocker stumm(CheckBoxAutox);
    CheckBoxAutox->setChecked(false);
    Zeichnen();
}

bool TFormBildfahrplan::eventFilter(QObject* objekt, QEvent* event) {
    const bool picker = objekt == DateTimePickerZeitMin || objekt == DateTimePickerZeitMax;
    const bool edit = objekt == Editymin || objekt == Editymax;
    if (event->type() == QEvent::KeyPress && picker) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        // Enter in a picker draws. Any other key unticks Autox, since it may change the time.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Zeichnen();
            return true;
        }
        AutoxAus();
    } else if (event->type() == QEvent::FocusOut && edit) {
        // Leaving a km field unticks Autoy, even without an edit, so that the next draw keeps the
        // field's value.
        CheckBoxAutoy->setChecked(false);
    }
    return QDialog::eventFilter(objekt, event);
}

} // namespace tavo

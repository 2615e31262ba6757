/*
 * Lets the user rearrange a cab display with the mouse by filtering the display widget's mouse
 * events. A press picks the topmost visible element under the pointer, hovering chooses a grip
 * from the pointer's position on that element, and dragging moves or resizes it. Each change is
 * written back as fractions of the display width before the panel is redrawn. A right click
 * highlights an element and opens a menu for switching, removing or fitting its size, and
 * Speichern writes the resulting state to the file given at construction.
 */
#include "driving/FuehrerstandBearbeitung.h"

#include "driving/FuehrerstandAnzeige.h"
#include "model/common/TavoKonstanten.h"
#include "platform/PathResolver.h"
#include "platform/UserDialogs.h"

#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace tavo {

namespace {

// The size of a bitmap file named relative to the program folder; empty when it cannot be read.
QSize bitmapGroesse(const std::string& name) {
    // An empty name or an unresolvable path gives an empty size; an unreadable file gives
    // QImageReader's invalid size, which callers also treat as empty.
    const auto pfad = pathResolver().resolve(Programmverzeichnis, name);
    if (name.empty() || !pfad)
        return {};
    return QImageReader(QString::fromStdString(pfad->string())).size();
}

} // namespace

FuehrerstandBearbeitung::FuehrerstandBearbeitung(FuehrerstandAnzeige& anzeige, std::string datei)
    : anzeige_(anzeige), datei_(std::move(datei)) {
    // Move events must arrive with no button held, so that hovering can set the grip and cursor
    // before a press.
    anzeige_.setMouseTracking(true);
    anzeige_.installEventFilter(this);
}

FuehrerstandBearbeitung::~FuehrerstandBearbeitung() {
    anzeige_.removeEventFilter(this);
    anzeige_.setMouseTracking(false);
}

void FuehrerstandBearbeitung::Speichern() {
    FuehrerstandSpeichern(anzeige_.panel().fuehrerstand().Stand(), datei_);
}

TFuehrerstandElement* FuehrerstandBearbeitung::ElementBei(QPoint punkt) const {
    // Later elements are painted over earlier ones: the topmost is found first.
    const auto& reihenfolge = anzeige_.panel().fuehrerstand().Stand().Reihenfolge;
    for (auto it = reihenfolge.rbegin(); it != reihenfolge.rend(); ++it) {
        TFuehrerstandElement* element = *it;
        // The bounds are half open: an element at Left 10 with Width 20 covers x from 10 to 29.
        if (element->Sichtbar() && punkt.x() >= element->Left && punkt.x() < element->Left + element->Width &&
            punkt.y() >= element->Top && punkt.y() < element->Top + element->Height)
            return element;
    }
    return nullptr;
}

bool FuehrerstandBearbeitung::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Every mouse event of the display is consumed here, including double clicks, so the display
    // never handles them itself; other objects and event types pass through untouched.
    if (objekt != &anzeige_)
        return false;
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress:
        druecken(static_cast<QMouseEvent&>(*ereignis));
        return true;
    case QEvent::MouseMove:
        bewegen(static_cast<QMouseEvent&>(*ereignis));
        return true;
    case QEvent::MouseButtonRelease:
        loslassen(static_cast<QMouseEvent&>(*ereignis));
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void FuehrerstandBearbeitung::druecken(QMouseEvent& ereignis) {
    const QPoint punkt = ereignis.position().toPoint();
    TFuehrerstandElement* element = ElementBei(punkt);
    if (!element)
        return;
    if (ereignis.button() == Qt::RightButton) {
        anzeige_.panel().Hervorheben(QRect(element->Left, element->Top, element->Width, element->Height));
        anzeige_.update();
    } else if (ereignis.button() == Qt::LeftButton) {
        // The grip is not chosen here but kept from the last hover in bewegen, and the offset
        // inside the element anchors the drag that follows.
        gezogen_ = element;
        mausX_ = punkt.x() - element->Left;
        mausY_ = punkt.y() - element->Top;
    }
}

void FuehrerstandBearbeitung::bewegen(QMouseEvent& ereignis) {
    const QPoint punkt = ereignis.position().toPoint();
    if (gezogen_ && (ereignis.buttons() & Qt::LeftButton)) {
        // The pointer is passed as an offset from the element's current corner; ziehen compares it
        // with the offset stored at the press.
        ziehen(*gezogen_, punkt.x() - gezogen_->Left, punkt.y() - gezogen_->Top);
        return;
    }
    TFuehrerstandElement* element = ElementBei(punkt);
    if (!element) {
        anzeige_.unsetCursor();
        return;
    }
    const int x = punkt.x() - element->Left;
    const int y = punkt.y() - element->Top;
    // The top and bottom edges win in the corners.
    Griff griff = Griff::Verschieben;
    // Both edges count: with Width 100, any x within kRand of 0 or of 100 picks the width grip.
    if (x < kRand || x > element->Width - kRand)
        griff = Griff::Breite;
    if (y > element->Height - kRand || y < kRand)
        griff = Griff::Hoehe;
    cursorSetzen(griff);
}

void FuehrerstandBearbeitung::loslassen(QMouseEvent& ereignis) {
    if (ereignis.button() == Qt::LeftButton) {
        // Releasing the left button ends the drag; the grip stays until the next hover changes it.
        gezogen_ = nullptr;
        return;
    }
    if (ereignis.button() != Qt::RightButton)
        return;
    anzeige_.panel().Neuzeichnen();
    anzeige_.update();
    // The menu opens only if the release point still lies on an element, which may differ from the
    // pressed one.
    if (TFuehrerstandElement* element = ElementBei(ereignis.position().toPoint()))
        menueZeigen(*element, ereignis.globalPosition().toPoint());
}

void FuehrerstandBearbeitung::cursorSetzen(Griff griff) {
    griff_ = griff;
    // There is no grabbing hand among the standard cursors: the open hand says the same.
    switch (griff) {
    case Griff::Verschieben:
        anzeige_.setCursor(Qt::OpenHandCursor);
        break;
    case Griff::Breite:
        anzeige_.setCursor(Qt::SizeHorCursor);
        break;
    case Griff::Hoehe:
        anzeige_.setCursor(Qt::SizeVerCursor);
        break;
    }
}

void FuehrerstandBearbeitung::ziehen(TFuehrerstandElement& e, int x, int y) {
    switch (griff_) {
    case Griff::Verschieben:
        // The new corner is the pointer minus the grab offset: Left 50, grab offset 10, pointer at
        // 80 gives x 30 and Left 70. The clamp keeps the element inside the display, or at 0 if it
        // is larger.
        e.Top = std::max(0, std::min(e.Top + y - mausY_, anzeige_.height() - e.Height));
        e.Left = std::max(0, std::min(e.Left + x - mausX_, anzeige_.width() - e.Width));
        break;
    case Griff::Breite:
        // An element narrower than the grip zones could no longer be grabbed: its far edge stays put.
        if (x < e.Width / 2) {
            // Dragging the left edge keeps the right edge fixed: Left 50, Width 100, grab offset
            // 2, pointer 10 further right gives x 12, width 90 and Left 60.
            const int breite = std::max(kMindestgroesse, e.Width + mausX_ - x);
            e.Left += e.Width - breite;
            e.Width = breite;
        } else {
            e.Width = std::max(kMindestgroesse, x + e.Width - mausX_);
            // The grab offset follows the pointer: width 100, offset 95, pointer at x 105 gives
            // width 110 and offset 105, still 5 from the right edge.
            mausX_ = x;
        }
        break;
    case Griff::Hoehe:
        if (y < e.Height / 2) {
            const int hoehe = std::max(kMindestgroesse, e.Height + mausY_ - y);
            e.Top += e.Height - hoehe;
            e.Height = hoehe;
        } else {
            e.Height = std::max(kMindestgroesse, y + e.Height - mausY_);
            mausY_ = y;
        }
        break;
    }
    uebernehmen(e);
}

void FuehrerstandBearbeitung::uebernehmen(TFuehrerstandElement& e) {
    // All four values, height included, are divided by the width; with a zero width the stored
    // fractions stay as they were, avoiding a division by zero.
    const double p = anzeige_.width();
    if (p > 0) {
        e.VerhLeft = float(e.Left / p);
        e.VerhTop = float(e.Top / p);
        e.VerhWidth = float(e.Width / p);
        e.VerhHeight = float(e.Height / p);
    }
    anzeige_.panel().Neuzeichnen();
    anzeige_.update();
}

void FuehrerstandBearbeitung::menueZeigen(TFuehrerstandElement& element, QPoint global) {
    QMenu menue(&anzeige_);
    // Lamps and round instruments get menus; for any other element no menu is shown.
    if (auto* melder = dynamic_cast<TLeuchte*>(&element)) {
        QAction* runter = menue.addAction(QStringLiteral("Herunterschalten"));
        // The items are disabled at the ends of the range, so the menu never switches below 0 or
        // above FMaxIndex.
        runter->setEnabled(melder->Schaltstellung() != 0);
        QAction* hoch = menue.addAction(QStringLiteral("Hochschalten"));
        hoch->setEnabled(melder->Schaltstellung() != melder->FMaxIndex);
        menue.addSeparator();
        QAction* entfernen = menue.addAction(QStringLiteral("Melder entfernen"));
        QAction* anpassen = menue.addAction(QStringLiteral("Meldergröße an Bitmapgröße anpassen"));
        anpassen->setEnabled(melder->BitmapModus());
        // exec blocks until the menu closes and returns null when it is dismissed, which matches
        // no item.
        const QAction* gewaehlt = menue.exec(global);
        if (gewaehlt == runter)
            Herunterschalten(*melder);
        else if (gewaehlt == hoch)
            Hochschalten(*melder);
        else if (gewaehlt == entfernen)
            Entfernen(*melder);
        else if (gewaehlt == anpassen)
            GroesseAnpassen(*melder);
    } else if (auto* instrument = dynamic_cast<TRundinstrument*>(&element)) {
        QAction* entfernen = menue.addAction(QStringLiteral("Instrument entfernen"));
        QAction* anpassen = menue.addAction(QStringLiteral("Instrumentengröße an Bitmapgröße anpassen"));
        anpassen->setEnabled(instrument->FBitmapVorhanden);
        const QAction* gewaehlt = menue.exec(global);
        if (gewaehlt == entfernen)
            Entfernen(*instrument);
        else if (gewaehlt == anpassen)
            GroesseAnpassen(*instrument);
    }
}

void FuehrerstandBearbeitung::Herunterschalten(TLeuchte& melder) {
    melder.SchaltstellungSetzen(melder.Schaltstellung() - 1, true);
    anzeige_.update();
}

void FuehrerstandBearbeitung::Hochschalten(TLeuchte& melder) {
    melder.SchaltstellungSetzen(melder.Schaltstellung() + 1, true);
    anzeige_.update();
}

void FuehrerstandBearbeitung::Entfernen(TFuehrerstandElement& element) {
    if (!frage("Dieses Element unwiderruflich aus dem Führerstand entfernen?"))
        return;
    // The element stays in the drawing order; only its relative position and size become zero.
    element.VerhLeft = element.VerhTop = element.VerhWidth = element.VerhHeight = 0;
    anzeige_.panel().Neuzeichnen();
    anzeige_.update();
}

void FuehrerstandBearbeitung::GroesseAnpassen(TLeuchte& melder) {
    if (!melder.BitmapModus())
        return;
    // The bitmap of the lamp's current switch position sets the size.
    const QSize groesse = bitmapGroesse(melder.BitmapName(melder.Schaltstellung()));
    if (groesse.isEmpty())
        return;
    melder.Width = groesse.width();
    melder.Height = groesse.height();
    uebernehmen(melder);
}

void FuehrerstandBearbeitung::GroesseAnpassen(TRundinstrument& instrument) {
    const QSize groesse = bitmapGroesse(instrument.FBitmapDatei);
    // The size is read first and discarded when the instrument has no bitmap.
    if (!instrument.FBitmapVorhanden || groesse.isEmpty())
        return;
    instrument.Width = groesse.width();
    instrument.Height = groesse.height();
    uebernehmen(instrument);
}

} // namespace tavo

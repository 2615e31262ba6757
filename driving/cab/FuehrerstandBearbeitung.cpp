/*
 * Puts the cab panel into edit mode: a filter on the panel widget takes its mouse, so hovering
 * picks a grip and a cursor, a left drag moves or resizes the element under the pointer, and a
 * right click frames the element and opens its menu. The menu switches a lamp's state, zeroes an
 * element's fractions, fits its size to its bitmap or opens a modal properties dialog whose
 * changes show live and are undone on cancel. Each pixel change goes through uebernehmen, which
 * turns it into fractions of the panel width and repaints, so Speichern writes what the panel
 * shows.
 */
#include "driving/cab/FuehrerstandBearbeitung.h"

#include "driving/cab/FuehrerstandBild.h"
#include "driving/cab/LeuchteBMPBearbeiten.h"
#include "driving/cab/RundInstrBMPBearbeiten.h"
#include "model/common/Programmordner.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/PathResolver.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>

#include <algorithm>

namespace tavo {

namespace {

// The size of a bitmap file named relative to the program folder; empty when it cannot be read.
QSize bitmapGroesse(const Programmordner& programm, const std::string& name) {
    const auto pfad = programm.datei(name);
    if (name.empty() || !pfad)
        return {};
    // QImageReader gets the size without loading the whole image; an unreadable file yields an
    // invalid QSize, which callers treat like the empty one returned above.
    return QImageReader(QString::fromStdString(pfad->string())).size();
}

} // namespace

FuehrerstandBearbeitung::FuehrerstandBearbeitung(Bearbeitungsflaeche& anzeige, std::string datei)
    : anzeige_(anzeige), flaeche_(anzeige.flaeche()), datei_(std::move(datei)) {
    // Without mouse tracking the widget sends MouseMove only while a button is held, and bewegen
    // could not change the cursor on hover.
    flaeche_.setMouseTracking(true);
    flaeche_.installEventFilter(this);
    // The edits would be lost without a way to keep them: the usual key writes the cab back.
    auto* speichern = new QShortcut(QKeySequence::Save, &flaeche_);
    // WindowShortcut fires the key anywhere in the panel's window, not only when the panel widget
    // itself has focus.
    speichern->setContext(Qt::WindowShortcut);
    connect(speichern, &QShortcut::activated, this, [this] {
        // Only a DataError from writing is shown to the user; any other exception leaves the slot.
        try {
            Speichern();
        } catch (const DataError& fehler) {
            meldung(fehler.what(), MessageIcon::Error);
        }
    });
    // Kept so the destructor can delete it: its parent is the panel widget, not this object.
    kuerzel_ = speichern;
}

FuehrerstandBearbeitung::~FuehrerstandBearbeitung() {
    // Deleting the shortcut takes the Save key off the panel again; the filter and tracking are
    // undone so the panel gets its mouse back.
    delete kuerzel_;
    flaeche_.removeEventFilter(this);
    flaeche_.setMouseTracking(false);
}

void FuehrerstandBearbeitung::Speichern() {
    // The cab state in memory is written to the file name given at construction, including each
    // element's fractions as uebernehmen set them.
    FuehrerstandSpeichern(programm(), anzeige_.panel().fuehrerstand().Stand(), datei_);
}

const Programmordner& FuehrerstandBearbeitung::programm() const {
    return anzeige_.panel().fuehrerstand().Programmverzeichnis();
}

TFuehrerstandElement* FuehrerstandBearbeitung::ElementBei(QPoint punkt) const {
    // Later elements are painted over earlier ones: the topmost is found first.
    const auto& reihenfolge = anzeige_.panel().fuehrerstand().Stand().Reihenfolge;
    for (auto it = reihenfolge.rbegin(); it != reihenfolge.rend(); ++it) {
        TFuehrerstandElement* element = *it;
        // The ranges are half-open: a point at Left + Width is already outside, so a 40-pixel
        // element at Left 100 is hit for x from 100 to 139, and an element with zero width or
        // height is never hit.
        if (element->Sichtbar() && punkt.x() >= element->Left && punkt.x() < element->Left + element->Width &&
            punkt.y() >= element->Top && punkt.y() < element->Top + element->Height)
            return element;
    }
    return nullptr;
}

bool FuehrerstandBearbeitung::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Only the panel widget is filtered; anything else goes on as usual.
    if (objekt != &flaeche_)
        return false;
    switch (ereignis->type()) {
    // Returning true for the mouse events means the panel widget itself never sees them while edit
    // mode is on.
    case QEvent::MouseButtonPress:
        druecken(static_cast<QMouseEvent&>(*ereignis));
        return true;
    case QEvent::MouseMove:
        bewegen(static_cast<QMouseEvent&>(*ereignis));
        return true;
    case QEvent::MouseButtonRelease:
        loslassen(static_cast<QMouseEvent&>(*ereignis));
        return true;
    // Double clicks are swallowed too, so the panel's own double-click handling does not fire
    // during editing.
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void FuehrerstandBearbeitung::druecken(QMouseEvent& ereignis) {
    const QPoint punkt = ereignis.position().toPoint();
    TFuehrerstandElement* element = ElementBei(punkt);
    // A press on empty panel starts nothing: gezogen_ stays null and later moves only update the
    // cursor.
    if (!element)
        return;
    if (ereignis.button() == Qt::RightButton) {
        // The red frame is painted into the picture now; loslassen repaints before the menu, which
        // clears it again.
        anzeige_.panel().Hervorheben(QRect(element->Left, element->Top, element->Width, element->Height));
        flaeche_.update();
    } else if (ereignis.button() == Qt::LeftButton) {
        // The grip used for this drag is whatever bewegen chose on the last hover; mausX_ and
        // mausY_ keep where inside the element it was grabbed.
        gezogen_ = element;
        mausX_ = punkt.x() - element->Left;
        mausY_ = punkt.y() - element->Top;
    }
}

void FuehrerstandBearbeitung::bewegen(QMouseEvent& ereignis) {
    const QPoint punkt = ereignis.position().toPoint();
    // The left button is checked on the move itself, so a release missed outside the widget does
    // not keep the element dragging.
    if (gezogen_ && (ereignis.buttons() & Qt::LeftButton)) {
        // Offsets are taken against the element's current Left and Top, which ziehen itself
        // updates each step.
        ziehen(*gezogen_, punkt.x() - gezogen_->Left, punkt.y() - gezogen_->Top);
        return;
    }
    TFuehrerstandElement* element = ElementBei(punkt);
    if (!element) {
        // No element under the pointer: the widget's own cursor comes back.
        flaeche_.unsetCursor();
        return;
    }
    const int x = punkt.x() - element->Left;
    const int y = punkt.y() - element->Top;
    // The top and bottom edges win in the corners.
    Griff griff = Griff::Verschieben;
    // With Width 40 and kRand 5, x from 0 to 4 or from 36 up grabs the width; x from 5 to 35 moves
    // the element.
    if (x < kRand || x > element->Width - kRand)
        griff = Griff::Breite;
    if (y > element->Height - kRand || y < kRand)
        griff = Griff::Hoehe;
    cursorSetzen(griff);
}

void FuehrerstandBearbeitung::loslassen(QMouseEvent& ereignis) {
    // Releasing the left button ends any drag; griff_ stays as it was until the next hover.
    if (ereignis.button() == Qt::LeftButton) {
        gezogen_ = nullptr;
        return;
    }
    if (ereignis.button() != Qt::RightButton)
        return;
    // Repainting first removes the red frame drawn on the press before the menu opens.
    anzeige_.Neuzeichnen();
    // The menu is for the element under the release point, which can differ from the one framed on
    // the press; no element there means no menu.
    if (TFuehrerstandElement* element = ElementBei(ereignis.position().toPoint()))
        menueZeigen(*element, ereignis.globalPosition().toPoint());
}

void FuehrerstandBearbeitung::cursorSetzen(Griff griff) {
    // griff_ is only set while hovering without a drag, so the grip stays fixed for the whole drag
    // that follows.
    griff_ = griff;
    // There is no grabbing hand among the standard cursors: the open hand says the same.
    switch (griff) {
    case Griff::Verschieben:
        flaeche_.setCursor(Qt::OpenHandCursor);
        break;
    case Griff::Breite:
        flaeche_.setCursor(Qt::SizeHorCursor);
        break;
    case Griff::Hoehe:
        flaeche_.setCursor(Qt::SizeVerCursor);
        break;
    }
}

void FuehrerstandBearbeitung::ziehen(TFuehrerstandElement& e, int x, int y) {
    switch (griff_) {
    case Griff::Verschieben:
        // Moving keeps the element on the panel, with Top clamped to 0..height - Height. With
        // panel height 600, Height 50, Top 100, grabbed at mausY_ 10 and the pointer now at y 30,
        // Top becomes 120; an element taller than the panel ends at 0.
        e.Top = std::max(0, std::min(e.Top + y - mausY_, flaeche_.height() - e.Height));
        e.Left = std::max(0, std::min(e.Left + x - mausX_, flaeche_.width() - e.Width));
        break;
    case Griff::Breite:
        // An element narrower than the grip zones could no longer be grabbed: its far edge stays put.
        if (x < e.Width / 2) {
            const int breite = std::max(kMindestgroesse, e.Width + mausX_ - x);
            e.Left += e.Width - breite;
            e.Width = breite;
        } else {
            // The right edge follows the pointer by x - mausX_, and mausX_ then takes x because
            // Left did not move and the next step must count from here; the left-edge case needs
            // no such update since Left moves with the pointer.
            e.Width = std::max(kMindestgroesse, x + e.Width - mausX_);
            mausX_ = x;
        }
        break;
    case Griff::Hoehe:
        // Same for the height, with the top edge moving while the pointer is in the upper half.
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
    // All four fractions, Top and Height included, are relative to the panel's width.
    const double p = flaeche_.width();
    // A fraction that still gives the pixel shown is kept: the file keeps what was not moved, and a
    // panel of another width sees no rounding shift.
    const auto verh = [p](float& v, int pixel) {
        // With width 1024, VerhLeft 0.1 gives Round(102.4) = 102, so a Left still at 102 keeps 0.1
        // exactly, while a Left moved to 110 becomes 110 / 1024.
        if (Round(p * v) != pixel)
            v = float(pixel / p);
    };
    // A panel of zero width would divide by zero, so the fractions are then left alone and only
    // the repaint happens.
    if (p > 0) {
        verh(e.VerhLeft, e.Left);
        verh(e.VerhTop, e.Top);
        verh(e.VerhWidth, e.Width);
        verh(e.VerhHeight, e.Height);
    }
    anzeige_.Neuzeichnen();
}

void FuehrerstandBearbeitung::menueZeigen(TFuehrerstandElement& element, QPoint global) {
    QMenu menue(&flaeche_);
    // Lamps and gauges get their own menus; any other element type gets none, and a right click on
    // it only repaints.
    if (auto* melder = dynamic_cast<TLeuchte*>(&element)) {
        QAction* runter = menue.addAction(QStringLiteral("Herunterschalten"));
        // Down is offered above state 0 and up below FMaxIndex, so from this menu the switching
        // methods are only reached within that range.
        runter->setEnabled(melder->Schaltstellung() != 0);
        QAction* hoch = menue.addAction(QStringLiteral("Hochschalten"));
        hoch->setEnabled(melder->Schaltstellung() != melder->FMaxIndex);
        menue.addSeparator();
        QAction* entfernen = menue.addAction(QStringLiteral("Melder entfernen"));
        QAction* anpassen = menue.addAction(QStringLiteral("Meldergröße an Bitmapgröße anpassen"));
        anpassen->setEnabled(melder->BitmapModus());
        QAction* eigenschaften = menue.addAction(QStringLiteral("Eigenschaften..."));
        // exec blocks until an entry is chosen; a dismissed menu returns null, which matches no
        // action.
        const QAction* gewaehlt = menue.exec(global);
        if (gewaehlt == runter)
            Herunterschalten(*melder);
        else if (gewaehlt == hoch)
            Hochschalten(*melder);
        else if (gewaehlt == entfernen)
            Entfernen(*melder);
        else if (gewaehlt == anpassen)
            GroesseAnpassen(*melder);
        else if (gewaehlt == eigenschaften)
            Eigenschaften(*melder);
    } else if (auto* instrument = dynamic_cast<TRundinstrument*>(&element)) {
        QAction* entfernen = menue.addAction(QStringLiteral("Instrument entfernen"));
        QAction* anpassen = menue.addAction(QStringLiteral("Instrumentengröße an Bitmapgröße anpassen"));
        anpassen->setEnabled(instrument->FBitmapVorhanden);
        QAction* eigenschaften = menue.addAction(QStringLiteral("Eigenschaften..."));
        const QAction* gewaehlt = menue.exec(global);
        if (gewaehlt == entfernen)
            Entfernen(*instrument);
        else if (gewaehlt == anpassen)
            GroesseAnpassen(*instrument);
        else if (gewaehlt == eigenschaften)
            Eigenschaften(*instrument);
    }
}

void FuehrerstandBearbeitung::Herunterschalten(TLeuchte& melder) {
    // The menu keeps the new state within 0..FMaxIndex; only the panel widget is updated, with no
    // new layout.
    melder.SchaltstellungSetzen(melder.Schaltstellung() - 1, true);
    flaeche_.update();
}

void FuehrerstandBearbeitung::Hochschalten(TLeuchte& melder) {
    melder.SchaltstellungSetzen(melder.Schaltstellung() + 1, true);
    flaeche_.update();
}

void FuehrerstandBearbeitung::Entfernen(TFuehrerstandElement& element) {
    // Nothing changes without a Yes.
    if (!frage("Dieses Element unwiderruflich aus dem Führerstand entfernen?"))
        return;
    // The element stays in the cab's order and Speichern writes it, but with all four fractions
    // zero it gets no area from the layout, and ElementBei with its half-open ranges can no longer
    // hit it.
    element.VerhLeft = element.VerhTop = element.VerhWidth = element.VerhHeight = 0;
    anzeige_.Neuzeichnen();
}

void FuehrerstandBearbeitung::GroesseAnpassen(TLeuchte& melder) {
    if (!melder.BitmapModus())
        return;
    // The bitmap measured is the one for the state currently shown.
    const QSize groesse = bitmapGroesse(programm(), melder.BitmapName(melder.Schaltstellung()));
    // No file name, no file or an unreadable one leaves the size as it was.
    if (groesse.isEmpty())
        return;
    // Left and Top stay, so the element grows or shrinks from its top-left corner; uebernehmen
    // then turns the new pixels into fractions.
    melder.Width = groesse.width();
    melder.Height = groesse.height();
    uebernehmen(melder);
}

void FuehrerstandBearbeitung::GroesseAnpassen(TRundinstrument& instrument) {
    const QSize groesse = bitmapGroesse(programm(), instrument.FBitmapDatei);
    // The size is read before the flag is checked; an absent bitmap or an empty size each leave
    // the gauge unchanged.
    if (!instrument.FBitmapVorhanden || groesse.isEmpty())
        return;
    instrument.Width = groesse.width();
    instrument.Height = groesse.height();
    uebernehmen(instrument);
}

QStringList FuehrerstandBearbeitung::elementNamen(const TFuehrerstandElement& element) const {
    QStringList namen;
    // Every other element in painting order, by name; elements sharing a name appear more than
    // once.
    for (const TFuehrerstandElement* e : anzeige_.panel().fuehrerstand().Stand().Reihenfolge)
        if (e != &element)
            namen << QString::fromStdString(e->Name);
    return namen;
}

namespace {

void ueberdeckungFuellen(QListWidget& liste, const QStringList& namen, const TFuehrerstandElement& element) {
    for (const QString& name : namen) {
        // One checkable entry per name, checked when the element's covering list has that name,
        // compared after PathResolver::foldCase on both sides so case does not matter.
        auto* eintrag = new QListWidgetItem(name, &liste);
        const bool davor =
            std::any_of(element.FUeberdeckendeElemente.begin(), element.FUeberdeckendeElemente.end(),
                        [&](const std::string& n) {
                            return PathResolver::foldCase(n) == PathResolver::foldCase(name.toStdString());
                        });
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(davor ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<std::string> ueberdeckungLesen(const QListWidget& liste) {
    std::vector<std::string> namen;
    for (int i = 0; i < liste.count(); ++i)
        if (liste.item(i)->checkState() == Qt::Checked)
            namen.push_back(liste.item(i)->text().toStdString());
    return namen;
}

template <typename Dialog> void lageFuellen(Dialog& d, const TFuehrerstandElement& e) {
    // Both dialogs have EditLeft, EditTop, EditWidth and EditHeight, so this template serves the
    // lamp and the gauge alike.
    d.EditLeft->setValue(e.Left);
    d.EditTop->setValue(e.Top);
    d.EditWidth->setValue(e.Width);
    d.EditHeight->setValue(e.Height);
}

template <typename Dialog> void lageLesen(const Dialog& d, TFuehrerstandElement& e) {
    // Left and Top are taken as entered, without the clamping to the panel that dragging applies.
    e.Left = d.EditLeft->value();
    e.Top = d.EditTop->value();
    // An element without area could never be grabbed again.
    e.Width = std::max(FuehrerstandBearbeitung::kMindestgroesse, d.EditWidth->value());
    e.Height = std::max(FuehrerstandBearbeitung::kMindestgroesse, d.EditHeight->value());
}

} // namespace

void FuehrerstandBearbeitung::Eigenschaften(TLeuchte& melder) {
    TFormLeuchteBMPBearbeiten dialog(programm(), &flaeche_);
    dialog.setWindowTitle(QString::fromStdString(melder.Name));
    dialog.ComboBoxPhysGroesse->setCurrentIndex(melder.FFunktion);
    dialog.PhysGroesseGeaendert();
    dialog.SpinEditMaxIndex->setValue(melder.FMaxIndex);
    dialog.EditText->setText(QString::fromStdString(melder.Text()));
    dialog.CheckBoxRund->setChecked(melder.Rund);
    lageFuellen(dialog, melder);
    dialog.setSchriftname(melder.FSchriftName);
    dialog.PanelFaAus->setFarbe(melder.FarbeAus);
    dialog.PanelFaSchriftaus->setFarbe(melder.FarbeAusSchrift);
    dialog.PanelFaAn->setFarbe(melder.FarbeAn);
    dialog.PanelFaSchriftAn->setFarbe(melder.FarbeAnSchrift);
    dialog.PanelFaRahmen->setFarbe(melder.FarbeRahmen);
    dialog.FileLabelDateiStamm->setText(QString::fromStdString(melder.FDateiStamm));
    ueberdeckungFuellen(*dialog.CheckListBox, elementNamen(melder), melder);
    dialog.BitmapAnzeigen();
    // While values are edited the lamp on the panel shows them; "Abbrechen" puts it back as it was.
    const TLeuchte vorher = melder;
    // Each change in the dialog is applied at once through the same path as OK; the lambda holds
    // the local dialog and lamp by reference, and the connection ends with the dialog when this
    // method returns.
    connect(&dialog, &TFormLeuchteBMPBearbeiten::geaendert, this, [&] { melderAnwenden(dialog, melder); });
    // Any close other than OK restores the copy whole, including fractions that live changes had
    // rewritten, and repaints.
    if (dialog.exec() != QDialog::Accepted) {
        melder = vorher;
        anzeige_.Neuzeichnen();
        return;
    }
    // OK applies the dialog's values once more, so the lamp ends with exactly what the dialog
    // shows.
    melderAnwenden(dialog, melder);
}

void FuehrerstandBearbeitung::melderAnwenden(const TFormLeuchteBMPBearbeiten& dialog, TLeuchte& melder) {
    melder.Rund = dialog.CheckBoxRund->isChecked();
    lageLesen(dialog, melder);
    melder.setText(dialog.EditText->text().toStdString());
    melder.FSchriftName = dialog.Schriftname();
    melder.FarbeAus = dialog.PanelFaAus->farbe();
    melder.FarbeAusSchrift = dialog.PanelFaSchriftaus->farbe();
    melder.FarbeAn = dialog.PanelFaAn->farbe();
    melder.FarbeAnSchrift = dialog.PanelFaSchriftAn->farbe();
    melder.FarbeRahmen = dialog.PanelFaRahmen->farbe();
    // The function is read before the maximum state, whose cap depends on it: a spin value of 7
    // with a function allowing 3 stores 3.
    melder.FFunktion = dialog.ComboBoxPhysGroesse->currentIndex();
    melder.FMaxIndex = std::min(dialog.SpinEditMaxIndex->value(), MaxSchaltstellungVon(melder.FFunktion));
    melder.FDateiStamm = dialog.FileLabelDateiStamm->text().toStdString();
    // Checked after the file stem and the maximum are set, so it works on the new values.
    melder.BitmapsPruefen(programm());
    // The covering list is replaced as a whole by the checked names.
    melder.FUeberdeckendeElemente = ueberdeckungLesen(*dialog.CheckListBox);
    // Last, so the fractions reflect the position and size read by lageLesen.
    uebernehmen(melder);
}

void FuehrerstandBearbeitung::Eigenschaften(TRundinstrument& instrument) {
    TFormRundInstrBMPBearbeiten dialog(programm(), &flaeche_);
    lageFuellen(dialog, instrument);
    dialog.FileLabelDateiHG->setText(QString::fromStdString(instrument.FBitmapDatei));
    dialog.ComboBoxTyp->setCurrentIndex(instrument.Typ);
    // Set before the value because QSpinBox clamps a value into its range: a stored count above 40
    // shows as 40.
    dialog.SpinEditAnzahlZeiger->setMaximum(40);
    dialog.SpinEditAnzahlZeiger->setValue(instrument.AnzahlZeiger);
    dialog.GitterFuellen(instrument.SkalaDerDatei());
    dialog.CheckBoxSkalierungFest->setChecked(instrument.FWerteErzwingen);
    // The three pointers' separate fields are gathered into arrays so one loop can fill the
    // indexed dialog widgets; the labels are held by pointer, not copied.
    const std::array<TFarbe, 3> farben = {instrument.FarbeZeiger1, instrument.FarbeZeiger2,
                                          instrument.FarbeZeiger3};
    const std::array<float, 3> breiten = {instrument.ZeigerBreiteVerh1, instrument.ZeigerBreiteVerh2,
                                          instrument.ZeigerBreiteVerh3};
    const std::array<float, 3> spitzen = {instrument.LaengeZeigerSpitze1, instrument.LaengeZeigerSpitze2,
                                          instrument.LaengeZeigerSpitze3};
    const std::array<std::int32_t, 3> funktionen = {instrument.FZeigerFunktion1, instrument.FZeigerFunktion2,
                                                    instrument.FZeigerFunktion3};
    const std::array<const std::string*, 3> beschriftungen = {
        &instrument.Beschriftung1, &instrument.Beschriftung2, &instrument.Beschriftung3};
    for (std::size_t k = 0; k < 3; ++k) {
        dialog.PanelFaZeig[k]->setFarbe(farben[k]);
        dialog.EditZeigBreite[k]->setText(QString::fromStdString(SingleToStr(breiten[k])));
        dialog.EditZeigLaenge[k]->setText(QString::fromStdString(SingleToStr(spitzen[k])));
        dialog.ComboBoxZeiger[k]->setCurrentIndex(funktionen[k]);
        dialog.EditBeschriftung[k]->setText(QString::fromStdString(*beschriftungen[k]));
    }
    dialog.PanelFaSchrift->setFarbe(instrument.FarbeSchrift);
    dialog.PanelFaHG->setFarbe(instrument.FarbeHG);
    dialog.EditEinheit->setText(QString::fromStdString(instrument.Einheit));
    dialog.EditTeilung->setText(QString::fromStdString(SingleToStr(instrument.Teilung)));
    dialog.EditteilungSchrift->setText(QString::fromStdString(SingleToStr(instrument.TeilungSchrift)));
    dialog.EditNachkomma->setText(QString::number(instrument.Nachkomma));
    dialog.EditStrichlaenge->setText(QString::fromStdString(SingleToStr(instrument.Strichlaenge)));
    (instrument.FNurZeiger ? dialog.NurZeiger : dialog.KomplettesInstrument)->setChecked(true);
    dialog.setWindowTitle(QString::fromStdString(instrument.Name));
    dialog.BitmapAnzeigen();
    ueberdeckungFuellen(*dialog.CheckListBox, elementNamen(instrument), instrument);
    // The red frame is painted straight into the picture and any repaint clears it, so it is drawn
    // again after each live change.
    const auto hervorheben = [&] {
        anzeige_.panel().Hervorheben(
            QRect(instrument.Left, instrument.Top, instrument.Width, instrument.Height));
        flaeche_.update();
    };
    hervorheben();
    // While values are edited the gauge on the panel shows them, as long as every number field reads;
    // "Abbrechen" puts it back as it was.
    const TRundinstrument vorher = instrument;
    connect(&dialog, &TFormRundInstrBMPBearbeiten::geaendert, this, [&] {
        // Live changes wait until every number field reads; a half-typed number leaves the gauge
        // as last shown.
        if (const auto zahlen = dialog.ZahlenLesen(false)) {
            instrumentAnwenden(dialog, *zahlen, instrument);
            hervorheben();
        }
    });
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The numbers are read once more after OK; if they fail to read, the gauge is restored just as
    // on Abbrechen.
    const auto zahlen = ok ? dialog.ZahlenLesen() : std::nullopt;
    if (!zahlen) {
        instrument = vorher;
        anzeige_.Neuzeichnen();
        return;
    }
    instrumentAnwenden(dialog, *zahlen, instrument);
}

void FuehrerstandBearbeitung::instrumentAnwenden(const TFormRundInstrBMPBearbeiten& dialog,
                                                 const TFormRundInstrBMPBearbeiten::Zahlen& zahlen,
                                                 TRundinstrument& instrument) {
    // The numbers come already read in `zahlen`; only the combo, check, colour and text fields are
    // read from the dialog here.
    lageLesen(dialog, instrument);
    instrument.FBitmapDatei = dialog.FileLabelDateiHG->text().toStdString();
    instrument.Typ = dialog.ComboBoxTyp->currentIndex();
    instrument.AnzahlZeiger = dialog.SpinEditAnzahlZeiger->value();
    instrument.FWerteErzwingen = dialog.CheckBoxSkalierungFest->isChecked();
    instrument.FarbeZeiger1 = dialog.PanelFaZeig[0]->farbe();
    instrument.FarbeZeiger2 = dialog.PanelFaZeig[1]->farbe();
    instrument.FarbeZeiger3 = dialog.PanelFaZeig[2]->farbe();
    instrument.ZeigerBreiteVerh1 = zahlen.Breite[0];
    instrument.ZeigerBreiteVerh2 = zahlen.Breite[1];
    instrument.ZeigerBreiteVerh3 = zahlen.Breite[2];
    instrument.LaengeZeigerSpitze1 = zahlen.Laenge[0];
    instrument.LaengeZeigerSpitze2 = zahlen.Laenge[1];
    instrument.LaengeZeigerSpitze3 = zahlen.Laenge[2];
    instrument.FZeigerFunktion1 = dialog.ComboBoxZeiger[0]->currentIndex();
    instrument.FZeigerFunktion2 = dialog.ComboBoxZeiger[1]->currentIndex();
    instrument.FZeigerFunktion3 = dialog.ComboBoxZeiger[2]->currentIndex();
    // The entered scale is set first; without forced values the standard scale for pointer 1's
    // function then replaces it, so FZeigerFunktion1 must already be set above.
    instrument.SkalaSetzen(zahlen.Skala);
    // Left to the train, the scale shows what the loader would give it.
    if (!instrument.FWerteErzwingen)
        StandardSkala(instrument.FSkala, instrument.FZeigerFunktion1, nullptr);
    instrument.FarbeSchrift = dialog.PanelFaSchrift->farbe();
    instrument.FarbeHG = dialog.PanelFaHG->farbe();
    instrument.Einheit = dialog.EditEinheit->text().toStdString();
    instrument.Teilung = zahlen.Teilung;
    instrument.TeilungSchrift = zahlen.TeilungSchrift;
    instrument.Nachkomma = zahlen.Nachkomma;
    instrument.Strichlaenge = zahlen.Strichlaenge;
    instrument.Beschriftung1 = dialog.EditBeschriftung[0]->text().toStdString();
    instrument.Beschriftung2 = dialog.EditBeschriftung[1]->text().toStdString();
    instrument.Beschriftung3 = dialog.EditBeschriftung[2]->text().toStdString();
    instrument.FNurZeiger = dialog.NurZeiger->isChecked();
    // Checked after FBitmapDatei is set, so it looks at the new file.
    instrument.BitmapPruefen(programm());
    instrument.FUeberdeckendeElemente = ueberdeckungLesen(*dialog.CheckListBox);
    uebernehmen(instrument);
}

} // namespace tavo

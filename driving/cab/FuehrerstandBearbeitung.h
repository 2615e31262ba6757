#pragma once

#include "driving/cab/RundInstrBMPBearbeiten.h"

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <string>

class QMenu;
class QShortcut;
class QMouseEvent;
class QWidget;

// The cab's edit mode: while it is on, the panel hands its mouse to this, which moves an element by
// dragging it, resizes it by an edge grabbed within a few pixels, and offers per element a menu to
// switch a lamp's states, remove the element, fit it to its bitmap and edit its properties. Every change
// is kept as fractions of the panel's width, so that Speichern writes what the panel shows.
namespace tavo {

class FuehrerstandBild;
class TFuehrerstandElement;
class TLeuchte;
class TRundinstrument;

// The panel the edit mode works on: the widget that gets the mouse, the cab picture, and the painting after
// an edit.
class Bearbeitungsflaeche {
public:
    virtual ~Bearbeitungsflaeche() = default;
    virtual QWidget& flaeche() = 0;
    virtual FuehrerstandBild& panel() = 0;
    // Every element laid out and painted again, and the 3D view told where its lamp now is.
    virtual void Neuzeichnen() = 0;
};

class FuehrerstandBearbeitung : public QObject {
public:
    FuehrerstandBearbeitung(Bearbeitungsflaeche& anzeige, std::string datei);
    ~FuehrerstandBearbeitung() override;

    // The cab written back to the file it was opened from; Ctrl+S does it from the panel's window.
    void Speichern();

    void Herunterschalten(TLeuchte& melder);
    void Hochschalten(TLeuchte& melder);
    // After the user's Yes the element keeps its place in the cab but has no area any more.
    void Entfernen(TFuehrerstandElement& element);
    void GroesseAnpassen(TLeuchte& melder);
    void GroesseAnpassen(TRundinstrument& instrument);
    // The properties dialog, modal; its values are taken on OK.
    void Eigenschaften(TLeuchte& melder);
    void Eigenschaften(TRundinstrument& instrument);

    // The element drawn topmost at a panel point, or none.
    TFuehrerstandElement* ElementBei(QPoint punkt) const;

    // No edge of an element comes closer than this to the opposite one.
    static constexpr int kMindestgroesse = 5;
    // An edge is grabbed this many pixels inside it.
    static constexpr int kRand = 5;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    enum class Griff { Verschieben, Breite, Hoehe };

    void druecken(QMouseEvent& ereignis);
    void bewegen(QMouseEvent& ereignis);
    void loslassen(QMouseEvent& ereignis);
    void menueZeigen(TFuehrerstandElement& element, QPoint global);
    void ziehen(TFuehrerstandElement& element, int x, int y);
    // The fractions from the pixels, and the panel painted again.
    void uebernehmen(TFuehrerstandElement& element);
    void cursorSetzen(Griff griff);
    // The gauge drawn highlighted over the panel: its frame and scale over its background.
    void hervorheben(TRundinstrument& instrument);
    // The dialog's values into the element, which the panel then shows.
    void melderAnwenden(const TFormLeuchteBMPBearbeiten& dialog, TLeuchte& melder);
    void instrumentAnwenden(const TFormRundInstrBMPBearbeiten& dialog,
                            const TFormRundInstrBMPBearbeiten::Zahlen& zahlen, TRundinstrument& instrument);
    // The names of the cab's other elements, the candidates to lie in front of `element`.
    QStringList elementNamen(const TFuehrerstandElement& element) const;
    // Where the cab's file and pictures lie.
    const Programmordner& programm() const;

    Bearbeitungsflaeche& anzeige_;
    QWidget& flaeche_;
    std::string datei_;
    QShortcut* kuerzel_ = nullptr;
    TFuehrerstandElement* gezogen_ = nullptr;
    // The gauge the right mouse button holds highlighted.
    TRundinstrument* hervorgehoben_ = nullptr;
    Griff griff_ = Griff::Verschieben;
    int mausX_ = 0;
    int mausY_ = 0;
};

} // namespace tavo

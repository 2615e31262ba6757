#pragma once

#include "driving/cab/Canvas.h"

#include <string>
#include <vector>

// What a lamp and a gauge of the cab panel share: a place given as fractions of the panel's width, the
// surface they draw on, and the elements lying in front of and behind them, which are drawn again
// around them so that an element's redraw never hides a neighbour that overlaps it.
namespace tavo {

class TFuehrerstandElement {
public:
    virtual ~TFuehrerstandElement() = default;

    // Places the element for a panel `P` pixels wide; all four fractions are of the width.
    void Anordnen(int P);
    // Size 0: the element draws nothing (the pure route view).
    void Verbergen();
    void Einrichten(Canvas* canvas) { canvas_ = canvas; }

    // The whole element, as the panel paints it.
    virtual void Paint() = 0;
    // Drawn again because an element it overlaps has just drawn itself.
    virtual void UeberdecktNeuzeichnen() = 0;

    bool Sichtbar() const { return Width > 0 && Height > 0; }
    CanvasRect Bereich() const { return {Left, Top, Left + Width, Top + Height}; }

    std::string Name;
    std::string Hinweis;
    float VerhTop = 0;
    float VerhLeft = 0;
    float VerhHeight = 0;
    float VerhWidth = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool FZeichnenGesperrt = false;
    // Set up for the cab's edit mode, bound to no train.
    bool FEditModus = false;
    std::vector<std::string> FUeberdeckendeElemente;
    // Resolved from the names above; an element named but missing is left out.
    std::vector<TFuehrerstandElement*> FElementeDavor;
    std::vector<TFuehrerstandElement*> FElementeDahinter;

protected:
    // Starts drawing into the element's pixels; false when it has no surface or no area.
    bool zeichnenBeginnen();
    // The element's piece of the bare cab picture over its whole area.
    void HintergrundKopieren();

    Canvas* canvas_ = nullptr;
};

} // namespace tavo

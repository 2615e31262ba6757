/*
 * Places cab panel elements in pixels from their width fractions, and draws an element's share of
 * the stretched cab background picture. Every drawing starts with `zeichnenBeginnen`, which passes
 * only when the element has a surface and a nonzero area.
 */
#include "driving/cab/FuehrerstandElement.h"

#include "platform/Conversions.h"

namespace tavo {

// All four fractions are multiplied by the panel width, so an element keeps its shape at any panel
// size. For example, with P = 800 and VerhLeft = 0.25 and VerhHeight = 0.1, Left is 200 and Height
// is 80.
void TFuehrerstandElement::Anordnen(int P) {
    Left = int(Round(double(P) * VerhLeft));
    Top = int(Round(double(P) * VerhTop));
    Width = int(Round(double(P) * VerhWidth));
    Height = int(Round(double(P) * VerhHeight));
}

void TFuehrerstandElement::Verbergen() {
    Left = Top = Width = Height = 0;
}

bool TFuehrerstandElement::zeichnenBeginnen() {
    if (!canvas_ || !Sichtbar())
        return false;
    canvas_->beginElement(Bereich());
    return true;
}

void TFuehrerstandElement::HintergrundKopieren() {
    if (!canvas_ || !canvas_->hatHintergrund() || canvas_->anzeigeBreite() <= 0 ||
        canvas_->anzeigeHoehe() <= 0)
        return;
    // The picture is shown stretched: the element's piece of it in picture pixels.
    const double sx = double(canvas_->hintergrundBreite()) / canvas_->anzeigeBreite();
    const double sy = double(canvas_->hintergrundHoehe()) / canvas_->anzeigeHoehe();
    // The right and bottom edges are rounded from the scaled sum rather than Left plus Width, so
    // neighbouring elements meet on the same picture column. For example, with a picture 1600 wide
    // shown at 800, sx = 2, and Left 10 with Width 30 copies picture pixels 20..80 into 0..30.
    const CanvasRect quelle{int(Round(Left * sx)), int(Round(Top * sy)), int(Round(sx * Left + sx * Width)),
                            int(Round(sy * Top + sy * Height))};
    canvas_->hintergrundKopieren(quelle, {0, 0, Width, Height});
}

} // namespace tavo

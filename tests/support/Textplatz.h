#pragma once

#include <string>
#include <vector>

class QWidget;

// Whether a window shows its texts whole: every visible label, button, check box, group box title, tab,
// header section and grid cell of `fenster` is measured with its own font (QFontMetrics::horizontalAdvance)
// against the space it has on the screen, its parents' edges included. A grid cell whose tooltip carries its
// whole text may elide it. Each entry of the result names a text shown cut, the widget's path and the
// pixels it needs and has; none when everything fits.
namespace tavo::testing {

std::vector<std::string> abgeschnitteneTexte(const QWidget& fenster);

// The same as one message for a test's failure: "" when everything fits.
std::string abgeschnitteneTexteBericht(const QWidget& fenster);

} // namespace tavo::testing

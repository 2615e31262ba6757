#pragma once

#include <QSize>

#include <initializer_list>

class QTableWidget;
class QWidget;

// What the program's windows share to fit the fonts they get: the sizes their design gave them are where
// they start, never where they cut a text.
namespace tavo {

// Each column as wide as its header and its cells need, and no narrower than the width its design gave
// it; the grid asks its layout for room to show every column side by side. Called again whenever the
// grid is filled.
void SpaltenAnpassen(QTableWidget& gitter, std::initializer_list<int> entwurf);

// `fenster` is never smaller than its design's size, nor than its layout needs, as that need changes
// with the fonts and the contents shown.
void MindestgroesseHalten(QWidget& fenster, QSize entwurf);
// The same for a window the user cannot resize: it keeps the larger of both sizes.
void FesteGroesseHalten(QWidget& fenster, QSize entwurf);

} // namespace tavo

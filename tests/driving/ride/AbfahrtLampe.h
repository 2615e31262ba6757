#pragma once

#include "driving/ride/FahrtinfoFenster.h"

#include <QColor>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <map>

namespace tavo::testing {

// The colour most of the journey information's departure lamp shows inside its frame: its caption aside,
// whether it is lit.
inline QColor abfahrtLampengrund(const TFormFahrtInfo& fenster) {
    const QImage lampe = fenster.LeuchteBMPAbfahrt->grab().toImage();
    std::map<QRgb, int> anzahl;
    for (int y = 2; y < lampe.height() - 2; ++y)
        for (int x = 2; x < lampe.width() - 2; ++x)
            ++anzahl[lampe.pixel(x, y) | 0xFF000000u];
    if (anzahl.empty())
        return {};
    const auto meiste = std::max_element(anzahl.begin(), anzahl.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor(meiste->first);
}

} // namespace tavo::testing

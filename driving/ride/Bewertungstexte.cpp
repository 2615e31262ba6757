#include "driving/ride/Bewertungstexte.h"

#include "platform/Conversions.h"

#include <cmath>

namespace tavo {

namespace {

// From here on a double's digits past the fifteenth are noise, and a little further whole numbers leave
// the integer type.
constexpr double kGanzeZahlenBis = 1e15;

} // namespace

std::string GerundeteZahl(double wert, char dezimaltrenner) {
    if (std::isnan(wert))
        return "0";
    if (std::isinf(wert))
        return wert > 0 ? "∞" : "-∞";
    if (std::fabs(wert) < kGanzeZahlenBis)
        return IntToStr(Round(wert));
    return FloatToStrF(wert, FloatFormat::General, 15, 0, dezimaltrenner);
}

std::string AbzugText(double prozent, char dezimaltrenner) {
    const std::string betrag = GerundeteZahl(prozent, dezimaltrenner);
    if (betrag.front() == '-')
        return "+" + betrag.substr(1) + " %";
    return "-" + betrag + " %";
}

} // namespace tavo

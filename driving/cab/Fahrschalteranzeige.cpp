/*
 * Builds the controller display text from the locomotive's notch. An up/down controller at notches
 * 0 to 3 shows a name, a combined lever with an active dynamic-brake step shows that step with a
 * minus, and anything else shows the bare number.
 */
#include "driving/cab/Fahrschalteranzeige.h"

#include "model/vehicles/Fahrzeug.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/Conversions.h"

namespace tavo {

std::string FahrschalterText(const TLok& lok) {
    const std::int32_t stufe = lok.Bedienung.Fahrstufe;
    if (lok.FahrschalterTyp == TFahrschalterTyp::AufAb && stufe >= 0 && stufe <= 3) {
        static const char* const aufAb[] = {"Aus", "Ab", "Fahren", "Auf"};
        return aufAb[stufe];
    }
    if (lok.FahrschalterTyp == TFahrschalterTyp::Kombihebel && lok.Bedienung.EBremsStufe != 0)
        return "-" + IntToStr(lok.Bedienung.EBremsStufe);
    return IntToStr(stufe);
}

} // namespace tavo

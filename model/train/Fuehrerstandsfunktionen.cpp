#include "model/train/Fuehrerstandsfunktionen.h"

#include "model/vehicles/Fahrzeug.h"
#include "platform/Conversions.h"

namespace tavo {

using namespace FstFunktion;

// clang-format off
const std::array<std::int32_t, kHoechsteFunktion + 2> MaxSchaltstellung = {
    0,                                  // 0
    70, 70, 70, 70, 70, 70, 70, 70, 70, // 1-9 values
    60, 60, 60,                         // 10-12 clock hands
    70, 70, 70,                         // 13-15
    44,                                 // 16 notch
    0,                                  // 17 3D window
    70, 70,                             // 18, 19
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,       // 20-29 lamps
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,       // 30-39
    1, 1, 1, 1, 1, 1, 1, 1,             // 40-47
    0, 0, 0,                            // 48-50 texts
    44,                                 // 51 controller
    10, 10,                             // 52, 53 brake valve, dynamic brake
    2,                                  // 54 additional brake
    70,                                 // 55 AFB setter
    1, 1, 1, 1, 1, 1, 1, 1,             // 56-63 switches
    2, 2,                               // 64, 65 direction, whistle
    1,                                  // 66
    2,                                  // 67 doors
    1, 1, 1, 1, 1, 1,                   // 68-73
    6,                                  // 74 Signum switch
    70, 70,                             // 75, 76
    0,                                  // 77 block text
    1, 1, 1, 1, 1,                      // 78-82
    0,                                  // one row beyond the last function
};
// clang-format on

std::int32_t MaxSchaltstellungVon(std::int32_t Funktion) {
    if (Funktion < 0 || Funktion >= std::int32_t(MaxSchaltstellung.size()))
        return 0;
    return MaxSchaltstellung[std::size_t(Funktion)];
}

namespace {

TWertebereich ohneZug(std::int32_t Funktion) {
    switch (Funktion) {
    case KeineFunktion:
    case DruckHauptluftleitung:
    case DruckHilfsluftbehaelter:
        return {0, 10};
    case Geschwindigkeit:
    case AFBSollgeschwindigkeit:
        return {0, 150};
    case DruckBremszylinder:
    case DruckHauptluftbehaelter:
    case UhrzeitStunde:
    case UhrzeitMinute:
    case UhrzeitSekunde:
        return {0, 12};
    case ZugkraftGesamt:
    case LZBZielgeschwindigkeit:
    case LZBAFBSollgeschwindigkeit:
    case LZBSollgeschwindigkeit:
        return {0, 300};
    case ZugkraftProAchse:
        return {0, 100};
    case Strom:
        return {0, 1000};
    case Spannung:
        return {0, 20};
    case Motordrehzahl:
        return {0, 3000};
    case LZBZielweg:
        return {0, 4000};
    case Fahrstufe:
        return {0, 15};
    default:
        return {0, 0};
    }
}

} // namespace

TWertebereich FunktionWertebereich(std::int32_t Funktion, const TLok* lok) {
    if (!lok)
        return ohneZug(Funktion);
    const TLok& L = *lok;
    switch (Funktion) {
    case Geschwindigkeit:
        return {0, float(double(L.Vmax) + 10)};
    case DruckHauptluftleitung:
    case DruckHilfsluftbehaelter:
        return {0, 10};
    case DruckBremszylinder:
    case DruckHauptluftbehaelter:
    case UhrzeitStunde:
    case UhrzeitMinute:
    case UhrzeitSekunde:
        return {0, 12};
    case ZugkraftGesamt:
        return {float(-double(L.EBremskraftMax) / 1000), float(double(L.Anfahrzugkraft) / 1000)};
    case ZugkraftProAchse:
        // A locomotive without driven axles shows its whole force rather than dividing by zero.
        return {float(-double(L.EBremskraftMax) / 1000),
                float(double(L.Anfahrzugkraft) / 1000 / (L.Achsen > 0 ? L.Achsen : 1))};
    case Strom: {
        // A file without rated voltage or efficiency (the older files' diesel types) has no current
        // to scale by: such a gauge keeps the range it has without a train.
        const double nenner = double(L.Nennspannung) * double(L.Wirkungsgrad);
        if (!(nenner > 0))
            return ohneZug(Funktion);
        return {0, float(Round(double(L.Leistung) / L.Nennspannung / double(L.Wirkungsgrad)))};
    }
    case Spannung:
        return {0, float(double(L.Nennspannung) * 1.2 / 1000)};
    case Motordrehzahl:
        return {0, float(L.DrehzahlMax)};
    case LZBZielgeschwindigkeit:
    case LZBAFBSollgeschwindigkeit:
    case AFBSollgeschwindigkeit:
    // The set speed of cab signalling is shown like the other set speeds; without a range of its own a
    // gauge of it would have a scale of width zero.
    case LZBSollgeschwindigkeit:
        return {0, float(L.Vmax)};
    case LZBZielweg:
        return {0, 4000};
    case Fahrstufe:
        return {0, float(L.Fahrstufen)};
    default:
        return {0, 0};
    }
}

void StandardSkala(TSkalaArray& Skala, std::int32_t Funktion, const TLok* lok) {
    Skala.resize(2);
    const TWertebereich bereich = FunktionWertebereich(Funktion, lok);
    Skala[0].Wert = bereich.Min;
    Skala[1].Wert = bereich.Max;
}

} // namespace tavo

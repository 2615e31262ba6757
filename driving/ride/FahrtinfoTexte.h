#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

// The texts a frame writes into the journey-information window and the information overlay, worked out
// from the driven train alone, so that the windows only copy them.
namespace tavo {

class TZug;

struct FahrtinfoTexte {
    std::string Fahrstufe;
    std::string km;
    std::string geschw;
    std::string DruckHll;
    std::string FbV;
    std::string Autopilot;
    // None without a supply: the gauge keeps its position.
    std::optional<int> Sprit;
    // None in the passing door states: the label keeps its text.
    std::optional<std::string> Tueren;
    std::string Landschaft;
    bool BremseAnlegen = false;
    std::string Zugfolgestelle;
    std::string Zwangshalt;
    // The departure lamp lights once the doors are ready for the departure of a train that does not
    // dispatch itself.
    bool Abfahrt = false;
};

// `nachkomma`: the decimals of the kilometre.
FahrtinfoTexte FahrtinfoTexteVon(const TZug& zug, int nachkomma, char dezimaltrenner);

// The fuel gauge's one colour at position 0 to 100, $BBGGRR: blue when full, red when empty.
std::uint32_t SpritFarbe(int position);

// What the overlay's texts depend on besides the train.
struct SchummelLage {
    TDateTime Simulationszeit = 0;
    bool imEigenenFuehrerstand = true;
    bool autopilotAngehakt = false;
    char dezimaltrenner = ',';
};

struct SchummelTexte {
    std::string vmax;
    std::string vmaxAnk;
    std::string NaechsterReisehalt;
    std::string FahrwegBis;
    std::string Bschl;
    std::string Autopilot;
};

SchummelTexte SchummelTexteVon(const TZug& zug, const SchummelLage& lage);

} // namespace tavo

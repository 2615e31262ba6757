#pragma once

#include "editors/Zugzusammenstellung.h"
#include "model/vehicles/ZugAusruestung.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The values the train editor proposes for a train from its class and its composition.
namespace tavo {

// The priority of a train class, compared as written ("ic" is no "IC"); none for a class the table does
// not know, which is then taken for a goods train.
std::optional<std::int32_t> GattungsPrioritaet(std::string_view Gattung);
// The brake position for a train that would run in Stellung, from the percentages its composition
// reaches in each position.
std::uint8_t BremsstellungVorschlagen(std::uint8_t Stellung, bool Reisezug, std::int32_t Masse,
                                      const TBremshundertstel& Prozent);
// The highest PZB category speed the train may run in, in km/h; the categories of the locomotive's system
// at or below it are the candidates.
std::int32_t PZBGeschwindigkeitVorschlagen(TPZBTyp Typ, std::int32_t Bremshundertstel, std::uint8_t Stellung,
                                           std::int32_t Vmax);

} // namespace tavo

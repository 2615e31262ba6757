#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Vehicle files name the equipment of a vehicle in words; the model works with small codes. Names are
// matched exactly (case, blanks and all); a name without a row gives the table's fallback code, a code
// without a row the fallback name.
namespace tavo {

// 1 "TB0", 2 "ICE", 3 "Selbstabfertigung"; 0 none.
std::uint8_t TuerSystemAusName(std::string_view name);
std::string TuerSystemName(std::uint8_t code);

// 1 "ZUB122"; 0 none.
std::uint8_t ZUBTypAusName(std::string_view name);
std::string ZUBName(std::uint8_t code);

// 1 "Indusi H54" to 10 "SBB-Signum"; 0 none. Both PZB90 versions are read as 4 ("Indusi I60R"), whose
// rules they run with, but 5 and 6 keep their names.
std::uint8_t PZBTypAusName(std::string_view name);
std::string PZBName(std::uint8_t code);
// Appends the selectable train categories of a protection system; the list is not cleared first.
void PZBGeschwindigkeitenListe(std::uint8_t code, std::vector<std::string>& liste);

// 1 "Zeit-Zeit-Sifa", 2 "Zeit-Weg-Sifa", 3 "Sifa86"; 0 none.
std::uint8_t SifaTypAusName(std::string_view name);
std::string SifaName(std::uint8_t code);

// 1 hydraulic, 2 mechanical, 3 conventional and 4 three-phase diesel-electric, 5 series-wound, 6 three-phase
// and 8 direct-current electric, 7 battery; 0 for any other name.
std::uint8_t AntriebsartAusName(std::string_view name);

// 1 "Auf/Ab", 2 "Kombihebel", 3 "Zugkraft"; 0 the notch controller ("Standard" in the files).
std::uint8_t FahrschalterTypAusName(std::string_view name);

// 1 "D5/D2", 2 "Zusatzbremse"; 0 "KnorrEinheitsbremsventil" and any other name.
std::uint8_t BremsventilTypAusName(std::string_view name);
std::string BremsventilName(std::uint8_t code);

// 0 "Einloesig", 1 "Mehrloesig"; 2 any other name (multi-release with main-reservoir pipe).
std::uint8_t LoesebauartAusName(std::string_view name);

// 3 "Elektronisch", 1 "Motordrosselung", 2 "Schleuderschutzbremse"; 0 none.
std::uint8_t SchleuderschutzAusName(std::string_view name);

} // namespace tavo

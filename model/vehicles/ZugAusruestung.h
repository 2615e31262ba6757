#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Vehicle files name the equipment of a vehicle in words; the model works with the codes below, whose
// numbers are the ones the rest of the system knows them by. Names are matched exactly (case, blanks and
// all); a name without a row gives the table's fallback code, a code without a row the fallback name, so
// that no other code enters the program.
namespace tavo {

enum class TTuerSystem : std::uint8_t {
    Ohne = 0, // no door locking
    TB0 = 1,
    ICE = 2,
    Selbstabfertigung = 3,
};

enum class TZUBTyp : std::uint8_t {
    Ohne = 0,
    ZUB122 = 1,
};

enum class TPZBTyp : std::uint8_t {
    Ohne = 0,
    IndusiH54 = 1,
    IndusiI54 = 2,
    IndusiI60 = 3,
    IndusiI60R = 4,
    PZB90Version15 = 5,
    PZB90Version16 = 6,
    PZ80 = 7,
    PZ80R = 8,
    LZB80 = 9, // "LZB80 / I80"
    Signum = 10,
};

enum class TSifaTyp : std::uint8_t {
    Ohne = 0,
    ZeitZeit = 1,
    ZeitWeg = 2,
    Sifa86 = 3,
};

// A locomotive file's unlisted traction type (Unbekannt) is read as DieselelektrischDrehstrom, whose rules
// it runs with.
enum class TAntriebsart : std::uint8_t {
    Unbekannt = 0,
    Dieselhydraulisch = 1,
    Dieselmechanisch = 2,
    DieselelektrischKonventionell = 3,
    DieselelektrischDrehstrom = 4,
    ElektrischReihenschluss = 5,
    ElektrischDrehstrom = 6,
    Akkumulator = 7,
    ElektrischGleichstrom = 8,
};

enum class TFahrschalterTyp : std::uint8_t {
    Standard = 0, // the notch controller
    AufAb = 1,
    Kombihebel = 2,
    Zugkraft = 3,
};

// The kinds of a locomotive's two brake valves.
enum class TVentilbauart : std::uint8_t {
    Knorr = 0, // "KnorrEinheitsbremsventil"
    D5D2 = 1,
    Zusatzbremse = 2,
};

enum class TLoesebauart : std::uint8_t {
    Einloesig = 0,
    Mehrloesig = 1,
    MehrloesigHBL = 2, // multi-release with a connection to the main-reservoir pipe
};

enum class TSchleuderschutz : std::uint8_t {
    Ohne = 0,
    Motordrosselung = 1,
    Schleuderschutzbremse = 2,
    Elektronisch = 3,
};

TTuerSystem TuerSystemAusName(std::string_view name);
std::string TuerSystemName(TTuerSystem code);

TZUBTyp ZUBTypAusName(std::string_view name);
std::string ZUBName(TZUBTyp code);

// Both PZB90 versions are read as IndusiI60R, whose rules they run with, but keep their names.
TPZBTyp PZBTypAusName(std::string_view name);
std::string PZBName(TPZBTyp code);
// Appends the selectable train categories of a protection system; the list is not cleared first.
void PZBGeschwindigkeitenListe(TPZBTyp code, std::vector<std::string>& liste);

TSifaTyp SifaTypAusName(std::string_view name);
std::string SifaName(TSifaTyp code);

TAntriebsart AntriebsartAusName(std::string_view name);

// Any other name ("Standard" in the files) is the notch controller.
TFahrschalterTyp FahrschalterTypAusName(std::string_view name);

// Any other name is the Knorr valve.
TVentilbauart BremsventilTypAusName(std::string_view name);
std::string BremsventilName(TVentilbauart code);

// Any other name is MehrloesigHBL.
TLoesebauart LoesebauartAusName(std::string_view name);

TSchleuderschutz SchleuderschutzAusName(std::string_view name);

} // namespace tavo

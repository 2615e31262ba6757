#include "model/vehicles/ZugAusruestung.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace tavo {

namespace {

struct Zeile {
    std::uint8_t code;
    std::string_view name;
};

// The first row whose name equals `name` gives the code.
std::uint8_t codeAusName(std::span<const Zeile> tabelle, std::string_view name, std::uint8_t ersatz) {
    const auto zeile =
        std::find_if(tabelle.begin(), tabelle.end(), [name](const Zeile& z) { return z.name == name; });
    return zeile == tabelle.end() ? ersatz : zeile->code;
}

std::string nameAusCode(std::span<const Zeile> tabelle, std::uint8_t code, std::string_view ersatz) {
    const auto zeile =
        std::find_if(tabelle.begin(), tabelle.end(), [code](const Zeile& z) { return z.code == code; });
    return std::string(zeile == tabelle.end() ? ersatz : zeile->name);
}

constexpr Zeile tuerSysteme[] = {
    {1, "TB0"}, {2, "ICE"}, {3, "Selbstabfertigung"}, {0, "- ohne Schließsystem -"}};

constexpr Zeile zubTypen[] = {{1, "ZUB122"}, {0, "- ohne ZUB -"}};

constexpr Zeile pzbTypen[] = {
    {1, "Indusi H54"},          {2, "Indusi I54"},          {3, "Indusi I60"},   {4, "Indusi I60R"},
    {5, "PZB90 (Version 1.5)"}, {6, "PZB90 (Version 1.6)"}, {7, "PZ80"},         {8, "PZ80R"},
    {9, "LZB80 / I80"},         {10, "SBB-Signum"},         {0, "- ohne PZB -"},
};

constexpr Zeile sifaTypen[] = {
    {1, "Zeit-Zeit-Sifa"}, {2, "Zeit-Weg-Sifa"}, {3, "Sifa86"}, {0, "- ohne Sifa -"}};

constexpr Zeile antriebsarten[] = {
    {1, "Dieselhydraulisch"},
    {4, "DieselelektrischDrehstrom"},
    {4, "Dieselelektrisch"},
    {2, "Dieselmechanisch"},
    {3, "DieselelektrischKonventionell"},
    {6, "ElektrischDrehstrom"},
    {6, "Elektrisch"},
    {8, "ElektrischGleichstrom"},
    {5, "ElektrischReihenschluss"},
    {5, "ElektrischSchaltwerk"},
    {7, "Akkumulator"},
};

constexpr Zeile fahrschalterTypen[] = {{1, "Auf/Ab"}, {3, "Zugkraft"}, {2, "Kombihebel"}};

constexpr Zeile bremsventilTypen[] = {{1, "D5/D2"}, {2, "Zusatzbremse"}, {0, "KnorrEinheitsbremsventil"}};

constexpr Zeile loesebauarten[] = {{0, "Einloesig"}, {1, "Mehrloesig"}};

constexpr Zeile schleuderschutzarten[] = {
    {3, "Elektronisch"}, {1, "Motordrosselung"}, {2, "Schleuderschutzbremse"}};

} // namespace

std::uint8_t TuerSystemAusName(std::string_view name) {
    return codeAusName(tuerSysteme, name, 0);
}

std::string TuerSystemName(std::uint8_t code) {
    return nameAusCode(tuerSysteme, code, "- ohne Schließsystem -");
}

std::uint8_t ZUBTypAusName(std::string_view name) {
    return codeAusName(zubTypen, name, 0);
}

std::string ZUBName(std::uint8_t code) {
    return nameAusCode(zubTypen, code, "- ohne ZUB -");
}

std::uint8_t PZBTypAusName(std::string_view name) {
    const std::uint8_t code = codeAusName(pzbTypen, name, 0);
    // The PZB90 versions run with the rules of the I60R.
    return code == 5 || code == 6 ? 4 : code;
}

std::string PZBName(std::uint8_t code) {
    return nameAusCode(pzbTypen, code, "- ohne PZB -");
}

void PZBGeschwindigkeitenListe(std::uint8_t code, std::vector<std::string>& liste) {
    const auto anhaengen = [&liste](std::initializer_list<const char*> eintraege) {
        liste.insert(liste.end(), eintraege.begin(), eintraege.end());
    };
    switch (code) {
    case 1:
        anhaengen({"105", "90"});
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
        anhaengen({"95", "75", "60"});
        break;
    case 6:
    case 8:
        anhaengen({"85", "70", "55"});
        break;
    case 7:
        // The programme speeds of the PZ80.
        anhaengen({"160", "150", "140", "130", "120", "110", "100", "90", "80", "70", "60"});
        break;
    default:
        anhaengen({"0"});
        break;
    }
}

std::uint8_t SifaTypAusName(std::string_view name) {
    return codeAusName(sifaTypen, name, 0);
}

std::string SifaName(std::uint8_t code) {
    return nameAusCode(sifaTypen, code, "- ohne Sifa -");
}

std::uint8_t AntriebsartAusName(std::string_view name) {
    return codeAusName(antriebsarten, name, 0);
}

std::uint8_t FahrschalterTypAusName(std::string_view name) {
    return codeAusName(fahrschalterTypen, name, 0);
}

std::uint8_t BremsventilTypAusName(std::string_view name) {
    return codeAusName(bremsventilTypen, name, 0);
}

std::string BremsventilName(std::uint8_t code) {
    return nameAusCode(bremsventilTypen, code, "KnorrEinheitsbremsventil");
}

std::uint8_t LoesebauartAusName(std::string_view name) {
    return codeAusName(loesebauarten, name, 2);
}

std::uint8_t SchleuderschutzAusName(std::string_view name) {
    return codeAusName(schleuderschutzarten, name, 0);
}

} // namespace tavo

/*
 * Translates between the equipment names written in vehicle files and the enum codes of the
 * header. Each kind of equipment has one constant table of code and name rows. The generic lookups
 * codeAusName and nameAusCode scan a table from the front and stop at the first match, so a table
 * may list several names for one code: reading accepts each of them, writing gives the first. Each
 * public function pairs a table with its own fallback, so an unknown name or code still yields a
 * listed value. PZBGeschwindigkeitenListe stands apart and fills a caller's list by a switch
 * instead of a table.
 */
#include "model/vehicles/ZugAusruestung.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace tavo {

namespace {

// Names are views of string literals, which last for the whole program, so the tables need no
// storage of their own.
template <typename Code> struct Zeile {
    Code code;
    std::string_view name;
};

// The first row whose name equals `name` gives the code.
template <typename Code>
Code codeAusName(std::span<const Zeile<Code>> tabelle, std::string_view name, Code ersatz) {
    // Linear search with exact comparison. For "Elektrisch" the scan passes "ElektrischDrehstrom",
    // stops at the alias row and gives ElektrischDrehstrom, while "elektrisch" matches no row and
    // gives the fallback.
    const auto zeile =
        std::find_if(tabelle.begin(), tabelle.end(), [name](const Zeile<Code>& z) { return z.name == name; });
    return zeile == tabelle.end() ? ersatz : zeile->code;
}

// The first row holding `code` gives the name, copied into a new string; the fallback is copied
// the same way. Every caller here passes the text of a row of its own table, so an unlisted code
// prints like that row.
template <typename Code>
std::string nameAusCode(std::span<const Zeile<Code>> tabelle, Code code, std::string_view ersatz) {
    const auto zeile =
        std::find_if(tabelle.begin(), tabelle.end(), [code](const Zeile<Code>& z) { return z.code == code; });
    return std::string(zeile == tabelle.end() ? ersatz : zeile->name);
}

constexpr Zeile<TTuerSystem> tuerSysteme[] = {{TTuerSystem::TB0, "TB0"},
                                              {TTuerSystem::ICE, "ICE"},
                                              {TTuerSystem::Selbstabfertigung, "Selbstabfertigung"},
                                              {TTuerSystem::Ohne, "- ohne Schließsystem -"}};

constexpr Zeile<TZUBTyp> zubTypen[] = {{TZUBTyp::ZUB122, "ZUB122"}, {TZUBTyp::Ohne, "- ohne ZUB -"}};

constexpr Zeile<TPZBTyp> pzbTypen[] = {
    {TPZBTyp::IndusiH54, "Indusi H54"},
    {TPZBTyp::IndusiI54, "Indusi I54"},
    {TPZBTyp::IndusiI60, "Indusi I60"},
    {TPZBTyp::IndusiI60R, "Indusi I60R"},
    {TPZBTyp::PZB90Version15, "PZB90 (Version 1.5)"},
    {TPZBTyp::PZB90Version16, "PZB90 (Version 1.6)"},
    {TPZBTyp::PZ80, "PZ80"},
    {TPZBTyp::PZ80R, "PZ80R"},
    {TPZBTyp::LZB80, "LZB80 / I80"},
    {TPZBTyp::Signum, "SBB-Signum"},
    {TPZBTyp::Ohne, "- ohne PZB -"},
};

constexpr Zeile<TSifaTyp> sifaTypen[] = {{TSifaTyp::ZeitZeit, "Zeit-Zeit-Sifa"},
                                         {TSifaTyp::ZeitWeg, "Zeit-Weg-Sifa"},
                                         {TSifaTyp::Sifa86, "Sifa86"},
                                         {TSifaTyp::Ohne, "- ohne Sifa -"}};

// Rows sharing a code are aliases: "Dieselelektrisch", "Elektrisch" and "ElektrischSchaltwerk"
// read as the code of the row above each. Unbekannt has no row.
constexpr Zeile<TAntriebsart> antriebsarten[] = {
    {TAntriebsart::Dieselhydraulisch, "Dieselhydraulisch"},
    {TAntriebsart::DieselelektrischDrehstrom, "DieselelektrischDrehstrom"},
    {TAntriebsart::DieselelektrischDrehstrom, "Dieselelektrisch"},
    {TAntriebsart::Dieselmechanisch, "Dieselmechanisch"},
    {TAntriebsart::DieselelektrischKonventionell, "DieselelektrischKonventionell"},
    {TAntriebsart::ElektrischDrehstrom, "ElektrischDrehstrom"},
    {TAntriebsart::ElektrischDrehstrom, "Elektrisch"},
    {TAntriebsart::ElektrischGleichstrom, "ElektrischGleichstrom"},
    {TAntriebsart::ElektrischReihenschluss, "ElektrischReihenschluss"},
    {TAntriebsart::ElektrischReihenschluss, "ElektrischSchaltwerk"},
    {TAntriebsart::Akkumulator, "Akkumulator"},
};

constexpr Zeile<TFahrschalterTyp> fahrschalterTypen[] = {{TFahrschalterTyp::AufAb, "Auf/Ab"},
                                                         {TFahrschalterTyp::Zugkraft, "Zugkraft"},
                                                         {TFahrschalterTyp::Kombihebel, "Kombihebel"}};

constexpr Zeile<TVentilbauart> bremsventilTypen[] = {{TVentilbauart::D5D2, "D5/D2"},
                                                     {TVentilbauart::Zusatzbremse, "Zusatzbremse"},
                                                     {TVentilbauart::Knorr, "KnorrEinheitsbremsventil"}};

// MehrloesigHBL has no row, so LoesebauartAusName gives it just for a name that matches neither
// row.
constexpr Zeile<TLoesebauart> loesebauarten[] = {{TLoesebauart::Einloesig, "Einloesig"},
                                                 {TLoesebauart::Mehrloesig, "Mehrloesig"}};

// Ohne has no row, so SchleuderschutzAusName yields it for any name not listed here.
constexpr Zeile<TSchleuderschutz> schleuderschutzarten[] = {
    {TSchleuderschutz::Elektronisch, "Elektronisch"},
    {TSchleuderschutz::Motordrosselung, "Motordrosselung"},
    {TSchleuderschutz::Schleuderschutzbremse, "Schleuderschutzbremse"}};

} // namespace

TTuerSystem TuerSystemAusName(std::string_view name) {
    return codeAusName<TTuerSystem>(tuerSysteme, name, TTuerSystem::Ohne);
}

std::string TuerSystemName(TTuerSystem code) {
    return nameAusCode<TTuerSystem>(tuerSysteme, code, "- ohne Schließsystem -");
}

TZUBTyp ZUBTypAusName(std::string_view name) {
    return codeAusName<TZUBTyp>(zubTypen, name, TZUBTyp::Ohne);
}

std::string ZUBName(TZUBTyp code) {
    return nameAusCode<TZUBTyp>(zubTypen, code, "- ohne ZUB -");
}

TPZBTyp PZBTypAusName(std::string_view name) {
    // The table lookup runs first and the collapse comes after it. So "PZB90 (Version 1.6)" comes
    // out as IndusiI60R, and PZBName of that result gives "Indusi I60R".
    const TPZBTyp code = codeAusName<TPZBTyp>(pzbTypen, name, TPZBTyp::Ohne);
    // The PZB90 versions run with the rules of the I60R.
    return code == TPZBTyp::PZB90Version15 || code == TPZBTyp::PZB90Version16 ? TPZBTyp::IndusiI60R : code;
}

std::string PZBName(TPZBTyp code) {
    return nameAusCode<TPZBTyp>(pzbTypen, code, "- ohne PZB -");
}

// The switch names every enumerator. Each listed case returns right after appending, so one group
// is added. Ohne, Signum and any byte value outside the enum leave the switch and get the single
// entry "0". For IndusiI60, a list holding "x" becomes "x", "95", "75", "60".
void PZBGeschwindigkeitenListe(TPZBTyp code, std::vector<std::string>& liste) {
    const auto anhaengen = [&liste](std::initializer_list<const char*> eintraege) {
        liste.insert(liste.end(), eintraege.begin(), eintraege.end());
    };
    switch (code) {
    case TPZBTyp::IndusiH54:
        anhaengen({"105", "90"});
        return;
    case TPZBTyp::IndusiI54:
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::LZB80:
        anhaengen({"95", "75", "60"});
        return;
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80R:
        anhaengen({"85", "70", "55"});
        return;
    case TPZBTyp::PZ80:
        // The programme speeds of the PZ80.
        anhaengen({"160", "150", "140", "130", "120", "110", "100", "90", "80", "70", "60"});
        return;
    case TPZBTyp::Ohne:
    case TPZBTyp::Signum:
        break;
    }
    anhaengen({"0"});
}

TSifaTyp SifaTypAusName(std::string_view name) {
    return codeAusName<TSifaTyp>(sifaTypen, name, TSifaTyp::Ohne);
}

std::string SifaName(TSifaTyp code) {
    return nameAusCode<TSifaTyp>(sifaTypen, code, "- ohne Sifa -");
}

// Unbekannt has no row, so it marks a name that matched none.
TAntriebsart AntriebsartAusName(std::string_view name) {
    return codeAusName<TAntriebsart>(antriebsarten, name, TAntriebsart::Unbekannt);
}

TFahrschalterTyp FahrschalterTypAusName(std::string_view name) {
    // Standard has no row, so the word "Standard" and any misspelt name both give it.
    return codeAusName<TFahrschalterTyp>(fahrschalterTypen, name, TFahrschalterTyp::Standard);
}

TVentilbauart BremsventilTypAusName(std::string_view name) {
    return codeAusName<TVentilbauart>(bremsventilTypen, name, TVentilbauart::Knorr);
}

std::string BremsventilName(TVentilbauart code) {
    return nameAusCode<TVentilbauart>(bremsventilTypen, code, "KnorrEinheitsbremsventil");
}

TLoesebauart LoesebauartAusName(std::string_view name) {
    return codeAusName<TLoesebauart>(loesebauarten, name, TLoesebauart::MehrloesigHBL);
}

TSchleuderschutz SchleuderschutzAusName(std::string_view name) {
    return codeAusName<TSchleuderschutz>(schleuderschutzarten, name, TSchleuderschutz::Ohne);
}

} // namespace tavo

/*
 * Turns command numbers into the names and lines of the settings list. BefehlsName names the
 * brake-valve commands by layout. Tastenzeile puts the key's name next to the command name, or a
 * note for valve positions that have no key of their own.
 */
#include "driving/keys/Tastaturbelegung.h"

#include "model/common/StrdOperationen.h"

namespace tavo {
namespace {

// Indexed by command number. Rows 13 to 16 are always answered by the switch in BefehlsName, so
// their entries are never read.
constexpr std::array<std::string_view, BefehlAnzahl> feste_namen{
    "Fahrstufe hochschalten",
    "Fahrstufe runterschalten",
    "Fahrstufe null",
    "Hauptschalter",
    "PZB Wachsam",
    "PZB Frei",
    "PZB Befehl",
    "Sifa",
    "Sand",
    "Pfeifen",
    "Dyn. Bremse hochschalten",
    "Dyn. Bremse runterschalten",
    "Dyn. Bremse null",
    "",
    "",
    "",
    "",
    "Zoom auf nächstes Signal",
    "AFB hochschalten",
    "AFB runterschalten",
    "AFB null",
    "AFB ein/aus",
    "Zusatzbremse hochschalten",
    "Zusatzbremse runterschalten",
    "Magnetschienenbremse manuell",
    "Dieselmotor ein/aus",
    "Bremsventil Schnellbrems",
    "Glocke",
    "Türen",
    "Schleuderschutzbremse",
    "Fahrtrichtung vor",
    "Fahrtrichtung zurück",
    "Lüfter",
};

// These valve positions have keys of their own only where the layout has keys for single positions.
bool nurUeberBremsventil(int befehl, int auslegung) {
    // Covers layouts 0 and 3 only. Tastenzeile(15, code, 0) gives ">Bremsventil Abschluß:
    // [Funktion über Bremsventilsteuerung]".
    return (befehl == Tastenbefehl::BremsventilAbschluss ||
            befehl == Tastenbefehl::BremsventilBremsstellung || befehl == Tastenbefehl::Schnellbremsung) &&
           (auslegung == 0 || auslegung == 3);
}

} // namespace

std::string BefehlsName(int befehl, int auslegung) {
    // For example, command 13 reads "Bremsventil Füllen" in layout 1, "Bremsventil Füllen/5 bar"
    // in layout 2, and "Bremsventil Lösen" in layouts 0 and 3.
    switch (befehl) {
    case Tastenbefehl::BremsventilLoesen:
        return auslegung == 1 ? "Bremsventil Füllen"
                              : (auslegung == 2 ? "Bremsventil Füllen/5 bar" : "Bremsventil Lösen");
    case Tastenbefehl::BremsventilAnziehen:
        return auslegung == 1 ? "Bremsventil Lösen"
                              : (auslegung == 2 ? "Bremsventil Fahrt/4,7 bar" : "Bremsventil Anziehen");
    case Tastenbefehl::BremsventilAbschluss:
        return auslegung == 2 ? "Bremsventil Abschluß/4,0 bar" : "Bremsventil Abschluß";
    case Tastenbefehl::BremsventilBremsstellung:
        return auslegung == 2 ? "Bremsventil Bremsen/3,5 bar" : "Bremsventil Bremsen";
    default:
        // A number outside 0..32 gets an empty name instead of reading past the table.
        if (befehl < 0 || befehl >= BefehlAnzahl)
            return {};
        return std::string(feste_namen[std::size_t(befehl)]);
    }
}

std::string Tastenzeile(int befehl, std::uint8_t tastencode, int auslegung) {
    const std::string taste = nurUeberBremsventil(befehl, auslegung) ? "[Funktion über Bremsventilsteuerung]"
                                                                     : TastenName(tastencode);
    return ">" + BefehlsName(befehl, auslegung) + ":   " + taste;
}

} // namespace tavo

/*
 * Reads facts about the machine from Linux sources (the account database, uname, /etc/os-release
 * and /proc/cpuinfo) and from the build's version string. Each public query only fetches its raw
 * text and passes it to a pure function that parses and formats it. Those pure functions share the
 * line walker and the blank trimmer below.
 */
#include "model/common/WinFunctions.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "platform/Conversions.h"

namespace tavo {

namespace {

std::string dateiInhalt(const char* pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    // A file that cannot be opened yields an empty string, which the parsers treat as having no
    // entry.
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

std::string_view ohneLeerraum(std::string_view text) {
    const std::size_t anfang = text.find_first_not_of(" \t\r");
    if (anfang == std::string_view::npos)
        return {};
    const std::size_t ende = text.find_last_not_of(" \t\r");
    return text.substr(anfang, ende - anfang + 1);
}

// Each line of text in turn, without its line end.
template <typename Aktion> void fuerJedeZeile(std::string_view text, Aktion aktion) {
    while (!text.empty()) {
        const std::size_t ende = text.find('\n');
        // The walk stops at the first line for which aktion returns true. A final '\n' yields no
        // empty last line, and a '\r' stays in the line for the caller to trim.
        if (aktion(text.substr(0, ende)))
            return;
        if (ende == std::string_view::npos)
            return;
        text.remove_prefix(ende + 1);
    }
}

// The value of PRETTY_NAME, with the shell quoting of the file taken off.
std::string anzeigenameAusOsRelease(std::string_view osRelease) {
    std::string name;
    fuerJedeZeile(osRelease, [&name](std::string_view zeile) {
        constexpr std::string_view schluessel = "PRETTY_NAME=";
        if (!zeile.starts_with(schluessel))
            return false;
        std::string_view wert = ohneLeerraum(zeile.substr(schluessel.size()));
        // Quotes come off only when both ends carry the same kind, and escapes inside are left.
        // Example: PRETTY_NAME='Beispiel 1' gives Beispiel 1.
        if (wert.size() >= 2 && (wert.front() == '"' || wert.front() == '\'') && wert.back() == wert.front())
            wert = wert.substr(1, wert.size() - 2);
        name = wert;
        return true;
    });
    return name;
}

// Cut at a character boundary, so that no UTF-8 sequence is left half.
std::string hoechstensZeichen(std::string text, std::size_t anzahl) {
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only lead bytes are counted, so the cut falls at the lead byte of character anzahl + 1.
        // Example: anzahl 2 and äbc cut at byte 3, leaving äb.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (zeichen == anzahl) {
            text.erase(i);
            break;
        }
        ++zeichen;
    }
    return text;
}

} // namespace

std::string BesitzerAusKonto(std::string_view gecos, std::string_view anmeldename) {
    const std::string_view vollerName = ohneLeerraum(gecos.substr(0, gecos.find(',')));
    return std::string(vollerName.empty() ? anmeldename : vollerName);
}

std::string RegistrierterBesitzer() {
    // getpwuid returns shared static storage, and BesitzerAusKonto copies out of it before the
    // return. Null name fields are read as empty.
    const passwd* konto = getpwuid(getuid());
    if (konto == nullptr)
        return {};
    return BesitzerAusKonto(konto->pw_gecos ? konto->pw_gecos : "", konto->pw_name ? konto->pw_name : "");
}

std::string SystemVersionText(std::string_view osRelease, std::string_view systemname,
                              std::string_view kernelversion) {
    if (kernelversion.empty())
        return "Fehler bei uname()!";
    std::string name = anzeigenameAusOsRelease(osRelease);
    if (name.empty())
        name = systemname;
    // The Windows names had room in 50 characters; a Linux distribution's name and its kernel release
    // often have not. The name is held to that length, the release is the part a user asks for and
    // stays whole.
    constexpr std::size_t laengsterName = 50;
    // Example: the name X and the release 6.1 give X - Version 6.1.
    return hoechstensZeichen(name, laengsterName) + " - Version " + std::string(kernelversion);
}

std::string WindowsVersion() {
    utsname kernel{};
    if (uname(&kernel) != 0)
        return SystemVersionText({}, {}, {});
    return SystemVersionText(dateiInhalt("/etc/os-release"), kernel.sysname, kernel.release);
}

double CPUTaktAusCpuinfo(std::string_view cpuinfo) {
    double takt = 0;
    fuerJedeZeile(cpuinfo, [&takt](std::string_view zeile) {
        if (!zeile.starts_with("cpu MHz"))
            return false;
        const std::size_t doppelpunkt = zeile.find(':');
        // takt is reset when the value does not parse. The line counts as found either way, so a
        // malformed first entry is not replaced by a later one.
        if (doppelpunkt == std::string_view::npos || !TryStrToFloat(zeile.substr(doppelpunkt + 1), takt, '.'))
            takt = 0;
        return true;
    });
    return takt;
}

double CPUTakt() {
    return CPUTaktAusCpuinfo(dateiInhalt("/proc/cpuinfo"));
}

std::string ProgrammVersionText(std::string_view version) {
    std::string text;
    int teile = 0;
    while (true) {
        const std::size_t punkt = version.find('.');
        const std::string_view teil = version.substr(0, punkt);
        unsigned zahl = 0;
        const auto [ende, fehler] = std::from_chars(teil.data(), teil.data() + teil.size(), zahl);
        if (teil.empty() || fehler != std::errc() || ende != teil.data() + teil.size() || ++teile > 4)
            return {};
        text += (teile == 1 ? " " : ".") + std::to_string(zahl);
        if (punkt == std::string_view::npos)
            break;
        version.remove_prefix(punkt + 1);
    }
    for (; teile < 4; ++teile)
        text += ".0";
    return text;
}

std::string ProgrammVersion() {
    return ProgrammVersionText(TAVO_PROGRAMMVERSION);
}

} // namespace tavo

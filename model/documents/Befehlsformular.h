#pragma once

#include "platform/DateTime.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// Written orders: some signal aspects may only be passed with a written order. The order is an RTF form
// template that a route may bring for particular signals and destinations, filled with the train's and
// the signal's data and shown in a window that stays on top of the main window.
namespace tavo {

class TKombiSignal;
class TZug;

// The placeholders in the order they are replaced: the longer names before the shorter ones they begin
// with.
inline constexpr std::array<std::string_view, 9> kBefehlPlatzhalter = {
    "###BLOCKNAMEZIEL", "###GLEISZIEL", "###VMAX", "###ZUGNUMMER", "###BLOCKNAME",
    "###GLEIS",         "###DATUM",     "###ZEIT", "###NUTZER",
};
using BefehlWerte = std::array<std::string, 9>;

// The values of the placeholders for the order of `signal` given to `zug` at the simulated time `zeit`.
BefehlWerte BefehlWerteBilden(const TZug& zug, const TKombiSignal& signal, TDateTime zeit);

// The template of form `Formular` ('A' or 'B') for `signal`: the most specific of the route's forms that
// exists (block, track and the train's destination), else the program's general form, which need not
// exist. Block and track names are free text from the route file; each is cleaned before it joins the
// name, so that no name can reach outside the route's form folder.
std::filesystem::path BefehlsformularDatei(char Formular, const TKombiSignal& signal, const TZug& zug);

// The RTF source of `vorlage` with every placeholder replaced by its value, written as RTF text.
// Placeholders are matched in the source as they stand; one that a word processor split with control
// words is not found.
std::string BefehlAusfuellen(std::string vorlage, const BefehlWerte& werte);

// Replaces every occurrence of `platzhalter` in `text`; the search goes on after each inserted value,
// so a value that contains the placeholder is not replaced again.
void PlatzhalterErsetzen(std::string& text, std::string_view platzhalter, std::string_view wert);

// UTF-8 text as RTF text of code page 1252: '\', '{' and '}' escaped, other characters as \'xx, and
// characters outside the code page as \uN with '?' for readers without Unicode.
std::string RtfText(std::string_view utf8);

// The window that shows the filled order. The program installs the window; without one, orders are
// filled but shown nowhere.
class Befehlsanzeige {
public:
    virtual ~Befehlsanzeige() = default;
    // Shows the order, replacing the one shown before; an empty text leaves the window empty.
    virtual void BefehlAnzeigen(const std::string& rtf) = 0;
};

Befehlsanzeige* befehlsanzeige();
void installBefehlsanzeige(Befehlsanzeige* anzeige);

} // namespace tavo

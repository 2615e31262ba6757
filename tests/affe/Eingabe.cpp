/*
 * Turns inputs into the one-line text records of the input logs and reads them back. Each line
 * holds the input kind, the target window's kind, its quoted title, and then values whose number
 * and meaning depend on the kind. alsZeile writes a line and ausZeile reads one back, using the
 * word splitter and the two name tables; eingabenLesen and eingabenSchreiben apply these to a
 * whole text line by line. When reading, blank lines and lines starting with '#' are skipped, so
 * comments may stand between inputs. A line that cannot be read throws std::invalid_argument
 * naming that line.
 */
#include "affe/Eingabe.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace tavo::affe {
namespace {

// Each input kind's word in a log. Reading looks the word up here, so renaming a word makes older
// logs unreadable.
constexpr std::array<std::pair<Eingabeart, std::string_view>, 8> artNamen{{
    {Eingabeart::Tasten, "tasten"},
    {Eingabeart::Halten, "halten"},
    {Eingabeart::Tippen, "tippen"},
    {Eingabeart::Klick, "klick"},
    {Eingabeart::Ziehen, "ziehen"},
    {Eingabeart::Rad, "rad"},
    {Eingabeart::Bewegen, "bewegen"},
    {Eingabeart::Schliessen, "schliessen"},
}};

// The window kinds' words, used the same way as the input kinds' words.
constexpr std::array<std::pair<Fensterart, std::string_view>, 5> fensterNamen{{
    {Fensterart::Normal, "normal"},
    {Fensterart::Dialog, "dialog"},
    {Fensterart::Werkzeug, "werkzeug"},
    {Fensterart::Menue, "menue"},
    {Fensterart::Tooltip, "tooltip"},
}};

// A linear search. A value missing from the table is written as "?", which wertVon rejects when
// the line is read back.
template <typename Wert, std::size_t N>
std::string_view nameVon(const std::array<std::pair<Wert, std::string_view>, N>& tabelle, Wert wert) {
    for (const auto& [w, name] : tabelle)
        if (w == wert)
            return name;
    return "?";
}

// Matches exactly and case-sensitively; an unknown word gives nullopt.
template <typename Wert, std::size_t N>
std::optional<Wert> wertVon(const std::array<std::pair<Wert, std::string_view>, N>& tabelle,
                            std::string_view name) {
    for (const auto& [w, n] : tabelle)
        if (n == name)
            return w;
    return std::nullopt;
}

// Quotes text so that woerter reads it back as one word: each quote or backslash gets a backslash
// before it, so a"b becomes "a\"b".
std::string inAnfuehrung(std::string_view text) {
    std::string ergebnis = "\"";
    for (const char zeichen : text) {
        if (zeichen == '"' || zeichen == '\\')
            ergebnis += '\\';
        ergebnis += zeichen;
    }
    return ergebnis + '"';
}

// The line's words: separated by blanks, a word in quotes may hold blanks, quotes and backslashes behind a
// backslash.
std::vector<std::string> woerter(std::string_view zeile) {
    std::vector<std::string> liste;
    std::size_t i = 0;
    while (i < zeile.size()) {
        if (zeile[i] == ' ' || zeile[i] == '\t' || zeile[i] == '\r') {
            ++i;
            continue;
        }
        std::string wort;
        // An empty pair of quotes gives an empty word, so an empty window title still keeps its
        // place as the third word.
        if (zeile[i] == '"') {
            ++i;
            while (i < zeile.size() && zeile[i] != '"') {
                // A backslash takes the next character literally; a backslash that ends the line
                // is kept as itself.
                if (zeile[i] == '\\' && i + 1 < zeile.size())
                    ++i;
                wort += zeile[i++];
            }
            if (i >= zeile.size())
                throw std::invalid_argument("unterminated quote");
            ++i;
        } else {
            // An unquoted word runs to the next blank, and any quote inside it is kept as an
            // ordinary character.
            while (i < zeile.size() && zeile[i] != ' ' && zeile[i] != '\t' && zeile[i] != '\r')
                wort += zeile[i++];
        }
        liste.push_back(std::move(wort));
    }
    return liste;
}

// std::stoi throws when there are no digits or the number is out of int range; the length check
// also rejects trailing characters, so "12a" fails.
int zahl(const std::string& wort) {
    std::size_t gelesen = 0;
    const int wert = std::stoi(wort, &gelesen);
    if (gelesen != wort.size())
        throw std::invalid_argument("not a number: " + wort);
    return wert;
}

} // namespace

std::string alsZeile(const Eingabe& e) {
    std::ostringstream zeile;
    zeile << nameVon(artNamen, e.art) << ' ' << nameVon(fensterNamen, e.ziel.art) << ' '
          << inAnfuehrung(e.ziel.titel);
    // The values after the title depend on the kind. Klick and Rad share one layout: button,
    // count, x, y.
    switch (e.art) {
    case Eingabeart::Tasten:
        for (const std::string& taste : e.tasten)
            zeile << ' ' << taste;
        break;
    case Eingabeart::Halten:
        // Only the first key is written, and at(0) throws std::out_of_range if there is no key.
        zeile << ' ' << e.tasten.at(0) << ' ' << e.millisekunden;
        break;
    case Eingabeart::Tippen:
        zeile << ' ' << inAnfuehrung(e.text);
        break;
    case Eingabeart::Klick:
    case Eingabeart::Rad:
        zeile << ' ' << e.knopf << ' ' << e.anzahl << ' ' << e.x << ' ' << e.y;
        break;
    case Eingabeart::Ziehen:
        zeile << ' ' << e.knopf << ' ' << e.x << ' ' << e.y << ' ' << e.x2 << ' ' << e.y2;
        break;
    case Eingabeart::Bewegen:
        zeile << ' ' << e.x << ' ' << e.y;
        break;
    case Eingabeart::Schliessen:
        break;
    }
    return zeile.str();
}

std::optional<Eingabe> ausZeile(std::string_view zeile) {
    // Blank lines and comment lines give nullopt instead of an error.
    const auto anfang = zeile.find_first_not_of(" \t\r");
    if (anfang == std::string_view::npos || zeile[anfang] == '#')
        return std::nullopt;
    try {
        const std::vector<std::string> w = woerter(zeile);
        if (w.size() < 3)
            throw std::invalid_argument("too short");
        Eingabe e;
        const auto art = wertVon(artNamen, w[0]);
        const auto fensterart = wertVon(fensterNamen, w[1]);
        if (!art || !fensterart)
            throw std::invalid_argument("unknown input or window kind");
        e.art = *art;
        e.ziel = {*fensterart, w[2]};
        // werte counts the words after the title. For example, bewegen normal "Tavo" 10 20 has 2,
        // which is what genau(2) requires.
        const std::size_t werte = w.size() - 3;
        const auto genau = [&](std::size_t anzahl) {
            if (werte != anzahl)
                throw std::invalid_argument("wrong number of values");
        };
        switch (e.art) {
        case Eingabeart::Tasten:
            if (werte == 0)
                throw std::invalid_argument("no key");
            e.tasten.assign(w.begin() + 3, w.end());
            break;
        case Eingabeart::Halten:
            genau(2);
            e.tasten = {w[3]};
            e.millisekunden = zahl(w[4]);
            break;
        case Eingabeart::Tippen:
            genau(1);
            e.text = w[3];
            break;
        case Eingabeart::Klick:
        case Eingabeart::Rad:
            genau(4);
            e.knopf = zahl(w[3]);
            e.anzahl = zahl(w[4]);
            e.x = zahl(w[5]);
            e.y = zahl(w[6]);
            break;
        case Eingabeart::Ziehen:
            genau(5);
            e.knopf = zahl(w[3]);
            e.x = zahl(w[4]);
            e.y = zahl(w[5]);
            e.x2 = zahl(w[6]);
            e.y2 = zahl(w[7]);
            break;
        case Eingabeart::Bewegen:
            genau(2);
            e.x = zahl(w[3]);
            e.y = zahl(w[4]);
            break;
        case Eingabeart::Schliessen:
            genau(0);
            break;
        }
        return e;
    } catch (const std::exception& fehler) {
        throw std::invalid_argument("no input: " + std::string(zeile) + " (" + fehler.what() + ")");
    }
}

std::vector<Eingabe> eingabenLesen(const std::string& text) {
    std::vector<Eingabe> liste;
    std::istringstream zeilen(text);
    // getline splits only on '\n'. A '\r' left by CRLF endings is treated as a blank by woerter
    // and by the comment check.
    for (std::string zeile; std::getline(zeilen, zeile);)
        if (auto eingabe = ausZeile(zeile))
            liste.push_back(std::move(*eingabe));
    return liste;
}

std::string eingabenSchreiben(const std::vector<Eingabe>& eingaben) {
    std::string text;
    // Every line, the last one included, ends with '\n', and eingabenLesen reads the result back
    // into the same inputs.
    for (const Eingabe& eingabe : eingaben)
        text += alsZeile(eingabe) + '\n';
    return text;
}

} // namespace tavo::affe

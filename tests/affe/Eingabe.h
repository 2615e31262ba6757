#pragma once

#include "support/XFenster.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One input of the monkey as a user makes it: keys, a typed text, the mouse, or a window's close button,
// aimed at a window known by its kind and title. Written as one line of the input log, so that a run can be
// read, shortened by hand or by the reducer, and replayed:
//
//   tasten normal "Tavo" alt+s f
//   halten normal "Tavo" KP_Add 800
//   tippen dialog "Strecke öffnen" "$TAVO/Strecken/Demo/Demo.str"
//   klick dialog "Einstellungen" 1 2 120 45        button, count, x, y
//   ziehen normal "Tavo" 1 10 10 200 30            button, from x y, to x y
//   rad menue "" 5 3 40 12                         4 up / 5 down, notches, x, y
//   bewegen werkzeug "Buchfahrplan" 100 200
//   schliessen dialog "Auswahl"
//
// `$TAVO` stands for the program's folder of the run; lines starting with # are comments.
namespace tavo::affe {

using testing::Fensterart;

enum class Eingabeart { Tasten, Halten, Tippen, Klick, Ziehen, Rad, Bewegen, Schliessen };

struct Ziel {
    Fensterart art = Fensterart::Normal;
    std::string titel;

    bool operator==(const Ziel&) const = default;
};

struct Eingabe {
    Eingabeart art = Eingabeart::Tasten;
    Ziel ziel;
    // Tasten: xdotool's key names, pressed one after the other; Halten: the one key held.
    std::vector<std::string> tasten;
    std::string text;
    int knopf = 1;
    // Clicks of a button, notches of the wheel.
    int anzahl = 1;
    int x = 0;
    int y = 0;
    int x2 = 0;
    int y2 = 0;
    int millisekunden = 0;

    bool operator==(const Eingabe&) const = default;
};

std::string alsZeile(const Eingabe& eingabe);
// The input a line describes; none for a comment or an empty line. Throws std::invalid_argument, naming
// the line, for one that is no input.
std::optional<Eingabe> ausZeile(std::string_view zeile);

std::vector<Eingabe> eingabenLesen(const std::string& text);
std::string eingabenSchreiben(const std::vector<Eingabe>& eingaben);

} // namespace tavo::affe

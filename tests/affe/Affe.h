#pragma once

#include "affe/Eingabe.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The monkey: from what is on the screen, the next thing a restless user does. It aims at the window a user
// would be in (an open menu, the topmost modal dialog, else mostly the main window and now and then another
// window of the program) and picks from what users do there: the menus' mnemonics, function keys and
// shortcuts, the driving keys of the default key layout pressed or held, keys that move through a dialog,
// short texts, the mouse moved, clicked, dragged and wheeled anywhere in the window, and the window's close
// button. A file dialog gets a file of the demo, a broken or missing file, or is cancelled; a question of
// the program is mostly answered with no. The same seed and the same screens give the same inputs.
namespace tavo::affe {

struct Lage {
    // The program's visible windows, from the bottom of the stack to its top.
    std::vector<testing::Fensterangaben> fenster;
    testing::Fenster hauptfenster = 0;
};

// What is typed into a file dialog: `$TAVO` is the program's folder of the run, and the runner lays out
// the broken files under `$TAVO/Affe/` (see `kaputteDateien`).
struct Dateidialog {
    std::string titel;
    std::string endung;
    // Files of the demo that fit the dialog; empty for a dialog that saves.
    std::vector<std::string> passend;
    bool speichern = false;
};
const std::vector<Dateidialog>& Dateidialoge();

// The files a file dialog may be given besides the demo's, relative to the program's folder: for each
// ending an empty file, the first half of a demo file of that kind, noise, and a folder bearing the name.
struct KaputteDatei {
    std::string name;
    enum class Inhalt { Leer, HalbeDemo, Rauschen, Ordner } inhalt;
    std::string vorlage; // the demo file whose first half it is
};
std::vector<KaputteDatei> kaputteDateien();

class Affe {
public:
    // `zuege`: the names of the trains a ride can be chosen with ("RB 5912"). `nurNein`: the program's
    // questions are answered with no only, so that no life ends before the run does.
    Affe(std::uint64_t saat, std::vector<std::string> zuege, bool nurNein = false);

    // The next gesture: one input or a few that belong together (a path typed and confirmed). Empty when
    // the program shows no window to aim at.
    std::vector<Eingabe> naechsterZug(const Lage& lage);

    // A number below `grenze`, for the runner's own decisions that must repeat with the seed.
    std::uint64_t zahl(std::uint64_t grenze);
    const std::string& zugWaehlen();

private:
    bool chance(int prozent);
    template <typename T> const T& eines(const std::vector<T>& liste) { return liste[zahl(liste.size())]; }

    std::vector<Eingabe> imHauptfenster(const Ziel& ziel, const testing::Fensterangaben& fenster);
    std::vector<Eingabe> imDialog(const Ziel& ziel, const testing::Fensterangaben& fenster);
    std::vector<Eingabe> imMenue(const Ziel& ziel, const testing::Fensterangaben& fenster);
    std::vector<Eingabe> frageBeantworten(const Ziel& ziel, const testing::Fensterangaben& fenster);
    std::vector<Eingabe> dateiGeben(const Ziel& ziel, const Dateidialog& dialog);
    std::vector<Eingabe> zugGeben(const Ziel& ziel);

    Eingabe tasten(const Ziel& ziel, std::vector<std::string> tasten);
    Eingabe maus(const Ziel& ziel, const testing::Fensterangaben& fenster);
    Eingabe fahrtaste(const Ziel& ziel);
    Eingabe tippen(const Ziel& ziel, std::string text);
    std::string kurzerText();

    std::mt19937_64 zufall_;
    std::vector<std::string> zuege_;
    bool nurNein_;
};

// The xdotool names of the keys that drive a train in the default key layout.
std::vector<std::string> Fahrtasten();

} // namespace tavo::affe

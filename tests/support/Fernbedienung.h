#pragma once

#include "support/Warten.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program driven on an X display as a user drives it: started as its own process with its own
// environment on a virtual display of its own (Xvfb), its windows found by their titles, keys and text sent
// as real input events through the X server's test extension (xdotool), so that they take the way a user's
// keys take, through the window system's focus, Qt's input handling and the menus' mnemonics.
namespace tavo::testing {

using Fenster = unsigned long;

// A window's place and size on the display, in pixels.
struct Fensterlage {
    int x = 0;
    int y = 0;
    int breite = 0;
    int hoehe = 0;
};

// The display the program runs on.
struct Bildschirm {
    int breite = 1280;
    int hoehe = 1024;
    // When set, the X server keeps its screen in this folder as the file "Xvfb_screen0", in the XWD format,
    // for pictures of what the program shows.
    std::filesystem::path abbildordner;
};

class Fernbedienung {
public:
    // Starts a display of its own and `programm` on it with `argumente`, with the environment of this
    // process changed by `umgebung` (an empty value removes the variable); the program's output goes to
    // `protokoll`.
    Fernbedienung(const std::filesystem::path& programm, const std::map<std::string, std::string>& umgebung,
                  const std::filesystem::path& protokoll, const Bildschirm& bildschirm = {},
                  const std::vector<std::string>& argumente = {});
    // A program still running is killed, and its display ended.
    ~Fernbedienung();
    Fernbedienung(const Fernbedienung&) = delete;
    Fernbedienung& operator=(const Fernbedienung&) = delete;

    // The visible windows of the program whose title matches the regular expression `titel`.
    std::vector<Fenster> fenster(const std::string& titel = "") const;
    // The first such window, once one is visible; none when the deadline passes or the program ends first.
    std::optional<Fenster> warteAufFenster(const Frist& frist, const std::string& titel) const;
    bool sichtbar(Fenster fenster) const;
    std::optional<Fensterlage> lage(Fenster fenster) const;
    // Sets the window's size, as the user drags its edge, and its place, as the user drags its title.
    void groesse(Fenster fenster, int breite, int hoehe) const;
    void verschieben(Fenster fenster, int x, int y) const;

    // Input goes where the window system's focus is; without a window manager the program's windows get
    // it only when asked for.
    void fokus(Fenster fenster) const;
    // Keys as xdotool names them ("alt+s", "Return", "j").
    void tasten(const std::vector<std::string>& tasten) const;
    void tippen(const std::string& text) const;
    // A key held down until it is let go; its xdotool name.
    void tasteDruecken(const std::string& taste) const;
    void tasteLoslassen(const std::string& taste) const;
    // The mouse to a place on the display, and a click there with the button `taste` (1 left, 3 right),
    // `anzahl` times.
    void maus(int x, int y) const;
    void klicken(int taste, int anzahl = 1) const;
    // The mouse to (`x`, `y`) of `fenster`'s inside; a button as X numbers them (1 left, 2 middle, 3 right,
    // 4 and 5 the wheel up and down) pressed and let go, as a drag does.
    void mausBewegen(Fenster fenster, int x, int y) const;
    void knopfDruecken(int knopf) const;
    void knopfLoslassen(int knopf) const;

    // The exit status once the program has ended; none while it runs.
    std::optional<int> beendet() const;

    pid_t pid() const { return pid_; }
    const std::string& display() const { return display_; }

private:
    void displayStarten(const Bildschirm& bildschirm);
    void xserverBeenden();

    pid_t xserver_ = -1;
    std::string display_;
    pid_t pid_ = -1;
    // Kept once the program has been reaped, which only one wait can do.
    mutable std::optional<int> status_;
};

// Whether this machine has what drives a program on a display of its own (Xvfb and xdotool); the reason
// when not.
std::optional<std::string> xTestFehlt();

} // namespace tavo::testing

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

class Fernbedienung {
public:
    // Starts a display of its own and `programm` on it, with the environment of this process changed by
    // `umgebung` (an empty value removes the variable); the program's output goes to `protokoll`.
    Fernbedienung(const std::filesystem::path& programm, const std::map<std::string, std::string>& umgebung,
                  const std::filesystem::path& protokoll);
    // A program still running is killed, and its display ended.
    ~Fernbedienung();
    Fernbedienung(const Fernbedienung&) = delete;
    Fernbedienung& operator=(const Fernbedienung&) = delete;

    // The visible windows of the program whose title matches the regular expression `titel`.
    std::vector<Fenster> fenster(const std::string& titel = "") const;
    // The first such window, once one is visible.
    std::optional<Fenster> warteAufFenster(const Frist& frist, const std::string& titel) const;
    bool sichtbar(Fenster fenster) const;

    // Input goes where the window system's focus is; without a window manager the program's windows get
    // it only when asked for.
    void fokus(Fenster fenster) const;
    // Keys as xdotool names them ("alt+s", "Return", "j").
    void tasten(const std::vector<std::string>& tasten) const;
    void tippen(const std::string& text) const;
    // A key held down until it is let go; its xdotool name.
    void tasteDruecken(const std::string& taste) const;
    void tasteLoslassen(const std::string& taste) const;

    // The pointer to (`x`, `y`) of `fenster`'s inside, and the mouse buttons as X numbers them (1 left,
    // 2 middle, 3 right, 4 and 5 the wheel up and down).
    void mausBewegen(Fenster fenster, int x, int y) const;
    void klicken(int knopf, int anzahl = 1) const;
    void knopfDruecken(int knopf) const;
    void knopfLoslassen(int knopf) const;

    // The exit status once the program has ended; none while it runs.
    std::optional<int> beendet();

    pid_t pid() const { return pid_; }
    const std::string& display() const { return display_; }

private:
    void displayStarten();
    void xserverBeenden();

    pid_t xserver_ = -1;
    std::string display_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Whether this machine has what drives a program on a display of its own (Xvfb and xdotool); the reason
// when not.
std::optional<std::string> xTestFehlt();

} // namespace tavo::testing

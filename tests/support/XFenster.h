#pragma once

#include "support/Fernbedienung.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

struct xcb_connection_t;

// What the X server knows of a program's windows, read the way a window manager reads it: their titles,
// kinds, places and whether they are modal; and whether the program still answers a window manager's ping.
// A program answers its ping to whoever manages the windows of the display (the client that holds the
// redirection of the root window's children), so this connection is that manager while it lives: one that
// maps, moves and stacks every window exactly as the program asks, as if there were none, and draws no
// frames. The display must have no window manager of its own.
namespace tavo::testing {

// The kinds a window announces (_NET_WM_WINDOW_TYPE); Qt names its popup menus, tool windows, dialogs and
// tooltips so.
enum class Fensterart { Normal, Dialog, Werkzeug, Menue, Tooltip };

struct Fensterangaben {
    Fenster id = 0;
    std::string titel;
    Fensterart art = Fensterart::Normal;
    bool modal = false;
    int x = 0;
    int y = 0;
    int breite = 0;
    int hoehe = 0;
};

class XVerbindung {
public:
    // Connects to `display` (":12"); throws when the server is not there or another window manager runs.
    explicit XVerbindung(const std::string& display);
    ~XVerbindung();
    XVerbindung(const XVerbindung&) = delete;
    XVerbindung& operator=(const XVerbindung&) = delete;

    // The mapped top-level windows of the process `pid`, from the bottom of the stack to its top.
    std::vector<Fensterangaben> fenster(pid_t pid);

    // Pings the program behind `fenster` (_NET_WM_PING); the ping's number, none when the window is gone.
    // The answer comes from the program's event loop, so a program busy in one place does not answer.
    std::optional<std::uint32_t> pingen(Fenster fenster);
    // Whether the ping `nummer` has been answered, waiting for it at most `warten`.
    bool beantwortet(std::uint32_t nummer, std::chrono::milliseconds warten);

    // The keyboard's focus to `fenster`, as a click into it gives it under a window manager.
    void fokus(Fenster fenster);

    // Asks the window to close, as the close button of a window manager's frame does (WM_DELETE_WINDOW).
    void schliessen(Fenster fenster);

private:
    std::uint32_t atom(const char* name);
    // The manager's work, on a connection and a thread of its own: the program's requests carried out as
    // they are, the answers to pings noted.
    void verwalten();

    xcb_connection_t* verbindung_ = nullptr;
    xcb_connection_t* verwaltung_ = nullptr;
    std::map<std::string, std::uint32_t> atome_;
    std::uint32_t wurzel_ = 0;
    std::uint32_t pingAtom_ = 0;
    std::uint32_t pingNummer_ = 0;

    std::mutex beantwortet_;
    std::condition_variable antwortKam_;
    std::uint32_t letzteAntwort_ = 0;
    std::atomic<bool> aufhoeren_{false};
    std::thread verwalter_;
};

} // namespace tavo::testing

/*
 * Drives a program under test on an Xvfb display of its own. The constructor starts Xvfb, reads
 * its display number through a pipe, then spawns the program with DISPLAY pointing there and its
 * output going to a log file. Every query and every input is one xdotool run on that display: its
 * output and errors are read under a deadline, then the child is killed and reaped. beendet reaps
 * the program once and keeps its status for later calls and for the destructor, which kills a
 * program still running and then ends the server.
 */
#include "Fernbedienung.h"

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process environment, read by umgebungMit and passed unchanged to Xvfb.
extern char** environ;

namespace tavo::testing {
namespace {

// What one xdotool run gave: its exit status (-1 when it did not start or did not exit normally),
// its standard output and its standard error.
struct Ergebnis {
    int status = -1;
    std::string ausgabe;
    std::string fehler;
};

// Reads both pipes to their ends, for at most `frist`: an xdotool that waits for what never comes (a window
// that was gone before it got the focus) must not stop the program driving it.
void auslesen(int ausgabe, int fehler, std::string& ausgabeText, std::string& fehlerText,
              std::chrono::milliseconds frist) {
    // One absolute deadline for both pipes, so that many short reads cannot stretch the wait
    // beyond `frist`.
    const auto ende = std::chrono::steady_clock::now() + frist;
    pollfd enden[2] = {{ausgabe, POLLIN, 0}, {fehler, POLLIN, 0}};
    std::string* texte[2] = {&ausgabeText, &fehlerText};
    // A pipe's slot is set to -1 once it reaches its end or fails; poll ignores negative
    // descriptors, so the loop runs until both are closed.
    while (enden[0].fd >= 0 || enden[1].fd >= 0) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
        // The loop stops when no time is left or poll times out with nothing to read; whatever was
        // read by then is kept.
        if (rest.count() <= 0 || poll(enden, 2, int(rest.count())) == 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (enden[i].fd < 0 || enden[i].revents == 0)
                continue;
            char puffer[4096];
            const ssize_t n = read(enden[i].fd, puffer, sizeof puffer);
            if (n > 0) {
                texte[i]->append(puffer, std::size_t(n));
            } else if (n == 0 || errno != EINTR) {
                close(enden[i].fd);
                enden[i].fd = -1;
            }
        }
    }
    // Ends still open after a timeout are closed here, so every call closes both descriptors it
    // was given.
    for (const pollfd& offen : enden)
        if (offen.fd >= 0)
            close(offen.fd);
}

// Declared ahead because xdotool uses it and its definition follows below.
std::vector<std::string> umgebungMit(const std::map<std::string, std::string>& aenderungen);

// xdotool with `argumente` on `display`, its standard output and its complaints read to the end.
Ergebnis xdotool(const std::vector<std::string>& argumente, const std::string& display) {
    std::vector<std::string> alle{"xdotool"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    // The pointers point into the strings of `alle`, so `alle` must stay unchanged until the spawn
    // has used them.
    std::vector<char*> argv;
    for (std::string& argument : alle)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int rohr[2];
    int fehlerrohr[2];
    if (pipe(rohr) != 0)
        throw std::runtime_error("no pipe for xdotool");
    // If the second pipe fails, the first one's ends are closed before throwing, so no descriptor
    // is left open.
    if (pipe(fehlerrohr) != 0) {
        close(rohr[0]);
        close(rohr[1]);
        throw std::runtime_error("no pipe for xdotool");
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // In the child, the write ends become stdout and stderr first; only then are all four original
    // descriptors closed, which leaves the two copies open.
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&aktionen, fehlerrohr[1], STDERR_FILENO);
    for (const int ende : {rohr[0], rohr[1], fehlerrohr[0], fehlerrohr[1]})
        posix_spawn_file_actions_addclose(&aktionen, ende);
    pid_t pid = 0;
    // xdotool gets this process's environment with only DISPLAY replaced, so it talks to the
    // program's own display and not to the shared one.
    std::vector<std::string> variablen = umgebungMit({{"DISPLAY", display}});
    std::vector<char*> envp;
    for (std::string& variable : variablen)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // posix_spawnp looks up "xdotool" in PATH; a nonzero result means no child was started and
    // there is no pid to wait for.
    const int gestartet = posix_spawnp(&pid, "xdotool", &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    // The parent closes its copies of the write ends; otherwise the read ends would never reach
    // their end, and auslesen would always wait out its deadline.
    close(rohr[1]);
    close(fehlerrohr[1]);
    Ergebnis ergebnis;
    if (gestartet != 0) {
        close(rohr[0]);
        close(fehlerrohr[0]);
        // Without a child, the result keeps status -1 and empty texts; callers see that only as an
        // empty answer.
        return ergebnis;
    }
    auslesen(rohr[0], fehlerrohr[0], ergebnis.ausgabe, ergebnis.fehler, std::chrono::seconds(60));
    // Still running after its deadline, it will not finish.
    kill(pid, SIGKILL);
    int status = 0;
    // Retried while interrupted by a signal, so that the child is always reaped and leaves no
    // zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ergebnis.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}

// Builds "NAME=value" strings from the current environment with `aenderungen` applied on top. An
// empty value removes the name, and a new name is added. Entries without "=" are dropped. Because
// a map is used, the list comes out sorted by name and each name appears once.
std::vector<std::string> umgebungMit(const std::map<std::string, std::string>& aenderungen) {
    std::map<std::string, std::string> umgebung;
    for (char** eintrag = environ; *eintrag; ++eintrag) {
        const std::string text = *eintrag;
        const auto gleich = text.find('=');
        if (gleich != std::string::npos)
            umgebung[text.substr(0, gleich)] = text.substr(gleich + 1);
    }
    for (const auto& [name, wert] : aenderungen) {
        if (wert.empty())
            umgebung.erase(name);
        else
            umgebung[name] = wert;
    }
    std::vector<std::string> liste;
    for (const auto& [name, wert] : umgebung)
        liste.push_back(name + "=" + wert);
    return liste;
}

} // namespace

// displayStarten runs first because DISPLAY for the program is only known after Xvfb reports its
// number.
Fernbedienung::Fernbedienung(const std::filesystem::path& programm,
                             const std::map<std::string, std::string>& umgebung,
                             const std::filesystem::path& protokoll, const Bildschirm& bildschirm,
                             const std::vector<std::string>& argumente) {
    displayStarten(bildschirm);
    std::map<std::string, std::string> mitDisplay = umgebung;
    mitDisplay["DISPLAY"] = display_;
    std::vector<std::string> variablen = umgebungMit(mitDisplay);
    std::vector<char*> envp;
    for (std::string& variable : variablen)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string pfad = programm.string();
    std::vector<std::string> alle{pfad};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    for (std::string& argument : alle)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // The log file is opened in the child and truncated, so each run starts with an empty log;
    // stderr is then duplicated onto it, so both streams land in the same file in the order they
    // are written.
    posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, protokoll.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&aktionen, STDOUT_FILENO, STDERR_FILENO);
    // Started in the program's folder, as a user starts it from there.
    const std::string ordner = programm.parent_path().string();
    // posix_spawn_file_actions_addchdir_np is a glibc extension. The directory change happens in
    // the child only, and the working directory of the tests stays as it was.
    posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());
    // posix_spawn, not posix_spawnp: the program's path is used as given, with no PATH lookup.
    const int fehler = posix_spawn(&pid_, pfad.c_str(), &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0)
        throw std::runtime_error("cannot start " + pfad);
}

// A display of its own: the focus and the keys typed belong to the program alone, while the windows of
// tests running beside it on the shared display come and go and take the focus when they please. The
// server keeps running as it is when its last client leaves (-noreset): a server resetting then refused a
// client connecting in that moment, and the program now and then could not connect to its display.
void Fernbedienung::displayStarten(const Bildschirm& bildschirm) {
    int rohr[2];
    if (pipe(rohr) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    // The write end's number is handed to Xvfb on its command line through -displayfd; the child
    // inherits that descriptor, and the read end is closed in the child.
    const std::string fd = std::to_string(rohr[1]);
    std::vector<std::string> argumente{
        "Xvfb",      "-displayfd",
        fd,          "-screen",
        "0",         std::to_string(bildschirm.breite) + "x" + std::to_string(bildschirm.hoehe) + "x24",
        "-nolisten", "tcp",
        "-noreset"};
    if (!bildschirm.abbildordner.empty()) {
        argumente.push_back("-fbdir");
        argumente.push_back(bildschirm.abbildordner.string());
    }
    std::vector<char*> argv;
    for (std::string& argument : argumente)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    // The server's stderr is discarded, so its messages do not mix into the test output.
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int gestartet = posix_spawnp(&xserver_, "Xvfb", &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    // The server writes its display number, a line, once it takes connections.
    std::string nummer;
    // Reads one byte at a time until a newline arrives. End of file or a failed read also stops
    // the loop, for example when Xvfb exits before it reports a number.
    for (char zeichen = 0; gestartet == 0 && nummer.find('\n') == std::string::npos;) {
        const ssize_t n = read(rohr[0], &zeichen, 1);
        if (n == 1)
            nummer += zeichen;
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(rohr[0]);
    // A number that does not start with a digit counts as a failed start; the server, if it runs,
    // is ended before throwing.
    if (gestartet != 0 || nummer.empty() || !std::isdigit(static_cast<unsigned char>(nummer.front()))) {
        xserverBeenden();
        throw std::runtime_error("cannot start Xvfb");
    }
    // For example, the line "99\n" gives the display ":99".
    display_ = ":" + nummer.substr(0, nummer.find('\n'));
}

void Fernbedienung::xserverBeenden() {
    // Nothing to do when no server was started or it was already ended; resetting xserver_ to -1
    // makes a second call harmless.
    if (xserver_ <= 0)
        return;
    kill(xserver_, SIGTERM);
    int status = 0;
    while (waitpid(xserver_, &status, 0) < 0 && errno == EINTR) {
    }
    xserver_ = -1;
}

Fernbedienung::~Fernbedienung() {
    // beendet reaps the program if it has ended, so kill and wait happen only for a program still
    // running.
    if (!beendet()) {
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    xserverBeenden();
}

std::vector<Fenster> Fernbedienung::fenster(const std::string& titel) const {
    // --all: every condition must hold; xdotool's default is any of them.
    const std::vector<std::string> suche{"search",
                                         "--all",
                                         "--onlyvisible",
                                         "--pid",
                                         std::to_string(pid_),
                                         "--name",
                                         titel.empty() ? "." : titel};
    // The search walks every window of the display, and one that goes (a tooltip, a closed dialog, a
    // window of another program) between its listing and its query ends xdotool with an X error and no
    // answer: that is no answer about the windows sought, so the search is made again.
    Ergebnis gefunden = xdotool(suche, display_);
    // At most 21 runs in all. Only an "X Error" in stderr triggers a retry; an empty answer
    // without such an error is taken as "no window".
    for (int versuch = 0; versuch < 20 && gefunden.fehler.find("X Error") != std::string::npos; ++versuch)
        gefunden = xdotool(suche, display_);
    std::vector<Fenster> liste;
    std::istringstream zeilen(gefunden.ausgabe);
    // xdotool prints one decimal window id per line; reading stops at the first token that is not
    // a number.
    for (Fenster fenster; zeilen >> fenster;)
        liste.push_back(fenster);
    return liste;
}

std::optional<Fenster> Fernbedienung::warteAufFenster(const Frist& frist, const std::string& titel) const {
    std::optional<Fenster> gefunden;
    // A program that ended (it could not reach its display, it crashed) shows no window: waiting out the
    // whole deadline would only hide why.
    if (!warteBis(frist, [&] {
            // Returning true stops the wait, and `gefunden` stays empty; that way warteAufFenster
            // gives none both when the program has ended and when the deadline passes.
            if (beendet())
                return true;
            const std::vector<Fenster> liste = fenster(titel);
            if (!liste.empty())
                gefunden = liste.front();
            return gefunden.has_value();
        }))
        return std::nullopt;
    return gefunden;
}

bool Fernbedienung::sichtbar(Fenster fenster) const {
    // Compares against all visible windows of the program with any title.
    for (Fenster f : this->fenster())
        if (f == fenster)
            return true;
    return false;
}

std::optional<Fensterlage> Fernbedienung::lage(Fenster fenster) const {
    // One "NAME=value" a line.
    const Ergebnis antwort = xdotool({"getwindowgeometry", "--shell", std::to_string(fenster)}, display_);
    std::map<std::string, int> werte;
    std::istringstream zeilen(antwort.ausgabe);
    for (std::string zeile; std::getline(zeilen, zeile);)
        if (const auto gleich = zeile.find('='); gleich != std::string::npos)
            werte[zeile.substr(0, gleich)] = std::atoi(zeile.c_str() + gleich + 1);
    if (!werte.contains("WIDTH") || !werte.contains("HEIGHT"))
        return std::nullopt;
    // X and Y default to 0 through operator[] when missing; only WIDTH and HEIGHT are required.
    return Fensterlage{werte["X"], werte["Y"], werte["WIDTH"], werte["HEIGHT"]};
}

void Fernbedienung::groesse(Fenster fenster, int breite, int hoehe) const {
    xdotool({"windowsize", "--sync", std::to_string(fenster), std::to_string(breite), std::to_string(hoehe)},
            display_);
}

void Fernbedienung::verschieben(Fenster fenster, int x, int y) const {
    xdotool({"windowmove", "--sync", std::to_string(fenster), std::to_string(x), std::to_string(y)},
            display_);
}

void Fernbedienung::maus(int x, int y) const {
    xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)}, display_);
}

void Fernbedienung::klicken(int taste, int anzahl) const {
    // --delay 80 puts 80 ms between repeated clicks.
    xdotool({"click", "--repeat", std::to_string(anzahl), "--delay", "80", std::to_string(taste)}, display_);
}

void Fernbedienung::fokus(Fenster fenster) const {
    xdotool({"windowfocus", "--sync", std::to_string(fenster)}, display_);
}

void Fernbedienung::tasten(const std::vector<std::string>& tasten) const {
    // --clearmodifiers lifts modifiers that are held, for example through tasteDruecken, for the
    // time of the keystrokes and then sets them again.
    std::vector<std::string> argumente{"key", "--clearmodifiers"};
    argumente.insert(argumente.end(), tasten.begin(), tasten.end());
    xdotool(argumente, display_);
}

void Fernbedienung::tippen(const std::string& text) const {
    // 5 ms between typed characters.
    xdotool({"type", "--delay", "5", text}, display_);
}

void Fernbedienung::tasteDruecken(const std::string& taste) const {
    xdotool({"keydown", taste}, display_);
}

void Fernbedienung::tasteLoslassen(const std::string& taste) const {
    xdotool({"keyup", taste}, display_);
}

void Fernbedienung::mausBewegen(Fenster fenster, int x, int y) const {
    // --window makes `x` and `y` relative to the window. Unlike maus, this move does not wait with
    // --sync.
    xdotool({"mousemove", "--window", std::to_string(fenster), std::to_string(x), std::to_string(y)},
            display_);
}

void Fernbedienung::knopfDruecken(int knopf) const {
    xdotool({"mousedown", std::to_string(knopf)}, display_);
}

void Fernbedienung::knopfLoslassen(int knopf) const {
    xdotool({"mouseup", std::to_string(knopf)}, display_);
}

std::optional<int> Fernbedienung::beendet() const {
    // Once the status is known it is returned directly: the process is already reaped, and waiting
    // on its pid again would fail or hit another process.
    if (status_)
        return status_;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

std::optional<std::string> xTestFehlt() {
    const char* suchpfad = std::getenv("PATH");
    // Checks both tools in turn and names the first one missing.
    for (const std::string programm : {"Xvfb", "xdotool"}) {
        bool gefunden = false;
        std::string pfade = suchpfad ? suchpfad : "";
        // `anfang <= size` lets the last segment after the final ':' be checked too; with PATH
        // "/usr/bin:/bin", "/usr/bin" is checked first and then "/bin".
        for (std::size_t anfang = 0; !gefunden && anfang <= pfade.size();) {
            const std::size_t ende = std::min(pfade.find(':', anfang), pfade.size());
            const std::string ordner = pfade.substr(anfang, ende - anfang);
            // Empty segments are skipped and not taken to mean the current directory. With PATH
            // unset, the only segment is empty, so nothing is found.
            gefunden = !ordner.empty() && access((ordner + "/" + programm).c_str(), X_OK) == 0;
            anfang = ende + 1;
        }
        if (!gefunden)
            return programm + " is not installed (tools/install-deps.sh installs it)";
    }
    return std::nullopt;
}

} // namespace tavo::testing

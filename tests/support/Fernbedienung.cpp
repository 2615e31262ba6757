#include "Fernbedienung.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tavo::testing {
namespace {

struct Ergebnis {
    int status = -1;
    std::string ausgabe;
};

// xdotool with `argumente`, its standard output read to the end.
Ergebnis xdotool(const std::vector<std::string>& argumente) {
    std::vector<std::string> alle{"xdotool"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    for (std::string& argument : alle)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int rohr[2];
    if (pipe(rohr) != 0)
        throw std::runtime_error("no pipe for xdotool");
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    posix_spawn_file_actions_addclose(&aktionen, rohr[1]);
    pid_t pid = 0;
    const int fehler = posix_spawnp(&pid, "xdotool", &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    Ergebnis ergebnis;
    if (fehler != 0) {
        close(rohr[0]);
        return ergebnis;
    }
    char puffer[4096];
    for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) != 0;) {
        if (n > 0)
            ergebnis.ausgabe.append(puffer, std::size_t(n));
        else if (errno != EINTR)
            break;
    }
    close(rohr[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ergebnis.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}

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

bool warteBis(const Frist& frist, const std::function<bool()>& bedingung) {
    while (!bedingung()) {
        if (frist.abgelaufen())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

Fernbedienung::Fernbedienung(const std::filesystem::path& programm,
                             const std::map<std::string, std::string>& umgebung,
                             const std::filesystem::path& protokoll) {
    std::vector<std::string> variablen = umgebungMit(umgebung);
    std::vector<char*> envp;
    for (std::string& variable : variablen)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string pfad = programm.string();
    char* argv[] = {pfad.data(), nullptr};

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, protokoll.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&aktionen, STDOUT_FILENO, STDERR_FILENO);
    // Started in the program's folder, as a user starts it from there.
    const std::string ordner = programm.parent_path().string();
    posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());
    const int fehler = posix_spawn(&pid_, pfad.c_str(), &aktionen, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0)
        throw std::runtime_error("cannot start " + pfad);
}

Fernbedienung::~Fernbedienung() {
    if (beendet())
        return;
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

std::vector<Fenster> Fernbedienung::fenster(const std::string& titel) const {
    // --all: every condition must hold; xdotool's default is any of them.
    const Ergebnis gefunden = xdotool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid_),
                                       "--name", titel.empty() ? "." : titel});
    std::vector<Fenster> liste;
    std::istringstream zeilen(gefunden.ausgabe);
    for (Fenster fenster; zeilen >> fenster;)
        liste.push_back(fenster);
    return liste;
}

std::optional<Fenster> Fernbedienung::warteAufFenster(const Frist& frist, const std::string& titel) const {
    std::optional<Fenster> gefunden;
    warteBis(frist, [&] {
        const std::vector<Fenster> liste = fenster(titel);
        if (!liste.empty())
            gefunden = liste.front();
        return gefunden.has_value();
    });
    return gefunden;
}

bool Fernbedienung::sichtbar(Fenster fenster) const {
    for (Fenster f : this->fenster())
        if (f == fenster)
            return true;
    return false;
}

void Fernbedienung::fokus(Fenster fenster) const {
    xdotool({"windowfocus", "--sync", std::to_string(fenster)});
}

void Fernbedienung::tasten(const std::vector<std::string>& tasten) const {
    std::vector<std::string> argumente{"key", "--clearmodifiers"};
    argumente.insert(argumente.end(), tasten.begin(), tasten.end());
    xdotool(argumente);
}

void Fernbedienung::tippen(const std::string& text) const {
    xdotool({"type", "--delay", "5", text});
}

std::optional<int> Fernbedienung::beendet() {
    if (status_)
        return status_;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

std::optional<std::string> xTestFehlt() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no X display (DISPLAY is not set)";
    const Ergebnis ort = xdotool({"getmouselocation"});
    if (ort.status != 0)
        return "xdotool cannot drive the display " + std::string(display) + " (is xdotool installed?)";
    return std::nullopt;
}

} // namespace tavo::testing

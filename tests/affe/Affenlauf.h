#pragma once

#include "affe/Eingabe.h"
#include "affe/Speicherverlauf.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A run of the monkey against the real program. Each life of the program is started in a fresh copy of
// the program's folder on an X display of its own, opens the demo route with its timetable and starts a
// ride (the prelude), and then takes random input until the run's time is up, when the monkey closes it
// through "Tavo beenden?". A life also ends when the program crashes, a sanitizer reports, it stops
// answering, or a question answered with yes ends it; the run then goes on with a new life. Every input
// of a life is written to its input log, which replays the life.
namespace tavo::affe {

struct Laufvorgaben {
    // The built program's folder (the program `tavo` beside the demo installation).
    std::filesystem::path programm;
    // Where the lives' input logs, the program's output, the memory samples and the findings go.
    std::filesystem::path ausgabe;
    std::uint64_t saat = 1;
    // Of random input, not counting the preludes and the endings.
    std::chrono::seconds dauer{60};
    // The longest the program may take to answer a ping before it counts as hanging; the start, the
    // prelude and the ending wait as long for each of their steps.
    std::chrono::seconds antwortfrist{120};
    // The program's questions answered with no only: one life for the whole run, long enough for its
    // memory to be judged.
    bool nurNein = false;
    // Each input followed in the log by the windows it left, as a comment: for reading a log.
    bool fensterProtokollieren = false;
    // Progress and findings as they come, one line each; nothing when empty.
    std::function<void(const std::string&)> melden;
};

enum class Befundart { Absturz, Sanitizer, Haenger, UngefragtesEnde, KeinEnde, Vorspiel, Speicherwachstum };
std::string befundName(Befundart art);

struct Befund {
    Befundart art = Befundart::Absturz;
    int leben = 0;
    // What tells this fault from others: the sanitizer's summary, the signal, the kind of hang.
    std::string kennung;
    std::string beschreibung;
    std::filesystem::path eingaben;
    std::filesystem::path ausgabe;
};

struct Lebenslauf {
    int nummer = 0;
    int eingaben = 0;
    double sekunden = 0;
    std::vector<Speicherprobe> speicher;
    Speicherbefund speicherbefund;
    std::string ende;
};

struct Laufergebnis {
    int eingaben = 0;
    std::vector<Lebenslauf> leben;
    std::vector<Befund> befunde;
    // The program's own output lines that are no sanitizer report, with how often they came.
    std::map<std::string, int> meldungen;
};

// A life's input log: whether the prelude (demo opened, a ride started with the train named) comes first,
// then the inputs.
struct Eingabeprotokoll {
    std::optional<std::string> vorspielZug;
    std::vector<Eingabe> eingaben;
};
Eingabeprotokoll protokollLesen(const std::filesystem::path& datei);
void protokollSchreiben(const std::filesystem::path& datei, const Eingabeprotokoll& protokoll);

// Random input for `vorgaben.dauer`, with as many lives as that takes.
Laufergebnis affenlauf(const Laufvorgaben& vorgaben);
// One life that replays `protokoll` and then ends the program as the monkey ends it.
Laufergebnis wiederholen(const Laufvorgaben& vorgaben, const Eingabeprotokoll& protokoll);
// The shortest part of `protokoll` whose replay still shows the fault `befund` (its kind and mark). The
// prelude stays.
Eingabeprotokoll reduzieren(const Laufvorgaben& vorgaben, const Eingabeprotokoll& protokoll,
                            const Befund& befund);

// The trains of the demo timetable, as the train choice names them.
std::vector<std::string> demoZuege(const std::filesystem::path& programm);

} // namespace tavo::affe

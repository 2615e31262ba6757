// The monkey from the command line (tools/monkey.sh starts it):
//
//   tavo_affe [--saat N] [--dauer SEKUNDEN] [--ausgabe ORDNER] [--frist SEKUNDEN] [--programm ORDNER]
//   tavo_affe --wiederholen LEBEN.eingaben [...]     replays a life's input log
//   tavo_affe --reduzieren LEBEN.eingaben [...]      the shortest part of it that still shows its fault
//
// --fenster follows every input in the log with the windows it left; --nein answers the program's questions
// with no only, so that one life lasts the whole run and its memory is judged.
// It ends with a summary of inputs, lives, findings and memory, and with status 1 when it found a fault.

#include "affe/Affenlauf.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace tavo::affe;

// Prints the usage to stderr and returns 2. main returns this for an option without a value, an
// unknown option, or a number that stoull or stol cannot read, so a usage error stays apart from
// status 1 for a finding.
int nutzung() {
    std::cerr << "usage: tavo_affe [--saat N] [--dauer SECONDS] [--ausgabe FOLDER] [--frist SECONDS]\n"
                 "                 [--programm FOLDER] [--fenster] [--nein]\n"
                 "                 [--wiederholen LOG | --reduzieren LOG]\n";
    return 2;
}

// Rounds KiB to the nearest MiB, half up, by adding 512 before the integer division: 1536 KiB
// gives 2048 / 1024 = 2, and 1535 KiB gives 2047 / 1024 = 1.
std::string mib(long kib) {
    return std::to_string((kib + 512) / 1024);
}

// Builds the text that main prints and writes to zusammenfassung.txt. It has one line for the run,
// then for each life its inputs, seconds and ending ("-" when none), memory thinned to about one
// sample a minute, and the memory judgement. Then come the findings with their log and output
// files, and the program's own counted messages.
std::string zusammenfassung(const Laufvorgaben& vorgaben, const Laufergebnis& ergebnis) {
    std::ostringstream text;
    text << "seed " << vorgaben.saat << ": " << ergebnis.eingaben << " inputs in " << ergebnis.leben.size()
         << " li" << (ergebnis.leben.size() == 1 ? "fe" : "ves") << "\n";
    for (const Lebenslauf& leben : ergebnis.leben) {
        text << "  life " << leben.nummer << ": " << leben.eingaben << " inputs, " << int(leben.sekunden)
             << " s, " << (leben.ende.empty() ? "-" : leben.ende) << "\n    memory (MiB) by minute:";
        // The time a sample must reach to be printed; after each printed sample it moves to the
        // start of the next whole minute.
        double naechste = 0;
        for (const Speicherprobe& probe : leben.speicher)
            if (probe.sekunden >= naechste) {
                text << ' ' << mib(probe.kib);
                // With samples every 5 s, the one at 0 s is printed and the threshold becomes 60.
                // Samples 5 through 55 are skipped, 60 is printed, and the threshold becomes 120.
                // A sample at 62 s after a gap would also set 120.
                naechste = (int(probe.sekunden / 60) + 1) * 60.0;
            }
        // The thinning usually skips the final sample, so the last value is added on its own.
        if (!leben.speicher.empty())
            text << " (last " << mib(leben.speicher.back().kib) << ")";
        text << "\n    " << leben.speicherbefund.text << "\n";
    }
    text << (ergebnis.befunde.empty() ? "no findings\n" : "findings:\n");
    for (const Befund& befund : ergebnis.befunde)
        text << "  life " << befund.leben << ": " << befundName(befund.art) << ": " << befund.kennung
             << "\n    " << befund.beschreibung << "\n    inputs: " << befund.eingaben.string()
             << "\n    output: " << befund.ausgabe.string() << "\n";
    if (!ergebnis.meldungen.empty()) {
        text << "the program's own messages (digits as #):\n";
        for (const auto& [meldung, anzahl] : ergebnis.meldungen)
            text << "  " << anzahl << "x " << meldung << "\n";
    }
    return text.str();
}

} // namespace

int main(int argc, char* argv[]) {
    Laufvorgaben vorgaben;
    vorgaben.programm = TAVO_DEMO_PROGRAMM;
    vorgaben.ausgabe = "affe";
    std::string wiederholen;
    std::string reduzierenAus;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // These two flags take no value, so they are handled before the check that a value
        // follows; the conditional picks which flag to set.
        if (name == "--fenster" || name == "--nein") {
            (name == "--fenster" ? vorgaben.fensterProtokollieren : vorgaben.nurNein) = true;
            continue;
        }
        // Every other option needs a following value, so an option given as the last argument is a
        // usage error.
        if (i + 1 >= argc)
            return nutzung();
        const std::string wert = argv[++i];
        // stoull and stol throw on text that is no number or is out of range; the catch turns that
        // into the usage message.
        try {
            if (name == "--saat")
                vorgaben.saat = std::stoull(wert);
            else if (name == "--dauer")
                vorgaben.dauer = std::chrono::seconds(std::stol(wert));
            else if (name == "--frist")
                vorgaben.antwortfrist = std::chrono::seconds(std::stol(wert));
            else if (name == "--ausgabe")
                vorgaben.ausgabe = wert;
            else if (name == "--programm")
                vorgaben.programm = wert;
            else if (name == "--wiederholen")
                wiederholen = wert;
            else if (name == "--reduzieren")
                reduzierenAus = wert;
            else
                return nutzung();
        } catch (const std::exception&) {
            return nutzung();
        }
    }
    // The output folder is made absolute and created before any run, so the file paths kept in
    // findings and printed in the summary are full paths.
    vorgaben.ausgabe = fs::absolute(vorgaben.ausgabe);
    fs::create_directories(vorgaben.ausgabe);
    // Each progress line is flushed at once by endl, so it shows while a long run goes on.
    vorgaben.melden = [](const std::string& zeile) { std::cout << zeile << std::endl; };

    Laufergebnis ergebnis;
    // --reduzieren is checked first, so it wins when --wiederholen is given as well.
    if (!reduzierenAus.empty()) {
        const Eingabeprotokoll protokoll = protokollLesen(reduzierenAus);
        std::cout << "replaying " << protokoll.eingaben.size() << " inputs of " << reduzierenAus << std::endl;
        // The whole log is first replayed into the subfolder "ganz" to learn which fault it shows;
        // only the first finding is reduced for.
        Laufvorgaben erst = vorgaben;
        erst.ausgabe = vorgaben.ausgabe / "ganz";
        ergebnis = tavo::affe::wiederholen(erst, protokoll);
        // A log that shows no fault ends with status 0 and writes no reduced log.
        if (ergebnis.befunde.empty()) {
            std::cout << "the log shows no fault\n";
            return 0;
        }
        const Befund& befund = ergebnis.befunde.front();
        std::cout << "reducing for: " << befundName(befund.art) << ": " << befund.kennung << std::endl;
        // Takes the original settings rather than the copy for "ganz", so the reduction's own
        // tries land beside that folder in the output folder.
        const Eingabeprotokoll kurz = reduzieren(vorgaben, protokoll, befund);
        const fs::path datei = vorgaben.ausgabe / "reduziert.eingaben";
        protokollSchreiben(datei, kurz);
        std::cout << kurz.eingaben.size() << " inputs still show it: " << datei.string() << "\n";
        // Ends with status 1, since the fault was shown; this mode writes no summary file.
        return 1;
    }
    // A replay and a fresh run end in the same summary and the same exit status.
    if (!wiederholen.empty())
        ergebnis = tavo::affe::wiederholen(vorgaben, protokollLesen(wiederholen));
    else
        ergebnis = affenlauf(vorgaben);
    const std::string text = zusammenfassung(vorgaben, ergebnis);
    std::cout << text;
    std::ofstream(vorgaben.ausgabe / "zusammenfassung.txt") << text;
    return ergebnis.befunde.empty() ? 0 : 1;
}

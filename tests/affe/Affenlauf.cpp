#include "affe/Affenlauf.h"

#include "affe/Affe.h"
#include "affe/Reduktion.h"
#include "support/Fahrplanzuege.h"
#include "support/Fernbedienung.h"
#include "support/TemporaryFolder.h"
#include "support/XFenster.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace tavo::affe {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;
using testing::Fenster;
using testing::Fensterangaben;
using testing::XVerbindung;

constexpr auto kProbenabstand = 5s;
// Inputs aimed at the same modal dialog or menu before the monkey closes it, as a user who gives up.
constexpr int kGeduld = 40;

std::string inhalt(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double sekundenSeit(Uhr::time_point anfang) {
    return std::chrono::duration<double>(Uhr::now() - anfang).count();
}

std::string ersetzen(std::string text, const std::string& was, const std::string& wodurch) {
    for (std::size_t stelle = text.find(was); stelle != std::string::npos;
         stelle = text.find(was, stelle + wodurch.size()))
        text.replace(stelle, was.size(), wodurch);
    return text;
}

// What a sanitizer reported in the program's output: its kind and the first frame of our own code, which
// tell one fault from another across runs; none when it reported nothing.
std::optional<std::string> sanitizerKennung(const std::string& ausgabe) {
    std::size_t stelle = std::string::npos;
    for (const char* anfang : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        stelle = std::min(stelle, ausgabe.find(anfang));
    if (stelle == std::string::npos)
        return std::nullopt;
    const std::string quellen = std::string(TAVO_QUELLEN) + "/";
    const std::size_t zeilenanfang =
        ausgabe.rfind('\n', stelle) == std::string::npos ? 0 : ausgabe.rfind('\n', stelle) + 1;
    std::string art = ausgabe.substr(stelle, ausgabe.find('\n', stelle) - stelle);
    // Addresses, registers and sizes differ from run to run.
    for (const char* rest : {" on address", " on unknown address", " at pc", " of size", " (pc "})
        if (const auto ende = art.find(rest); ende != std::string::npos)
            art.erase(ende);
    // An undefined behaviour names its place before its kind.
    if (art.rfind("runtime error", 0) == 0)
        return ersetzen(ausgabe.substr(zeilenanfang, stelle - zeilenanfang), quellen, "") + art;
    std::istringstream zeilen(ausgabe.substr(stelle));
    for (std::string zeile; std::getline(zeilen, zeile);) {
        const auto rahmen = zeile.find_first_not_of(' ');
        const auto in = zeile.find(" in ");
        if (rahmen == std::string::npos || zeile[rahmen] != '#' || in == std::string::npos)
            continue;
        if (zeile.find(quellen) != std::string::npos && zeile.find(quellen + "tests/") == std::string::npos)
            return art + " in " + ersetzen(zeile.substr(in + 4), quellen, "");
    }
    return art;
}

// The program's output lines that are no part of a sanitizer's report, with numbers made alike. The
// suppressions LeakSanitizer used at a clean exit come between two rules of dashes.
void meldungenZaehlen(const std::string& ausgabe, std::map<std::string, int>& meldungen) {
    static const std::regex zahl("[0-9]+");
    static const std::regex linie("-{20,}");
    std::istringstream zeilen(ausgabe);
    bool imBericht = false;
    bool inUnterdrueckungen = false;
    for (std::string zeile; std::getline(zeilen, zeile);) {
        if (zeile.find("==ERROR:") != std::string::npos || zeile.find("runtime error:") != std::string::npos)
            imBericht = true;
        if (std::regex_match(zeile, linie)) {
            inUnterdrueckungen = !inUnterdrueckungen;
            continue;
        }
        if (imBericht || inUnterdrueckungen || zeile.empty())
            continue;
        const std::string gleichgemacht = std::regex_replace(zeile.substr(0, 300), zahl, "#");
        if (meldungen.size() < 500 || meldungen.count(gleichgemacht))
            ++meldungen[gleichgemacht];
    }
}

// Files of the demo's kinds that are broken in the ways a download can be, laid out for every life alike.
void kaputteDateienAnlegen(const fs::path& programmordner) {
    std::mt19937 rauschen(4711);
    for (const KaputteDatei& datei : kaputteDateien()) {
        const fs::path pfad = programmordner / datei.name;
        fs::create_directories(pfad.parent_path());
        switch (datei.inhalt) {
        case KaputteDatei::Inhalt::Leer:
            std::ofstream(pfad, std::ios::binary);
            break;
        case KaputteDatei::Inhalt::HalbeDemo: {
            const std::string vorlage = inhalt(programmordner / datei.vorlage);
            std::ofstream(pfad, std::ios::binary) << vorlage.substr(0, vorlage.size() / 2);
            break;
        }
        case KaputteDatei::Inhalt::Rauschen: {
            std::string bytes(4096, '\0');
            for (char& byte : bytes)
                byte = char(rauschen() & 0xff);
            std::ofstream(pfad, std::ios::binary) << bytes;
            break;
        }
        case KaputteDatei::Inhalt::Ordner:
            fs::create_directories(pfad);
            break;
        }
    }
    for (const Dateidialog& dialog : Dateidialoge())
        std::ofstream(programmordner.parent_path() / ("ausserhalb" + dialog.endung), std::ios::binary)
            << "2.3\r\n";
}

// A documentation item hands its file to the desktop: the stand-in records it instead of starting a
// browser on the monkey's display.
fs::path desktopErsatz(const fs::path& ordner) {
    const fs::path programme = ordner / "programme";
    fs::create_directories(programme);
    const fs::path oeffner = programme / "xdg-open";
    std::ofstream(oeffner) << "#!/bin/sh\necho \"$@\" >> \"" << (ordner / "geoeffnet.txt").string() << "\"\n";
    fs::permissions(oeffner, fs::perms::owner_all);
    return programme;
}

class Leben {
public:
    Leben(const Laufvorgaben& vorgaben, int nummer, Laufergebnis& ergebnis)
        : vorgaben_(vorgaben), ergebnis_(ergebnis), nummer_(nummer),
          eingabenDatei_(vorgaben.ausgabe / ("leben-" + std::to_string(nummer) + ".eingaben")),
          ausgabeDatei_(vorgaben.ausgabe / ("leben-" + std::to_string(nummer) + ".ausgabe")) {
        fs::copy(vorgaben.programm, programmordner_, fs::copy_options::recursive);
        fs::remove_all(programmordner_ / "Temp");
        kaputteDateienAnlegen(programmordner_);
        const fs::path heim = ordner_.path() / "heim";
        const fs::path laufzeit = heim / "laufzeit";
        fs::create_directories(laufzeit);
        chmod(laufzeit.c_str(), 0700);
        const fs::path programme = desktopErsatz(ordner_.path());
        const char* suchpfad = std::getenv("PATH");
        std::map<std::string, std::string> umgebung{
            {"HOME", heim.string()},
            {"XDG_CONFIG_HOME", (heim / "konfiguration").string()},
            {"XDG_RUNTIME_DIR", laufzeit.string()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"LIBGL_ALWAYS_SOFTWARE", "1"},
            {"ALSOFT_DRIVERS", "null"},
            {"TAVO_TEST_ZUFALL", std::to_string(vorgaben.saat % 1000000007)},
            {"PATH", programme.string() + ":" + (suchpfad ? suchpfad : "/usr/bin:/bin")},
            {"BROWSER", (programme / "xdg-open").string()},
        };
        if (!std::getenv("UBSAN_OPTIONS"))
            umgebung["UBSAN_OPTIONS"] = "print_stacktrace=1";
        fs::create_directories(vorgaben.ausgabe);
        std::ofstream(eingabenDatei_, std::ios::trunc);
        tavo_ = std::make_unique<testing::Fernbedienung>(programmordner_ / "tavo", umgebung, ausgabeDatei_);
        x_ = std::make_unique<XVerbindung>(tavo_->display());
        anfang_ = Uhr::now();
        lauf_.nummer = nummer;
    }

    ~Leben() {
        // The program's output of a life without findings is of no interest; its inputs replay it.
        tavo_.reset();
        if (!befundGemacht_)
            fs::remove(ausgabeDatei_);
    }

    enum class Ausgang { Gesendet, KeinFenster, Beendet, Haengt };

    // The first step of every life: the main window up and answering.
    bool gestartet() {
        const auto ende = Uhr::now() + vorgaben_.antwortfrist;
        while (Uhr::now() < ende) {
            if (tavo_->beendet())
                return false;
            for (const Fensterangaben& fenster : x_->fenster(tavo_->pid()))
                if (fenster.art == Fensterart::Normal && fenster.titel == "Tavo")
                    hauptfenster_ = fenster.id;
            if (hauptfenster_ && lebendig() == Ausgang::Gesendet)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    void protokollKopf(const std::optional<std::string>& vorspielZug) {
        std::ofstream log(eingabenDatei_, std::ios::app);
        log << "# seed " << vorgaben_.saat << ", life " << nummer_ << '\n';
        if (vorspielZug)
            log << "vorspiel \"" << *vorspielZug << "\"\n";
    }

    // The demo route with its timetable opened through the menu and the file dialogs, and a ride started
    // with `zug`, each step awaited as a user awaits it.
    Ausgang vorspiel(const std::string& zug) {
        const Ziel haupt{Fensterart::Normal, "Tavo"};
        const auto taste = [](const Ziel& ziel, std::vector<std::string> tasten) {
            Eingabe e;
            e.ziel = ziel;
            e.tasten = std::move(tasten);
            return e;
        };
        const auto tippen = [](const Ziel& ziel, std::string text) {
            Eingabe e;
            e.art = Eingabeart::Tippen;
            e.ziel = ziel;
            e.text = std::move(text);
            return e;
        };
        const Ziel strecke{Fensterart::Dialog, "Strecke öffnen"};
        const Ziel fahrplan{Fensterart::Dialog, "Fahrplan öffnen"};
        const Ziel auswahl{Fensterart::Dialog, "Auswahl"};
        const std::vector<std::vector<Eingabe>> schritte{
            {taste(haupt, {"alt+s", "f"})},
            {tippen(strecke, "$TAVO/Strecken/Demo/Demo.str"), taste(strecke, {"Return"})},
            {tippen(fahrplan, "$TAVO/Strecken/Demo/Demo.fpl"), taste(fahrplan, {"Return"})},
            {taste(haupt, {"alt+i", "s"})},
            {tippen(auswahl, zug), taste(auswahl, {"Return"})},
        };
        for (const std::vector<Eingabe>& schritt : schritte) {
            // The menus are taken once the loading window has gone; the timetable is chosen while it shows.
            if (schritt.front().ziel == haupt)
                if (const Ausgang a = warteBisFort("Bitte warten."); a != Ausgang::Gesendet)
                    return a;
            for (const Eingabe& eingabe : schritt)
                if (const Ausgang a = ausfuehren(eingabe, vorgaben_.antwortfrist, false);
                    a != Ausgang::Gesendet)
                    return a;
        }
        return warteBisFort("Auswahl");
    }

    // Until no window is titled `titel`.
    Ausgang warteBisFort(const std::string& titel) {
        const auto ende = Uhr::now() + vorgaben_.antwortfrist;
        for (;;) {
            bool da = false;
            for (const Fensterangaben& fenster : lage().fenster)
                da = da || fenster.titel == titel;
            if (!da)
                return Ausgang::Gesendet;
            if (tavo_->beendet())
                return Ausgang::Beendet;
            if (Uhr::now() > ende)
                return Ausgang::KeinFenster;
            std::this_thread::sleep_for(50ms);
        }
    }

    Lage lage() {
        proben();
        Lage lage;
        lage.fenster = x_->fenster(tavo_->pid());
        bool hauptDa = false;
        for (const Fensterangaben& fenster : lage.fenster)
            hauptDa = hauptDa || fenster.id == hauptfenster_;
        // Qt may make a window's X window anew (full screen and back): the main window is the one so titled.
        if (!hauptDa)
            for (const Fensterangaben& fenster : lage.fenster)
                if (fenster.art == Fensterart::Normal && fenster.titel == "Tavo")
                    hauptfenster_ = fenster.id;
        lage.hauptfenster = hauptfenster_;
        return lage;
    }

    // Sends `eingabe` to the topmost window that fits its aim, waiting up to `suchfrist` for one to show,
    // then waits until the program has taken it.
    Ausgang ausfuehren(const Eingabe& eingabe, std::chrono::milliseconds suchfrist,
                       bool protokollieren = true) {
        const auto ende = Uhr::now() + suchfrist;
        std::optional<Fensterangaben> ziel;
        for (;;) {
            for (const Fensterangaben& fenster : lage().fenster)
                if (fenster.art == eingabe.ziel.art && fenster.titel == eingabe.ziel.titel)
                    ziel = fenster;
            if (ziel || Uhr::now() >= ende)
                break;
            if (tavo_->beendet())
                return Ausgang::Beendet;
            std::this_thread::sleep_for(50ms);
        }
        if (!ziel) {
            if (protokollieren)
                std::ofstream(eingabenDatei_, std::ios::app)
                    << "# no window for: " << alsZeile(eingabe) << '\n';
            return tavo_->beendet() ? Ausgang::Beendet : Ausgang::KeinFenster;
        }
        if (ziel->art != Fensterart::Menue)
            x_->fokus(ziel->id);
        senden(eingabe, *ziel);
        if (protokollieren) {
            std::ofstream log(eingabenDatei_, std::ios::app);
            // The time now and then, for reading a log against the program's output and memory.
            if (Uhr::now() - letzteZeitangabe_ >= 10s) {
                letzteZeitangabe_ = Uhr::now();
                log << "# " << int(sekundenSeit(anfang_)) << " s\n";
            }
            log << alsZeile(eingabe) << '\n';
        }
        ++lauf_.eingaben;
        ++ergebnis_.eingaben;
        letzteZiele_.push_back(eingabe.ziel);
        if (letzteZiele_.size() > 3)
            letzteZiele_.erase(letzteZiele_.begin());
        const Ausgang ausgang = lebendig();
        if (protokollieren && vorgaben_.fensterProtokollieren) {
            std::ofstream log(eingabenDatei_, std::ios::app);
            log << "#  " << int(sekundenSeit(anfang_) * 1000) << " ms:";
            for (const Fensterangaben& fenster : x_->fenster(tavo_->pid()))
                log << " [" << fenster.titel << (fenster.modal ? ", modal" : "") << "]";
            log << '\n';
        }
        return ausgang;
    }

    // Whether the program still takes input: it answers a ping of its main window, or of whichever window
    // it shows when that one is gone. The program answers a ping as it reads it, before it hands the input
    // read with it to its windows; the answer to a second ping, read in a later turn of its event loop,
    // says that the input before the first has reached them.
    Ausgang lebendig() {
        for (int ping = 0; ping < 2; ++ping)
            if (const Ausgang a = gepingt(); a != Ausgang::Gesendet)
                return a;
        return Ausgang::Gesendet;
    }

    Ausgang gepingt() {
        for (int versuch = 0; versuch < 5; ++versuch) {
            if (tavo_->beendet())
                return Ausgang::Beendet;
            Fenster gefragt = hauptfenster_;
            const std::vector<Fensterangaben> fenster = x_->fenster(tavo_->pid());
            if (!fenster.empty() &&
                std::none_of(fenster.begin(), fenster.end(),
                             [&](const Fensterangaben& f) { return f.id == hauptfenster_; }))
                gefragt = fenster.back().id;
            const std::optional<std::uint32_t> ping = x_->pingen(gefragt);
            if (!ping) {
                std::this_thread::sleep_for(100ms);
                continue;
            }
            // A program that ends while it is asked does not answer either.
            const auto ende = Uhr::now() + vorgaben_.antwortfrist;
            while (!x_->beantwortet(*ping, 200ms)) {
                if (tavo_->beendet())
                    return Ausgang::Beendet;
                if (Uhr::now() >= ende)
                    return Ausgang::Haengt;
            }
            return Ausgang::Gesendet;
        }
        // No window of it stays long enough to be asked: it runs, and says nothing about its input.
        return tavo_->beendet() ? Ausgang::Beendet : Ausgang::Gesendet;
    }

    // How the random part of a life goes on: with the monkey's next gesture, or with Escape and the close
    // button for a dialog or menu it has been stuck in for long.
    std::vector<Eingabe> naechsterZug(Affe& affe) {
        const Lage jetzt = lage();
        std::vector<Eingabe> zug = affe.naechsterZug(jetzt);
        if (zug.empty())
            return zug;
        const Fensterangaben* oben = obenAuf(jetzt);
        geduld_ = oben && oben->id == festgehalten_ ? geduld_ + 1 : 0;
        festgehalten_ = oben ? oben->id : 0;
        if (geduld_ >= kGeduld) {
            Eingabe aus;
            aus.ziel = {oben->art, oben->titel};
            if (geduld_ == kGeduld || oben->art == Fensterart::Menue) {
                aus.tasten = {"Escape"};
            } else {
                aus.art = Eingabeart::Schliessen;
                geduld_ = 0;
            }
            return {aus};
        }
        return zug;
    }

    // The monkey ends the program: menus and dialogs closed, the main window's close button, and
    // "Tavo beenden?" answered with yes.
    Ausgang beenden() {
        for (int runde = 0; runde < 20; ++runde) {
            if (tavo_->beendet())
                return Ausgang::Beendet;
            const Lage jetzt = lage();
            if (const Fensterangaben* oben = obenAuf(jetzt)) {
                // Escape first, then the close button: a dialog may take only one of them.
                Eingabe weg;
                weg.ziel = {oben->art, oben->titel};
                weg.tasten = {"Escape"};
                if (runde % 2 == 1 && oben->art != Fensterart::Menue)
                    weg.art = Eingabeart::Schliessen;
                if (const Ausgang a = ausfuehren(weg, 0s); a == Ausgang::Beendet || a == Ausgang::Haengt)
                    return a;
                continue;
            }
            Eingabe schliessen;
            schliessen.art = Eingabeart::Schliessen;
            schliessen.ziel = {Fensterart::Normal, "Tavo"};
            if (const Ausgang a = ausfuehren(schliessen, 0s); a == Ausgang::Beendet || a == Ausgang::Haengt)
                return a;
            Eingabe ja;
            ja.ziel = {Fensterart::Dialog, "Tavo"};
            ja.tasten = {"j"};
            if (const Ausgang a = ausfuehren(ja, 10s); a == Ausgang::Beendet || a == Ausgang::Haengt)
                return a;
            // The answer takes effect a moment later (a button pressed by its key shows as pressed first).
            // A program that ends takes a while to write its settings and, under the sanitizer, to look
            // for leaks; its main window goes first.
            const auto ende = Uhr::now() + vorgaben_.antwortfrist;
            while (!tavo_->beendet() && Uhr::now() < ende && fensterDa({Fensterart::Normal, "Tavo"}) &&
                   fensterDa(ja.ziel))
                std::this_thread::sleep_for(50ms);
            if (!tavo_->beendet() && !fensterDa({Fensterart::Normal, "Tavo"}))
                break;
        }
        const auto ende = Uhr::now() + vorgaben_.antwortfrist;
        while (!tavo_->beendet() && Uhr::now() < ende)
            std::this_thread::sleep_for(50ms);
        return tavo_->beendet() ? Ausgang::Beendet : Ausgang::KeinFenster;
    }

    // The modal dialog or the menu on top, if one is open.
    static const Fensterangaben* obenAuf(const Lage& lage) {
        const Fensterangaben* oben = nullptr;
        for (const Fensterangaben& fenster : lage.fenster)
            if (fenster.modal || fenster.art == Fensterart::Menue)
                oben = &fenster;
        return oben;
    }

    bool fensterDa(const Ziel& ziel) {
        const std::vector<Fensterangaben> fenster = x_->fenster(tavo_->pid());
        return std::any_of(fenster.begin(), fenster.end(), [&](const Fensterangaben& f) {
            return f.art == ziel.art && f.titel == ziel.titel;
        });
    }

    // Whether the program ended at the monkey's word: one of the last inputs went to a question of the
    // program, or to the main window's close button at the end.
    bool gewolltesEnde() const {
        return std::any_of(letzteZiele_.begin(), letzteZiele_.end(), [](const Ziel& ziel) {
            return ziel.art == Fensterart::Dialog && ziel.titel == "Tavo";
        });
    }

    // Judges how the life went once it is over; `ausgang` is how its last step ended.
    void abschliessen(Ausgang ausgang, const std::string& phase) {
        lauf_.sekunden = sekundenSeit(anfang_);
        if (ausgang == Ausgang::Haengt) {
            befund(Befundart::Haenger, "hang " + phase,
                   "the program did not answer for " + std::to_string(vorgaben_.antwortfrist.count()) +
                       " s " + phase + stapel());
            lauf_.ende = "hang";
        } else if (!tavo_->beendet()) {
            if (ausgang == Ausgang::KeinFenster)
                befund(phase == "in the prelude" ? Befundart::Vorspiel : Befundart::KeinEnde, phase,
                       "the awaited window did not come or go " + phase);
            lauf_.ende = "stopped by the monkey";
        }
        // The program ends when its X display goes, so its exit is read first. Its output goes straight into
        // its file, so once its exit is read the sanitizer's report is there to its last line.
        if (const auto status = tavo_->beendet()) {
            const std::string ausgabe = inhalt(ausgabeDatei_);
            if (const auto kennung = sanitizerKennung(ausgabe)) {
                befund(Befundart::Sanitizer, *kennung, "sanitizer report " + phase);
                lauf_.ende = "sanitizer report";
            } else if (*status != 0) {
                befund(Befundart::Absturz,
                       *status > 128 ? "signal " + std::to_string(*status - 128)
                                     : "exit status " + std::to_string(*status),
                       "the program ended " + phase + " with status " + std::to_string(*status));
                lauf_.ende = "crash";
            } else if (!gewolltesEnde()) {
                befund(Befundart::UngefragtesEnde, "ended unasked",
                       "the program ended " + phase + " unasked");
                lauf_.ende = "ended unasked";
            } else {
                lauf_.ende =
                    phase == "at the monkey's end" ? "ended by the monkey" : "a question answered yes";
            }
        }
        meldungenZaehlen(inhalt(ausgabeDatei_), ergebnis_.meldungen);
        lauf_.speicherbefund = speicherBeurteilen(lauf_.speicher);
        if (lauf_.speicherbefund.waechst)
            befund(Befundart::Speicherwachstum, "memory growth", lauf_.speicherbefund.text);
        ergebnis_.leben.push_back(lauf_);
    }

    bool zeitFuerProbe() const { return Uhr::now() - letzteProbe_ >= kProbenabstand; }

private:
    void senden(const Eingabe& e, const Fensterangaben& ziel) {
        // Inside the window as it is now: a window that shrank since the input was chosen or recorded.
        const int x = std::clamp(e.x, 0, std::max(0, ziel.breite - 1));
        const int y = std::clamp(e.y, 0, std::max(0, ziel.hoehe - 1));
        switch (e.art) {
        case Eingabeart::Tasten:
            tavo_->tasten(e.tasten);
            break;
        case Eingabeart::Halten:
            tavo_->tasteDruecken(e.tasten.at(0));
            std::this_thread::sleep_for(std::chrono::milliseconds(e.millisekunden));
            tavo_->tasteLoslassen(e.tasten.at(0));
            break;
        case Eingabeart::Tippen:
            tavo_->tippen(ersetzen(e.text, "$TAVO", programmordner_.string()));
            break;
        case Eingabeart::Klick:
        case Eingabeart::Rad:
            tavo_->mausBewegen(ziel.id, x, y);
            tavo_->klicken(e.knopf, e.anzahl);
            break;
        case Eingabeart::Ziehen: {
            tavo_->mausBewegen(ziel.id, x, y);
            tavo_->knopfDruecken(e.knopf);
            // Through the way between, as a hand drags.
            for (int schritt = 1; schritt <= 4; ++schritt)
                tavo_->mausBewegen(ziel.id, x + (std::clamp(e.x2, 0, ziel.breite - 1) - x) * schritt / 4,
                                   y + (std::clamp(e.y2, 0, ziel.hoehe - 1) - y) * schritt / 4);
            tavo_->knopfLoslassen(e.knopf);
            break;
        }
        case Eingabeart::Bewegen:
            tavo_->mausBewegen(ziel.id, x, y);
            break;
        case Eingabeart::Schliessen:
            x_->schliessen(ziel.id);
            break;
        }
    }

    void proben() {
        if (!zeitFuerProbe())
            return;
        letzteProbe_ = Uhr::now();
        if (const auto kib = residentKib(tavo_->pid())) {
            lauf_.speicher.push_back({sekundenSeit(anfang_), *kib});
            std::ofstream(vorgaben_.ausgabe / "speicher.csv", std::ios::app)
                << nummer_ << ',' << int(sekundenSeit(anfang_)) << ',' << lauf_.eingaben << ',' << *kib
                << '\n';
        }
    }

    // Where the program hangs, when a debugger is at hand.
    std::string stapel() {
        const fs::path datei = vorgaben_.ausgabe / ("leben-" + std::to_string(nummer_) + ".stapel");
        const std::string befehl = "timeout 120 gdb -p " + std::to_string(tavo_->pid()) +
                                   " -batch -ex 'thread apply all bt' > '" + datei.string() + "' 2>&1";
        if (std::system(("command -v gdb >/dev/null && " + befehl).c_str()) != 0)
            return {};
        return " (stacks in " + datei.filename().string() + ")";
    }

    void befund(Befundart art, const std::string& kennung, const std::string& beschreibung) {
        befundGemacht_ = true;
        ergebnis_.befunde.push_back({art, nummer_, kennung, beschreibung, eingabenDatei_, ausgabeDatei_});
        if (vorgaben_.melden)
            vorgaben_.melden("life " + std::to_string(nummer_) + ": " + befundName(art) + ": " + kennung +
                             " (" + beschreibung + ")");
    }

    const Laufvorgaben& vorgaben_;
    Laufergebnis& ergebnis_;
    int nummer_;
    testing::TemporaryFolder ordner_;
    fs::path programmordner_ = ordner_.path() / "Tavo";
    fs::path eingabenDatei_;
    fs::path ausgabeDatei_;
    std::unique_ptr<testing::Fernbedienung> tavo_;
    std::unique_ptr<XVerbindung> x_;
    Fenster hauptfenster_ = 0;
    Uhr::time_point anfang_;
    Uhr::time_point letzteProbe_{};
    Uhr::time_point letzteZeitangabe_{};
    Lebenslauf lauf_;
    std::vector<Ziel> letzteZiele_;
    Fenster festgehalten_ = 0;
    int geduld_ = 0;
    bool befundGemacht_ = false;
};

} // namespace

std::string befundName(Befundart art) {
    switch (art) {
    case Befundart::Absturz:
        return "crash";
    case Befundart::Sanitizer:
        return "sanitizer report";
    case Befundart::Haenger:
        return "hang";
    case Befundart::UngefragtesEnde:
        return "ended unasked";
    case Befundart::KeinEnde:
        return "does not end";
    case Befundart::Vorspiel:
        return "prelude failed";
    case Befundart::Speicherwachstum:
        return "memory growth";
    }
    return "?";
}

Eingabeprotokoll protokollLesen(const fs::path& datei) {
    Eingabeprotokoll protokoll;
    std::istringstream zeilen(inhalt(datei));
    static const std::regex vorspiel(R"re(^vorspiel "([^"]*)"\s*$)re");
    for (std::string zeile; std::getline(zeilen, zeile);) {
        std::smatch treffer;
        if (std::regex_match(zeile, treffer, vorspiel))
            protokoll.vorspielZug = treffer[1].str();
        else if (auto eingabe = ausZeile(zeile))
            protokoll.eingaben.push_back(std::move(*eingabe));
    }
    return protokoll;
}

void protokollSchreiben(const fs::path& datei, const Eingabeprotokoll& protokoll) {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    if (protokoll.vorspielZug)
        aus << "vorspiel \"" << *protokoll.vorspielZug << "\"\n";
    aus << eingabenSchreiben(protokoll.eingaben);
}

std::vector<std::string> demoZuege(const fs::path& programm) {
    std::vector<std::string> namen;
    for (const auto& zug : testing::fahrplanZuege(programm, programm / "Strecken" / "Demo" / "Demo.fpl"))
        namen.push_back(zug.gattung + " " + zug.nummer);
    return namen;
}

Laufergebnis affenlauf(const Laufvorgaben& vorgaben) {
    Laufergebnis ergebnis;
    Affe affe(vorgaben.saat, demoZuege(vorgaben.programm), vorgaben.nurNein);
    std::chrono::duration<double> zufallszeit{0};
    int misslungeneVorspiele = 0;
    for (int nummer = 1; zufallszeit < vorgaben.dauer; ++nummer) {
        Leben leben(vorgaben, nummer, ergebnis);
        const std::string zug = affe.zugWaehlen();
        leben.protokollKopf(zug);
        if (vorgaben.melden)
            vorgaben.melden("life " + std::to_string(nummer) + ": the demo and a ride with " + zug);
        Leben::Ausgang ausgang = leben.gestartet() ? leben.vorspiel(zug) : Leben::Ausgang::KeinFenster;
        if (ausgang != Leben::Ausgang::Gesendet) {
            leben.abschliessen(ausgang, "in the prelude");
            // A program that cannot be brought to a ride three times running will not be.
            if (++misslungeneVorspiele == 3)
                break;
            continue;
        }
        misslungeneVorspiele = 0;
        const auto anfang = Uhr::now();
        while (ausgang == Leben::Ausgang::Gesendet &&
               zufallszeit + (Uhr::now() - anfang) < std::chrono::duration<double>(vorgaben.dauer)) {
            const std::vector<Eingabe> zug = leben.naechsterZug(affe);
            if (zug.empty()) {
                std::this_thread::sleep_for(100ms);
                ausgang = leben.lebendig();
            }
            for (const Eingabe& eingabe : zug) {
                ausgang = leben.ausfuehren(eingabe, 0ms);
                if (ausgang == Leben::Ausgang::KeinFenster)
                    ausgang = Leben::Ausgang::Gesendet;
                if (ausgang != Leben::Ausgang::Gesendet)
                    break;
            }
        }
        zufallszeit += Uhr::now() - anfang;
        if (ausgang == Leben::Ausgang::Gesendet)
            leben.abschliessen(leben.beenden(), "at the monkey's end");
        else
            leben.abschliessen(ausgang, "during random input");
    }
    return ergebnis;
}

Laufergebnis wiederholen(const Laufvorgaben& vorgaben, const Eingabeprotokoll& protokoll) {
    Laufergebnis ergebnis;
    Leben leben(vorgaben, 1, ergebnis);
    leben.protokollKopf(protokoll.vorspielZug);
    Leben::Ausgang ausgang = leben.gestartet() ? Leben::Ausgang::Gesendet : Leben::Ausgang::KeinFenster;
    if (ausgang == Leben::Ausgang::Gesendet && protokoll.vorspielZug)
        ausgang = leben.vorspiel(*protokoll.vorspielZug);
    if (ausgang != Leben::Ausgang::Gesendet) {
        leben.abschliessen(ausgang, "in the prelude");
        return ergebnis;
    }
    // A recorded window may take a moment to come, or not come at all in a shortened log.
    for (const Eingabe& eingabe : protokoll.eingaben) {
        ausgang = leben.ausfuehren(eingabe, 3s);
        if (ausgang == Leben::Ausgang::KeinFenster)
            ausgang = Leben::Ausgang::Gesendet;
        if (ausgang != Leben::Ausgang::Gesendet)
            break;
    }
    if (ausgang == Leben::Ausgang::Gesendet)
        leben.abschliessen(leben.beenden(), "at the monkey's end");
    else
        leben.abschliessen(ausgang, "during the replay");
    return ergebnis;
}

Eingabeprotokoll reduzieren(const Laufvorgaben& vorgaben, const Eingabeprotokoll& protokoll,
                            const Befund& befund) {
    int versuch = 0;
    const auto zeigtFehler = [&](const std::vector<Eingabe>& eingaben) {
        Laufvorgaben einzeln = vorgaben;
        einzeln.ausgabe = vorgaben.ausgabe / ("versuch-" + std::to_string(++versuch));
        einzeln.melden = nullptr;
        const Laufergebnis ergebnis = wiederholen(einzeln, {protokoll.vorspielZug, eingaben});
        const bool gezeigt =
            std::any_of(ergebnis.befunde.begin(), ergebnis.befunde.end(),
                        [&](const Befund& b) { return b.art == befund.art && b.kennung == befund.kennung; });
        if (vorgaben.melden)
            vorgaben.melden("try " + std::to_string(versuch) + ": " + std::to_string(eingaben.size()) +
                            " inputs, " + (gezeigt ? "the fault shows" : "no fault"));
        if (!gezeigt)
            fs::remove_all(einzeln.ausgabe);
        return gezeigt;
    };
    return {protokoll.vorspielZug,
            affe::reduzieren<Eingabe>(protokoll.eingaben,
                                      std::function<bool(const std::vector<Eingabe>&)>(zeigtFehler))};
}

} // namespace tavo::affe

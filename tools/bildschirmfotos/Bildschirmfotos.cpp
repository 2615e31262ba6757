// The program's pictures as a user sees them: the real program on a virtual display of its own, driven
// through its menus, keys and mouse (tests/support/Fernbedienung), the display's screen read from the X
// server and each window cut out of it. The same scenes every time, on the demo installation:
//   fahrplaneditor         the timetable editor with the demo timetable
//   zugeditor_fahrplan     the train editor's timetable page for RB 5912
//   fuehrerstand           RB 5912 at Altenau, the cab in the main window's first size
//   fuehrerstand_1024x768  the same with the window at 1024 x 768
//   bogen_km2_4            in the curve at km 2.4, driven there by the autopilot
//   tunnel                 inside the tunnel
//   bewertung_diagramm     the evaluation's diagram when the ride is given up after the tunnel
//   nacht_altenau          RB 5912 at Altenau on a December morning, before dawn
//   instrumentdialog       the speedometer's property dialog in the cab's edit mode
// Usage: bildschirmfotos <program folder> <picture folder> [<README picture folder>]
// The README pictures are small copies of three of them: the cab, the curve and the timetable editor.

#include "model/documents/FahrtBewertung.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"
#include "support/Fernbedienung.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace tavo {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing::Fenster;
using testing::Fernbedienung;
using testing::Frist;

constexpr int kSchirmBreite = 1280;
constexpr int kSchirmHoehe = 1024;

std::string inhalt(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The screen as the X server keeps it: an XWD file, its header of big-endian 32-bit fields, the window
// name, the colour map and the pixels, 32 bits each in the server's byte order.
QImage schirmLesen(const fs::path& datei) {
    QFile xwd(QString::fromStdString(datei.string()));
    if (!xwd.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the screen " + datei.string());
    const QByteArray daten = xwd.readAll();
    const auto feld = [&](int nummer) { return qFromBigEndian<quint32>(daten.constData() + 4 * nummer); };
    if (daten.size() < 100 || feld(11) != 32)
        throw std::runtime_error("the screen " + datei.string() + " is no 32-bit XWD image");
    const quint32 kopf = feld(0), breite = feld(4), hoehe = feld(5), zeile = feld(12), farben = feld(19);
    const qsizetype anfang = qsizetype(kopf + 12 * farben);
    if (daten.size() < anfang + qsizetype(zeile) * hoehe)
        throw std::runtime_error("the screen " + datei.string() + " is cut short");
    const QImage bild(reinterpret_cast<const uchar*>(daten.constData()) + anfang, int(breite), int(hoehe),
                      qsizetype(zeile), QImage::Format_RGB32);
    return bild.copy();
}

// The driven train's last position in the driving record, in route km; none before it is placed.
std::optional<double> streckenkilometer(const fs::path& schreiber) {
    TFahrtBewertung bewertung;
    try {
        TextFileReader leser = TextFileReader::fromBytes(inhalt(schreiber), schreiber.string());
        FahrtBewerten(leser, bewertung);
    } catch (const DataError&) {
    }
    if (bewertung.Kurve.empty())
        return std::nullopt;
    return bewertung.Kurve.back().Streckenkilometer;
}

// One run of the program on a copy of its folder, with a configuration of its own.
class Lauf {
public:
    Lauf(const fs::path& programmordner, const fs::path& bilder,
         const std::vector<std::string>& argumente = {})
        : bilder_(bilder) {
        fs::copy(programmordner, ordner(), fs::copy_options::recursive);
        fs::remove_all(ordner() / "Temp");
        fs::create_directories(konfiguration());
        fs::create_directories(laufzeit());
        fs::permissions(laufzeit(), fs::perms::owner_all);
        fs::create_directories(abbild());
        argumente_ = argumente;
    }

    fs::path ordner() const { return platz_.path() / "Tavo"; }
    fs::path demo() const { return ordner() / "Strecken" / "Demo"; }

    void starten() {
        tavo_ = std::make_unique<Fernbedienung>(
            ordner() / "tavo",
            std::map<std::string, std::string>{{"HOME", platz_.path().string()},
                                               {"XDG_CONFIG_HOME", konfiguration().string()},
                                               {"XDG_RUNTIME_DIR", laufzeit().string()},
                                               {"QT_QPA_PLATFORM", "xcb"},
                                               {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                               {"ALSOFT_DRIVERS", "null"},
                                               {"TAVO_TEST_ZUFALL", "1"}},
            platz_.path() / "ausgabe.txt", testing::Bildschirm{kSchirmBreite, kSchirmHoehe, abbild()},
            argumente_);
    }

    Fernbedienung& tavo() { return *tavo_; }

    // The first visible window whose title matches, once there is one.
    Fenster fenster(const std::string& titel) {
        const auto gefunden = tavo_->warteAufFenster(frist_, titel);
        if (!gefunden)
            throw std::runtime_error("no window " + titel + "; the program said:\n" +
                                     inhalt(platz_.path() / "ausgabe.txt"));
        return *gefunden;
    }

    // A window that is none of `ausser`, as a question titled like the main window.
    Fenster anderesFenster(const std::string& titel, const std::vector<Fenster>& ausser) {
        std::optional<Fenster> gefunden;
        if (!testing::warteBis(frist_, [&] {
                for (Fenster f : tavo_->fenster(titel))
                    if (std::find(ausser.begin(), ausser.end(), f) == ausser.end())
                        gefunden = f;
                return gefunden.has_value();
            }))
            throw std::runtime_error("no second window " + titel);
        return *gefunden;
    }

    void warten(const std::function<bool()>& bedingung, const std::string& was) {
        if (!testing::warteBis(frist_, bedingung))
            throw std::runtime_error("gave up waiting for " + was);
    }

    void tasten(Fenster fenster, const std::vector<std::string>& tasten) {
        tavo_->fokus(fenster);
        tavo_->tasten(tasten);
    }

    // "&Strecke", "Öffnen im &Fenstermodus...", the route and its timetable chosen in the program's own
    // file dialogs, and the loading window gone.
    void demoOeffnen(Fenster haupt) {
        tasten(haupt, {"alt+s", "f"});
        for (const auto& [titel, datei] :
             {std::pair{"^Strecke", demo() / "Demo.str"}, std::pair{"^Fahrplan", demo() / "Demo.fpl"}}) {
            const Fenster dialog = fenster(titel);
            tavo_->fokus(dialog);
            tavo_->tippen(datei.string());
            tavo_->tasten({"Return"});
            warten([&] { return !tavo_->sichtbar(dialog); }, std::string(titel) + " to take its file");
        }
        warten([&] { return tavo_->fenster("^Bitte").empty(); }, "the loading window to go");
    }

    // "S&imulation", "&Start mit Zugauswahl...", RB 5912 chosen, and the train placed at Altenau.
    void fahrtStarten(Fenster haupt) {
        tasten(haupt, {"alt+i", "s"});
        const Fenster auswahl = fenster("^Auswahl$");
        tavo_->fokus(auswahl);
        tavo_->tippen("RB 5912");
        tavo_->tasten({"Return"});
        warten([&] { return kilometer().has_value(); }, "RB 5912 to be placed");
    }

    // The window at 1024 x 768 in the screen's top left corner, where the screen shows it whole.
    void vergroessern(Fenster fenster) {
        tavo_->verschieben(fenster, 0, 0);
        tavo_->groesse(fenster, 1024, 768);
    }

    std::optional<double> kilometer() const {
        return streckenkilometer(ordner() / "Temp" / "Fahrtenschreiber.txt");
    }

    // Waits until the driven train has passed `km`.
    void bisKilometer(double km) {
        warten([&] { return kilometer().value_or(0) >= km; }, "the train at km " + std::to_string(km));
    }

    // The window as the screen shows it now, saved as `name`.png; the mouse out of the way first, and a
    // moment for the window to draw what it was told.
    QImage foto(Fenster fenster, const std::string& name) {
        tavo_->maus(kSchirmBreite - 1, kSchirmHoehe - 1);
        std::this_thread::sleep_for(2s);
        const auto lage = tavo_->lage(fenster);
        if (!lage)
            throw std::runtime_error("no place of the window for " + name);
        const QImage bild =
            schirmLesen(abbild() / "Xvfb_screen0").copy(lage->x, lage->y, lage->breite, lage->hoehe);
        const fs::path datei = bilder_ / (name + ".png");
        if (!bild.save(QString::fromStdString(datei.string())))
            throw std::runtime_error("cannot write " + datei.string());
        std::cout << datei.string() << " (" << lage->breite << "x" << lage->hoehe << " at " << lage->x << ","
                  << lage->y << ")" << std::endl;
        return bild;
    }

private:
    fs::path konfiguration() const { return platz_.path() / "konfiguration"; }
    fs::path laufzeit() const { return platz_.path() / "laufzeit"; }
    fs::path abbild() const { return platz_.path() / "schirm"; }

    testing::TemporaryFolder platz_;
    fs::path bilder_;
    std::vector<std::string> argumente_;
    // Software rendering on a busy machine draws a few frames a second; the whole run has minutes.
    Frist frist_{600s};
    std::unique_ptr<Fernbedienung> tavo_;
};

// The demo on a day in June: the editors, the ride from Altenau through the curve and the tunnel, and
// its evaluation.
void tagesfahrt(const fs::path& programm, const fs::path& bilder) {
    Lauf lauf(programm, bilder);
    lauf.starten();
    Fernbedienung& tavo = lauf.tavo();
    const Fenster haupt = lauf.fenster("^Tavo$");
    lauf.demoOeffnen(haupt);

    // "&Fahrplan", "&Fahrplaneditor..."; RB 5912, the first row, opened with a double click.
    lauf.tasten(haupt, {"alt+f", "Down", "Return"});
    const Fenster editor = lauf.fenster("^Fahrplan-Editor$");
    lauf.foto(editor, "fahrplaneditor");
    const auto liste = tavo.lage(editor);
    tavo.maus(liste->x + 50, liste->y + 44);
    tavo.klicken(1, 2);
    const Fenster zugeditor = lauf.fenster("^Zug-Editor$");
    lauf.tasten(zugeditor, {"ctrl+Tab"});
    lauf.foto(zugeditor, "zugeditor_fahrplan");
    lauf.tasten(zugeditor, {"Escape"});
    lauf.warten([&] { return !tavo.sichtbar(zugeditor); }, "the train editor to close");
    lauf.tasten(editor, {"Return"});
    lauf.warten([&] { return !tavo.sichtbar(editor); }, "the timetable editor to close");

    lauf.fahrtStarten(haupt);
    lauf.foto(haupt, "fuehrerstand");
    lauf.vergroessern(haupt);
    lauf.foto(haupt, "fuehrerstand_1024x768");

    // The autopilot drives, the time-lapse and the jump to the departure take it there quickly; the last
    // stretch to each place at the normal pace, then the pause holds the picture.
    lauf.tasten(haupt, {"F3", "F9", "F11"});
    for (const auto& [annaeherung, ort, name] :
         {std::tuple{2.0, 2.4, "bogen_km2_4"}, std::tuple{4.9, 5.5, "tunnel"}}) {
        lauf.bisKilometer(annaeherung);
        lauf.tasten(haupt, {"F9"});
        lauf.bisKilometer(ort);
        lauf.tasten(haupt, {"F2"});
        lauf.foto(haupt, name);
        lauf.tasten(haupt, {"F2", "F9"});
    }

    // "S&imulation", "&Abbruch...", answered "&Ja": the evaluation of the ride.
    lauf.tasten(haupt, {"alt+i", "a"});
    const Fenster frage = lauf.anderesFenster("^Tavo$", {haupt});
    lauf.tasten(frage, {"j"});
    const Fenster bewertung = lauf.fenster("^Ergebnis: RB 5912$");
    lauf.foto(bewertung, "bewertung_diagramm");
}

// The same ride on a December morning: the timetable and its trains moved from June to December, when
// the 5:47 departure from Altenau is long before dawn.
void nachtfahrt(const fs::path& programm, const fs::path& bilder) {
    Lauf lauf(programm, bilder);
    for (const auto& eintrag : fs::directory_iterator(lauf.demo())) {
        const std::string endung = eintrag.path().extension().string();
        if (endung != ".fpl" && endung != ".zug")
            continue;
        std::string text = inhalt(eintrag.path());
        for (std::size_t ort; (ort = text.find("2024-06-03")) != std::string::npos;)
            text.replace(ort, 10, "2024-12-03");
        std::ofstream(eintrag.path(), std::ios::binary) << text;
    }
    lauf.starten();
    const Fenster haupt = lauf.fenster("^Tavo$");
    lauf.demoOeffnen(haupt);
    lauf.fahrtStarten(haupt);
    lauf.vergroessern(haupt);
    lauf.foto(haupt, "nacht_altenau");
}

// The E 99's cab in the edit mode: the speedometer's context menu, its last item "Eigenschaften...".
void instrumentdialog(const fs::path& programm, const fs::path& bilder) {
    Lauf lauf(programm, bilder, {"--fuehrerstand", "Fuehrerstaende\\Demo\\E99.fst"});
    lauf.starten();
    Fernbedienung& tavo = lauf.tavo();
    const Fenster stand = lauf.fenster("^Tavo - ");
    const auto lage = tavo.lage(stand);
    // The speedometer's middle, as the demo's cab places it on its 1024 x 768 panel.
    tavo.maus(lage->x + 346, lage->y + 436);
    tavo.klicken(3);
    // The open menu takes the keys: upwards from its first item to its last.
    std::this_thread::sleep_for(1s);
    tavo.tasten({"Up", "Return"});
    const Fenster dialog = lauf.anderesFenster(".", {stand});
    lauf.foto(dialog, "instrumentdialog");
}

// A small copy for the README, in true colour (a palette of 256 turns the panel's greys and the grass
// into bands), compressed as far as PNG goes: a window of the screen's width at 640 pixels, a smaller one
// as it is, as sharp as on the screen.
void fuerDasReadme(const fs::path& bilder, const fs::path& readme, const std::string& name) {
    QImage bild(QString::fromStdString((bilder / (name + ".png")).string()));
    if (bild.width() > 800)
        bild = bild.scaledToWidth(640, Qt::SmoothTransformation);
    const fs::path datei = readme / (name + ".png");
    if (!bild.save(QString::fromStdString(datei.string()), "PNG", 0))
        throw std::runtime_error("cannot write " + datei.string());
    std::cout << datei.string() << " (" << fs::file_size(datei) / 1024 << " KB)\n";
}

} // namespace
} // namespace tavo

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: bildschirmfotos <program folder> <picture folder> [<README picture folder>]\n";
        return 2;
    }
    try {
        if (const auto fehlt = tavo::testing::xTestFehlt())
            throw std::runtime_error(*fehlt);
        const std::filesystem::path programm = std::filesystem::absolute(argv[1]);
        const std::filesystem::path bilder = std::filesystem::absolute(argv[2]);
        std::filesystem::create_directories(bilder);
        tavo::tagesfahrt(programm, bilder);
        tavo::nachtfahrt(programm, bilder);
        tavo::instrumentdialog(programm, bilder);
        if (argc > 3) {
            std::filesystem::create_directories(argv[3]);
            for (const char* name : {"fuehrerstand", "bogen_km2_4", "fahrplaneditor"})
                tavo::fuerDasReadme(bilder, argv[3], name);
        }
    } catch (const std::exception& fehler) {
        std::cerr << "bildschirmfotos: " << fehler.what() << '\n';
        return 1;
    }
    return 0;
}

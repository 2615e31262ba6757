#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The vehicles of the demo installation and the writers of their files (.lok, .wag), which the system only
// reads. The fleet carries every train-protection system, vigilance device and door system the simulator
// knows, spread over electric and diesel locomotives and a multiple unit, so that each can be tried.
namespace tavo::demo {

struct Lokdaten {
    std::string datei; // relative to the program folder
    std::string beschreibung;
    double widerstandsflaeche = 10;
    std::string fuehrerbremsventil = "KnorrEinheitsbremsventil";
    std::string loesebauart = "Mehrloesig HBL-Anschluss";
    int bremsgewichtP = 0, bremsgewichtG = 0, bremsgewichtR = 0, mgBremsgewicht = 0;
    int kompressorleistung = 1000, hblVolumen = 800;
    std::string zusatzbremsventil = "Zusatzbremse";
    double zusatzbremsdruckMax = 4;
    int masse = 0;
    double laenge = 0;
    int vmax = 0;
    double umschaltgeschwindigkeit = 0; // m/s
    double afbBeschleunigung = 0.5;
    std::string tuersystem = "- ohne Schließsystem -";
    std::string baureihe, betriebsnummer, fuehrerstand;
    int achsen = 4;
    std::string pzb = "- ohne PZB -";
    std::string zub = "- ohne ZUB -";
    std::string antrieb; // "ElektrischDrehstrom" or "Dieselhydraulisch"
    int leistung = 0, anfahrzugkraft = 0;
    std::string fahrschalter = "Standard";
    int fahrstufen = 0, afbStufen = 0;
    double aufschaltzeit = 10;
    int drehzahlLeerlauf = 0, drehzahlMax = 0;
    std::vector<double> stufenliste;
    double antriebsfaktor = 0.9;
    int nennspannung = 15000, ebremskraftMax = 0, ebremsStufen = 0, maxStrom = 0;
    double wirkungsgrad = 0.9;
    int fuellstufe = 1;
    int reibungsmasse = 0;
    double haftwert = 0.33;
    std::string schleuderschutz = "Elektronisch";
    double fuehrerstandX = 0, fuehrerstandY = 0, fuehrerstandZ = 0;
    std::string sifa = "- ohne Sifa -";
    std::string modell;
    // The cab sounds: the file of each slot 1 to 30 (empty: none), and the loop pairs of horn, compressor
    // and engine in bytes.
    std::array<std::string, 30> sounds;
    std::array<int, 6> soundSchleife{};
};

struct Waggondaten {
    std::string datei;
    std::string art; // "Reisezugwagen" or "Güterwagen"; read and dropped
    double widerstandsflaeche = 1.5;
    std::string loesebauart = "Mehrloesig HBL-Anschluss";
    int bremsgewichtP = 0, bremsgewichtG = 0, bremsgewichtR = 0, mgBremsgewicht = 0;
    int masse = 0, vmax = 0;
    bool klotzbremse = true;
    double laenge = 0;
    std::string beschreibung;
    std::string modell;
    std::string tuersystem = "- ohne Schließsystem -";
};

void LokSchreiben(const Lokdaten& lok, const std::filesystem::path& programm);
void WaggonSchreiben(const Waggondaten& waggon, const std::filesystem::path& programm);

std::vector<Lokdaten> DemoLoks();
std::vector<Waggondaten> DemoWaggons();

// The vehicle files, relative to the program folder.
namespace Fahrzeugdateien {
inline const std::string E99_001 = "Loks\\Demo\\E99_001.lok";
inline const std::string E99_002 = "Loks\\Demo\\E99_002.lok";
inline const std::string E99_003 = "Loks\\Demo\\E99_003.lok";
inline const std::string E99_004 = "Loks\\Demo\\E99_004.lok";
inline const std::string V90_001 = "Loks\\Demo\\V90_001.lok";
inline const std::string V90_002 = "Loks\\Demo\\V90_002.lok";
inline const std::string ET25_001 = "Loks\\Demo\\ET25_001.lok";
inline const std::string ET25_002 = "Loks\\Demo\\ET25_002.lok";
inline const std::string ES25 = "Loks\\Demo\\ES25.lok";
inline const std::string EB25 = "Waggons\\Demo\\EB25.wag";
inline const std::string ABm = "Waggons\\Demo\\ABm.wag";
inline const std::string Bm = "Waggons\\Demo\\Bm.wag";
inline const std::string Eaos = "Waggons\\Demo\\Eaos.wag";
inline const std::string Zacns = "Waggons\\Demo\\Zacns.wag";
} // namespace Fahrzeugdateien

} // namespace tavo::demo

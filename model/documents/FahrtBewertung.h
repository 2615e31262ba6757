#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The judgement of a finished run, read back from the closed driving record: the count of every kind of
// driving error, the deductions and the score from 0 to 100, and the entries the diagrams of the run draw.
namespace tavo {

class Programmordner;
class TextFileReader;

// One entry of the driving record, as the diagrams of the run draw it.
struct TKurvenElement {
    float Weg = 0;            // km driven
    double Uhrzeit = 0;       // seconds of the day
    double Ereigniszeit = -1; // seconds of the day the timetable asks for; -1 none
    double Streckenkilometer = 0;
    float Geschwindigkeit = 0; // km/h, as are the speeds below; -1 unlimited or none
    float ErlaubteGeschwindigkeit = 0;
    float SignalGeschwindigkeit = -1;
    float LZBSollgeschwindigkeit = -1;
    float PZBGeschwindigkeit = -1;
    std::string Text;
    std::string Meldung;
    std::uint8_t Art = 0;
};

// The driving errors, by record type 1 to 11, with the points each costs.
struct TFehlerArt {
    const char* Text;
    int Gewicht;
};
inline constexpr int kFehlerArten = 11;
extern const std::array<TFehlerArt, kFehlerArten> FehlerArten;

// Record types beside the driving errors.
inline constexpr std::uint8_t kArtVerlauf = 0;
inline constexpr std::uint8_t kArtSchummel = 12;
inline constexpr std::uint8_t kArtVerspaetung = 13;

// True for the error types judged a danger to safety; the diagrams mark them apart from the others.
bool FehlerSicherheitsgefaehrdend(std::uint8_t art);

struct TFahrtBewertung {
    std::string Zug;
    std::vector<TKurvenElement> Kurve;
    std::array<int, kFehlerArten> Fehler{};
    int Eintraege = 0;
    double UeberschreitungsSumme = 0;
    // The deductions in percent.
    double AbzugGeschwindigkeit = 0;
    double AbzugEnergie = 0;
    // The line after the end mark, as written; the target is 0 when the train had no energy supply.
    std::string SollEnergieText;
    double SollEnergie = 0;
    double Energie = 0;
    double VerspaetungsSumme = 0;
    int Verspaetungen = 0;
    bool Schummel = false;
    bool Autopilot = false;
    bool NichtZuEnde = false;
    // 0 professional, 1 advanced, 2 beginner.
    int Stufe = 0;
    float Ergebnis = 0;
    // The record was read up to its last line; before that the energy, the notes and the score are unset.
    bool Vollstaendig = false;

    double DurchschnittlicheVerspaetung() const {
        return Verspaetungen == 0 ? 0 : VerspaetungsSumme / Verspaetungen;
    }
};

// Reads the driving record into `bewertung`, which keeps what was read when a line is not what the record
// holds there: the DataError that ends the reading carries the file and the line.
void FahrtBewerten(TextFileReader& datei, TFahrtBewertung& bewertung);
// The closed record of the ride, "Temp\Fahrtenschreiber.txt" in the program folder.
void FahrtBewerten(const Programmordner& Programm, TFahrtBewertung& bewertung);

} // namespace tavo

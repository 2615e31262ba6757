// The reports of a ride: the driving record of the driven train, which the evaluation reads back, and the
// energy file with one line per train taken out of the simulation.

#include "model/train/Zug.h"

#include "model/common/Programmordner.h"
#include "model/train/Simulation.h"
#include "platform/Codepage1252.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"

#include <cmath>

namespace tavo {

namespace {

// Both report files live in Temp of the program folder; an empty result means no place to write
// them was found.
std::optional<std::filesystem::path> tempDatei(const Programmordner& programm, const char* name) {
    return programm.dateiZumSchreiben(std::string("Temp\\") + name);
}

// Fixed-point text with `stellen` as width and `nachkomma` decimals, the form the evaluation's
// zahl parses back.
std::string festkomma(double wert, int stellen, int nachkomma) {
    return FloatToStrF(wert, FloatFormat::Fixed, stellen, nachkomma);
}

// Seconds since the start of the date-time's day.
double sekundenDesTages(TDateTime t) {
    // The fraction of the date-time is the part of the day: 0.25 of a day gives 21600 s.
    return (t - std::floor(t)) * kSecondsPerDay;
}

std::string zugName(const TZug& zug) {
    return zug.Gattung + " " + zug.Zugnummer;
}

} // namespace

void TFahrtenschreiber::Starten(const Programmordner& Programm, const TZug& zug) {
    // Any earlier record is closed first; the new one truncates what the file held.
    datei_.close();
    const auto pfad = tempDatei(Programm, "Fahrtenschreiber.txt");
    if (pfad)
        datei_.open(*pfad, std::ios::binary | std::ios::trunc);
    if (!datei_.is_open())
        throw DataError("Der Fahrtenschreiber kann nicht angelegt werden", pfad ? pfad->string() : "");
    // The two header lines: FahrtBewerten skips the first and reads the second as the train name.
    Schreiben({"2.3", zugName(zug)});
}

void TFahrtenschreiber::Schreiben(const std::vector<std::string>& zeilen) {
    // Before Starten or after Abschliessen, writing does nothing.
    if (!datei_.is_open())
        return;
    std::string bytes;
    for (const std::string& zeile : zeilen) {
        // Each line goes out in code page 1252 with CRLF, all lines of a call in one write.
        bytes += encodeCp1252(zeile);
        bytes += "\r\n";
    }
    datei_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The evaluation may have to read the record after the program ended abruptly.
    datei_.flush();
    if (!datei_)
        throw DataError("E/A-Fehler beim Schreiben des Fahrtenschreibers");
}

bool TFahrtenschreiber::Abschliessen(const TZug& zug) {
    if (!datei_.is_open())
        return false;
    const TSimulation& simulation = Simulation();
    // Beginner wins over advanced; FahrtBewerten reads 2, 1 or 0 back as Stufe.
    const char* stufe = simulation.Anfaenger ? "2" : simulation.Fortgeschritten ? "1" : "0";
    bool geschrieben = true;
    try {
        // The end block: the mark, the train's Vorrat as energy target, the energy used, io or nio
        // for the goal, and the level, in the order FahrtBewerten reads them.
        Schreiben({"#IF", IntToStr(Round(zug.Vorrat)), IntToStr(Round(zug.Lok->Antrieb.Energieverbrauch)),
                   zug.Halt.ZielErreicht ? "io" : "nio", stufe});
    } catch (const DataError&) {
        // The failure is kept, so the file is still closed below.
        geschrieben = false;
    }
    datei_.close();
    return geschrieben && !datei_.fail();
}

void TZug::FahrtenschreiberEintrag(const std::string& Text, const std::string& Meldung, TDateTime Zeitpunkt,
                                   TFahrtenschreiberArt Art) {
    if (!Aufzeichnen)
        return;
    const TZugBewegung& b = Bewegung;
    const TZugSicherung& s = Sicherung;
    // Twelve lines in the order EintragLesen reads them, then the autopilot flag; speeds held in
    // m/s are multiplied by 3.6 into km/h, and -1 marks no time, no LZB target or no PZB speed.
    Simulation().Fahrtenschreiber.Schreiben({
        festkomma(b.GefahreneMeter / 1000.0, 7, 3),
        festkomma(sekundenDesTages(SimulierteZeit()), 8, 1),
        Zeitpunkt == -1 ? "-1" : festkomma(sekundenDesTages(Zeitpunkt), 8, 3),
        festkomma(b.Geschwindigkeit * 3.6, 7, 1),
        festkomma(b.ErlaubteGeschwindigkeit, 7, 1),
        festkomma(b.SignalGeschwindigkeit, 7, 1),
        s.LZBAktiv ? festkomma(s.LZBSollgeschw * 3.6, 7, 1) : "-1",
        s.PZBAnzeigeGeschw == -1 ? "-1" : festkomma(s.PZBAnzeigeGeschw + 4, 7, 1),
        Text,
        Meldung,
        festkomma(b.Streckenkilometer / 1000.0, 7, 3),
        IntToStr(static_cast<int>(Art)),
        Lok->Bedienung.Autopilot ? "1" : "0",
    });
}

bool EnergiedateiAnlegen() {
    const auto pfad = tempDatei(Simulation().Programmverzeichnis, "Energiebedarf.txt");
    if (!pfad)
        return false;
    try {
        TextFileWriter datei(*pfad);
        datei.writeLine("Verbrauchte Energie der Züge - wird beim Entfernen des Zuges eingetragen");
        datei.commit();
    } catch (const DataError&) {
        return false;
    }
    return true;
}

bool EnergieEintragen(const TZug& zug) {
    const auto pfad = tempDatei(Simulation().Programmverzeichnis, "Energiebedarf.txt");
    if (!pfad)
        return false;
    // For example the class, the number, a tab and the rounded energy in MJ, with a note when the
    // train did not reach its goal.
    std::string zeile = zugName(zug) + ": \t" + IntToStr(Round(zug.Lok->Antrieb.Energieverbrauch)) + " MJ";
    if (!zug.Halt.ZielErreicht)
        zeile += "  - Hinweis: Fahrtziel wurde nicht erreicht";
    try {
        appendLines(*pfad, {zeile});
    } catch (const DataError&) {
        return false;
    }
    return true;
}

} // namespace tavo

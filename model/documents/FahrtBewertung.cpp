/*
 * Turns the closed driving record back into a TFahrtBewertung. FahrtBewerten skips the first line
 * and takes the train name. It then reads entries of thirteen lines each until the end mark,
 * counting errors, delays, cheating and autopilot use and keeping the entries the diagrams draw.
 * The lines after the mark give the energy target and use, whether the goal was reached and the
 * level, and Werten folds all of it into the score. Every number passes through zahl, so a
 * malformed or out-of-range value ends the reading with a DataError.
 */
#include "model/documents/FahrtBewertung.h"

#include "model/common/Programmordner.h"
#include "model/route/StreckenNetz.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace tavo {

// Indexed by record type minus one, so type 1 is the first row; the number is the points each
// occurrence of that error takes off the score.
const std::array<TFehlerArt, kFehlerArten> FehlerArten = {{
    {"Unfälle/Entgleisungen", 100},
    {"Haltsignal überfahren", 100},
    {"Verpaßte Reisehalte", 68},
    {"Abfahrt ohne Auftrag", 51},
    {"PZB-Zwangsbremsungen ", 19},
    {"Sifa-Zwangsbremsungen ", 11},
    {"Vor Bü usw. nicht angehalten", 38},
    {"Pfeiftafel mißachtet", 19},
    {"Fahrkomfort beeinträchtigt", 5},
    {"Fahrzeug überlastet", 7},
    {"Türfreigabe: vergessen/zu früh verriegelt", 5},
}};

// Types 1, 2, 5, 7 and 8 are the rows for accidents, passed stop signals, PZB forced brakings, not
// stopping before level crossings and ignored whistle boards.
bool FehlerSicherheitsgefaehrdend(std::uint8_t art) {
    return art == 1 || art == 2 || art == 5 || art == 7 || art == 8;
}

namespace {

// Abschliessen writes the same mark before the energy lines; the entry loop stops when a line
// where an entry would start equals it.
constexpr const char* kEndeMarke = "#IF";
constexpr int kPunkteSchummel = 30;
constexpr int kPunkteAutopilot = 30;
constexpr double kPunkteJeVerspaetungsminute = 2.5;
// The drive step writes this message at every step the converter stays unfilled: one fault, many lines.
constexpr const char* kMeldungWandler = "Bei nicht gefülltem Wandler aufgeschaltet";

bool IstFehler(std::uint8_t art) {
    return art >= 1 && art <= kFehlerArten;
}

// The speed the driver had to keep at an error record: the lower of signal and LZB target, -1 unlimited.
std::int32_t Grenzgeschwindigkeit(const TKurvenElement& e) {
    const auto signal = static_cast<std::int32_t>(Round(e.SignalGeschwindigkeit));
    const auto lzb = static_cast<std::int32_t>(Round(e.LZBSollgeschwindigkeit));
    return GeschwNichtKleiner(signal, lzb) ? lzb : signal;
}

// A number of the record, of an entry or of the energy lines after them. The record holds Singles; a value
// beyond their range is refused like a malformed number, for it would become infinite, and the diagrams'
// ranges or the energy deduction with it.
double zahl(TextFileReader& datei, const std::string& zeile) {
    const double wert = datei.toFloat(zeile);
    if (!FitsSingle(wert))
        throw DataError("'" + zeile + "' ist kein gültiger Gleitkommawert", datei.name(), datei.lineNumber(),
                        zeile);
    return wert;
}

double zahl(TextFileReader& datei) {
    return zahl(datei, datei.readLine());
}

TKurvenElement EintragLesen(TextFileReader& datei, const std::string& ersteZeile) {
    TKurvenElement e;
    e.Weg = static_cast<float>(zahl(datei, ersteZeile));
    e.Uhrzeit = zahl(datei);
    e.Ereigniszeit = zahl(datei);
    e.Geschwindigkeit = static_cast<float>(zahl(datei));
    e.ErlaubteGeschwindigkeit = static_cast<float>(zahl(datei));
    e.SignalGeschwindigkeit = static_cast<float>(zahl(datei));
    e.LZBSollgeschwindigkeit = static_cast<float>(zahl(datei));
    e.PZBGeschwindigkeit = static_cast<float>(zahl(datei));
    e.Text = datei.readLine();
    e.Meldung = datei.readLine();
    e.Streckenkilometer = zahl(datei);
    const std::int32_t art = datei.readInt();
    if (art < 0 || art > 255)
        datei.fail("'" + IntToStr(art) + "' ist keine Art eines Fahrtenschreibereintrags");
    e.Art = static_cast<std::uint8_t>(art);
    return e;
}

void Werten(TFahrtBewertung& b) {
    // Example: one PZB forced braking (19) and one comfort fault (5), a speed deduction of 4, an
    // energy deduction of 2 and an average delay of 2 give 100 - 19 - 5 - 4 - 2 - 5 = 65. An
    // unfinished run halves that to 32.5, and level 1 then leaves 12.5, so the fixed level
    // deduction is never halved.
    float s = 100;
    if (b.Schummel)
        s -= kPunkteSchummel;
    if (b.Autopilot)
        s -= kPunkteAutopilot;
    for (int i = 0; i < kFehlerArten; ++i)
        s -= static_cast<float>(b.Fehler[i] * FehlerArten[i].Gewicht);
    s -= static_cast<float>(b.AbzugGeschwindigkeit);
    s -= static_cast<float>(b.AbzugEnergie);
    s -= static_cast<float>(kPunkteJeVerspaetungsminute * b.DurchschnittlicheVerspaetung());
    if (b.NichtZuEnde)
        s /= 2;
    if (b.Stufe == 1)
        s -= 20;
    else if (b.Stufe == 2)
        s -= 50;
    b.Ergebnis = std::clamp(s, 0.0f, 100.0f);
}

} // namespace

void FahrtBewerten(TextFileReader& datei, TFahrtBewertung& b) {
    // Reset first, so nothing from an earlier reading survives; Vollstaendig stays false until the
    // last line is read.
    b = TFahrtBewertung{};
    datei.readLine();
    b.Zug = datei.readLine();

    std::string vorigeMeldung;
    for (std::string zeile = datei.readLine(); zeile != kEndeMarke; zeile = datei.readLine()) {
        TKurvenElement e = EintragLesen(datei, zeile);
        // Each entry ends with the autopilot flag, a thirteenth line beside the twelve
        // EintragLesen takes.
        const std::string autopilot = datei.readLine();
        ++b.Eintraege;
        // Only a converter message right after the same message is dropped below, so an unbroken
        // run of them counts as one error.
        const bool wandlerWiederholt = e.Meldung == kMeldungWandler && vorigeMeldung == kMeldungWandler;
        vorigeMeldung = e.Meldung;
        if (autopilot == "1")
            b.Autopilot = true;
        if (e.Art == kArtSchummel)
            b.Schummel = true;
        if (e.Art == kArtVerspaetung) {
            b.VerspaetungsSumme += zahl(datei, e.Meldung);
            ++b.Verspaetungen;
        }
        if (IstFehler(e.Art)) {
            // A repeated converter message still counts as an entry, but neither as an error nor
            // as a point of the curve.
            if (wandlerWiederholt)
                continue;
            ++b.Fehler[e.Art - 1];
            const std::int32_t grenze = Grenzgeschwindigkeit(e);
            // 5 km/h of tolerance: 110 km/h at a limit of 100 gives zuViel 5 and adds 25 to the
            // sum; with 50 entries in all, that alone gives 25 / 50 / 10 * 100 = 5 points of speed
            // deduction.
            const double zuViel = e.Geschwindigkeit - 5.0 - grenze;
            if (grenze != -1 && zuViel > 0)
                b.UeberschreitungsSumme += zuViel * zuViel;
        } else if (e.Art != kArtVerlauf && e.Art != kArtSchummel && e.Art != kArtVerspaetung) {
            // Other record types count as entries but are not kept for the diagrams.
            continue;
        }
        b.Kurve.push_back(std::move(e));
    }
    // A ride aborted before the driven train was placed leaves no entries, and nothing to deduct.
    if (b.Eintraege > 0)
        b.AbzugGeschwindigkeit = b.UeberschreitungsSumme / b.Eintraege / 10 * 100;

    // The first line after the end mark is the train's Vorrat as Abschliessen wrote it, kept as
    // text as well.
    b.SollEnergieText = datei.readLine();
    b.SollEnergie = zahl(datei, b.SollEnergieText);
    b.Energie = zahl(datei);
    // Only use above the target costs: 1100 against 1000 gives 10; a zero target leaves the
    // deduction at 0.
    if (b.SollEnergie != 0)
        b.AbzugEnergie = std::max((b.Energie - b.SollEnergie) / b.SollEnergie * 100, 0.0);
    // Only the exact text "nio" marks an unfinished run.
    b.NichtZuEnde = datei.readLine() == "nio";
    const std::string stufe = datei.readLine();
    b.Stufe = stufe == "1" ? 1 : stufe == "2" ? 2 : 0;
    Werten(b);
    b.Vollstaendig = true;
}

void FahrtBewerten(const Programmordner& Programm, TFahrtBewertung& bewertung) {
    const auto pfad = Programm.datei("Temp\\Fahrtenschreiber.txt");
    if (!pfad)
        throw DataError("Der Fahrtenschreiber fehlt", "Temp\\Fahrtenschreiber.txt");
    TextFileReader datei(*pfad);
    FahrtBewerten(datei, bewertung);
}

} // namespace tavo

#include "Fahrplan.h"

#include "Fahrzeuge.h"

#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/DateTime.h"
#include "platform/TextFile.h"

#include "Modelle.h"

#include <cmath>
#include <string>
#include <vector>

namespace tavo::demo {

namespace {

// Monday, 3 June 2024, early in the morning.
TDateTime Uhr(int stunde, int minute) {
    return EncodeDate(2024, 6, 3) + EncodeTime(stunde, minute, 0);
}

// Start points of the route (their Id).
constexpr int AusAltenau = 1;
constexpr int AusCronsdorf = 2;
constexpr int AusDornbach = 3;

// Brake positions.
constexpr std::uint8_t G = 0;
constexpr std::uint8_t P = 1;

// A station of a train's run: its running time from the previous station (s, the undisturbed time the
// model needs on a free line, the least over several seeds) and how long the train stops there (min; 0
// passes).
struct Lauf {
    std::string bahnhof;
    std::string gleis;
    double fahrzeit = 0;
    int aufenthalt = 0;
};

struct Wagen {
    std::string datei;
    bool gedreht = false;
};

struct Zugplan {
    std::string gattung, nummer;
    bool reisezug;
    std::string lok;
    std::vector<Wagen> wagen;
    int einsatz;
    int prioritaet;
    std::uint8_t bremsstellung;
    int pzbZugart; // the category the train runs in; 0 for protection systems without one
    float maxBeschleunigung;
    float vorrat;        // MJ
    bool vorratBegrenzt; // the locomotive stops when its supply runs out
    std::string zuglauf;
    // The first station, its track and the departure from it. A passenger train stands there with open
    // doors for a few minutes before; a goods train sets off as soon as it is placed and its route set.
    std::string start, startgleis;
    int stunde, minute;
    std::vector<Lauf> lauf; // the stations after the first
};

// The recovery allowance on the running times, as usual a few per cent; every time is then rounded up to
// the whole minute the booklet shows.
constexpr double Fahrzeitzuschlag = 0.04;
constexpr int Bereitstellung = 3; // min before a passenger train's departure

TDateTime ganzeMinute(TDateTime t) {
    return std::ceil(t * 1440 - 1e-6) / 1440;
}

Zugfahrt fahrt(const Zugplan& plan) {
    Zugfahrt f{plan.gattung, plan.nummer, plan.zuglauf, plan.reisezug, {}};
    const TDateTime abfahrt = Uhr(plan.stunde, plan.minute);
    f.halte.push_back(
        {plan.start, plan.startgleis, plan.reisezug ? abfahrt - Bereitstellung / 1440.0 : abfahrt, abfahrt});
    TDateTime letzteAbfahrt = abfahrt;
    double seitHalt = 0; // s run since the last stop
    for (std::size_t i = 0; i < plan.lauf.size(); ++i) {
        const Lauf& l = plan.lauf[i];
        seitHalt += l.fahrzeit;
        const TDateTime an = ganzeMinute(letzteAbfahrt + seitHalt * (1 + Fahrzeitzuschlag) / kSecondsPerDay);
        if (l.aufenthalt == 0 && i + 1 < plan.lauf.size()) {
            f.halte.push_back({l.bahnhof, l.gleis, 0, an});
            continue;
        }
        const TDateTime ab = an + l.aufenthalt / 1440.0;
        f.halte.push_back({l.bahnhof, l.gleis, an, ab});
        letzteAbfahrt = ab;
        seitHalt = 0;
    }
    return f;
}

std::unique_ptr<TZug> zusammenstellen(const Zugplan& plan) {
    auto zug = std::make_unique<TZug>();
    zug->Gattung = plan.gattung;
    zug->Zugnummer = plan.nummer;
    zug->Reisezug = plan.reisezug;
    zug->Einsatz = plan.einsatz;
    zug->Prioritaet = plan.prioritaet;
    zug->MaxBeschleunigung = plan.maxBeschleunigung;
    zug->Bremse1.Bremsstellung = plan.bremsstellung;
    zug->Bremse2.Bremsstellung = plan.bremsstellung;
    zug->Vorrat = plan.vorrat;
    zug->TreibstoffLeer = plan.vorratBegrenzt;
    zug->Zuglauf = plan.zuglauf;
    zug->Sicherung.PZBZugart = plan.pzbZugart;

    // Composed from the vehicle files, as the train editor does it, so that a vehicle file the reader
    // rejects stops the build here.
    zug->Lok = std::make_unique<TLok>();
    if (!zug->Lok->LadeLok(Simulation().Programmverzeichnis, plan.lok, TModellOrt{}, false))
        throw DataError("Lok-Datei fehlt: " + plan.lok, plan.lok);
    zug->Lok->Dateiname = plan.lok;
    for (const Wagen& w : plan.wagen) {
        const auto vorher = zug->Waggons.size();
        zug->FahrzeugEinfuegen(static_cast<std::int32_t>(vorher + 1), w.datei, w.gedreht, TModellOrt{});
        if (zug->Waggons.size() != vorher + 1)
            throw DataError("Fahrzeug-Datei fehlt: " + w.datei, w.datei);
    }
    zug->TuersystemErmitteln();

    for (const Fahrplanhalt& h : fahrt(plan).halte) {
        TFahrplanEintrag eintrag;
        eintrag.Bahnhof = h.bahnhof;
        eintrag.Ankunft = h.ankunft;
        eintrag.Abfahrt = h.abfahrt;
        eintrag.Gleise = {h.gleis};
        zug->Fahrplan.push_back(std::move(eintrag));
    }
    return zug;
}

std::vector<Zugplan> morgen() {
    using namespace Fahrzeugdateien;
    const std::vector<Wagen> ic = {{ABm}, {Bm}, {Bm}};
    const std::vector<Wagen> triebwagen = {{EB25}, {ES25, true}};
    const std::vector<Wagen> kohle(6, Wagen{Eaos});
    const std::vector<Wagen> kessel(5, Wagen{Zacns});
    const std::vector<Wagen> nahverkehr = {{Bm}, {Bm}};
    return {
        // The exercise train of the tutorial, first in the timetable so that the tutorial start drives it:
        // it leaves ahead of the morning's trains, so that a beginner finds the line clear.
        {"RB",
         "5912",
         true,
         E99_001,
         nahverkehr,
         AusAltenau,
         2000,
         P,
         95,
         0.5f,
         0,
         false,
         "Altenau - Cronsdorf",
         "Altenau",
         "1",
         5,
         50,
         // Two minutes at Bergheim: a waiting train gets its route a minute before its departure, so the
         // driver, arriving on time, stops before an exit signal at stop, as the tutorial's page says.
         {{"Bergheim", "1", 313.5, 2}, {"Cronsdorf", "1", 318.0, 2}}},
        {"RE",
         "4711",
         true,
         E99_001,
         ic,
         AusAltenau,
         3000,
         P,
         95,
         0.5f,
         0,
         false,
         "Altenau - Cronsdorf",
         "Altenau",
         "1",
         6,
         5,
         {{"Bergheim", "1", 325.3, 1}, {"Cronsdorf", "1", 326.3, 2}}},
        {"RE",
         "4712",
         true,
         E99_002,
         ic,
         AusCronsdorf,
         3000,
         P,
         95,
         0.5f,
         0,
         false,
         "Cronsdorf - Altenau",
         "Cronsdorf",
         "2",
         6,
         8,
         {{"Bergheim", "2", 339.1, 1}, {"Altenau", "2", 357.4, 2}}},
        {"RB",
         "4801",
         true,
         ET25_001,
         triebwagen,
         AusAltenau,
         2000,
         P,
         120,
         0.75f,
         0,
         false,
         "Altenau - Dornbach",
         "Altenau",
         "1",
         6,
         15,
         {{"Bergheim", "3", 363.6, 1}, {"Dornbach", "1", 195.4, 2}}},
        {"Dg",
         "60001",
         false,
         V90_001,
         kohle,
         AusCronsdorf,
         1500,
         G,
         75,
         0.25f,
         5000,
         true,
         "Cronsdorf - Altenau",
         "Cronsdorf",
         "2",
         6,
         16,
         {{"Bergheim", "2", 530.5, 0}, {"Altenau", "2", 524.2, 2}}},
        {"Gag",
         "60002",
         false,
         E99_003,
         kessel,
         AusAltenau,
         1500,
         G,
         70,
         0.25f,
         0,
         false,
         "Altenau - Cronsdorf",
         "Altenau",
         "1",
         6,
         22,
         {{"Bergheim", "1", 424.5, 0}, {"Cronsdorf", "2", 397.1, 2}}},
        {"RB",
         "4803",
         true,
         E99_004,
         nahverkehr,
         AusCronsdorf,
         2000,
         P,
         95,
         0.5f,
         0,
         false,
         "Cronsdorf - Altenau",
         "Cronsdorf",
         "2",
         6,
         33,
         {{"Bergheim", "2", 314.6, 1}, {"Altenau", "2", 338.5, 2}}},
        {"RE",
         "4713",
         true,
         V90_002,
         nahverkehr,
         AusAltenau,
         3000,
         P,
         105,
         0.5f,
         8000,
         true,
         "Altenau - Cronsdorf",
         "Altenau",
         "1",
         6,
         35,
         {{"Bergheim", "1", 436.0, 1}, {"Cronsdorf", "1", 418.9, 2}}},
        {"RB",
         "4802",
         true,
         ET25_002,
         triebwagen,
         AusDornbach,
         2000,
         P,
         0,
         0.75f,
         0,
         false,
         "Dornbach - Altenau",
         "Dornbach",
         "1",
         6,
         40,
         {{"Bergheim", "3", 215.0, 1}, {"Altenau", "2", 460.9, 2}}},
    };
}

} // namespace

std::vector<Zugfahrt> Morgenfahrplan() {
    std::vector<Zugfahrt> fahrten;
    for (const Zugplan& plan : morgen())
        fahrten.push_back(fahrt(plan));
    return fahrten;
}

TDateTime Fahrplanbeginn() {
    TDateTime beginn = 0;
    for (const Zugfahrt& f : Morgenfahrplan()) {
        const TDateTime aufgleisen = f.halte.front().ankunft;
        if (beginn == 0 || aufgleisen < beginn)
            beginn = aufgleisen;
    }
    return beginn;
}

void FahrplanSchreiben() {
    TZuege zuege;
    zuege.Anfangszeit = Fahrplanbeginn();
    for (const Zugplan& plan : morgen())
        zuege.Liste.push_back(zusammenstellen(plan));
    zuege.FahrplanDateiSchreiben(Dateien::Fahrplan);
}

void BildfahrplaeneSchreiben(const std::filesystem::path& programm) {
    struct Station {
        double km;
        bool eingleisig; // the stretch from the previous station is single track: drawn hatched
        std::string name;
    };
    const auto schreiben = [&](const std::string& datei, const std::string& titel,
                               const std::vector<Station>& liste) {
        TextFileWriter f(Pfad(programm, "Strecken\\Demo\\" + datei));
        f.writeLine(titel);
        for (const Station& s : liste) {
            f.writeLine(FloatToStrF(s.km, FloatFormat::Fixed, 15, 2));
            f.writeLine(s.eingleisig ? "1" : "0");
            f.writeLine("0");
            f.writeLine("0");
            f.writeLine(s.name);
        }
        f.commit();
    };
    // Kilometres at the middle of each platform.
    schreiben("Altenau-Cronsdorf.bif", "Bildfahrplan Altenau - Bergheim - Cronsdorf",
              {{0.41, false, "Altenau"}, {7.86, false, "Bergheim"}, {15.06, false, "Cronsdorf"}});
    schreiben("Altenau-Dornbach.bif", "Bildfahrplan Altenau - Bergheim - Dornbach",
              {{0.41, false, "Altenau"}, {7.86, false, "Bergheim"}, {10.73, true, "Dornbach"}});
}

} // namespace tavo::demo

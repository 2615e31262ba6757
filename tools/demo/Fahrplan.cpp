#include "Fahrplan.h"

#include "Fahrzeuge.h"

#include "model/train/Zug.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/DateTime.h"
#include "platform/TextFile.h"

#include "Modelle.h"

#include <string>
#include <vector>

namespace tavo::demo {

namespace {

// Monday, 3 June 2024; the timetable starts at six in the morning.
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

struct Halt {
    std::string bahnhof;
    TDateTime ankunft; // 0: the train passes
    TDateTime abfahrt;
    std::string gleis;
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
    std::vector<Halt> halte;
};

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
    if (!zug->Lok->LadeLok(plan.lok, TModellOrt{}, false))
        throw DataError("Lok-Datei fehlt: " + plan.lok, plan.lok);
    zug->Lok->Dateiname = plan.lok;
    for (const Wagen& w : plan.wagen) {
        const auto vorher = zug->Waggons.size();
        zug->FahrzeugEinfuegen(static_cast<std::int32_t>(vorher + 1), w.datei, w.gedreht, TModellOrt{});
        if (zug->Waggons.size() != vorher + 1)
            throw DataError("Fahrzeug-Datei fehlt: " + w.datei, w.datei);
    }
    zug->TuersystemErmitteln();

    for (const Halt& h : plan.halte) {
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
         {{"Altenau", Uhr(6, 2), Uhr(6, 5), "1"},
          {"Bergheim", Uhr(6, 11), Uhr(6, 12), "1"},
          {"Cronsdorf", Uhr(6, 18), Uhr(6, 20), "1"}}},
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
         {{"Cronsdorf", Uhr(6, 5), Uhr(6, 8), "2"},
          {"Bergheim", Uhr(6, 14), Uhr(6, 15), "2"},
          {"Altenau", Uhr(6, 21), Uhr(6, 23), "2"}}},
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
         {{"Altenau", Uhr(6, 12), Uhr(6, 15), "1"},
          {"Bergheim", Uhr(6, 22), Uhr(6, 23), "3"},
          {"Dornbach", Uhr(6, 29), Uhr(6, 31), "1"}}},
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
         {{"Cronsdorf", Uhr(6, 16), Uhr(6, 20), "2"},
          {"Bergheim", 0, Uhr(6, 31), "2"},
          {"Altenau", Uhr(6, 44), Uhr(6, 46), "2"}}},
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
         {{"Altenau", Uhr(6, 22), Uhr(6, 25), "1"},
          {"Bergheim", 0, Uhr(6, 35), "1"},
          {"Cronsdorf", Uhr(6, 47), Uhr(6, 50), "2"}}},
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
         {{"Cronsdorf", Uhr(6, 30), Uhr(6, 33), "2"},
          {"Bergheim", Uhr(6, 40), Uhr(6, 41), "2"},
          {"Altenau", Uhr(6, 49), Uhr(6, 51), "2"}}},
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
         {{"Altenau", Uhr(6, 32), Uhr(6, 35), "1"},
          {"Bergheim", Uhr(6, 44), Uhr(6, 45), "1"},
          {"Cronsdorf", Uhr(6, 54), Uhr(6, 56), "1"}}},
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
         {{"Dornbach", Uhr(6, 37), Uhr(6, 40), "1"},
          {"Bergheim", Uhr(6, 46), Uhr(6, 47), "3"},
          {"Altenau", Uhr(6, 55), Uhr(6, 57), "2"}}},
    };
}

} // namespace

void FahrplanSchreiben() {
    TZuege zuege;
    zuege.Anfangszeit = Uhr(6, 0);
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

// A train of the demo timetable with a fuzzed locomotive, driven by the autopilot from its start point
// over the demo route for a simulated minute. No value of a locomotive file that reads may give the train
// a speed or position that is not a number, or a run no train could make.

#include "Fuzzumgebung.h"
#include "model/train/Simulation.h"

#include "model/common/Programmordner.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"

#include <cmath>

using namespace tavo;

namespace {

constexpr float kSchrittweite = 100;      // ms
constexpr int kSchritte = 600;            // a minute
constexpr double kWeitesteFahrt = 10'000; // m in a minute: 600 km/h

struct Demostrecke {
    Demostrecke() {
        fuzz::programmordner();
        TextFileReader datei(Simulation().Streckenverzeichnis / "Demo.str");
        Simulation().StreckenNetzListe.Laden(datei, {.ModelleWeglassen = true});
        Simulation().StreckenNetzListe.RegisterAnlegen(registerliste);
        Simulation().StreckenNetzListe.SignaleSammeln(signale);
        // The demo train's file, its locomotive line naming the fuzzed one.
        TextFileReader zug(Simulation().Streckenverzeichnis / "Demo_RE4711.zug");
        for (int zeile = 1; !zug.atEnd(); ++zeile) {
            const std::string text = zug.readLine();
            zugdatei += (zeile == 10 ? "Loks\\Fuzz\\fahrt.lok" : text) + "\r\n";
        }
        fuzz::schreiben("Strecken/Demo/Fahrt.zug", zugdatei);
    }

    // Every input starts from the route as it was loaded: registers free, signals at their initial aspects.
    void zuruecksetzen() {
        Simulation().StreckenNetzListe.Verknuepfen(registerliste);
        AnfangsstellungSetzen(signale);
    }

    TRegisterliste registerliste;
    TSignale signale;
    std::string zugdatei;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static Demostrecke strecke;
    strecke.zuruecksetzen();
    fuzz::schreiben("Loks/Fuzz/fahrt.lok", fuzz::text(daten, groesse));

    TDateTime jetzt = EncodeDate(2024, 6, 3) + EncodeTime(6, 0, 0);
    installClock([&jetzt] { return jetzt; });
    Simulation().Schrittweite = kSchrittweite;
    TZug zug;
    try {
        if (!zug.LadeZug("Fahrt.zug", nullptr))
            return 0;
    } catch (const DataError&) {
        installClock(nullptr);
        return 0;
    }
    // The minute runs from the departure at the start point on.
    if (!zug.Fahrplan.empty())
        jetzt = zug.Fahrplan.front().Abfahrt;
    std::string name;
    TStrElement* start = Simulation().StreckenNetzListe.AufgleispunktSuchen(zug.Einsatz, name);
    if (start && zug.Aufgleisen(*start)) {
        for (int i = 0; i < kSchritte && zug.ElementVorn; ++i) {
            zug.SchrittRechnen();
            if (zug.Bewegung.FahrwegAnforderung)
                zug.FahrstrasseAnfordern(false);
            jetzt += kSchrittweite / 1000.0 / kSecondsPerDay;
            fuzz::pruefen(std::isfinite(zug.Bewegung.Geschwindigkeit) &&
                              std::isfinite(zug.Bewegung.Beschleunigung),
                          "die Geschwindigkeit ist keine Zahl");
            fuzz::pruefen(std::isfinite(zug.PositionVorn.x) && std::isfinite(zug.PositionVorn.y) &&
                              std::isfinite(zug.PositionVorn.z),
                          "der Ort ist keine Zahl");
        }
        fuzz::pruefen(std::fabs(zug.Bewegung.GefahreneMeter) < kWeitesteFahrt,
                      "der Zug fährt in einer Minute weiter, als ein Zug fahren kann");
    }
    installClock(nullptr);
    return 0;
}

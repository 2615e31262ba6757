// The train editor's searches over the route graph and its running-time proposals, on a fuzzed train and
// a fuzzed route: the input is a train file and, after a form feed, a route file; without one the train
// runs on the demo route. From the route's start points the editor lists the stations reachable, builds
// the station tree towards them, finds the elements and tracks of the train's timetable rows, the paths
// between them and the running times along them, with and without reversal points and for an electric
// train. Every search and calculation ends (libFuzzer's timeout stands for "unbounded"), and every
// running time is a number of seconds.

#include "Fuzzumgebung.h"

#include "editors/Fahrplanbearbeitung.h"
#include "model/route/StreckenNetz.h"
#include "model/route/Streckensuche.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "model/train/ZugFahrzeit.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"

#include <cmath>

using namespace tavo;

namespace {

// A few start points, stations and rows are enough to reach every search; more only repeat them.
constexpr std::size_t kStartpunkte = 3;
constexpr std::size_t kZiele = 3;
constexpr std::size_t kZeilen = 8;
constexpr TDateTime kStandardhaltzeit = 1.0 / 1440;

std::string ersterGleis(const TFahrplanEintrag& zeile) {
    return zeile.Gleise.empty() ? std::string() : zeile.Gleise.front();
}

void zeitPruefen(const TZug& zug, const TStrListe& strecke, const TStrElement* von, const TStrElement* nach) {
    TFahrzeit fahrzeit;
    if (!FahrzeitBerechnen(zug, strecke, von, nach, 0, fahrzeit))
        return;
    fuzz::pruefen(std::isfinite(fahrzeit.ZeitDurchfahrt) && fahrzeit.ZeitDurchfahrt >= 0 &&
                      std::isfinite(fahrzeit.ZeitHalt) && fahrzeit.ZeitHalt >= 0 &&
                      std::isfinite(fahrzeit.Endgeschwindigkeit),
                  "eine Fahrzeit ist keine Zahl von Sekunden");
    for (const bool halten : {false, true}) {
        const auto vorschlag =
            ZeitVorschlagen(zug, strecke, von, nach, 45306.25, halten, 1.1, 0, kStandardhaltzeit);
        fuzz::pruefen(vorschlag && std::isfinite(vorschlag->Ankunft) && std::isfinite(vorschlag->Abfahrt),
                      "ein Zeitvorschlag ist keine Zeit");
    }
}

void suchen(TStrListe& strecke, TZug& zug, TSuchoptionen optionen) {
    TStreckensuche suche(strecke, optionen);
    const std::vector<TFahrplanEintrag> fahrplan(
        zug.Fahrplan.begin(), zug.Fahrplan.begin() + std::min(zug.Fahrplan.size(), kZeilen));
    for (std::size_t p = 0; p < std::min(strecke.Aufgleispunkte.size(), kStartpunkte); ++p) {
        TStrElement* einsatz = strecke.Element(strecke.Aufgleispunkte[p].ElementNr);
        if (!einsatz)
            continue;
        const TBlocknamen ziele = suche.ErreichbareBahnhoefe(*einsatz);
        std::size_t n = 0;
        for (auto ziel = ziele.begin(); ziel != ziele.end() && n < kZiele; ++ziel, ++n) {
            TBaumvorgabe vorgabe;
            vorgabe.Zielbahnhof = *ziel;
            vorgabe.Tiefe = strecke.Fahrwegsuchtiefe;
            vorgabe.Reisezug = n % 2 == 0;
            vorgabe.AlleZweigeKomplett = n % 3 == 0;
            vorgabe.GleisImFahrplan = [&zug](const std::string& bahnhof, const std::string& gleis) {
                return GleisImFahrplan(zug.Fahrplan, bahnhof, gleis);
            };
            suche.BahnhofsbaumAufbauen(*einsatz, vorgabe);
            static_cast<void>(suche.ZielErreichbar(*einsatz, *ziel));
        }
        const std::string zielbahnhof = fahrplan.empty() ? std::string() : fahrplan.back().Bahnhof;
        const TStrElement* vorher = nullptr;
        for (std::size_t z = 0; z < fahrplan.size(); ++z) {
            const TFahrplanEintrag& zeile = fahrplan[z];
            static_cast<void>(
                suche.GleiseErmitteln(*einsatz, zeile.Bahnhof, zeile.Gleise.empty(), zielbahnhof));
            static_cast<void>(
                suche.EinfuegestelleSuchen(einsatz, zeile.Bahnhof, [&](const std::string& name) {
                    return FahrplanzeileSuchen(zug.Fahrplan, name);
                }));
            TStrElement* element = suche.ElementSuchen(einsatz, zeile.Bahnhof, ersterGleis(zeile));
            if (z + 1 < fahrplan.size())
                static_cast<void>(suche.FahrwegSuchen(element, fahrplan[z + 1].Bahnhof,
                                                      ersterGleis(fahrplan[z + 1]),
                                                      strecke.Fahrwegsuchtiefe));
            if (vorher && element)
                zeitPruefen(zug, strecke, vorher, element);
            vorher = element ? element : vorher;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view eingabe = fuzz::text(daten, groesse);
    const std::size_t trenner = eingabe.find('\f');
    fuzz::schreiben("Strecken/Demo/Suche.zug", eingabe.substr(0, trenner));
    const auto streckenpfad = trenner == std::string_view::npos
                                  ? fuzz::programmordner() / "Strecken" / "Demo" / "Demo.str"
                                  : fuzz::schreiben("Strecken/Demo/Suche.str", eingabe.substr(trenner + 1));

    // A fresh simulation per input, on the demo route's folder, so that no input sees what the one before
    // left.
    TSimulation simulation;
    simulation.Streckenverzeichnis = streckenpfad.parent_path();
    TStrListe& strecke = simulation.StreckenNetzListe;
    TZug zug;
    try {
        TextFileReader datei(streckenpfad);
        strecke.Laden(datei, {.ModelleWeglassen = true, .Blocknamen = &simulation.Blocknamen});
        if (!zug.LadeZug("Suche.zug", nullptr))
            return 0;
    } catch (const DataError&) {
        return 0;
    }
    TRegisterliste registerliste;
    strecke.RegisterAnlegen(registerliste);
    strecke.Verknuepfen(registerliste);
    for (const bool wendepunkte : {false, true})
        suchen(strecke, zug, {.NurElektrifiziert = groesse % 2 == 1, .Wendepunkte = wendepunkte});
    return 0;
}

// The running-time proposals over the demo line, row by row for every train of the demo timetable, against
// the times its timetable gives.

#include "model/train/ZugFahrzeit.h"
#include "support/Betriebstag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tavo {
namespace {

using testing::Betriebstag;

const std::filesystem::path Programm = TAVO_DEMO_PROGRAMM;

// The elements of the route whose main signals name this station and track.
std::vector<const TStrElement*> bahnhofselemente(const TStrListe& strecke, const std::string& bahnhof,
                                                 const std::string& gleis) {
    std::vector<const TStrElement*> gefunden;
    strecke.FuerAlleElemente([&](const TStrElement& e) {
        if (e.HatHauptsignal() && e.KombiSignal->Blockname == bahnhof && e.KombiSignal->Gleis == gleis)
            gefunden.push_back(&e);
    });
    return gefunden;
}

TEST(DemoFahrzeitTest, VorschlaegeLiegenImRahmenDesFahrplans) {
    Betriebstag::Vorgabe vorgabe;
    vorgabe.programm = Programm;
    vorgabe.strecke = "Strecken\\Demo\\Demo.str";
    vorgabe.fahrplan = "Demo.fpl";
    Betriebstag tag(vorgabe);
    const TStrListe& strecke = Simulation().StreckenNetzListe;
    ASSERT_FALSE(tag.zuege().Liste.empty());
    for (const auto& zug : tag.zuege().Liste) {
        SCOPED_TRACE(zug->Gattung + zug->Zugnummer);
        std::string name;
        const TStrElement* von = strecke.AufgleispunktSuchen(zug->Einsatz, name);
        ASSERT_NE(von, nullptr);
        float v = 0;
        for (std::size_t zeile = 1; zeile < zug->Fahrplan.size(); ++zeile) {
            const TFahrplanEintrag& vorher = zug->Fahrplan[zeile - 1];
            const TFahrplanEintrag& eintrag = zug->Fahrplan[zeile];
            SCOPED_TRACE(eintrag.Bahnhof);
            ASSERT_FALSE(eintrag.Gleise.empty());
            TFahrzeit fahrzeit;
            const TStrElement* ziel = nullptr;
            for (const TStrElement* kandidat : bahnhofselemente(strecke, eintrag.Bahnhof, eintrag.Gleise[0]))
                if (FahrzeitBerechnen(*zug, strecke, von, kandidat, v, fahrzeit)) {
                    ziel = kandidat;
                    break;
                }
            ASSERT_NE(ziel, nullptr);
            const bool halt = eintrag.Ankunft != 0;
            const double vorschlag = halt ? fahrzeit.ZeitHalt : fahrzeit.ZeitDurchfahrt;
            const double plan =
                ((halt ? eintrag.Ankunft : eintrag.Abfahrt) - vorher.Abfahrt) * kSecondsPerDay;
            // The demo's timetable allows some minutes beyond the pure running time, never more than two
            // fifths of it.
            EXPECT_LE(vorschlag, plan);
            EXPECT_GE(vorschlag, 0.6 * plan);
            von = ziel;
            v = halt ? 0 : fahrzeit.Endgeschwindigkeit;
        }
    }
}

} // namespace
} // namespace tavo

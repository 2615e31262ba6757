/*
 * Each train's booklet picture ends up at the path BuchfahrplanDatei gives for it. Where the route
 * folder holds a prepared bitmap, that file is copied. Otherwise the train's start element is
 * looked up, a booklet is built from it and handed to the drawer. A train without a start element
 * is reported, has Entfernen called and still gets a booklet drawn, with no rows. After all
 * trains, every route element's current successor is set back to its first.
 */
#include "driving/frame/Buchfahrplaene.h"

#include "driving/common/FahrbetriebAnschluesse.h"
#include "model/common/StrdOperationen.h"
#include "model/documents/Buchfahrplan.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "platform/UserDialogs.h"

#include <system_error>

namespace tavo {
namespace {

// The prepared booklet of `zug` in the route folder, found in any case.
std::optional<std::filesystem::path> vorbereitetesBild(const TZug& zug, const Buchfahrplanquelle& quelle) {
    const std::string stamm = OhneEndung(quelle.Fahrplandatei.filename().string());
    return quelle.Programmverzeichnis.streckendatei(
        quelle.Streckenverzeichnis, DateinameBereinigen(stamm + "_" + BuchfahrplanName(zug) + ".bmp"));
}

// Both calls report into one error_code that is then dropped, so a failed folder or copy leaves
// the target as it was and throws nothing.
void kopieren(const std::filesystem::path& von, const std::filesystem::path& nach) {
    std::error_code fehler;
    std::filesystem::create_directories(nach.parent_path(), fehler);
    std::filesystem::copy_file(von, nach, std::filesystem::copy_options::overwrite_existing, fehler);
}

} // namespace

void BuchfahrplaeneSchreiben(TZuege& zuege, const TStrListe& strecke, const Buchfahrplanquelle& quelle,
                             Buchfahrplanzeichner& zeichner) {
    for (const auto& zug : zuege.Liste) {
        const std::filesystem::path ziel = BuchfahrplanDatei(quelle.Programmverzeichnis, *zug);
        // A prepared picture skips the start search below, so such a train is never checked for
        // its start element or removed here.
        if (const auto vorbereitet = vorbereitetesBild(*zug, quelle)) {
            kopieren(*vorbereitet, ziel);
            continue;
        }
        std::string name;
        TStrElement* start = strecke.AufgleispunktSuchen(zug->Einsatz, name);
        if (!start) {
            meldung("Aufgleiselement für " + zug->Gattung + " " + zug->Zugnummer + " mit Referenz-Nr. " +
                        std::to_string(zug->Einsatz) + " fehlgeschlagen. Zug wird entfernt",
                    MessageIcon::Error);
            zug->Entfernen();
        }
        // The empty booklet still gets drawn, so every train that had nothing copied gets a file
        // written.
        const TBuchfahrplan buchfahrplan =
            start ? BuchfahrplanErstellen(*zug, *start, strecke) : TBuchfahrplan{};
        zeichner.zeichnen(buchfahrplan, quelle.Schrift, ziel);
    }
    // Runs once after the loop, also for an empty train list.
    strecke.FuerAlleElemente([](TStrElement& e) { e.AktNachfolger = e.Nachfolger1; });
}

} // namespace tavo

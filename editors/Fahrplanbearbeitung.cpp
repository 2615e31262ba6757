/*
 * Helpers that the train editor calls on a TZug's timetable rows. BahnhofUebernehmen adds a
 * station or halt at the place the route search finds, using FahrplanzeileSuchen as the search's
 * lookup. ZeitVorschlagen turns the running-time calculation into arrival and departure times and
 * rounds them with ZeitRunden. FahrplanVerschieben and AktionenLesen work on a single timetable or
 * a single row input.
 */
#include "Fahrplanbearbeitung.h"

#include "model/route/StreckenNetz.h"
#include "model/route/Streckensuche.h"
#include "model/train/Zug.h"
#include "model/train/ZugFahrzeit.h"
#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

// An element with a main signal counts as a station and is named by its signal's block; other
// elements use their Betriebsstelle.
bool istBahnhof(const TStrElement& E) {
    return E.HatHauptsignal();
}

} // namespace

std::int32_t FahrplanzeileSuchen(const std::vector<TFahrplanEintrag>& Fahrplan, const std::string& Bahnhof) {
    for (std::size_t i = 0; i < Fahrplan.size(); ++i)
        if (Fahrplan[i].Bahnhof == Bahnhof)
            return static_cast<std::int32_t>(i);
    return -1;
}

bool GleisImFahrplan(const std::vector<TFahrplanEintrag>& Fahrplan, const std::string& Bahnhof,
                     const std::string& Gleis) {
    return std::any_of(Fahrplan.begin(), Fahrplan.end(), [&](const TFahrplanEintrag& e) {
        return e.Bahnhof == Bahnhof &&
               (Gleis.empty() || std::find(e.Gleise.begin(), e.Gleise.end(), Gleis) != e.Gleise.end());
    });
}

bool BahnhofUebernehmen(TZug& Zug, TStreckensuche& Suche, TStrElement* Einsatz, TStrElement& E,
                        TDateTime Anfangszeit) {
    const bool bahnhof = istBahnhof(E);
    const std::string name = bahnhof ? E.KombiSignal->Blockname : E.Betriebsstelle;
    bool vorhanden = false;
    // Every row with that name gets the track, because a station can appear more than once in a
    // timetable.
    for (TFahrplanEintrag& eintrag : Zug.Fahrplan) {
        if (eintrag.Bahnhof != name)
            continue;
        vorhanden = true;
        if (bahnhof && std::find(eintrag.Gleise.begin(), eintrag.Gleise.end(), E.KombiSignal->Gleis) ==
                           eintrag.Gleise.end())
            eintrag.Gleise.push_back(E.KombiSignal->Gleis);
    }
    if (vorhanden)
        return true;
    // The search gets a lookup from a name to its row, so it can tell which stations along the
    // walk are already in the timetable.
    const auto index = Suche.EinfuegestelleSuchen(
        Einsatz, name, [&](const std::string& n) { return FahrplanzeileSuchen(Zug.Fahrplan, n); });
    if (!index)
        return false;
    TFahrplanEintrag eintrag;
    eintrag.Bahnhof = name;
    // Only the first row of an empty timetable gets times here.
    if (Zug.Fahrplan.empty()) {
        eintrag.Ankunft = Anfangszeit;
        eintrag.Abfahrt = Anfangszeit + kOneMinute;
    }
    if (bahnhof)
        eintrag.Gleise.push_back(E.KombiSignal->Gleis);
    // The new row goes after the found index, clamped to the end. For example, index 2 in a 3-row
    // timetable inserts at position 3, which is the end.
    Zug.Fahrplan.insert(Zug.Fahrplan.begin() + std::min<std::ptrdiff_t>(*index + 1, std::ssize(Zug.Fahrplan)),
                        std::move(eintrag));
    return true;
}

// Read back through the program's own conversion: the C library reads numbers in the process's locale,
// which Qt takes from the desktop, and a German one stops at a point and loses the time of day.
TDateTime ZeitNormieren(TDateTime x) {
    double gelesen = x;
    return TryStrToFloat(FloatToStr(x), gelesen) ? gelesen : x;
}

TDateTime ZeitRunden(TDateTime x, TDateTime Standardhaltzeit) {
    // Only the fraction of the standard stop counts; whole days are dropped.
    const double tageszeit = Standardhaltzeit - std::floor(Standardhaltzeit);
    // A stop of a minute measured in days is not exact: a tolerance keeps 00:01:00 counting as a minute.
    if (tageszeit < kOneMinute * (1 - 1e-9))
        return x;
    // Example: 08:00:40 is 480.67 minutes, which rounds to 481, giving 08:01.
    return static_cast<double>(Round(x / kOneMinute)) * kOneMinute;
}

std::optional<TZeitvorschlag> ZeitVorschlagen(const TZug& Zug, const TStrListe& Strecke,
                                              const TStrElement* Von, const TStrElement* Nach,
                                              TDateTime Abfahrt, bool Halten, double Faktor,
                                              TDateTime Haltzeit, TDateTime Standardhaltzeit) {
    TFahrzeit fahrzeit;
    if (!Nach || !FahrzeitBerechnen(Zug, Strecke, Von, Nach, 0, fahrzeit))
        return std::nullopt;
    // A stop time of 0 means the fraction of the standard stop is used.
    if (Haltzeit == 0)
        Haltzeit = Standardhaltzeit - std::floor(Standardhaltzeit);
    TZeitvorschlag vorschlag;
    if (Halten) {
        // The running time is given in seconds, so it is converted to days before it is added to
        // the departure.
        vorschlag.Ankunft =
            ZeitRunden(Abfahrt + Faktor * fahrzeit.ZeitHalt / kSecondsPerDay, Standardhaltzeit);
        vorschlag.Abfahrt = ZeitRunden(vorschlag.Ankunft + Haltzeit, Standardhaltzeit);
    } else {
        vorschlag.Abfahrt =
            ZeitRunden(Abfahrt + Faktor * fahrzeit.ZeitDurchfahrt / kSecondsPerDay, Standardhaltzeit);
    }
    return vorschlag;
}

void FahrplanVerschieben(std::vector<TFahrplanEintrag>& Fahrplan, TDateTime Delta) {
    for (TFahrplanEintrag& e : Fahrplan) {
        if (e.Ankunft != 0)
            e.Ankunft += Delta;
        e.Abfahrt += Delta;
    }
}

std::vector<TSpezialaktion> AktionenLesen(const TAktionseingabe& Eingabe, std::vector<std::string>& Fehler) {
    std::vector<TSpezialaktion> aktionen;
    // Direction values other than 1 and 2 add no action.
    if (Eingabe.Richtungswechsel == 1 || Eingabe.Richtungswechsel == 2)
        aktionen.push_back({static_cast<std::uint8_t>(Eingabe.Richtungswechsel), 0, {}});
    std::int32_t nummer = 0;
    for (const auto& [text, datei] : Eingabe.Einfuegen) {
        if (text.empty())
            continue;
        // Kind 3 adds vehicle number nummer from file datei; kind 4, below, removes vehicle number
        // nummer.
        if (TryStrToInt(text, nummer))
            aktionen.push_back({3, nummer, datei});
        else
            Fehler.push_back(text);
    }
    for (const std::string& text : Eingabe.Entfernen) {
        if (text.empty())
            continue;
        if (TryStrToInt(text, nummer))
            aktionen.push_back({4, nummer, {}});
        else
            Fehler.push_back(text);
    }
    return aktionen;
}

} // namespace tavo

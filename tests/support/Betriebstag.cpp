/*
 * Runs a timetable through the model frame by frame and keeps one Zugbilanz per train. The
 * constructor links the installation into a temporary folder, then loads and links the route, sets
 * the signals, reads the timetable, seeds the generator and starts a test clock at the timetable's
 * start. Each frame steps the trains, compares every train with its Beobachtung from the previous
 * frame, places trains whose first arrival has passed, and moves the clock on. A Beobachtung and
 * its balance are paired by index: Beobachtung::bilanz indexes bilanz_, and both vectors are grown
 * and compacted together.
 */
#include "Betriebstag.h"

#include "model/common/Programmordner.h"
#include "platform/Random.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavo::testing {

namespace {

// TDateTime differences are in days, so this turns them into minutes.
constexpr double kMinutenJeTag = 1440;

// Class and number with a space between them; compared with Vorgabe::nurZug.
std::string zugname(const TZug& zug) {
    return zug.Gattung + " " + zug.Zugnummer;
}

// False as soon as any listed value is NaN or infinite; each such frame counts once in ungueltig.
bool endlich(const TZug& zug) {
    const TZugBewegung& b = zug.Bewegung;
    for (const double x :
         {double(b.Geschwindigkeit), double(b.Beschleunigung), double(b.GefahreneMeter),
          double(zug.Bremsen.HLLDruck), double(zug.Bremsen.HBLDruck), double(zug.Bremsen.Bremskraft),
          double(zug.Antrieb.Zugkraft), double(zug.PositionVorn.x), double(zug.PositionVorn.y),
          double(zug.PositionVorn.z), double(zug.PositionHinten.x), double(zug.Vorschau.Zielabstand),
          double(zug.Vorschau.Scanweg), double(zug.Lok->Antrieb.FahrstufeWirksam)})
        if (!std::isfinite(x))
            return false;
    return true;
}

// The main signal of a timetable row: its station's block and one of its tracks.
bool signalDerZeile(const TStrElement* e, const TFahrplanEintrag& zeile) {
    // False for a null element, an element without a main signal, or the signal of another block.
    if (!e || !e->HatHauptsignal() || e->KombiSignal->Blockname != zeile.Bahnhof)
        return false;
    return std::find(zeile.Gleise.begin(), zeile.Gleise.end(), e->KombiSignal->Gleis) != zeile.Gleise.end();
}

} // namespace

const char* stufenname(Stufe stufe) {
    switch (stufe) {
    case Stufe::Profi:
        return "Profi";
    case Stufe::Fortgeschritten:
        return "Fortgeschritten";
    case Stufe::Anfaenger:
        return "Anfaenger";
    }
    return "";
}

// Values from the last frame, compared with the current ones so that a stop, a destination or a
// forced braking is counted only on the frame it begins.
struct Betriebstag::Beobachtung {
    TZug* zug = nullptr;
    std::size_t bilanz = 0;
    // The timetable as read: the model moves the departures of late trains.
    std::vector<TFahrplanEintrag> plan;
    bool planhalt = false;
    bool zielErreicht = false;
    bool zwangsbremsung = false;
    TStrElement* elementVorn = nullptr;
    std::int32_t naechsteZeile = 1; // the first row not yet reached
    std::int32_t standZeile = 0;    // the row the train stands at and has not yet left; -1 none
    double standSeit = -1;          // s; -1 moving
};

// simulation_ is built from ordner_.programm, which works because ordner_ is declared first and so
// is constructed first.
Betriebstag::Betriebstag(const Vorgabe& vorgabe) : simulation_(ordner_.programm), vorgabe_(vorgabe) {
    // Every folder of the installation is seen through a link, so that the ride's files land in a Temp
    // folder of this run alone.
    for (const auto& eintrag : std::filesystem::directory_iterator(vorgabe.programm))
        if (eintrag.is_directory() && eintrag.path().filename() != "Temp")
            std::filesystem::create_directory_symlink(eintrag.path(),
                                                      ordner_.path() / eintrag.path().filename());
    std::filesystem::create_directory(ordner_.path() / "Temp");

    const auto strecke = ordner_.programm.datei(vorgabe.strecke);
    if (!strecke)
        throw std::runtime_error("Strecke fehlt: " + vorgabe.strecke);
    simulation_.Streckenverzeichnis = strecke->parent_path();
    TextFileReader datei(*strecke);
    TStrListe& route = simulation_.StreckenNetzListe;
    route.Laden(datei,
                Leseart{.Blocknamen = &simulation_.Blocknamen, .Programmverzeichnis = ordner_.programm});
    // The registers must exist before linking, and the signals are collected from the linked route
    // before their initial aspects are set.
    route.RegisterAnlegen(register_);
    route.Verknuepfen(register_);
    route.SignaleSammeln(signale_);
    AnfangsstellungSetzen(signale_);

    // The start of a ride; the level decides how the trains read are equipped.
    simulation_.Fortgeschritten = vorgabe.stufe != Stufe::Profi;
    simulation_.Anfaenger = vorgabe.stufe == Stufe::Anfaenger;
    // An offset of 0 makes the timetable's start time the start of the run.
    fahrplanLesen(0);
    anfang_ = zuege_.Anfangszeit;
    installRandomSource(nullptr);
    zufall().seed(vorgabe.seed);
    simulation_.Schrittweite = vorgabe.schrittweite;
    simulation_.Schienenreibwert = vorgabe.schienenreibwert;
    simulation_.ZufallsFahrwegProzent = vorgabe.zufallsFahrwegProzent;
    // The clock starts at anfang_, so sekunde() begins at 0.
    uhr_ = std::make_unique<Testuhr>(anfang_);
    zuege_.NachPrioritaetSortieren();
    EnergiedateiAnlegen();
}

Betriebstag::~Betriebstag() {
    zuege_.Leeren();
    uhr_.reset();
}

// Each call reads a fresh TZuege and moves the trains it keeps into zuege_.Liste. Every kept train
// gets a Beobachtung whose bilanz index is the current size of bilanz_, and a Zugbilanz with one
// slot per timetable row. An offset of 1.0/24 moves every time by one hour.
void Betriebstag::fahrplanLesen(TDateTime versatz) {
    TZuege gelesen;
    gelesen.FahrplanDateiLesen(simulation_.Streckenverzeichnis / vorgabe_.fahrplan, nullptr);
    if (versatz == 0)
        zuege_.Anfangszeit = gelesen.Anfangszeit;
    for (auto& zug : gelesen.Liste) {
        if (!vorgabe_.nurZug.empty() && zugname(*zug) != vorgabe_.nurZug)
            continue;
        for (TFahrplanEintrag& zeile : zug->Fahrplan) {
            // An arrival of 0 means the row has none (erreicht then uses the departure), so it
            // stays 0.
            if (zeile.Ankunft != 0)
                zeile.Ankunft += versatz;
            zeile.Abfahrt += versatz;
        }
        zug->Lok->Bedienung.Autopilot = true;
        if (simulation_.Anfaenger)
            zug->TuerSystem = TTuerSystem::Ohne;
        auto b = std::make_unique<Beobachtung>();
        b->zug = zug.get();
        b->bilanz = bilanz_.size();
        b->plan = zug->Fahrplan;
        Zugbilanz bilanz;
        bilanz.name = zugname(*zug);
        bilanz.abweichungen.resize(zug->Fahrplan.size());
        bilanz.ankunftszeiten.resize(zug->Fahrplan.size());
        bilanz.abfahrtszeiten.resize(zug->Fahrplan.size());
        bilanz_.push_back(std::move(bilanz));
        beobachtungen_.push_back(std::move(b));
        zuege_.Liste.push_back(std::move(zug));
    }
}

void Betriebstag::fahrplanHinzufuegen(TDateTime versatz) {
    fahrplanLesen(versatz);
    zuege_.NachPrioritaetSortieren();
}

// Stable compaction: balances [A finished, B, C finished, D] return A and C, and keep B at 0 and D
// at 1. Each kept Beobachtung is renumbered so it still points at its own balance.
std::vector<Zugbilanz> Betriebstag::beendeteAbgeben() {
    std::vector<Zugbilanz> beendete;
    std::size_t behalten = 0;
    for (std::size_t i = 0; i < bilanz_.size(); ++i) {
        if (bilanz_[i].beendet) {
            beendete.push_back(std::move(bilanz_[i]));
            continue;
        }
        bilanz_[behalten] = std::move(bilanz_[i]);
        beobachtungen_[behalten] = std::move(beobachtungen_[i]);
        beobachtungen_[behalten]->bilanz = behalten;
        ++behalten;
    }
    bilanz_.resize(behalten);
    beobachtungen_.resize(behalten);
    return beendete;
}

const std::vector<TFahrplanEintrag>& Betriebstag::plan(std::size_t i) const {
    return beobachtungen_.at(i)->plan;
}

double Betriebstag::sekunde() const {
    return (uhr_->jetzt() - anfang_) * kSecondsPerDay;
}

// Observing after the step sees this frame's changes. Placing comes afterwards so that the placed
// train's state becomes the baseline for the next frame. The step in ms becomes seconds for the
// clock, e.g. 50 ms → 0.05 s.
void Betriebstag::bild() {
    zuege_.SchrittRechnen(nullptr);
    beobachten();
    aufgleisen();
    uhr_->weiter(simulation_.Schrittweite / 1000.0);
}

// The list is checked before every frame, so an empty list returns true without stepping.
bool Betriebstag::laufenBisAlleBeendet(double bisSekunde) {
    while (sekunde() < bisSekunde) {
        if (zuege_.Liste.empty())
            return true;
        bild();
    }
    return zuege_.Liste.empty();
}

void Betriebstag::laufenBis(double bisSekunde) {
    while (sekunde() < bisSekunde)
        bild();
}

// Skips trains already on the track, marked for removal, without rows, or whose first row's
// arrival is not yet before now. If no start point is found or Aufgleisen refuses, the train is
// tried again next frame.
void Betriebstag::aufgleisen() {
    const TDateTime jetzt = SimulierteZeit();
    for (const auto& zug : zuege_.Liste) {
        if (zug->ElementVorn || zug->Betriebsende.EntfernenMarkiert || zug->Fahrplan.empty() ||
            !(zug->Fahrplan.front().Ankunft < jetzt))
            continue;
        std::string name;
        TStrElement* start = simulation_.StreckenNetzListe.AufgleispunktSuchen(zug->Einsatz, name);
        if (start && zug->Aufgleisen(*start)) {
            Beobachtung& b = beobachtung(*zug);
            bilanz_[b.bilanz].aufgegleist = true;
            bilanz_[b.bilanz].aufgleiszeit = sekunde();
            b.planhalt = zug->Halt.PlanhaltAktiv;
            b.elementVorn = zug->ElementVorn;
        }
    }
}

// A linear search by pointer over all observations.
Betriebstag::Beobachtung& Betriebstag::beobachtung(const TZug& zug) {
    const auto b = std::find_if(beobachtungen_.begin(), beobachtungen_.end(),
                                [&](const auto& kandidat) { return kandidat->zug == &zug; });
    return **b;
}

void Betriebstag::beobachten() {
    // A train taken out in this frame's pass has left the list: its balance closes.
    for (auto& b : beobachtungen_) {
        // A null zug marks a balance that is already closed.
        if (!b->zug)
            continue;
        const bool inDerListe = std::any_of(zuege_.Liste.begin(), zuege_.Liste.end(),
                                            [&](const auto& zug) { return zug.get() == b->zug; });
        if (!inDerListe) {
            bilanz_[b->bilanz].beendet = true;
            bilanz_[b->bilanz].zielErreicht = b->zielErreicht;
            b->zug = nullptr;
        } else if (b->zug->ElementVorn) {
            beobachten(*b->zug, *b);
        }
    }
}

void Betriebstag::beobachten(TZug& zug, Beobachtung& b) {
    Zugbilanz& bilanz = bilanz_[b.bilanz];
    const double jetzt = sekunde();
    const auto zeilen = static_cast<std::int32_t>(b.plan.size());
    // The planned time is the arrival, or the departure when there is no arrival. The deviation is
    // in minutes: 0.002 days late × 1440 = 2.88 min. A row with an arrival becomes standZeile so
    // that its departure is taken later; a row that is passed gets its departure at once.
    const auto erreicht = [&](std::int32_t zeile) {
        const TFahrplanEintrag& soll = b.plan[static_cast<std::size_t>(zeile)];
        const TDateTime plan = soll.Ankunft != 0 ? soll.Ankunft : soll.Abfahrt;
        bilanz.ankunftszeiten[static_cast<std::size_t>(zeile)] = jetzt;
        bilanz.abweichungen[static_cast<std::size_t>(zeile)] = (SimulierteZeit() - plan) * kMinutenJeTag;
        b.naechsteZeile = zeile + 1;
        if (soll.Ankunft == 0)
            bilanz.abfahrtszeiten[static_cast<std::size_t>(zeile)] = jetzt;
        else
            b.standZeile = zeile;
    };

    if (!endlich(zug))
        ++bilanz.ungueltig;
    // Only the frame in which the forced braking begins adds a line; speed is m/s × 3.6, e.g. 10
    // m/s → 36 km/h.
    if (zug.Betriebsende.ZwangsbremsungAktiv && !b.zwangsbremsung) {
        const std::string& text = zug.Betriebsende.ZwangsbremsungText;
        // rfind at position 0 tests for the prefix "Crash ".
        bilanz.unfall |= text.rfind("Crash ", 0) == 0;
        bilanz.zwangsbremsungen.push_back(text + " (Element " + std::to_string(zug.ElementVorn->Nummer) +
                                          ", " +
                                          std::to_string(std::lround(zug.Bewegung.Geschwindigkeit * 3.6)) +
                                          " km/h, " + std::to_string(std::lround(jetzt)) + " s)");
    }
    b.zwangsbremsung = zug.Betriebsende.ZwangsbremsungAktiv;
    bilanz.haltUeberfahren +=
        zug.Bewegung.SignalGeschwindigkeitGilt && zug.Bewegung.SignalGeschwindigkeit == 0;

    // Arrivals: a passenger train's stop begins, any train's run ends at its destination; a row without
    // arrival is passed when the head leaves its main signal behind.
    if (b.naechsteZeile < zeilen) {
        const TFahrplanEintrag& naechste = b.plan[static_cast<std::size_t>(b.naechsteZeile)];
        // At most one row is reached per frame. A stop counts only for rows not yet behind the
        // train. A row is passed when the head has left the element that was the next row's main
        // signal.
        if (zug.Halt.PlanhaltAktiv && !b.planhalt && zug.Halt.HaltZeile >= b.naechsteZeile)
            erreicht(zug.Halt.HaltZeile);
        else if (zug.Halt.ZielErreicht && !b.zielErreicht)
            erreicht(zeilen - 1);
        else if (naechste.Ankunft == 0 && zug.ElementVorn != b.elementVorn &&
                 signalDerZeile(b.elementVorn, naechste))
            erreicht(b.naechsteZeile);
    }
    b.planhalt = zug.Halt.PlanhaltAktiv;
    b.zielErreicht = zug.Halt.ZielErreicht;
    b.elementVorn = zug.ElementVorn;
    // The first moving frame after standing at a row with an arrival gives that row's departure.
    if (zug.Bewegung.Geschwindigkeit != 0 && b.standZeile >= 0) {
        bilanz.abfahrtszeiten[static_cast<std::size_t>(b.standZeile)] = jetzt;
        b.standZeile = -1;
    }

    // A stand counts against the train once the planned departure from the row it stands at or runs to
    // has passed.
    if (zug.Bewegung.Geschwindigkeit != 0) {
        b.standSeit = -1;
        return;
    }
    if (b.standSeit < 0)
        b.standSeit = jetzt;
    // During a planned stop this is the row just reached, otherwise the next row, clamped to the
    // valid rows. With naechsteZeile 3 and a stop active, row 2 is used; once every row is
    // reached, the last row is used.
    const std::int32_t zeile =
        std::min(std::max(b.naechsteZeile - (zug.Halt.PlanhaltAktiv ? 1 : 0), 0), zeilen - 1);
    const double abfahrt = (b.plan[static_cast<std::size_t>(zeile)].Abfahrt - anfang_) * kSecondsPerDay;
    // The overstand counts from the later of the stand start and the planned departure. Standing
    // since 100 s, with departure at 160 s and now at 200 s, gives 40 s. Before the departure the
    // value is negative and does not raise the maximum.
    bilanz.laengsterUeberstand = std::max(bilanz.laengsterUeberstand, jetzt - std::max(b.standSeit, abfahrt));
}

} // namespace tavo::testing

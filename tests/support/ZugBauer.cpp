/*
 * Builds test trains from recorded steps: the builder methods only store lambdas and settings, and
 * nothing touches a train until `bauen` or `einrichten` replays them, so one builder can set up
 * several trains alike. `einrichten` runs the locomotive changes in call order, then the optional
 * valve kind, then creates the coaches, initialises the train, writes both brake groups' positions
 * and the acceleration limit, places the rear, rebuilds, and finally releases the brakes if asked.
 * `aufgleisen` and `bremsenLoesen` do the last two steps on a train the test already holds.
 * `Fahrplanzug` makes a train that carries only a timetable.
 */
#include "ZugBauer.h"

#include "model/train/Simulation.h"
#include "platform/DateTime.h"

namespace tavo::testing {

namespace {

// The lever position follows the valve kind: Knorr gets `kKnorrFahrt`, and every other kind, D5D2
// included, gets `kD5D2Fahrt`. The target of 5 bar goes with that running position.
void bremsventileInFahrt(TLok& lok, TVentilbauart bauart) {
    lok.Fuehrerbremsventil.Ventilbauart = bauart;
    lok.Fuehrerbremsventil.Hebelstellung = bauart == TVentilbauart::Knorr ? kKnorrFahrt : kD5D2Fahrt;
    lok.Fuehrerbremsventil.Zieldruck = 5;
    lok.Zusatzbremsventil.Ventilbauart = TVentilbauart::Zusatzbremse;
    lok.Zusatzbremsventil.Hebelstellung = kZusatzbremseLoesen;
}

} // namespace

// Writes only the fields listed here. Every other field keeps what the `TLok` already holds, so
// changes applied earlier in `lok_` survive unless this function overwrites them. Masses are in
// kg, power in W and force in N, as the 80 t, 2.4 MW and 250 kN figures show.
void diesellok(TLok& lok) {
    lok.Antriebsart = TAntriebsart::DieselelektrischDrehstrom;
    lok.Masse = 80000;
    lok.Laenge = 18;
    lok.Vmax = 140;
    lok.Widerstandsflaeche = 10;
    lok.BremsgewichtG = 55000;
    lok.BremsgewichtP = 70000;
    lok.BremsgewichtR = 90000;
    lok.Loesebauart = TLoesebauart::Mehrloesig;
    lok.Leistung = 2'400'000;
    lok.Anfahrzugkraft = 250'000;
    lok.Reibungsmasse = 80000;
    lok.Haftwert = 1;
    lok.Wirkungsgrad = 0.85f;
    lok.Antriebsfaktor = 0.9f;
    lok.Nennspannung = 1000;
    lok.DrehzahlLeerlauf = 600;
    lok.DrehzahlMax = 1500;
    lok.DrehzahlSchalten = 1400;
    lok.Fahrstufen = 15;
    lok.Aufschaltzeit = 10;
    lok.ZusatzbremsdruckMax = 3.8f;
    bremsventileInFahrt(lok, TVentilbauart::D5D2);
}

// Only the P braked weight is set, and it equals `Masse` (84000). `Stufenliste` has a single
// entry.
void drehstromlok(TLok& lok) {
    lok.Antriebsart = TAntriebsart::ElektrischDrehstrom;
    lok.Masse = 84000;
    lok.Laenge = 19.5f;
    lok.Widerstandsflaeche = 10;
    lok.Vmax = 160;
    lok.Leistung = 6'400'000;
    lok.Anfahrzugkraft = 250'000;
    lok.Reibungsmasse = 84000;
    lok.Haftwert = 0.9f;
    lok.Fahrstufen = 10;
    lok.Aufschaltzeit = 2;
    lok.Nennspannung = 15000;
    lok.Wirkungsgrad = 0.9f;
    lok.Antriebsfaktor = 0.9f;
    lok.Stufenliste = {4.5f};
    lok.Loesebauart = TLoesebauart::Mehrloesig;
    lok.BremsgewichtP = 84000;
    lok.FuehrerstandOffset = {-2, 0, 3.5f};
    bremsventileInFahrt(lok, TVentilbauart::D5D2);
}

// Leaves `Antriebsart` and all traction fields as the `TLok` holds them. This makes it a
// braking-only vehicle unless a later change adds traction.
void bremslok(TLok& lok) {
    lok.Masse = 85000;
    lok.Laenge = 19;
    lok.Vmax = 160;
    lok.BremsgewichtG = 60000;
    lok.BremsgewichtP = 60000;
    lok.BremsgewichtR = 90000;
    lok.Loesebauart = TLoesebauart::Mehrloesig;
    bremsventileInFahrt(lok, TVentilbauart::D5D2);
}

void reisezugwagen(TWaggon& wagen) {
    wagen.Masse = 45000;
    wagen.Laenge = 26.4f;
    wagen.Vmax = 140;
    wagen.Widerstandsflaeche = 2;
    wagen.BremsgewichtG = 35000;
    wagen.BremsgewichtP = 50000;
    wagen.BremsgewichtR = 65000;
    wagen.MgBremsgewicht = 15000;
    wagen.Loesebauart = TLoesebauart::Mehrloesig;
}

void leichterWagen(TWaggon& wagen) {
    wagen.Masse = 40000;
    wagen.Laenge = 26.4f;
    wagen.Widerstandsflaeche = 2;
    wagen.Vmax = 160;
    wagen.Loesebauart = TLoesebauart::Mehrloesig;
    wagen.BremsgewichtP = 40000;
}

void klotzgebremsterWagen(TWaggon& wagen) {
    wagen.Masse = 52500;
    wagen.Laenge = 26.4f;
    wagen.Vmax = 160;
    wagen.BremsgewichtG = 35000;
    wagen.BremsgewichtP = 50000;
    wagen.BremsgewichtR = 70000;
    wagen.MgBremsgewicht = 20000;
    wagen.Loesebauart = TLoesebauart::Mehrloesig;
    wagen.Klotzbremse = true;
}

// `bremsstellung` puts P into both brake groups. `drehstromzug` below differs here: it sets no
// acceleration limit, so that train keeps the default of 0.
ZugBauer ZugBauer::reisezug(int wagen) {
    ZugBauer bauer;
    bauer.lok(diesellok).wagen(wagen, reisezugwagen).bremsstellung(kBremsstellungP).maxBeschleunigung(0.5f);
    return bauer;
}

ZugBauer ZugBauer::drehstromzug(int wagen) {
    ZugBauer bauer;
    bauer.lok(drehstromlok).wagen(wagen, leichterWagen).bremsstellungMehrloesig(kBremsstellungP);
    return bauer;
}

// Changes accumulate and run in call order, so a later one wins. For example,
// `lok(diesellok).lok([](TLok& l) { l.Vmax = 100; })` ends with Vmax 100, not 140.
ZugBauer& ZugBauer::lok(Lokart aendern) {
    lok_.push_back(std::move(aendern));
    return *this;
}

// Stores `art` `anzahl` times, and each copy runs on a fresh `TWaggon` in `einrichten`. A count of
// zero or less adds no coach.
ZugBauer& ZugBauer::wagen(int anzahl, Wagenart art) {
    for (int i = 0; i < anzahl; ++i)
        wagen_.push_back(art);
    return *this;
}

ZugBauer& ZugBauer::bremsstellung(std::uint8_t stellung) {
    bremsstellung_ = stellung;
    bremsstellungEinloesig_ = stellung;
    return *this;
}

ZugBauer& ZugBauer::bremsstellungMehrloesig(std::uint8_t stellung) {
    bremsstellung_ = stellung;
    bremsstellungEinloesig_ = kBremsstellungG;
    return *this;
}

ZugBauer& ZugBauer::fuehrerbremsventil(TVentilbauart bauart) {
    ventil_ = bauart;
    return *this;
}

ZugBauer& ZugBauer::maxBeschleunigung(float beschleunigung) {
    maxBeschleunigung_ = beschleunigung;
    return *this;
}

// Keeps only a pointer, so `element` must still exist when `einrichten` runs.
ZugBauer& ZugBauer::aufgleisen(TStrElement& element, const TVektor& hinten) {
    element_ = &element;
    hinten_ = hinten;
    return *this;
}

ZugBauer& ZugBauer::bremsenGeloest() {
    bremsenGeloest_ = true;
    return *this;
}

std::unique_ptr<TZug> ZugBauer::bauen() const {
    auto zug = std::make_unique<TZug>();
    einrichten(*zug);
    return zug;
}

// Applies the valve override after all locomotive changes, so it beats the D5D2 valve that every
// locomotive kind sets. Coaches are appended to `zug.Waggons`; it is not cleared first.
void ZugBauer::einrichten(TZug& zug) const {
    TLok& lok = *zug.Lok;
    for (const Lokart& aendern : lok_)
        aendern(lok);
    if (ventil_) {
        lok.Fuehrerbremsventil.Ventilbauart = *ventil_;
        lok.Fuehrerbremsventil.Hebelstellung = *ventil_ == TVentilbauart::Knorr ? kKnorrFahrt : kD5D2Fahrt;
        lok.Fuehrerbremsventil.Zieldruck = 5;
    }
    for (const Wagenart& art : wagen_) {
        auto w = std::make_unique<TWaggon>();
        art(*w);
        zug.Waggons.push_back(std::move(w));
    }
    zug.Initialisieren();
    // The brake positions and the acceleration limit are written after `Initialisieren`, so they
    // are in place when `ZugNeuAufbauen` computes the train's sums.
    zug.Bremse1.Bremsstellung = bremsstellung_;
    zug.Bremse2.Bremsstellung = bremsstellungEinloesig_;
    zug.MaxBeschleunigung = maxBeschleunigung_;
    // Runs only when `aufgleisen` was called. Otherwise `ElementHinten` and `PositionHinten` keep
    // whatever the train holds.
    if (element_) {
        zug.ElementHinten = element_;
        zug.PositionHinten = hinten_;
    }
    zug.ZugNeuAufbauen();
    // Comes after `ZugNeuAufbauen`, so the released state is the last thing written.
    if (bremsenGeloest_)
        bremsenLoesen(zug);
}

// The builder's placement for a train that already exists. It rebuilds at once.
void aufgleisen(TZug& zug, TStrElement& element, const TVektor& hinten) {
    zug.ElementHinten = &element;
    zug.PositionHinten = hinten;
    zug.ZugNeuAufbauen();
}

// Charges the brake pipe and the reservoirs of both brake groups to 5 bar and empties the
// cylinders. `SollDruckSetzen` follows the lever change so the valve aims at the pressure of the
// new position.
void bremsenLoesen(TZug& zug) {
    zug.Bremsen.HLLDruck = 5;
    for (TFahrzeugBremse* b : {&zug.Bremse1, &zug.Bremse2}) {
        b->Vorratsdruck = 5;
        b->Zylinderdruck = 0;
        b->Steuerventil = kSteuerventilLoesen;
    }
    TLok& lok = *zug.Lok;
    lok.Bremsen.Zusatzbremsdruck = 0;
    lok.Fuehrerbremsventil.Hebelstellung = kD5D2Fahrt;
    lok.Fuehrerbremsventil.SollDruckSetzen();
    // `TDateTime` counts days (a minute is 1/1440 in the timetable tests), so the next request
    // lies 365 simulated days ahead; the distance request lies 10⁹ m ahead.
    zug.Bewegung.NaechsteAnforderungMeter = 1'000'000'000;
    zug.Bewegung.NaechsteAnforderungZeit = SimulierteZeit() + 365;
}

// Copies the stops in the order given. An arrival or departure of 0 is passed through unchanged.
std::unique_ptr<TZug> Fahrplanzug(const char* gattung, const char* nummer, bool reisezug,
                                  const std::vector<Fahrplanhalt>& halte) {
    auto zug = std::make_unique<TZug>();
    zug->Gattung = gattung;
    zug->Zugnummer = nummer;
    zug->Reisezug = reisezug;
    for (const Fahrplanhalt& halt : halte) {
        TFahrplanEintrag eintrag;
        eintrag.Bahnhof = halt.bahnhof;
        eintrag.Ankunft = halt.ankunft;
        eintrag.Abfahrt = halt.abfahrt;
        zug->Fahrplan.push_back(eintrag);
    }
    return zug;
}

} // namespace tavo::testing

// The composition of a train: adding, removing and re-ordering vehicles, the sums over them, the braked
// weights, the rebuild of a placed train and the change of direction.

#include "model/train/Zug.h"

#include "model/common/Schleifenwaechter.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"
#include "platform/PathResolver.h"

#include <algorithm>
#include <limits>

namespace tavo {

namespace {

bool istLokDatei(const std::string& datei) {
    const std::size_t punkt = datei.rfind('.');
    return punkt != std::string::npos && PathResolver::foldCase(datei.substr(punkt)) == ".lok";
}

// The braked weight of a vehicle in the train's brake position.
std::int32_t bremsgewicht(const TFahrzeugWerte& f, std::uint8_t stellung, bool RNachP) {
    switch (stellung) {
    case kBremsstellungG:
        return f.BremsgewichtG;
    case kBremsstellungP:
    case kBremsstellungPMg:
        return f.BremsgewichtP;
    default:
        return f.BremsgewichtR == 0 && RNachP ? f.BremsgewichtP : f.BremsgewichtR;
    }
}

// Sums over the vehicles are taken in 64 bits and then held within the range of the train's fields: each
// vehicle's values are bounded by its reader, but a train may have any number of vehicles.
std::int32_t gesaettigt(std::int64_t wert) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(wert, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The tractive-effort controller needs the force control of three-phase motors.
bool hatDrehstromantrieb(TAntriebsart art) {
    switch (art) {
    case TAntriebsart::DieselelektrischDrehstrom:
    case TAntriebsart::ElektrischDrehstrom:
        return true;
    case TAntriebsart::Unbekannt:
    case TAntriebsart::Dieselhydraulisch:
    case TAntriebsart::Dieselmechanisch:
    case TAntriebsart::DieselelektrischKonventionell:
    case TAntriebsart::ElektrischReihenschluss:
    case TAntriebsart::Akkumulator:
    case TAntriebsart::ElektrischGleichstrom:
        break;
    }
    return false;
}

// The locomotives that draw their energy from the overhead line never run out of fuel.
bool brauchtKeinenTreibstoff(TAntriebsart art) {
    switch (art) {
    case TAntriebsart::ElektrischReihenschluss:
    case TAntriebsart::ElektrischDrehstrom:
        return true;
    case TAntriebsart::Unbekannt:
    case TAntriebsart::Dieselhydraulisch:
    case TAntriebsart::Dieselmechanisch:
    case TAntriebsart::DieselelektrischKonventionell:
    case TAntriebsart::DieselelektrischDrehstrom:
    case TAntriebsart::Akkumulator:
    case TAntriebsart::ElektrischGleichstrom:
        break;
    }
    return false;
}

std::int32_t gerundet(double wert) {
    return gesaettigt(Round(wert));
}

} // namespace

TZug::TZug() : Lok(std::make_unique<TLok>()) {
}

TZug::~TZug() = default;

void TZug::Initialisieren() {
    PositionVorn = {0, 0, kAusserSicht};
    PositionHinten = {0, 0, kAusserSicht};
    ElementVorn = nullptr;
    ElementHinten = nullptr;
    Zeitstempel1 = 0;
    Zeitstempel2 = 0;
    Vorschau.Zielabstand = 100000;
    Halt.HaltepunktAbstand = -1;
    Aufzeichnen = false;
    Halt.ZielErreicht = false;
    TreibstoffLeer = false;
    Bremsen.Gleiten = false;
    Betriebsende.ZwangsbremsungAktiv = false;
    AktionZeile = -1;
    Halt.Tuerzustand = TTuerzustand::Verriegelt;
    Bewegung.Weichenueberfahrten = 0;
    Bewegung.WegSeitHalt = 0;
    Bewegung.WegSeitPfiff = 1000;
    Bremse1 = TFahrzeugBremse{};
    Bremse2 = TFahrzeugBremse{};
    for (TFahrzeugBremse* bremse : {&Bremse1, &Bremse2}) {
        bremse->Vorratsdruck = 4.25f;
        bremse->Zylinderdruck = 1.75f;
    }
    Bremsen.HLLDruck = 4.25f;
    Bremsen.HBLDruck = 8.5f;
}

std::string TZug::FahrzeugEinfuegen(std::int32_t Position, const std::string& Datei, bool gedreht,
                                    const TModellOrt& ort) {
    const Programmordner& programm = Simulation().Programmverzeichnis;
    std::string baureihe;
    std::string datei = Datei;
    if (Position == 0) {
        // The new leading vehicle is read into the existing one, which keeps its running state; a file
        // that cannot be read leaves the train as it was.
        std::string bisherigeDatei = Lok->Dateiname;
        if (!Lok->LadeLok(programm, Datei, ort, false))
            return baureihe;
        // A later change of direction reads the leading vehicle again from this name.
        Lok->Dateiname = Datei;
        datei = std::move(bisherigeDatei);
        Position = 1;
    }

    auto waggon = std::make_unique<TWaggon>();
    waggon->Dateiname = datei;
    waggon->Gedreht = gedreht;
    if (!istLokDatei(datei)) {
        if (!waggon->LadeWaggon(programm, datei, ort, gedreht))
            return baureihe;
    } else {
        TLok lok;
        if (!lok.LadeLok(programm, datei, {}, false))
            return baureihe;
        if (lok.Leistung != 0)
            baureihe = lok.Baureihe;
        static_cast<TFahrzeugWerte&>(*waggon) = lok;
        waggon->Klotzbremse = false;
        waggon->ModellLaden(programm, ort, gedreht);

        // A control car drives with the traction of the powered vehicles behind it.
        if (Lok->Leistung == 0) {
            Lok->Antriebsart = lok.Antriebsart;
            if (Lok->FahrschalterTyp == TFahrschalterTyp::Zugkraft && !hatDrehstromantrieb(Lok->Antriebsart))
                Lok->FahrschalterTyp = TFahrschalterTyp::Standard;
            Lok->DrehzahlLeerlauf = lok.DrehzahlLeerlauf;
            Lok->DrehzahlMax = lok.DrehzahlMax;
            Lok->DrehzahlSchalten = lok.DrehzahlSchalten;
            Lok->Aufschaltzeit = lok.Aufschaltzeit;
            Lok->Stufenliste = std::move(lok.Stufenliste);
            Lok->Nenngeschwindigkeit = lok.Nenngeschwindigkeit;
            Lok->Antriebsfaktor = lok.Antriebsfaktor;
            Lok->Wirkungsgrad = lok.Wirkungsgrad;
            Lok->Kennlinienexponent = lok.Kennlinienexponent;
            Lok->Haftwert = lok.Haftwert;
            Lok->Nennspannung = lok.Nennspannung;
            Lok->Kompressorleistung = lok.Kompressorleistung;
            Lok->EBremsStufen = lok.EBremsStufen;
            Lok->Fahrstufen = lok.Fahrstufen;
        }
    }

    const auto anzahl = static_cast<std::int32_t>(Waggons.size());
    if (Position >= anzahl)
        Waggons.push_back(std::move(waggon));
    else
        Waggons.insert(Waggons.begin() + std::max(Position, 1) - 1, std::move(waggon));
    return baureihe;
}

void TZug::FahrzeugAbhaengen(std::int32_t Position) {
    // Positions below 1 come from action lines of train files and name no vehicle.
    if (Waggons.empty() || Position < 1)
        return;
    const std::size_t index = std::min<std::size_t>(Position, Waggons.size()) - 1;
    Waggons[index]->Freigeben();
    Waggons.erase(Waggons.begin() + static_cast<std::ptrdiff_t>(index));
}

std::int32_t TZug::VmaxBerechnen() const {
    std::int32_t vmax = Lok->Vmax;
    for (const auto& w : Waggons)
        vmax = std::min(vmax, w->Vmax);
    return VmaxGrenze != 0 && vmax >= VmaxGrenze ? VmaxGrenze : vmax;
}

std::int32_t TZug::MasseBerechnen() const {
    std::int64_t masse = Lok->Masse;
    for (const auto& w : Waggons)
        masse += w->Masse;
    return gesaettigt(masse);
}

float TZug::LaengeBerechnen() const {
    float laenge = Lok->Laenge;
    for (const auto& w : Waggons)
        laenge += w->Laenge;
    return laenge;
}

float TZug::WiderstandsflaecheBerechnen() const {
    float flaeche = Lok->Widerstandsflaeche;
    if (Waggons.empty())
        return flaeche;
    for (const auto& w : Waggons)
        flaeche += w->Widerstandsflaeche;
    // The air meets the ends of a train; its first and last vehicles count twice.
    return flaeche + Waggons.front()->Widerstandsflaeche + Waggons.back()->Widerstandsflaeche;
}

void TZug::TraktionSummieren() {
    std::int64_t leistung = Lok->Leistung;
    std::int64_t maxStrom = Lok->MaxStrom;
    std::int64_t anfahrzugkraft = Lok->Anfahrzugkraft;
    std::int64_t reibungsmasse = Lok->Reibungsmasse;
    std::int64_t eBremskraftMax = Lok->EBremskraftMax;
    std::int64_t achsen = Lok->Achsen;
    LeistungsanteilLok = 1.0f;
    ElBremsanteilLok = 1.0f;
    for (const auto& w : Waggons) {
        anfahrzugkraft += w->Anfahrzugkraft;
        reibungsmasse += w->Reibungsmasse;
        achsen += w->Achsen;

        const std::int64_t leistungBisher = leistung;
        if (leistungBisher == 0)
            LeistungsanteilLok = 1.0f;
        else if (w->Leistung != 0)
            LeistungsanteilLok = static_cast<float>(double(leistungBisher) * LeistungsanteilLok /
                                                    double(leistungBisher + w->Leistung));
        leistung += w->Leistung;

        // The limit is the sum over the powered vehicles, none as soon as one of them has none. An
        // unpowered leading vehicle (a control car) has no limit of its own and starts no "none".
        if (w->Leistung != 0 && w->MaxStrom == 0)
            maxStrom = 0;
        else if (w->MaxStrom != 0 && (maxStrom != 0 || leistungBisher == 0))
            maxStrom += w->MaxStrom;

        const std::int64_t d = eBremskraftMax;
        if (d == 0 && w->EBremskraftMax != 0)
            ElBremsanteilLok = 1.0f;
        else if (d + w->EBremskraftMax == 0)
            ElBremsanteilLok = 1.0f;
        else
            ElBremsanteilLok =
                static_cast<float>(double(d) * ElBremsanteilLok / double(d + w->EBremskraftMax));
        eBremskraftMax += w->EBremskraftMax;
    }
    Leistung = gesaettigt(leistung);
    MaxStrom = gesaettigt(maxStrom);
    Anfahrzugkraft = gesaettigt(anfahrzugkraft);
    Reibungsmasse = gesaettigt(reibungsmasse);
    EBremskraftMax = gesaettigt(eBremskraftMax);
    Achsen = gesaettigt(achsen);
}

void TZug::BremsgewichteBerechnen(bool RNachP) {
    if (Masse == 0)
        return;
    // Both groups are summed from scratch, volumes included: the sums are made again after every change.
    // Index 0 sums the first group (multi-release brakes), index 1 the second (single-release).
    std::int64_t gewichte[2] = {};
    std::int64_t volumen[2] = {};
    std::int64_t klotz[2] = {};
    std::int64_t mgBremsgewicht = 0;
    std::int64_t lokBremsgewicht = Lok->BremsgewichtP;
    Bremse1.HBLAnschluss = true;
    Bremse2.HBLAnschluss = false;
    const std::uint8_t stellung = Bremse1.Bremsstellung;

    auto hinzufuegen = [&](const TFahrzeug& f) {
        const int gruppe = f.Loesebauart == TLoesebauart::Einloesig ? 1 : 0;
        const std::int32_t gewicht = bremsgewicht(f, stellung, RNachP);
        gewichte[gruppe] += gewicht;
        volumen[gruppe] += f.Bremsvolumen;
        if (f.Klotzbremse)
            klotz[gruppe] += gewicht;
        if (stellung == kBremsstellungRMg || stellung == kBremsstellungPMg)
            mgBremsgewicht += f.MgBremsgewicht;
        if (f.Loesebauart != TLoesebauart::MehrloesigHBL)
            Bremse1.HBLAnschluss = false;
    };
    hinzufuegen(*Lok);
    for (const auto& w : Waggons) {
        hinzufuegen(*w);
        if (istLokDatei(w->Dateiname))
            lokBremsgewicht += w->BremsgewichtP;
    }
    TFahrzeugBremse* gruppen[2] = {&Bremse1, &Bremse2};
    for (int i = 0; i < 2; ++i) {
        TFahrzeugBremse& gruppe = *gruppen[i];
        gruppe.Bremsgewicht = gesaettigt(gewichte[i]);
        gruppe.Vorratsvolumen = gesaettigt(volumen[i]);
        gruppe.Zylindervolumen = gerundet(gruppe.Vorratsvolumen * 1.5 / 3.5);
        gruppe.Reibwertanteil = gewichte[i] != 0 ? static_cast<float>(double(klotz[i]) / gewichte[i]) : 0;
    }
    MgBremsgewicht = gesaettigt(mgBremsgewicht);
    LokBremsgewicht = gesaettigt(lokBremsgewicht);
    Leitungsvolumen = gerundet(0.1267 * Laenge);
    // Multiplied first, so that a percentage ending in a half is exact and rounds to the even neighbour.
    Bremshundertstel = gerundet((double(gewichte[0]) + gewichte[1] + mgBremsgewicht) * 100 / Masse);
}

void TZug::TuersystemErmitteln() {
    TuerSystem = Lok->TuerSystem;
    for (const auto& w : Waggons)
        TuerSystem = std::min(TuerSystem, w->TuerSystem);
}

void TZug::ZugNeuAufbauen() {
    Vmax = VmaxBerechnen();
    Masse = MasseBerechnen();
    Laenge = LaengeBerechnen();
    BremsgewichteBerechnen(true);
    TraktionSummieren();
    Widerstandsflaeche = WiderstandsflaecheBerechnen();
    PZBZugdatenSetzen();

    LZBVorschau = 9900;
    if (Bremshundertstel <= 60 && Vmax <= 100)
        LZBVorschau = 7000;
    if (Bremshundertstel > 60) {
        if (Vmax <= 160)
            LZBVorschau = 4000;
        else if (Vmax <= 200)
            LZBVorschau = 7000;
    }

    if (brauchtKeinenTreibstoff(Lok->Antriebsart))
        TreibstoffLeer = false;
    if (!ElementHinten)
        return;

    ZugVonHintenAufbauen();

    Bewegung.SignalGeschwindigkeitGilt = false;
    Bewegung.SignalGeschwindigkeit = -1;
    Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Keine;
    Betriebsende.ZwangsbremsungText.clear();
    Betriebsende.ZwangsbremsungAktiv = false;
    Vorschau.Zielabstand =
        static_cast<float>(ElementVorn->AbstandZumHauptsignal()) + Abstand(PositionVorn, ElementVorn->Ende);
    VorausschauNeuStarten();

    SifaStarten();
    ZugbeeinflussungZuruecksetzen();
    Bewegung.NaechsteAnforderungMeter = 0;
    Bewegung.NaechsteAnforderungZeit = 0;
    Bewegung.Streckenkilometer = ElementVorn->Km;
    StreckenVmaxSetzen();
}

// Every tracked point starts at the train's rear and is moved forward to its place, the leading vehicle
// at the head and the vehicles behind it in list order.
void TZug::ZugVonHintenAufbauen() {
    ElementVorn = ElementHinten;
    PositionVorn = PositionHinten;
    auto nachHinten = [&](TFahrzeug& f) {
        f.ElementVorn = ElementHinten;
        f.ElementHinten = ElementHinten;
        f.PositionVorn = PositionHinten;
        f.PositionHinten = PositionHinten;
    };
    nachHinten(*Lok);
    for (auto& w : Waggons)
        nachHinten(*w);

    auto verschieben = [&](TStrElement*& element, TVektor& position, float strecke) {
        PunktVerschieben(element, position, strecke, false, false, false);
    };
    verschieben(ElementVorn, PositionVorn, Laenge);
    verschieben(Lok->ElementVorn, Lok->PositionVorn, Laenge);
    float voraus = Laenge - Lok->Laenge;
    verschieben(Lok->ElementHinten, Lok->PositionHinten, voraus);
    for (auto& w : Waggons) {
        verschieben(w->ElementVorn, w->PositionVorn, voraus);
        voraus -= w->Laenge;
        verschieben(w->ElementHinten, w->PositionHinten, voraus);
    }
}

void TZug::FahrstrasseVorausFreigeben() {
    TStrElement* element = ElementVorn;
    Schleifenwaechter<TStrElement> waechter;
    auto zeigtHalt = [](const TStrElement& e) {
        return e.HatHauptsignal() && e.KombiSignal->ZeilenGeschw() == 0;
    };
    // A path that runs in a circle without such a signal ends where it closes.
    while (!zeigtHalt(*element) && element->AktNachfolger && !waechter.schonBesucht(element->AktNachfolger))
        element = element->AktNachfolger;
    ElementHinten = element;
    FahrstrasseHintenAufloesen();
}

void TZug::Richtungswechsel(bool LokBehalten, scene::Frame* Elternrahmen) {
    if (!ElementVorn || !ElementHinten)
        return;
    TStrElement* gegenKopf = Simulation().StreckenNetzListe.GegenrichtungSuchen(*ElementVorn);
    TStrElement* gegenSchluss = Simulation().StreckenNetzListe.GegenrichtungSuchen(*ElementHinten);
    if (!gegenKopf || !gegenSchluss)
        return;

    const TStrElement* wendeElement = nullptr;
    {
        Schleifenwaechter<TStrElement> waechter;
        float weg = 0;
        for (const TStrElement* e = ElementVorn; e && weg <= 2000 && !waechter.schonBesucht(e);
             e = e->Nachfolger1) {
            if (e->Ereignis == ereignis::Wendepunkt || e->Ereignis == ereignis::WendepunktAndererBlock) {
                wendeElement = e;
                break;
            }
            weg += e->Laenge;
        }
    }
    {
        Schleifenwaechter<TStrElement> waechter;
        float weg = 0;
        const TStrElement* e = gegenKopf;
        while (e && e != gegenSchluss && weg <= 10000 && !waechter.schonBesucht(e)) {
            weg += e->Laenge;
            e = e->AktNachfolger;
        }
        if (e != gegenSchluss)
            return;
    }

    FahrstrasseVorausFreigeben();

    ElementHinten = gegenKopf;
    ElementVorn = gegenSchluss;
    std::swap(PositionVorn, PositionHinten);
    Lok->Gedreht = !Lok->Gedreht;
    for (auto& w : Waggons)
        w->Gedreht = !w->Gedreht;
    std::reverse(Waggons.begin(), Waggons.end());

    // The locomotive file that now heads the train becomes the leading vehicle; the former leading vehicle
    // goes to the end.
    if (!LokBehalten && !Waggons.empty() && istLokDatei(Waggons.front()->Dateiname)) {
        std::swap(Lok->Dateiname, Waggons.front()->Dateiname);
        std::swap(Lok->Gedreht, Waggons.front()->Gedreht);
        std::rotate(Waggons.begin(), Waggons.begin() + 1, Waggons.end());
    }

    // Both ends are built again, so that their models show the lamps of their new places. A vehicle whose
    // file has gone meanwhile stays as it was.
    Lok->LadeLok(Simulation().Programmverzeichnis, Lok->Dateiname,
                 ModellOrt(Elternrahmen, true, Waggons.empty()), Lok->Gedreht);
    if (!Waggons.empty()) {
        std::unique_ptr<TWaggon> letzter = std::move(Waggons.back());
        Waggons.pop_back();
        const std::size_t ohneLetzten = Waggons.size();
        FahrzeugEinfuegen(static_cast<std::int32_t>(ohneLetzten) + 1, letzter->Dateiname, letzter->Gedreht,
                          ModellOrt(Elternrahmen, false, true));
        if (Waggons.size() == ohneLetzten)
            Waggons.push_back(std::move(letzter));
    }
    FuehrerstandPositionieren();

    // The elements under the train are occupied up to the first main signal ahead of its new rear.
    {
        Schleifenwaechter<TStrElement> waechter;
        TStrElement* e = ElementHinten;
        bool erstes = true;
        while (e && (erstes || !e->HatHauptsignal()) && !waechter.schonBesucht(e)) {
            if (e->Register)
                *e->Register = 1;
            if (e->Signal && e->Signal->Ereignis != ereignis::AnrueckSignal)
                e->Signal->Stellen(2);
            e = e->AktNachfolger;
            erstes = false;
        }
        if (e && e->HatHauptsignal() && e != ElementHinten) {
            if (e->Signal)
                e->Signal->Stellen(1);
            if (e->Register)
                *e->Register = 1;
        }
    }
    Fahrweg.AufloesungsElement = ElementHinten;

    if (wendeElement && wendeElement->Ereignis == ereignis::WendepunktAndererBlock) {
        const auto letzteZeile = static_cast<std::int32_t>(Fahrplan.size()) - 1;
        if (Halt.AktFahrplanZeile < letzteZeile)
            ++Halt.AktFahrplanZeile;
        if (Halt.PlanhaltAktiv && Halt.HaltZeile < letzteZeile)
            ++Halt.HaltZeile;
    }
    Sicherung.StartprogrammScharfschalten();
}

void TZug::FuehrerstandPositionieren() {
    Lok->FuehrerstandPositionieren();
}

void TZug::ModelleNachfuehren() {
    const float schrittweite = Simulation().Schrittweite;
    Lok->SetzeLage(Bewegung.Geschwindigkeit, schrittweite);
    for (auto& w : Waggons)
        w->SetzeLage(Bewegung.Geschwindigkeit, schrittweite);
}

void TZug::Freigeben() {
    Lok->Freigeben();
    for (auto& w : Waggons)
        w->Freigeben();
    Waggons.clear();
}

} // namespace tavo

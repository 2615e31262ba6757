// The readers of the locomotive and waggon files. Both formats are one value per line; the locomotive
// file is a chain of sections, each ending with a line "#IF". Parsed files are kept by path, so that a
// timetable whose trains share their vehicle files reads each file once.

#include "model/vehicles/Fahrzeug.h"

#include "model/common/Programmordner.h"
#include "model/vehicles/Dateistand.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"
#include "platform/UserDialogs.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace tavo {
namespace {

// A locomotive file's data; the valves are objects of their own, so their kinds travel beside.
struct TLokDatei {
    TFahrzeugWerte Fahrzeug;
    TLokWerte Lok;
    TVentilbauart Fuehrerbremsventil = TVentilbauart::Knorr;
    TVentilbauart Zusatzbremsventil = TVentilbauart::Zusatzbremse;
};

// The greatest values a vehicle file may give, far beyond any vehicle built. A value outside its field's
// range is refused like a malformed number: it describes no vehicle, and the sums over a train and the
// traction formulas would overflow on it.
constexpr std::int32_t kMaxMasse = 10'000'000;       // kg, mass, adhesive mass and braked weights
constexpr std::int32_t kMaxVolumen = 1'000'000;      // brake volume, main reservoir, compressor
constexpr std::int32_t kMaxLeistung = 1'000'000'000; // W
constexpr std::int32_t kMaxKraft = 100'000'000;      // N, tractive effort and dynamic brake
constexpr std::int32_t kMaxStrom = 1'000'000;        // A
constexpr std::int32_t kMaxAchsen = 1000;
constexpr std::int32_t kMaxDrehzahl = 1'000'000; // 1/min

std::int32_t masse(TextFileReader& datei, const std::string& zeile) {
    return datei.toInt(zeile, 0, kMaxMasse);
}

std::int32_t masse(TextFileReader& datei) {
    return masse(datei, datei.readLine());
}

// A Single of the file, refused like a malformed number outside [min, max]; by default outside the range of a
// Single, where it would become infinity and the train's step NaN.
float gleitzahl(TextFileReader& datei, double min = -std::numeric_limits<float>::max(),
                double max = std::numeric_limits<float>::max()) {
    const std::string zeile = datei.readLine();
    const double wert = datei.toFloat(zeile);
    if (!(wert >= min && wert <= max))
        throw DataError("'" + zeile + "' ist kein gültiger Gleitkommawert", datei.name(), datei.lineNumber(),
                        zeile);
    return static_cast<float>(wert);
}

// m²: a negative drag area pushes the train on, faster the faster it runs.
constexpr double kMaxWiderstandsflaeche = 1000;

bool schalter(TextFileReader& datei) {
    return datei.readLine() == "1";
}

void zeilenUeberspringen(TextFileReader& datei, int anzahl) {
    for (int i = 0; i < anzahl; ++i)
        datei.readLine();
}

// Reads at least one line and stops after the first "#IF"; a section may be just its "#IF".
void naechsterAbschnitt(TextFileReader& datei, int anzahl = 1) {
    for (int i = 0; i < anzahl; ++i)
        while (datei.readLine() != "#IF") {
        }
}

// One float per line up to and including "#IF"; with nurErster only the first value is kept.
void listeLesen(TextFileReader& datei, std::vector<float>& liste, bool nurErster) {
    for (std::string zeile = datei.readLine(); zeile != "#IF"; zeile = datei.readLine()) {
        const float wert = static_cast<float>(datei.toFloat(zeile));
        if (!nurErster || liste.empty())
            liste.push_back(wert);
    }
}

// Old files knew no single-release distinction for multi-release brakes.
TLoesebauart loesebauart(const std::string& name, const std::string& version) {
    if (version <= "1.1")
        return TLoesebauart::MehrloesigHBL;
    const TLoesebauart art = LoesebauartAusName(name);
    return version < "2" && art == TLoesebauart::Mehrloesig ? TLoesebauart::MehrloesigHBL : art;
}

// The braked weight P with its defaults for the other positions.
void bremsgewichtP(TFahrzeugWerte& werte, std::int32_t p) {
    werte.BremsgewichtP = p;
    werte.BremsgewichtG = static_cast<std::int32_t>(Round(p / 2.0));
    werte.BremsgewichtR = static_cast<std::int32_t>(Round(1.5 * p));
    werte.MgBremsgewicht = 0;
}

TFahrzeugWerte waggonLesen(TextFileReader& datei) {
    TFahrzeugWerte w;
    w.Version = datei.readLine();
    w.Autor = datei.readLine();
    datei.skipTo("#");
    datei.readLine();
    w.Widerstandsflaeche = gleitzahl(datei, 0, kMaxWiderstandsflaeche);
    w.Loesebauart = loesebauart(datei.readLine(), w.Version);
    bremsgewichtP(w, masse(datei));

    // G, R and Mg follow only as long as no "#" has come.
    std::string zeile = datei.readLine();
    if (zeile != "#") {
        w.BremsgewichtG = masse(datei, zeile);
        zeile = datei.readLine();
        if (zeile != "#") {
            w.BremsgewichtR = masse(datei, zeile);
            zeile = datei.readLine();
            if (zeile != "#")
                w.MgBremsgewicht = masse(datei, zeile);
        }
    }
    datei.skipTo("#", zeile);

    w.Masse = masse(datei);
    w.Vmax = datei.readInt();
    const std::string volumen = datei.readLine();
    w.Bremsvolumen = volumen.empty() ? 100 : datei.toInt(volumen, 0, kMaxVolumen);
    w.Klotzbremse = schalter(datei);
    w.Laenge = gleitzahl(datei);
    w.Zeitstempel1 = datei.readFloat();
    w.Zeitstempel2 = datei.readFloat();
    w.Neigewinkel = datei.readInt();
    w.Beschreibung = datei.readLine();
    w.Modelldatei = datei.readLine();
    // Old files end their data with "#" here, which names no door system.
    zeile = datei.readLine();
    w.TuerSystem = TuerSystemAusName(zeile);
    datei.skipTo("#", zeile);
    return w;
}

void bremsenLesen(TextFileReader& datei, TLokDatei& d) {
    TFahrzeugWerte& f = d.Fahrzeug;
    TLokWerte& l = d.Lok;
    f.Version = datei.readLine();
    f.Autor = datei.readLine();
    datei.skipTo("#");
    datei.readLine();
    f.Widerstandsflaeche = gleitzahl(datei, 0, kMaxWiderstandsflaeche);
    d.Fuehrerbremsventil = BremsventilTypAusName(datei.readLine());
    f.Loesebauart = loesebauart(datei.readLine(), f.Version);
    bremsgewichtP(f, masse(datei));

    // Each optional line is present only as long as no "#" has come.
    constexpr int kOptionaleZeilen = 7;
    std::string zeile = datei.readLine();
    for (int i = 0; i < kOptionaleZeilen && zeile != "#"; ++i) {
        switch (i) {
        case 0:
            l.Kompressorleistung = datei.toInt(zeile, 0, kMaxVolumen);
            break;
        case 1:
            l.HBLVolumen = datei.toInt(zeile, 0, kMaxVolumen);
            break;
        case 2:
            f.BremsgewichtG = masse(datei, zeile);
            break;
        case 3:
            f.BremsgewichtR = masse(datei, zeile);
            break;
        case 4:
            f.MgBremsgewicht = masse(datei, zeile);
            break;
        case 5:
            d.Zusatzbremsventil =
                f.Version <= "1.1" ? TVentilbauart::Zusatzbremse : BremsventilTypAusName(zeile);
            break;
        case 6:
            l.ZusatzbremsdruckMax = static_cast<float>(datei.toFloat(zeile));
            break;
        }
        if (i + 1 < kOptionaleZeilen)
            zeile = datei.readLine();
    }
    datei.skipTo("#", zeile);
    l.ZusatzbremsdruckMax = std::max(3.5f, l.ZusatzbremsdruckMax);
    naechsterAbschnitt(datei);
}

void fahrzeugLesen(TextFileReader& datei, TLokDatei& d) {
    TFahrzeugWerte& f = d.Fahrzeug;
    TLokWerte& l = d.Lok;
    f.Masse = masse(datei);
    f.Laenge = gleitzahl(datei);
    f.Vmax = datei.readInt();
    l.Sounds[17 - 1] = datei.readLine();
    f.Bremsvolumen = f.Version > "1.1" ? datei.readInt(0, kMaxVolumen) : 100;
    if (f.Version > "2.2") {
        f.Klotzbremse = schalter(datei);
        l.Umschaltgeschwindigkeit = gleitzahl(datei);
        l.AFBBeschleunigung = gleitzahl(datei);
        l.FuehrerstandWinkel.x = gleitzahl(datei);
        l.FuehrerstandWinkel.y = gleitzahl(datei);
        l.FuehrerstandWinkel.z = gleitzahl(datei);
        l.AufAbRastet = schalter(datei);
        for (int i = 0; i < 4; ++i)
            l.SoundSchleife[i] = datei.readInt();
        for (int i = 4; i < 6; ++i) {
            const std::string zeile = datei.readLine();
            l.SoundSchleife[i] = zeile.empty() ? 0 : datei.toInt(zeile);
        }
        f.TuerSystem = TuerSystemAusName(datei.readLine());
    }
    naechsterAbschnitt(datei);
}

void soundsLesen(TextFileReader& datei, TLokDatei& d) {
    const std::string& version = d.Fahrzeug.Version;
    auto& sounds = d.Lok.Sounds;
    if (version > "1.2") {
        for (int slot = 1; slot <= 25; ++slot) {
            std::string zeile = datei.readLine();
            // Slot 17 is the whistle, which the vehicle section gives.
            if (slot != 17)
                sounds[slot - 1] = std::move(zeile);
        }
        sounds[26 - 1] = version >= "2.1" ? datei.readLine() : "Loks\\Sounds_allgemein\\pzb.wav";
        if (version >= "2.3") {
            for (int slot = 27; slot <= 30; ++slot)
                sounds[slot - 1] = datei.readLine();
        } else {
            sounds[30 - 1] = "Loks\\Sounds_allgemein\\TB0.wav";
        }
    }
    naechsterAbschnitt(datei);
    d.Lok.Sound22Belegt = !sounds[22 - 1].empty();
}

void kennungLesen(TextFileReader& datei, TLokDatei& d) {
    TFahrzeugWerte& f = d.Fahrzeug;
    TLokWerte& l = d.Lok;
    f.Zeitstempel1 = datei.readFloat();
    f.Zeitstempel2 = datei.readFloat();
    l.Baureihe = datei.readLine();
    f.Achsen = datei.readInt(0, kMaxAchsen);
    if (f.Achsen == 0)
        f.Achsen = 4;
    l.Betriebsnummer = datei.readLine();
    l.Fuehrerstandsdatei = datei.readLine();
    datei.readLine();
    l.PZBTyp = PZBTypAusName(datei.readLine());
    if (l.PZBTyp != TPZBTyp::Ohne) {
        datei.readLine();
        l.Sounds[16 - 1] = datei.readLine();
        datei.readLine();
        l.ZUBTyp = ZUBTypAusName(datei.readLine());
        if (f.Version > "2.2")
            l.PZBGeschwMaske = datei.readInt();
    }
    naechsterAbschnitt(datei);
}

// The lines of the values section (T9, for type 2 T8) that come after EBremsStufen.
struct Wertezeilen {
    bool Nennspannung;
    bool Wirkungsgrad;
    bool MaxStrom;
    bool Fuellstufe;
};

void werteLesen(TextFileReader& datei, TLokDatei& d, const Wertezeilen& zeilen) {
    TFahrzeugWerte& f = d.Fahrzeug;
    TLokWerte& l = d.Lok;
    l.Antriebsfaktor = gleitzahl(datei);
    if (zeilen.Nennspannung)
        l.Nennspannung = datei.readInt();
    f.EBremskraftMax = datei.readInt(0, kMaxKraft);
    l.EBremsStufen = datei.readInt();
    if (zeilen.Wirkungsgrad)
        l.Wirkungsgrad = gleitzahl(datei);
    if (zeilen.MaxStrom)
        f.MaxStrom = datei.readInt(0, kMaxStrom);
    if (zeilen.Fuellstufe)
        l.Fuellstufe = static_cast<std::uint8_t>(datei.readInt());
}

void kennlinieLesen(TextFileReader& datei, TLokWerte& l) {
    l.Kennlinienexponent = std::max(gleitzahl(datei), 0.0f);
    l.Nenngeschwindigkeit = datei.readInt();
}

void antriebLesen(TextFileReader& datei, TLokDatei& d) {
    TFahrzeugWerte& f = d.Fahrzeug;
    TLokWerte& l = d.Lok;
    const std::string& version = f.Version;
    const bool alt = version <= "1.1";

    zeilenUeberspringen(datei, 2);
    l.Antriebsart = AntriebsartAusName(datei.readLine());
    f.Leistung = datei.readInt(0, kMaxLeistung);
    f.Anfahrzugkraft = datei.readInt(0, kMaxKraft);
    l.FahrschalterTyp = FahrschalterTypAusName(datei.readLine());
    l.Fahrstufen = datei.readInt();

    // Every type, the unlisted one included, starts from these values: an unlisted type runs under the
    // rules of DieselelektrischDrehstrom, which divide by the efficiency, the voltage and the engine speeds.
    l.DrehzahlLeerlauf = 500;
    l.DrehzahlMax = 1500;
    l.DrehzahlSchalten = 1400;
    l.Nennspannung = 15000;
    l.Antriebsfaktor = 0.9f;
    l.Wirkungsgrad = 0.9f;

    if (l.Antriebsart == TAntriebsart::Unbekannt) {
        naechsterAbschnitt(datei, 11);
        l.Antriebsart = TAntriebsart::DieselelektrischDrehstrom;
        return;
    }

    datei.readLine();
    l.AFBStufen = alt ? 0 : datei.readInt();
    naechsterAbschnitt(datei);
    l.Aufschaltzeit = gleitzahl(datei);
    if (l.Aufschaltzeit == 0)
        l.Aufschaltzeit = 10;
    naechsterAbschnitt(datei);

    auto drehzahlen = [&] {
        l.DrehzahlLeerlauf = datei.readInt(0, kMaxDrehzahl);
        l.DrehzahlMax = datei.readInt(0, kMaxDrehzahl);
    };
    switch (l.Antriebsart) {
    case TAntriebsart::Unbekannt:
        break;
    case TAntriebsart::Dieselhydraulisch:
        drehzahlen();
        naechsterAbschnitt(datei);
        listeLesen(datei, l.Stufenliste, false);
        if (alt) {
            for (const float faktor : {0.5f, 1.0f, 2.0f})
                l.Stufenliste.push_back(static_cast<float>(f.Vmax) * faktor);
        }
        naechsterAbschnitt(datei, 4);
        werteLesen(datei, d, {false, !alt, false, version > "2.2"});
        break;
    case TAntriebsart::Dieselmechanisch:
        drehzahlen();
        l.DrehzahlSchalten = datei.readInt(0, kMaxDrehzahl);
        listeLesen(datei, l.Stufenliste, false);
        if (l.AFBStufen >= static_cast<std::int32_t>(l.Stufenliste.size()))
            l.AFBStufen = static_cast<std::int32_t>(l.Stufenliste.size()) - 1;
        naechsterAbschnitt(datei, 4);
        werteLesen(datei, d, {false, false, false, false});
        break;
    case TAntriebsart::DieselelektrischKonventionell:
        drehzahlen();
        naechsterAbschnitt(datei);
        listeLesen(datei, l.Stufenliste, true);
        kennlinieLesen(datei, l);
        naechsterAbschnitt(datei, 4);
        werteLesen(datei, d, {true, !alt, true, false});
        break;
    case TAntriebsart::DieselelektrischDrehstrom:
        drehzahlen();
        naechsterAbschnitt(datei);
        listeLesen(datei, l.Stufenliste, true);
        naechsterAbschnitt(datei, 4);
        // Old files give no efficiency line; they keep the common 0.9, as the diesel-hydraulic and the
        // conventional diesel-electric types do, so that an old diesel-electric locomotive still pulls.
        werteLesen(datei, d, {true, !alt, !alt, false});
        break;
    case TAntriebsart::ElektrischReihenschluss:
    case TAntriebsart::Akkumulator:
        naechsterAbschnitt(datei);
        listeLesen(datei, l.Stufenliste, true);
        kennlinieLesen(datei, l);
        naechsterAbschnitt(datei, 4);
        werteLesen(datei, d, {true, true, true, false});
        break;
    case TAntriebsart::ElektrischDrehstrom:
        naechsterAbschnitt(datei);
        listeLesen(datei, l.Stufenliste, true);
        naechsterAbschnitt(datei, 4);
        werteLesen(datei, d, {true, true, !alt, false});
        break;
    case TAntriebsart::ElektrischGleichstrom:
        naechsterAbschnitt(datei);
        listeLesen(datei, l.Stufenliste, false);
        naechsterAbschnitt(datei, 4);
        werteLesen(datei, d, {true, true, true, false});
        break;
    }
    naechsterAbschnitt(datei, 3);

    if (l.Stufenliste.empty())
        l.Stufenliste.push_back(2.0f * static_cast<float>(f.Vmax));
    if (l.DrehzahlLeerlauf == 0)
        l.DrehzahlLeerlauf = 500;
    if (l.DrehzahlLeerlauf >= l.DrehzahlMax)
        l.DrehzahlMax = 2 * l.DrehzahlLeerlauf;
}

void gemeinsamLesen(TextFileReader& datei, TLokDatei& d) {
    TFahrzeugWerte& f = d.Fahrzeug;
    TLokWerte& l = d.Lok;
    f.Reibungsmasse = masse(datei);
    l.Haftwert = gleitzahl(datei);
    l.Schleuderschutz = SchleuderschutzAusName(datei.readLine());
    f.Neigewinkel = datei.readInt();
    l.FuehrerstandOffset.x = gleitzahl(datei);
    l.FuehrerstandOffset.y = gleitzahl(datei);
    l.FuehrerstandOffset.z = gleitzahl(datei);
    l.SifaTyp = SifaTypAusName(datei.readLine());
    l.SifaZeiten = SifaZeitenFuer(l.SifaTyp);
    if (l.SifaTyp != TSifaTyp::Ohne) {
        l.Sounds[15 - 1] = datei.readLine();
        zeilenUeberspringen(datei, 2);
    }
    naechsterAbschnitt(datei);
    l.Sounds[14 - 1] = datei.readLine();
    zeilenUeberspringen(datei, 2);
    naechsterAbschnitt(datei);
    f.Modelldatei = datei.readLine();
    naechsterAbschnitt(datei, 8);
}

TLokDatei lokLesen(TextFileReader& datei) {
    TLokDatei d;
    bremsenLesen(datei, d);
    fahrzeugLesen(datei, d);
    soundsLesen(datei, d);
    kennungLesen(datei, d);
    antriebLesen(datei, d);
    gemeinsamLesen(datei, d);
    return d;
}

// Parsed vehicle files by path. A file that changed on disk since it was parsed is parsed again; one that
// cannot be looked at or read is kept by no stamp, so that the next look reads it again.
template <typename Daten> class Dateispeicher {
public:
    using Leser = Daten (*)(TextFileReader&);

    explicit Dateispeicher(Leser leser) : leser_(leser) {}

    std::shared_ptr<const Daten> holen(const std::filesystem::path& pfad) {
        const std::optional<Dateistand> stand = DateistandLesen(pfad);
        auto eintrag = eintraege_.find(pfad.native());
        if (stand && eintrag != eintraege_.end() && eintrag->second.stand == *stand)
            return eintrag->second.daten;

        TextFileReader datei(pfad);
        auto daten = std::make_shared<const Daten>(leser_(datei));
        if (stand)
            eintraege_[pfad.native()] = {*stand, daten};
        return daten;
    }

private:
    struct Eintrag {
        Dateistand stand;
        std::shared_ptr<const Daten> daten;
    };

    Leser leser_;
    std::unordered_map<std::string, Eintrag> eintraege_;
};

Dateispeicher<TFahrzeugWerte>& waggonDateien() {
    static Dateispeicher<TFahrzeugWerte> speicher(waggonLesen);
    return speicher;
}

Dateispeicher<TLokDatei>& lokDateien() {
    static Dateispeicher<TLokDatei> speicher(lokLesen);
    return speicher;
}

} // namespace

TSifaZeiten SifaZeitenFuer(TSifaTyp sifaTyp) {
    const auto sekunden = [](double s) { return s / kSecondsPerDay; };
    switch (sifaTyp) {
    case TSifaTyp::ZeitZeit:
        return {sekunden(30), sekunden(2.5), sekunden(2.5)};
    case TSifaTyp::ZeitWeg:
        return {sekunden(30), 75, 75};
    case TSifaTyp::Sifa86:
        return {sekunden(45), sekunden(4), sekunden(2)};
    case TSifaTyp::Ohne:
        break;
    }
    return {};
}

bool TWaggon::LadeWaggon(const Programmordner& Programm, const std::string& Datei, const TModellOrt& ort,
                         bool gedreht) {
    const auto pfad = Programm.datei(Datei);
    if (!pfad || !std::filesystem::is_regular_file(*pfad)) {
        meldung("Fehler: Waggon-Datei " + Datei +
                    " nicht gefunden - Waggon wird nicht in den Zug eingereiht!",
                MessageIcon::Error);
        return false;
    }
    static_cast<TFahrzeugWerte&>(*this) = *waggonDateien().holen(*pfad);
    Gedreht = gedreht;
    Bogenkruemmung = 0;
    ModellLaden(Programm, ort, gedreht);
    return true;
}

bool TLok::LadeLok(const Programmordner& Programm, const std::string& Datei, const TModellOrt& ort,
                   bool gedreht) {
    const auto pfad = Programm.datei(Datei);
    if (!pfad || !std::filesystem::is_regular_file(*pfad)) {
        meldung("Fehler: Lok-Datei " + Datei + " nicht gefunden - der Zug wird nicht aufgestellt!",
                MessageIcon::Error);
        return false;
    }
    const auto datei = lokDateien().holen(*pfad);
    static_cast<TFahrzeugWerte&>(*this) = datei->Fahrzeug;
    static_cast<TLokWerte&>(*this) = datei->Lok;
    Gedreht = gedreht;

    Fuehrerbremsventil = TBremsventil{};
    Fuehrerbremsventil.Ventilbauart = datei->Fuehrerbremsventil;
    Fuehrerbremsventil.Zieldruck = 4.25f;
    switch (Fuehrerbremsventil.Ventilbauart) {
    case TVentilbauart::D5D2:
        Fuehrerbremsventil.Hebelstellung = kD5D2Mittel;
        break;
    case TVentilbauart::Zusatzbremse:
        Fuehrerbremsventil.Hebelstellung = kZusatzbremseMittel;
        break;
    case TVentilbauart::Knorr:
        Fuehrerbremsventil.Hebelstellung = kKnorrMittel;
        break;
    }
    Fuehrerbremsventil.SollDruckSetzen();
    Zusatzbremsventil = TBremsventil{};
    Zusatzbremsventil.Ventilbauart = datei->Zusatzbremsventil;
    Zusatzbremsventil.Hebelstellung = kZusatzbremseLoesen;
    Zusatzbremsventil.SollDruckSetzen();

    // Start values of the running state; the autopilot and the energy used belong to the train's run and
    // survive a re-read at a change of direction.
    Bedienung.EBremsStufe = 0;
    Bedienung.EBremsStufeWirksam = 0;
    Bedienung.Hauptschalter = true;
    Antrieb.DieselmotorAn = true;
    Antrieb.Schleudern = false;

    FuehrerstandRahmen.reset();
    ModellLaden(Programm, ort, gedreht);
    if (Rahmen) {
        FuehrerstandRahmen = Rahmen->createChild();
        FuehrerstandPositionieren();
    }
    return true;
}

} // namespace tavo

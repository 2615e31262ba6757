// The train file (.zug) and the timetable file (.fpl). A file this program wrote reads back into the same
// train and writes again byte for byte.

#include "model/train/Zug.h"

#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/train/Simulation.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/PathResolver.h"
#include "platform/TextFile.h"
#include "platform/UserDialogs.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace tavo {
namespace {

// Reading or writing a train or timetable file leaves the date formats of the files behind and gives
// the separators back.
class Dateidatumsformat {
public:
    Dateidatumsformat() : vorher_(formatSettings()) {
        FormatSettings& f = formatSettings();
        f.shortDateFormat = "yyyy-mm-dd";
        f.longTimeFormat = "hh:nn:ss";
        f.dateSeparator = '-';
        f.timeSeparator = ':';
    }
    ~Dateidatumsformat() {
        formatSettings().dateSeparator = vorher_.dateSeparator;
        formatSettings().timeSeparator = vorher_.timeSeparator;
    }
    Dateidatumsformat(const Dateidatumsformat&) = delete;
    Dateidatumsformat& operator=(const Dateidatumsformat&) = delete;

private:
    FormatSettings vorher_;
};

constexpr const char* kBremsstellungen[] = {"G", "P", "R", "RMg", "PMg"};

std::uint8_t bremsstellungAusName(const std::string& name) {
    for (std::uint8_t i = 0; i < std::size(kBremsstellungen); ++i)
        if (name == kBremsstellungen[i])
            return i;
    return kBremsstellungG;
}

TDateTime datumZeit(const TextFileReader& datei, const std::string& zeile) {
    try {
        return DatumZeitAusText(zeile);
    } catch (const DataError& fehler) {
        throw fehler.withLocation(datei.name(), datei.lineNumber());
    }
}

// A date-time number of an old file. The file is saved in the current version, which writes the date as
// text: a number beyond the years 1 to 9999 would be written as a date no reader accepts, and the train
// would be lost at the next save.
TDateTime datumZeitZahl(const TextFileReader& datei, const std::string& zeile) {
    const TDateTime wert = datei.toFloat(zeile);
    if (!FitsDatumZeitText(wert))
        throw DataError("'" + zeile + "' ist kein gültiges Datum", datei.name(), datei.lineNumber(), zeile);
    return wert;
}

// Files up to version "2.0" hold date-times as numbers.
TDateTime zeitLesen(TextFileReader& datei, const std::string& version) {
    if (version <= "2.0")
        return datumZeitZahl(datei, datei.readLine());
    return datumZeit(datei, datei.readLine());
}

// A Single of the file. A number beyond its range would become infinity, which the writer cannot write
// back as a number.
float einfacheZahlLesen(TextFileReader& datei) {
    const std::string zeile = datei.readLine();
    const double wert = datei.toFloat(zeile);
    if (!(std::fabs(wert) <= std::numeric_limits<float>::max()))
        throw DataError("'" + zeile + "' ist kein gültiger Gleitkommawert", datei.name(), datei.lineNumber(),
                        zeile);
    return static_cast<float>(wert);
}

// The energy supply is held as a Single; beyond 2^24 it would no longer be the whole number written back.
constexpr std::int32_t kMaxVorrat = 1 << 24;

// Lines that end a list of the file; a field written as one would end the list when read back.
void keineMarke(const std::string& feld, const char* marke) {
    if (feld == marke)
        throw DataError("'" + feld + "' kann in der Zug-Datei nicht gespeichert werden", {}, 0, feld);
}

void kopfLesen(TextFileReader& datei, TZug& zug, bool& lokIstLetzter) {
    zug.Version = datei.readLine();
    zug.Zugnummer = datei.readLine();
    zug.Gattung = datei.readLine();
    zug.Bremse1.Bremsstellung = bremsstellungAusName(datei.readLine());
    std::string zeile = datei.readLine();
    lokIstLetzter = zeile == "0";
    zug.Lok->Gedreht = false;
    if (zeile != "#") {
        zeile = datei.readLine();
        zug.Lok->Gedreht = zeile == "-1";
    }
    datei.skipTo("#", zeile);

    const std::int32_t n = datei.readInt();
    const float x = einfacheZahlLesen(datei);
    if (zug.Version > "2.2") {
        zug.VmaxGrenze = n;
        zug.MaxBeschleunigung = x;
    } else {
        zug.VmaxGrenze = 0;
        zug.MaxBeschleunigung = 0.5f;
    }
    // Old files gave the brake position as the number of a brake table.
    if (zug.Version < "2") {
        if (n > 25)
            zug.Bremse1.Bremsstellung = kBremsstellungG;
        else if (n < 7)
            zug.Bremse1.Bremsstellung = kBremsstellungR;
    }
    zug.Bremse2.Bremsstellung = zug.Bremse1.Bremsstellung;
}

void betriebsdatenLesen(TextFileReader& datei, TZug& zug, bool& tuerSystemGelesen) {
    zug.Prioritaet = datei.readInt();
    zug.Einsatz = datei.readInt();
    // A limited supply is written with a minus in front, also when it is 0.
    const std::string energie = datei.readLine();
    zug.Vorrat = static_cast<float>(std::abs(datei.toInt(energie, -kMaxVorrat, kMaxVorrat)));
    const std::size_t zeichen = energie.find_first_not_of(' ');
    zug.TreibstoffLeer = zeichen != std::string::npos && energie[zeichen] == '-';
    datei.readLine();
    datei.readLine();
    zug.Reisezug = datei.readLine() == "Reisezug";

    zug.Halt.HaltepunktBekannt = false;
    zug.Halt.PlanhaltAktiv = false;
    zug.Betriebsende.EntfernenMarkiert = false;
    zug.Bewegung.FahrwegAnforderung = false;
    zug.Bewegung.HaltekraftFehlt = false;
    zug.Bewegung.Augpunkt = {};
    zug.Bewegung.Querneigung = 0;
    zug.Bewegung.Neigung = 0;
    zug.Bewegung.Kurs = 0;
    zug.Bewegung.Geschwindigkeit = 0;
    zug.Bewegung.Beschleunigung = 0;
    zug.Bewegung.ErlaubteGeschwindigkeit = 0;
    zug.Bewegung.StreckenVmax = 0;
    zug.Bewegung.GefahreneMeter = 0;
    zug.Fahrweg.AufloesungsElement = nullptr;
    zug.Zuglauf.clear();

    std::string zeile = datei.readLine();
    tuerSystemGelesen = false;
    if (zeile != "#") {
        zug.Zuglauf = zeile;
        zeile = datei.readLine();
        if (zeile != "#") {
            zug.TuerSystem = TuerSystemAusName(zeile);
            tuerSystemGelesen = true;
        }
    }
    datei.skipTo("#", zeile);
    for (int i = 0; i < 5; ++i)
        datei.skipTo("#", datei.readLine());
}

void fahrplanLesen(TextFileReader& datei, TZug& zug) {
    const std::string& version = zug.Version;
    const bool mitAktionen = version >= "2.2";
    const std::string ende = mitAktionen ? "#IF" : "#";
    for (std::string zeile = datei.readLine(); zeile != ende; zeile = datei.readLine()) {
        // The train is saved in the current version, where this name would end the timetable.
        if (zeile == "#IF")
            throw DataError("'" + zeile + "' ist kein gültiger Bahnhof", datei.name(), datei.lineNumber(),
                            zeile);
        TFahrplanEintrag& eintrag = zug.Fahrplan.emplace_back();
        eintrag.Bahnhof = zeile;
        eintrag.Ankunft = zeitLesen(datei, version);
        eintrag.Abfahrt = zeitLesen(datei, version);
        for (zeile = datei.readLine(); zeile != "#"; zeile = datei.readLine())
            eintrag.Gleise.push_back(zeile);
        if (mitAktionen) {
            for (zeile = datei.readLine(); zeile != "#"; zeile = datei.readLine()) {
                TSpezialaktion aktion;
                aktion.Art = static_cast<std::uint8_t>(datei.toInt(zeile));
                aktion.Nummer = datei.readInt();
                aktion.Datei = datei.readLine();
                if (!eintrag.Aktionen)
                    eintrag.Aktionen.emplace();
                eintrag.Aktionen->push_back(std::move(aktion));
            }
            datei.skipTo("#", datei.readLine());
        }
    }
    zug.Halt.AktFahrplanZeile = -1;
    zug.Halt.HaltZeile = 0;
    datei.skipTo("#", datei.readLine());
}

void fahrzeugeLesen(TextFileReader& datei, TZug& zug, scene::Frame* Elternrahmen) {
    for (std::size_t position = 0; !datei.atEnd(); ++position) {
        const std::string name = datei.readLine();
        bool gedreht = false;
        if (zug.Version >= "2.2") {
            const std::string zeile = datei.readLine();
            gedreht = zeile == "1";
            datei.skipTo("#", zeile);
        }
        const std::size_t vorher = zug.Waggons.size();
        const std::string baureihe =
            zug.FahrzeugEinfuegen(static_cast<std::int32_t>(vorher) + 1, name, gedreht,
                                  ModellOrt(Elternrahmen, false, datei.atEnd()));
        if (zug.Waggons.size() == vorher)
            zug.FehlendeFahrzeuge.push_back({position, name, gedreht});
        if (!baureihe.empty())
            zug.Baureihen += zug.Baureihen == "*" ? baureihe : "+" + baureihe;
    }
    zug.PZBZugdatenSetzen();
}

// The PZB category line by the protection system; none for a category the system does not offer.
std::optional<std::string> pzbZeile(TPZBTyp pzbTyp, std::int32_t zugart) {
    struct Kategorie {
        std::int32_t zugart;
        const char* zeile;
    };
    static const std::map<std::int32_t, const char*> pz80 = {
        {160, "16"}, {150, "15"}, {140, "14"}, {130, "13"}, {120, "12"}, {110, "11"},
        {100, "10"}, {90, "09"},  {80, "08"},  {70, "07"},  {60, "06"}};
    auto suchen = [zugart](std::initializer_list<Kategorie> kategorien) -> std::optional<std::string> {
        for (const Kategorie& k : kategorien)
            if (k.zugart == zugart)
                return k.zeile;
        return std::nullopt;
    };
    switch (pzbTyp) {
    case TPZBTyp::IndusiH54:
        return IntToStr(zugart);
    case TPZBTyp::IndusiI54:
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::LZB80:
        return suchen({{95, "O"}, {75, "M"}, {60, "U"}});
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80R:
        return suchen({{85, "O"}, {70, "M"}, {55, "U"}});
    case TPZBTyp::PZ80:
        if (const auto it = pz80.find(zugart); it != pz80.end())
            return it->second;
        return std::nullopt;
    case TPZBTyp::Ohne:
    case TPZBTyp::Signum:
        break;
    }
    return std::nullopt;
}

// A Single as the shortest text that reads back as the same Single: "0,8", not the digits of its binary
// value.
std::string einfacheZahl(float wert) {
    std::string text;
    for (int stellen = 7; stellen <= 9; ++stellen) {
        text = FloatToStrF(wert, FloatFormat::General, stellen, 0);
        double gelesen = 0;
        if (TryStrToFloat(text, gelesen) && static_cast<float>(gelesen) == wert)
            break;
    }
    return text;
}

// Train files lie in the route folder; a name with a folder part would let a timetable or a train list
// make the program write elsewhere.
std::filesystem::path zugDateiZumSchreiben(const std::string& name) {
    const bool ohneOrdner =
        !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
    if (ohneOrdner) {
        const TSimulation& simulation = Simulation();
        if (auto pfad = simulation.Programmverzeichnis.streckendateiZumSchreiben(
                simulation.Streckenverzeichnis, name))
            return *pfad;
    }
    throw DataError("Die Zug-Datei " + name + " liegt nicht im Ordner der Strecke", name);
}

// The name part of a cleaned file name.
std::string nurName(const std::string& name) {
    const std::size_t trenner = name.find_last_of("\\/:");
    return trenner == std::string::npos ? name : name.substr(trenner + 1);
}

} // namespace

bool TZug::LadeZug(const std::string& Datei, scene::Frame* Elternrahmen) {
    Dateiname = Datei;
    Initialisieren();
    Lok = std::make_unique<TLok>();
    Waggons.clear();
    FehlendeFahrzeuge.clear();
    Fahrplan.clear();

    const auto pfad = Simulation().Programmverzeichnis.streckendatei(Simulation().Streckenverzeichnis, Datei);
    if (!pfad || !std::filesystem::is_regular_file(*pfad)) {
        meldung("Fehler: Zug-Datei " + Datei + " nicht gefunden - Zug wird nicht aufgestellt!",
                MessageIcon::Error);
        return false;
    }
    Dateidatumsformat datumsformat;
    TextFileReader datei(*pfad);
    bool lokIstLetzter = false;
    kopfLesen(datei, *this, lokIstLetzter);

    Lok->Dateiname = datei.readLine();
    const bool lokGelesen = Lok->LadeLok(Simulation().Programmverzeichnis, Lok->Dateiname,
                                         ModellOrt(Elternrahmen, true, lokIstLetzter), Lok->Gedreht);
    bool tuerSystemGelesen = false;
    if (lokGelesen) {
        Baureihen = Lok->Leistung != 0 ? Lok->Baureihe : "*";
        PZBZeile = datei.readLine();
        datei.skipTo("#IF", PZBZeile);
        betriebsdatenLesen(datei, *this, tuerSystemGelesen);
        fahrplanLesen(datei, *this);
        fahrzeugeLesen(datei, *this, Elternrahmen);
    }

    Vmax = VmaxBerechnen();
    Masse = MasseBerechnen();
    Laenge = LaengeBerechnen();
    TraktionSummieren();
    BremsgewichteBerechnen(true);
    Fahrweg.ZielBlockname.clear();
    Fahrweg.ZielGleis.clear();
    Widerstandsflaeche = WiderstandsflaecheBerechnen();
    if (!tuerSystemGelesen)
        TuersystemErmitteln();
    // Every loaded train is driven by the system until the user takes it over.
    Lok->Bedienung.Autopilot = true;
    Lok->Antrieb.Energieverbrauch = 0;
    return lokGelesen;
}

void TZug::SpeichereZug(const std::string& Datei) const {
    keineMarke(Zuglauf, "#");
    for (const TFahrplanEintrag& eintrag : Fahrplan) {
        keineMarke(eintrag.Bahnhof, "#IF");
        for (const std::string& gleis : eintrag.Gleise)
            keineMarke(gleis, "#");
    }
    Dateidatumsformat datumsformat;
    TextFileWriter datei(zugDateiZumSchreiben(DateinameBereinigen(Datei)));

    // Vehicles whose files were missing when the train was read go back to their places.
    std::vector<std::pair<std::string, bool>> fahrzeuge;
    std::size_t w = 0;
    std::size_t f = 0;
    while (w < Waggons.size() || f < FehlendeFahrzeuge.size()) {
        if (f < FehlendeFahrzeuge.size() &&
            (FehlendeFahrzeuge[f].Position <= fahrzeuge.size() || w == Waggons.size())) {
            fahrzeuge.emplace_back(FehlendeFahrzeuge[f].Dateiname, FehlendeFahrzeuge[f].Gedreht);
            ++f;
        } else {
            fahrzeuge.emplace_back(Waggons[w]->Dateiname, Waggons[w]->Gedreht);
            ++w;
        }
    }

    datei.writeLine("2.3");
    datei.writeLine(Zugnummer);
    datei.writeLine(Gattung);
    datei.writeLine(
        Bremse1.Bremsstellung < std::size(kBremsstellungen) ? kBremsstellungen[Bremse1.Bremsstellung] : "G");
    datei.writeInt(static_cast<std::int64_t>(fahrzeuge.size()));
    datei.writeLine(Lok->Gedreht ? "-1" : "0");
    datei.writeLine("#");
    datei.writeInt(VmaxGrenze);
    datei.writeLine(einfacheZahl(MaxBeschleunigung));
    datei.writeLine(Lok->Dateiname);
    if (const auto zeile = pzbZeile(Lok->PZBTyp, Sicherung.PZBZugart))
        datei.writeLine(*zeile);
    datei.writeLine("#IF");

    datei.writeInt(Prioritaet);
    datei.writeInt(Einsatz);
    datei.writeLine((TreibstoffLeer ? "-" : "") + IntToStr(Round(Vorrat)));
    datei.writeLine("0");
    datei.writeLine("0");
    datei.writeLine(Reisezug ? "Reisezug" : "Güterzug");
    datei.writeLine(Zuglauf);
    datei.writeLine(TuerSystemName(TuerSystem));
    for (int i = 0; i < 6; ++i)
        datei.writeLine("#");

    for (const TFahrplanEintrag& eintrag : Fahrplan) {
        datei.writeLine(eintrag.Bahnhof);
        datei.writeLine(DatumZeitText(eintrag.Ankunft));
        datei.writeLine(DatumZeitText(eintrag.Abfahrt));
        for (const std::string& gleis : eintrag.Gleise)
            datei.writeLine(gleis);
        datei.writeLine("#");
        if (eintrag.Aktionen) {
            for (const TSpezialaktion& aktion : *eintrag.Aktionen) {
                datei.writeInt(aktion.Art);
                datei.writeInt(aktion.Nummer);
                datei.writeLine(aktion.Datei);
            }
        }
        datei.writeLine("#");
        datei.writeLine("#");
    }
    datei.writeLine("#IF");
    datei.writeLine("#");
    for (const auto& [name, gedreht] : fahrzeuge) {
        datei.writeLine(name);
        datei.writeLine(gedreht ? "1" : "0");
        datei.writeLine("#");
    }
    datei.commit();
}

void TZuege::FahrplanDateiLesen(const std::filesystem::path& Datei, scene::Frame* Elternrahmen) {
    Dateidatumsformat datumsformat;
    TextFileReader datei(Datei);
    const std::string version = datei.readLine();
    const std::string anfang = datei.readLine();
    // Old files, and some "2.1" files, hold the start as a date-time number.
    const bool alsZahl = version <= "2.0" || (version == "2.1" && anfang.find(',') != std::string::npos);
    Anfangszeit = alsZahl ? datumZeitZahl(datei, anfang) : datumZeit(datei, anfang);
    while (!datei.atEnd()) {
        const std::string name = datei.readLine();
        auto zug = std::make_unique<TZug>();
        if (zug->LadeZug(name, Elternrahmen))
            Liste.push_back(std::move(zug));
    }
}

void TZuege::FahrplanDateiSchreiben(const std::filesystem::path& Datei) {
    Dateidatumsformat datumsformat;
    const std::filesystem::path ort = Datei.is_relative() ? Simulation().Streckenverzeichnis / Datei : Datei;
    const std::string fahrplanName = DateinameBereinigen(ort.filename().string());
    const std::filesystem::path fahrplanDatei = ort.parent_path() / fahrplanName;

    // Every name is made before anything is written: two trains under one name would overwrite each other
    // and the timetable would list the survivor twice.
    std::vector<std::string> namen;
    std::map<std::string, const TZug*> vergeben;
    for (const auto& zug : Liste) {
        std::string name = nurName(
            DateinameBereinigen(OhneEndung(fahrplanName) + "_" + zug->Gattung + zug->Zugnummer + ".zug"));
        const auto [eintrag, neu] = vergeben.emplace(PathResolver::foldCase(name), zug.get());
        if (!neu)
            throw DataError("Die Züge " + eintrag->second->Gattung + " " + eintrag->second->Zugnummer +
                                " und " + zug->Gattung + " " + zug->Zugnummer +
                                " erhielten beide die Zug-Datei " + name +
                                " - bitte die Zugnummer eines der beiden ändern",
                            name);
        namen.push_back(std::move(name));
    }

    TextFileWriter datei(fahrplanDatei);
    datei.writeLine("2.3");
    datei.writeLine(DatumZeitText(Anfangszeit));
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        Liste[i]->SpeichereZug(namen[i]);
        // Later edits of the train go to the file the timetable now names.
        Liste[i]->Dateiname = namen[i];
        datei.writeLine(namen[i]);
    }
    datei.commit();
}

} // namespace tavo

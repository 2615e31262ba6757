/*
 * Builds the demo fleet's locomotive and wagon records and writes each one as a text file under
 * the program folder, one value per line. DemoLoks and DemoWaggons fill Lokdaten and Waggondaten
 * records. LokSchreiben and WaggonSchreiben then write each record through a Schreiber, whose last
 * step is fertig. A locomotive file is a fixed run of sections closed by "#IF" markers. Which
 * values appear depends on the drive type, train protection and vigilance device, so the order of
 * the writes is the file format.
 */
#include "Fahrzeuge.h"

#include "Klaenge.h"
#include "Modelle.h"

#include "platform/Conversions.h"
#include "platform/TextFile.h"

#include <stdexcept>

namespace tavo::demo {

namespace {

// Both time stamps of the files: 15 January 2024.
constexpr int Zeitstempel = 45306;

// Every double in the files goes through FloatToStr here, so all of them share one formatting.
std::string zahl(double wert) {
    return FloatToStr(wert);
}

// Each operator<< turns its value into text and writes it as its own line, returning the writer so
// values chain. fertig is the only member that calls commit.
class Schreiber {
public:
    explicit Schreiber(const std::filesystem::path& pfad) : datei_(pfad) {}
    Schreiber& operator<<(const std::string& zeile) {
        datei_.writeLine(zeile);
        return *this;
    }
    Schreiber& operator<<(const char* zeile) { return *this << std::string(zeile); }
    // A literal 0 takes this overload and 0.0 takes the double one, so both can stand at the same
    // place in a file with different text.
    Schreiber& operator<<(int wert) { return *this << IntToStr(wert); }
    Schreiber& operator<<(double wert) { return *this << zahl(wert); }
    void fertig() { datei_.commit(); }

private:
    TextFileWriter datei_;
};

// The count of these markers decides which section each later value lands in; adding or dropping
// one shifts every following section.
const char* AbschnittEnde = "#IF";

} // namespace

// The drive type is checked before any folder or file is created, so an unknown antrieb throws
// invalid_argument and leaves nothing behind.
void LokSchreiben(const Lokdaten& l, const std::filesystem::path& programm) {
    const bool elektrisch = l.antrieb == "ElektrischDrehstrom";
    if (!elektrisch && l.antrieb != "Dieselhydraulisch")
        throw std::invalid_argument("Antrieb " + l.antrieb + " schreibt der Generator nicht");
    const std::filesystem::path pfad = Pfad(programm, l.datei);
    std::filesystem::create_directories(pfad.parent_path());
    Schreiber f(pfad);

    // Brakes.
    f << "2.3"
      << "Tavo-Demo" << l.beschreibung << "#"
      << "Lok" << l.widerstandsflaeche << l.fuehrerbremsventil << l.loesebauart << l.bremsgewichtP
      << l.kompressorleistung << l.hblVolumen << l.bremsgewichtG << l.bremsgewichtR << l.mgBremsgewicht
      << l.zusatzbremsventil << l.zusatzbremsdruckMax << "#" << AbschnittEnde;
    // The vehicle.
    const auto sound = [&](int slot) { return l.sounds[std::size_t(slot - 1)]; };
    // sound maps a 1-based slot to an array index, so slot 17 reads index 16; a slot outside 1 to
    // 30 would index outside the array.
    f << l.masse << l.laenge << l.vmax << sound(17) << 100 << "0" << l.umschaltgeschwindigkeit
      << l.afbBeschleunigung << 0.0 << 0.0 << 0.0 << "0";
    // Always six loop values, since soundSchleife is a fixed array of six.
    for (int schleife : l.soundSchleife)
        f << schleife;
    f << l.tuersystem << AbschnittEnde;
    // Sounds: slots 1 to 25, 26 and 27 to 30. The 17th is read and dropped and the 14th to 16th are
    // given again further on; they stand here all the same, as a reader of the file expects them.
    for (int slot = 1; slot <= 30; ++slot)
        f << sound(slot);
    f << AbschnittEnde;
    // Identity and train protection.
    f << Zeitstempel << Zeitstempel << l.baureihe << l.achsen << l.betriebsnummer << l.fuehrerstand << "-"
      << l.pzb;
    // The five extra protection values, including slot 16, are written only when a system is set.
    // E99_001 with "PZB90 (Version 1.6)" gets them; a record left at the default gets none.
    if (l.pzb != "- ohne PZB -")
        f << "-" << sound(16) << "-" << l.zub << 0;
    f << AbschnittEnde;
    // Traction: the first two sections, then the block of the traction type, eleven sections in all.
    f << "-"
      << "-" << l.antrieb << l.leistung << l.anfahrzugkraft << l.fahrschalter << l.fahrstufen << "-"
      << l.afbStufen << AbschnittEnde;
    f << l.aufschaltzeit << AbschnittEnde;
    // Both branches close sections 3 to 8 and then the value section 9, so with the three markers
    // below the file keeps eleven traction sections either way. The electric branch leaves section
    // 3 empty, where the diesel branch writes its two engine speeds.
    if (elektrisch) {
        f << AbschnittEnde;
        // The step list has no fixed length: one value for E 99 and two for V 90.
        for (double stufe : l.stufenliste)
            f << stufe;
        f << AbschnittEnde;
        for (int i = 0; i < 4; ++i)
            f << AbschnittEnde;
        f << l.antriebsfaktor << l.nennspannung << l.ebremskraftMax << l.ebremsStufen << l.wirkungsgrad
          << l.maxStrom;
    } else {
        f << l.drehzahlLeerlauf << l.drehzahlMax << AbschnittEnde;
        for (double stufe : l.stufenliste)
            f << stufe;
        f << AbschnittEnde;
        for (int i = 0; i < 4; ++i)
            f << AbschnittEnde;
        // The diesel value section has no nominal voltage or maximum current and ends with
        // fuellstufe instead.
        f << l.antriebsfaktor << l.ebremskraftMax << l.ebremsStufen << l.wirkungsgrad << l.fuellstufe;
    }
    // These close value section 9 and leave sections 10 and 11 empty.
    for (int i = 0; i < 3; ++i)
        f << AbschnittEnde;
    // Adhesion, cab position and vigilance; horn; model; seven empty sections.
    f << l.reibungsmasse << l.haftwert << l.schleuderschutz << 0 << l.fuehrerstandX << l.fuehrerstandY
      << l.fuehrerstandZ << l.sifa;
    // Like protection, the vigilance sound (slot 15) and its two dashes are written only when a
    // device is set.
    if (l.sifa != "- ohne Sifa -")
        f << sound(15) << "-"
          << "-";
    f << AbschnittEnde;
    f << sound(14) << "-"
      << "-" << AbschnittEnde;
    f << l.modell << AbschnittEnde;
    // Seven empty sections end the file before fertig commits it.
    for (int i = 0; i < 7; ++i)
        f << AbschnittEnde;
    f.fertig();
}

// The wagon file is a single block separated by "#", with no "#IF" sections and no check of its
// values. klotzbremse becomes "1" or "0", and art is written as given.
void WaggonSchreiben(const Waggondaten& w, const std::filesystem::path& programm) {
    const std::filesystem::path pfad = Pfad(programm, w.datei);
    std::filesystem::create_directories(pfad.parent_path());
    Schreiber f(pfad);
    f << "2.3"
      << "Tavo-Demo"
      << "#" << w.art << w.widerstandsflaeche << w.loesebauart << w.bremsgewichtP << w.bremsgewichtG
      << w.bremsgewichtR << w.mgBremsgewicht << "#" << w.masse << w.vmax << 100 << (w.klotzbremse ? "1" : "0")
      << w.laenge << Zeitstempel << Zeitstempel << 0 << w.beschreibung << w.modell << w.tuersystem << "#";
    f.fertig();
}

// Nine locomotives in this order: four E 99, two V 90, two ET 25 and one ES 25. Each series is set
// up once as a base record and then passed to variante.
std::vector<Lokdaten> DemoLoks() {
    std::vector<Lokdaten> loks;

    // Electric locomotive, four of one series with different equipment.
    Lokdaten e99;
    e99.beschreibung = "Elektrolokomotive E 99, erfundene Daten";
    e99.widerstandsflaeche = 10;
    e99.bremsgewichtP = 65000;
    e99.bremsgewichtG = 45000;
    e99.bremsgewichtR = 85000;
    e99.masse = 84000;
    e99.laenge = 19.5;
    e99.vmax = 140;
    e99.umschaltgeschwindigkeit = 2.5;
    e99.baureihe = "E 99";
    e99.fuehrerstand = "Fuehrerstaende\\Demo\\E99.fst";
    e99.antrieb = "ElektrischDrehstrom";
    e99.leistung = 4200000;
    e99.anfahrzugkraft = 300000;
    e99.fahrstufen = 40;
    e99.afbStufen = 14;
    e99.stufenliste = {4.8};
    e99.ebremskraftMax = 150000;
    e99.ebremsStufen = 6;
    e99.reibungsmasse = 84000;
    e99.fuehrerstandX = -1.8;
    e99.fuehrerstandY = -0.6;
    e99.fuehrerstandZ = 3.1;
    e99.modell = Fahrzeugmodelle::E99;
    // The electric sound set is fetched once and reused for the ET 25 below.
    const Klangsatz elektrisch = ElektroKlaenge();
    e99.sounds = elektrisch.dateien;
    e99.soundSchleife = elektrisch.schleifen;

    // lok is taken by value, so each call changes a copy and the base stays unchanged. Variants
    // therefore never inherit one another's file, number, protection, ZUB, vigilance or door
    // system. Results go into loks, captured by reference.
    const auto variante = [&](Lokdaten lok, const std::string& datei, const std::string& nummer,
                              const std::string& pzb, const std::string& zub, const std::string& sifa,
                              const std::string& tuer) {
        lok.datei = datei;
        lok.betriebsnummer = nummer;
        lok.pzb = pzb;
        lok.zub = zub;
        lok.sifa = sifa;
        lok.tuersystem = tuer;
        loks.push_back(lok);
    };
    variante(e99, Fahrzeugdateien::E99_001, "E 99 001", "PZB90 (Version 1.6)", "- ohne ZUB -", "Sifa86",
             "TB0");
    variante(e99, Fahrzeugdateien::E99_002, "E 99 002", "LZB80 / I80", "ZUB122", "Sifa86", "TB0");
    variante(e99, Fahrzeugdateien::E99_003, "E 99 003", "PZ80R", "- ohne ZUB -", "Zeit-Weg-Sifa",
             "- ohne Schließsystem -");
    variante(e99, Fahrzeugdateien::E99_004, "E 99 004", "Indusi I54", "- ohne ZUB -", "Zeit-Zeit-Sifa",
             "TB0");

    // Diesel-hydraulic locomotive with a centre cab.
    Lokdaten v90;
    v90.beschreibung = "Diesellokomotive V 90, erfundene Daten";
    v90.widerstandsflaeche = 9;
    v90.bremsgewichtP = 60000;
    v90.bremsgewichtG = 42000;
    v90.bremsgewichtR = 70000;
    v90.masse = 80000;
    v90.laenge = 14.3;
    v90.vmax = 80;
    v90.baureihe = "V 90";
    v90.fuehrerstand = "Fuehrerstaende\\Demo\\V90.fst";
    v90.antrieb = "Dieselhydraulisch";
    v90.leistung = 800000;
    v90.anfahrzugkraft = 230000;
    v90.fahrstufen = 15;
    v90.drehzahlLeerlauf = 600;
    v90.drehzahlMax = 1500;
    v90.stufenliste = {35, 80};
    v90.wirkungsgrad = 0.85;
    v90.reibungsmasse = 80000;
    v90.haftwert = 0.3;
    v90.schleuderschutz = "Motordrosselung";
    v90.fuehrerstandX = -6.3;
    v90.fuehrerstandY = -0.6;
    v90.fuehrerstandZ = 3.3;
    v90.modell = Fahrzeugmodelle::V90;
    const Klangsatz diesel = DieselKlaenge();
    v90.sounds = diesel.dateien;
    v90.soundSchleife = diesel.schleifen;
    variante(v90, Fahrzeugdateien::V90_001, "V 90 001", "Indusi I60", "- ohne ZUB -", "Zeit-Zeit-Sifa",
             "- ohne Schließsystem -");
    variante(v90, Fahrzeugdateien::V90_002, "V 90 002", "Indusi H54", "- ohne ZUB -", "Zeit-Zeit-Sifa",
             "- ohne Schließsystem -");

    // Multiple unit: a powered end car, a trailer and a control car.
    Lokdaten et25;
    et25.beschreibung = "Elektrotriebwagen ET 25, Triebkopf, erfundene Daten";
    et25.widerstandsflaeche = 8;
    et25.bremsgewichtP = 70000;
    et25.bremsgewichtG = 50000;
    et25.bremsgewichtR = 85000;
    et25.masse = 58000;
    et25.laenge = 22;
    et25.vmax = 140;
    et25.afbBeschleunigung = 0.75;
    et25.umschaltgeschwindigkeit = 2;
    et25.baureihe = "ET 25";
    et25.fuehrerstand = "Fuehrerstaende\\Demo\\ET25.fst";
    et25.antrieb = "ElektrischDrehstrom";
    et25.leistung = 1600000;
    et25.anfahrzugkraft = 180000;
    et25.fahrschalter = "Zugkraft";
    et25.fahrstufen = 10;
    et25.afbStufen = 14;
    et25.stufenliste = {5.2};
    et25.ebremskraftMax = 90000;
    et25.ebremsStufen = 5;
    et25.reibungsmasse = 58000;
    et25.fuehrerstandX = -1.2;
    et25.fuehrerstandY = -0.5;
    et25.fuehrerstandZ = 2.9;
    et25.modell = Fahrzeugmodelle::ET25;
    et25.sounds = elektrisch.dateien;
    et25.soundSchleife = elektrisch.schleifen;
    variante(et25, Fahrzeugdateien::ET25_001, "ET 25 001", "PZ80", "- ohne ZUB -", "Sifa86",
             "Selbstabfertigung");
    variante(et25, Fahrzeugdateien::ET25_002, "ET 25 002", "SBB-Signum", "- ohne ZUB -", "Zeit-Weg-Sifa",
             "ICE");

    // The control car copies the ET 25 base with its electric drive, "Zugkraft" controller and
    // sounds. It sets power, tractive and electric braking force and adhesion mass to zero, so it
    // is written in the electric layout with zero traction.
    Lokdaten es25 = et25;
    es25.beschreibung = "Steuerwagen ES 25, erfundene Daten";
    es25.masse = 42000;
    es25.bremsgewichtP = 55000;
    es25.bremsgewichtG = 40000;
    es25.bremsgewichtR = 65000;
    es25.baureihe = "ES 25";
    es25.leistung = 0;
    es25.anfahrzugkraft = 0;
    es25.ebremskraftMax = 0;
    es25.ebremsStufen = 0;
    es25.reibungsmasse = 0;
    es25.modell = Fahrzeugmodelle::ES25;
    variante(es25, Fahrzeugdateien::ES25, "ES 25 001", "PZB90 (Version 1.5)", "- ohne ZUB -", "Sifa86",
             "Selbstabfertigung");
    return loks;
}

// The braces follow the field order of Waggondaten: file, kind, drag area, release type, P, G, R
// and mg brake weights, mass, top speed, block brake, length, description, model, door system. EB
// 25, for example, has 38000 mass, 140 top speed and false, so its file holds "0" for the block
// brake.
std::vector<Waggondaten> DemoWaggons() {
    std::vector<Waggondaten> w;
    w.push_back({Fahrzeugdateien::EB25, "Reisezugwagen", 1.2, "Mehrloesig HBL-Anschluss", 52000, 38000, 60000,
                 0, 38000, 140, false, 22, "Mittelwagen EB 25", Fahrzeugmodelle::EB25, "Selbstabfertigung"});
    w.push_back({Fahrzeugdateien::ABm, "Reisezugwagen", 1.5, "Mehrloesig HBL-Anschluss", 42000, 30000, 60000,
                 0, 44000, 160, true, 26.4, "Reisezugwagen 1./2. Klasse ABm", Fahrzeugmodelle::ABm, "TB0"});
    w.push_back({Fahrzeugdateien::Bm, "Reisezugwagen", 1.5, "Mehrloesig HBL-Anschluss", 42000, 30000, 60000,
                 0, 41000, 160, true, 26.4, "Reisezugwagen 2. Klasse Bm", Fahrzeugmodelle::Bm, "TB0"});
    w.push_back({Fahrzeugdateien::Eaos, "Güterwagen", 2.0, "Einloesig", 58000, 58000, 58000, 0, 80000, 100,
                 true, 14.0, "Offener Güterwagen Eaos, beladen", Fahrzeugmodelle::Eaos,
                 "- ohne Schließsystem -"});
    w.push_back({Fahrzeugdateien::Zacns, "Güterwagen", 2.0, "Einloesig", 60000, 60000, 60000, 0, 90000, 100,
                 true, 16.3, "Kesselwagen Zacns, beladen", Fahrzeugmodelle::Zacns, "- ohne Schließsystem -"});
    return w;
}

} // namespace tavo::demo

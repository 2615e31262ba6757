// The cab panel of each demo locomotive bound to a train whose values are extreme, painted frame by frame:
// the input's bytes become the values the panel reads of the train (speeds, pressures, forces, notches,
// protection states), each either one of the values a step gone wrong can leave (not a number, infinite,
// the ends of a Single's range) or the bytes' own. Whatever the train shows, the painting ends without a
// sanitizer's report, and once the train's values are sound again every needle stands at a number.

#include "Anwendung.h"
#include "Fuzzumgebung.h"

#include "driving/cab/FuehrerstandBild.h"
#include "model/train/FuehrerstandsZug.h"
#include "model/train/Zug.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace tavo;

namespace {

// The input read as values; a zero byte, and an input used up, read as zeros.
class Werte {
public:
    explicit Werte(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t byte() {
        if (bytes_.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    bool schalter() { return byte() % 2 == 1; }
    float gleit() {
        constexpr float kGross = std::numeric_limits<float>::max();
        static constexpr float kExtreme[] = {0,
                                             std::numeric_limits<float>::quiet_NaN(),
                                             std::numeric_limits<float>::infinity(),
                                             -std::numeric_limits<float>::infinity(),
                                             kGross,
                                             -kGross,
                                             std::numeric_limits<float>::denorm_min(),
                                             1e9f,
                                             -1e9f,
                                             2147483648.0f,
                                             -2147483904.0f,
                                             -0.0f,
                                             1,
                                             -1};
        const std::uint8_t wahl = byte();
        if (wahl < std::size(kExtreme))
            return kExtreme[wahl];
        return roh<float>();
    }
    std::int32_t ganz() {
        static constexpr std::int32_t kExtreme[] = {
            0,      std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), -1, 1,
            1 << 30};
        const std::uint8_t wahl = byte();
        if (wahl < std::size(kExtreme))
            return kExtreme[wahl];
        return roh<std::int32_t>();
    }
    template <typename Aufzaehlung> Aufzaehlung aus(int anzahl) {
        return static_cast<Aufzaehlung>(byte() % anzahl);
    }

private:
    template <typename T> T roh() {
        std::array<char, sizeof(T)> b{};
        for (char& c : b)
            c = static_cast<char>(byte());
        T wert;
        std::memcpy(&wert, b.data(), sizeof(T));
        return wert;
    }

    std::string_view bytes_;
};

// Everything the panel reads of the train, from the input; the locomotive's file values stay as read.
void befuellen(TZug& zug, Werte& w) {
    TLok& L = *zug.Lok;
    L.Vmax = w.ganz();
    L.Achsen = w.ganz();
    L.AFBStufen = w.ganz();
    L.EBremsStufen = w.ganz();
    L.Fuellstufe = w.byte();
    L.Nennspannung = w.ganz();
    L.ZusatzbremsdruckMax = w.gleit();
    L.Klotzbremse = w.schalter();
    L.PZBTyp = w.aus<TPZBTyp>(11);
    L.ZUBTyp = w.aus<TZUBTyp>(2);
    L.Bremsen.Zusatzbremsdruck = w.gleit();

    TLokBedienung& b = L.Bedienung;
    b.Fahrstufe = w.ganz();
    b.FahrstufeSoll = w.ganz();
    b.EBremsStufe = w.ganz();
    b.AFBStufe = w.ganz();
    b.AFBSollgeschwindigkeit = w.gleit();
    b.AFBAn = w.schalter();
    b.Fahrtrichtung = w.byte();
    b.Hauptschalter = w.schalter();
    b.MgBremseManuell = w.schalter();
    b.Pfeife = w.schalter();
    b.Sanden = w.schalter();
    b.Glocke = w.schalter();
    b.Luefter = w.schalter();
    b.SchleuderschutzbremseAktiv = w.schalter();

    TLokAntrieb& a = L.Antrieb;
    a.Strom = w.ganz();
    a.Spannung = w.ganz();
    a.Motordrehzahl = w.gleit();
    a.FahrstufeWirksam = w.gleit();
    a.FahrstufeWirksamGanz = w.ganz();
    a.Schleudern = w.schalter();
    a.DieselmotorAn = w.schalter();

    TZugSicherung& s = zug.Sicherung;
    s.PZBZugart = w.ganz();
    s.LZBAktiv = w.schalter();
    s.ZUBAktiv = w.schalter();
    s.LZBSollgeschw = w.gleit();
    s.LZBEndeAbstand = w.gleit();
    s.LZBEndeQuittierFrist = w.gleit();
    s.PZBMelderBis = w.gleit();
    for (bool* schalter :
         {&s.PZB500HzMelder, &s.PZB1000HzMelder, &s.PZBBefehlGedrueckt, &s.PZBWachsamGedrueckt,
          &s.PZBFreiGedrueckt, &s.PZBBefehlMelder, &s.PZB1000HzBeeinflusst, &s.PZBBremsungErkannt,
          &s.Ueberwachungswarnung, &s.Ueberwachungsbremsung, &s.SifaLicht, &s.SifaGedrueckt})
        *schalter = w.schalter();

    zug.Bremsen.HLLDruck = w.gleit();
    zug.Bremsen.HBLDruck = w.gleit();
    zug.Bremsen.ElektrischeBremskraft = w.gleit();
    zug.Bremsen.Gleiten = w.schalter();
    zug.Bremsen.MgBremseAn = w.schalter();
    zug.Bremse1.Bremsstellung = w.byte();
    for (TFahrzeugBremse* gruppe : {&zug.Bremse1, &zug.Bremse2}) {
        gruppe->Zylinderdruck = w.gleit();
        gruppe->Vorratsdruck = w.gleit();
    }

    zug.Bewegung.Geschwindigkeit = w.gleit();
    zug.Bewegung.ErlaubteGeschwindigkeit = w.ganz();
    zug.Vorschau.Zielgeschwindigkeit = w.ganz();
    zug.Vorschau.Zielentfernung = w.gleit();
    zug.Vorschau.LZBZielgeschwindigkeit = w.ganz();
    zug.Vorschau.LZBBremsWarnung = w.schalter();
    zug.Vorschau.LZBVorWarnung = w.schalter();
    zug.Halt.Tuerzustand = w.aus<TTuerzustand>(9);
    zug.Halt.TuerFreigabe = w.schalter();
    zug.Betriebsende.ZwangsbremsungAktiv = w.schalter();
    zug.Betriebsende.ZwangsbremsungArt = w.aus<TZwangsbremsungArt>(4);
    zug.Antrieb.Zugkraft = w.gleit();
    zug.LeistungsanteilLok = w.gleit();
    zug.ElBremsanteilLok = w.gleit();
    zug.LZBVorschau = w.ganz();
    zug.TuerSystem = w.aus<TTuerSystem>(4);
}

// A frame as the frame loop hands it on; the clock keeps to the dates a timetable can hold.
Fuehrerstandstakt takt(Werte& w) {
    Fuehrerstandstakt t;
    t.Blinktakt = w.schalter();
    t.Schrittweite = w.gleit();
    t.TraegeZeiger = w.schalter();
    t.Zeit = 45306 + w.byte() / 256.0;
    t.Uhrzeittext = "06:00:00";
    return t;
}

TZug& zugMitLok(std::uint8_t wahl) {
    static const char* const kLoks[] = {"Loks\\Demo\\E99_001.lok", "Loks\\Demo\\ET25_001.lok",
                                        "Loks\\Demo\\V90_001.lok"};
    static std::array<std::unique_ptr<TZug>, std::size(kLoks)> zuege;
    std::unique_ptr<TZug>& zug = zuege[wahl % std::size(kLoks)];
    if (!zug) {
        zug = std::make_unique<TZug>();
        zug->Lok->LadeLok(fuzz::programmordner(), kLoks[wahl % std::size(kLoks)], {}, false);
    }
    return *zug;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    fuzz::anwendung();
    Werte werte(fuzz::text(daten, groesse));
    TZug& zug = zugMitLok(werte.byte());
    befuellen(zug, werte);
    const TZugAlsFuehrerstandsZug sicht(zug);
    FuehrerstandBild bild(fuzz::programmordner());
    bild.Anordnen(640, 480);
    bild.ZugUebernehmen(sicht, true);
    for (int frame = 0; frame < 4; ++frame) {
        bild.Bild(takt(werte));
        befuellen(zug, werte);
    }
    // The train's values sound again: a few frames bring every needle back to a number.
    Werte null({});
    for (int frame = 0; frame < 4; ++frame) {
        befuellen(zug, null);
        bild.Bild(takt(null));
    }
    for (const auto& instrument : bild.fuehrerstand().Stand().Instrumente)
        fuzz::pruefen(std::isfinite(instrument->Position1) && std::isfinite(instrument->Position2) &&
                          std::isfinite(instrument->Position3),
                      "ein Zeiger steht nach Werten, die keine Zahl sind, nicht mehr auf einer Zahl");
    return 0;
}

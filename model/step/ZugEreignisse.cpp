// The event codes of track elements and signal aspects, and what a train does when its head leaves an
// element that carries one, or its rear does. Each code or range of codes has one handler in the tables
// below; a function that handles codes adds its rows here and leaves the train's step alone.

#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"

#include <span>

namespace tavo {

namespace {

using Ereignisbehandlung = void (*)(TZug& zug, std::int32_t Code);

struct Ereigniszeile {
    std::int32_t von;
    std::int32_t bis;
    Ereignisbehandlung behandlung;
};

constexpr std::uint8_t kPositionszeile = 0;
constexpr std::uint8_t kWeiterfahrtErstNachHalt = 7;
constexpr std::uint8_t kPfeiftafelMissachtet = 8;
constexpr std::uint8_t kZwangsbremsungSonstige = 3;
// A whistle board or a stop board counts as obeyed within this distance.
constexpr float kBeachtungsweg = 80; // m

void entgleisungsgeschwindigkeit(TZug& zug, std::int32_t Code) {
    if (zug.EntgleisungPruefen(static_cast<float>(Code)))
        zug.Unfall("Zu schnell: Entgleist!");
}

// The head asks at once for the route ahead, taking the first track and signal path that it can reach.
void fahrstrasseAnfordern(TZug& zug, std::int32_t) {
    zug.FahrstrasseAnfordern(true);
}

// The rear releases the route behind the train, except on an element with a main signal.
void fahrstrasseAufloesen(TZug& zug, std::int32_t) {
    if (zug.ElementHinten && !zug.ElementHinten->HatHauptsignal())
        zug.FahrstrasseHintenAufloesen();
}

void zielErreicht(TZug& zug, std::int32_t) {
    zug.Halt.ZielErreicht = true;
    zug.Entfernen();
}

void zwangshalt(TZug& zug, std::int32_t) {
    zug.Zwangsbremsung("Strecken-Ereignis Zwangshalt", kZwangsbremsungSonstige);
}

// A position line named after the station: the element's own name, else the block of the next main
// signal.
void ortAufzeichnen(TZug& zug, std::int32_t) {
    if (!zug.ElementVorn)
        return;
    const TStrElement& e = *zug.ElementVorn;
    if (!e.Betriebsstelle.empty() && e.Betriebsstelle != "#") {
        zug.FahrtenschreiberEintrag(e.Betriebsstelle, "", -1, kPositionszeile);
        return;
    }
    std::string gleis;
    std::string blockname;
    NaechstesHauptsignalName(*zug.ElementVorn, gleis, blockname);
    zug.FahrtenschreiberEintrag(blockname, "", -1, kPositionszeile);
}

void signalgeschwindigkeitGilt(TZug& zug, std::int32_t) {
    zug.Bewegung.SignalGeschwindigkeitGilt = true;
}

void pfeiftafel(TZug& zug, std::int32_t) {
    if (zug.Bewegung.WegSeitPfiff > kBeachtungsweg)
        zug.FahrtenschreiberEintrag("", "Pfeiftafel mißachtet", -1, kPfeiftafelMissachtet);
}

void haltVorWeiterfahrt(TZug& zug, std::int32_t) {
    if (zug.Bewegung.WegSeitHalt > kBeachtungsweg)
        zug.FahrtenschreiberEintrag("", "Weiterfahrt erst nach Halt erlaubt", -1, kWeiterfahrtErstNachHalt);
}

// ZUB speed allowances: the head raises the allowance, the rear lowers it again.
void zubZuschlagAnheben(TZug& zug, std::int32_t Code) {
    zug.Sicherung.ZUBZuschlagAnheben(Code - 4000);
}

void zubZuschlagSenken(TZug& zug, std::int32_t Code) {
    zug.Sicherung.ZUBZuschlagSenken(Code - 4000);
}

void zubZuschlagAufheben(TZug& zug, std::int32_t) {
    zug.Sicherung.ZUBZuschlagAufheben();
}

void zubBeginn(TZug& zug, std::int32_t) {
    zug.Sicherung.ZUBBeginnen();
}

void zubEnde(TZug& zug, std::int32_t) {
    zug.Sicherung.ZUBBeenden();
}

void zubSperre(TZug& zug, std::int32_t) {
    zug.Sicherung.ZUBSperren();
}

void magnet(TZug& zug, std::int32_t Code) {
    zug.PZBMagnet(Code);
}

// Speed-dependent magnets act as a 1000 Hz or 2000 Hz magnet above the speed their code gives.
void geschwindigkeitsmagnet1000Hz(TZug& zug, std::int32_t Code) {
    if (zug.Bewegung.Geschwindigkeit * 3.6 > Code - 1000)
        zug.PZBMagnet(1000);
}

void geschwindigkeitsmagnet2000Hz(TZug& zug, std::int32_t Code) {
    if (zug.Bewegung.Geschwindigkeit * 3.6 > Code - 2000)
        zug.PZBMagnet(2000);
}

void signum(TZug& zug, std::int32_t Code) {
    zug.SignumEreignis(Code);
}

void haltepunktSuchen(TZug& zug, std::int32_t) {
    zug.HaltepunktSuchen();
}

void betriebsstelleAufzeichnen(TZug& zug, std::int32_t) {
    zug.BetriebsstelleAufzeichnen();
}

void geschwindigkeitUebernehmen(TZug& zug, std::int32_t) {
    zug.GeschwindigkeitUebernehmen();
}

void planhaltPruefen(TZug& zug, std::int32_t) {
    zug.PlanhaltPruefen();
}

// A station element without a name of its own: the stop row may be one the train does not serve.
void fahrplanzeileWeiterschalten(TZug& zug, std::int32_t) {
    if (zug.ElementHinten && zug.ElementHinten->Betriebsstelle.empty())
        zug.FahrplanzeileWeiterschalten();
}

void lzbBeginn(TZug& zug, std::int32_t) {
    zug.Sicherung.LZBBeginnen();
}

// Ranges come first: a code that a range handles is not looked for again.
constexpr Ereigniszeile kKopfereignisse[] = {
    {2001, 2500, geschwindigkeitsmagnet2000Hz},
    {1001, 1500, geschwindigkeitsmagnet1000Hz},
    {1, 499, entgleisungsgeschwindigkeit},
    {4004, 4500, zubZuschlagAnheben},
    {500, 500, magnet},
    {1000, 1000, magnet},
    {2000, 2000, magnet},
    {3001, 3001, fahrstrasseAnfordern},
    {3003, 3003, zielErreicht},
    {3004, 3004, zwangshalt},
    {3006, 3006, ortAufzeichnen},
    {3007, 3007, haltepunktSuchen},
    {3008, 3008, betriebsstelleAufzeichnen},
    {3010, 3010, signalgeschwindigkeitGilt},
    {3011, 3011, pfeiftafel},
    {3023, 3023, haltVorWeiterfahrt},
    {3024, 3025, signum},
    {3035, 3035, geschwindigkeitUebernehmen},
    {4000, 4000, zubZuschlagAufheben},
    {4001, 4001, zubBeginn},
    {4002, 4002, zubEnde},
    {4003, 4003, zubSperre},
};

constexpr Ereigniszeile kSchlussereignisse[] = {
    {4004, 4500, zubZuschlagSenken},
    {3002, 3002, fahrstrasseAufloesen},
    {3005, 3005, geschwindigkeitUebernehmen},
    {3006, 3006, fahrplanzeileWeiterschalten},
    {3009, 3009, planhaltPruefen},
    {3012, 3012, lzbBeginn},
};

} // namespace

void TZug::StreckenEreignis(bool Kopf, std::uint16_t Code) {
    if (Code == 0)
        return;
    const std::span<const Ereigniszeile> tabelle = Kopf ? std::span<const Ereigniszeile>(kKopfereignisse)
                                                        : std::span<const Ereigniszeile>(kSchlussereignisse);
    for (const Ereigniszeile& zeile : tabelle) {
        if (zeile.von <= Code && Code <= zeile.bis) {
            zeile.behandlung(*this, Code);
            return;
        }
    }
}

} // namespace tavo

// What a train does when its head leaves an element that carries an event code, or its rear does. Each
// code or range of codes has one handler in the tables below; a function that handles codes names them in
// the codes' header, adds its rows here and leaves the train's step alone.

#include "model/train/Zug.h"

#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"

#include <span>

namespace tavo {

namespace {

using Ereignisbehandlung = void (*)(TZug& zug, std::int32_t Code);

struct Ereigniszeile {
    ereignis::Bereich codes;
    Ereignisbehandlung behandlung;
};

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
    zug.Zwangsbremsung("Strecken-Ereignis Zwangshalt", TZwangsbremsungArt::Sonstige);
}

// A position line named after the station: the element's own name, else the block of the next main
// signal.
void ortAufzeichnen(TZug& zug, std::int32_t) {
    if (!zug.ElementVorn)
        return;
    const TStrElement& e = *zug.ElementVorn;
    if (!e.Betriebsstelle.empty() && e.Betriebsstelle != "#") {
        zug.FahrtenschreiberEintrag(e.Betriebsstelle, "", -1, TFahrtenschreiberArt::Positionszeile);
        return;
    }
    std::string gleis;
    std::string blockname;
    NaechstesHauptsignalName(*zug.ElementVorn, gleis, blockname);
    zug.FahrtenschreiberEintrag(blockname, "", -1, TFahrtenschreiberArt::Positionszeile);
}

void signalgeschwindigkeitGilt(TZug& zug, std::int32_t) {
    zug.Bewegung.SignalGeschwindigkeitGilt = true;
}

void pfeiftafel(TZug& zug, std::int32_t) {
    if (zug.Bewegung.WegSeitPfiff > kBeachtungsweg)
        zug.FahrtenschreiberEintrag("", "Pfeiftafel mißachtet", -1,
                                    TFahrtenschreiberArt::PfeiftafelMissachtet);
}

void haltVorWeiterfahrt(TZug& zug, std::int32_t) {
    if (zug.Bewegung.WegSeitHalt > kBeachtungsweg)
        zug.FahrtenschreiberEintrag("", "Weiterfahrt erst nach Halt erlaubt", -1,
                                    TFahrtenschreiberArt::WeiterfahrtErstNachHalt);
}

// ZUB speed allowances: the head raises the allowance, the rear lowers it again.
void zubZuschlagAnheben(TZug& zug, std::int32_t Code) {
    zug.Sicherung.ZUBZuschlagAnheben(ereignis::zubZuschlag(Code));
}

void zubZuschlagSenken(TZug& zug, std::int32_t Code) {
    zug.Sicherung.ZUBZuschlagSenken(ereignis::zubZuschlag(Code));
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
    if (zug.Bewegung.Geschwindigkeit * 3.6 > ereignis::magnetgrenze(Code))
        zug.PZBMagnet(ereignis::Magnet1000Hz);
}

void geschwindigkeitsmagnet2000Hz(TZug& zug, std::int32_t Code) {
    if (zug.Bewegung.Geschwindigkeit * 3.6 > ereignis::magnetgrenze(Code))
        zug.PZBMagnet(ereignis::Magnet2000Hz);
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
    {ereignis::Geschwindigkeitsmagnet2000Hz, geschwindigkeitsmagnet2000Hz},
    {ereignis::Geschwindigkeitsmagnet1000Hz, geschwindigkeitsmagnet1000Hz},
    {ereignis::Entgleisung, entgleisungsgeschwindigkeit},
    {ereignis::ZUBZuschlag, zubZuschlagAnheben},
    {ereignis::Magnet500Hz, magnet},
    {ereignis::Magnet1000Hz, magnet},
    {ereignis::Magnet2000Hz, magnet},
    {ereignis::FahrstrasseAnfordern, fahrstrasseAnfordern},
    {ereignis::ZielErreicht, zielErreicht},
    {ereignis::Zwangshalt, zwangshalt},
    {ereignis::Ortsangabe, ortAufzeichnen},
    {ereignis::HaltepunktSuchen, haltepunktSuchen},
    {ereignis::BahnhofAnfang, betriebsstelleAufzeichnen},
    {ereignis::Signalgeschwindigkeit, signalgeschwindigkeitGilt},
    {ereignis::Pfeiftafel, pfeiftafel},
    {ereignis::HaltVorWeiterfahrt, haltVorWeiterfahrt},
    {{ereignis::SignumWarnung, ereignis::SignumHalt}, signum},
    {ereignis::StreckengeschwindigkeitVorn, geschwindigkeitUebernehmen},
    {ereignis::ZUBZuschlagAufheben, zubZuschlagAufheben},
    {ereignis::ZUBAnfang, zubBeginn},
    {ereignis::ZUBEnde, zubEnde},
    {ereignis::ZUBSperre, zubSperre},
};

constexpr Ereigniszeile kSchlussereignisse[] = {
    {ereignis::ZUBZuschlag, zubZuschlagSenken},
    {ereignis::FahrstrasseAufloesen, fahrstrasseAufloesen},
    {ereignis::StreckengeschwindigkeitHinten, geschwindigkeitUebernehmen},
    {ereignis::Ortsangabe, fahrplanzeileWeiterschalten},
    {ereignis::BahnhofEnde, planhaltPruefen},
    {ereignis::LZBAnfang, lzbBeginn},
};

} // namespace

void TZug::StreckenEreignis(bool Kopf, std::uint16_t Code) {
    if (Code == 0)
        return;
    const std::span<const Ereigniszeile> tabelle = Kopf ? std::span<const Ereigniszeile>(kKopfereignisse)
                                                        : std::span<const Ereigniszeile>(kSchlussereignisse);
    for (const Ereigniszeile& zeile : tabelle) {
        if (zeile.codes.enthaelt(Code)) {
            zeile.behandlung(*this, Code);
            return;
        }
    }
}

} // namespace tavo

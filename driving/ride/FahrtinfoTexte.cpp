/*
 * Turns the driven train's state into the finished strings for the journey-information window and
 * the information overlay. FahrtinfoTexteVon and SchummelTexteVon each read one TZug and return a
 * plain struct. The overlay's variant also takes a SchummelLage for what does not come from the
 * train. SpritFarbe maps the fuel gauge's position to a single $BBGGRR colour. The local helpers
 * handle the rounding, the fixed-point formatting and the door and stop texts.
 */
#include "driving/ride/FahrtinfoTexte.h"

#include "driving/cab/Fahrschalteranzeige.h"
#include "model/common/StrdOperationen.h"
#include "model/train/Zug.h"
#include "model/vehicles/Fahrzeug.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/Conversions.h"

#include <cmath>

namespace tavo {
namespace {

// Whole numbers to the nearest, halves to the even neighbour: the rounding mode the program runs in.
std::string gerundet(double x) {
    return IntToStr(static_cast<std::int64_t>(std::nearbyint(x)));
}

// Fixed-point text with the given precision, decimal count and decimal separator.
std::string fest(double x, int precision, int nachkomma, char trenner) {
    return FloatToStrF(x, FloatFormat::Fixed, precision, nachkomma, trenner);
}

std::optional<std::string> tuerText(TTuerzustand zustand) {
    switch (zustand) {
    case TTuerzustand::Freigegeben:
    case TTuerzustand::Geschlossen:
    case TTuerzustand::Abfahrbereit:
    case TTuerzustand::Verriegelt:
        // Four door states all read as closed; only the open, requested and closing states have
        // texts of their own.
        return "Türen: Zu";
    case TTuerzustand::Offen:
        return "Türen: Offen";
    case TTuerzustand::SchliessenAngefordert:
        return "Türen: Fahrgäste i.O.";
    case TTuerzustand::Schliessend:
        return "Türen: Schließen";
    // Each lasts a single step.
    case TTuerzustand::SchliessenAngekuendigt:
    case TTuerzustand::TB0Unterschritten:
        return std::nullopt;
    }
    return std::nullopt;
}

std::string naechsterReisehalt(const TZug& zug) {
    // Freight trains and other non-passenger trains get a fixed notice instead of a stop.
    if (!zug.Reisezug)
        return "Nur bei Reisezug möglich";
    const std::int32_t zeile = zug.Halt.HaltZeile;
    // A passenger train without rows has no stop to name.
    if (zeile < 0 || static_cast<std::size_t>(zeile) >= zug.Fahrplan.size())
        return {};
    const TFahrplanEintrag& halt = zug.Fahrplan[static_cast<std::size_t>(zeile)];
    // While a scheduled stop is active, only the station is named, without its arrival time or
    // distance.
    if (zug.Halt.PlanhaltAktiv)
        return "Planhalt in " + AnzeigeText(halt.Bahnhof);
    std::string text = AnzeigeText(halt.Bahnhof) + " an " + TimeToStr(halt.Ankunft);
    // The distance is added only while it is positive, e.g. 347.6 gives "… in 348 m".
    if (zug.Halt.HaltepunktAbstand > 0)
        text += " in " + gerundet(zug.Halt.HaltepunktAbstand) + " m";
    return text;
}

} // namespace

FahrtinfoTexte FahrtinfoTexteVon(const TZug& zug, int nachkomma, char trenner) {
    const TLok& L = *zug.Lok;
    FahrtinfoTexte t;
    t.Fahrstufe = "Fahrschalter: " + FahrschalterText(L);
    // The kilometre is the route position divided by 1000, written to `nachkomma` decimals with
    // two spaces of padding on each side.
    t.km = "  km " + fest(zug.Bewegung.Streckenkilometer / 1000.0, 7, nachkomma, trenner) + "  ";
    // Both speeds are multiplied by 3.6 from m/s to km/h and rounded, e.g. 22.5 becomes 81.
    t.geschw = "v = " + gerundet(3.6 * zug.Bewegung.Geschwindigkeit) +
               " km/h, AFB: " + gerundet(3.6 * L.Bedienung.AFBSollgeschwindigkeit);
    t.DruckHll = "Hll-Druck: " + fest(zug.Bremsen.HLLDruck, 7, 1, trenner) + " bar";
    t.FbV = "FbV: " + L.Fuehrerbremsventil.StellungsName();
    t.Autopilot = L.Bedienung.Autopilot ? "Autopilot an" : "Autopilot aus";
    // The remaining share in percent, e.g. supply 200 and consumption 50 give 75. With a supply of
    // 0 there is no share, and no division.
    if (zug.Vorrat != 0)
        t.Sprit =
            static_cast<int>(std::nearbyint((zug.Vorrat - L.Antrieb.Energieverbrauch) * 100.0 / zug.Vorrat));
    t.Tueren = tuerText(zug.Halt.Tuerzustand);
    t.BremseAnlegen = zug.Bewegung.HaltekraftFehlt;
    // The braking warning takes the place of the last place name.
    t.Landschaft = t.BremseAnlegen ? "Bremse anlegen!" : zug.Bewegung.LetzterOrtsname;
    t.Zugfolgestelle = zug.Bewegung.NaechstesSignalName;
    if (zug.Betriebsende.ZwangsbremsungAktiv)
        t.Zwangshalt = "Zwangshalt: " + zug.Betriebsende.ZwangsbremsungText;
    // Trains that dispatch themselves never light the lamp, even when the doors are ready.
    t.Abfahrt = zug.Halt.Tuerzustand == TTuerzustand::Abfahrbereit &&
                zug.TuerSystem != TTuerSystem::Selbstabfertigung;
    return t;
}

std::uint32_t SpritFarbe(int position) {
    const double anteil = position / 100.0;
    // E.g. position 50: 127.5 rounds to 128 for both red and blue, giving 0x800080. Position 0 is
    // pure red 0x0000FF.
    const auto rot = static_cast<std::uint32_t>(std::nearbyint((1 - anteil) * 255));
    const auto blau = static_cast<std::uint32_t>(std::nearbyint(anteil * 255));
    return blau << 16 | rot;
}

SchummelTexte SchummelTexteVon(const TZug& zug, const SchummelLage& lage) {
    const TLok& L = *zug.Lok;
    const TZugVorschau& v = zug.Vorschau;
    SchummelTexte t;
    t.vmax = IntToStr(zug.Bewegung.ErlaubteGeschwindigkeit) + " km/h";
    // A negative target speed means there is no target ahead.
    if (v.Zielgeschwindigkeit < 0) {
        t.vmaxAnk = "- km/h";
    } else {
        t.vmaxAnk = IntToStr(v.Zielgeschwindigkeit) + " km/h";
        if (v.Zielabstand > 0)
            t.vmaxAnk += " nach " + gerundet(v.Zielabstand) + " m";
    }
    t.NaechsterReisehalt = naechsterReisehalt(zug);
    const std::int32_t zeile = zug.Halt.AktFahrplanZeile;
    // Row -1 is before the first station. Any other row outside the timetable leaves FahrwegBis
    // empty.
    if (zeile == -1)
        t.FahrwegBis = "noch vor erstem Bf";
    else if (zeile >= 0 && static_cast<std::size_t>(zeile) < zug.Fahrplan.size())
        t.FahrwegBis = zug.Fahrplan[static_cast<std::size_t>(zeile)].Bahnhof;
    t.Bschl = fest(zug.Bewegung.Beschleunigung, 5, 3, lage.dezimaltrenner) + " m/s²";
    // Outside the own cab, or before the first timetable row, the field shows the simulation time
    // instead.
    if (!lage.imEigenenFuehrerstand || zeile < 0) {
        t.Autopilot = TimeToStr(lage.Simulationszeit);
    } else if (lage.autopilotAngehakt) {
        t.Autopilot = "Autopilot aktiviert";
    } else {
        // Otherwise the train's safety systems: PZB, then ZUB if it has one, then Sifa.
        t.Autopilot = PZBName(L.PZBTyp);
        if (L.ZUBTyp != TZUBTyp::Ohne)
            t.Autopilot += " + " + ZUBName(L.ZUBTyp);
        t.Autopilot += " - " + SifaName(L.SifaTyp);
    }
    return t;
}

} // namespace tavo

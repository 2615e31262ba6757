/*
 * Works out each frame's daylight from the simulation time. The hour and the season give a
 * brightness, and the brightness with the settings' sky colours gives the sun, ambient and
 * background colours. The fog settings set the visibility, the fog and the light strength.
 * Tageslicht owns a directional sun and an ambient light, each on its own child frame of the scene
 * root; the constructor adds them and the destructor removes them. bild() updates these lights,
 * the fog and the background, and writes its values back into the settings and the caller's
 * visibility and light strength. It keeps the last brightness so that the landscape's lamps switch
 * when a threshold is crossed.
 */
#include "driving/view/Tageslicht.h"

#include "model/common/StrdOperationen.h"
#include "model/common/VektorRechnung.h"
#include "model/scenery/Tavo3DXOperationen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavo {

namespace {

using Farbe = Einstellungswerte::Farbe;

constexpr Farbe kBlau = 0xFF0000;
// Brightness at which the landscape's lamps go off in the morning and on in the evening.
constexpr float kLichtschwelle = 0.6f;
constexpr std::int32_t kMinSichtweite = 200;
constexpr std::int32_t kMaxSichtweite = 20000;

Farbe mischen(Farbe c1, Farbe c2, float f) {
    return static_cast<Farbe>(FarbeMischen(static_cast<std::int32_t>(c1), static_cast<std::int32_t>(c2), f));
}

} // namespace

double Tagesstunde(TDateTime simulationszeit) {
    // The fraction of the day times 24: a time of day 0.75 gives hour 18.
    return (simulationszeit - std::floor(simulationszeit)) * 24;
}

Jahreslage JahreslageBerechnen(TDateTime simulationszeit, std::int32_t breitengrad) {
    // A time that is no number leaves latitude and season at 0, as an invalid operation there does.
    if (!std::isfinite(simulationszeit) || std::abs(simulationszeit) > 2e6)
        return {};
    // Latitude is held to 24..66°. At 50°, (50/67)² ≈ 0.557, asin ≈ 0.591 rad, × 12/π gives about
    // 2.26 hours; at 66° it gives about 5.06.
    const double breite = std::clamp(breitengrad, 24, 66);
    Jahreslage lage;
    lage.Tageslaenge = std::asin((breite / 67) * (breite / 67)) * 12 / std::numbers::pi;
    // By the day of the year, so that midsummer stays on the calendar's midsummer: a count of days since
    // 1899 taken modulo 365 slips by a day every leap year and puts midwinter in November by now.
    const DateTimeParts teile = DecodeDateTime(simulationszeit);
    const double tagDesJahres = std::floor(simulationszeit) - EncodeDate(teile.year, 1, 1) + 1;
    // About −1 at midwinter and +1 at midsummer: day 172 gives −cos(2π·182/365.25) ≈ +1, and day
    // 355 gives about −1.
    lage.Jahreszeit = static_cast<float>(-std::cos(2 * std::numbers::pi * (tagDesJahres + 10) / 365.25));
    if (!std::isfinite(lage.Tageslaenge) || !std::isfinite(lage.Jahreszeit))
        return {};
    return lage;
}

float HelligkeitBerechnen(double T, const Jahreslage& lage) {
    // H shifts dawn earlier and dusk later. With H = 0, brightness rises from 5:00 to 7:00 (0.5 at
    // 6:00), stays at 1 until 17:00, and falls to 0 at 19:00. After 19+H it stays 0.
    const double H = lage.Tageslaenge * lage.Jahreszeit;
    double b = 0;
    if (T < 5 - H)
        b = 0;
    else if (T < 7 - H)
        b = (T - (6 - H) + 1) / 2;
    else if (T < 17 + H)
        b = 1;
    else if (T < 19 + H)
        b = (19 + H - T) / 2;
    return static_cast<float>(b);
}

double RandG(RandomSource& zufall, double mittel, double streuung) {
    // Box-Muller; 1 - u keeps the logarithm away from 0.
    const double u1 = 1 - zufall.nextDouble();
    const double u2 = zufall.nextDouble();
    return mittel + streuung * std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

std::int32_t StartsichtweiteZiehen(const Jahreslage& lage, bool anfaenger, RandomSource& zufall) {
    // The draw happens before the beginner test, so a beginner's ride uses up the same random
    // numbers.
    const double gezogen = std::round(RandG(zufall, 20000 + 80 * lage.Jahreszeit, 10000));
    if (anfaenger)
        return 10000;
    // Clamped here only to keep the cast in range; bild holds the result to 200..20000 m only
    // while fog is on.
    return static_cast<std::int32_t>(std::clamp(gezogen, -1e9, 1e9));
}

std::int32_t ReibungAusSichtweite(std::int32_t sichtweite) {
    // Visibility 0 gives 50, 500 m gives 75, and 10000 m or more gives 100.
    const double prozent = std::nearbyint(sichtweite / 20.0 + 50);
    return static_cast<std::int32_t>(std::max(50.0, std::min(100.0, prozent)));
}

Lichtfarben LichtfarbenBerechnen(float B, Farbe himmel, Farbe nachthimmel) {
    Lichtfarben licht;
    licht.Sonne = mischen(mischen(Einstellungswerte::kWeiss, kBlau, B * B), nachthimmel, B);
    licht.Umgebung = mischen(mischen(himmel, Einstellungswerte::kWeiss, B / 2),
                             mischen(nachthimmel, Einstellungswerte::kWeiss, 0.85f), B);
    return licht;
}

scene::Orientation SonnenlichtRichtung(double T, const Jahreslage& lage, std::int32_t breitengrad) {
    const double H = lage.Tageslaenge * lage.Jahreszeit;
    const double s = std::max(0.0, std::sin(std::numbers::pi * (T - (6 - H)) / (12 + 2 * H)));
    // s rises from 0 at 6−H to 1 at noon and back to 0 at 18+H, and stays 0 at night. The peak
    // elevation is 90 − latitude + 23 × season degrees: 63° at 50° in midsummer.
    const double hoehe =
        s * (90 - std::clamp(breitengrad, 24, 66) + 23 * lage.Jahreszeit) * std::numbers::pi / 180;
    // Noon gives azimuth 0 and midnight gives −π.
    const double azimut = T * std::numbers::pi / 12 - std::numbers::pi;
    const TOrientierung o =
        OrientierungBerechnen(0, static_cast<float>(-std::max(hoehe, 0.0)), static_cast<float>(azimut));
    return {SzenenVektor(Kreuzprodukt(o.Oben, o.Richtung)), SzenenVektor(o.Richtung)};
}

scene::Colour SzenenFarbe(Farbe farbe, float anteil) {
    const TFarbAnteile a = FarbeZuAnteilen(static_cast<std::int32_t>(farbe));
    return {anteil * float(a.r) / 255, anteil * float(a.g) / 255, anteil * float(a.b) / 255};
}

void LichterAus(const std::vector<std::shared_ptr<scene::Light>>& lichter) {
    // Lamps are switched by inverting linear attenuation: 0.25 becomes 4 here and 4 becomes 0.25
    // in LichterEin. Values of 0 and 1 stay as they are.
    for (const auto& licht : lichter)
        if (licht->linearAttenuation > 0 && licht->linearAttenuation < 1)
            licht->linearAttenuation = 1 / licht->linearAttenuation;
}

void LichterEin(const std::vector<std::shared_ptr<scene::Light>>& lichter) {
    for (const auto& licht : lichter)
        if (licht->linearAttenuation > 1)
            licht->linearAttenuation = 1 / licht->linearAttenuation;
}

Tageslicht::Tageslicht(scene::Scene& szene)
    : szene_(szene), lichtFrame_(szene.root().createChild()), umgebungFrame_(szene.root().createChild()),
      sonne_(std::make_shared<scene::Light>()), umgebung_(std::make_shared<scene::Light>()) {
    sonne_->type = scene::LightType::Directional;
    // These colours hold only until the first bild().
    sonne_->colour = {0.3f, 0.3f, 0.3f};
    lichtFrame_->addLight(sonne_);
    umgebung_->type = scene::LightType::Ambient;
    umgebung_->colour = {0.7f, 0.7f, 0.7f};
    umgebungFrame_->addLight(umgebung_);
    szene_.fog.mode = scene::FogMode::Linear;
}

Tageslicht::~Tageslicht() {
    // Removing the frames takes both lights out of the scene.
    szene_.root().deleteChild(*lichtFrame_);
    szene_.root().deleteChild(*umgebungFrame_);
}

void Tageslicht::bild(const TageslichtRahmen& rahmen, Einstellungswerte& e, std::int32_t& sichtweite,
                      float& lichtstaerke, const std::vector<std::shared_ptr<scene::Light>>& lichter,
                      RandomSource& zufall) {
    Tageslichtwerte& w = werte_;
    w.Tagesstunde = Tagesstunde(rahmen.Simulationszeit);
    w.Lage = JahreslageBerechnen(rahmen.Simulationszeit, rahmen.Breitengrad);
    if (e.CheckBoxHelligkeit) {
        w.Helligkeit = HelligkeitBerechnen(w.Tagesstunde, w.Lage);
        // A visibility of 0 means none has been drawn yet; it is drawn only while brightness is
        // automatic.
        if (sichtweite == 0) {
            sichtweite = StartsichtweiteZiehen(w.Lage, rahmen.Anfaenger, zufall);
            e.TrackBarMue = ReibungAusSichtweite(sichtweite);
        }
    } else {
        w.Helligkeit = static_cast<float>(std::clamp(e.TrackBarHelligkeit, 0, 100)) / 100;
    }
    const float B = w.Helligkeit;
    const Farbe nachthimmel = e.PanelHimmelNacht;
    w.Himmelfarbe = e.PanelHimmelTag;
    // The light colours take the day sky as set, before fog stands in for it.
    w.Licht = LichtfarbenBerechnen(B, w.Himmelfarbe, nachthimmel);

    // Lamps switch only when brightness crosses the threshold: off on the way up and on on the way
    // down, not in every frame.
    if (vorherigeHelligkeit_ < kLichtschwelle && B >= kLichtschwelle)
        LichterAus(lichter);
    else if (vorherigeHelligkeit_ > kLichtschwelle && B <= kLichtschwelle)
        LichterEin(lichter);
    vorherigeHelligkeit_ = B;
    // Written back as a percentage so the slider follows the automatic brightness.
    e.TrackBarHelligkeit = static_cast<std::int32_t>(std::nearbyint(100 * B));

    if (e.CheckBoxNebel) {
        szene_.fog.enabled = true;
        w.Nebelfarbe = mischen(e.PanelNebelTag, nachthimmel, B);
        if (e.CheckBoxNebelAutomatisch) {
            // Whole metres per frame: with short steps the drift rounds away, it shows under time-lapse.
            const double schritt = rahmen.Schrittweite / 1000.0;
            const auto s =
                static_cast<std::int32_t>(std::nearbyint(RandG(zufall, 0.5 * schritt, 0.65 * schritt)));
            // Visibility drifts up before noon and down after.
            sichtweite += w.Tagesstunde < 12 ? s : -s;
        } else {
            sichtweite = e.TrackBarNebel;
        }
        // Held to 200..20000 m, and the slider is set to match.
        sichtweite = std::clamp(sichtweite, kMinSichtweite, kMaxSichtweite);
        e.TrackBarNebel = sichtweite;
        if (sichtweite > 10000) {
            // Beyond 10 km the fog fades into the sky.
            w.Nebelfarbe = mischen(w.Himmelfarbe, w.Nebelfarbe, float(sichtweite) / 10000 - 1);
            lichtstaerke = 0.7f;
        } else {
            // At 200 m this gives 0.994 and at 10 km 0.7. Ambient light takes this share and the
            // sun takes the rest.
            lichtstaerke = (1 - float(sichtweite) / 10000) * 0.3f + 0.7f;
        }
        w.Himmelfarbe = w.Nebelfarbe;
        szene_.fog.mode = scene::FogMode::Linear;
        szene_.fog.start = 1;
        szene_.fog.end = sichtweite;
        szene_.fog.density = 0;
    } else {
        szene_.fog.enabled = false;
        lichtstaerke = 0.7f;
    }
    // At full brightness the background is the sky colour as it is.
    w.Hintergrundfarbe = B != 1 ? mischen(w.Himmelfarbe, nachthimmel, B) : w.Himmelfarbe;

    sonne_->colour = SzenenFarbe(w.Licht.Sonne, 1 - lichtstaerke);
    umgebung_->colour = SzenenFarbe(w.Licht.Umgebung, lichtstaerke);
    szene_.background = SzenenFarbe(w.Hintergrundfarbe);
    szene_.fog.colour = szene_.background;
    // A non-finite hour leaves the sun's direction as it was.
    if (std::isfinite(w.Tagesstunde)) {
        const scene::Orientation sonne = SonnenlichtRichtung(w.Tagesstunde, w.Lage, rahmen.Breitengrad);
        lichtFrame_->setOrientation(szene_.root(), sonne.direction, sonne.up);
    }
}

} // namespace tavo

#pragma once

#include "driving/common/Einstellungswerte.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <cstdint>
#include <memory>
#include <vector>

// Daylight, visibility and fog of a frame: the brightness of the simulated day at the route's latitude,
// the colours of sun, ambient light, sky and fog, the sun's direction, the visibility with its random
// drift, and the landscape's lamps switched at dusk and dawn. The formulas are free functions so that
// tables can test them; Tageslicht applies them to the scene once per frame.
namespace tavo {

// The hour of the simulated day, 0 <= T < 24.
double Tagesstunde(TDateTime simulationszeit);

struct Jahreslage {
    double Tageslaenge = 0; // hours: half the daylight a latitude gains in midsummer
    float Jahreszeit = 0;   // -1 in midwinter to +1 in midsummer
};

// The latitude is held within 24..66 degrees, as its slider holds it.
Jahreslage JahreslageBerechnen(TDateTime simulationszeit, std::int32_t breitengrad);

// 0 at night, 1 by day, with a two-hour ramp at dawn centred on 6 - H and one at dusk centred on
// 18 + H, where H = Tageslaenge x Jahreszeit.
float HelligkeitBerechnen(double tagesstunde, const Jahreslage& lage);

// A normal variate of the program's one random generator.
double RandG(RandomSource& zufall, double mittel, double streuung);

// The visibility a ride starts with: drawn around 20 km, 10 km for beginners.
std::int32_t StartsichtweiteZiehen(const Jahreslage& lage, bool anfaenger, RandomSource& zufall);

// The rail friction setting (per cent) that a visibility brings: wet rails in fog.
std::int32_t ReibungAusSichtweite(std::int32_t sichtweite);

struct Lichtfarben {
    Einstellungswerte::Farbe Sonne = 0;
    Einstellungswerte::Farbe Umgebung = 0;
};

// Reddish sun at dawn and dusk, night sky colour at night.
Lichtfarben LichtfarbenBerechnen(float helligkeit, Einstellungswerte::Farbe himmel,
                                 Einstellungswerte::Farbe nachthimmel);

// The direction the sun's light travels, in scene coordinates (z up): from the east in the morning,
// from the south at noon, pointing down by the sun's elevation.
scene::Orientation SonnenlichtRichtung(double tagesstunde, const Jahreslage& lage, std::int32_t breitengrad);

// $BBGGRR as the renderer's colour.
scene::Colour SzenenFarbe(Einstellungswerte::Farbe farbe, float anteil = 1);

// A lamp's state is its linear attenuation: below 1 it shines, its inverse dims it.
void LichterAus(const std::vector<std::shared_ptr<scene::Light>>& lichter);
void LichterEin(const std::vector<std::shared_ptr<scene::Light>>& lichter);

// What the frame gives the daylight.
struct TageslichtRahmen {
    TDateTime Simulationszeit = 0;
    std::int32_t Breitengrad = 52;
    std::int32_t Schrittweite = 100; // ms of simulated time this frame
    bool Anfaenger = false;
};

// The values of the last frame, for the labels and the tests.
struct Tageslichtwerte {
    double Tagesstunde = 0;
    Jahreslage Lage;
    float Helligkeit = 0;
    Lichtfarben Licht;
    Einstellungswerte::Farbe Nebelfarbe = 0;
    Einstellungswerte::Farbe Himmelfarbe = 0;
    Einstellungswerte::Farbe Hintergrundfarbe = 0;
};

class Tageslicht {
public:
    // Sets the scene's lights up: a sun of 0.3 white on a frame of its own, 0.7 white ambient light, and
    // linear fog. Both lights leave the scene with this object.
    explicit Tageslicht(scene::Scene& szene);
    ~Tageslicht();
    Tageslicht(const Tageslicht&) = delete;
    Tageslicht& operator=(const Tageslicht&) = delete;

    // The landscape's lamps were made anew and come lit: the next frame switches them off by day.
    void lichterNeu() { vorherigeHelligkeit_ = 0; }

    // One frame. `sichtweite` (m) is the running visibility, 0 until the first frame of a ride draws it;
    // `lichtstaerke` the share of ambient light it leaves. Writes the brightness, visibility and (at the
    // first frame of a ride) friction back into the settings, so that an open settings window shows them.
    void bild(const TageslichtRahmen& rahmen, Einstellungswerte& einstellungen, std::int32_t& sichtweite,
              float& lichtstaerke, const std::vector<std::shared_ptr<scene::Light>>& lichter,
              RandomSource& zufall);

    const Tageslichtwerte& werte() const { return werte_; }
    const scene::Light& sonne() const { return *sonne_; }
    const scene::Light& umgebung() const { return *umgebung_; }
    const scene::Frame& lichtFrame() const { return *lichtFrame_; }

private:
    scene::Scene& szene_;
    std::shared_ptr<scene::Frame> lichtFrame_;
    std::shared_ptr<scene::Frame> umgebungFrame_; // ambient light shines alike from anywhere
    std::shared_ptr<scene::Light> sonne_;
    std::shared_ptr<scene::Light> umgebung_;
    float vorherigeHelligkeit_ = 0;
    Tageslichtwerte werte_;
};

} // namespace tavo

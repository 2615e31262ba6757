#pragma once

#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavo::testing {

// Trains composed in code, without files: a locomotive of one kind, coaches behind it, set up as the train
// reader sets up a new train and, when given a place, placed there.
//
//     auto zug = ZugBauer().lok(diesellok).wagen(5, reisezugwagen).bremsstellung(kBremsstellungG).bauen();
//     ZugBauer::drehstromzug(2).aufgleisen(bauer[1], {100, 0, 0}).bremsenGeloest().einrichten(zug);
//
// The locomotive's changes apply in the order given, before the driver's valve a test names; then come the
// coaches, the new train's state (`Initialisieren`), the brake position of both brake groups, and the sums
// (`ZugNeuAufbauen`), built from the rear's place when there is one.
using Lokart = std::function<void(TLok&)>;
using Wagenart = std::function<void(TWaggon&)>;

// Kinds of locomotive. Each has its driver's valve D5/D2 in "Fahrt" (5 bar) and the additional brake in
// "Lösen".
// 80 t diesel-electric, 18 m, drag area 10 m²; 2.4 MW, 250 kN, 15 notches run up in 10 s; adhesive mass
// 80 t with the adhesion value 1; braked weights G 55, P 70, R 90 t; additional brake up to 3.8 bar.
void diesellok(TLok& lok);
// 84 t three-phase, 19.5 m, drag area 10 m², cab 2 m behind the front and 3.5 m up; 6.4 MW, 250 kN, 10
// notches run up in 2 s; adhesive mass 84 t with the adhesion value 0.9; braked with its own mass in P.
void drehstromlok(TLok& lok);
// 85 t, 19 m, without traction figures; braked weights G 60, P 60, R 90 t.
void bremslok(TLok& lok);

// Kinds of coach, all 26.4 m long and multi-release.
// 45 t, drag area 2 m², braked weights G 35, P 50, R 65 t and a magnetic track brake of 15 t.
void reisezugwagen(TWaggon& wagen);
// 40 t, drag area 2 m², 160 km/h, braked with its own mass in P.
void leichterWagen(TWaggon& wagen);
// 52.5 t with block brakes, 160 km/h, braked weights G 35, P 50, R 70 t and a magnetic track brake of
// 20 t; no drag area.
void klotzgebremsterWagen(TWaggon& wagen);

class ZugBauer {
public:
    // The train most tests drive: the diesel locomotive and `wagen` passenger coaches in P, accelerating at
    // most 0.5 m/s².
    static ZugBauer reisezug(int wagen = 5);
    // The electric train of the step tests: the three-phase locomotive and `wagen` light coaches, the
    // multi-release group in P.
    static ZugBauer drehstromzug(int wagen);

    // Changes the locomotive: a kind above or anything a test needs on top of it.
    ZugBauer& lok(Lokart aendern);
    // `anzahl` coaches of one kind behind the vehicles so far.
    ZugBauer& wagen(int anzahl, Wagenart art);
    // The brake position of both brake groups; G when not given.
    ZugBauer& bremsstellung(std::uint8_t stellung);
    // The brake position of the multi-release group only, which is the train's; the single-release group
    // stays in G.
    ZugBauer& bremsstellungMehrloesig(std::uint8_t stellung);
    // A driver's valve of this kind, its lever in "Fahrt" and aiming at 5 bar.
    ZugBauer& fuehrerbremsventil(TVentilbauart bauart);
    ZugBauer& maxBeschleunigung(float beschleunigung);
    // Places the train with its rear at `hinten` on `element` and builds it forward.
    ZugBauer& aufgleisen(TStrElement& element, const TVektor& hinten);
    // Once set up, the brakes stand released and charged, and no route request is due for a long while.
    ZugBauer& bremsenGeloest();

    std::unique_ptr<TZug> bauen() const;
    // Into a train the test holds itself, which has no coaches yet.
    void einrichten(TZug& zug) const;

private:
    std::vector<Lokart> lok_;
    std::vector<Wagenart> wagen_;
    std::uint8_t bremsstellung_ = kBremsstellungG;
    std::uint8_t bremsstellungEinloesig_ = kBremsstellungG;
    std::optional<TVentilbauart> ventil_;
    float maxBeschleunigung_ = 0;
    TStrElement* element_ = nullptr;
    TVektor hinten_{};
    bool bremsenGeloest_ = false;
};

// A stop of a timetable train: its station, arrival and departure (0: none).
struct Fahrplanhalt {
    const char* bahnhof;
    TDateTime ankunft;
    TDateTime abfahrt;
};
// A train of the timetable alone, without vehicles: its class, number, kind and stops.
std::unique_ptr<TZug> Fahrplanzug(const char* gattung, const char* nummer, bool reisezug,
                                  const std::vector<Fahrplanhalt>& halte);

// Puts the train's rear at `hinten` on `element` and rebuilds it from there.
void aufgleisen(TZug& zug, TStrElement& element, const TVektor& hinten);
// Brake pipe and reservoirs charged, cylinders empty, the driver's valve in "Fahrt", and no route request
// due for a long while: a train that can run at once.
void bremsenLoesen(TZug& zug);

} // namespace tavo::testing

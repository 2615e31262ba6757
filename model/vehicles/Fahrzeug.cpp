// A vehicle's 3D model and its pose on the track.

#include "model/vehicles/Fahrzeug.h"

#include "model/common/StrdOperationen.h"
#include "model/route/StreckenNetz.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "model/vehicles/FahrzeugModelle.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavo {
namespace {

// Detaches the frame from its parent in the scene when it has one, then drops this holder's
// reference; a null frame or one without a parent is only reset.
void rahmenEntfernen(std::shared_ptr<scene::Frame>& rahmen) {
    if (rahmen && rahmen->parent())
        rahmen->parent()->deleteChild(*rahmen);
    rahmen.reset();
}

// The front element's and the rear element's values weighted by the part of the vehicle on each; the
// part on elements in between takes their mean.
float gewichtet(float vorn, float hinten, float a, float b, float L, bool hintenFuehrtNachVorn) {
    // c is the length lying on elements between the two ends; e.g. L = 20, a = 5, b = 5 gives c =
    // 10 and 0.25·vorn + 0.25·hinten + 0.5·mean, i.e. half of each.
    const float c = L - a - b;
    // A zero or negative length takes the front value, so the weights below never divide by zero.
    if (L <= 0)
        return vorn;
    if (c >= 0)
        return a / L * vorn + b / L * hinten + c / L * (vorn + hinten) / 2;
    // When a + b exceeds L, only adjacent elements blend by a and b; otherwise the front element's
    // value alone counts.
    if (hintenFuehrtNachVorn)
        return a / L * vorn + b / L * hinten;
    return vorn;
}

} // namespace

TFahrzeug::~TFahrzeug() {
    rahmenEntfernen(Rahmen);
}

void TFahrzeug::Freigeben() {
    rahmenEntfernen(Rahmen);
}

// Resets both ends out of sight, clears the tilt and the track elements, and drops any old frame
// before building; without a parent frame the vehicle keeps no frame.
void TFahrzeug::ModellLaden(const Programmordner& Programm, const TModellOrt& ort, bool gedreht) {
    PositionVorn = {0, 0, kAusserSicht};
    PositionHinten = {0, 0, kAusserSicht};
    Kastenneigung = 0;
    ElementVorn = nullptr;
    ElementHinten = nullptr;
    rahmenEntfernen(Rahmen);
    if (!ort.Elternrahmen)
        return;
    Rahmen = ort.Elternrahmen->createChild();
    FahrzeugModellAufbauen(Programm, Modelldatei, *Rahmen, *ort.Landschaft, ort.Erster, ort.Letzter, gedreht);
    Rahmen->setPosition(*ort.Elternrahmen, {0, 0, kAusserSicht});
}

float TFahrzeug::Endpunkte(TVektor& Vorn, TVektor& Hinten) const {
    Vorn = PositionVorn;
    Hinten = PositionHinten;
    // The heading is atan2 of rear minus front, so a rear end lying in +x of the front gives 0.
    return static_cast<float>(std::atan2(double(Hinten.y) - Vorn.y, double(Hinten.x) - Vorn.x));
}

void TFahrzeug::SetzeLage(float Geschwindigkeit, float Schrittweite) {
    const TStrElement* F = ElementVorn;
    const TStrElement* H = ElementHinten;
    if (!F || !H)
        return;
    // a is the front end's distance from its element's start, b the rear end's distance from its
    // element's end.
    const float a = Abstand(PositionVorn, F->Anfang);
    const float b = Abstand(PositionHinten, H->Ende);
    const bool hintenFuehrtNachVorn = H->AktNachfolger == F;

    const float ueberhoehung =
        gewichtet(F->Ueberhoehung, H->Ueberhoehung, a, b, Laenge, hintenFuehrtNachVorn);
    Bogenkruemmung =
        gewichtet(static_cast<float>(Kruemmung(F, F->AktNachfolger)),
                  static_cast<float>(Kruemmung(H, H->AktNachfolger)), a, b, Laenge, hintenFuehrtNachVorn);

    if (Neigewinkel > 0 && Bogenkruemmung != 0) {
        const double v = Geschwindigkeit;
        // The target is the lean that balances the lateral acceleration, less the cant; e.g. v =
        // 30 m/s, curvature 0.002 1/m gives atan(−0.183) ≈ −0.181 rad before the cant is
        // subtracted.
        float ziel = static_cast<float>(std::atan(-v * v * Bogenkruemmung / 9.81) - ueberhoehung);
        // A target leaning against the cant's direction is dropped to 0.
        if (ueberhoehung != 0 && Vorzeichen(ziel) != Vorzeichen(ueberhoehung))
            ziel = 0;
        // Two degrees per second.
        const float schritt = Schrittweite * 0.034906585f / 1000;
        if (Kastenneigung < ziel)
            Kastenneigung = std::min(Kastenneigung + schritt, ziel);
        else
            Kastenneigung = std::max(Kastenneigung - schritt, ziel);
        const float grenze = static_cast<float>(Neigewinkel * std::numbers::pi / 180);
        // The limit is Neigewinkel converted to radians, e.g. 8° gives ±0.140 rad.
        Kastenneigung = std::clamp(Kastenneigung, -grenze, grenze);
    }
    const float rollen = ueberhoehung + Kastenneigung;

    // Tilt still advances without a frame; only the scene pose is skipped.
    if (!Rahmen || !Rahmen->parent())
        return;
    // A turned vehicle is anchored at its rear position and rolls the other way, so its model
    // faces backwards on the same track.
    const TVektor& von = Gedreht ? PositionHinten : PositionVorn;
    const TVektor& nach = Gedreht ? PositionVorn : PositionHinten;
    const double dx = double(von.x) - nach.x;
    const double dy = double(von.y) - nach.y;
    // Pitch is the height difference over the horizontal distance between the two ends.
    const float neigung = static_cast<float>(std::atan2(double(von.z) - nach.z, std::hypot(dx, dy)));
    const float kurs = static_cast<float>(std::atan2(dy, dx));
    const TOrientierung lage = OrientierungBerechnen(Gedreht ? -rollen : rollen, neigung, kurs);
    const scene::Frame& eltern = *Rahmen->parent();
    Rahmen->setPosition(eltern, SzenenVektor(von));
    Rahmen->setOrientation(eltern, SzenenVektor(lage.Richtung), SzenenVektor(lage.Oben));
}

void TLok::FuehrerstandPositionieren() {
    if (!Rahmen || !FuehrerstandRahmen)
        return;
    const TVektor& o = FuehrerstandOffset;
    // The cab of a turned locomotive sits at its other end.
    const TVektor position = Gedreht ? TVektor{o.x - Laenge, o.y, o.z} : TVektor{o.x, -o.y, o.z};
    FuehrerstandRahmen->setPosition(*Rahmen, SzenenVektor(position));
    // A turned cab also faces the other way, half a turn about Z.
    const float winkelZ = FuehrerstandWinkel.z + (Gedreht ? std::numbers::pi_v<float> : 0.0f);
    const TOrientierung lage = OrientierungBerechnen(FuehrerstandWinkel.x, FuehrerstandWinkel.y, winkelZ);
    FuehrerstandRahmen->setOrientation(*Rahmen, SzenenVektor(Kreuzprodukt(lage.Oben, lage.Richtung)),
                                       SzenenVektor(lage.Richtung));
}

void TLok::Freigeben() {
    FuehrerstandRahmen.reset();
    TFahrzeug::Freigeben();
}

} // namespace tavo

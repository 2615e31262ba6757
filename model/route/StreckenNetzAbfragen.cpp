// Queries over the track graph. Walks along AktNachfolger end at the end of the path, and also where a
// loop of the track brings them back to an element they passed: such a path has no main signal ahead.

#include "model/route/StreckenNetz.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/common/Schleifenwaechter.h"
#include "platform/Conversions.h"

namespace tavo {

// The walk starts at the successor, so this element's own length is not counted, while the main
// signal's element is counted in full: successors of 50 m and 30 m, the second with a main signal,
// give 80. The Schleifenwaechter ends the walk on an element already passed, so a loop without a
// main signal also gives 1.
std::int32_t TStrElement::AbstandZumHauptsignal() const {
    double summe = 0;
    Schleifenwaechter<TStrElement> waechter;
    for (const TStrElement* e = AktNachfolger; e && !waechter.schonBesucht(e); e = e->AktNachfolger) {
        summe += e->Laenge;
        if (e->HatHauptsignal())
            return static_cast<std::int32_t>(Round(summe));
    }
    return 1;
}

// The y difference comes first, so +x gives 0 and +y gives pi/2; atan2 keeps the result within -pi
// to pi.
double TStrElement::Richtung() const {
    return std::atan2(double(Ende.y) - Anfang.y, double(Ende.x) - Anfang.x);
}

TStrElement* NaechstesHauptsignal(TStrElement& element) {
    Schleifenwaechter<TStrElement> waechter;
    // Unlike AbstandZumHauptsignal, the walk starts at the element itself.
    for (TStrElement* e = &element; e && !waechter.schonBesucht(e); e = e->AktNachfolger)
        if (e->HatHauptsignal())
            return e;
    return nullptr;
}

void NaechstesHauptsignalName(TStrElement& element, std::string& Gleis, std::string& Blockname) {
    if (const TStrElement* e = NaechstesHauptsignal(element)) {
        Gleis = e->KombiSignal->Gleis;
        Blockname = e->KombiSignal->Blockname;
    } else {
        Gleis.clear();
        Blockname.clear();
    }
}

namespace {

// The change of heading from a to b, taken the short way round.
template <typename Zahl> Zahl Richtungsaenderung(Zahl delta) {
    // Both headings come from atan2, so their difference lies within -2pi to 2pi, and one shift by
    // 2pi brings it into -pi to pi. From a heading of 170 degrees to one of -170 degrees the
    // difference is -340 degrees, returned as +20.
    constexpr double pi = std::numbers::pi;
    if (delta > pi)
        return static_cast<Zahl>(delta - 2 * pi);
    if (delta < -pi)
        return static_cast<Zahl>(delta + 2 * pi);
    return delta;
}

double MittlereLaenge(const TStrElement& a, const TStrElement& b) {
    return (double(a.Laenge) + b.Laenge) / 2;
}

} // namespace

float Kurvenradius(const TStrElement* a, const TStrElement* b) {
    if (!a || !b)
        return 0;
    // Only headings that are equal in single precision count as straight. Lengths of 10 and 12
    // with a turn of 0.1 rad give 11 / 0.1 = 110.
    const float delta = static_cast<float>(b->Richtung() - a->Richtung());
    if (delta == 0)
        return 0;
    return static_cast<float>(MittlereLaenge(*a, *b) / Richtungsaenderung(delta));
}

double TStrElement::Bogenstich(const TStrElement& Nachfolger) const {
    // The cache is keyed on the successor alone, so a call for a different successor overwrites
    // the kept answer.
    if (bogenNachfolger_ != &Nachfolger) {
        bogenNachfolger_ = &Nachfolger;
        bogenstich_ = std::numeric_limits<double>::quiet_NaN();
        const double lE = Laenge;
        const double lN = Nachfolger.Laenge;
        // Lengths of 10 and 25 differ by 15, which is not less than 10, so the result stays NaN.
        if (std::abs(lE - lN) < std::min(lE, lN)) {
            const double R = Kurvenradius(this, &Nachfolger);
            // A radius of 10 m or less also gives NaN. For R = 100 and lE = 10 the sagitta is 100
            // - 100 cos(0.05), about 0.125, and it takes the sign of R.
            if (std::abs(R) > 10)
                bogenstich_ = R - R * std::cos(lE / R / 2);
        }
    }
    return bogenstich_;
}

double Kruemmung(const TStrElement* a, const TStrElement* b) {
    if (!a || !b)
        return 0;
    // There is no test for zero here: a straight join gives 0 through the division itself.
    return Richtungsaenderung(b->Richtung() - a->Richtung()) / MittlereLaenge(*a, *b);
}

bool GeschwNichtKleiner(std::int32_t a, std::int32_t b) {
    // (-1, 80) gives true and (80, -1) gives false; (-1, -1) is caught by the equality test.
    if (a == b || a == -1)
        return true;
    if (b == -1)
        return false;
    return a > b;
}

TStrElement* TStrListe::GegenrichtungSuchen(const TStrElement& e) const {
    if (e.KennungK)
        return nullptr;
    // Every slot is scanned, and the first match in slot order wins; both pairs of ends must lie
    // within 0.1 of each other.
    for (const auto& slot : slots_) {
        TStrElement* q = slot.get();
        if (q && q != &e && Abstand(e.Anfang, q->Ende) < 0.1 && Abstand(q->Anfang, e.Ende) < 0.1)
            return q;
    }
    return nullptr;
}

TStrElement* TStrListe::AufgleispunktSuchen(std::int32_t id, std::string& name) const {
    // Only the first start point with this id counts; its element is none when its slot is empty.
    for (const TAnfangsPkt& punkt : Aufgleispunkte) {
        if (punkt.Id == id) {
            name = punkt.Name;
            return Element(punkt.ElementNr);
        }
    }
    name.clear();
    // Element gives none for an id outside the list or in an empty slot.
    return Element(id);
}

} // namespace tavo

/*
 * Each function widens its float inputs to double, computes, and rounds to float once at the end.
 * LotAufGerade builds on the difference, scaling and dot-product helpers. It takes its side from
 * RechtsVonGerade, which compares headings rather than using a cross product.
 */
#include "model/common/VektorRechnung.h"

#include <cmath>
#include <numbers>

namespace tavo {

float Skalarprodukt(const TVektor& a, const TVektor& b) {
    return static_cast<float>(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z);
}

TVektor Kreuzprodukt(const TVektor& a, const TVektor& b) {
    return {static_cast<float>(double(a.y) * b.z - double(a.z) * b.y),
            static_cast<float>(double(a.z) * b.x - double(a.x) * b.z),
            static_cast<float>(double(a.x) * b.y - double(a.y) * b.x)};
}

float Abstand(const TVektor& a, const TVektor& b) {
    const double dx = double(a.x) - b.x;
    const double dy = double(a.y) - b.y;
    const double dz = double(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

float Betrag(const TVektor& a) {
    return static_cast<float>(std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z));
}

TVektor Normieren(const TVektor& a) {
    const float laenge = Betrag(a);
    // Only an exact zero length is caught, so any other length, however small, divides.
    if (laenge == 0)
        return {};
    return {static_cast<float>(double(a.x) / laenge), static_cast<float>(double(a.y) / laenge),
            static_cast<float>(double(a.z) / laenge)};
}

TVektor VektorDifferenz(const TVektor& a, const TVektor& b) {
    return {static_cast<float>(double(a.x) - b.x), static_cast<float>(double(a.y) - b.y),
            static_cast<float>(double(a.z) - b.z)};
}

TVektor VektorSumme(const TVektor& a, const TVektor& b) {
    return {static_cast<float>(double(a.x) + b.x), static_cast<float>(double(a.y) + b.y),
            static_cast<float>(double(a.z) + b.z)};
}

TVektor VektorMalZahl(const TVektor& a, float s) {
    return {static_cast<float>(double(s) * a.x), static_cast<float>(double(s) * a.y),
            static_cast<float>(double(s) * a.z)};
}

bool RechtsVonGerade(const TVektor& A, const TVektor& B, const TVektor& P) {
    constexpr double pi = std::numbers::pi;
    float alpha = static_cast<float>(std::atan2(double(B.y) - A.y, double(B.x) - A.x));
    float beta = static_cast<float>(std::atan2(double(P.y) - A.y, double(P.x) - A.x));
    // Both headings lie in -pi..pi; when they straddle the +-pi seam the smaller one is brought up by a
    // full turn so that "left" stays the half-turn counter-clockwise from the line.
    if (double(alpha) - beta > pi)
        beta = static_cast<float>(beta + 2 * pi);
    else if (double(beta) - alpha > pi)
        alpha = static_cast<float>(alpha + 2 * pi);
    // Example: A = (0,0), B = (1,0) and P = (0,1) give alpha = 0 and beta = pi/2, so P is left and
    // the result is false. P on the line (beta = alpha) or straight behind A (beta = alpha + pi)
    // fails the strict tests and counts as right.
    const bool links = alpha < beta && beta < double(alpha) + pi;
    return !links;
}

void LotAufGerade(const TVektor& P, const TVektor& A, const TVektor& B, float& t, bool& rechts,
                  TVektor& fuss) {
    // The test is written as !(> 0) so that a NaN distance also takes the no-line branch. rechts
    // is left untouched there.
    if (!(Abstand(A, B) > 0)) {
        t = 0;
        fuss = {};
        return;
    }
    const TVektor richtung = VektorDifferenz(B, A);
    const TVektor zumPunkt = VektorDifferenz(P, A);
    // Example: A = (0,0,0), B = (10,0,0) and P = (4,3,0) give tFuss = 40 / 100 = 0.4. The foot
    // vector is then (4,0,0) - (4,3,0) = (0,-3,0), pointing from P to the foot.
    const float tFuss =
        static_cast<float>(double(Skalarprodukt(zumPunkt, richtung)) / Skalarprodukt(richtung, richtung));
    const TVektor zumFuss = VektorDifferenz(VektorMalZahl(richtung, tFuss), zumPunkt);
    rechts = RechtsVonGerade(A, B, P);
    t = tFuss;
    fuss = zumFuss;
}

} // namespace tavo

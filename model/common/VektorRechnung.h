#pragma once

// Arithmetic on three-component vectors, and the two plane-geometry helpers that tell on which side of a
// track element a point lies. Intermediate results are computed in double; every value that is kept is a
// float, as the model stores its coordinates.
namespace tavo {

// A point or direction in the world (metres; x and y on the ground, z the height), or three rotation
// angles in radians (about X, about Y, about Z).
struct TVektor {
    float x = 0;
    float y = 0;
    float z = 0;
};

float Skalarprodukt(const TVektor& a, const TVektor& b);
TVektor Kreuzprodukt(const TVektor& a, const TVektor& b);
float Abstand(const TVektor& a, const TVektor& b);
float Betrag(const TVektor& a);
// The unit vector along a; the zero vector stays zero.
TVektor Normieren(const TVektor& a);
TVektor VektorDifferenz(const TVektor& a, const TVektor& b);
TVektor VektorSumme(const TVektor& a, const TVektor& b);
TVektor VektorMalZahl(const TVektor& a, float s);

// False exactly when P lies strictly left of the directed line A->B in the x-y plane; a point on the
// line, behind A or at A counts as right.
bool RechtsVonGerade(const TVektor& A, const TVektor& B, const TVektor& P);

// The perpendicular from P onto the line A->B: t is the foot's position along the line (0 at A, 1 at B),
// fuss the vector from P to the foot, rechts the side of P. When A = B there is no line: t = 0, fuss is
// zero and rechts keeps what the caller put there.
void LotAufGerade(const TVektor& P, const TVektor& A, const TVektor& B, float& t, bool& rechts,
                  TVektor& fuss);

} // namespace tavo

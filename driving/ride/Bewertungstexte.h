#pragma once

#include <string>

// The figures of the evaluation as a person reads them. A damaged driving record may hold any Single,
// and the figures computed from it reach far beyond what a whole-number type holds: the texts stay
// numbers all the same.
namespace tavo {

// The value rounded to a whole number, halves to the even neighbour; beyond the fifteen digits a double
// carries exactly, in the form "1,5E20". An infinite value reads "∞", one that is no number "0".
std::string GerundeteZahl(double wert, char dezimaltrenner);

// A deduction in percent, "-30 %". A deduction below zero would be a bonus: its sign replaces the minus
// instead of doubling it.
std::string AbzugText(double prozent, char dezimaltrenner);

} // namespace tavo

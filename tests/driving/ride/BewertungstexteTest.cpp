// The evaluation's figures as texts, for the values an intact ride gives and for those a damaged driving
// record may lead to.

#include "driving/ride/Bewertungstexte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavo {
namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

struct Fall {
    double wert;
    char trenner;
    const char* text;
};

TEST(Bewertungstexte, EineGerundeteZahlBleibtLesbar) {
    const Fall faelle[] = {
        {0, ',', "0"},
        {36.1, ',', "36"},
        {-2.7, ',', "-3"},
        // Halves to the even neighbour, as the score is rounded.
        {2.5, ',', "2"},
        {3.5, ',', "4"},
        {999999999999999, ',', "999999999999999"},
        // Beyond fifteen digits, and beyond what a 64-bit integer holds.
        {1e15, ',', "1E15"},
        {9223372036854775808.0, ',', "9,22337203685478E18"},
        {-1.5e20, ',', "-1,5E20"},
        {1.5e20, '.', "1.5E20"},
        {3.4e38 / 3.6, ',', "9,44444444444444E37"},
        {1e62, ',', "1E62"},
        {kUnendlich, ',', "∞"},
        {-kUnendlich, ',', "-∞"},
        {std::nan(""), ',', "0"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(GerundeteZahl(f.wert, f.trenner), f.text) << f.wert;
}

TEST(Bewertungstexte, EinAbzugHatGenauEinVorzeichen) {
    const Fall faelle[] = {
        {30, ',', "-30 %"},          {0, ',', "-0 %"},          {-0.4, ',', "-0 %"},
        {-5, ',', "+5 %"},           {450.5, ',', "-450 %"},    {1e62, ',', "-1E62 %"},
        {-2e19, ',', "+2E19 %"},     {kUnendlich, ',', "-∞ %"}, {-kUnendlich, ',', "+∞ %"},
        {std::nan(""), ',', "-0 %"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(AbzugText(f.wert, f.trenner), f.text) << f.wert;
}

} // namespace
} // namespace tavo

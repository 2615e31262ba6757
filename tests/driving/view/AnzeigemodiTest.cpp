// Display modes: what a screen offers, and how testing and applying one ends for every outcome.

#include "driving/view/Anzeigemodi.h"

#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(Anzeigemodi, DerBildschirmZuerstDannDieUeblichenKleinerenGroessen) {
    // For a 1280×1024 screen at 24 bits and 75 Hz, its own mode comes first, followed by smaller
    // common sizes with the same bits and rate, down to 640×480.
    const auto modi = AnzeigemodiFuer({1280, 1024}, 24, 75);
    ASSERT_GE(modi.size(), 4u);
    EXPECT_EQ(modi[0], (Anzeigemodus{1280, 1024, 24, 75}));
    for (std::size_t i = 1; i < modi.size(); ++i) {
        EXPECT_LE(modi[i].Breite, 1280);
        EXPECT_LE(modi[i].Hoehe, 1024);
        EXPECT_NE(modi[i], modi[0]);
        EXPECT_EQ(modi[i].Bits, 24);
    }
    EXPECT_EQ(modi[1], (Anzeigemodus{1280, 800, 24, 75}));
    EXPECT_EQ(modi.back(), (Anzeigemodus{640, 480, 24, 75}));
    // An empty size yields no modes, and 600×400 yields only its own mode, because no listed size
    // fits within it.
    EXPECT_TRUE(AnzeigemodiFuer({}, 24, 60).empty());
    EXPECT_EQ(AnzeigemodiFuer({600, 400}, 24, 60).size(), 1u);
}

// Offers two fixed modes, answers every check with the preset `ergebnis`, and records whatever it
// is asked to set.
class Vorgabeanzeige : public Anzeigeumschaltung {
public:
    ModusPruefung ergebnis = ModusPruefung::Erfolg;
    std::optional<Anzeigemodus> gesetzt;

    std::vector<Anzeigemodus> modi() const override { return {{1920, 1080, 24, 60}, {1024, 768, 24, 60}}; }
    ModusPruefung pruefen(const Anzeigemodus&) const override { return ergebnis; }
    void setzen(const Anzeigemodus& modus) override { gesetzt = modus; }
};

TEST(Anzeigemodi, JedesPruefergebnisMitSeinerMeldung) {
    const struct {
        ModusPruefung ergebnis;
        const char* meldung; // nullptr: none
        bool gesetzt;
    } faelle[] = {
        {ModusPruefung::Erfolg, nullptr, true},
        {ModusPruefung::NeustartNoetig, "You have to restart", false},
        {ModusPruefung::FalscheFlags, "Bad display mode flags", false},
        {ModusPruefung::RegistryNichtAktualisiert, "Registry could not be updated", false},
        {ModusPruefung::NichtUnterstuetzt, "Display mode not supported", false},
        {ModusPruefung::Fehlgeschlagen, "Failed in changing resolution", false},
        {ModusPruefung::Sonstiges, nullptr, false},
    };
    for (const auto& f : faelle) {
        testing::RecordingDialogs dialoge;
        Vorgabeanzeige anzeige;
        anzeige.ergebnis = f.ergebnis;
        // Mode index 1 selects 1024×768. Only `Erfolg` both sets the mode and returns true; every
        // other outcome leaves the display unchanged.
        EXPECT_EQ(BildschirmModusSetzen(1, anzeige), f.gesetzt);
        EXPECT_EQ(anzeige.gesetzt.has_value(), f.gesetzt);
        if (f.gesetzt) {
            EXPECT_EQ(anzeige.gesetzt->Breite, 1024);
        }
        // Each failure shows exactly one message under the simulator's title, while `Erfolg` and
        // `Sonstiges` show none.
        if (f.meldung) {
            ASSERT_EQ(dialoge.messages().size(), 1u);
            EXPECT_EQ(dialoge.messages()[0].text, f.meldung);
            EXPECT_EQ(dialoge.messages()[0].title, "Tavo Fahrsimulator");
        } else {
            EXPECT_TRUE(dialoge.messages().empty());
        }
    }
}

TEST(Anzeigemodi, EinModusDenEsNichtGibtAendertNichtsUndMeldetNichts) {
    testing::RecordingDialogs dialoge;
    Vorgabeanzeige anzeige;
    // -1 lies below the list, and 2 and 99 lie past the two offered modes: none of them sets
    // anything or shows a message.
    for (const std::int32_t modus : {-1, 2, 99}) {
        EXPECT_FALSE(BildschirmModusSetzen(modus, anzeige));
        EXPECT_FALSE(anzeige.gesetzt);
    }
    EXPECT_TRUE(dialoge.messages().empty());
}

} // namespace
} // namespace tavo

// The tutorial's triggers: which passages one frame of the exercise run jumps to, from the distance now
// and at the last check, the indications now and before, and a forced braking in its first frame.

#include "driving/tutorial/AssistentAusloeser.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using Schritte = std::vector<AssistentSchritt>;

// Builds a step that jumps to the passage named by `anker`; `zurueck` below is a default-built
// step, which the expectations use wherever an indication going out should lead back.
AssistentSchritt springe(const char* anker) {
    return {anker};
}
const AssistentSchritt zurueck{};

// Only the two distances are set and every other field keeps its default. The cases show that a
// waypoint fires when it lies after `P` and at or before `D`, so `P` is the distance at the last
// check and `D` the distance now.
AssistentLage weg(float P, float D) {
    AssistentLage lage;
    lage.P = P;
    lage.D = D;
    return lage;
}

// One table row: a name for the failure trace, the situation for one frame, and the steps expected
// in their order.
struct Wegfall {
    const char* name;
    AssistentLage lage;
    Schritte erwartet;
};

TEST(AssistentAusloeser, JederWegpunktFeuertEinmalBeimErstenPassieren) {
    // This is the same crossing as "Halt nur mit 1000 Hz" but with the 1000 Hz indication lit, so
    // the pair shows that the point between 4999 and 5001 also needs that indication.
    AssistentLage mit1000Hz = weg(4999, 5001);
    mit1000Hz.PZB1000HzMelder = true;
    // The rows bracket each point from both sides: `D` equal to the point fires (4199→4200), while
    // `P` already equal to it does not (4200→4300). A frame that skips several points yields all
    // of them, in table order.
    const Wegfall faelle[] = {
        {"erste Prüfung", weg(-1, 0), {springe("Einleitung")}},
        {"danach nicht mehr", weg(0, 10), {}},
        {"genau erreicht", weg(4199, 4200), {springe("VorsignalBahnhof1")}},
        {"schon vorbei", weg(4200, 4300), {}},
        {"Halt nur mit 1000 Hz", weg(4999, 5001), {}},
        {"Halt mit 1000 Hz", mit1000Hz, {springe("HaltBahnhof1")}},
        {"Zeitsprung über drei Punkte in Tabellenfolge",
         weg(8000, 9100),
         {springe("VSigWiederholerBahnhof2"), springe("ESigBahnhof2"), springe("PlanhaltBahnhof2")}},
        {"der letzte", weg(31000, 31200), {springe("PlanhaltBahnhof5")}},
        {"rückwärts nichts", weg(9100, 8000), {}},
    };
    for (const Wegfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The whole vector is compared, so both the number of steps and their order count.
        EXPECT_EQ(AssistentAusloesen(f.lage), f.erwartet);
    }
}

TEST(AssistentAusloeser, MelderSpringenZurErklaerungUndErloeschendZurueck) {
    // `D` is used for both distances, so `P == D` crosses no waypoint and only the indications and
    // the distance limits decide.
    struct Fall {
        const char* name;
        float D;
        AssistentVorzustand vorher, jetzt;
        Schritte erwartet;
    };
    // Going on fires for each indication. Going out leads back for the Sifa lamp and for slipping,
    // but not for 500 Hz. The Sifa lamp counts only below 6000 m and the horn only below 8500 m,
    // while slipping counts at any distance.
    const Fall faelle[] = {
        {"500 Hz an", 100, {}, {.PZB500HzMelder = true}, {springe("PZB500HzLeuchte")}},
        {"500 Hz aus: kein Zurück", 100, {.PZB500HzMelder = true}, {}, {}},
        {"Sifa-Lampe an", 5999, {}, {.SifaLicht = true}, {springe("Sifa-Lampe")}},
        {"Sifa-Lampe aus", 5999, {.SifaLicht = true}, {}, {zurueck}},
        {"Sifa-Lampe ab 6000 m nicht", 6000, {}, {.SifaLicht = true}, {}},
        {"Sifa-Hupe an", 8499, {}, {.SifaHupe = true}, {springe("Sifa-Hupe")}},
        {"Sifa-Hupe ab 8500 m nicht", 8500, {.SifaHupe = true}, {}, {}},
        {"Schleudern überall", 30000, {}, {.Schleudern = true}, {springe("Schleudern")}},
        {"Schleudern endet", 30000, {.Schleudern = true}, {}, {zurueck}},
        {"Lampe und Hupe zugleich in dieser Folge",
         100,
         {},
         {.SifaLicht = true, .SifaHupe = true},
         {springe("Sifa-Lampe"), springe("Sifa-Hupe")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AssistentLage lage = weg(f.D, f.D);
        lage.vorher = f.vorher;
        lage.jetzt = f.jetzt;
        EXPECT_EQ(AssistentAusloesen(lage), f.erwartet);
    }
}

TEST(AssistentAusloeser, EineZwangsbremsungSpringtNachIhrerMeldungNurImErstenBild) {
    struct Fall {
        const char* text;
        float P;
        const char* anker; // empty: none
    };
    const Fall faelle[] = {
        {"Notbremse: Kein Abfahrauftrag", 100, "KeinAbfahrauftrag"},
        {"Notbremse: Planhalt im Bahnhof!", 9000, "NotbremsePlanhaltimBahnhof2"},
        {"Notbremse: Planhalt im Bahnhof verfehlt!", 20000, "NotbremsePlanhaltimBahnhof3"},
        {"Notbremse: Planhalt im Bahnhof verfehlt!", 19600, ""},
        {"SIFA", 100, "Sifa-Zwangsbremsung"},
        {"PZB 2000 Hz", 100, "PZB-Zwangsbremsung2000Hz"},
        {"PZB 500 Hz: 45 km/h", 100, "PZB-Zwangsbremsung500Hz"},
        {"PZB 500 Hz-Bremskurve: max. 30 km/h", 100, "PZB-Zwangsbremsung500Hz"},
        {"PZB 1000 Hz-Bremskurve: max. 85 km/h", 100, "PZB-Zwangsbremsung1000Hz"},
        {"PZB Wachsam", 100, "PZB-Wachsam"},
        {"Übertourungsschutz", 100, ""},
    };
    for (const Fall& f : faelle) {
        // Both the text and the position go into the trace, because the "verfehlt" text appears
        // twice and only the position tells those rows apart.
        SCOPED_TRACE(std::string(f.text) + " bei " + std::to_string(f.P));
        AssistentLage lage = weg(f.P, f.P);
        lage.zwangsbremsungAktiv = true;
        lage.zwangsbremsungText = f.text;
        // A non-empty anchor expects exactly one jump. An empty one (first character zero) expects
        // none: at 19600 m the "verfehlt" text has no passage, while at 20000 m it has one.
        const Schritte erwartet = *f.anker ? Schritte{springe(f.anker)} : Schritte{};
        // This first call leaves `zwangshaltLeer` as `weg` leaves it, and that state lets the
        // braking jump.
        EXPECT_EQ(AssistentAusloesen(lage), erwartet);
        // Once `zwangshaltLeer` is false, the same braking and text produce nothing, so the jump
        // happens only in the braking's first frame.
        lage.zwangshaltLeer = false;
        EXPECT_EQ(AssistentAusloesen(lage), Schritte{});
    }
}

} // namespace
} // namespace tavo

// The texts of the journey information and the overlay, from a train whose values the test sets.

#include "driving/ride/FahrtinfoTexte.h"
#include "model/vehicles/ZugAusruestung.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

// One case: the controller type set on the locomotive, the notch and electric brake stage set on
// the built train, and the expected text after the "Fahrschalter: " prefix.
struct Fahrschalterfall {
    TFahrschalterTyp typ;
    std::int32_t fahrstufe;
    std::int32_t eBremsStufe;
    const char* text;
};

TEST(FahrtinfoTexte, DerFahrschalterZeigtStufenNamenUndBremsstufen) {
    // The up/down type names its stages 0 to 3. The combined lever with notch 0 and brake stage 2
    // shows "-2". The other types show the notch number even when a brake stage is set.
    const Fahrschalterfall faelle[] = {
        {TFahrschalterTyp::AufAb, 0, 0, "Aus"},     {TFahrschalterTyp::AufAb, 1, 0, "Ab"},
        {TFahrschalterTyp::AufAb, 2, 0, "Fahren"},  {TFahrschalterTyp::AufAb, 3, 0, "Auf"},
        {TFahrschalterTyp::Kombihebel, 0, 2, "-2"}, {TFahrschalterTyp::Kombihebel, 4, 0, "4"},
        {TFahrschalterTyp::Standard, 7, 3, "7"},    {TFahrschalterTyp::Zugkraft, 12, 0, "12"},
    };
    for (const Fahrschalterfall& f : faelle) {
        // A fresh train is built for each case because the controller type is given through the
        // builder's locomotive callback, before the train exists.
        auto zug = testing::ZugBauer::reisezug().lok([&](TLok& lok) { lok.FahrschalterTyp = f.typ; }).bauen();
        zug->Lok->Bedienung.Fahrstufe = f.fahrstufe;
        zug->Lok->Bedienung.EBremsStufe = f.eBremsStufe;
        // Every call here passes 1 as the second argument and ',' as the third. In the next test,
        // 2 and 0 give that many decimals for the kilometre text, and ',' is the decimal separator
        // in all texts.
        EXPECT_EQ(FahrtinfoTexteVon(*zug, 1, ',').Fahrstufe, std::string("Fahrschalter: ") + f.text)
            << f.text;
    }
}

TEST(FahrtinfoTexte, KilometerGeschwindigkeitUndDruckInDenFormatenDesFensters) {
    auto zug = testing::ZugBauer::reisezug().bauen();
    // 12345.6 m is 12.3456 km: "12,35" with two decimals and "12" with none.
    zug->Bewegung.Streckenkilometer = 12345.6f;
    // 25.1 m/s times 3.6 is 90.36, shown as 90 km/h.
    zug->Bewegung.Geschwindigkeit = 25.1f;
    // Set in m/s, so the AFB target is shown as 80 km/h.
    zug->Lok->Bedienung.AFBSollgeschwindigkeit = 80 / 3.6f;
    // One decimal: 4.86 becomes "4,9".
    zug->Bremsen.HLLDruck = 4.86f;
    zug->Lok->Bedienung.Autopilot = true;
    const FahrtinfoTexte t = FahrtinfoTexteVon(*zug, 2, ',');
    EXPECT_EQ(t.km, "  km 12,35  ");
    EXPECT_EQ(FahrtinfoTexteVon(*zug, 0, ',').km, "  km 12  ");
    EXPECT_EQ(t.geschw, "v = 90 km/h, AFB: 80");
    EXPECT_EQ(t.DruckHll, "Hll-Druck: 4,9 bar");
    // The expected text is built from the brake valve's own position name, so this check holds for
    // whatever position a new train starts in.
    EXPECT_EQ(t.FbV, "FbV: " + zug->Lok->Fuehrerbremsventil.StellungsName());
    EXPECT_EQ(t.Autopilot, "Autopilot an");
}

TEST(FahrtinfoTexte, DerVorratStelltDenTreibstoffanzeigerNurMitEinemVorrat) {
    struct Fall {
        float vorrat;
        float verbrauch;
        std::optional<int> position;
    };
    // With no fuel the indicator has no position. The other cases fit round(100 × (1 − use /
    // supply)): 200 and 100 give 50, 200 and 300 give −50 (not clamped at zero), and 300 and 1
    // give 99.67, which rounds to 100.
    const Fall faelle[] = {
        {0, 30, std::nullopt}, {200, 0, 100}, {200, 100, 50}, {200, 300, -50}, {300, 1, 100}};
    for (const Fall& f : faelle) {
        auto zug = testing::ZugBauer::reisezug().bauen();
        zug->Vorrat = f.vorrat;
        zug->Lok->Antrieb.Energieverbrauch = f.verbrauch;
        EXPECT_EQ(FahrtinfoTexteVon(*zug, 1, ',').Sprit, f.position) << f.vorrat << " " << f.verbrauch;
    }
    // Blue when full, red when empty; half a tank rounds 127.5 to the even 128 in both.
    EXPECT_EQ(SpritFarbe(100), 0xFF0000u);
    EXPECT_EQ(SpritFarbe(0), 0x0000FFu);
    EXPECT_EQ(SpritFarbe(50), 0x800080u);
}

TEST(FahrtinfoTexte, DieTuerenZeigenIhrenZustandAusserInDenDurchgangszustaenden) {
    // Two transitional states give no door text. The released state shows "Zu", like the closed
    // ones.
    const std::pair<TTuerzustand, std::optional<std::string>> faelle[] = {
        {TTuerzustand::Freigegeben, "Türen: Zu"},
        {TTuerzustand::Offen, "Türen: Offen"},
        {TTuerzustand::SchliessenAngekuendigt, std::nullopt},
        {TTuerzustand::SchliessenAngefordert, "Türen: Fahrgäste i.O."},
        {TTuerzustand::Schliessend, "Türen: Schließen"},
        {TTuerzustand::Geschlossen, "Türen: Zu"},
        {TTuerzustand::Abfahrbereit, "Türen: Zu"},
        {TTuerzustand::Verriegelt, "Türen: Zu"},
        {TTuerzustand::TB0Unterschritten, std::nullopt},
    };
    // One train serves all cases, since each case overwrites the door state before reading the
    // texts.
    auto zug = testing::ZugBauer::reisezug().bauen();
    for (const auto& [zustand, text] : faelle) {
        zug->Halt.Tuerzustand = zustand;
        EXPECT_EQ(FahrtinfoTexteVon(*zug, 1, ',').Tueren, text) << int(zustand);
    }
}

// Lit only when the doors are ready to depart, and never for a train that dispatches itself.
TEST(FahrtinfoTexte, DieAbfahrtLeuchtetWennDieTuerenAbfahrbereitSind) {
    struct Fall {
        TTuerzustand zustand;
        TTuerSystem system;
        bool leuchtet;
    };
    // Only the ready-to-depart state lights the departure lamp, and only for door systems other
    // than self-dispatch. Closed and locked doors do not light it.
    const Fall faelle[] = {
        {TTuerzustand::Abfahrbereit, TTuerSystem::Ohne, true},
        {TTuerzustand::Abfahrbereit, TTuerSystem::TB0, true},
        {TTuerzustand::Abfahrbereit, TTuerSystem::ICE, true},
        {TTuerzustand::Abfahrbereit, TTuerSystem::Selbstabfertigung, false},
        {TTuerzustand::Geschlossen, TTuerSystem::TB0, false},
        {TTuerzustand::Verriegelt, TTuerSystem::Ohne, false},
        {TTuerzustand::Offen, TTuerSystem::TB0, false},
    };
    auto zug = testing::ZugBauer::reisezug().bauen();
    for (const Fall& f : faelle) {
        zug->Halt.Tuerzustand = f.zustand;
        zug->TuerSystem = f.system;
        EXPECT_EQ(FahrtinfoTexteVon(*zug, 1, ',').Abfahrt, f.leuchtet)
            << int(f.zustand) << " " << int(f.system);
    }
}

TEST(FahrtinfoTexte, OrtZugfolgestelleUndZwangshalt) {
    auto zug = testing::ZugBauer::reisezug().bauen();
    zug->Bewegung.LetzterOrtsname = "Adorf";
    zug->Bewegung.NaechstesSignalName = "Bdorf A";
    // Without a missing holding force, the landscape field shows the last place name, and there is
    // no forced stop text.
    FahrtinfoTexte t = FahrtinfoTexteVon(*zug, 1, ',');
    EXPECT_EQ(t.Landschaft, "Adorf");
    EXPECT_FALSE(t.BremseAnlegen);
    EXPECT_EQ(t.Zugfolgestelle, "Bdorf A");
    EXPECT_EQ(t.Zwangshalt, "");

    // A missing holding force replaces the place name with the warning and sets the flag. An
    // active emergency brake puts its reason after "Zwangshalt: ".
    zug->Bewegung.HaltekraftFehlt = true;
    zug->Betriebsende.ZwangsbremsungAktiv = true;
    zug->Betriebsende.ZwangsbremsungText = "Haltsignal überfahren";
    t = FahrtinfoTexteVon(*zug, 1, ',');
    EXPECT_EQ(t.Landschaft, "Bremse anlegen!");
    EXPECT_TRUE(t.BremseAnlegen);
    EXPECT_EQ(t.Zwangshalt, "Zwangshalt: Haltsignal überfahren");
}

TEST(SchummelTexte, AngekuendigteGeschwindigkeitMitAbstand) {
    struct Fall {
        std::int32_t ziel;
        float abstand;
        const char* text;
    };
    // A target of −1 shows only a dash. A distance of 0 drops the "nach" part. 1234.5 m is shown
    // as 1234 and 99.6 m as 100.
    const Fall faelle[] = {{-1, 500, "- km/h"},
                           {80, 0, "80 km/h"},
                           {60, 1234.5f, "60 km/h nach 1234 m"},
                           {0, 99.6f, "0 km/h nach 100 m"}};
    auto zug = testing::ZugBauer::reisezug().bauen();
    // The current limit is read from the allowed speed alone, so it stays "100 km/h" whatever the
    // announced target.
    zug->Bewegung.ErlaubteGeschwindigkeit = 100;
    for (const Fall& f : faelle) {
        zug->Vorschau.Zielgeschwindigkeit = f.ziel;
        zug->Vorschau.Zielabstand = f.abstand;
        const SchummelTexte t = SchummelTexteVon(*zug, {});
        EXPECT_EQ(t.vmaxAnk, f.text);
        EXPECT_EQ(t.vmax, "100 km/h");
    }
}

TEST(SchummelTexte, DerNaechsteHaltNurBeimReisezug) {
    auto zug = testing::ZugBauer::reisezug().bauen();
    // Row 1 arrives at day fraction 8.25/24, which is 08:15:00. Its name shows as "Hp Mitte": the
    // bar becomes a space and everything from "..." on is dropped.
    zug->Fahrplan = {{"Adorf", 0, 45446.3, {}, {}}, {"Hp|Mitte...Nord", 45446.0 + 8.25 / 24, 0, {}, {}}};
    zug->Halt.HaltZeile = 1;
    // 349.5 m is shown as 350 m.
    zug->Halt.HaltepunktAbstand = 349.5f;
    EXPECT_EQ(SchummelTexteVon(*zug, {}).NaechsterReisehalt, "Nur bei Reisezug möglich");

    zug->Reisezug = true;
    EXPECT_EQ(SchummelTexteVon(*zug, {}).NaechsterReisehalt, "Hp Mitte an 08:15:00 in 350 m");
    // A negative stop distance drops the "in … m" part.
    zug->Halt.HaltepunktAbstand = -1;
    EXPECT_EQ(SchummelTexteVon(*zug, {}).NaechsterReisehalt, "Hp Mitte an 08:15:00");
    // An active scheduled stop changes the wording and leaves out time and distance.
    zug->Halt.PlanhaltAktiv = true;
    EXPECT_EQ(SchummelTexteVon(*zug, {}).NaechsterReisehalt, "Planhalt in Hp Mitte");
    // A row past the timetable's end names nothing rather than reading beyond it.
    zug->Fahrplan.clear();
    EXPECT_EQ(SchummelTexteVon(*zug, {}).NaechsterReisehalt, "");
}

TEST(SchummelTexte, FahrwegBeschleunigungUndAusruestung) {
    auto zug = testing::ZugBauer::reisezug().bauen();
    zug->Fahrplan = {{"Hp|Mitte", 0, 45446.3, {}, {}}};
    zug->Bewegung.Beschleunigung = -0.1234f;
    zug->Lok->PZBTyp = TPZBTyp::PZB90Version16;
    zug->Lok->SifaTyp = TSifaTyp::Sifa86;
    // The fields are the time of day as a day number (9.5/24 gives 09:30:00), in own cab,
    // autopilot ticked, and the decimal separator.
    const SchummelLage fuehrerstand{45446.0 + 9.5 / 24, true, false, ','};

    // Row −1 means the train is before the first station. The route text says so, and the
    // equipment field shows the clock instead.
    zug->Halt.AktFahrplanZeile = -1;
    SchummelTexte t = SchummelTexteVon(*zug, fuehrerstand);
    EXPECT_EQ(t.FahrwegBis, "noch vor erstem Bf");
    // Acceleration keeps three decimals, cut or rounded to −0,123.
    EXPECT_EQ(t.Bschl, "-0,123 m/s²");
    EXPECT_EQ(t.Autopilot, "09:30:00"); // before the first station

    zug->Halt.AktFahrplanZeile = 0;
    t = SchummelTexteVon(*zug, fuehrerstand);
    EXPECT_EQ(t.FahrwegBis, "Hp|Mitte");
    // The equipment text is train protection, then "+ ZUB…" only when a ZUB type is set, then "- "
    // and the vigilance device.
    EXPECT_EQ(t.Autopilot, "PZB90 (Version 1.6) - Sifa86");
    zug->Lok->ZUBTyp = TZUBTyp::ZUB122;
    EXPECT_EQ(SchummelTexteVon(*zug, fuehrerstand).Autopilot, "PZB90 (Version 1.6) + ZUB122 - Sifa86");

    SchummelLage autopilot = fuehrerstand;
    autopilot.autopilotAngehakt = true;
    // A ticked autopilot takes precedence over the equipment text.
    EXPECT_EQ(SchummelTexteVon(*zug, autopilot).Autopilot, "Autopilot aktiviert");
    SchummelLage aussen = fuehrerstand;
    aussen.imEigenenFuehrerstand = false;
    // Outside the own cab the field shows the time of day again.
    EXPECT_EQ(SchummelTexteVon(*zug, aussen).Autopilot, "09:30:00");
}

} // namespace
} // namespace tavo

// Daylight, visibility and fog: the formulas at chosen dates, times and latitudes, and what a frame does
// to the scene, the settings and the landscape's lamps.

#include "driving/view/Tageslicht.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace tavo {
namespace {

// Hands out the given uniform numbers, then 0. With the first number of a pair 0 a normal variate is
// exactly its mean; with 1 - exp(-k²/2) and 0 it is the mean plus k standard deviations.
class Gleichverteilt : public RandomSource {
public:
    explicit Gleichverteilt(std::deque<double> zahlen = {}) : zahlen_(std::move(zahlen)) {}
    void seed(std::uint32_t) override {}
    double nextDouble() override {
        if (zahlen_.empty())
            return 0;
        const double z = zahlen_.front();
        zahlen_.pop_front();
        return z;
    }
    std::int32_t nextInt(std::int32_t) override { return 0; }

private:
    std::deque<double> zahlen_;
};

double sigmas(double k) {
    return 1 - std::exp(-k * k / 2);
}

TDateTime zeitpunkt(int jahr, int monat, int tag, int stunde, int minute = 0) {
    return EncodeDate(jahr, monat, tag) + EncodeTime(stunde, minute, 0);
}

TEST(Tageslicht, TagesstundeIstDieUhrzeitDesSimuliertenTages) {
    EXPECT_DOUBLE_EQ(Tagesstunde(zeitpunkt(2024, 11, 21, 0)), 0);
    EXPECT_NEAR(Tagesstunde(zeitpunkt(2024, 11, 21, 7, 30)), 7.5, 1e-9);
    EXPECT_NEAR(Tagesstunde(zeitpunkt(2024, 11, 22, 23, 59)), 23 + 59.0 / 60, 1e-9);
}

TEST(Tageslicht, TageslaengeFolgtDemBreitengradInnerhalbSeinerGrenzen) {
    const struct {
        std::int32_t breite;
        double stunden;
    } faelle[] = {{24, 0.49}, {52, 2.47}, {66, 5.06}, {10, 0.49}, {80, 5.06}};
    for (const auto& f : faelle)
        EXPECT_NEAR(JahreslageBerechnen(zeitpunkt(2024, 6, 21, 12), f.breite).Tageslaenge, f.stunden, 0.01)
            << f.breite;
}

// The season follows the calendar in every year, also long after 1900: midsummer on 21 June, midwinter
// on 21 December, the equinoxes near zero.
TEST(Tageslicht, JahreszeitFolgtDemKalenderUndNichtDerTageszahl) {
    const struct {
        int jahr, monat, tag;
        float jahreszeit;
    } faelle[] = {{2024, 6, 21, 1}, {2024, 12, 21, -1}, {1990, 6, 21, 1},      {2090, 12, 22, -1},
                  {2024, 3, 20, 0}, {2024, 9, 22, 0},   {2023, 11, 21, -0.86f}};
    for (const auto& f : faelle) {
        const Jahreslage lage = JahreslageBerechnen(zeitpunkt(f.jahr, f.monat, f.tag, 12), 52);
        EXPECT_NEAR(lage.Jahreszeit, f.jahreszeit, 0.05) << f.jahr << "-" << f.monat << "-" << f.tag;
    }
}

TEST(Tageslicht, EineUngueltigeZeitLaesstBreiteUndJahreszeitBeiNull) {
    for (const double t : {std::nan(""), HUGE_VAL, 1e300}) {
        const Jahreslage lage = JahreslageBerechnen(t, 52);
        EXPECT_EQ(lage.Tageslaenge, 0);
        EXPECT_EQ(lage.Jahreszeit, 0);
    }
}

TEST(Tageslicht, HelligkeitSteigtUndFaelltInZweiStuendigenRampen) {
    const Jahreslage sommer52{2.47, 1}, winter52{2.47, -1}, sommer66{5.064, 1}, winter66{5.064, -1};
    const struct {
        Jahreslage lage;
        double stunde;
        float helligkeit;
    } faelle[] = {
        {sommer52, 2.0, 0},
        {sommer52, 3.53, 0.5},
        {sommer52, 4.53, 1},
        {sommer52, 12, 1},
        {sommer52, 19.47, 1},
        {sommer52, 20.47, 0.5},
        {sommer52, 21.47, 0},
        {sommer52, 23.5, 0},
        {winter52, 7.47, 0},
        {winter52, 8.47, 0.5},
        {winter52, 9.47, 1},
        {winter52, 14.53, 1},
        {winter52, 15.53, 0.5},
        {winter52, 16.6, 0},
        // Far north: in midsummer the night never gets quite dark, in midwinter the day is short and
        // never quite full.
        {sommer66, 0.0, 0.032},
        {winter66, 10.0, 0},
        {winter66, 12.0, 0.968},
        {winter66, 12.1, 0.918},
        {winter66, 14.0, 0},
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(HelligkeitBerechnen(f.stunde, f.lage), f.helligkeit, 0.002)
            << f.stunde << " h, season " << f.lage.Jahreszeit;
}

TEST(Tageslicht, StartsichtweiteUndReibung) {
    Gleichverteilt mittel;
    EXPECT_EQ(StartsichtweiteZiehen({2.47, 1}, false, mittel), 20080);
    EXPECT_EQ(StartsichtweiteZiehen({2.47, -1}, false, mittel), 19920);
    EXPECT_EQ(StartsichtweiteZiehen({2.47, 1}, true, mittel), 10000);
    Gleichverteilt duester({sigmas(1.9), 0.5});
    EXPECT_EQ(StartsichtweiteZiehen({2.47, 0}, false, duester), 1000);

    const struct {
        std::int32_t sichtweite, prozent;
    } faelle[] = {{-3000, 50}, {0, 50}, {400, 70}, {979, 99}, {990, 100}, {1000, 100}, {20000, 100}};
    for (const auto& f : faelle)
        EXPECT_EQ(ReibungAusSichtweite(f.sichtweite), f.prozent) << f.sichtweite;
}

TEST(Tageslicht, LichtfarbenZwischenTagUndNacht) {
    constexpr Einstellungswerte::Farbe himmel = 0xF7CE7B, nacht = 0x141414;
    const Lichtfarben tag = LichtfarbenBerechnen(1, himmel, nacht);
    EXPECT_EQ(tag.Sonne, 0xFFFFFFu);
    EXPECT_EQ(tag.Umgebung, 0xFBE6BDu); // halfway between the day sky and white, halves to even
    const Lichtfarben nachts = LichtfarbenBerechnen(0, himmel, nacht);
    EXPECT_EQ(nachts.Sonne, nacht);
    EXPECT_EQ(nachts.Umgebung, 0x373737u); // the night sky with 15 % white
    // In the twilight the sun's light turns blue before it fades into the night sky.
    const Lichtfarben abends = LichtfarbenBerechnen(0.5f, himmel, nacht);
    const auto rot = abends.Sonne & 0xFF, gruen = (abends.Sonne >> 8) & 0xFF, blau = abends.Sonne >> 16;
    EXPECT_GT(blau, rot);
    EXPECT_EQ(rot, gruen);
}

TEST(Tageslicht, DieSonneStehtMittagsAmHoechstenUndNachtsUnterDemHorizont) {
    const Jahreslage sommer{2.47, 1};
    // Light travels down by the elevation: 90 - 52 + 23 degrees at noon in midsummer.
    const scene::Orientation mittag = SonnenlichtRichtung(12, sommer, 52);
    EXPECT_NEAR(mittag.direction.z, -std::sin(61 * std::numbers::pi / 180), 1e-5);
    const scene::Orientation morgen = SonnenlichtRichtung(6, sommer, 52);
    EXPECT_LT(morgen.direction.z, 0);
    EXPECT_GT(morgen.direction.z, mittag.direction.z);
    // Light from the east in the morning travels west, in the evening from the west.
    const scene::Orientation abend = SonnenlichtRichtung(18, sommer, 52);
    EXPECT_NEAR(morgen.direction.x, -abend.direction.x, 1e-5);
    EXPECT_NEAR(SonnenlichtRichtung(0, sommer, 52).direction.z, 0, 1e-6);
}

// A frame of daylight on a small scene with two lamps: a lamp of 50 m reach (attenuation 0.2) and a short
// one of 5 m (2).
struct Tagesablauf : ::testing::Test {
    scene::Scene szene;
    Tageslicht tageslicht{szene};
    Einstellungswerte einstellungen;
    std::int32_t sichtweite = 0;
    float lichtstaerke = 0.7f;
    std::vector<std::shared_ptr<scene::Light>> lichter{lampe(0.2), lampe(2)};
    Gleichverteilt zufall;

    static std::shared_ptr<scene::Light> lampe(double daempfung) {
        auto l = std::make_shared<scene::Light>();
        l->type = scene::LightType::Point;
        l->linearAttenuation = daempfung;
        return l;
    }

    void bild(TDateTime zeit, std::int32_t schrittweite = 40) {
        tageslicht.bild({zeit, 52, schrittweite, false}, einstellungen, sichtweite, lichtstaerke, lichter,
                        zufall);
    }
};

TEST_F(Tagesablauf, DieSzeneSiehtBeimEinrichtenWeissesLichtUndLinearenNebel) {
    EXPECT_EQ(tageslicht.sonne().type, scene::LightType::Directional);
    EXPECT_FLOAT_EQ(tageslicht.sonne().colour.red, 0.3f);
    EXPECT_FLOAT_EQ(tageslicht.umgebung().colour.green, 0.7f);
    EXPECT_EQ(szene.fog.mode, scene::FogMode::Linear);
}

TEST(Tageslicht, EinNeuesTageslichtErsetztDieLichterDesAlten) {
    scene::Scene szene;
    const auto lichter = [&szene] {
        std::size_t n = szene.root().lights().size();
        for (const auto& kind : szene.root().children())
            n += kind->lights().size();
        return n;
    };
    { Tageslicht erstes(szene); }
    Tageslicht zweites(szene);
    EXPECT_EQ(lichter(), 2u);
}

TEST_F(Tagesablauf, DerErsteTagesbildZiehtDieSichtweiteSchaltetDieLampenAusUndSetztDieReibung) {
    einstellungen.TrackBarMue = 88;
    bild(zeitpunkt(2024, 6, 21, 12));
    EXPECT_EQ(sichtweite, 20000); // 20 080 drawn, held at 20 km
    EXPECT_EQ(einstellungen.TrackBarNebel, 20000);
    EXPECT_EQ(einstellungen.TrackBarMue, 100);
    EXPECT_EQ(einstellungen.TrackBarHelligkeit, 100);
    EXPECT_DOUBLE_EQ(lichter[0]->linearAttenuation, 5);
    EXPECT_DOUBLE_EQ(lichter[1]->linearAttenuation, 2); // already weak: left alone

    // Drawn once per ride only.
    sichtweite = 3000;
    einstellungen.TrackBarMue = 60;
    bild(zeitpunkt(2024, 6, 21, 12, 1));
    EXPECT_EQ(sichtweite, 3000);
    EXPECT_EQ(einstellungen.TrackBarMue, 60);

    // In the evening they come on again, the short lamp stronger than it was made.
    bild(zeitpunkt(2024, 6, 21, 21));
    EXPECT_DOUBLE_EQ(lichter[0]->linearAttenuation, 0.2);
    EXPECT_DOUBLE_EQ(lichter[1]->linearAttenuation, 0.5);
    EXPECT_EQ(einstellungen.TrackBarHelligkeit, 23);
}

TEST_F(Tagesablauf, EinRittBeiNachtLaesstDieLampenAnUndEineNeueLandschaftBeginntWiederDunkel) {
    sichtweite = 5000;
    bild(zeitpunkt(2024, 12, 21, 23));
    EXPECT_DOUBLE_EQ(lichter[0]->linearAttenuation, 0.2);
    bild(zeitpunkt(2024, 12, 21, 12));
    EXPECT_DOUBLE_EQ(lichter[0]->linearAttenuation, 5);

    // A new route's lamps come lit: the first frame by day switches them off again.
    lichter = {lampe(0.2)};
    tageslicht.lichterNeu();
    bild(zeitpunkt(2024, 12, 21, 12, 1));
    EXPECT_DOUBLE_EQ(lichter[0]->linearAttenuation, 5);
}

// Only crossings switch: reaching 0.6 from above counts as dusk, staying there and leaving it upwards do
// nothing.
TEST_F(Tagesablauf, EineHelligkeitGenauAufDerSchwelleSchaltetNichts) {
    einstellungen.CheckBoxHelligkeit = false;
    const struct {
        std::int32_t regler;
        double daempfung;
    } schritte[] = {{100, 5}, {60, 0.2}, {60, 0.2}, {61, 0.2}, {59, 0.2}, {100, 5}};
    for (const auto& s : schritte) {
        einstellungen.TrackBarHelligkeit = s.regler;
        bild(zeitpunkt(2024, 6, 21, 12));
        EXPECT_DOUBLE_EQ(lichter[0]->linearAttenuation, s.daempfung) << s.regler;
    }
}

TEST_F(Tagesablauf, EinBildOhneGueltigeZeitIstNachtUndLaesstDieSonneStehen) {
    bild(zeitpunkt(2024, 6, 21, 12));
    const scene::Orientation vorher = tageslicht.lichtFrame().orientation(szene.root());
    bild(std::nan(""));
    EXPECT_EQ(einstellungen.TrackBarHelligkeit, 0);
    const scene::Orientation nachher = tageslicht.lichtFrame().orientation(szene.root());
    EXPECT_DOUBLE_EQ(nachher.direction.z, vorher.direction.z);
    EXPECT_TRUE(std::isfinite(szene.background.red));
}

TEST_F(Tagesablauf, OhneNebelTeilenSichSonneUndUmgebungDreiZuSieben) {
    einstellungen.CheckBoxNebel = false;
    sichtweite = 5000;
    bild(zeitpunkt(2024, 6, 21, 12));
    EXPECT_FALSE(szene.fog.enabled);
    EXPECT_FLOAT_EQ(lichtstaerke, 0.7f);
    EXPECT_NEAR(tageslicht.sonne().colour.red, 0.3, 1e-6);
    EXPECT_NEAR(tageslicht.umgebung().colour.blue, 0.7 * 0xFB / 255.0, 1e-6); // day sky halfway to white
    // By full day the background is the day sky.
    EXPECT_NEAR(szene.background.blue, 0xF7 / 255.0, 1e-6);
    EXPECT_NEAR(szene.background.red, 0x7B / 255.0, 1e-6);
}

TEST_F(Tagesablauf, FesterNebelGibtSichtweiteFarbeUndLichtstaerke) {
    einstellungen.CheckBoxNebelAutomatisch = false;
    einstellungen.TrackBarNebel = 5000;
    sichtweite = 12345;
    bild(zeitpunkt(2024, 6, 21, 12));
    EXPECT_TRUE(szene.fog.enabled);
    EXPECT_EQ(sichtweite, 5000);
    EXPECT_DOUBLE_EQ(szene.fog.start, 1);
    EXPECT_DOUBLE_EQ(szene.fog.end, 5000);
    EXPECT_FLOAT_EQ(lichtstaerke, 0.85f);
    // White fog by day, which is also the background.
    EXPECT_FLOAT_EQ(szene.background.red, 1);
    EXPECT_FLOAT_EQ(szene.fog.colour.blue, 1);

    // At night fog takes the night sky's colour.
    bild(zeitpunkt(2024, 6, 21, 23, 30));
    EXPECT_NEAR(szene.background.red, 0x14 / 255.0, 1e-6);

    // Beyond 10 km the fog fades into the sky.
    einstellungen.TrackBarNebel = 15000;
    bild(zeitpunkt(2024, 6, 21, 12));
    EXPECT_FLOAT_EQ(lichtstaerke, 0.7f);
    EXPECT_NEAR(szene.background.red, (0x7B + 0xFF) / 2.0 / 255, 1 / 255.0);
}

TEST_F(Tagesablauf, AutomatischerNebelDriftetNurMitLangenSchrittenUndBleibtInSeinenGrenzen) {
    sichtweite = 5000;
    bild(zeitpunkt(2024, 6, 21, 9), 40); // 0.02 m rounds to nothing
    EXPECT_EQ(sichtweite, 5000);
    bild(zeitpunkt(2024, 6, 21, 9), 10000); // 5 m before noon: it clears
    EXPECT_EQ(sichtweite, 5005);
    bild(zeitpunkt(2024, 6, 21, 15), 10000); // after noon it thickens
    EXPECT_EQ(sichtweite, 5000);

    sichtweite = 200;
    for (int i = 0; i < 10; ++i)
        bild(zeitpunkt(2024, 6, 21, 15), 10000);
    EXPECT_EQ(sichtweite, 200);
    EXPECT_EQ(einstellungen.TrackBarNebel, 200);
}

} // namespace
} // namespace tavo

// The protection as a part of its own: it runs against any view of a train, and everything it does to the
// train goes through that view.

#include "model/protection/Zugsicherung.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavo {
namespace {

// One second as a fraction of a day, the unit in which jetzt and the Sifa times below are counted;
// 31 * kSekunde steps just past a first stage of 30 * kSekunde.
constexpr double kSekunde = 1 / 86400.0;

// A train reduced to what the protection sees, recording what the protection asks of it.
class GesehenerZug final : public TGesicherterZug {
public:
    bool Anfaenger() const override { return false; }
    bool Fortgeschritten() const override { return fortgeschritten; }
    bool Zeitraffer() const override { return false; }
    TDateTime Jetzt() const override { return jetzt; }
    const TLok& Lok() const override { return lok; }
    TLokSifa& Sifafristen() override { return lok.Sifa; }
    const std::string& PZBZeile() const override { return zeile; }
    float Geschwindigkeit() const override { return geschwindigkeit; }
    float HLLDruck() const override { return 5; }
    const TStrElement* Kopfelement() const override { return nullptr; }
    const TVektor& Kopfposition() const override { return kopf; }
    // Forced braking counts as active while any request is recorded, and its kind is that of the
    // latest one, so the protection reads back the state its own requests produced.
    bool ZwangsbremsungAktiv() const override { return !bremsungen.empty(); }
    TZwangsbremsungArt ZwangsbremsungArt() const override {
        return bremsungen.empty() ? TZwangsbremsungArt::Keine : bremsungen.back().second;
    }
    // Each request is only recorded, message and kind together, so a test can compare the whole
    // list of brakings.
    void Zwangsbremsung(const std::string& Meldung, TZwangsbremsungArt Art) override {
        bremsungen.emplace_back(Meldung, Art);
    }
    void ZwangsbremsungBeenden() override { bremsungen.clear(); }
    void TraktionSperren() override { traktionGesperrt = true; }
    void AFBNullstellungErzwingen() override { afbNullstellung = true; }
    // Only the speed of each target is kept; this view ignores the other two arguments.
    void ZielEintragen(bool, std::int32_t Geschwindigkeit, double) override {
        ziele.push_back(Geschwindigkeit);
    }
    void LZBWarnungenBeenden() override { lzbWarnungenBeendet = true; }

    TLok lok;
    std::string zeile = "O";
    TDateTime jetzt = 46000;
    float geschwindigkeit = 0;
    bool fortgeschritten = false;
    TVektor kopf;
    std::vector<std::pair<std::string, TZwangsbremsungArt>> bremsungen;
    std::vector<std::int32_t> ziele;
    bool traktionGesperrt = false;
    bool afbNullstellung = false;
    bool lzbWarnungenBeendet = false;
};

using Bremsung = std::pair<std::string, TZwangsbremsungArt>;

TEST(Zugsicherung, EinPZB90ZugBremstAm2000HzMagnetenUeberDieSichtDesZuges) {
    GesehenerZug zug;
    zug.lok.PZBTyp = TPZBTyp::PZB90Version15;
    TZugSicherung sicherung(zug);
    // The train data are set before the reset so that the reset works on a PZB90 train; the
    // magnets below act on that state.
    sicherung.PZBZugdatenSetzen();
    sicherung.ZugbeeinflussungZuruecksetzen();
    zug.geschwindigkeit = 20;

    sicherung.PZBMagnet(1000);
    EXPECT_EQ(zug.ziele, std::vector<std::int32_t>{91})
        << "the monitoring time becomes a target of 95 - 4 km/h";
    // At 20 km/h, while the 1000 Hz magnet's monitoring is running, the 2000 Hz magnet must
    // produce exactly one braking of the train-control kind.
    sicherung.PZBMagnet(2000);

    EXPECT_EQ(zug.bremsungen, (std::vector<Bremsung>{{"PZB 2000 Hz", TZwangsbremsungArt::Zugbeeinflussung}}));
}

TEST(Zugsicherung, DieZeitWegSifaZaehltIhreStufenInDenMeternDerStrecke) {
    GesehenerZug zug;
    zug.lok.SifaTyp = TSifaTyp::ZeitWeg;
    zug.lok.SifaZeiten.Erste = 30 * kSekunde;
    TZugSicherung sicherung(zug);
    sicherung.SifaStarten();
    zug.geschwindigkeit = 10;

    zug.jetzt += 31 * kSekunde;
    sicherung.SifaSchritt();
    ASSERT_TRUE(sicherung.SifaLicht);
    EXPECT_FALSE(sicherung.SifaHupe);

    // Metres counted after the light: 70 m stays short of the horn, 70 + 10 = 80 m passes it, and
    // 80 + 80 = 160 m ends in the Sifa braking.
    sicherung.WegAbzaehlen(70);
    sicherung.SifaSchritt();
    EXPECT_FALSE(sicherung.SifaHupe) << "the horn comes only after 75 m";
    sicherung.WegAbzaehlen(10);
    sicherung.SifaSchritt();
    EXPECT_TRUE(sicherung.SifaHupe);
    EXPECT_TRUE(zug.bremsungen.empty());

    sicherung.WegAbzaehlen(80);
    sicherung.SifaSchritt();
    EXPECT_EQ(zug.bremsungen, (std::vector<Bremsung>{{"SIFA", TZwangsbremsungArt::Sifa}}));
}

TEST(Zugsicherung, AmEndeDerFuehrerraumsignalisierungFaelltDerZugAufPunktfoermigeSicherungZurueck) {
    GesehenerZug zug;
    zug.lok.PZBTyp = TPZBTyp::LZB80;
    TZugSicherung sicherung(zug);
    sicherung.PZBZugdatenSetzen();
    sicherung.ZugbeeinflussungZuruecksetzen();
    sicherung.LZBBeginnen();
    sicherung.LZBSollgeschw = 40;
    zug.geschwindigkeit = 30;
    // The end of cab signalling is announced 100 m ahead, so the 120 m counted next carry the
    // train past it before the following step.
    sicherung.LZBEndeAnkuendigen(100);

    sicherung.WegAbzaehlen(120);
    sicherung.ZugbeeinflussungSchritt();

    EXPECT_FALSE(sicherung.LZBAktiv);
    EXPECT_TRUE(zug.lzbWarnungenBeendet);
    EXPECT_TRUE(zug.afbNullstellung) << "below the advanced level the AFB lever must go back to zero";
}

} // namespace
} // namespace tavo

// The ride's state as its one owner keeps it: every switch of the ride told to the observers when it
// changes and only then, the hidden menu given back when a ride ends, and the observers told in the order
// they registered for as long as their registration lasts. The observers live on the heap, so that one
// told after it has gone shows under AddressSanitizer.

#include "driving/common/Fahrt.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavo {
namespace {

// Notes every change it is told with the phase before it, and keeps its registration as long as it lives.
class Zuhoerer : public Fahrtbeobachter {
public:
    Zuhoerer(Fahrt& fahrt, std::vector<std::string>& protokoll, std::string name)
        : protokoll_(protokoll), name_(std::move(name)), anmeldung_(fahrt.anmelden(*this)) {}
    void fahrtGeaendert(Fahrtphase vorher) override {
        protokoll_.push_back(name_);
        vorherige.push_back(vorher);
    }
    std::vector<Fahrtphase> vorherige;

private:
    std::vector<std::string>& protokoll_;
    std::string name_;
    Anmeldung anmeldung_;
};

struct Schalterfall {
    const char* name;
    std::function<void(Fahrt&)> umlegen;
    std::function<bool(const Fahrt&)> umgelegt;
};

TEST(Fahrt, JederSchalterWirdBeiEinerAenderungGemeldetUndNurDann) {
    const Schalterfall faelle[] = {
        {"Pause", [](Fahrt& f) { f.setPausiert(true); }, [](const Fahrt& f) { return f.pausiert(); }},
        {"Standort", [](Fahrt& f) { f.setBetrachterstandort(Betrachterstandort::Streckenpunkt); },
         [](const Fahrt& f) { return f.betrachterstandort() == Betrachterstandort::Streckenpunkt; }},
        {"Stufe", [](Fahrt& f) { f.setStufe(Fahrtstufe::Profi); },
         [](const Fahrt& f) { return f.stufe() == Fahrtstufe::Profi; }},
        {"Zeitraffer", [](Fahrt& f) { f.setZeitraffer(true); },
         [](const Fahrt& f) { return f.zeitraffer(); }},
        {"Zeitsprung", [](Fahrt& f) { f.setZeitsprung(true); },
         [](const Fahrt& f) { return f.zeitsprung(); }},
        {"Autopilot", [](Fahrt& f) { f.setAutopilot(true); }, [](const Fahrt& f) { return f.autopilot(); }},
        {"Streckenblick", [](Fahrt& f) { f.setReinerStreckenblick(true); },
         [](const Fahrt& f) { return f.reinerStreckenblick(); }},
        {"Menue", [](Fahrt& f) { f.setMenueAusgeblendet(true); },
         [](const Fahrt& f) { return f.menueAusgeblendet(); }},
    };
    for (const Schalterfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Fahrt fahrt;
        fahrt.setPhase(Fahrtphase::Faehrt);
        std::vector<std::string> protokoll;
        Zuhoerer zuhoerer(fahrt, protokoll, "z");
        // As the menu starts: the own cab, beginner level, every switch off.
        EXPECT_FALSE(fall.umgelegt(fahrt));
        fall.umlegen(fahrt);
        EXPECT_TRUE(fall.umgelegt(fahrt));
        EXPECT_EQ(zuhoerer.vorherige, std::vector<Fahrtphase>{Fahrtphase::Faehrt});
        fall.umlegen(fahrt);
        EXPECT_EQ(protokoll.size(), 1u);
    }
}

TEST(Fahrt, EinVerstecktesMenueKommtMitDemEndeDerFahrtZurueck) {
    Fahrt fahrt;
    std::vector<std::string> protokoll;
    Zuhoerer zuhoerer(fahrt, protokoll, "z");
    // Before any ride the menu stays as the user left it.
    fahrt.setMenueAusgeblendet(true);
    for (const Fahrtphase phase :
         {Fahrtphase::StreckeGeladen, Fahrtphase::FahrplanGeladen, Fahrtphase::Faehrt, Fahrtphase::Endet})
        fahrt.setPhase(phase);
    EXPECT_TRUE(fahrt.menueAusgeblendet());
    // Once told, with the phase and the menu together.
    fahrt.setPhase(Fahrtphase::StreckeGeladen);
    EXPECT_FALSE(fahrt.menueAusgeblendet());
    EXPECT_EQ(zuhoerer.vorherige.back(), Fahrtphase::Endet);
    EXPECT_EQ(protokoll.size(), 6u);

    fahrt.setPhase(Fahrtphase::Faehrt);
    fahrt.setMenueAusgeblendet(true);
    fahrt.setPhase(Fahrtphase::KeineStrecke);
    EXPECT_FALSE(fahrt.menueAusgeblendet());
}

TEST(Fahrt, EinBeobachterDerGegangenIstHoertNichtsMehrUndDieAnderenInIhrerReihenfolge) {
    Fahrt fahrt;
    std::vector<std::string> protokoll;
    auto erster = std::make_unique<Zuhoerer>(fahrt, protokoll, "erster");
    auto zweiter = std::make_unique<Zuhoerer>(fahrt, protokoll, "zweiter");
    auto dritter = std::make_unique<Zuhoerer>(fahrt, protokoll, "dritter");
    fahrt.setPhase(Fahrtphase::StreckeGeladen);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"erster", "zweiter", "dritter"}));

    protokoll.clear();
    zweiter.reset();
    fahrt.setPausiert(true);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"erster", "dritter"}));
}

TEST(Fahrt, EinBeobachterDerDieFahrtUeberlebtGehtOhneSchaden) {
    std::vector<std::string> protokoll;
    auto fahrt = std::make_unique<Fahrt>();
    Zuhoerer zuhoerer(*fahrt, protokoll, "z");
    fahrt->setPhase(Fahrtphase::StreckeGeladen);
    fahrt.reset();
    EXPECT_EQ(protokoll, std::vector<std::string>{"z"});
}

} // namespace
} // namespace tavo

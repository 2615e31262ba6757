// Registrations that end with their handle: observers told in their order until their handle goes, a
// slot emptied by the handle of its setting, an owned object whose registrations end before it. The
// observers live on the heap, so that one told after it has gone shows under AddressSanitizer.

#include "driving/common/Anmeldung.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavo {
namespace {

class Hoerer {
public:
    virtual ~Hoerer() = default;
    virtual void hoeren() = 0;
};

// Notes its name in the protocol every time it is told.
class Protokollant : public Hoerer {
public:
    Protokollant(std::vector<std::string>& protokoll, std::string name)
        : protokoll_(protokoll), name_(std::move(name)) {}
    void hoeren() override { protokoll_.push_back(name_); }

private:
    std::vector<std::string>& protokoll_;
    std::string name_;
};

// Runs what it is given when it is told.
class Tuer : public Hoerer {
public:
    explicit Tuer(std::function<void()> tun) : tun_(std::move(tun)) {}
    void hoeren() override { tun_(); }

private:
    std::function<void()> tun_;
};

void allenSagen(const Beobachterliste<Hoerer>& liste) {
    liste.allen([](Hoerer& h) { h.hoeren(); });
}

TEST(Beobachterliste, SagtEsJedemInDerReihenfolgeSeinerAnmeldung) {
    Beobachterliste<Hoerer> liste;
    std::vector<std::string> protokoll;
    Protokollant a(protokoll, "a"), b(protokoll, "b"), c(protokoll, "c");
    const Anmeldung zweite = liste.anmelden(b);
    const Anmeldung erste = liste.anmelden(a);
    const Anmeldung dritte = liste.anmelden(c);
    allenSagen(liste);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Beobachterliste, EinBeobachterDerGegangenIstHoertNichtsMehr) {
    Beobachterliste<Hoerer> liste;
    std::vector<std::string> protokoll;
    Protokollant bleibt(protokoll, "bleibt");
    const Anmeldung davor = liste.anmelden(bleibt);
    {
        // The observer keeps its registration, which goes with it.
        struct Gast {
            explicit Gast(std::vector<std::string>& p, Beobachterliste<Hoerer>& l)
                : hoerer(p, "gast"), anmeldung(l.anmelden(hoerer)) {}
            Protokollant hoerer;
            Anmeldung anmeldung;
        };
        auto gast = std::make_unique<Gast>(protokoll, liste);
        allenSagen(liste);
    }
    allenSagen(liste);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"bleibt", "gast", "bleibt"}));
}

TEST(Beobachterliste, EineAnmeldungDieIhreListeUeberlebtTutNichts) {
    std::vector<std::string> protokoll;
    Protokollant hoerer(protokoll, "hoerer");
    Anmeldung anmeldung;
    {
        auto liste = std::make_unique<Beobachterliste<Hoerer>>();
        anmeldung = liste->anmelden(hoerer);
        allenSagen(*liste);
    }
    anmeldung.beenden();
    EXPECT_EQ(protokoll, std::vector<std::string>{"hoerer"});
}

// While the list is being told: one registered meanwhile is told in the same round, one that goes
// meanwhile is not, and the others keep their turns, also the one after an observer that leaves itself.
TEST(Beobachterliste, AnUndAbmeldungenWaehrendDerRundeVerschiebenNiemanden) {
    Beobachterliste<Hoerer> liste;
    std::vector<std::string> protokoll;
    auto spaeter = std::make_unique<Protokollant>(protokoll, "spaeter");
    auto neu = std::make_unique<Protokollant>(protokoll, "neu");
    Anmeldung spaeterAngemeldet;
    Anmeldung neuAngemeldet;
    Anmeldung selbst;
    Tuer geht([&] {
        protokoll.push_back("geht");
        selbst.beenden();
    });
    Tuer holt([&] {
        protokoll.push_back("holt");
        if (!spaeter)
            return;
        neuAngemeldet = liste.anmelden(*neu);
        spaeterAngemeldet.beenden();
        spaeter.reset();
    });
    Protokollant danach(protokoll, "danach");
    selbst = liste.anmelden(geht);
    const Anmeldung holtAngemeldet = liste.anmelden(holt);
    const Anmeldung danachAngemeldet = liste.anmelden(danach);
    spaeterAngemeldet = liste.anmelden(*spaeter);

    allenSagen(liste);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"geht", "holt", "danach", "neu"}));
    protokoll.clear();
    neuAngemeldet.beenden();
    neu.reset();
    allenSagen(liste);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"holt", "danach"}));
}

TEST(Beobachterliste, EineWeitergegebeneAnmeldungEndetErstMitIhremNeuenHalter) {
    Beobachterliste<Hoerer> liste;
    std::vector<std::string> protokoll;
    Protokollant a(protokoll, "a"), b(protokoll, "b");
    Anmeldung halter = liste.anmelden(a);
    {
        Anmeldung weiter = std::move(halter);
        allenSagen(liste);
        // A handle given another registration ends the one it had.
        weiter = liste.anmelden(b);
        allenSagen(liste);
    }
    allenSagen(liste);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"a", "b"}));
}

TEST(Steckplatz, IstLeerBisErGesetztIstUndWiederWennDieSetzungEndet) {
    Steckplatz<std::function<int()>> platz;
    EXPECT_FALSE(platz.get());
    {
        const Anmeldung gesetzt = platz.setzen([] { return 1; });
        ASSERT_TRUE(platz.get());
        EXPECT_EQ(platz.get()(), 1);
    }
    EXPECT_FALSE(platz.get());

    // Set anew: the end of the setting before leaves the new one in place.
    Anmeldung erste = platz.setzen([] { return 1; });
    const Anmeldung zweite = platz.setzen([] { return 2; });
    erste.beenden();
    ASSERT_TRUE(platz.get());
    EXPECT_EQ(platz.get()(), 2);
}

TEST(Steckplatz, EineSetzungDieIhrenPlatzUeberlebtTutNichts) {
    Anmeldung gesetzt;
    {
        auto platz = std::make_unique<Steckplatz<int*>>();
        int wert = 0;
        gesetzt = platz->setzen(&wert);
        EXPECT_EQ(platz->get(), &wert);
    }
    gesetzt.beenden();
}

// An observer that the list tells while it is being destroyed: by then its registration has ended.
class Abschied : public Hoerer {
public:
    Abschied(Beobachterliste<Hoerer>& liste, int& gehoert, int& imGehen)
        : liste_(liste), gehoert_(gehoert), imGehen_(imGehen) {}
    ~Abschied() override {
        const int vorher = gehoert_;
        allenSagen(liste_);
        imGehen_ = gehoert_ - vorher;
    }
    void hoeren() override { ++gehoert_; }

private:
    Beobachterliste<Hoerer>& liste_;
    int& gehoert_;
    int& imGehen_;
};

TEST(Angemeldet, DieAnmeldungenEndenBevorDasObjektGeht) {
    Beobachterliste<Hoerer> liste;
    int gehoert = 0;
    int imGehen = -1;
    {
        Angemeldet<Abschied> abschied;
        abschied = std::make_unique<Abschied>(liste, gehoert, imGehen);
        abschied.behalten(liste.anmelden(*abschied));
        allenSagen(liste);
        EXPECT_EQ(gehoert, 1);
    }
    EXPECT_EQ(imGehen, 0);
    allenSagen(liste);
    EXPECT_EQ(gehoert, 1);
}

} // namespace
} // namespace tavo

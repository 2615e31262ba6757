// Route setting and release. Every train sets its own routes: ahead of it the next main signal that shows
// stop is set towards the station and track of the next timetable row, over a path that is reserved and
// linked as the one trains follow; behind the train the path is released again.
//
// The searches walk the track graph with a stack of their own rather than by recursion, and each request
// visits a bounded number of elements: a route file may hold long lines, loops without a main signal and
// many switches between two signals, and neither a stack overflow nor a search without end may follow
// from that.

#include "model/train/Zug.h"

#include "model/common/Schleifenwaechter.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "platform/PathResolver.h"
#include "platform/Random.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace tavo {

namespace {

// Elements visited by the searches of one request at most; far more than any real route needs.
constexpr std::size_t kElementeJeAnforderung = 200000;

// Route setting reaches no further than 1000, 2000 or 3000 m past elements with these events.
bool ausserReichweite(const TStrElement& e, double d) {
    return (e.Ereignis == ereignis::Fahrwegreichweite1000 && d > 1000) ||
           (e.Ereignis == ereignis::Fahrwegreichweite2000 && d > 2000) ||
           (e.Ereignis == ereignis::Fahrwegreichweite3000 && d > 3000);
}

bool reserviert(const TStrElement& e) {
    return e.Register && *e.Register == 1;
}

bool zeigtHalt(const TStrElement& e, bool ZeilenGeschw) {
    const TKombiSignal& s = *e.KombiSignal;
    return (ZeilenGeschw ? s.ZeilenGeschw() : s.AktGeschw) == 0;
}

bool hatAktionen(const TFahrplanEintrag& zeile) {
    return zeile.Aktionen && !zeile.Aktionen->empty();
}

TStrElement* nachfolger(const TStrElement& e, int i) {
    return i == 0 ? e.Nachfolger1 : i == 1 ? e.Nachfolger2 : e.Nachfolger3;
}

// Counts one element visited against the request's budget; true once the budget is spent.
bool budgetErschoepft(std::size_t& budget) {
    if (budget == 0)
        return true;
    --budget;
    return false;
}

// What a search makes of an element it reaches: go on past it, leave it, or stop there with success.
enum class Besuch { Tiefer, Vorbei, Gefunden };

// One element on the path of a depth-first walk, with the value the search carries along it and the
// next of its successors to try.
template <typename Element, typename Wert> struct Pfadschritt {
    Element* element;
    Wert wert;
    int naechster;
};

// The depth-first walk over successors that the searches share. It starts past `start`, which the caller
// has visited with `wert`, and hands each element reached to `besuchen` together with a copy of the value
// of its predecessor. A path that comes back onto itself leads nowhere new, and every element reached
// counts against the budget. True when `besuchen` found its element; `pfad` then runs from `start` to the
// element before it.
template <typename Element, typename Wert, typename Besuchen>
bool nachfolgerDurchsuchen(Element& start, Wert wert, std::size_t& budget,
                           std::vector<Pfadschritt<Element, Wert>>& pfad, Besuchen besuchen) {
    pfad.assign({{&start, wert, 0}});
    std::unordered_set<const TStrElement*> aufPfad{&start};
    while (!pfad.empty()) {
        Pfadschritt<Element, Wert>& r = pfad.back();
        Element* n = nullptr;
        while (r.naechster < 3 && !n)
            n = nachfolger(*r.element, r.naechster++);
        if (!n) {
            aufPfad.erase(r.element);
            pfad.pop_back();
            continue;
        }
        if (aufPfad.count(n))
            continue;
        if (budgetErschoepft(budget))
            return false;
        Wert wn = r.wert;
        switch (besuchen(*n, wn)) {
        case Besuch::Tiefer:
            pfad.push_back({n, wn, 0});
            aufPfad.insert(n);
            break;
        case Besuch::Gefunden:
            return true;
        case Besuch::Vorbei:
            break;
        }
    }
    return false;
}

// One route setting from a stop signal towards a station and track: the search, the path it links and
// reserves, and what it changed, so that a path the signal cannot show can be taken back.
class Fahrstrassensuche {
public:
    Fahrstrassensuche(TZug& zug, bool zwingend, std::int32_t zeile, const std::string& bahnhof,
                      const std::string& gleis, std::unordered_set<std::string>& besucht, std::size_t& budget)
        : zug_(zug), zwingend_(zwingend), zeile_(zeile), bahnhof_(bahnhof), gleis_(gleis), besucht_(besucht),
          budget_(budget), alteFahrplanZeile_(zug.Halt.AktFahrplanZeile),
          alterLZBEndeAbstand_(zug.Sicherung.LZBEndeAbstand),
          alteLZBEndeAnkuendigung_(zug.Sicherung.LZBEndeAngekuendigt) {}

    // FahrstrasseStellen: tries S's successors in order; d is the distance from the head's element to S.
    bool stellen(TStrElement& S, double d) {
        for (int i = 0; i < 3 && !ende_; ++i) {
            TStrElement* n = nachfolger(S, i);
            if (n && stellenAb(*n, d))
                verknuepfen(S, *n);
        }
        if (!ende_)
            return false;
        if (lzbEnde_)
            zug_.Sicherung.LZBEndeAnkuendigen(
                static_cast<float>(Abstand(zug_.PositionVorn, zug_.ElementVorn->Ende) + d - 10));
        return true;
    }

    const TStrElement* ende() const { return ende_; }

    // Takes the path back: links, reservations, requested signals and the timetable row as they were.
    void zuruecknehmen() {
        for (auto it = aenderungen_.rbegin(); it != aenderungen_.rend(); ++it) {
            TStrElement& e = *it->element;
            if (it->signalAngefordert)
                e.Signal->Stellen(1);
            if (it->reserviert)
                *e.Register = it->registerVorher;
            if (it->nachfolger) {
                it->nachfolger->Vorgaenger = it->alterVorgaenger;
                e.AktNachfolger = it->alterNachfolger;
            }
        }
        aenderungen_.clear();
        zug_.Halt.AktFahrplanZeile = alteFahrplanZeile_;
        zug_.Sicherung.LZBEndeWiederherstellen(alterLZBEndeAbstand_, alteLZBEndeAnkuendigung_);
    }

private:
    struct Aenderung {
        TStrElement* element;
        TStrElement* nachfolger = nullptr; // linked to it; none for the end signal
        TStrElement* alterNachfolger = nullptr;
        TStrElement* alterVorgaenger = nullptr;
        bool reserviert = false;
        std::uint8_t registerVorher = 0;
        bool signalAngefordert = false;
    };

    enum class Ergebnis { Ende, Unbrauchbar, Weiter };

    void reservieren(TStrElement& e, Aenderung& a) {
        if (e.Register) {
            a.reserviert = true;
            a.registerVorher = *e.Register;
            *e.Register = 1;
        }
    }

    // The steps of FahrstrasseStellenRekursiv before the successors are tried: d grows to the end of E.
    Ergebnis betreten(TStrElement& E, double& d) {
        d += E.Laenge;
        if (reserviert(E) || ausserReichweite(E, d))
            return Ergebnis::Unbrauchbar;
        if (!E.HatHauptsignal())
            return Ergebnis::Weiter;
        const TKombiSignal& s = *E.KombiSignal;
        if (!besucht_.insert(PathResolver::foldCase(s.Blockname) + '\n' + PathResolver::foldCase(s.Gleis))
                 .second)
            return Ergebnis::Unbrauchbar;
        // Skipping signals at random makes other paths be taken.
        const std::int32_t wurf = zufall().nextInt(100);
        if (Simulation().ZufallsFahrwegProzent / 2.0 > wurf && !zwingend_)
            return Ergebnis::Unbrauchbar;
        if (!zielPruefen(E))
            return Ergebnis::Unbrauchbar;
        ende_ = &E;
        if (s.Blockname == bahnhof_ && s.Gleis == gleis_)
            zug_.Halt.AktFahrplanZeile = zeile_;
        Aenderung a{&E};
        reservieren(E, a);
        aenderungen_.push_back(a);
        if (E.HatVorsignal())
            E.KombiSignal->VorsignalStellen(0, 0);
        return Ergebnis::Ende;
    }

    // Searches from E (one element past the stop signal) for a main signal that ends the route, and links
    // the path back from it; false when there is none.
    bool stellenAb(TStrElement& E, double d) {
        const Ergebnis erstes = betreten(E, d);
        if (erstes != Ergebnis::Weiter || budgetErschoepft(budget_))
            return erstes == Ergebnis::Ende;
        std::vector<Pfadschritt<TStrElement, double>> stapel;
        const bool gefunden =
            nachfolgerDurchsuchen(E, d, budget_, stapel, [this](TStrElement& n, double& dn) {
                switch (betreten(n, dn)) {
                case Ergebnis::Weiter:
                    return Besuch::Tiefer;
                case Ergebnis::Ende:
                    return Besuch::Gefunden;
                case Ergebnis::Unbrauchbar:
                    break;
                }
                return Besuch::Vorbei;
            });
        if (!gefunden)
            return false;
        // Linked and reserved from the end signal back to the start.
        TStrElement* kind = ende_;
        for (auto it = stapel.rbegin(); it != stapel.rend(); ++it) {
            TStrElement& e = *it->element;
            Aenderung a{&e};
            reservieren(e, a);
            if (e.Ereignis == ereignis::LZBEnde)
                lzbEnde_ = true;
            if (e.Signal && e.Ereignis != ereignis::AnrueckSignal) {
                e.Signal->Stellen(2);
                a.signalAngefordert = true;
            }
            aenderungen_.push_back(a);
            verknuepfen(e, *kind);
            if (e.HatVorsignal()) {
                e.KombiSignal->AbstandHauptsignal = e.AbstandZumHauptsignal();
                e.KombiSignal->VorsignalStellen(0, 0);
            }
            kind = &e;
        }
        return true;
    }

    void verknuepfen(TStrElement& e, TStrElement& n) {
        aenderungen_.push_back({&e, &n, e.AktNachfolger, n.Vorgaenger});
        e.AktNachfolger = &n;
        n.Vorgaenger = &e;
    }

    // FahrstrassenZielPruefen: E, a main signal, is the destination, or the destination lies beyond it.
    bool zielPruefen(const TStrElement& E) {
        const TKombiSignal& s = *E.KombiSignal;
        if (s.Blockname == bahnhof_ && (s.Gleis == gleis_ || gleis_.empty()))
            return true;
        for (int i = 0; i < 3; ++i)
            if (const TStrElement* n = nachfolger(E, i); n && zielSuchen(*n))
                return true;
        return false;
    }

    // FahrstrassenZielSuchen from E at depth 1: over all successors, counting main signals up to the
    // route's search depth; deeper down the track "0" stands for any track.
    bool zielSuchen(const TStrElement& E) {
        const std::int32_t suchtiefe = Simulation().StreckenNetzListe.Fahrwegsuchtiefe;
        // Whether the search goes on past e; sets gefunden when e is the destination.
        bool gefunden = false;
        auto weiterSuchen = [&](const TStrElement& e, std::int32_t& tiefe) {
            if (e.HatHauptsignal() && tiefe <= suchtiefe) {
                const TKombiSignal& s = *e.KombiSignal;
                gefunden = s.Blockname == bahnhof_ && (s.Gleis == gleis_ || gleis_ == "0");
                ++tiefe;
            }
            return !gefunden && tiefe <= suchtiefe;
        };
        std::int32_t tiefe = 1;
        if (budgetErschoepft(budget_) || !weiterSuchen(E, tiefe))
            return gefunden;
        std::vector<Pfadschritt<const TStrElement, std::int32_t>> stapel;
        return nachfolgerDurchsuchen(E, tiefe, budget_, stapel, [&](const TStrElement& n, std::int32_t& t) {
            if (weiterSuchen(n, t))
                return Besuch::Tiefer;
            return gefunden ? Besuch::Gefunden : Besuch::Vorbei;
        });
    }

    TZug& zug_;
    const bool zwingend_;
    const std::int32_t zeile_;
    const std::string& bahnhof_;
    const std::string& gleis_;
    // Keys of the main signals tried for the current track: block and track, told apart by a separator
    // and compared without regard to case, as block names are everywhere.
    std::unordered_set<std::string>& besucht_;
    std::size_t& budget_;
    const std::int32_t alteFahrplanZeile_;
    const float alterLZBEndeAbstand_;
    const bool alteLZBEndeAnkuendigung_;
    TStrElement* ende_ = nullptr;
    bool lzbEnde_ = false;
    std::vector<Aenderung> aenderungen_;
};

// Releases one element: its byte, its simple signal, its main signal to stop and its distant signal.
void elementFreigeben(TStrElement& e) {
    if (e.Register)
        *e.Register = 0;
    if (e.Signal)
        e.Signal->Stellen(1);
    if (e.HatHauptsignal())
        e.KombiSignal->Stellen(-1);
    if (e.HatVorsignal())
        e.KombiSignal->VorsignalStellen(0, 0);
}

} // namespace

float StreckeBisHaltMessen(TStrElement*& Element, bool& HaltGefunden, bool& FahrtPassiert, bool ZeilenGeschw,
                           bool EreignisseBeachten, float MaxWeg) {
    HaltGefunden = false;
    FahrtPassiert = false;
    TStrElement* e = Element;
    if (!e)
        return 0;
    if (e->HatHauptsignal()) {
        if (zeigtHalt(*e, ZeilenGeschw)) {
            HaltGefunden = true;
            return 0;
        }
        FahrtPassiert = true;
    }
    double d = 0;
    // A path that runs in a circle without a signal at stop ends where it closes.
    Schleifenwaechter<TStrElement> waechter;
    while (e->AktNachfolger && !waechter.schonBesucht(e->AktNachfolger)) {
        if (EreignisseBeachten &&
            (e->Ereignis == ereignis::ScanEnde || e->Ereignis == ereignis::HaltVorWeiterfahrt))
            break;
        if (!(d < MaxWeg))
            break;
        e = e->AktNachfolger;
        d += e->Laenge;
        if (EreignisseBeachten && ausserReichweite(*e, d))
            break;
        if (e->HatHauptsignal()) {
            if (zeigtHalt(*e, ZeilenGeschw)) {
                HaltGefunden = true;
                break;
            }
            FahrtPassiert = true;
        }
    }
    Element = e;
    return static_cast<float>(d);
}

void TZug::FahrstrasseAnfordern(bool Zwingend) {
    // Whatever the outcome, the request is answered; the next trigger makes a new one.
    Bewegung.FahrwegAnforderung = false;
    if (!ElementVorn)
        return;

    const float vorausschau =
        Sicherung.LZBAktiv ? static_cast<float>(LZBVorschau + 500) : static_cast<float>(Prioritaet);
    TStrElement* S = ElementVorn;
    bool haltGefunden = false;
    bool fahrtPassiert = false;
    const double d = StreckeBisHaltMessen(S, haltGefunden, fahrtPassiert, true, true, vorausschau);
    if (!haltGefunden)
        return;

    // A train waiting at a stop, or with actions due, gets no route beyond it.
    const auto zeilen = static_cast<std::int32_t>(Fahrplan.size());
    std::int32_t i = Halt.AktFahrplanZeile;
    if (!(i < zeilen - 1))
        return;
    if (i >= 0) {
        const TFahrplanEintrag& aktuelle = Fahrplan[static_cast<std::size_t>(i)];
        const bool erledigt = !hatAktionen(aktuelle) &&
                              (aktuelle.Ankunft == 0 || SimulierteZeit() > aktuelle.Abfahrt - 1.0 / 1440);
        if (!erledigt)
            return;
    }
    ++i;
    while (Fahrplan[static_cast<std::size_t>(i)].Gleise.empty() && i <= zeilen - 2)
        ++i;

    const TFahrplanEintrag& ziel = Fahrplan[static_cast<std::size_t>(i)];
    const double Z = Simulation().ZufallsFahrwegProzent;
    const double gleise = static_cast<double>(ziel.Gleise.size());
    std::size_t budget = kElementeJeAnforderung;
    std::unordered_set<std::string> besucht;
    TKombiSignal& signal = *S->KombiSignal;
    for (const std::string& gleis : ziel.Gleise) {
        besucht.clear();
        const std::int32_t wurf = zufall().nextInt(100);
        if (!(Z - Z / gleise <= wurf || Zwingend))
            continue;
        Fahrstrassensuche suche(*this, Zwingend, i, ziel.Bahnhof, gleis, besucht, budget);
        if (!suche.stellen(*S, d))
            continue;
        const TKombiSignal& endsignal = *suche.ende()->KombiSignal;
        const auto zeile =
            std::find_if(signal.Zeilen.begin(), signal.Zeilen.end(), [&](const THSigFahrziel& z) {
                return z.Blockname == endsignal.Blockname && z.Gleis == endsignal.Gleis;
            });
        if (zeile == signal.Zeilen.end()) {
            // The signal cannot show this route; left set, the path would stay reserved for good, since
            // no train passes the signal to release it.
            suche.zuruecknehmen();
            continue;
        }
        const std::int32_t wurfStoerung = zufall().nextInt(10000);
        if (wurfStoerung >= signal.Stoerfaktor * Z || Simulation().Fortgeschritten)
            signal.Stellen(static_cast<std::int32_t>(zeile - signal.Zeilen.begin()));
        else
            signal.Stellen(-2);
        if (S->HatVorsignal())
            signal.AbstandHauptsignal = S->AbstandZumHauptsignal();
        if (S->Signal && S->Ereignis != ereignis::AnrueckSignal)
            S->Signal->Stellen(2);
        Fahrweg.ZielBlockname = endsignal.Blockname;
        Fahrweg.ZielGleis = endsignal.Gleis;
        const auto befehl = [](std::int32_t code) { return ereignis::Befehle.enthaelt(code); };
        if (befehl(signal.Ereignis) || befehl(signal.Ereignis2))
            BefehlZeigen(S);
        break;
    }
}

void TZug::FahrstrasseHintenAufloesen() {
    // The walk assumes AufloesungsElement lies on the path behind the train; when it does not, it ends at
    // the end of the path, or where the path comes back onto itself.
    std::unordered_set<const TStrElement*> freigegeben;
    TStrElement* letztes = nullptr;
    for (TStrElement* e = Fahrweg.AufloesungsElement; e && freigegeben.insert(e).second;
         e = e->AktNachfolger) {
        elementFreigeben(*e);
        letztes = e;
        if (e == ElementHinten)
            break;
    }
    if (letztes)
        Fahrweg.AufloesungsElement = letztes->AktNachfolger;
}

} // namespace tavo

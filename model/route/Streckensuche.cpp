/*
 * Searches over the linked track graph: stations reachable from an element, the element of a
 * station track or halt point, a path to one within a limit on main signals, the tracks of a
 * station that lead to a target station, the timetable row after which a station belongs, and a
 * tree of the stations ahead. An element with a main signal counts as a station. The walks go over
 * Nachfolger1 to 3 and, when the option is set, over the opposite-direction element at turning
 * points, and they are limited by kMaximaleTiefe. Most walks share marken_, one byte per slot,
 * which markenLoeschen clears at their start. They also share abgebrochen_, which is reset by each
 * public search and set once the display declines to go on; from then on every walk returns
 * without walking further.
 */
#include "Streckensuche.h"

#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"

#include <algorithm>

namespace tavo {

namespace {

// The KombiSignal's Blockname names the station and its Gleis names the track.
bool istBahnhof(const TStrElement& E) {
    return E.HatHauptsignal();
}

bool istWendepunkt(const TStrElement& E) {
    return E.Ereignis == ereignis::Wendepunkt || E.Ereignis == ereignis::WendepunktAndererBlock;
}

std::string bahnhofUndGleis(const TStrElement& E) {
    return E.KombiSignal->Blockname + ", Gleis " + E.KombiSignal->Gleis;
}

} // namespace

TStreckensuche::TStreckensuche(const TStrListe& Strecke, TSuchoptionen Optionen, TSuchanzeige* Anzeige)
    : strecke_(Strecke), optionen_(Optionen), anzeige_(Anzeige) {
}

// Callers skip the empty entries. At a turning point GegenrichtungSuchen scans the whole list
// again on every visit.
std::array<TStrElement*, 4> TStreckensuche::nachfolger(TStrElement& E) const {
    std::array<TStrElement*, 4> liste{E.Nachfolger1, E.Nachfolger2, E.Nachfolger3, nullptr};
    if (optionen_.Wendepunkte && istWendepunkt(E))
        liste[3] = strecke_.GegenrichtungSuchen(E);
    return liste;
}

// Only FahrwegSuchen, GleiseErmitteln and the tree building test this; the other walks pass
// elements without catenary.
bool TStreckensuche::gesperrt(const TStrElement& E) const {
    return optionen_.NurElektrifiziert && !E.Oberleitung;
}

// Without a display the walk is never cancelled. Once cancelled, the display is not asked again
// until a search resets the flag.
bool TStreckensuche::fortsetzen(std::string_view ort) {
    if (!abgebrochen_ && anzeige_ && !anzeige_->Fortsetzen(ort))
        abgebrochen_ = true;
    return !abgebrochen_;
}

void TStreckensuche::markenLoeschen() {
    // The meaning of a mark depends on the search: 1 for an element visited in the walks, and in
    // the tree the element's result + 1.
    marken_.assign(static_cast<std::size_t>(strecke_.Anzahl()), 0);
}

std::uint8_t& TStreckensuche::marke(const TStrElement& E) {
    // The element's Nummer is used as the index, which needs Nummer to equal its slot and
    // markenLoeschen to have sized the marks for the current list.
    return marken_[static_cast<std::size_t>(E.Nummer)];
}

// A halt point has a Betriebsstelle name that differs from the block name of the next main signal,
// counted from E itself. Without a main signal ahead the block name is empty, so any nonempty name
// counts.
bool TStreckensuche::IstHaltepunkt(TStrElement& E) {
    if (E.Betriebsstelle.empty())
        return false;
    std::string gleis, blockname;
    NaechstesHauptsignalName(E, gleis, blockname);
    return E.Betriebsstelle != blockname;
}

// Every station is looked at once: a path ends at a station met before, and from there the same stations
// follow whichever path led to it, so marking every element gives the same stations in linear time where a
// walk over every path could take exponential time in a dense switch area.
TBlocknamen TStreckensuche::ErreichbareBahnhoefe(TStrElement& E) {
    abgebrochen_ = false;
    markenLoeschen();
    TBlocknamen bahnhoefe;
    // E itself is not marked at the start, so a loop that leads back to E enters it once like any
    // other element.
    const auto gehen = [&](auto& selbst, TStrElement& e, std::int32_t tiefe) -> void {
        if (tiefe > kMaximaleTiefe || marke(e) || abgebrochen_)
            return;
        marke(e) = 1;
        if (istBahnhof(e)) {
            bahnhoefe.insert(e.KombiSignal->Blockname);
            // Cancellation is only checked at stations; the return ends this branch, and the
            // abgebrochen_ test ends all the others.
            if (!fortsetzen({}))
                return;
        }
        for (TStrElement* n : nachfolger(e))
            if (n)
                selbst(selbst, *n, tiefe + 1);
    };
    for (TStrElement* n : nachfolger(E))
        if (n)
            gehen(gehen, *n, 1);
    return bahnhoefe;
}

bool TStreckensuche::ZielErreichbar(TStrElement& E, const std::string& Zielbahnhof) {
    // A separate visited list, not marken_, lets GleiseErmitteln call this from inside its own
    // walk without losing its marks.
    std::vector<bool> besucht(static_cast<std::size_t>(strecke_.Anzahl()));
    const auto gehen = [&](auto& selbst, TStrElement& e, std::int32_t zaehler) -> bool {
        // The counter grows by 2 per element, so this walk reaches only half of kMaximaleTiefe; E
        // itself may already be the target.
        if (zaehler > kMaximaleTiefe || besucht[static_cast<std::size_t>(e.Nummer)])
            return false;
        besucht[static_cast<std::size_t>(e.Nummer)] = true;
        if (istBahnhof(e) && e.KombiSignal->Blockname == Zielbahnhof)
            return true;
        for (TStrElement* n : nachfolger(e))
            if (n && selbst(selbst, *n, zaehler + 2))
                return true;
        return false;
    };
    return gehen(gehen, E, 0);
}

TStrElement* TStreckensuche::ElementSuchen(TStrElement* Einsatz, const std::string& Bahnhof,
                                           const std::string& Gleis) {
    abgebrochen_ = false;
    markenLoeschen();
    if (!Einsatz)
        return nullptr;
    const auto gehen = [&](auto& selbst, TStrElement& e, std::int32_t tiefe) -> TStrElement* {
        if (tiefe > kMaximaleTiefe || marke(e) || abgebrochen_)
            return nullptr;
        marke(e) = 1;
        // With a track given, only a station with this block and track matches. With no track,
        // only a halt point with this Betriebsstelle matches. The first match in depth-first
        // successor order is returned.
        if (!Gleis.empty() && istBahnhof(e)) {
            if (!fortsetzen(bahnhofUndGleis(e)))
                return nullptr;
            if (e.KombiSignal->Blockname == Bahnhof && e.KombiSignal->Gleis == Gleis)
                return &e;
        }
        if (Gleis.empty() && e.Betriebsstelle == Bahnhof && IstHaltepunkt(e))
            return &e;
        for (TStrElement* n : nachfolger(e))
            if (n)
                if (TStrElement* gefunden = selbst(selbst, *n, tiefe + 1))
                    return gefunden;
        return nullptr;
    };
    return gehen(gehen, *Einsatz, 0);
}

TStrElement* TStreckensuche::FahrwegSuchen(TStrElement* E, const std::string& Bahnhof,
                                           const std::string& Gleis, std::int32_t MaxHauptsignale) {
    abgebrochen_ = false;
    markenLoeschen();
    if (!E)
        return nullptr;
    // The mark holds the elements of the path being walked: a path that comes round to itself would add
    // nothing but time.
    const auto gehen = [&](auto& selbst, TStrElement& e, std::int32_t tiefe,
                           std::int32_t hauptsignale) -> TStrElement* {
        // The blocked test also applies to the start element.
        if (gesperrt(e) || marke(e) || abgebrochen_)
            return nullptr;
        // The target is tested before the depth and before counting main signals, so a target at
        // the depth limit is still found and a target station never counts against
        // MaxHauptsignale.
        if (Gleis.empty()
                ? e.Betriebsstelle == Bahnhof && IstHaltepunkt(e)
                : istBahnhof(e) && e.KombiSignal->Blockname == Bahnhof && e.KombiSignal->Gleis == Gleis)
            return &e;
        if (tiefe >= kMaximaleTiefe)
            return nullptr;
        // A start element with a main signal counts as well: with MaxHauptsignale 2, the third
        // station passed that is not the target ends the path.
        if (istBahnhof(e) && ++hauptsignale > MaxHauptsignale)
            return nullptr;
        marke(e) = 1;
        TStrElement* gefunden = nullptr;
        for (TStrElement* n : nachfolger(e))
            if (n && !gefunden)
                gefunden = selbst(selbst, *n, tiefe + 1, hauptsignale);
        // Clearing the mark on the way back lets other paths pass this element again, so the work
        // is bounded only by the depth limit and MaxHauptsignale.
        marke(e) = 0;
        return gefunden;
    };
    return gehen(gehen, *E, 0, 0);
}

TBlocknamen TStreckensuche::GleiseErmitteln(TStrElement& E, const std::string& Bahnhof, bool Haltmodus,
                                            const std::string& Zielbahnhof) {
    abgebrochen_ = false;
    markenLoeschen();
    TBlocknamen gleise;
    const auto gehen = [&](auto& selbst, TStrElement& e, std::int32_t tiefe) -> void {
        if (tiefe > kMaximaleTiefe || marke(e) || gesperrt(e) || abgebrochen_)
            return;
        marke(e) = 1;
        // The walk goes on past a matching track, and each candidate track costs a walk of its own
        // in ZielErreichbar.
        if (!Haltmodus && istBahnhof(e) && e.KombiSignal->Blockname == Bahnhof &&
            !e.KombiSignal->Gleis.empty() && ZielErreichbar(e, Zielbahnhof))
            gleise.insert(e.KombiSignal->Gleis);
        // In halt mode the platform start of a halt point named Bahnhof adds the single entry
        // "Bahnsteig", however many such platforms there are.
        if (Haltmodus && e.Ereignis == ereignis::BahnhofAnfang && e.Betriebsstelle == Bahnhof &&
            IstHaltepunkt(e) && ZielErreichbar(e, Zielbahnhof))
            gleise.insert("Bahnsteig");
        if (istBahnhof(e) && !fortsetzen({}))
            return;
        for (TStrElement* n : nachfolger(e))
            if (n)
                selbst(selbst, *n, tiefe + 1);
    };
    gehen(gehen, E, 0);
    return gleise;
}

// A station met before ends a path: beyond it lie the rows already looked at. The index found last stays
// when the walk backs out of a branch.
std::optional<std::int32_t>
TStreckensuche::EinfuegestelleSuchen(TStrElement* Einsatz, const std::string& Name,
                                     const std::function<std::int32_t(const std::string&)>& Zeile) {
    abgebrochen_ = false;
    markenLoeschen();
    if (!Einsatz)
        return std::nullopt;
    std::int32_t index = -1;
    bool gefunden = false;
    const auto gehen = [&](auto& selbst, TStrElement& e, std::int32_t tiefe) -> void {
        if (gefunden || tiefe > kMaximaleTiefe || marke(e) || abgebrochen_)
            return;
        marke(e) = 1;
        // IstHaltepunkt is only asked for elements without a main signal.
        const std::string* name = istBahnhof(e)      ? &e.KombiSignal->Blockname
                                  : IstHaltepunkt(e) ? &e.Betriebsstelle
                                                     : nullptr;
        if (name) {
            // A negative row is taken to mean the name has no row; the target's own row, when it
            // has one, is taken as well.
            if (const std::int32_t zeile = Zeile(*name); zeile >= 0)
                index = zeile;
            if (*name == Name) {
                gefunden = true;
                return;
            }
            if (!fortsetzen({}))
                return;
        }
        for (TStrElement* n : nachfolger(e))
            if (n)
                selbst(selbst, *n, tiefe + 1);
    };
    gehen(gehen, *Einsatz, 0);
    // Even when the target is found, index is -1 if no name along the way had a row.
    if (!gefunden || abgebrochen_)
        return std::nullopt;
    return index;
}

// The tree: its state while searching the target station, after a path left it, and within it; a node
// text met twice stops the path when not every branch is to be complete.
struct TStreckensuche::Baumbau {
    // Halt ends a path without reaching the target; Verlassen means the target station was reached
    // and left behind.
    enum Zustand { Suchend = 0, Halt = 1, Verlassen = 2, ImZiel = 3 };

    TStreckensuche& suche;
    const TBaumvorgabe& vorgabe;
    std::vector<std::string> texte;

    TBaumknoten* kind(TBaumknoten* eltern, TBaumbild bild, std::string text, TStrElement* element,
                      bool markiert) {
        // Without a parent no node is made, so nothing is added below a branch node that was never
        // created.
        if (!eltern)
            return nullptr;
        auto knoten = std::make_unique<TBaumknoten>();
        knoten->Bild = bild;
        knoten->Text = std::move(text);
        knoten->Element = element;
        knoten->Markiert = markiert;
        eltern->Kinder.push_back(std::move(knoten));
        return eltern->Kinder.back().get();
    }

    // A node added by an outer call may be removed after nodes were added beside it; one removed already
    // is not looked for again.
    static void entfernen(TBaumknoten* eltern, TBaumknoten*& knoten) {
        if (!eltern || !knoten)
            return;
        auto& kinder = eltern->Kinder;
        kinder.erase(
            std::remove_if(kinder.begin(), kinder.end(), [&](const auto& k) { return k.get() == knoten; }),
            kinder.end());
        knoten = nullptr;
    }

    bool neuerText(const std::string& text) {
        // The texts are kept for the whole tree, so a station track or a platform text shows once,
        // and meeting it again sets Halt for that path.
        if (vorgabe.AlleZweigeKomplett)
            return true;
        if (std::find(texte.begin(), texte.end(), text) != texte.end())
            return false;
        texte.push_back(text);
        return true;
    }

    // One element of the walk whose successors are being looked at.
    struct Rahmen {
        TStrElement* E;
        std::int32_t ebene;
        std::int32_t tiefe;
        Zustand zustand;
        TBaumknoten* eltern;
        TBaumknoten* nb;
        TBaumknoten* np;
        TBaumknoten* n2;
        TBaumknoten* n3;
        bool wende;
        bool zeigen;
        // The result of each successor slot, 1 until a successor reports.
        int r[3];
        int naechster; // the successor slot looked at next: 0 to 2, 3 when all are done
    };

    // Steps 1 to 5.2 of an element: its nodes, and whether its successors are to be walked. The result
    // when the element is done at once, else none and the element's frame on the stack.
    std::optional<int> beginnen(TStrElement& E, std::int32_t ebene, std::int32_t tiefe, Zustand zustand,
                                TBaumknoten* eltern, std::vector<Rahmen>& stapel) {
        // Result 1 means no path through this element reaches the target.
        if (zustand == Halt || suche.abgebrochen_)
            return 1;
        if (suche.gesperrt(E)) {
            // Mark 2 stands for result 1, so later visits take that result without walking on.
            suche.marke(E) = 2;
            return 1;
        }
        if (!suche.fortsetzen({}))
            return 1;
        TBaumknoten* nb = nullptr;
        TBaumknoten* np = nullptr;
        // Nodes are made only while the level, counted in stations passed, does not exceed the
        // requested tree depth.
        bool zeigen = vorgabe.Tiefe >= ebene;
        if (istBahnhof(E)) {
            const std::string text = bahnhofUndGleis(E);
            if (!suche.fortsetzen(text))
                return 1;
            // Once in the target, a station of another block means the path has left it; that path
            // counts as reaching the target.
            if (zustand == ImZiel && E.KombiSignal->Blockname != vorgabe.Zielbahnhof) {
                zustand = Verlassen;
            } else {
                if (zeigen) {
                    if (neuerText(text))
                        nb = kind(eltern, TBaumbild::Bahnhof, text, &E,
                                  vorgabe.GleisImFahrplan && vorgabe.GleisImFahrplan(E.KombiSignal->Blockname,
                                                                                     E.KombiSignal->Gleis));
                    else
                        zustand = Halt;
                }
                ++ebene;
                zeigen = vorgabe.Tiefe >= ebene;
                // The level also rises when the station's node was not shown or its text was
                // already used.
                if (E.KombiSignal->Blockname == vorgabe.Zielbahnhof)
                    zustand = ImZiel;
            }
        }
        // For passenger trains a platform start shows either the halt point or "(Bahnsteig)".
        if (E.Ereignis == ereignis::BahnhofAnfang && vorgabe.Reisezug && zeigen && zustand != Halt) {
            const bool halt = IstHaltepunkt(E);
            std::string text = halt ? "Haltepunkt: " + E.Betriebsstelle : "(Bahnsteig)";
            if (neuerText(text))
                np = kind(eltern, halt ? TBaumbild::Haltepunkt : TBaumbild::Bahnsteig, std::move(text), &E,
                          halt && vorgabe.GleisImFahrplan && vorgabe.GleisImFahrplan(E.Betriebsstelle, ""));
            else
                zustand = Halt;
        }
        ++tiefe;
        Rahmen f{&E, ebene, tiefe, zustand, eltern, nb, np, nullptr, nullptr, false, zeigen, {1, 1, 1}, 0};
        // At the depth limit, and in the states Halt and Verlassen, the element is finished
        // without walking its successors.
        if (tiefe >= kMaximaleTiefe || (zustand != Suchend && zustand != ImZiel))
            return abschliessen(f);
        f.wende = suche.optionen_.Wendepunkte && istWendepunkt(E);
        // At a turning point the third slot holds the opposite-direction element instead of
        // Nachfolger3, and its node says whether a second timetable entry is needed.
        if (f.wende && zeigen)
            f.n3 = E.Ereignis == ereignis::Wendepunkt
                       ? kind(eltern, TBaumbild::Wendepunkt, "Wendepunkt", nullptr, false)
                       : kind(eltern, TBaumbild::WendepunktAnders,
                              "Wendepunkt anderer Blockname (2 Fahrplaneinträge nötig!)", nullptr, false);
        else if (!f.wende && E.Nachfolger3 && zeigen)
            f.n3 = kind(eltern, TBaumbild::Abzweig, " ", nullptr, false);
        // The branch nodes are made before the frame is pushed, so the successors' nodes go
        // beneath them; n3 is added to the parent before n2.
        if (E.Nachfolger2 && zeigen)
            f.n2 = kind(eltern, TBaumbild::Abzweig, " ", nullptr, false);
        stapel.push_back(f);
        return std::nullopt;
    }

    // What a successor's result removes.
    static void nachfolgerErgebnis(Rahmen& f, int slot, int r) {
        f.r[slot] = r;
        // Only result 1 removes nodes, and entfernen nulls each pointer, so a node removed for one
        // slot is not looked for again for another.
        if (r != 1)
            return;
        if (slot == 0) {
            entfernen(f.eltern, f.nb);
            entfernen(f.eltern, f.np);
        } else if (slot == 1) {
            entfernen(f.eltern, f.np);
            entfernen(f.eltern, f.n2);
        } else {
            if (!f.wende)
                entfernen(f.eltern, f.nb);
            entfernen(f.eltern, f.np);
            entfernen(f.eltern, f.n3);
        }
    }

    // Steps 6 to 9.
    int abschliessen(Rahmen& f) {
        int ergebnis;
        // Verlassen, and ImZiel at the depth limit, count as reached; a search still under way at
        // the limit drops its own nodes and counts as not reached.
        if (f.zustand == Verlassen || (f.zustand == ImZiel && f.tiefe >= kMaximaleTiefe)) {
            ergebnis = 2;
        } else if (f.zustand == Suchend && f.tiefe >= kMaximaleTiefe) {
            entfernen(f.eltern, f.nb);
            entfernen(f.eltern, f.np);
            ergebnis = 1;
        } else {
            // One successor with result 2 is enough for 2.
            ergebnis = f.r[0] == 1 && f.r[1] == 1 && f.r[2] == 1 ? 1 : 2;
        }
        // The mark becomes 2 or 3, and zweig reads it back as the mark - 1.
        suche.marke(*f.E) = static_cast<std::uint8_t>(ergebnis + 1);
        return ergebnis;
    }

    // 1: no path through E reaches the target station; 2: one does. The walk may go 8000 elements deep,
    // so it keeps its own stack instead of the machine's.
    int zweig(TStrElement& start, Zustand zustand, TBaumknoten* eltern) {
        std::vector<Rahmen> stapel;
        if (const auto sofort = beginnen(start, 0, 0, zustand, eltern, stapel))
            return *sofort;
        int ergebnis = 0;
        bool zurueck = false; // a frame just finished with ergebnis
        while (!stapel.empty()) {
            const std::size_t oben = stapel.size() - 1;
            // The frame that just finished was the child of slot naechster - 1 of the frame now on
            // top.
            if (zurueck) {
                nachfolgerErgebnis(stapel[oben], stapel[oben].naechster - 1, ergebnis);
                zurueck = false;
            }
            bool abgestiegen = false;
            while (stapel[oben].naechster < 3 && !abgestiegen) {
                Rahmen& f = stapel[oben];
                const int slot = f.naechster++;
                TStrElement& E = *f.E;
                TStrElement* n = nullptr;
                TBaumknoten* unter = f.eltern;
                if (slot == 0) {
                    n = E.Nachfolger1;
                    if (!n) {
                        // A dead end while still searching counts as 1 and drops the station and
                        // platform nodes; in any other state it counts as 2.
                        if (f.zustand == Suchend)
                            nachfolgerErgebnis(f, 0, 1);
                        else
                            f.r[0] = 2;
                    }
                } else if (slot == 1) {
                    n = E.Nachfolger2;
                    unter = f.n2;
                } else {
                    n = f.wende ? suche.strecke_.GegenrichtungSuchen(E) : E.Nachfolger3;
                    unter = f.n3;
                }
                if (!n)
                    continue;
                // A second visit of E takes E's first result for every successor instead of walking on.
                if (suche.marke(E) != 0) {
                    nachfolgerErgebnis(f, slot, suche.marke(E) - 1);
                    continue;
                }
                const Rahmen kopie = f; // the push may move the frames
                if (const auto sofort = beginnen(*n, kopie.ebene, kopie.tiefe, kopie.zustand, unter, stapel))
                    nachfolgerErgebnis(stapel[oben], slot, *sofort);
                else
                    abgestiegen = true;
            }
            // Once all three slots are done the frame is finished and popped, and its result goes
            // to the frame below on the next turn of the loop.
            if (!abgestiegen) {
                ergebnis = abschliessen(stapel[oben]);
                stapel.pop_back();
                zurueck = true;
            }
        }
        // The last frame to finish is the start frame, so this is the start element's result.
        return ergebnis;
    }
};

std::unique_ptr<TBaumknoten> TStreckensuche::BahnhofsbaumAufbauen(TStrElement& Baumwurzel,
                                                                  const TBaumvorgabe& Vorgabe) {
    abgebrochen_ = false;
    auto wurzel = std::make_unique<TBaumknoten>();
    wurzel->Bild = TBaumbild::Wurzel;
    std::string gleis, blockname;
    NaechstesHauptsignalName(Baumwurzel, gleis, blockname);
    // Without a main signal ahead, both parts of the root text stay empty.
    wurzel->Text = "(" + blockname + ", Gleis " + gleis + ")";
    markenLoeschen();
    // Every tree starts with no texts used.
    Baumbau bau{*this, Vorgabe, {}};
    // The result of zweig is not needed here, because the nodes built beneath the root are the
    // output.
    bau.zweig(Baumwurzel, Baumbau::Suchend, wurzel.get());
    markenLoeschen();
    // A cancelled build discards the whole tree, together with any nodes already made.
    if (abgebrochen_)
        return nullptr;
    return wurzel;
}

} // namespace tavo

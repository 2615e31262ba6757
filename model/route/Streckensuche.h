#pragma once

#include "model/route/Signal.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The searches of the train editor over the route graph: the stations reachable from a start point, the
// element and the tracks of a station, a path between two stations, and the station tree from which the
// user picks the stations of a timetable. Every search goes from an element to its successors 1, 2 and 3
// and then, where reversal points are allowed, to the element lying on a reversal element in the opposite
// direction; depth first, in that order, and never deeper than kMaximaleTiefe elements.
namespace tavo {

// No path over the route graph is followed deeper than this many elements.
inline constexpr std::int32_t kMaximaleTiefe = 8000;

class TStrElement;
class TStrListe;

// Whoever waits for a search: shown the station and track the search looks at (or nothing, just a chance
// to repaint), and asked whether to go on. A search told to stop ends at once and its result is void.
class TSuchanzeige {
public:
    virtual ~TSuchanzeige() = default;
    virtual bool Fortsetzen(std::string_view Ort) = 0;
};

struct TSuchoptionen {
    // An electric train that may use electrified elements only.
    bool NurElektrifiziert = false;
    // Reversal elements lead on to their opposite-direction element.
    bool Wendepunkte = false;
};

// The node images of the station tree.
enum class TBaumbild : std::uint8_t {
    Bahnhof = 0,          // a station's track, tickable
    Bahnsteig = 1,        // the platform of a station
    Abzweig = 2,          // where paths fork
    Wurzel = 3,           // the next main signal from where the tree starts
    Haltepunkt = 4,       // a halt, tickable
    Wendepunkt = 5,       // a reversal point
    WendepunktAnders = 6, // a reversal point into another block
};

struct TBaumknoten {
    TBaumbild Bild = TBaumbild::Abzweig;
    std::string Text;
    // The station or platform element; none for the other images.
    TStrElement* Element = nullptr;
    // The station's track, or the halt, is in the timetable already.
    bool Markiert = false;
    std::vector<std::unique_ptr<TBaumknoten>> Kinder;
};

// What the station tree needs of the timetable and the page it is shown on.
struct TBaumvorgabe {
    std::string Zielbahnhof;
    // Levels of stations shown; deeper ones are searched but not shown.
    std::int32_t Tiefe = 0;
    // Platforms and halts are shown (a passenger train).
    bool Reisezug = true;
    // Every path shows its stations, even those another path showed already.
    bool AlleZweigeKomplett = true;
    // Whether the timetable holds this station with this track (with an empty track: at all).
    std::function<bool(const std::string& Bahnhof, const std::string& Gleis)> GleisImFahrplan;
};

class TStreckensuche {
public:
    TStreckensuche(const TStrListe& Strecke, TSuchoptionen Optionen, TSuchanzeige* Anzeige = nullptr);

    // The block names of every station reachable from E's successors, sorted without duplicates;
    // non-electrified elements count for every train.
    TBlocknamen ErreichbareBahnhoefe(TStrElement& E);
    // Some station element of Zielbahnhof can be reached from E, over any element: whether an electric
    // train may run there is the concern of the path search and of the tree.
    bool ZielErreichbar(TStrElement& E, const std::string& Zielbahnhof);
    // The first station element of Bahnhof and Gleis reached from Einsatz, or with an empty Gleis the first
    // halt element of Bahnhof; none when no path leads there. It finds where a place lies, over any
    // element, so that a place behind a line without catenary still has its running time proposed.
    TStrElement* ElementSuchen(TStrElement* Einsatz, const std::string& Bahnhof, const std::string& Gleis);
    // The same along paths of at most MaxHauptsignale main signals, with no element twice on one path.
    TStrElement* FahrwegSuchen(TStrElement* E, const std::string& Bahnhof, const std::string& Gleis,
                               std::int32_t MaxHauptsignale);
    // The tracks of Bahnhof reachable from E (over elements the train may use) from which Zielbahnhof can
    // still be reached; in halt mode "Bahnsteig" when a halt platform of that name is reachable. Sorted
    // without duplicates.
    TBlocknamen GleiseErmitteln(TStrElement& E, const std::string& Bahnhof, bool Haltmodus,
                                const std::string& Zielbahnhof);
    // E names a halt: a place other than the station of the next main signal ahead.
    static bool IstHaltepunkt(TStrElement& E);

    // Where a timetable row of Name goes: walking from Einsatz, the index of the last row (as Zeile finds
    // rows by name, -1 none) met on the way to Name's station or halt; none when the walk never meets Name.
    std::optional<std::int32_t>
    EinfuegestelleSuchen(TStrElement* Einsatz, const std::string& Name,
                         const std::function<std::int32_t(const std::string&)>& Zeile);

    // The station tree from Baumwurzel: every path that reaches the target station, with a branch node
    // where paths fork. None when the search was stopped.
    std::unique_ptr<TBaumknoten> BahnhofsbaumAufbauen(TStrElement& Baumwurzel, const TBaumvorgabe& Vorgabe);

    // The last search was stopped by the one waiting for it.
    bool Abgebrochen() const { return abgebrochen_; }

private:
    struct Baumbau;

    // The successors of E in search order, the opposite-direction element last; the empty slots are none.
    std::array<TStrElement*, 4> nachfolger(TStrElement& E) const;
    bool gesperrt(const TStrElement& E) const;
    bool fortsetzen(std::string_view ort);
    void markenLoeschen();
    std::uint8_t& marke(const TStrElement& E);

    const TStrListe& strecke_;
    TSuchoptionen optionen_;
    TSuchanzeige* anzeige_;
    // Per element, by its number.
    std::vector<std::uint8_t> marken_;
    bool abgebrochen_ = false;
};

} // namespace tavo

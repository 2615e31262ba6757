#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/common/VektorRechnung.h"
#include "model/route/Signal.h"

// The route: a graph of straight track elements, each a segment between two points with its successors,
// speed limit, event code, letter flags and, optionally, a simple and a combined signal. This module
// holds the elements, the route list with the header of the route file, its start and viewing points,
// the reader of the route file, the linking of element numbers into references, and the queries over the
// track graph that trains, the route setter, the camera and the editors use.
namespace tavo {

class TextFileReader;

class TStrElement {
public:
    TStrElement() = default;
    TStrElement(const TStrElement&) = delete;
    TStrElement& operator=(const TStrElement&) = delete;

    // Equal to the element's slot in the route list.
    std::int32_t Nummer = 0;
    // Kilometre position of the start point, in metres.
    float Km = 0;
    bool KmSteigend = true;
    std::string Text;
    // An operating-point or halt name with display marks.
    std::string Betriebsstelle;
    std::int16_t Ereignis = 0;
    TVektor Anfang, Ende;
    // Cant, radians.
    float Ueberhoehung = 0;
    // Successor numbers, 0 none; the first is the default path.
    std::int32_t NachfolgerNr1 = 0, NachfolgerNr2 = 0, NachfolgerNr3 = 0;
    TStrElement* Nachfolger1 = nullptr;
    TStrElement* Nachfolger2 = nullptr;
    TStrElement* Nachfolger3 = nullptr;
    // The successor trains follow: Nachfolger1 after linking, changed by route setting.
    TStrElement* AktNachfolger = nullptr;
    TStrElement* Vorgaenger = nullptr;
    // Speed limit, km/h.
    std::int32_t Vmax = 0;
    std::unique_ptr<TSignal> Signal;
    std::unique_ptr<TKombiSignal> KombiSignal;
    // Elements of the same register number share one occupancy byte, owned by the register list.
    std::int32_t RegisterNr = 0;
    std::uint8_t* Register = nullptr;
    bool Tunnel = false;
    bool Oberleitung = false;
    float Laenge = 0;
    bool Weiche = false;
    bool KennungB = false;
    bool KennungS = false;
    // No search for an opposite-direction element.
    bool KennungK = false;

    // Reads one element in the layout of route version `Version`; true when the file is at its end
    // afterwards.
    bool Lesen(TextFileReader& Datei, const Leseart& art, const std::string& Version);

    // It carries a combined signal with a distant function.
    bool HatVorsignal() const { return KombiSignal && KombiSignal->IstVorsignal(); }
    // It carries a combined signal with a main function.
    bool HatHauptsignal() const { return KombiSignal && KombiSignal->IstHauptsignal(); }
    // Metres from the end of this element to the end of the next main signal's element along
    // AktNachfolger; 1 when no main signal follows.
    std::int32_t AbstandZumHauptsignal() const;
    // Heading from +x toward +y, radians.
    double Richtung() const;
    // The sagitta of the circular arc through this element's ends when it turns into `Nachfolger`, for
    // setting points onto the curve; NaN when the join is not rounded (lengths too different, nearly
    // straight). Every point of every train asks for it in every step, so the answer for the last
    // successor asked about is kept.
    double Bogenstich(const TStrElement& Nachfolger) const;

private:
    mutable const TStrElement* bogenNachfolger_ = nullptr;
    mutable double bogenstich_ = 0;
};

// Where trains are put on the track: trains find theirs by Id.
struct TAnfangsPkt {
    std::int32_t Id = 0;
    std::int32_t ElementNr = 0;
    std::string Name;
};

// A viewing point along the route.
struct TStandort {
    float X = 0, Y = 0, Z = 0;
    float DrehungX = 0, DrehungY = 0, DrehungZ = 0;
    std::string Name;
};

// The elements that carry a simple or a combined signal, in slot order; owns nothing.
using TSignale = std::vector<TStrElement*>;

// Slot n holds the occupancy byte of register number n (0 = free); slots of numbers no element uses stay
// empty. The bytes are shared by every element of that number and owned here.
using TRegisterliste = std::vector<std::unique_ptr<std::uint8_t>>;

// Element and register numbers above this are refused: the list has a slot for every number up to the
// highest, and a route is far smaller.
inline constexpr std::int32_t HoechsteElementNummer = 9'999'999;

class TStrListe {
public:
    TStrListe() = default;
    TStrListe(const TStrListe&) = delete;
    TStrListe& operator=(const TStrListe&) = delete;

    // The file's first line, compared as a string: "2.10" sorts before "2.2".
    std::string Version;
    std::string Autor;
    std::int32_t Breitengrad = 0;
    std::int32_t Fahrwegsuchtiefe = 0;
    // Header lines stored as read and not interpreted.
    std::vector<std::string> Zusatzzeilen1, Zusatzzeilen2;
    // Relative to the program folder.
    std::string Landschaftsdatei;
    std::vector<TAnfangsPkt> Aufgleispunkte;
    std::vector<TStandort> Standorte;

    // Number of slots: the highest element number + 1.
    std::int32_t Anzahl() const { return static_cast<std::int32_t>(slots_.size()); }
    // The element numbered `nummer`; none for an empty slot and for numbers outside the list.
    TStrElement* Element(std::int32_t nummer) const {
        return nummer >= 0 && nummer < Anzahl() ? slots_[nummer].get() : nullptr;
    }
    // Puts the element into the slot of its number (0 to HoechsteElementNummer), growing the list as
    // needed, and returns the element that stood there, if any.
    std::unique_ptr<TStrElement> ElementSetzen(std::unique_ptr<TStrElement> element);

    // Calls f for every element, in slot order.
    template <typename F> void FuerAlleElemente(F&& f) const {
        for (const auto& slot : slots_)
            if (slot)
                f(*slot);
    }

    // Reads a whole route file into this list, emptying it first. A malformed number, a negative or too
    // large element or register number, a signal matrix out of bounds or a file ending inside a record
    // raises DataError; what was read until then stays in the list.
    void Laden(TextFileReader& Datei, const Leseart& art);
    // Frees everything the list holds.
    void Leeren();

    // Appends every element that carries a signal.
    void SignaleSammeln(TSignale& liste) const;
    // Gives every register number in use a free byte in `registerliste`.
    void RegisterAnlegen(TRegisterliste& registerliste) const;
    // Turns the element numbers into references and gives the elements their register bytes; reports
    // what cannot be linked and goes on.
    void Verknuepfen(TRegisterliste& registerliste);

    // The element lying on the same two points in the opposite direction; none for an element marked K.
    TStrElement* GegenrichtungSuchen(const TStrElement& e) const;
    // The element of the first start point with this id and its name; without one, the element in the
    // slot numbered `id` and an empty name.
    TStrElement* AufgleispunktSuchen(std::int32_t id, std::string& name) const;

    // Marks the elements of switches in routes older than version "2", which had no letter for them.
    void WeichenErkennen();
    // Fills the distant-signal columns of routes older than version "2.2" from the main signals they
    // lead to; over element numbers, before linking.
    void VorsignaleErgaenzen();

private:
    std::vector<std::unique_ptr<TStrElement>> slots_;
};

// The initial aspects, for every element of the signal list in order: distant signals assume their main
// signal at stop, main signals show their stop row, and every signal is marked for drawing.
void AnfangsstellungSetzen(const TSignale& signalliste);

// The element itself when it carries a main signal, else the first one reached over AktNachfolger that
// does; none at the end of the path.
TStrElement* NaechstesHauptsignal(TStrElement& element);
// Track and block name of that main signal; both empty when there is none.
void NaechstesHauptsignalName(TStrElement& element, std::string& Gleis, std::string& Blockname);
// Signed radius of the turn from a to b (positive from +x toward +y); 0 for none or a straight line.
float Kurvenradius(const TStrElement* a, const TStrElement* b);
// Signed curvature of the turn from a to b.
double Kruemmung(const TStrElement* a, const TStrElement* b);
// a >= b, where -1 means unlimited.
bool GeschwNichtKleiner(std::int32_t a, std::int32_t b);

} // namespace tavo

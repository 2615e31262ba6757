// After reading, the elements know each other only by number: linking turns the numbers into references,
// gives the elements their register bytes and sets the initial aspects. Old routes also get their
// distant-signal columns completed and, on request, their switches detected.

#include "model/route/StreckenNetz.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Conversions.h"
#include "platform/LoadingProgress.h"
#include "platform/UserDialogs.h"

namespace tavo {
namespace {

void NachfolgerVerknuepfen(TStrListe& strecke, TStrElement& e) {
    const std::int32_t nummern[] = {e.NachfolgerNr1, e.NachfolgerNr2, e.NachfolgerNr3};
    TStrElement** ziele[] = {&e.Nachfolger1, &e.Nachfolger2, &e.Nachfolger3};
    for (int k = 0; k < 3; ++k) {
        const std::int32_t nummer = nummern[k];
        if (nummer == 0)
            continue;
        // A number outside the list, or a first successor in an empty slot: the rest stay unlinked.
        const bool imBereich = nummer > 0 && nummer < strecke.Anzahl();
        TStrElement* ziel = strecke.Element(nummer);
        if (!imBereich || (k == 0 && !ziel)) {
            meldung("Folge-Elemente konnten nicht verknüpft werden. (Element " + IntToStr(e.Nummer) +
                        "). Verknüpfen sie das Streckennetz ohne den Haken \"Verknüpfungn beibehalten\" neu.",
                    MessageIcon::Error);
            return;
        }
        *ziele[k] = ziel;
        if (k == 0)
            ziel->Vorgaenger = &e;
    }
}

void MasterVerknuepfen(TStrListe& strecke, TStrElement& e) {
    TSignal& signal = *e.Signal;
    signal.Master = nullptr;
    if (signal.MasterNr == 0)
        return;
    if (signal.MasterNr < 0 || signal.MasterNr >= strecke.Anzahl()) {
        meldung("Master/Slave-Signal konnte nicht verknüpft werden. (Element " + IntToStr(e.Nummer) + ")",
                MessageIcon::Error);
        return;
    }
    signal.Master = strecke.Element(signal.MasterNr);
}

// Entries naming an empty slot are left out, and so is everything from an entry outside the list on, so
// that the list holds nothing but elements.
void VorsignaleVerknuepfen(TStrListe& strecke, TStrElement& e) {
    TKombiSignal& signal = *e.KombiSignal;
    signal.Vorsignale.clear();
    for (const std::int32_t nummer : signal.VorsignalNummern) {
        if (nummer < 0 || nummer >= strecke.Anzahl()) {
            meldung("Vorsignal konnten nicht verknüpft werden (Hauptsignal-Element " + IntToStr(e.Nummer) +
                        "). Erstellen Sie die Signallogik neu!",
                    MessageIcon::Error);
            return;
        }
        if (TStrElement* vorsignal = strecke.Element(nummer))
            signal.Vorsignale.push_back(vorsignal);
    }
}

// The distant signal's column speeds from the route speeds of the main signal it leads to. The last
// column and row are left as they are, as the completion always did.
void VorsignalSpaltenErgaenzen(TKombiSignal& vorsignal, const TKombiSignal& hauptsignal) {
    for (std::int32_t i = 0; i < vorsignal.HoechsteSpalte() && i < hauptsignal.HoechsteZeile(); ++i) {
        std::int32_t& spalte = vorsignal.Spalten[i];
        const std::int32_t zeile = hauptsignal.Zeilen[i].Geschwindigkeit;
        if (spalte == -1)
            spalte = zeile;
        else if (zeile != -1)
            spalte = std::min(spalte, zeile);
    }
}

constexpr double Spurweite = 1.435;

// Element `andere` forks off the line of `linie`: one end lies within the gauge of the line (but not on
// it), the other outside, and the fork lies alongside the element.
bool Gabelung(const TStrElement& linie, const TStrElement& andere) {
    float t1 = 0, t2 = 0;
    bool rechts = false;
    TVektor fuss;
    LotAufGerade(andere.Anfang, linie.Anfang, linie.Ende, t1, rechts, fuss);
    const double d1 = Betrag(fuss);
    LotAufGerade(andere.Ende, linie.Anfang, linie.Ende, t2, rechts, fuss);
    const double d2 = Betrag(fuss);
    const bool auseinander =
        (d1 < Spurweite && d2 > Spurweite && d1 > 0.1) || (d1 > Spurweite && d2 < Spurweite && d2 > 0.1);
    return auseinander && ((0 < t1 && t1 < 1) || (0 < t2 && t2 < 1));
}

// The elements that may fork off one another, found through a grid instead of comparing every pair.
// Where one element forks off another, one end lies within the gauge of the other's line and one end
// alongside it; when neither is longer than `kurz_`, each then lies within gauge + 2 * kurz_ of the
// other's bounding rectangle (a margin covers the rounding of the single-precision test). Longer
// elements, and those with ends far out or not finite, are compared with every element.
class WeichenNachbarn {
public:
    explicit WeichenNachbarn(const std::vector<TStrElement*>& elemente) : anzahl_(elemente.size()) {
        std::vector<double> laengen;
        for (const TStrElement* e : elemente)
            if (imRaster(*e))
                laengen.push_back(Laenge(*e));
        // Nineteen of twenty elements go into the grid; the longest few are compared with all.
        if (!laengen.empty()) {
            const auto p95 = laengen.begin() + static_cast<std::ptrdiff_t>(laengen.size() * 19 / 20);
            std::nth_element(laengen.begin(), p95, laengen.end());
            kurz_ = std::max(*p95, 1.0);
        }
        double weitesteKoordinate = 0;
        rechtecke_.resize(anzahl_);
        imRaster_.resize(anzahl_);
        for (std::size_t i = 0; i < anzahl_; ++i) {
            const TStrElement& e = *elemente[i];
            imRaster_[i] = imRaster(e) && Laenge(e) <= kurz_;
            if (!imRaster_[i]) {
                lange_.push_back(i);
                continue;
            }
            rechtecke_[i] = {std::min(e.Anfang.x, e.Ende.x), std::min(e.Anfang.y, e.Ende.y),
                             std::max(e.Anfang.x, e.Ende.x), std::max(e.Anfang.y, e.Ende.y)};
            for (const float c : {e.Anfang.x, e.Anfang.y, e.Anfang.z, e.Ende.x, e.Ende.y, e.Ende.z})
                weitesteKoordinate = std::max(weitesteKoordinate, std::fabs(double(c)));
        }
        reichweite_ = Spurweite + 2 * kurz_ + 1 + 1e-5 * weitesteKoordinate;
        for (std::size_t i = 0; i < anzahl_; ++i)
            if (imRaster_[i])
                FuerZellen(rechtecke_[i], 0, [&](std::uint64_t zelle) { zellen_[zelle].push_back(i); });
    }

    // The positions below `position` that may fork with the element there, ascending.
    void Kandidaten(std::size_t position, std::vector<std::size_t>& kandidaten) const {
        kandidaten.clear();
        if (!imRaster_[position]) {
            for (std::size_t k = 0; k < position; ++k)
                kandidaten.push_back(k);
            return;
        }
        FuerZellen(rechtecke_[position], reichweite_, [&](std::uint64_t zelle) {
            const auto eintrag = zellen_.find(zelle);
            if (eintrag == zellen_.end())
                return;
            for (const std::size_t k : eintrag->second) {
                if (k >= position)
                    break;
                kandidaten.push_back(k);
            }
        });
        for (const std::size_t k : lange_) {
            if (k >= position)
                break;
            kandidaten.push_back(k);
        }
        std::sort(kandidaten.begin(), kandidaten.end());
        kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
    }

private:
    struct Rechteck {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
    };

    // Beyond a thousand kilometres from the origin single precision no longer resolves the gauge.
    static bool imRaster(const TStrElement& e) {
        for (const float c : {e.Anfang.x, e.Anfang.y, e.Anfang.z, e.Ende.x, e.Ende.y, e.Ende.z})
            if (!(std::fabs(c) <= 1e6f))
                return false;
        return true;
    }

    static double Laenge(const TStrElement& e) {
        const double dx = double(e.Ende.x) - e.Anfang.x;
        const double dy = double(e.Ende.y) - e.Anfang.y;
        const double dz = double(e.Ende.z) - e.Anfang.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }

    // The cells of the grid (edge `reichweite_`) that the rectangle widened by `rand` touches.
    template <typename F> void FuerZellen(const Rechteck& r, double rand, F&& f) const {
        const auto zelle = [&](double wert) {
            return static_cast<std::int64_t>(std::floor(wert / reichweite_));
        };
        for (std::int64_t x = zelle(r.minX - rand); x <= zelle(r.maxX + rand); ++x)
            for (std::int64_t y = zelle(r.minY - rand); y <= zelle(r.maxY + rand); ++y)
                f(static_cast<std::uint64_t>(x) << 32 ^ static_cast<std::uint32_t>(y));
    }

    std::size_t anzahl_;
    double kurz_ = 1;
    double reichweite_ = 1;
    std::vector<Rechteck> rechtecke_;
    std::vector<bool> imRaster_;
    std::vector<std::size_t> lange_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> zellen_;
};

} // namespace

void TStrListe::SignaleSammeln(TSignale& liste) const {
    FuerAlleElemente([&](TStrElement& e) {
        if (e.Signal || e.KombiSignal)
            liste.push_back(&e);
    });
}

void TStrListe::RegisterAnlegen(TRegisterliste& registerliste) const {
    FuerAlleElemente([&](const TStrElement& e) {
        const std::int32_t nummer = e.RegisterNr;
        if (nummer <= 0)
            return;
        if (static_cast<std::size_t>(nummer) >= registerliste.size())
            registerliste.resize(static_cast<std::size_t>(nummer) + 1);
        if (!registerliste[nummer])
            registerliste[nummer] = std::make_unique<std::uint8_t>(0);
    });
}

void TStrListe::Verknuepfen(TRegisterliste& registerliste) {
    FuerAlleElemente([](TStrElement& e) {
        e.Nachfolger1 = e.Nachfolger2 = e.Nachfolger3 = nullptr;
        e.Vorgaenger = nullptr;
    });
    FuerAlleElemente([&](TStrElement& e) {
        NachfolgerVerknuepfen(*this, e);
        e.AktNachfolger = e.Nachfolger1;
        if (e.Signal)
            MasterVerknuepfen(*this, e);
        if (e.KombiSignal)
            VorsignaleVerknuepfen(*this, e);
        e.Register = nullptr;
        if (e.RegisterNr > 0 && static_cast<std::size_t>(e.RegisterNr) < registerliste.size())
            e.Register = registerliste[e.RegisterNr].get();
        if (e.Register)
            *e.Register = 0;
    });
}

void AnfangsstellungSetzen(const TSignale& signalliste) {
    for (TStrElement* e : signalliste) {
        if (TKombiSignal* signal = e->KombiSignal.get()) {
            const bool vorsignal = signal->IstVorsignal();
            const bool hauptsignal = signal->IstHauptsignal();
            if (vorsignal && !hauptsignal)
                signal->AbstandHauptsignal = e->AbstandZumHauptsignal();
            // The next main signal is assumed at stop.
            if (vorsignal)
                signal->VorsignalStellen(0, 0);
            if (hauptsignal)
                signal->Stellen(-1);
            signal->Geaendert = true;
        }
        if (e->Signal)
            e->Signal->Geaendert = true;
    }
}

void TStrListe::VorsignaleErgaenzen() {
    // The paths from each distant signal fan out at every switch and may run in circles: each element is
    // taken once per distant signal, at the least depth it is reached at, which finds the same main
    // signals as following every path to its end.
    constexpr std::int32_t MaxTiefe = 7999;
    std::vector<std::uint32_t> gesehenIn(slots_.size(), 0);
    std::uint32_t runde = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> warteschlange; // element number, depth

    for (std::int32_t i = 1; i < Anzahl(); ++i) {
        TStrElement* start = Element(i);
        if (!start || !start->HatVorsignal())
            continue;
        ++runde;
        warteschlange.clear();
        const auto nachfolgerEinreihen = [&](const TStrElement& e, std::int32_t tiefe) {
            for (const std::int32_t nummer : {e.NachfolgerNr1, e.NachfolgerNr2, e.NachfolgerNr3})
                if (nummer != 0)
                    warteschlange.emplace_back(nummer, tiefe);
        };
        nachfolgerEinreihen(*start, 0);
        for (std::size_t kopf = 0; kopf < warteschlange.size(); ++kopf) {
            const auto [nummer, tiefe] = warteschlange[kopf];
            const TStrElement* e = Element(nummer);
            if (!e || gesehenIn[nummer] == runde)
                continue;
            gesehenIn[nummer] = runde;
            if (e->HatHauptsignal())
                VorsignalSpaltenErgaenzen(*start->KombiSignal, *e->KombiSignal);
            else if (tiefe < MaxTiefe)
                nachfolgerEinreihen(*e, tiefe + 1);
        }
    }
}

void TStrListe::WeichenErkennen() {
    LoadingProgress& fortschritt = loadingProgress();
    std::vector<TStrElement*> elemente;
    FuerAlleElemente([&](TStrElement& e) { elemente.push_back(&e); });
    const WeichenNachbarn nachbarn(elemente);

    // Each element is compared with the elements of lower number, in their order, until the first fork;
    // only the pairs that lie apart are left out.
    std::vector<std::size_t> kandidaten;
    std::size_t position = 0;
    for (std::int32_t i = 0; i < Anzahl(); ++i) {
        fortschritt.step();
        TStrElement* a = Element(i);
        if (!a)
            continue;
        nachbarn.Kandidaten(position, kandidaten);
        for (const std::size_t k : kandidaten) {
            TStrElement* b = elemente[k];
            if (Gabelung(*a, *b) || Gabelung(*b, *a)) {
                a->Weiche = true;
                b->Weiche = true;
                break;
            }
        }
        ++position;
    }
}

} // namespace tavo

// After reading, the elements know each other only by number: linking turns the numbers into references,
// gives the elements their register bytes and sets the initial aspects. Old routes also get their
// distant-signal columns completed and, on request, their switches detected.

#include "model/route/StreckenNetz.h"

#include <algorithm>
#include <utility>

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
    for (std::int32_t i = 0; i < Anzahl(); ++i) {
        fortschritt.step();
        TStrElement* a = Element(i);
        if (!a)
            continue;
        for (std::int32_t j = 0; j < i; ++j) {
            TStrElement* b = Element(j);
            if (b && (Gabelung(*a, *b) || Gabelung(*b, *a))) {
                a->Weiche = true;
                b->Weiche = true;
                break;
            }
        }
    }
}

} // namespace tavo

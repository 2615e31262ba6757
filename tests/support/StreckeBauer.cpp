/*
 * Builds a route in memory for tests. neuesElement makes and registers each element and moves the
 * cursor aktuelles_, which gerade, the signal makers and the field setters all act on, so an
 * element must exist before any of those setters is called. wiederholt only records main and
 * distant signal pairs. verknuepfen later joins those pairs, then collects the signals, creates
 * the registers and links the route, in that order. Lookups by number fail the running test and
 * throw std::out_of_range when the element or combined signal is missing.
 */
#include "StreckeBauer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tavo::testing {

// The length is the straight distance from anfang to ende, and every element starts at 100 km/h.
// The reference is taken before the unique_ptr is moved into the route. A true return from
// ElementSetzen is reported as a duplicate number, and the builder still carries on with the new
// element.
TStrElement& StreckeBauer::neuesElement(std::int32_t nummer, TVektor anfang, TVektor ende) {
    auto element = std::make_unique<TStrElement>();
    element->Nummer = nummer;
    element->Anfang = anfang;
    element->Ende = ende;
    element->Laenge = Abstand(anfang, ende);
    element->Vmax = 100;
    TStrElement& neu = *element;
    if (strecke_.ElementSetzen(std::move(element)))
        ADD_FAILURE() << "element " << nummer << " made twice";
    // Since only the highest number is tracked, gerade after element(7, ...) numbers its element
    // 8, even when lower numbers are free.
    hoechsteNummer_ = std::max(hoechsteNummer_, nummer);
    aktuelles_ = &neu;
    return neu;
}

StreckeBauer& StreckeBauer::gerade(float laenge, double richtung) {
    // With no current element, the first straight starts at the origin.
    const TVektor anfang = aktuelles_ ? aktuelles_->Ende : TVektor{};
    // Worked example: laenge 100 and richtung pi/2 from (0,0,z) end at (0,100,z), up to float
    // rounding. The height z is copied, so every straight is level.
    const TVektor ende{static_cast<float>(anfang.x + laenge * std::cos(richtung)),
                       static_cast<float>(anfang.y + laenge * std::sin(richtung)), anfang.z};
    // The previous element is saved here because neuesElement moves aktuelles_ to the new one.
    TStrElement* vorher = aktuelles_;
    TStrElement& neu = neuesElement(hoechsteNummer_ + 1, anfang, ende);
    if (vorher) {
        // Takes the first empty successor slot. When all three are taken it falls to slot 3,
        // reports the failure, and then writes the new number there all the same.
        std::int32_t* frei = vorher->NachfolgerNr1 == 0   ? &vorher->NachfolgerNr1
                             : vorher->NachfolgerNr2 == 0 ? &vorher->NachfolgerNr2
                                                          : &vorher->NachfolgerNr3;
        if (*frei != 0)
            ADD_FAILURE() << "element " << vorher->Nummer << " has three successors already";
        *frei = neu.Nummer;
    }
    return *this;
}

StreckeBauer& StreckeBauer::element(std::int32_t nummer, TVektor anfang, TVektor ende) {
    neuesElement(nummer, anfang, ende);
    return *this;
}

StreckeBauer& StreckeBauer::bei(std::int32_t nummer) {
    // Goes through operator[], so an unknown number fails the test and throws, leaving the current
    // element as it was.
    aktuelles_ = &(*this)[nummer];
    return *this;
}

StreckeBauer& StreckeBauer::verbinden(std::int32_t von, std::int32_t nach, int platz) {
    TStrElement& e = (*this)[von];
    // Precondition: platz must be 1 to 3, because it indexes the three-entry array directly with
    // no check.
    std::int32_t* plaetze[] = {&e.NachfolgerNr1, &e.NachfolgerNr2, &e.NachfolgerNr3};
    *plaetze[platz - 1] = nach;
    return *this;
}

TKombiSignal& StreckeBauer::neuesKombisignal(const std::string& block, const std::string& gleis,
                                             std::vector<THSigFahrziel> zeilen,
                                             std::vector<std::int32_t> spalten) {
    auto signal = std::make_unique<TKombiSignal>();
    signal->Blockname = block;
    signal->Gleis = gleis;
    const auto zeilenzahl = static_cast<std::int32_t>(zeilen.size());
    const auto spaltenzahl = static_cast<std::int32_t>(spalten.size());
    // MatrixSetzen is given the last row and column index, not the counts.
    signal->MatrixSetzen(zeilenzahl - 1, spaltenzahl - 1);
    signal->Zeilen = std::move(zeilen);
    signal->Spalten = std::move(spalten);
    // These are asked only after Zeilen and Spalten have been filled in.
    const bool hauptfunktion = signal->IstHauptsignal();
    const bool vorsignalfunktion = signal->IstVorsignal();
    for (std::int32_t r = 0; r < zeilenzahl; ++r) {
        for (std::int32_t c = 0; c < spaltenzahl; ++c) {
            TSignalBild& bild = signal->Matrix[r][c];
            bild.Geschwindigkeit = signal->Zeilen[r].Geschwindigkeit;
            // Main-signal models come first, one per row, and distant models follow, one per
            // column. Worked example with two rows, two columns and both functions: cell (1,0)
            // gets ModellBit(1) | ModellBit(2).
            bild.Bildmaske = (hauptfunktion ? ModellBit(r) : 0) |
                             (vorsignalfunktion ? ModellBit((hauptfunktion ? zeilenzahl : 0) + c) : 0);
        }
    }
    // Replaces any combined signal already on the current element.
    aktuelles_->KombiSignal = std::move(signal);
    return *aktuelles_->KombiSignal;
}

StreckeBauer& StreckeBauer::hauptsignal(const std::string& block, const std::string& gleis,
                                        std::vector<THSigFahrziel> zeilen) {
    // A pure main signal is given the single distant column -1.
    neuesKombisignal(block, gleis, std::move(zeilen), {-1});
    return *this;
}

StreckeBauer& StreckeBauer::vorsignal(std::vector<std::int32_t> spalten, std::int32_t hauptsignalNr) {
    // One row with empty block and track and speed -1 stands for the main part. The pair for
    // verknuepfen is recorded through wiederholt.
    neuesKombisignal("", "", {{"", "", -1}}, std::move(spalten));
    return wiederholt(hauptsignalNr);
}

StreckeBauer& StreckeBauer::kombisignal(const std::string& block, const std::string& gleis,
                                        std::vector<THSigFahrziel> zeilen,
                                        std::vector<std::int32_t> spalten) {
    neuesKombisignal(block, gleis, std::move(zeilen), std::move(spalten));
    return *this;
}

StreckeBauer& StreckeBauer::wiederholt(std::int32_t hauptsignalNr) {
    // Only element numbers are stored, so the main signal may be built after its distant signal;
    // the pair is resolved in verknuepfen.
    wiederholungen_.emplace_back(hauptsignalNr, aktuelles_->Nummer);
    return *this;
}

StreckeBauer& StreckeBauer::einfachesSignal(int modelle, std::int32_t masterNr) {
    auto signal = std::make_unique<TSignal>();
    for (int i = 0; i < modelle; ++i) {
        // Each model is named Signale\ModellN.ls, is not on the second placement, and gets its own
        // child frame under the scene root.
        signal->Modelle.push_back("Signale\\Modell" + std::to_string(i) + ".ls");
        signal->ModellPlatz2.push_back(false);
        signal->Frames.push_back(szene_.root().createChild());
    }
    // The initial position is 1 when there are at least two models, otherwise 0.
    signal->Stellung = modelle >= 2 ? 1 : 0;
    signal->MasterNr = masterNr;
    aktuelles_->Signal = std::move(signal);
    return *this;
}

StreckeBauer& StreckeBauer::registerNr(std::int32_t nummer) {
    aktuelles_->RegisterNr = nummer;
    return *this;
}

StreckeBauer& StreckeBauer::vmax(std::int32_t kmh) {
    aktuelles_->Vmax = kmh;
    return *this;
}

StreckeBauer& StreckeBauer::ereignis(std::int16_t code) {
    aktuelles_->Ereignis = code;
    return *this;
}

StreckeBauer& StreckeBauer::betriebsstelle(const std::string& name) {
    aktuelles_->Betriebsstelle = name;
    return *this;
}

StreckeBauer& StreckeBauer::startpunkt(std::int32_t id, const std::string& name) {
    strecke_.Aufgleispunkte.push_back({id, aktuelles_->Nummer, name});
    return *this;
}

TStrListe& StreckeBauer::verknuepfen() {
    for (const auto& [haupt, vor] : wiederholungen_)
        kombi(haupt).VorsignalNummern.push_back(vor);
    // Clearing the pairs and the signal list keeps a second call from adding the same entries
    // again.
    wiederholungen_.clear();
    signalliste_.clear();
    strecke_.SignaleSammeln(signalliste_);
    strecke_.RegisterAnlegen(registerliste_);
    strecke_.Verknuepfen(registerliste_);
    return strecke_;
}

TStrListe& StreckeBauer::verknuepfenUndStellen() {
    verknuepfen();
    // The initial aspects are set on the signals that verknuepfen just collected.
    AnfangsstellungSetzen(signalliste_);
    return strecke_;
}

TStrElement& StreckeBauer::operator[](std::int32_t nummer) {
    TStrElement* e = strecke_.Element(nummer);
    if (!e) {
        ADD_FAILURE() << "no element " << nummer;
        // The throw keeps the caller from going on with a missing element after the failure is
        // recorded.
        throw std::out_of_range("no element " + std::to_string(nummer));
    }
    return *e;
}

TKombiSignal& StreckeBauer::kombi(std::int32_t nummer) {
    TStrElement& e = (*this)[nummer];
    if (!e.KombiSignal) {
        ADD_FAILURE() << "no combined signal on element " << nummer;
        throw std::out_of_range("no combined signal on element " + std::to_string(nummer));
    }
    return *e.KombiSignal;
}

} // namespace tavo::testing

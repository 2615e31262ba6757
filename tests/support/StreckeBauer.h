#pragma once

#include "model/route/StreckenNetz.h"
#include "platform/Scene.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavo::testing {

// Routes built in code, without files: straight elements laid end to end or placed by coordinates,
// joined into paths, switches and loops, with signals, registers and start points; then linked and set
// to their initial aspects as the route opener does it.
//
//     StreckeBauer bauer;
//     bauer.gerade(100).vorsignal({0, -1}, 3).gerade(1000).gerade(50).hauptsignal("Bf A", "1", {{"", "", 0},
//     {"Bf B", "1", 60}}); bauer.verknuepfen();
//
// Elements are numbered from 1 in the order they are made unless a number is given. Simple signals get
// one frame per model under the builder's own scene, as a read for the 3D view gives them, so that
// requests to them take effect.
class StreckeBauer {
public:
    StreckeBauer() = default;
    StreckeBauer(const StreckeBauer&) = delete;
    StreckeBauer& operator=(const StreckeBauer&) = delete;

    // A straight element of `laenge` metres heading `richtung` (radians from +x toward +y), starting where
    // the current element ends (at the origin for the first). It takes the current element's next free
    // successor slot and becomes the current element.
    StreckeBauer& gerade(float laenge, double richtung = 0);
    // The element `nummer` from `anfang` to `ende`, joined to nothing; it becomes the current element.
    StreckeBauer& element(std::int32_t nummer, TVektor anfang, TVektor ende);
    // Makes element `nummer` the current one, to branch off it or to hang things on it.
    StreckeBauer& bei(std::int32_t nummer);
    // Element `nach` becomes successor `platz` (1 to 3) of element `von`.
    StreckeBauer& verbinden(std::int32_t von, std::int32_t nach, int platz = 1);

    // On the current element:
    // A main signal at `block`, track `gleis`, with its route rows (the first row of speed 0 is the stop
    // row). Each cell shows its row's speed and model r.
    StreckeBauer& hauptsignal(const std::string& block, const std::string& gleis,
                              std::vector<THSigFahrziel> zeilen);
    // A distant signal with these column speeds that repeats the main signal on element `hauptsignalNr`.
    // Its one row is unlimited; column c shows model c.
    StreckeBauer& vorsignal(std::vector<std::int32_t> spalten, std::int32_t hauptsignalNr);
    // A combined signal with both functions: rows as for a main signal, columns as for a distant one;
    // each cell shows its row's speed and the models of its row and of its column.
    StreckeBauer& kombisignal(const std::string& block, const std::string& gleis,
                              std::vector<THSigFahrziel> zeilen, std::vector<std::int32_t> spalten);
    // Adds this element to the distant signals that repeat the main signal on element `hauptsignalNr`.
    StreckeBauer& wiederholt(std::int32_t hauptsignalNr);
    // A simple signal with `modelle` models (base model and state models), slave of the simple signal on
    // element `masterNr` (0 none).
    StreckeBauer& einfachesSignal(int modelle, std::int32_t masterNr = 0);
    StreckeBauer& registerNr(std::int32_t nummer);
    StreckeBauer& vmax(std::int32_t kmh);
    StreckeBauer& ereignis(std::int16_t code);
    StreckeBauer& betriebsstelle(const std::string& name);
    // A start point with this id at the current element.
    StreckeBauer& startpunkt(std::int32_t id, const std::string& name);

    // Collects the signals, makes the registers and links the route.
    TStrListe& verknuepfen();
    // verknuepfen, then the initial aspects.
    TStrListe& verknuepfenUndStellen();

    TStrElement& aktuelles() { return *aktuelles_; }
    // The element numbered `nummer`; fails the test when there is none.
    TStrElement& operator[](std::int32_t nummer);
    TKombiSignal& kombi(std::int32_t nummer);

    TStrListe& strecke() { return strecke_; }
    TSignale& signalliste() { return signalliste_; }
    TRegisterliste& registerliste() { return registerliste_; }
    scene::Scene& szene() { return szene_; }

private:
    TStrElement& neuesElement(std::int32_t nummer, TVektor anfang, TVektor ende);
    TKombiSignal& neuesKombisignal(const std::string& block, const std::string& gleis,
                                   std::vector<THSigFahrziel> zeilen, std::vector<std::int32_t> spalten);

    scene::Scene szene_;
    TStrListe strecke_;
    TSignale signalliste_;
    TRegisterliste registerliste_;
    TStrElement* aktuelles_ = nullptr;
    std::int32_t hoechsteNummer_ = 0;
    // Main signal element, distant signal element: joined when linking.
    std::vector<std::pair<std::int32_t, std::int32_t>> wiederholungen_;
};

} // namespace tavo::testing

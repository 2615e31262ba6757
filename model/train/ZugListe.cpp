// The train list of a timetable and its pass over all trains in every frame.

#include "model/train/Zug.h"

#include "model/train/Simulation.h"

#include <cstdlib>
#include <exception>

namespace tavo {

TZuege::~TZuege() = default;

void TZuege::Leeren() {
    for (auto& zug : Liste)
        zug->Freigeben();
    Liste.clear();
}

void TZuege::NachPrioritaetSortieren() {
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        std::size_t hoechste = i;
        for (std::size_t j = i + 1; j < Liste.size(); ++j)
            if (Liste[j]->Prioritaet > Liste[hoechste]->Prioritaet)
                hoechste = j;
        std::swap(Liste[i], Liste[hoechste]);
    }
}

void TZuege::SchrittRechnen(scene::Frame* Elternrahmen) {
    // Removals shorten the list while it is walked.
    std::size_t i = 0;
    while (i < Liste.size()) {
        TZug& zug = *Liste[i];
        if (zug.Betriebsende.EntfernenMarkiert) {
            Entfernen(i);
            continue;
        }
        if (zug.ElementVorn) {
            zug.SchrittRechnen();
            if (zug.Bewegung.Geschwindigkeit != 0)
                zug.ModelleNachfuehren();
            if (zug.Bewegung.FahrwegAnforderung) {
                try {
                    zug.FahrstrasseAnfordern(false);
                } catch (const std::exception&) {
                    zug.FahrstrasseAnfordern(false);
                }
            }
        }
        if (zug.AktionZeile >= 0)
            AktionenAusfuehren(zug, Elternrahmen);
        ++i;
    }
}

// A train marked for removal during its step is removed in the next pass, so that it gets exactly one
// energy line and one end record.
void TZuege::Entfernen(std::size_t index) {
    std::unique_ptr<TZug> zug = std::move(Liste[index]);
    Liste.erase(Liste.begin() + static_cast<std::ptrdiff_t>(index));
    // Neither report may stop the pass.
    EnergieEintragen(*zug);
    if (zug->Aufzeichnen)
        Simulation().Fahrtenschreiber.Abschliessen(*zug);
    if (zug->ElementVorn)
        zug->FahrstrasseVorausFreigeben();
    zug->ElementVorn = nullptr;
    zug->Freigeben();
}

void TZuege::AktionenAusfuehren(TZug& zug, scene::Frame* Elternrahmen) {
    const auto zeile = static_cast<std::size_t>(zug.AktionZeile);
    if (zeile >= zug.Fahrplan.size() || !zug.Fahrplan[zeile].Aktionen) {
        zug.AktionZeile = -1;
        return;
    }
    auto& aktionen = *zug.Fahrplan[zeile].Aktionen;
    while (!aktionen.empty()) {
        // Taken from the row before it is carried out: an action that fails is not tried again every frame.
        const TSpezialaktion aktion = std::move(aktionen.front());
        aktionen.erase(aktionen.begin());
        zug.AktionZeile = -2;
        switch (aktion.Art) {
        case 1:
            zug.Richtungswechsel(false, Elternrahmen);
            break;
        case 2:
            zug.Richtungswechsel(true, Elternrahmen);
            break;
        case 3: {
            const std::int32_t position = std::abs(aktion.Nummer);
            const bool letzter = position >= static_cast<std::int32_t>(zug.Waggons.size());
            zug.FahrzeugEinfuegen(position, aktion.Datei, aktion.Nummer < 0,
                                  ModellOrt(Elternrahmen, aktion.Nummer == 0, letzter));
            break;
        }
        case 4:
            zug.FahrzeugAbhaengen(aktion.Nummer);
            break;
        default:
            break;
        }
    }
    zug.Fahrplan[zeile].Aktionen.reset();
    zug.ZugNeuAufbauen();
    zug.ModelleNachfuehren();
}

} // namespace tavo

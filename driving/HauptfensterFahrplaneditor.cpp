#include "driving/Hauptfenster.h"

#include "driving/Fahrbetrieb.h"
#include "editors/FahrplanEditor.h"
#include "editors/Fahrplanbearbeitung.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"

namespace tavo {

void THauptform::Bearbeiten1Click() {
    if (!betrieb_)
        return;
    TSimulation& sim = Simulation();
    // Without a timetable the editor starts a new one, beginning now.
    const bool geladen = sim.Zuege != nullptr;
    if (!geladen) {
        sim.Zuege = std::make_unique<TZuege>();
        sim.Zuege->Anfangszeit = ZeitNormieren(Now());
    }
    // Made for each use, so that a timetable's name never carries over to the next route's.
    TFormFahrplanEditor editor(this);
    editor.Zuege = sim.Zuege.get();
    editor.Strecke = &sim.StreckenNetzListe;
    editor.Szene = &betrieb_->SzeneFrame();
    if (geladen)
        editor.FahrplanDatei = sim.Fahrplandatei;
    editor.Anzeigen();
    editor.exec();
    if (!editor.FahrplanDatei.empty())
        sim.Fahrplandatei = editor.FahrplanDatei;
    betrieb_->BuchfahrplaeneErzeugen();
}

} // namespace tavo

/*
 * Runs the timetable editor when both it and the driving operation are connected, then regenerates
 * the timetable booklets.
 */
#include "driving/mainwindow/Hauptfenster.h"

#include "driving/frame/Fahrbetrieb.h"
#include "model/train/Simulation.h"

namespace tavo {

void THauptform::Bearbeiten1Click() {
    if (!betrieb_ || !fahrplaneditor_)
        return;
    fahrplaneditor_(this, Simulation(), &betrieb_->SzeneFrame());
    betrieb_->BuchfahrplaeneErzeugen();
}

} // namespace tavo

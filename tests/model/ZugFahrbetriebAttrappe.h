#pragma once

#include "model/StreckenNetz.h"
#include "model/Zug.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tavo::testing {

// Stands for look-ahead, vigilance, protection and route setting: records what the composition and the
// train list ask of them, and lets a test make route requests fail.
class FahrbetriebAttrappe : public Fahrbetrieb {
public:
    void VorausschauNeuStarten(TZug&) override { aufrufe.push_back("VorausschauNeuStarten"); }
    void SifaStarten(TZug&) override { aufrufe.push_back("SifaStarten"); }
    void ZugbeeinflussungZuruecksetzen(TZug&) override { aufrufe.push_back("ZugbeeinflussungZuruecksetzen"); }
    void FahrstrasseAnfordern(TZug& zug, bool Zwingend) override {
        aufrufe.push_back("FahrstrasseAnfordern " + zug.Zugnummer + (Zwingend ? " zwingend" : ""));
        if (anforderungsfehler > 0) {
            --anforderungsfehler;
            throw std::runtime_error("Fahrstrasse");
        }
        zug.Bewegung.FahrwegAnforderung = false;
    }
    void FahrstrasseHintenAufloesen(TZug& zug) override {
        aufrufe.push_back("FahrstrasseHintenAufloesen " + zug.Zugnummer);
        aufgeloestBis.push_back(zug.ElementHinten);
    }

    std::vector<std::string> aufrufe;
    std::vector<const TStrElement*> aufgeloestBis;
    int anforderungsfehler = 0;
};

} // namespace tavo::testing

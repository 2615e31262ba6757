#include "model/vehicles/FahrzeugModelle.h"

#include "model/common/Programmordner.h"
#include "model/scenery/Dateisuche.h"
#include "model/scenery/LandschaftsZustand.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "model/vehicles/Dateistand.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavo {
namespace {

// A frame the build made under the model's own frame: a blinking face or a light.
struct Kindrahmen {
    scene::Vec3 position;
    scene::Orientation orientation;
    std::vector<std::shared_ptr<scene::MeshBuilder>> visuals;
    std::vector<scene::Light> lights;
    std::optional<TBlinkElement> blinken; // with no frame: the blinking of the vehicle's own one
};

// What one build of a model file gave, to be handed to every vehicle built from it.
struct Vorlage {
    std::vector<std::shared_ptr<scene::MeshBuilder>> visuals;
    std::vector<Kindrahmen> kinder;
};

// Passes the missing-file questions of one build on to the installed choice and notes that one was asked.
class FehlendeDateienMerken : public MissingFilePolicy {
public:
    FehlendeDateienMerken() : weiter_(missingFilePolicy()) { installMissingFilePolicy(this); }
    ~FehlendeDateienMerken() override { installMissingFilePolicy(&weiter_); }
    FehlendeDateienMerken(const FehlendeDateienMerken&) = delete;
    FehlendeDateienMerken& operator=(const FehlendeDateienMerken&) = delete;

    int DateiSuchenDialog(std::string& Dateiname) override {
        gefragt_ = true;
        return weiter_.DateiSuchenDialog(Dateiname);
    }
    bool gefragt() const { return gefragt_; }

private:
    MissingFilePolicy& weiter_;
    bool gefragt_ = false;
};

// `vollstaendig`: every file the build includes was there, so the template is the file's whole model.
struct Gebaut {
    Vorlage vorlage;
    bool vollstaendig;
};

Gebaut vorlageBauen(const Programmordner& programm, const std::string& dateiname, bool erstes, bool letztes,
                    bool gedreht) {
    // The template's own lights and blinking faces are only looked at; each vehicle records its own.
    TLandschaftsZustand vorlagenzustand;
    const auto rahmen = std::make_shared<scene::Frame>();
    FehlendeDateienMerken fehlende;
    LSDateiAufbauen(programm, dateiname, *rahmen, vorlagenzustand, {}, {}, erstes, letztes, gedreht);

    Gebaut gebaut{{}, !fehlende.gefragt()};
    Vorlage& vorlage = gebaut.vorlage;
    vorlage.visuals = rahmen->visuals();
    for (const std::shared_ptr<scene::Frame>& kind : rahmen->children()) {
        Kindrahmen k{kind->position(*rahmen), kind->orientation(*rahmen), kind->visuals(), {}, {}};
        for (const std::shared_ptr<scene::Light>& light : kind->lights())
            k.lights.push_back(*light);
        const auto blink = std::find_if(vorlagenzustand.BlinkListe.begin(), vorlagenzustand.BlinkListe.end(),
                                        [&](const TBlinkElement& b) { return b.Frame == kind; });
        if (blink != vorlagenzustand.BlinkListe.end())
            k.blinken = TBlinkElement{nullptr, blink->Blinkperiode, blink->Sichtbar};
        vorlage.kinder.push_back(std::move(k));
    }
    return gebaut;
}

void vorlageEinsetzen(const Vorlage& vorlage, scene::Frame& rahmen, TLandschaftsZustand& landschaft) {
    for (const std::shared_ptr<scene::MeshBuilder>& visual : vorlage.visuals)
        rahmen.addVisual(visual);
    for (const Kindrahmen& k : vorlage.kinder) {
        std::shared_ptr<scene::Frame> kind = rahmen.createChild();
        kind->setPosition(rahmen, k.position);
        kind->setOrientation(rahmen, k.orientation.direction, k.orientation.up);
        for (const std::shared_ptr<scene::MeshBuilder>& visual : k.visuals)
            kind->addVisual(visual);
        for (const scene::Light& light : k.lights) {
            auto eigenes = std::make_shared<scene::Light>(light);
            kind->addLight(eigenes);
            landschaft.LichtListe.push_back(std::move(eigenes));
        }
        if (k.blinken)
            landschaft.BlinkListe.push_back({kind, k.blinken->Blinkperiode, k.blinken->Sichtbar});
    }
}

// Parsed models by file and lamp flags. A model whose file changed on disk since it was built is built
// again. One whose file cannot be looked at, or that missed a file it includes, is not kept: each vehicle
// goes through the missing-file handling again, and the file once put in place is seen.
class Modellspeicher {
public:
    std::shared_ptr<const Vorlage> holen(const Programmordner& programm, const std::filesystem::path& pfad,
                                         const std::string& dateiname, bool erstes, bool letztes,
                                         bool gedreht) {
        const std::optional<Dateistand> stand = DateistandLesen(pfad);
        std::string schluessel = pfad.native();
        schluessel += '\0';
        schluessel += char('0' + (erstes ? 1 : 0) + (letztes ? 2 : 0) + (gedreht ? 4 : 0));
        const auto eintrag = eintraege_.find(schluessel);
        if (stand && eintrag != eintraege_.end() && eintrag->second.stand == *stand)
            return eintrag->second.vorlage;

        Gebaut gebaut = vorlageBauen(programm, dateiname, erstes, letztes, gedreht);
        auto vorlage = std::make_shared<const Vorlage>(std::move(gebaut.vorlage));
        if (stand && gebaut.vollstaendig)
            eintraege_.insert_or_assign(std::move(schluessel), Eintrag{*stand, vorlage});
        return vorlage;
    }

private:
    struct Eintrag {
        Dateistand stand;
        std::shared_ptr<const Vorlage> vorlage;
    };

    std::unordered_map<std::string, Eintrag> eintraege_;
};

Modellspeicher& modelle() {
    static Modellspeicher speicher;
    return speicher;
}

} // namespace

void FahrzeugModellAufbauen(const Programmordner& Programm, const std::string& Dateiname, scene::Frame& Frame,
                            TLandschaftsZustand& Landschaft, bool Erstes, bool Letztes, bool Gedreht) {
    const auto pfad = Programm.datei(Dateiname);
    if (!pfad || !std::filesystem::is_regular_file(*pfad)) {
        LSDateiAufbauen(Programm, Dateiname, Frame, Landschaft, {}, {}, Erstes, Letztes, Gedreht);
        return;
    }
    vorlageEinsetzen(*modelle().holen(Programm, *pfad, Dateiname, Erstes, Letztes, Gedreht), Frame,
                     Landschaft);
}

} // namespace tavo

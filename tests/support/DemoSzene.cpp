/*
 * Opens the demo route into one 3D scene. It loads Demo.str with the scene and landscape attached,
 * builds the registers and links, then collects the signals and sets their initial aspects. It
 * draws each signal and combined signal into the scene and builds the landscape. zuegeLesen then
 * reads Demo.fpl with models under the scene, and aufgleisen places a single train and poses it.
 */
#include "support/DemoSzene.h"

#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/TextFile.h"

#include <string>

namespace tavo::testing {

DemoSzene::DemoSzene(const std::filesystem::path& programm) : simulation_(Programmordner(programm)) {
    simulation_.Streckenverzeichnis = programm / "Strecken" / "Demo";
    TextFileReader datei(simulation_.Streckenverzeichnis / "Demo.str");
    simulation_.StreckenNetzListe.Laden(datei,
                                        Leseart{.Szene = &szene_.root(),
                                                .Dreidimensional = true,
                                                .Landschaft = &simulation_,
                                                .Programmverzeichnis = simulation_.Programmverzeichnis});
    simulation_.StreckenNetzListe.RegisterAnlegen(registerliste_);
    simulation_.StreckenNetzListe.Verknuepfen(registerliste_);
    simulation_.StreckenNetzListe.SignaleSammeln(signale_);
    AnfangsstellungSetzen(signale_);
    for (TStrElement* e : signale_) {
        if (e->Signal)
            e->Signal->Darstellen(szene_.root());
        if (e->KombiSignal)
            e->KombiSignal->Darstellen(szene_.root());
    }
    LSDateiAufbauen(simulation_.Programmverzeichnis, simulation_.StreckenNetzListe.Landschaftsdatei,
                    szene_.root(), simulation_, {}, {});
}

DemoSzene::~DemoSzene() {
    zuege_.reset();
}

TZuege& DemoSzene::zuegeLesen() {
    // Each call replaces the previous TZuege, so trains returned by an earlier call no longer
    // exist.
    zuege_ = std::make_unique<TZuege>();
    zuege_->FahrplanDateiLesen(simulation_.Streckenverzeichnis / "Demo.fpl", &szene_.root());
    return *zuege_;
}

bool DemoSzene::aufgleisen(TZug& zug) {
    std::string name;
    TStrElement* start = simulation_.StreckenNetzListe.AufgleispunktSuchen(zug.Einsatz, name);
    // False when no start point is found or Aufgleisen refuses the track.
    if (!start || !zug.Aufgleisen(*start))
        return false;
    zug.ModelleNachfuehren();
    zug.FuehrerstandPositionieren();
    return true;
}

} // namespace tavo::testing

// The cab panel of the busiest demo cab (the most lamps and gauges) in a window of 1280 x 720.
//   BM_CabPanel/1  one frame in which the train's values change: the speed, the pressures, the traction
//                  and the protection lamps move every frame, so that needles and lamps are redrawn
//   BM_CabPanel/0  one frame in which nothing changes: nothing is redrawn
// The counter redrawn is the number of elements drawn per frame.

#include "driving/cab/FstFunktionen.h"
#include "driving/cab/FuehrerstandBild.h"
#include "model/common/Programmordner.h"
#include "model/train/FuehrerstandsZug.h"
#include "support/ZugBauer.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace tavo;

const Programmordner kDemo{TAVO_DEMO_PROGRAMM};
const char* const kFuehrerstaende[] = {"Fuehrerstaende\\Demo\\E99.fst", "Fuehrerstaende\\Demo\\V90.fst",
                                       "Fuehrerstaende\\Demo\\ET25.fst"};

// The demo cab with the most elements.
std::string groessterFuehrerstand() {
    std::string groesster;
    std::size_t elemente = 0;
    for (const char* datei : kFuehrerstaende) {
        const TFuehrerstand stand = FuehrerstandLaden(kDemo, datei, nullptr);
        if (stand.Reihenfolge.size() > elemente) {
            elemente = stand.Reihenfolge.size();
            groesster = datei;
        }
    }
    return groesster;
}

void BM_CabPanel(benchmark::State& state) {
    const bool aendern = state.range(0) != 0;
    auto zug = testing::ZugBauer::reisezug().bauen();
    zug->Lok->Fuehrerstandsdatei = groessterFuehrerstand();
    zug->Lok->PZBTyp = TPZBTyp::LZB80;
    zug->Lok->Nennspannung = 15000;
    zug->LeistungsanteilLok = 1;
    TZugAlsFuehrerstandsZug sicht(*zug);
    FuehrerstandBild panel{kDemo};
    panel.Anordnen(1280, 720);
    panel.ZugUebernehmen(sicht, true);
    Fuehrerstandstakt takt;
    takt.TraegeZeiger = false;
    takt.Zeit = 45306.5;
    // The first frame brings every needle and lamp to the train's values.
    panel.Bild(takt);
    int bild = 0;
    long gezeichnet = 0;
    for (auto _ : state) {
        if (aendern) {
            ++bild;
            const bool blink = bild % 2 == 0;
            zug->Bewegung.Geschwindigkeit = float(5 + (bild % 30));
            zug->Bremsen.HLLDruck = float(3 + (bild % 20) * 0.1);
            zug->Bremse1.Zylinderdruck = float((bild % 30) * 0.1);
            zug->Antrieb.Zugkraft = float((bild % 25) * 10000);
            zug->Sicherung.PZB1000HzMelder = blink;
            zug->Sicherung.SifaLicht = blink;
            zug->Sicherung.LZBAktiv = blink;
            takt.Blinktakt = blink;
            takt.Zeit += 1.0 / 86400;
        }
        panel.fuehrerstand().ZaehlerZuruecksetzen();
        panel.Bild(takt);
        gezeichnet += panel.fuehrerstand().NeuGezeichnet();
        benchmark::DoNotOptimize(panel.bild().constBits());
    }
    state.counters["redrawn"] = benchmark::Counter(double(gezeichnet), benchmark::Counter::kAvgIterations);
    state.counters["elements"] = double(panel.fuehrerstand().Stand().Reihenfolge.size());
}
BENCHMARK(BM_CabPanel)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

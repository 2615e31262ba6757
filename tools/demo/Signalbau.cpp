#include "Signalbau.h"

namespace tavo::demo {

namespace {

// The speeds the next main signal may show, one column each: stop, full speed, the diverging speed.
const std::vector<std::int32_t> VorsignalSpalten = {0, -1, Langsamfahrt};

void modell(TGrundSignal& signal, const std::string& datei, bool platz2 = false) {
    signal.Modelle.push_back(datei);
    signal.ModellPlatz2.push_back(platz2);
}

std::uint64_t bit(int i) {
    return std::uint64_t{1} << i;
}

} // namespace

std::string Signalmodelle::Tafel(int kmh, bool ankuendigung) {
    return std::string("Signale\\Demo\\") + (ankuendigung ? "Lf6_" : "Lf7_") + std::to_string(kmh / 10) +
           ".ls";
}

std::unique_ptr<TKombiSignal> Hauptsignal(const std::string& blockname, const std::string& gleis,
                                          const std::vector<Fahrziel>& ziele, bool mitVorsignal) {
    auto s = std::make_unique<TKombiSignal>();
    s->Blockname = blockname;
    s->Gleis = gleis;
    modell(*s, mitVorsignal ? Signalmodelle::HvMast : Signalmodelle::HpMast);
    modell(*s, Signalmodelle::HpRot);
    modell(*s, Signalmodelle::HpGruen);
    modell(*s, Signalmodelle::HpGelb);
    int zs1 = -1;
    for (const Fahrziel& z : ziele)
        if (z.ersatzsignal && zs1 < 0) {
            zs1 = static_cast<int>(s->Modelle.size());
            modell(*s, Signalmodelle::Zs1);
        }
    int vr = -1;
    if (mitVorsignal) {
        vr = static_cast<int>(s->Modelle.size());
        modell(*s, Signalmodelle::VrGelbGelb, true);
        modell(*s, Signalmodelle::VrGruenGruen, true);
        modell(*s, Signalmodelle::VrGruenGelb, true);
    }

    const std::vector<std::int32_t> spalten = mitVorsignal ? VorsignalSpalten : std::vector<std::int32_t>{-1};
    s->MatrixSetzen(static_cast<std::int32_t>(ziele.size()), static_cast<std::int32_t>(spalten.size()) - 1);
    s->Spalten = spalten;

    // Row 0 is the stop row: red, and the magnets that act on a train passing it at stop.
    const TSignalBild halt{bit(0) | bit(1), 0, 0, ereignis::Magnet2000Hz, ereignis::SignumHalt};
    s->Zeilen[0] = {"", "", 0};
    for (auto& bild : s->Matrix[0])
        bild = halt;
    for (std::size_t z = 0; z < ziele.size(); ++z) {
        const Fahrziel& ziel = ziele[z];
        s->Zeilen[z + 1] = {ziel.blockname, ziel.gleis, ziel.geschwindigkeit};
        for (std::size_t c = 0; c < spalten.size(); ++c) {
            TSignalBild& bild = s->Matrix[z + 1][c];
            bild.Geschwindigkeit = ziel.geschwindigkeit;
            if (ziel.ersatzsignal) {
                // Passing at stop by the substitute signal, with the order in writing.
                bild.Bildmaske = bit(0) | bit(1) | bit(zs1);
                bild.Ereignis2 = ereignis::BefehlA;
                continue;
            }
            bild.Bildmaske = bit(0) | bit(2) | (ziel.geschwindigkeit == Langsamfahrt ? bit(3) : 0);
            if (vr >= 0) {
                bild.Bildmaske |= bit(vr + static_cast<int>(c));
                if (spalten[c] == 0) {
                    bild.Ereignis1 = ereignis::Magnet1000Hz;
                    bild.Ereignis2 = ereignis::SignumWarnung;
                }
            }
        }
    }
    s->Grundbild = halt;
    return s;
}

std::unique_ptr<TKombiSignal> Vorsignal() {
    auto s = std::make_unique<TKombiSignal>();
    modell(*s, Signalmodelle::VrMast);
    modell(*s, Signalmodelle::VrGelbGelb);
    modell(*s, Signalmodelle::VrGruenGruen);
    modell(*s, Signalmodelle::VrGruenGelb);
    s->MatrixSetzen(0, static_cast<std::int32_t>(VorsignalSpalten.size()) - 1);
    s->Spalten = VorsignalSpalten;
    s->Zeilen[0] = {"", "", -1};
    for (std::size_t c = 0; c < VorsignalSpalten.size(); ++c) {
        TSignalBild& bild = s->Matrix[0][c];
        bild.Bildmaske = bit(0) | bit(1 + static_cast<int>(c));
        bild.Geschwindigkeit = -1;
        if (VorsignalSpalten[c] == 0) {
            bild.Ereignis1 = ereignis::Magnet1000Hz;
            bild.Ereignis2 = ereignis::SignumWarnung;
        }
    }
    s->Grundbild = s->Matrix[0][0];
    return s;
}

std::unique_ptr<TKombiSignal> Magnet500() {
    // A distant function without models: its only effect is the magnet, live while the main signal it
    // repeats shows stop.
    auto s = std::make_unique<TKombiSignal>();
    s->MatrixSetzen(0, static_cast<std::int32_t>(VorsignalSpalten.size()) - 1);
    s->Spalten = VorsignalSpalten;
    s->Zeilen[0] = {"", "", -1};
    for (std::size_t c = 0; c < VorsignalSpalten.size(); ++c) {
        TSignalBild& bild = s->Matrix[0][c];
        bild.Bildmaske = 0;
        bild.Geschwindigkeit = -1;
        if (VorsignalSpalten[c] == 0)
            bild.Ereignis1 = ereignis::Magnet500Hz;
    }
    s->Grundbild = s->Matrix[0][0];
    return s;
}

std::unique_ptr<TSignal> Pfeiftafel() {
    auto s = std::make_unique<TSignal>();
    modell(*s, Signalmodelle::Pfeiftafel);
    s->Ereignis = ereignis::Pfeiftafel;
    s->Wert2 = -1;
    return s;
}

std::unique_ptr<TSignal> Geschwindigkeitstafel(int kmh, bool ankuendigung) {
    auto s = std::make_unique<TSignal>();
    modell(*s, Signalmodelle::Tafel(kmh, ankuendigung));
    // The announcement tells the look-ahead of the limit a braking distance ahead; the limit itself is the
    // speed of the track elements beyond the second board.
    s->Wert2 = ankuendigung ? kmh : -1;
    return s;
}

} // namespace tavo::demo

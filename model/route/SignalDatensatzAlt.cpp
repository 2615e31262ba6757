// The signal records of route files 2.1 and older: a simple signal, a main signal and a separate distant
// signal, converted into the current classes. The main signal's states become the columns of the
// element's combined signal, the distant signal's states its rows.
//
// A base-model line "#" (no base model) keeps its model slot: the masks of these records count the base
// model as model 0 (main) or model F (distant), and the state models must stay where the masks expect
// them.

#include "model/route/Signal.h"

#include "model/route/StreckenDateiLesen.h"
#include "platform/TextFile.h"

namespace tavo {
namespace {

void ErstePlatzierungLesen(TextFileReader& Datei, double ersteZahl, const Leseart& art, TVektor& Position,
                           TVektor& Drehung) {
    Position.x = AlsSingle(ersteZahl);
    Position.y = SingleLesen(Datei);
    Position.z = SingleLesen(Datei);
    Drehung = VektorLesen(Datei);
    if (art.Dreidimensional)
        FuerDreiDSpiegeln(Position, Drehung);
}

// The matrix grows by one row or column per state or route read; bounded like a current record.
void MatrixWachstumPruefen(const TextFileReader& Datei, std::int32_t neuerIndex, const std::string& was) {
    IndexAusWert(Datei, neuerIndex, HoechsterMatrixIndex, was);
}

} // namespace

void TSignal::LesenAlt(TextFileReader& Datei, double ersteZahl, const Leseart& art) {
    ErstePlatzierungLesen(Datei, ersteZahl, art, Position1, Drehung1);
    ModellHinzufuegen(Datei.readLine(), false, art);
    bool hatZustaende = false;
    for (std::string name = Datei.readLine(); name != "#"; name = Datei.readLine()) {
        Datei.readLine();
        Datei.readLine();
        ModellHinzufuegen(name, false, art);
        hatZustaende = true;
    }
    if (hatZustaende)
        Stellung = 1;
    Ereignis = static_cast<std::int16_t>(Datei.readInt());
    Wert2 = Datei.readInt();
}

void TKombiSignal::LesenAlt(TextFileReader& Datei, double ersteZahl, const Leseart& art) {
    ErstePlatzierungLesen(Datei, ersteZahl, art, Position1, Drehung1);
    ModellHinzufuegen(Datei.readLine(), false, art);

    std::int32_t k = 0;
    for (std::string name = Datei.readLine(); name != "#"; name = Datei.readLine(), ++k) {
        if (k > 0) {
            MatrixWachstumPruefen(Datei, k, "kein gültiger Spaltenindex");
            MatrixSetzen(HoechsteZeile(), k);
        }
        ModellHinzufuegen(name, false, art);
        const std::int32_t ereignis = Datei.readInt();
        Spalten[k] = Datei.readInt();
        for (auto& zeile : Matrix) {
            TSignalBild& bild = zeile[k];
            bild.Ereignis1 = ereignis;
            bild.Variante = 0;
            bild.Bildmaske |= ModellBit(0) | ModellBit(k + 1);
        }
    }
    if (k == 0)
        ModelleEntfernen();
    ZusatzFlag = Datei.readLine() == "True";

    Grundbild =
        TSignalBild{.Bildmaske = 0, .Geschwindigkeit = -1, .Variante = 0, .Ereignis1 = 0, .Ereignis2 = 0};
    Stoerfaktor = 0;
    VorsignalGeschw = 0;
    AktGeschw = -1;
    AbstandHauptsignal = 0;
}

void TKombiSignal::VorsignalLesenAlt(TextFileReader& Datei, double ersteZahl, const Leseart& art) {
    ErstePlatzierungLesen(Datei, ersteZahl, art, Position2, Drehung2);
    const int F = static_cast<int>(Modelle.size());
    ModellHinzufuegen(Datei.readLine(), true, art);

    int k = 1;
    for (std::string name = Datei.readLine(); name != "#"; name = Datei.readLine(), ++k) {
        ModellHinzufuegen(name, true, art);
        if (k > 1) {
            MatrixWachstumPruefen(Datei, HoechsteZeile() + 1, "kein gültiger Zeilenindex");
            MatrixSetzen(HoechsteZeile() + 1, HoechsteSpalte());
        }
        const std::int32_t R = HoechsteZeile();
        const std::int32_t C = HoechsteSpalte();
        const std::int32_t ereignis = Datei.readInt();
        const std::int32_t geschwindigkeit = Datei.readInt();
        Zeilen[R].Geschwindigkeit = geschwindigkeit;
        for (std::int32_t j = 0; j <= C; ++j) {
            TSignalBild& bild = Matrix[R][j];
            bild.Ereignis2 = ereignis;
            bild.Geschwindigkeit = geschwindigkeit;
            bild.Ereignis1 = Matrix[0][j].Ereignis1;
            std::uint64_t maske;
            if (k == 1)
                maske = !ZusatzFlag && C > 0 ? 3 : 1;
            else
                maske = 1 | (C > 0 || Spalten[0] == 0 ? ModellBit(j + 1) : 0);
            bild.Bildmaske = maske | ModellBit(F) | ModellBit(F + k);
        }
    }
    if (k == 1)
        ModelleEntfernen();

    Datei.readLine();
    Blockname = Datei.readLine();
    Gleis = Datei.readLine();

    for (std::string block = Datei.readLine(); block != "#"; block = Datei.readLine()) {
        const std::string gleis = Datei.readLine();
        Datei.readInt();
        const std::int32_t s = Datei.readInt();
        Datei.skipTo("#");
        std::int32_t zeile = ZeileSuchen(s);
        if (!Zeilen[zeile].Blockname.empty()) {
            MatrixWachstumPruefen(Datei, HoechsteZeile() + 1, "kein gültiger Zeilenindex");
            zeile = ZeileAnhaengen(zeile);
        }
        Zeilen[zeile].Blockname = block;
        Zeilen[zeile].Gleis = gleis;
    }

    VorsignalNummern.clear();
    for (std::string zeile = Datei.readLine(); zeile != "#"; zeile = Datei.readLine())
        VorsignalNummern.push_back(Datei.toInt(zeile));
    Datei.skipTo("#");

    AktGeschw = 0;
    AbstandHauptsignal = -1;
}

} // namespace tavo

#pragma once

#include "driving/cab/FuehrerstandElement.h"
#include "model/train/Fuehrerstandsfunktionen.h"

#include <cstdint>
#include <string>

// A gauge of the cab: a dial with up to three needles (type 0), bars filled continuously or in
// segments (1), a line moving along a bar (2), or a line moving along a free path (3). Its scale maps
// a value to a place on it. It may carry a dial bitmap of its own, over which only the needles are
// drawn. It reads and writes its own record of the cab file.
namespace tavo {

class Programmordner;
class TextFileReader;
class TextFileWriter;

class TRundinstrument : public TFuehrerstandElement {
public:
    TRundinstrument();

    // Reads the record: 38 lines, and with `Erweitert` the covering names, the scale rows and the
    // reserved section. The gauge stays locked for drawing until the cab is shown. Raises DataError for
    // a number line that does not convert or a record cut short.
    void Laden(TextFileReader& datei, bool Erweitert);
    void Speichern(TextFileWriter& datei, bool Erweitert) const;
    // Whether the own dial bitmap exists in `programm`; with it only the needles are drawn.
    void BitmapPruefen(const Programmordner& programm);

    // The scale point of a value: interpolated between the rows around it, the first or the last row
    // beyond the ends.
    TSkalenPunkt SkalaInterpolieren(double v) const;

    // The needle values; setting one draws nothing.
    void SetPosition1(float v) { Position1 = v; }
    void SetPosition2(float v) { Position2 = v; }
    void SetPosition3(float v) { Position3 = v; }

    // The gauge by its type over what is already there.
    void Zeichnen();
    // The ticks and labels of the dial.
    void SkalaZeichnen();
    // The bare cab picture under the gauge, and its own dial bitmap over it; highlighted, a red frame
    // and the scale over them.
    void HintergrundZeichnen();
    void ZeigerNeuZeichnen();

    void Paint() override;
    void UeberdecktNeuzeichnen() override { ZeigerNeuZeichnen(); }

    float Position1 = 0;
    float Position2 = 0;
    float Position3 = 0;
    TFarbe FarbeHG = 0;
    TFarbe FarbeZeiger1 = 0x00FFFF;
    TFarbe FarbeZeiger2 = 255;
    TFarbe FarbeZeiger3 = 0xFF0000;
    TFarbe FarbeSchrift = 0xFFFFFF;
    std::string Beschriftung1;
    std::string Beschriftung2;
    std::string Beschriftung3;
    std::string Einheit;
    int Durchmesser = 50;
    float Teilung = 10;
    std::int32_t Nachkomma = 0;
    float Strichlaenge = 0.02f;
    float ZeigerBreiteVerh1 = 0.02f;
    float ZeigerBreiteVerh2 = 0.015f;
    float ZeigerBreiteVerh3 = 0.01f;
    float LaengeZeigerSpitze1 = 0.2f;
    float LaengeZeigerSpitze2 = 0.3f;
    float LaengeZeigerSpitze3 = 0.5f;
    float TeilungSchrift = 20;
    std::int32_t AnzahlZeiger = 2;
    std::int32_t Typ = 0;

    // The own dial bitmap as the cab file names it, relative to the program folder; empty for none.
    std::string FBitmapDatei;
    bool FBitmapVorhanden = false;
    bool FNurZeiger = false;
    // In the edit mode: while its properties are edited or the right mouse button holds it.
    bool FHervorgehoben = false;
    std::int32_t FZeigerFunktion1 = 0;
    std::int32_t FZeigerFunktion2 = 0;
    std::int32_t FZeigerFunktion3 = 0;
    // The scale values of the file stay; otherwise the loader gives the needle's function range.
    bool FWerteErzwingen = false;
    TSkalaArray FSkala;
    // A scale left to the train draws from its first two rows only; the rows beyond them stay here so
    // that the file keeps them.
    TSkalaArray FSkalaWeitere;
    // The rows the file holds: those drawn and, while the train gives the values, those kept beyond.
    TSkalaArray SkalaDerDatei() const;
    // The rows of the file taken as FWerteErzwingen says: all drawn, or the first two drawn and the rest
    // kept.
    void SkalaSetzen(TSkalaArray zeilen);

    // The decimal separator of the tick labels: the program's.
    char Dezimaltrenner = ',';

private:
    void dialZeichnen();
    void zeigerZeichnen(float wert, TFarbe farbe, float spitze, float breite);
    void balkenZeichnen();
    void pfadZeichnen();

    std::string bitmapPfad_;
};

} // namespace tavo

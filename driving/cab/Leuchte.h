#pragma once

#include "driving/cab/FuehrerstandElement.h"

#include <cstdint>
#include <string>
#include <vector>

// A lamp, switch or display field of the cab: in text mode a circle or rectangle in its off or on
// colours with a caption scaled to fit; in bitmap mode one bitmap per state, drawn over its piece of the
// cab picture. It reads and writes its own record of the cab file.
namespace tavo {

class Programmordner;
class TextFileReader;
class TextFileWriter;

class TLeuchte : public TFuehrerstandElement {
public:
    // Reads the record: 13 lines, and with `Erweitert` the covering names, the function and the reserved
    // section. Raises DataError for a number line that does not convert or a record cut short.
    void Laden(TextFileReader& datei, bool Erweitert);
    void Speichern(TextFileWriter& datei, bool Erweitert) const;

    // Bitmap mode when every state bitmap from 00 to FMaxIndex exists in `programm`.
    void BitmapsPruefen(const Programmordner& programm);
    // The bitmap file of a state: the stem, two digits, ".bmp".
    std::string BitmapName(int index) const;
    // Sets the state and copies the bare background over the lamp; with `zeichnen` the lamp is drawn
    // too. False, and nothing changes, for the current state or one outside 0 to FMaxIndex.
    bool SchaltstellungSetzen(int index, bool zeichnen);
    // The lamp over its area, from its bitmap or in text mode; `mitHintergrund` first restores the
    // bare background.
    void BitmapZeichnen(bool mitHintergrund);
    // The text-mode drawing.
    void Zeichnen();

    void Paint() override;
    void UeberdecktNeuzeichnen() override { BitmapZeichnen(false); }

    // The caption and colours redraw the lamp when set.
    void setText(const std::string& text);
    const std::string& Text() const { return text_; }
    int Schaltstellung() const { return FSchaltstellung; }
    bool BitmapModus() const { return FBitmapModus; }

    TFarbe FarbeRahmen = 0xFFFFFF;
    TFarbe FarbeAus = 0x808080;
    TFarbe FarbeAusSchrift = 0;
    TFarbe FarbeAn = 0xFFFFFF;
    TFarbe FarbeAnSchrift = 0x808080;
    bool Rund = false;
    // The stem as the cab file names it, relative to the program folder; empty without bitmaps.
    std::string FDateiStamm;
    // -1 until the loader gives a lamp without bitmaps its function's highest state.
    std::int32_t FMaxIndex = -1;
    std::string FSchriftName;
    std::int32_t FFunktion = 0;

private:
    std::string text_;
    int FSchaltstellung = 0;
    bool FBitmapModus = false;
    // The state bitmaps found on disk, by state.
    std::vector<std::string> bitmapDateien_;
};

} // namespace tavo

#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/common/Programmordner.h"
#include "model/common/VektorRechnung.h"
#include "model/scenery/Landschaft.h"
#include "platform/Scene.h"

// The signals a track element carries: a simple signal (a sign or light with a base model and up to two
// state models, switched by trains) and a combined signal (a main and/or distant signal whose aspect is
// chosen from a matrix of route rows and next-signal-speed columns). Their records inside the route file,
// the loading of their models and the aspect logic live here; linking and the queries over the route live
// in StreckenNetz.
namespace tavo {

class TextFileReader;
class TextFileWriter;
class TStrElement;
struct TLandschaftsZustand;

// Orders block names without regard to case, so that "Bf A" and "BF A" count as one.
struct BlocknamenOrdnung {
    bool operator()(const std::string& a, const std::string& b) const;
};

// Block names sorted without duplicates.
using TBlocknamen = std::set<std::string, BlocknamenOrdnung>;

// How a route and its signals are read: for the 3D view, where every signal model gets a frame under the
// scene, or for previews and editors, where models are loaded into memory; and whether models are built
// or loaded at all.
struct Leseart {
    // The frame signal frames hang under; needed when Dreidimensional is set.
    scene::Frame* Szene = nullptr;
    // Read for the 3D view: every y, the cant and every angle about X and about Z are negated.
    bool Dreidimensional = false;
    // Read the signal records but build or load no models (this also leaves the distant-signal columns of
    // old routes uncompleted).
    bool ModelleWeglassen = false;
    // Run the switch detection on routes older than version "2".
    bool Weichenerkennung = false;
    // The frame loop's state: the 3D builds record their lights and blinking faces there (needed when
    // Dreidimensional is set), the previews reset its visibility. None where no frame loop runs.
    TLandschaftsZustand* Landschaft = nullptr;
    // The block names of the main signals read are added here, when given.
    TBlocknamen* Blocknamen = nullptr;
    // Where the signal models' files lie; without it no model is found.
    Programmordner Programmverzeichnis = {};
};

// A hidden model's frame stands this far below its placement.
inline constexpr float VersteckTiefe = 12000;

// Row and column indices of a signal matrix above this are refused when reading: no signal has that many
// routes or speed steps, and the matrix is allocated before its cells are read.
inline constexpr std::int32_t HoechsterMatrixIndex = 255;

// A mask has one bit per model; models beyond the 64th can never be shown.
inline constexpr int MaxMaskenModelle = 64;
// Bit i of a model mask; none for models a mask cannot hold.
constexpr std::uint64_t ModellBit(int i) {
    return i >= 0 && i < MaxMaskenModelle ? std::uint64_t{1} << i : 0;
}

class TGrundSignal {
public:
    TGrundSignal() = default;
    // Takes its frames out of the scene, so that a freed signal leaves no model behind.
    virtual ~TGrundSignal();
    TGrundSignal(const TGrundSignal&) = delete;
    TGrundSignal& operator=(const TGrundSignal&) = delete;

    TVektor Position1, Drehung1;
    TVektor Position2, Drehung2;
    // The aspect changed since the frame loop last drew the signal.
    bool Geaendert = true;
    // Per model: it stands at the second placement.
    std::vector<bool> ModellPlatz2;
    // Model file names, relative to the program folder.
    std::vector<std::string> Modelle;
    // Preview models, only when read without 3D.
    std::vector<std::unique_ptr<TLSListe>> Vorschaumodelle;
    // One frame per model, only when read for the 3D view.
    std::vector<std::shared_ptr<scene::Frame>> Frames;
    // Event code of the current state or aspect.
    std::int16_t Ereignis = 0;

    // Reads the rest of the record in the current format; `ersteZahl` is its first line, which the
    // element reader has already read.
    virtual void Lesen(TextFileReader& Datei, double ersteZahl, const Leseart& art) = 0;
    // Writes the whole record in the current format.
    virtual void Schreiben(TextFileWriter& Datei) const = 0;

    // Loads one preview model, turned by `Drehung` and moved to `Position`; nothing for the name "#".
    void ModellLaden(std::string& Name, const TVektor& Drehung, const TVektor& Position, const Leseart& art);

protected:
    // The twelve numbers of the two placements, the first already read.
    void PlatzierungenLesen(TextFileReader& Datei, double ersteZahl, const Leseart& art);
    void PlatzierungenSchreiben(TextFileWriter& Datei) const;
    void ModellListeLesen(TextFileReader& Datei, const Leseart& art);
    void ModellListeSchreiben(TextFileWriter& Datei) const;
    // Adds a model and, as the read asks, its frame with the model built into it, or its preview. The
    // name "#" holds a model's place (so that the mask bits of old records keep their meaning) and
    // builds nothing.
    void ModellHinzufuegen(std::string Name, bool Platz2, const Leseart& art);
    // Drops every model with its frame and preview.
    void ModelleEntfernen();
    // Stands frame i at `Position`, or hidden below it, turned by `Drehung`.
    void FrameStellen(std::size_t i, const scene::Frame& Szene, const TVektor& Position,
                      const TVektor& Drehung, bool sichtbar) const;
};

// A simple signal: model 0 always shows; of the state models, the one with index Stellung shows too.
// Trains request the second state (2) and release it again; requests are counted, so that the signal
// goes back only when the last train has released it.
class TSignal : public TGrundSignal {
public:
    // Index of the shown state model (0, 1 or 2).
    std::int32_t Stellung = 0;
    // Open requests for the second state.
    std::int32_t Zaehler = 0;
    // A speed (km/h) the look-ahead treats as a limit at this signal when greater than 0; -1 none.
    std::int32_t Wert2 = -1;
    // Element number of the master signal, 0 none; a slave forwards every request to its master.
    std::int32_t MasterNr = 0;
    TStrElement* Master = nullptr;

    void Lesen(TextFileReader& Datei, double ersteZahl, const Leseart& art) override;
    // The record of route files 2.1 and older.
    void LesenAlt(TextFileReader& Datei, double ersteZahl, const Leseart& art);
    void Schreiben(TextFileWriter& Datei) const override;

    // Requests (2) or releases (any other value) the second state.
    void Stellen(std::int32_t Zustand);
    void Darstellen(const scene::Frame& Szene) const;
};

// One aspect: the models shown, the speed shown (km/h, -1 unlimited, 0 stop), the variant passed to the
// distant signals, and two event codes (used as 16-bit codes).
struct TSignalBild {
    std::uint64_t Bildmaske = 0;
    std::int32_t Geschwindigkeit = -1;
    std::int32_t Variante = 0;
    std::int32_t Ereignis1 = 0;
    std::int32_t Ereignis2 = 0;

    bool operator==(const TSignalBild&) const = default;
};

// A route row: the main signal the route leads to (its block and track) and the speed it allows.
struct THSigFahrziel {
    std::string Blockname;
    std::string Gleis;
    std::int32_t Geschwindigkeit = -1;

    bool operator==(const THSigFahrziel&) const = default;
};

using TKombiMatrix = std::vector<std::vector<TSignalBild>>;

// A main and/or distant signal. Rows are routes, columns the speeds the next main signal may show; the
// cell of the current row and column is the aspect shown. It is a main signal when some row speed is not
// -1 and a distant signal when some column speed is not -1; it can be both.
class TKombiSignal : public TGrundSignal {
public:
    TKombiSignal();

    std::int32_t AktZeile = 0;
    std::int32_t AktSpalte = 0;
    // Only the reader of old distant-signal records evaluates it.
    bool ZusatzFlag = false;
    // Identify the signal as the destination of a route.
    std::string Blockname;
    std::string Gleis;
    // The default aspect, shown for row -2 and after a random fault.
    TSignalBild Grundbild;
    // Likelihood factor of a random fault when a route is set.
    std::int32_t Stoerfaktor = 0;
    // Cells [row][column]; always (HoechsteZeile() + 1) x (HoechsteSpalte() + 1).
    TKombiMatrix Matrix;
    std::vector<THSigFahrziel> Zeilen;
    // Speeds of the next main signal, km/h; -1 unlimited, 0 stop.
    std::vector<std::int32_t> Spalten;
    // The distant signals that repeat this one: element numbers as read, and after linking the elements
    // that could be linked.
    std::vector<std::int32_t> VorsignalNummern;
    std::vector<TStrElement*> Vorsignale;
    std::int16_t Ereignis2 = 0;
    // The next main signal's speed last given to the distant function.
    std::int32_t VorsignalGeschw = 0;
    // The speed the current aspect shows, km/h; -1 unlimited, 0 stop.
    std::int32_t AktGeschw = 0;
    // Models the current aspect shows: bit i = model i.
    std::uint64_t AktBildmaske = 0;
    // With a distant function: metres to the main signal it repeats; -1 not yet computed.
    std::int32_t AbstandHauptsignal = -1;

    std::int32_t HoechsteZeile() const { return static_cast<std::int32_t>(Zeilen.size()) - 1; }
    std::int32_t HoechsteSpalte() const { return static_cast<std::int32_t>(Spalten.size()) - 1; }

    void Lesen(TextFileReader& Datei, double ersteZahl, const Leseart& art) override;
    // The main-signal record of route files 2.1 and older: its states become columns.
    void LesenAlt(TextFileReader& Datei, double ersteZahl, const Leseart& art);
    // The distant-signal record of route files 2.1 and older, read into the element's combined signal:
    // its states become rows. `ersteZahl` is the x of the second placement.
    void VorsignalLesenAlt(TextFileReader& Datei, double ersteZahl, const Leseart& art);
    void Schreiben(TextFileWriter& Datei) const override;

    // Resizes to R + 1 rows and C + 1 columns, keeping the cells there are; new cells, rows and columns
    // start empty with speed -1. R and C must not be below 0.
    void MatrixSetzen(std::int32_t R, std::int32_t C);
    // Appends a copy of row i (cells and speed, not its names) and returns the new row's index.
    std::int32_t ZeileAnhaengen(std::int32_t i);
    // The row for the speed s: one of exactly that speed, else the fastest below it, else the slowest
    // above it; row 0 when s is 0 and no row stops.
    std::int32_t ZeileSuchen(std::int32_t s) const;
    // The column for the speed s: the (variant + 1)-th of exactly that speed, else the fastest below it,
    // else column 0.
    std::int32_t SpalteSuchen(std::int32_t s, std::int32_t Variante) const;
    // Shows row `Zeile` (-1 the stop row, -2 the default aspect); true when the speed shown changed.
    bool ZeileSetzen(std::int32_t Zeile);
    // Shows the column for the next main signal's speed s; true when the column changed.
    bool SpalteSetzen(std::int32_t s, std::int32_t Variante);
    // Sets the main function to row `Zeile` and passes a change of speed on to the distant signals that
    // repeat this one.
    void Stellen(std::int32_t Zeile);
    // Tells the distant function that the next main signal shows speed s.
    void VorsignalStellen(std::int32_t s, std::int32_t Variante);

    std::int32_t ZeilenGeschw() const { return Zeilen[AktZeile].Geschwindigkeit; }
    bool IstHauptsignal() const;
    bool IstVorsignal() const;
    // Some route row leads to exactly this block.
    bool FahrstrasseNach(const std::string& Blockname) const;
    // Some cell carries event 500 in either event field.
    bool Hat500HzMagnet() const;

    void Darstellen(const scene::Frame& Szene) const;

private:
    const TSignalBild& AktBild() const { return Matrix[AktZeile][AktSpalte]; }
    // True while this signal passes a change on to its distant signals: distant signals that (through a
    // loop of the track) repeat one another then cannot pass the change round for ever.
    bool gibtWeiter_ = false;
};

} // namespace tavo

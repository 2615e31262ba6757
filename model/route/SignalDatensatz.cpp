// The signal records of the route file in the current format, and their writers.

#include "model/route/Signal.h"

#include "model/route/StreckenDateiLesen.h"
#include "platform/Conversions.h"
#include "platform/TextFile.h"

namespace tavo {
namespace {

// Reads one aspect in the order BildSchreiben writes it (mask, speed, variant and the two event
// codes), then skips to the "#" that closes the cell.
void BildLesen(TextFileReader& Datei, TSignalBild& bild) {
    // The mask goes through a signed 64-bit number, so a mask with bit 63 (model 63) is written as
    // a negative value and comes back as the same bits.
    bild.Bildmaske = static_cast<std::uint64_t>(Datei.readInt64());
    bild.Geschwindigkeit = Datei.readInt();
    bild.Variante = Datei.readInt();
    bild.Ereignis1 = Datei.readInt();
    bild.Ereignis2 = Datei.readInt();
    Datei.skipTo("#");
}

void BildSchreiben(TextFileWriter& Datei, const TSignalBild& bild) {
    Datei.writeInt(static_cast<std::int64_t>(bild.Bildmaske));
    Datei.writeInt(bild.Geschwindigkeit);
    Datei.writeInt(bild.Variante);
    Datei.writeInt(bild.Ereignis1);
    Datei.writeInt(bild.Ereignis2);
    Datei.writeLine("#");
}

// At most nine significant digits: a Single holds no more.
void PositionSchreiben(TextFileWriter& Datei, const TVektor& v) {
    for (const float wert : {v.x, v.y, v.z})
        Datei.writeLine(FloatToStrF(wert, FloatFormat::Fixed, 9, 3));
}

// Angles get five decimals where positions get three.
void DrehungSchreiben(TextFileWriter& Datei, const TVektor& v) {
    for (const float wert : {v.x, v.y, v.z})
        Datei.writeLine(FloatToStrF(wert, FloatFormat::Fixed, 9, 5));
}

} // namespace

// The x of the first placement was already read by the element reader as its signal line and
// arrives as ersteZahl; the other eleven numbers follow in the order PlatzierungenSchreiben writes
// them. Both placements are mirrored only for the 3D view.
void TGrundSignal::PlatzierungenLesen(TextFileReader& Datei, double ersteZahl, const Leseart& art) {
    Position1.x = AlsSingle(ersteZahl);
    Position1.y = SingleLesen(Datei);
    Position1.z = SingleLesen(Datei);
    Drehung1 = VektorLesen(Datei);
    Position2 = VektorLesen(Datei);
    Drehung2 = VektorLesen(Datei);
    if (art.Dreidimensional) {
        FuerDreiDSpiegeln(Position1, Drehung1);
        FuerDreiDSpiegeln(Position2, Drehung2);
    }
}

void TGrundSignal::PlatzierungenSchreiben(TextFileWriter& Datei) const {
    PositionSchreiben(Datei, Position1);
    DrehungSchreiben(Datei, Drehung1);
    PositionSchreiben(Datei, Position2);
    DrehungSchreiben(Datei, Drehung2);
}

// Name lines and placement lines alternate until a name line "#"; any placement line other than
// "2" means the first placement. Each name goes through ModellHinzufuegen, so its frame or preview
// is built as it is read.
void TGrundSignal::ModellListeLesen(TextFileReader& Datei, const Leseart& art) {
    for (std::string name = Datei.readLine(); name != "#"; name = Datei.readLine()) {
        const bool platz2 = Datei.readLine() == "2";
        ModellHinzufuegen(std::move(name), platz2, art);
    }
}

void TGrundSignal::ModellListeSchreiben(TextFileWriter& Datei) const {
    for (std::size_t i = 0; i < Modelle.size(); ++i) {
        Datei.writeLine(Modelle[i]);
        Datei.writeLine(ModellPlatz2[i] ? "2" : "1");
    }
    Datei.writeLine("#");
}

void TSignal::Lesen(TextFileReader& Datei, double ersteZahl, const Leseart& art) {
    PlatzierungenLesen(Datei, ersteZahl, art);
    ModellListeLesen(Datei, art);
    Ereignis = static_cast<std::int16_t>(Datei.readInt());
    Wert2 = Datei.readInt();
    MasterNr = Datei.readInt();
    // State models follow base model 0 from index 1, so with at least two models the first state
    // model shows; with the base model alone Stellung stays 0.
    Stellung = Modelle.size() >= 2 ? 1 : 0;
}

// All twelve placement numbers are written, the first included, since the element reader takes
// that first line back as the signal line.
void TSignal::Schreiben(TextFileWriter& Datei) const {
    PlatzierungenSchreiben(Datei);
    ModellListeSchreiben(Datei);
    Datei.writeInt(Ereignis);
    Datei.writeInt(Wert2);
    Datei.writeInt(MasterNr);
}

void TKombiSignal::Lesen(TextFileReader& Datei, double ersteZahl, const Leseart& art) {
    PlatzierungenLesen(Datei, ersteZahl, art);
    ModellListeLesen(Datei, art);
    Blockname = Datei.readLine();
    Gleis = Datei.readLine();

    // Both numbers are highest indices, not counts: "2" and "3" give three rows and four columns.
    // Values below 0 or above 255 stop the read before MatrixSetzen allocates.
    const std::int32_t R = IndexLesen(Datei, HoechsterMatrixIndex, "kein gültiger Zeilenindex");
    const std::int32_t C = IndexLesen(Datei, HoechsterMatrixIndex, "kein gültiger Spaltenindex");
    MatrixSetzen(R, C);
    for (THSigFahrziel& zeile : Zeilen) {
        zeile.Blockname = Datei.readLine();
        zeile.Gleis = Datei.readLine();
        zeile.Geschwindigkeit = Datei.readInt();
        // Each row ends with two "#" blocks, which Schreiben writes empty.
        Datei.skipTo("#");
        Datei.skipTo("#");
    }
    for (std::int32_t& spalte : Spalten)
        spalte = Datei.readInt();
    ZusatzFlag = Datei.readLine() == "True";
    // Cells follow row by row, each row with all its columns: three rows by four columns are
    // twelve cells, then the default aspect.
    for (auto& zeile : Matrix)
        for (TSignalBild& bild : zeile)
            BildLesen(Datei, bild);
    BildLesen(Datei, Grundbild);
    Stoerfaktor = Datei.readInt();

    VorsignalNummern.clear();
    // Element numbers of the repeating distant signals, one per line up to "#"; a second "#"
    // follows, as Schreiben writes two.
    for (std::string zeile = Datei.readLine(); zeile != "#"; zeile = Datei.readLine())
        VorsignalNummern.push_back(Datei.toInt(zeile));
    Datei.skipTo("#");

    // The runtime state starts at cell [0][0], which exists because the matrix has at least one
    // row and one column; the distance to the main signal is left to be computed.
    VorsignalGeschw = 0;
    AktGeschw = 0;
    AktZeile = 0;
    AktSpalte = 0;
    AbstandHauptsignal = -1;
}

void TKombiSignal::Schreiben(TextFileWriter& Datei) const {
    PlatzierungenSchreiben(Datei);
    ModellListeSchreiben(Datei);
    Datei.writeLine(Blockname);
    Datei.writeLine(Gleis);
    Datei.writeInt(HoechsteZeile());
    Datei.writeInt(HoechsteSpalte());
    for (const THSigFahrziel& zeile : Zeilen) {
        Datei.writeLine(zeile.Blockname);
        Datei.writeLine(zeile.Gleis);
        Datei.writeInt(zeile.Geschwindigkeit);
        Datei.writeLine("#");
        Datei.writeLine("#");
    }
    for (const std::int32_t spalte : Spalten)
        Datei.writeInt(spalte);
    Datei.writeLine(ZusatzFlag ? "True" : "False");
    for (const auto& zeile : Matrix)
        for (const TSignalBild& bild : zeile)
            BildSchreiben(Datei, bild);
    BildSchreiben(Datei, Grundbild);
    Datei.writeInt(Stoerfaktor);
    for (const std::int32_t nummer : VorsignalNummern)
        Datei.writeInt(nummer);
    Datei.writeLine("#");
    Datei.writeLine("#");
}

} // namespace tavo

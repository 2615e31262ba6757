/*
 * Reads a cab file into a TFuehrerstand and writes one back. The reader picks the layout from the
 * first line and appends each lamp and gauge to its owning vector and to the file-order list. From
 * "2.3" on it also keeps each record's raw bytes and the unread lines after it. After reading,
 * FuehrerstandLaden stores what the writer would produce for each piece. FuehrerstandText later
 * compares fresh output against that stored text to decide, piece by piece, whether to write the
 * raw bytes or new text. An older-layout file is returned whole only if no piece changed.
 */
#include "driving/cab/FstFunktionen.h"

#include "model/common/Programmordner.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"
#include "platform/UserDialogs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace tavo {

using namespace FstFunktion;

namespace {

// The lamps of the fixed layout before "2.3", by their place.
constexpr std::array<std::int32_t, 51> kFesteMelder = {
    Fenster3D,
    SchalterFahrstufen,
    SchalterAFBGeschwindigkeit,
    SchalterFuehrerbremsventil,
    SchalterDynBremse,
    SchalterZusatzbremse,
    SchalterFahrtrichtung,
    SchalterHauptschalter,
    SchalterMotorEinAus,
    SchalterSanden,
    SchalterPZBWachsam,
    SchalterPZBFrei,
    SchalterPZBBefehl,
    SchalterSifa,
    SchalterMgBremse,
    SchalterPfeife,
    SchalterTueren,
    LMSifa,
    LMPZB1000Hz,
    LMPZB500Hz,
    LMPZBBefehl,
    LMPZBZugartU,
    LMPZBZugartM,
    LMPZBZugartO,
    Fahrstufe,
    LMHauptschalter,
    LMSchleudern,
    LMGleiten,
    LMSchnellbremsung,
    LMNotbremsung,
    LMRBremse,
    LMHBremse,
    LMMgBremse,
    LMGetriebe,
    LMTueren,
    LMLZBB,
    LMLZBUe,
    LMLZBG,
    LMLZBH,
    LMLZBE40,
    LMLZBEL,
    LMLZBEnde,
    LMLZBV40,
    LMLZBS,
    LMLZBPruefen,
    LZBZielgeschwindigkeit,
    LZBZielweg,
    LMUhrzeitDigital,
    LMTfzNummer,
    LMTfzVmax,
    SchalterAFBEinAus,
};

// The element names of files before "2.3": the first 8 are today's Instrument_1 to _8, the others
// Melder_2 onward, in the order of the fixed layout.
constexpr std::array<std::string_view, 58> kAlteNamen = {
    "Tacho",
    "AnalogeUhr",
    "DruckBremszylinder",
    "DruckHauptluftleitung",
    "Zugkraft",
    "Spannung",
    "Oberstrom",
    "LZB_Zielweg",
    "Fahrstufenschalter",
    "Schalter_AFBGeschwindigkeit",
    "Fuehrerbremsventil",
    "DynBremse",
    "Zusatzbremse",
    "Fahrtrichtung",
    "Hauptschalter",
    "Schalter_MotorAnAus",
    "Sanden",
    "Schalter_PZBWachsam",
    "Schalter_PZBFrei",
    "Schalter_PZBBefehl",
    "Schalter_Sifa",
    "Schalter_MgBremse",
    "Schalter_Pfeife",
    "Schalter_Tueren",
    "LM_SIFA",
    "LM_PZB1000Hz",
    "LM_PZB500Hz",
    "LM_PZBBefehl",
    "LM_PZBZugartU",
    "LM_PZBZugartM",
    "LM_PZBZugartO",
    "LM_Fahrstufen",
    "LM_Hauptschalter",
    "LM_Schleudern",
    "LM_Gleiten",
    "LM_Schnellbremsung",
    "LM_Notbremse",
    "LM_RBremse",
    "LM_HBremse",
    "LM_MgBremse",
    "LM_Getriebe",
    "LM_Tueren",
    "LM_LZBB",
    "LM_LZBUe",
    "LM_LZBG",
    "LM_LZBH",
    "LM_LZBE40",
    "LM_LZBEL",
    "LM_LZBEnde",
    "LM_LZBV40",
    "LM_LZBS",
    "LM_LZBPruefen",
    "LZB_ZielGeschwindigkeit",
    "WasserStand",
    "DigitalUhr",
    "LM_Baureihe",
    "LM_LokVMax",
    "Schalter_AFBein",
};

// The lamp records of the oldest layout, by their place; the records marked kVerworfen are read and
// dropped.
constexpr std::int32_t kVerworfen = -1;
// Each of these 38 records is read, even the dropped ones, so that every later record is read from
// its own place.
constexpr std::array<std::int32_t, 38> kAlteMelder = {
    LMPZB1000Hz,
    LMPZB500Hz,
    LMPZBZugartU,
    LMPZBZugartM,
    LMPZBZugartO,
    LMSchleudern,
    LMGleiten,
    LMSifa,
    kVerworfen,
    SchalterSanden,
    LMTfzNummer,
    LMTfzVmax,
    LMUhrzeitDigital,
    SchalterFuehrerbremsventil,
    kVerworfen,
    kVerworfen,
    kVerworfen,
    kVerworfen,
    kVerworfen,
    kVerworfen,
    kVerworfen,
    Fahrstufe,
    SchalterHauptschalter,
    LMPZBBefehl,
    LMLZBB,
    LMLZBUe,
    LMLZBG,
    LMLZBH,
    LMLZBE40,
    LMLZBEL,
    LMLZBEnde,
    LMLZBV40,
    LMLZBS,
    LMLZBPruefen,
    kVerworfen,
    kVerworfen,
    LMTueren,
    LMGetriebe,
};

// Reads one file into `stand_`; lesen is meant to run once per object, since it appends to the
// cab's vectors and never clears them.
class Leser {
public:
    Leser(const Programmordner& programm, TextFileReader& datei, const TLok* lok, TFuehrerstand& stand)
        : programm_(programm), datei_(datei), lok_(lok), stand_(stand) {}

    void lesen() {
        const std::string erste = datei_.readLine();
        std::string version = "1.1";
        // Only a dot as the second character makes the first line a version. A first line such as
        // "16777215" leaves "1.1", and that line is then the panel colour of the oldest layout.
        if (erste.size() > 1 && erste[1] == '.')
            version = erste;
        if (version == "1.1") {
            altesLayoutLesen(erste);
            // With no offset to stop at, rawBytes returns everything from the given offset to the
            // end, so here it holds the whole file.
            stand_.AltesLayout = datei_.rawBytes(0);
            return;
        }
        // The versions are compared as strings: "2.0" and "2.1" count as extended, "1.5" does not.
        const bool erweitert = version >= "2";
        stand_.Version = version;
        stand_.Farbe = datei_.readInt();
        const std::string bild = datei_.readLine();
        stand_.HintergrundName = bild;
        // The name is kept even when no file stands behind it, so that it is written back; only
        // the path on disk depends on the file existing.
        if (const auto pfad = programm_.datei(bild);
            !bild.empty() && pfad && std::filesystem::is_regular_file(*pfad))
            stand_.HintergrundDatei = pfad->string();
        // This is also a string comparison: "2.2" takes the fixed layout, while "2.3" and "2.4"
        // read marked records.
        if (version < "2.3") {
            // Gauges first, then lamps, with functions given by place. Covering names are
            // converted only after every element exists, because ElementNameKonvertieren maps by
            // the old name's place, not by what was read.
            for (int i = 0; i < 8; ++i)
                instrumentLesen(erweitert, true);
            for (const std::int32_t funktion : kFesteMelder)
                melderLesen(erweitert, funktion);
            for (const auto& melder : stand_.Melder)
                namenKonvertieren(*melder);
            for (const auto& instrument : stand_.Instrumente)
                namenKonvertieren(*instrument);
            stand_.AltesLayout = datei_.rawBytes(0);
            return;
        }
        // The header's raw bytes run from the start of the file to the end of the picture line.
        stand_.Kopf.Gelesen = datei_.rawBytes(0, datei_.position());
        TFuehrerstandSatz* vorheriger = &stand_.Kopf;
        // A line reading "M" or "R" starts a record, which is read to its end. Any other line is
        // appended unread to the piece before it: the header until the first record, then the last
        // record.
        while (!datei_.atEnd()) {
            const std::size_t anfang = datei_.position();
            // `anfang` is taken before the marker line, so a record's raw bytes include that line.
            const std::string marke = datei_.readLine();
            if (marke == "M")
                melderLesen(true, std::nullopt);
            else if (marke == "R")
                instrumentLesen(true, false);
            const std::string_view gelesen = datei_.rawBytes(anfang, datei_.position());
            if (marke == "M" || marke == "R") {
                // This is the element the record just appended; indexing the map creates its
                // entry.
                vorheriger = &stand_.Saetze[stand_.Reihenfolge.back()];
                vorheriger->Gelesen = gelesen;
            } else {
                vorheriger->Folgezeilen += gelesen;
            }
        }
        // What follows an end-of-file mark is no line of the file, but it is part of it.
        vorheriger->Folgezeilen += datei_.rawBytes(datei_.position());
    }

private:
    // The element's address goes into the file-order list before the unique_ptr moves into the
    // owning vector. Moving the pointer leaves the element in place, so both entries name the same
    // object.
    TLeuchte& melderAnhaengen(std::unique_ptr<TLeuchte> melder) {
        TLeuchte& m = *melder;
        stand_.Reihenfolge.push_back(&m);
        stand_.Melder.push_back(std::move(melder));
        return m;
    }

    TRundinstrument& instrumentAnhaengen(std::unique_ptr<TRundinstrument> instrument) {
        TRundinstrument& r = *instrument;
        stand_.Reihenfolge.push_back(&r);
        stand_.Instrumente.push_back(std::move(instrument));
        return r;
    }

    // With no function given, as in marked records, FFunktion stays whatever Laden left it.
    void melderLesen(bool erweitert, std::optional<std::int32_t> funktion) {
        auto melder = std::make_unique<TLeuchte>();
        melder->Laden(datei_, erweitert);
        if (funktion)
            melder->FFunktion = *funktion;
        melderFertig(*melder);
        melderAnhaengen(std::move(melder));
    }

    // FMaxIndex -1 means the record fixes no highest position; the function's own maximum is used
    // instead.
    void melderFertig(TLeuchte& melder) {
        melder.BitmapsPruefen(programm_);
        if (melder.FMaxIndex == -1)
            melder.FMaxIndex = MaxSchaltstellungVon(melder.FFunktion);
    }

    // `alt` is true only for the eight gauges of the fixed layout before "2.3".
    void instrumentLesen(bool erweitert, bool alt) {
        auto instrument = std::make_unique<TRundinstrument>();
        TRundinstrument& r = *instrument;
        r.Laden(datei_, erweitert);
        if (alt) {
            // Older files count the needle functions from one lower. A number past every function stays
            // within what today's layout reads, so that the cab written from it reads again.
            const auto schieben = [&](std::int32_t& funktion, std::int32_t nadel) {
                // Only needles the gauge actually has are shifted. With AnzahlZeiger 2, functions
                // 1 and 2 move up by one and the third stays. A value of 255 stays 255.
                if (r.AnzahlZeiger >= nadel)
                    funktion = std::min(funktion + 1, 255);
            };
            schieben(r.FZeigerFunktion1, 1);
            schieben(r.FZeigerFunktion2, 2);
            schieben(r.FZeigerFunktion3, 3);
        }
        r.BitmapPruefen(programm_);
        // Unless the record forces its values, the scale is replaced with the default for the
        // first needle's function; `lok_` may be null.
        if (!r.FWerteErzwingen)
            StandardSkala(r.FSkala, r.FZeigerFunktion1, lok_);
        // A point is inserted between the first two. The old second point moves to third place,
        // and resize(3) drops any points after it.
        if (alt && r.FSkala.size() >= 2 && r.FSkala[0].Wert < 0 && r.FSkala[1].Wert > 0) {
            // The zero of a scale across it stands at the top of the dial.
            const TSkalenPunkt ende = r.FSkala[1];
            r.FSkala.resize(3);
            r.FSkala[1] = {180, ende.Laenge, 0};
            r.FSkala[2] = ende;
        }
        instrumentAnhaengen(std::move(instrument));
    }

    void namenKonvertieren(TFuehrerstandElement& element) {
        for (std::string& name : element.FUeberdeckendeElemente)
            name = ElementNameKonvertieren(name);
    }

    void rechteckLesen(TFuehrerstandElement& element) {
        element.VerhLeft = datei_.readSingle();
        element.VerhTop = datei_.readSingle();
        element.VerhWidth = datei_.readSingle();
        element.VerhHeight = datei_.readSingle();
    }

    // The oldest layout gives some lamps only a rectangle: function and highest position are set
    // here, not read.
    TLeuchte& rechteckMelder(std::int32_t funktion) {
        auto melder = std::make_unique<TLeuchte>();
        rechteckLesen(*melder);
        melder->FFunktion = funktion;
        melder->FMaxIndex = MaxSchaltstellungVon(funktion);
        melder->BitmapsPruefen(programm_);
        return melderAnhaengen(std::move(melder));
    }

    // The reads must follow the oldest file's fixed order exactly, since nothing in it is marked.
    // `farbe` is the first line, already read by lesen.
    void altesLayoutLesen(const std::string& farbe) {
        stand_.Farbe = datei_.toInt(farbe);
        datei_.skipTo("#");
        TLeuchte& fenster = rechteckMelder(Fenster3D);
        fenster.FarbeAus = 0xFF0000;
        fenster.FarbeAusSchrift = 0xFFFFFF;
        fenster.FarbeRahmen = 0xFF0000;
        fenster.setText("Fenster");
        // Each of these two rectangles is followed by one line that is read and thrown away, then
        // a skip to the next "#".
        for (const std::int32_t funktion : {SchalterDynBremse, SchalterFahrstufen}) {
            rechteckMelder(funktion);
            datei_.readLine();
            datei_.skipTo("#");
        }
        for (int i = 0; i < 4; ++i)
            datei_.readLine();
        rechteckMelder(LZBZielweg);
        {
            // The target distance appears twice: as a lamp just above, and as a gauge with drawing
            // locked.
            auto instrument = std::make_unique<TRundinstrument>();
            rechteckLesen(*instrument);
            instrument->FZeigerFunktion1 = LZBZielweg;
            instrument->FZeichnenGesperrt = true;
            datei_.skipTo("#");
            instrumentAnhaengen(std::move(instrument));
        }
        // Needle functions by place for the seven gauges that follow; unused needle slots get 0.
        const std::array<std::array<std::int32_t, 3>, 7> zeiger = {
            {{Geschwindigkeit, 0, 0},
             {DruckHauptluftleitung, 0, 0},
             {DruckBremszylinder, DruckHauptluftbehaelter, 0},
             {UhrzeitStunde, UhrzeitMinute, UhrzeitSekunde},
             {ZugkraftGesamt, 0, 0},
             {Spannung, 0, 0},
             {Strom, 0, 0}}};
        // These gauges get their default scale without a locomotive.
        for (const auto& funktionen : zeiger) {
            auto instrument = std::make_unique<TRundinstrument>();
            instrument->Laden(datei_, false);
            instrument->FZeigerFunktion1 = funktionen[0];
            instrument->FZeigerFunktion2 = funktionen[1];
            instrument->FZeigerFunktion3 = funktionen[2];
            instrument->BitmapPruefen(programm_);
            StandardSkala(instrument->FSkala, instrument->FZeigerFunktion1, nullptr);
            instrumentAnhaengen(std::move(instrument));
        }
        for (const std::int32_t funktion : kAlteMelder) {
            auto melder = std::make_unique<TLeuchte>();
            melder->Laden(datei_, false);
            // The record has already been read, so skipping it keeps the following records
            // aligned; the dropped lamp is destroyed at the end of the iteration.
            if (funktion == kVerworfen)
                continue;
            melder->FFunktion = funktion;
            melderFertig(*melder);
            melderAnhaengen(std::move(melder));
        }
    }

    const Programmordner& programm_;
    TextFileReader& datei_;
    const TLok* lok_;
    TFuehrerstand& stand_;
};

// The writer always produces the marked layout, so the version is raised to at least "2.3". For
// example, "2.1" becomes "2.3" while "2.4" is kept.
std::string kopfText(const TFuehrerstand& stand) {
    TextFileWriter datei({});
    datei.writeLine(stand.Version >= "2.3" ? stand.Version : "2.3");
    datei.writeInt(stand.Farbe);
    datei.writeLine(stand.HintergrundName);
    return datei.bytes();
}

// A marker line, then the element's own record in extended form. An element that is neither a lamp
// nor a gauge gives an empty string.
std::string satzText(const TFuehrerstandElement& element) {
    TextFileWriter datei({});
    if (const auto* melder = dynamic_cast<const TLeuchte*>(&element)) {
        datei.writeLine("M");
        melder->Speichern(datei, true);
    } else if (const auto* instrument = dynamic_cast<const TRundinstrument*>(&element)) {
        datei.writeLine("R");
        instrument->Speichern(datei, true);
    }
    return datei.bytes();
}

} // namespace

std::string ElementNameKonvertieren(const std::string& alterName) {
    // Place k from 1 to 8 gives Instrument_k, and a later place gives Melder_(k-7). So
    // "Fahrstufenschalter" at k = 9 becomes Melder_2; an unknown name gives Instrument_0.
    for (std::size_t k = 1; k <= kAlteNamen.size(); ++k) {
        if (kAlteNamen[k - 1] == alterName)
            return k <= 8 ? "Instrument_" + std::to_string(k) : "Melder_" + std::to_string(k - 7);
    }
    return "Instrument_0";
}

TFuehrerstand FuehrerstandLaden(const Programmordner& Programm, const std::string& Datei, const TLok* lok) {
    TFuehrerstand stand;
    const auto pfad = Programm.datei(Datei);
    // Reported by a message rather than raised: the caller gets an empty cab with no elements.
    if (Datei.empty() || !pfad || !std::filesystem::is_regular_file(*pfad)) {
        meldung("Fehler: Führerstand-Datei " + Datei + " nicht gefunden!", MessageIcon::Error);
        return stand;
    }
    TextFileReader datei(*pfad);
    Leser(Programm, datei, lok, stand).lesen();
    // The baseline for change detection is the writer's output right after reading. While a piece
    // still produces this text, FuehrerstandText writes its raw bytes instead.
    stand.Kopf.WieGelesen = kopfText(stand);
    for (const TFuehrerstandElement* element : stand.Reihenfolge)
        stand.Saetze[element].WieGelesen = satzText(*element);
    return stand;
}

// Builds the whole file from the header and the elements in file order, tracking whether every
// piece still matches its baseline.
std::string FuehrerstandText(const TFuehrerstand& stand) {
    std::string text;
    bool unveraendert = true;
    // A piece counts as unchanged only if it has a map entry and its fresh text equals its
    // baseline. Raw bytes replace the fresh text only when some were read, which is never the case
    // for older layouts. Unread lines that followed the piece are appended either way.
    const auto teil = [&](const TFuehrerstandSatz* satz, const std::string& neu) {
        const bool wieGelesen = satz && neu == satz->WieGelesen;
        unveraendert = unveraendert && wieGelesen;
        text += wieGelesen && !satz->Gelesen.empty() ? satz->Gelesen : neu;
        if (satz)
            text += satz->Folgezeilen;
    };
    teil(&stand.Kopf, kopfText(stand));
    for (const TFuehrerstandElement* element : stand.Reihenfolge) {
        const auto satz = stand.Saetze.find(element);
        teil(satz == stand.Saetze.end() ? nullptr : &satz->second, satzText(*element));
    }
    // Older layouts fix their records by place; once something in them changed, the cab is written in
    // today's layout.
    if (unveraendert && !stand.AltesLayout.empty())
        return stand.AltesLayout;
    // At least one piece changed, or the file has no older layout kept whole: the text is the
    // marked layout.
    return text;
}

// The path is checked before any bytes are produced, so a refused name writes nothing.
void FuehrerstandSpeichern(const Programmordner& Programm, const TFuehrerstand& stand,
                           const std::string& Datei) {
    const auto pfad = Programm.dateiZumSchreiben(Datei);
    if (Datei.empty() || !pfad)
        throw DataError("Die Führerstand-Datei " + Datei + " liegt nicht im Programmverzeichnis.", Datei);
    TextFileWriter datei(*pfad);
    // The text is complete before commit is called, and nothing reaches the target name until
    // commit.
    datei.writeRaw(FuehrerstandText(stand));
    datei.commit();
}

} // namespace tavo

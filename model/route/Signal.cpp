/*
 * Sets signals and places their models in the scene. TGrundSignal keeps the model names and a
 * place-2 flag per model; in 3D it also keeps one scene frame per model at the same index, so
 * FrameStellen can move frame i by that index. Without 3D it keeps preview models whose points are
 * already rotated into place. TSignal shows frame 0 plus the frame of its position, and counts the
 * requests for position 2. TKombiSignal picks an image from a matrix of rows (main-signal speeds)
 * and columns (distant speeds); setting a row may pass the new speed to the distant signals whose
 * path leads to it, and these may set their own rows in turn.
 */
#include "model/route/Signal.h"

#include <algorithm>

#include "model/common/Schleifenwaechter.h"
#include "model/common/StrdOperationen.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "model/scenery/Tavo3DXOperationen.h"

namespace tavo {
namespace {

// Takes a frame out of its parent, if it has one, so it leaves the scene.
void FrameAbhaengen(scene::Frame& frame) {
    if (scene::Frame* eltern = frame.parent())
        eltern->deleteChild(frame);
}

// The first entry of speed s; -1 when there is none.
template <typename Geschw> std::int32_t ErsteMitGeschw(std::int32_t anzahl, Geschw geschw, std::int32_t s) {
    for (std::int32_t i = 0; i < anzahl; ++i)
        if (geschw(i) == s)
            return i;
    return -1;
}

// The fastest entry below s that neither stops nor is unlimited (for s = -1: the fastest that does not
// stop), the first of equals; -1 when there is none.
template <typename Geschw>
std::int32_t SchnellsteDarunter(std::int32_t anzahl, Geschw geschw, std::int32_t s) {
    std::int32_t beste = -1;
    for (std::int32_t i = 0; i < anzahl; ++i) {
        const std::int32_t g = geschw(i);
        if (g == 0 || (s != -1 && (g >= s || g == -1)))
            continue;
        if (beste < 0 || g > geschw(beste))
            beste = i;
    }
    return beste;
}

} // namespace

TGrundSignal::~TGrundSignal() {
    for (const auto& frame : Frames)
        FrameAbhaengen(*frame);
}

void TGrundSignal::ModellLaden(std::string& Name, const TVektor& Drehung, const TVektor& Position,
                               const Leseart& art) {
    // "#" names no model, so nothing is loaded or kept.
    if (Name == "#")
        return;
    auto modell = std::make_unique<TLSListe>();
    // Name is written back with the name Laden returns.
    Name = modell->Laden(art.Programmverzeichnis, Name, true, false, art.Landschaft);
    for (TLSElement& element : modell->Elemente) {
        // Elements of fewer than two points are left as they are.
        if (element.Punktzahl < 2)
            continue;
        for (TVektor& punkt : element.Punkte)
            punkt = PunktDrehen(punkt, Position, Drehung.x, Drehung.y, Drehung.z);
        element.NormaleBerechnen();
    }
    Vorschaumodelle.push_back(std::move(modell));
}

void TGrundSignal::ModellHinzufuegen(std::string Name, bool Platz2, const Leseart& art) {
    Modelle.push_back(std::move(Name));
    const std::string& name = Modelle.back();
    ModellPlatz2.push_back(Platz2);
    const bool bauen = !art.ModelleWeglassen && name != "#";
    // In 3D a frame is made for every model, even for "#" or when models are left out, so Frames
    // stays index-aligned with Modelle and ModellPlatz2.
    if (art.Dreidimensional) {
        std::shared_ptr<scene::Frame> frame = art.Szene->createChild();
        Frames.push_back(frame);
        if (bauen)
            LSDateiAufbauen(art.Programmverzeichnis, name, *frame, *art.Landschaft, TVektor{}, TVektor{});
    } else if (bauen) {
        // Modelle.back() is passed so that ModellLaden writes the loaded name into the list.
        ModellLaden(Modelle.back(), Platz2 ? Drehung2 : Drehung1, Platz2 ? Position2 : Position1, art);
    }
}

void TGrundSignal::ModelleEntfernen() {
    for (const auto& frame : Frames)
        FrameAbhaengen(*frame);
    Frames.clear();
    Modelle.clear();
    ModellPlatz2.clear();
    Vorschaumodelle.clear();
}

void TGrundSignal::FrameStellen(std::size_t i, const scene::Frame& Szene, const TVektor& Position,
                                const TVektor& Drehung, bool sichtbar) const {
    TVektor ort = Position;
    // A hidden frame stays in the scene, moved VersteckTiefe below its place.
    if (!sichtbar)
        ort.z -= VersteckTiefe;
    scene::Frame& frame = *Frames[i];
    frame.setPosition(Szene, SzenenVektor(ort));
    const TOrientierung orientierung = OrientierungBerechnen(Drehung.x, Drehung.y, Drehung.z);
    frame.setOrientation(Szene, SzenenVektor(orientierung.Richtung), SzenenVektor(orientierung.Oben));
}

void TSignal::Stellen(std::int32_t Zustand) {
    // A slave forwards to its master, which may be a slave itself; a chain of masters that closes on
    // itself has no signal to set.
    TSignal* ziel = this;
    Schleifenwaechter<TSignal> waechter;
    while (ziel->Master) {
        if (!ziel->Master->Signal)
            return;
        ziel = ziel->Master->Signal.get();
        if (waechter.schonBesucht(ziel))
            return;
    }
    // A position that has no frame is ignored.
    if (Zustand >= static_cast<std::int64_t>(ziel->Frames.size()))
        return;
    // Position 2 is held by a count of requests: the first request shows it and later ones only
    // count. For example, two requests and one other call leave the count at 1 with position 2
    // still shown; a second other call returns to position 1. The count never drops below 0.
    if (Zustand == 2) {
        if (ziel->Zaehler == 0) {
            ziel->Stellung = 2;
            ziel->Geaendert = true;
        }
        ++ziel->Zaehler;
    } else {
        if (ziel->Zaehler == 1) {
            ziel->Stellung = 1;
            ziel->Geaendert = true;
        }
        ziel->Zaehler = std::max(ziel->Zaehler - 1, 0);
    }
}

void TSignal::Darstellen(const scene::Frame& Szene) const {
    // Frame 0 is always shown, and besides it only the frame whose index equals Stellung.
    for (std::size_t i = 0; i < Frames.size(); ++i)
        FrameStellen(i, Szene, Position1, Drehung1, i == 0 || static_cast<std::int64_t>(i) == Stellung);
}

TKombiSignal::TKombiSignal() {
    // Starts with one row and one column.
    MatrixSetzen(0, 0);
}

// R and C are the highest indices, not the counts. New columns get speed -1; existing entries keep
// their values.
void TKombiSignal::MatrixSetzen(std::int32_t R, std::int32_t C) {
    Matrix.resize(R + 1);
    for (auto& zeile : Matrix)
        zeile.resize(C + 1);
    Zeilen.resize(R + 1);
    Spalten.resize(C + 1, -1);
}

std::int32_t TKombiSignal::ZeileAnhaengen(std::int32_t i) {
    // Adds one row and keeps the columns; row i is copied by index after the resize, images and
    // speed alike.
    MatrixSetzen(HoechsteZeile() + 1, HoechsteSpalte());
    const std::int32_t neu = HoechsteZeile();
    Matrix[neu] = Matrix[i];
    Zeilen[neu].Geschwindigkeit = Zeilen[i].Geschwindigkeit;
    return neu;
}

std::int32_t TKombiSignal::ZeileSuchen(std::int32_t s) const {
    const std::int32_t anzahl = HoechsteZeile() + 1;
    const auto geschw = [this](std::int32_t i) { return Zeilen[i].Geschwindigkeit; };
    // For example, with row speeds {0, 40, 60, -1}: s = 60 gives row 2, s = 50 gives row 1 as the
    // fastest below, and s = 30 also gives row 1 through the slowest-row fallback.
    if (const std::int32_t gleich = ErsteMitGeschw(anzahl, geschw, s); gleich >= 0)
        return gleich;
    // A stop with no stop row falls back to row 0.
    if (s == 0)
        return 0;
    if (const std::int32_t darunter = SchnellsteDarunter(anzahl, geschw, s); darunter >= 0)
        return darunter;
    // The slowest row that does not stop, unlimited ranking above every speed.
    std::int32_t langsamste = -1;
    for (std::int32_t i = 0; i < anzahl; ++i) {
        const std::int32_t g = geschw(i);
        if (g == 0)
            continue;
        if (langsamste < 0 || geschw(langsamste) == -1 || (g < geschw(langsamste) && g != -1))
            langsamste = i;
    }
    // When every row stops, row 0 is used.
    return std::max(langsamste, 0);
}

std::int32_t TKombiSignal::SpalteSuchen(std::int32_t s, std::int32_t Variante) const {
    const std::int32_t anzahl = HoechsteSpalte() + 1;
    std::int32_t gefunden = 0;
    // Variante picks among columns of equal speed: 0 takes the first match, 1 the second. With
    // fewer matches the search falls through to the fallbacks.
    for (std::int32_t i = 0; i < anzahl; ++i)
        if (Spalten[i] == s && ++gefunden == static_cast<std::int64_t>(Variante) + 1)
            return i;
    if (s == 0)
        return 0;
    const std::int32_t darunter = SchnellsteDarunter(
        anzahl, [this](std::int32_t i) { return Spalten[i]; }, s);
    // When no slower column exists, column 0 is used.
    return std::max(darunter, 0);
}

bool TKombiSignal::ZeileSetzen(std::int32_t Zeile) {
    // -2 restores Grundbild without touching AktZeile or AktSpalte, and always counts as a change.
    if (Zeile == -2) {
        AktGeschw = Grundbild.Geschwindigkeit;
        Ereignis = static_cast<std::int16_t>(Grundbild.Ereignis1);
        Ereignis2 = static_cast<std::int16_t>(Grundbild.Ereignis2);
        AktBildmaske = Grundbild.Bildmaske;
        return true;
    }
    // -1 asks for the stop row.
    if (Zeile == -1)
        Zeile = ZeileSuchen(0);
    if (Zeile < 0 || Zeile > HoechsteZeile())
        return false;
    const std::int32_t vorher = AktGeschw;
    AktZeile = Zeile;
    const TSignalBild& bild = AktBild();
    AktGeschw = bild.Geschwindigkeit;
    Ereignis = static_cast<std::int16_t>(bild.Ereignis1);
    Ereignis2 = static_cast<std::int16_t>(bild.Ereignis2);
    AktBildmaske = bild.Bildmaske;
    // Only a change of speed counts: a new row with the same speed returns false, although its
    // events and mask are taken over.
    return AktGeschw != vorher;
}

bool TKombiSignal::SpalteSetzen(std::int32_t s, std::int32_t Variante) {
    const std::int32_t vorher = AktSpalte;
    AktSpalte = SpalteSuchen(s, Variante);
    const TSignalBild& bild = AktBild();
    Ereignis = static_cast<std::int16_t>(bild.Ereignis1);
    Ereignis2 = static_cast<std::int16_t>(bild.Ereignis2);
    AktBildmaske = bild.Bildmaske;
    VorsignalGeschw = s;
    return AktSpalte != vorher;
}

void TKombiSignal::Stellen(std::int32_t Zeile) {
    if (!ZeileSetzen(Zeile))
        return;
    Geaendert = true;
    // gibtWeiter_ stops a chain of distant signals that leads back here from forwarding again; the
    // row is still set, but nothing is passed on a second time.
    if (Zeile == -2 || gibtWeiter_)
        return;
    gibtWeiter_ = true;
    for (TStrElement* vorsignal : Vorsignale) {
        if (!vorsignal->HatVorsignal() || !vorsignal->AktNachfolger)
            continue;
        // Only a distant signal whose path leads to this main signal repeats it.
        const TStrElement* e = vorsignal->AktNachfolger;
        Schleifenwaechter<TStrElement> waechter;
        // Follows the set path while each step is its successor's own predecessor, and stops at
        // the first element with a main signal; a loop ends the walk with no signal.
        while (e && e->AktNachfolger && e->AktNachfolger->Vorgaenger == e && !e->HatHauptsignal()) {
            e = e->AktNachfolger;
            if (waechter.schonBesucht(e))
                e = nullptr;
        }
        if (e && e->KombiSignal.get() == this && IstHauptsignal()) {
            vorsignal->KombiSignal->AbstandHauptsignal = vorsignal->AbstandZumHauptsignal();
            vorsignal->KombiSignal->VorsignalStellen(AktGeschw, AktBild().Variante);
        }
    }
    gibtWeiter_ = false;
}

void TKombiSignal::VorsignalStellen(std::int32_t s, std::int32_t Variante) {
    const std::int32_t vorher = AktGeschw;
    // A distant function under its own main signal at stop keeps its aspect.
    if (ZeilenGeschw() == 0 && s != 0)
        return;
    if (SpalteSetzen(s, Variante))
        Geaendert = true;
    // A new column may change the image speed; the row is then set again, so the new speed reaches
    // this signal's own distant signals in turn.
    if (vorher != AktBild().Geschwindigkeit)
        Stellen(AktZeile);
}

bool TKombiSignal::IstHauptsignal() const {
    // A signal whose rows all have speed -1 is no main signal.
    return std::any_of(Zeilen.begin(), Zeilen.end(),
                       [](const THSigFahrziel& z) { return z.Geschwindigkeit != -1; });
}

bool TKombiSignal::IstVorsignal() const {
    return std::any_of(Spalten.begin(), Spalten.end(), [](std::int32_t g) { return g != -1; });
}

bool TKombiSignal::FahrstrasseNach(const std::string& Block) const {
    return std::any_of(Zeilen.begin(), Zeilen.end(),
                       [&](const THSigFahrziel& z) { return z.Blockname == Block; });
}

// Searches every image of the matrix, not only the current one.
bool TKombiSignal::Hat500HzMagnet() const {
    for (const auto& zeile : Matrix)
        for (const TSignalBild& bild : zeile)
            if (bild.Ereignis1 == ereignis::Magnet500Hz || bild.Ereignis2 == ereignis::Magnet500Hz)
                return true;
    return false;
}

void TKombiSignal::Darstellen(const scene::Frame& Szene) const {
    for (std::size_t i = 0; i < Frames.size(); ++i) {
        // Frames beyond ModellPlatz2 use place 1; each frame is shown while its bit is set in the
        // current image mask.
        const bool platz2 = i < ModellPlatz2.size() && ModellPlatz2[i];
        const bool sichtbar = (AktBildmaske & ModellBit(static_cast<int>(i))) != 0;
        FrameStellen(i, Szene, platz2 ? Position2 : Position1, platz2 ? Drehung2 : Drehung1, sichtbar);
    }
}

} // namespace tavo

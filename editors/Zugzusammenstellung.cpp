/*
 * Edits a TZug's composition for the editor. Vehicle and locomotive files are read through the
 * model's loaders and then inserted or removed at 1-based positions. After each change the train's
 * traction is recomputed; a new locomotive also gets its mass and braked weights recomputed.
 * ZugreihungEinfuegen drives FahrzeugHinzufuegen and LokSetzen over a whole formation while moving
 * an insert cursor. BremshundertstelBerechnen sets both brake groups to each position in turn to
 * measure it, so it leaves their positions changed.
 */
#include "Zugzusammenstellung.h"

#include "model/train/Zug.h"
#include "platform/Conversions.h"
#include "platform/PathResolver.h"

#include <utility>

namespace tavo {

namespace {

bool istLokDatei(const std::string& datei) {
    // Only the text after the last dot counts, after case folding: "x.LOK" matches, but a name
    // without a dot never does.
    const std::size_t punkt = datei.rfind('.');
    return punkt != std::string::npos && PathResolver::foldCase(datei.substr(punkt)) == ".lok";
}

std::int64_t prozent(std::int64_t gewicht, std::int32_t masse) {
    // Example: weight 300 and mass 400 give 75. A zero mass gives 0 instead of dividing by zero.
    return masse != 0 ? Round(static_cast<double>(gewicht) / masse * 100) : 0;
}

} // namespace

bool FahrzeugHinzufuegen(const Programmordner& Programm, TZug& Zug, std::size_t Nach,
                         const std::string& Datei, bool Gedreht) {
    auto waggon = std::make_unique<TWaggon>();
    if (istLokDatei(Datei)) {
        TLok lok;
        if (!lok.LadeLok(Programm, Datei, {}, Gedreht))
            return false;
        // Only the TFahrzeugWerte part of the locomotive is copied into the new vehicle.
        static_cast<TFahrzeugWerte&>(*waggon) = lok;
        waggon->Klotzbremse = false;
    } else if (!waggon->LadeWaggon(Programm, Datei, {}, Gedreht)) {
        return false;
    }
    waggon->Dateiname = Datei;
    waggon->Gedreht = Gedreht;
    // The vehicle is inserted only after its file loaded. The index is clamped to the list size,
    // so a Nach past the end appends.
    Zug.Waggons.insert(Zug.Waggons.begin() + static_cast<std::ptrdiff_t>(std::min(Nach, Zug.Waggons.size())),
                       std::move(waggon));
    Zug.TraktionSummieren();
    return true;
}

bool LokSetzen(const Programmordner& Programm, TZug& Zug, const std::string& Datei, bool Gedreht) {
    if (!Zug.Lok->LadeLok(Programm, Datei, {}, Gedreht))
        return false;
    Zug.Lok->Dateiname = Datei;
    Zug.Lok->Gedreht = Gedreht;
    // The mass comes first, since BremsgewichteBerechnen needs a computed mass.
    Zug.Masse = Zug.MasseBerechnen();
    Zug.TraktionSummieren();
    Zug.BremsgewichteBerechnen(false);
    return true;
}

void LokEntfernen(TZug& Zug) {
    Zug.Lok->Freigeben();
    Zug.Lok = std::make_unique<TLok>();
}

void FahrzeugEntfernen(TZug& Zug, std::size_t Nummer) {
    // Nummer 0 or a number beyond the count leaves the train unchanged.
    if (Nummer < 1 || Nummer > Zug.Waggons.size())
        return;
    Zug.Waggons[Nummer - 1]->Freigeben();
    Zug.Waggons.erase(Zug.Waggons.begin() + static_cast<std::ptrdiff_t>(Nummer - 1));
    Zug.TraktionSummieren();
}

bool FahrzeugeTauschen(TZug& Zug, std::size_t Nummer) {
    // A following vehicle is needed: with 3 vehicles, 1 and 2 swap, and 3 returns false.
    if (Nummer < 1 || Nummer >= Zug.Waggons.size())
        return false;
    std::swap(Zug.Waggons[Nummer - 1], Zug.Waggons[Nummer]);
    return true;
}

std::size_t ZugreihungEinfuegen(const Programmordner& Programm, TZug& Zug, std::size_t Nach,
                                const TZugreihung& Reihung) {
    // Decided once: a locomotive file that cannot be read must not make the first vehicle the locomotive.
    const bool lokFrei = Zug.Lok->Dateiname.empty();
    for (std::size_t i = 0; i < Reihung.size(); ++i) {
        const TZugreihungEintrag& eintrag = Reihung[i];
        if (eintrag.Datei.empty())
            continue;
        // Only the first entry can become the locomotive. LokSetzen's result is ignored, so a
        // failed locomotive leaves none and does not move Nach.
        if (i == 0 && lokFrei) {
            LokSetzen(Programm, Zug, eintrag.Datei, eintrag.Gedreht);
            continue;
        }
        if (!FahrzeugHinzufuegen(Programm, Zug, Nach, eintrag.Datei, eintrag.Gedreht)) {
            // Reported by the reader; the vehicle keeps its place by its name, so that the formation is
            // whole once its file is there.
            auto waggon = std::make_unique<TWaggon>();
            waggon->Dateiname = eintrag.Datei;
            waggon->Gedreht = eintrag.Gedreht;
            Zug.Waggons.insert(Zug.Waggons.begin() +
                                   static_cast<std::ptrdiff_t>(std::min(Nach, Zug.Waggons.size())),
                               std::move(waggon));
        }
        // Moves the cursor behind the vehicle just inserted. Example: Nach 0 in an empty train
        // becomes 1, then 2. A Nach past the end is first clamped to the last index.
        Nach = std::min(Nach, Zug.Waggons.size() - 1) + 1;
    }
    // Skipped entries and the locomotive entry leave Nach unchanged.
    return Nach;
}

TBremshundertstel BremshundertstelBerechnen(TZug& Zug) {
    // The mass is recomputed first, because every percentage divides by it.
    Zug.Masse = Zug.MasseBerechnen();
    // Each call sets both groups to one position and recomputes the braked weights. The two
    // weights are summed in 64 bits before the percentage is taken.
    const auto summe = [&](std::uint8_t stellung, bool RNachP) {
        Zug.Bremse1.Bremsstellung = stellung;
        Zug.Bremse2.Bremsstellung = stellung;
        Zug.BremsgewichteBerechnen(RNachP);
        return prozent(static_cast<std::int64_t>(Zug.Bremse1.Bremsgewicht) + Zug.Bremse2.Bremsgewicht,
                       Zug.Masse);
    };
    TBremshundertstel h;
    h.G = summe(kBremsstellungG, false);
    h.P = summe(kBremsstellungP, false);
    h.R = summe(kBremsstellungR, false);
    h.RKorrektur = summe(kBremsstellungR, true) - h.R;
    // Called only for its effect: it leaves both groups in R+Mg with the weights recomputed there
    // before the Mg share is read.
    summe(kBremsstellungRMg, false);
    h.Mg = prozent(Zug.MgBremsgewicht, Zug.Masse);
    return h;
}

} // namespace tavo

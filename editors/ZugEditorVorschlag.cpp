/*
 * Fills in suggested train settings and checks the timetable of the train being edited against the
 * route. The suggestion takes the editor's data into BearbeiteterZug and derives priority, braking
 * position, brake percentages, PZB speed category and door system from it, writing each result
 * into both the train and the form. The timetable check first searches from the start point chosen
 * in ComboBoxEinsatz to the first row, then between every pair of consecutive rows. Its findings
 * are collected during the search and shown afterwards.
 */
#include "ZugEditor.h"

#include "editors/EditQV.h"
#include "editors/Zugvorschlag.h"
#include "model/route/StreckenNetz.h"
#include "model/route/Streckensuche.h"
#include "model/train/Zug.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace tavo {

namespace {

// Appended to the path-not-found errors, but not to the warning about the first tracks.
constexpr std::string_view kElokHinweis =
    "  Hinweis: Für eine Elok werden (wenn Haken gesetzt) nur elektrifizierte Abschnitte betrachtet.";

// Formats a station and track for the messages, e.g. ("A", "2") gives "A, Gleis 2".
std::string ort(const std::string& Bahnhof, const std::string& Gleis) {
    return Bahnhof + ", Gleis " + Gleis;
}

// The tracks a row's paths start or end at; a halt without track is walked to as such.
std::vector<std::string> gleiseOderHalt(const TFahrplanEintrag& zeile) {
    // A row without tracks yields one empty track name, so the pair loops below still run once for
    // it and search with an empty track.
    return zeile.Gleise.empty() ? std::vector<std::string>{std::string()} : zeile.Gleise;
}

} // namespace

void TFormZugEditor::BitBtnVorschlagenClick() {
    ZugdatenUebernehmen();
    TZug& zug = *BearbeiteterZug;
    // Without a locomotive file nothing below runs, so no suggestion is written to the form.
    if (zug.Lok->Dateiname.empty()) {
        meldung("Wählen Sie erst eine Lok aus!", MessageIcon::Information);
        return;
    }
    // The defaults are a passenger train with priority 1500. A category known to
    // GattungsPrioritaet overrides the priority; an unknown one makes it a non-passenger train
    // with braking position P before the suggestion below.
    CheckBoxReisezug->setChecked(true);
    EditQVPrioritaet->setValueInt(1500);
    if (const auto prioritaet = GattungsPrioritaet(EditGattung->text().toStdString())) {
        EditQVPrioritaet->setValueInt(*prioritaet);
    } else {
        CheckBoxReisezug->setChecked(false);
        ComboBoxBremsstellung->setCurrentIndex(kBremsstellungP);
    }
    // Stored first because BremsstellungVorschlagen takes zug.Masse and BremshundertstelBerechnen
    // takes the whole train.
    zug.Masse = zug.MasseBerechnen();
    const TBremshundertstel prozent = BremshundertstelBerechnen(zug);
    // currentIndex is -1 when nothing is selected, so it is clamped at 0 before the narrowing
    // cast.
    const std::uint8_t stellung = BremsstellungVorschlagen(
        static_cast<std::uint8_t>(std::max(0, ComboBoxBremsstellung->currentIndex())),
        CheckBoxReisezug->isChecked(), zug.Masse, prozent);
    ComboBoxBremsstellung->setCurrentIndex(stellung);
    // Both brakes get the same suggested position.
    zug.Bremse1.Bremsstellung = stellung;
    zug.Bremse2.Bremsstellung = stellung;
    // These run after the position is set, and zug.Bremshundertstel, read below, is taken only
    // after them.
    zug.TraktionSummieren();
    zug.BremsgewichteBerechnen(false);

    const std::int32_t v =
        PZBGeschwindigkeitVorschlagen(zug.Lok->PZBTyp, zug.Bremshundertstel, stellung, zug.Vmax);
    // The categories run from the fastest down; a train slower than all of them gets the slowest.
    int kategorie = ComboBoxIndusiJ60Geschw->count() - 1;
    // E.g. with entries 120, 95, 70 and v = 100, the first entry not above v is 95 at index 1;
    // with v = 60 none fits and the last index stays.
    for (int i = 0; i < ComboBoxIndusiJ60Geschw->count(); ++i)
        if (ComboBoxIndusiJ60Geschw->itemText(i).toInt() <= v) {
            kategorie = i;
            break;
        }
    ComboBoxIndusiJ60Geschw->setCurrentIndex(kategorie);

    zug.TuersystemErmitteln();
    // The combo's index is taken straight from the enum value of TuerSystem.
    ComboBoxTuerSystem->setCurrentIndex(static_cast<int>(zug.TuerSystem));
    BremshundertstelAnzeigen();
}

// Returns true only when the plan is non-empty, the route exists and no finding, warning included,
// was made.
bool TFormZugEditor::FahrplanPruefen() {
    const std::vector<TFahrplanEintrag>& plan = BearbeiteterZug->Fahrplan;
    if (plan.empty()) {
        meldung("Fahrplan ist leer", MessageIcon::Error);
        return false;
    }
    bool problem = false;
    TStrElement* start = nullptr;
    const int punkt = ComboBoxEinsatz->currentIndex();
    // Both bounds are checked before Aufgleispunkte is indexed.
    if (!Strecke || punkt < 0 || punkt >= std::ssize(Strecke->Aufgleispunkte)) {
        meldung("Anfangspunkt in der Strecke nicht definiert!", MessageIcon::Error);
        problem = true;
    } else if (start = Strecke->Element(Strecke->Aufgleispunkte[static_cast<std::size_t>(punkt)].ElementNr);
               !start) {
        meldung("Anfangspunkt in der Strecke nicht korrekt definiert!", MessageIcon::Error);
        // Not returning here lets the search to the first row still run, while the pair loop,
        // guarded by !problem, is then skipped.
        problem = true;
    }
    // Without a route there is nothing to walk.
    if (!Strecke)
        return false;
    // Only the first and last rows must name tracks; rows between may be halts, handled by
    // gleiseOderHalt.
    if (plan.front().Gleise.empty() || plan.back().Gleise.empty()) {
        meldung("Erster und letzter Fahrplaneintrag dürfen keine Haltepunkte sein", MessageIcon::Error);
        return false;
    }

    TStreckensuche such = suche();
    const std::int32_t tiefe = Strecke->Fahrwegsuchtiefe;
    TStrElement* erster = nullptr;
    // A false result from suchen ends the check with no further message here.
    if (!suchen(
            [&] { erster = such.FahrwegSuchen(start, plan.front().Bahnhof, plan.front().Gleise[0], tiefe); }))
        return false;
    if (!erster) {
        meldung("Fahrweg vom Aufgleispunkt zum ersten Fahrplaneintrag konnte nicht gefunden werden." +
                    std::string(kElokHinweis),
                MessageIcon::Error);
        return false;
    }

    // The findings are shown once the wait window is down, in the order they were made.
    std::vector<std::pair<std::string, MessageIcon>> befunde;
    // Every finding sets problem, which stops all three loops after the current step.
    const auto befund = [&](std::string text, MessageIcon icon) {
        befunde.emplace_back(std::move(text), icon);
        problem = true;
    };
    const bool durchgelaufen = suchen([&] {
        for (std::size_t i = 0; i + 1 < plan.size() && !problem; ++i) {
            const TFahrplanEintrag& a = plan[i];
            const TFahrplanEintrag& b = plan[i + 1];
            const std::vector<std::string> gleiseA = gleiseOderHalt(a);
            const std::vector<std::string> gleiseB = gleiseOderHalt(b);
            for (std::size_t ia = 0; ia < gleiseA.size() && !problem; ++ia) {
                const std::string& tA = gleiseA[ia];
                bool erreicht = false;
                for (std::size_t ib = 0; ib < gleiseB.size() && !problem; ++ib) {
                    const std::string& tB = gleiseB[ib];
                    const std::string nichtGefunden = "Fahrweg von " + ort(a.Bahnhof, tA) + " nach " +
                                                      ort(b.Bahnhof, tB) + " konnte nicht gefunden." +
                                                      std::string(kElokHinweis);
                    // A's track is searched from the start point each time, not from an earlier
                    // result.
                    TStrElement* e = such.ElementSuchen(start, a.Bahnhof, tA);
                    if (!e) {
                        befund(nichtGefunden, MessageIcon::Error);
                    } else if (such.FahrwegSuchen(e, b.Bahnhof, tB, tiefe)) {
                        erreicht = true;
                    } else if (ia == 0 && ib == 0) {
                        befund("Buchfahrplan kann nicht erstellt werden, da der Fahrweg von " +
                                   ort(a.Bahnhof, tA) + " nach " + ort(b.Bahnhof, tB) +
                                   " nicht gefunden wurde (Für Buchfahrplan ist immer der erste Gleiseintrag "
                                   "maßgebend)",
                               MessageIcon::Warning);
                    } else {
                        problem = true;
                        // With a track of B reached before, the closing message below stays away: without
                        // this one the check would end without a word.
                        if (erreicht)
                            befunde.emplace_back(nichtGefunden, MessageIcon::Error);
                    }
                }
                // Runs even after the inner loop set problem, so a failed pair without its own
                // message is still reported here.
                if (!erreicht)
                    befund("Von " + ort(a.Bahnhof, tA) + " konnte kein einziger Fahrweg nach " + b.Bahnhof +
                               " gefunden werden." + std::string(kElokHinweis),
                           MessageIcon::Error);
            }
        }
    });
    for (const auto& [text, icon] : befunde)
        meldung(text, icon);
    if (!durchgelaufen)
        return false;
    // The all-clear comes only when the search ran through and found nothing.
    if (!problem)
        meldung("Es wurden keine Probleme festgestellt.", MessageIcon::Information);
    return !problem;
}

} // namespace tavo

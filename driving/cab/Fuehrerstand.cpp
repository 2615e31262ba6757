/*
 * Holds one loaded cab and, while driving, the train whose state it shows. ZugUebernehmen and
 * Bearbeiten start from Freigeben and load through laden, which names the elements and links the
 * covering ones. Bild runs once per frame: it stores the frame data, then BedienungAnzeigen and
 * SicherungAnzeigen set lamp states and texts through FunktionAnzeigen, and InstrumenteNachfuehren
 * moves needles. Each change redraws the elements behind, then the element, then those in front,
 * counting drawn elements in `neuGezeichnet_`. The arranging methods place the elements and the 3D
 * window for a panel width.
 */
#include "driving/cab/Fuehrerstand.h"

#include "driving/cab/Fahrschalteranzeige.h"

#include "model/common/StrdOperationen.h"
#include "model/train/FuehrerstandsZug.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/PathResolver.h"
#include "platform/UserDialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace tavo {

using namespace FstFunktion;

namespace {

// Pads on the left with blanks: "7" at width 3 becomes "  7"; a longer string stays as it is.
std::string pad(std::string s, std::size_t n) {
    if (s.size() < n)
        s.insert(0, n - s.size(), ' ');
    return s;
}

std::string ganz(double x) {
    return IntToStr(Round(x));
}

std::int32_t zustand(bool an) {
    return an ? 1 : 0;
}

// The enum's numeric value, which SicherungAnzeigen compares against plain numbers.
std::int32_t pzbTyp(const TLok& lok) {
    return std::int32_t(lok.PZBTyp);
}

} // namespace

// Replacing `stand_` destroys every lamp and gauge, so `fenster3DMelder_` must be cleared with it;
// otherwise it would point at a destroyed lamp.
void Fuehrerstand::Freigeben() {
    // A new ride or train starts with the set-speed gauge showing the LZB, whatever button was held.
    AFBSollAnzeigen = false;
    stand_ = TFuehrerstand{};
    zug_ = nullptr;
    fenster3DVerh_ = {};
    fenster3DMelder_ = nullptr;
}

// Freigeben comes first so nothing of the previous cab or train survives. `zug_` is set before
// festeAnzeigen, which reads it.
void Fuehrerstand::ZugUebernehmen(const TFuehrerstandsZug& zug, Canvas* canvas) {
    Freigeben();
    zug_ = &zug;
    const TLok& lok = zug.Lok();
    laden(lok.Fuehrerstandsdatei, &lok, canvas);
    // Runs after laden, because the covering lists it cleans are built there.
    fenster3DEntnehmen();
    festeAnzeigen();
}

// With no train, elements get the ranges without a train; no frame draws anything, since Bild
// returns early.
void Fuehrerstand::Bearbeiten(const std::string& Datei, Canvas* canvas) {
    Freigeben();
    laden(Datei, nullptr, canvas);
    for (TFuehrerstandElement* element : stand_.Reihenfolge)
        element->FEditModus = true;
    // The lamp that carries the 3D window stays an element to be edited, and the window follows it.
    const auto fenster = std::find_if(stand_.Melder.begin(), stand_.Melder.end(),
                                      [](const auto& m) { return m->FFunktion == FstFunktion::Fenster3D; });
    if (fenster != stand_.Melder.end())
        fenster3DMelder_ = fenster->get();
}

// A malformed file leaves an empty cab after a message. A missing file already comes back empty
// from FuehrerstandLaden.
void Fuehrerstand::laden(const std::string& Datei, const TLok* lok, Canvas* canvas) {
    try {
        stand_ = FuehrerstandLaden(programm_, Datei, lok);
    } catch (const DataError& fehler) {
        // Nothing of a malformed cab is kept: the train runs with an empty panel.
        std::string text = fehler.what();
        if (!fehler.fileName().empty())
            text += "\n\nDatei: " + fehler.fileName() + "\nZeile: " + std::to_string(fehler.lineNumber());
        anwendungsmeldung(text, MessageIcon::Error);
        stand_ = TFuehrerstand{};
    }
    // Runs even after a failed load, which then only checks the empty names of an empty cab.
    ausserhalbMelden(Datei);
    for (TFuehrerstandElement* element : stand_.Reihenfolge)
        element->Einrichten(canvas);
    // Names must be assigned before covers are resolved, since covering lists match elements by
    // Name.
    elementeBenennen();
    ueberdeckungenAufloesen();
}

// Such a name is refused as a missing file is, but the file may well exist: the user is told which and
// why, each once for its cab, not at every binding of it.
void Fuehrerstand::ausserhalbMelden(const std::string& Datei) {
    std::vector<std::string> namen;
    const auto pruefen = [&](const std::string& name) {
        // The check on `ausserhalbGemeldet_` comes last, so only names that do leave the folder
        // are recorded as reported.
        if (!name.empty() && leavesFolder(name) && ausserhalbGemeldet_.erstmals(Datei, name))
            namen.push_back(name);
    };
    pruefen(stand_.HintergrundName);
    for (const auto& melder : stand_.Melder)
        if (!melder->FDateiStamm.empty())
            pruefen(melder->BitmapName(0));
    for (const auto& instrument : stand_.Instrumente)
        pruefen(instrument->FBitmapDatei);
    if (namen.empty())
        return;
    std::string text = "Der Führerstand " + Datei +
                       " nennt Dateien außerhalb des Programmverzeichnisses. Sie werden nicht geladen:";
    for (const std::string& name : namen)
        text += "\n" + name;
    meldung(text, MessageIcon::Warning);
}

// Each element's number is its place in its own vector, counted from 1, which matches the names
// ElementNameKonvertieren produces.
void Fuehrerstand::elementeBenennen() {
    const bool pz80 = zug_ && zug_->Lok().PZBTyp == TPZBTyp::PZ80;
    for (std::size_t i = 0; i < stand_.Melder.size(); ++i) {
        TLeuchte& melder = *stand_.Melder[i];
        melder.Name = "Melder_" + std::to_string(i + 1);
        melder.Hinweis = FunktionsName(melder.FFunktion);
        // The hint table is indexed by offset from LMPZB1000Hz and has one entry for each function
        // up to LMPZBZugartO; an empty entry leaves an empty hint.
        if (pz80 && melder.FFunktion >= LMPZB1000Hz && melder.FFunktion <= LMPZBZugartO) {
            static const char* const pz80Hinweise[] = {"60 (PZ80)", "40 (PZ80)",     "LM (PZ80)",
                                                       "",          "Zugart (PZ80)", "PZB ein (PZ80)"};
            melder.Hinweis = pz80Hinweise[melder.FFunktion - LMPZB1000Hz];
        }
    }
    for (std::size_t i = 0; i < stand_.Instrumente.size(); ++i)
        stand_.Instrumente[i]->Name = "Instrument_" + std::to_string(i + 1);
}

// Rebuilt from scratch: both lists are cleared before links are added, so running it again does
// not duplicate entries.
void Fuehrerstand::ueberdeckungenAufloesen() {
    // Names are matched without regard to case, as the files were written for.
    std::map<std::string, TFuehrerstandElement*> nachName;
    // emplace keeps the first element for a name, so with duplicate names only the earliest in
    // file order is found.
    for (TFuehrerstandElement* element : stand_.Reihenfolge)
        nachName.emplace(PathResolver::foldCase(element->Name), element);
    for (TFuehrerstandElement* element : stand_.Reihenfolge) {
        element->FElementeDavor.clear();
        element->FElementeDahinter.clear();
    }
    for (TFuehrerstandElement* element : stand_.Reihenfolge) {
        for (const std::string& name : element->FUeberdeckendeElemente) {
            const auto gefunden = nachName.find(PathResolver::foldCase(name));
            // Unknown names and an element naming itself add no link.
            if (gefunden == nachName.end() || gefunden->second == element)
                continue;
            element->FElementeDavor.push_back(gefunden->second);
            gefunden->second->FElementeDahinter.push_back(element);
        }
    }
}

// Keeps only the first Fenster3D lamp's rectangle and removes that lamp from the cab, so it is
// neither drawn nor written.
void Fuehrerstand::fenster3DEntnehmen() {
    fenster3DVerh_ = {};
    const auto fenster = std::find_if(stand_.Melder.begin(), stand_.Melder.end(),
                                      [](const auto& m) { return m->FFunktion == FstFunktion::Fenster3D; });
    if (fenster == stand_.Melder.end())
        return;
    TLeuchte* lampe = fenster->get();
    fenster3DVerh_ = {lampe->VerhLeft, lampe->VerhTop, lampe->VerhWidth, lampe->VerhHeight};
    // The 3D window's lamp may already stand in its neighbours' lists: no redraw may reach it once gone.
    const auto ohne = [lampe](std::vector<TFuehrerstandElement*>& liste) {
        liste.erase(std::remove(liste.begin(), liste.end(), lampe), liste.end());
    };
    for (TFuehrerstandElement* element : stand_.Reihenfolge) {
        ohne(element->FElementeDavor);
        ohne(element->FElementeDahinter);
    }
    // Every pointer to the lamp is removed before the erase at the end destroys it.
    ohne(stand_.Reihenfolge);
    stand_.Saetze.erase(lampe);
    stand_.Melder.erase(fenster);
}

// Sets the lamps that do not change while driving: vehicle number, top speed and the train-type
// lamps for the PZB type.
void Fuehrerstand::festeAnzeigen() {
    const TLok& lok = zug_->Lok();
    FunktionAnzeigen(LMTfzNummer, lok.Baureihe + " " + lok.Betriebsnummer, -1);
    FunktionAnzeigen(LMTfzVmax, IntToStr(lok.Vmax) + " km/h", -1);
    const std::int32_t zugart = zug_->Sicherung().PZBZugart;
    const auto zugarten = [&](const char* u, const char* m, const char* o) {
        // A lamp's label doubles as its speed: with PZBZugart 75, the lamp labelled "75" turns on.
        FunktionAnzeigen(LMPZBZugartU, u, zustand(zugart == std::atoi(u)));
        FunktionAnzeigen(LMPZBZugartM, m, zustand(zugart == std::atoi(m)));
        FunktionAnzeigen(LMPZBZugartO, o, zustand(zugart == std::atoi(o)));
    };
    switch (lok.PZBTyp) {
    case TPZBTyp::IndusiH54:
    case TPZBTyp::IndusiI54:
        FunktionAnzeigen(LMPZBZugartU, kNurZustand, 0);
        FunktionAnzeigen(LMPZBZugartM, kNurZustand, 0);
        FunktionAnzeigen(LMPZBZugartO, kNurZustand, 1);
        break;
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::LZB80:
        zugarten("60", "75", "95");
        break;
    case TPZBTyp::PZB90Version16:
        zugarten("55", "70", "85");
        break;
    case TPZBTyp::PZ80:
        FunktionAnzeigen(LMPZBZugartU, "  0", 0);
        // PZBZugart in tens, padded to 2: 80 gives " 8".
        FunktionAnzeigen(LMPZBZugartM, pad(ganz(zugart / 10.0), 2), 0);
        FunktionAnzeigen(LMPZBZugartO, kNurZustand, 1);
        break;
    case TPZBTyp::PZ80R:
        FunktionAnzeigen(LMPZBZugartU, "  0", 0);
        FunktionAnzeigen(LMPZBZugartM, "45", 0);
        FunktionAnzeigen(LMPZBZugartO, kNurZustand, 1);
        break;
    case TPZBTyp::Signum:
        FunktionAnzeigen(LMFahrtrichtungVor, kNurZustand, 0);
        break;
    case TPZBTyp::Ohne:
        break;
    }
    const std::uint8_t stellung = zug_->Bremse1().Bremsstellung;
    FunktionAnzeigen(LMRBremse, kNurZustand,
                     zustand(stellung == kBremsstellungR || stellung == kBremsstellungRMg));
}

// Acts on every lamp carrying the function. A state of -1 leaves the state alone, and kNurZustand
// leaves the text alone. The lamp's draw lock is restored to its entry value at the end.
void Fuehrerstand::FunktionAnzeigen(std::int32_t Funktion, const std::string& Text, std::int32_t Zustand) {
    const bool nurZustand = Text == kNurZustand;
    for (const auto& melder : stand_.Melder) {
        TLeuchte& lampe = *melder;
        if (lampe.FFunktion != Funktion)
            continue;
        const bool gesperrt = lampe.FZeichnenGesperrt;
        // A state change may redraw the lamp and its neighbours.
        if (Zustand != -1) {
            LeuchtenNeueNr(lampe, Zustand);
            if (lampe.BitmapModus())
                lampe.FZeichnenGesperrt = true;
        }
        if (!nurZustand) {
            if (lampe.BitmapModus()) {
                const TWertebereich bereich = FunktionWertebereich(Funktion, zug_ ? &zug_->Lok() : nullptr);
                double x = 0;
                // A text that is no number (blanks, the coded distance) leaves the state as it is.
                if (Zustand == -1 && bereich.Max - bereich.Min > 0 &&
                    TryStrToFloat(Text, x, takt_.Dezimaltrenner)) {
                    // A bitmap lamp shows a number as a position. With range 0..200, FMaxIndex 10
                    // and text "85", that is 85/200*10 = 4.25, which rounds to 4. A step outside
                    // 0..FMaxIndex is ignored.
                    const std::int64_t stufe =
                        Round((x - bereich.Min) / (double(bereich.Max) - bereich.Min) * lampe.FMaxIndex);
                    if (stufe >= 0 && stufe <= lampe.FMaxIndex)
                        LeuchtenNeueNr(lampe, std::int32_t(stufe));
                }
            } else if (Text != lampe.Text()) {
                lampe.setText(Text);
                ++neuGezeichnet_;
            }
        }
        lampe.FZeichnenGesperrt = gesperrt;
    }
}

void Fuehrerstand::nachbarnZeichnen(const std::vector<TFuehrerstandElement*>& nachbarn) {
    for (TFuehrerstandElement* nachbar : nachbarn) {
        nachbar->UeberdecktNeuzeichnen();
        ++neuGezeichnet_;
    }
}

void Fuehrerstand::LeuchtenNeueNr(TLeuchte& lampe, std::int32_t Zustand) {
    // An unchanged state, or one SchaltstellungSetzen refuses, draws nothing.
    if (Zustand == lampe.Schaltstellung() || !lampe.SchaltstellungSetzen(Zustand, false))
        return;
    // Drawing goes behind, then the lamp, then in front, so overlapping elements keep their
    // layering.
    nachbarnZeichnen(lampe.FElementeDahinter);
    lampe.BitmapZeichnen(false);
    ++neuGezeichnet_;
    nachbarnZeichnen(lampe.FElementeDavor);
}

// `Wert` comes in as the needle's current position and goes out as the new one. Returning false,
// or a NaN target, leaves it unchanged. `Hinweis` is set only by the cases that set it.
bool Fuehrerstand::InstrumentWert(std::int32_t Funktion, float& Wert, std::string& Hinweis) const {
    if (!zug_)
        return false;
    const TFuehrerstandsZug& zug = *zug_;
    const TLok& L = zug.Lok();
    const TZugSicherung& sicherung = zug.Sicherung();
    const char trenner = takt_.Dezimaltrenner;
    const auto fest = [&](double x, int stellen) {
        return FloatToStrF(x, FloatFormat::Fixed, 15, stellen, trenner);
    };
    // Inert needles close a share of the gap each frame; the share shrinks as frames get longer. A value
    // that is not a number leaves the needle where it is, an infinite one takes it to the end of any
    // scale: a needle once infinite would never come back.
    const double s = takt_.TraegeZeiger ? std::max(std::min(4.0, takt_.Schrittweite / 6.0), 1.0) : 1.0;
    // With inert needles and Schrittweite 12, s = 2 and half the gap closes per frame.
    // Schrittweite 3 gives s = 1, an immediate jump, and 30 gives s = 4, the cap.
    const auto glatt = [&](double ziel) {
        constexpr double kEnde = std::numeric_limits<float>::max();
        if (std::isnan(ziel))
            return;
        ziel = std::clamp(ziel, -kEnde, kEnde);
        Wert = std::isfinite(Wert) ? float(Wert + (ziel - Wert) / s) : float(ziel);
    };
    // Tractive force minus electric brake force, each scaled by the locomotive's share, in kN.
    const double kraft = (double(zug.Zugkraft()) * zug.LeistungsanteilLok() -
                          double(zug.Bremsen().ElektrischeBremskraft) * zug.ElBremsanteilLok()) /
                         1000;
    // The fraction of the day in hours, folded onto a 12-hour dial: Zeit 0.75 gives 18, then 6.
    double stunden = 24 * (takt_.Zeit - std::floor(takt_.Zeit));
    if (stunden > 12)
        stunden -= 12;
    const auto zeit = [&] { return "Zeit: " + TimeToStr(takt_.Zeit); };
    switch (Funktion) {
    case Geschwindigkeit:
        glatt(anzeigeGeschwindigkeit_);
        Hinweis = "Geschwindigkeit: " + fest(anzeigeGeschwindigkeit_, 0) + " km/h";
        return true;
    case DruckHauptluftleitung:
        glatt(zug.Bremsen().HLLDruck);
        Hinweis = "Druck Hauptluftleitung: " + fest(zug.Bremsen().HLLDruck, 1) + " bar";
        return true;
    case DruckBremszylinder: {
        const double druck = std::max(L.Bremsen.Zusatzbremsdruck, zug.Lokbremsgruppe().Zylinderdruck);
        glatt(druck);
        Hinweis = "Druck Bremszylinder: " + fest(druck, 1) + " bar";
        return true;
    }
    case DruckHauptluftbehaelter:
        glatt(zug.Bremsen().HBLDruck);
        Hinweis = "Druck Hauptluftbehälter: " + fest(zug.Bremsen().HBLDruck, 1) + " bar";
        return true;
    case ZugkraftGesamt:
        glatt(kraft);
        Hinweis = "Zugkraft: " + fest(kraft, 0) + " kN";
        return true;
    case ZugkraftProAchse: {
        const double proAchse = kraft > 0 && L.Achsen > 0 ? kraft / L.Achsen : kraft;
        glatt(proAchse);
        Hinweis = "Zugkraft/Achse: " + fest(proAchse, 0) + " kN";
        return true;
    }
    case Strom: {
        const double strom = double(L.Antrieb.Strom) * zug.LeistungsanteilLok();
        glatt(strom);
        Hinweis = "Strom: " + fest(strom, 0) + " A";
        return true;
    }
    case Spannung:
        glatt(L.Antrieb.Spannung / 1000.0);
        Hinweis = "Spannung: " + fest(L.Antrieb.Spannung / 1000.0, 0) + " kV";
        return true;
    case Motordrehzahl:
        glatt(L.Antrieb.Motordrehzahl);
        Hinweis = "Motordrehzahl: " + fest(L.Antrieb.Motordrehzahl, 0) + " U/min";
        return true;
    case UhrzeitStunde:
        Wert = float(stunden);
        Hinweis = zeit();
        return true;
    case UhrzeitMinute:
        // `Round(x - 0.5)` here acts as floor. At 6.26 hours: 375 minutes minus 6*60 gives 15, and
        // 15/5 = 3, so the minute hand moves in five-minute units like the hour numbers.
        Wert = float((Round(60 * stunden - 0.5) - 60 * Round(stunden - 0.5)) / 5.0);
        Hinweis = zeit();
        return true;
    case UhrzeitSekunde:
        // Whole seconds modulo 60, also divided by 5.
        Wert = float(((Round(3600 * stunden - 0.5) - 3600 * Round(stunden - 0.5)) % 60) / 5.0);
        Hinweis = zeit();
        return true;
    case LZBZielgeschwindigkeit:
        if (!sicherung.LZBAktiv)
            return false;
        glatt(zug.Vorschau().Zielgeschwindigkeit);
        Hinweis = "LZB-Zielgeschw.: " + IntToStr(zug.Vorschau().Zielgeschwindigkeit);
        return true;
    // Shows the AFB set speed when the LZB is off or the AFB button is held; m/s times 3.6 gives
    // km/h.
    case LZBAFBSollgeschwindigkeit:
        glatt(sicherung.LZBAktiv && !AFBSollAnzeigen ? sicherung.LZBSollgeschw * 3.6
                                                     : L.Bedienung.AFBSollgeschwindigkeit * 3.6);
        return true;
    case LZBZielweg: {
        if (!sicherung.LZBAktiv) {
            Wert = 0;
            return true;
        }
        // Distance clamped to 0..LZBVorschau, then to the end distance if one is set. It is mapped
        // piecewise without smoothing: 50 gives 250, 500 gives 1344 and 2000 gives 2933; the
        // pieces meet near 100 and 1000.
        double d = std::min(std::max(0.0, double(zug.Vorschau().Zielentfernung)), double(zug.LZBVorschau()));
        if (sicherung.LZBEndeAbstand > 0)
            d = std::min(d, double(sicherung.LZBEndeAbstand));
        Wert = float(d > 1000 ? 0.533 * d + 1867 : d > 100 ? 2.11 * d + 289 : 5 * d);
        Hinweis = "LZB-Zielweg: " + ganz(d);
        return true;
    }
    case Fahrstufe:
        glatt(L.Antrieb.FahrstufeWirksam);
        Hinweis = "Fahrstufe: " + fest(L.Antrieb.FahrstufeWirksam, 0);
        return true;
    case AFBSollgeschwindigkeit:
        glatt(L.Bedienung.AFBAn ? L.Bedienung.AFBSollgeschwindigkeit * 3.6 : 0.0);
        return true;
    case DruckHilfsluftbehaelter:
        glatt(zug.Lokbremsgruppe().Vorratsdruck);
        return true;
    case LZBSollgeschwindigkeit:
        glatt(sicherung.LZBSollgeschw * 3.6);
        return true;
    default:
        return false;
    }
}

// Needs at least two scale points, since R is the span from the first to the last.
void Fuehrerstand::InstrumentNachfuehren(TRundinstrument& instrument) {
    if (instrument.FSkala.size() < 2)
        return;
    const double R = double(instrument.FSkala.back().Wert) - instrument.FSkala.front().Wert;
    bool geaendert = false;
    std::string hinweis;
    // A step too small to be seen is not taken: the needle waits until a smoothing step shows.
    float v = instrument.Position1;
    // A step too small to show is not taken. With R = 200 and Height 100, the first needle moves
    // only for a change above 200/800 = 0.25. The other needles use Width*3. The hint comes from
    // the first needle only.
    if (InstrumentWert(instrument.FZeigerFunktion1, v, hinweis) &&
        std::fabs((instrument.Position1 - double(v)) / R * instrument.Height * 8) > 1) {
        instrument.SetPosition1(v);
        instrument.Hinweis = hinweis;
        geaendert = true;
    }
    // For the second and third needles, `v` is reset to their own position before each call, since
    // InstrumentWert changes it only on success.
    if (instrument.AnzahlZeiger > 1) {
        v = instrument.Position2;
        if (InstrumentWert(instrument.FZeigerFunktion2, v, hinweis) &&
            std::fabs(instrument.Position2 - double(v)) / R * instrument.Width * 3 > 1) {
            instrument.SetPosition2(v);
            geaendert = true;
        }
    }
    if (instrument.AnzahlZeiger > 2) {
        v = instrument.Position3;
        if (InstrumentWert(instrument.FZeigerFunktion3, v, hinweis) &&
            std::fabs(instrument.Position3 - double(v)) / R * instrument.Width * 3 > 1) {
            instrument.SetPosition3(v);
            geaendert = true;
        }
    }
    // Positions are stored even when the gauge is locked or hidden; only the drawing is skipped.
    if (!geaendert || instrument.FZeichnenGesperrt || !instrument.Sichtbar())
        return;
    instrument.HintergrundZeichnen();
    nachbarnZeichnen(instrument.FElementeDahinter);
    instrument.ZeigerNeuZeichnen();
    ++neuGezeichnet_;
    nachbarnZeichnen(instrument.FElementeDavor);
}

// Gliding shows 0. Slipping shows a jittered reading above the true one, held between 0 and Vmax:
// at 10 m/s that is 12*3.6*2 = 86.4 plus the random offset.
float Fuehrerstand::anzeigeGeschwindigkeitBerechnen() {
    const TFuehrerstandsZug& zug = *zug_;
    const double v = zug.Bewegung().Geschwindigkeit;
    if (zug.Bremsen().Gleiten)
        return 0;
    if (zug.Lok().Antrieb.Schleudern) {
        const double r = zitter_.nextInt(5);
        return float(std::min(std::max(0.0, r + (v + 2) * 3.6 * 2), double(zug.Lok().Vmax)));
    }
    return float(v * 3.6);
}

// BedienungAnzeigen must run before InstrumenteNachfuehren, because it computes
// `anzeigeGeschwindigkeit_`, which the speed needle reads.
void Fuehrerstand::Bild(const Fuehrerstandstakt& takt) {
    if (!zug_)
        return;
    takt_ = takt;
    for (const auto& instrument : stand_.Instrumente)
        instrument->Dezimaltrenner = takt.Dezimaltrenner;
    BedienungAnzeigen();
    InstrumenteNachfuehren();
    SicherungAnzeigen();
}

void Fuehrerstand::InstrumenteNachfuehren() {
    for (const auto& instrument : stand_.Instrumente)
        InstrumentNachfuehren(*instrument);
}

// Six states from the vigilance button and the 1000 Hz lamp, in the order the Signum switch's
// positions count them.
std::int32_t Fuehrerstand::signumSchalter() const {
    const TZugSicherung& s = zug_->Sicherung();
    const bool W = s.PZBWachsamGedrueckt;
    const bool A = s.PZB1000HzMelder;
    // While 1000 Hz influence is active, in the dark blink phase only the button's own state
    // shows.
    if (s.PZB1000HzBeeinflusst && !takt_.Blinktakt)
        return zustand(W);
    if (s.PZB500HzMelder)
        return W ? 5 : 4;
    return W && A ? 3 : W ? 1 : A ? 2 : 0;
}

void Fuehrerstand::BedienungAnzeigen() {
    if (!zug_)
        return;
    const TFuehrerstandsZug& zug = *zug_;
    const TLok& L = zug.Lok();
    const TLokBedienung& b = L.Bedienung;
    const TLokAntrieb& a = L.Antrieb;
    const TZugSicherung& s = zug.Sicherung();
    const auto fest = [&](double x) {
        return FloatToStrF(x, FloatFormat::Fixed, 7, 1, takt_.Dezimaltrenner);
    };
    anzeigeGeschwindigkeit_ = anzeigeGeschwindigkeitBerechnen();

    std::int32_t stufe = b.Fahrstufe;
    // The combined lever puts brake steps below the notches on one index. With 5 brake steps,
    // brake step 2 gives 3, and notch 4 with no braking gives 9.
    if (L.FahrschalterTyp == TFahrschalterTyp::Kombihebel)
        stufe = b.EBremsStufe == 0 ? b.Fahrstufe + L.EBremsStufen : L.EBremsStufen - b.EBremsStufe;
    FunktionAnzeigen(SchalterFahrstufen, FahrschalterText(L), stufe);
    FunktionAnzeigen(SchalterDynBremse, IntToStr(b.EBremsStufe), b.EBremsStufe);
    std::string afb = "  0";
    // Diesel-mechanical drives show the AFB step itself; others show its share of Vmax, so step 3
    // of 10 at Vmax 160 gives 48.
    if (L.AFBStufen > 0)
        afb = L.Antriebsart == TAntriebsart::Dieselmechanisch
                  ? IntToStr(b.AFBStufe)
                  : ganz(double(b.AFBStufe) / L.AFBStufen * L.Vmax);
    FunktionAnzeigen(SchalterAFBGeschwindigkeit, pad(afb, 3), b.AFBStufe);
    FunktionAnzeigen(SchalterFuehrerbremsventil, L.Fuehrerbremsventil.StellungsName(),
                     L.Fuehrerbremsventil.AnzeigeIndex());
    FunktionAnzeigen(SchalterZusatzbremse, L.Zusatzbremsventil.StellungsName(),
                     L.Zusatzbremsventil.AnzeigeIndex());
    static const char* const richtungen[] = {"Vor", "-", "Zurück"};
    // Directions above 2 show "-", but the raw value still goes to the lamp as its state.
    FunktionAnzeigen(SchalterFahrtrichtung, b.Fahrtrichtung <= 2 ? richtungen[b.Fahrtrichtung] : "-",
                     b.Fahrtrichtung);
    FunktionAnzeigen(LMHauptschalter, kNurZustand, zustand(b.Hauptschalter));
    FunktionAnzeigen(
        LMGetriebe, kNurZustand,
        zustand(a.FahrstufeWirksam > 0 && L.Fuellstufe - a.FahrstufeWirksam > 0.05 && !a.Schleudern));
    FunktionAnzeigen(LMMgBremse, kNurZustand, zustand(zug.Bremsen().MgBremseAn));
    FunktionAnzeigen(LMHBremse, kNurZustand, zustand(zug.Bremsen().ElektrischeBremskraft != 0));
    const std::uint8_t stellung = zug.Bremse1().Bremsstellung;
    // 13.888... m/s is 50 km/h.
    FunktionAnzeigen(LMHochabbremsung, kNurZustand,
                     zustand((stellung == kBremsstellungR || stellung == kBremsstellungRMg) &&
                             L.Klotzbremse && zug.Bewegung().Geschwindigkeit > 13.88888888888889 &&
                             L.ZusatzbremsdruckMax > 5));
    FunktionAnzeigen(SchalterAFBEinAus, kNurZustand, zustand(b.AFBAn));
    FunktionAnzeigen(SchalterMgBremse, kNurZustand, zustand(b.MgBremseManuell));
    if (L.PZBTyp == TPZBTyp::Signum)
        FunktionAnzeigen(SchalterSignum, kNurZustand, signumSchalter());
    else
        FunktionAnzeigen(SchalterPZBWachsam, kNurZustand, zustand(s.PZBWachsamGedrueckt));
    FunktionAnzeigen(SchalterPZBFrei, kNurZustand, zustand(s.PZBFreiGedrueckt));
    FunktionAnzeigen(SchalterPZBBefehl, kNurZustand, zustand(s.PZBBefehlGedrueckt));
    FunktionAnzeigen(SchalterSifa, kNurZustand, zustand(s.SifaGedrueckt));
    FunktionAnzeigen(SchalterHauptschalter, kNurZustand, zustand(b.Hauptschalter));
    FunktionAnzeigen(SchalterMotorEinAus, kNurZustand, zustand(a.DieselmotorAn));
    FunktionAnzeigen(SchalterPfeife, kNurZustand, zustand(b.Pfeife));
    FunktionAnzeigen(SchalterSanden, kNurZustand, zustand(b.Sanden));
    const TTuerzustand tuer = zug.Halt().Tuerzustand;
    // The door lamp stays dark for trains without doors or with TB0. It blinks while the doors are
    // closing and is steady when they are open or a close is requested.
    const bool tuerLampe = zug.TuerSystem() != TTuerSystem::Ohne && zug.TuerSystem() != TTuerSystem::TB0 &&
                           (tuer == TTuerzustand::Offen || tuer == TTuerzustand::SchliessenAngefordert ||
                            (tuer == TTuerzustand::Schliessend && takt_.Blinktakt));
    FunktionAnzeigen(LMTueren, kNurZustand, zustand(tuerLampe));
    FunktionAnzeigen(SchalterTueren, kNurZustand, zustand(zug.Halt().TuerFreigabe));
    FunktionAnzeigen(SchalterGlocke, kNurZustand, zustand(b.Glocke));
    FunktionAnzeigen(SchalterSchleuderschutzbremse, kNurZustand, zustand(b.SchleuderschutzbremseAktiv));
    FunktionAnzeigen(LMDrehzahlverstellung, kNurZustand, zustand(a.FahrstufeWirksamGanz != b.FahrstufeSoll));
    FunktionAnzeigen(SchalterLuefter, kNurZustand, zustand(b.Luefter));
    FunktionAnzeigen(LMFahrtrichtungVor, kNurZustand, zustand(b.Fahrtrichtung == 0));
    FunktionAnzeigen(LMFahrtrichtungZurueck, kNurZustand, zustand(b.Fahrtrichtung == 2));

    const TFahrzeugBremse& gruppe = zug.Lokbremsgruppe();
    const double kraft = (double(zug.Zugkraft()) * zug.LeistungsanteilLok() -
                          double(zug.Bremsen().ElektrischeBremskraft) * zug.ElBremsanteilLok()) /
                         1000;
    FunktionAnzeigen(Geschwindigkeit, pad(ganz(anzeigeGeschwindigkeit_), 3), -1);
    FunktionAnzeigen(DruckHauptluftleitung, pad(fest(zug.Bremsen().HLLDruck), 4), -1);
    FunktionAnzeigen(DruckBremszylinder, pad(fest(gruppe.Zylinderdruck), 4), -1);
    FunktionAnzeigen(DruckHauptluftbehaelter, pad(fest(zug.Bremsen().HBLDruck), 4), -1);
    FunktionAnzeigen(ZugkraftGesamt, pad(ganz(kraft), 3), -1);
    FunktionAnzeigen(ZugkraftProAchse, pad(ganz(kraft > 0 && L.Achsen > 0 ? kraft / L.Achsen : kraft), 3),
                     -1);
    FunktionAnzeigen(Strom, pad(ganz(double(a.Strom) * zug.LeistungsanteilLok()), 3), -1);
    // Padded to the width of the rated voltage: a rated 15000 pads to 5 characters.
    FunktionAnzeigen(Spannung, pad(IntToStr(a.Spannung), IntToStr(L.Nennspannung).size()), -1);
    FunktionAnzeigen(Motordrehzahl, pad(ganz(a.Motordrehzahl), 4), -1);
    FunktionAnzeigen(LZBAFBSollgeschwindigkeit,
                     pad(ganz(s.LZBAktiv ? s.LZBSollgeschw * 3.6 : b.AFBSollgeschwindigkeit * 3.6), 3), -1);
    FunktionAnzeigen(AFBSollgeschwindigkeit, pad(b.AFBAn ? ganz(b.AFBSollgeschwindigkeit * 3.6) : "0", 3),
                     -1);
    FunktionAnzeigen(LZBSollgeschwindigkeit, pad(ganz(s.LZBSollgeschw * 3.6), 3), -1);
    FunktionAnzeigen(
        FreierBlock,
        AnzeigeText(zug.Fahrweg().ZielBlockname) + ", Gleis: " + AnzeigeText(zug.Fahrweg().ZielGleis), -1);
    FunktionAnzeigen(DruckHilfsluftbehaelter, pad(fest(gruppe.Vorratsdruck), 4), -1);
}

// The type comparisons use `pzbTyp`'s numbers. Later calls for the same lamp in this method
// override earlier ones in the same frame; each change still redraws, so the LZB block can turn
// off lamps set above.
void Fuehrerstand::SicherungAnzeigen() {
    if (!zug_)
        return;
    const TFuehrerstandsZug& zug = *zug_;
    const TLok& L = zug.Lok();
    const TZugSicherung& s = zug.Sicherung();
    const std::int32_t T = pzbTyp(L);
    const bool blink = takt_.Blinktakt;
    const bool ZB = zug.Betriebsende().ZwangsbremsungAktiv &&
                    zug.Betriebsende().ZwangsbremsungArt == TZwangsbremsungArt::Zugbeeinflussung;
    const bool zub = L.ZUBTyp == TZUBTyp::ZUB122;
    const bool pzb90 = T == 5 || T == 6 || T == 8;
    const bool lzbOhne = T == 9 && !s.LZBAktiv;
    const auto lampe = [&](std::int32_t funktion, bool an) {
        FunktionAnzeigen(funktion, kNurZustand, zustand(an));
    };

    // While a PZB braking is recognised, the 1000 Hz lamp blinks, and the LZB B and GNT B lamps go
    // dark in the lit phase.
    if (s.PZBBremsungErkannt) {
        lampe(LMPZB1000Hz, blink);
        if (blink) {
            if (T == 9)
                lampe(LMLZBB, false);
            if (zub)
                lampe(LMGNTB, false);
        }
    } else {
        if ((T >= 1 && T <= 4) || lzbOhne)
            lampe(LMPZB1000Hz, s.PZB1000HzMelder);
        else if (pzb90)
            lampe(LMPZB1000Hz, ZB || s.Ueberwachungsbremsung
                                   ? blink
                                   : s.PZB1000HzMelder && !s.PZB500HzMelder && s.PZBMelderBis == 0);
        lampe(LMLZBB, T == 9);
        lampe(LMGNTB, zub);
        if (T == 7) {
            lampe(LMPZB1000Hz, s.PZB1000HzMelder && !s.PZB500HzMelder && (blink || !s.PZB1000HzBeeinflusst));
            lampe(LMPZBZugartO, !ZB);
        }
    }
    // For these two types the lower train-type lamp shows the current speed in km/h as text.
    if (T == 7 || T == 8)
        FunktionAnzeigen(LMPZBZugartU, pad(ganz(3.6 * zug.Bewegung().Geschwindigkeit), 3), -1);
    if (T == 1 || T == 2)
        lampe(LMPZBZugartO, !(ZB || s.PZBBremsungErkannt));
    if (T == 3 || T == 4 || lzbOhne) {
        if (ZB || s.PZBBremsungErkannt) {
            lampe(LMPZBZugartO, false);
            lampe(LMPZBZugartM, false);
            lampe(LMPZBZugartU, false);
        } else {
            if (s.PZBZugart == 60)
                lampe(LMPZBZugartU, true);
            if (s.PZBZugart == 75)
                lampe(LMPZBZugartM, true);
            if (s.PZBZugart == 95)
                lampe(LMPZBZugartO, true);
        }
    }
    if (T == 9)
        lampe(LMLZBS, ZB);
    // An active LZB turns off every PZB train-type lamp and the 500 Hz and command lamps, and the
    // 1000 Hz lamp unless a braking is recognised.
    if (s.LZBAktiv) {
        lampe(LMPZBZugartO, false);
        lampe(LMPZBZugartM, false);
        lampe(LMPZBZugartU, false);
        if (!s.PZBBremsungErkannt)
            lampe(LMPZB1000Hz, false);
        lampe(LMPZB500Hz, false);
        lampe(LMPZBBefehl, false);
        double d = std::min(std::max(0.0, double(zug.Vorschau().Zielentfernung)), double(zug.LZBVorschau()));
        FunktionAnzeigen(LMLZBZielwegAb0, d == 0 ? "    " : pad(ganz(d), 4), -1);
        if (s.LZBEndeAbstand > 0)
            d = std::min(d, double(s.LZBEndeAbstand));
        std::string zielweg = "  ";
        // At d = 5300: 5300/200 - 0.5 = 26, times 2 gives "52"; '5' stays and '2' is lowered by
        // 16.
        if (d > 4000) {
            // The cab font shows the tenths of a kilometre as a lowered digit: its code 16 lower, 0 a star.
            zielweg = pad(IntToStr(Round(d / 200 - 0.5) * 2), 2);
            char& zehntel = zielweg[1];
            zehntel = zehntel == '0' ? '*' : char(zehntel - 16);
        }
        FunktionAnzeigen(LZBZielweg, zielweg, -1);
        // A negative LZB target speed means none is given, so the allowed speed is shown.
        std::int32_t g =
            std::min(zug.Vorschau().LZBZielgeschwindigkeit, zug.Bewegung().ErlaubteGeschwindigkeit);
        if (g < 0)
            g = zug.Bewegung().ErlaubteGeschwindigkeit;
        const bool warnung = zug.Vorschau().LZBBremsWarnung || zug.Vorschau().LZBVorWarnung;
        lampe(LMLZBG, s.Ueberwachungswarnung ? blink : warnung);
        FunktionAnzeigen(LZBZielgeschwindigkeit, pad(IntToStr(g), 3), -1);
        // The end lamp lights within 1700 of the LZB end and blinks while the acknowledgement
        // period runs.
        lampe(LMLZBEnde,
              s.LZBEndeAbstand > 0 && s.LZBEndeAbstand < 1700 && (s.LZBEndeQuittierFrist > 0 ? blink : true));
    } else {
        lampe(LMLZBEnde, false);
        lampe(LMLZBG, false);
        FunktionAnzeigen(LZBZielweg, "", -1);
        FunktionAnzeigen(LMLZBZielwegAb0, "", -1);
        FunktionAnzeigen(LZBZielgeschwindigkeit, "", -1);
    }
    lampe(LMLZBUe, s.LZBAktiv);
    lampe(LMGNTUe, s.ZUBAktiv);
    if (T == 4 || lzbOhne)
        lampe(LMPZB500Hz, s.PZB500HzMelder);
    else if (pzb90)
        lampe(LMPZB500Hz, ZB || s.Ueberwachungsbremsung ? blink : s.PZB500HzMelder);
    else if (T == 7)
        lampe(LMPZB500Hz, (s.PZB500HzMelder && blink) || s.PZBBefehlGedrueckt);
    lampe(LMPZBBefehl, s.PZBBefehlMelder);
    if (s.ZUBAktiv) {
        const bool warnung = zug.Vorschau().LZBBremsWarnung || zug.Vorschau().LZBVorWarnung;
        lampe(LMGNTG,
              warnung && (zug.Bewegung().ErlaubteGeschwindigkeit / 3.6 - 0.1 <= s.LZBSollgeschw || blink));
        lampe(LMGNTS, !ZB && s.Ueberwachungsbremsung && blink);
    } else {
        lampe(LMGNTG, false);
        lampe(LMGNTS, false);
    }
    lampe(LMSifa, s.SifaLicht);
    lampe(LMSchleudern, L.Antrieb.Schleudern);
    lampe(SchalterSanden, L.Bedienung.Sanden);
    lampe(LMGleiten, zug.Bremsen().Gleiten);
    FunktionAnzeigen(LMUhrzeitDigital, takt_.Uhrzeittext, -1);
    std::string stufe = IntToStr(L.Antrieb.FahrstufeWirksamGanz);
    if (stufe.size() < 2)
        stufe.insert(0, 2 - stufe.size(), '0');
    FunktionAnzeigen(Fahrstufe, stufe, -1);
}

// Hides every element and gives the 3D window the whole area; FuehrerstandAnordnen then only
// resizes it until FuehrerstandEinblenden.
void Fuehrerstand::StreckenblickAnordnen(int Breite, int Hoehe) {
    for (TFuehrerstandElement* element : stand_.Reihenfolge)
        element->Verbergen();
    fenster3D_ = {0, 0, Breite, Hoehe};
    streckenblick_ = true;
}

// The 3D window scales all four values by the width: with Breite 1000, a Top of 0.1 gives 100. In
// edit mode the ratios are first taken from the window lamp, so moving the lamp moves the window.
void Fuehrerstand::FuehrerstandAnordnen(int Breite, int Hoehe) {
    if (streckenblick_) {
        fenster3D_ = {0, 0, Breite, Hoehe};
        return;
    }
    for (TFuehrerstandElement* element : stand_.Reihenfolge)
        element->Anordnen(Breite);
    if (const TLeuchte* m = fenster3DMelder_)
        fenster3DVerh_ = {m->VerhLeft, m->VerhTop, m->VerhWidth, m->VerhHeight};
    // `Hoehe` plays no part outside the track view.
    const auto px = [Breite](float verh) { return int(Round(double(Breite) * verh)); };
    fenster3D_ = {px(fenster3DVerh_.Left), px(fenster3DVerh_.Top), px(fenster3DVerh_.Width),
                  px(fenster3DVerh_.Height)};
}

// Clears the track view before arranging, so the panel layout is computed, then unlocks every
// element for drawing.
void Fuehrerstand::FuehrerstandEinblenden(int Breite, int Hoehe) {
    streckenblick_ = false;
    FuehrerstandAnordnen(Breite, Hoehe);
    for (TFuehrerstandElement* element : stand_.Reihenfolge)
        element->FZeichnenGesperrt = false;
}

// Paints in file order, so later elements cover earlier ones; each paint counts once.
void Fuehrerstand::AllesZeichnen() {
    for (TFuehrerstandElement* element : stand_.Reihenfolge) {
        element->Paint();
        ++neuGezeichnet_;
    }
}

} // namespace tavo

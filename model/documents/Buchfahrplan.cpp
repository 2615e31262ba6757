/*
 * Builds a train's Buchfahrplan table from the route. First, a depth-first path search (Wegsuche)
 * from the start element to each timetable station's main signal links the elements through
 * AktNachfolger and Vorgaenger, adding turnarounds where a row demands one. Then Zeilenbau walks
 * that linked chain once, turning speed changes, operating points, train-protection marks and
 * kilometre jumps into rows, with a plain and a supplemented speed column. BuchfahrplanVerdichten
 * then merges and drops redundant rows. The search must run before the walk, because the walk
 * reads only AktNachfolger. Only the last element's link is reset afterwards.
 */
#include "model/documents/Buchfahrplan.h"

#include "model/common/Programmordner.h"
#include "model/common/Schleifenwaechter.h"
#include "model/common/StrdOperationen.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/Signal.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "platform/Conversions.h"
#include "platform/DateTime.h"
#include "platform/UserDialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace tavo {

namespace {

// Speeds are shown capped at this value in both columns.
constexpr std::int32_t kHoechsteAnzeige = 160; // km/h
constexpr float kAnstiegVorschau = 600;        // m
constexpr float kNeigungsweg = 1000;           // m
constexpr float kKilometersprung = 160;        // m
// A route file could make the path search run for ever or for very long; it gives up after this many
// elements looked at.
constexpr std::size_t kHoechsteSuchelemente = 200000;

std::string kmText(double meter) {
    // Metres to kilometres with one decimal and a comma, for example 12345 → "12,3".
    return FloatToStrF(meter / 1000, FloatFormat::Fixed, 15, 1, ',');
}
std::string zeitText(TDateTime t) {
    return FormatDateTime("h.nn", t);
}

bool istDrehung(const TFahrplanEintrag& zeile) {
    // A row turns the train when its first action has kind 1 or 2.
    return zeile.Aktionen && !zeile.Aktionen->empty() &&
           ((*zeile.Aktionen)[0].Art == 1 || (*zeile.Aktionen)[0].Art == 2);
}

// The depth-first search for the main signal of a station and track. The elements on the way are kept,
// so that a circle of the track is not walked round again, and the whole search is bounded.
class Wegsuche {
public:
    // `zweiteSpalten` refers to the timetable's flag, which the search sets when the path crosses
    // a ZUB start and the locomotive has ZUB.
    Wegsuche(std::int32_t suchtiefe, bool zubLok, bool& zweiteSpalten)
        : suchtiefe_(suchtiefe), zubLok_(zubLok), zweiteSpalten_(zweiteSpalten) {}

    // From the successors of `von`; the element reached, or none.
    TStrElement* start(TStrElement& von, const std::string& bahnhof, const std::string& gleis) {
        // `von` itself is not tested as a target; only its successors are searched, in the order
        // 1, 2, 3.
        for (TStrElement* n : {von.Nachfolger1, von.Nachfolger2, von.Nachfolger3}) {
            if (!n)
                continue;
            if (TStrElement* ziel = suchen(*n, bahnhof, gleis, 0)) {
                verbinden(von, *n);
                return ziel;
            }
        }
        return nullptr;
    }

private:
    TStrElement* suchen(TStrElement& e, const std::string& bahnhof, const std::string& gleis,
                        std::int32_t tiefe) {
        // The total count bounds the whole search. The path set only blocks elements on the
        // current branch, so an element can be reached again through another branch.
        if (++besucht_ > kHoechsteSuchelemente || !aufDemWeg_.insert(&e).second)
            return nullptr;
        TStrElement* ziel = nullptr;
        if (e.HatHauptsignal()) {
            const TKombiSignal& s = *e.KombiSignal;
            if (s.Blockname == bahnhof && (gleis.empty() || s.Gleis == gleis)) {
                ziel = &e;
                if (zubLok_ && e.Ereignis == ereignis::ZUBAnfang)
                    zweiteSpalten_ = true;
            } else {
                // Depth counts main signals of other stations passed. Once it exceeds suchtiefe,
                // this branch is not followed further.
                ++tiefe;
            }
        }
        if (!ziel && tiefe <= suchtiefe_) {
            for (TStrElement* n : {e.Nachfolger1, e.Nachfolger2, e.Nachfolger3}) {
                if (!n)
                    continue;
                // On success each caller links itself to the child that led to the target, so the
                // whole path gets linked as the recursion unwinds.
                if ((ziel = suchen(*n, bahnhof, gleis, tiefe))) {
                    verbinden(e, *n);
                    break;
                }
            }
        }
        // Removed on the way back, so that other branches may pass through this element.
        aufDemWeg_.erase(&e);
        return ziel;
    }

    void verbinden(TStrElement& e, TStrElement& n) {
        e.AktNachfolger = &n;
        n.Vorgaenger = &e;
        if (zubLok_ && e.Ereignis == ereignis::ZUBAnfang)
            zweiteSpalten_ = true;
    }

    std::int32_t suchtiefe_;
    bool zubLok_;
    bool& zweiteSpalten_;
    std::size_t besucht_ = 0;
    std::unordered_set<const TStrElement*> aufDemWeg_;
};

// The walk over the path that turns each element into rows.
class Zeilenbau {
public:
    Zeilenbau(TZug& zug, TStrElement& start, TBuchfahrplan& bfp) : zug_(zug), bfp_(bfp) {
        // Dereferences Lok without a check, so the train passed in must have one.
        zubLok_ = zug.Lok->ZUBTyp != TZUBTyp::Ohne;
        // The first row carries the starting speed in both columns; these values are the baselines
        // against which changes are detected.
        const std::int32_t s = std::min(start.Vmax, zug.Vmax);
        TBuchFplEintrag erste;
        erste.Geschw = IntToStr(std::min(kHoechsteAnzeige, s));
        erste.GeschwLZB = erste.Geschw;
        bfp_.Zeilen.push_back(erste);
        letzte2_ = s;
        letzte2b_ = s;
        hoechste_ = start.Vmax;
    }

    void element(TStrElement& E, TStrElement& N) {
        // A ZUB supplement stays in force until it is cancelled or the ZUB section ends; it
        // affects only the second column.
        if (ereignis::ZUBZuschlag.enthaelt(E.Ereignis))
            zuschlag_ = ereignis::zubZuschlag(E.Ereignis);
        else if (E.Ereignis == ereignis::ZUBZuschlagAufheben || E.Ereignis == ereignis::ZUBEnde)
            zuschlag_ = 0;

        const double g = neigung(E);
        // A gradient over 1% raises the level to 1 unless it is already 2; over 2.5% sets 2. For
        // example, 15 m of rise over 1000 m gives 0.015, which is level 1. The level persists
        // until a station resets it.
        if (std::abs(g) > 0.01 && stufe_ < 2)
            stufe_ = 1;
        if (std::abs(g) > 0.025)
            stufe_ = 2;

        const std::int32_t v2 = geschwAenderung(E, 0, letzte2_);
        const std::int32_t v2b = geschwAenderung(E, zuschlag_, letzte2b_);

        enum class Art { Keine, Station, Marke } art = Art::Keine;
        std::string marke;
        // On one element, later marks overwrite earlier ones. A main signal with an LZB end ahead
        // thus replaces an LZB start mark, and a ZUB end wins over all.
        if (E.Ereignis == ereignis::Ortsangabe || E.Ereignis == ereignis::BahnhofAnfang)
            art = Art::Station;
        if (E.Ereignis == ereignis::LZBAnfang) {
            marke = lzb_ ? "@@LZB" : "@@LZB-Anfang";
            lzb_ = true;
        }
        if (E.Ereignis == ereignis::ZUBAnfang && !lzb_ && zubLok_) {
            marke = "@@GNT-Anfang";
            gnt_ = true;
        }
        if (E.HatHauptsignal() && lzbEndeVoraus(N)) {
            marke = "@@LZB-Ende";
            lzb_ = false;
        }
        if (E.Ereignis == ereignis::ZUBEnde && zubLok_) {
            marke = "@@GNT-Ende";
            gnt_ = false;
        }
        if (!marke.empty())
            art = Art::Marke;

        // The kilometre at the element's far end, taking the counting direction into account.
        const double kmEnde = (E.KmSteigend ? 1.0 : -1.0) * E.Laenge + E.Km;
        if (v2 >= 0 || v2b >= 0 || art != Art::Keine) {
            TBuchFplEintrag R;
            R.NeigungsStufe = stufe_;
            TBuchFplEintrag P;
            P.NeigungsStufe = stufe_;
            // R holds position and name, while P carries the new speed and goes in the row after
            // R.
            if (v2 >= 0) {
                R.Lage = kmText(N.Km);
                P.Geschw = IntToStr(v2);
                letzte2_ = v2;
                hoechste_ = std::max(hoechste_, E.Vmax);
            }
            if (v2b >= 0) {
                R.LageLZB = kmText(N.Km);
                P.GeschwLZB = IntToStr(v2b);
                letzte2b_ = v2b;
                if (zubLok_)
                    hoechste_ = std::max(hoechste_, E.Vmax + zuschlag_);
            }
            if (art == Art::Station) {
                R.Name = E.Betriebsstelle;
                if (R.Name.empty()) {
                    std::string gleis;
                    // Without an operating point name, the row is named after the next main
                    // signal's block.
                    NaechstesHauptsignalName(E, gleis, R.Name);
                }
                stufe_ = 0;
            } else if (art == Art::Marke) {
                R.Name = marke;
            }
            if (art != Art::Keine) {
                R.LageBst = kmText(kmEnde);
                bfp_.Stationsnamen.push_back(R.Name);
            }
            // The timetable is matched against the name before zeileKuerzen strips its '@'
            // suffixes.
            const std::string name = R.Name;
            zeileKuerzen(R);
            zeitenEintragen(R, name);
            bfp_.Zeilen.push_back(R);
            if (v2 >= 0 || v2b >= 0)
                bfp_.Zeilen.push_back(P);
        }

        // A jump of more than 160 m between this element's end and the next one's start adds a
        // pair of rows showing both kilometres.
        if (std::abs(kmEnde - N.Km) > kKilometersprung) {
            TBuchFplEintrag vor;
            vor.LageBst = kmText(kmEnde);
            TBuchFplEintrag nach;
            nach.LageBst = kmText(N.Km);
            nach.AbfahrtText = "@@";
            nach.NeigungsStufe = stufe_;
            bfp_.Zeilen.push_back(vor);
            bfp_.Zeilen.push_back(nach);
        }
    }

    std::int32_t hoechste() const { return hoechste_; }

private:
    // The speed to show from E on in a column whose element limits are raised by `zuschlag`, or -1 when
    // the column does not change. A rise counts only as far as the next 600 m allow it.
    std::int32_t geschwAenderung(TStrElement& E, std::int32_t zuschlag, std::int32_t letzte) const {
        // For example, with `letzte` 80 and E allowing 120, but an element 400 m on allowing 100,
        // the result is 100. If that element allowed 80, the result would be -1 and no change
        // would be shown yet.
        const std::int32_t v = std::min(kHoechsteAnzeige, std::min(E.Vmax + zuschlag, zug_.Vmax));
        if (v == letzte)
            return -1;
        if (v < letzte)
            return v;
        std::int32_t f = v;
        float weg = 0;
        Schleifenwaechter<TStrElement> waechter;
        // Elements starting less than 600 m from E's start count, including E; loops end at an
        // element met twice.
        for (const TStrElement* x = &E; x && weg < kAnstiegVorschau && !waechter.schonBesucht(x);
             x = x->AktNachfolger) {
            f = std::min(kHoechsteAnzeige, std::min({f, x->Vmax + zuschlag, zug_.Vmax}));
            weg += x->Laenge;
        }
        return f > letzte ? std::min(f, v) : -1;
    }

    static double neigung(TStrElement& E) {
        float weg = 0;
        const TStrElement* letztes = &E;
        Schleifenwaechter<TStrElement> waechter;
        for (const TStrElement* x = &E; x && weg < kNeigungsweg && !waechter.schonBesucht(x);
             x = x->AktNachfolger) {
            weg += x->Laenge;
            letztes = x;
        }
        // The height change from E's start to the end of the last element counted, divided by the
        // distance covered. That distance may pass 1000 m, since the last element is added whole.
        return weg > 0 ? (double(letztes->Ende.z) - E.Anfang.z) / weg : 0;
    }

    // An LZB end from N on, up to and including the next main signal.
    static bool lzbEndeVoraus(TStrElement& N) {
        Schleifenwaechter<TStrElement> waechter;
        for (const TStrElement* x = &N; x && !waechter.schonBesucht(x); x = x->AktNachfolger) {
            // An LZB end on the signal's own element still counts, because it is tested before the
            // signal.
            if (x->Ereignis == ereignis::LZBEnde)
                return true;
            if (x->HatHauptsignal())
                return false;
        }
        return false;
    }

    static void zeileKuerzen(TBuchFplEintrag& R) {
        std::string& n = R.Name;
        // A name ending in "@@" loses it, and its operating-point kilometre moves into both
        // position columns. For example, "Nordhafen@@" becomes "Nordhafen".
        if (n.size() >= 2 && n.ends_with("@@")) {
            R.Lage = R.LageBst;
            R.LageLZB = R.LageBst;
            n.resize(n.size() - 2);
            R.LageBst.clear();
        } else if (!n.empty() && n.back() == '@' && n.find('@') == n.size() - 1) {
            n.pop_back();
            R.LageBst.clear();
        }
    }

    void zeitenEintragen(TBuchFplEintrag& R, const std::string& name) {
        const std::vector<TFahrplanEintrag>& fahrplan = zug_.Fahrplan;
        std::size_t gefunden = fahrplan.size();
        // The search starts after the last matched row, so timetable rows are matched in order and
        // each at most once; a name not found leaves the position unchanged.
        for (std::size_t i = aktuelleZeile_; i < fahrplan.size(); ++i) {
            if (fahrplan[i].Bahnhof == name) {
                gefunden = i;
                break;
            }
        }
        if (gefunden == fahrplan.size())
            return;
        const TFahrplanEintrag& zeile = fahrplan[gefunden];
        if (zeile.Ankunft != 0)
            R.AnkunftText = zeitText(zeile.Ankunft);
        // The last timetable row gets no departure time.
        if (gefunden + 1 < fahrplan.size())
            R.AbfahrtText = zeitText(zeile.Abfahrt);
        if (istDrehung(zeile))
            R.Name += "##DREHUNG##";
        aktuelleZeile_ = gefunden + 1;
    }

    TZug& zug_;
    TBuchfahrplan& bfp_;
    bool zubLok_ = false;
    bool lzb_ = false;
    bool gnt_ = false;
    std::int32_t zuschlag_ = 0;
    std::int32_t letzte2_ = 0;
    std::int32_t letzte2b_ = 0;
    std::int32_t hoechste_ = 0;
    std::int32_t stufe_ = 0;
    std::size_t aktuelleZeile_ = 0;
};

std::string ohneStriche(std::string text) {
    std::replace(text.begin(), text.end(), '|', ' ');
    return text;
}

} // namespace

void BuchfahrplanVerdichten(std::vector<TBuchFplEintrag>& zeilen, bool zs) {
    // Each group of rows up to an operating point shows the steepest gradient of the group.
    std::size_t gruppenanfang = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        // A group ends at each row that has both a name and an operating-point kilometre. Rows
        // after the last such row keep their own levels.
        if (zeilen[i].Name.empty() || zeilen[i].LageBst.empty())
            continue;
        std::int32_t stufe = 0;
        for (std::size_t j = gruppenanfang; j <= i; ++j)
            stufe = std::max(stufe, zeilen[j].NeigungsStufe);
        for (std::size_t j = gruppenanfang; j <= i; ++j)
            zeilen[j].NeigungsStufe = stufe;
        gruppenanfang = i + 1;
    }

    std::size_t i = 1;
    // After an erase, i stays put, so the merged row B is compared with the next row as well.
    while (i < zeilen.size()) {
        TBuchFplEintrag& B = zeilen[i - 1];
        TBuchFplEintrag& C = zeilen[i];
        const bool cOhneGeschwLZB = !zs || C.GeschwLZB.empty();
        // Case 1: C has no positions or speeds, and B has no position, name or operating point.
        // C's name, kilometre and times move up into B.
        if (C.Lage.empty() && C.LageLZB.empty() && C.Geschw.empty() && cOhneGeschwLZB && B.Lage.empty() &&
            B.Name.empty() && B.LageBst.empty() && (!zs || B.LageLZB.empty())) {
            B.Lage = C.Lage;
            B.LageLZB = C.LageLZB;
            B.Name = C.Name;
            B.LageBst = C.LageBst;
            B.AnkunftText = C.AnkunftText;
            B.AbfahrtText = C.AbfahrtText;
            B.NeigungsStufe = std::max(B.NeigungsStufe, C.NeigungsStufe);
        } else if (B.LageLZB == C.LageLZB && B.Lage == C.Lage && C.GeschwLZB.empty() && C.Geschw.empty() &&
                   C.Name.empty() && C.LageBst.empty()) {
        } else if (B.LageBst == C.LageLZB && B.LageBst == C.Lage && C.Geschw.empty() && C.Name.empty() &&
                   C.LageBst.empty() && cOhneGeschwLZB) {
            B.Lage = C.Lage;
            B.LageLZB = C.LageLZB;
            B.NeigungsStufe = std::max(B.NeigungsStufe, C.NeigungsStufe);
        } else if (C.Lage.empty() && C.Geschw.empty() && C.LageLZB.empty() && C.Name.empty() &&
                   cOhneGeschwLZB && B.LageBst == C.LageBst) {
        } else {
            ++i;
            continue;
        }
        zeilen.erase(zeilen.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Rows left with nothing in the shown columns are removed; the LZB columns are considered only
    // when the second columns are shown.
    std::erase_if(zeilen, [zs](const TBuchFplEintrag& z) {
        return z.Lage.empty() && z.Geschw.empty() && z.Name.empty() && z.LageBst.empty() &&
               (!zs || (z.LageLZB.empty() && z.GeschwLZB.empty()));
    });
}

TBuchfahrplan BuchfahrplanErstellen(TZug& zug, TStrElement& Startelement, const TStrListe& strecke) {
    TBuchfahrplan bfp;
    // Mass and Vmax are recomputed first, because the speed columns and the load read them.
    zug.Masse = zug.MasseBerechnen();
    zug.Vmax = zug.VmaxBerechnen();
    const bool zubLok = zug.Lok->ZUBTyp != TZUBTyp::Ohne;

    // The path through the stations of the timetable.
    TStrElement* aktuell = &Startelement;
    for (const TFahrplanEintrag& zeile : zug.Fahrplan) {
        const std::string gleis = zeile.Gleise.empty() ? std::string() : zeile.Gleise.front();
        if (!gleis.empty()) {
            Wegsuche suche(strecke.Fahrwegsuchtiefe, zubLok, bfp.ZweiteSpalten);
            // After a failed search, `aktuell` stays where it was, so the next station is searched
            // from the same element.
            if (TStrElement* ziel = suche.start(*aktuell, zeile.Bahnhof, gleis)) {
                aktuell = ziel;
            } else {
                bfp.Fehler.push_back(zeile.Bahnhof);
                meldung("Fehler: Der Buchfahrplan des " + zug.Gattung + " " + zug.Zugnummer +
                            " kann nicht erstellt werden - der Fahrweg zum Block " + zeile.Bahnhof +
                            ",Gleis " + gleis + " wurde nicht gefunden)!",
                        MessageIcon::Warning);
            }
        }
        if (istDrehung(zeile)) {
            // A turnaround row links the current element to its opposite-direction counterpart, so
            // the path continues the other way.
            if (TStrElement* gegen = strecke.GegenrichtungSuchen(*aktuell)) {
                aktuell->AktNachfolger = gegen;
                aktuell = gegen;
            }
        }
    }
    // The chain is extended one element past the last station, then cut with nullptr so the walk
    // below has a definite end.
    if (aktuell->Nachfolger1) {
        aktuell->AktNachfolger = aktuell->Nachfolger1;
        aktuell = aktuell->Nachfolger1;
    }
    aktuell->AktNachfolger = nullptr;

    Zeilenbau bau(zug, Startelement, bfp);
    TStrElement* e = &Startelement;
    Schleifenwaechter<TStrElement> waechter;
    // Each element is handed over together with its successor; the final element of the chain is
    // never processed itself.
    for (; e->AktNachfolger && !waechter.schonBesucht(e); e = e->AktNachfolger)
        bau.element(*e, *e->AktNachfolger);
    // Only the end of the chain gets its default successor back; the other links stay as the
    // search set them.
    e->AktNachfolger = e->Nachfolger1;

    BuchfahrplanVerdichten(bfp.Zeilen, bfp.ZweiteSpalten);

    // A train without timetable rows has no stations to name.
    std::string lauf = zug.Zuglauf;
    if (lauf.empty() && !zug.Fahrplan.empty())
        lauf = AnzeigeText(zug.Fahrplan.front().Bahnhof) + " - " + AnzeigeText(zug.Fahrplan.back().Bahnhof);
    bfp.Titel = ohneStriche(zug.Gattung + " " + zug.Zugnummer + "  " + lauf);
    bfp.Triebfahrzeug = "Tfz " + zug.Baureihen;
    // For example, a difference of 456000 gives 45.6, which rounds to 46 and is shown as 460; a
    // result of 0 or 1 shows no load.
    const std::int64_t last = Round((zug.Masse - zug.Lok->Masse) / 10000.0) * 10;
    if (last > 1)
        bfp.Triebfahrzeug += std::string(16, ' ') + IntToStr(last) + " t";
    // The shown top speed never exceeds the train's own Vmax.
    bfp.Hoechstgeschwindigkeit = IntToStr(std::min(bau.hoechste(), zug.Vmax)) + " km/h";
    return bfp;
}

std::string BuchfahrplanName(const TZug& zug) {
    std::string name = zug.Gattung + zug.Zugnummer;
    // Separator characters are removed so the name stays a single file-name part.
    std::erase_if(name, [](char c) { return c == '\\' || c == '/' || c == ':'; });
    return name;
}

std::filesystem::path BuchfahrplanDatei(const Programmordner& Programm, const TZug& zug) {
    return Programm / "Temp" / DateinameBereinigen(BuchfahrplanName(zug) + ".bmp");
}

} // namespace tavo

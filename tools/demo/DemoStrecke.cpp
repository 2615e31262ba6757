#include "DemoStrecke.h"

#include "Signalbau.h"

#include <algorithm>
#include <map>

namespace tavo::demo {

namespace {

// Lateral positions of the tracks on the main line: right-hand running, track centres 4 m apart, the
// branch platform track of Bergheim beyond an island platform.
constexpr double Gleis1 = -2;
constexpr double Gleis2 = 2;
constexpr double Gleis3 = 12;
// Platform edges stand 1.70 m from the track centre, 0.76 m above the rails.
constexpr double Kante = 1.7;

constexpr int Strecke = 140;                // line speed
constexpr int Bahnhofsgeschwindigkeit = 60; // through the termini
constexpr int Weichen = 40;                 // over diverging switches
constexpr int Nebenbahn = 80;

struct Ort {
    int abschnitt;
    double s;
};

class Planer {
public:
    explicit Planer(Gleisnetz& netz) : netz_(netz) {}

    void richtung(int abschnitt, int r) { richtungen_[abschnitt] = r; }
    // Chainage d metres before s in the direction of the section.
    double vor(int abschnitt, double s, double d) const { return s - richtungen_.at(abschnitt) * d; }

    // A main signal; returns its plan, to which distant signals and magnets are added.
    std::size_t haupt(Ort o, const std::string& block, const std::string& gleis,
                      const std::vector<Fahrziel>& ziele, bool mitVorsignal) {
        netz_.kombiSignal(o.abschnitt, o.s, Hauptsignal(block, gleis, ziele, mitVorsignal),
                          mitVorsignal ? Vec3{0, 0, -VorsignalTiefe} : Vec3{});
        plaene_.push_back({o, {}});
        return plaene_.size() - 1;
    }
    // A distant signal at braking distance before the main signal, where trains also ask for their route
    // at once, and the 500 Hz magnet 250 m before the main signal.
    void vorsignalUndMagnet(std::size_t plan, Ort vorsignal) {
        netz_.kombiSignal(vorsignal.abschnitt, vorsignal.s, Vorsignal());
        netz_.ereignis(vorsignal.abschnitt, vorsignal.s, ereignis::FahrstrasseAnfordern);
        plaene_[plan].vorsignale.push_back(vorsignal);
        magnet(plan);
    }
    void magnet(std::size_t plan) {
        const Ort haupt = plaene_[plan].ort;
        const Ort m{haupt.abschnitt, vor(haupt.abschnitt, haupt.s, 250)};
        netz_.kombiSignal(m.abschnitt, m.s, Magnet500(), {}, 0);
        plaene_[plan].vorsignale.push_back(m);
    }
    // The distant signal on the mast of another main signal repeats this one.
    void wiederholtVon(std::size_t plan, std::size_t kombiPlan) {
        plaene_[plan].vorsignale.push_back(plaene_[kombiPlan].ort);
    }
    // The route behind a train is released once its rear has passed 30 m beyond the signal.
    void aufloesenHinter(std::size_t plan) {
        const Ort o = plaene_[plan].ort;
        netz_.ereignis(o.abschnitt, vor(o.abschnitt, o.s, -30), ereignis::FahrstrasseAufloesen);
    }
    void bahnhof(int abschnitt, double von, double bis, const std::string& name) {
        const double anfang = richtungen_.at(abschnitt) > 0 ? std::min(von, bis) : std::max(von, bis);
        const double ende = richtungen_.at(abschnitt) > 0 ? std::max(von, bis) : std::min(von, bis);
        // The element that leads up to the platform carries the station's start event, and its name.
        const double zufahrt = vor(abschnitt, anfang, 60);
        netz_.betriebsstelle(abschnitt, std::min({von, bis, zufahrt}), std::max({von, bis, zufahrt}), name);
        netz_.ereignis(abschnitt, anfang, ereignis::BahnhofAnfang);
        netz_.ereignis(abschnitt, ende, ereignis::BahnhofEnde);
    }
    void langsamfahrt(int abschnitt, double beginn, int kmh) {
        netz_.signal(abschnitt, vor(abschnitt, beginn, 1000), Geschwindigkeitstafel(kmh, true));
        netz_.signal(abschnitt, beginn, Geschwindigkeitstafel(kmh, false));
    }

    // After the elements exist: every main signal learns which distant signals repeat it.
    void vorsignaleEintragen() const {
        for (const auto& plan : plaene_) {
            TKombiSignal& signal = *netz_
                                        .elemente()[static_cast<std::size_t>(
                                            netz_.elementBei(plan.ort.abschnitt, plan.ort.s) - 1)]
                                        ->kombiSignal;
            for (const Ort& v : plan.vorsignale)
                signal.VorsignalNummern.push_back(netz_.elementBei(v.abschnitt, v.s));
        }
    }

private:
    struct Plan {
        Ort ort;
        std::vector<Ort> vorsignale;
    };
    Gleisnetz& netz_;
    std::map<int, int> richtungen_;
    std::vector<Plan> plaene_;
};

} // namespace

DemoStrecke::DemoStrecke() : haupt(0, 0, 0), neben(0, 0, 0) {
}

std::unique_ptr<DemoStrecke> DemoStreckeAnlegen() {
    auto d = std::make_unique<DemoStrecke>();

    // The main line: curves of 1200, 800, 2000, 600 and 1000 m radius with their cant.
    Trasse& h = d->haupt;
    h.gerade(2200).bogen(600, 1200, 60).gerade(1400).bogen(700, -800, 90).gerade(1300).bogen(400, 2000, 40);
    h.gerade(2700).bogen(500, -600, 110).gerade(1500).bogen(700, 1000, 80).gerade(3600);
    // Up at 6 and 4 per mille to the summit in the tunnel, down at 8 into Bergheim, on at 5 down and 3 up.
    h.setzeHoehen(Verlauf({{0, 100.0},
                           {900, 100.0},
                           {4200, 119.8},
                           {5500, 125.0},
                           {7300, 110.6},
                           {8600, 110.6},
                           {11000, 98.6},
                           {14400, 108.8},
                           {15600, 108.8}}));

    // The branch leaves Bergheim's platform track 3 and climbs at 12 per mille to Dornbach.
    const Vec3 abzweig = h.punkt(8200, Gleis3);
    d->neben = Trasse(abzweig.x, abzweig.y, h.richtung(8200));
    Trasse& n = d->neben;
    n.gerade(300).bogen(600, 400, 100).gerade(900).bogen(400, -500, 80).gerade(700);
    n.setzeHoehen(Verlauf({{0, 110.6}, {300, 110.6}, {1500, 125.0}, {2900, 125.0}}));

    d->tunnelAnfang = 5300;
    d->tunnelEnde = 5750;
    d->bahnuebergang = 3500;
    // Ground against rail height: low banks, an embankment at 1.5 km, a cutting at 2.9 km, the ridge the
    // tunnel goes through, a high embankment over the valley at 10.3 km.
    d->gelaende.trasseHinzufuegen(
        h, Verlauf({{0, -1.0},     {900, -1.0},   {1500, -4.0}, {2000, -1.2}, {2600, -1.0}, {2900, 2.5},
                    {3200, -0.8},  {3500, -0.9},  {3800, -1.0}, {4700, -1.0}, {5000, 3.0},  {5300, 9.0},
                    {5420, 20.0},  {5630, 20.0},  {5750, 9.0},  {5950, 2.0},  {6150, -1.0}, {9800, -1.0},
                    {10300, -6.0}, {10800, -1.0}, {15600, -1.0}}));
    d->gelaende.trasseHinzufuegen(
        n, Verlauf(
               {{0, -1.0}, {300, -1.0}, {700, -3.0}, {1200, -1.0}, {1500, 1.5}, {1800, -1.0}, {2900, -1.0}}));
    d->hauptLinks = Verlauf({{0, -9.5},
                             {560, -9.5},
                             {620, -5.0},
                             {7680, -5.0},
                             {7720, -9.5},
                             {8000, -9.5},
                             {8040, -5.0},
                             {14900, -5.0},
                             {14940, -9.5},
                             {15600, -9.5}});
    d->hauptRechts = Verlauf({{0, 9.5},
                              {560, 9.5},
                              {620, 5.0},
                              {7500, 5.0},
                              {7720, 15.5},
                              {8250, 15.5},
                              {8300, 5.0},
                              {14900, 5.0},
                              {14940, 9.5},
                              {15600, 9.5}});
    d->nebenLinks = Verlauf({{0, -3.5}, {2380, -3.5}, {2420, -7.5}, {2900, -7.5}});
    d->nebenRechts = Verlauf({{0, 3.5}, {2900, 3.5}});

    Gleisnetz& g = d->netz;
    Planer p(g);

    // Physical track.
    const int s1 = g.strang(h, 0, 15600, Gleis1, Gleis1, Strecke);
    const int s2 = g.strang(h, 0, 15600, Gleis2, Gleis2, Strecke);
    const int x12 = g.strang(h, 7420, 7540, Gleis1, Gleis2, Weichen); // Bergheim: crossover track 1 to 2
    const int w23 = g.strang(h, 7580, 7720, Gleis2, Gleis3, Weichen); // Bergheim: switch to track 3
    const int s3 = g.strang(h, 7720, 8200, Gleis3, Gleis3, Bahnhofsgeschwindigkeit);
    const int xc = g.strang(h, 14600, 14720, Gleis1, Gleis2, Weichen); // Cronsdorf: crossover to track 2
    const int sb = g.strang(n, 0, 2900, 0, 0, Nebenbahn);
    d->fahrleitungen = {{s1, -1}, {s2, +1}, {s3, +1}, {sb, +1}};
    g.tunnel(d->tunnelAnfang, d->tunnelEnde, h);
    // The high embankment over the valley sounds hollow (B); a stretch of the branch has its own running
    // sound (S).
    g.kennung(10150, 10450, h, 'B');
    g.kennung(1000, 1500, n, 'S');

    // Eastbound (rising chainage) and westbound sections.
    const int e1a = g.abschnitt(s1, 0, 7420);
    const int e1b = g.abschnitt(s1, 7420, 14600);
    const int e1c = g.abschnitt(s1, 14600, 15600);
    const int ex = g.abschnitt(x12, 7420, 7540);
    const int e2w = g.abschnitt(s2, 7540, 7580);
    const int ew23 = g.abschnitt(w23, 7580, 7720);
    const int e3 = g.abschnitt(s3, 7720, 8200);
    const int eb = g.abschnitt(sb, 0, 2900);
    const int exc = g.abschnitt(xc, 14600, 14720);
    const int e2c = g.abschnitt(s2, 14720, 15600);
    const int w2a = g.abschnitt(s2, 15600, 7580);
    const int w2b = g.abschnitt(s2, 7580, 0);
    const int wb = g.abschnitt(sb, 2900, 0);
    const int w3 = g.abschnitt(s3, 8200, 7720);
    const int ww23 = g.abschnitt(w23, 7720, 7580);
    for (int a : {e1a, e1b, e1c, ex, e2w, ew23, e3, eb, exc, e2c})
        p.richtung(a, +1);
    for (int a : {w2a, w2b, wb, w3, ww23})
        p.richtung(a, -1);

    g.verbinden(e1a, e1b, 1);
    g.verbinden(e1a, ex, 2);
    g.verbinden(ex, e2w);
    g.verbinden(e2w, ew23);
    g.verbinden(ew23, e3);
    g.verbinden(e3, eb);
    g.verbinden(e1b, e1c, 1);
    g.verbinden(e1b, exc, 2);
    g.verbinden(exc, e2c);
    g.verbinden(w2a, w2b);
    g.verbinden(wb, w3);
    g.verbinden(w3, ww23);
    g.verbinden(ww23, w2b);

    // Switch blades and frogs lie on two tracks at once: one register for both.
    g.registerTeilen(ex, 7425, e1b, 7425);
    g.registerTeilen(ex, 7535, w2b, 7535);
    g.registerTeilen(ew23, 7585, w2a, 7585);
    g.registerTeilen(exc, 14605, e1c, 14605);
    g.registerTeilen(exc, 14715, w2a, 14715);
    for (int a : {ex, ew23, ww23, exc})
        g.weiche(a, 0, 20000);
    g.weiche(e1b, 7420, 7445);
    g.weiche(w2b, 7515, 7540);
    g.weiche(w2a, 7580, 7605);
    g.weiche(e1c, 14600, 14625);
    g.weiche(w2a, 14695, 14720);

    // Speeds through the termini and the branch station.
    g.hoechstgeschwindigkeit(e1a, 0, 900, Bahnhofsgeschwindigkeit);
    g.hoechstgeschwindigkeit(w2b, 0, 900, Bahnhofsgeschwindigkeit);
    g.hoechstgeschwindigkeit(e1c, 14400, 15600, Bahnhofsgeschwindigkeit);
    g.hoechstgeschwindigkeit(e1b, 14400, 15600, Bahnhofsgeschwindigkeit);
    g.hoechstgeschwindigkeit(e2c, 14400, 15600, Bahnhofsgeschwindigkeit);
    g.hoechstgeschwindigkeit(w2a, 14400, 15600, Bahnhofsgeschwindigkeit);
    g.hoechstgeschwindigkeit(eb, 2200, 2900, Weichen);
    g.hoechstgeschwindigkeit(wb, 2200, 2900, Weichen);
    p.langsamfahrt(e1b, 14400, Bahnhofsgeschwindigkeit);
    p.langsamfahrt(w2b, 900, Bahnhofsgeschwindigkeit);
    p.langsamfahrt(e1a, 4200, 110);
    p.langsamfahrt(w2b, 4900, 110);
    p.langsamfahrt(e1b, 9300, 100);
    p.langsamfahrt(w2a, 9800, 100);
    p.langsamfahrt(e1b, 11300, 120);
    p.langsamfahrt(w2a, 12000, 120);
    p.langsamfahrt(eb, 2200, Weichen);

    // Stations.
    p.bahnhof(e1a, 300, 520, "Altenau");
    p.bahnhof(w2b, 300, 520, "Altenau");
    p.bahnhof(e1b, 7750, 7970, "Bergheim");
    p.bahnhof(w2a, 7750, 7970, "Bergheim");
    p.bahnhof(e3, 7750, 7970, "Bergheim");
    p.bahnhof(w3, 7750, 7970, "Bergheim");
    p.bahnhof(e1c, 14950, 15170, "Cronsdorf");
    p.bahnhof(e2c, 14950, 15170, "Cronsdorf");
    p.bahnhof(w2a, 14950, 15170, "Cronsdorf");
    p.bahnhof(eb, 2450, 2600, "Dornbach");
    p.bahnhof(wb, 2450, 2600, "Dornbach");
    d->bahnsteige = {{&h, 300, 520, Gleis1 - Kante - 5, Gleis1 - Kante},
                     {&h, 300, 520, Gleis2 + Kante, Gleis2 + Kante + 5},
                     {&h, 7750, 7970, Gleis1 - Kante - 5, Gleis1 - Kante},
                     {&h, 7750, 7970, Gleis2 + Kante, Gleis3 - Kante},
                     {&h, 14950, 15170, Gleis1 - Kante - 5, Gleis1 - Kante},
                     {&h, 14950, 15170, Gleis2 + Kante, Gleis2 + Kante + 5},
                     {&n, 2450, 2600, -Kante - 5, -Kante}};
    d->bahnhoefe = {{&h, 410, -16}, {&h, 7860, -16}, {&h, 15060, -16}, {&n, 2525, -13}};
    d->prellboecke = {{&h, 0, Gleis1, Pi},
                      {&h, 0, Gleis2, Pi},
                      {&h, 15600, Gleis1, 0},
                      {&h, 15600, Gleis2, 0},
                      {&n, 2900, 0, 0}};

    // The signals are laid out by the usual rules: a distant signal stands at least the braking distance
    // before its main signal (1000 m where trains run above 100 km/h), and never where the line is slower
    // than on the way on to its signal, so that a train slowing for a restriction does not also meet a
    // warning it has to brake for from the higher speed; a station's entry signal stands far enough before
    // its exit signals for its mast to carry their distant signal. Speed checks stand where the
    // restriction they guard begins.
    //
    // Eastbound main signals, from Altenau to Cronsdorf.
    const auto altenau1 = p.haupt({e1a, 580}, "Altenau", "1", {{"Sbk 11", "1"}}, false);
    const auto sbk11 = p.haupt({e1a, 3000}, "Sbk 11", "1", {{"Sbk 12", "1"}}, false);
    const auto sbk12 = p.haupt({e1a, 5100}, "Sbk 12", "1", {{"Bergheim", "A"}}, false);
    const auto bergheimA =
        p.haupt({e1a, 7000}, "Bergheim", "A", {{"Bergheim", "1"}, {"Bergheim", "3", Langsamfahrt}}, true);
    const auto bergheim1 = p.haupt({e1b, 8020}, "Bergheim", "1", {{"Sbk 13", "1"}}, false);
    const auto bergheim3 = p.haupt({e3, 8020}, "Bergheim", "3", {{"Dornbach", "A"}}, false);
    const auto sbk13 = p.haupt({e1b, 10900}, "Sbk 13", "1", {{"Sbk 14", "1"}}, false);
    const auto sbk14 = p.haupt({e1b, 13100}, "Sbk 14", "1", {{"Cronsdorf", "A"}}, false);
    const auto cronsdorfA =
        p.haupt({e1b, 14500}, "Cronsdorf", "A",
                {{"Cronsdorf", "1", Langsamfahrt}, {"Cronsdorf", "2", Langsamfahrt, true}}, true);
    const auto cronsdorf1 = p.haupt({e1c, 15450}, "Cronsdorf", "1", {}, false);
    const auto cronsdorf2Ende = p.haupt({e2c, 15450}, "Cronsdorf", "2", {}, false);
    const auto dornbachA = p.haupt({eb, 2300}, "Dornbach", "A", {{"Dornbach", "1", Langsamfahrt}}, true);
    const auto dornbach1Ende = p.haupt({eb, 2800}, "Dornbach", "1", {}, false);

    p.vorsignalUndMagnet(sbk11, {e1a, 2000});
    p.vorsignalUndMagnet(sbk12, {e1a, 4100});
    p.vorsignalUndMagnet(bergheimA, {e1a, 6000});
    p.wiederholtVon(bergheim1, bergheimA);
    p.magnet(bergheim1);
    p.wiederholtVon(bergheim3, bergheimA);
    p.magnet(bergheim3);
    p.vorsignalUndMagnet(sbk13, {e1b, 9850});
    p.vorsignalUndMagnet(sbk14, {e1b, 12050});
    p.vorsignalUndMagnet(cronsdorfA, {e1b, 13500});
    p.wiederholtVon(cronsdorf1, cronsdorfA);
    p.magnet(cronsdorf1);
    p.wiederholtVon(cronsdorf2Ende, cronsdorfA);
    p.magnet(cronsdorf2Ende);
    p.vorsignalUndMagnet(dornbachA, {eb, 1300});
    p.wiederholtVon(dornbach1Ende, dornbachA);
    p.magnet(dornbach1Ende);

    // Westbound main signals, from Cronsdorf and Dornbach to Altenau.
    const auto cronsdorf2 = p.haupt({w2a, 14900}, "Cronsdorf", "2", {{"Sbk 24", "2"}}, false);
    const auto sbk24 = p.haupt({w2a, 12500}, "Sbk 24", "2", {{"Sbk 23", "2"}}, false);
    const auto sbk23 = p.haupt({w2a, 10150}, "Sbk 23", "2", {{"Bergheim", "F"}}, false);
    const auto bergheimF = p.haupt({w2a, 8700}, "Bergheim", "F", {{"Bergheim", "2"}}, true);
    const auto bergheim2 = p.haupt({w2a, 7700}, "Bergheim", "2", {{"Sbk 22", "2"}}, false);
    const auto dornbach1 = p.haupt({wb, 2420}, "Dornbach", "1", {{"Bergheim", "B"}}, false);
    const auto bergheimB = p.haupt({wb, 250}, "Bergheim", "B", {{"Bergheim", "3", Langsamfahrt}}, true);
    const auto bergheim3West = p.haupt({w3, 7730}, "Bergheim", "3", {{"Sbk 22", "2", Langsamfahrt}}, false);
    const auto sbk22 = p.haupt({w2b, 5900}, "Sbk 22", "2", {{"Sbk 21", "2"}}, false);
    const auto sbk21 = p.haupt({w2b, 3100}, "Sbk 21", "2", {{"Altenau", "F"}}, false);
    const auto altenauF = p.haupt({w2b, 1300}, "Altenau", "F", {{"Altenau", "2", Langsamfahrt}}, true);
    const auto altenau2Ende = p.haupt({w2b, 250}, "Altenau", "2", {}, false);

    p.vorsignalUndMagnet(sbk24, {w2a, 13500});
    p.vorsignalUndMagnet(sbk23, {w2a, 11150});
    p.vorsignalUndMagnet(bergheimF, {w2a, 9850});
    p.wiederholtVon(bergheim2, bergheimF);
    p.magnet(bergheim2);
    p.vorsignalUndMagnet(bergheimB, {wb, 1250});
    p.wiederholtVon(bergheim3West, bergheimB);
    p.magnet(bergheim3West);
    p.vorsignalUndMagnet(sbk22, {w2b, 6900});
    p.vorsignalUndMagnet(sbk21, {w2b, 4100});
    p.vorsignalUndMagnet(altenauF, {w2b, 2300});
    p.wiederholtVon(altenau2Ende, altenauF);
    p.magnet(altenau2Ende);

    for (auto plan :
         {altenau1,   sbk11, sbk12, bergheimA, bergheim1, bergheim3, sbk13,     sbk14, cronsdorfA, dornbachA,
          cronsdorf2, sbk24, sbk23, bergheimF, bergheim2, dornbach1, bergheimB, sbk22, sbk21,      altenauF})
        p.aufloesenHinter(plan);
    // Track 3 ends 10 m behind its westbound exit signal; the release follows on the switch beyond.
    g.ereignis(ww23, 7700, ereignis::FahrstrasseAufloesen);

    // A train that runs past the end signals is taken out before the buffer stops.
    g.ereignis(e1c, 15560, ereignis::ZielErreicht);
    g.ereignis(e2c, 15560, ereignis::ZielErreicht);
    g.ereignis(w2b, 40, ereignis::ZielErreicht);
    g.ereignis(eb, 2870, ereignis::ZielErreicht);

    // Whistle boards before the level crossing and the tunnel.
    g.signal(e1a, 3100, Pfeiftafel());
    g.signal(w2b, 3900, Pfeiftafel());
    g.signal(e1a, 5150, Pfeiftafel());
    g.signal(w2b, 6170, Pfeiftafel());

    // Cab signalling from Altenau to Cronsdorf, ZUB guidance with a curve allowance through the 800 m curve.
    g.ereignis(e1a, 700, ereignis::LZBAnfang);
    g.ereignis(e1b, 14000, ereignis::LZBEnde);
    g.ereignis(w2a, 14800, ereignis::LZBAnfang);
    g.ereignis(w2b, 1800, ereignis::LZBEnde);
    g.ereignis(e1a, 800, ereignis::ZUBAnfang);
    g.ereignis(e1a, 4180, ereignis::zubZuschlagCode(20));
    g.ereignis(e1a, 4950, ereignis::ZUBZuschlagAufheben);
    g.ereignis(e1b, 14100, ereignis::ZUBEnde);
    g.ereignis(w2a, 14700, ereignis::ZUBAnfang);
    g.ereignis(w2b, 4920, ereignis::zubZuschlagCode(20));
    g.ereignis(w2b, 4150, ereignis::ZUBZuschlagAufheben);
    g.ereignis(w2b, 1700, ereignis::ZUBEnde);
    // Speed checks where the restriction they guard begins: 2000 Hz above 105 km/h into the 600 m curve,
    // 1000 Hz above 65 km/h into Cronsdorf.
    g.ereignis(e1b, 9300, ereignis::Magnet2000Hz + 105);
    g.ereignis(w2a, 9800, ereignis::Magnet2000Hz + 105);
    g.ereignis(e1b, 14400, ereignis::Magnet1000Hz + 65);

    g.startpunkt(1, e1a, 0, "Altenau Gleis 1");
    g.startpunkt(2, w2a, 15600, "Cronsdorf Gleis 2");
    g.startpunkt(3, wb, 2900, "Dornbach Gleis 1");

    const auto blick = [&](const Trasse& t, double s, double seite, double hoehe, double wendung,
                           double neigung, const std::string& name) {
        Vec3 ort = t.punkt(s, seite);
        ort.z += hoehe;
        g.standort(ort, {0, neigung, t.richtung(s) + wendung}, name);
        d->standorte.push_back(ort);
    };
    blick(h, 1150, 0, 4.5, 0, -0.02, "Strecke bei Altenau");
    blick(h, 250, -30, 7, 0.45, -0.12, "Bahnhof Altenau");
    blick(h, 3470, -30, 4, 1.1, -0.05, "Bahnübergang");
    blick(h, 5060, 0, 5, 0, -0.04, "Tunnelportal West");
    blick(h, 7230, 0, 4.5, 0, -0.02, "Einfahrt Bergheim");
    blick(h, 7650, -45, 12, 0.6, -0.15, "Abzweig Bergheim");
    blick(h, 10300, -60, 8, 0.9, -0.05, "Damm im Tal");
    blick(h, 14750, -35, 8, 0.3, -0.1, "Einfahrt Cronsdorf");
    blick(n, 2300, -30, 6, 0.4, -0.1, "Dornbach");

    g.erzeugen();
    p.vorsignaleEintragen();
    return d;
}

} // namespace tavo::demo

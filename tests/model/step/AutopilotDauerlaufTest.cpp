#include "model/train/Zug.h"

#include "support/Fahrversuch.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tavo {
namespace {

using testing::Fahrversuch;
using testing::StreckeBauer;
using testing::ZugBauer;

// A loop of 150 km in 100 m elements, cut into 100 blocks of 1.5 km. Each block ends with a main signal
// that shows stop while the block behind it holds a train, and starts with the distant signal of the
// block's own main signal; every fourth block runs at 80 km/h, the others at 140 km/h.
constexpr int kBloecke = 100;
constexpr int kElementeJeBlock = 15;
constexpr int kElemente = kBloecke * kElementeJeBlock;
constexpr int kZuege = 50;
constexpr double kStunden = 6;
// A large step, as time-lapse gives it.
constexpr float kSchrittweite = 1000; // ms
// A train may stand this long with its way ahead clear while it releases its brakes and starts.
constexpr double kAnfahrzeit = 90; // s

class Dauerlauf {
public:
    Dauerlauf() : versuch(kSchrittweite) {
        const double radius = kElemente * 100 / (2 * std::numbers::pi);
        auto punkt = [&](int i) {
            const double winkel = 2 * std::numbers::pi * (i % kElemente) / kElemente;
            return TVektor{static_cast<float>(radius * std::cos(winkel)),
                           static_cast<float>(radius * std::sin(winkel)),
                           static_cast<float>(6 * std::sin(7 * winkel))};
        };
        for (int i = 1; i <= kElemente; ++i) {
            const int block = (i - 1) / kElementeJeBlock;
            bauer.element(i, punkt(i - 1), punkt(i)).vmax(block % 4 == 3 ? 80 : 140);
            if ((i - 1) % kElementeJeBlock == 0)
                bauer.vorsignal({0, -1}, hauptsignal(block));
            if (i % kElementeJeBlock == 0)
                bauer.hauptsignal("Bk " + std::to_string(block), "1", {{"", "", 0}, {"", "", -1}});
        }
        for (int i = 1; i <= kElemente; ++i)
            bauer.verbinden(i, i % kElemente + 1);
        bauer.verknuepfenUndStellen();

        for (int z = 0; z < kZuege; ++z) {
            const bool eBremse = z % 4 == 1;
            const bool afb = z % 5 == 2;
            zuege.push_back(ZugBauer::reisezug(3 + z % 5)
                                .lok([&](TLok& lok) {
                                    lok.EBremsStufen = eBremse ? 6 : 0;
                                    lok.EBremskraftMax = eBremse ? 120000 : 0;
                                    lok.AFBStufen = afb ? 14 : 0;
                                })
                                .bremsstellung(z % 3 == 0 ? kBremsstellungG : kBremsstellungP)
                                .fuehrerbremsventil(z % 2 == 0 ? TVentilbauart::D5D2 : TVentilbauart::Knorr)
                                .bauen());
            Fahrversuch::aufgleisen(*zuege.back(), bauer[1 + 2 * z * kElementeJeBlock]);
        }
        stillstand.assign(kZuege, 0);
    }

    static std::int32_t hauptsignal(int block) { return (block + 1) * kElementeJeBlock; }
    static int blockVon(const TStrElement* e) { return (e->Nummer - 1) / kElementeJeBlock; }

    // Block signalling: a signal shows stop while any train stands in the block it protects.
    void signaleStellen() {
        std::vector<bool> belegt(kBloecke, false);
        for (const auto& zug : zuege) {
            belegt[blockVon(zug->ElementVorn)] = true;
            belegt[blockVon(zug->ElementHinten)] = true;
        }
        for (int block = 0; block < kBloecke; ++block) {
            TKombiSignal& signal = bauer.kombi(hauptsignal(block));
            const std::int32_t zeile = belegt[(block + 1) % kBloecke] ? 0 : 1;
            if (signal.AktZeile != zeile)
                signal.Stellen(zeile);
        }
    }

    // A standing train has a reason when a stop lies just ahead of it.
    static bool stehtMitGrund(const TZug& zug) {
        return zug.Vorschau.Zielgeschwindigkeit == 0 && zug.Vorschau.Zielabstand < 100;
    }

    static bool endlich(const TZug& zug) {
        const TZugBewegung& b = zug.Bewegung;
        for (const double x :
             {double(b.Geschwindigkeit), double(b.Beschleunigung), double(zug.Bremsen.HLLDruck),
              double(zug.Bremsen.HBLDruck), double(zug.Bremsen.Bremskraft), double(zug.Antrieb.Zugkraft),
              double(zug.PositionVorn.x), double(zug.PositionVorn.y), double(zug.Vorschau.Zielabstand),
              double(zug.Vorschau.Scanweg), double(zug.Lok->Antrieb.FahrstufeWirksam)})
            if (!std::isfinite(x))
                return false;
        return true;
    }

    void laufen(double sekunden) {
        const double dt = kSchrittweite / 1000.0;
        for (long schritt = 0; schritt < std::lround(sekunden / dt); ++schritt) {
            signaleStellen();
            for (std::size_t i = 0; i < zuege.size(); ++i) {
                TZug& zug = *zuege[i];
                zug.SchrittRechnen();
                if (!endlich(zug))
                    ++ungueltig;
                if (zug.Bewegung.Geschwindigkeit == 0 && !stehtMitGrund(zug))
                    stillstand[i] += dt;
                else
                    stillstand[i] = 0;
                laengsterStillstand = std::max(laengsterStillstand, stillstand[i]);
                meisteZiele = std::max(meisteZiele, zug.Vorschau.Ziele.size());
                zwangsbremsungen += zug.Betriebsende.ZwangsbremsungAktiv;
                // Passing a main signal at stop makes its speed 0 apply.
                haltsignalUeberfahren +=
                    zug.Bewegung.SignalGeschwindigkeitGilt && zug.Bewegung.SignalGeschwindigkeit == 0;
            }
            versuch.uhr.weiter(dt);
        }
    }

    Fahrversuch versuch;
    StreckeBauer bauer;
    std::vector<std::unique_ptr<TZug>> zuege;
    std::vector<double> stillstand;
    double laengsterStillstand = 0;
    std::size_t meisteZiele = 0;
    long ungueltig = 0;
    long zwangsbremsungen = 0;
    long haltsignalUeberfahren = 0;
};

TEST(AutopilotDauerlaufTest, FuenfzigZuegeSechsStundenAufEinerRingstrecke) {
    Dauerlauf lauf;
    lauf.laufen(3600);
    const std::size_t speicherNachEinerStunde = mallinfo2().uordblks;
    lauf.laufen((kStunden - 1) * 3600);

    EXPECT_EQ(lauf.ungueltig, 0);
    EXPECT_EQ(lauf.zwangsbremsungen, 0);
    EXPECT_EQ(lauf.haltsignalUeberfahren, 0);
    EXPECT_LE(lauf.laengsterStillstand, kAnfahrzeit);
    EXPECT_LE(lauf.meisteZiele, 20u);
    // Nothing grows with the time run: the heap holds what it held after the first hour.
    EXPECT_LE(mallinfo2().uordblks, speicherNachEinerStunde + 64 * 1024);
    // Each train went round the loop more than once.
    for (const auto& zug : lauf.zuege)
        EXPECT_GT(zug->Bewegung.GefahreneMeter, 150'000);
}

} // namespace
} // namespace tavo

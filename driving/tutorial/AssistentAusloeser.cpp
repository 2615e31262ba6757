#include "driving/tutorial/AssistentAusloeser.h"

#include "model/train/Zug.h"

#include <array>

namespace tavo {
namespace {

struct Wegpunkt {
    float meter;
    const char* anker;
    bool nurMitPZB1000Hz = false;
};

// The points of the exercise run, in the order the pages describe them. The stop at the first station is
// explained only when the train runs there under 1000 Hz monitoring, that is after a distant signal at
// caution.
constexpr std::array<Wegpunkt, 20> kWegpunkte{{
    {0, "Einleitung"},
    {4200, "VorsignalBahnhof1"},
    {5000, "HaltBahnhof1", true},
    {7400, "VorsignalBahnhof2"},
    {8550, "VSigWiederholerBahnhof2"},
    {8750, "ESigBahnhof2"},
    {9000, "PlanhaltBahnhof2"},
    {19600, "VorsignalBahnhof3"},
    {20400, "ESigBahnhof3"},
    {20900, "PlanhaltBahnhof3"},
    {25300, "Lf6_90"},
    {26100, "VorsignalBahnhof4"},
    {27000, "ESigBahnhof4"},
    {27650, "VSigWiederholerBahnhof4"},
    {28020, "ASigBahnhof4"},
    {28700, "VorsignalBahnhof5"},
    {29100, "VSigWiederholerBahnhof5"},
    {29900, "ESigBahnhof5"},
    {30170, "AVSigBahnhof5"},
    {31100, "PlanhaltBahnhof5"},
}};

// Where the page of the lamp or horn is explained only on the first part of the run.
constexpr float kSifaLampeBis = 6000;
constexpr float kSifaHupeBis = 8500;
// Between the second and the third station: which station a missed or forced stop belongs to.
constexpr float kBahnhof3Ab = 19600;

bool beginntMit(const std::string& text, const char* anfang) {
    return text.rfind(anfang, 0) == 0;
}

// The page's passage for the message of a forced braking; empty when the page has none.
std::string zwangsbremsungsAnker(const std::string& text, float P) {
    if (text == "Notbremse: Kein Abfahrauftrag")
        return "KeinAbfahrauftrag";
    if (text == "Notbremse: Planhalt im Bahnhof!" || text == "Notbremse: Planhalt im Bahnhof verfehlt!") {
        // Exactly at the boundary neither station is meant.
        if (P < kBahnhof3Ab)
            return "NotbremsePlanhaltimBahnhof2";
        if (P > kBahnhof3Ab)
            return "NotbremsePlanhaltimBahnhof3";
        return {};
    }
    if (text == "SIFA")
        return "Sifa-Zwangsbremsung";
    if (text == "PZB 2000 Hz")
        return "PZB-Zwangsbremsung2000Hz";
    if (beginntMit(text, "PZB 500 Hz"))
        return "PZB-Zwangsbremsung500Hz";
    if (beginntMit(text, "PZB 1000 Hz"))
        return "PZB-Zwangsbremsung1000Hz";
    if (text == "PZB Wachsam")
        return "PZB-Wachsam";
    return {};
}

} // namespace

AssistentVorzustand AssistentVorzustandVon(const TZug& zug) {
    return {zug.Sicherung.SifaLicht, zug.Sicherung.SifaHupe, zug.Sicherung.PZB500HzMelder,
            zug.Lok && zug.Lok->Antrieb.Schleudern};
}

std::vector<AssistentSchritt> AssistentAusloesen(const AssistentLage& lage) {
    std::vector<AssistentSchritt> schritte;
    const auto springen = [&](std::string anker) { schritte.push_back({std::move(anker)}); };
    const auto zurueck = [&] { schritte.push_back({}); };

    // Every point passed since the last check, so that a time jump over several fires them all in order.
    for (const Wegpunkt& punkt : kWegpunkte)
        if (lage.D >= punkt.meter && !(lage.P >= punkt.meter) &&
            (!punkt.nurMitPZB1000Hz || lage.PZB1000HzMelder))
            springen(punkt.anker);

    const AssistentVorzustand& jetzt = lage.jetzt;
    const AssistentVorzustand& vorher = lage.vorher;
    if (jetzt.PZB500HzMelder != vorher.PZB500HzMelder && jetzt.PZB500HzMelder)
        springen("PZB500HzLeuchte");
    // An indication that clears takes the page back to where the run had brought it.
    const auto ereignis = [&](bool an, bool warAn, const char* anker) {
        if (an == warAn)
            return;
        if (an)
            springen(anker);
        else
            zurueck();
    };
    if (lage.D < kSifaLampeBis)
        ereignis(jetzt.SifaLicht, vorher.SifaLicht, "Sifa-Lampe");
    if (lage.D < kSifaHupeBis)
        ereignis(jetzt.SifaHupe, vorher.SifaHupe, "Sifa-Hupe");
    ereignis(jetzt.Schleudern, vorher.Schleudern, "Schleudern");

    if (lage.zwangsbremsungAktiv && lage.zwangshaltLeer)
        if (std::string anker = zwangsbremsungsAnker(lage.zwangsbremsungText, lage.P); !anker.empty())
            springen(std::move(anker));
    return schritte;
}

} // namespace tavo

#include "driving/common/FahrbetriebAnschluesse.h"

#include <algorithm>

namespace tavo {

void FahrbetriebNachrichten::anmelden(FahrbetriebBeobachter& beobachter) {
    beobachter_.push_back(&beobachter);
}

void FahrbetriebNachrichten::abmelden(FahrbetriebBeobachter& beobachter) {
    std::erase(beobachter_, &beobachter);
}

// By index: an observer told may register another.
template <typename Nachricht> void FahrbetriebNachrichten::allen(Nachricht nachricht) {
    for (std::size_t i = 0; i < beobachter_.size(); ++i)
        nachricht(*beobachter_[i]);
}

void FahrbetriebNachrichten::zuegeGeleert() {
    allen([](FahrbetriebBeobachter& b) { b.zuegeGeleert(); });
}

void FahrbetriebNachrichten::streckeWirdGelesen(bool mitReadme) {
    allen([mitReadme](FahrbetriebBeobachter& b) { b.streckeWirdGelesen(mitReadme); });
}

void FahrbetriebNachrichten::streckeGeladen() {
    allen([](FahrbetriebBeobachter& b) { b.streckeGeladen(); });
}

void FahrbetriebNachrichten::fahrplanGeladen() {
    allen([](FahrbetriebBeobachter& b) { b.fahrplanGeladen(); });
}

void FahrbetriebNachrichten::meinZugAufgegleist() {
    allen([](FahrbetriebBeobachter& b) { b.meinZugAufgegleist(); });
}

void FahrbetriebNachrichten::meinZugAusgeschieden(TZug& zug) {
    allen([&zug](FahrbetriebBeobachter& b) { b.meinZugAusgeschieden(zug); });
}

void FahrbetriebNachrichten::meinZugUmgebildet(TZug& zug) {
    allen([&zug](FahrbetriebBeobachter& b) { b.meinZugUmgebildet(zug); });
}

void FahrbetriebNachrichten::standortZurueckZumFuehrerstand() {
    allen([](FahrbetriebBeobachter& b) { b.standortZurueckZumFuehrerstand(); });
}

void FahrbetriebNachrichten::fuehrerstandNachfuehren(const TZug* meinZug, const Fuehrerstandstakt& takt) {
    allen([meinZug, &takt](FahrbetriebBeobachter& b) { b.fuehrerstandNachfuehren(meinZug, takt); });
}

void FahrbetriebNachrichten::bildAngezeigt(const Bildanzeigen& anzeigen) {
    allen([&anzeigen](FahrbetriebBeobachter& b) { b.bildAngezeigt(anzeigen); });
}

} // namespace tavo

/*
 * Passes each piece of news on to every window registered here: each override hands the same call,
 * with the same arguments, to Beobachterliste::allen, which tells the observers in the order they
 * registered. An observer that registers while the news is being told hears it in the same round,
 * and one whose handle went meanwhile is skipped.
 */
#include "driving/common/FahrbetriebAnschluesse.h"

namespace tavo {

void FahrbetriebNachrichten::zuegeGeleert() {
    beobachter_.allen([](FahrbetriebBeobachter& b) { b.zuegeGeleert(); });
}

void FahrbetriebNachrichten::streckeWirdGelesen(bool mitReadme) {
    beobachter_.allen([mitReadme](FahrbetriebBeobachter& b) { b.streckeWirdGelesen(mitReadme); });
}

void FahrbetriebNachrichten::streckeGeladen() {
    beobachter_.allen([](FahrbetriebBeobachter& b) { b.streckeGeladen(); });
}

void FahrbetriebNachrichten::fahrplanGeladen() {
    beobachter_.allen([](FahrbetriebBeobachter& b) { b.fahrplanGeladen(); });
}

void FahrbetriebNachrichten::meinZugAufgegleist() {
    beobachter_.allen([](FahrbetriebBeobachter& b) { b.meinZugAufgegleist(); });
}

void FahrbetriebNachrichten::meinZugAusgeschieden(TZug& zug) {
    // The train is captured by reference, so every observer is handed the same train object.
    beobachter_.allen([&zug](FahrbetriebBeobachter& b) { b.meinZugAusgeschieden(zug); });
}

void FahrbetriebNachrichten::meinZugAbgegeben() {
    beobachter_.allen([](FahrbetriebBeobachter& b) { b.meinZugAbgegeben(); });
}

void FahrbetriebNachrichten::meinZugUmgebildet(TZug& zug) {
    beobachter_.allen([&zug](FahrbetriebBeobachter& b) { b.meinZugUmgebildet(zug); });
}

void FahrbetriebNachrichten::standortZurueckZumFuehrerstand() {
    beobachter_.allen([](FahrbetriebBeobachter& b) { b.standortZurueckZumFuehrerstand(); });
}

void FahrbetriebNachrichten::fuehrerstandNachfuehren(const TZug* meinZug, const Fuehrerstandstakt& takt) {
    // A null meinZug means no train is driven any more, and it is passed on as it is.
    beobachter_.allen(
        [meinZug, &takt](FahrbetriebBeobachter& b) { b.fuehrerstandNachfuehren(meinZug, takt); });
}

void FahrbetriebNachrichten::bildAngezeigt(const Bildanzeigen& anzeigen) {
    beobachter_.allen([&anzeigen](FahrbetriebBeobachter& b) { b.bildAngezeigt(anzeigen); });
}

} // namespace tavo

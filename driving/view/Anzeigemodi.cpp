/*
 * Builds the list of display modes from the primary screen and turns a chosen index into a tested
 * and applied mode. AnzeigemodiAuflisten reads the screen's size in device pixels, its depth and
 * its refresh rate, and AnzeigemodiFuer builds the list from them. BildschirmModusSetzen picks a
 * mode by index and asks the Anzeigeumschaltung to test it. It then either applies the mode or
 * shows a message naming the failure.
 */
#include "driving/view/Anzeigemodi.h"

#include "platform/UserDialogs.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tavo {

std::vector<Anzeigemodus> AnzeigemodiFuer(QSize bildschirm, int bits, int frequenz) {
    static constexpr QSize kUebliche[] = {
        {3840, 2160}, {2560, 1440}, {1920, 1200}, {1920, 1080}, {1680, 1050}, {1600, 900}, {1440, 900},
        {1366, 768},  {1280, 1024}, {1280, 800},  {1280, 720},  {1024, 768},  {800, 600},  {640, 480}};
    std::vector<Anzeigemodus> modi;
    // A missing or zero-sized screen gives no modes, so BildschirmModusSetzen then refuses every
    // index.
    if (bildschirm.isEmpty())
        return modi;
    modi.push_back({bildschirm.width(), bildschirm.height(), bits, frequenz});
    // The table runs largest first, and the list keeps that order. On 1920×1080, 1920×1200 fails
    // the height test and 1920×1080 equals the screen, so 1680×1050 follows the screen's own
    // entry.
    for (const QSize& groesse : kUebliche)
        if (groesse.width() <= bildschirm.width() && groesse.height() <= bildschirm.height() &&
            groesse != bildschirm)
            modi.push_back({groesse.width(), groesse.height(), bits, frequenz});
    return modi;
}

std::vector<Anzeigemodus> AnzeigemodiAuflisten() {
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm)
        return {};
    // Modes count device pixels, as the display does.
    const QSize groesse = bildschirm->size() * bildschirm->devicePixelRatio();
    // A refresh rate that rounds to 0 or below is reported as 1 Hz.
    return AnzeigemodiFuer(groesse, bildschirm->depth(), std::max(1, qRound(bildschirm->refreshRate())));
}

bool BildschirmModusSetzen(std::int32_t modus, Anzeigeumschaltung& anzeige) {
    const std::vector<Anzeigemodus> modi = anzeige.modi();
    // A negative or past-the-end index is refused without a message.
    if (modus < 0 || static_cast<std::size_t>(modus) >= modi.size())
        return false;
    const Anzeigemodus& gewaehlt = modi[static_cast<std::size_t>(modus)];
    switch (anzeige.pruefen(gewaehlt)) {
    case ModusPruefung::Erfolg:
        anzeige.setzen(gewaehlt);
        return true;
    case ModusPruefung::NeustartNoetig:
        anwendungsmeldung("You have to restart", MessageIcon::None);
        return false;
    case ModusPruefung::FalscheFlags:
        anwendungsmeldung("Bad display mode flags", MessageIcon::None);
        return false;
    case ModusPruefung::RegistryNichtAktualisiert:
        anwendungsmeldung("Registry could not be updated", MessageIcon::None);
        return false;
    case ModusPruefung::NichtUnterstuetzt:
        anwendungsmeldung("Display mode not supported", MessageIcon::None);
        return false;
    case ModusPruefung::Fehlgeschlagen:
        anwendungsmeldung("Failed in changing resolution", MessageIcon::None);
        return false;
    // Only this outcome fails without a message box.
    case ModusPruefung::Sonstiges:
        return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

} // namespace tavo

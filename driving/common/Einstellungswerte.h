#pragma once

#include "driving/keys/Tastaturbelegung.h"

#include <cstdint>
#include <string>

// The user's settings as the settings window's controls hold them, one member per control and named
// after it. The window edits them; the frame reads them (most of them once per frame) and writes the
// visibility, the brightness, the friction and the latitude back while a ride runs, so an open settings
// window must show what the frame wrote. The initial values are the defaults "Standardwerte" sets, and for
// the controls it leaves alone, the values they start with.
namespace tavo {

struct Einstellungswerte {
    // Colours are kept as the settings store them: $BBGGRR.
    using Farbe = std::uint32_t;
    static constexpr Farbe kWeiss = 0xFFFFFF;

    // "Graphik"
    std::int32_t TrackBarAusblenden = 3500; // m, 200..20000: the back clipping distance
    bool CheckBoxNebel = true;
    bool CheckBoxNebelAutomatisch = true;
    std::int32_t TrackBarNebel = 5000; // m, 200..20000: the visibility
    Farbe PanelNebelTag = 0xFFFFFF;
    Farbe PanelHimmelTag = 0xF7CE7B;
    Farbe PanelHimmelNacht = 0x141414;
    bool CheckBoxHelligkeit = true;         // automatic brightness by the time of day
    std::int32_t TrackBarHelligkeit = 100;  // 0..100, not reset by the defaults
    std::int32_t TrackBarBreitengrad = 66;  // degrees, 24..66, not reset by the defaults
    std::int32_t TrackBarStandardZoom = 11; // 2..40: Zoomfaktor is a tenth of it
    bool CheckBoxKurvenRunden = true;
    bool CheckBoxTraegeZeiger = true;
    std::int32_t SpinEditNachkomma = 1; // 0..3 decimals of the kilometre label
    std::string BuchfahrplanSchrift = "Tavo standard";
    std::int32_t BuchfahrplanZeichensatz = 0; // kept only to be stored again
    bool CheckBoxDisplay = false;             // switch the display mode for full screen
    std::int32_t ComboBoxDisplay = -1;        // the chosen display mode's number; -1 none, not reset

    // "Simulationsparameter"
    std::int32_t TrackBarMue = 88;           // 0..100: Schienenreibwert is a hundredth of it
    std::int32_t TrackBarZufallFahrweg = 30; // 1..100
    bool RadioButtonHoechsteBildrate = true; // otherwise the fixed rate of TrackBarBildrate
    std::int32_t TrackBarBildrate = 10;      // frames per second, 1..35, not reset by the defaults
    std::int32_t TrackBarZeitraffer = 10;    // 1..25
    std::int32_t TrackBarZoom = 40;          // m, 0..100: the signal-zoom distance
    bool CheckBoxHhenanpassung1 = true;      // keep 4:3 when the main window is resized
    bool CheckBoxSchoner = true;             // keep the screen saver off during a ride, not reset
    bool CheckBoxApruptStopJN = true;        // AutopilotAbruptHalten
    bool CheckBoxPZBBefehlRastet = true;
    bool CheckBoxGlockeRastet = true;

    // "Tastaturbelegung"
    tavo::Tastenbelegung Tastenbelegung = Auslegungen[0];
    std::int32_t Tastaturauslegung = 0; // the preset last loaded, 0..3; single reassignments keep it
};

} // namespace tavo

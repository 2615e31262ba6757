/*
 * Hands each part of the program the main menu's items it works with, turning the menu's pointers
 * into references in that part's Aktionen struct. The menu must already be built, since every
 * pointer is dereferenced here. Several items, such as Pause1, Autopilot1 and Schummelfenster1, go
 * to more than one part: they are the same QAction each time, so one item can carry connections
 * from several parts.
 */
#include "driving/mainwindow/Menueaktionen.h"

#include "driving/mainwindow/Hauptmenue.h"

namespace tavo {

TFahrpulttasten::Aktionen AktionenFuerFahrpulttasten(const Hauptmenue& m) {
    return {
        .Pause1 = *m.Pause1,
        .Autopilot1 = *m.Autopilot1,
        .ReinerStreckenblick1 = *m.ReinerStreckenblick1,
        .Zeitraffer10x1 = *m.Zeitraffer10x1,
        .ZeitsprungbisAbfahrt1 = *m.ZeitsprungbisAbfahrt1,
        .HilfefensterBuchfahrplan1 = *m.HilfefensterBuchfahrplan1,
        .Schummelfenster1 = *m.Schummelfenster1,
        .HilfefensterFahrtinfos1 = *m.HilfefensterFahrtinfos1,
    };
}

// The only set that also carries the menu's five menus, taken from menues().
TFahrtablauf::Aktionen AktionenFuerFahrtablauf(const Hauptmenue& m) {
    return {
        .StartFenster1 = *m.StartFenster1,
        .Pause1 = *m.Pause1,
        .Stop1 = *m.Stop1,
        .NeuenFahrplanStarten = *m.NeuenFahrplanStarten,
        .ProfiModus1 = *m.ProfiModus1,
        .FortgeschrittenenModus1 = *m.FortgeschrittenenModus1,
        .AnfaengerModus1 = *m.AnfaengerModus1,
        .Zeitraffer10x1 = *m.Zeitraffer10x1,
        .ZeitsprungbisAbfahrt1 = *m.ZeitsprungbisAbfahrt1,
        .Autopilot1 = *m.Autopilot1,
        .menues = m.menues(),
    };
}

// Pause1 goes to this part as well as to the ride's flow and the driving-desk keys.
TFahrtfenster::Aktionen AktionenFuerFahrtfenster(const Hauptmenue& m) {
    return {
        .HilfefensterBuchfahrplan1 = *m.HilfefensterBuchfahrplan1,
        .BuchfahrplanDrucken1 = *m.BuchfahrplanDrucken1,
        .WarumFaehrtDerZugNicht1 = *m.WarumFaehrtDerZugNicht1,
        .Bremsekomplettentlften1 = *m.Bremsekomplettentlften1,
        .Tastaturbelegung1 = *m.Tastaturbelegung1,
        .HilfefensterFahrtinfos1 = *m.HilfefensterFahrtinfos1,
        .Schummelfenster1 = *m.Schummelfenster1,
        .Pause1 = *m.Pause1,
    };
}

// The five viewpoint items form one exclusive group in the menu, so whatever this part checks
// unchecks the others.
TAnsichtsmenue::Aktionen AktionenFuerAnsichtsmenue(const Hauptmenue& m) {
    return {
        .BetrachterstandortFuehrerstand1 = *m.BetrachterstandortFuehrerstand1,
        .BetrachterstandortAussenansicht1 = *m.BetrachterstandortAussenansicht1,
        .BetrachterstandortZugende1 = *m.BetrachterstandortZugende1,
        .BetrachterstandortStreckenpunkt1 = *m.BetrachterstandortStreckenpunkt1,
        .AndererZug1 = *m.AndererZug1,
        .ReinerStreckenblick1 = *m.ReinerStreckenblick1,
        .Autopilot1 = *m.Autopilot1,
    };
}

// V and F stay bound to the menu's own arrays, so this part sees the same four pointers per
// submenu that letzteStreckenBeschriften labels.
TStreckenbefehle::Aktionen AktionenFuerStreckenbefehle(const Hauptmenue& m) {
    return {
        .ffnenimVollbildmodus1 = *m.ffnenimVollbildmodus1,
        .ffnen2 = *m.ffnen2,
        .V = m.V,
        .F = m.F,
        .FahrplanOeffnen = *m.FahrplanOeffnen,
        .Bearbeiten1 = *m.Bearbeiten1,
        .Readmenocheinmaleinblenden1 = *m.Readmenocheinmaleinblenden1,
        .Readmenocheinmaleinblenden2 = *m.Readmenocheinmaleinblenden2,
        .Dokumentation1 = *m.Dokumentation1,
    };
}

// The tutorial start and its help window.
TFahrschulstart::Aktionen AktionenFuerFahrschulstart(const Hauptmenue& m) {
    return {
        .StartmitFahrschulAssistent1 = *m.StartmitFahrschulAssistent1,
        .SchnellEinstieg1 = *m.SchnellEinstieg1,
    };
}

} // namespace tavo

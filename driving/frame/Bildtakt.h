#pragma once

#include "model/train/Zug.h"

#include "platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

// The decisions of the frame loop as plain functions of their inputs: the step size of the next frame,
// time-lapse and the time jump, the jump's end, which trains are due, the blink phases and the frame-rate
// text. The frame only wires them together.
namespace tavo {

// Rounding half to even, as every rule of the frame rounds; nothing for a value that is not finite or
// does not fit.
std::optional<std::int64_t> GanzzahlRunden(double wert);

// --- Step size ---

struct Schrittvorgabe {
    bool hoechsteBildrate = true; // else the fixed rate
    int festeBildrate = 10;       // frames per second, 1..35
    int gemesseneBildrate = 0;    // the frame timer's, 0 before it measured
};

struct Schrittwahl {
    // ms of real time the next frame is taken to last, and so the simulated time of its step before
    // time-lapse. Not rounded: a frame shorter than half a millisecond still has a length to scale.
    double schrittweite = 500;
    int intervall = 0;            // ms of the frame timer
    double kurzschrittBeginn = 0; // ms; 0: no short-step phase runs
};

// After a frame gap of more than 400 ms a phase of 3000 ms begins in which the steps follow the measured
// gaps, at most 100 ms each, so that a hold-up does not throw the trains forward by seconds in one step.
// `jetzt` and `letztesBildende` are ms on one clock; `kurzschrittBeginn` is the running phase's start or 0.
Schrittwahl SchrittweiteWaehlen(double jetzt, double letztesBildende, double kurzschrittBeginn,
                                const Schrittvorgabe& vorgabe);

struct Zeitfaktor {
    int schrittweite = 1;            // ms, never 0
    int faktor = 1;                  // Zeitrafferfaktor
    double zeitversatzMinderung = 0; // ms by which Zeitversatz is lowered
};

// Time-lapse multiplies the step by the setting (1..25); the time jump aims at 500 ms of simulated time
// per frame, at most 1000 times real time, however short the frames are. The step is rounded to whole ms
// once it is scaled, and is never below 1 ms. Zeitversatz is lowered by the surplus so that the simulated
// clock stays the sum of the steps. `zeitsprung` only counts with a driven train.
Zeitfaktor ZeitfaktorAnwenden(double schrittweite, bool zeitsprung, bool zeitraffer, int zeitrafferRegler);

// --- The time jump's end ---

struct ZeitsprungLage {
    std::int32_t aktFahrplanZeile = -1;
    float geschwindigkeit = 0;
    bool planhaltAktiv = false;
    TTuerzustand tuerzustand = TTuerzustand::Freigegeben;
    std::int32_t zielgeschwindigkeit = -1; // km/h; -1 no target
    float zielabstand = 100000;            // m
};

// The driven train has reached its first timetable row and moves, or is not held at a scheduled stop
// (or its doors are between closing announced and ready to depart) while its governing target lets it run or
// is a stop more than 200 m ahead.
bool ZeitsprungEndet(const ZeitsprungLage& lage);

// --- Placing due trains ---

// A train not yet placed whose first row's arrival lies strictly before the simulated time; a row
// without arrival holds 0 and is always due.
bool ZugFaellig(bool aufgegleist, TDateTime ersteAnkunft, TDateTime simulationszeit);

// --- Blinking ---

// The simulated time in whole ms; nothing when it is not finite.
std::optional<std::int64_t> SimulierteMillisekunden(TDateTime simulationszeit);
// True during the first 500 ms of every simulated second.
bool BlinktaktAn(std::int64_t simulierteMs);
// A blinking face is shown during the first half of every period. A period that rounds to 0 ms, or a
// negative one, blinks steadily on: the landscape reader accepts any period but 0.
bool BlinkflaecheSichtbar(std::int64_t simulierteMs, float periodeSekunden);

// --- Labels ---

// The real frame rate with one decimal and the program's separator: "25,0 Bilder/sec", with "(10x) " in
// front under time-lapse.
std::string BildratenText(int schrittweite, int faktor, bool zeitraffer, char dezimaltrenner);

} // namespace tavo

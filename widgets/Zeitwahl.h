#pragma once

#include "platform/DateTime.h"

#include <QDateTime>
#include <QLocale>

class QDateTimeEdit;

// The editors' time pickers show a TDateTime as its own date and clock time. Both ways go through the
// fields, not through an instant, so that neither the zone the program runs in nor daylight saving moves
// what the user sees and types away from what the timetable holds.
namespace tavo {

QDateTime ZeitAlsQt(TDateTime Zeit);
TDateTime ZeitAusQt(const QDateTime& Zeit);

// The program's dates are German whatever the desktop's language: the day and month names a picker shows
// and the calendar it drops down.
QLocale DeutschesDatum();
void DeutschDatieren(QDateTimeEdit& wahl);

} // namespace tavo

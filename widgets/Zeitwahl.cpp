/*
 * Converts TDateTime values to and from Qt date-times by calendar fields, and puts date pickers
 * into German.
 */
#include "Zeitwahl.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

#include <cmath>

namespace tavo {

namespace {

const QDate kNulldatum(1899, 12, 30);
constexpr qint64 kMillisekundenProTag = static_cast<qint64>(kSecondsPerDay) * 1000;

} // namespace

QDateTime ZeitAlsQt(TDateTime Zeit) {
    const qint64 millisekunden = std::llround(Zeit * kMillisekundenProTag);
    // Days are floored and the clock takes the non-negative rest: -0.25 truncates to day 0, the
    // negative rest moves it to day -1, and the clock gets the remaining three quarters, 18:00.
    qint64 tage = millisekunden / kMillisekundenProTag;
    if (millisekunden % kMillisekundenProTag < 0)
        --tage;
    return QDateTime(kNulldatum.addDays(tage), QTime::fromMSecsSinceStartOfDay(static_cast<int>(
                                                   millisekunden - tage * kMillisekundenProTag)));
}

QLocale DeutschesDatum() {
    return QLocale(QLocale::German, QLocale::Germany);
}

void DeutschDatieren(QDateTimeEdit& wahl) {
    wahl.setLocale(DeutschesDatum());
    // The calendar drops down as a window of its own, which takes no language from the picker.
    if (wahl.calendarPopup())
        wahl.calendarWidget()->setLocale(DeutschesDatum());
}

TDateTime ZeitAusQt(const QDateTime& Zeit) {
    // Day count and milliseconds past midnight are summed directly, so the QDateTime's zone plays
    // no part.
    const qint64 millisekunden =
        kNulldatum.daysTo(Zeit.date()) * kMillisekundenProTag + Zeit.time().msecsSinceStartOfDay();
    return static_cast<double>(millisekunden) / kMillisekundenProTag;
}

} // namespace tavo

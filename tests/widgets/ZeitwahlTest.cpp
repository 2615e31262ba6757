#include "widgets/Zeitwahl.h"

#include <QDateTimeEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tavo {
namespace {

// The process's zone for as long as it lives; libc and Qt read TZ anew when local time is asked for.
class Zeitzone {
public:
    explicit Zeitzone(const char* zone) {
        if (const char* bisher = std::getenv("TZ"))
            bisher_ = bisher;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~Zeitzone() {
        if (bisher_)
            setenv("TZ", bisher_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> bisher_;
};

// A picker shows the timetable's own clock time and gives it back unchanged, wherever the program runs:
// in summer and winter, across midnight and on the null day itself.
TEST(ZeitwahlTest, PickersShowAndReturnTheTimetablesClockTime) {
    struct Fall {
        TDateTime zeit;
        const char* text;
    };
    const Fall faelle[] = {
        {EncodeDate(2024, 6, 21) + EncodeTime(8, 15, 30, 0), "21.06.2024 08:15:30"},
        {EncodeDate(2024, 1, 10) + EncodeTime(23, 59, 59, 0), "10.01.2024 23:59:59"},
        {EncodeDate(2024, 3, 31) + EncodeTime(3, 0, 0, 0), "31.03.2024 03:00:00"},
        {EncodeTime(6, 30, 0, 0), "30.12.1899 06:30:00"},
    };
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York"}) {
        const Zeitzone zeitzone(zone);
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(zone) + " " + fall.text);
            QDateTimeEdit wahl;
            wahl.setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            wahl.setDateTime(ZeitAlsQt(fall.zeit));

            EXPECT_EQ(wahl.text().toStdString(), fall.text);
            EXPECT_EQ(ZeitAusQt(wahl.dateTime()), fall.zeit);
        }
    }
}

} // namespace
} // namespace tavo

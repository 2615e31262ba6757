// The window platform the program picks before its application starts.

#include "app/Programmumgebung.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <optional>

namespace tavo {
namespace {

// Sets or removes an environment variable for the test's scope and gives the old value back.
class Umgebungsvariable {
public:
    Umgebungsvariable(const char* name, std::optional<QByteArray> wert) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            alt_ = qgetenv(name);
        setzen(wert);
    }
    ~Umgebungsvariable() { setzen(alt_); }
    Umgebungsvariable(const Umgebungsvariable&) = delete;
    Umgebungsvariable& operator=(const Umgebungsvariable&) = delete;

private:
    void setzen(const std::optional<QByteArray>& wert) {
        if (wert)
            qputenv(name_, *wert);
        else
            qunsetenv(name_);
    }
    const char* name_;
    std::optional<QByteArray> alt_;
};

TEST(FensterplattformWaehlen, X11WoEsErreichbarIstAusserDerBenutzerHatGewaehlt) {
    struct Fall {
        std::optional<QByteArray> plattform;
        std::optional<QByteArray> display;
        std::optional<QByteArray> danach;
    };
    const Fall faelle[] = {
        // A Wayland desktop with XWayland.
        {std::nullopt, QByteArray(":0"), QByteArray("xcb")},
        // The user's choice stands, Wayland included.
        {QByteArray("wayland"), QByteArray(":0"), QByteArray("wayland")},
        // Without an X server Qt chooses as it would.
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, QByteArray(""), std::nullopt},
    };
    const Umgebungsvariable wayland("WAYLAND_DISPLAY", QByteArray("wayland-0"));
    for (const Fall& fall : faelle) {
        const Umgebungsvariable plattform("QT_QPA_PLATFORM", fall.plattform);
        const Umgebungsvariable display("DISPLAY", fall.display);
        FensterplattformWaehlen();
        const std::optional<QByteArray> gewaehlt = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                                       ? std::optional(qgetenv("QT_QPA_PLATFORM"))
                                                       : std::nullopt;
        EXPECT_EQ(gewaehlt, fall.danach);
    }
}

} // namespace
} // namespace tavo

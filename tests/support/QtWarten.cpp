/*
 * Fits the generic waits to window tests by pausing with QTest::qWait(5) between polls, which runs
 * Qt's events for about five milliseconds, and wraps Qt's window-exposed and window-active waits
 * as assertion results that name the window's title on failure.
 */
#include "support/QtWarten.h"

#include <QTest>
#include <QWidget>

namespace tavo::testing {

::testing::AssertionResult warteMitEreignissen(const std::function<bool()>& bedingung, std::string_view was,
                                               std::chrono::milliseconds dauer) {
    return warteBis(
        Frist(dauer), bedingung, [] { QTest::qWait(5); }, was);
}

::testing::AssertionResult bleibtWaehrend(const std::function<bool()>& bedingung, std::string_view was,
                                          std::chrono::milliseconds dauer) {
    return bleibtWaehrend(
        Frist(dauer), bedingung, [] { QTest::qWait(5); }, was);
}

::testing::AssertionResult warteBisSichtbar(QWidget& fenster, std::chrono::milliseconds dauer) {
    // QTest takes int milliseconds and returns false when the time runs out before the window is
    // exposed.
    if (QTest::qWaitForWindowExposed(&fenster, static_cast<int>(dauer.count())))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window \"" << fenster.windowTitle().toStdString() << "\" was not shown";
}

::testing::AssertionResult warteBisAktiv(QWidget& fenster, std::chrono::milliseconds dauer) {
    if (QTest::qWaitForWindowActive(&fenster, static_cast<int>(dauer.count())))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window \"" << fenster.windowTitle().toStdString() << "\" did not get the focus";
}

} // namespace tavo::testing

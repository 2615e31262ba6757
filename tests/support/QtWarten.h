#pragma once

#include "support/Warten.h"

class QWidget;

// Waiting in window tests: Qt's events run between the polls, so that what is awaited can happen.
namespace tavo::testing {

[[nodiscard]] ::testing::AssertionResult warteMitEreignissen(const std::function<bool()>& bedingung,
                                                             std::string_view was,
                                                             std::chrono::milliseconds dauer = kWartezeit);

// That `bedingung` holds throughout `dauer` while the events run: for what must not change once it is reached
// (a window that keeps its size against a window manager), where there is nothing to wait for.
[[nodiscard]] ::testing::AssertionResult
bleibtWaehrend(const std::function<bool()>& bedingung, std::string_view was, std::chrono::milliseconds dauer);

// Until the window system shows `fenster` (mapped and exposed), or until it has the keyboard focus.
[[nodiscard]] ::testing::AssertionResult warteBisSichtbar(QWidget& fenster,
                                                          std::chrono::milliseconds dauer = kWartezeit);
[[nodiscard]] ::testing::AssertionResult warteBisAktiv(QWidget& fenster,
                                                       std::chrono::milliseconds dauer = kWartezeit);

} // namespace tavo::testing

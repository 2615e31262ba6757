#pragma once

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

// Waiting in tests for what happens at the machine's own pace (a window mapped, a sound played out, a
// program started): on a condition with a deadline, never for a fixed time. The deadlines are generous, so
// that a loaded machine passes; a behaviour that is broken still fails, only later. The result is a test
// assertion: `ASSERT_TRUE(warteBis(...))` fails the test when the deadline passes first, naming what was
// awaited.
namespace tavo::testing {

// What one wait grants a machine that is busy with other work, a sanitised build or both.
inline constexpr std::chrono::milliseconds kWartezeit{30'000};

// A deadline shared by the steps of one test, so that the whole test ends in its time on a busy machine,
// while a single step may take what the others left over.
class Frist {
public:
    explicit Frist(std::chrono::milliseconds dauer) : ende_(std::chrono::steady_clock::now() + dauer) {}
    bool abgelaufen() const { return std::chrono::steady_clock::now() >= ende_; }

private:
    std::chrono::steady_clock::time_point ende_;
};

// Polls `bedingung` until it holds or the deadline passes, sleeping between the polls.
[[nodiscard]] ::testing::AssertionResult warteBis(const Frist& frist, const std::function<bool()>& bedingung,
                                                  std::string_view was = "the awaited condition");
[[nodiscard]] ::testing::AssertionResult warteBis(const std::function<bool()>& bedingung,
                                                  std::string_view was,
                                                  std::chrono::milliseconds dauer = kWartezeit);

// The loop behind both: `zwischendurch` runs between two polls and decides how the time passes.
[[nodiscard]] ::testing::AssertionResult warteBis(const Frist& frist, const std::function<bool()>& bedingung,
                                                  const std::function<void()>& zwischendurch,
                                                  std::string_view was);

// That `bedingung` holds until the deadline passes, looked at between short sleeps: for what must not
// change once it is reached (a stopped stream keeping its place), where there is nothing to wait for.
[[nodiscard]] ::testing::AssertionResult
bleibtWaehrend(const Frist& frist, const std::function<bool()>& bedingung, std::string_view was);
// The loop behind it, with `zwischendurch` between two looks.
[[nodiscard]] ::testing::AssertionResult bleibtWaehrend(const Frist& frist,
                                                        const std::function<bool()>& bedingung,
                                                        const std::function<void()>& zwischendurch,
                                                        std::string_view was);

} // namespace tavo::testing

// Frames stop every exception and report it while it is being handled;
// guards undo their half of a pair on every way out of a scope.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/ErrorFrame.h"
#include "host/HostError.h"
#include "host/Scoped.h"

namespace {

// Holds one line per report. It is cleared before each case so that only the current case's
// reports are compared.
std::vector<std::string> reports;

// Reads the error code while the exception is being handled. In the cases below, the host error is
// expected to report 10, and any other exception reports 1.
void Record(const char* context) {
  reports.push_back(std::string(context) + " " + std::to_string(host::CurrentErrorCode()));
}

TEST(ErrorFrame, EveryExceptionEndsInTheFrameWithItsReportAndTheFallback) {
  struct Case {
    void (*raise)();
    std::string report;
  };
  const Case cases[] = {
      {[] { host::RaiseHostError(host::kErrZoomLimit); }, "here 10"},
      {[] { throw std::runtime_error("library"); }, "here 1"},
      {[] { throw 42; }, "here 1"},
  };
  for (const Case& c : cases) {
    reports.clear();
    // A throwing body yields the fallback -1 in place of 7. The void overload below must also
    // report, which is why two identical lines are expected.
    EXPECT_EQ(host::RunFrame(
                  "here", &Record, [&] { return c.raise(), 7; }, -1),
              -1);
    host::RunFrame("here", &Record, c.raise);
    EXPECT_EQ(reports, (std::vector<std::string>{c.report, c.report}));
    // RunQuietly also answers its fallback when the body throws.
    EXPECT_FALSE(host::RunQuietly([&] { return c.raise(), true; }, false));
  }
  // On success the body's value passes through and nothing is reported.
  reports.clear();
  EXPECT_EQ(host::RunFrame(
                "here", &Record, [] { return 7; }, -1),
            7);
  EXPECT_TRUE(reports.empty());
}

// A report that throws is swallowed, and the frame still returns its fallback.
TEST(ErrorFrame, AReportThatThrowsIsDropped) {
  const auto failingReport = [](const char*) { throw std::runtime_error("no alert"); };
  EXPECT_EQ(host::RunFrame(
                "here", failingReport, []() -> int { throw 1; }, 3),
            3);
}

TEST(ScopedGuards, UndoTheirHalfWhenTheScopeIsLeftByAnException) {
  int flag = 5;
  int cleanUps = 0;
  host::RunQuietly([&] {
    const host::ScopedValue<int> set(flag, 1);
    host::ScopeExit kept([&] { ++cleanUps; });
    host::ScopeExit dismissed([&] { cleanUps += 100; });
    // The dismissed guard never runs, so cleanUps ends at 1, not 101. The ScopedValue puts flag
    // back to 5 when the exception leaves the scope.
    dismissed.Dismiss();
    EXPECT_EQ(flag, 1);
    throw std::runtime_error("fails midway");
  });
  EXPECT_EQ(flag, 5);
  EXPECT_EQ(cleanUps, 1);
}

}  // namespace

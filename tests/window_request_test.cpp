// The window request of a terminal of the xterm family: at the start it grows only what is short
// of the screen's 80 x 25, and at the end it gives back what it grew and the window still has.
#include "platform/terminal/window_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/named_cases.h"

namespace {

using platform::WindowGrowth;
using platform::WindowSize;
using testing_support::PrintTo;

struct GrowthCase {
  const char* name;
  WindowSize start;
  const char* asked;  // the request at the start, "" when none
  WindowSize at_end;  // the window's size when the program ends
  const char* given_back;
};

const GrowthCase kCases[] = {
    {.name = "Wide",
     .start = {24, 132},
     .asked = "\x1b[8;25;132t",
     .at_end = {25, 132},
     .given_back = "\x1b[8;24;132t"},
    {.name = "Usual",
     .start = {24, 80},
     .asked = "\x1b[8;25;80t",
     .at_end = {25, 80},
     .given_back = "\x1b[8;24;80t"},
    {.name = "LargeEnough", .start = {30, 100}, .asked = "", .at_end = {30, 100}, .given_back = ""},
    {.name = "Exact", .start = {25, 80}, .asked = "", .at_end = {25, 80}, .given_back = ""},
    {.name = "TallButNarrow",
     .start = {50, 60},
     .asked = "\x1b[8;50;80t",
     .at_end = {50, 80},
     .given_back = "\x1b[8;50;60t"},
    {.name = "SmallBothWays",
     .start = {20, 70},
     .asked = "\x1b[8;25;80t",
     .at_end = {25, 80},
     .given_back = "\x1b[8;20;70t"},
    {.name = "NotGrown",
     .start = {24, 80},
     .asked = "\x1b[8;25;80t",
     .at_end = {24, 80},
     .given_back = ""},
    // Resized by hand since: what the person chose stays, what the request grew goes back.
    {.name = "WidenedSince",
     .start = {24, 80},
     .asked = "\x1b[8;25;80t",
     .at_end = {25, 120},
     .given_back = "\x1b[8;24;120t"},
    {.name = "HeightChangedSince",
     .start = {20, 70},
     .asked = "\x1b[8;25;80t",
     .at_end = {30, 80},
     .given_back = "\x1b[8;30;70t"},
    {.name = "BothChangedSince",
     .start = {20, 70},
     .asked = "\x1b[8;25;80t",
     .at_end = {40, 90},
     .given_back = ""},
};

class WindowRequests : public testing::TestWithParam<GrowthCase> {};

TEST_P(WindowRequests, GrowOnlyWhatIsShortAndGiveBackWhatTheyGrew) {
  const GrowthCase& c = GetParam();
  const std::optional<WindowGrowth> growth = platform::GrowthFor(c.start);
  EXPECT_EQ(growth ? platform::GrowRequest(*growth) : "", c.asked);
  EXPECT_EQ(growth ? platform::GiveBackRequest(*growth, c.at_end) : "", c.given_back);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowRequests, testing::ValuesIn(kCases),
                         testing_support::CaseName());

}  // namespace

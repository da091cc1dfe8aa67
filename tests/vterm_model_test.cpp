// The libvterm model stands only for entries whose strings mean on it what they mean on the
// terminal: a clear must blank the screen and bring the cursor to the top left, as the renderer
// takes it to.
#include "support/vterm_model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/hand_written_terminals.h"
#include "support/named_cases.h"

namespace testing_support {
namespace {

using testing_support::PrintTo;

struct ClearCase {
  const char* name;
  const char* clear;
  bool stands_for;
};

class ClearStrings : public testing::TestWithParam<ClearCase> {};

TEST_P(ClearStrings, ThatHomeTheCursorAreStoodFor) {
  platform::TerminalCapabilities caps = XtermCapabilities();
  caps.clear = GetParam().clear;
  EXPECT_EQ(SpeaksEcma48(caps), GetParam().stands_for);
}

INSTANTIATE_TEST_SUITE_P(VtermModel, ClearStrings,
                         testing::Values(ClearCase{"HomeThenErase", "\x1b[H\x1b[2J", true},
                                         ClearCase{"EraseThenHome", "\x1b[2J\x1b[H", true},
                                         ClearCase{"HomeThenEraseBelow", "\x1b[H\x1b[J", true},
                                         ClearCase{"Reset",
                                                   "\x1b"
                                                   "c",
                                                   true},
                                         ClearCase{"None", "", true},
                                         ClearCase{"EraseWithoutHome", "\x1b[2J", false},
                                         ClearCase{"EraseBelowWithoutHome", "\x1b[J", false}),
                         [](const testing::TestParamInfo<ClearCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace testing_support

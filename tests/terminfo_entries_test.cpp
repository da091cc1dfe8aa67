// The renderer on every installed terminfo entry whose strings are ECMA-48 controls: random screen
// sequences rendered with the entry's own capabilities must show exactly on libvterm. One test
// for each folder of entries (their first letter).
#include "support/terminfo_entries.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/term/glyph_table.h"
#include "platform/term/screen_renderer.h"
#include "support/vterm_model.h"

namespace testing_support {
namespace {

using platform::ScreenRenderer;
using platform::TerminalCapabilities;
using platform::VirtualScreen;

// Renders a random sequence of screens for `caps`; the first difference found, or "".
std::string CheckRandomScreens(const TerminalCapabilities& caps, unsigned seed, int steps) {
  const platform::GlyphTable glyphs = platform::MakeGlyphTable(true);
  ScreenRenderer renderer(caps, glyphs);
  const ExpectedLooks expected(caps, glyphs);
  VtermModel model;
  std::string start;
  renderer.Begin(start);
  model.Feed(start);
  std::mt19937 random(seed);
  VirtualScreen screen = RandomScreen(random);
  for (int step = 0; step < steps; ++step) {
    if (const std::string differences = RenderAndCompare(renderer, model, screen, expected);
        !differences.empty()) {
      return "step " + std::to_string(step) + ":\n" + differences;
    }
    ChangeAtRandom(screen, random);
  }
  return "";
}

class TerminfoEntries : public testing::TestWithParam<char> {};

TEST_P(TerminfoEntries, RandomScreensShowExactly) {
  const auto entries = InstalledTerminfoEntries();
  const auto folder = entries.find(GetParam());
  ASSERT_NE(folder, entries.end());
  int checked = 0;
  for (const std::string& name : folder->second) {
    const auto caps = EntryCapabilities(name);
    if (!caps || !SpeaksEcma48(*caps)) continue;
    ++checked;
    const std::string differences = CheckRandomScreens(*caps, 1, 12);
    EXPECT_EQ(differences, "") << "TERM=" << name;
  }
  RecordProperty("entries_checked", checked);
}

std::vector<char> EntryFolders() {
  std::vector<char> folders;
  for (const auto& [letter, names] : InstalledTerminfoEntries()) folders.push_back(letter);
  return folders;
}

INSTANTIATE_TEST_SUITE_P(Renderer, TerminfoEntries, testing::ValuesIn(EntryFolders()),
                         [](const testing::TestParamInfo<char>& info) {
                           return "Folder" + std::string(1, info.param);
                         });

}  // namespace
}  // namespace testing_support

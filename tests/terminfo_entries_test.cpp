// The renderer on every installed terminfo entry whose strings are ECMA-48 controls: random screen
// sequences rendered with the entry's own capabilities must show exactly on libvterm, with UTF-8
// or with the entry's line graphics, in a window of the screen's size or a larger one. One test
// for each folder of entries (their first letter).
#include "support/terminfo_entries.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/render/glyph_table.h"
#include "platform/render/screen_renderer.h"
#include "support/vterm_model.h"

namespace testing_support {
namespace {

using platform::ScreenRenderer;
using platform::TerminalCapabilities;
using platform::VirtualScreen;

// How the screens are drawn: the locale (UTF-8, or none, with the line graphics through the
// entry's alternate character set) and the window (the screen's size, or larger).
struct Drawing {
  bool utf8 = true;
  int rows = platform::kScreenRows;
  int columns = platform::kScreenColumns;
};

// Renders a random sequence of screens for `caps`; the first difference found, or "".
std::string CheckRandomScreens(const TerminalCapabilities& caps, unsigned seed, int steps,
                               const Drawing& drawing) {
  const platform::AlternateCharacters alternate = platform::AlternateCharactersOf(caps);
  const platform::GlyphTable glyphs = platform::MakeGlyphTable(drawing.utf8, nullptr, &alternate);
  ScreenRenderer renderer(caps, glyphs);
  renderer.SetTerminalSize(drawing.rows, drawing.columns);
  const ExpectedLooks expected(caps, glyphs);
  VtermModel model(drawing.rows, drawing.columns);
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

class TerminfoEntries : public testing::TestWithParam<char> {
 protected:
  void CheckFolder(const Drawing& drawing) {
    const auto entries = InstalledTerminfoEntries();
    const auto folder = entries.find(GetParam());
    ASSERT_NE(folder, entries.end());
    int checked = 0;
    for (const std::string& name : folder->second) {
      const auto caps = EntryCapabilities(name);
      if (!caps || !SpeaksEcma48(*caps)) continue;
      ++checked;
      const std::string differences = CheckRandomScreens(*caps, 1, 12, drawing);
      EXPECT_EQ(differences, "") << "TERM=" << name;
    }
    RecordProperty("entries_checked", checked);
  }
};

TEST_P(TerminfoEntries, RandomScreensShowExactly) {
  CheckFolder({});
}

// Without UTF-8 the line graphics of the random cells go through each entry's alternate set.
TEST_P(TerminfoEntries, RandomScreensShowExactlyWithLineGraphics) {
  CheckFolder({.utf8 = false});
}

// In a window larger than the screen, nothing is written around it.
TEST_P(TerminfoEntries, RandomScreensShowCentredInALargerWindow) {
  CheckFolder({.rows = 31, .columns = 101});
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

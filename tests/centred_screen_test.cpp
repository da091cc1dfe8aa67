// The 80 x 25 screen in a window larger than itself, on libvterm as large as the window: the screen
// stands in the middle, and nothing is written or erased around it, where the window's first
// frame left blanks in the normal look.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/render/glyph_table.h"
#include "platform/render/screen_renderer.h"
#include "support/hand_written_terminals.h"
#include "support/vterm_model.h"

namespace {

using platform::Cell;
using platform::GlyphTable;
using platform::ScreenRenderer;
using platform::TerminalCapabilities;
using platform::VirtualScreen;
using testing_support::ExpectedLooks;
using testing_support::VtermModel;

struct Window {
  int rows;
  int columns;
};

// The opening screen's banner: rows 24 and 25 black on cyan to the screen's right edge, the text
// in the normal colours.
VirtualScreen Banner() {
  VirtualScreen screen;
  for (int row = 1; row <= 23; ++row) {
    for (int column = 1; column <= 80; ++column) screen.At(column, row) = {'*', 0x07};
  }
  for (int row = 24; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) screen.At(column, row) = {' ', 0x30};
    for (int column = 2; column <= 30; ++column) screen.At(column, row) = {'B', 0x07};
  }
  screen.cursor_shape = platform::CursorShape::kHidden;
  return screen;
}

TEST(CentredScreen, TheMarginsAreTheWindowLessTheScreenHalvedRoundedDown) {
  const struct {
    Window window;
    int top, left;
  } cases[] = {
      {.window = {.rows = 25, .columns = 80}, .top = 0, .left = 0},
      {.window = {.rows = 35, .columns = 120}, .top = 5, .left = 20},
      {.window = {.rows = 60, .columns = 200}, .top = 17, .left = 60},
      {.window = {.rows = 26, .columns = 81}, .top = 0, .left = 0},
      {.window = {.rows = 30, .columns = 101}, .top = 2, .left = 10},
      {.window = {.rows = 24, .columns = 80}, .top = 0, .left = 0},
      {.window = {.rows = 100, .columns = 60}, .top = 37, .left = 0},
  };
  for (const auto& c : cases) {
    ScreenRenderer renderer(testing_support::XtermCapabilities(), platform::MakeGlyphTable(true));
    renderer.SetTerminalSize(c.window.rows, c.window.columns);
    EXPECT_EQ(renderer.TopMargin(), c.top) << c.window.columns << " x " << c.window.rows;
    EXPECT_EQ(renderer.LeftMargin(), c.left) << c.window.columns << " x " << c.window.rows;
  }
}

// The banner's blank run to the screen's right edge, drawn on a terminal that erases in the
// current colour, stops there: the window's cells beyond it stay as the first frame left them.
TEST(CentredScreen, TheBannersRowEndsAtTheScreensEdge) {
  for (const auto& terminal : testing_support::HandWrittenTerminals()) {
    const TerminalCapabilities caps = terminal.capabilities();
    const GlyphTable glyphs = platform::MakeGlyphTable(true);
    const ExpectedLooks expected(caps, glyphs);
    ScreenRenderer renderer(caps, glyphs);
    VtermModel model(35, 120);
    renderer.SetTerminalSize(35, 120);
    std::string start;
    renderer.Begin(start);
    model.Feed(start);
    VirtualScreen blank;
    EXPECT_EQ(testing_support::RenderAndCompare(renderer, model, blank, expected), "")
        << terminal.name << ": the first frame";
    EXPECT_EQ(testing_support::RenderAndCompare(renderer, model, Banner(), expected), "")
        << terminal.name << ": the banner";
  }
}

// Random screens in windows of several sizes, on every hand-written terminal: the screen shows
// exactly in the middle, the margins stay blank in the normal look, the cursor is in its place.
TEST(CentredScreen, RandomScreensShowInTheMiddleAndNothingAroundThem) {
  const Window windows[] = {{35, 120}, {60, 200}, {30, 101}, {26, 81}, {25, 90}, {40, 80}};
  for (const auto& terminal : testing_support::HandWrittenTerminals()) {
    const TerminalCapabilities caps = terminal.capabilities();
    const GlyphTable glyphs = platform::MakeGlyphTable(true);
    const ExpectedLooks expected(caps, glyphs);
    std::mt19937 random(7);
    for (const Window& window : windows) {
      ScreenRenderer renderer(caps, glyphs);
      VtermModel model(window.rows, window.columns);
      renderer.SetTerminalSize(window.rows, window.columns);
      std::string start;
      renderer.Begin(start);
      model.Feed(start);
      VirtualScreen screen = testing_support::RandomScreen(random);
      for (int step = 0; step < 40; ++step) {
        const std::string differences =
            testing_support::RenderAndCompare(renderer, model, screen, expected);
        ASSERT_EQ(differences, "") << terminal.name << " in " << window.columns << " x "
                                   << window.rows << ", step " << step;
        testing_support::ChangeAtRandom(screen, random);
      }
    }
  }
}

// A new size clears the window in the normal look and draws the screen whole in its new place.
TEST(CentredScreen, ANewSizeMovesTheScreen) {
  for (const auto& terminal : testing_support::HandWrittenTerminals()) {
    const TerminalCapabilities caps = terminal.capabilities();
    const GlyphTable glyphs = platform::MakeGlyphTable(true);
    const ExpectedLooks expected(caps, glyphs);
    ScreenRenderer renderer(caps, glyphs);
    VtermModel model(60, 200);
    renderer.SetTerminalSize(35, 120);
    std::string bytes;
    renderer.Begin(bytes);
    renderer.Render(Banner(), bytes);
    model.Feed(bytes);
    renderer.SetTerminalSize(60, 200);
    renderer.Invalidate();
    EXPECT_EQ(testing_support::RenderAndCompare(renderer, model, Banner(), expected), "")
        << terminal.name;
  }
}

}  // namespace

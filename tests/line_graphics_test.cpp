// Line graphics without UTF-8 (LANG=C): frames, corners, tees, shading, blocks and arrows go
// through the terminal's alternate character set where it has one, and show on libvterm as the
// line graphics they are; the ASCII stand-ins remain where it has none.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/render/glyph_table.h"
#include "platform/render/screen_renderer.h"
#include "support/hand_written_terminals.h"
#include "support/named_cases.h"
#include "support/vterm_model.h"

namespace {

using platform::AlternateCharacters;
using platform::GlyphTable;
using platform::MakeGlyphTable;
using platform::ScreenRenderer;
using platform::TerminalCapabilities;
using platform::VirtualScreen;
using testing_support::ExpectedLooks;
using testing_support::PrintTo;
using testing_support::VtermModel;

// The glyph table of a locale without UTF-8 on a terminal with `caps`.
GlyphTable WithoutUtf8(const TerminalCapabilities& caps) {
  const AlternateCharacters alternate = platform::AlternateCharactersOf(caps);
  return MakeGlyphTable(false, nullptr, &alternate);
}

std::string Written(const platform::Glyph& glyph) {
  return std::string(glyph.alternate ? "alternate " : "") +
         std::string(glyph.bytes.data(), glyph.size);
}

TEST(LineGraphics, TheAlternateSetIsReadFromTheEntry) {
  const AlternateCharacters xterm =
      platform::AlternateCharactersOf(testing_support::XtermCapabilities());
  EXPECT_EQ(xterm['q'], 'q');
  EXPECT_EQ(xterm['l'], 'l');
  EXPECT_EQ(xterm['+'], 0) << "xterm lists no arrows";
  TerminalCapabilities pc = testing_support::XtermCapabilities();
  pc.acsc = "lZqD";  // a terminal that draws its corners with other bytes
  const AlternateCharacters mapped = platform::AlternateCharactersOf(pc);
  EXPECT_EQ(mapped['l'], 'Z');
  EXPECT_EQ(mapped['q'], 'D');
  EXPECT_EQ(mapped['x'], 0);
  // A font change for a character set ("\E[11m", the ANSI entries') is a rendition that a reset
  // undoes: it is not used.
  TerminalCapabilities font = testing_support::AnsiCapabilities();
  font.smacs = "\x1b[11m";
  font.rmacs = "\x1b[10m";
  font.acsc = "qqxx";
  EXPECT_EQ(platform::AlternateCharactersOf(font), AlternateCharacters{});
}

TEST(LineGraphics, EachCodeHasItsLineGraphicOrItsStandIn) {
  const GlyphTable xterm = WithoutUtf8(testing_support::XtermCapabilities());
  const GlyphTable shifted = WithoutUtf8(testing_support::ShiftedCharsetCapabilities());
  const struct {
    std::uint8_t code;
    const char* on_xterm;
    const char* on_shifted;
  } cases[] = {
      {218, "alternate l", "alternate l"},
      {196, "alternate q", "alternate q"},
      {179, "alternate x", "alternate x"},
      {217, "alternate j", "alternate j"},
      {201, "alternate l", "alternate l"},
      {205, "alternate q", "alternate q"},
      {186, "alternate x", "alternate x"},
      {195, "alternate t", "alternate t"},
      {180, "alternate u", "alternate u"},
      {194, "alternate w", "alternate w"},
      {193, "alternate v", "alternate v"},
      {197, "alternate n", "alternate n"},
      {176, "alternate a", "alternate a"},
      {177, "alternate a", "alternate a"},
      {178, "alternate a", "alternate a"},
      {219, "#", "alternate 0"},
      {16, ">", "alternate +"},
      {17, "<", "alternate ,"},
      {24, "^", "alternate -"},
      {25, "v", "alternate ."},
      {26, ">", "alternate +"},
      {27, "<", "alternate ,"},
      {248, "alternate f", "alternate f"},
      {251, "v", "v"},
      {'q', "q", "q"},
      {' ', " ", " "},
      {0, " ", " "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written(xterm[c.code]), c.on_xterm) << int(c.code);
    EXPECT_EQ(Written(shifted[c.code]), c.on_shifted) << int(c.code);
  }
  const GlyphTable utf8 = MakeGlyphTable(true, nullptr, nullptr);
  for (const platform::Glyph& glyph : utf8) EXPECT_FALSE(glyph.alternate);
}

// A menu's frame with a title, a listing line with its pointers and scroll mark, and shading, in
// several colours.
VirtualScreen Framed() {
  VirtualScreen screen;
  const auto put = [&screen](int column, int row, const std::string& text, std::uint8_t attr) {
    for (const char c : text) screen.At(column++, row) = {static_cast<std::uint8_t>(c), attr};
  };
  put(1, 1, "\xc9" + std::string(20, '\xcd') + "\xbb", 0x1E);
  put(1, 2, "\xba  MAIN MENU         \xba", 0x1E);
  put(1, 3, "\xcc" + std::string(20, '\xcd') + "\xb9", 0x1E);
  put(1, 4, "\xba", 0x1E);
  put(2, 4, "\x10 Index of programs\x11", 0x70);
  put(22, 4, "\xba", 0x1E);
  put(1, 5, "\xc8" + std::string(20, '\xcd') + "\xbc", 0x1E);
  put(30, 1, "\xda\xc4\xc2\xc4\xbf", 0x07);
  put(30, 2, "\xc3\xc4\xc5\xc4\xb4", 0x07);
  put(30, 3, "\xc0\xc4\xc1\xc4\xd9", 0x07);
  put(40, 1, "\xb0\xb1\xb2\xdb text \x18\x19", 0x4F);
  screen.cursor_shape = platform::CursorShape::kHidden;
  return screen;
}

class OnTheAlternateSet : public testing::TestWithParam<testing_support::HandWrittenTerminal> {};

TEST_P(OnTheAlternateSet, FramesShowAsLinesAndTextAsText) {
  const TerminalCapabilities caps = GetParam().capabilities();
  const GlyphTable glyphs = WithoutUtf8(caps);
  const ExpectedLooks expected(caps, glyphs);
  ScreenRenderer renderer(caps, glyphs);
  VtermModel model;
  std::string start;
  renderer.Begin(start);
  model.Feed(start);
  ASSERT_EQ(testing_support::RenderAndCompare(renderer, model, Framed(), expected), "");
  EXPECT_EQ(model.At(1, 1).glyph, U'┌') << "a double corner drawn as a single one";
  EXPECT_EQ(model.At(2, 1).glyph, U'─');
  EXPECT_EQ(model.At(22, 1).glyph, U'┐');
  EXPECT_EQ(model.At(1, 2).glyph, U'│');
  EXPECT_EQ(model.At(4, 2).glyph, U'M') << "text after a line is text";
  EXPECT_EQ(model.At(1, 3).glyph, U'├');
  EXPECT_EQ(model.At(22, 3).glyph, U'┤');
  EXPECT_EQ(model.At(4, 4).glyph, U'I');
  EXPECT_EQ(model.At(22, 5).glyph, U'┘');
  EXPECT_EQ(model.At(32, 1).glyph, U'┬');
  EXPECT_EQ(model.At(32, 2).glyph, U'┼');
  EXPECT_EQ(model.At(32, 3).glyph, U'┴');
  EXPECT_EQ(model.At(40, 1).glyph, U'▒');
  EXPECT_EQ(model.At(45, 1).glyph, U't');
  // A bar move: the pointers and their row change colours, through resets of the rendition.
  VirtualScreen moved = Framed();
  for (int column = 2; column <= 21; ++column) moved.At(column, 4).attr = 0x1F;
  EXPECT_EQ(testing_support::RenderAndCompare(renderer, model, moved, expected), "");
  EXPECT_EQ(testing_support::RenderAndCompare(renderer, model, Framed(), expected), "");
  // The end gives the usual character set back: text written after it is text.
  std::string end;
  renderer.End(end);
  model.Feed(end + "\x1b[10;1Hqlx");
  EXPECT_EQ(model.At(1, 10).glyph, U'q');
  EXPECT_EQ(model.At(3, 10).glyph, U'x');
}

// Random screens, with the line graphics of the random cells (lines, arrows, blocks) written
// through the alternate set, in the screen's own window and in a larger one.
TEST_P(OnTheAlternateSet, RandomScreensShowExactly) {
  const TerminalCapabilities caps = GetParam().capabilities();
  const GlyphTable glyphs = WithoutUtf8(caps);
  const ExpectedLooks expected(caps, glyphs);
  std::mt19937 random(11);
  for (const auto& [rows, columns] : {std::pair{25, 80}, std::pair{31, 101}}) {
    for (int sequence = 0; sequence < 6; ++sequence) {
      ScreenRenderer renderer(caps, glyphs);
      VtermModel model(rows, columns);
      renderer.SetTerminalSize(rows, columns);
      std::string start;
      renderer.Begin(start);
      model.Feed(start);
      VirtualScreen screen = testing_support::RandomScreen(random);
      for (int step = 0; step < 30; ++step) {
        ASSERT_EQ(testing_support::RenderAndCompare(renderer, model, screen, expected), "")
            << columns << " x " << rows << ", sequence " << sequence << ", step " << step;
        testing_support::ChangeAtRandom(screen, random);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    LineGraphics, OnTheAlternateSet,
    testing::ValuesIn(testing_support::HandWrittenTerminals().begin(),
                      testing_support::HandWrittenTerminals().end()),
    [](const testing::TestParamInfo<testing_support::HandWrittenTerminal>& info) {
      return std::string(info.param.name);
    });

}  // namespace

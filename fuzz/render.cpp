// The screen renderer on libvterm: a terminal and a sequence of screens chosen by the input, each
// frame rendered and its bytes fed to the emulator, which must then show the virtual screen.
// Input: a line naming the terminal (a hand-written description of the renderer's tests, or an
// installed terminfo entry whose strings the emulator stands for; any other line picks one of
// those by its bytes), a byte of options (bit 0: no UTF-8, the line graphics through the
// terminal's alternate character set and ASCII stand-ins for the rest; bit 1: a window of 101 x 31
// with the screen in its middle), then edits, each an operation byte and its operands (see Edit
// below). Every frame, and the last screen, must show exactly, with nothing around it; a notice
// must show its text; the end must give the cursor back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "platform/render/glyph_table.h"
#include "platform/render/screen_renderer.h"
#include "platform/render/terminal_capabilities.h"
#include "platform/screen/screen.h"
#include "support/hand_written_terminals.h"
#include "support/terminfo_entries.h"
#include "support/vterm_model.h"

namespace {

using platform::Cell;
using platform::CursorShape;
using platform::kScreenColumns;
using platform::kScreenRows;
using platform::TerminalCapabilities;
using platform::VirtualScreen;
using testing_support::ExpectedLooks;
using testing_support::VtermModel;

// Frames rendered for one input at most: enough for every kind of sequence, few enough to keep
// each run short.
constexpr int kMaxFrames = 48;
// Normal text: light grey on black.
constexpr std::uint8_t kNormal = 0x07;

// A terminal as the checks need it, made once for each name and glyph table.
struct Terminal {
  std::string name;
  TerminalCapabilities caps;
  platform::GlyphTable glyphs;
  ExpectedLooks expected;
};

// The capabilities of the hand-written terminal or the installed entry called `name`, where it is
// one the emulator stands for.
std::optional<TerminalCapabilities> NamedCapabilities(const std::string& name) {
  for (const auto& terminal : testing_support::HandWrittenTerminals()) {
    if (terminal.name == name) return terminal.capabilities();
  }
  std::optional<TerminalCapabilities> caps = testing_support::EntryCapabilities(name);
  if (caps && !testing_support::SpeaksEcma48(*caps)) caps.reset();
  return caps;
}

// Every terminal an input can name, sorted: the hand-written ones and the installed entries the
// emulator stands for.
const std::vector<std::string>& TerminalNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& terminal : testing_support::HandWrittenTerminals()) {
      all.emplace_back(terminal.name);
    }
    for (const auto& [folder, entries] : testing_support::InstalledTerminfoEntries()) {
      for (const std::string& name : entries) {
        if (NamedCapabilities(name)) all.push_back(name);
      }
    }
    std::sort(all.begin(), all.end());
    return all;
  }();
  return names;
}

// The terminal `line` names, or else the one its bytes pick.
const Terminal& TerminalFor(std::string_view line, bool ascii) {
  static std::map<std::pair<std::string, bool>, std::unique_ptr<Terminal>> terminals;
  const std::vector<std::string>& names = TerminalNames();
  std::string name(line);
  if (!std::binary_search(names.begin(), names.end(), name)) {
    std::uint32_t hash = 2166136261u;
    for (const char c : line) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    name = names[hash % names.size()];
  }
  std::unique_ptr<Terminal>& terminal = terminals[{name, ascii}];
  if (!terminal) {
    const std::optional<TerminalCapabilities> caps = NamedCapabilities(name);
    fuzz::Require(caps.has_value(), "a terminal of the list is gone: " + name);
    const platform::AlternateCharacters alternate = platform::AlternateCharactersOf(*caps);
    const platform::GlyphTable glyphs = platform::MakeGlyphTable(!ascii, nullptr, &alternate);
    terminal.reset(new Terminal{name, *caps, glyphs, ExpectedLooks(*caps, glyphs)});
  }
  return *terminal;
}

// The operands of the edits, read one byte at a time; 0 past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::uint8_t Byte() { return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : 0; }
  // A number from 1 to `limit`.
  int Number(int limit) { return 1 + Byte() % limit; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The larger window of option bit 1.
constexpr int kWindowRows = 31;
constexpr int kWindowColumns = 101;

class Run {
 public:
  Run(const Terminal& terminal, int rows, int columns)
      : terminal_(terminal), renderer_(terminal.caps, terminal.glyphs), model_(rows, columns) {
    renderer_.SetTerminalSize(rows, columns);
    std::string bytes;
    renderer_.Begin(bytes);
    model_.Feed(bytes);
  }

  // One edit of the screen, or a frame. Returns false when no more frames are wanted.
  bool Edit(Reader& in) {
    switch (in.Byte() % 8) {
      case 0:
        Frame();
        break;
      case 1: {  // text from a place to at most the end of its row
        const int column = in.Number(kScreenColumns);
        const int row = in.Number(kScreenRows);
        const std::uint8_t attr = in.Byte();
        const int length = in.Byte() % 16;
        for (int i = 0; i < length; ++i) {
          const std::uint8_t character = in.Byte();
          if (column + i <= kScreenColumns) screen_.At(column + i, row) = {character, attr};
        }
        break;
      }
      case 2: {  // a box of one cell, as a window's area is cleared
        const int left = in.Number(kScreenColumns);
        const int top = in.Number(kScreenRows);
        const int right = std::min(kScreenColumns, left + in.Byte() % kScreenColumns);
        const int bottom = std::min(kScreenRows, top + in.Byte() % kScreenRows);
        const Cell cell{in.Byte(), in.Byte()};
        for (int row = top; row <= bottom; ++row) {
          for (int column = left; column <= right; ++column) screen_.At(column, row) = cell;
        }
        break;
      }
      case 3: {  // a span in a new attribute, as a bar moves
        const int row = in.Number(kScreenRows);
        const int from = in.Number(kScreenColumns);
        const int to = std::min(kScreenColumns, from + in.Byte() % kScreenColumns);
        const std::uint8_t attr = in.Byte();
        for (int column = from; column <= to; ++column) screen_.At(column, row).attr = attr;
        break;
      }
      case 4:
        Shift(in);
        break;
      case 5:
        screen_.cursor_column = in.Number(kScreenColumns);
        screen_.cursor_row = in.Number(kScreenRows);
        screen_.cursor_shape = static_cast<CursorShape>(in.Byte() % 3);
        break;
      case 6:
        Overwrite(in);
        break;
      case 7:
        Notice(in);
        break;
    }
    return frames_ < kMaxFrames;
  }

  // The last screen, then the end of the session.
  void Finish() {
    Frame();
    std::string bytes;
    renderer_.End(bytes);
    model_.Feed(bytes);
    if (model_.CursorRow() != model_.Rows() || model_.CursorColumn() != 1) {
      Fail("after the end the cursor is not at the bottom left");
    }
    if (terminal_.expected.CursorShowsKnown()) {
      if (!model_.CursorVisible()) Fail("after the end the cursor is hidden");
    }
  }

 private:
  void Fail(const std::string& what) const {
    fuzz::Require(false,
                  "TERM=" + terminal_.name + " frame " + std::to_string(frames_) + ": " + what);
  }

  void Frame() {
    ++frames_;
    const std::string differences =
        testing_support::RenderAndCompare(renderer_, model_, screen_, terminal_.expected);
    if (!differences.empty()) Fail("\n" + differences);
  }

  // A band of rows, or of the columns between a box's borders, moved up or down by one, as the
  // file menu and the listing scroll; the row that comes in is filled with one cell.
  void Shift(Reader& in) {
    const int top = in.Number(kScreenRows - 1);
    const int bottom = std::min(kScreenRows, top + in.Number(kScreenRows - 1));
    const int left = in.Number(kScreenColumns);
    const int right = std::min(kScreenColumns, left + in.Byte() % kScreenColumns);
    const bool up = in.Byte() % 2 == 0;
    const Cell fresh{in.Byte(), in.Byte()};
    const auto move_row = [&](int to, int from) {
      for (int column = left; column <= right; ++column) {
        screen_.At(column, to) = screen_.At(column, from);
      }
    };
    if (up) {
      for (int row = top; row < bottom; ++row) move_row(row, row + 1);
    } else {
      for (int row = bottom; row > top; --row) move_row(row, row - 1);
    }
    for (int column = left; column <= right; ++column)
      screen_.At(column, up ? bottom : top) = fresh;
  }

  // Something else writes text on the terminal (a program run from the menu, say) and the
  // renderer is told so; the next frame draws the screen whole.
  void Overwrite(Reader& in) {
    const int column = in.Number(model_.Columns() - 1);
    const int row = in.Number(model_.Rows());
    std::string bytes = "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    // It stops short of the last column, where it could wrap and scroll.
    for (int i = std::min(in.Byte() % 16, model_.Columns() - column); i > 0; --i) {
      bytes += static_cast<char>(' ' + in.Byte() % 95);
    }
    model_.Feed(bytes);
    renderer_.Invalidate();
  }

  // A notice in place of the screen: its lines from the top left in the normal look, every other
  // cell blank, the cursor hidden where the terminal hides it the way the emulator knows.
  void Notice(Reader& in) {
    std::vector<std::string> lines(1 + in.Byte() % 3);
    for (std::string& text : lines) {
      for (int i = in.Byte() % 40; i > 0; --i) text += static_cast<char>(' ' + in.Byte() % 95);
    }
    std::string bytes;
    renderer_.ShowNotice(lines, bytes);
    model_.Feed(bytes);
    for (int row = 1; row <= model_.Rows(); ++row) {
      const std::string& text =
          row <= static_cast<int>(lines.size()) ? lines[row - 1] : std::string();
      for (int column = 1; column <= model_.Columns(); ++column) {
        const bool in_text = column <= static_cast<int>(text.size());
        const testing_support::ShownCell shown = model_.At(column, row);
        const std::uint8_t character = in_text ? static_cast<std::uint8_t>(text[column - 1]) : ' ';
        const bool right =
            in_text ? testing_support::LookAlike(shown, terminal_.expected.Of({character, kNormal}))
                    : shown.glyph == U' ';
        if (!right) {
          Fail("the notice shows " + testing_support::Describe(shown) + " at " +
               std::to_string(column) + "," + std::to_string(row));
        }
      }
    }
    if (terminal_.expected.Hidden() == ExpectedLooks::HiddenCursor::kHidden) {
      if (model_.CursorVisible()) Fail("the notice shows the cursor");
    }
  }

  const Terminal& terminal_;
  platform::ScreenRenderer renderer_;
  VtermModel model_;
  VirtualScreen screen_;
  int frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [name, rest] = fuzz::SplitOnce(fuzz::Bytes(data, size), '\n');
  Reader in(rest);
  const std::uint8_t options = in.Byte();
  const bool ascii = (options & 1) != 0;
  const bool larger = (options & 2) != 0;
  Run run(TerminalFor(name, ascii), larger ? kWindowRows : kScreenRows,
          larger ? kWindowColumns : kScreenColumns);
  while (!in.AtEnd() && run.Edit(in)) {
  }
  run.Finish();
  return 0;
}

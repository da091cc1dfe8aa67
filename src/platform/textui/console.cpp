// The console on the virtual screen.
#include "platform/textui/console.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/base/key_codes.h"
#include "platform/base/runtime.h"
#include "platform/screen/screen.h"
#include "platform/screen/terminal.h"

namespace platform {
namespace {

struct ConsoleState {
  int left = 1, top = 1, right = kScreenColumns, bottom = kScreenRows;
  std::uint8_t attr = kNormalAttr;
  int pending_scan = -1;  // the scan code that the next ReadKey returns
};

ConsoleState console;

void BlankRow(int row, int from, int to) {
  for (int column = from; column <= to; ++column) Screen().At(column, row) = {' ', console.attr};
}

// Moves rows `from`..`to` of the window up by one (the last becomes blank).
void ShiftUp(int from, int to) {
  for (int row = from; row < to; ++row) {
    for (int column = console.left; column <= console.right; ++column) {
      Screen().At(column, row) = Screen().At(column, row + 1);
    }
  }
  BlankRow(to, console.left, console.right);
}

void ShiftDown(int from, int to) {
  for (int row = to; row > from; --row) {
    for (int column = console.left; column <= console.right; ++column) {
      Screen().At(column, row) = Screen().At(column, row - 1);
    }
  }
  BlankRow(from, console.left, console.right);
}

void LineFeed() {
  VirtualScreen& screen = Screen();
  if (screen.cursor_row < console.bottom) {
    ++screen.cursor_row;
  } else {
    ShiftUp(console.top, console.bottom);
  }
}

void PutCharacter(std::uint8_t c) {
  VirtualScreen& screen = Screen();
  switch (c) {
    case '\r':
      screen.cursor_column = console.left;
      return;
    case '\n':
      LineFeed();
      return;
    case 8:
      if (screen.cursor_column > console.left) --screen.cursor_column;
      return;
    case 7:
      return;
    default:
      break;
  }
  screen.At(screen.cursor_column, screen.cursor_row) = {c, console.attr};
  if (screen.cursor_column < console.right) {
    ++screen.cursor_column;
  } else {
    screen.cursor_column = console.left;
    LineFeed();
  }
}

// Waits for the next event, ending the run on the break key or the end of input.
InputEvent NextEvent(Awaited awaited = Awaited::kKeys) {
  CheckStopRequests();
  Terminal& terminal = CurrentTerminal();
  terminal.Present(Screen());
  const InputEvent event = terminal.WaitEvent(awaited);
  if (event.kind == InputEvent::Kind::kBreak) BreakStop();
  if (event.kind == InputEvent::Kind::kEnd) TerminalGone();
  CheckStopRequests();
  return event;
}

}  // namespace

void StartConsole() {
  console = ConsoleState{};
  VirtualScreen& screen = Screen();
  screen.cells.fill(Cell{' ', kNormalAttr});
  screen.cursor_column = 1;
  screen.cursor_row = 1;
  screen.cursor_shape = CursorShape::kUnderline;
}

void SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  console.left = left;
  console.top = top;
  console.right = right;
  console.bottom = bottom;
  Screen().cursor_column = left;
  Screen().cursor_row = top;
}

void ClearScreen() {
  for (int row = console.top; row <= console.bottom; ++row)
    BlankRow(row, console.left, console.right);
  Screen().cursor_column = console.left;
  Screen().cursor_row = console.top;
}

void SetCursor(int column, int row) {
  const int absolute_column = console.left + column - 1;
  const int absolute_row = console.top + row - 1;
  if (column < 1 || row < 1 || absolute_column > console.right || absolute_row > console.bottom) {
    return;
  }
  Screen().cursor_column = absolute_column;
  Screen().cursor_row = absolute_row;
}

int CursorColumn() {
  return Screen().cursor_column - console.left + 1;
}
int CursorRow() {
  return Screen().cursor_row - console.top + 1;
}

void InsertLine() {
  ShiftDown(Screen().cursor_row, console.bottom);
}
void DeleteLine() {
  ShiftUp(Screen().cursor_row, console.bottom);
}

void SetTextColor(int foreground) {
  console.attr = static_cast<std::uint8_t>((console.attr & 0x70) | (foreground & 0x0F) |
                                           (foreground & 0x10 ? 0x80 : 0));
}
void SetTextBackground(int background) {
  console.attr = static_cast<std::uint8_t>((console.attr & 0x8F) | ((background & 0x07) << 4));
}
void SetTextAttr(std::uint8_t attr) {
  console.attr = attr;
}
std::uint8_t TextAttr() {
  return console.attr;
}
void NormalColors() {
  console.attr = kNormalAttr;
}

void Write(std::string_view text) {
  CheckStopRequests();
  for (char c : text) PutCharacter(static_cast<std::uint8_t>(c));
}

void WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

namespace {

// A line being typed, and the cursor's place in it (0 before its first character).
struct TypedLine {
  std::string text;
  std::size_t cursor = 0;
};

// The echo of a line read in a field of the screen: `width` cells of one row from `column`. The
// view follows the cursor, and while characters are hidden before the view it shows as many as fit.
class FieldEcho {
 public:
  FieldEcho(int column, int row, int width)
      : column_(column), row_(row), width_(std::clamp(width, 1, console.right - column + 1)) {
    for (int at = 0; at < width_; ++at) shown_before_.push_back(Screen().At(column_ + at, row_));
  }
  // Shows `line` around its cursor, the screen's cursor at the line's.
  void Show(const TypedLine& line) {
    const std::size_t room = static_cast<std::size_t>(width_ - 1);
    first_ = std::min(first_, line.cursor);
    if (line.cursor > first_ + room) first_ = line.cursor - room;
    first_ = std::min(first_, line.text.size() > room ? line.text.size() - room : 0);
    Draw(line.text);
    Screen().cursor_column = column_ + static_cast<int>(line.cursor - first_);
  }
  // Shows `text` from its start, the cursor after it in the field's last column at the farthest.
  void ShowFromStart(const std::string& text) {
    first_ = 0;
    Draw(text);
    Screen().cursor_column = column_ + std::min(static_cast<int>(text.size()), width_ - 1);
  }
  // Gives the field's cells back as they were, the cursor at its start.
  void GiveBack() {
    for (int at = 0; at < width_; ++at) {
      Screen().At(column_ + at, row_) = shown_before_[static_cast<std::size_t>(at)];
    }
    Screen().cursor_column = column_;
    Screen().cursor_row = row_;
  }

 private:
  void Draw(const std::string& text) {
    VirtualScreen& screen = Screen();
    for (int at = 0; at < width_; ++at) {
      const std::size_t index = first_ + static_cast<std::size_t>(at);
      screen.At(column_ + at, row_) =
          index < text.size() ? Cell{static_cast<std::uint8_t>(text[index]), console.attr}
                              : shown_before_[static_cast<std::size_t>(at)];
    }
    screen.cursor_row = row_;
  }

  int column_, row_, width_;
  std::size_t first_ = 0;  // the line's character in the field's first column
  std::vector<Cell> shown_before_;
};

// An editing key of the line input, as a shell's line has them: what it does to `line`. False
// for a key that edits nothing.
bool EditWithKey(const InputEvent& event, TypedLine& line) {
  std::string& text = line.text;
  if (event.kind == InputEvent::Kind::kExtended) {
    switch (event.code) {
      case kScanLeft:
        if (line.cursor > 0) --line.cursor;
        return true;
      case kScanRight:
        if (line.cursor < text.size()) ++line.cursor;
        return true;
      case kScanHome:
        line.cursor = 0;
        return true;
      case kScanEnd:
        line.cursor = text.size();
        return true;
      case kScanDel:
        if (line.cursor < text.size()) text.erase(line.cursor, 1);
        return true;
      default:
        return false;
    }
  }
  if (event.kind != InputEvent::Kind::kCharacter) return false;
  const std::uint8_t c = event.code;
  if (c == kCharBackspace) {
    if (line.cursor > 0) text.erase(--line.cursor, 1);
  } else if (c == kCharCtrlU) {
    text.erase(0, line.cursor);
    line.cursor = 0;
  } else if (c >= kCharSpace && text.size() < kLineInputLimit) {
    text.insert(line.cursor++, 1, static_cast<char>(c));
  } else {
    return false;
  }
  return true;
}

// Reads a line in the field of `width` columns at the cursor, until Enter, or Esc when `esc_ends`
// (then nothing comes back and the field shows what it showed before). Other control characters,
// and characters past the line input's limit, are dropped.
std::optional<std::string> ReadField(int width, bool esc_ends) {
  FieldEcho echo(Screen().cursor_column, Screen().cursor_row, width);
  TypedLine line;
  for (;;) {
    const InputEvent event = NextEvent();
    if (event.kind == InputEvent::Kind::kCharacter && event.code == kCharEnter) break;
    if (esc_ends && event.kind == InputEvent::Kind::kCharacter && event.code == kCharEsc) {
      echo.GiveBack();
      return std::nullopt;
    }
    if (EditWithKey(event, line)) echo.Show(line);
  }
  echo.ShowFromStart(line.text);
  Write("\r\n");
  return std::move(line.text);
}

// The columns from the cursor to the console window's right edge.
int RoomToTheRight() {
  return console.right - Screen().cursor_column + 1;
}

}  // namespace

std::string ReadLine(int width) {
  return *ReadField(width > 0 ? width : RoomToTheRight(), false);
}

std::string ReadLine() {
  return ReadLine(0);
}

std::optional<std::string> ReadLineOrEsc(int width) {
  return ReadField(width > 0 ? width : RoomToTheRight(), true);
}

namespace {

// The scan code of the extended key whose 0 the last read gave, when there is one.
std::optional<std::uint8_t> TakePendingScan() {
  if (console.pending_scan < 0) return std::nullopt;
  const auto scan = static_cast<std::uint8_t>(console.pending_scan);
  console.pending_scan = -1;
  return scan;
}

}  // namespace

std::uint8_t ReadKey() {
  if (const std::optional<std::uint8_t> scan = TakePendingScan()) return *scan;
  for (;;) {
    const InputEvent event = NextEvent();
    if (event.kind == InputEvent::Kind::kCharacter) return event.code;
    if (event.kind == InputEvent::Kind::kExtended) {
      console.pending_scan = event.code;
      return 0;
    }
  }
}

KeyOrMouse ReadKeyOrMouse() {
  if (const std::optional<std::uint8_t> scan = TakePendingScan()) return {.code = *scan};
  const bool mouse = CurrentTerminal().MousePresent();
  for (;;) {
    const InputEvent event = NextEvent(mouse ? Awaited::kKeysAndMouse : Awaited::kKeys);
    switch (event.kind) {
      case InputEvent::Kind::kCharacter:
        return {.code = event.code};
      case InputEvent::Kind::kExtended:
        console.pending_scan = event.code;
        return {.code = 0};
      case InputEvent::Kind::kMouse:
        if (mouse) return {true, event.code, event.column, event.row};
        break;
      default:
        break;
    }
  }
}

bool KeyWaiting() {
  if (console.pending_scan >= 0) return true;
  CheckStopRequests();
  Terminal& terminal = CurrentTerminal();
  terminal.Present(Screen());
  return terminal.EventWaiting();
}

void Delay(int milliseconds) {
  Terminal& terminal = CurrentTerminal();
  terminal.Present(Screen());
  terminal.Sleep(milliseconds);
}

}  // namespace platform

// The console on the virtual screen.
#include "platform/textui/console.h"

#include <algorithm>
#include <functional>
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
InputEvent NextEvent() {
  CheckStopRequests();
  Terminal& terminal = CurrentTerminal();
  terminal.Present(Screen());
  const InputEvent event = terminal.WaitEvent(Awaited::kKeys);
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

// The echo of a line read in a field of the screen: `width` cells of one row from `column`.
class FieldEcho {
 public:
  FieldEcho(int column, int row, int width)
      : column_(column), row_(row), width_(std::clamp(width, 1, console.right - column + 1)) {
    for (int at = 0; at < width_; ++at) shown_before_.push_back(Screen().At(column_ + at, row_));
  }
  // Shows `line` from character `first` on, the cursor after its end.
  void Show(const std::string& line, std::size_t first) {
    VirtualScreen& screen = Screen();
    for (int at = 0; at < width_; ++at) {
      const std::size_t index = first + static_cast<std::size_t>(at);
      screen.At(column_ + at, row_) =
          index < line.size() ? Cell{static_cast<std::uint8_t>(line[index]), console.attr}
                              : shown_before_[static_cast<std::size_t>(at)];
    }
    screen.cursor_column = column_ + std::min(static_cast<int>(line.size() - first), width_ - 1);
    screen.cursor_row = row_;
  }
  // The end of `line` with the cursor after it, in the field's last column at the farthest.
  void ShowEnd(const std::string& line) {
    const std::size_t room = static_cast<std::size_t>(width_ - 1);
    Show(line, line.size() > room ? line.size() - room : 0);
  }

 private:
  int column_, row_, width_;
  std::vector<Cell> shown_before_;
};

// Reads typed characters until Enter: Backspace takes the last one back; control characters and
// characters past the line input's limit are dropped. After each change `changed` gets the line
// and whether a character was added (or taken back).
std::string ReadTyped(const std::function<void(const std::string&, bool)>& changed) {
  std::string line;
  for (;;) {
    const InputEvent event = NextEvent();
    if (event.kind != InputEvent::Kind::kCharacter) continue;
    const std::uint8_t c = event.code;
    if (c == kCharEnter) return line;
    if (c == kCharBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      changed(line, false);
    } else if (c >= 32 && line.size() < kLineInputLimit) {
      line.push_back(static_cast<char>(c));
      changed(line, true);
    }
  }
}

}  // namespace

std::string ReadLine(int width) {
  if (width <= 0) return ReadLine();
  FieldEcho echo(Screen().cursor_column, Screen().cursor_row, width);
  const std::string line =
      ReadTyped([&echo](const std::string& typed, bool) { echo.ShowEnd(typed); });
  echo.Show(line, 0);
  Write("\r\n");
  return line;
}

std::string ReadLine() {
  const std::string line = ReadTyped([](const std::string& typed, bool added) {
    Write(added ? std::string_view(&typed.back(), 1) : std::string_view("\b \b"));
  });
  Write("\r\n");
  return line;
}

std::uint8_t ReadKey() {
  if (console.pending_scan >= 0) {
    const auto scan = static_cast<std::uint8_t>(console.pending_scan);
    console.pending_scan = -1;
    return scan;
  }
  for (;;) {
    const InputEvent event = NextEvent();
    if (event.kind == InputEvent::Kind::kCharacter) return event.code;
    if (event.kind == InputEvent::Kind::kExtended) {
      console.pending_scan = event.code;
      return 0;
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

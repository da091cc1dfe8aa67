// The text-window kit on the virtual screen.
#include "platform/textui/kit.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/runtime.h"
#include "platform/files/files.h"
#include "platform/screen/screen.h"
#include "platform/screen/terminal.h"
#include "platform/textui/console.h"

namespace platform {
namespace {

// What a framed window covered, kept until it closes. `cells` runs row by row and holds only the
// cells that lie on the screen, so whoever reads it back must walk the same rectangle in the same
// order with the same test.
struct SavedArea {
  int left, top, right, bottom;
  std::vector<Cell> cells;
  int cursor_column, cursor_row;
  CursorShape cursor_shape;
};

struct KitState {
  std::vector<SavedArea> windows;
  // One more than the slot count, so that slots 1 to 10 index it directly; entry 0 stays empty.
  std::array<std::unique_ptr<VirtualScreen>, kScreenSlots + 1> slots;
  KeyHook hook = nullptr;
  // Only remembered here: GetKey calls `hook`, never this one.
  KeyHook startup_hook = nullptr;
  ScreenPlace mouse_place;
  bool monochrome = false;
  bool mouse = false;
};

KitState kit;

struct FrameCharacters {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, across, down;
};

// The codes are the line-drawing characters of code page 437. Any style outside 0-4 is cut to
// eight bits and used for all six places, so the characters 0 to 4 cannot themselves form a frame.
FrameCharacters FrameOf(int style) {
  switch (style) {
    case 0:
      return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1:
      return {218, 191, 192, 217, 196, 179};
    case 2:
      return {201, 187, 200, 188, 205, 186};
    case 3:
      return {214, 183, 211, 189, 196, 186};
    case 4:
      return {213, 184, 212, 190, 205, 179};
    default: {
      const auto c = static_cast<std::uint8_t>(style);
      return {c, c, c, c, c, c};
    }
  }
}

// The clipping for boxes, fills and lines: callers may pass places outside the screen and need no
// test of their own.
void Put(int column, int row, std::uint8_t character, std::uint8_t attr) {
  if (VirtualScreen::OnScreen(column, row)) Screen().At(column, row) = {character, attr};
}

}  // namespace

// `kit` outlives a run, so everything in it is reset here. The current terminal must be set before
// this call, and hooks installed after it, since both are cleared.
void StartKit() {
  kit.windows.clear();
  for (auto& slot : kit.slots) slot.reset();
  kit.hook = nullptr;
  kit.startup_hook = nullptr;
  kit.mouse_place = {};
  kit.monochrome = CurrentTerminal().Monochrome();
  kit.mouse = CurrentTerminal().MousePresent();
}

int ScreenRows() {
  return kScreenRows;
}
bool DisplayIsMonochrome() {
  return kit.monochrome;
}
bool MouseInstalled() {
  return kit.mouse;
}

// The background takes the high four bits, the foreground the low four: 15 on 1 gives 31 (0x1F).
// Neither is masked, so a foreground of 16 or more spills into the background.
std::uint8_t MakeAttr(int foreground, int background) {
  return static_cast<std::uint8_t>(background * 16 + foreground);
}

// Text that starts left of the screen loses its beginning rather than being shifted: five
// characters "ABCDE" at column -2 give first = 1 and last = 2, and the cells get text[3] and
// text[4], "DE".
void FastWrite(int column, int row, std::uint8_t attr, std::string_view text) {
  if (row < 1 || row > kScreenRows) return;
  VirtualScreen& screen = Screen();
  // The part of the text that lands on the screen.
  const int first = std::max(column, 1);
  // Computed in 64 bits so that a very long text cannot overflow before the screen's width bounds
  // it. An empty text gives a last column before the first, and nothing is written.
  const int last =
      std::min<long long>(column + static_cast<long long>(text.size()) - 1, kScreenColumns);
  for (int at = first; at <= last; ++at) {
    screen.At(at, row) = {static_cast<std::uint8_t>(text[static_cast<std::size_t>(at - column)]),
                          attr};
  }
}

// The cut to 80 counts from the start of the text, before FastWrite clips, so characters lost off
// the left edge count too.
void WriteAt(int column, int row, int foreground, int background, std::string_view text) {
  FastWrite(column, row, MakeAttr(foreground, background), text.substr(0, 80));
}

// Both ends are included. A rectangle whose right is before its left, or bottom above its top,
// draws nothing; OpenWindow counts on this when a frame is too small to have an inside.
void FillRect(int left, int top, int right, int bottom, int foreground, int background) {
  const std::uint8_t attr = MakeAttr(foreground, background);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) Put(column, row, ' ', attr);
  }
}

void ClearRow(int row, int foreground, int background) {
  FillRect(1, row, kScreenColumns, row, foreground, background);
}

// The edges stop short of the corners, which are written last. Where the box is a single column or
// row, corners share cells and the later one stays: right over left, bottom over top.
void DrawBox(int left, int top, int right, int bottom, int foreground, int background, int style) {
  const FrameCharacters frame = FrameOf(style);
  const std::uint8_t attr = MakeAttr(foreground, background);
  for (int column = left + 1; column < right; ++column) {
    Put(column, top, frame.across, attr);
    Put(column, bottom, frame.across, attr);
  }
  for (int row = top + 1; row < bottom; ++row) {
    Put(left, row, frame.down, attr);
    Put(right, row, frame.down, attr);
  }
  Put(left, top, frame.top_left, attr);
  Put(right, top, frame.top_right, attr);
  Put(left, bottom, frame.bottom_left, attr);
  Put(right, bottom, frame.bottom_right, attr);
}

// Unlike the sides in DrawBox, the line covers its top and bottom rows too.
void VerticalLine(int column, int top, int bottom, int foreground, int background, int style) {
  const std::uint8_t attr = MakeAttr(foreground, background);
  for (int row = top; row <= bottom; ++row) Put(column, row, FrameSide(style), attr);
}

std::uint8_t FrameSide(int style) {
  return FrameOf(style).down;
}

void SetCellAttr(int column, int row, std::uint8_t attr) {
  if (VirtualScreen::OnScreen(column, row)) Screen().At(column, row).attr = attr;
}

// The save must come before the drawing, or it would keep the new frame instead of what was
// beneath it.
void OpenWindow(int left, int top, int right, int bottom, int foreground, int background,
                int style) {
  VirtualScreen& screen = Screen();
  // A window past the limit leaves the stack as it is, so OpenWindowCount does not grow and the
  // next CloseWindow puts back the area of the last window that was saved.
  if (static_cast<int>(kit.windows.size()) < kMaxWindows) {
    SavedArea saved{
        left, top, right, bottom, {}, screen.cursor_column, screen.cursor_row, screen.cursor_shape};
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) {
        if (VirtualScreen::OnScreen(column, row)) saved.cells.push_back(screen.At(column, row));
      }
    }
    kit.windows.push_back(std::move(saved));
  }
  DrawBox(left, top, right, bottom, foreground, background, style);
  FillRect(left + 1, top + 1, right - 1, bottom - 1, foreground, background);
}

// Windows come off in the reverse order of opening. `next` advances only for cells on the screen,
// matching the save: for a window three columns wide, wholly on the screen, the second row starts
// at cells[3].
void CloseWindow() {
  if (kit.windows.empty()) return;
  // Moved out first, because pop_back destroys the entry.
  const SavedArea saved = std::move(kit.windows.back());
  kit.windows.pop_back();
  VirtualScreen& screen = Screen();
  std::size_t next = 0;
  for (int row = saved.top; row <= saved.bottom; ++row) {
    for (int column = saved.left; column <= saved.right; ++column) {
      if (VirtualScreen::OnScreen(column, row)) screen.At(column, row) = saved.cells[next++];
    }
  }
  screen.cursor_column = saved.cursor_column;
  screen.cursor_row = saved.cursor_row;
  screen.cursor_shape = saved.cursor_shape;
}

int OpenWindowCount() {
  return static_cast<int>(kit.windows.size());
}

// Copies the whole screen, replacing what the slot held.
void SaveScreen(int slot) {
  if (slot < 1 || slot > kScreenSlots) return;
  kit.slots[slot] = std::make_unique<VirtualScreen>(Screen());
}

// The slot keeps its copy and can be restored again. The window stack is not touched: a later
// CloseWindow still writes its saved cells over the restored screen.
void RestoreScreen(int slot) {
  if (slot < 1 || slot > kScreenSlots || !kit.slots[slot]) return;
  Screen() = *kit.slots[slot];
}

void DisposeScreen(int slot) {
  if (slot < 1 || slot > kScreenSlots) return;
  kit.slots[slot].reset();
}

void HideCursor() {
  Screen().cursor_shape = CursorShape::kHidden;
}
// Sets the underline whatever the shape was before; CloseWindow is what brings back an earlier
// shape.
void ShowCursor() {
  Screen().cursor_shape = CursorShape::kUnderline;
}

std::uint8_t ScreenCharAt(int column, int row) {
  return VirtualScreen::OnScreen(column, row) ? Screen().At(column, row).character : ' ';
}

// Places off the screen read as spaces, so the result has to - from + 1 characters, or none when
// `from` is past `to`.
std::string ScreenTextAt(int from, int to, int row) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    text.push_back(static_cast<char>(ScreenCharAt(column, row)));
  }
  return text;
}

// Presents the screen, waits for one event, turns it into a KeyCode, passes it through the hook
// and returns it. Events that give no KeyCode start the round again, without the hook seeing them.
KeyCode GetKey() {
  Terminal& terminal = CurrentTerminal();
  for (;;) {
    CheckStopRequests();
    terminal.Present(Screen());
    // The menus read their mouse events with the console's read: here the mouse is reported
    // while a listing or the found lines wait.
    const InputEvent event =
        terminal.WaitEvent(kit.mouse ? Awaited::kKeysAndMouse : Awaited::kKeys);
    KeyCode key = 0;
    // Fresh in each round, so a key leaves {0, 0} for MousePlace.
    ScreenPlace place;
    switch (event.kind) {
      // No break follows this case or the next: BreakStop and TerminalGone must not return, or
      // control would run on into the case below.
      case InputEvent::Kind::kBreak:
        BreakStop();
      case InputEvent::Kind::kEnd:
        TerminalGone();
      case InputEvent::Kind::kCharacter:
        key = event.code;
        break;
      case InputEvent::Kind::kExtended:
        key = KeyCodeOfScan(event.code);
        // Continues the outer loop: a scan code without a KeyCode is dropped and the wait begins
        // anew.
        if (key == 0) continue;
        break;
      case InputEvent::Kind::kMouse:
        if (!kit.mouse) continue;
        key = event.code;
        place = {event.column, event.row};
        break;
    }
    // Checked again because a stop may be requested during the wait; the hook then does not run
    // for this key.
    CheckStopRequests();
    // The hook gets the key by reference, so what it leaves there is what the caller receives.
    if (kit.hook != nullptr) kit.hook(key);
    // Kept after the hook, which may read keys of its own (a search from a listing does).
    kit.mouse_place = place;
    return key;
  }
}

ScreenPlace MousePlace() {
  return kit.mouse_place;
}

// Replaces the active hook only; null turns it off. The start-up hook stays available through
// StartupKeyHook.
void SetKeyHook(KeyHook hook) {
  kit.hook = hook;
}

void SetStartupKeyHook(KeyHook hook) {
  kit.startup_hook = hook;
  kit.hook = hook;
}

KeyHook StartupKeyHook() {
  return kit.startup_hook;
}

bool FileExists(std::string_view name) {
  return EntryExists(name);
}

void WriteFileRefusal(std::string_view name, std::uint64_t bound) {
  const std::string refusal = FileRefusal(name, bound);
  if (!refusal.empty()) WriteLine(refusal);
}

// Months count from 1 and the table from 0, so month 3 reads entry 2, "March"; weekdays index
// their table directly, Sunday being 0.
std::string DateText() {
  static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  const CalendarDate today = Today();
  return std::string(kWeekdays[WeekdayOf(today)]) + " " + kMonths[today.month - 1] + " " +
         std::to_string(today.day) + ", " + std::to_string(today.year);
}

// Cuts first, then pads, so the result is exactly `width` long: "ABCDE" at 3 gives "ABC", and "AB"
// at 4 with '.' gives "AB..".
std::string LeftJustify(std::string_view text, std::size_t width, char fill) {
  std::string result(text.substr(0, width));
  result.resize(width, fill);
  return result;
}

// Counting from 1 leaves 0 free to mean none: "eXit" gives 2. Accented capitals are not found.
std::size_t FirstCapitalPos(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') return i + 1;
  }
  return 0;
}

char FirstCapital(std::string_view text) {
  const std::size_t position = FirstCapitalPos(text);
  return position == 0 ? '\0' : text[position - 1];
}

}  // namespace platform

// The text-window kit: direct writes at absolute places in explicit colours (the cursor does not
// move; what falls outside the screen is dropped), framed windows that save what they cover, ten
// full-screen slots, the cursor shape, reading the screen back, the key and mouse reader with its
// hook, and small text helpers. The kit's own failures (window stack full, empty slot) are never
// shown: it does only the drawing part.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/key_codes.h"

namespace platform {

inline constexpr int kMaxWindows = 10;
inline constexpr int kScreenSlots = 10;

// Starts the kit: display and mouse detected from the terminal, no window open, every slot empty.
void StartKit();

// The number of text rows recorded at start-up.
int ScreenRows();
bool DisplayIsMonochrome();
bool MouseInstalled();

std::uint8_t MakeAttr(int foreground, int background);

void FastWrite(int column, int row, std::uint8_t attr, std::string_view text);
// At most 80 characters of `text` from (column, row).
void WriteAt(int column, int row, int foreground, int background, std::string_view text);
void FillRect(int left, int top, int right, int bottom, int foreground, int background);
void ClearRow(int row, int foreground, int background);
// Frame styles: 0 blank, 1 single line, 2 double line, 3 double sides with single top and bottom,
// 4 single sides with double top and bottom; any other value is the character of the whole frame.
void DrawBox(int left, int top, int right, int bottom, int foreground, int background, int style);
void VerticalLine(int column, int top, int bottom, int foreground, int background, int style);
// The character of the sides of a frame of `style`, which VerticalLine draws.
std::uint8_t FrameSide(int style);
// Writes only the attribute byte of a cell.
void SetCellAttr(int column, int row, std::uint8_t attr);

// Saves what the area covers with the cursor's position and shape, draws the frame and blanks the
// inside. At most ten windows are open; a further one is drawn but not saved.
void OpenWindow(int left, int top, int right, int bottom, int foreground, int background,
                int style);
// Puts back what the most recent window covered, with the cursor of that moment.
void CloseWindow();
int OpenWindowCount();

// Full-screen slots 1-10, with the cursor.
void SaveScreen(int slot);
void RestoreScreen(int slot);
void DisposeScreen(int slot);

void HideCursor();
void ShowCursor();  // the normal underline cursor

std::uint8_t ScreenCharAt(int column, int row);
// The characters of columns `from` to `to` of `row`.
std::string ScreenTextAt(int from, int to, int row);

// Waits for a key or a mouse event and returns its KeyCode, after handing it to the key hook.
using KeyHook = void (*)(KeyCode& key);
KeyCode GetKey();
// A place on the screen, counted from 1; 0 where it is not known.
struct ScreenPlace {
  int column = 0;
  int row = 0;
};
// Where the mouse event that GetKey returned last happened; {0, 0} when GetKey last returned a
// key, or a mouse event whose place is not known.
ScreenPlace MousePlace();
void SetKeyHook(KeyHook hook);
// The hook the program installs at start-up is kept for the whole run, so that code that never
// names it can put it back: SetStartupKeyHook installs it, StartupKeyHook hands it back.
void SetStartupKeyHook(KeyHook hook);
KeyHook StartupKeyHook();

bool FileExists(std::string_view name);
// Writes at the cursor, with a line break, the line that says what keeps the entry `name` from
// being read as a file of at most `bound` bytes (FileRefusal); nothing when there is no such line.
void WriteFileRefusal(std::string_view name, std::uint64_t bound);

// The local date as "Friday March 6, 1992".
std::string DateText();

std::string LeftJustify(std::string_view text, std::size_t width, char fill);
// Position (from 1) of the first character A-Z, 0 when there is none.
std::size_t FirstCapitalPos(std::string_view text);
// That character, or character 0.
char FirstCapital(std::string_view text);

}  // namespace platform

// The console: the text screen used as a terminal. All its operations work inside the console
// window (a rectangle of the screen, the whole screen unless set), in the console's text colours,
// at the cursor, which they move. Writing wraps at the window's right edge and scrolls the window
// at its bottom. Key reads and waits present the screen first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The colours found at start-up: light grey on black.
inline constexpr std::uint8_t kNormalAttr = 0x07;
inline constexpr std::size_t kLineInputLimit = 126;

// Starts the console on a blank screen: whole-screen window, normal colours, cursor at the top
// left, no key pending.
void StartConsole();

// The console window, in absolute screen coordinates; the cursor goes to its top left corner.
void SetWindow(int left, int top, int right, int bottom);
// Blanks the console window in the text colours and puts the cursor at its top left corner.
void ClearScreen();
// The cursor, relative to the window; a place outside the window is ignored.
void SetCursor(int column, int row);
int CursorColumn();
int CursorRow();
// Inserts a blank line at the cursor's row (the window's last row is lost), or deletes the
// cursor's row (the window's last row becomes blank).
void InsertLine();
void DeleteLine();

void SetTextColor(int foreground);       // 0-15; 16 and above also set blink
void SetTextBackground(int background);  // 0-7
void SetTextAttr(std::uint8_t attr);
std::uint8_t TextAttr();
void NormalColors();

// Writes `text` at the cursor. CR, LF, backspace and bell act as control characters; every other
// code shows its glyph.
void Write(std::string_view text);
void WriteLine(std::string_view text = {});

// Reads a line of at most 126 characters with echo, ending on Enter, which moves the cursor to the
// start of the next line. It edits as a shell's line does: a typed character goes in at the
// cursor, Left, Right, Home and End move the cursor, Backspace takes back the character before
// it, Delete the one under it, Ctrl+U everything before it. The echo stays in `width` columns
// from the cursor (up to the window's right edge without one): the text scrolls within them so
// the cursor stays in them, the cells they showed come back where the text does not cover them,
// and Enter leaves the text shown from its start.
std::string ReadLine();
std::string ReadLine(int width);
// The same, where Esc may leave: Esc ends it too, nothing comes back, and the columns show what
// they showed before.
std::optional<std::string> ReadLineOrEsc(int width);
// Reads one key: a character, or 0 followed (at the next read) by the scan code of an extended key.
std::uint8_t ReadKey();
// A key as ReadKey gives it, or a mouse event with its place.
struct KeyOrMouse {
  bool mouse = false;
  std::uint8_t code = 0;  // the key, or the mouse event's KeyCode (kMouseUp, ...)
  int column = 0;         // where a mouse event happened on the screen; 0 when not known
  int row = 0;
};
// Reads as ReadKey does, while the terminal reports the mouse (when there is one) and its events
// come back too: for the menus, which take clicks and the wheel but no key through the key hook.
KeyOrMouse ReadKeyOrMouse();
// True when a key is waiting to be read.
bool KeyWaiting();
void Delay(int milliseconds);

}  // namespace platform

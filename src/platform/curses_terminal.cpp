// The real terminal, through the wide-character curses library.
#include "platform/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/key_mapping.h"
#include "platform/runtime.h"
#include "platform/terminal_output.h"

namespace platform {
namespace {

static_assert(sizeof(attr_t) <= sizeof(unsigned), "curses attributes fit an unsigned");

// Waits for input in steps of this length, so that a stop requested by a signal is noticed.
constexpr int kReadStepMilliseconds = 100;
// Reads in a row that find standard input readable but deliver nothing before it counts as ended.
// One such read can be a race with a key arriving; several in a row are the end of the file.
constexpr int kEmptyReadLimit = 3;
constexpr int kEscapeDelayMilliseconds = 25;

// The curses colour number of each PC colour 0-7 (blue and red, cyan and brown swap places).
constexpr std::array<short, 8> kCursesColours = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                 COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                 COLOR_YELLOW, COLOR_WHITE};

// Light grey on black: with only 64 pairs it takes pair 0, the terminal's default colours.
constexpr int kNormalCombination = 7;

// With 16 colours pairs 1-128 hold every foreground and background; pair 0, the terminal's own
// default colours, is not used.
short SixteenColourPair(int foreground, int background) {
  return static_cast<short>(1 + background * 16 + foreground);
}

// With 8 colours the 64 pairs hold the dark foregrounds on each background, combination
// background * 8 + foreground; light grey on black takes pair 0 and lends its number to black on
// black.
short EightColourPair(int combination) {
  if (combination == kNormalCombination) return 0;
  return static_cast<short>(combination == 0 ? kNormalCombination : combination);
}

void OnBreakSignal(int) {
  RequestBreak();
}
void OnTerminationSignal(int) {
  RequestTermination();
}

// Installs `handler` for `signal_number` without restarting interrupted calls, so that a blocking
// wait wakes up and notices the request.
void Catch(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal_number, &action, nullptr);
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

}  // namespace

CursesTerminal::CursesTerminal() {
  // In UTF-8 each code shows its glyph; a glyph the locale cannot show in one column, and every
  // code outside printable ASCII in other locales, shows its ASCII stand-in.
  const bool utf8 = LocaleIsUtf8();
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const auto glyph = static_cast<wchar_t>(GlyphOf(byte));
    const bool printable_ascii = code >= 32 && code <= 126;
    glyphs_[code] = (printable_ascii || (utf8 && wcwidth(glyph) == 1))
                        ? glyph
                        : static_cast<wchar_t>(static_cast<unsigned char>(AsciiStandIn(byte)));
  }

  // Installed before the library starts, which then keeps its own handlers off these signals.
  Catch(SIGINT, OnBreakSignal);
  Catch(SIGTERM, OnTerminationSignal);
  Catch(SIGHUP, OnTerminationSignal);

  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* name = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot open the terminal \"") +
                             (name != nullptr ? name : "") + "\"");
  }
  cbreak();  // keys arrive at once; Ctrl+C still raises SIGINT
  noecho();
  nonl();  // Enter arrives as 13, Ctrl+J as 10
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMilliseconds);
  // Rows that shift (a listing that scrolls) may use the terminal's line insert and delete; the
  // window itself never scrolls, so writing the bottom right cell stays in place.
  idlok(stdscr, TRUE);
  scrollok(stdscr, FALSE);

  StartColours();

  mouse_ = mousemask(BUTTON1_PRESSED | BUTTON3_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED,
                     nullptr) != 0;
  mouseinterval(0);  // presses are reported as they come, never held back to make clicks
}

CursesTerminal::~CursesTerminal() {
  Restore();
  delscreen(screen_);
}

void CursesTerminal::StartColours() {
  palette_ = Palette::kMonochrome;
  if (has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
      palette_ = Palette::kSixteen;
      default_colours_ = use_default_colors() == OK;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      palette_ = Palette::kEight;
    }
  }

  for (int attr = 0; attr < 256; ++attr) {
    const int foreground = attr & 0x0F;
    const int background = (attr >> 4) & 0x07;
    Look& look = looks_[attr];
    look.attributes = (attr & 0x80) != 0 ? A_BLINK : A_NORMAL;
    switch (palette_) {
      case Palette::kSixteen:
        // The normal colours are the terminal's own: the library then never has to switch
        // colours back after an update that ends on normal text.
        look.pair = attr == kNormalCombination && default_colours_
                        ? 0
                        : SixteenColourPair(foreground, background);
        break;
      case Palette::kEight:
        // Bright foregrounds are the dark ones drawn bold.
        look.pair = EightColourPair(background * 8 + (foreground & 0x07));
        if ((foreground & 0x08) != 0) look.attributes |= A_BOLD;
        break;
      case Palette::kMonochrome:
        // The monochrome adapter's attributes: reverse on any background, underline for blue
        // (1 or 9) on black, bold for the intense foregrounds.
        if (background != 0) {
          look.attributes |= A_REVERSE;
        } else if ((foreground & 0x07) == 1) {
          look.attributes |= A_UNDERLINE;
        }
        if ((foreground & 0x08) != 0) look.attributes |= A_BOLD;
        break;
    }
  }

  if (palette_ == Palette::kSixteen) {
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const short colour = static_cast<short>(kCursesColours[foreground & 0x07] +
                                                ((foreground & 0x08) != 0 ? 8 : 0));
        init_pair(SixteenColourPair(foreground, background), colour, kCursesColours[background]);
      }
    }
  } else if (palette_ == Palette::kEight) {
    for (int combination = 0; combination < 64; ++combination) {
      if (combination == kNormalCombination) continue;
      init_pair(EightColourPair(combination), kCursesColours[combination & 0x07],
                kCursesColours[combination >> 3]);
    }
  }
}

void CursesTerminal::Present(const VirtualScreen& screen) {
  if (restored_) return;
  Draw(screen);
}

void CursesTerminal::Draw(const VirtualScreen& screen) {
  const OutputBatch batch(STDOUT_FILENO);
  if (TooSmall()) {
    shown_ = screen;
    ShowSizeNotice();
    return;
  }
  if (!drawn_) werase(stdscr);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      if (drawn_ && cell == shown_.At(column, row)) continue;
      const wchar_t text[2] = {glyphs_[cell.character], L'\0'};
      const Look& look = looks_[cell.attr];
      cchar_t character;
      setcchar(&character, text, look.attributes, look.pair, nullptr);
      // The bottom right cell reports an error (the cursor cannot move past it) but is written.
      mvwadd_wch(stdscr, row - 1, column - 1, &character);
    }
  }
  shown_ = screen;
  drawn_ = true;

  switch (screen.cursor_shape) {
    case CursorShape::kHidden:
      SetCursorLevel(0);
      break;
    case CursorShape::kUnderline:
      SetCursorLevel(1);
      break;
    case CursorShape::kBlock:
      SetCursorLevel(2);
      break;
  }
  wmove(stdscr, screen.cursor_row - 1, screen.cursor_column - 1);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::ShowSizeNotice() {
  char notice[96];
  std::snprintf(notice, sizeof notice, "Please enlarge the terminal to %d x %d (now %d x %d).",
                kScreenColumns, kScreenRows, COLS, LINES);
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, notice, COLS);
  SetCursorLevel(0);
  wnoutrefresh(stdscr);
  doupdate();
  drawn_ = false;
}

void CursesTerminal::Redraw() {
  clearok(curscr, TRUE);
  drawn_ = false;
  Draw(shown_);
}

// A hidden cursor also lets the library leave it wherever the last write put it.
void CursesTerminal::SetCursorLevel(int level) {
  if (level == cursor_level_) return;
  leaveok(stdscr, level == 0 ? TRUE : FALSE);
  // The block shape starts from the normal cursor: some terminals' "very visible" sequence does not
  // show a hidden cursor, and a terminal without one keeps the normal cursor.
  if (level == 2) curs_set(1);
  curs_set(level);
  cursor_level_ = level;
}

bool CursesTerminal::TooSmall() {
  return LINES < kScreenRows || COLS < kScreenColumns;
}

bool CursesTerminal::ReadInput(int timeout_milliseconds) {
  wtimeout(stdscr, timeout_milliseconds);
  wint_t key = 0;
  const int status = wget_wch(stdscr, &key);
  if (status == ERR) {
    if (InputEnded()) input_ended_ = true;
    return false;
  }
  empty_reads_ = 0;
  if (status == KEY_CODE_YES && key == KEY_RESIZE) {
    Redraw();
  } else if (status == KEY_CODE_YES && key == KEY_MOUSE) {
    MEVENT mouse{};
    if (getmouse(&mouse) == OK) {
      if (const auto event = EventOfMouseButtons(mouse.bstate)) pending_.push_back(*event);
    }
  } else if (const auto event = EventOfCursesKey(status, key)) {
    pending_.push_back(*event);
  }
  return true;
}

// A hang-up or error on standard input ends it; so does input that polls as readable while reads
// keep delivering nothing, which is the end of a file or pipe.
bool CursesTerminal::InputEnded() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) < 0) return false;  // interrupted: the next read looks again
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  if ((input.revents & POLLIN) == 0) {
    empty_reads_ = 0;
    return false;
  }
  return ++empty_reads_ >= kEmptyReadLimit;
}

InputEvent CursesTerminal::WaitEvent() {
  for (;;) {
    if (BreakRequested()) return InputEvent::Break();
    if (TerminationRequested() || restored_ || input_ended_) return InputEvent::End();
    // While the terminal is too small, input other than the break key is held back.
    if (!pending_.empty() && !TooSmall()) {
      const InputEvent event = pending_.front();
      pending_.pop_front();
      return event;
    }
    ReadInput(kReadStepMilliseconds);
  }
}

bool CursesTerminal::EventWaiting() {
  if (BreakRequested() || TerminationRequested() || restored_ || input_ended_) return true;
  while ((pending_.empty() || TooSmall()) && ReadInput(0)) {
  }
  return input_ended_ || (!pending_.empty() && !TooSmall());
}

void CursesTerminal::Sleep(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (BreakRequested() || TerminationRequested()) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const int step = static_cast<int>(std::min<long long>(left, kReadStepMilliseconds));
    // Reading on (input joins the pending events) keeps resizes handled during a delay; once the
    // terminal is gone a plain wait remains, which a signal still cuts short.
    if (restored_ || input_ended_) {
      poll(nullptr, 0, step);
    } else {
      ReadInput(step);
    }
  }
}

void CursesTerminal::Restore() {
  if (restored_) return;
  restored_ = true;
  curs_set(1);
  endwin();
}

}  // namespace platform

// The real terminal, through the wide-character curses library: it presents the virtual screen on
// the alternate screen and turns keys, mouse buttons, resizes and stop signals into input events.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/terminal.h"

// The curses library's screen, kept opaque so that no other file sees the library's header.
struct screen;

namespace platform {

class CursesTerminal : public Terminal {
 public:
  // Takes the terminal over: alternate screen, keys unbuffered and unechoed, colours, mouse, and
  // the break and termination signals. The locale must be set before. Throws std::runtime_error
  // when the terminal cannot be opened.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const VirtualScreen& screen) override;
  InputEvent WaitEvent() override;
  bool EventWaiting() override;
  void Sleep(int milliseconds) override;
  bool Monochrome() const override { return palette_ == Palette::kMonochrome; }
  bool MousePresent() const override { return mouse_; }
  void Restore() override;

 private:
  enum class Palette : std::uint8_t { kSixteen, kEight, kMonochrome };
  // How one attribute byte is drawn: the library's attribute bits and colour pair.
  struct Look {
    unsigned attributes = 0;
    short pair = 0;
  };

  void StartColours();
  // Reads what the terminal delivers within `timeout_milliseconds`: a known key or mouse button
  // joins the pending events, a resize redraws. False when nothing arrived.
  bool ReadInput(int timeout_milliseconds);
  // After a read that delivered nothing: true when standard input has ended.
  bool InputEnded();
  void Redraw();
  // Draws `screen`, touching only cells that differ from what is drawn, or the notice asking for
  // a larger terminal when the terminal is smaller than the screen.
  void Draw(const VirtualScreen& screen);
  void ShowSizeNotice();
  void SetCursorLevel(int level);
  static bool TooSmall();

  ::screen* screen_ = nullptr;
  std::array<wchar_t, 256> glyphs_{};
  std::array<Look, 256> looks_{};
  Palette palette_ = Palette::kMonochrome;
  bool mouse_ = false;
  bool default_colours_ = false;  // pair 0 shows the terminal's own colours
  bool restored_ = false;
  bool input_ended_ = false;
  int empty_reads_ = 0;    // reads in a row that found input readable but got nothing from it
  int cursor_level_ = -1;  // the visibility level last set, -1 before the first
  VirtualScreen shown_;    // the screen last presented
  bool drawn_ = false;     // the library's window holds `shown_`
  std::deque<InputEvent> pending_;  // events read but not yet delivered
};

}  // namespace platform

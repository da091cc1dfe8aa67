// The real terminal, driven through its terminfo entry: it presents the virtual screen on the
// alternate screen and turns keys, mouse buttons, resizes and stop signals into input events.
#pragma once

#include <termios.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/term/key_decoder.h"
#include "platform/term/screen_renderer.h"
#include "platform/term/terminal.h"

namespace platform {

class TerminfoTerminal : public Terminal {
 public:
  // Takes the terminal over: alternate screen, keys unbuffered and unechoed, keypad and mouse
  // reports, and the break, termination and resize signals. The locale must be set before.
  // Throws std::runtime_error when the terminal cannot be used.
  TerminfoTerminal();
  ~TerminfoTerminal() override;
  TerminfoTerminal(const TerminfoTerminal&) = delete;
  TerminfoTerminal& operator=(const TerminfoTerminal&) = delete;

  void Present(const VirtualScreen& screen) override;
  InputEvent WaitEvent() override;
  bool EventWaiting() override;
  void Sleep(int milliseconds) override;
  bool Monochrome() const override { return renderer_->Colours() == Palette::kMonochrome; }
  bool MousePresent() const override { return mouse_; }
  void Restore() override;

 private:
  using Clock = std::chrono::steady_clock;

  // Reads what the terminal delivers within `timeout_milliseconds` (negative: until something
  // comes): keys and mouse buttons join the pending events, a resize redraws. A caught signal
  // ends the wait at once. False when nothing arrived.
  bool ReadInput(int timeout_milliseconds);
  void ReadSize();
  void Redraw();
  // Draws `screen`, or the notice asking for a larger terminal when it is smaller than the screen.
  void Draw(const VirtualScreen& screen);
  void ShowSizeNotice();
  bool TooSmall() const { return rows_ < kScreenRows || columns_ < kScreenColumns; }
  // Sends `bytes` in one write (more only when the terminal takes them in parts).
  static void Send(const std::string& bytes);

  std::optional<ScreenRenderer> renderer_;  // set once the terminal's entry is read
  KeyDecoder decoder_;
  std::string session_end_;  // mouse reports off, keypad transmit off, alternate screen off
  struct termios saved_modes_ {};
  bool modes_set_ = false;
  bool mouse_ = false;
  bool restored_ = false;
  bool input_ended_ = false;
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  int empty_reads_ = 0;  // reads in a row that found input readable but got nothing from it
  int notice_rows_ = 0;  // the size the notice shows, 0 when it is not shown
  int notice_columns_ = 0;
  int escape_delay_milliseconds_ = KeyDecoder::kEscapeDelayMilliseconds;
  Clock::time_point escape_deadline_{};  // when held bytes stop waiting for the rest
  std::string output_;
  VirtualScreen shown_;             // the screen last presented
  std::deque<InputEvent> pending_;  // events read but not yet delivered
};

}  // namespace platform

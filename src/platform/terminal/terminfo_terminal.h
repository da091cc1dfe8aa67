// The real terminal, driven through its terminfo entry: it presents the virtual screen on the
// alternate screen and turns keys, mouse buttons, resizes and stop signals into input events.
#pragma once

#include <termios.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen/terminal.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/window_request.h"

namespace platform {

// The renderer is the terminal's own: only this room sees its headers.
class ScreenRenderer;

class TerminfoTerminal : public Terminal {
 public:
  // Takes the terminal over: alternate screen, keys unbuffered and unechoed, keypad and mouse
  // reports, and the break, quit, termination, resize, stop and continue signals. The locale must
  // be set before.
  // Throws std::runtime_error when the terminal cannot be used.
  TerminfoTerminal();
  ~TerminfoTerminal() override;
  TerminfoTerminal(const TerminfoTerminal&) = delete;
  TerminfoTerminal& operator=(const TerminfoTerminal&) = delete;

  void Present(const VirtualScreen& screen) override;
  InputEvent WaitEvent(Awaited awaited) override;
  bool EventWaiting() override;
  void Sleep(int milliseconds) override;
  bool Monochrome() const override;
  bool MousePresent() const override { return mouse_; }
  void Restore() override;

 private:
  using Clock = std::chrono::steady_clock;

  // Reads what the terminal delivers within `timeout_milliseconds` (negative: until something
  // comes): keys and mouse buttons join the pending events, a resize redraws. A caught signal
  // ends the wait at once. False when nothing arrived.
  bool ReadInput(int timeout_milliseconds);
  void ReadSize();
  // Sets the program's terminal modes on the saved ones; false when they cannot be set.
  bool SetModes();
  // Appends what gives the shell its screen back: the renderer's end, mouse reports off, keypad
  // transmit and the alternate screen off.
  void GiveBack(std::string& out);
  // A stop signal came: gives the terminal back, stops, and takes it again once continued.
  void StopHere();
  // The program goes on after a stop: its modes and screen again, drawn whole.
  void TakeBack();
  // Asks a window smaller than the screen to grow what is short of it, and waits a moment for it.
  void AskToGrow();
  void Redraw();
  // Throws away the keys typed and not yet taken, read or not.
  void DropTypedKeys();
  // The events from `first_new` on have just been decoded: thrown away while the window is too
  // small, mouse places made the screen's.
  void TakeNewEvents(std::size_t first_new);
  // Switches the mouse reports on or off, where the terminal has them.
  void ReportMouse(bool on);
  // Draws `screen`, or the notice asking for a larger terminal when it is smaller than the screen.
  void Draw(const VirtualScreen& screen);
  void ShowSizeNotice();
  bool TooSmall() const { return rows_ < kScreenRows || columns_ < kScreenColumns; }
  // Sends `bytes` in one write (more only when the terminal takes them in parts).
  static void Send(const std::string& bytes);

  std::unique_ptr<ScreenRenderer> renderer_;  // set once the terminal's entry is read
  KeyDecoder decoder_;
  std::string session_start_;  // alternate screen on, keypad transmit on
  std::string session_end_;    // keypad transmit off, alternate screen off
  struct termios saved_modes_ {};
  bool modes_saved_ = false;
  bool modes_set_ = false;
  bool mouse_ = false;           // the terminal reports the mouse
  bool mouse_reported_ = false;  // it does now
  bool restored_ = false;
  bool stops_ignored_ = false;  // SIGTSTP was ignored at the start, and stays so
  bool input_ended_ = false;
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  int empty_reads_ = 0;  // reads in a row that found input readable but got nothing from it
  int notice_rows_ = 0;  // the size the notice shows, 0 when it is not shown
  int notice_columns_ = 0;
  std::optional<WindowGrowth> growth_;  // what the window was asked to grow, if it was
  int escape_delay_milliseconds_ = KeyDecoder::kEscapeDelayMilliseconds;
  Clock::time_point escape_deadline_{};  // when held bytes stop waiting for the rest
  std::string output_;
  VirtualScreen shown_;             // the screen last presented
  std::deque<InputEvent> pending_;  // events read but not yet delivered
};

}  // namespace platform

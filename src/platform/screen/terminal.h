// The terminal the program runs on: it presents the virtual screen and delivers input events.
// TerminfoTerminal is the real one; ScriptedTerminal runs the program headless from a queue.
#pragma once

#include <cstdint>

#include "platform/base/key_codes.h"
#include "platform/screen/screen.h"

namespace platform {

struct InputEvent {
  enum class Kind : std::uint8_t {
    kCharacter,  // code: a code page 437 character (kCharEnter, kCharEsc, ...)
    kExtended,   // code: the scan code of an extended key (kScanF1, kScanDown, ...)
    kMouse,      // code: kMouseUp, kMouseDown, kMouseRightButton or kMouseLeftButton
    kBreak,      // the break key (Ctrl+C)
    kEnd,        // no more input: the terminal is gone or the script ran dry
  };
  Kind kind;
  std::uint8_t code = 0;
  // Where a mouse event happened, counted from 1: in the window as the terminal reports it, in the
  // screen once the terminal has taken off the margins; 0 when not known.
  int column = 0;
  int row = 0;

  static InputEvent Character(std::uint8_t c) { return {Kind::kCharacter, c}; }
  static InputEvent Extended(std::uint8_t scan) { return {Kind::kExtended, scan}; }
  static InputEvent Mouse(std::uint8_t code, int column = 0, int row = 0) {
    return {Kind::kMouse, code, column, row};
  }
  static InputEvent Break() { return {Kind::kBreak, 0}; }
  static InputEvent End() { return {Kind::kEnd, 0}; }
};

// What a wait for input takes: keys only, or the mouse too. The terminal reports the mouse only
// during waits that take it, so that elsewhere the mouse selects text as it does in the shell.
enum class Awaited : std::uint8_t { kKeys, kKeysAndMouse };

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Pushes the virtual screen to the terminal; called whenever the program waits.
  virtual void Present(const VirtualScreen& screen) = 0;
  // Waits for the next input event.
  virtual InputEvent WaitEvent(Awaited awaited) = 0;
  // True when an input event is waiting.
  virtual bool EventWaiting() = 0;
  // Waits `milliseconds`, or less when a stop is requested.
  virtual void Sleep(int milliseconds) = 0;
  // The terminal shows no colours: the program uses its monochrome display settings.
  virtual bool Monochrome() const = 0;
  // The terminal reports mouse events.
  virtual bool MousePresent() const = 0;
  // Gives the terminal back to the user as it was before the program started.
  virtual void Restore() = 0;
};

// The terminal of the current run.
Terminal& CurrentTerminal();
void SetCurrentTerminal(Terminal* terminal);

}  // namespace platform

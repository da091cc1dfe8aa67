// A headless terminal: input events come from a queue, delays advance a virtual clock, and each
// wait keeps a copy of the screen. When the queue runs dry it reports end of input, so a modal
// loop can never hang a test.
#pragma once

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/screen/terminal.h"

namespace platform {

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(bool monochrome = false, bool mouse = true)
      : monochrome_(monochrome), mouse_(mouse) {}

  // Queueing input.
  ScriptedTerminal& Type(std::string_view characters);  // each byte as a character key
  ScriptedTerminal& Key(std::uint8_t character);
  ScriptedTerminal& Extended(std::uint8_t scan_code);
  // A mouse event at (column, row) of the screen; 0 when its place is not known.
  ScriptedTerminal& Mouse(std::uint8_t code, int column = 0, int row = 0);
  ScriptedTerminal& Break();
  ScriptedTerminal& Enter() { return Key(13); }
  // Calls `look` at each wait for input, before the event is taken: for a test to look at what
  // the run has done by then (the working folder, say).
  ScriptedTerminal& AtEachWait(std::function<void()> look) {
    at_each_wait_ = std::move(look);
    return *this;
  }

  void Present(const VirtualScreen& screen) override;
  InputEvent WaitEvent(Awaited awaited) override;
  bool EventWaiting() override;
  void Sleep(int milliseconds) override;
  bool Monochrome() const override { return monochrome_; }
  bool MousePresent() const override { return mouse_; }
  void Restore() override { restored_ = true; }

  // What the run left behind.
  long long ElapsedMilliseconds() const { return elapsed_ms_; }
  std::size_t EventsLeft() const { return queue_.size(); }
  bool Restored() const { return restored_; }
  // The screen as presented at each wait for input, in order.
  const std::vector<VirtualScreen>& Waits() const { return waits_; }
  // The screen of the last present.
  const VirtualScreen& LastPresented() const { return last_; }
  // The virtual-clock time of each wait for input.
  const std::vector<long long>& WaitTimes() const { return wait_times_; }
  // What each wait for input took: keys only, or the mouse too.
  const std::vector<Awaited>& WaitKinds() const { return wait_kinds_; }

 private:
  std::deque<InputEvent> queue_;
  std::vector<VirtualScreen> waits_;
  std::vector<long long> wait_times_;
  std::vector<Awaited> wait_kinds_;
  std::function<void()> at_each_wait_;
  VirtualScreen last_;
  long long elapsed_ms_ = 0;
  bool monochrome_;
  bool mouse_;
  bool restored_ = false;
};

}  // namespace platform

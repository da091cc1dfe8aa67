// The headless terminal.
#include "platform/screen/scripted_terminal.h"

namespace platform {

// Each byte becomes one key event, so a glyph of several UTF-8 bytes would arrive as several keys.
ScriptedTerminal& ScriptedTerminal::Type(std::string_view characters) {
  for (char c : characters) Key(static_cast<std::uint8_t>(c));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Key(std::uint8_t character) {
  queue_.push_back(InputEvent::Character(character));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Extended(std::uint8_t scan_code) {
  queue_.push_back(InputEvent::Extended(scan_code));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Mouse(std::uint8_t code, int column, int row) {
  queue_.push_back(InputEvent::Mouse(code, column, row));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Break() {
  queue_.push_back(InputEvent::Break());
  return *this;
}

void ScriptedTerminal::Present(const VirtualScreen& screen) {
  last_ = screen;
}

// Every wait adds one entry to each of the three records, so equal indexes describe the same wait;
// the entries are made before the hook runs.
InputEvent ScriptedTerminal::WaitEvent(Awaited awaited) {
  waits_.push_back(last_);
  wait_times_.push_back(elapsed_ms_);
  wait_kinds_.push_back(awaited);
  // Runs before the queue is tested, so events it adds can still answer this wait.
  if (at_each_wait_) at_each_wait_();
  if (queue_.empty()) return InputEvent::End();
  const InputEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

bool ScriptedTerminal::EventWaiting() {
  return !queue_.empty();
}

void ScriptedTerminal::Sleep(int milliseconds) {
  // No real time passes: the sum is what later waits record as their time.
  elapsed_ms_ += milliseconds;
}

}  // namespace platform

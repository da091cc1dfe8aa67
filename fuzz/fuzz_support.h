// Shared parts of the fuzz targets: a check that stops the run with a message, a scratch folder
// that is the current directory, key scripts made from input bytes, and reading files back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/scripted_terminal.h"

namespace fuzz {

// Stops the run (a finding) with `what` on standard error when `condition` is false.
void Require(bool condition, std::string_view what);

// The input as bytes.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder "work" inside a new temporary folder, made the current directory on first use and
// emptied by Clear. Its parent holds nothing else, so anything written outside "work" shows. Both
// are removed when the program ends.
class Scratch {
 public:
  static Scratch& Get();
  ~Scratch();
  // Removes every entry of the work folder.
  void Clear();
  // The entries of the work folder and of its parent, sorted.
  std::vector<std::string> Entries() const;
  std::vector<std::string> ParentEntries() const;

 private:
  Scratch();
  std::string previous_;
  std::string parent_;
};

void WriteFile(const std::string& name, std::string_view bytes);
// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& name);
bool IsPlainFile(const std::string& name);

// Queues one input event per byte of `keys`: the keys a list or a menu knows (cursor keys, paging,
// F1, F3, Enter, Esc, Ctrl+Enter, Space, letters, the mouse) and any other character (the break
// key is a separate event, never queued). Then a few Enter and Esc keys, so that every menu and
// list ends.
void QueueKeys(platform::ScriptedTerminal& terminal, std::string_view keys);

// Splits `input` at its first `separator`: what comes before and what comes after (all of the
// input and nothing when it holds none).
std::pair<std::string_view, std::string_view> SplitOnce(std::string_view input, char separator);

}  // namespace fuzz

// A file removed when the program is ended by Ctrl+C (SIGINT), SIGTERM or SIGHUP while the object
// lives: the signal then still ends the program as it would have, without the file. One such
// object lives at a time; a signal the program was started to ignore stays ignored. For a program
// that handles no end signal itself (catalog-pack): the catalogue program's run has its own.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class RemovedOnSignal {
 public:
  // `path` must be at most kMaxPath bytes; a longer one is not removed.
  explicit RemovedOnSignal(const std::string& path);
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
  ~RemovedOnSignal();

  static constexpr std::size_t kMaxPath = 4095;
};

}  // namespace platform

// Sends what the terminal library writes during one screen update to the terminal with a single
// write. The library flushes after every cursor movement, which would split one frame into a
// hundred small writes; batched, a frame or a key's change arrives at once.
#pragma once

#include <string>

namespace platform {

// While the object lives, writes to `fd` are collected; its end sends them in one write.
class OutputBatch {
 public:
  explicit OutputBatch(int fd);
  ~OutputBatch();
  OutputBatch(const OutputBatch&) = delete;
  OutputBatch& operator=(const OutputBatch&) = delete;
};

}  // namespace platform

// Jobs on a few threads.
#include "pack/jobs/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/base/processors.h"

namespace pack::jobs {

// Workers claim indices from one shared atomic counter, so no index runs twice, and the calling
// thread works alongside the helpers before joining them.
void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) job(i);
  };
  const std::size_t threads = std::min<std::size_t>(count, platform::UsableProcessors());
  std::vector<std::thread> helpers;
  // Counting starts at 1 because the caller is itself a worker.
  for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace pack::jobs

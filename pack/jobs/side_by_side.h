// Independent jobs run side by side: job(i) for each i below `count`, on as many threads as there
// are processors the process may use (no more than there are jobs; one where it is pinned to
// one), each thread taking the next job not yet taken; returns when every job has ended. Each job
// must touch only what is its own.
#pragma once

#include <cstddef>
#include <functional>

namespace pack::jobs {

void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace pack::jobs

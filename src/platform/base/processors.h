// How many processors this process may run on: those its affinity mask allows (a process pinned
// to one is given one), at least 1.
#pragma once

namespace platform {

unsigned UsableProcessors();

}  // namespace platform

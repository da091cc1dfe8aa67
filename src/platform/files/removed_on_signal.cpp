// The file removed on an end signal: its path is kept where the handler, which may only call
// async-signal-safe functions, finds it without allocating.
#include "platform/files/removed_on_signal.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

namespace platform {
namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

char removed_path[RemovedOnSignal::kMaxPath + 1];
volatile sig_atomic_t armed = 0;
struct sigaction saved[std::size(kEndSignals)];

void RemoveAndEnd(int signal_number) {
  if (armed) unlink(removed_path);
  // The signal's usual action, again: the program ends by it.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
  if (path.size() > kMaxPath) return;
  std::memcpy(removed_path, path.c_str(), path.size() + 1);
  armed = 1;
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    sigaction(kEndSignals[i], nullptr, &saved[i]);
    if (saved[i].sa_handler != SIG_IGN) sigaction(kEndSignals[i], &action, nullptr);
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (!armed) return;
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    sigaction(kEndSignals[i], &saved[i], nullptr);
  }
  armed = 0;
}

}  // namespace platform

// An archive's members decoded on helper threads.
#include "platform/archive/members_side_by_side.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/archive/packed_data.h"
#include "platform/base/processors.h"

namespace platform {
namespace {

constexpr std::uint64_t kBytesPerHelper = 128 * 1024;

struct Job {
  PackedMember packed;
  MemberUse use;
};

// Decodes `job` and hands it to its use.
void RunJob(Job& job) {
  std::string bytes;
  const MemberData result = DecodePackedMember(job.packed, bytes);
  job.packed.data = std::string();
  job.use(result, bytes);
}

// Helper threads over a queue of members, started as the queue needs them, up to `most`. At most
// two members a helper wait in the queue, so the packed and decoded texts held at once stay a few
// per helper. The helpers take no signal: the calling thread stays the one a signal wakes.
class Helpers {
 public:
  Helpers(unsigned most, const MemberJobs& jobs) : most_(most), jobs_(jobs) {}
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  ~Helpers() { Stop(); }

  // Queues `job`, waiting while the queue is full.
  void Push(Job job) {
    std::unique_lock lock(mutex_);
    WaitWhile(lock, [this] { return queue_.size() >= 2 * std::max(1u, most_); });
    ThrowFailure(lock);
    queue_.push_back(std::move(job));
    if (idle_ == 0 && threads_.size() < most_ && Start()) return;
    if (!threads_.empty()) {
      ready_.notify_one();
      return;
    }
    // No helper could be started: the job runs here.
    Job own = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    RunJob(own);
  }

  // Waits until every queued member has been used, then ends the helpers.
  void Finish() {
    std::unique_lock lock(mutex_);
    WaitWhile(lock, [this] { return !queue_.empty() || busy_ > 0; });
    ThrowFailure(lock);
    lock.unlock();
    Stop();
  }

 private:
  // Waits while `waiting()` holds and no job failed, running `between` (without the lock) every
  // kBetweenInterval.
  template <typename Waiting>
  void WaitWhile(std::unique_lock<std::mutex>& lock, Waiting waiting) {
    const auto go_on = [&] { return failure_ != nullptr || !waiting(); };
    while (!done_.wait_for(lock, kBetweenInterval, go_on)) {
      lock.unlock();
      if (jobs_.between) jobs_.between();
      lock.lock();
    }
  }

  void ThrowFailure(std::unique_lock<std::mutex>& lock) {
    if (failure_ == nullptr) return;
    lock.unlock();
    Stop();
    std::rethrow_exception(failure_);
  }

  // Starts one more helper, with every signal blocked; false when the system gives no thread.
  bool Start() {
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    bool started = true;
    try {
      threads_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      started = false;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return started;
  }

  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (stopping_) return;
      Job job = std::move(queue_.front());
      queue_.pop_front();
      ++busy_;
      lock.unlock();
      std::exception_ptr failure;
      try {
        RunJob(job);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      --busy_;
      if (failure != nullptr && failure_ == nullptr) failure_ = failure;
      done_.notify_all();
    }
  }

  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

  const unsigned most_;
  const MemberJobs& jobs_;
  std::mutex mutex_;
  std::condition_variable ready_;  // a job was queued, or the helpers are to stop
  std::condition_variable done_;   // a job ended
  std::deque<Job> queue_;
  std::vector<std::thread> threads_;
  unsigned idle_ = 0;  // helpers waiting for a job
  unsigned busy_ = 0;  // jobs being run
  bool stopping_ = false;
  std::exception_ptr failure_;
};

MemberInfo InfoOf(const ArchiveReader& reader, std::size_t number) {
  return {number, std::string(reader.FileName()), std::string(reader.Method()),
          reader.OriginalSize(), reader.PackedSize()};
}

// Everything on the calling thread, through the reader.
ArchiveEnd DecodeHere(ArchiveReader& reader, const MemberJobs& jobs) {
  std::string bytes;
  for (std::size_t number = 0; reader.NextFile(); ++number) {
    if (jobs.between) jobs.between();
    MemberUse use;
    const Take take = jobs.take(InfoOf(reader, number), use);
    if (take == Take::kStop) return ArchiveEnd::kStopped;
    if (take == Take::kSkip) continue;
    const MemberData result = reader.ReadData(bytes);
    use(result, bytes);
  }
  return reader.Damaged() ? ArchiveEnd::kDamaged : ArchiveEnd::kWhole;
}

}  // namespace

unsigned HelpersFor(std::uint64_t bytes) {
  const std::uint64_t wanted = bytes / kBytesPerHelper;
  return static_cast<unsigned>(std::min<std::uint64_t>(wanted, UsableProcessors()));
}

ArchiveEnd DecodeMembers(ArchiveReader& reader, const MemberJobs& jobs,
                         std::optional<unsigned> helpers) {
  const unsigned most = helpers ? *helpers : HelpersFor(reader.FileSize());
  if (most == 0) return DecodeHere(reader, jobs);
  Helpers pool(most, jobs);
  std::string bytes;
  for (std::size_t number = 0; reader.NextFile(); ++number) {
    if (jobs.between) jobs.between();
    Job job;
    const Take take = jobs.take(InfoOf(reader, number), job.use);
    if (take == Take::kStop) {
      pool.Finish();
      return ArchiveEnd::kStopped;
    }
    if (take == Take::kSkip) continue;
    if (reader.ReadPackedData(job.packed)) {
      pool.Push(std::move(job));
      continue;
    }
    // A member the reader decodes in its own way, or refuses: here, beside the helpers.
    const MemberData result = reader.ReadData(bytes);
    job.use(result, bytes);
  }
  pool.Finish();
  return reader.Damaged() ? ArchiveEnd::kDamaged : ArchiveEnd::kWhole;
}

}  // namespace platform

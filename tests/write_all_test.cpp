// WriteAll through a pipe whose writes a signal interrupts: before a byte of a write went, and
// after some did.
#include "platform/files/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

namespace {

std::atomic<int> interruptions{0};

void CountInterruption() {
  ++interruptions;
}

void Interrupt(int) {}

// Bytes waiting in the pipe.
int Waiting(int fd) {
  int waiting = 0;
  ioctl(fd, FIONREAD, &waiting);
  return waiting;
}

// Up to `count` bytes, fewer when the write end closes first.
std::string ReadBytes(int fd, std::size_t count) {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t read_now = read(fd, bytes.data() + got, count - got);
    if (read_now <= 0) break;
    got += static_cast<std::size_t>(read_now);
  }
  bytes.resize(got);
  return bytes;
}

// A pipe, and a thread that writes into it with WriteAll and then closes it. SIGUSR1 interrupts
// the thread's writes (they are not restarted), and a write without a reader fails instead of
// ending the tests.
class InterruptedPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    struct sigaction action {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &saved_usr1_), 0);
    saved_pipe_ = signal(SIGPIPE, SIG_IGN);
    interruptions = 0;
  }
  void TearDown() override {
    close(fds_[0]);
    if (writer_.joinable()) writer_.join();
    if (fds_[1] >= 0) close(fds_[1]);
    sigaction(SIGUSR1, &saved_usr1_, nullptr);
    signal(SIGPIPE, saved_pipe_);
  }

  void StartWriting(const std::string& bytes) {
    writer_ = std::thread([this, &bytes] {
      written_ = platform::WriteAll(fds_[1], bytes, CountInterruption);
      close(fds_[1]);
      fds_[1] = -1;
      done_ = true;
    });
  }

  // Interrupts the writer until it has been interrupted `count` times in all, or has ended.
  void InterruptUntil(int count) {
    while (interruptions < count && !done_) {
      pthread_kill(writer_.native_handle(), SIGUSR1);
      std::this_thread::yield();
    }
  }

  int fds_[2] = {-1, -1};
  std::thread writer_;
  std::atomic<bool> written_{false};
  std::atomic<bool> done_{false};

 private:
  struct sigaction saved_usr1_ {};
  void (*saved_pipe_)(int) = SIG_DFL;
};

TEST_F(InterruptedPipe, EveryByteArrivesOnceInOrder) {
  // A full pipe: the writer's first write waits before a byte of it goes.
  const int capacity = fcntl(fds_[1], F_GETPIPE_SZ);
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  ASSERT_GT(capacity, static_cast<int>(page));
  const std::string filler(static_cast<std::size_t>(capacity), '.');
  ASSERT_EQ(write(fds_[1], filler.data(), filler.size()), capacity);
  std::string bytes(4 * filler.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  StartWriting(bytes);

  // Interrupted before a byte went, a write fails and WriteAll makes it again.
  InterruptUntil(1);
  EXPECT_GE(interruptions, 1) << "WriteAll gave up after an interrupted write";
  // Room for a page: the waiting write fills it and waits on. Interrupted now, it returns the
  // part it wrote; only the next write can be interrupted before a byte of it goes.
  const std::string first_page = ReadBytes(fds_[0], page);
  while (Waiting(fds_[0]) < capacity && !done_) std::this_thread::yield();
  const int before = interruptions;
  InterruptUntil(before + 1);
  EXPECT_GT(interruptions, before) << "WriteAll gave up after a part of the bytes";

  const std::string rest = ReadBytes(fds_[0], filler.size() - page + bytes.size() + 1);
  writer_.join();
  EXPECT_TRUE(written_);
  EXPECT_EQ(first_page + rest, filler + bytes);
}

TEST_F(InterruptedPipe, AWriteWithoutAReaderFailsWithItsReason) {
  close(fds_[0]);
  fds_[0] = -1;
  errno = 0;
  EXPECT_FALSE(platform::WriteAll(fds_[1], "a line\r\n"));
  EXPECT_EQ(errno, EPIPE);
}

}  // namespace

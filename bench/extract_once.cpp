// Benchmark driver for bench/archive.sh: serves an archiver command tail in-process exactly as the
// program does ("extract_once ' e CATALOG.VRX NAME'"). With a count, it repeats the extraction that
// many times and prints the mean time of one. Prints the failure line and exits 1 on failure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/archive/archiver.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: extract_once TAIL [COUNT]\n", stderr);
    return 2;
  }
  const long count = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 1;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < count; ++i) {
    const std::string failure = platform::RunArchiver(argv[1]);
    if (!failure.empty()) {
      std::puts(failure.c_str());
      return 1;
    }
  }
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  if (argc == 3 && count > 0) std::printf("%.1f\n", elapsed.count() / static_cast<double>(count));
  return 0;
}

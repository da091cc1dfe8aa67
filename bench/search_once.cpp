// Benchmark driver for bench/jobs_bench.py: one search over a catalogue archive of the current
// folder, exactly as "/" runs it but without a screen ("search_once ARCHIVE TEXT"). Prints how
// many lines were found and in how many listings; with a count, repeats the search that many times
// and prints the mean time of one in microseconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "search/catalogue_search.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: search_once ARCHIVE TEXT [COUNT]\n", stderr);
    return 2;
  }
  const long count = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 1;
  search::FoundLines found;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < count; ++i) found = search::SearchCatalogue(argv[1], argv[2], [] {});
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  std::printf("%zu lines found, %zu kept, %zu listings read, %d could not be read\n", found.total,
              found.lines.size(), found.listings.size(),
              found.unreadable_listings + found.unreadable_menus);
  if (argc == 4 && count > 0) std::printf("%.1f\n", elapsed.count() / static_cast<double>(count));
  return found.listings.empty() ? 1 : 0;
}

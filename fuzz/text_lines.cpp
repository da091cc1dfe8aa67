// The text reader and the listing loader against the line model (line_model.h), for any bytes:
// the reader at the capacities the program reads with, the loader into its 885 slots of 73.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "browser/listing_browser.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "fuzz_support.h"
#include "line_model.h"
#include "platform/base/heap.h"
#include "platform/files/files.h"

namespace {

// Reads every line as the program's loops do: one line before the end is tested.
std::vector<std::string> ReaderLines(std::size_t capacity) {
  platform::TextReader reader;
  fuzz::Require(reader.Open("TEXT.DAT", platform::kAnySize) == 0, "cannot open TEXT.DAT");
  std::vector<std::string> lines;
  do {
    lines.push_back(reader.ReadLine(capacity));
  } while (!reader.AtEnd());
  return lines;
}

void CheckListingLoad(const std::vector<std::string>& model) {
  platform::ResetHeap();
  catalogue::CurrentFile = "text.dat";
  fuzz::Require(browser::LoadListing(), "the listing did not load");
  const std::size_t expected = std::min<std::size_t>(model.size(), catalogue::kListingSlots);
  fuzz::Require(browser::ListingCount == static_cast<std::int16_t>(expected), "listing count");
  for (std::size_t i = 0; i < expected; ++i) {
    const std::uint8_t* slot = browser::ListingBlock + i * catalogue::kListingSlotSize;
    const std::string line(reinterpret_cast<const char*>(slot + 1), slot[0]);
    fuzz::Require(line == model[i], "listing line " + std::to_string(i + 1));
  }
  fuzz::Require(platform::HeapUsed() == catalogue::kListingBlockSize,
                "the listing took more than its block");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch::Get().Clear();
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::WriteFile("TEXT.DAT", bytes);
  for (const std::size_t capacity : {0, 1, 73, 78, 85, 255}) {
    fuzz::Require(ReaderLines(capacity) == fuzz::ModelLines(bytes, capacity),
                  "reader lines at capacity " + std::to_string(capacity));
  }
  CheckListingLoad(fuzz::ModelLines(bytes, catalogue::kListingLineCapacity));
  return 0;
}

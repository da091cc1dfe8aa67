// The pick list driven headless with any keys: as the listing browser runs it over any listing
// file, with the order hook on F1 and F3, or with its defaults over items of any width. Input:
// the keys, a byte 0, then the file. The windows and the heap must be given back, the picked
// index is one of the items, and ORDER.DAT holds only whole lines.
#include "browser/pick_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "browser/listing_browser.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "fuzz_support.h"
#include "line_model.h"
#include "orders/order_hook.h"
#include "orders/print_order_form.h"
#include "platform/base/heap.h"
#include "platform/textui/kit.h"
#include "platform/textui/program_run.h"

namespace {

constexpr std::size_t kOrderLineLength = 69;

// Every line of ORDER.DAT is 69 characters and CR LF, none of them a line end or a character 26.
void CheckOrderFile() {
  if (!fuzz::IsPlainFile("ORDER.DAT")) return;
  const std::string order = fuzz::ReadFile("ORDER.DAT");
  fuzz::Require(order.size() % (kOrderLineLength + 2) == 0, "ORDER.DAT holds part of a line");
  for (std::size_t start = 0; start < order.size(); start += kOrderLineLength + 2) {
    const std::string_view line(order.data() + start, kOrderLineLength);
    fuzz::Require(line.find_first_of("\r\x1a") == std::string_view::npos,
                  "an order line holds a line end or a character 26");
    fuzz::Require(order.compare(start + kOrderLineLength, 2, "\r\n") == 0,
                  "an order line does not end with CR LF");
  }
}

void CheckResults(int count) {
  fuzz::Require(browser::PickedIndex >= 1 && browser::PickedIndex <= count,
                "the picked index is no item");
  const bool leaving = browser::PickListSettings.AllowEscape &&
                       (browser::PickLastKey == platform::kKeyEsc ||
                        browser::PickLastKey == platform::kMouseRightButton);
  fuzz::Require(browser::PickListSettings.SelectKeys.test(browser::PickLastKey) || leaving,
                "the list ended on another key");
  for (int i = count + 1; i <= browser::kMaxPickItems; ++i) {
    fuzz::Require(browser::PickToggles[i] == 0, "a mark past the last item");
  }
  fuzz::Require(browser::PickToggles[0] == 0, "a mark before the first item");
}

void Browse() {
  catalogue::CurrentFile = "LIST.DAT";
  browser::ApplyBrowserSettings();
  platform::SetKeyHook(orders::OrderHook);
  const platform::HeapMark mark = platform::MarkHeap();
  browser::BrowseListing();
  fuzz::Require(platform::HeapUsed() == mark + catalogue::kListingBlockSize,
                "the browse took more heap");
  platform::ReleaseHeap(mark);
  CheckResults(browser::ListingCount);
}

void PickFromItems(std::string_view file, std::uint8_t width) {
  const std::vector<std::string> lines = fuzz::ModelLines(file, width);
  const int count = static_cast<int>(std::min<std::size_t>(lines.size(), browser::kMaxPickItems));
  std::vector<std::uint8_t> items(static_cast<std::size_t>(count) * (width + 1u));
  for (int i = 0; i < count; ++i) {
    std::uint8_t* slot = items.data() + static_cast<std::size_t>(i) * (width + 1u);
    slot[0] = static_cast<std::uint8_t>(lines[i].size());
    std::copy(lines[i].begin(), lines[i].end(), slot + 1);
  }
  browser::PickList(items.data(), width, static_cast<std::int16_t>(count));
  CheckResults(count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch::Get().Clear();
  const auto [keys, listing] = fuzz::SplitOnce(fuzz::Bytes(data, size), '\0');
  const std::string_view file = listing;  // a lambda takes no structured binding in clang 14
  fuzz::WriteFile("LIST.DAT", file);
  const std::uint8_t mode = keys.empty() ? 1 : static_cast<std::uint8_t>(keys[0]);
  platform::ScriptedTerminal terminal(/*monochrome=*/(mode & 0x80) != 0);
  fuzz::QueueKeys(terminal, keys);
  const int exit_code = platform::RunProgramOn(terminal, [&] {
    orders::ResetOrders();
    browser::PickListDefaults();
    if (mode % 2 == 1) {
      Browse();
    } else {
      PickFromItems(file, static_cast<std::uint8_t>(1 + mode / 2 % 78));
    }
    fuzz::Require(platform::OpenWindowCount() == 0, "a window was left open");
  });
  fuzz::Require(exit_code == 0, "the list ended the run: " + std::to_string(exit_code));
  CheckOrderFile();
  return 0;
}

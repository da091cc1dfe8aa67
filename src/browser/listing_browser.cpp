// The listing browser.
#include "browser/listing_browser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "browser/listing_row.h"
#include "browser/pick_list.h"
#include "catalogue/extracted_files.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "platform/base/heap.h"
#include "platform/files/files.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"

namespace browser {

std::uint8_t* ListingBlock = nullptr;
std::int16_t ListingCount = 0;

namespace {

constexpr std::string_view kHelpPrompt = "Press F1 key for a help screen.";
constexpr int kPromptColumn = 26;
constexpr int kPromptRow = 20;

// The hint box, rows 21-25, and its three lines about ordering (columns 2-79).
constexpr int kHintTop = kHintRow - 1;
constexpr int kHintBottom = kHintRow + 3;
constexpr std::array<std::string_view, 3> kHintLines = {
    " Anytime you see a listing you wish to order, you may save the number and name",
    " of the listing so it can be printed later on the order form by pressing the  ",
    " F3 key when the listing header is highlighted.   No remembering, no writing. ",
};
static_assert(platform::AllOfWidth(kHintLines, kHintWidth));

// The browser's look: black on cyan, at the top left (the pointers are the listing row's).
constexpr std::uint8_t kBrowserFg = 0;
constexpr std::uint8_t kBrowserBg = 3;
constexpr std::uint8_t kBrowserRows = 18;
constexpr std::size_t kScreenWidth = 80;

// The heap holds nothing else while a listing is visited, so the block of any listing fits.
static_assert(catalogue::kListingBlockSize <= platform::kHeapSize);

void ShowMissingFileWindow() {
  platform::OpenWindow(20, 9, 60, 15, 3, 6, 2);
  platform::SetCursor(25, 12);
  platform::WriteLine("File doesn't exist");
  platform::ReadLine();
  platform::CloseWindow();
}

}  // namespace

void ApplyBrowserSettings() {
  PickListSettingsRecord& settings = PickListSettings;
  settings.Column = kListingLeftFrame;
  settings.TopRow = kListingTopFrame;
  settings.VisibleRows = kBrowserRows;
  settings.FrameFg = kBrowserFg;
  settings.FrameBg = kBrowserBg;
  settings.NormalFg = kBrowserFg;
  settings.BodyBg = kBrowserBg;
  settings.HighlightBg = kBrowserBg;
  settings.LeftPointer = kListingLeftPointer;
  settings.RightPointer = kListingRightPointer;
  settings.AllowToggle = true;
}

bool LoadListing() {
  platform::TextReader reader;
  const std::uint64_t bound = catalogue::TextFileBound(catalogue::CurrentFile);
  if (reader.Open(catalogue::CurrentFile, bound) != 0) {
    // Nothing is loaded: the pointer is dropped so that no caller can show a block that an
    // earlier visit has released.
    ListingBlock = nullptr;
    platform::WriteFileRefusal(catalogue::CurrentFile, bound);
    ShowMissingFileWindow();
    return false;
  }
  ListingCount = 1;
  int index = 1;
  ListingBlock = static_cast<std::uint8_t*>(platform::HeapAllocate(catalogue::kListingBlockSize));
  // One line is stored before the end is tested, so an empty file gives one empty line. A file
  // of more than 885 lines loads its first 885.
  do {
    const std::string line = reader.ReadLine(catalogue::kListingLineCapacity);
    std::uint8_t* slot = ListingBlock + catalogue::kListingSlotSize * (index - 1);
    slot[0] = static_cast<std::uint8_t>(line.size());
    std::memcpy(slot + 1, line.data(), line.size());
    ++index;
    ++ListingCount;
  } while (!reader.AtEnd() && index <= static_cast<int>(catalogue::kListingSlots));
  reader.Close();
  --ListingCount;
  return true;
}

void DrawBrowseScreen(std::span<const std::string_view> hints) {
  platform::HideCursor();
  platform::SetCursor(kPromptColumn, kPromptRow);
  platform::WriteLine(kHelpPrompt);
  platform::DrawBox(1, kHintTop, 80, kHintBottom, kBrowserFg, kBrowserBg, 1);
  int row = kHintRow;
  for (const std::string_view hint : hints) {
    platform::WriteAt(kHintColumn, row++, kBrowserFg, kBrowserBg,
                      platform::LeftJustify(hint, kHintWidth, ' '));
  }
}

void ShowListing(std::int16_t start) {
  if (ListingBlock == nullptr) return;
  ApplyBrowserSettings();
  DrawBrowseScreen(kHintLines);
  PickList(ListingBlock, catalogue::kListingLineCapacity, ListingCount, start);
  platform::ShowCursor();
}

void BrowseListing(std::int16_t start) {
  // After the missing-file window there is no browse screen: nothing was loaded to show.
  if (LoadListing()) ShowListing(start);
}

void VisitListing(std::int16_t start) {
  const platform::HeapMark mark = platform::MarkHeap();
  platform::ClearScreen();
  // A text the run holds for more than this visit (the main menu, the open category menu, the
  // letterhead) stays after it.
  const bool held = catalogue::IsExtracted(catalogue::CurrentFile);
  catalogue::RunCatalogArchiver();
  if (catalogue::IsOwnFile(catalogue::CurrentFile)) {
    // The order file and the archive are no listings: neither is shown, nor deleted.
    ShowMissingFileWindow();
  } else {
    // The archiver runs in between; the program's own hook is put back for the browse.
    platform::SetKeyHook(platform::StartupKeyHook());
    BrowseListing(start);
    if (!held) catalogue::DeleteCurrentFile();
  }
  platform::ReleaseHeap(mark);
}

std::string HighlightedListingRow(std::string_view line, std::size_t longest) {
  const RowPlaces places = ListingRow(TextWidthFor(static_cast<int>(longest)));
  // The box keeps the pick list's default frame.
  const char frame = static_cast<char>(platform::FrameSide(kDefaultFrameStyle));
  const std::size_t text_width = static_cast<std::size_t>(places.text_width);
  // A box wider than the screen is cut at its right edge, as the screen cuts it.
  std::string row(std::max(kScreenWidth, static_cast<std::size_t>(places.RightFrame())), ' ');
  const auto at = [&row](int column) -> char& { return row[static_cast<std::size_t>(column - 1)]; };
  at(places.left) = frame;
  at(places.LeftPointer()) = static_cast<char>(kListingLeftPointer);
  row.replace(static_cast<std::size_t>(places.Text() - 1), text_width,
              platform::LeftJustify(line, text_width, ' '));
  at(places.RightPointer()) = static_cast<char>(kListingRightPointer);
  at(places.RightFrame()) = frame;
  row.resize(kScreenWidth);
  return row;
}

}  // namespace browser

// The order hook: the help screen on F1 and the capture of the highlighted listing line on F3.
#include "orders/order_hook.h"

#include <array>
#include <string_view>

#include "browser/listing_row.h"
#include "catalogue/format.h"
#include "platform/base/runtime.h"
#include "platform/files/files.h"
#include "platform/textui/console.h"

namespace orders {

std::uint8_t LastAnswer = 0;
platform::Text<255> OrderLine;

namespace {

constexpr int kHelpSlot = 5;
constexpr int kFirstScanRow = 1;
constexpr int kLastScanRow = 25;

constexpr int kHelpFirstRow = 3;
constexpr std::size_t kHelpWidth = 56;
constexpr std::array<std::string_view, 18> kHelpText = {
    "      Make a copy of this disk & give it to a friend.   ",
    "              Press F1 for this help screen.            ",
    "                                                        ",
    " Up & Down arrow keys - move up or down one screen line.",
    "  PgUp & PgDn keys - move up or down one screen.        ",
    "  Home key - move to start of list.                     ",
    "  End key  - move to end of list.                       ",
    "  ESC      - Return to menu.                            ",
    "                                                        ",
    "  When you see a program that you wish to order, press  ",
    "  the F3 key and the program name and number will be    ",
    "  saved to a file so you can print it later on your     ",
    "  order form.    No remembering. No writing.            ",
    "                                                        ",
    "  You may print your order form by going to the Main    ",
    "  Menu and highlighting print order form.               ",
    "                                                        ",
    "               Press <enter> to continue.               ",
};

static_assert(platform::AllOfWidth(kHelpText, kHelpWidth),
              "each help text fills one inside row of the window");

// The row whose column 2 shows the pointer, scanning from the top; 0 when none does. Every
// character read is kept in LastAnswer.
int FindHighlightedRow() {
  for (int row = kFirstScanRow; row <= kLastScanRow; ++row) {
    LastAnswer = platform::ScreenCharAt(browser::kListingPointerColumn, row);
    if (LastAnswer == browser::kListingLeftPointer) return row;
  }
  return 0;
}

// Ends the run with the error `code` at `place`, after the line that says what ORDER.DAT is when
// it is not a plain file.
[[noreturn]] void OrderFileError(int code, std::uint32_t place) {
  platform::RunTimeError(code, place, platform::FileRefusal(catalogue::kOrderFile));
}

// Makes sure the order file exists: only a missing one is created, empty. One that is there but
// cannot be opened for reading ends the run as it is, so that no order is emptied for want of a
// read. It is only opened here, not read.
void MakeSureOrderFileExists() {
  const int code = platform::TestReadable(catalogue::kOrderFile);
  if (code == 0) return;
  if (code != platform::kFileNotFound) OrderFileError(code, platform::kPlaceOrderCreate);
  CreateEmptyOrderFile();
  const int reopened = platform::TestReadable(catalogue::kOrderFile);
  if (reopened != 0) OrderFileError(reopened, platform::kPlaceOrderCreate);
}

// Adds OrderLine to the order file as its text's last line. The line and its end go out in one
// write, so that an interrupted run leaves no half line; a plain file of any size takes it.
void AppendOrderLine() {
  MakeSureOrderFileExists();
  const int code =
      platform::AppendTextLine(catalogue::kOrderFile, OrderLine.View(), catalogue::kOrderFileBound);
  if (code != 0) OrderFileError(code, platform::kPlaceOrderAppend);
}

}  // namespace

bool AnsweredYes() {
  return platform::UpCase(static_cast<char>(LastAnswer)) == 'Y';
}

void OrderHook(platform::KeyCode& key) {
  if (key == platform::kKeyF1) ShowHelpScreen();
  if (key == platform::kKeyF3) CaptureListing();
}

void ShowHelpScreen() {
  platform::SaveScreen(kHelpSlot);
  platform::OpenWindow(3, 2, 60, 21, 0, 3, 1);
  int row = kHelpFirstRow;
  for (const std::string_view text : kHelpText) platform::WriteAt(4, row++, 0, 3, text);
  platform::ReadLine();
  platform::CloseWindow();
  platform::RestoreScreen(kHelpSlot);
  platform::DisposeScreen(kHelpSlot);
}

void CaptureListing() {
  const int row = FindHighlightedRow();
  if (row == 0) return;
  OrderLine =
      platform::ScreenTextAt(browser::kCaptureFirstColumn, browser::kCaptureLastColumn, row);
  AppendOrderLine();
}

void CaptureRow(std::string_view row) {
  if (FindHighlightedRow() == 0) return;
  OrderLine = platform::Columns(row, browser::kCaptureFirstColumn, browser::kCaptureLastColumn);
  AppendOrderLine();
}

void CreateEmptyOrderFile() {
  const int code = platform::CreateEmpty(catalogue::kOrderFile);
  if (code != 0) OrderFileError(code, platform::kPlaceOrderCreate);
}

}  // namespace orders

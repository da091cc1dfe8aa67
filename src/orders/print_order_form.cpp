// "Print Order Form": the notice when there is no order, the notice when the printer is not ready,
// the letter, the copy question and the deletion of the printed order.
#include "orders/print_order_form.h"

#include <array>
#include <string>
#include <string_view>

#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "orders/customer_form.h"
#include "orders/order_hook.h"
#include "orders/order_letter.h"
#include "platform/files/files.h"
#include "platform/print/printer.h"
#include "platform/print/printer_reasons.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"

namespace orders {

namespace {

constexpr int kNoOrderFirstRow = 5;
constexpr std::array<std::string_view, 14> kNoOrderText = {
    " You must first first go thru the  ", " catalog and indicate by pressing  ",
    " the F3 key, which listings you    ", " wish to order.                    ",
    "                                   ", " Once you have made your pick of   ",
    " the listings you wish to order,   ", " this menu item will print the     ",
    " order for you.                    ", "                                   ",
    " You may also make a duplicate     ", " copy for your records.            ",
    "                                   ", "     Press <enter> to continue.    ",
};

constexpr std::string_view kPrinterOffFirst = " Please turn on your printer  ";
constexpr std::string_view kPrinterOffSecond = " Press <enter> to continue.   ";
constexpr std::string_view kCopyQuestion = " Make a copy for your records?  Y/N";

static_assert(platform::AllOfWidth(kNoOrderText, 35),
              "each notice text fills one inside row of the window");
static_assert(kPrinterOffFirst.size() == 30 && kPrinterOffSecond.size() == 30);
static_assert(kCopyQuestion.size() == 35);
// The reason's window, framed around the reason and a blank on each side, fits the screen's width.
constexpr int kReasonRow = 15;
constexpr int kScreenWidth = 80;
static_assert(platform::kReasonWidth + 4 <= kScreenWidth);

// The red-framed notice; the key that closes it is kept in LastAnswer.
void ShowNoOrderNotice() {
  platform::OpenWindow(23, 4, 59, 19, 15, 4, 1);
  int row = kNoOrderFirstRow;
  for (const std::string_view text : kNoOrderText) platform::WriteAt(24, row++, 15, 1, text);
  LastAnswer = platform::ReadKey();
  platform::CloseWindow();
}

// The printer notice, and below it, in a window of its own, why the printer cannot take the
// letter; LastAnswer is left alone.
void ShowPrinterNotice() {
  platform::OpenWindow(25, 10, 56, 13, 15, 4, 1);
  platform::WriteAt(26, 11, 15, 1, kPrinterOffFirst);
  platform::WriteAt(26, 12, 15, 1, kPrinterOffSecond);
  const std::string reason = platform::PrinterNotReadyReason();
  if (!reason.empty()) {
    const std::string line = " " + reason + " ";
    const int width = static_cast<int>(line.size());
    const int left = (kScreenWidth - width) / 2;
    platform::OpenWindow(left, kReasonRow - 1, left + width + 1, kReasonRow + 1, 15, 4, 1);
    platform::WriteAt(left + 1, kReasonRow, 15, 1, line);
  }
  platform::ReadLine();
  if (!reason.empty()) platform::CloseWindow();
  platform::CloseWindow();
}

// The letter ends with the letterhead, which otherwise only "Start a New Order" fetches: for an
// order begun by F3 alone, or kept from an earlier run, it is fetched from the archive here. It is
// deleted at "Quit" like the one a new order fetches; a catalogue without one prints without it.
// An entry of its name that the letter would not read (a link, a pipe, a file past the bound) is
// replaced by the fetched one.
void FetchLetterhead() {
  if (platform::IsPlainFile(catalogue::kLetterheadFile, catalogue::kCatalogueTextBound)) return;
  catalogue::CurrentFile = catalogue::kLetterheadFile;
  catalogue::ExtractMember();
}

void AskForCopy() {
  platform::OpenWindow(23, 10, 59, 12, 15, 4, 1);
  platform::WriteAt(24, 11, 15, 1, kCopyQuestion);
  // The form's window gave back the cursor of the form; a key answers here, nothing is typed.
  platform::HideCursor();
  LastAnswer = platform::ReadKey();
  if (AnsweredYes()) PrintOrderLetter();
  platform::CloseWindow();
}

}  // namespace

void PrintOrderForm() {
  if (!platform::FileExists(catalogue::kOrderFile)) {
    ShowNoOrderNotice();
    return;
  }
  if (!platform::PrinterReady()) {
    ShowPrinterNotice();
    return;
  }
  FetchLetterhead();
  CheckLetterFiles();
  // A form left with Esc prints nothing and keeps the order for another try.
  if (!PrintOrderLetter()) return;
  CloseCustomerForm();
  platform::ClearScreen();
  AskForCopy();
  catalogue::CurrentFile = catalogue::kOrderFile;
  catalogue::DeleteCurrentFile();
}

void ResetOrders() {
  LastAnswer = 0;
  OrderLine.Clear();
  ResetCustomerForm();
}

}  // namespace orders

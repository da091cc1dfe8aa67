// The printed order letter.
#include "orders/order_letter.h"

#include <string>
#include <string_view>

#include "catalogue/format.h"
#include "orders/customer_form.h"
#include "orders/order_hook.h"
#include "platform/base/runtime.h"
#include "platform/files/files.h"
#include "platform/print/printer.h"
#include "platform/textui/kit.h"

namespace orders {

namespace {

constexpr std::string_view kItemRule = "_________   ";
constexpr std::string_view kFormFeed = "\f";

// The letter's two text files: each is read to its bound, and a failure to open it ends the run
// at its own place.
struct LetterFile {
  std::string_view name;
  std::uint64_t bound;
  std::uint32_t place;
};
constexpr LetterFile kOrderLines = {catalogue::kOrderFile, catalogue::kOrderFileBound,
                                    platform::kPlaceOrderRead};
constexpr LetterFile kLetterhead = {catalogue::kLetterheadFile, catalogue::kCatalogueTextBound,
                                    platform::kPlaceLetterheadRead};

// Opens the letter's file; one that cannot be opened ends the program with the error at its
// place, after the line that says what the file is when it is not one the letter can read.
void OpenLetterFile(platform::TextReader& reader, const LetterFile& file) {
  const int code = reader.Open(file.name, file.bound);
  if (code != 0) {
    platform::RunTimeError(code, file.place, platform::FileRefusal(file.name, file.bound));
  }
}

// Prints every line of the letter's file after `prefix`, each line cut to the line buffer's
// capacity.
void PrintFileLines(const LetterFile& file, std::string_view prefix) {
  platform::TextReader reader;
  OpenLetterFile(reader, file);
  while (!reader.AtEnd()) {
    reader.ReadLine(OrderLine);
    std::string line(prefix);
    line += OrderLine.View();
    platform::PrintLine(line);
  }
}

}  // namespace

bool PrintOrderLetter() {
  platform::ShowCursor();
  if (!AnsweredYes() && !AskCustomerDetails()) return false;
  platform::HideCursor();
  // One letter is one print job.
  platform::BeginPrintJob();
  platform::PrintLine("");
  platform::PrintLine(platform::DateText());
  platform::PrintLine("");
  platform::PrintLine("");
  platform::PrintLine("From:");
  platform::PrintLine(CustomerDetails.Name);
  platform::PrintLine(CustomerDetails.Address);
  std::string place(CustomerDetails.City.View());
  place += ' ';
  place += CustomerDetails.State.View();
  place += ' ';
  place += CustomerDetails.ZipCode.View();
  platform::PrintLine(place);
  platform::PrintLine(CustomerDetails.Phone);
  PrintOrderItems();
  platform::EndPrintJob();
  return true;
}

void PrintOrderItems() {
  platform::PrintLine("");
  platform::PrintLine("");
  platform::PrintLine("Please enter my order for the following items.");
  platform::PrintLine("");
  platform::PrintLine("Price            Item Description");
  PrintFileLines(kOrderLines, kItemRule);
  platform::PrintLine("");
  platform::PrintLine("");
  if (platform::FileExists(catalogue::kLetterheadFile)) PrintFileLines(kLetterhead, "");
  platform::PrintLine(kFormFeed);
}

void CheckLetterFiles() {
  platform::TextReader reader;
  OpenLetterFile(reader, kOrderLines);
  if (platform::FileExists(catalogue::kLetterheadFile)) OpenLetterFile(reader, kLetterhead);
}

}  // namespace orders

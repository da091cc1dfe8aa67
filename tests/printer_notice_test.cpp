// The printer notice says why the printer cannot be reached when the reason lies outside it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "orders/order_form.h"
#include "platform/print/printer.h"
#include "platform/term/screen.h"
#include "test_support.h"

namespace {

using testing_support::RunBody;
using testing_support::TempFolder;
using testing_support::WriteFile;

struct NoticeCase {
  const char* printer;
  const char* library;
  std::string reason;  // empty: no reason line
};

TEST(PrinterNotice, NamesAMissingLibraryOrAnUnknownSetting) {
  const NoticeCase cases[] = {
      {"cups:NOSUCH", "libcups-missing.so.0", "The print server's library is not installed."},
      {"lpt1", "libcups.so.2",
       "CATALOG_PRINTER names no printer (cups:NAME, /dev/..., file:PATH)."},
      {"file:/nonexistent-folder/letter.txt", "libcups.so.2", ""},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteFile("ORDER.DAT", "a line\r\n");
    setenv("CATALOG_PRINTER", c.printer, 1);
    platform::SetPrintServerLibrary(c.library);
    platform::ScriptedTerminal terminal;
    terminal.Enter();
    RunBody(terminal, [] { PrintOrderForm(); });
    const platform::VirtualScreen& notice = terminal.Waits().front();
    EXPECT_EQ(notice.RowText(11, 26, 55), " Please turn on your printer  ") << c.printer;
    std::string row = notice.RowText(15);
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.reason) << c.printer;
    EXPECT_EQ(testing_support::ReadFile("ORDER.DAT"), "a line\r\n") << c.printer;
  }
  unsetenv("CATALOG_PRINTER");
  platform::SetPrintServerLibrary("libcups.so.2");
}

}  // namespace

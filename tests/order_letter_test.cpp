// "Print Order Form": the notices, the customer details form, the printed letter byte for byte, the
// copy question and the end of the order; and the letter through a real print server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/working_files.h"
#include "orders/customer_form.h"
#include "orders/order_file.h"
#include "orders/order_hook.h"
#include "orders/print_order_form.h"
#include "platform/base/date.h"
#include "platform/base/runtime.h"
#include "platform/print/printer.h"
#include "platform/screen/screen.h"
#include "platform/textui/kit.h"
#include "support/printer_devices.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using platform::Screen;
using testing_support::CrLf;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::RunBody;
using testing_support::TempFolder;
using testing_support::WriteFile;

// The order of the standard letter: a capture of a short line (the pointer 27 and the frame 179
// came along) and one of a long line.
const std::string kOrderLine1 =
    "PC-0101  Alpha Writer 2.1  word processor   \x1B\xB3                       ";
const std::string kOrderLine2 =
    "PC-0207  Zeta Terminal \x81"
    "ber-fast comms, 300-9600 baud, scripts, XMODE";
const std::vector<std::string> kLetterhead = {"Mail this order with your payment to:", "",
                                              "     Lantern Lane Software", "     \xCD\xCD\xCD\xCD",
                                              "     M\x81nster Road 4"};

struct Details {
  std::string name, address, city, state, zip, phone;
};
const Details kJane = {.name = "Jane Q. Public",
                       .address = "12 Elm Street",
                       .city = "Springfield",
                       .state = "OR",
                       .zip = "97477",
                       .phone = "(541) 555-0199"};

// Queues one pass of the form: the six fields and the answer to the confirmation. Returns the
// number of events queued.
std::size_t TypeForm(platform::ScriptedTerminal& terminal, const Details& d, char answer) {
  std::size_t events = 0;
  for (const std::string* field : {&d.name, &d.address, &d.city, &d.state, &d.zip, &d.phone}) {
    terminal.Type(*field).Enter();
    events += field->size() + 1;
  }
  terminal.Key(static_cast<std::uint8_t>(answer));
  return events + 1;
}

// The letter as the file channel receives it: UTF-8 text with the screen's glyphs.
std::string Letter(const Details& d, const std::vector<std::string>& order_lines,
                   const std::vector<std::string>& letterhead) {
  std::vector<std::string> lines = {"",        "Friday March 6, 1992",
                                    "",        "",
                                    "From:",   d.name,
                                    d.address, d.city + " " + d.state + " " + d.zip,
                                    d.phone,   "",
                                    "",        "Please enter my order for the following items.",
                                    "",        "Price            Item Description"};
  for (const auto& line : order_lines) lines.push_back("_________   " + line);
  lines.push_back("");
  lines.push_back("");
  for (const auto& line : letterhead) lines.push_back(line);
  lines.push_back("\f");
  return platform::ReadableText(CrLf(lines));
}

class PrintOrder : public testing::Test {
 protected:
  void SetUp() override {
    platform::PinDate(platform::CalendarDate{1992, 3, 6});
    printer_file_ = folder_.Path() + "/printer.out";
    UsePrinter("file:" + printer_file_);
  }
  void TearDown() override {
    unsetenv("CATALOG_PRINTER");
    platform::PinDate(std::nullopt);
  }
  static void UsePrinter(const std::string& setting) {
    setenv("CATALOG_PRINTER", setting.c_str(), 1);
  }
  std::string Printed() const { return ReadFile(printer_file_); }
  bool PrintedAnything() const { return Exists(printer_file_); }

  // Runs PrintOrderForm as a fresh run does, `before` first.
  int Run(platform::ScriptedTerminal& terminal, const std::function<void()>& before = {}) {
    return RunBody(terminal, [&] {
      orders::ResetOrders();
      if (before) before();
      orders::PrintOrderForm();
      windows_left_ = platform::OpenWindowCount();
      cursor_after_ = platform::Screen().cursor_shape;
      name_after_ = orders::CustomerDetails.Name.Str();
    });
  }

  static void WriteStandardOrder() {
    WriteFile("ORDER.DAT", CrLf({kOrderLine1, kOrderLine2}));
    WriteFile("LETHEAD.DAT", CrLf(kLetterhead));
  }

  TempFolder folder_;
  std::string printer_file_;
  int windows_left_ = -1;
  platform::CursorShape cursor_after_ = platform::CursorShape::kUnderline;
  std::string name_after_;
};

// A file gets the letter as text a person reads, as the print server gets it; a device gets the
// catalogue's own bytes (code page 437).
TEST_F(PrintOrder, StandardLetterMatchesTheGoldenFile) {
  ASSERT_EQ(kOrderLine1.size(), 69u);
  ASSERT_EQ(kOrderLine2.size(), 69u);
  WriteStandardOrder();
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'y');
  terminal.Key('n');
  EXPECT_EQ(Run(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  const std::string golden =
      ReadFile(std::string(SOURCE_DIR) + "/tests/golden/order_letter.utf8.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(Printed(), golden);
  EXPECT_EQ(Printed(), Letter(kJane, {kOrderLine1, kOrderLine2}, kLetterhead));
  EXPECT_FALSE(Exists("ORDER.DAT")) << "a printed order is deleted";
  EXPECT_TRUE(Exists("LETHEAD.DAT"));
  EXPECT_EQ(windows_left_, 0);
  EXPECT_EQ(orders::LastAnswer, 'n');
}

TEST_F(PrintOrder, ADeviceGetsTheGoldenLettersBytes) {
  testing_support::PseudoTerminal line;
  UsePrinter(line.Path());
  WriteStandardOrder();
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'Y');
  terminal.Key('n');
  EXPECT_EQ(Run(terminal), 0);
  const std::string golden = ReadFile(std::string(SOURCE_DIR) + "/tests/golden/order_letter.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(line.Received(), golden);
  EXPECT_FALSE(Exists("ORDER.DAT"));
}

TEST_F(PrintOrder, TheFormShowsThePromptsInTheConsoleColours) {
  WriteStandardOrder();
  platform::ScriptedTerminal terminal;
  const std::size_t confirmation = TypeForm(terminal, kJane, 'Y') - 1;
  terminal.Key('n');
  Run(terminal);
  ASSERT_GT(terminal.Waits().size(), confirmation);
  const platform::VirtualScreen& form = terminal.Waits()[confirmation];
  EXPECT_EQ(form.At(10, 10).character, 218);
  EXPECT_EQ(form.At(71, 17).character, 217);
  EXPECT_EQ(form.At(10, 10).attr, 0x1F) << "white on blue frame";
  EXPECT_EQ(form.RowText(11, 11, 70),
            " Enter your name       : Jane Q. Public.................... ");
  EXPECT_EQ(form.RowText(14, 11, 70),
            " Enter your state      : OR                                 ");
  EXPECT_EQ(form.RowText(16, 11, 70),
            " Enter your phone      : (541) 555-0199                     ");
  EXPECT_EQ(form.At(11, 11).attr, 0x07) << "prompts in the console's colours";
  EXPECT_EQ(form.RowText(22, 20, 55), "Are the above entries correct?  Y/N ");
  EXPECT_EQ(form.cursor_column, 56);
  EXPECT_EQ(form.cursor_row, 22);
  // The first wait, for the name, shows the untouched form with the cursor on the first dot.
  const platform::VirtualScreen& first = terminal.Waits()[0];
  EXPECT_EQ(first.RowText(12, 11, 70),
            " Enter your address    : .................................. ");
  EXPECT_EQ(first.RowText(15, 11, 70),
            " Enter your zip code   : ..........                         ");
  EXPECT_EQ(first.cursor_column, 36);
  EXPECT_EQ(first.cursor_row, 11);
  EXPECT_EQ(first.cursor_shape, platform::CursorShape::kUnderline);
}

// An address longer than its dots scrolls within the field's columns (36 to 70): the window's
// frame and the next prompt stay as they are, and the letter has the address as typed.
TEST_F(PrintOrder, ALongFieldStaysInsideTheFormsWindow) {
  WriteStandardOrder();
  Details details = kJane;
  details.address = "1234 West Riverside Meadows Boulevard, Apartment 17-BC";
  ASSERT_EQ(details.address.size(), 54u);
  platform::ScriptedTerminal terminal;
  const std::size_t confirmation = TypeForm(terminal, details, 'Y') - 1;
  terminal.Key('n');
  EXPECT_EQ(Run(terminal), 0);
  EXPECT_EQ(Printed(), Letter(details, {kOrderLine1, kOrderLine2}, kLetterhead));
  for (std::size_t wait = 0; wait <= confirmation; ++wait) {
    const platform::VirtualScreen& form = terminal.Waits()[wait];
    for (int row = 11; row <= 16; ++row) {
      EXPECT_EQ(form.At(10, row).character, 179) << "wait " << wait << ", row " << row;
      EXPECT_EQ(form.At(71, row).character, 179) << "wait " << wait << ", row " << row;
    }
    EXPECT_EQ(form.RowText(13, 11, 35), " Enter your city       : ") << "wait " << wait;
    EXPECT_EQ(form.RowText(12, 1, 9), std::string(9, ' ')) << "wait " << wait;
    EXPECT_EQ(form.RowText(12, 72, 80), std::string(9, ' ')) << "wait " << wait;
  }
  const platform::VirtualScreen& form = terminal.Waits()[confirmation];
  EXPECT_EQ(form.RowText(12, 11, 70), " Enter your address    : " + details.address.substr(0, 35));
}

TEST_F(PrintOrder, TheFormRepeatsUntilConfirmed) {
  WriteStandardOrder();
  const Details first = {.name = "Wrong",
                         .address = "Wrong",
                         .city = "Wrong",
                         .state = "WR",
                         .zip = "00000",
                         .phone = "000"};
  const Details second = {.name = "John Doe",
                          .address = "1 Main St",
                          .city = "Eugene",
                          .state = "OR",
                          .zip = "97401",
                          .phone = "555-0100"};
  platform::ScriptedTerminal terminal;
  const std::size_t first_pass = TypeForm(terminal, first, 'N');
  const std::size_t second_pass = TypeForm(terminal, first, 'x');
  TypeForm(terminal, second, 'Y');
  terminal.Key('n');
  EXPECT_EQ(Run(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(Printed(), Letter(second, {kOrderLine1, kOrderLine2}, kLetterhead));
  // After N (and after any key but Y) the form starts empty again, on a cleared screen.
  for (const std::size_t start : {first_pass, first_pass + second_pass}) {
    const platform::VirtualScreen& again = terminal.Waits()[start];
    EXPECT_EQ(again.RowText(11, 11, 70),
              " Enter your name       : .................................. ");
    EXPECT_EQ(again.RowText(22), std::string(80, ' '));
  }
  EXPECT_EQ(windows_left_, 0) << "exactly one form window was open, and it is closed";
}

// An extended key at the question asks again, as any key but Y does, and is read whole: its scan
// code is not the answer to the next question.
TEST_F(PrintOrder, AnExtendedKeyAtTheQuestionAsksAgainOnce) {
  WriteStandardOrder();
  platform::ScriptedTerminal terminal;
  for (const char* field : {"a", "b", "c", "d", "e", "f"}) terminal.Type(field).Enter();
  terminal.Extended(platform::kScanDown);
  TypeForm(terminal, kJane, 'Y');
  terminal.Key('n');
  EXPECT_EQ(Run(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(Printed(), Letter(kJane, {kOrderLine1, kOrderLine2}, kLetterhead));
}

// The fields edit as a shell's line does: the letter has what the edits leave.
TEST_F(PrintOrder, TheFieldsEditAsAShellsLine) {
  WriteStandardOrder();
  constexpr std::uint8_t kLeft = platform::kScanLeft, kRight = platform::kScanRight,
                         kHome = platform::kScanHome, kEnd = platform::kScanEnd,
                         kDelete = platform::kScanDel;
  platform::ScriptedTerminal terminal;
  terminal.Type("Jxane").Extended(kHome).Extended(kRight).Extended(kDelete);
  terminal.Extended(kEnd).Type(" Q. Public").Enter();
  terminal.Type("wrong").Key(platform::kCharCtrlU).Type("12 Elm Street").Enter();
  terminal.Type("Springfeld").Extended(kLeft).Extended(kLeft).Extended(kLeft);
  terminal.Type("i").Enter();
  terminal.Type("ORR").Key(platform::kCharBackspace).Enter();
  terminal.Type("97477").Enter().Type("(541) 555-0199").Enter();
  terminal.Key('Y').Key('n');
  EXPECT_EQ(Run(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(Printed(), Letter(kJane, {kOrderLine1, kOrderLine2}, kLetterhead));
}

// Esc at a field or at the question leaves the form: nothing is printed, the order stays as it
// was, no window is left open and the details of the last completed pass are kept; the cursor
// is hidden again.
TEST_F(PrintOrder, EscAtAFieldOrAtTheQuestionLeavesTheForm) {
  struct Case {
    const char* name;
    int passes_before;      // passes of the form answered N first
    int fields_typed;       // fields typed in the pass that Esc ends (6: Esc is the answer)
    std::string kept_name;  // CustomerDetails.Name after: a pass answered N replaced it
  };
  const std::vector<Case> cases = {
      {.name = "at the first field", .passes_before = 0, .fields_typed = 0, .kept_name = "Kept"},
      {.name = "at the state", .passes_before = 0, .fields_typed = 3, .kept_name = "Kept"},
      {.name = "at the question", .passes_before = 0, .fields_typed = 6, .kept_name = "Kept"},
      {.name = "at a field of a second pass",
       .passes_before = 1,
       .fields_typed = 2,
       .kept_name = kJane.name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteStandardOrder();
    const std::string order = ReadFile("ORDER.DAT");
    std::remove(printer_file_.c_str());
    platform::ScriptedTerminal terminal;
    for (int i = 0; i < c.passes_before; ++i) TypeForm(terminal, kJane, 'N');
    const std::vector<std::string> fields = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < c.fields_typed; ++i) terminal.Type(fields[i]).Enter();
    terminal.Type(c.fields_typed < 6 ? "half" : "").Key(platform::kCharEsc);
    EXPECT_EQ(Run(terminal,
                  [] {
                    orders::CustomerDetails.Name = "Kept";
                    platform::HideCursor();
                  }),
              0);
    EXPECT_EQ(terminal.EventsLeft(), 0u);
    EXPECT_FALSE(PrintedAnything());
    EXPECT_EQ(ReadFile("ORDER.DAT"), order);
    EXPECT_EQ(windows_left_, 0);
    EXPECT_EQ(cursor_after_, platform::CursorShape::kHidden);
    EXPECT_EQ(name_after_, c.kept_name) << "a form left is no completed pass";
  }
}

TEST_F(PrintOrder, FieldsPrintExactlyAsTyped) {
  struct Case {
    Details details;
    std::string place_line;
  };
  const std::vector<Case> cases = {
      {{"  Jane  ", "", "Springfield", "OR", "97477", ""}, "Springfield OR 97477"},
      {{"", "", "", "", "", ""}, "  "},
      {{"a", "b", "Salem", "", "97301", "c"}, "Salem  97301"},
      {{"n", "a", "", "or", "", "p"}, " or "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place_line);
    WriteFile("ORDER.DAT", CrLf({"item"}));
    std::remove(printer_file_.c_str());
    platform::ScriptedTerminal terminal;
    TypeForm(terminal, c.details, 'Y');
    terminal.Key('n');
    EXPECT_EQ(Run(terminal), 0);
    EXPECT_EQ(Printed(), Letter(c.details, {"item"}, {}));
    const std::string printed = Printed();
    EXPECT_NE(printed.find("\r\n" + c.place_line + "\r\n"), std::string::npos);
  }
}

TEST_F(PrintOrder, YesToTheCopyPrintsASecondIdenticalLetterWithoutTheForm) {
  WriteStandardOrder();
  platform::ScriptedTerminal terminal;
  const std::size_t question = TypeForm(terminal, kJane, 'Y');
  terminal.Key('y');
  EXPECT_EQ(Run(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  const std::string letter = Letter(kJane, {kOrderLine1, kOrderLine2}, kLetterhead);
  EXPECT_EQ(Printed(), letter + letter);
  EXPECT_FALSE(Exists("ORDER.DAT"));
  // The copy question: a cleared screen with one red-framed window.
  const platform::VirtualScreen& asked = terminal.Waits()[question];
  EXPECT_EQ(asked.RowText(11, 24, 58), " Make a copy for your records?  Y/N");
  EXPECT_EQ(asked.At(24, 11).attr, 0x1F);
  EXPECT_EQ(asked.At(23, 10).attr, 0x4F);
  EXPECT_EQ(asked.At(23, 10).character, 218);
  EXPECT_EQ(asked.RowText(14, 11, 70), std::string(60, ' ')) << "the form is gone";
  EXPECT_EQ(windows_left_, 0);
}

TEST_F(PrintOrder, AnyOtherAnswerToTheCopyPrintsOneLetter) {
  for (const char answer : {'n', 'N', 'x', '\r'}) {
    SCOPED_TRACE(static_cast<int>(answer));
    WriteStandardOrder();
    std::remove(printer_file_.c_str());
    platform::ScriptedTerminal terminal;
    TypeForm(terminal, kJane, 'Y');
    terminal.Key(static_cast<std::uint8_t>(answer));
    EXPECT_EQ(Run(terminal), 0);
    EXPECT_EQ(Printed(), Letter(kJane, {kOrderLine1, kOrderLine2}, kLetterhead));
    EXPECT_FALSE(Exists("ORDER.DAT"));
    EXPECT_EQ(orders::LastAnswer, static_cast<std::uint8_t>(answer));
  }
}

TEST_F(PrintOrder, AfterAYesToTheCopyTheNextOrderPrintsAtOnceWithTheSameDetails) {
  WriteStandardOrder();
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'Y');
  terminal.Key('Y');  // the copy
  terminal.Key('n');  // the copy of the next order
  std::string between;
  EXPECT_EQ(RunBody(terminal,
                    [&] {
                      orders::ResetOrders();
                      orders::PrintOrderForm();
                      between = Printed();
                      orders::StartNewOrder();  // no archive here: only the order is emptied
                      orders::PrintOrderForm();
                    }),
            0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  const std::string letter = Letter(kJane, {kOrderLine1, kOrderLine2}, kLetterhead);
  EXPECT_EQ(between, letter + letter);
  EXPECT_EQ(Printed(), letter + letter + Letter(kJane, {}, kLetterhead));
}

TEST_F(PrintOrder, WithoutAnOrderTheNoticeIsShownAndItsKeyKept) {
  WriteFile("LETHEAD.DAT", CrLf(kLetterhead));
  platform::ScriptedTerminal terminal;
  terminal.Key('q');
  platform::VirtualScreen before;
  EXPECT_EQ(Run(terminal,
                [&] {
                  platform::WriteAt(1, 1, 14, 2, std::string(80, '#'));
                  before = Screen();
                }),
            0);
  EXPECT_FALSE(PrintedAnything());
  EXPECT_EQ(orders::LastAnswer, 'q');
  EXPECT_EQ(Screen().cells, before.cells) << "the notice's window is closed";
  EXPECT_EQ(windows_left_, 0);
  ASSERT_EQ(terminal.Waits().size(), 1u);
  const platform::VirtualScreen& notice = terminal.Waits()[0];
  EXPECT_EQ(notice.At(23, 4).character, 218);
  EXPECT_EQ(notice.At(59, 19).character, 217);
  EXPECT_EQ(notice.At(23, 4).attr, 0x4F) << "white on red frame";
  EXPECT_EQ(notice.At(24, 5).attr, 0x1F) << "white on blue panel";
  EXPECT_EQ(notice.At(58, 18).attr, 0x1F);
  const std::vector<std::string> expected = {" You must first first go thru the  ",
                                             " catalog and indicate by pressing  ",
                                             " the F3 key, which listings you    ",
                                             " wish to order.                    ",
                                             std::string(35, ' '),
                                             " Once you have made your pick of   ",
                                             " the listings you wish to order,   ",
                                             " this menu item will print the     ",
                                             " order for you.                    ",
                                             std::string(35, ' '),
                                             " You may also make a duplicate     ",
                                             " copy for your records.            ",
                                             std::string(35, ' '),
                                             "     Press <enter> to continue.    "};
  for (int row = 5; row <= 18; ++row) {
    EXPECT_EQ(notice.RowText(row, 24, 58), expected[static_cast<std::size_t>(row - 5)]);
  }
}

TEST_F(PrintOrder, AYesThatClosesTheNoticeLetsTheNextLetterSkipTheForm) {
  platform::ScriptedTerminal terminal;
  terminal.Key('Y');  // closes the notice
  terminal.Key('n');  // the copy question
  EXPECT_EQ(RunBody(terminal,
                    [&] {
                      orders::ResetOrders();
                      orders::CustomerDetails.Name = "Kept Name";
                      orders::PrintOrderForm();
                      WriteFile("ORDER.DAT", CrLf({"item"}));
                      orders::PrintOrderForm();
                    }),
            0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(Printed(), Letter({"Kept Name", "", "", "", "", ""}, {"item"}, {}));
}

TEST_F(PrintOrder, PrinterNotReadyShowsTheNoticeAndPrintsNothing) {
  UsePrinter("file:" + folder_.Path() + "/no-such-folder/printer.out");
  WriteStandardOrder();
  const std::string order = ReadFile("ORDER.DAT");
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  platform::VirtualScreen before;
  EXPECT_EQ(Run(terminal,
                [&] {
                  orders::LastAnswer = 'Q';
                  before = Screen();
                }),
            0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(orders::LastAnswer, 'Q');
  EXPECT_EQ(ReadFile("ORDER.DAT"), order);
  EXPECT_FALSE(Exists("no-such-folder"));
  EXPECT_EQ(Screen().cells, before.cells);
  EXPECT_EQ(windows_left_, 0);
  const platform::VirtualScreen& notice = terminal.Waits()[0];
  EXPECT_EQ(notice.At(25, 10).character, 218);
  EXPECT_EQ(notice.At(56, 13).character, 217);
  EXPECT_EQ(notice.At(25, 10).attr, 0x4F);
  EXPECT_EQ(notice.RowText(11, 26, 55), " Please turn on your printer  ");
  EXPECT_EQ(notice.RowText(12, 26, 55), " Press <enter> to continue.   ");
  EXPECT_EQ(notice.At(26, 11).attr, 0x1F);
}

TEST_F(PrintOrder, TheLetterheadClosesTheLetterOnlyWhenItExists) {
  struct Case {
    const char* name;
    std::vector<std::string> letterhead;  // empty: no LETHEAD.DAT
    bool present;
  };
  const std::vector<Case> cases = {
      {"missing", {}, false},
      {"present", kLetterhead, true},
      {"empty file", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    UsePrinter("file:" + folder.Path() + "/printer.out");
    WriteFile("ORDER.DAT", CrLf({kOrderLine1}));
    if (c.present) WriteFile("lethead.dat", CrLf(c.letterhead));
    platform::ScriptedTerminal terminal;
    TypeForm(terminal, kJane, 'Y');
    terminal.Key('n');
    EXPECT_EQ(Run(terminal), 0);
    EXPECT_EQ(ReadFile(folder.Path() + "/printer.out"), Letter(kJane, {kOrderLine1}, c.letterhead));
  }
}

TEST_F(PrintOrder, AnEmptyOrderPrintsNoItemLines) {
  WriteFile("ORDER.DAT", "");
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'Y');
  terminal.Key('n');
  EXPECT_EQ(Run(terminal), 0);
  const std::string printed = Printed();
  EXPECT_EQ(printed, Letter(kJane, {}, {}));
  EXPECT_NE(printed.find("Price            Item Description\r\n\r\n\r\n\f\r\n"), std::string::npos);
}

TEST_F(PrintOrder, OrderLinesAreReadByTheTextRules) {
  // A line over 255 characters is cut to 255; CR alone ends a line; a lone LF is a character;
  // the text ends at character 26; a last line without an ending still counts.
  const std::string long_line(300, 'L');
  WriteFile("ORDER.DAT", long_line + "\r\nnext\rlone\nlf\r\nlast\x1A" + "after the end\r\n");
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'Y');
  terminal.Key('n');
  EXPECT_EQ(Run(terminal), 0);
  EXPECT_EQ(Printed(), Letter(kJane, {std::string(255, 'L'), "next", "lone\nlf", "last"}, {}));
}

TEST_F(PrintOrder, APrinterWriteFailureEndsTheRunAndKeepsTheOrder) {
  UsePrinter("file:/dev/full");
  WriteStandardOrder();
  const std::string order = ReadFile("ORDER.DAT");
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'Y');
  testing::internal::CaptureStderr();
  const int code = Run(terminal);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 160);
  EXPECT_EQ(report,
            "catalog: printer file:/dev/full: No space left on device\n"
            "Runtime error 160 at 0004:03A4.\n");
  EXPECT_EQ(ReadFile("ORDER.DAT"), order);
}

// A printer behind a pipe whose reader goes away in the middle of the letter: the broken pipe is
// a write fault like any other, reported after the terminal is restored; the order stays. The
// order is larger than the pipe holds, so the letter is still being written when the reader
// leaves.
TEST_F(PrintOrder, ABrokenPrinterPipeIsAWriteFault) {
  ASSERT_EQ(mkfifo("printer.pipe", 0644), 0);
  UsePrinter("file:" + folder_.Path() + "/printer.pipe");
  std::vector<std::string> lines(2000, kOrderLine1);
  WriteFile("ORDER.DAT", CrLf(lines));
  const std::string order = ReadFile("ORDER.DAT");
  const int reader = open("printer.pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::atomic<std::size_t> read_before_leaving{0};
  std::thread leaving_reader([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char bytes[64];
    while (read_before_leaving < 100 && std::chrono::steady_clock::now() < deadline) {
      const ssize_t got = read(reader, bytes, sizeof bytes);
      if (got > 0) {
        read_before_leaving += static_cast<std::size_t>(got);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    close(reader);
  });
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'Y');
  testing::internal::CaptureStderr();
  const int code = Run(terminal);
  const std::string report = testing::internal::GetCapturedStderr();
  leaving_reader.join();
  EXPECT_GE(read_before_leaving, 100u) << "the reader saw the letter begin";
  EXPECT_EQ(code, 160);
  EXPECT_EQ(report, "catalog: printer file:" + folder_.Path() +
                        "/printer.pipe: nothing reads from its pipe any more\n"
                        "Runtime error 160 at 0004:03A4.\n");
  EXPECT_TRUE(terminal.Restored());
  EXPECT_EQ(ReadFile("ORDER.DAT"), order);
}

TEST_F(PrintOrder, AnUnreadableOrderFileEndsTheRun) {
  // ORDER.DAT exists as a folder: the existence test passes, the read fails before a line of the
  // letter is printed.
  ASSERT_EQ(mkdir("ORDER.DAT", 0755), 0);
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'Y');
  testing::internal::CaptureStderr();
  const int code = Run(terminal);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 5);
  EXPECT_EQ(report, "catalog: ORDER.DAT: a directory, not a plain file\n" +
                        platform::RunTimeErrorReport(5, platform::kPlaceOrderRead) + "\n");
  EXPECT_TRUE(Exists("ORDER.DAT"));
  EXPECT_FALSE(PrintedAnything());
}

// The whole program on the demo catalogue, from the start of an order to the printed letter, which
// ends with the catalogue's letterhead however the order began.
struct WholeRunCase {
  const char* name;
  bool new_order;          // "Start a New Order" first, which fetches the letterhead
  bool capture;            // F3 on the index's second line
  const char* kept_order;  // ORDER.DAT left from an earlier run, or null
};

class WholeRunTest : public PrintOrder, public testing::WithParamInterface<WholeRunCase> {};

TEST_P(WholeRunTest, PrintsTheLetterWithTheLetterhead) {
  const WholeRunCase& c = GetParam();
  std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX");
  if (c.kept_order != nullptr) WriteFile("ORDER.DAT", CrLf({c.kept_order}));
  // The demo index's second line, in columns 5-73 of its row: the index has lines of 73
  // characters, so the text column reaches column 78 and the line is filled with blanks.
  const std::string shown = "#1504  ASM PAL ................... Utilities          disk 67        ";
  ASSERT_EQ(shown.size(), 69u);
  std::vector<std::string> items;
  if (c.kept_order != nullptr && !c.new_order) items.push_back(c.kept_order);
  if (c.capture) items.push_back(shown);

  constexpr std::uint8_t kDown = platform::kScanDown;
  platform::ScriptedTerminal terminal;
  terminal.Enter();  // the opening screen
  if (c.new_order) {
    for (int i = 0; i < 7; ++i) terminal.Extended(kDown);
    terminal.Enter();  // Start a New Order
  }
  if (c.capture) {
    terminal.Enter();  // Index of programs
    terminal.Extended(kDown)
        .Extended(platform::kScanF3)
        .Key(platform::kCharEsc);  // the second line, F3, Esc
  }
  for (int i = 0; i < 9; ++i) terminal.Extended(kDown);
  terminal.Enter();  // Print Order Form
  TypeForm(terminal, kJane, 'Y');
  terminal.Key('n');
  for (int i = 0; i < 10; ++i) terminal.Extended(kDown);
  terminal.Enter();  // Quit
  EXPECT_EQ(testing_support::RunWholeProgram(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);

  std::vector<std::string> letterhead;
  {
    std::istringstream in(ReadFile(testing_support::DemoFolder() + "/LETHEAD.DAT"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      letterhead.push_back(line);
    }
  }
  ASSERT_FALSE(letterhead.empty());
  EXPECT_EQ(Printed(), Letter(kJane, items, letterhead));
  EXPECT_EQ(testing_support::FolderEntries(),
            (std::vector<std::string>{"CATALOG.VRX", "printer.out"}))
      << "the order is printed and deleted, the letterhead deleted at Quit";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, WholeRunTest,
    testing::Values(WholeRunCase{.name = "FromANewOrder",
                                 .new_order = true,
                                 .capture = true,
                                 .kept_order = nullptr},
                    WholeRunCase{.name = "FromACaptureAlone",
                                 .new_order = false,
                                 .capture = true,
                                 .kept_order = nullptr},
                    WholeRunCase{.name = "FromAnOrderKeptFromAnEarlierRun",
                                 .new_order = false,
                                 .capture = false,
                                 .kept_order = "PC-0999  An order line kept from an earlier run"}),
    testing_support::CaseName());

// The whole program: Esc in the form goes back to the main menu with the order as it was, and
// the next "Print Order Form" shows the form again and prints.
TEST_F(PrintOrder, EscInTheFormGoesBackToTheMainMenu) {
  std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX");
  WriteFile("ORDER.DAT", CrLf({kOrderLine1}));
  constexpr std::uint8_t kDown = platform::kScanDown;
  platform::ScriptedTerminal terminal;
  std::vector<std::string> orders_seen;
  terminal.AtEachWait([&orders_seen] { orders_seen.push_back(ReadFile("ORDER.DAT")); });
  terminal.Enter();  // the opening screen
  for (int i = 0; i < 9; ++i) terminal.Extended(kDown);
  terminal.Enter();  // Print Order Form
  terminal.Type("Jane").Enter().Type("12 E").Key(platform::kCharEsc);
  // The waits: the opening screen, the menu and its nine Downs, "Jane" and Enter, "12 E", Esc.
  const std::size_t menu_back = 1 + 1 + 9 + 5 + 4 + 1;
  for (int i = 0; i < 9; ++i) terminal.Extended(kDown);
  terminal.Enter();  // Print Order Form again
  TypeForm(terminal, kJane, 'Y');
  terminal.Key('n');
  terminal.Extended(platform::kScanEnd).Enter();  // Quit
  EXPECT_EQ(testing_support::RunWholeProgram(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  ASSERT_GT(terminal.Waits().size(), menu_back);
  const platform::VirtualScreen& menu = terminal.Waits()[menu_back];
  EXPECT_EQ(menu.RowText(4, 3, 19), "Index of programs") << menu.ToString();
  EXPECT_EQ(menu.At(2, 4).attr, 0x70) << "a new pass of the main menu";
  EXPECT_EQ(menu.cursor_shape, platform::CursorShape::kHidden);
  EXPECT_EQ(orders_seen[menu_back], CrLf({kOrderLine1})) << "the order as it was";
  EXPECT_EQ(Printed().find("From:\r\nJane Q. Public\r\n") != std::string::npos, true);
  EXPECT_FALSE(Exists("ORDER.DAT")) << "printed the second time";
}

// The letterhead of a letter printed while LETHEAD.DAT is not in the folder comes from the
// archive first; one that is in the folder is used as it stands, and a catalogue without one still
// prints its letters.
TEST_F(PrintOrder, TheLetterheadIsFetchedWhenItIsNotInTheFolder) {
  struct Case {
    const char* name;
    bool in_archive;
    bool in_folder;
    std::vector<std::string> printed;  // the letterhead the letter ends with
  };
  const std::vector<std::string> archived = {"From the archive", "1 Archive Road"};
  const std::vector<std::string> kept = {"Kept in the folder"};
  const std::vector<Case> cases = {
      {.name = "fetched from the archive",
       .in_archive = true,
       .in_folder = false,
       .printed = archived},
      {.name = "the folder's copy", .in_archive = true, .in_folder = true, .printed = kept},
      {.name = "a catalogue without a letterhead",
       .in_archive = false,
       .in_folder = false,
       .printed = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    UsePrinter("file:" + folder.Path() + "/printer.out");
    testing_support::Members members = {{"Index.Dat", CrLf({"a listing"})}};
    if (c.in_archive) members.push_back({"LETHEAD.DAT", CrLf(archived)});
    testing_support::WriteCatalogArchive(members);
    if (c.in_folder) WriteFile("Lethead.Dat", CrLf(kept));
    WriteFile("ORDER.DAT", CrLf({kOrderLine1}));
    platform::ScriptedTerminal terminal;
    TypeForm(terminal, kJane, 'Y');
    terminal.Key('y');  // the copy ends with the same letterhead
    EXPECT_EQ(Run(terminal), 0);
    const std::string letter = Letter(kJane, {kOrderLine1}, c.printed);
    EXPECT_EQ(ReadFile(folder.Path() + "/printer.out"), letter + letter);
    std::vector<std::string> left = {"CATALOG.VRX", "printer.out"};
    if (c.in_folder) left.insert(left.begin() + 1, "Lethead.Dat");
    if (c.in_archive && !c.in_folder) left.insert(left.begin() + 1, "LETHEAD.DAT");
    EXPECT_EQ(testing_support::FolderEntries(), left) << "the letterhead stays until Quit";
  }
}

// The letter through a real print server. The script tests/printing/cups_queue.sh starts a private
// scheduler with a capturing queue and runs these cases with CATALOG_CUPS_TEST_QUEUE set (empty
// for the default destination), CATALOG_CUPS_EXPECT_READY and CATALOG_CUPS_EXPECT_REASON (the
// printer notice's reason line); CTest leaves them to it, and a run without the variable skips
// them.

const char* TestQueue() {
  return std::getenv("CATALOG_CUPS_TEST_QUEUE");
}

void UseTestQueue() {
  const std::string queue = TestQueue();
  if (queue.empty()) {
    unsetenv("CATALOG_PRINTER");
  } else {
    setenv("CATALOG_PRINTER", ("cups:" + queue).c_str(), 1);
  }
}

// Prints the standard letter on the chosen printer; the run's exit code.
int PrintStandardLetter() {
  WriteFile("ORDER.DAT", CrLf({kOrderLine1, kOrderLine2}));
  WriteFile("LETHEAD.DAT", CrLf(kLetterhead));
  EXPECT_TRUE(platform::PrinterReady());
  platform::ScriptedTerminal terminal;
  TypeForm(terminal, kJane, 'Y');
  terminal.Key('n');
  return RunBody(terminal, [] {
    orders::ResetOrders();
    orders::PrintOrderForm();
  });
}

// With CATALOG_CUPS_FILE_COPY set, the same letter is printed to that file too, so that the script
// can compare the two.
TEST(CupsPrinting, PrintsTheLetterThroughTheQueue) {
  if (TestQueue() == nullptr) GTEST_SKIP() << "CATALOG_CUPS_TEST_QUEUE is not set";
  TempFolder folder;
  platform::PinDate(platform::CalendarDate{1992, 3, 6});
  UseTestQueue();
  EXPECT_EQ(PrintStandardLetter(), 0);
  EXPECT_FALSE(Exists("ORDER.DAT"));
  if (const char* copy = std::getenv("CATALOG_CUPS_FILE_COPY")) {
    setenv("CATALOG_PRINTER", ("file:" + std::string(copy)).c_str(), 1);
    EXPECT_EQ(PrintStandardLetter(), 0);
  }
  platform::PinDate(std::nullopt);
  unsetenv("CATALOG_PRINTER");
}

TEST(CupsPrinting, ReadinessFollowsTheQueue) {
  if (TestQueue() == nullptr) GTEST_SKIP() << "CATALOG_CUPS_TEST_QUEUE is not set";
  const char* expect = std::getenv("CATALOG_CUPS_EXPECT_READY");
  const bool ready = expect == nullptr || std::strcmp(expect, "0") != 0;
  TempFolder folder;
  UseTestQueue();
  EXPECT_EQ(platform::PrinterReady(), ready);
  if (const char* reason = std::getenv("CATALOG_CUPS_EXPECT_REASON")) {
    EXPECT_EQ(platform::PrinterNotReadyReason(), reason);
  }
  if (!ready) {
    // Not ready: the printer notice, nothing sent, the order kept.
    WriteFile("ORDER.DAT", CrLf({kOrderLine1}));
    platform::ScriptedTerminal terminal;
    terminal.Enter();
    EXPECT_EQ(RunBody(terminal, [] { orders::PrintOrderForm(); }), 0);
    EXPECT_EQ(terminal.EventsLeft(), 0u);
    EXPECT_EQ(ReadFile("ORDER.DAT"), CrLf({kOrderLine1}));
    EXPECT_EQ(terminal.Waits()[0].RowText(11, 26, 55), " Please turn on your printer  ");
  }
  unsetenv("CATALOG_PRINTER");
}

}  // namespace

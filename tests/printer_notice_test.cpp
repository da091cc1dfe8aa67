// The printer notice: its two lines as they stand, and below them, in a window of its own that
// closes with the notice, the reason the chosen printer cannot take the letter.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <string>

#include "orders/order_hook.h"
#include "orders/print_order_form.h"
#include "platform/print/printer.h"
#include "platform/print/printer_reasons.h"
#include "platform/screen/screen.h"
#include "platform/textui/kit.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using platform::cups::QueueState;
using Answer = platform::cups::QueueState::Answer;
using testing_support::RunBody;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Row `row` without the blanks around its text.
std::string Trimmed(const platform::VirtualScreen& screen, int row) {
  // A row of blanks comes out empty: the first search finds nothing, so erase(0, npos) clears the
  // string, and in the second erase npos + 1 wraps to 0, a valid position in an empty string.
  std::string text = screen.RowText(row);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// One setting of the environment and the sentence it must lead to, without the blanks and frame
// the test puts around it. A null cups_server leaves CUPS_SERVER alone, which suits the cases that
// end before a print server is asked.
struct NoticeCase {
  const char* name;
  const char* printer;      // CATALOG_PRINTER
  const char* library;      // the print server's library
  const char* cups_server;  // CUPS_SERVER, or null
  const char* reason;
};

// The two variables and the library name belong to the process and outlast a test, so TearDown
// resets them even after an ASSERT has left the body early. As a member, folder_ is destroyed
// after TearDown has run.
class PrinterNoticeTest : public testing::TestWithParam<NoticeCase> {
 protected:
  void TearDown() override {
    unsetenv("CATALOG_PRINTER");
    unsetenv("CUPS_SERVER");
    platform::SetPrintServerLibrary("libcups.so.2");
  }
  TempFolder folder_;
};

// Runs the order form once with a printer that cannot take the letter. The screen is checked
// twice: as it stood while the notice waited for its key, and after the form returned, when it
// must equal the copy taken beforehand.
TEST_P(PrinterNoticeTest, NamesTheReasonInAWindowOfItsOwn) {
  const NoticeCase& c = GetParam();
  // The cases "file:folder" and "file:plain.txt/letter.txt" need a folder where a file is expected
  // and a file where a folder is expected. ORDER.DAT must come through unchanged.
  ASSERT_EQ(mkdir("folder", 0755), 0);
  WriteFile("plain.txt", "x");
  WriteFile("ORDER.DAT", "a line\r\n");
  setenv("CATALOG_PRINTER", c.printer, 1);
  if (c.cups_server != nullptr) setenv("CUPS_SERVER", c.cups_server, 1);
  platform::SetPrintServerLibrary(c.library);
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  platform::VirtualScreen before;
  // Starts at -1 so that a body that ends before it reads the count cannot pass for one that left
  // 0 windows open.
  int windows_left = -1;
  RunBody(terminal, [&] {
    // A marker: the Enter that closes the notice must not be stored here as an answer, so 'Q' is
    // expected again below.
    orders::LastAnswer = 'Q';
    // The marks make `before` differ from a blank screen; a form that merely cleared the screen on
    // its way out would fail the comparison.
    platform::WriteAt(1, 1, 14, 2, std::string(80, '#'));
    before = platform::Screen();
    orders::PrintOrderForm();
    windows_left = platform::OpenWindowCount();
  });
  // A single wait shows that one key closes both windows. It has to be an ASSERT, because front()
  // on an empty list is undefined.
  ASSERT_EQ(terminal.Waits().size(), 1u);
  const platform::VirtualScreen& notice = terminal.Waits().front();
  EXPECT_EQ(notice.RowText(11, 26, 55), " Please turn on your printer  ");
  EXPECT_EQ(notice.RowText(12, 26, 55), " Press <enter> to continue.   ");
  EXPECT_EQ(Trimmed(notice, 15), std::string("│ ") + c.reason + " │");
  // The reason's window: a red single frame around the reason, in white on blue.
  const std::string text = " " + std::string(c.reason) + " ";
  // The frame stands one column outside the text on both sides. For "The file folder cannot be
  // written: Is a directory." the text is 50 characters plus 2 blanks, so left is (80 - 52) / 2 =
  // 14 and the right edge is 14 + 52 + 1 = 67, with 13 free columns on either side.
  const int left = (80 - static_cast<int>(text.size())) / 2;
  EXPECT_EQ(notice.At(left, 14).character, 218);
  EXPECT_EQ(notice.At(left + static_cast<int>(text.size()) + 1, 16).character, 217);
  // The high four bits are the background and the low four the foreground: 0x4F is white on red,
  // 0x1F white on blue.
  EXPECT_EQ(notice.At(left, 14).attr, 0x4F);
  EXPECT_EQ(notice.At(left + 1, 15).attr, 0x1F);
  EXPECT_EQ(platform::Screen().cells, before.cells) << "both windows are closed";
  EXPECT_EQ(windows_left, 0);
  EXPECT_EQ(orders::LastAnswer, 'Q');
  EXPECT_EQ(testing_support::ReadFile("ORDER.DAT"), "a line\r\n");
  EXPECT_EQ(testing_support::FolderEntries(),
            (std::vector<std::string>{"ORDER.DAT", "folder", "plain.txt"}))
      << "the test creates nothing";
}

// The two cases with the missing socket reach their reason only where libcups.so.2 can be loaded;
// otherwise they would report the missing library. Pointing CUPS_SERVER at that socket keeps a
// print server on the test machine out of the result, and the default and a named queue then give
// the same sentence. The file and device cases end in the system's own error text. GoogleTest
// builds the test names from the last argument, so the names must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Channels, PrinterNoticeTest,
    testing::Values(
        NoticeCase{.name = "NoPrintServerLibrary",
                   .printer = "cups:NOSUCH",
                   .library = "libcups-missing.so.0",
                   .cups_server = nullptr,
                   .reason = "The print server's library is not installed: set "
                             "CATALOG_PRINTER=file:PATH."},
        NoticeCase{.name = "NoPrintServerRunning",
                   .printer = "",
                   .library = "libcups.so.2",
                   .cups_server = "/nonexistent/cups.sock",
                   .reason = "No print server at /nonexistent/cups.sock: set "
                             "CATALOG_PRINTER=file:PATH."},
        NoticeCase{.name = "NoPrintServerForANamedQueue",
                   .printer = "cups:NOSUCH",
                   .library = "libcups.so.2",
                   .cups_server = "/nonexistent/cups.sock",
                   .reason = "No print server at /nonexistent/cups.sock: set "
                             "CATALOG_PRINTER=file:PATH."},
        NoticeCase{.name = "AFileWithoutItsPrefix",
                   .printer = "out.txt",
                   .library = "libcups.so.2",
                   .cups_server = nullptr,
                   .reason = "CATALOG_PRINTER=out.txt begins with none of file:, cups:, /dev/."},
        NoticeCase{.name = "AnUnknownSetting",
                   .printer = "lpt1",
                   .library = "libcups.so.2",
                   .cups_server = nullptr,
                   .reason = "CATALOG_PRINTER=lpt1 begins with none of file:, cups:, /dev/."},
        NoticeCase{
            .name = "AFileInAMissingFolder",
            .printer = "file:missing/letter.txt",
            .library = "libcups.so.2",
            .cups_server = nullptr,
            .reason = "The file missing/letter.txt cannot be written: No such file or directory."},
        NoticeCase{.name = "AFileInAFolderThatIsAFile",
                   .printer = "file:plain.txt/letter.txt",
                   .library = "libcups.so.2",
                   .cups_server = nullptr,
                   .reason = "The file plain.txt/letter.txt cannot be written: Not a directory."},
        NoticeCase{.name = "AFileThatIsAFolder",
                   .printer = "file:folder",
                   .library = "libcups.so.2",
                   .cups_server = nullptr,
                   .reason = "The file folder cannot be written: Is a directory."},
        NoticeCase{.name = "AFileWithoutAPath",
                   .printer = "file:",
                   .library = "libcups.so.2",
                   .cups_server = nullptr,
                   .reason = "CATALOG_PRINTER=file: names no file; write file:PATH."},
        NoticeCase{.name = "AMissingDevice",
                   .printer = "/dev/lpx9",
                   .library = "libcups.so.2",
                   .cups_server = nullptr,
                   .reason = "The printer /dev/lpx9 cannot be opened: No such file or directory."}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// The path has 8 + 40 + 40 + 4 = 92 characters. The sentence around it takes 55 of the 76 allowed,
// which leaves 21 for the name: its first 9, three dots and its last 9.
TEST(PrinterNotice, ALongNameLosesItsMiddleAndTheLineFitsItsWindow) {
  TempFolder folder;
  const std::string path = "missing/" + std::string(40, 'a') + std::string(40, 'z') + ".txt";
  setenv("CATALOG_PRINTER", ("file:" + path).c_str(), 1);
  const std::string reason = platform::PrinterNotReadyReason();
  unsetenv("CATALOG_PRINTER");
  EXPECT_EQ(reason, "The file missing/a...zzzzz.txt cannot be written: No such file or directory.");
  // With 76 characters, 2 blanks and 2 frame columns the window is exactly 80 columns wide, so a
  // longer reason would not fit the screen.
  EXPECT_EQ(reason.size(), static_cast<std::size_t>(platform::kReasonWidth));
}

TEST(PrinterNotice, NamesAreShownInTheScreensCharacters) {
  // Names come in the locale's encoding; the screen shows code page 437.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  // The copy in `previous` is needed because this call may overwrite the string setlocale returned
  // before.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  // C3 BC is one character and becomes the single byte 81. E2 82 AC is also one character, so it
  // gives one question mark and not three; 01 and FF give one more each.
  const std::string shown = platform::FileReason("f\xC3\xBCr\xE2\x82\xAC\x01\xFF.txt",
                                                 platform::OutputProblem::Error(ENOENT));
  std::setlocale(LC_CTYPE, previous.c_str());
  EXPECT_EQ(shown, "The file f\x81r???.txt cannot be written: No such file or directory.")
      << "u-umlaut has a code, the euro sign, a control code and a stray byte have none";
}

// A queue's state as the print server would report it, given directly, so no server is needed.
struct QueueCase {
  const char* name;
  QueueState queue;
  const char* reason;  // empty: ready
};

class QueueReasonTest : public testing::TestWithParam<QueueCase> {};

// The sentence and the yes-or-no rule are separate functions; checking both on the same state
// keeps them from disagreeing.
TEST_P(QueueReasonTest, SaysWhatKeepsTheQueueFromTakingTheLetter) {
  const QueueCase& c = GetParam();
  EXPECT_EQ(platform::QueueReason(c.queue), c.reason);
  EXPECT_EQ(platform::cups::QueueReady(c.queue), std::string(c.reason).empty());
}

// A queue that exists, with name and socket fixed, so that a case shows just the three values that
// decide its reason.
QueueState Found(bool stopped, bool accepting, const char* reasons) {
  return {Answer::kFound, "Office", "/run/cups/cups.sock", stopped, accepting, reasons};
}

// The state keywords explain a stop: "paused" adds nothing to the sentence, while
// "media-empty-error" and "media-needed" both read as out of paper. Paper goes before off line
// even when "offline-report" comes first in the list. A warning on a running queue leaves it
// ready. The long socket path gets 76 - 51 = 25 characters: 11, three dots and 11.
INSTANTIATE_TEST_SUITE_P(
    Queues, QueueReasonTest,
    testing::Values(
        QueueCase{"NoLibrary",
                  {Answer::kNoLibrary, "Office", "", false, false, ""},
                  "The print server's library is not installed: set CATALOG_PRINTER=file:PATH."},
        QueueCase{"NoServer",
                  {Answer::kNoServer, "Office", "localhost", false, false, ""},
                  "No print server at localhost: set CATALOG_PRINTER=file:PATH."},
        QueueCase{"NoServerOnItsSocket",
                  {Answer::kNoServer, "", "/run/cups/cups.sock", false, false, ""},
                  "No print server at /run/cups/cups.sock: set CATALOG_PRINTER=file:PATH."},
        QueueCase{"NoServerOfALongName",
                  {Answer::kNoServer, "",
                   "/srv/print-servers/the-office-in-the-north-wing/cups.sock", false, false, ""},
                  "No print server at /srv/print-...g/cups.sock: set "
                  "CATALOG_PRINTER=file:PATH."},
        QueueCase{"NoSuchQueue",
                  {Answer::kNoSuchQueue, "NOSUCH", "localhost", false, false, ""},
                  "The print server has no printer named NOSUCH."},
        QueueCase{"NoDefault",
                  {Answer::kNoDefault, "", "localhost", false, false, ""},
                  "The print server has no default printer: set CATALOG_PRINTER=cups:NAME."},
        QueueCase{"Ready", Found(false, true, "none"), ""},
        QueueCase{"ReadyWithAWarning", Found(false, true, "media-low-warning"), ""},
        QueueCase{"Stopped", Found(true, true, "paused"), "The printer Office is stopped."},
        QueueCase{"Rejecting", Found(false, false, "none"),
                  "The printer Office does not accept jobs."},
        QueueCase{"StoppedAndRejecting", Found(true, false, "paused"),
                  "The printer Office is stopped and does not accept jobs."},
        QueueCase{"StoppedOutOfPaper", Found(true, true, "media-empty-error,paused"),
                  "The printer Office is stopped: out of paper."},
        QueueCase{"StoppedForPaper", Found(true, true, "paused,media-needed"),
                  "The printer Office is stopped: out of paper."},
        QueueCase{"StoppedOffLine", Found(true, true, "offline-report,paused"),
                  "The printer Office is stopped: off line."},
        QueueCase{"OffLineAndOutOfPaper", Found(true, true, "offline-report,media-empty-error"),
                  "The printer Office is stopped: out of paper."}),
    [](const testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

struct StatusCase {
  const char* name;
  std::uint8_t service_status;
  const char* reason;
};

class DeviceStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(DeviceStatusTest, SaysWhatTheStatusByteReports) {
  const StatusCase& c = GetParam();
  EXPECT_EQ(platform::DeviceStatusReason("/dev/lp0", c.service_status), c.reason);
}

// In this byte 0x80 means not busy, 0x20 out of paper, 0x10 selected and 0x08 error. Several can
// apply at once, and the order of the answers matters: 0xA0 is out of paper and not selected, and
// paper wins; 0x48 is not selected, busy and in error, and off line wins.
INSTANTIATE_TEST_SUITE_P(
    StatusBytes, DeviceStatusTest,
    testing::Values(StatusCase{"Ready", 0x90, ""},
                    StatusCase{"OutOfPaper", 0xB0, "The printer on /dev/lp0 is out of paper."},
                    StatusCase{"OffLine", 0x80, "The printer on /dev/lp0 is off line."},
                    StatusCase{"NothingConnected", 0x48, "The printer on /dev/lp0 is off line."},
                    StatusCase{"OutOfPaperAndOffLine", 0xA0,
                               "The printer on /dev/lp0 is out of paper."},
                    StatusCase{"Error", 0x98, "The printer on /dev/lp0 reports an error."},
                    StatusCase{"Busy", 0x10, "The printer on /dev/lp0 is busy."}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// A refused byte without a reason would leave the notice with nothing to say, and a reason for an
// accepted byte would contradict the rule, so all 256 values are compared.
TEST(DeviceStatus, EveryByteTheReadinessRuleRefusesHasAReason) {
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
  // end.
  for (int status = 0; status < 256; ++status) {
    const auto byte = static_cast<std::uint8_t>(status);
    EXPECT_EQ(platform::DeviceStatusReason("/dev/lp0", byte).empty(),
              platform::PrinterStatusReady(byte))
        << "status " << status;
  }
}

}  // namespace

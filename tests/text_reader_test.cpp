// The text-file reader's line rules.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <random>
#include <string>
#include <vector>

#include "platform/base/runtime.h"
#include "platform/base/text.h"
#include "platform/files/files.h"
#include "platform/files/text_lines.h"
#include "support/test_support.h"

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

struct ReaderCase {
  const char* what;
  std::string bytes;
  std::size_t capacity = 255;
  std::vector<std::string> lines;
};

// Reads every line the way the program's loops do: one line before the end is tested.
std::vector<std::string> ReadAll(std::size_t capacity) {
  platform::TextReader reader;
  EXPECT_EQ(reader.Open("SAMPLE.TXT", platform::kAnySize), 0);
  std::vector<std::string> lines;
  do {
    lines.push_back(reader.ReadLine(capacity));
  } while (!reader.AtEnd());
  return lines;
}

const std::vector<ReaderCase>& LineRuleCases() {
  static const std::vector<ReaderCase> cases = {
      {.what = "CR LF ends lines", .bytes = "one\r\ntwo\r\n", .lines = {"one", "two"}},
      {.what = "a CR alone ends a line", .bytes = "one\rtwo\r", .lines = {"one", "two"}},
      {.what = "a lone LF is an ordinary character",
       .bytes = "one\ntwo\r\n",
       .lines = {"one\ntwo"}},
      {.what = "a last line without an ending counts",
       .bytes = "one\r\ntwo",
       .lines = {"one", "two"}},
      {.what = "an empty last line counts", .bytes = "one\r\n\r\n", .lines = {"one", ""}},
      {.what = "an empty file is one empty line", .bytes = "", .lines = {""}},
      {.what = "character 26 ends the text",
       .bytes = "one\r\ntw\x1Ao\r\nthree\r\n",
       .lines = {"one", "tw"}},
      {.what = "character 26 right after a line end", .bytes = "one\r\n\x1Atwo", .lines = {"one"}},
      {.what = "a long line is cut and its rest skipped",
       .bytes = "abcdefgh\r\nxy\r\n",
       .capacity = 5,
       .lines = {"abcde", "xy"}},
      {.what = "bytes above 127 pass unchanged",
       .bytes = "\xC9\xCD\xBB\r\n",
       .lines = {"\xC9\xCD\xBB"}},
  };
  return cases;
}

// The lines of SplitTextLines, each cut to `capacity` as a reader of that capacity keeps it.
std::vector<std::string> SplitAndCut(std::string_view bytes, std::size_t capacity) {
  std::vector<std::string> lines;
  for (const std::string_view line : platform::SplitTextLines(bytes)) {
    lines.emplace_back(platform::Head(line, capacity));
  }
  return lines;
}

TEST(TextReader, FollowsTheLineRules) {
  for (const auto& c : LineRuleCases()) {
    TempFolder folder;
    WriteFile("SAMPLE.TXT", c.bytes);
    EXPECT_EQ(ReadAll(c.capacity), c.lines) << c.what;
  }
}

TEST(SplitTextLines, FollowsTheLineRules) {
  for (const auto& c : LineRuleCases())
    EXPECT_EQ(SplitAndCut(c.bytes, c.capacity), c.lines) << c.what;
}

// Texts made of the characters the rules care about, long enough to cross the reader's buffer,
// every other one with a character 26 somewhere: the reader and the splitter must give the same
// lines for every one of them.
TEST(SplitTextLines, AgreesWithTheReaderOnRandomTexts) {
  std::mt19937 generator(11);
  const std::string alphabet = "ab \r\n\xC9";
  for (int round = 0; round < 200; ++round) {
    std::string bytes(generator() % 9000, 'a');
    for (char& c : bytes) c = alphabet[generator() % alphabet.size()];
    if (round % 2 == 1 && !bytes.empty()) bytes[generator() % bytes.size()] = '\x1A';
    const std::size_t capacity = 1 + generator() % 300;
    TempFolder folder;
    WriteFile("SAMPLE.TXT", bytes);
    ASSERT_EQ(ReadAll(capacity), SplitAndCut(bytes, capacity)) << "round " << round;
  }
}

TEST(TextReader, LongFileCrossesBufferBoundaries) {
  TempFolder folder;
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    expected.push_back("line " + std::to_string(i));
    bytes += expected.back() + "\r\n";
  }
  WriteFile("SAMPLE.TXT", bytes);
  EXPECT_EQ(ReadAll(255), expected);
}

TEST(Files, NamesMatchWithoutRegardToCase) {
  TempFolder folder;
  WriteFile("MainMenu.Dat", "x");
  EXPECT_TRUE(platform::EntryExists("MAINMENU.DAT"));
  EXPECT_TRUE(platform::EntryExists("mainmenu.dat   "));
  EXPECT_EQ(platform::NameForWriting("MAINMENU.DAT").value(), "MainMenu.Dat");
  EXPECT_EQ(platform::NameForWriting("ORDER.DAT").value(), "ORDER.DAT");
  WriteFile("b.txt", "lower");
  WriteFile("B.TXT", "upper");
  EXPECT_EQ(platform::FindEntry("b.Txt").value(), "B.TXT") << "first match in byte order";
  EXPECT_EQ(platform::FindEntry("b.txt").value(), "b.txt") << "an exact match comes first";
}

TEST(Files, NamesThatCouldLeaveTheFolderNameNothing) {
  TempFolder folder;
  for (const char* name : {"", "   ", ".", "..", "../x", "/etc/passwd", "a\\b", "c:x", "a\tb"}) {
    EXPECT_FALSE(platform::CleanFileName(name).has_value()) << name;
    EXPECT_NE(platform::CreateEmpty(name), 0) << name;
    platform::TextReader reader;
    EXPECT_NE(reader.Open(name, platform::kAnySize), 0) << name;
  }
  EXPECT_TRUE(testing_support::FolderEntries().empty());
}

TEST(Files, AppendNeedsTheFileAndWritesWhole) {
  TempFolder folder;
  EXPECT_EQ(platform::AppendTextLine("ORDER.DAT", "abc", platform::kAnySize),
            platform::kFileNotFound);
  ASSERT_EQ(platform::CreateEmpty("ORDER.DAT"), 0);
  ASSERT_EQ(platform::AppendTextLine("order.dat", "abc", platform::kAnySize), 0);
  ASSERT_EQ(platform::AppendTextLine("Order.Dat", "def", platform::kAnySize), 0);
  EXPECT_EQ(testing_support::ReadFile("ORDER.DAT"), "abc\r\ndef\r\n");
}

// A file past the bound is not read for its end mark: the line goes after its last byte.
TEST(Files, AppendToAFileLargerThanTheBoundGoesAfterItsLastByte) {
  TempFolder folder;
  WriteFile("ORDER.DAT", "abc\x1A");
  ASSERT_EQ(platform::AppendTextLine("ORDER.DAT", "def", 3), 0);
  EXPECT_EQ(testing_support::ReadFile("ORDER.DAT"),
            "abc\x1A"
            "def\r\n");
  ASSERT_EQ(platform::AppendTextLine("ORDER.DAT", "ghi", 10), 0);
  EXPECT_EQ(testing_support::ReadFile("ORDER.DAT"), "abc\r\nghi\r\n");
}

// A line that cannot be written whole (the file may grow by only a few bytes) leaves the file as it
// was, the text after an end mark included.
TEST(Files, AnAppendThatCannotBeWrittenWholeLeavesTheFileAsItWas) {
  for (const std::string& before : {std::string("old\r\n"), std::string("old\r\n\x1A"
                                                                        "tail")}) {
    SCOPED_TRACE(before);
    TempFolder folder;
    WriteFile("ORDER.DAT", before);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous_limit), 0);
    rlimit small = previous_limit;
    small.rlim_cur = before.size() + 5;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int code =
        platform::AppendTextLine("ORDER.DAT", std::string(69, 'x'), platform::kAnySize);
    setrlimit(RLIMIT_FSIZE, &previous_limit);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(code, platform::kDiskWriteError);
    EXPECT_EQ(testing_support::ReadFile("ORDER.DAT"), before);
  }
}

// A file past its bound is refused unread, and FileRefusal says so; one exactly at it is read.
TEST(Files, AFileLargerThanItsBoundIsRefusedUnread) {
  TempFolder folder;
  WriteFile("BIG.DAT", std::string(101, 'x'));
  platform::TextReader reader;
  EXPECT_EQ(reader.Open("big.dat", 100), platform::kDiskReadError);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(platform::FileRefusal("big.dat", 100), "BIG.DAT: too large (101 bytes)");
  EXPECT_FALSE(platform::IsPlainFile("big.dat", 100));
  EXPECT_EQ(reader.Open("big.dat", 101), 0);
  EXPECT_EQ(reader.ReadLine(255), std::string(101, 'x'));
  EXPECT_EQ(platform::FileRefusal("big.dat", 101), "");
  EXPECT_TRUE(platform::IsPlainFile("big.dat", 101));
}

// A file that grows after it was opened is read to its bound, and there it ends.
TEST(Files, AFileThatGrowsPastItsBoundEndsAtTheBound) {
  TempFolder folder;
  WriteFile("GROWS.DAT", "abc");
  platform::TextReader reader;
  ASSERT_EQ(reader.Open("GROWS.DAT", 10), 0);
  WriteFile("GROWS.DAT", std::string(10000, 'y') + "\r\nnext\r\n");
  EXPECT_EQ(reader.ReadLine(255), std::string(10, 'y'));
  EXPECT_TRUE(reader.AtEnd());
}

// Each step of a read notices the break key and the end signals: a long line ends the run as
// a key read would.
TEST(Files, APendingStopEndsALongRead) {
  struct Stop {
    const char* what;
    void (*request)();
    const char* echo;
  };
  for (const Stop& stop : {Stop{"the break key", platform::RequestBreak, "^C\n"},
                           Stop{"an end signal", platform::RequestTermination, ""}}) {
    SCOPED_TRACE(stop.what);
    TempFolder folder;
    WriteFile("LONG.DAT", std::string(1 << 20, 'z'));
    platform::TextReader reader;
    ASSERT_EQ(reader.Open("LONG.DAT", platform::kAnySize), 0);
    stop.request();
    try {
      reader.ReadLine(255);
      ADD_FAILURE() << "the read went on";
    } catch (const platform::ProgramStop& ended) {
      EXPECT_EQ(ended.exit_code, platform::kBreakExitCode);
      EXPECT_EQ(ended.echo, stop.echo);
    }
    platform::ClearStopRequests();
  }
}

}  // namespace

// In-process extraction (platform::RunArchiver) against archives made by the original system's
// archiver and against hostile ones: what it writes, what it refuses, and what a failure leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/archive/archiver.h"
#include "platform/base/runtime.h"
#include "support/test_support.h"

namespace {

using testing_support::FolderEntries;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The tests change the current folder before they use this path, so a relative FIXTURES_DIR would
// be looked up in the wrong place. The closing slash lets a fixture's name be appended directly.
const std::string kFixtures = std::string(FIXTURES_DIR) + "/";

// Runs each test in a folder "work" inside a fresh temporary folder, so that the parent's
// listing shows anything written outside the current directory.
class ArchiverTest : public ::testing::Test {
 protected:
  // `folder_` is a member and so is built before this body runs. Both relative paths below depend
  // on that: "work" is created first, then entered, and the tests' own relative paths refer to it
  // from then on.
  ArchiverTest() {
    std::filesystem::create_directory("work");
    std::filesystem::current_path("work");
  }

  // `as` is the name the copy gets in "work". copy_file throws when the target exists, so a test
  // can place one fixture under a given name and no second one over it.
  static void UseFixture(const std::string& fixture, const std::string& as = "CATALOG.VRX") {
    std::filesystem::copy_file(kFixtures + fixture, as);
  }

  // The names come unsorted, in whatever order the system lists them. The tests therefore compare
  // one listing with another taken earlier, not with a list written out by hand.
  static std::vector<std::string> ParentEntries() {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator("..")) {
      entries.push_back(entry.path().filename().string());
    }
    return entries;
  }

  // True when nothing under the temporary folder is a link or a directory other than "work".
  static bool OnlyPlainFiles() {
    // By default this iterator does not descend through links to directories, so a link shows up
    // as an entry of its own rather than as what lies behind it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("..")) {
      // Links have to be tested first: is_directory() follows a link, so a link to a directory
      // that happened to be named "work" would pass the next check.
      if (entry.is_symlink()) return false;
      if (entry.is_directory() && entry.path().filename() != "work") return false;
    }
    return true;
  }

  // Held by the base class, so the temporary folder exists before a test body starts and goes away
  // after it ends.
  testing_support::TempFolder folder_;
};

// `tail` is the whole argument string given to RunArchiver, with its leading blank, while
// `archive_as` is the name the fixture has on disk. `written` has the letters of the request,
// which may differ from those stored: a member stored as GPL-2 and asked for as Gpl-2 is expected
// as Gpl-2.
struct ExtractCase {
  const char* name;
  const char* fixture;
  const char* archive_as;
  const char* tail;
  const char* written;
  const char* content_from;  // a fixture whose member holds the expected bytes, read by `lhasa`
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const ExtractCase& c, std::ostream* out) {
  *out << c.fixture << ":" << c.tail;
}

// Runs the `lhasa` tool with `p` (print to standard output) and `q` (quiet), so that no headings
// mix with the bytes. No member is named, so the tool prints the whole archive; the result equals
// one member's content only for a fixture that holds a single file. The quotes keep a path with
// blanks together as one argument.
std::string LhasaPrint(const std::string& archive) {
  std::string bytes;
  FILE* pipe = popen(("lhasa pq '" + archive + "'").c_str(), "r");
  if (pipe == nullptr) return bytes;
  char chunk[4096];
  // fread may return less than a full chunk, at the latest on the last read. Appending by count
  // rather than as a C string also keeps zero bytes, which packed content such as GPL-2.GZ can
  // contain.
  std::size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) bytes.append(chunk, got);
  // A missing tool shows up here and not at popen, because the shell starts and then exits with a
  // nonzero status. EXPECT is needed since ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_EQ(pclose(pipe), 0) << "lhasa pq " << archive;
  return bytes;
}

// ArchiverTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base. The other parameterised classes
// below are built the same way.
class ExtractTest : public ArchiverTest, public ::testing::WithParamInterface<ExtractCase> {};

// An empty string from RunArchiver means success. The folder listing then shows that exactly one
// file was added, and the last check compares its bytes with what the `lhasa` tool reads from the
// fixture.
TEST_P(ExtractTest, WritesTheMemberUnderTheRequestedName) {
  const ExtractCase& c = GetParam();
  UseFixture(c.fixture, c.archive_as);
  EXPECT_EQ(platform::RunArchiver(c.tail), "");
  // Sorted to match the order of FolderEntries, because the two names do not have a fixed order:
  // CATALOG.VRX comes before GPL-2, but catalog.vrx comes after it, as capitals sort before small
  // letters.
  std::vector<std::string> expected{c.archive_as, c.written};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(), expected);
  EXPECT_EQ(ReadFile(c.written), LhasaPrint(kFixtures + c.content_from));
}

// The `name` of each case becomes part of the test's name, where GoogleTest takes only letters,
// digits and underscores and wants no duplicates. That is why it is kept apart from `tail`, which
// has blanks and points.
INSTANTIATE_TEST_SUITE_P(
    Archives, ExtractTest,
    ::testing::Values(
        // Stored in capitals by the original archiver, asked for in mixed case.
        ExtractCase{.name = "CompressedAskedInMixedCase",
                    .fixture = "lha213-lh5.lzh",
                    .archive_as = "CATALOG.VRX",
                    .tail = " e CATALOG.VRX Gpl-2",
                    .written = "Gpl-2",
                    .content_from = "lha213-lh5.lzh"},
        ExtractCase{.name = "Stored",
                    .fixture = "lha213-lh0.lzh",
                    .archive_as = "CATALOG.VRX",
                    .tail = " e CATALOG.VRX GPL-2.GZ",
                    .written = "GPL-2.GZ",
                    .content_from = "lha213-lh0.lzh"},
        // Blanks after the name are not part of it.
        ExtractCase{.name = "BlanksAfterTheName",
                    .fixture = "lha213-lh5.lzh",
                    .archive_as = "CATALOG.VRX",
                    .tail = " e CATALOG.VRX gpl-2     ",
                    .written = "gpl-2",
                    .content_from = "lha213-lh5.lzh"},
        // Command letter and archive name in any case.
        ExtractCase{.name = "CommandAndArchiveInAnyCase",
                    .fixture = "lha213-lh5.lzh",
                    .archive_as = "catalog.vrx",
                    .tail = " E CATALOG.VRX GPL-2",
                    .written = "GPL-2",
                    .content_from = "lha213-lh5.lzh"},
        // Stored directories are dropped from the name.
        ExtractCase{.name = "StoredFoldersDropped",
                    .fixture = "regression-unixsep.lzh",
                    .archive_as = "CATALOG.VRX",
                    .tail = " e CATALOG.VRX HELLO.TXT",
                    .written = "HELLO.TXT",
                    .content_from = "regression-unixsep.lzh"}),
    testing_support::CaseName());

// `member` is the bare name, without the folders stored before it in the archive. Since "" in
// `content` stands for "not found", an empty member cannot be described by a case here.
struct HostileCase {
  const char* name;
  const char* fixture;
  const char* member;
  const char* content;  // "" when the member must not be found
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.fixture << ": " << c.member;
}

class HostileTest : public ArchiverTest, public ::testing::WithParamInterface<HostileCase> {};

// Checks three places: "work" for the expected file, its parent for anything that climbed out
// through "..", and /tmp for the targets of absolute paths and links.
TEST_P(HostileTest, WritesOnlyAPlainFileHere) {
  const HostileCase& c = GetParam();
  UseFixture(c.fixture);
  const std::vector<std::string> parent_before = ParentEntries();
  // Something else on the machine may have left these files in /tmp, so their presence is recorded
  // before the run and compared afterwards instead of being required to be false.
  const bool tmp_passwd = std::filesystem::exists("/tmp/passwd");
  const bool tmp_absolute = std::filesystem::exists("/tmp/absolute_path.txt");

  const std::string result = platform::RunArchiver(std::string(" e CATALOG.VRX ") + c.member);

  // A first character of zero means empty content, that is, the case expects a refusal. The
  // archive must then be the sole entry in the folder.
  if (*c.content == '\0') {
    EXPECT_EQ(result, std::string(c.member) + ": not in the archive");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CATALOG.VRX"});
  } else {
    EXPECT_EQ(result, "");
    // Written in sorted order: the capital C of CATALOG.VRX comes before the small first letter of
    // each member asked for here.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"CATALOG.VRX", c.member}));
    EXPECT_EQ(ReadFile(c.member), c.content);
  }
  // Reading the right content back is not enough, since it could have been written through a link.
  // This shows that no link or extra folder was made on the way.
  EXPECT_TRUE(OnlyPlainFiles());
  EXPECT_EQ(ParentEntries(), parent_before);
  EXPECT_EQ(std::filesystem::exists("/tmp/passwd"), tmp_passwd);
  EXPECT_EQ(std::filesystem::exists("/tmp/absolute_path.txt"), tmp_absolute);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, HostileTest,
    ::testing::Values(HostileCase{.name = "AbsolutePath",
                                  .fixture = "regression-abspath.lzh",
                                  .member = "absolute_path.txt",
                                  .content = "This is a file that has an absolute filename.\n"},
                      HostileCase{.name = "ParentFolder",
                                  .fixture = "regression-dotdot.lzh",
                                  .member = "evil1.txt",
                                  .content = "this is bad.\n"},
                      HostileCase{.name = "FolderThenParents",
                                  .fixture = "regression-dotdot.lzh",
                                  .member = "evil2.txt",
                                  .content = "this is also bad.\n"},
                      // The link entry of the same name is skipped; the file after it is taken.
                      HostileCase{.name = "FileAfterALinkOfItsName",
                                  .fixture = "regression-symlink1.lzh",
                                  .member = "foo.txt",
                                  .content = "hello world\n"},
                      HostileCase{.name = "LinkTargetIsNoMember",
                                  .fixture = "regression-symlink1.lzh",
                                  .member = "bar.txt",
                                  .content = ""},
                      HostileCase{.name = "FileBehindARelativeLink",
                                  .fixture = "regression-symlink2.lzh",
                                  .member = "passwd",
                                  .content = "this is bad\n"},
                      HostileCase{.name = "RelativeLinkIsNoMember",
                                  .fixture = "regression-symlink2.lzh",
                                  .member = "etc",
                                  .content = ""},
                      HostileCase{.name = "FileBehindAnAbsoluteLink",
                                  .fixture = "regression-symlink3.lzh",
                                  .member = "passwd",
                                  .content = "this is bad\n"},
                      HostileCase{.name = "AbsoluteLinkIsNoMember",
                                  .fixture = "regression-symlink3.lzh",
                                  .member = "etc",
                                  .content = ""}),
    testing_support::CaseName());

// `requested` is appended unchanged after " e CATALOG.VRX ", so blanks, tabs and control
// characters in it reach the archiver's own parsing.
struct RefusedCase {
  const char* name;
  const char* requested;
};

// PrintToString puts the request in quotes and escapes control characters, so that an empty name,
// blanks or a tab can be told apart in a failure message.
void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.requested);
}

class RefusedNameTest : public ArchiverTest, public ::testing::WithParamInterface<RefusedCase> {};

// This fixture does hold evil1.txt and evil2.txt, so most of the requests built from those names
// would find a member if their folder part or odd characters were dropped. The refusal must come
// from the form of the request, not from a failed search.
TEST_P(RefusedNameTest, WritesNothingAnywhere) {
  UseFixture("regression-dotdot.lzh");
  const std::vector<std::string> here_before = FolderEntries();
  const std::vector<std::string> parent_before = ParentEntries();
  // One fixed text for every refused name; unlike the other failure lines it does not repeat the
  // name that was asked for.
  EXPECT_EQ(platform::RunArchiver(std::string(" e CATALOG.VRX ") + GetParam().requested),
            "bad file name");
  EXPECT_EQ(FolderEntries(), here_before);
  EXPECT_EQ(ParentEntries(), parent_before);
}

// Blanks at the end of a request are dropped, so "   " is left empty and is refused like "". A tab
// is not dropped: "evil1.txt\t" is refused although "evil1.txt" is a member. In "evil\x01.txt" the
// point ends the hex escape, so the name holds the single character 1 there.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values(RefusedCase{"Empty", ""}, RefusedCase{"Blanks", "   "},
                                           RefusedCase{"Point", "."},
                                           RefusedCase{"TwoPoints", ".."},
                                           RefusedCase{"ParentFolder", "../evil1.txt"},
                                           RefusedCase{"ParentFolderBackslash", "..\\evil1.txt"},
                                           RefusedCase{"Subfolder", "work/evil1.txt"},
                                           RefusedCase{"AbsolutePath", "/tmp/absolute_path.txt"},
                                           RefusedCase{"DriveLetter", "C:evil1.txt"},
                                           RefusedCase{"QuestionMark", "evil?.txt"},
                                           RefusedCase{"Star", "*"},
                                           RefusedCase{"TabAfterTheName", "evil1.txt\t"},
                                           RefusedCase{"ControlCharacter", "evil\x01.txt"},
                                           RefusedCase{"TwoNames", "evil1.txt evil2.txt"}),
                         testing_support::CaseName());

// `line` is the complete text RunArchiver must return, compared for equality and not as a part of
// a longer message.
struct FailureCase {
  const char* name;
  const char* fixture;  // "" for no archive at all
  const char* tail;
  const char* line;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.fixture << ":" << c.tail;
}

class FailureTest : public ArchiverTest, public ::testing::WithParamInterface<FailureCase> {};

// With no fixture the folder starts empty, and `before` is then an empty list that must still be
// empty afterwards. Otherwise the list holds the archive alone.
TEST_P(FailureTest, ReturnsItsLineAndWritesNothing) {
  const FailureCase& c = GetParam();
  if (*c.fixture != '\0') UseFixture(c.fixture);
  const std::vector<std::string> before = FolderEntries();
  EXPECT_EQ(platform::RunArchiver(c.tail), c.line);
  EXPECT_EQ(FolderEntries(), before);
}

// The cases follow the argument string from left to right: " " has no command, " e " has a command
// but no archive, and the others are complete and fail on what they name. The line repeats the
// name as parsed, so "GAMES.MNU  " is reported without its blanks. An unknown command is reported
// even though the archive and member it names exist.
INSTANTIATE_TEST_SUITE_P(Lines, FailureTest,
                         ::testing::Values(FailureCase{.name = "NoArchive",
                                                       .fixture = "",
                                                       .tail = " e CATALOG.VRX GPL-2",
                                                       .line = "CATALOG.VRX: archive not found"},
                                           FailureCase{.name = "OtherArchive",
                                                       .fixture = "lha213-lh5.lzh",
                                                       .tail = " e OTHER.VRX GPL-2",
                                                       .line = "OTHER.VRX: archive not found"},
                                           FailureCase{.name = "NoSuchMember",
                                                       .fixture = "lha213-lh5.lzh",
                                                       .tail = " e CATALOG.VRX GAMES.MNU  ",
                                                       .line = "GAMES.MNU: not in the archive"},
                                           FailureCase{.name = "UnknownCommand",
                                                       .fixture = "lha213-lh5.lzh",
                                                       .tail = " x CATALOG.VRX GPL-2",
                                                       .line = "x: unknown command"},
                                           FailureCase{.name = "NoCommand",
                                                       .fixture = "lha213-lh5.lzh",
                                                       .tail = " ",
                                                       .line = "no command"},
                                           FailureCase{.name = "NoArchiveNamed",
                                                       .fixture = "lha213-lh5.lzh",
                                                       .tail = " e ",
                                                       .line = "no archive named"},
                                           FailureCase{.name = "TruncatedArchive",
                                                       .fixture = "regression-truncated.lzh",
                                                       .tail = " e CATALOG.VRX gpl-2",
                                                       .line = "gpl-2: damaged archive (length)"}),
                         testing_support::CaseName());

// Flips one byte of the packed data of the only member.
void DamageArchive(const std::string& archive, std::size_t offset) {
  std::string bytes = ReadFile(archive);
  // Guards the index below. ASSERT returns from this helper only, so on failure the archive stays
  // as it was and the calling test goes on.
  ASSERT_LT(offset, bytes.size());
  // XOR with a nonzero value always changes the byte, whatever it was: 0x00 becomes 0x5A and 0xFF
  // becomes 0xA5. The archive keeps its length, so it is the content that is wrong and not the
  // size.
  bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5A);
  WriteFile(archive, bytes);
}

// A zero `offset` and an empty `existing` both mean that the step is left out, so one test body
// serves flipped and truncated archives, with and without an earlier file.
struct DamageCase {
  const char* name;
  const char* fixture;
  std::size_t offset;  // of the flipped byte; 0 for none (the fixture is damaged already)
  const char* member;
  const char* existing;  // content of a file of the member's name beforehand; "" for none
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.fixture << " byte " << c.offset << ": " << c.member << " over \"" << c.existing << "\"";
}

class DamageTest : public ArchiverTest, public ::testing::WithParamInterface<DamageCase> {};

// A damaged member must leave the folder exactly as it was. The order of the set-up matters: the
// earlier file is written before `before` is taken, so the final comparison also proves that it
// was not removed.
TEST_P(DamageTest, LeavesNoFileOfThatNameAndNoTemporaryFile) {
  const DamageCase& c = GetParam();
  UseFixture(c.fixture);
  if (c.offset > 0) DamageArchive("CATALOG.VRX", c.offset);
  if (*c.existing != '\0') WriteFile(c.member, c.existing);
  const std::vector<std::string> before = FolderEntries();

  const std::string result = platform::RunArchiver(std::string(" e CATALOG.VRX ") + c.member);

  // Only the start is compared, because the reason in brackets depends on how the damage is
  // noticed; the truncated fixture, for one, gives "(length)".
  EXPECT_TRUE(result.starts_with(std::string(c.member) + ": damaged archive")) << result;
  EXPECT_EQ(FolderEntries(), before);
  // The listing shows names alone, so the content is checked as well: "old" must survive, which
  // rules out writing into the existing file before the member has been read to its end and found
  // whole.
  if (*c.existing != '\0') {
    EXPECT_EQ(ReadFile(c.member), c.existing);
  }
}

// Both kinds of damage run with and without a file of that name in place. The truncated fixture
// needs no flipped byte, hence its offset of 0.
INSTANTIATE_TEST_SUITE_P(Archives, DamageTest,
                         ::testing::Values(DamageCase{.name = "CompressedFlipped",
                                                      .fixture = "lha213-lh5.lzh",
                                                      .offset = 3000,
                                                      .member = "GPL-2",
                                                      .existing = ""},
                                           DamageCase{.name = "CompressedFlippedOverAFile",
                                                      .fixture = "lha213-lh5.lzh",
                                                      .offset = 3000,
                                                      .member = "GPL-2",
                                                      .existing = "old"},
                                           DamageCase{.name = "StoredFlipped",
                                                      .fixture = "lha213-lh0.lzh",
                                                      .offset = 3000,
                                                      .member = "gpl-2.gz",
                                                      .existing = ""},
                                           DamageCase{.name = "Truncated",
                                                      .fixture = "regression-truncated.lzh",
                                                      .offset = 0,
                                                      .member = "gpl-2",
                                                      .existing = ""},
                                           DamageCase{.name = "TruncatedOverAFile",
                                                      .fixture = "regression-truncated.lzh",
                                                      .offset = 0,
                                                      .member = "gpl-2",
                                                      .existing = "old"}),
                         testing_support::CaseName());

// `existing_name` and `requested` may differ in the case of their letters; the file on disk is
// expected to keep `existing_name`.
struct ReplaceCase {
  const char* name;
  const char* existing_name;
  const char* existing_content;
  const char* requested;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
  *out << c.existing_name << " then " << c.requested;
}

class ReplaceTest : public ArchiverTest, public ::testing::WithParamInterface<ReplaceCase> {};

// Extracts twice on purpose: the first run replaces content from elsewhere, the second replaces
// the archiver's own output. A single entry next to the archive shows that a request in other
// letters reuses the existing file instead of adding a second one, even where the file system
// tells the two names apart.
TEST_P(ReplaceTest, LeavesTheMembersContentUnderTheExistingName) {
  const ReplaceCase& c = GetParam();
  UseFixture("lha213-lh5.lzh");
  WriteFile(c.existing_name, c.existing_content);
  EXPECT_EQ(platform::RunArchiver(std::string(" e CATALOG.VRX ") + c.requested), "");
  EXPECT_EQ(platform::RunArchiver(std::string(" e CATALOG.VRX ") + c.requested), "");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"CATALOG.VRX", c.existing_name}));
  EXPECT_EQ(ReadFile(c.existing_name), LhasaPrint(kFixtures + "lha213-lh5.lzh"));
}

// With gpl-2 on disk and GPL-2 requested, the result stays gpl-2. This differs from extraction
// into a folder without such a file, where the letters of the request are used.
INSTANTIATE_TEST_SUITE_P(Files, ReplaceTest,
                         ::testing::Values(ReplaceCase{.name = "SameLetters",
                                                       .existing_name = "GPL-2",
                                                       .existing_content = "other content",
                                                       .requested = "GPL-2"},
                                           ReplaceCase{.name = "EmptyFileAskedInLowerCase",
                                                       .existing_name = "GPL-2",
                                                       .existing_content = "",
                                                       .requested = "gpl-2"},
                                           ReplaceCase{.name = "LowerCaseFileAskedInCapitals",
                                                       .existing_name = "gpl-2",
                                                       .existing_content = "other content",
                                                       .requested = "GPL-2"}),
                         testing_support::CaseName());

// Starts without any file of that name, unlike the cases above, so the second run meets only what
// the first one wrote.
TEST_F(ArchiverTest, ExtractingTwiceLeavesTheMembersContent) {
  UseFixture("lha213-lh5.lzh");
  EXPECT_EQ(platform::RunArchiver(" e CATALOG.VRX GPL-2"), "");
  EXPECT_EQ(platform::RunArchiver(" e CATALOG.VRX GPL-2"), "");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"CATALOG.VRX", "GPL-2"}));
  EXPECT_EQ(ReadFile("GPL-2"), LhasaPrint(kFixtures + "lha213-lh5.lzh"));
}

// A file size limit below the member's size makes the write fail, as a full disk would; the line
// gives the system's reason.
TEST_F(ArchiverTest, AFailedWriteLeavesNoFileBehind) {
  UseFixture("lha213-lh5.lzh");
  // The earlier file is in small letters and the request in capitals, so this also covers the
  // failure of a write that would have replaced a file found by its other spelling.
  WriteFile("gpl-2", "old");
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored the write fails with an error instead, which is what the archiver has to report.
  const auto saved_signal = signal(SIGXFSZ, SIG_IGN);
  // Starts from the saved limits so that the hard limit is unchanged. A lowered soft limit can be
  // raised again without special rights; a lowered hard limit cannot.
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string result = platform::RunArchiver(" e CATALOG.VRX GPL-2");
  // The limit holds for the whole process, including GoogleTest's own output files, so it is
  // lifted before any check is made. The signal is restored after it, once no write can meet the
  // small limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, saved_signal);

  // The text in brackets is the system's wording for EFBIG, and the name is spelled as requested,
  // not as the file on disk.
  EXPECT_EQ(result, "GPL-2: cannot write (File too large)");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"CATALOG.VRX", "gpl-2"}));
  EXPECT_EQ(ReadFile("gpl-2"), "old");
}

// The break key or an end signal pending while the archive is read stops the reading as a read
// error does: no member is written, and the run ends at its next console write.
TEST_F(ArchiverTest, APendingStopEndsTheReadingOfTheArchive) {
  // One copy serves both rounds, since the archive is only read.
  UseFixture("lha213-lh5.lzh");
  for (void (*request)() : {platform::RequestBreak, platform::RequestTermination}) {
    const std::vector<std::string> before = FolderEntries();
    // The request is made before the call, so it is already pending when the reading begins; no
    // second thread or real signal is needed.
    request();
    const std::string result = platform::RunArchiver(" e CATALOG.VRX GPL-2");
    // Stop requests outlive the call, so they are cleared before the checks. Otherwise the first
    // round's request would still be pending in the second round and in later tests.
    platform::ClearStopRequests();
    // Only some failure text is required, not its wording; the unchanged listing below is what
    // shows that no member or temporary file was left.
    EXPECT_NE(result, "");
    EXPECT_EQ(FolderEntries(), before);
  }
}

}  // namespace

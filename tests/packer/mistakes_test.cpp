// One mistake at a time in a catalogue folder that is otherwise sound, packed as an author packs
// it: each gives its verdict by one rule (an error for a catalogue that cannot work or cannot be
// stored as written, which stops the packing; a warning for one that works but shows something
// other than was probably meant), named at its FILE:LINE:COLUMN, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/packer_support.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using testing_support::CrLf;
using testing_support::GoodCatalogue;
using testing_support::GoodCatalogueWith;
using testing_support::Item;
using testing_support::kListingLine;
using testing_support::Lf;
using testing_support::Lines;
using testing_support::MembersOf;
using testing_support::Packer;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::ShortLinesWarning;

// One row of the table below: what is changed in the good catalogue, how the packer is called, and
// what it must then say and do. The rows use designated initializers, which must follow the order
// of the fields here, so moving a field breaks the rows that name it. A field that a row leaves
// out takes its default; for a new field, choose a default that keeps the present rows true.
struct MistakeCase {
  std::string name;
  // Files changed from the good catalogue ("-" removes one).
  std::map<std::string, std::string> changes;
  // Anything else done to the folder "cat" after it is written (links, folders).
  std::function<void()> arrange = nullptr;
  // The text is pasted unquoted into a shell command, so blanks split it: "--encoding cp437"
  // reaches the packer as two arguments. Left empty, it adds just a blank.
  std::string options = "";  // given before the archive and the folder
  // The exit status expected of the packer. In the table it is 1 where an error is among the
  // findings and 0 where there are warnings or nothing, so a warning alone must not make the run
  // fail.
  int status = 0;
  // The complete list, in the order printed: one finding too many, one missing or two exchanged
  // fail the case. Lines and columns count from 1, and columns count characters, not bytes. In
  // "PACMAN    5 €" the name and its blanks fill columns 1 to 10, the 5 is in 11, a blank in 12,
  // and the sign, three bytes in UTF-8, is reported at column 13.
  std::vector<std::string> findings;
  // In the table this is true exactly where status is 0. It is still a field of its own because
  // the two are separate promises: the --force test further down expects status 1 together with an
  // archive.
  bool packed = false;  // CATALOG.VRX was written
};

// GoogleTest builds a new object of this class for each row, so the member below is made anew
// before the body runs and destroyed after it.
class MistakeTest : public ::testing::TestWithParam<MistakeCase> {
 protected:
  // The bodies name "cat" and CATALOG.VRX by relative path and remove neither, so they depend on
  // starting in a fresh folder. An archive left by an earlier row would satisfy the check for its
  // existence in a row where nothing was packed.
  testing_support::TempFolder folder_;
};

// The lines of standard error that are findings.
std::vector<std::string> FindingsIn(const std::string& output) {
  // Filled in the order of the output, which the comparison with the expected list depends on.
  std::vector<std::string> findings;
  std::istringstream lines(output);
  // getline takes the line end off, so the expected findings are written without "\n". A last line
  // that lacks its line end is still read.
  for (std::string line; std::getline(lines, line);) {
    // The mark needs the colon before the word and the colon and blank after it. A closing summary
    // such as "cat: 0 files checked, 0 not reached; 1 error, 0 warnings" holds both words but
    // neither mark, so it is not taken for a finding.
    const bool finding = line.find(": error: ") != std::string::npos ||
                         line.find(": warning: ") != std::string::npos;
    // Lines under the packer's own name report on the run, not on a place in the catalogue. They
    // are left out even if the text they carry holds one of the marks.
    if (finding && !line.starts_with("catalog-pack: ")) findings.push_back(line);
  }
  // Empty when nothing was found, which is what rows such as NoMistake compare with.
  return findings;
}

// Runs one row from start to end: write the folder, disturb it, pack it, then compare findings,
// exit status and archive. The three checks are EXPECTs, so a wrong finding does not hide a wrong
// status, and the first two print the packer's whole output on failure, including the lines that
// FindingsIn drops.
TEST_P(MistakeTest, GivesTheVerdictOfTheRuleAtItsPlace) {
  const MistakeCase& c = GetParam();
  testing_support::WriteFolder("cat", GoodCatalogueWith(c.changes));
  // An unset std::function tests as false, and calling it would throw. The step stands between
  // writing and packing because it works inside "cat": the folder must exist before links or
  // subfolders are put in it, and the packer must see them.
  if (c.arrange) c.arrange();
  // The order of the redirections matters. 2>&1 first sends standard error to where standard
  // output goes at that moment, the captured output; >/dev/null then discards standard output
  // alone. The other way round, both would be discarded and each row would appear to have no
  // findings.
  const testing_support::CommandResult packed =
      RunCommand(Packer(c.options + " CATALOG.VRX cat 2>&1 >/dev/null"));
  EXPECT_EQ(FindingsIn(packed.output), c.findings) << packed.output;
  EXPECT_EQ(packed.status, c.status) << packed.output;
  // Checks both directions: an error must leave no archive behind, not even a partial one, and a
  // warning must not keep it from being written.
  EXPECT_EQ(std::filesystem::exists("CATALOG.VRX"), c.packed);
}

// The target is stored in the link as given and is resolved from the folder that holds the link,
// not from the current one. For "cat/LETHEAD.DAT", the target "../LETHEAD.DAT" therefore means the
// file beside "cat", and for "cat/Index.Dat", "GAMES1.LST" means cat/GAMES1.LST.
void Link(const std::string& target, const std::string& link) {
  // create_symlink throws if the name is already taken. remove just returns false when there is
  // nothing to remove, so the call also suits names that the row has already dropped with "-".
  std::filesystem::remove(link);
  // The target need not exist. UnreadableListing relies on this: its link to NOWHERE.LST is listed
  // in the folder, but opening it fails with "No such file or directory".
  std::filesystem::create_symlink(target, link);
}

// A binary file's first bytes: a program's header holds NUL bytes (and a byte 26 at byte 21).
const std::string kBinary(
    "\x7f"
    "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3e\0\x01\x1a\0\0",
    24);

// GoogleTest makes one test of each row and takes its name from the generator given as the last
// argument; names must be unique within the suite and hold only letters, digits and underscores.
// The rows are built when the tests are registered, not during static initialization, so they can
// use constants such as kBinary. A row should hold a single mistake, but a second finding that its
// changed text also earns, such as the one from ShortLinesWarning, must be listed too.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, MistakeTest,
    ::testing::Values(
        MistakeCase{
            .name = "NoMistake",
            .changes = {},
            .status = 0,
            .findings = {},
            .packed = true,
        },
        MistakeCase{
            .name = "NamesDifferingOnlyInLetterCase",
            .changes = {{"INDEX.DAT", CrLf({"a stray copy"})}},
            .status = 1,
            .findings =
                {"cat/Index.Dat: error: the same name as INDEX.DAT in other letter case; the "
                 "program matches names without regard to case, so only INDEX.DAT can be "
                 "read",
                 ShortLinesWarning("cat/INDEX.DAT", 1, 12)},
            .packed = false,
        },
        MistakeCase{
            .name = "TextAfterByte26",
            .changes = {{"GAMES1.LST", kListingLine + "\r\nTET\x1aRIS\r\n"}},
            .status = 1,
            .findings =
                {"cat/GAMES1.LST:2:4: error: character 26 ends the text here, so the 5 bytes "
                 "after it would never be shown"},
            .packed = false,
        },
        // What old editors append.
        MistakeCase{
            .name = "Byte26AsTheLastByte",
            .changes = {{"GAMES1.LST", CrLf({kListingLine}) + "\x1a"}},
            .status = 0,
            .findings = {},
            .packed = true,
        },
        MistakeCase{
            .name = "BinaryFileNamedLikeAListing",
            .changes = {{"GAMES1.LST", kBinary}},
            .status = 1,
            .findings = {"cat/GAMES1.LST: error: not a text file (it holds byte 0)"},
            .packed = false,
        },
        MistakeCase{
            .name = "MostlyControlCodes",
            .changes = {{"GAMES1.LST",
                         "\x01\x02\x03\x04\x05\x06\x0b\x0c\x0e\x0f"
                         "ab\r\n"}},
            .status = 1,
            .findings = {"cat/GAMES1.LST: error: not a text file (10 of its 14 bytes are control "
                         "codes)"},
            .packed = false,
        },
        MistakeCase{
            .name = "Latin1Text",
            .changes = {{"GAMES1.LST", "PACMAN    Un jeu tr\xE8s bien\r\n"}},
            .status = 0,
            .findings = {"cat/GAMES1.LST:1:20: warning: not UTF-8, so read as code page 437, which "
                         "shows \"trΦs\" here (Latin-1 or cp1252 would show \"très\"); say "
                         "--encoding cp437, latin1 or cp1252",
                         ShortLinesWarning("cat/GAMES1.LST", 1, 26)},
            .packed = true,
        },
        MistakeCase{
            .name = "Latin1TextWithTheEncodingSaid",
            .changes = {{"GAMES1.LST", "PACMAN    Un jeu tr\xE8s bien\r\n"}},
            .options = "--encoding cp437",
            .status = 0,
            .findings = {ShortLinesWarning("cat/GAMES1.LST", 1, 26)},
            .packed = true,
        },
        MistakeCase{
            .name = "Latin1TextReadAsLatin1",
            .changes = {{"GAMES1.LST",
                         "PACMAN    Un jeu tr\xE8s bien, \xE0 jouer entre amis, "
                         "fant\xF4mes et d\xE9"
                         "dales 5\xA3\r\n"}},
            .options = "--encoding latin1",
            .status = 0,
            .findings = {},
            .packed = true,
        },
        MistakeCase{
            .name = "Cp1252SignWithoutACodePage437Form",
            .changes = {{"GAMES1.LST", kListingLine + " \x80\r\n"}},
            .options = "--encoding cp1252",
            .status = 1,
            .findings = {"cat/GAMES1.LST:1:71: error: U+20AC \"€\" has no code page 437 form"},
            .packed = false,
        },
        MistakeCase{
            .name = "ScreenOf25Lines",
            .changes = {{"MainScrn.Dat", CrLf(Lines(25, "x"))}},
            .status = 0,
            .findings =
                {"cat/MainScrn.Dat:25:1: warning: screen of 25 lines; the program shows the "
                 "first 24"},
            .packed = true,
        },
        MistakeCase{
            .name = "ScreenLineOf83",
            .changes = {{"MainScrn.Dat", Lf({"top", std::string(83, 'x'), "next"})}},
            .status = 0,
            .findings =
                {"cat/MainScrn.Dat:2:81: warning: line of 83 characters; a screen row holds "
                 "80, so the rest goes on in the next row"},
            .packed = true,
        },
        MistakeCase{
            .name = "TooLargeListing",
            .changes = {{"GAMES1.LST", std::string(1100000, 'x')}},
            .status = 1,
            .findings =
                {"cat/GAMES1.LST: error: too large (1100000 bytes; a catalogue text holds at "
                 "most 1048576)"},
            .packed = false,
        },
        MistakeCase{
            .name = "TooLargeFileNoMenuReaches",
            .changes = {{"BIG.TXT", std::string(5000000, 'x')}},
            .status = 0,
            .findings = {"cat/BIG.TXT: warning: no menu reaches this file; it is not packed"},
            .packed = true,
        },
        MistakeCase{
            .name = "UnreadableListing",
            .changes = {{"GAMES1.LST", "-"}},
            .arrange = [] { Link("NOWHERE.LST", "cat/GAMES1.LST"); },
            .status = 1,
            .findings = {"cat/GAMES1.LST: error: cannot be read: No such file or directory"},
            .packed = false,
        },
        MistakeCase{
            .name = "MissingListing",
            .changes = {{"GAMES1.LST", "-"}},
            .status = 1,
            .findings = {"cat/GAMES.MNU:2:27: error: names GAMES1.LST, which is missing"},
            .packed = false,
        },
        MistakeCase{
            .name = "CodePage437ByteInAMissingName",
            .changes = {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST"),
                                            Item("Etudes", "\x90TUDES.LST"), "Return"})}},
            .options = "--encoding cp437",
            .status = 1,
            .findings = {"cat/GAMES.MNU:3:27: error: names ÉTUDES.LST, which is missing"},
            .packed = false,
        },
        // A name that is not UTF-8 is printed with its bytes as codes.
        MistakeCase{
            .name = "FileNameNotUtf8",
            .changes = {{"NOTE\xE9.TXT", "notes"}},
            .status = 0,
            .findings = {"cat/NOTE\\xE9.TXT: warning: no menu reaches this file; it is not packed"},
            .packed = true,
        },
        MistakeCase{
            .name = "SubFolder",
            .changes = {},
            .arrange = [] { std::filesystem::create_directory("cat/EXTRAS"); },
            .status = 0,
            .findings = {"cat/EXTRAS: warning: a folder; nothing in it is packed"},
            .packed = true,
        },
        MistakeCase{
            .name = "LinkOutsideTheFolder",
            .changes = {{"LETHEAD.DAT", "-"}},
            .arrange =
                [] {
                  // Written beside "cat", not in it, so that the link leads out of the catalogue
                  // folder. The change "-" keeps the good catalogue's own letterhead out of the
                  // way.
                  testing_support::WriteFile("LETHEAD.DAT", "Our address\r\n");
                  // The finding quotes the target as it is stored in the link, so the text given
                  // here and the text in the expected warning must agree.
                  Link("../LETHEAD.DAT", "cat/LETHEAD.DAT");
                },
            .status = 0,
            .findings = {"cat/LETHEAD.DAT: warning: a link to ../LETHEAD.DAT, outside the folder; "
                         "the file it reaches is packed"},
            .packed = true,
        },
        MistakeCase{
            .name = "LinkInsideTheFolder",
            .changes = {{"Index.Dat", "-"}},
            .arrange = [] { Link("GAMES1.LST", "cat/Index.Dat"); },
            .status = 0,
            .findings = {},
            .packed = true,
        },
        MistakeCase{
            .name = "CharacterWithoutAForm",
            .changes = {{"GAMES1.LST", Lf({"PACMAN    5 €"})}},
            .status = 1,
            .findings = {"cat/GAMES1.LST:1:13: error: U+20AC \"€\" has no code page 437 form",
                         ShortLinesWarning("cat/GAMES1.LST", 1, 13)},
            .packed = false,
        },
        MistakeCase{
            .name = "TabInAListing",
            .changes = {{"GAMES1.LST", Lf({"PACMAN\tA maze game"})}},
            .status = 0,
            .findings = {"cat/GAMES1.LST:1:7: warning: a tab; it shows as one character, so the "
                         "columns after it do not line up (use blanks)",
                         ShortLinesWarning("cat/GAMES1.LST", 1, 18)},
            .packed = true,
        },
        MistakeCase{
            .name = "ItemNamesTheOrderFile",
            .changes = {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST"),
                                            Item("My order", "ORDER.DAT"), "Return"})}},
            .status = 1,
            .findings = {"cat/GAMES.MNU:3:27: error: names ORDER.DAT, the order file: the program "
                         "would show it and then delete it, and the order with it"},
            .packed = false,
        },
        MistakeCase{
            .name = "ItemNamesTheArchive",
            .changes = {{"MainMenu.Dat",
                         CrLf({"Main Menu", "Index of programs", Item("Games", "GAMES.MNU"),
                               Item("Everything", "catalog.vrx"), "Quit"})}},
            .status = 1,
            .findings =
                {"cat/MainMenu.Dat:4:27: error: names catalog.vrx, the catalogue's archive: "
                 "the program would delete it after showing it"},
            .packed = false,
        },
        MistakeCase{
            .name = "ItemNamesTheMainMenu",
            .changes = {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST"),
                                            Item("All menus", "MAINMENU.DAT"), "Return"})}},
            .status = 1,
            .findings =
                {"cat/GAMES.MNU:3:27: error: names MAINMENU.DAT, the main menu: the program "
                 "would delete it after showing it, and the main menu would be gone"},
            .packed = false,
        },
        MistakeCase{
            .name = "ItemNamesItsOwnMenu",
            .changes = {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST"),
                                            Item("This menu", "GAMES.MNU"), "Return"})}},
            .status = 1,
            .findings =
                {"cat/GAMES.MNU:3:27: error: names GAMES.MNU, this menu itself: the program "
                 "would delete it after showing it, and the menu would be gone"},
            .packed = false,
        },
        MistakeCase{
            .name = "MainMenuWithoutQuit",
            .changes = {{"MainMenu.Dat",
                         CrLf({"Main Menu", "Index of programs", Item("Games", "GAMES.MNU")})}},
            .status = 1,
            .findings = {"cat/MainMenu.Dat:1:1: error: no line begins with \"Quit\", so only "
                         "Ctrl+C ends the program"},
            .packed = false,
        },
        MistakeCase{
            .name = "EmptyMainMenu",
            .changes =
                {{"MainMenu.Dat", ""}, {"GAMES.MNU", "-"}, {"GAMES1.LST", "-"}, {"Index.Dat", "-"}},
            .status = 1,
            .findings = {"cat/MainMenu.Dat:1:1: error: the main menu has no items (line 1 is its "
                         "title), so nothing can be picked and only Ctrl+C ends the program"},
            .packed = false,
        },
        MistakeCase{
            .name = "NameAfterATab",
            .changes = {{"GAMES.MNU", CrLf({"Games", "Arcade games\tGAMES1.LST", "Return"})}},
            .status = 1,
            .findings = {"cat/GAMES.MNU:2:13: warning: a tab; it shows as one character, so the "
                         "columns after it do not line up (use blanks)",
                         "cat/GAMES.MNU:2:14: error: file name GAMES1.LST starts in column 14; a "
                         "file name must start in column 27"},
            .packed = false,
        },
        // The index is read only where the main menu offers it.
        MistakeCase{
            .name = "NoIndexWhereTheMainMenuHasNone",
            .changes = {{"MainMenu.Dat", CrLf({"Main Menu", Item("Games", "GAMES.MNU"), "Quit"})},
                        {"Index.Dat", "-"}},
            .status = 0,
            .findings = {},
            .packed = true,
        },
        MistakeCase{
            .name = "TitleOf28",
            .changes = {{"GAMES.MNU", CrLf({"Games of every kind, for all",
                                            Item("Arcade games", "GAMES1.LST"), "Return"})}},
            .status = 0,
            .findings = {"cat/GAMES.MNU:1:28: warning: title of 28 characters; only the first 27 "
                         "are shown"},
            .packed = true,
        },
        MistakeCase{
            .name = "LetterheadLineOf300",
            .changes = {{"LETHEAD.DAT", CrLf({"Our address", std::string(300, '-')})}},
            .status = 0,
            .findings =
                {"cat/LETHEAD.DAT:2:256: warning: line of 300 characters; the letter prints "
                 "its first 255"},
            .packed = true,
        },
        MistakeCase{
            .name = "EmptyListing",
            .changes = {{"GAMES1.LST", ""}},
            .status = 0,
            .findings = {"cat/GAMES1.LST: warning: an empty listing; the program shows one empty "
                         "line"},
            .packed = true,
        },
        MistakeCase{
            .name = "EscapeInAListing",
            .changes = {{"GAMES1.LST", CrLf({kListingLine, "\x1b" + kListingLine})}},
            .status = 0,
            .findings =
                {"cat/GAMES1.LST:2:1: warning: code 27 shows as ←; F3 puts it on the order, "
                 "and the letter sends it to the printer, where it is an escape, the start "
                 "of a printer command"},
            .packed = true,
        },
        // Of one cause in one file, 20 findings, then the count of the rest.
        MistakeCase{
            .name = "OneMistakeRepeated",
            .changes = {{"GAMES1.LST", CrLf(Lines(30, std::string(80, '=')))}},
            .status = 0,
            .findings =
                [] {
                  // The lambda is called on the spot, so the row holds a finished list of 21
                  // lines: 20 findings and the line that counts the rest.
                  std::vector<std::string> findings;
                  // The listing has 30 equal lines, each too long, and the first 20 are reported
                  // singly. The bound here, the 30 in the row and the 10 in the last line belong
                  // together: 30 - 20 = 10.
                  for (int line = 1; line <= 20; ++line) {
                    // Column 74 is the first character that is not shown, one past the 73 that
                    // are. The places reported for the other overlong lines follow the same
                    // pattern: 81 for a screen row of 80, 256 for a letter line of 255, 28 for a
                    // title of 27.
                    findings.push_back("cat/GAMES1.LST:" + std::to_string(line) +
                                       ":74: warning: line of 80 characters; only the first 73 "
                                       "are shown");
                  }
                  // This line names the file without a line or column, as it stands for many
                  // places. It carries the warning mark, so FindingsIn keeps it and the row has to
                  // expect it.
                  findings.push_back("cat/GAMES1.LST: warning: 10 more like the one before");
                  return findings;
                }(),
            .packed = true,
        },
        MistakeCase{
            .name = "NearMissItem",
            .changes = {{"MainMenu.Dat",
                         CrLf({"Main Menu", "Index of programs", Item("Games", "GAMES.MNU"),
                               "Print order form", "Quit"})}},
            .status = 0,
            .findings =
                {"cat/MainMenu.Dat:4:1: warning: \"Print order form\" is not the item \"Print "
                 "Order Form\", which must stand exactly so on its line, with nothing after "
                 "it"},
            .packed = true,
        }),
    testing_support::CaseName());

// A fixture without a parameter, for runs that do not fit the table: they look into the archive,
// compare other lines than the findings, or change the rights of the folder.
class ForceTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

// --force packs past the errors and says so, naming each file it could not store.
TEST_F(ForceTest, SaysWhatItPackedAndWhatItCouldNotStore) {
  // Kept in a variable, not built within the call, because the bytes written here are compared
  // with the archive's at the end of the test.
  std::map<std::string, std::string> files = GoodCatalogue();
  // 51424 bytes above the limit of 1048576. In the table the same listing stops the packing; here
  // it must be left out while the rest is packed.
  files["GAMES1.LST"] = std::string(1100000, 'x');
  // The map compares its keys by exact letters, so this is added beside Index.Dat and does not
  // replace it. The folder must lie on a file system that keeps the two names apart.
  files["INDEX.DAT"] = CrLf({"a stray copy"});
  testing_support::WriteFolder("cat", files);
  const testing_support::CommandResult forced =
      RunCommand(Packer("--force CATALOG.VRX cat 2>&1 >/dev/null"));
  // Forcing changes what is written, not the verdict: the errors remain errors, and a script that
  // tests the exit status still sees a failure.
  EXPECT_EQ(forced.status, 1);
  // Only the end of the output is fixed here. The findings printed before it are the table's
  // business, so a change to their wording does not touch this test. The two files named are the
  // two errors counted in the last line.
  EXPECT_TRUE(forced.output.ends_with(
      "catalog-pack: cat/Index.Dat: not packed: the same name as INDEX.DAT in other letter case\n"
      "catalog-pack: cat/GAMES1.LST: not packed: too large (1100000 bytes; a catalogue text "
      "holds at most 1048576)\n"
      "catalog-pack: packed despite 2 errors (--force): 6 files into CATALOG.VRX\n"))
      << forced.output;
  const std::map<std::string, std::string> members = MembersOf("CATALOG.VRX");
  // The same 6 as in the packer's last line, counted here from the archive itself, so a summary
  // that disagrees with what was stored is noticed.
  EXPECT_EQ(members.size(), 6u);
  // With the size of 6, the two zero counts show that the files reported as not packed are really
  // absent, not stored cut short or empty.
  EXPECT_EQ(members.count("GAMES1.LST"), 0u);
  EXPECT_EQ(members.count("Index.Dat"), 0u);
  // Of the two spellings, the stray INDEX.DAT is the one kept, with its own bytes and not those of
  // Index.Dat. at() throws when the member is missing, which fails the test instead of comparing
  // with an empty string.
  EXPECT_EQ(members.at("INDEX.DAT"), files["INDEX.DAT"]);
}

// A folder that cannot be read is one finding with the system's reason, not a file missing for
// each fixed name. The packer runs as an ordinary user, for whom the folder's mode holds.
TEST_F(ForceTest, AnUnreadableFolderIsOneFindingWithTheReason) {
  // Has to come before the rights are taken away, as nothing could be created in "cat" afterwards
  // by an ordinary user.
  testing_support::WriteFolder("cat", GoodCatalogue());
  // The packer may run as another user, who must be able to pass through the current folder to
  // reach "cat". Without this, a folder private to its owner would already refuse at this step,
  // and the test would not show what the mode of "cat" does.
  std::filesystem::permissions(".", std::filesystem::perms::all);
  // Takes reading, writing and searching from the owner as well, so the refusal also holds when
  // the tests are run by the ordinary user who made the folder.
  std::filesystem::permissions("cat", std::filesystem::perms::none);
  // Root is not held back by mode bits and would read the folder all the same, so under root the
  // command is run with user and group id 65534 and no supplementary groups. For other users the
  // prefix is empty. Its last blank separates it from the command that follows.
  const std::string as_user =
      geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  // --check takes the folder alone, with no archive name. setpriv replaces itself with the program
  // it starts, so the status returned is the packer's own with or without the prefix.
  const testing_support::CommandResult checked =
      RunCommand(as_user + Packer("--check cat 2>&1 >/dev/null"));
  // Given back before the checks, whatever they will find: with no rights on "cat", an ordinary
  // user could neither list its files nor remove them when clearing up.
  std::filesystem::permissions("cat", std::filesystem::perms::owner_all);
  EXPECT_EQ(checked.status, 1);
  // The whole output is compared, not just its findings, so an added "missing" error for a fixed
  // name such as MainMenu.Dat would fail here. The counts agree with this: no file was checked,
  // and the folder itself is the 1 error.
  EXPECT_EQ(checked.output,
            "cat: error: cannot read the folder: Permission denied\n"
            "cat: followed nothing\n"
            "cat: 0 files checked, 0 not reached; 1 error, 0 warnings\n");
}

}  // namespace

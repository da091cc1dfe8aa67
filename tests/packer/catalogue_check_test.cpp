// catalog-pack's check: each finding with its file, line and column, the exit status and the
// summary, on folders of sources (UTF-8 or code page 437, any line ends) and on archives, whose
// members are read by the program's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
using testing_support::Packer;
using testing_support::RunCommand;
using testing_support::ShortLinesWarning;

// One run of the checker as the tests compare it. With fewer than two lines of output, all of them
// stay in findings and summary stays empty, so a run that broke off early still shows what it
// printed when a test fails.
struct CheckOutput {
  // Minus 1 stands until RunCheck stores the real status; the tests expect 0 or 1, so a value
  // never filled in cannot pass for either.
  int status = -1;
  std::vector<std::string> findings;
  std::string summary;
};

// Runs `arguments` and splits standard error into the findings and the last two lines (what was
// followed, and the summary).
CheckOutput RunCheck(const std::string& arguments) {
  // The order of the redirections matters: standard error is first pointed at the stream
  // RunCommand captures, and only then is standard output thrown away. The other way round both
  // would go to /dev/null and there would be nothing to split.
  const testing_support::CommandResult result = RunCommand(Packer(arguments + " 2>&1 >/dev/null"));
  CheckOutput output;
  output.status = result.status;
  std::istringstream lines(result.output);
  // A line end at the very end of the output adds no empty entry, because getline fails once
  // nothing is left to read. The last two entries are therefore really the last two lines printed.
  for (std::string line; std::getline(lines, line);) output.findings.push_back(line);
  // A run without findings still prints two lines, so findings ends up empty and can be compared
  // with an empty list. Shorter output is left as it is, which also keeps the subtraction below
  // from wrapping round under zero.
  if (output.findings.size() >= 2) {
    output.summary = output.findings.back();
    // The summary must be copied before this, since the resize drops it together with the line
    // before it. Five lines of output leave three findings.
    output.findings.resize(output.findings.size() - 2);
  }
  return output;
}

// "N errors, M warnings" for the findings expected.
std::string Counts(const std::vector<std::string>& findings) {
  // A finding counts as an error when it holds ": error: ", which matches both forms,
  // "cat/GAMES.MNU:2:27: error: names ..." and "cat: error: Index.Dat is missing". Whatever does
  // not match is counted as a warning, so an expected string with a mistyped label would shift the
  // counts.
  const auto errors = std::count_if(findings.begin(), findings.end(), [](const auto& f) {
    return f.find(": error: ") != std::string::npos;
  });
  // count_if returns a signed number, so the size is cast to a signed type before the two are
  // subtracted.
  const auto warnings = static_cast<std::ptrdiff_t>(findings.size()) - errors;
  // Only exactly 1 takes the singular. One error and no warning gives "1 error, 0 warnings", and
  // an empty list gives "0 errors, 0 warnings"; the checker's summary has to use the same wording,
  // as it is compared as text.
  return std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
         std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
}

// One row of the table below. The name becomes part of the test's name, so it must be unique in
// the table and hold only letters, digits and underscores, as GoogleTest requires.
struct CheckCase {
  const char* name;
  // Files changed from the good catalogue; the content "-" removes the file.
  std::vector<std::pair<std::string, std::string>> changes;
  // The complete list in the order printed, not a selection: the test compares the whole vector,
  // so a side effect of the change, such as a file that is no longer reached, has to be listed
  // too.
  std::vector<std::string> findings;
};

// Runs each row as a test of its own with a new fixture object, so the folder "cat" that one case
// writes is not shared through the fixture with the next.
class CheckTest : public ::testing::TestWithParam<CheckCase> {
 protected:
  // No test calls this member; it works through its construction before the test body and its
  // destruction after it. The tests name their files by relative paths such as "cat".
  testing_support::TempFolder folder_;
};

// Starts from the good catalogue, applies the row's changes, checks the folder and compares
// findings, status and counts. The expected status and counts are worked out from the expected
// findings, so a row cannot contradict itself.
TEST_P(CheckTest, ReportsTheFindingWithFileLineAndColumn) {
  const CheckCase& c = GetParam();
  testing_support::WriteFolder("cat", GoodCatalogueWith(c.changes));
  const CheckOutput checked = RunCheck("--check cat");
  // Compares the whole list, so an extra, missing or reordered finding fails the case. Rows with
  // an empty list show that the input right at a limit is accepted in silence.
  EXPECT_EQ(checked.findings, c.findings);
  // Warnings alone leave the status at 0; one error makes it 1. For a single missing file Counts
  // gives "1 error, 0 warnings", so 1 is expected.
  EXPECT_EQ(checked.status, Counts(c.findings).starts_with("0 errors") ? 0 : 1);
  // Only the end of the summary is compared, so the rows need not state how many files were
  // checked. The folder tests further down compare the full line.
  EXPECT_TRUE(checked.summary.ends_with(Counts(c.findings))) << checked.summary;
}

// These three strings are shared by the rows whose change cuts a file off. When the main menu no
// longer leads to GAMES.MNU, GAMES1.LST is unreached as well, because only that menu names it.
const std::string kGamesNotReached =
    "cat/GAMES.MNU: warning: no menu reaches this file; it is not packed";
const std::string kListingNotReached =
    "cat/GAMES1.LST: warning: no menu reaches this file; it is not packed";
// Expected wherever a row replaces the main menu with one that has no "Index of programs" line,
// since that line is what leads to Index.Dat.
const std::string kIndexNotReached =
    "cat/Index.Dat: warning: no menu reaches this file; it is not packed";

// A main menu with `line` added before "Quit".
std::string MainMenuWith(const std::string& line) {
  return CrLf({"Main Menu", "Index of programs", Item("Games", "GAMES.MNU"), line, "Quit"});
}

// A category menu with `line` added before "Return".
std::string GamesMenuWith(const std::string& line) {
  return CrLf({"Games", Item("Arcade games", "GAMES1.LST"), line, "Return"});
}

// Item sets the file name in column 27, and 12 characters from there end in column 38. The numbers
// follow from this: text after character 26 is an item of 26 + 10 characters and CR LF, so 38
// bytes; a blank before GAMES9.LST makes 26 + 11 = 37 characters. Limits are tested in pairs, the
// last accepted value and the next one: 73 and 74 for a listing line, 26 and 27 for an item, 80
// and 81 for a screen line, 24 and 25 for a screen, 885 and 886 for a listing.
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckTest,
    ::testing::Values(
        CheckCase{"Good", {}, {}},
        CheckCase{"GoodInUtf8WithLf",
                  {{"MainMenu.Dat", Lf({"══ Main Menu ══", "Index of programs",
                                        Item("Games", "GAMES.MNU"), "Quit"})},
                   {"GAMES.MNU", Lf({"Games", Item("Arcade games", "GAMES1.LST"), "Return"})}},
                  {}},
        CheckCase{"NamesInAnyCase",
                  {{"MainMenu.Dat", CrLf({"Main Menu", Item("Games", "games.mnu"), "Quit"})}},
                  {kIndexNotReached}},
        CheckCase{"MissingCategoryMenu",
                  {{"MainMenu.Dat", CrLf({"Main Menu", "Index of programs",
                                          Item("Games", "GAMES9.MNU"), "Quit"})}},
                  {"cat/MainMenu.Dat:3:27: error: names GAMES9.MNU, which is missing",
                   kGamesNotReached, kListingNotReached}},
        CheckCase{"MissingListing",
                  {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES9.LST   "), "Return"})}},
                  {"cat/GAMES.MNU:2:27: error: names GAMES9.LST, which is missing",
                   kListingNotReached}},
        CheckCase{"CrAloneEndsALine",
                  {{"GAMES.MNU", "Games\r" + Item("Arcade games", "GAMES1.LST") + "\r" +
                                     Item("Puzzles", "PUZZLE.LST") + "\rReturn\r"}},
                  {"cat/GAMES.MNU:3:27: error: names PUZZLE.LST, which is missing"}},
        CheckCase{"LfEndsALineInASource",
                  {{"GAMES1.LST", "PACMAN\nA maze game\r\nTETRIS\r\n"},
                   {"Index.Dat", std::string(40, 'a') + "\n" + std::string(40, 'b') + "\r\n"}},
                  {ShortLinesWarning("cat/Index.Dat", 1, 40),
                   ShortLinesWarning("cat/GAMES1.LST", 2, 11)}},
        CheckCase{"TextEndsAtByte26",
                  {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST"), "Return"}) +
                                     "\x1a" + CrLf({Item("Puzzles", "PUZZLE.LST")})}},
                  {"cat/GAMES.MNU:4:1: error: character 26 ends the text here, so the 38 bytes "
                   "after it would never be shown"}},
        // A blank in column 27 names nothing: the line is an item shown cut to 26 characters.
        CheckCase{"BlankInColumn27NamesNothing",
                  {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", " GAMES9.LST"), "Return"})}},
                  {"cat/GAMES.MNU:2:1: warning: item names no listing file in columns 27-38, so "
                   "picking it does nothing",
                   "cat/GAMES.MNU:2:27: warning: item of 37 characters; only the first 26 are "
                   "shown",
                   kListingNotReached}},
        CheckCase{"NoOpeningScreen", {{"OpenScrn.Dat", "-"}}, {"cat: error: OpenScrn.Dat is missing"}},
        CheckCase{"NoMainScreen", {{"MainScrn.Dat", "-"}}, {"cat: error: MainScrn.Dat is missing"}},
        CheckCase{"NoMainMenu",
                  {{"MainMenu.Dat", "-"}},
                  {"cat: error: MainMenu.Dat is missing", kGamesNotReached, kListingNotReached,
                   kIndexNotReached}},
        CheckCase{"NoIndex", {{"Index.Dat", "-"}}, {"cat: error: Index.Dat is missing"}},
        CheckCase{"NoLetterhead", {{"LETHEAD.DAT", "-"}}, {"cat: error: LETHEAD.DAT is missing"}},
        CheckCase{"NameOver12",
                  {{"LONGFILENAME.TXT", "x"}},
                  {"cat/LONGFILENAME.TXT: warning: no menu reaches this file (no menu can name "
                   "it: its name is longer than 12 characters); it is not packed"}},
        CheckCase{"BaseOver8",
                  {{"GAMES.MNU", GamesMenuWith(Item("Long", "ABCDEFGHI.TX"))},
                   {"ABCDEFGHI.TX", "x"}},
                  {"cat/ABCDEFGHI.TX: error: not an 8.3 file name",
                   ShortLinesWarning("cat/ABCDEFGHI.TX", 1, 1)}},
        CheckCase{"ExtensionOver3",
                  {{"GAMES.MNU", GamesMenuWith(Item("Long", "GAMES.LIST"))}, {"GAMES.LIST", "x"}},
                  {"cat/GAMES.LIST: error: not an 8.3 file name",
                   ShortLinesWarning("cat/GAMES.LIST", 1, 1)}},
        CheckCase{"TwoPoints",
                  {{"GAMES.MNU", GamesMenuWith(Item("Points", "A.B.C"))}, {"A.B.C", "x"}},
                  {"cat/A.B.C: error: not an 8.3 file name", ShortLinesWarning("cat/A.B.C", 1, 1)}},
        CheckCase{"ListingLine73", {{"Index.Dat", CrLf({"A", std::string(73, 'x')})}}, {}},
        CheckCase{"ListingLine74",
                  {{"Index.Dat", CrLf({"A", std::string(74, 'x')})}},
                  {"cat/Index.Dat:2:74: warning: line of 74 characters; only the first 73 are "
                   "shown"}},
        // Lengths count characters of the source: 73 box characters are 219 bytes of UTF-8.
        CheckCase{"ListingLine73InUtf8", {{"Index.Dat", Lf({"A", [] {
                                                          std::string line;
                                                          // The box character is several bytes long in UTF-8,
                                                          // so the line is built by appending a string;
                                                          // std::string(73, c) takes a single char and could
                                                          // not hold it.
                                                          for (int i = 0; i < 73; ++i) line += "═";
                                                          return line;
                                                        }()})}},
                  {}},
        CheckCase{"Listing885Lines",
                  {{"GAMES1.LST", CrLf(Lines(885, kListingLine))}},
                  {}},
        CheckCase{"Listing886Lines",
                  {{"GAMES1.LST", CrLf(Lines(886, kListingLine))}},
                  {"cat/GAMES1.LST:886:1: warning: listing of 886 lines; only the first 885 are "
                   "read"}},
        CheckCase{"Item26",
                  {{"MainMenu.Dat",
                    CrLf({"Main Menu", Item("Games", "GAMES.MNU"), "Quit" + std::string(22, '!')})}},
                  {kIndexNotReached}},
        CheckCase{"Item27",
                  {{"MainMenu.Dat",
                    CrLf({"Main Menu", Item("Games", "GAMES.MNU"), "Quit" + std::string(23, '!')})}},
                  {"cat/MainMenu.Dat:3:27: warning: item of 27 characters; only the first 26 are "
                   "shown",
                   kIndexNotReached}},
        CheckCase{"TrailingBlanksAreNotShown",
                  {{"MainMenu.Dat",
                    CrLf({"Main Menu", Item("Games", "GAMES.MNU"), "Quit" + std::string(40, ' ')})}},
                  {kIndexNotReached}},
        CheckCase{"LongReturnLine",
                  {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST"),
                                       "Return to the main menu now"})}},
                  {"cat/GAMES.MNU:3:27: warning: item of 27 characters; only the first 26 are "
                   "shown"}},
        CheckCase{"FixedItemWithTrailingBlank",
                  {{"MainMenu.Dat", MainMenuWith("Start a New Order ")}},
                  {"cat/MainMenu.Dat:4:1: warning: \"Start a New Order \" is not the item \"Start "
                   "a New Order\", which must stand exactly so on its line, with nothing after "
                   "it"}},
        CheckCase{"FixedItemInOtherCase",
                  {{"MainMenu.Dat", MainMenuWith("Print order form")}},
                  {"cat/MainMenu.Dat:4:1: warning: \"Print order form\" is not the item \"Print "
                   "Order Form\", which must stand exactly so on its line, with nothing after "
                   "it"}},
        CheckCase{"QuitInSmallLetters",
                  {{"MainMenu.Dat", MainMenuWith("quit the catalogue")}},
                  {"cat/MainMenu.Dat:4:1: warning: a line that ends the program must begin with "
                   "\"Quit\""}},
        CheckCase{"ReturnInSmallLetters",
                  {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST"),
                                       "return to main menu"})}},
                  {"cat/GAMES.MNU:3:1: warning: a line that goes back to the main menu must "
                   "begin with \"Return\"",
                   "cat/GAMES.MNU:1:1: warning: no line begins with \"Return\", so only Esc "
                   "leaves this menu"}},
        CheckCase{"NoReturnLine",
                  {{"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST")})}},
                  {"cat/GAMES.MNU:1:1: warning: no line begins with \"Return\", so only Esc "
                   "leaves this menu"}},
        CheckCase{"NameStartsInColumn26",
                  {{"MainMenu.Dat", MainMenuWith(Item("More games", "").substr(0, 25) +
                                                 "GAMES.MNU")}},
                  {"cat/MainMenu.Dat:4:26: error: file name GAMES.MNU starts in column 26; a "
                   "file name must start in column 27"}},
        CheckCase{"NameOnAShortLine",
                  {{"GAMES.MNU", GamesMenuWith("Puzzles  GAMES1.LST")}},
                  {"cat/GAMES.MNU:3:10: error: file name GAMES1.LST starts in column 10; a file "
                   "name must start in column 27"}},
        CheckCase{"NameRunsPastColumn38",
                  {{"GAMES.MNU", GamesMenuWith(Item("Puzzles", "PUZZLEGAME.LST"))},
                   {"PUZZLEGAME.LST", "x"}},
                  {"cat/GAMES.MNU:3:27: error: file name PUZZLEGAME.LST runs past column 38; the "
                   "program reads the 12 characters PUZZLEGAME.L",
                   "cat/PUZZLEGAME.LST: error: not an 8.3 file name",
                   ShortLinesWarning("cat/PUZZLEGAME.LST", 1, 1)}},
        CheckCase{"TabInAMenu",
                  {{"GAMES.MNU", GamesMenuWith("Puzzles\tPUZZLE.LST")}},
                  {"cat/GAMES.MNU:3:8: warning: a tab; it shows as one character, so the columns "
                   "after it do not line up (use blanks)",
                   "cat/GAMES.MNU:3:1: warning: item names no listing file in columns 27-38, so "
                   "picking it does nothing"}},
        CheckCase{"TabInAListing",
                  {{"GAMES1.LST", Lf({"PACMAN", "TETRIS\tA block game"})}},
                  {"cat/GAMES1.LST:2:7: warning: a tab; it shows as one character, so the "
                   "columns after it do not line up (use blanks)",
                   ShortLinesWarning("cat/GAMES1.LST", 2, 19)}},
        CheckCase{"Screen24Lines", {{"MainScrn.Dat", CrLf(Lines(24, "x"))}}, {}},
        CheckCase{"Screen25Lines",
                  {{"MainScrn.Dat", CrLf(Lines(25, "x"))}},
                  {"cat/MainScrn.Dat:25:1: warning: screen of 25 lines; the program shows the "
                   "first 24"}},
        CheckCase{"OpeningScreenWithBlankLine24",
                  {{"OpenScrn.Dat", Lf([] {
                      std::vector<std::string> lines = Lines(23, "x");
                      lines.push_back("   ");
                      return lines;
                    }())}},
                  {}},
        CheckCase{"OpeningScreenLine24UnderTheBanner",
                  {{"OpenScrn.Dat", CrLf(Lines(24, "x"))}},
                  {"cat/OpenScrn.Dat:24:1: warning: the opening screen's banner covers line 24"}},
        CheckCase{"ScreenLine80", {{"MainScrn.Dat", Lf({std::string(80, 'x')})}}, {}},
        CheckCase{"ScreenLine81",
                  {{"MainScrn.Dat", Lf({"top", std::string(81, 'x')})}},
                  {"cat/MainScrn.Dat:2:81: warning: line of 81 characters; a screen row holds 80, "
                   "so the rest goes on in the next row"}},
        CheckCase{"CharacterWithoutAForm",
                  {{"MainMenu.Dat", MainMenuWith("Prices in €")}},
                  {"cat/MainMenu.Dat:4:11: error: U+20AC \"€\" has no code page 437 form",
                   "cat/MainMenu.Dat:4:1: warning: category line names no menu file in columns "
                   "27-38"}},
        CheckCase{"FileNoMenuReaches", {{"NOTES.TXT", "notes"}},
                  {"cat/NOTES.TXT: warning: no menu reaches this file; it is not packed"}},
        CheckCase{"EditorLeftoversAreNeverPacked",
                  {{"MainMenu.Dat~", "x"}, {".MainMenu.Dat.swp", "x"}, {"OLD.BAK", "x"}},
                  {}},
        // The menu's records take the heap when it is opened: 1,500 lines cannot be held.
        CheckCase{"MenuOf1500Lines",
                  {{"GAMES.MNU", [] {
                      std::vector<std::string> lines = {"Games", Item("Arcade games", "GAMES1.LST")};
                      while (lines.size() < 1500) lines.push_back("Return");
                      return CrLf(lines);
                    }()}},
                  {"cat/GAMES.MNU:1341:1: error: menu of 1,500 lines; the program's heap of "
                   "150,000 bytes holds the items of at most 1,340 lines, and opening this menu "
                   "would end the program"}},
        CheckCase{"MenuOf1340Lines",
                  {{"GAMES.MNU", [] {
                      // The same menu at the limit: 1,340 lines in all, title and item included,
                      // must pass without a finding.
                      std::vector<std::string> lines = {"Games", Item("Arcade games", "GAMES1.LST")};
                      while (lines.size() < 1340) lines.push_back("Return");
                      return CrLf(lines);
                    }()}},
                  {}}),
    testing_support::CaseName());

class CheckCommandTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

// The catalogue in a folder with one of each mistake: every finding comes once, in the order the
// files are followed, and the summary counts them.
TEST_F(CheckCommandTest, AFolderWithOneOfEachMistake) {
  std::map<std::string, std::string> files = GoodCatalogue();
  std::vector<std::string> opening = Lines(23, "x");
  opening.insert(opening.end(), {"", "a 25th line"});
  files["OpenScrn.Dat"] = Lf(opening);
  files["MainScrn.Dat"] = Lf({"╔══╗", std::string(83, '=')});
  files["MainMenu.Dat"] =
      Lf({"Main Menu — all", "Index of programs", Item("Games", "GAMES.MNU"), "Start a New Order ",
          "Print order form", Item("Tools", "TOOLS.MNU"), "Utilities  UTILITY.MNU", "Quit"});
  files["GAMES.MNU"] =
      Lf({"Games", Item("Arcade games", "GAMES1.LST"), Item("Puzzles", "PUZZLEGAME.LST"),
          "Cards\tCARDS.LST", Item("Demos", "DEMOS.LST"), Item("Big ones", "BIG.LST"),
          Item("Shared", "SHARED.LST")});
  // Byte 0x90 is not UTF-8, so the whole file is read as code page 437, where it is É. The name is
  // then looked up and reported as ÉTUDES.LST. The escape ends after 90 because T is not a
  // hexadecimal digit.
  files["UTILITY.MNU"] = "Utilities\r\nreturn to main menu\r\n" + Item("Utils", "UTILS.LST") +
                         "\r\n" + Item("Etudes", "\x90TUDES.LST") + "\r\n";
  // Byte 0xE8 is Φ in code page 437 and è in Latin-1, and the warning shows both readings. It
  // stands in column 20, after 19 characters. The line has 26 characters, the number the
  // short-line warning expects.
  files["GAMES1.LST"] = "PACMAN    Un jeu tr\xE8s bien\r\n";
  // A second key in the map, since its comparison minds letter case. The file system under the
  // test must do so too, or this file would overwrite GAMES1.LST and the clash would not arise.
  files["games1.lst"] = "a stray copy\n";
  // The length is given because the text holds zero bytes, at the first of which a plain literal
  // would end; the 12 counts each of them. The literal is split after \x7f because E is a
  // hexadecimal digit and would otherwise be taken into the escape. One finding is expected, for
  // byte 0, and none for the character 26 further on.
  files["DEMOS.LST"] = std::string(
      "\x7f"
      "ELF\x02\x01\x01\0\0\0\x1a\0",
      12);
  // Just over the limit of 1,048,576 bytes. OLD.ZIP below is larger still, but no menu reaches it,
  // so it gets the warning for that and no word about its size.
  files["BIG.LST"] = std::string(1100000, 'x');
  files["Index.Dat"] = Lf({"PACMAN    A maze game", std::string(75, '-')});
  files["LETHEAD.DAT"] =
      "Our address\r\n\x1a"
      "old address\r\n";
  // An editor's leftover, expected to be passed over in silence: it has no finding and is not
  // among the files not reached in the summary.
  files["GAMES1.LST~"] = "left by an editor";
  files["NOTES.TXT"] = "notes";
  files["OLD.ZIP"] = std::string(5000000, 'z');
  testing_support::WriteFolder("cat", files);
  // WriteFolder must have made "cat" before this, as create_directory makes only the last part of
  // a path and fails when the parent is not there.
  std::filesystem::create_directory("cat/EXTRAS");
  // A link may point at nothing, so this succeeds, and UTILS.LST is listed in the folder but
  // cannot be opened. The finding is therefore "cannot be read" with the system's own words, not
  // "is missing".
  std::filesystem::create_symlink("NOWHERE.LST", "cat/UTILS.LST");
  testing_support::WriteFile("SHARED.LST", "shared listing\n");
  // The target of a link is taken from the folder the link is in, so "../" leads from "cat" to the
  // file written beside it. The link is followed: the expected list has a warning for the link and
  // another for the 14 characters of its text.
  std::filesystem::create_symlink("../SHARED.LST", "cat/SHARED.LST");
  // Given with a slash at the end: the findings must still say "cat/GAMES.MNU" with a single
  // slash, while the summary repeats the argument as it was typed.
  const CheckOutput checked = RunCheck("--check cat/");
  const std::vector<std::string> expected = {
      "cat/games1.lst: error: the same name as GAMES1.LST in other letter case; the program "
      "matches names without regard to case, so only GAMES1.LST can be read",
      "cat/OpenScrn.Dat:25:1: warning: screen of 25 lines; the program shows the first 24",
      "cat/MainScrn.Dat:2:81: warning: line of 83 characters; a screen row holds 80, so the rest "
      "goes on in the next row",
      "cat/MainMenu.Dat:1:11: error: U+2014 \"—\" has no code page 437 form",
      "cat/MainMenu.Dat:4:1: warning: \"Start a New Order \" is not the item \"Start a New "
      "Order\", which must stand exactly so on its line, with nothing after it",
      "cat/MainMenu.Dat:5:1: warning: \"Print order form\" is not the item \"Print Order Form\", "
      "which must stand exactly so on its line, with nothing after it",
      "cat/MainMenu.Dat:6:27: error: names TOOLS.MNU, which is missing",
      "cat/MainMenu.Dat:7:12: error: file name UTILITY.MNU starts in column 12; a file name must "
      "start in column 27",
      "cat/GAMES.MNU:4:6: warning: a tab; it shows as one character, so the columns after it do "
      "not line up (use blanks)",
      "cat/GAMES.MNU:3:27: error: file name PUZZLEGAME.LST runs past column 38; the program reads "
      "the 12 characters PUZZLEGAME.L",
      "cat/GAMES.MNU:4:1: warning: item names no listing file in columns 27-38, so picking it "
      "does nothing",
      "cat/GAMES.MNU:1:1: warning: no line begins with \"Return\", so only Esc leaves this menu",
      "cat/UTILITY.MNU:4:27: warning: not UTF-8, so read as code page 437, which shows "
      "\"ÉTUDES.LST\" here (Latin-1 or cp1252 would show \"?TUDES.LST\"); say --encoding cp437, "
      "latin1 or cp1252",
      "cat/UTILITY.MNU:2:1: warning: a line that goes back to the main menu must begin with "
      "\"Return\"",
      "cat/UTILITY.MNU:4:27: error: names ÉTUDES.LST, which is missing",
      "cat/UTILITY.MNU:1:1: warning: no line begins with \"Return\", so only Esc leaves this menu",
      "cat/Index.Dat:2:74: warning: line of 75 characters; only the first 73 are shown",
      "cat/GAMES1.LST:1:20: warning: not UTF-8, so read as code page 437, which shows \"trΦs\" "
      "here (Latin-1 or cp1252 would show \"très\"); say --encoding cp437, latin1 or cp1252",
      ShortLinesWarning("cat/GAMES1.LST", 1, 26),
      "cat/DEMOS.LST: error: not a text file (it holds byte 0)",
      "cat/BIG.LST: error: too large (1100000 bytes; a catalogue text holds at most 1048576)",
      "cat/SHARED.LST: warning: a link to ../SHARED.LST, outside the folder; the file it reaches "
      "is packed",
      ShortLinesWarning("cat/SHARED.LST", 1, 14),
      "cat/UTILS.LST: error: cannot be read: No such file or directory",
      "cat/LETHEAD.DAT:2:1: error: character 26 ends the text here, so the 13 bytes after it "
      "would never be shown",
      "cat/EXTRAS: warning: a folder; nothing in it is packed",
      "cat/NOTES.TXT: warning: no menu reaches this file; it is not packed",
      "cat/OLD.ZIP: warning: no menu reaches this file; it is not packed",
  };
  EXPECT_EQ(checked.findings, expected);
  EXPECT_EQ(checked.status, 1);
  // The 12 are the files followed, including DEMOS.LST, BIG.LST and UTILS.LST, which could not be
  // used. The 2 not reached are NOTES.TXT and OLD.ZIP; the folder EXTRAS and the second games1.lst
  // have findings but are in neither number.
  EXPECT_EQ(checked.summary, "cat/: 12 files checked, 2 not reached; 10 errors, 18 warnings");
}

// Members in an archive are read as the program reads them: a lone LF is part of its line, and a
// short screen line is not padded. A line that runs together with the next has the finding, not
// the line that completes their row.
TEST_F(CheckCommandTest, AnArchiveIsCheckedByTheProgramsRules) {
  std::map<std::string, std::string> files = GoodCatalogue();
  // In a folder this text is two lines. In a member the lone LF is the 41st character of a single
  // line of 40 + 1 + 40 = 81 characters, so it is reported at column 41 and the line again at
  // column 74.
  files["GAMES1.LST"] = std::string(40, 'a') + "\n" + std::string(40, 'b') + "\r\n";
  files["MainScrn.Dat"] = CrLf({std::string(40, 'a'), std::string(40, 'b'), std::string(80, 'c'),
                                std::string(79, 'x'), std::string(80, 'y'), "z"});
  files["OpenScrn.Dat"] = CrLf(Lines(26, std::string(80, '=')));
  files["NOTES.TXT"] = "notes";
  const testing_support::Members members(files.begin(), files.end());
  testing_support::WriteCatalogArchive(members);
  const CheckOutput checked = RunCheck("--check CATALOG.VRX");
  const std::vector<std::string> expected = {
      "CATALOG.VRX(OpenScrn.Dat):24:1: warning: the opening screen's banner covers line 24",
      "CATALOG.VRX(OpenScrn.Dat):25:1: warning: screen of 26 lines; the program shows the first "
      "24",
      "CATALOG.VRX(MainScrn.Dat):1:41: warning: line of 40 characters; the next line goes on in "
      "the same row",
      "CATALOG.VRX(MainScrn.Dat):4:80: warning: line of 79 characters; the next line goes on in "
      "the same row",
      "CATALOG.VRX(GAMES1.LST):1:41: warning: code 10 shows as ◙; F3 puts it on the order, and the "
      "letter sends it to the printer, where it is a line feed",
      "CATALOG.VRX(GAMES1.LST):1:74: warning: line of 81 characters; only the first 73 are shown",
      "CATALOG.VRX(NOTES.TXT): warning: no menu reaches this member",
  };
  EXPECT_EQ(checked.findings, expected);
  EXPECT_EQ(checked.status, 0);
  // The 7 are the members of the good catalogue. NOTES.TXT is counted only as not reached, and
  // seven warnings leave the status at 0.
  EXPECT_EQ(checked.summary, "CATALOG.VRX: 7 files checked, 1 not reached; 0 errors, 7 warnings");
}

// A row for the loop below, which runs inside one test. The name appears only in failure messages
// and so may hold blanks, unlike the names in CheckCase.
struct NeverShownCase {
  const char* name;
  std::string listing;  // the member's bytes
  std::string finding;
};

// A member whose text goes on after a character 26 is an error at the mark, wherever the mark
// stands: inside a line, after a line end, at the very start or after a lone CR.
TEST_F(CheckCommandTest, TextAfterACharacter26InAMemberIsAnErrorAtTheMark) {
  const std::vector<NeverShownCase> cases = {
      {"inside a line", "PACMAN    A maze game\r\nTET\x1aRIS\r\n",
       "CATALOG.VRX(GAMES1.LST):2:4: error: character 26 ends the text here, so the 5 bytes after "
       "it would never be shown"},
      {"after a line end", "PACMAN\r\n\x1aTETRIS\r\n",
       "CATALOG.VRX(GAMES1.LST):2:1: error: character 26 ends the text here, so the 8 bytes after "
       "it would never be shown"},
      {"at the start", "\x1aTETRIS",
       "CATALOG.VRX(GAMES1.LST):1:1: error: character 26 ends the text here, so the 6 bytes after "
       "it would never be shown"},
      {"after a lone CR", "AB\rCD\r\x1aX",
       "CATALOG.VRX(GAMES1.LST):3:1: error: character 26 ends the text here, so the 1 byte after "
       "it would never be shown"},
  };
  for (const NeverShownCase& c : cases) {
    // A new copy of the good catalogue for each case, so that one listing does not carry over into
    // the next archive.
    std::map<std::string, std::string> files = GoodCatalogue();
    files["GAMES1.LST"] = c.listing;
    testing_support::WriteCatalogArchive(testing_support::Members(files.begin(), files.end()));
    const CheckOutput checked = RunCheck("--check CATALOG.VRX");
    // Looks for the one finding instead of comparing the list, as the listings are short and other
    // findings about them are not the subject here. The full list is printed when it is not found.
    EXPECT_NE(std::find(checked.findings.begin(), checked.findings.end(), c.finding),
              checked.findings.end())
        << c.name << ": " << ::testing::PrintToString(checked.findings);
    EXPECT_EQ(checked.status, 1) << c.name;
  }
}

// Of two members whose names differ only in letter case the program reads the first: the second
// is an error, and the first is checked.
TEST_F(CheckCommandTest, MembersWhoseNamesDifferOnlyInLetterCase) {
  const std::map<std::string, std::string> files = GoodCatalogue();
  testing_support::Members members(files.begin(), files.end());
  // Added after the map has been copied so that it really is the second member. As a key in the
  // map it would sort before Index.Dat, since N comes before n. Its line of 80 characters is over
  // the 73 shown, so a warning about it would betray that the second member had been checked.
  members.push_back({"INDEX.DAT", CrLf({std::string(80, 'x')})});
  testing_support::WriteCatalogArchive(members);
  const CheckOutput checked = RunCheck("--check CATALOG.VRX");
  EXPECT_EQ(checked.findings,
            std::vector<std::string>{
                "CATALOG.VRX(INDEX.DAT): error: the same name as Index.Dat in other letter case; "
                "the program matches names without regard to case, so only Index.Dat can be "
                "read"});
  EXPECT_EQ(checked.status, 1);
  // The second member is an error but not one of the 7 files checked, nor is it counted as not
  // reached.
  EXPECT_EQ(checked.summary, "CATALOG.VRX: 7 files checked, 0 not reached; 1 error, 0 warnings");
}

TEST_F(CheckCommandTest, ADamagedMemberIsAnError) {
  testing_support::WriteFolder("cat", GoodCatalogue());
  // The archive comes from the program's own packing of the good folder, named before the folder
  // in the arguments. ASSERT stops the test here on failure, since everything after it needs the
  // file.
  ASSERT_EQ(RunCommand(Packer("CATALOG.VRX cat 2>/dev/null >/dev/null")).status, 0);
  // The untouched archive must pass first, so that the error expected later can only come from the
  // changed byte.
  EXPECT_EQ(RunCheck("--check CATALOG.VRX").status, 0);

  // LETHEAD.DAT is stored (its text is too short to pack): flip a byte of its text.
  std::string archive = testing_support::ReadFile("CATALOG.VRX");
  // The search works only because the text is stored as it is; in a packed member these words
  // would not be found. The assertion that follows keeps npos from being used as an index.
  const std::size_t text = archive.find("Our address");
  ASSERT_NE(text, std::string::npos);
  // Turns the O of "Our" into o. The length stays the same and the result is still plain text, so
  // the checksum is what can tell that the member was changed.
  archive[text] ^= 0x20;
  testing_support::WriteFile("CATALOG.VRX", archive);
  const CheckOutput checked = RunCheck("--check CATALOG.VRX");
  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(std::find(checked.findings.begin(), checked.findings.end(),
                      "CATALOG.VRX(LETHEAD.DAT): error: damaged in the archive (checksum)"),
            checked.findings.end());
}

// The encoding can be given for every file: code page 437 read as UTF-8 is an error where a
// byte is not UTF-8, and UTF-8 read as code page 437 makes its characters several each. Not
// given, it is said where a file is taken for code page 437.
TEST_F(CheckCommandTest, TheEncodingGivenHoldsForEveryFile) {
  std::map<std::string, std::string> files = GoodCatalogue();
  // 30 letters and 20 box characters are 50 characters in UTF-8, well within a row. Each box
  // character is three bytes, so read as code page 437 the same line has 30 + 60 = 90 characters
  // and runs past column 80.
  std::string screen_line(30, 'x');
  for (int i = 0; i < 20; ++i) screen_line += "═";
  files["MainScrn.Dat"] = Lf({screen_line});
  // In UTF-8, 0xC4 must be followed by a continuation byte, and the blank here is none, so the
  // file is not UTF-8. The byte stands in column 8. The line has 70 characters, under the 73
  // shown, so nothing else is reported for it.
  files["Index.Dat"] =
      CrLf({"PACMAN \xC4 A maze game with ghosts, power pills and four mazes     $5.00"});
  testing_support::WriteFolder("cat", files);
  // With no encoding given, each file is judged by itself: the screen is read as UTF-8 without a
  // word, and only the index is taken for code page 437, with the warning that says so.
  EXPECT_EQ(RunCheck("--check cat").findings,
            std::vector<std::string>{"cat/Index.Dat:1:8: warning: not UTF-8, so read as code page "
                                     "437, which shows \"─\" here (Latin-1 or cp1252 would show "
                                     "\"Ä\"); say --encoding cp437, latin1 or cp1252"});
  // With UTF-8 given there is no falling back, so the same byte in the same place is now an error.
  EXPECT_EQ(RunCheck("--encoding utf8 --check cat").findings,
            std::vector<std::string>{"cat/Index.Dat:1:8: error: byte 0xC4 is not UTF-8"});
  // Code page 437 has a character for 0xC4, and the encoding was stated, so the index has no
  // finding now and the screen has one. This call also tries the option written with "=" and
  // placed after --check.
  EXPECT_EQ(RunCheck("--check --encoding=cp437 cat").findings,
            std::vector<std::string>{"cat/MainScrn.Dat:1:81: warning: line of 90 characters; a "
                                     "screen row holds 80, so the rest goes on in the next row"});
}

TEST_F(CheckCommandTest, StrictMakesWarningsErrors) {
  std::map<std::string, std::string> files = GoodCatalogue();
  files["NOTES.TXT"] = "notes";
  testing_support::WriteFolder("cat", files);
  // The run without --strict shows that the same folder passes with its one warning, so the status
  // of 1 below is due to the option alone.
  EXPECT_EQ(RunCheck("--check cat").status, 0);
  const CheckOutput strict = RunCheck("--strict --check cat");
  EXPECT_EQ(strict.status, 1);
  // The label in the finding itself changes from "warning" to "error" while the rest of the text
  // stays, and the summary counts it as an error, so neither still speaks of a warning.
  EXPECT_EQ(strict.findings,
            std::vector<std::string>{
                "cat/NOTES.TXT: error: no menu reaches this file; it is not packed"});
  EXPECT_TRUE(strict.summary.ends_with("1 error, 0 warnings")) << strict.summary;
}

}  // namespace

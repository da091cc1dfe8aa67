// catalog-pack as an author uses it: the command-line conventions, packing stopped by the
// check's errors, a folder written in UTF-8 with LF that shows in the program exactly as
// designed, the way back with --unpack and --list, and code page 437 CR LF sources beside UTF-8
// ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pack/archive/archive_writer.h"
#include "pack/texts/catalogue_source.h"
#include "platform/base/crc16.h"
#include "platform/base/key_codes.h"
#include "platform/base/text.h"
#include "platform/screen/screen.h"
#include "support/packer_support.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using testing_support::CommandResult;
using testing_support::CrLf;
using testing_support::GoodCatalogue;
using testing_support::Item;
using testing_support::kListingLine;
using testing_support::Lf;
using testing_support::MembersOf;
using testing_support::Packer;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::WriteFile;
using testing_support::WriteFolder;

class PackCommandTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

TEST_F(PackCommandTest, HelpAndVersionGoToStandardOutput) {
  const CommandResult help = RunCommand(Packer("--help 2>&1"));
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("usage: catalog-pack ")) << help.output;
  EXPECT_EQ(RunCommand(Packer("--help 2>/dev/null")).output, help.output) << "all on stdout";
  const CommandResult version = RunCommand(Packer("--version 2>/dev/null"));
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.output.starts_with("catalog-pack ")) << version.output;
}

struct UsageCase {
  const char* name;
  const char* arguments;
  const char* error;
};

TEST_F(PackCommandTest, WrongUsageExitsWithTwoAndOneLine) {
  const std::vector<UsageCase> cases = {
      {"nothing", "", "wrong number of operands"},
      {"archive alone", "CATALOG.VRX", "wrong number of operands"},
      {"unknown option", "--bogus CATALOG.VRX cat", "unknown option --bogus"},
      {"check of nothing", "--check", "wrong number of operands"},
      {"check of two", "--check a b", "wrong number of operands"},
      {"list of nothing", "--list", "wrong number of operands"},
      {"unpack without folder", "--unpack CATALOG.VRX", "wrong number of operands"},
      {"two commands", "--check --list x", "only one of --check, --list and --unpack may be given"},
      {"unknown encoding", "--encoding ebcdic --check cat",
       "unknown encoding ebcdic (utf8, cp437, latin1 or cp1252)"},
      {"encoding without value", "--check cat --encoding",
       "--encoding needs utf8, cp437, latin1 or cp1252"},
      {"force on a check", "--force --check cat", "--force applies only to packing and --unpack"},
      {"force on a list", "--force --list x", "--force applies only to packing and --unpack"},
      {"strict on a list", "--strict --list x",
       "--strict and --encoding apply only to checking and packing"},
  };
  for (const UsageCase& c : cases) {
    const CommandResult result = RunCommand(Packer(std::string(c.arguments) + " 2>&1 >/dev/null"));
    EXPECT_EQ(result.status, 2) << c.name;
    EXPECT_EQ(result.output, "catalog-pack: " + std::string(c.error) +
                                 "\nTry 'catalog-pack --help' for more information.\n")
        << c.name;
  }
}

// Errors stop the packing and leave no archive; --force packs anyway and still reports them.
TEST_F(PackCommandTest, ErrorsStopPackingUnlessForced) {
  std::map<std::string, std::string> files = GoodCatalogue();
  files["GAMES.MNU"] =
      CrLf({"Games", Item("Arcade games", "GAMES1.LST"), Item("Puzzles", "PUZZLE.LST"), "Return"});
  WriteFolder("cat", files);
  const CommandResult stopped = RunCommand(Packer("CATALOG.VRX cat 2>&1"));
  EXPECT_EQ(stopped.status, 1);
  EXPECT_TRUE(stopped.output.ends_with(
      "catalog-pack: nothing packed: the check found errors (--force packs anyway)\n"))
      << stopped.output;
  EXPECT_FALSE(std::filesystem::exists("CATALOG.VRX"));

  EXPECT_EQ(RunCommand(Packer("--force CATALOG.VRX cat >/dev/null 2>&1")).status, 1);
  const std::map<std::string, std::string> members = MembersOf("CATALOG.VRX");
  EXPECT_EQ(members.size(), 7u);
  EXPECT_EQ(members.at("GAMES.MNU"), files["GAMES.MNU"]);
}

// Every member is stored in the catalogue's form whatever its source used.
TEST_F(PackCommandTest, MembersAreCodePage437WithCrLf) {
  std::map<std::string, std::string> files = GoodCatalogue();
  files["MainMenu.Dat"] =
      Lf({"╔ Main Menu ╗", "Index of programs", Item("Games", "GAMES.MNU"), "Quit"});
  files["GAMES.MNU"] = "Games\r" + Item("Arcade games", "GAMES1.LST") + "\rReturn";
  files["Index.Dat"] = "\xC9\xCD\xBB Caf\x82\r\n";
  WriteFolder("cat", files);
  ASSERT_EQ(RunCommand(Packer("CATALOG.VRX cat >/dev/null 2>&1")).status, 0);
  const std::map<std::string, std::string> members = MembersOf("CATALOG.VRX");
  EXPECT_EQ(members.at("MainMenu.Dat"),
            CrLf({"\xC9 Main Menu \xBB", "Index of programs", Item("Games", "GAMES.MNU"), "Quit"}));
  EXPECT_EQ(members.at("GAMES.MNU"), CrLf({"Games", Item("Arcade games", "GAMES1.LST"), "Return"}));
  EXPECT_EQ(members.at("Index.Dat"), files["Index.Dat"]);
  EXPECT_EQ(members.at("OpenScrn.Dat"), CrLf({"Welcome" + std::string(73, ' ')}));
}

// Trimmed screen lines in UTF-8 with LF: the program shows every line on its own row, box
// characters and all, as the author drew it.
TEST_F(PackCommandTest, AnAuthorsFolderShowsInTheProgramAsDesigned) {
  std::string top = "╔";
  for (int i = 0; i < 78; ++i) top += "═";
  // Lines an editor trimmed, an empty one, and one that fills its row.
  std::vector<std::string> opening = {top + "╗", "║  Lantern Lane: software by mail", "",
                                      "   ░▒▓█ the catalogue █▓▒░"};
  while (opening.size() < 23) opening.push_back("  row " + std::to_string(opening.size() + 1));
  std::vector<std::string> main_screen;
  for (int row = 1; row <= 24; ++row) {
    main_screen.push_back(std::string(40, ' ') + "main ► " + std::to_string(row));
  }
  std::map<std::string, std::string> files = GoodCatalogue();
  files["OpenScrn.Dat"] = Lf(opening);
  files["MainScrn.Dat"] = Lf(main_screen);
  files["MainMenu.Dat"] = Lf({"  MAIN MENU", "Quit"});
  files.erase("GAMES.MNU");
  files.erase("GAMES1.LST");
  files.erase("Index.Dat");
  WriteFolder("cat", files);
  const CommandResult packed = RunCommand(Packer("--strict CATALOG.VRX cat 2>&1"));
  ASSERT_EQ(packed.status, 0) << packed.output;

  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter();
  EXPECT_EQ(testing_support::RunWholeProgram(terminal), 0);
  ASSERT_GE(terminal.Waits().size(), 2u);
  const platform::VirtualScreen& shown = terminal.Waits()[0];
  for (std::size_t row = 1; row <= opening.size(); ++row) {
    const std::string& line = opening[row - 1];
    std::size_t characters = 0;
    for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_EQ(shown.RowText(static_cast<int>(row)), line + std::string(80 - characters, ' '))
        << "row " << row;
  }
  const platform::VirtualScreen& main_shown = terminal.Waits()[1];
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(
        main_shown.RowText(row, 41, 80),
        "main ► " + std::to_string(row) + std::string(40 - 7 - std::to_string(row).size(), ' '))
        << "row " << row;
  }
}

// An existing catalogue can be unpacked, edited and packed again: unpacking gives UTF-8 texts
// with LF and no screen padding, and packing them gives every member back byte for byte.
TEST_F(PackCommandTest, UnpackThenPackGivesTheSameMembers) {
  const std::string demo = testing_support::DemoArchive();
  const CommandResult unpacked = RunCommand(Packer("--unpack '" + demo + "' texts 2>&1"));
  ASSERT_EQ(unpacked.status, 0) << unpacked.output;
  EXPECT_TRUE(unpacked.output.ends_with("27 files unpacked into texts; 0 errors, 0 warnings\n"))
      << unpacked.output;
  const std::string screen = ReadFile("texts/MainScrn.Dat");
  EXPECT_EQ(screen.find('\r'), std::string::npos);
  EXPECT_NE(screen.find("╔"), std::string::npos) << "box characters in UTF-8";
  EXPECT_EQ(screen.find(" \n"), std::string::npos) << "screen padding dropped";
  const CommandResult packed = RunCommand(Packer("--strict AGAIN.VRX texts 2>&1"));
  ASSERT_EQ(packed.status, 0) << packed.output;
  EXPECT_EQ(MembersOf("AGAIN.VRX"), MembersOf(demo));
}

// The screens, the main menu and the index as the whole program draws them from an archive.
std::vector<std::vector<std::string>> ScreensShown(const std::string& archive) {
  const std::filesystem::path source = std::filesystem::absolute(archive);
  testing_support::TempFolder run;
  std::filesystem::copy_file(source, "CATALOG.VRX");
  // Past the opening screen, "Index of programs", Esc, then "Quit", the menu's last item.
  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter().Key(27).Extended(platform::kScanEnd).Enter();
  EXPECT_EQ(testing_support::RunWholeProgram(terminal), 0);
  std::vector<std::vector<std::string>> screens;
  for (const platform::VirtualScreen& shown : terminal.Waits()) {
    screens.emplace_back();
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      screens.back().push_back(shown.RowText(row));
    }
  }
  return screens;
}

// An existing catalogue in code page 437 with CR LF, packed by another archiver
// (tests/fixtures/jlha-oldmill.lzh): its opening screen has 26 lines, made for a display of 25
// rows, and its main screen two rows made of two lines of 40 characters that run together.
// Unpacked and packed again without --force, it shows the same screens; the members that change
// form are the main screen, written as its rows, and the opening screen, whose last line, never
// shown, is padded.
TEST_F(PackCommandTest, AnOldCatalogueUnpacksAndPacksAgainShowingTheSameScreens) {
  const std::string old_archive = std::string(FIXTURES_DIR) + "/jlha-oldmill.lzh";
  const CommandResult unpacked = RunCommand(Packer("--unpack '" + old_archive + "' texts 2>&1"));
  ASSERT_EQ(unpacked.status, 0) << unpacked.output;
  EXPECT_TRUE(unpacked.output.starts_with(
      "texts/MainScrn.Dat:2:1: warning: packing this file again gives another member: lines 2 "
      "and 3 share row 2 of the screen; the text holds the screen's rows, one a line, which show "
      "the same\n"
      "texts/OpenScrn.Dat:26:1: warning: packing this file again gives another member: a screen "
      "line of 27 characters, which packing pads to 80\n"))
      << unpacked.output;
  const CommandResult packed = RunCommand(Packer("CATALOG.VRX texts 2>&1 >/dev/null"));
  ASSERT_EQ(packed.status, 0) << packed.output;

  const std::vector<std::vector<std::string>> before = ScreensShown(old_archive);
  const std::vector<std::vector<std::string>> after = ScreensShown("CATALOG.VRX");
  ASSERT_EQ(before.size(), 5u) << "opening screen, main menu, index, main menu twice";
  EXPECT_EQ(after, before);
  // The two rows made of two lines each, beside the main menu, and the accents of code page 437.
  EXPECT_TRUE(before[1][1].ends_with("RY                            catalogue of disks  ║"))
      << before[1][1];
  EXPECT_TRUE(before[1][2].ends_with("─────── ║")) << before[1][2];
  EXPECT_EQ(before[0][10], "║        Café owners, résumé writers and mañana planners:" +
                               std::string(22, ' ') + "║");

  std::map<std::string, std::string> old_members;
  for (const auto& [name, bytes] : MembersOf(old_archive)) {
    old_members[platform::UpperCase(name)] = bytes;
  }
  std::map<std::string, std::string> new_members;
  for (const auto& [name, bytes] : MembersOf("CATALOG.VRX")) {
    new_members[platform::UpperCase(name)] = bytes;
  }
  ASSERT_EQ(new_members.size(), old_members.size());
  for (const auto& [name, bytes] : old_members) {
    if (name == "MAINSCRN.DAT" || name == "OPENSCRN.DAT") continue;
    EXPECT_EQ(new_members[name], bytes) << name;
  }
}

TEST_F(PackCommandTest, UnpackSaysWhatWouldNotComeBack) {
  std::map<std::string, std::string> files = GoodCatalogue();
  files["OpenScrn.Dat"] = files["MainScrn.Dat"] = CrLf({std::string(80, '=')});
  std::vector<pack::archive::Member> members;
  for (const auto& [name, content] : files) members.push_back({name, content, 0});
  members.push_back({"ODD.DAT", "one\r\ntw\no\r\n", 0});
  members.push_back({"..", "outside", 0});
  members.push_back({"NUL.DAT", std::string("a\0b\r\n", 5), 0});
  ASSERT_EQ(pack::archive::WriteArchive("CATALOG.VRX", members).error, "");
  const CommandResult unpacked = RunCommand(Packer("--unpack CATALOG.VRX texts 2>&1"));
  EXPECT_EQ(unpacked.status, 1);
  EXPECT_EQ(unpacked.output,
            "CATALOG.VRX(..): error: not a plain file name; not unpacked\n"
            "texts/NUL.DAT:1:1: warning: packing this file again gives another member: it holds "
            "character 0, which shows as a blank and is written as one\n"
            "CATALOG.VRX: 9 files unpacked into texts; 1 error, 1 warning\n");
  EXPECT_EQ(ReadFile("texts/LETHEAD.DAT"), "Our address\n");
  // A lone LF is written as the glyph the program shows for it, which packs back into it.
  EXPECT_EQ(ReadFile("texts/ODD.DAT"), "one\ntw◙o\n");
  EXPECT_EQ(ReadFile("texts/NUL.DAT"), "a b\n");
  EXPECT_FALSE(std::filesystem::exists("outside"));
}

// Every name is checked before a file is written: a file of the folder that has a member's name,
// in any letter case, stops the unpacking with nothing written, unless --force replaces it.
TEST_F(PackCommandTest, UnpackChecksEveryNameBeforeWritingAny) {
  const std::map<std::string, std::string> files = GoodCatalogue();
  testing_support::WriteCatalogArchive(testing_support::Members(files.begin(), files.end()));
  std::filesystem::create_directory("texts");
  WriteFile("texts/index.dat", "mine");
  WriteFile("texts/NOTES.TXT", "notes");
  const CommandResult stopped = RunCommand(Packer("--unpack CATALOG.VRX texts 2>&1"));
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.output,
            "texts/index.dat: error: exists already, and the member Index.Dat would take its "
            "place; nothing is unpacked (--force replaces it)\n"
            "CATALOG.VRX: 0 files unpacked into texts; 1 error, 0 warnings\n");
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator("texts")) {
    entries.push_back(entry.path().filename().string());
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"NOTES.TXT", "index.dat"}));
  EXPECT_EQ(ReadFile("texts/index.dat"), "mine");

  const CommandResult forced = RunCommand(Packer("--force --unpack CATALOG.VRX texts 2>&1"));
  EXPECT_EQ(forced.status, 0) << forced.output;
  EXPECT_FALSE(testing_support::Exists("texts/index.dat"));
  EXPECT_EQ(ReadFile("texts/Index.Dat"), testing_support::kListingLine + "\n");
  EXPECT_EQ(ReadFile("texts/NOTES.TXT"), "notes");
}

// Of two members whose names differ only in letter case the program reads the first: that one is
// unpacked, and the other is named.
TEST_F(PackCommandTest, UnpackWritesOneOfTwoNamesThatDifferInLetterCase) {
  std::map<std::string, std::string> files = GoodCatalogue();
  files["OpenScrn.Dat"] = files["MainScrn.Dat"] = CrLf({std::string(80, '=')});
  testing_support::Members members(files.begin(), files.end());
  members.insert(members.begin(), {"INDEX.DAT", CrLf({"read by the program"})});
  testing_support::WriteCatalogArchive(members);
  const CommandResult unpacked = RunCommand(Packer("--unpack CATALOG.VRX texts 2>&1"));
  EXPECT_EQ(unpacked.status, 1);
  EXPECT_EQ(unpacked.output,
            "CATALOG.VRX(Index.Dat): error: the same name as INDEX.DAT in other letter case; only "
            "INDEX.DAT, which the program reads, is unpacked\n"
            "CATALOG.VRX: 7 files unpacked into texts; 1 error, 0 warnings\n");
  EXPECT_EQ(ReadFile("texts/INDEX.DAT"), "read by the program\n");
  EXPECT_FALSE(testing_support::Exists("texts/Index.Dat"));
}

TEST_F(PackCommandTest, ListShowsTheMembersWithSizesAndMethods) {
  ASSERT_EQ(pack::archive::WriteArchive(
                "CATALOG.VRX", {{"TEXT.LST", std::string(3000, 'a'), 0}, {"TINY.DAT", "t", 0}})
                .error,
            "");
  const CommandResult listed = RunCommand(Packer("--list CATALOG.VRX"));
  EXPECT_EQ(listed.status, 0);
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> split;
    std::size_t start = 0;
    for (std::size_t end; (end = listed.output.find('\n', start)) != std::string::npos;
         start = end + 1) {
      split.push_back(listed.output.substr(start, end - start));
    }
    return split;
  }();
  ASSERT_EQ(lines.size(), 4u) << listed.output;
  EXPECT_TRUE(lines[1].starts_with("TEXT.LST       -lh5-      3000 ")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("TINY.DAT       -lh0-         1         1 100.0%")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("2 files")) << lines[3];
  EXPECT_EQ(RunCommand(Packer("--list NOSUCH.VRX 2>&1")).status, 1);
}

// The program deletes the texts it extracts beside its archive: an archive written into a folder
// it packs would take the author's files with it. Packing refuses it in one line, and writes
// nothing.
TEST_F(PackCommandTest, TheArchiveIsNotWrittenIntoAFolderItPacks) {
  WriteFolder("cat", GoodCatalogue());
  const std::string refusal =
      ", a folder it packs; the program deletes the texts it extracts "
      "beside its archive, so write it elsewhere\n";
  const CommandResult into_folder = RunCommand(Packer("cat/CATALOG.VRX cat 2>&1"));
  EXPECT_EQ(into_folder.status, 1);
  EXPECT_EQ(into_folder.output,
            "catalog-pack: cat/CATALOG.VRX would be written into cat" + refusal);
  std::filesystem::current_path("cat");
  const CommandResult beside_files =
      RunCommand(Packer("CATALOG.VRX MainMenu.Dat GAMES.MNU GAMES1.LST 2>&1"));
  std::filesystem::current_path("..");
  EXPECT_EQ(beside_files.status, 1);
  EXPECT_EQ(beside_files.output, "catalog-pack: CATALOG.VRX would be written into ." + refusal);
  EXPECT_FALSE(std::filesystem::exists("cat/CATALOG.VRX"));
  EXPECT_EQ(RunCommand(Packer("CATALOG.VRX cat >/dev/null 2>&1")).status, 0);
}

// A path that is neither a folder nor a file is one finding naming it, not a file list whose
// fixed files are all missing.
TEST_F(PackCommandTest, APathThatDoesNotExistIsOneFinding) {
  const CommandResult packed = RunCommand(Packer("CATALOG.VRX nonexist 2>&1"));
  EXPECT_EQ(packed.status, 1);
  EXPECT_EQ(packed.output,
            "nonexist: error: no such folder or file\n"
            "nonexist: followed nothing\n"
            "nonexist: 0 files checked, 0 not reached; 1 error, 0 warnings\n"
            "catalog-pack: nothing packed: the check found errors (--force packs anyway)\n");
  EXPECT_FALSE(std::filesystem::exists("CATALOG.VRX"));
}

// Every byte a member shows comes back: a lone LF inside a line (shown as ◙) and control codes are
// unpacked as their glyphs, and the unpacked folder packs into the same members without --force.
TEST_F(PackCommandTest, ALoneLfAndControlCodesComeBackWithoutForce) {
  std::map<std::string, std::string> files = GoodCatalogue();
  files["OpenScrn.Dat"] = files["MainScrn.Dat"] = CrLf({std::string(80, '=')});
  files["GAMES1.LST"] = CrLf({kListingLine + "\n" + "second half", "bell \x07 and escape \x1b"});
  testing_support::WriteCatalogArchive(testing_support::Members(files.begin(), files.end()));
  const CommandResult unpacked = RunCommand(Packer("--unpack CATALOG.VRX texts 2>&1"));
  ASSERT_EQ(unpacked.status, 0) << unpacked.output;
  EXPECT_EQ(unpacked.output, "CATALOG.VRX: 7 files unpacked into texts; 0 errors, 0 warnings\n");
  EXPECT_EQ(ReadFile("texts/GAMES1.LST"), kListingLine + "◙second half\nbell • and escape ←\n");
  std::filesystem::create_directory("again");
  const CommandResult packed = RunCommand(Packer("again/CATALOG.VRX texts 2>&1 >/dev/null"));
  EXPECT_EQ(packed.status, 0) << packed.output;
  EXPECT_EQ(MembersOf("again/CATALOG.VRX"), MembersOf("CATALOG.VRX"));
}

// A member as MS-DOS archivers store it: a level-0 header (its size and the checksum of the bytes
// after them, the method, sizes, time, attribute, level, the name and the data's CRC), the data
// stored as it stands.
std::string Level0Member(const std::string& name, const std::string& data) {
  const auto put32 = [](std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
  };
  std::string fields = "-lh0-";
  put32(fields, static_cast<std::uint32_t>(data.size()));
  put32(fields, static_cast<std::uint32_t>(data.size()));
  put32(fields, 0x16C10000);  // June 1, 1991
  fields += std::string("\x20\x00", 2);
  fields += static_cast<char>(name.size()) + name;
  const std::uint16_t crc = platform::Crc16(data);
  fields += {static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
  unsigned checksum = 0;
  for (const char c : fields) checksum += static_cast<unsigned char>(c);
  return std::string{static_cast<char>(fields.size()), static_cast<char>(checksum)} + fields + data;
}

// The names of the members --list shows, in archive order.
std::vector<std::string> ListedNames(const std::string& archive) {
  const CommandResult listed = RunCommand(Packer("--list '" + archive + "' 2>&1"));
  std::vector<std::string> names;
  std::istringstream lines(listed.output);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    if (line.find(" -lh") != std::string::npos) names.push_back(line.substr(0, line.find(' ')));
  }
  return names;
}

// Names are shown as the archive stores them, capitals included, so that two stored names that
// differ only in letter case are two names; the program's reader sees them so too.
TEST_F(PackCommandTest, NamesShowAsTheArchiveStoresThem) {
  WriteFile("OLD.LZH", Level0Member("ARCADE.LST", "first\r\n") +
                           Level0Member("arcade.lst", "second\r\n") +
                           Level0Member("GAMES\\CARDS.LST", "third\r\n") + std::string(1, '\0'));
  EXPECT_EQ(ListedNames("OLD.LZH"),
            (std::vector<std::string>{"ARCADE.LST", "arcade.lst", "CARDS.LST"}));
  EXPECT_EQ(ListedNames(std::string(FIXTURES_DIR) + "/jlha-oldmill.lzh"),
            (std::vector<std::string>{"GAMES.MNU", "GAMES1.LST", "Index.Dat", "LETHEAD.DAT",
                                      "MainMenu.Dat", "MainScrn.Dat", "OpenScrn.Dat", "UTILS.MNU",
                                      "UTILS1.LST"}));
  const CommandResult unpacked = RunCommand(Packer("--unpack OLD.LZH texts 2>&1"));
  EXPECT_EQ(unpacked.output,
            "OLD.LZH(arcade.lst): error: the same name as ARCADE.LST in other letter case; only "
            "ARCADE.LST, which the program reads, is unpacked\n"
            "OLD.LZH: 2 files unpacked into texts; 1 error, 0 warnings\n");
  EXPECT_EQ(ReadFile("texts/ARCADE.LST"), "first\n");
  EXPECT_EQ(ReadFile("texts/CARDS.LST"), "third\n");
}

// A file that holds no archive is said to be none by every command that reads one; an empty
// archive (no bytes, or the end mark alone) lists no member.
TEST_F(PackCommandTest, WhatIsNotAnArchiveIsAnError) {
  std::string random;
  for (int i = 0; i < 100; ++i) random += static_cast<char>((i * 97 + 13) % 256);
  WriteFile("RANDOM.BIN", random);
  WriteFile("GAMES1.LST", CrLf({"PACMAN    A maze game", "TETRIS    Falling blocks"}));
  for (const std::string& file : {std::string("RANDOM.BIN"), std::string("GAMES1.LST")}) {
    const std::string error = file + ": error: not an archive (no member header at its start)\n";
    const CommandResult listed = RunCommand(Packer("--list " + file + " 2>&1"));
    EXPECT_EQ(listed.status, 1) << file;
    EXPECT_EQ(listed.output, error);
    const CommandResult checked = RunCommand(Packer("--check " + file + " 2>&1"));
    EXPECT_EQ(checked.status, 1) << file;
    EXPECT_EQ(checked.output, error + file + ": followed nothing\n" + file +
                                  ": 0 files checked, 0 not reached; 1 error, 0 warnings\n");
    const CommandResult unpacked = RunCommand(Packer("--unpack " + file + " texts 2>&1"));
    EXPECT_EQ(unpacked.status, 1) << file;
    EXPECT_EQ(unpacked.output,
              error + file + ": 0 files unpacked into texts; 1 error, 0 warnings\n");
  }
  EXPECT_FALSE(std::filesystem::exists("texts"));
  for (const std::string& empty : {std::string(), std::string(1, '\0')}) {
    WriteFile("EMPTY.LZH", empty);
    const CommandResult listed = RunCommand(Packer("--list EMPTY.LZH 2>&1"));
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("0 files"), std::string::npos) << listed.output;
  }
}

// The catalogue's own form stays a source form: the code page 437 CR LF texts the demo was once
// written in (tests/fixtures/cp437-crlf, copied from the demo before it became UTF-8) pack into
// the same members as the demo's UTF-8 texts, and each member is its source byte for byte.
TEST_F(PackCommandTest, CodePage437CrLfSourcesPackAsTheirUtf8Form) {
  const std::string folder = std::string(SOURCE_DIR) + "/tests/fixtures/cp437-crlf";
  const pack::texts::Catalogue old_form =
      pack::texts::LoadFolder(folder, pack::texts::Encoding::kCp437);
  const pack::texts::Catalogue demo =
      pack::texts::LoadFolder(testing_support::DemoFolder(), pack::texts::Encoding::kGuess);
  ASSERT_EQ(old_form.files.size(), 6u);
  EXPECT_TRUE(old_form.problems.empty());
  // Taken for code page 437 without being told, each file with bytes beyond ASCII says so.
  for (const pack::texts::CatalogueFile& file :
       pack::texts::LoadFolder(folder, pack::texts::Encoding::kGuess).files) {
    const std::string bytes = ReadFile(folder + "/" + file.name);
    const bool beyond_ascii = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    ASSERT_EQ(file.findings.size(), beyond_ascii ? 1u : 0u) << file.name;
    if (!beyond_ascii) continue;
    EXPECT_TRUE(file.findings[0].text.starts_with("not UTF-8, so read as code page 437"))
        << file.findings[0].Format();
    EXPECT_FALSE(file.findings[0].error);
  }
  for (const pack::texts::CatalogueFile& file : old_form.files) {
    EXPECT_TRUE(file.findings.empty()) << file.name;
    EXPECT_EQ(file.unreadable, "") << file.name;
    const auto same = std::find_if(demo.files.begin(), demo.files.end(),
                                   [&](const auto& other) { return other.name == file.name; });
    ASSERT_NE(same, demo.files.end()) << file.name;
    EXPECT_EQ(pack::texts::MemberOf(file), pack::texts::MemberOf(*same)) << file.name;
    EXPECT_EQ(pack::texts::MemberOf(file),
              ReadFile(std::string(SOURCE_DIR) + "/tests/fixtures/cp437-crlf/" + file.name))
        << file.name;
  }
}

}  // namespace

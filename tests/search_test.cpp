// The search over the catalogue, headless: the matcher and its folding, the listings the menus
// lead to, the search over a packed catalogue (order, limits, missing and damaged members) and the
// texts about a search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/format.h"
#include "platform/base/cp437.h"
#include "search/catalogue_search.h"
#include "search/folding.h"
#include "search/listing_places.h"
#include "search/matcher.h"
#include "search/search_texts.h"
#include "support/test_support.h"

namespace {

using testing_support::CrLf;
using testing_support::FolderEntries;
using testing_support::Members;
using testing_support::MenuLine;
using testing_support::PrintTo;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteCatalogArchive;
using testing_support::WriteFile;

// ---------------------------------------------------------------------------------------------
// The matcher. Texts and lines are code page 437: 0x82 é, 0x90 É, 0x81 ü, 0x9A Ü, 0x80 Ç,
// 0x87 ç, 0xA4 ñ, 0xA5 Ñ, 0x91 æ, 0x92 Æ, 0xE1 ß, 0x83 â, 0x9B ¢.

struct MatchCase {
  // For the test names that CaseName() generates. GoogleTest wants these unique within an
  // instantiation and made of letters, digits and underscores, so a new case must not use blanks
  // or signs here.
  const char* name;
  // The text looked for; `line` is the one looked through. The two are not interchangeable:
  // "comets" is not in "comet", though the reverse holds.
  std::string text;
  std::string line;
  bool matches;
};

class Matching : public testing::TestWithParam<MatchCase> {};

// The text goes to the constructor and the line to Matches(), so one matcher can serve many lines.
// Capitals and accents are tried on both sides in the cases, because folding only the text or only
// the line would satisfy just half of them.
TEST_P(Matching, FindsTheTextWithoutRegardToCaseAndAccents) {
  const MatchCase& c = GetParam();
  search::Matcher matcher(c.text);
  EXPECT_EQ(matcher.Matches(c.line), c.matches);
}

// Some literals are split after a hex escape because \x takes in every hex digit that follows:
// "FA\x80" and "ADE" written as one would be read as the single escape \x80ADE. No split is needed
// where the next character is no hex digit, as in "m\x81hle". The cases that expect false mark the
// limits of folding: one code folds to one code, so æ does not become "ae", ß does not become
// "ss", and one blank does not match two.
INSTANTIATE_TEST_SUITE_P(
    Texts, Matching,
    testing::Values(
        MatchCase{
            .name = "SameCase", .text = "COMET", .line = "#1001  COMET CATCHER", .matches = true},
        MatchCase{.name = "SmallFindsCapitals",
                  .text = "comet",
                  .line = "#1001  COMET CATCHER",
                  .matches = true},
        MatchCase{.name = "CapitalsFindSmall",
                  .text = "CATCHER",
                  .line = "comet catcher",
                  .matches = true},
        MatchCase{
            .name = "InTheMiddleOfAWord", .text = "tch", .line = "COMET CATCHER", .matches = true},
        MatchCase{.name = "PlainFindsAccented",
                  .text = "cafe",
                  .line = "Caf\x82 au lait",
                  .matches = true},
        MatchCase{.name = "AccentedFindsPlain",
                  .text = "caf\x82",
                  .line = "CAFE AU LAIT",
                  .matches = true},
        MatchCase{.name = "AccentedCapitalFindsAccentedSmall",
                  .text = "CAF\x90",
                  .line = "caf\x82",
                  .matches = true},
        MatchCase{.name = "UmlautFolds",
                  .text = "muhle",
                  .line = "Die M\x81hle am Bach",
                  .matches = true},
        MatchCase{
            .name = "UmlautCapitalFolds", .text = "M\x9AHLE", .line = "m\x81hle", .matches = true},
        MatchCase{.name = "CedillaFolds",
                  .text = "facade",
                  .line = "FA\x80"
                          "ADE and fa\x87"
                          "ade",
                  .matches = true},
        MatchCase{.name = "TildeFolds", .text = "NINO", .line = "ni\xA4o", .matches = true},
        MatchCase{.name = "TildeCapitalFolds", .text = "ni\xA5o", .line = "NINO", .matches = true},
        MatchCase{
            .name = "CircumflexFolds", .text = "chateau", .line = "CH\x83TEAU", .matches = true},
        MatchCase{.name = "LigatureFoldsItsCapitalOnly",
                  .text = "\x92",
                  .line = "encyclop\x91"
                          "dia",
                  .matches = true},
        MatchCase{.name = "LigatureIsNoTwoLetters",
                  .text = "ae",
                  .line = "encyclop\x91"
                          "dia",
                  .matches = false},
        MatchCase{.name = "SharpSIsNoTwoLetters",
                  .text = "ss",
                  .line = "Stra\xE1"
                          "e",
                  .matches = false},
        MatchCase{.name = "ASignIsNoLetter", .text = "c", .line = "10\x9B", .matches = false},
        MatchCase{.name = "ASignFindsItself", .text = "\x9B", .line = "10\x9B", .matches = true},
        MatchCase{.name = "BlanksCount",
                  .text = "comet catcher",
                  .line = "COMET  CATCHER",
                  .matches = false},
        MatchCase{.name = "LongerThanTheLine", .text = "comets", .line = "comet", .matches = false},
        MatchCase{.name = "EmptyLine", .text = "x", .line = "", .matches = false},
        MatchCase{.name = "Digits", .text = "1001", .line = "#1001  COMET", .matches = true},
        MatchCase{
            .name = "Punctuation", .text = "v2.1", .line = "COMET  v2.1  Scoop", .matches = true},
        MatchCase{.name = "OtherLetters", .text = "comet", .line = "COMIT", .matches = false}),
    testing_support::CaseName());

// Folding twice must give the same as folding once, so text that is already folded can go through
// again unharmed.
TEST(Folding, EveryCodeFoldsToAFoldedCodeAndNoneToACapital) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end. The cast in the call is exact for 0 to 255.
  for (int code = 0; code < 256; ++code) {
    const std::uint8_t folded = search::FoldCode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(search::FoldCode(folded), folded) << code;
    // This covers the plain capitals A to Z only. Accented capitals are checked by example below,
    // where 0x9A must become u and 0x8F must become a.
    EXPECT_FALSE(folded >= 'A' && folded <= 'Z') << code;
  }
  // Twelve codes go in and twelve come out. Each code is replaced by exactly one, so positions in
  // the folded text are also positions in the original.
  EXPECT_EQ(search::Folded("Caf\x82 M\x9A"
                           "HLE \x8F"),
            "cafe muhle a");  // 0x8F Å
  EXPECT_EQ(search::Folded("\x9B\xE1\xB3 ~1"), "\x9B\xE1\xB3 ~1") << "signs, ß, frames stay";
}

TEST(Folding, OnlyLettersFoldAndEachToALetterOfItsOwnKind) {
  // A code that folds to another shows a letter, and so does what it folds to.
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    // Codes that fold to themselves have nothing to prove, so the two checks below see only codes
    // that change.
    if (search::FoldCode(byte) == byte) continue;
    // The comparison is made on Unicode glyphs because code page 437 scatters its letters, so that
    // no simple range of codes could tell letters from signs.
    const char32_t from = platform::GlyphOf(byte), to = platform::GlyphOf(search::FoldCode(byte));
    // Of the ASCII glyphs only capitals may change; a digit, a punctuation mark or a small letter
    // that folded to something else would fail. The second half also admits signs such as ¢, whose
    // staying as they are is checked on literal bytes in the test above.
    EXPECT_TRUE((from >= U'A' && from <= U'Z') || from >= 0x80) << code;
    // Besides a to z, the allowed targets are æ, for its capital, and σ, for Σ. A new fold to some
    // other letter needs its glyph added here.
    EXPECT_TRUE((to >= U'a' && to <= U'z') || to == U'æ' || to == U'σ') << code;
  }
}

// ---------------------------------------------------------------------------------------------
// The listings the menus lead to.

using Menus = std::vector<std::pair<std::string, std::string>>;  // name, bytes

struct PlaceCase {
  const char* name;
  // CrLf() joins these lines into the menu's bytes before they are parsed.
  std::vector<std::string> main_menu;  // its lines, title first
  // A menu that the main menu names but that is not in here is reported to PlaceListings() as
  // missing.
  Menus category_menus;                // the ones there are
  // The index comes from no category menu, so its item is empty and its entry ends in a bare "|".
  std::vector<std::string> expected;   // "NAME|category|item"
};

class ListingPlaces : public testing::TestWithParam<PlaceCase> {};

// The main menu is parsed first, then PlaceListings() asks the callback for the category menus
// that its items name. The places are flattened to strings so that one comparison checks names,
// origins and order together.
TEST_P(ListingPlaces, ComeOnceInMenuOrder) {
  const PlaceCase& c = GetParam();
  const auto main_items = search::MainMenuItems(CrLf(c.main_menu));
  const auto places = search::PlaceListings(main_items, [&c](const std::string& menu) {
    // Stays empty when no name agrees, which tells PlaceListings() that the menu is missing. That
    // differs from a menu that is there but has no items, which would be an empty vector.
    std::optional<std::vector<search::MenuItem>> items;
    for (const auto& [name, bytes] : c.category_menus) {
      // The comparison is exact, so the name must arrive without its padding: the main menu's
      // "GAMES.MNU   " has to be asked for as "GAMES.MNU" or the case finds no listings.
      if (name == menu) items = search::CategoryMenuItems(bytes);
    }
    return items;
  });
  std::vector<std::string> got;
  for (const auto& place : places)
    got.push_back(place.name + "|" + place.category + "|" + place.item);
  EXPECT_EQ(got, c.expected);
}

// The file name is padded to 12 characters, enough for eight, a dot and three. The index line
// stands before Games, so cases with this menu expect the index first.
const std::vector<std::string> kGamesMain = {"MAIN", "Index of programs",
                                             MenuLine("Games", "GAMES.MNU   "), "Quit"};

// Without an index line in the main menu the index still comes, as the last place. Of names that
// differ only in case the first one wins with its spelling, so INDEX.DAT named by an earlier menu
// also stands for the index. A file name is cut to 12 characters: "LONGNAMEX.LSTX" becomes
// "LONGNAMEX.LS". Items beginning with Return lead nowhere, "ReturnX" included, but lines after
// them are still read and " Return" with a leading blank is an ordinary item.
INSTANTIATE_TEST_SUITE_P(
    Menus, ListingPlaces,
    testing::Values(
        PlaceCase{
            .name = "IndexAtItsLineThenTheCategoryListings",
            .main_menu = kGamesMain,
            .category_menus = {{"GAMES.MNU", CrLf({"GAMES", MenuLine("Arcade", "ONE.LST"),
                                                   MenuLine("Board", "TWO.LST     "), "Return"})}},
            .expected = {"Index.Dat|Index of programs|", "ONE.LST|Games|Arcade",
                         "TWO.LST|Games|Board"}},
        PlaceCase{.name = "DuplicatesComeOnceAtTheirFirstPlace",
                  .main_menu = {"MAIN", MenuLine("Games", "GAMES.MNU"),
                                MenuLine("More games", "MORE.MNU"), "Index of programs"},
                  .category_menus = {{"GAMES.MNU", CrLf({"GAMES", MenuLine("Arcade", "ONE.LST"),
                                                         MenuLine("Arcade again", "one.lst"),
                                                         MenuLine("Board", "TWO.LST")})},
                                     {"MORE.MNU", CrLf({"MORE", MenuLine("Board too", "Two.Lst"),
                                                        MenuLine("Three", "THREE.LST")})}},
                  .expected = {"ONE.LST|Games|Arcade", "TWO.LST|Games|Board",
                               "THREE.LST|More games|Three", "Index.Dat|Index of programs|"}},
        PlaceCase{
            .name = "AMissingCategoryMenuIsLeftOut",
            .main_menu = {"MAIN", MenuLine("Gone", "GONE.MNU"), MenuLine("Games", "GAMES.MNU")},
            .category_menus = {{"GAMES.MNU", CrLf({"GAMES", MenuLine("Arcade", "ONE.LST")})}},
            .expected = {"ONE.LST|Games|Arcade", "Index.Dat|Index of programs|"}},
        PlaceCase{
            .name = "NamesPastColumn38AreCutThere",
            .main_menu = kGamesMain,
            .category_menus = {{"GAMES.MNU",
                                CrLf({"GAMES", MenuLine("Arcade", "ONE.LST     and more text"),
                                      MenuLine("Long", "LONGNAMEX.LSTX"),
                                      MenuLine("Board game", "TWO.LST     x"),
                                      MenuLine("Inner blank", "TWO LST")})}},
            .expected = {"Index.Dat|Index of programs|", "ONE.LST|Games|Arcade",
                         "LONGNAMEX.LS|Games|Long", "TWO.LST|Games|Board game",
                         "TWO LST|Games|Inner blank"}},
        PlaceCase{
            .name = "LinesThatNameNothingAndReturnLeadNowhere",
            .main_menu = kGamesMain,
            .category_menus = {{"GAMES.MNU",
                                CrLf({"GAMES", "Too short", MenuLine("Blank first", " ONE.LST"), "",
                                      MenuLine("Return", "TWO.LST"), MenuLine("ReturnX", "TWO.LST"),
                                      MenuLine(" Return", "THREE.LST")})}},
            .expected = {"Index.Dat|Index of programs|", "THREE.LST|Games| Return"}},
        PlaceCase{
            .name = "TheMainMenusFixedItemsLeadNowhere",
            .main_menu = {"MAIN", "Start a New Order", "Review Your Order", "Print Order Form",
                          MenuLine("Quitting", "GAMES.MNU"), "Index of programs "},
            .category_menus = {{"GAMES.MNU", CrLf({"GAMES", MenuLine("Arcade", "ONE.LST")})}},
            .expected = {"Index.Dat|Index of programs|"}},
        PlaceCase{.name = "ACategoryNamedBeyondTheFirst78CharactersIsNone",
                  .main_menu = {"MAIN", std::string(80, 'x')},
                  .category_menus = {},
                  .expected = {"Index.Dat|Index of programs|"}},
        PlaceCase{.name = "ACategoryMenuThatIsAlsoAListing",
                  .main_menu = {"MAIN", MenuLine("Games", "GAMES.MNU"), "Index of programs"},
                  .category_menus = {{"GAMES.MNU", CrLf({"GAMES", MenuLine("Itself", "GAMES.MNU"),
                                                         MenuLine("The index", "INDEX.DAT")})}},
                  .expected = {"GAMES.MNU|Games|Itself", "INDEX.DAT|Games|The index"}}),
    testing_support::CaseName());

// Checks that duplicates are dropped regardless of case across many menus, and that the order of
// first appearance survives.
TEST(ListingPlaces, ManyNamesComeOnceEach) {
  // 20 category menus of 1,000 names; each menu after the first names its predecessor's names
  // again, in small letters, before 500 names of its own.
  std::vector<std::string> main = {"MAIN"};
  // The expected result: every new name in the order of its first appearance. Copies are not
  // added.
  std::vector<search::MenuItem> all;
  std::map<std::string, std::vector<search::MenuItem>> menus;
  int next = 0;
  for (int m = 0; m < 20; ++m) {
    const std::string menu = "CAT" + std::to_string(m) + ".MNU";
    main.push_back(MenuLine("Category " + std::to_string(m), menu));
    // A reference into a std::map stays valid when other menus are inserted later. The items are
    // filled in through it.
    std::vector<search::MenuItem>& items = menus[menu];
    // The first menu has no predecessor, so m > 0 keeps this loop from running and all of its
    // 1,000 names are new.
    for (int i = 0; i < 500 && m > 0; ++i) {
      // Index 500 + i picks the predecessor's second half, the names it introduced itself. For m =
      // 1 these are P500.LST to P999.LST, and the new names then run from P1000.LST to P1499.LST.
      std::string again = menus["CAT" + std::to_string(m - 1) + ".MNU"][500 + i].file;
      std::transform(again.begin(), again.end(), again.begin(), ::tolower);
      items.push_back({"Again", again});
    }
    // Tops the menu up to 1,000 items: 1,000 new names for the first menu and 500 for each of the
    // other 19, which makes 10,500 in all.
    while (items.size() < 1000) {
      items.push_back({"Program", "P" + std::to_string(next++) + ".LST"});
      all.push_back(items.back());
    }
  }
  // The callback uses at(), so a request for a menu that was never made throws and fails the test
  // instead of passing as a missing menu.
  const auto places = search::PlaceListings(
      search::MainMenuItems(CrLf(main)),
      [&menus](const std::string& menu) { return std::optional(menus.at(menu)); });
  // 10,500 names and the index give 10,501 places. This has to be an ASSERT because the loop below
  // indexes `places` without a check of its own.
  ASSERT_EQ(places.size(), all.size() + 1) << "each name once, and the index last";
  // The names in `all` are in capitals and the copies in small letters, so this also shows that
  // the first spelling is the one kept.
  for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(places[i].name, all[i].file) << i;
}

// ---------------------------------------------------------------------------------------------
// The search over a packed catalogue.

Members SearchCatalogue(const std::vector<std::string>& index_lines) {
  // The listings are stored as THREE, TWO, ONE, Index.Dat, the reverse of their menu order, so
  // results taken simply as they are read would come out wrong. MISSING.LST is named but not
  // stored, and TWO.LST is named by both menus. Other tests rely on the positions: the main menu
  // is member 0 and TOOLS.MNU is member 2.
  return {
      {"MainMenu.Dat", CrLf({"MAIN", "Index of programs", MenuLine("Games", "GAMES.MNU   "),
                             MenuLine("Tools", "TOOLS.MNU   "), "Quit"})},
      {"GAMES.MNU", CrLf({"GAMES", MenuLine("Arcade", "ONE.LST"), MenuLine("Board", "TWO.LST"),
                          MenuLine("Arcade again", "one.lst"), "Return"})},
      {"TOOLS.MNU",
       CrLf({"TOOLS", MenuLine("Board too", "TWO.LST"), MenuLine("Missing", "MISSING.LST"),
             MenuLine("Three", "THREE.LST"), "Return"})},
      {"THREE.LST", CrLf({"Program three", "a tool"})},
      {"TWO.LST", CrLf({"Program two", "Caf\x82 games", "PROGRAM two again"})},
      {"ONE.LST", CrLf({"Program one", "arcade"})},
      {"Index.Dat", CrLf(index_lines)},
  };
}

// Needs a TempFolder, and the archive must be packed before the call. The empty callback is the
// one through which a caller can have stop requests looked for during a search.
search::FoundLines Search(const std::string& text) {
  return search::SearchCatalogue(catalogue::kArchiveFile, text, [] {});
}

// "LISTING:line:text" for each found line.
std::vector<std::string> Found(const search::FoundLines& found) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < found.lines.size(); ++i) {
    // A found line holds an index into `listings`, not a name of its own, and its line number
    // counts from 1. Its text is fetched by the position in `lines`, so `i` must not be an index
    // into `listings`.
    const search::FoundLine& line = found.lines[i];
    lines.push_back(found.listings[line.listing].place.name + ":" + std::to_string(line.line) +
                    ":" + std::string(found.LineText(i)));
  }
  return lines;
}

TEST(CatalogueSearch, FindsEachListingOnceInMenuOrderAndWritesNothing) {
  TempFolder folder;
  WriteCatalogArchive(SearchCatalogue({"Program one  Games", "Program two  Games"}));
  // Taken after packing, so that the archive itself is in the list and only files added by the
  // search would make a difference.
  const std::vector<std::string> before = FolderEntries();
  const search::FoundLines found = Search("PROGRAM");
  EXPECT_EQ(Found(found), (std::vector<std::string>{
                              "Index.Dat:1:Program one  Games",
                              "Index.Dat:2:Program two  Games",
                              "ONE.LST:1:Program one",
                              "TWO.LST:1:Program two",
                              "TWO.LST:3:PROGRAM two again",
                              "THREE.LST:1:Program three",
                          }));
  // Two lines in the index, one in ONE.LST, two in TWO.LST and one in THREE.LST.
  EXPECT_EQ(found.total, 6u);
  EXPECT_EQ(found.unreadable_listings, 0) << "a missing listing is passed over";
  EXPECT_EQ(found.unreadable_menus, 0);
  EXPECT_EQ(FolderEntries(), before) << "searching writes nothing into the folder";
  // Index.Dat, ONE.LST, TWO.LST and THREE.LST; the missing listing gets no entry. An ASSERT, since
  // element 2 is read next.
  ASSERT_EQ(found.listings.size(), 4u);
  // TWO.LST keeps the place where it came first, Games and Board, although Tools names it again as
  // "Board too".
  EXPECT_EQ(found.listings[2].place.category, "Games");
  EXPECT_EQ(found.listings[2].place.item, "Board");
  // The length of "PROGRAM two again", the longest of the three lines in TWO.LST.
  EXPECT_EQ(found.listings[2].longest, 17u);
  // Counts all lines of the listing, not just the two that were found.
  EXPECT_EQ(found.listings[2].line_count, 3);
  // The text is found by its folded form, but the line comes back with its own bytes, 0x82
  // included.
  EXPECT_EQ(Found(Search("cafe")), std::vector<std::string>{"TWO.LST:2:Caf\x82 games"});
  EXPECT_TRUE(Search("nowhere").lines.empty());
}

TEST(CatalogueSearch, LooksOnlyAtWhatTheListingBrowserLoads) {
  TempFolder folder;
  std::vector<std::string> index(890, "filler");
  // Only 73 columns of a line are looked at. After 70 dots the word would need columns 71 to 76,
  // so its end is lost and it must not be found.
  index[0] = std::string(70, '.') + "needle";  // "nee" in columns 71-73
  // 67 dots and six letters make exactly 73 columns, the longest line that is still searched
  // whole.
  index[1] = std::string(67, '.') + "needle";  // ends in column 73
  index[884] = "needle on line 885";
  index[885] = "needle on line 886";
  WriteCatalogArchive(SearchCatalogue(index));
  EXPECT_EQ(Found(Search("needle")),
            (std::vector<std::string>{"Index.Dat:2:" + index[1], "Index.Dat:885:" + index[884]}));
  // The five lines past the limit are left out of the count as well as out of the search.
  EXPECT_EQ(Search("filler").listings[0].line_count, 885);
}

TEST(CatalogueSearch, KeepsTheFirst2000LinesInMenuOrderAndCountsThemAll) {
  TempFolder folder;
  // The index holds only "x", so no line in it contains "line" and the totals come from the three
  // .LST members alone.
  Members members = SearchCatalogue({"x"});
  for (auto& [name, bytes] : members) {
    // Leaves the menus and Index.Dat as they are; overwriting a menu would leave nothing that
    // leads to the listings.
    if (name.ends_with(".LST")) {
      std::vector<std::string> lines;
      // 885 lines is as much as is looked at in one listing, so every line made here counts.
      for (int i = 1; i <= 885; ++i) lines.push_back(name + " line " + std::to_string(i));
      bytes = CrLf(lines);
    }
  }
  WriteCatalogArchive(members);
  const search::FoundLines found = Search("line");
  EXPECT_EQ(found.total, 3u * 885u);
  ASSERT_EQ(found.lines.size(), 2000u);
  // Each kept line takes 74 slots whatever its length, 148,000 in all. The 655 lines that are
  // counted but not kept take none.
  EXPECT_EQ(found.slots.size(), 2000u * 74u);
  EXPECT_EQ(Found(found).front(), "ONE.LST:1:ONE.LST line 1");
  // ONE.LST and TWO.LST give 1,770 lines, which leaves room for 230 from THREE.LST.
  EXPECT_EQ(Found(found).back(), "THREE.LST:230:THREE.LST line 230");
  EXPECT_EQ(search::FoundTitle(found), " \"line\": 2,655 lines found, the first 2,000 shown ");
}

// Listings of 885 lines that all hold "line", a fourth one placed last in menu order, the members
// stored in the order given.
Members FullListings(bool reversed) {
  Members members = SearchCatalogue({"x"});
  // Member 2 is TOOLS.MNU. The new menu adds Four at its end and no longer names MISSING.LST.
  members[2].second =
      CrLf({"TOOLS", MenuLine("Board too", "TWO.LST"), MenuLine("Three", "THREE.LST"),
            MenuLine("Four", "FOUR.LST"), "Return"});
  // Stored empty for now; the loop below fills it together with the other .LST members.
  members.push_back({"FOUR.LST", ""});
  for (auto& [name, bytes] : members) {
    if (!name.ends_with(".LST")) continue;
    std::vector<std::string> lines;
    for (int i = 1; i <= 885; ++i) lines.push_back(name + " line " + std::to_string(i));
    bytes = CrLf(lines);
  }
  // Must come last, because the replacement of member 2 above counts on the original order.
  if (reversed) std::reverse(members.begin(), members.end());
  return members;
}

struct StoredOrderCase {
  const char* name;
  bool reversed;
};

class StoredOrder : public testing::TestWithParam<StoredOrderCase> {};

// The archive's order must not show in the result: both cases expect the same total, the same
// 2,000 lines and the same title.
TEST_P(StoredOrder, CountsEveryFoundLineInEveryListing) {
  TempFolder folder;
  WriteCatalogArchive(FullListings(GetParam().reversed));
  const search::FoundLines found = Search("line");
  // 3,540 lines. FOUR.LST is last in menu order and none of its lines are kept, yet its 885 are
  // part of the total.
  EXPECT_EQ(found.total, 4u * 885u) << "the listings after the first 2,000 lines count too";
  ASSERT_EQ(found.lines.size(), 2000u);
  EXPECT_EQ(Found(found).front(), "ONE.LST:1:ONE.LST line 1");
  EXPECT_EQ(Found(found).back(), "THREE.LST:230:THREE.LST line 230");
  EXPECT_EQ(search::FoundTitle(found), " \"line\": 3,540 lines found, the first 2,000 shown ");
}

// Unreversed, the menus are stored first, then THREE, TWO, ONE, Index.Dat and FOUR. Reversed,
// FOUR.LST comes first and the main menu last, so the listings are met before the menus that say
// where they belong.
INSTANTIATE_TEST_SUITE_P(CatalogueSearch, StoredOrder,
                         testing::Values(StoredOrderCase{"InMenuOrder", false},
                                         StoredOrderCase{"Reversed", true}),
                         testing_support::CaseName());

TEST(CatalogueSearch, PassesOverDamagedAndRefusedListingsAndCountsThem) {
  TempFolder folder;
  Members members = SearchCatalogue({"Program in the index"});
  // A short member is stored as it is, so its bytes can be found in the archive and damaged.
  members.push_back({"BAD.LST", "Bad line\r\n"});
  // A member of 1,100,000 bytes is refused for its size and counts as unreadable, just as a
  // damaged one does.
  members.push_back({"LARGE.LST", std::string(1'100'000, 'p')});
  // Bad and Large are placed before Three, so that a listing follows them in menu order and its
  // lines show that the search went on.
  members[2].second = CrLf({"TOOLS", MenuLine("Bad", "BAD.LST"), MenuLine("Large", "LARGE.LST"),
                            MenuLine("Three", "THREE.LST")});
  WriteCatalogArchive(members);
  std::string archive = ReadFile("CATALOG.VRX");
  const std::size_t at = archive.find("Bad line");
  // Without this stop a failed search of the bytes would make npos the index of the write below.
  ASSERT_NE(at, std::string::npos);
  // One byte changes and the length stays, so the damage lies in the member's contents alone and
  // the members after it can still be reached.
  archive[at] = 'b';
  WriteFile("CATALOG.VRX", archive);

  const search::FoundLines found = Search("program");
  EXPECT_EQ(found.unreadable_listings, 2);
  EXPECT_EQ(Found(found).back(), "THREE.LST:1:Program three") << "the listings after them count";
  // The five lines are one in the index, one in ONE.LST, two in TWO.LST and one in THREE.LST.
  EXPECT_EQ(search::FoundTitle(found),
            " \"program\": 5 lines found, 2 listings could not be read ");
}

// The search's catalogue with its archive cut or overwritten after it was packed.
struct DamageCase {
  const char* name;
  std::function<void(std::string& archive)> damage;  // the archive's bytes, changed in place
  std::vector<std::string> found;
  // What UnreadableText() must say; empty when there is nothing to report.
  std::string unreadable;
};

class ArchiveDamage : public testing::TestWithParam<DamageCase> {};

// The archive is packed whole, read back, damaged in memory and written over the original before
// the search opens it. What was found and what is said about the rest are checked together, since
// damage must not cost the lines read before it.
TEST_P(ArchiveDamage, SaysWhatCouldNotBeRead) {
  const DamageCase& c = GetParam();
  TempFolder folder;
  WriteCatalogArchive(SearchCatalogue({"Program in the index"}));
  std::string archive = ReadFile("CATALOG.VRX");
  c.damage(archive);
  WriteFile("CATALOG.VRX", archive);
  const search::FoundLines found = Search("program");
  EXPECT_EQ(Found(found), c.found);
  EXPECT_EQ(search::UnreadableText(found), c.unreadable);
}

// Cuts the archive `past` bytes after where `text` last stands in it.
std::function<void(std::string&)> CutAfter(std::string text, std::size_t past) {
  // Captured by value, because the function returned here runs long after CutAfter() and its
  // parameters are gone.
  return [text, past](std::string& archive) {
    // The last occurrence, since the menus stored earlier hold listing names too: "ONE.LST" stands
    // in GAMES.MNU before it stands in its own member's header.
    const std::size_t at = archive.rfind(text);
    // A failure here ends only this function. The test is marked as failed but goes on with the
    // archive uncut.
    ASSERT_NE(at, std::string::npos) << text;
    // Counted from the start of `text`, not from its end: "ONE.LST" with 3 leaves an archive that
    // ends in "ONE".
    archive.resize(at + past);
  };
}

// The stored order THREE, TWO, ONE, Index.Dat decides what a cut leaves. Cut inside the contents
// of TWO.LST, only THREE.LST remains, and TWO.LST counts as a listing that could not be read
// because its header was. Cut inside the header of ONE.LST, both listings before it remain and no
// listing is counted, only the damage to the archive. Losing the last byte, the end mark, changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    CatalogueSearch, ArchiveDamage,
    testing::Values(
        DamageCase{.name = "ReplacedByRandomBytes",
                   .damage =
                       [](std::string& archive) {
                         // A fixed seed, and the standard fixes the sequence of std::mt19937, so
                         // each run sees the same bytes.
                         std::mt19937 random(26);
                         for (char& byte : archive) byte = static_cast<char>(random());
                       },
                   .found = {},
                   .unreadable = "the archive is damaged"},
        DamageCase{.name = "CutInsideAListing",
                   .damage = CutAfter("Program two", 4),
                   .found = {"THREE.LST:1:Program three"},
                   .unreadable = "1 listing could not be read, the archive is damaged"},
        DamageCase{.name = "CutInsideAHeader",
                   .damage = CutAfter("ONE.LST", 3),
                   .found = {"TWO.LST:1:Program two", "TWO.LST:3:PROGRAM two again",
                             "THREE.LST:1:Program three"},
                   .unreadable = "the archive is damaged"},
        DamageCase{.name = "Emptied",
                   .damage = [](std::string& archive) { archive.clear(); },
                   .found = {},
                   .unreadable = "the archive is damaged"},
        DamageCase{.name = "WholeWithItsEndMark",
                   .damage = [](std::string&) {},
                   .found = {"Index.Dat:1:Program in the index", "ONE.LST:1:Program one",
                             "TWO.LST:1:Program two", "TWO.LST:3:PROGRAM two again",
                             "THREE.LST:1:Program three"},
                   .unreadable = ""},
        DamageCase{.name = "WithoutItsEndMark",
                   .damage = [](std::string& archive) { archive.pop_back(); },
                   .found = {"Index.Dat:1:Program in the index", "ONE.LST:1:Program one",
                             "TWO.LST:1:Program two", "TWO.LST:3:PROGRAM two again",
                             "THREE.LST:1:Program three"},
                   .unreadable = ""}),
    testing_support::CaseName());

// A stop must be noticed even while the menus are still being worked through, before any listing
// has been read.
TEST(CatalogueSearch, LooksForStopRequestsWhilePlacingListings) {
  TempFolder folder;
  std::vector<std::string> main = {"MAIN"};
  for (int m = 0; m < 20; ++m) main.push_back(MenuLine("Category", "C" + std::to_string(m)));
  // Only the main menu is packed, so all 20 category menus are missing and no listing can account
  // for the calls.
  WriteCatalogArchive({{"MainMenu.Dat", CrLf(main)}});
  int calls = 0;
  search::SearchCatalogue(catalogue::kArchiveFile, "x", [&calls] { ++calls; });
  // A lower bound, because the search may also call back at other times.
  EXPECT_GE(calls, 20) << "once for each category menu placed, though none is in the archive";
}

TEST(CatalogueSearch, WithoutItsMenusFindsNothing) {
  TempFolder folder;
  // The folder is still empty here. An archive that is missing "could not be read", while one that
  // exists but is empty is "damaged", as the case Emptied expects.
  EXPECT_EQ(search::UnreadableText(Search("x")), "the archive could not be read")
      << "no archive: nothing can be read";
  Members members = SearchCatalogue({"Program"});
  // Removes the main menu, which is the first member. The category menus and listings stay in the
  // archive but nothing names them.
  members.erase(members.begin());
  WriteCatalogArchive(members);
  const search::FoundLines found = Search("Program");
  EXPECT_TRUE(found.lines.empty()) << "no main menu: nothing leads to a listing";
  // A missing main menu is no unreadable one, just as a missing listing is not counted among the
  // unreadable listings.
  EXPECT_EQ(found.unreadable_menus, 0);
}

// ---------------------------------------------------------------------------------------------
// Texts about a search.

struct TitleCase {
  const char* name;
  std::string text;
  std::size_t total;
  // A count of 0 leaves its part out of the title, and 1 takes the singular: "1 listing", "1
  // menu".
  int unreadable_listings, unreadable_menus;
  std::string title;
};

class Titles : public testing::TestWithParam<TitleCase> {};

TEST_P(Titles, SayWhatWasSearchedAndHowManyLinesWereFound) {
  const TitleCase& c = GetParam();
  // No lines are put in, so the title has to come from the text and the counts alone, including
  // the words about the first 2,000.
  search::FoundLines found;
  found.text = c.text;
  found.total = c.total;
  found.unreadable_listings = c.unreadable_listings;
  found.unreadable_menus = c.unreadable_menus;
  EXPECT_EQ(search::FoundTitle(found), c.title);
  // The limit holds for every case, not just for those made to exceed it.
  EXPECT_LE(search::FoundTitle(found).size(), search::kTitleWidth);
}

// Exactly 2,000 lines are all shown, so the words about the first 2,000 appear only above that. A
// title that is too long first loses text: of 40 letters 27 stay, followed by "...", which makes
// 76 characters. If the rest is too long even with the text down to "...", the end of the title is
// cut off, again at 76 characters, be it in the middle of a word.
INSTANTIATE_TEST_SUITE_P(
    Found, Titles,
    testing::Values(
        TitleCase{.name = "OneLine",
                  .text = "comet",
                  .total = 1,
                  .unreadable_listings = 0,
                  .unreadable_menus = 0,
                  .title = " \"comet\": 1 line found "},
        TitleCase{.name = "Lines",
                  .text = "comet",
                  .total = 4,
                  .unreadable_listings = 0,
                  .unreadable_menus = 0,
                  .title = " \"comet\": 4 lines found "},
        TitleCase{.name = "All2000",
                  .text = "e",
                  .total = 2000,
                  .unreadable_listings = 0,
                  .unreadable_menus = 0,
                  .title = " \"e\": 2,000 lines found "},
        TitleCase{.name = "MoreThan2000",
                  .text = "e",
                  .total = 123456,
                  .unreadable_listings = 0,
                  .unreadable_menus = 0,
                  .title = " \"e\": 123,456 lines found, the first 2,000 shown "},
        TitleCase{.name = "OneListingUnread",
                  .text = "x",
                  .total = 3,
                  .unreadable_listings = 1,
                  .unreadable_menus = 0,
                  .title = " \"x\": 3 lines found, 1 listing could not be read "},
        TitleCase{.name = "ListingsAndAMenuUnread",
                  .text = "x",
                  .total = 3,
                  .unreadable_listings = 2,
                  .unreadable_menus = 1,
                  .title = " \"x\": 3 lines found, 2 listings and 1 menu could not be read "},
        TitleCase{.name = "ALongTextIsCut",
                  .text = std::string(40, 'w'),
                  .total = 2500,
                  .unreadable_listings = 0,
                  .unreadable_menus = 0,
                  .title = " \"" + std::string(27, 'w') +
                           "...\": 2,500 lines found, the first 2,000 shown "},
        TitleCase{
            .name = "AllAtOnceIsCutAtTheEnd",
            .text = std::string(40, 'w'),
            .total = 2500,
            .unreadable_listings = 12,
            .unreadable_menus = 2,
            .title =
                " \"...\": 2,500 lines found, the first 2,000 shown, 12 listings and 2 menus co"}),
    testing_support::CaseName());

}  // namespace

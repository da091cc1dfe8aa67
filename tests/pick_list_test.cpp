// The pick list, headless: layout, drawing, keys, letter search, marks, hooks and results.
#include "browser/pick_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using platform::VirtualScreen;
using testing_support::RunBody;

// One queued input event.
struct Input {
  // The kind selects which call Queue makes on the terminal, and so how code is read: a character
  // for kKey, an extended scan code for kScan, a mouse event code for kMouse.
  enum class Kind { kKey, kScan, kMouse } kind;
  // Only has meaning together with kind, because the same number can be both a character and a
  // scan code. Input is an aggregate, so the short constants below leave column and row at 0.
  std::uint8_t code;
  int column = 0, row = 0;  // a mouse event's place; 0 when not known
};

const Input kUp{Input::Kind::kScan, platform::kScanUp};
const Input kDown{Input::Kind::kScan, platform::kScanDown};
const Input kPgUp{Input::Kind::kScan, platform::kScanPgUp};
const Input kPgDn{Input::Kind::kScan, platform::kScanPgDn};
const Input kHome{Input::Kind::kScan, platform::kScanHome};
const Input kEnd{Input::Kind::kScan, platform::kScanEnd};
const Input kF1{Input::Kind::kScan, platform::kScanF1};
const Input kLeftArrowKey{Input::Kind::kScan, platform::kScanLeft};
// The wheel arrives as a mouse event, not as an arrow scan code. That difference lets the list
// wrap on the arrows while the wheel stops at the first and last item.
const Input kWheelUp{Input::Kind::kMouse, platform::kMouseUp};
const Input kWheelDown{Input::Kind::kMouse, platform::kMouseDown};
const Input kMouseRight{Input::Kind::kMouse, platform::kMouseRight};
const Input kRightButton{Input::Kind::kMouse, platform::kMouseRightButton};
// This press carries no place, so column and row stay 0, which lies outside the screen's 1-based
// cells. It ends the list where a press anywhere counts, but with ClickPicksItem on it falls
// beside the items and does nothing.
const Input kLeftButton{Input::Kind::kMouse, platform::kMouseLeftButton};
const Input kEnterKey{Input::Kind::kKey, platform::kCharEnter};
const Input kEscKey{Input::Kind::kKey, platform::kCharEsc};
const Input kSpace{Input::Kind::kKey, platform::kCharSpace};
// A button pressed at (column, row) of the screen.
Input Click(int column, int row, std::uint8_t button = platform::kMouseLeftButton) {
  // The values are positional: kind, code, column, row. Swapping the members of Input would
  // silently swap them here and in the constants above.
  return {Input::Kind::kMouse, button, column, row};
}
Input Letter(char c) {
  // The cast is needed because a char does not convert to an unsigned byte inside braces without a
  // narrowing error. The case of the letter is kept, so tests can send 'b' and 'B' as different
  // keys.
  return {Input::Kind::kKey, static_cast<std::uint8_t>(c)};
}

std::vector<Input> Repeat(const Input& input, int times) {
  // The parentheses matter: they choose the constructor that makes that many copies of one value,
  // whereas braces could be taken as a list of elements. times must not be negative, as the cast
  // would turn it into a huge size.
  return std::vector<Input>(static_cast<std::size_t>(times), input);
}
// Takes the first sequence by value, so it can be extended and returned without touching the
// caller's copy. Calls nest to build longer scripts: Then(Then({kEnd}, Repeat(kUp, 5)), {kPgUp})
// is End, five times Up, then PgUp.
std::vector<Input> Then(std::vector<Input> a, const std::vector<Input>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Feeds the inputs in order and adds nothing of its own. A script without an ending key therefore
// leaves the list waiting with no input left, which the scroll mark tests use on purpose.
void Queue(platform::ScriptedTerminal& terminal, const std::vector<Input>& inputs) {
  for (const Input& input : inputs) {
    switch (input.kind) {
      case Input::Kind::kKey:
        terminal.Key(input.code);
        break;
      case Input::Kind::kScan:
        terminal.Extended(input.code);
        break;
      case Input::Kind::kMouse:
        terminal.Mouse(input.code, input.column, input.row);
        break;
    }
  }
}

// The item array of the pick list: slots of `width` + 1 bytes, a length byte and the characters.
std::vector<std::uint8_t> Slots(const std::vector<std::string>& texts, std::uint8_t width) {
  // Adding 1u makes room for the length byte and widens the sum beyond a byte, so a width of 255
  // gives slots of 256 and not 0. The zero fill leaves the tail after a short text as zero bytes.
  std::vector<std::uint8_t> slots(texts.size() * (width + 1u), 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Text longer than the slot is cut here, so the length byte never exceeds width and the copy
    // below stays inside its own slot.
    const std::size_t length = std::min<std::size_t>(texts[i].size(), width);
    // With width 20 a slot takes 21 bytes: the second item has its length in byte 21 and its first
    // character in byte 22.
    slots[i * (width + 1u)] = static_cast<std::uint8_t>(length);
    for (std::size_t k = 0; k < length; ++k) {
      slots[i * (width + 1u) + 1 + k] = static_cast<std::uint8_t>(texts[i][k]);
    }
  }
  return slots;
}

// "Item 01" .. "Item NN": seven characters, so W = 8 and the box is 14 columns wide.
std::vector<std::string> NumberedItems(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) {
    // The leading zero keeps items 1 to 99 at seven characters, which the fixed columns and the
    // box width of 14 in these tests rely on. From 100 on the texts would be one character longer.
    items.push_back("Item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
  return items;
}

// The settings a test changes from the defaults.
struct Setup {
  int column = 1;  // the box at the left: frame in column 1, pointer in 2, text from 5
  int top_row = 0;
  int visible_rows = 0;
};

// The result of one run of the list. It has its own vector of screens because the terminal that
// recorded them is a local of RunList and is gone when the test looks at them.
struct ListRun {
  int exit_code = 0;
  // One screen for each time the list waited for input, taken before that input takes effect. When
  // the last input is Enter, the last screen thus shows the outcome of all the keys before it.
  std::vector<VirtualScreen> waits;
};

// Builds the slots, queues the script, then runs the list inside RunBody and collects what was on
// the screen at each wait. PickedIndex, PickLastKey and PickToggles are globals, so a test reads
// them directly after this returns and before it runs another list.
ListRun RunList(const std::vector<std::string>& texts, const std::vector<Input>& inputs,
                Setup setup = {}, std::uint8_t width = 20) {
  // The list gets a bare pointer into this vector, so it has to live until RunBody has returned.
  // The width passed to PickList must be the one used here, or the list would step through the
  // slots at the wrong distance.
  const std::vector<std::uint8_t> slots = Slots(texts, width);
  platform::ScriptedTerminal terminal;
  Queue(terminal, inputs);
  ListRun run;
  run.exit_code = RunBody(terminal, [&] {
    // The settings are globals that outlast a test. Defaults must come first: they wipe what an
    // earlier test left, and called later they would overwrite the three values set below.
    browser::PickListDefaults();
    browser::PickListSettings.Column = static_cast<std::uint8_t>(setup.column);
    browser::PickListSettings.TopRow = static_cast<std::uint8_t>(setup.top_row);
    browser::PickListSettings.VisibleRows = static_cast<std::uint8_t>(setup.visible_rows);
    browser::PickList(slots.data(), width, static_cast<std::int16_t>(texts.size()));
  });
  run.waits = terminal.Waits();
  return run;
}

// With the box at column 1 and top row 7: the item on the first shown row and the row of the
// left pointer (0 when none).
std::string TopItem(const VirtualScreen& screen) {
  // Row 8 is the first item row, just below the top frame on row 7. The text starts in column 5,
  // after the frame, the pointer, the mark and a blank, and columns 5 to 11 hold the seven
  // characters of "Item NN".
  return screen.RowText(8, 5, 11);
}
// Scans only column 2, where the left pointer stands when the frame is in column 1, and returns
// the topmost match. The default of 16 is the LeftPointer that PickListDefaults sets.
int PointerRow(const VirtualScreen& screen, std::uint8_t pointer = 16) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (screen.At(2, row).character == pointer) return row;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Moving: arrows, wheel, paging, Home and End.

// By default a list that scrolls: 30 items, 10 rows.
struct MoveCase {
  // One script with its expected end state. The defaults describe the scrolling list; a case with
  // all items on view sets count to 5 and visible_rows to 0. Items are numbered from 1 in both
  // current and first.
  const char* name;
  int count = 30;
  int visible_rows = 10;
  std::vector<Input> keys;
  int current;  // PickedIndex after the keys and Enter
  int first;    // the item on the first shown row
};

class PickListMoves : public testing::TestWithParam<MoveCase> {};

// Checks the globals and the drawn page together, so a list that moves its index without
// redrawing, or scrolls without moving the pointer, fails.
TEST_P(PickListMoves, EndsOnTheExpectedItemAndPage) {
  const MoveCase& c = GetParam();
  // The Enter added here ends the list, and since the screen is recorded before it is read, the
  // last screen shows the page the case's own keys led to.
  const ListRun run = RunList(NumberedItems(c.count), Then(c.keys, {kEnterKey}),
                              {.column = 1, .top_row = 0, .visible_rows = c.visible_rows});
  // A zero exit code means the list ended on a key and did not run out of input. ASSERT stops the
  // case here, because the checks below would say little about a run that broke off.
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(browser::PickedIndex, c.current);
  EXPECT_EQ(browser::PickLastKey, platform::kKeyEnter);
  const VirtualScreen& last = run.waits.back();
  // first counts from 1 and the vector from 0, hence the minus one.
  EXPECT_EQ(TopItem(last), NumberedItems(c.count)[c.first - 1]);
  // The first shown item is on row 8, so the pointer lies as many rows below as current is past
  // first: item 25 on a page starting at 21 gives 8 + 25 - 21 = row 12.
  EXPECT_EQ(PointerRow(last), 8 + c.current - c.first);
}

// With 30 items and 10 rows the page can start no later than 30 - 10 + 1 = 21. Fifteen times Down
// gives item 16 with 7 on top, and PgDn adds 10 to both: 26 and 17. From item 12 on top, PgDn
// gives item 22, but the top stops at 21. From item 15 with 6 on top, PgUp gives item 5, and the
// top stops at 1. The third PgDn from the start would reach 31 and stops at 30.
INSTANTIATE_TEST_SUITE_P(
    PickList, PickListMoves,
    testing::Values(
        // All items on view: the keyboard arrows wrap, the wheel does not.
        MoveCase{.name = "UpOnFirstWrapsToLast",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kUp},
                 .current = 5,
                 .first = 1},
        MoveCase{.name = "DownOnLastWrapsToFirst",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kEnd, kDown},
                 .current = 1,
                 .first = 1},
        MoveCase{.name = "WheelUpOnFirstStays",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kWheelUp},
                 .current = 1,
                 .first = 1},
        MoveCase{.name = "WheelDownOnLastStays",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kEnd, kWheelDown},
                 .current = 5,
                 .first = 1},
        MoveCase{.name = "WheelDownMoves",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kWheelDown, kWheelDown},
                 .current = 3,
                 .first = 1},
        MoveCase{.name = "WheelUpMoves",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kEnd, kWheelUp},
                 .current = 4,
                 .first = 1},
        // Scrolling: no wrapping at either end.
        MoveCase{.name = "ScrollingUpOnFirstStays", .keys = {kUp}, .current = 1, .first = 1},
        MoveCase{
            .name = "ScrollingDownOnLastStays", .keys = {kEnd, kDown}, .current = 30, .first = 21},
        MoveCase{.name = "DownPastPageScrollsByOne",
                 .keys = Repeat(kDown, 10),
                 .current = 11,
                 .first = 2},
        MoveCase{.name = "UpAboveFirstScrollsByOne",
                 .keys = {kEnd, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp},
                 .current = 20,
                 .first = 20},
        MoveCase{
            .name = "WheelDownScrolls", .keys = Repeat(kWheelDown, 12), .current = 13, .first = 4},
        // Paging from item 1 and back.
        MoveCase{.name = "PgDnOnce", .keys = {kPgDn}, .current = 11, .first = 11},
        MoveCase{.name = "PgDnTwice", .keys = {kPgDn, kPgDn}, .current = 21, .first = 21},
        MoveCase{.name = "PgDnThrice", .keys = {kPgDn, kPgDn, kPgDn}, .current = 30, .first = 21},
        MoveCase{.name = "ReachesItem25",
                 .keys = Then({kEnd}, Repeat(kUp, 5)),
                 .current = 25,
                 .first = 21},
        MoveCase{.name = "PgUpOnce",
                 .keys = Then(Then({kEnd}, Repeat(kUp, 5)), {kPgUp}),
                 .current = 15,
                 .first = 11},
        MoveCase{.name = "PgUpTwice",
                 .keys = Then(Then({kEnd}, Repeat(kUp, 5)), {kPgUp, kPgUp}),
                 .current = 5,
                 .first = 1},
        MoveCase{.name = "PgUpThrice",
                 .keys = Then(Then({kEnd}, Repeat(kUp, 5)), {kPgUp, kPgUp, kPgUp}),
                 .current = 1,
                 .first = 1},
        MoveCase{.name = "PgDnKeepsRowWithinPage",
                 .keys = {kDown, kDown, kPgDn},
                 .current = 13,
                 .first = 11},
        MoveCase{.name = "PgDnMovesPageByRows",
                 .keys = Then(Repeat(kDown, 15), {kPgDn}),
                 .current = 26,
                 .first = 17},
        MoveCase{.name = "PgDnNearEndTopsAtCountMinusRows",
                 .keys = Then(Then({kEnd}, Repeat(kUp, 18)), {kPgDn}),
                 .current = 22,
                 .first = 21},
        MoveCase{.name = "PgUpNearStartTopsAtFirst",
                 .keys = Then(Repeat(kDown, 14), {kPgUp}),
                 .current = 5,
                 .first = 1},
        // All items on view: paging jumps to the first and the last item.
        MoveCase{.name = "PgDnOnViewGoesToLast",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kPgDn},
                 .current = 5,
                 .first = 1},
        MoveCase{.name = "PgUpOnViewGoesToFirst",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kDown, kDown, kPgUp},
                 .current = 1,
                 .first = 1},
        // Home and End.
        MoveCase{.name = "EndScrolling", .keys = {kEnd}, .current = 30, .first = 21},
        MoveCase{.name = "HomeAfterEnd", .keys = {kEnd, kHome}, .current = 1, .first = 1},
        MoveCase{.name = "EndOnView",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kEnd},
                 .current = 5,
                 .first = 1},
        MoveCase{.name = "HomeOnView",
                 .count = 5,
                 .visible_rows = 0,
                 .keys = {kDown, kDown, kHome},
                 .current = 1,
                 .first = 1},
        // Keys without a binding in the list.
        MoveCase{.name = "UnboundKeysDoNothing",
                 .keys = {kDown, kF1, kLeftArrowKey, kMouseRight},
                 .current = 2,
                 .first = 1}),
    testing_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Scroll marks on the right frame: 24 below the top corner while items lie above, 25 above the
// bottom corner while items lie below, the frame character otherwise.

struct ScrollMarkCase {
  // A script and the two cells of the right frame where marks may appear. Both cells are stated in
  // each case, because a mark that stays after scrolling back is as wrong as one that is missing.
  const char* name;
  int count = 30;
  std::vector<Input> keys;
  std::uint8_t top_mark;     // at (right, top + 1)
  std::uint8_t bottom_mark;  // at (right, bottom - 1)
};

class PickListScrollMarks : public testing::TestWithParam<ScrollMarkCase> {};

TEST_P(PickListScrollMarks, ShowWhereItemsLieOffView) {
  const ScrollMarkCase& c = GetParam();
  // No Enter is queued, so the run ends for lack of input and the exit code is left unchecked. The
  // last screen is the one on which the list waited in vain, after the last key was handled; with
  // no keys at all it is the first drawing.
  const ListRun run = RunList(NumberedItems(c.count), c.keys, {.column = 1, .visible_rows = 10});
  const VirtualScreen& last = run.waits.back();
  // A list shorter than 10 items gets a shorter box, so the bottom corner moves up with it: 5
  // items put the last item row on 12 and the corner on 13.
  const int rows = std::min(10, c.count);
  constexpr int kRight = 14;  // the right frame of a box of "Item NN" lines at column 1
  EXPECT_EQ(last.At(kRight, 8).character, c.top_mark);
  EXPECT_EQ(last.At(kRight, 7 + rows).character, c.bottom_mark);
  // The corners must stay corners. A mark placed one row too high or too low would overwrite them
  // and fail here.
  EXPECT_EQ(last.At(kRight, 7).character, 191);
  EXPECT_EQ(last.At(kRight, 8 + rows).character, 217);
}

// A mark depends on the page, not on the current item. Nine times Down reaches item 10 on the
// first page, so nothing lies above; the tenth scrolls by one and brings the upper mark. End shows
// items 21 to 30, and ten times Up then puts item 20 on top, which leaves item 30 below and brings
// both marks.
INSTANTIATE_TEST_SUITE_P(
    PickList, PickListScrollMarks,
    testing::Values(
        ScrollMarkCase{.name = "AtStartOnlyDown", .keys = {}, .top_mark = 179, .bottom_mark = 25},
        ScrollMarkCase{.name = "WithinFirstPageUnchanged",
                       .keys = Repeat(kDown, 9),
                       .top_mark = 179,
                       .bottom_mark = 25},
        ScrollMarkCase{.name = "AfterScrollingBoth",
                       .keys = Repeat(kDown, 10),
                       .top_mark = 24,
                       .bottom_mark = 25},
        ScrollMarkCase{.name = "FirstAt20Both",
                       .keys = Then({kEnd}, Repeat(kUp, 10)),
                       .top_mark = 24,
                       .bottom_mark = 25},
        ScrollMarkCase{
            .name = "FirstAt21OnlyUp", .keys = {kEnd}, .top_mark = 24, .bottom_mark = 179},
        ScrollMarkCase{
            .name = "BackHomeOnlyDown", .keys = {kEnd, kHome}, .top_mark = 179, .bottom_mark = 25},
        ScrollMarkCase{.name = "AllOnViewNone",
                       .count = 10,
                       .keys = {kEnd},
                       .top_mark = 179,
                       .bottom_mark = 179},
        ScrollMarkCase{.name = "FewItemsNone",
                       .count = 5,
                       .keys = {kDown},
                       .top_mark = 179,
                       .bottom_mark = 179}),
    testing_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Layout: where the box goes.

struct LayoutCase {
  // One set of settings and the frame it must produce. The box is 6 columns wider than its text
  // column W: two frames, two pointers, the mark and a blank. Without a text_width, W is the
  // longest item plus 1, so "Abcdef" gives W = 7 and a box of 13 columns.
  const char* name;
  int count;
  std::string item;  // every item's text
  // The settings, by default the pick list's defaults.
  int column = 0;
  // Tells which frame sits in column: with 60 and a box of 16 columns, true gives columns 60 to 75
  // and false gives 45 to 60.
  bool column_is_left = true;
  int top_row = 0;
  int visible_rows = 0;
  int text_width = 0;
  // These have no defaults, as they are the expectation itself. left may be zero or negative and
  // right may exceed 80, since a box too wide or too near the edge is clipped and not moved.
  int left, right, top, bottom;  // the frame as placed (columns may lie off the screen)
  int rows;                      // item rows shown
  // The first item row, highlighted, and the last, in the box's columns that are on the screen;
  // none when the box has no item row.
  std::string first_row = "", last_row = "";
};

class PickListLayout : public testing::TestWithParam<LayoutCase> {};

// Compares the frame, its surroundings and the outer item rows with the case. The drawing is
// checked cell by cell around the expected place, so a box shifted by one column or row fails on a
// corner or on a blank that should lie next to it.
TEST_P(PickListLayout, PlacesTheFrame) {
  const LayoutCase& c = GetParam();
  const std::vector<std::string> texts(static_cast<std::size_t>(c.count), c.item);
  // Slots of 80 characters hold the longest item text used by the cases uncut, so any shortening
  // seen on the screen comes from the list or from the screen edge.
  const std::vector<std::uint8_t> slots = Slots(texts, 80);
  platform::ScriptedTerminal terminal;
  // A single Enter ends the list at its first wait, so the only screen recorded shows the box as
  // first drawn, with item 1 highlighted.
  terminal.Enter();
  RunBody(terminal, [&] {
    browser::PickListDefaults();
    browser::PickListSettings.Column = static_cast<std::uint8_t>(c.column);
    browser::PickListSettings.ColumnIsLeft = c.column_is_left;
    browser::PickListSettings.TopRow = static_cast<std::uint8_t>(c.top_row);
    browser::PickListSettings.VisibleRows = static_cast<std::uint8_t>(c.visible_rows);
    browser::PickListSettings.TextWidth = static_cast<std::uint8_t>(c.text_width);
    browser::PickList(slots.data(), 80, static_cast<std::int16_t>(c.count));
  });
  const VirtualScreen& screen = terminal.Waits().back();
  auto character = [&](int column, int row) -> int {
    // Reading a cell outside the screen is avoided by returning -1, which equals no character
    // code. A corner wrongly expected off the screen then shows up as a failed comparison.
    return VirtualScreen::OnScreen(column, row) ? screen.At(column, row).character : -1;
  };
  // Corners where they fall on the screen; a corner off the screen is simply not drawn.
  if (c.left >= 1) {
    EXPECT_EQ(character(c.left, c.top), 218);
    EXPECT_EQ(character(c.left, c.bottom), 192);
    // A box starting in column 1 has no column to its left to look at, so the blank is only
    // checked from column 2 on.
    if (c.left > 1) {
      EXPECT_EQ(character(c.left - 1, c.top), ' ');
    }
  } else {
    // With the left corner off the screen, column 1 must hold a piece of the horizontal frame. A
    // corner here would mean that the box had been pushed back onto the screen.
    EXPECT_EQ(character(1, c.top), 196);  // the top frame runs on from off the screen
  }
  if (c.right <= 80) {
    EXPECT_EQ(character(c.right, c.top), 191);
    EXPECT_EQ(character(c.right, c.bottom), 217);
    // The same limit on the right: a right frame in column 80 leaves no column after it, while one
    // in 79 must leave column 80 blank.
    if (c.right < 80) {
      EXPECT_EQ(character(c.right + 1, c.top), ' ');
    }
  } else {
    EXPECT_EQ(character(80, c.top), 196);
  }
  // The whole row above the box must be blank, not only the part over it, so stray writing
  // anywhere on that row is found. A top frame on row 1 has no such row, and the same holds below
  // for row 25.
  if (c.top > 1) {
    EXPECT_EQ(screen.RowText(c.top - 1), std::string(80, ' '));
  }
  if (c.bottom < 25) {
    EXPECT_EQ(screen.RowText(c.bottom + 1), std::string(80, ' '));
  }
  // The first item row and the last one, just above the bottom frame.
  if (c.rows > 0) {
    // Limits the comparison to the columns on the screen. A box from -4 to 82 is read from 1 to
    // 80, so the expected strings start in the middle of the item text.
    const int from = std::max(c.left, 1);
    const int to = std::min(c.right, 80);
    EXPECT_EQ(screen.RowText(c.top + 1, from, to), c.first_row);
    EXPECT_EQ(screen.RowText(c.top + c.rows, from, to), c.last_row);
    // Ties the case's own numbers together: the bottom frame, checked above on the screen, must
    // follow the last item row directly. A wrong rows value in the table fails here.
    EXPECT_EQ(c.top + c.rows + 1, c.bottom);
  }
  EXPECT_EQ(browser::PickedIndex, 1);
}

// A centred box starts at (80 - width) / 2 rounded down: 13 columns give 33, 21 give 29, 80 give 0
// and 87 give -4. The rows end where the bottom frame reaches row 25, so a top row of 7 leaves 25
// - 7 - 1 = 17. At top row 23 a single item row remains; it is both first and last, and of its two
// possible marks it shows the lower one because four items lie below.
INSTANTIATE_TEST_SUITE_P(
    PickList, PickListLayout,
    testing::Values(
        // Five items with the defaults: centred, top frame on row 7, five rows.
        LayoutCase{.name = "DefaultsFiveItems",
                   .count = 5,
                   .item = "Abcdef",
                   .left = 33,
                   .right = 45,
                   .top = 7,
                   .bottom = 13,
                   .rows = 5,
                   .first_row = "│►  Abcdef ◄│",
                   .last_row = "│   Abcdef  │"},
        // Column 0 and W = 15: a box 21 columns wide takes columns 29 to 49.
        LayoutCase{.name = "CentredFixedWidth15",
                   .count = 3,
                   .item = "Abc",
                   .text_width = 15,
                   .left = 29,
                   .right = 49,
                   .top = 7,
                   .bottom = 11,
                   .rows = 3,
                   .first_row = "│►  Abc            ◄│",
                   .last_row = "│   Abc             │"},
        LayoutCase{.name = "CentredWidthFromItems15",
                   .count = 3,
                   .item = std::string(14, 'Q'),
                   .left = 29,
                   .right = 49,
                   .top = 7,
                   .bottom = 11,
                   .rows = 3,
                   .first_row = "│►  QQQQQQQQQQQQQQ ◄│",
                   .last_row = "│   QQQQQQQQQQQQQQ  │"},
        // TopRow 7, VisibleRows 20 and 30 items: the bottom frame on row 25, 17 rows, and the
        // scroll mark beside the last of them.
        LayoutCase{.name = "BottomLimitedToScreen",
                   .count = 30,
                   .item = "Abc",
                   .column = 5,
                   .top_row = 7,
                   .visible_rows = 20,
                   .left = 5,
                   .right = 14,
                   .top = 7,
                   .bottom = 25,
                   .rows = 17,
                   .first_row = "│►  Abc ◄│",
                   .last_row = "│   Abc  ↓"},
        LayoutCase{.name = "RightEdgeColumn",
                   .count = 4,
                   .item = "Abc",
                   .column = 60,
                   .column_is_left = false,
                   .top_row = 3,
                   .text_width = 10,
                   .left = 45,
                   .right = 60,
                   .top = 3,
                   .bottom = 8,
                   .rows = 4,
                   .first_row = "│►  Abc       ◄│",
                   .last_row = "│   Abc        │"},
        LayoutCase{.name = "LeftEdgeColumn",
                   .count = 4,
                   .item = "Abc",
                   .column = 60,
                   .top_row = 3,
                   .text_width = 10,
                   .left = 60,
                   .right = 75,
                   .top = 3,
                   .bottom = 8,
                   .rows = 4,
                   .first_row = "│►  Abc       ◄│",
                   .last_row = "│   Abc        │"},
        // A centred box 80 columns wide: left column 0 (off the screen), right frame in 79.
        LayoutCase{.name = "CentredEightyWide",
                   .count = 2,
                   .item = std::string(73, 'Z'),
                   .top_row = 2,
                   .left = 0,
                   .right = 79,
                   .top = 2,
                   .bottom = 5,
                   .rows = 2,
                   .first_row = "►  " + std::string(73, 'Z') + " ◄│",
                   .last_row = "   " + std::string(73, 'Z') + "  │"},
        // A centred box 87 columns wide is clipped on both sides.
        LayoutCase{.name = "CentredWiderThanScreen",
                   .count = 2,
                   .item = std::string(80, 'Z'),
                   .top_row = 2,
                   .left = -4,
                   .right = 82,
                   .top = 2,
                   .bottom = 5,
                   .rows = 2,
                   .first_row = std::string(79, 'Z') + " ",
                   .last_row = std::string(79, 'Z') + " "},
        LayoutCase{.name = "LeftEdgeTooFarRight",
                   .count = 2,
                   .item = "Abc",
                   .column = 70,
                   .top_row = 2,
                   .text_width = 20,
                   .left = 70,
                   .right = 95,
                   .top = 2,
                   .bottom = 5,
                   .rows = 2,
                   .first_row = "│►  Abc    ",
                   .last_row = "│   Abc    "},
        LayoutCase{.name = "RightEdgeTooFarLeft",
                   .count = 2,
                   .item = "Abc",
                   .column = 10,
                   .column_is_left = false,
                   .top_row = 2,
                   .text_width = 20,
                   .left = -15,
                   .right = 10,
                   .top = 2,
                   .bottom = 5,
                   .rows = 2,
                   .first_row = "        ◄│",
                   .last_row = "         │"},
        // TopRow leaving exactly one row, then none.
        LayoutCase{.name = "TopRow23LeavesOneRow",
                   .count = 5,
                   .item = "Abc",
                   .column = 1,
                   .top_row = 23,
                   .left = 1,
                   .right = 10,
                   .top = 23,
                   .bottom = 25,
                   .rows = 1,
                   .first_row = "│►  Abc ◄↓",
                   .last_row = "│►  Abc ◄↓"},
        LayoutCase{.name = "TopRow24LeavesNoRow",
                   .count = 5,
                   .item = "Abc",
                   .column = 1,
                   .top_row = 24,
                   .left = 1,
                   .right = 10,
                   .top = 24,
                   .bottom = 25,
                   .rows = 0}),
    testing_support::CaseName());

TEST(PickListLayout, FrameAndBlankInsideDrawnInTheirColours) {
  // The two items are shorter than the text column set below, so the blanks inside the box are
  // drawn by the list and are not part of the items.
  const std::vector<std::uint8_t> slots = Slots({"Alpha", "Beta"}, 10);
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  RunBody(terminal, [&] {
    browser::PickListDefaults();
    browser::PickListSettings.Column = 1;
    browser::PickListSettings.TopRow = 1;
    browser::PickListSettings.TextWidth = 12;
    browser::PickList(slots.data(), 10, 2);
  });
  const VirtualScreen& screen = terminal.Waits().back();
  // W = 12: the box takes columns 1 to 18.
  EXPECT_EQ(screen.RowText(1, 1, 18), "┌────────────────┐");
  EXPECT_EQ(screen.RowText(2, 1, 18), "│►  Alpha       ◄│");
  EXPECT_EQ(screen.RowText(3, 1, 18), "│   Beta         │");
  EXPECT_EQ(screen.RowText(4, 1, 18), "└────────────────┘");
  EXPECT_EQ(screen.RowText(1, 19, 80), std::string(62, ' '));
  // Colour defaults: frame yellow on blue, highlight white on red, normal grey on blue with the
  // capital letter black on blue.
  EXPECT_EQ(screen.At(1, 1).attr, 0x1E);
  // An attribute holds the background in its high four bits and the foreground in the low four:
  // white 15 on red 4 is 4 * 16 + 15 = 0x4F. The highlight runs from pointer to pointer, columns 2
  // to 17, and leaves both frames alone.
  EXPECT_EQ(screen.At(2, 2).attr, 0x4F);
  EXPECT_EQ(screen.At(5, 2).attr, 0x4F);  // no capital picked out on the highlighted row
  EXPECT_EQ(screen.At(17, 2).attr, 0x4F);
  EXPECT_EQ(screen.At(5, 3).attr, 0x10);  // 'B'
  EXPECT_EQ(screen.At(6, 3).attr, 0x17);
  // On a row that is not current, the pointer columns are blank but still carry the normal colour.
  // This is what wipes the highlight when the pointer moves away.
  EXPECT_EQ(screen.At(2, 3).attr, 0x17);
  EXPECT_EQ(screen.At(17, 3).attr, 0x17);
  // The frame beside an item row keeps its own colour, so redrawing an item must stop one column
  // short of it.
  EXPECT_EQ(screen.At(18, 3).attr, 0x1E);
}

TEST(PickListLayout, NoItemRowStillRunsTheKeyLoopSafely) {
  // Row 24 leaves space for the two frames only, 25 puts the top frame on the row of the bottom
  // one, and 200 puts it off the screen. In all three the list has items but no row to show them
  // on.
  for (int top_row : {24, 25, 200}) {
    SCOPED_TRACE(top_row);
    const std::vector<std::string> texts = NumberedItems(30);
    const std::vector<std::uint8_t> slots = Slots(texts, 10);
    platform::ScriptedTerminal terminal;
    // Sends the moves, a letter that fits all the items, a mark and the end, so each way of
    // handling a key meets a page of zero rows. The last screen then shows what all of them
    // together drew.
    Queue(terminal,
          {kDown, kUp, kEnd, kHome, kPgDn, kPgUp, Letter('I'), kWheelDown, kSpace, kEnterKey});
    const int exit_code = RunBody(terminal, [&] {
      browser::PickListDefaults();
      browser::PickListSettings.Column = 1;
      browser::PickListSettings.TopRow = static_cast<std::uint8_t>(top_row);
      browser::PickList(slots.data(), 10, 30);
    });
    EXPECT_EQ(exit_code, 0);
    // Without a row to stand on, none of the moves nor the letter changes the current item, so
    // Space below marks item 1. PickToggles is indexed by item number, starting at 1.
    EXPECT_EQ(browser::PickedIndex, 1);
    EXPECT_EQ(browser::PickToggles[1], 1);
    const VirtualScreen& screen = terminal.Waits().back();
    // Only the frame: the bottom frame on row 25, no item text and no scroll mark anywhere.
    EXPECT_EQ(screen.RowText(25, 1, 14), "└────────────┘");
    for (int row = 1; row <= 24; ++row) {
      // Only the run with top row 24 takes this branch. For the other two, rows 1 to 24 must all
      // be blank.
      if (row == top_row) {
        EXPECT_EQ(screen.RowText(row, 1, 14), "┌────────────┐");
      } else {
        EXPECT_EQ(screen.RowText(row), std::string(80, ' ')) << "row " << row;
      }
    }
  }
}

TEST(PickListLayout, FixedWidthCutsItemsAndDrawsNoCapitalBeyondTheCut) {
  // "abcdefgHij" in a text column of 5: shown "abcde"; its capital H lies beyond the cut.
  const std::vector<std::uint8_t> slots = Slots({"First", "abcdefgHij", "xyZ"}, 20);
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  RunBody(terminal, [&] {
    browser::PickListDefaults();
    browser::PickListSettings.Column = 1;
    // A width that is set is used as it is, without the extra column added when it comes from the
    // items: the box is 5 + 6 = 11 columns wide, and a full text touches the right pointer's
    // column.
    browser::PickListSettings.TextWidth = 5;
    browser::PickList(slots.data(), 20, 3);
  });
  const VirtualScreen& screen = terminal.Waits().back();
  EXPECT_EQ(screen.RowText(9, 1, 11), "│   abcde │");
  // From pointer to pointer the row must have one colour, which shows that no shown character was
  // taken for the hidden capital.
  for (int column = 2; column <= 10; ++column) EXPECT_EQ(screen.At(column, 9).attr, 0x17);
  EXPECT_EQ(screen.RowText(9, 12, 20), std::string(9, ' '));  // nothing right of the frame
  // Column 12 is where the cut-off H would stand. Its attribute must still be that of the empty
  // screen, as a changed colour would not be seen in the blank text checked above.
  EXPECT_EQ(screen.At(12, 9).attr, 0x07);
  EXPECT_EQ(screen.RowText(10, 1, 11), "│   xyZ   │");
  // The third item fits the column, so its capital Z, in column 7, is still picked out.
  EXPECT_EQ(screen.At(7, 10).attr, 0x10);
}

TEST(PickListLayout, LongItemsAreReadAsEightyCharacters) {
  const std::string long_item = std::string(79, 'a') + "BCDEF";  // 84 characters in a wide slot
  const std::vector<std::uint8_t> slots = Slots({"x", long_item}, 100);
  platform::ScriptedTerminal terminal;
  // C is character 81 of the long item, just past the cut, and not its first capital either. The
  // search finds no item and the list stays on item 1, whose lower-case x gives it no letter.
  Queue(terminal, {Letter('C'), kEnterKey});
  RunBody(terminal, [&] {
    browser::PickListDefaults();
    browser::PickList(slots.data(), 100, 2);
  });
  // W = 81: the longest item text is cut at 80, and its capital B (character 80) is its letter.
  EXPECT_EQ(browser::PickedIndex, 1);
  const VirtualScreen& screen = terminal.Waits().back();
  // Centred: left = floor((80 - 87) / 2) = -4, so item character k is in column k - 1.
  EXPECT_EQ(screen.At(78, 9).character, 'a');
  EXPECT_EQ(screen.At(79, 9).character, 'B');
  EXPECT_EQ(screen.At(79, 9).attr, 0x10);
  // Column 80 would hold character 81, the C. It is the blank last column of W instead, so the
  // text really ends at 80 characters although the slot holds 84.
  EXPECT_EQ(screen.At(80, 9).character, ' ');
}

TEST(PickListLayout, MonochromeDefaults) {
  const std::vector<std::uint8_t> slots = Slots({"Alpha", "Beta"}, 10);
  // The display kind is fixed when the terminal is made, before RunBody, because PickListDefaults
  // chooses its colours by it.
  platform::ScriptedTerminal terminal(/*monochrome=*/true);
  terminal.Enter();
  RunBody(terminal, [&] {
    browser::PickListDefaults();
    browser::PickListSettings.Column = 1;
    browser::PickList(slots.data(), 10, 2);
  });
  const VirtualScreen& screen = terminal.Waits().back();
  EXPECT_EQ(screen.At(1, 7).attr, 0x0F);  // frame white on black
  EXPECT_EQ(screen.At(2, 8).attr, 0x0F);  // highlight white on black
  // The current row differs from the others only by its bright foreground, 0x0F against 0x07, and
  // by the pointers, since all the backgrounds are black here.
  EXPECT_EQ(screen.At(6, 9).attr, 0x07);  // normal grey on black
  EXPECT_EQ(screen.At(5, 9).attr, 0x07);  // capital grey on black
}

// ---------------------------------------------------------------------------------------------
// The defaults.

TEST(PickListDefaults, DependOnTheDisplay) {
  struct Expected {
    bool monochrome;
    // Only the values that follow the display are listed. The rest of the settings are the same
    // for both and are compared with constants in the loop.
    int frame_fg, frame_bg, capital_fg, body_bg, normal_fg, highlight_fg, highlight_bg;
  };
  for (const Expected& e : {Expected{.monochrome = true,
                           .frame_fg = 15,
                           .frame_bg = 0,
                           .capital_fg = 7,
                           .body_bg = 0,
                           .normal_fg = 7,
                           .highlight_fg = 15,
                           .highlight_bg = 0},
                            Expected{.monochrome = false,
                            .frame_fg = 14,
                            .frame_bg = 1,
                            .capital_fg = 0,
                            .body_bg = 1,
                            .normal_fg = 7,
                            .highlight_fg = 15,
                            .highlight_bg = 4}}) {
    SCOPED_TRACE(e.monochrome);
    platform::ScriptedTerminal terminal(e.monochrome);
    // Clears the globals first, so values left by an earlier run cannot pass for defaults. The
    // defaults are then set inside RunBody, where the terminal of this round is the one in use.
    browser::PickListSettings = {};
    RunBody(terminal, [] { browser::PickListDefaults(); });
    const browser::PickListSettingsRecord& s = browser::PickListSettings;
    EXPECT_EQ(s.Column, 0);
    EXPECT_EQ(s.TopRow, 0);
    EXPECT_TRUE(s.ColumnIsLeft);
    EXPECT_EQ(s.VisibleRows, 0);
    EXPECT_EQ(s.TextWidth, 0);
    EXPECT_TRUE(s.AllowEscape);
    EXPECT_EQ(s.FrameStyle, 1);
    EXPECT_EQ(s.FrameFg, e.frame_fg);
    EXPECT_EQ(s.FrameBg, e.frame_bg);
    EXPECT_EQ(s.CapitalFg, e.capital_fg);
    EXPECT_EQ(s.BodyBg, e.body_bg);
    EXPECT_EQ(s.NormalFg, e.normal_fg);
    EXPECT_EQ(s.HighlightFg, e.highlight_fg);
    EXPECT_EQ(s.HighlightBg, e.highlight_bg);
    EXPECT_EQ(s.LeftPointer, 16);
    EXPECT_EQ(s.RightPointer, 17);
    EXPECT_EQ(s.ToggleMark, 251);
    EXPECT_TRUE(s.AllowToggle);
    std::bitset<256> select;
    // The left button is a selecting key in its own right, which is why a press ends the list by
    // default. Esc is in both sets; selecting is looked at before toggling, so by default Esc ends
    // the list and marks nothing.
    select.set(platform::kKeyEnter).set(platform::kKeyEsc).set(platform::kMouseLeftButton);
    std::bitset<256> toggle;
    toggle.set(platform::kKeyEsc).set(platform::kKeySpace);
    EXPECT_EQ(s.SelectKeys, select);
    EXPECT_EQ(s.ToggleKeys, toggle);
    // The list always has a hook to call after the defaults. ASSERT guards the call below, which
    // would otherwise go through a null pointer.
    ASSERT_NE(s.PickKeyHook, nullptr);
    platform::KeyCode key = platform::kKeyUp;
    // The hook takes the key by reference and may change it, so a variable is passed and compared
    // afterwards. The default hook must leave it as it was.
    s.PickKeyHook(key, 1);
    EXPECT_EQ(key, platform::kKeyUp);
  }
}

// ---------------------------------------------------------------------------------------------
// Search by letter.

struct LetterCase {
  // The cases fill these members by position, so their order matters: name, keys, then the item
  // the list must stand on at the end.
  const char* name;
  std::vector<Input> keys;
  int current;
};

class PickListLetters : public testing::TestWithParam<LetterCase> {};

// The texts are picked for their first capital letter: B finds items 3 and 5, A finds 1 and 7, C
// finds 6, and items 2 and 4 can only be reached by moving. Changing a text or the order changes
// the expected numbers below.
const std::vector<std::string> kLetterItems = {
    "Apple",        // 1
    "  12 banana",  // 2: no capital letter, never found
    " 7 -Berry",    // 3: found by B after blanks, digits and punctuation
    "cherry",       // 4: lower case, never found
    "Blueberry",    // 5
    "xCherry",      // 6: found by C
    "Apricot",      // 7
};

TEST_P(PickListLetters, FindsTheNextItemByItsFirstCapital) {
  const LetterCase& c = GetParam();
  // All seven items are on view in the default setup, with item 1 on row 8. Scrolling plays no
  // part, and the pointer row is simply 7 plus the item number.
  const ListRun run = RunList(kLetterItems, Then(c.keys, {kEnterKey}));
  EXPECT_EQ(browser::PickedIndex, c.current);
  EXPECT_EQ(PointerRow(run.waits.back()), 7 + c.current);
}

// A search starts after the current item, wraps at the end and stops before coming back to where
// it began. From item 1, B finds 3, then 5, and the third B passes 6, 7, 1 and 2 and lands on 3
// again. From item 7, A wraps to 1, while from item 1 it passes the current item over and finds 7.
// X finds nothing, because xCherry counts under C.
INSTANTIATE_TEST_SUITE_P(
    PickList, PickListLetters,
    testing::Values(LetterCase{"CapitalAfterBlanksAndDigits", {Letter('B')}, 3},
                    LetterCase{"LowerCaseSearchesLikeCapital", {Letter('b')}, 3},
                    LetterCase{"SameLetterMovesOn", {Letter('B'), Letter('B')}, 5},
                    LetterCase{"WrapsAroundToTheStart", {Letter('B'), Letter('B'), Letter('B')}, 3},
                    LetterCase{"FirstCapitalNotFirstCharacter", {Letter('C')}, 6},
                    LetterCase{"OnlyMatchIsCurrentChangesNothing", {Letter('C'), Letter('C')}, 6},
                    LetterCase{"LowerCaseInitialIsNoLetter", {Letter('X')}, 1},
                    LetterCase{"NoMatchChangesNothing", {kDown, Letter('Q')}, 2},
                    LetterCase{"CurrentItselfIsNoMatch", {Letter('A')}, 7},
                    LetterCase{"SearchStartsAfterCurrent", {kEnd, Letter('A')}, 1},
                    LetterCase{"NonLetterKeyIgnored", {Letter('7'), Letter('-')}, 1}),
    testing_support::CaseName());

TEST(PickListLetters, ItemOffViewComesToTheTop) {
  // 30 items, 10 rows: items 15 and 28 begin with capitals of their own.
  std::vector<std::string> texts = NumberedItems(30);
  // Index 14 is item 15. Both replaced items lie beyond the first page of ten and begin with
  // letters no other item has, so exactly one item can be found.
  texts[14] = "Kiwi";
  texts[27] = "Lime";
  struct Case {
    Input letter;
    int current;
    std::string top;
  };
  // Item 15 fits as the top of a page, so Kiwi comes first. Item 28 cannot, because the page would
  // run past item 30; the top is held at 30 - 10 + 1 = 21, and the pointer stands further down.
  // The lower-case l shows that case makes no difference here either.
  for (const Case& c : {Case{Letter('K'), 15, "Kiwi"}, Case{Letter('l'), 28, "Item 21"}}) {
    const ListRun run = RunList(texts, {c.letter, kEnterKey}, {.column = 1, .visible_rows = 10});
    EXPECT_EQ(browser::PickedIndex, c.current);
    // TopItem returns seven columns, so the shorter "Kiwi" comes back padded with blanks. Only its
    // beginning is compared.
    EXPECT_EQ(TopItem(run.waits.back()).substr(0, c.top.size()), c.top);
  }
}

// ---------------------------------------------------------------------------------------------
// Ending keys, AllowEscape, AllowToggle.

struct EndCase {
  // Switches for the ways a key can end the list, with what must be left in the globals. The
  // defaults of the first four match a list as PickListDefaults leaves it, so a case names only
  // what it changes.
  const char* name;
  bool allow_escape = true;
  bool allow_toggle = true;
  // Set to false, this takes Esc out of SelectKeys but leaves it in ToggleKeys, so what Esc does
  // then depends on allow_toggle and allow_escape.
  bool esc_in_select_keys = true;
  bool click_picks_item = false;
  int visible_rows = 0;
  std::vector<Input> keys;  // the list must end on the last of them
  int last_key;
  int current;
  // The mark of item 1 after the run: 1 when set, 0 when not. It is checked in all cases, so a key
  // that marks by accident is noticed even where marking is not the subject.
  int mark_of_1 = 0;
};

class PickListEnds : public testing::TestWithParam<EndCase> {};

TEST_P(PickListEnds, EndsOnTheRightKey) {
  const EndCase& c = GetParam();
  const std::vector<std::string> texts = NumberedItems(5);
  const std::vector<std::uint8_t> slots = Slots(texts, 10);
  platform::ScriptedTerminal terminal;
  Queue(terminal, c.keys);
  const int exit_code = RunBody(terminal, [&] {
    browser::PickListDefaults();
    browser::PickListSettings.AllowEscape = c.allow_escape;
    browser::PickListSettings.AllowToggle = c.allow_toggle;
    // Must come after the defaults, which put Esc back into the set.
    if (!c.esc_in_select_keys) browser::PickListSettings.SelectKeys.reset(platform::kKeyEsc);
    browser::PickListSettings.ClickPicksItem = c.click_picks_item;
    browser::PickListSettings.VisibleRows = static_cast<std::uint8_t>(c.visible_rows);
    browser::PickList(slots.data(), 10, 5);
  });
  EXPECT_EQ(exit_code, 0);                            // ended by a key, not by lack of input
  // The list waits once for each key it reads. Fewer waits mean that an earlier key already ended
  // it, so a case whose list stops too soon fails even if the picked item happens to be right.
  EXPECT_EQ(terminal.Waits().size(), c.keys.size());  // ...by the last key queued
  EXPECT_EQ(browser::PickLastKey, c.last_key);
  EXPECT_EQ(browser::PickedIndex, c.current);
  EXPECT_EQ(browser::PickToggles[1], c.mark_of_1);
}

// A click's item is the page's first item plus the row's distance from row 8: row 10 on an
// unscrolled page gives item 3. With two rows shown, PgDn puts item 3 on top and row 9 is item 4.
// Columns 34 to 45, the pointers included, belong to the item, while 33, 46 and rows 7 and 13 are
// frame. An ignored key is always followed by one that ends the list, to prove that the list went
// on.
INSTANTIATE_TEST_SUITE_P(
    PickList, PickListEnds,
    testing::Values(EndCase{.name = "Enter",
                            .keys = {kDown, kEnterKey},
                            .last_key = platform::kKeyEnter,
                            .current = 2},
                    EndCase{.name = "Esc",
                            .keys = {kDown, kEscKey},
                            .last_key = platform::kKeyEsc,
                            .current = 2},
                    EndCase{.name = "LeftButton",
                            .keys = {kDown, kLeftButton},
                            .last_key = platform::kMouseLeftButton,
                            .current = 2},
                    EndCase{.name = "RightButtonWhenEscapeAllowed",
                            .keys = {kRightButton},
                            .last_key = platform::kMouseRightButton,
                            .current = 1},
                    EndCase{.name = "EscStillEndsWithoutAllowEscape",
                            .allow_escape = false,
                            .keys = {kEscKey},
                            .last_key = platform::kKeyEsc,
                            .current = 1},
                    EndCase{.name = "RightButtonIgnoredWithoutAllowEscape",
                            .allow_escape = false,
                            .keys = {kRightButton, kDown, kEnterKey},
                            .last_key = platform::kKeyEnter,
                            .current = 2},
                    EndCase{.name = "SpaceMarks",
                            .keys = {kSpace, kEnterKey},
                            .last_key = platform::kKeyEnter,
                            .current = 1,
                            .mark_of_1 = 1},
                    EndCase{.name = "SpaceTwiceUnmarks",
                            .keys = {kSpace, kSpace, kEnterKey},
                            .last_key = platform::kKeyEnter,
                            .current = 1},
                    EndCase{.name = "SpaceIgnoredWithoutAllowToggle",
                            .allow_toggle = false,
                            .keys = {kSpace, kEnterKey},
                            .last_key = platform::kKeyEnter,
                            .current = 1},
                    // Esc taken out of SelectKeys: it toggles (it is a toggle key), and without
                    // AllowToggle it ends the list through AllowEscape, or does nothing without it.
                    EndCase{.name = "EscOutOfSelectKeysToggles",
                            .esc_in_select_keys = false,
                            .keys = {kEscKey, kEnterKey},
                            .last_key = platform::kKeyEnter,
                            .current = 1,
                            .mark_of_1 = 1},
                    EndCase{.name = "EscOutOfSelectKeysEscapes",
                            .allow_toggle = false,
                            .esc_in_select_keys = false,
                            .keys = {kEscKey},
                            .last_key = platform::kKeyEsc,
                            .current = 1},
                    EndCase{.name = "EscOutOfSelectKeysIgnored",
                            .allow_escape = false,
                            .allow_toggle = false,
                            .esc_in_select_keys = false,
                            .keys = {kEscKey, kEnterKey},
                            .last_key = platform::kKeyEnter,
                            .current = 1},
                    // The centred box of five items: columns 33 to 46, item rows 8 to 12. Where
                    // a click picks the item under it, one beside the items does nothing; the
                    // right button still escapes wherever it is.
                    EndCase{.name = "LeftButtonAnywhereEndsOnTheCurrentItem",
                            .keys = {kDown, Click(60, 20)},
                            .last_key = platform::kMouseLeftButton,
                            .current = 2},
                    EndCase{.name = "ClickOnAnItemPicksIt",
                            .click_picks_item = true,
                            .keys = {Click(40, 10)},
                            .last_key = platform::kMouseLeftButton,
                            .current = 3},
                    EndCase{.name = "ClickOnAnItemOfAScrolledPagePicksIt",
                            .click_picks_item = true,
                            .visible_rows = 2,
                            .keys = {kPgDn, Click(34, 9)},
                            .last_key = platform::kMouseLeftButton,
                            .current = 4},
                    EndCase{.name = "ClickBesideTheItemsDoesNothing",
                            .click_picks_item = true,
                            .keys = {Click(33, 10), Click(46, 10), Click(40, 7), Click(40, 13),
                                     Click(60, 10), kLeftButton, kDown, kEnterKey},
                            .last_key = platform::kKeyEnter,
                            .current = 2},
                    EndCase{.name = "RightButtonBesideTheItemsEscapes",
                            .click_picks_item = true,
                            .keys = {kDown, Click(60, 20, platform::kMouseRightButton)},
                            .last_key = platform::kMouseRightButton,
                            .current = 2}),
    testing_support::CaseName());

TEST(PickListMarks, MarkShownBesideItemAndClearedAtNextCall) {
  const std::vector<std::uint8_t> slots = Slots(NumberedItems(5), 10);
  platform::ScriptedTerminal terminal;
  // One Enter for each of the two calls. The screens are recorded in this order: before Down,
  // Space, Down and Enter of the first call, then before the only Enter of the second.
  Queue(terminal, {kDown, kSpace, kDown, kEnterKey, kEnterKey});
  RunBody(terminal, [&] {
    browser::PickListDefaults();
    browser::PickListSettings.Column = 1;
    // The defaults are set once, before the first of the two calls, so the marks gone at the
    // second call were cleared by PickList itself and not by PickListDefaults.
    browser::PickList(slots.data(), 10, 5);
    EXPECT_EQ(browser::PickToggles[2], 1);
    // Exactly one mark in the whole array shows that Space touched item 2 and nothing next to it.
    EXPECT_EQ(std::count(browser::PickToggles.begin(), browser::PickToggles.end(), 1), 1);
    browser::PickList(slots.data(), 10, 5);
  });
  // The fifth screen is the first one of the second call, so the two calls can be compared through
  // one index. ASSERT on the size keeps the fixed indices below within the vector.
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 5u);
  EXPECT_EQ(waits[2].RowText(9, 1, 14), "│►√ Item 02 ◄│");  // marked, highlighted
  EXPECT_EQ(waits[3].RowText(9, 1, 14), "│ √ Item 02  │");  // marked, normal
  EXPECT_EQ(waits[4].RowText(9, 1, 14), "│   Item 02  │");  // the next call starts unmarked
  EXPECT_EQ(std::count(browser::PickToggles.begin(), browser::PickToggles.end(), 1), 0);
}

// ---------------------------------------------------------------------------------------------
// The PickKeyHook.

std::vector<std::pair<int, int>> hook_calls;
// Here and for the ending key, 0 means that there is none, since 0 is also the code by which a
// hook says that a key is to be ignored.
platform::KeyCode cancelled_key = 0;
platform::KeyCode ending_key = 0;

void RecordingHook(platform::KeyCode& key, std::int16_t current) {
  // Recorded before the key is changed, so the test sees what the list passed in and not what the
  // hook made of it.
  hook_calls.emplace_back(key, current);
  if (cancelled_key != 0 && key == cancelled_key) {
    // A key set to 0 is dropped by the list, which then waits for the next one with its current
    // item unchanged.
    key = 0;
  } else if (ending_key != 0 && key == ending_key) {
    // Turning a key into Enter ends the list as if Enter had been pressed, and PickLastKey then
    // holds Enter and not the key that was typed.
    key = platform::kKeyEnter;
  }
}

// The hook runs before the key acts, so it gets the item from before the move: two times Down are
// seen with items 1 and 2, and Enter with 3. Where Down is cancelled, the list is still on item 1
// when Up comes, and Up wraps to item 5 because all five items are on view.
TEST(PickListHook, SeesEveryKeyAndMayCancelOrEnd) {
  struct Case {
    const char* name;
    platform::KeyCode cancel;
    platform::KeyCode end;
    std::vector<Input> keys;
    int current;
    int last_key;
    std::vector<std::pair<int, int>> calls;
  };
  const std::vector<Case> cases = {
      {.name = "PassesThrough",
       .cancel = 0,
       .end = 0,
       .keys = {kDown, kDown, kEnterKey},
       .current = 3,
       .last_key = platform::kKeyEnter,
       .calls = {{platform::kKeyDown, 1}, {platform::kKeyDown, 2}, {platform::kKeyEnter, 3}}},
      {.name = "CancelledDownIgnored",
       .cancel = platform::kKeyDown,
       .end = 0,
       .keys = {kDown, kUp, kEnterKey},
       .current = 5,
       .last_key = platform::kKeyEnter,
       .calls = {{platform::kKeyDown, 1}, {platform::kKeyUp, 1}, {platform::kKeyEnter, 5}}},
      {.name = "CancelledEnterDoesNotEnd",
       .cancel = platform::kKeyEnter,
       .end = 0,
       .keys = {kDown, kEnterKey, kEscKey},
       .current = 2,
       .last_key = platform::kKeyEsc,
       .calls = {{platform::kKeyDown, 1}, {platform::kKeyEnter, 2}, {platform::kKeyEsc, 2}}},
      {.name = "LetterTurnedIntoEnter",
       .cancel = 0,
       .end = 'x',
       .keys = {kDown, Letter('x')},
       .current = 2,
       .last_key = platform::kKeyEnter,
       .calls = {{platform::kKeyDown, 1}, {'x', 2}}},
      {.name = "F3SeenAndUnbound",
       .cancel = 0,
       .end = 0,
       .keys = {kDown, {Input::Kind::kScan, platform::kScanF3}, kEnterKey},
       .current = 2,
       .last_key = platform::kKeyEnter,
       .calls = {{platform::kKeyDown, 1}, {platform::kKeyF3, 2}, {platform::kKeyEnter, 2}}},
  };
  const std::vector<std::uint8_t> slots = Slots(NumberedItems(5), 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record has to start empty for each case, or the calls of the case before would be
    // compared as well.
    hook_calls.clear();
    cancelled_key = c.cancel;
    ending_key = c.end;
    platform::ScriptedTerminal terminal;
    Queue(terminal, c.keys);
    const int exit_code = RunBody(terminal, [&] {
      browser::PickListDefaults();
      // Set after the defaults, which install a hook of their own and would replace this one.
      browser::PickListSettings.PickKeyHook = RecordingHook;
      browser::PickList(slots.data(), 10, 5);
    });
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(browser::PickedIndex, c.current);
    EXPECT_EQ(browser::PickLastKey, c.last_key);
    // Compares number, order and contents of the calls at once, so a hook called twice for a key,
    // or not at all for an unbound one such as F3, is found.
    EXPECT_EQ(hook_calls, c.calls);
  }
  // Takes back the orders of the last case, so the globals do not go on cancelling or ending if
  // the hook is used again.
  cancelled_key = ending_key = 0;
}

// ---------------------------------------------------------------------------------------------
// Drawing only what changes, and the cursor.

// A key hook that writes a stamp on the row of item 5 (row 12 with the box at column 1, top row
// 7), inside the item text column, each time a key is read: the stamp survives until that row is
// drawn again.
void StampRow12(platform::KeyCode&) {
  // Column 9 lies within the text columns 5 to 12, so drawing the item again must overwrite the
  // stamp. The key itself is left as it is. As the stamp is written when a key is read, it comes
  // before the drawing that key causes.
  platform::FastWrite(9, 12, 0x07, "#");
}

// Uses a stamp that the list does not know about to tell whether a row was drawn again, which the
// screen alone could not show when the new text equals the old.
TEST(PickListDrawing, RedrawsOnlyWhatChanges) {
  struct Case {
    const char* name;
    std::vector<Input> keys;
    // True where the last key before Enter must leave the row of item 5 alone. Earlier keys do not
    // count, as the stamp is put back at each key read: End twice redraws the page on the first
    // End, but the second only stamps and draws nothing.
    bool stamp_kept;
  };
  const std::vector<Case> cases = {
      {"MoveWithinPageElsewhere", {kDown}, true},  // rows of items 1 and 2
      {"MarkElsewhere", {kSpace}, true},           // the row of item 1
      {"MoveOntoStampedRow", Repeat(kDown, 4), false},
      {"LetterWithoutMatch", {Letter('Q')}, true},
      {"LetterWithinPage", {Letter('I')}, true},  // rows of items 1 and 2
      {"ScrollRedrawsPage", Repeat(kDown, 10), false},
      {"PgDnRedrawsPage", {kPgDn}, false},
      {"HomeOnFirstDrawsNothing", {kHome}, true},
      {"EndRedrawsPage", {kEnd}, false},
      {"EndOnLastDrawsNothing", {kEnd, kEnd}, true},
      {"PgDnOnLastRedrawsPage", {kEnd, kPgDn}, false},  // drawn again even when nothing moved
  };
  const std::vector<std::uint8_t> slots = Slots(NumberedItems(30), 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedTerminal terminal;
    Queue(terminal, Then(c.keys, {kEnterKey}));
    RunBody(terminal, [&] {
      browser::PickListDefaults();
      // Only the column is set. The top row stays at its default of 7, which puts item 5 on row 12
      // under the stamp, and ten times Down is already enough to scroll the 30 items.
      browser::PickListSettings.Column = 1;
      platform::SetKeyHook(StampRow12);
      browser::PickList(slots.data(), 10, 30);
    });
    // The last screen is recorded before the closing Enter is read, so it holds the stamp from the
    // key under test and whatever that key drew after it, and not a fresh stamp.
    EXPECT_EQ(terminal.Waits().back().At(9, 12).character == '#', c.stamp_kept);
  }
}

TEST(PickListDrawing, NeverMovesNorChangesTheCursor) {
  const std::vector<std::uint8_t> slots = Slots(NumberedItems(30), 10);
  platform::ScriptedTerminal terminal;
  // The keys cover the different ways of drawing: a move within the page, a new page, a mark, a
  // letter and the jump to the end. A cursor moved by any of them would show in the next recorded
  // screen.
  Queue(terminal, {kDown, kPgDn, kSpace, Letter('I'), kEnd, kEnterKey});
  RunBody(terminal, [&] {
    browser::PickListDefaults();
    // Puts the cursor in a known place outside the list's control before the box is drawn, so all
    // the screens, from the first one on, can be compared with it.
    platform::SetCursor(3, 4);
    browser::PickList(slots.data(), 10, 30);
  });
  for (const VirtualScreen& screen : terminal.Waits()) {
    EXPECT_EQ(screen.cursor_column, 3);
    EXPECT_EQ(screen.cursor_row, 4);
    EXPECT_EQ(screen.cursor_shape, platform::CursorShape::kUnderline);
  }
}

TEST(PickListDrawing, BoxStaysOnScreenAfterReturn) {
  const std::vector<std::uint8_t> slots = Slots(NumberedItems(3), 10);
  platform::ScriptedTerminal terminal;
  Queue(terminal, {kDown, kEnterKey});
  RunBody(terminal, [&] {
    browser::PickListDefaults();
    browser::PickListSettings.Column = 1;
    browser::PickList(slots.data(), 10, 3);
  });
  // Reads the live screen after RunBody has returned, not a recorded wait, which was taken while
  // the list was still running. Three items put the bottom frame on row 7 + 3 + 1 = 11, and item 2
  // keeps its highlight and pointers.
  const VirtualScreen& after = platform::Screen();
  EXPECT_EQ(after.RowText(7, 1, 14), "┌────────────┐");
  EXPECT_EQ(after.RowText(9, 1, 14), "│►  Item 02 ◄│");
  EXPECT_EQ(after.RowText(11, 1, 14), "└────────────┘");
}

}  // namespace

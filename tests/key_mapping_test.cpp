// The curses keys and mouse buttons as input events, checked as tables without a terminal.
#include "platform/key_mapping.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {
namespace {

// Turns an event into text so that both table tests can compare what they got with what they
// expected in a single EXPECT_EQ, and a mismatch reads as "dropped" against "character 8". The
// kind is part of the text, so Character(15) and Extended(15) differ although their codes are
// equal.
std::string Describe(const std::optional<InputEvent>& event) {
  // An empty optional stands for a key or button that gives no event. It has to be tested first,
  // since the switch below reads through the optional.
  if (!event) return "dropped";
  switch (event->kind) {
    case InputEvent::Kind::kCharacter:
      return "character " + std::to_string(event->code);
    case InputEvent::Kind::kExtended:
      return "extended " + std::to_string(event->code);
    case InputEvent::Kind::kMouse:
      return "mouse " + std::to_string(event->code);
    // Break and end are told apart by kind alone; a code they might carry would not take part in
    // the comparison. No row of either table expects them.
    case InputEvent::Kind::kBreak:
      return "break";
    case InputEvent::Kind::kEnd:
      return "end";
  }
  // Reached only by a kind outside the cases above. Two such kinds would compare as equal, so a
  // new kind needs its own case.
  return "unknown";
}

// One read as curses reports it, with the event it should become. The status decides how the key
// is understood: OK means a character, KEY_CODE_YES a function key, ERR no key. Numbers overlap
// between the first two, so the key alone is not enough.
struct KeyCase {
  const char* name;
  int status;
  wint_t key;
  std::optional<InputEvent> expected;
};

// Characters become code page 437 codes: 0x250C gives 0xDA, while the euro sign has no place there
// and is dropped. Typed 127 and 8 both give 8, so a result of 127 can only come from the house
// character. F1 to F10 follow 58 + n (F10 is 68), but F11 and F12 follow 122 + n. The last row
// pairs ERR with a letter to show that a failed read is dropped whatever the key holds.
const KeyCase kKeyCases[] = {
    {"Enter", OK, 13, InputEvent::Character(13)},
    {"Ctrl+J", OK, 10, InputEvent::Character(10)},
    {"Esc", OK, 27, InputEvent::Character(27)},
    {"Tab", OK, 9, InputEvent::Character(9)},
    {"Backspace as Delete", OK, 127, InputEvent::Character(8)},
    {"Backspace as Ctrl+H", OK, 8, InputEvent::Character(8)},
    {"Ctrl+Y", OK, 25, InputEvent::Character(25)},
    {"Ctrl+Space", OK, 0, std::nullopt},
    {"space", OK, L' ', InputEvent::Character(32)},
    {"letter", OK, L'a', InputEvent::Character('a')},
    {"tilde", OK, L'~', InputEvent::Character('~')},
    {"u umlaut", OK, 0x00FC, InputEvent::Character(0x81)},
    {"e acute", OK, 0x00E9, InputEvent::Character(0x82)},
    {"pound sign", OK, 0x00A3, InputEvent::Character(0x9C)},
    {"sharp s", OK, 0x00DF, InputEvent::Character(0xE1)},
    {"box corner", OK, 0x250C, InputEvent::Character(0xDA)},
    {"smiley", OK, 0x263A, InputEvent::Character(1)},
    {"house", OK, 0x2302, InputEvent::Character(127)},
    {"euro sign has no code", OK, 0x20AC, std::nullopt},
    {"CJK has no code", OK, 0x4E2D, std::nullopt},
    {"KEY_BACKSPACE", KEY_CODE_YES, KEY_BACKSPACE, InputEvent::Character(8)},
    {"KEY_ENTER", KEY_CODE_YES, KEY_ENTER, InputEvent::Character(13)},
    {"F1", KEY_CODE_YES, KEY_F(1), InputEvent::Extended(59)},
    {"F2", KEY_CODE_YES, KEY_F(2), InputEvent::Extended(60)},
    {"F3", KEY_CODE_YES, KEY_F(3), InputEvent::Extended(61)},
    {"F4", KEY_CODE_YES, KEY_F(4), InputEvent::Extended(62)},
    {"F5", KEY_CODE_YES, KEY_F(5), InputEvent::Extended(63)},
    {"F6", KEY_CODE_YES, KEY_F(6), InputEvent::Extended(64)},
    {"F7", KEY_CODE_YES, KEY_F(7), InputEvent::Extended(65)},
    {"F8", KEY_CODE_YES, KEY_F(8), InputEvent::Extended(66)},
    {"F9", KEY_CODE_YES, KEY_F(9), InputEvent::Extended(67)},
    {"F10", KEY_CODE_YES, KEY_F(10), InputEvent::Extended(68)},
    {"F11", KEY_CODE_YES, KEY_F(11), InputEvent::Extended(133)},
    {"F12", KEY_CODE_YES, KEY_F(12), InputEvent::Extended(134)},
    {"Shift+F1", KEY_CODE_YES, KEY_F(13), std::nullopt},
    {"Shift+Tab", KEY_CODE_YES, KEY_BTAB, InputEvent::Extended(15)},
    {"Home", KEY_CODE_YES, KEY_HOME, InputEvent::Extended(71)},
    {"keypad Home", KEY_CODE_YES, KEY_A1, InputEvent::Extended(71)},
    {"Up", KEY_CODE_YES, KEY_UP, InputEvent::Extended(72)},
    {"PgUp", KEY_CODE_YES, KEY_PPAGE, InputEvent::Extended(73)},
    {"keypad PgUp", KEY_CODE_YES, KEY_A3, InputEvent::Extended(73)},
    {"Left", KEY_CODE_YES, KEY_LEFT, InputEvent::Extended(75)},
    {"Right", KEY_CODE_YES, KEY_RIGHT, InputEvent::Extended(77)},
    {"End", KEY_CODE_YES, KEY_END, InputEvent::Extended(79)},
    {"keypad End", KEY_CODE_YES, KEY_C1, InputEvent::Extended(79)},
    {"Down", KEY_CODE_YES, KEY_DOWN, InputEvent::Extended(80)},
    {"PgDn", KEY_CODE_YES, KEY_NPAGE, InputEvent::Extended(81)},
    {"keypad PgDn", KEY_CODE_YES, KEY_C3, InputEvent::Extended(81)},
    {"Ins", KEY_CODE_YES, KEY_IC, InputEvent::Extended(82)},
    {"Del", KEY_CODE_YES, KEY_DC, InputEvent::Extended(83)},
    {"keypad centre", KEY_CODE_YES, KEY_B2, std::nullopt},
    {"resize is the terminal's", KEY_CODE_YES, KEY_RESIZE, std::nullopt},
    {"mouse is the terminal's", KEY_CODE_YES, KEY_MOUSE, std::nullopt},
    {"failed read", ERR, 0, std::nullopt},
    {"failed read with a stale key", ERR, L'a', std::nullopt},
};

TEST(KeyMappingTest, CursesKeysBecomeInputEvents) {
  for (const KeyCase& key_case : kKeyCases) {
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // wrong row, each by its name.
    EXPECT_EQ(Describe(EventOfCursesKey(key_case.status, key_case.key)),
              Describe(key_case.expected))
        << key_case.name << " (status " << key_case.status << ", key " << key_case.key << ")";
  }
}

struct MouseCase {
  const char* name;
  // A mask of curses button bits, in which a modifier can be set beside a button.
  std::uint32_t buttons;
  std::optional<InputEvent> expected;
};

// Only presses count: the release and click bits of the left button give nothing, so they add no
// second event to a press. The Shift row shows that bits are tested singly, as the extra modifier
// still gives 133.
const MouseCase kMouseCases[] = {
    {"wheel up", BUTTON4_PRESSED, InputEvent::Mouse(128)},
    {"wheel down", BUTTON5_PRESSED, InputEvent::Mouse(129)},
    {"right button", BUTTON3_PRESSED, InputEvent::Mouse(132)},
    {"left button", BUTTON1_PRESSED, InputEvent::Mouse(133)},
    {"left button with Shift", BUTTON1_PRESSED | BUTTON_SHIFT, InputEvent::Mouse(133)},
    {"left button released", BUTTON1_RELEASED, std::nullopt},
    {"left button clicked", BUTTON1_CLICKED, std::nullopt},
    {"middle button", BUTTON2_PRESSED, std::nullopt},
    {"motion", REPORT_MOUSE_POSITION, std::nullopt},
    {"nothing", 0, std::nullopt},
};

TEST(KeyMappingTest, MouseButtonsBecomeInputEvents) {
  for (const MouseCase& mouse_case : kMouseCases) {
    EXPECT_EQ(Describe(EventOfMouseButtons(mouse_case.buttons)), Describe(mouse_case.expected))
        << mouse_case.name << " (buttons " << mouse_case.buttons << ")";
  }
}

}  // namespace
}  // namespace platform

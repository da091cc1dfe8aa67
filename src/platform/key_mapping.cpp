// The curses library's keys and mouse buttons as the program's input events.
#include "platform/key_mapping.h"

#include <curses.h>

#include "platform/cp437.h"

namespace platform {
namespace {

static_assert(sizeof(mmask_t) <= sizeof(std::uint32_t), "mouse button states fit 32 bits");

struct KeyCodeEvent {
  wint_t key;
  InputEvent event;
};

// The terminal's key codes and the events of the PC keys they stand for. The keypad's corner keys
// (reported as A1, A3, C1, C3 in application mode) are the same keys as Home, PgUp, End and PgDn.
const KeyCodeEvent kKeyCodeEvents[] = {
    {KEY_BACKSPACE, InputEvent::Character(8)}, {KEY_ENTER, InputEvent::Character(13)},
    {KEY_F(1), InputEvent::Extended(59)},      {KEY_F(2), InputEvent::Extended(60)},
    {KEY_F(3), InputEvent::Extended(61)},      {KEY_F(4), InputEvent::Extended(62)},
    {KEY_F(5), InputEvent::Extended(63)},      {KEY_F(6), InputEvent::Extended(64)},
    {KEY_F(7), InputEvent::Extended(65)},      {KEY_F(8), InputEvent::Extended(66)},
    {KEY_F(9), InputEvent::Extended(67)},      {KEY_F(10), InputEvent::Extended(68)},
    {KEY_F(11), InputEvent::Extended(133)},    {KEY_F(12), InputEvent::Extended(134)},
    {KEY_BTAB, InputEvent::Extended(15)},      {KEY_HOME, InputEvent::Extended(71)},
    {KEY_A1, InputEvent::Extended(71)},        {KEY_UP, InputEvent::Extended(72)},
    {KEY_PPAGE, InputEvent::Extended(73)},     {KEY_A3, InputEvent::Extended(73)},
    {KEY_LEFT, InputEvent::Extended(75)},      {KEY_RIGHT, InputEvent::Extended(77)},
    {KEY_END, InputEvent::Extended(79)},       {KEY_C1, InputEvent::Extended(79)},
    {KEY_DOWN, InputEvent::Extended(80)},      {KEY_NPAGE, InputEvent::Extended(81)},
    {KEY_C3, InputEvent::Extended(81)},        {KEY_IC, InputEvent::Extended(82)},
    {KEY_DC, InputEvent::Extended(83)},
};

std::optional<InputEvent> EventOfKeyCode(wint_t key) {
  for (const KeyCodeEvent& entry : kKeyCodeEvents) {
    if (entry.key == key) return entry.event;
  }
  return std::nullopt;
}

std::optional<InputEvent> EventOfCharacter(wint_t character) {
  // Delete is what most terminals send for Backspace. Code 0 would read as the prefix of an
  // extended key, so it is dropped; the other control characters (Enter 13, Ctrl+J 10, Tab 9,
  // Esc 27, Ctrl+letters) are the PC's own codes.
  if (character == 127 || character == 8) return InputEvent::Character(8);
  if (character == 0) return std::nullopt;
  if (character < 32) return InputEvent::Character(static_cast<std::uint8_t>(character));
  const std::optional<std::uint8_t> code = CodeOf(static_cast<char32_t>(character));
  if (!code) return std::nullopt;
  return InputEvent::Character(*code);
}

}  // namespace

std::optional<InputEvent> EventOfCursesKey(int status, wint_t key) {
  if (status == KEY_CODE_YES) return EventOfKeyCode(key);
  if (status == OK) return EventOfCharacter(key);
  return std::nullopt;
}

std::optional<InputEvent> EventOfMouseButtons(std::uint32_t buttons) {
  if (buttons & BUTTON4_PRESSED) return InputEvent::Mouse(128);
  if (buttons & BUTTON5_PRESSED) return InputEvent::Mouse(129);
  if (buttons & BUTTON3_PRESSED) return InputEvent::Mouse(132);
  if (buttons & BUTTON1_PRESSED) return InputEvent::Mouse(133);
  return std::nullopt;
}

}  // namespace platform

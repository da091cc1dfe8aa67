// Terminal input bytes as input events, checked as tables without a terminal, and random byte
// streams that must decode the same however they are split.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/base/key_codes.h"
#include "support/named_cases.h"

namespace platform {
namespace {

using testing_support::PrintTo;

// An event by its key's name: "Enter", "'a'", "c129" (another code page 437 character), "Down",
// "F3", "WheelUp@10,5" (a mouse event at its place, when it has one).
std::string Describe(const InputEvent& event) {
  // Codes 0x21 to 0x7E never reach this table, because Describe quotes them first. It needs only
  // control codes and the space, which lies just below that range.
  static const std::pair<std::uint8_t, const char*> kCharacters[] = {
      {kCharBackspace, "Backspace"}, {kCharTab, "Tab"}, {kCharCtrlEnter, "Ctrl+J"},
      {kCharEnter, "Enter"},         {kCharEsc, "Esc"}, {kCharSpace, "Space"}};
  // Function keys, cursor keys and Alt combinations share this one table because they all arrive
  // as extended events. A code that is not listed still prints, as "x" and its number, so a wrong
  // code shows up in the failure message.
  static const std::pair<std::uint8_t, const char*> kScans[] = {{kScanF1, "F1"},
                                                                {kScanF2, "F2"},
                                                                {kScanF3, "F3"},
                                                                {kScanF4, "F4"},
                                                                {kScanF5, "F5"},
                                                                {kScanF6, "F6"},
                                                                {kScanF7, "F7"},
                                                                {kScanF8, "F8"},
                                                                {kScanF9, "F9"},
                                                                {kScanF10, "F10"},
                                                                {kScanF11, "F11"},
                                                                {kScanF12, "F12"},
                                                                {kScanHome, "Home"},
                                                                {kScanUp, "Up"},
                                                                {kScanPgUp, "PgUp"},
                                                                {kScanLeft, "Left"},
                                                                {kScanRight, "Right"},
                                                                {kScanEnd, "End"},
                                                                {kScanDown, "Down"},
                                                                {kScanPgDn, "PgDn"},
                                                                {kScanIns, "Ins"},
                                                                {kScanDel, "Del"},
                                                                {kScanShiftTab, "Shift+Tab"},
                                                                {16, "Alt+q"},
                                                                {24, "Alt+o"},
                                                                {45, "Alt+x"},
                                                                {50, "Alt+m"},
                                                                {124, "Alt+5"},
                                                                {129, "Alt+0"},
                                                                {131, "Alt+="}};
  static const std::pair<std::uint8_t, const char*> kMice[] = {{kMouseUp, "WheelUp"},
                                                               {kMouseDown, "WheelDown"},
                                                               {kMouseRightButton, "RightButton"},
                                                               {kMouseLeftButton, "LeftButton"}};
  // A linear search in which the first match wins. An unlisted code becomes the prefix and its
  // decimal value, which is how Ctrl+Y, code 25, reads as "c25". The name is wrapped in
  // std::string because both returns of a lambda without a declared return type must deduce the
  // same type.
  const auto named = [&event](const auto& table, const char* prefix) {
    for (const auto& [code, name] : table) {
      if (code == event.code) return std::string(name);
    }
    return prefix + std::to_string(event.code);
  };
  switch (event.kind) {
    case InputEvent::Kind::kCharacter:
      // Both bounds are exclusive. The space is left to the table so that it reads "Space" and
      // cannot be confused with the separator between events, and 0x7F falls through to "c127",
      // the house character. The cast to char is needed since an integer that is not constant may
      // not be narrowed inside braces.
      if (event.code > ' ' && event.code < 0x7F) return std::string{'\'', char(event.code), '\''};
      return named(kCharacters, "c");
    case InputEvent::Kind::kExtended:
      return named(kScans, "x");
    case InputEvent::Kind::kMouse:
      // Column 0 with row 0 stands for a place that is not known, as real places count from 1.
      // Only then is the "@column,row" part left out, so a press without a place reads just
      // "LeftButton".
      if (event.column == 0 && event.row == 0) return named(kMice, "m");
      return named(kMice, "m") + "@" + std::to_string(event.column) + "," +
             std::to_string(event.row);
    case InputEvent::Kind::kBreak:
      return "break";
    case InputEvent::Kind::kEnd:
      return "end";
  }
  // Reached only when kind holds none of the values listed above. Leaving out a default label lets
  // compilers warn when a new kind is added without a case here.
  return "unknown";
}

std::string Describe(const std::deque<InputEvent>& events) {
  std::string text;
  for (const InputEvent& event : events) {
    // A separator goes before every event but the first, so no events give an empty string. The
    // case tables rely on this: an expected "" means that the input produced no event at all.
    if (!text.empty()) text += ' ';
    text += Describe(event);
  }
  return text;
}

// The key strings of an xterm-like terminfo entry in keypad transmit mode.
std::vector<KeyString> XtermKeys() {
  // Several keys have two strings, such as Home with ESC O H and ESC O w. The normal mode forms
  // (ESC [ A) and the VT220 ones (ESC [ 11 ~) are left out, yet kKeyCases expects them to decode.
  // Those cases therefore test what the decoder recognises without being told, and adding the
  // strings here would stop them from doing so.
  return {
      {"\x7f", InputEvent::Character(kCharBackspace)},
      {"\x1bOM", InputEvent::Character(kCharEnter)},
      {"\x1bOP", InputEvent::Extended(kScanF1)},
      {"\x1bOQ", InputEvent::Extended(kScanF2)},
      {"\x1bOR", InputEvent::Extended(kScanF3)},
      {"\x1bOS", InputEvent::Extended(kScanF4)},
      {"\x1b[15~", InputEvent::Extended(kScanF5)},
      {"\x1b[17~", InputEvent::Extended(kScanF6)},
      {"\x1b[18~", InputEvent::Extended(kScanF7)},
      {"\x1b[19~", InputEvent::Extended(kScanF8)},
      {"\x1b[20~", InputEvent::Extended(kScanF9)},
      {"\x1b[21~", InputEvent::Extended(kScanF10)},
      {"\x1b[23~", InputEvent::Extended(kScanF11)},
      {"\x1b[24~", InputEvent::Extended(kScanF12)},
      {"\x1b[Z", InputEvent::Extended(kScanShiftTab)},
      {"\x1bOH", InputEvent::Extended(kScanHome)},
      {"\x1bOw", InputEvent::Extended(kScanHome)},
      {"\x1bOA", InputEvent::Extended(kScanUp)},
      {"\x1b[5~", InputEvent::Extended(kScanPgUp)},
      {"\x1bOy", InputEvent::Extended(kScanPgUp)},
      {"\x1bOD", InputEvent::Extended(kScanLeft)},
      {"\x1bOC", InputEvent::Extended(kScanRight)},
      {"\x1bOF", InputEvent::Extended(kScanEnd)},
      {"\x1bOq", InputEvent::Extended(kScanEnd)},
      {"\x1bOB", InputEvent::Extended(kScanDown)},
      {"\x1b[6~", InputEvent::Extended(kScanPgDn)},
      {"\x1bOs", InputEvent::Extended(kScanPgDn)},
      {"\x1b[2~", InputEvent::Extended(kScanIns)},
      {"\x1b[3~", InputEvent::Extended(kScanDel)},
  };
}

// Feeds the bytes and then lets the timeout settle whatever is still held, so the result covers
// the whole input. The decoder comes in by reference so that a caller can ask Waiting() afterwards
// or decode more with the same one. Tests about what is held before the timeout must call Feed
// themselves.
std::string DecodeAll(KeyDecoder& decoder, std::string_view bytes) {
  std::deque<InputEvent> events;
  decoder.Feed(bytes, events);
  decoder.Timeout(events);
  return Describe(events);
}

using namespace std::string_view_literals;

// The bytes are a string_view so that a case can contain a zero byte. A plain literal is measured
// only up to its first zero, so such a case needs the sv suffix. The expected text is in the
// wording of Describe.
struct Case {
  const char* name;
  std::string_view bytes;
  const char* expected;
};

// A case's name as a test name: its words run together, each capitalised ("Up, application
// mode" is UpApplicationMode).
std::string TestName(const testing::TestParamInfo<Case>& info) {
  // GoogleTest accepts only letters, digits and underscores here and wants each name once per
  // suite. Punctuation is lost, so two case names in one table must differ in more than that:
  // "Alt+x" and "Alt x" would both become AltX.
  std::string name;
  bool word_start = true;
  for (const char c : std::string_view(info.param.name)) {
    // The cast matters because a plain char may be negative, and the cctype functions are
    // undefined for negative values other than EOF.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      word_start = true;
      continue;
    }
    // Only the first character of a word is changed. The others keep their case, so "Home, VT220"
    // becomes HomeVT220.
    name.push_back(word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    word_start = false;
  }
  return name;
}

// UTF-8 input is turned into a code point and then into its code page 437 code: C3 BC is 3 * 64 +
// 60 = 0xFC, u umlaut, code 129. A character without a code gives no event, and a malformed one is
// dropped without taking the valid byte after it along. Some literals are split in two because a
// hex escape takes in every hex digit that follows, so "\xaf" and "a" must not touch.
const Case kCharacterCases[] = {
    {"Enter", "\r", "Enter"},
    {"Ctrl+J", "\n", "Ctrl+J"},
    {"Tab", "\t", "Tab"},
    {"Backspace as Delete", "\x7f", "Backspace"},
    {"Backspace as Ctrl+H", "\b", "Backspace"},
    {"Ctrl+Y", "\x19", "c25"},
    {"Ctrl+Z is only a character", "\x1a", "c26"},
    {"space", " ", "Space"},
    {"letters", "aZ", "'a' 'Z'"},
    {"tilde", "~", "'~'"},
    {"u umlaut", "\xc3\xbc", "c129"},
    {"e acute", "\xc3\xa9", "c130"},
    {"pound sign", "\xc2\xa3", "c156"},
    {"sharp s", "\xc3\x9f", "c225"},
    {"box corner", "\xe2\x94\x8c", "c218"},
    {"smiley", "\xe2\x98\xba", "c1"},
    {"house", "\xe2\x8c\x82", "c127"},
    {"euro sign has no code", "\xe2\x82\xac", ""},
    {"CJK has no code", "\xe4\xb8\xad", ""},
    {"emoji has no code", "\xf0\x9f\x98\x80", ""},
    {"a lone continuation byte is dropped", "\x80x", "'x'"},
    {"a broken character is dropped", "\xc3x", "'x'"},
    {"an overlong form is dropped",
     "\xc0\xaf"
     "a",
     "'a'"},
    {"a surrogate is dropped",
     "\xed\xa0\x80"
     "a",
     "'a'"},
    {"code 0 is dropped", "\0a"sv, "'a'"},
};

// A well-formed sequence without a code is swallowed whole, so Ctrl+Up types no stray "1;5A". ESC
// before a printable character is Alt with that key, letters in either case, and both bytes are
// used up even when there is no code: ESC / a gives only 'a'. ESC before a control code or another
// ESC is the Esc key by itself. When a sequence breaks off, as in ESC [ 1 0x01, ESC [ counts as
// Alt+[ and the rest is read as typed.
const Case kKeyCases[] = {
    {"Up, application mode", "\x1bOA", "Up"},
    {"Up, normal mode", "\x1b[A", "Up"},
    {"Down, application mode", "\x1bOB", "Down"},
    {"Down, normal mode", "\x1b[B", "Down"},
    {"Right", "\x1bOC", "Right"},
    {"Right, normal mode", "\x1b[C", "Right"},
    {"Left", "\x1bOD", "Left"},
    {"Left, normal mode", "\x1b[D", "Left"},
    {"Home", "\x1bOH", "Home"},
    {"Home, normal mode", "\x1b[H", "Home"},
    {"Home, VT220", "\x1b[1~", "Home"},
    {"Home, rxvt", "\x1b[7~", "Home"},
    {"End", "\x1bOF", "End"},
    {"End, normal mode", "\x1b[F", "End"},
    {"End, VT220", "\x1b[4~", "End"},
    {"End, rxvt", "\x1b[8~", "End"},
    {"PgUp", "\x1b[5~", "PgUp"},
    {"PgDn", "\x1b[6~", "PgDn"},
    {"Ins", "\x1b[2~", "Ins"},
    {"Del", "\x1b[3~", "Del"},
    {"keypad Home", "\x1bOw", "Home"},
    {"keypad PgUp", "\x1bOy", "PgUp"},
    {"keypad End", "\x1bOq", "End"},
    {"keypad PgDn", "\x1bOs", "PgDn"},
    {"keypad Enter", "\x1bOM", "Enter"},
    {"keypad centre has no code", "\x1bOu", ""},
    {"F1", "\x1bOP", "F1"},
    {"F2", "\x1bOQ", "F2"},
    {"F3", "\x1bOR", "F3"},
    {"F4", "\x1bOS", "F4"},
    {"F1, VT220", "\x1b[11~", "F1"},
    {"F2, VT220", "\x1b[12~", "F2"},
    {"F3, VT220", "\x1b[13~", "F3"},
    {"F4, VT220", "\x1b[14~", "F4"},
    {"F5", "\x1b[15~", "F5"},
    {"F6", "\x1b[17~", "F6"},
    {"F7", "\x1b[18~", "F7"},
    {"F8", "\x1b[19~", "F8"},
    {"F9", "\x1b[20~", "F9"},
    {"F10", "\x1b[21~", "F10"},
    {"F11", "\x1b[23~", "F11"},
    {"F12", "\x1b[24~", "F12"},
    {"Shift+Tab", "\x1b[Z", "Shift+Tab"},
    {"Shift+F1 has no code", "\x1b[1;2P", ""},
    {"Ctrl+Up has no code", "\x1b[1;5A", ""},
    {"Shift+PgDn has no code", "\x1b[6;2~", ""},
    {"a focus report is dropped", "\x1b[I", ""},
    {"keys in a row", "\x1bOB\x1bOBa\x1b[6~\r", "Down Down 'a' PgDn Enter"},
    {"Esc before a key", "\x1b\x1bOA", "Esc Up"},
    {"Esc Esc", "\x1b\x1b", "Esc Esc"},
    {"Alt+x", "\x1bx", "Alt+x"},
    {"Alt+Shift+X is Alt+x", "\x1bX", "Alt+x"},
    {"Alt+q and Alt+m", "\x1bq\x1bM", "Alt+q Alt+m"},
    {"Alt+5, Alt+0 and Alt+=",
     "\x1b"
     "5\x1b"
     "0\x1b=",
     "Alt+5 Alt+0 Alt+="},
    {"Alt+slash has no code", "\x1b/a", "'a'"},
    {"Alt+Space has no code", "\x1b a", "'a'"},
    {"Esc then Alt+x", "\x1b\x1bx", "Esc Alt+x"},
    {"Alt+x between keys", "\x1bOB\x1bx\x1bOA", "Down Alt+x Up"},
    {"Esc and a control code", "\x1b\r", "Esc Enter"},
    {"Esc and Backspace", "\x1b\x7f", "Esc Backspace"},
    {"Alt and a UTF-8 character has no code", "\x1b\xc3\xbcx", "'x'"},
    {"a broken sequence is what was typed after it", "\x1b[1\x01", "'1' c1"},
};

// SGR reports carry button, column and row as decimal text, ending in M for a press and m for a
// release. X10 reports carry them as three bytes, each raised by 32: "`!!" is 96, 33, 33, so
// button 64 at 1,1. The modifier bits 4, 8 and 16 are ignored, so 81 = 65 + 16 is still wheel
// down. Motion, releases and other buttons give no event. A coordinate byte of 0x1B would be 27 -
// 32 = -5, and it must be consumed as part of the report, not read as a new ESC.
const Case kMouseCases[] = {
    {"SGR wheel up", "\x1b[<64;10;5M", "WheelUp@10,5"},
    {"SGR wheel down", "\x1b[<65;10;5M", "WheelDown@10,5"},
    {"SGR right button", "\x1b[<2;1;1M", "RightButton@1,1"},
    {"SGR left button", "\x1b[<0;80;25M", "LeftButton@80,25"},
    {"SGR left button with Shift", "\x1b[<4;3;3M", "LeftButton@3,3"},
    {"SGR left button with Ctrl and Alt", "\x1b[<24;3;3M", "LeftButton@3,3"},
    {"SGR wheel with Ctrl", "\x1b[<81;3;4M", "WheelDown@3,4"},
    {"SGR left button released", "\x1b[<0;3;3m", ""},
    {"SGR middle button", "\x1b[<1;3;3M", ""},
    {"SGR motion with the left button", "\x1b[<32;3;3M", ""},
    {"SGR wheel left", "\x1b[<66;3;3M", ""},
    {"SGR extra button", "\x1b[<128;3;3M", ""},
    {"SGR malformed", "\x1b[<0;3M", ""},
    {"SGR large coordinates", "\x1b[<0;300;200M", "LeftButton@300,200"},
    {"X10 wheel up", "\x1b[M`!!", "WheelUp@1,1"},
    {"X10 wheel down", "\x1b[Ma!\"", "WheelDown@1,2"},
    {"X10 right button", "\x1b[M\"p!", "RightButton@80,1"},
    {"X10 left button", "\x1b[M !!", "LeftButton@1,1"},
    {"X10 left button with Shift", "\x1b[M$\"9", "LeftButton@2,25"},
    {"X10 release", "\x1b[M#!!", ""},
    {"X10 middle button", "\x1b[M!!!", ""},
    {"X10 motion", "\x1b[M@!!", ""},
    {"X10 coordinates that look like ESC",
     "\x1b[M \x1b\x1b"
     "a",
     "LeftButton 'a'"},  // places below 1 are not known
    {"a report between keys", "a\x1b[<64;1;1Mb", "'a' WheelUp@1,1 'b'"},
};

// The bytes, fed at once and followed by the timeout, give the expected events.
class KeyDecoderCases : public testing::TestWithParam<Case> {};

// Each case gets a fresh decoder, so none depends on the one before. The check of Waiting() shows
// that nothing stays behind to be joined to later input.
TEST_P(KeyDecoderCases, DecodeToTheirEvents) {
  KeyDecoder decoder(XtermKeys());
  EXPECT_EQ(DecodeAll(decoder, GetParam().bytes), GetParam().expected);
  EXPECT_FALSE(decoder.Waiting());
}

// The three tables run through the same test body. The first argument becomes part of the test
// name, so a case name has to be unique only within its own table.
INSTANTIATE_TEST_SUITE_P(Characters, KeyDecoderCases, testing::ValuesIn(kCharacterCases), TestName);
INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderCases, testing::ValuesIn(kKeyCases), TestName);
INSTANTIATE_TEST_SUITE_P(MousePresses, KeyDecoderCases, testing::ValuesIn(kMouseCases), TestName);

// Typed in a Latin-1 locale: each byte is one character.
TypedCharset Latin1() {
  TypedCharset charset;
  charset.utf8 = false;
  // The counter is an int because an unsigned char could never exceed 0xFF and the loop would not
  // end. A Latin-1 byte equals its code point, so the cast is the whole conversion: 0xE9 fills
  // entry 105 with code 130. An entry of 0 means no code, and such a byte gives no event.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    charset.high[byte - 0x80] = CodeOf(static_cast<char32_t>(byte)).value_or(0);
  }
  return charset;
}

// The UTF-8 bytes C3 BC show the difference between the charsets: here they are two characters, of
// which the first has no code and the second is the one quarter sign, 172. Escape sequences are
// plain ASCII and decode as before.
const Case kLatin1Cases[] = {
    {"e acute", "\xe9", "c130"},
    {"u umlaut", "\xfc", "c129"},
    {"pound sign", "\xa3", "c156"},
    {"sharp s", "\xdf", "c225"},
    {"letters around it", "Jos\xe9!", "'J' 'o' 's' c130 '!'"},
    {"currency sign has no code", "\xa4x", "'x'"},
    {"a UTF-8 character is two Latin-1 ones", "\xc3\xbc", "c172"},
    {"keys still decode", "\x1bOB\xe9\r", "Down c130 Enter"},
    {"Alt and e acute has no code", "\x1b\xe9x", "'x'"},
    {"Alt+x", "\x1bx", "Alt+x"},
};

// A fixture of its own, because a TEST_P body runs for every table instantiated on its fixture.
// These bytes mean something else to the UTF-8 decoder of KeyDecoderCases.
class Latin1Cases : public testing::TestWithParam<Case> {};

TEST_P(Latin1Cases, DecodeByteByByte) {
  KeyDecoder decoder(XtermKeys(), Latin1());
  EXPECT_EQ(DecodeAll(decoder, GetParam().bytes), GetParam().expected);
  EXPECT_FALSE(decoder.Waiting());
}

INSTANTIATE_TEST_SUITE_P(KeyDecoder, Latin1Cases, testing::ValuesIn(kLatin1Cases), TestName);

// Inputs whose last byte settles their meaning. Those expected to give nothing belong here too: a
// sequence without a code must be finished with at once, not held until the timeout.
const Case kCompleteCases[] = {
    {"Down", "\x1bOB", "Down"},
    {"PgDn", "\x1b[6~", "PgDn"},
    {"wheel", "\x1b[<64;1;1M", "WheelUp@1,1"},
    {"X10 button", "\x1b[M !!", "LeftButton@1,1"},
    {"letter", "a", "'a'"},
    {"u umlaut", "\xc3\xbc", "c129"},
    {"Ctrl+Up", "\x1b[1;5A", ""},
    {"Alt+x", "\x1bx", "Alt+x"},
    {"Alt and u umlaut", "\x1b\xc3\xbc", ""},
};

class CompleteKeys : public testing::TestWithParam<Case> {};

// Calls Feed directly, since DecodeAll would also run the timeout and hide a decoder that had held
// on to the bytes.
TEST_P(CompleteKeys, NeedNoTimeout) {
  KeyDecoder decoder(XtermKeys());
  std::deque<InputEvent> events;
  decoder.Feed(GetParam().bytes, events);
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(Describe(events), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(KeyDecoder, CompleteKeys, testing::ValuesIn(kCompleteCases), TestName);

// The 40 digits never bring a final byte. The decoder must give up by itself, without a timeout,
// or it would hold such input without limit.
TEST(KeyDecoderTest, AnEndlessSequenceIsNotHeld) {
  KeyDecoder decoder(XtermKeys());
  std::deque<InputEvent> events;
  decoder.Feed("\x1b[" + std::string(40, '1'), events);
  EXPECT_FALSE(decoder.Waiting());
  // ESC [ is Alt+[, which has no code; the digits are typed.
  ASSERT_EQ(events.size(), 40u);
  // These indexes are valid only because the ASSERT above ends the test on any other count.
  EXPECT_EQ(Describe(events[0]), "'1'");
  EXPECT_EQ(Describe(events[39]), "'1'");
}

// Each input is a proper start of something longer, so it has to be held. When the timeout comes,
// ESC and the next character are taken as an Alt combination and the rest as typed: ESC [ M and a
// space become Alt+[, which gives nothing, then 'M' and Space. The start of a UTF-8 character is
// dropped.
const Case kHeldCases[] = {
    {"a lone ESC is Esc", "\x1b", "Esc"},
    {"ESC [ is Alt+[, which has no code", "\x1b[", ""},
    {"ESC O is Alt+O", "\x1bO", "Alt+o"},
    {"the start of a key", "\x1b[1", "'1'"},
    {"the start of a mouse report", "\x1b[<64;1", "'<' '6' '4' ';' '1'"},
    {"the start of an X10 report", "\x1b[M ", "'M' Space"},
    {"ESC and the start of a character", "\x1b\xc3", ""},
    {"the start of a character is dropped", "\xe2\x94", ""},
};

class IncompleteSequences : public testing::TestWithParam<Case> {};

// The events must be empty before Timeout is called. The description afterwards then covers only
// what the timeout itself released.
TEST_P(IncompleteSequences, WaitForTheTimeout) {
  KeyDecoder decoder(XtermKeys());
  std::deque<InputEvent> events;
  decoder.Feed(GetParam().bytes, events);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(decoder.Waiting());
  decoder.Timeout(events);
  EXPECT_EQ(Describe(events), GetParam().expected);
  EXPECT_FALSE(decoder.Waiting());
}

INSTANTIATE_TEST_SUITE_P(KeyDecoder, IncompleteSequences, testing::ValuesIn(kHeldCases), TestName);

// The name is used as the test name without passing through TestName, so it must already consist
// of letters and digits.
struct DelayCase {
  const char* name;
  const char* escdelay;  // nullptr: unset
  int milliseconds;
};

class EscapeDelays : public testing::TestWithParam<DelayCase> {};

TEST_P(EscapeDelays, FollowEscdelay) {
  EXPECT_EQ(KeyDecoder::EscapeDelay(GetParam().escdelay), GetParam().milliseconds);
}

// Text that is not entirely a non-negative number falls back to 25, including "100ms", which is
// not read as 100. Zero is a valid setting and is kept. A number too large even for 64 bits is
// limited to 10000 and does not fall back.
INSTANTIATE_TEST_SUITE_P(
    KeyDecoder, EscapeDelays,
    testing::Values(DelayCase{"Unset", nullptr, 25}, DelayCase{"Empty", "", 25},
                    DelayCase{"Milliseconds", "100", 100}, DelayCase{"Zero", "0", 0},
                    DelayCase{"LeadingZeros", "0050", 50}, DelayCase{"Negative", "-5", 25},
                    DelayCase{"NotANumber", "fast", 25}, DelayCase{"TrailingText", "100ms", 25},
                    DelayCase{"Huge", "99999999999999999999", 10'000}),
    [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// After ESC O the input could still be Alt+O or the start of a cursor key, so nothing may come out
// until B decides it. One event list is kept throughout, so an event given too early would show
// up.
TEST(KeyDecoderTest, ASplitKeyWaitsForItsRest) {
  KeyDecoder decoder(XtermKeys());
  std::deque<InputEvent> events;
  decoder.Feed("\x1b", events);
  decoder.Feed("O", events);
  EXPECT_TRUE(events.empty());
  decoder.Feed("B", events);
  EXPECT_EQ(Describe(events), "Down");
  EXPECT_FALSE(decoder.Waiting());
}

// The strings passed to the constructor take precedence over whatever the decoder recognises by
// itself. One decoder serves both checks, as the timeout in DecodeAll settles the first input
// before the second.
TEST(KeyDecoderTest, TheTerminalsKeysComeBeforeTheAlternates) {
  // A terminal whose Home key sends what xterm sends for F1.
  KeyDecoder decoder(
      {{"\x1bOP", InputEvent::Extended(kScanHome)}, {"a", InputEvent::Extended(kScanDown)}});
  EXPECT_EQ(DecodeAll(decoder, "\x1bOP"), "Home");
  // A key string that starts with a printable character is never used.
  EXPECT_EQ(DecodeAll(decoder, "a"), "'a'");
}

// ESC [ 1 is a complete key here and also the start of a longer one, so it is held. An x turns it
// into F2, while the timeout settles for the shorter F1.
TEST(KeyDecoderTest, ALongerKeyWinsOverItsPrefix) {
  KeyDecoder decoder(
      {{"\x1b[1", InputEvent::Extended(kScanF1)}, {"\x1b[1x", InputEvent::Extended(kScanF2)}});
  std::deque<InputEvent> events;
  decoder.Feed("\x1b[1", events);
  EXPECT_TRUE(events.empty());
  decoder.Feed("x", events);
  EXPECT_EQ(Describe(events), "F2");
  EXPECT_EQ(DecodeAll(decoder, "\x1b[1"), "F1");
}

// Random streams built from the bytes that make sequences, split at random points, decode to the
// same events as the whole stream at once.
TEST(KeyDecoderTest, RandomStreamsDecodeTheSameHoweverSplit) {
  // ESC, [, O and ; are repeated to make them more likely, so that random bytes often form
  // sequences or parts of them. The sv suffix is required: without it the string would end at the
  // zero byte and lose both that byte and the 0x01 after it.
  const std::string alphabet(
      "\x1b\x1b\x1b\x1b[[[OOO<;;;Mm ~0123456789ABHZPa\r\x7f\x80\xbf\xc3\xe2\x94\xf0\x9f\0\x01"sv);
  // The fixed seed makes a failure repeatable with the same standard library. The distributions
  // may give other values in another library, so the streams can differ there.
  std::mt19937 random(20240611);
  for (int round = 0; round < 2000; ++round) {
    std::uniform_int_distribution<int> length_of(0, 60);
    std::uniform_int_distribution<std::size_t> byte_of(0, alphabet.size() - 1);
    std::string stream;
    const int length = length_of(random);
    for (int i = 0; i < length; ++i) stream.push_back(alphabet[byte_of(random)]);

    KeyDecoder whole(XtermKeys());
    // Decoding the whole stream is only the reference for the two splits below. Whether the events
    // themselves are right is left to the case tables.
    const std::string at_once = DecodeAll(whole, stream);

    KeyDecoder bytewise(XtermKeys());
    std::deque<InputEvent> one_by_one;
    for (const char byte : stream) {
      bytewise.Feed(std::string(1, byte), one_by_one);
    }
    // The timeout runs once, after the last byte. Between the bytes it would turn a sequence that
    // is merely unfinished into typed characters, and the results would rightly differ.
    bytewise.Timeout(one_by_one);
    EXPECT_EQ(Describe(one_by_one), at_once) << "stream of " << stream.size() << " bytes";

    KeyDecoder chunked(XtermKeys());
    std::deque<InputEvent> in_chunks;
    std::size_t at = 0;
    while (at < stream.size()) {
      // A chunk has at least one byte and at most what is left. So the loop always advances and
      // substr never asks for more than there is.
      std::uniform_int_distribution<std::size_t> chunk_of(1, stream.size() - at);
      const std::size_t chunk = chunk_of(random);
      chunked.Feed(stream.substr(at, chunk), in_chunks);
      at += chunk;
    }
    chunked.Timeout(in_chunks);
    EXPECT_EQ(Describe(in_chunks), at_once);
    EXPECT_FALSE(chunked.Waiting());
  }
}

}  // namespace
}  // namespace platform

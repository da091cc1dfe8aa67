// Terminal input bytes as input events, checked as tables without a terminal, and random byte
// streams that must decode the same however they are split.
#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

std::string Describe(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kCharacter:
      return "c" + std::to_string(event.code);
    case InputEvent::Kind::kExtended:
      return "x" + std::to_string(event.code);
    case InputEvent::Kind::kMouse:
      return "m" + std::to_string(event.code);
    case InputEvent::Kind::kBreak:
      return "break";
    case InputEvent::Kind::kEnd:
      return "end";
  }
  return "unknown";
}

std::string Describe(const std::deque<InputEvent>& events) {
  std::string text;
  for (const InputEvent& event : events) {
    if (!text.empty()) text += ' ';
    text += Describe(event);
  }
  return text;
}

// The key strings of an xterm-like terminfo entry in keypad transmit mode.
std::vector<KeyString> XtermKeys() {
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

std::string DecodeAll(KeyDecoder& decoder, std::string_view bytes) {
  std::deque<InputEvent> events;
  decoder.Feed(bytes, events);
  decoder.Timeout(events);
  return Describe(events);
}

using namespace std::string_view_literals;

struct Case {
  const char* name;
  std::string_view bytes;
  const char* expected;
};

const Case kCharacterCases[] = {
    {"Enter", "\r", "c13"},
    {"Ctrl+J", "\n", "c10"},
    {"Tab", "\t", "c9"},
    {"Backspace as Delete", "\x7f", "c8"},
    {"Backspace as Ctrl+H", "\b", "c8"},
    {"Ctrl+Y", "\x19", "c25"},
    {"Ctrl+Z is only a character", "\x1a", "c26"},
    {"space", " ", "c32"},
    {"letters", "aZ", "c97 c90"},
    {"tilde", "~", "c126"},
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
    {"a lone continuation byte is dropped", "\x80x", "c120"},
    {"a broken character is dropped", "\xc3x", "c120"},
    {"an overlong form is dropped",
     "\xc0\xaf"
     "a",
     "c97"},
    {"a surrogate is dropped",
     "\xed\xa0\x80"
     "a",
     "c97"},
    {"code 0 is dropped", "\0a"sv, "c97"},
};

const Case kKeyCases[] = {
    {"Up, application mode", "\x1bOA", "x72"},
    {"Up, normal mode", "\x1b[A", "x72"},
    {"Down, application mode", "\x1bOB", "x80"},
    {"Down, normal mode", "\x1b[B", "x80"},
    {"Right", "\x1bOC", "x77"},
    {"Right, normal mode", "\x1b[C", "x77"},
    {"Left", "\x1bOD", "x75"},
    {"Left, normal mode", "\x1b[D", "x75"},
    {"Home", "\x1bOH", "x71"},
    {"Home, normal mode", "\x1b[H", "x71"},
    {"Home, VT220", "\x1b[1~", "x71"},
    {"Home, rxvt", "\x1b[7~", "x71"},
    {"End", "\x1bOF", "x79"},
    {"End, normal mode", "\x1b[F", "x79"},
    {"End, VT220", "\x1b[4~", "x79"},
    {"End, rxvt", "\x1b[8~", "x79"},
    {"PgUp", "\x1b[5~", "x73"},
    {"PgDn", "\x1b[6~", "x81"},
    {"Ins", "\x1b[2~", "x82"},
    {"Del", "\x1b[3~", "x83"},
    {"keypad Home", "\x1bOw", "x71"},
    {"keypad PgUp", "\x1bOy", "x73"},
    {"keypad End", "\x1bOq", "x79"},
    {"keypad PgDn", "\x1bOs", "x81"},
    {"keypad Enter", "\x1bOM", "c13"},
    {"keypad centre has no code", "\x1bOu", ""},
    {"F1", "\x1bOP", "x59"},
    {"F2", "\x1bOQ", "x60"},
    {"F3", "\x1bOR", "x61"},
    {"F4", "\x1bOS", "x62"},
    {"F1, VT220", "\x1b[11~", "x59"},
    {"F2, VT220", "\x1b[12~", "x60"},
    {"F3, VT220", "\x1b[13~", "x61"},
    {"F4, VT220", "\x1b[14~", "x62"},
    {"F5", "\x1b[15~", "x63"},
    {"F6", "\x1b[17~", "x64"},
    {"F7", "\x1b[18~", "x65"},
    {"F8", "\x1b[19~", "x66"},
    {"F9", "\x1b[20~", "x67"},
    {"F10", "\x1b[21~", "x68"},
    {"F11", "\x1b[23~", "x133"},
    {"F12", "\x1b[24~", "x134"},
    {"Shift+Tab", "\x1b[Z", "x15"},
    {"Shift+F1 has no code", "\x1b[1;2P", ""},
    {"Ctrl+Up has no code", "\x1b[1;5A", ""},
    {"Shift+PgDn has no code", "\x1b[6;2~", ""},
    {"a focus report is dropped", "\x1b[I", ""},
    {"keys in a row", "\x1bOB\x1bOBa\x1b[6~\r", "x80 x80 c97 x81 c13"},
    {"Esc before a key", "\x1b\x1bOA", "c27 x72"},
    {"Esc Esc", "\x1b\x1b", "c27 c27"},
    {"Alt+x is Esc and x", "\x1bx", "c27 c120"},
    {"Esc and a control code", "\x1b\r", "c27 c13"},
    {"Esc and a UTF-8 character", "\x1b\xc3\xbc", "c27 c129"},
    {"a broken sequence is Esc and what was typed", "\x1b[1\x01", "c27 c91 c49 c1"},
};

const Case kMouseCases[] = {
    {"SGR wheel up", "\x1b[<64;10;5M", "m128"},
    {"SGR wheel down", "\x1b[<65;10;5M", "m129"},
    {"SGR right button", "\x1b[<2;1;1M", "m132"},
    {"SGR left button", "\x1b[<0;80;25M", "m133"},
    {"SGR left button with Shift", "\x1b[<4;3;3M", "m133"},
    {"SGR left button with Ctrl and Alt", "\x1b[<24;3;3M", "m133"},
    {"SGR wheel with Ctrl", "\x1b[<81;3;3M", "m129"},
    {"SGR left button released", "\x1b[<0;3;3m", ""},
    {"SGR middle button", "\x1b[<1;3;3M", ""},
    {"SGR motion with the left button", "\x1b[<32;3;3M", ""},
    {"SGR wheel left", "\x1b[<66;3;3M", ""},
    {"SGR extra button", "\x1b[<128;3;3M", ""},
    {"SGR malformed", "\x1b[<0;3M", ""},
    {"SGR large coordinates", "\x1b[<0;300;200M", "m133"},
    {"X10 wheel up", "\x1b[M`!!", "m128"},
    {"X10 wheel down", "\x1b[Ma!!", "m129"},
    {"X10 right button", "\x1b[M\"!!", "m132"},
    {"X10 left button", "\x1b[M !!", "m133"},
    {"X10 left button with Shift", "\x1b[M$!!", "m133"},
    {"X10 release", "\x1b[M#!!", ""},
    {"X10 middle button", "\x1b[M!!!", ""},
    {"X10 motion", "\x1b[M@!!", ""},
    {"X10 coordinates that look like ESC",
     "\x1b[M \x1b\x1b"
     "a",
     "m133 c97"},
    {"a report between keys", "a\x1b[<64;1;1Mb", "c97 m128 c98"},
};

void CheckCases(const Case* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    KeyDecoder decoder(XtermKeys());
    EXPECT_EQ(DecodeAll(decoder, cases[i].bytes), cases[i].expected) << cases[i].name;
    EXPECT_FALSE(decoder.Waiting()) << cases[i].name;
  }
}

TEST(KeyDecoderTest, CharactersBecomeCodePage437Codes) {
  CheckCases(kCharacterCases, std::size(kCharacterCases));
}

TEST(KeyDecoderTest, KeysBecomeScanCodes) {
  CheckCases(kKeyCases, std::size(kKeyCases));
}

TEST(KeyDecoderTest, MousePressesBecomeMouseEvents) {
  CheckCases(kMouseCases, std::size(kMouseCases));
}

TEST(KeyDecoderTest, CompleteKeysNeedNoTimeout) {
  const Case cases[] = {
      {"Down", "\x1bOB", "x80"},
      {"PgDn", "\x1b[6~", "x81"},
      {"wheel", "\x1b[<64;1;1M", "m128"},
      {"X10 button", "\x1b[M !!", "m133"},
      {"letter", "a", "c97"},
      {"u umlaut", "\xc3\xbc", "c129"},
      {"Ctrl+Up", "\x1b[1;5A", ""},
      {"Alt+x", "\x1bx", "c27 c120"},
  };
  for (const Case& key : cases) {
    KeyDecoder decoder(XtermKeys());
    std::deque<InputEvent> events;
    decoder.Feed(key.bytes, events);
    EXPECT_FALSE(decoder.Waiting()) << key.name;
    EXPECT_EQ(Describe(events), key.expected) << key.name;
  }
}

TEST(KeyDecoderTest, AnEndlessSequenceIsNotHeld) {
  KeyDecoder decoder(XtermKeys());
  std::deque<InputEvent> events;
  decoder.Feed("\x1b[" + std::string(40, '1'), events);
  EXPECT_FALSE(decoder.Waiting());
  ASSERT_EQ(events.size(), 42u);
  EXPECT_EQ(Describe(events[0]), "c27");
  EXPECT_EQ(Describe(events[1]), "c91");
  EXPECT_EQ(Describe(events[41]), "c49");
}

const Case kHeldCases[] = {
    {"a lone ESC is Esc", "\x1b", "c27"},
    {"ESC [ is Esc and [", "\x1b[", "c27 c91"},
    {"ESC O is Esc and O", "\x1bO", "c27 c79"},
    {"the start of a key", "\x1b[1", "c27 c91 c49"},
    {"the start of a mouse report", "\x1b[<64;1", "c27 c91 c60 c54 c52 c59 c49"},
    {"the start of an X10 report", "\x1b[M ", "c27 c91 c77 c32"},
    {"the start of a character is dropped", "\xe2\x94", ""},
};

TEST(KeyDecoderTest, IncompleteSequencesWaitForTheTimeout) {
  for (const Case& held : kHeldCases) {
    KeyDecoder decoder(XtermKeys());
    std::deque<InputEvent> events;
    decoder.Feed(held.bytes, events);
    EXPECT_TRUE(events.empty()) << held.name;
    EXPECT_TRUE(decoder.Waiting()) << held.name;
    decoder.Timeout(events);
    EXPECT_EQ(Describe(events), held.expected) << held.name;
    EXPECT_FALSE(decoder.Waiting()) << held.name;
  }
}

TEST(KeyDecoderTest, ASplitKeyWaitsForItsRest) {
  KeyDecoder decoder(XtermKeys());
  std::deque<InputEvent> events;
  decoder.Feed("\x1b", events);
  decoder.Feed("O", events);
  EXPECT_TRUE(events.empty());
  decoder.Feed("B", events);
  EXPECT_EQ(Describe(events), "x80");
  EXPECT_FALSE(decoder.Waiting());
}

TEST(KeyDecoderTest, TheTerminalsKeysComeBeforeTheAlternates) {
  // A terminal whose Home key sends what xterm sends for F1.
  KeyDecoder decoder(
      {{"\x1bOP", InputEvent::Extended(kScanHome)}, {"a", InputEvent::Extended(kScanDown)}});
  EXPECT_EQ(DecodeAll(decoder, "\x1bOP"), "x71");
  // A key string that starts with a printable character is never used.
  EXPECT_EQ(DecodeAll(decoder, "a"), "c97");
}

TEST(KeyDecoderTest, ALongerKeyWinsOverItsPrefix) {
  KeyDecoder decoder(
      {{"\x1b[1", InputEvent::Extended(kScanF1)}, {"\x1b[1x", InputEvent::Extended(kScanF2)}});
  std::deque<InputEvent> events;
  decoder.Feed("\x1b[1", events);
  EXPECT_TRUE(events.empty());
  decoder.Feed("x", events);
  EXPECT_EQ(Describe(events), "x60");
  EXPECT_EQ(DecodeAll(decoder, "\x1b[1"), "x59");
}

// Random streams built from the bytes that make sequences, split at random points, decode to the
// same events as the whole stream at once.
TEST(KeyDecoderTest, RandomStreamsDecodeTheSameHoweverSplit) {
  const std::string alphabet(
      "\x1b\x1b\x1b\x1b[[[OOO<;;;Mm ~0123456789ABHZPa\r\x7f\x80\xbf\xc3\xe2\x94\xf0\x9f\0\x01"sv);
  std::mt19937 random(20240611);
  for (int round = 0; round < 2000; ++round) {
    std::uniform_int_distribution<int> length_of(0, 60);
    std::uniform_int_distribution<std::size_t> byte_of(0, alphabet.size() - 1);
    std::string stream;
    const int length = length_of(random);
    for (int i = 0; i < length; ++i) stream.push_back(alphabet[byte_of(random)]);

    KeyDecoder whole(XtermKeys());
    const std::string at_once = DecodeAll(whole, stream);

    KeyDecoder bytewise(XtermKeys());
    std::deque<InputEvent> one_by_one;
    for (const char byte : stream) {
      bytewise.Feed(std::string(1, byte), one_by_one);
    }
    bytewise.Timeout(one_by_one);
    EXPECT_EQ(Describe(one_by_one), at_once) << "stream of " << stream.size() << " bytes";

    KeyDecoder chunked(XtermKeys());
    std::deque<InputEvent> in_chunks;
    std::size_t at = 0;
    while (at < stream.size()) {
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

// Turns the bytes a terminal sends into input events: its own key strings, the usual alternates of
// xterm-like terminals, mouse reports and UTF-8 characters. Pure: fed bytes and timeouts only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/terminal.h"
#include "platform/terminal/typed_charset.h"

namespace platform {

// One key string of the terminal (from its terminfo entry) and the event of the PC key it is.
struct KeyString {
  std::string bytes;
  InputEvent event;
};

// Decoding rules:
// - the terminal's key strings that begin with a control code come first, then the built-in
//   alternates (cursor keys, Home, End, PgUp, PgDn, Ins, Del, F1-F12 and Shift+Tab in both
//   cursor modes); the longest match wins;
// - an ESC and a printable character at once (before the escape delay ends) are that key with
//   Alt: the PC's extended key for Alt and a letter, a digit, minus or equals (either letter
//   case), and nothing for the other characters, which no key with Alt has a code for;
// - mouse reports in SGR form (ESC [ < b ; x ; y M) and X10 form (ESC [ M b x y): presses of the
//   wheel (128 up, 129 down), the right button (132) and the left button (133), whatever the
//   modifier keys, at their place in the window; releases, motion and other buttons are dropped;
// - any other complete control sequence (ESC [ ... final byte, ESC O x) is dropped, so that keys
//   the program has no code for (Ctrl+Up, Shift+F5, ...) never type their bytes;
// - an ESC [ or ESC O that does not go on as a well-formed sequence, or whose sequence stops
//   coming for the escape delay, is Alt+[ or Alt+O, and the bytes after it are read as typed;
// - an ESC alone for the escape delay, or before a control code, is the Esc key;
// - typed characters become their code page 437 codes: UTF-8 ones (bytes that are not UTF-8 are
//   dropped), or single bytes of the charset; characters without a code are dropped;
// - Delete (127) and Ctrl+H (8) are Backspace (8); code 0 is dropped; Enter stays 13, Ctrl+J 10,
//   and the other control codes are themselves.
class KeyDecoder {
 public:
  // How long held bytes wait for the rest of their sequence, unless ESCDELAY says otherwise.
  static constexpr int kEscapeDelayMilliseconds = 25;
  static constexpr int kLongestEscapeDelay = 10'000;
  // The escape delay that ESCDELAY's value asks for, in milliseconds, as curses programs read it:
  // a whole number (up to kLongestEscapeDelay); the default when it is unset or not a number.
  static int EscapeDelay(const char* escdelay);

  explicit KeyDecoder(std::vector<KeyString> terminal_keys = {}, const TypedCharset& charset = {});

  // Decodes `bytes` after the held ones; the events they complete join `events`. Bytes that may
  // begin a longer sequence are held until more arrive or Timeout() is called.
  void Feed(std::string_view bytes, std::deque<InputEvent>& events);
  // True while bytes are held for the rest of their sequence.
  bool Waiting() const { return !held_.empty(); }
  // Nothing more came within the delay: the held bytes are decoded as they are.
  void Timeout(std::deque<InputEvent>& events);

 private:
  // Decodes the events of the held bytes as far as they are certain (all of them when
  // `complete`: nothing more will come) and keeps the rest.
  void Drain(bool complete, std::deque<InputEvent>& events);
  // Decodes the event at the front of `held` and returns the bytes it took; 0 when they may begin
  // a longer sequence and more may come (`complete` false).
  std::size_t DecodeFront(std::string_view held, bool complete,
                          std::deque<InputEvent>& events) const;
  // The longest key string at the front of `held` (`matched`, nullptr if none; its length is
  // returned; of equal ones the one listed first), and whether a longer key string begins with
  // all of `held`.
  std::size_t MatchKey(std::string_view held, bool& longer_possible,
                       const KeyString*& matched) const;
  std::size_t DecodeEscape(std::string_view held, bool complete,
                           std::deque<InputEvent>& events) const;
  std::size_t AltWithCharacter(std::string_view held, bool complete) const;
  static std::size_t DecodeUtf8(std::string_view held, bool complete,
                                std::deque<InputEvent>& events);

  std::vector<KeyString> keys_;  // sorted by their bytes
  TypedCharset charset_;
  std::size_t longest_ = 0;  // the longest key string's length
  std::string held_;
};

}  // namespace platform

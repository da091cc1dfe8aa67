// The key decoder fed any bytes: whole, or in pieces split anywhere, it gives the same events, and
// every event is one the program knows. Input: the bytes, or key strings of a terminal (separated
// by LF, each read as a function key), a byte 0, then the bytes.
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

using platform::InputEvent;

// The key strings of an xterm-like terminal in keypad transmit mode.
std::vector<platform::KeyString> XtermKeys() {
  return {{"\x7f", InputEvent::Character(8)},    {"\x1bOP", InputEvent::Extended(59)},
          {"\x1bOR", InputEvent::Extended(61)},  {"\x1b[15~", InputEvent::Extended(63)},
          {"\x1bOH", InputEvent::Extended(71)},  {"\x1bOA", InputEvent::Extended(72)},
          {"\x1b[5~", InputEvent::Extended(73)}, {"\x1bOF", InputEvent::Extended(79)},
          {"\x1bOB", InputEvent::Extended(80)},  {"\x1b[6~", InputEvent::Extended(81)},
          {"\x1b[[A", InputEvent::Extended(59)}, {"\x1bOM", InputEvent::Character(13)},
          {"\x1b[Z", InputEvent::Extended(15)},  {"\x1b[3~", InputEvent::Extended(83)}};
}

std::vector<platform::KeyString> KeysFrom(std::string_view list) {
  std::vector<platform::KeyString> keys;
  while (!list.empty() && keys.size() < 32) {
    const auto [key, rest] = fuzz::SplitOnce(list, '\n');
    if (!key.empty()) {
      keys.push_back({std::string(key),
                      InputEvent::Extended(static_cast<std::uint8_t>(59 + keys.size() % 10))});
    }
    list = rest;
  }
  return keys;
}

bool Same(const std::deque<InputEvent>& a, const std::deque<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].code != b[i].code) return false;
  }
  return true;
}

void CheckEvent(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kCharacter:
      fuzz::Require(event.code != 0, "a character 0");
      break;
    case InputEvent::Kind::kExtended:
      break;
    case InputEvent::Kind::kMouse:
      fuzz::Require(
          event.code == 128 || event.code == 129 || event.code == 132 || event.code == 133,
          "a mouse code the program does not know");
      break;
    case InputEvent::Kind::kBreak:
    case InputEvent::Kind::kEnd:
      fuzz::Require(false, "a break or an end from bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  std::vector<platform::KeyString> keys = XtermKeys();
  std::string_view bytes = input;
  if (const std::size_t zero = input.find('\0'); zero != std::string_view::npos) {
    keys = KeysFrom(input.substr(0, zero));
    bytes = input.substr(zero + 1);
  }

  platform::KeyDecoder whole_decoder(keys);
  std::deque<InputEvent> whole;
  whole_decoder.Feed(bytes, whole);
  const bool whole_waiting = whole_decoder.Waiting();
  whole_decoder.Timeout(whole);
  fuzz::Require(!whole_decoder.Waiting(), "bytes held after the timeout");

  // Pieces of lengths 1 to 4 chosen from the bytes themselves, so that each input splits alike.
  platform::KeyDecoder piece_decoder(keys);
  std::deque<InputEvent> pieces;
  std::uint32_t state = static_cast<std::uint32_t>(size) * 2654435761u;
  std::size_t at = 0;
  while (at < bytes.size()) {
    state = state * 1103515245u + 12345u + static_cast<std::uint8_t>(bytes[at]);
    const std::size_t length = std::min<std::size_t>(1 + (state >> 16) % 4, bytes.size() - at);
    piece_decoder.Feed(bytes.substr(at, length), pieces);
    at += length;
  }
  fuzz::Require(piece_decoder.Waiting() == whole_waiting, "held bytes differ");
  piece_decoder.Timeout(pieces);
  fuzz::Require(Same(whole, pieces), "the events differ when the bytes come in pieces");
  for (const InputEvent& event : whole) CheckEvent(event);
  return 0;
}

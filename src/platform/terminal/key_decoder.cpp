// Terminal input bytes as the program's input events.
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/base/cp437.h"
#include "platform/base/key_codes.h"

namespace platform {
namespace {

constexpr char kEscape = '\x1b';
// A control sequence longer than this is not one the program could know: it counts as garbage.
constexpr std::size_t kLongestSequence = 32;

// The alternates xterm-like terminals send in either cursor mode, and the VT220-style keys.
const KeyString kAlternates[] = {
    {"\x1b[A", InputEvent::Extended(kScanUp)},       {"\x1bOA", InputEvent::Extended(kScanUp)},
    {"\x1b[B", InputEvent::Extended(kScanDown)},     {"\x1bOB", InputEvent::Extended(kScanDown)},
    {"\x1b[C", InputEvent::Extended(kScanRight)},    {"\x1bOC", InputEvent::Extended(kScanRight)},
    {"\x1b[D", InputEvent::Extended(kScanLeft)},     {"\x1bOD", InputEvent::Extended(kScanLeft)},
    {"\x1b[H", InputEvent::Extended(kScanHome)},     {"\x1bOH", InputEvent::Extended(kScanHome)},
    {"\x1b[F", InputEvent::Extended(kScanEnd)},      {"\x1bOF", InputEvent::Extended(kScanEnd)},
    {"\x1b[1~", InputEvent::Extended(kScanHome)},    {"\x1b[7~", InputEvent::Extended(kScanHome)},
    {"\x1b[4~", InputEvent::Extended(kScanEnd)},     {"\x1b[8~", InputEvent::Extended(kScanEnd)},
    {"\x1b[5~", InputEvent::Extended(kScanPgUp)},    {"\x1b[6~", InputEvent::Extended(kScanPgDn)},
    {"\x1b[2~", InputEvent::Extended(kScanIns)},     {"\x1b[3~", InputEvent::Extended(kScanDel)},
    {"\x1b[11~", InputEvent::Extended(kScanF1)},     {"\x1b[12~", InputEvent::Extended(kScanF2)},
    {"\x1b[13~", InputEvent::Extended(kScanF3)},     {"\x1b[14~", InputEvent::Extended(kScanF4)},
    {"\x1b[15~", InputEvent::Extended(kScanF5)},     {"\x1b[17~", InputEvent::Extended(kScanF6)},
    {"\x1b[18~", InputEvent::Extended(kScanF7)},     {"\x1b[19~", InputEvent::Extended(kScanF8)},
    {"\x1b[20~", InputEvent::Extended(kScanF9)},     {"\x1b[21~", InputEvent::Extended(kScanF10)},
    {"\x1b[23~", InputEvent::Extended(kScanF11)},    {"\x1b[24~", InputEvent::Extended(kScanF12)},
    {"\x1bOP", InputEvent::Extended(kScanF1)},       {"\x1bOQ", InputEvent::Extended(kScanF2)},
    {"\x1bOR", InputEvent::Extended(kScanF3)},       {"\x1bOS", InputEvent::Extended(kScanF4)},
    {"\x1b[Z", InputEvent::Extended(kScanShiftTab)},
};

bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

// A typed control code: Delete and Ctrl+H are Backspace; code 0 would read as the prefix of an
// extended key, so it is dropped.
void PushControl(unsigned char byte, std::deque<InputEvent>& events) {
  if (byte == 0) return;
  if (byte == 0x7F || byte == kCharBackspace) {
    events.push_back(InputEvent::Character(kCharBackspace));
    return;
  }
  events.push_back(InputEvent::Character(byte));
}

// A mouse report: the button code (the X protocol's bits: 0-1 the button, 4, 8, 16 the modifier
// keys, 32 motion, 64 the wheel, 128 the extra buttons) and the place, counted from 1.
struct MouseReport {
  int button = 0;
  int column = 0;
  int row = 0;
};

// The event of a mouse report, at its place.
std::optional<InputEvent> MouseEvent(const MouseReport& report, bool pressed) {
  const int button = report.button;
  if (!pressed || (button & (32 | 128)) != 0) return std::nullopt;
  const int which = button & 3;
  std::uint8_t code = 0;
  if ((button & 64) != 0) {
    if (which == 0) code = kMouseUp;
    if (which == 1) code = kMouseDown;
  } else {
    if (which == 0) code = kMouseLeftButton;
    if (which == 2) code = kMouseRightButton;  // not the middle button, nor an X10 release
  }
  if (code == 0) return std::nullopt;
  // A place off the window's top or left (an X10 byte below 33) is not known.
  if (report.column < 1 || report.row < 1) return InputEvent::Mouse(code);
  return InputEvent::Mouse(code, report.column, report.row);
}

// An SGR mouse report's parameters "<b;x;y", if they are well formed.
std::optional<MouseReport> SgrReport(std::string_view parameters) {
  if (parameters.size() < 2 || parameters[0] != '<') return std::nullopt;
  std::array<int, 3> fields{};
  std::size_t field = 0;
  bool digits = false;
  for (std::size_t i = 1; i < parameters.size(); ++i) {
    const char c = parameters[i];
    if (c >= '0' && c <= '9') {
      if (fields[field] < 100'000) fields[field] = fields[field] * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && digits && field < 2) {
      ++field;
      digits = false;
    } else {
      return std::nullopt;
    }
  }
  if (field != 2 || !digits) return std::nullopt;
  return MouseReport{fields[0], fields[1], fields[2]};
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<KeyString> terminal_keys, const TypedCharset& charset)
    : keys_(std::move(terminal_keys)), charset_(charset) {
  // A key string that begins with a printable character would swallow typing: never one.
  std::erase_if(keys_, [](const KeyString& key) {
    return key.bytes.empty() || !IsControl(static_cast<unsigned char>(key.bytes[0]));
  });
  keys_.insert(keys_.end(), std::begin(kAlternates), std::end(kAlternates));
  // Sorted by their bytes for the search; of equal key strings the earlier stays first.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const KeyString& a, const KeyString& b) { return a.bytes < b.bytes; });
  for (const KeyString& key : keys_) longest_ = std::max(longest_, key.bytes.size());
}

int KeyDecoder::EscapeDelay(const char* escdelay) {
  if (escdelay == nullptr || *escdelay == '\0') return kEscapeDelayMilliseconds;
  int delay = 0;
  for (const char* c = escdelay; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kEscapeDelayMilliseconds;
    delay = std::min(delay * 10 + (*c - '0'), kLongestEscapeDelay);
  }
  return delay;
}

void KeyDecoder::Feed(std::string_view bytes, std::deque<InputEvent>& events) {
  held_.append(bytes);
  Drain(false, events);
}

void KeyDecoder::Timeout(std::deque<InputEvent>& events) {
  Drain(true, events);
}

void KeyDecoder::Drain(bool complete, std::deque<InputEvent>& events) {
  std::size_t start = 0;
  while (start < held_.size()) {
    const std::size_t taken = DecodeFront(std::string_view(held_).substr(start), complete, events);
    if (taken == 0) break;
    start += taken;
  }
  held_.erase(0, start);
}

std::size_t KeyDecoder::MatchKey(std::string_view held, bool& longer_possible,
                                 const KeyString*& matched) const {
  const auto before = [](const KeyString& key, std::string_view bytes) {
    return std::string_view(key.bytes) < bytes;
  };
  // The key strings that begin with all of `held` follow one another from its place in the order.
  longer_possible = false;
  for (auto key = std::lower_bound(keys_.begin(), keys_.end(), held, before);
       key != keys_.end() && std::string_view(key->bytes).starts_with(held); ++key) {
    if (key->bytes.size() > held.size()) {
      longer_possible = true;
      break;
    }
  }
  matched = nullptr;
  for (std::size_t length = std::min(held.size(), longest_); length > 0 && !matched; --length) {
    const std::string_view front = held.substr(0, length);
    const auto key = std::lower_bound(keys_.begin(), keys_.end(), front, before);
    if (key != keys_.end() && key->bytes == front) matched = &*key;
  }
  return matched != nullptr ? matched->bytes.size() : 0;
}

std::size_t KeyDecoder::DecodeFront(std::string_view held, bool complete,
                                    std::deque<InputEvent>& events) const {
  const auto first = static_cast<unsigned char>(held[0]);
  if (IsControl(first)) {
    bool longer_possible = false;
    const KeyString* matched = nullptr;
    const std::size_t length = MatchKey(held, longer_possible, matched);
    if (longer_possible && !complete) return 0;
    if (matched != nullptr) {
      events.push_back(matched->event);
      return length;
    }
    if (first == static_cast<unsigned char>(kEscape)) return DecodeEscape(held, complete, events);
    PushControl(first, events);
    return 1;
  }
  if (first < 0x80) {
    events.push_back(InputEvent::Character(first));
    return 1;
  }
  if (!charset_.utf8) {
    if (const std::uint8_t code = charset_.high[first - 0x80]; code != 0) {
      events.push_back(InputEvent::Character(code));
    }
    return 1;
  }
  return DecodeUtf8(held, complete, events);
}

// An ESC that no key string matched: a mouse report, an unknown control sequence (dropped), a key
// typed with Alt (an ESC and a printable character at once), or the Esc key.
std::size_t KeyDecoder::DecodeEscape(std::string_view held, bool complete,
                                     std::deque<InputEvent>& events) const {
  const auto esc_key = [&events] {
    events.push_back(InputEvent::Character(kCharEsc));
    return std::size_t{1};
  };
  // The ESC and the character after it are one key with Alt; the bytes after them are typed.
  const auto alt_key = [&events](char typed) {
    if (const std::uint8_t scan = AltScanOf(typed); scan != 0) {
      events.push_back(InputEvent::Extended(scan));
    }
    return std::size_t{2};
  };
  if (held.size() < 2) return complete ? esc_key() : 0;
  const auto second = static_cast<unsigned char>(held[1]);
  if (IsControl(second)) return esc_key();
  if (second >= 0x80) return AltWithCharacter(held, complete);
  if (second == 'O') {
    if (held.size() < 3) return complete ? alt_key('O') : 0;
    const auto final_byte = static_cast<unsigned char>(held[2]);
    return final_byte >= 0x20 && final_byte <= 0x7E ? 3 : alt_key('O');
  }
  if (second != '[') return alt_key(held[1]);

  // ESC [ parameters (0x30-0x3F) intermediates (0x20-0x2F) final (0x40-0x7E); a sequence that
  // breaks off, or stops coming, was Alt+[ and what was typed after it.
  std::size_t i = 2;
  while (i < held.size() && held[i] >= 0x30 && held[i] <= 0x3F) ++i;
  const std::size_t parameters_end = i;
  while (i < held.size() && held[i] >= 0x20 && held[i] <= 0x2F) ++i;
  if (i >= kLongestSequence) return alt_key('[');
  if (i == held.size()) return complete ? alt_key('[') : 0;
  const char final_byte = held[i];
  if (final_byte < 0x40 || final_byte > 0x7E) return alt_key('[');
  const std::size_t length = i + 1;

  if (final_byte == 'M' && length == 3) {  // X10 mouse report: three raw bytes follow
    if (held.size() < length + 3) return complete ? alt_key('[') : 0;
    const auto byte = [&held](std::size_t at) { return static_cast<unsigned char>(held[at]) - 32; };
    const MouseReport report{byte(3), byte(4), byte(5)};
    if (report.button >= 0) {
      if (const auto event = MouseEvent(report, (report.button & 3) != 3)) {
        events.push_back(*event);
      }
    }
    return length + 3;
  }
  if ((final_byte == 'M' || final_byte == 'm') && parameters_end == i) {
    if (const auto report = SgrReport(held.substr(2, parameters_end - 2))) {
      if (const auto event = MouseEvent(*report, final_byte == 'M')) events.push_back(*event);
    }
  }
  return length;
}

// An ESC and a character beyond ASCII: no key with Alt has a code for it, so both are dropped.
std::size_t KeyDecoder::AltWithCharacter(std::string_view held, bool complete) const {
  if (!charset_.utf8) return 2;
  std::deque<InputEvent> dropped;
  const std::size_t taken = DecodeUtf8(held.substr(1), complete, dropped);
  return taken == 0 ? 0 : 1 + taken;
}

std::size_t KeyDecoder::DecodeUtf8(std::string_view held, bool complete,
                                   std::deque<InputEvent>& events) {
  const auto lead = static_cast<unsigned char>(held[0]);
  std::size_t length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
    smallest = 0x10000;
  } else {
    return 1;  // not a lead byte: dropped
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= held.size()) return complete ? 1 : 0;
    const auto next = static_cast<unsigned char>(held[i]);
    if ((next & 0xC0) != 0x80) return 1;  // a broken character: its lead byte is dropped
    character = (character << 6) | (next & 0x3F);
  }
  const bool valid = character >= smallest && character <= 0x10FFFF &&
                     !(character >= 0xD800 && character <= 0xDFFF);
  if (valid) {
    if (const auto code = CodeOf(character)) events.push_back(InputEvent::Character(*code));
  }
  return length;
}

}  // namespace platform

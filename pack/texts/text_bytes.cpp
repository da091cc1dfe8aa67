// What makes bytes a text.
#include "pack/texts/text_bytes.h"

#include <algorithm>

#include "platform/files/text_lines.h"

namespace pack::texts {
namespace {

// Control codes that texts hold as a matter of course: line ends, tabs and the end-of-text mark.
bool IsTextControl(unsigned char byte) {
  return byte == '\r' || byte == '\n' || byte == '\t' ||
         byte == static_cast<unsigned char>(platform::kEndOfTextMark);
}

}  // namespace

std::optional<std::string> NotTextReason(std::string_view bytes) {
  // A single byte 0 decides at once, whatever the share of other control codes.
  if (bytes.find('\0') != std::string_view::npos) return "it holds byte 0";
  const auto controls =
      static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, so they would
        // count as control codes below 32.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 32 && !IsTextControl(byte)) || byte == 127;
      }));
  // Exactly half still passes: 2 controls in 4 bytes make a text, 3 in 5 do not. Empty input gives
  // 0 <= 0 and passes too.
  if (2 * controls <= bytes.size()) return std::nullopt;
  return std::to_string(controls) + " of its " + std::to_string(bytes.size()) +
         " bytes are control codes";
}

std::size_t BytesNeverShown(std::string_view bytes) {
  const std::size_t end = bytes.find(platform::kEndOfTextMark);
  if (end == std::string_view::npos) return 0;
  const std::string_view after = bytes.substr(end + 1);
  // A tail of nothing but further marks, or no tail at all, gives 0.
  if (after.find_first_not_of(platform::kEndOfTextMark) == std::string_view::npos) return 0;
  return after.size();
}

std::string NeverShownText(std::size_t bytes) {
  return "character 26 ends the text here, so the " + std::to_string(bytes) +
         (bytes == 1 ? " byte" : " bytes") + " after it would never be shown";
}

}  // namespace pack::texts

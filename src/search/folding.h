// Letter case and accents folded away, over code page 437 text: A-Z become a-z, and every
// accented letter the code page has becomes its plain small letter ("Café" and "CAFE" both fold to
// "cafe", "Mühle" to "muhle"). Letters without a plain form (æ, σ) fold only their capitals; every
// other code stays itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace search {

std::uint8_t FoldCode(std::uint8_t code);

// Appends `text` folded to `out`.
void AppendFolded(std::string_view text, std::string& out);
std::string Folded(std::string_view text);

}  // namespace search

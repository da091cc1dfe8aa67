// Whether a file's bytes are a text at all, and whether the text they hold ends before they do: a
// file holding a NUL byte, or mostly control codes, is no text; the text ends at the first
// character 26, and bytes after it other than further 26s (which old editors append) would never
// be shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pack::texts {

// Why `bytes` are not a text ("it holds byte 0"), or nothing when they are one.
std::optional<std::string> NotTextReason(std::string_view bytes);

// The number of bytes after the first character 26 that are not themselves 26: the bytes that
// would never be shown. 0 without a character 26.
std::size_t BytesNeverShown(std::string_view bytes);

// The finding for text that goes on after a character 26.
std::string NeverShownText(std::size_t bytes);

}  // namespace pack::texts

// Member names of the catalogue archive.
#include "platform/archive/archive_names.h"

#include "platform/base/text.h"
#include "platform/files/files.h"

namespace platform {

std::optional<std::string> SafeMemberName(std::string_view name) {
  auto clean = CleanFileName(name);
  if (!clean || clean->find_first_of("*?") != std::string::npos) return std::nullopt;
  return clean;
}

std::string_view StoredFileName(std::string_view stored_path) {
  const std::size_t separator = stored_path.find_last_of("/\\");
  return separator == std::string_view::npos ? stored_path : stored_path.substr(separator + 1);
}

namespace {

// The 16-bit little-endian number at `offset` of `bytes`, which holds it.
std::size_t Uint16At(std::string_view bytes, std::size_t offset) {
  return static_cast<unsigned char>(bytes[offset]) |
         static_cast<std::size_t>(static_cast<unsigned char>(bytes[offset + 1])) << 8;
}

// The name in the chain of extended headers that starts with the size field at `offset`: the data
// of the last file-name extension (type 1), if any.
std::optional<std::string_view> ExtendedName(std::string_view header, std::size_t offset,
                                             std::optional<std::string_view> name) {
  constexpr char kFileNameExtension = 0x01;
  while (offset + 2 <= header.size()) {
    const std::size_t size = Uint16At(header, offset);
    // An extension holds its type and the next size field; it must fit the header.
    if (size < 3 || offset + 2 + size > header.size()) break;
    if (header[offset + 2] == kFileNameExtension) name = header.substr(offset + 3, size - 3);
    offset += size;
  }
  return name;
}

}  // namespace

std::optional<std::string_view> HeaderFileName(std::string_view header, int level) {
  // Levels 0 and 1 keep the path in the base header, after its length at byte 21; a level-1
  // header's extensions start with the size field at the end of the base header, whose length
  // is in byte 0 (less the size and checksum bytes). A level-2 header's start at byte 24.
  constexpr std::size_t kNameLengthAt = 21;
  constexpr std::size_t kLevel2Extensions = 24;
  std::optional<std::string_view> name;
  if (level == 0 || level == 1) {
    if (header.size() <= kNameLengthAt) return std::nullopt;
    const std::size_t length = static_cast<unsigned char>(header[kNameLengthAt]);
    if (kNameLengthAt + 1 + length > header.size()) return std::nullopt;
    name = header.substr(kNameLengthAt + 1, length);
    const std::size_t base = static_cast<unsigned char>(header[0]) + std::size_t{2};
    if (level == 1 && base <= header.size()) name = ExtendedName(header, base - 2, name);
  } else if (level == 2) {
    name = ExtendedName(header, kLevel2Extensions, name);
  }
  if (!name) return std::nullopt;
  const std::size_t separator = name->find_last_of("/\\\xFF");
  return separator == std::string_view::npos ? *name : name->substr(separator + 1);
}

}  // namespace platform

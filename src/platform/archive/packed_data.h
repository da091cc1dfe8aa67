// Packed member data decoded on its own, with no archive around it: liblhasa's decoder for the
// method alone, fed the packed bytes. It lets the packer's encoder be checked against the library
// directly, and members read from an archive decode apart from its reader.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/archive/archive_reader.h"

namespace platform {

// What `packed` decodes to with `method` ("-lh0-" to "-lh7-"), stopping at `length` bytes (fewer
// when the data ends first). Nothing for another method or a length past kMaxMemberSize.
std::optional<std::string> DecodePackedData(std::string_view method, std::string_view packed,
                                            std::size_t length);

// Decodes and verifies a member that ArchiveReader::ReadPackedData gave, as ReadData decodes and
// verifies it in the archive, into `bytes` (what was decoded, whatever the result). It touches
// nothing but its arguments, so members decode side by side.
MemberData DecodePackedMember(const PackedMember& member, std::string& bytes);

}  // namespace platform

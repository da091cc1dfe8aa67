// Packed member data decoded on its own, with no archive around it: liblhasa's decoder for the
// method alone, fed the packed bytes. It lets the packer's encoder be checked against the library
// directly; catalogues themselves are read with ArchiveReader.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What `packed` decodes to with `method` ("-lh0-" to "-lh7-"), stopping at `length` bytes (fewer
// when the data ends first). Nothing for another method or a length past kMaxMemberSize.
std::optional<std::string> DecodePackedData(std::string_view method, std::string_view packed,
                                            std::size_t length);

}  // namespace platform

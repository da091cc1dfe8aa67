// Packed member data decoded with liblhasa's decoder alone.
#include "platform/archive/packed_data.h"

#include <lhasa.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/archive/data_check.h"

namespace platform {
namespace {

// Decodes packed bytes held in memory by letting liblhasa pull them through a callback. Both entry
// points wrap their input in a Source, which NewDecoder ties to the decoder and ReadPacked drains
// as the decoder asks for more. DecodePackedMember also checks length and CRC through DataCheck,
// while DecodePackedData returns the bytes unchecked. The decoder holds a pointer to the Source,
// so the Source must outlive it.
struct Source {
  std::string_view bytes;
};

// Hands over at most what is left and drops it from the front of the view; an empty view gives 0,
// which the decoder takes as the end of its input.
std::size_t ReadPacked(void* out, std::size_t length, void* handle) {
  Source& source = *static_cast<Source*>(handle);
  const std::size_t part = std::min(length, source.bytes.size());
  std::memcpy(out, source.bytes.data(), part);
  source.bytes.remove_prefix(part);
  return part;
}

// liblhasa's decoder for `method` over `source`, which stops at `length` bytes; nothing for a
// method catalogues are not packed with.
LHADecoder* NewDecoder(std::string_view method, Source& source, std::size_t length) {
  if (!IsCatalogueMethod(method)) return nullptr;
  std::string name(method);
  LHADecoderType* type = lha_decoder_for_name(name.data());
  return type == nullptr ? nullptr : lha_decoder_new(type, ReadPacked, &source, length);
}

}  // namespace

MemberData DecodePackedMember(const PackedMember& member, std::string& bytes) {
  bytes.clear();
  // The refusals in the order ReadData gives them.
  std::string name(member.method);
  if (!IsCatalogueMethod(name) || lha_decoder_for_name(name.data()) == nullptr) {
    return MemberData::kUnsupportedMethod;
  }
  if (member.size > kMaxMemberSize) return MemberData::kTooLarge;
  Source source{member.data};
  LHADecoder* decoder = NewDecoder(member.method, source, member.size);
  if (decoder == nullptr) return MemberData::kUnsupportedMethod;
  DataCheck check(member.size, member.crc);
  std::array<std::uint8_t, 4096> chunk;
  // Overrun is still false at exactly the expected length, so an intact member leaves the loop
  // through the read that gives 0.
  while (!check.Overrun()) {
    const std::size_t got = lha_decoder_read(decoder, chunk.data(), chunk.size());
    if (got == 0) break;
    const std::string_view piece(reinterpret_cast<const char*>(chunk.data()), got);
    check.Add(piece);
    bytes.append(piece);
  }
  lha_decoder_free(decoder);
  return check.Result();
}

std::optional<std::string> DecodePackedData(std::string_view method, std::string_view packed,
                                            std::size_t length) {
  if (length > kMaxMemberSize) return std::nullopt;
  Source source{packed};
  LHADecoder* decoder = NewDecoder(method, source, length);
  if (decoder == nullptr) return std::nullopt;
  std::string decoded;
  std::array<std::uint8_t, 4096> chunk;
  // A length of 0 reads nothing and gives an empty string, which differs from the nullopt of a
  // refusal.
  while (decoded.size() < length) {
    const std::size_t got = lha_decoder_read(decoder, chunk.data(), chunk.size());
    if (got == 0) break;
    decoded.append(reinterpret_cast<const char*>(chunk.data()), got);
  }
  lha_decoder_free(decoder);
  return decoded;
}

}  // namespace platform

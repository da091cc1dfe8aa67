// Packed member data decoded with liblhasa's decoder alone.
#include "platform/archive/packed_data.h"

#include <lhasa.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/archive/archive_reader.h"

namespace platform {
namespace {

struct Source {
  std::string_view bytes;
};

std::size_t ReadPacked(void* out, std::size_t length, void* handle) {
  Source& source = *static_cast<Source*>(handle);
  const std::size_t part = std::min(length, source.bytes.size());
  std::memcpy(out, source.bytes.data(), part);
  source.bytes.remove_prefix(part);
  return part;
}

}  // namespace

std::optional<std::string> DecodePackedData(std::string_view method, std::string_view packed,
                                            std::size_t length) {
  if (!IsCatalogueMethod(method) || length > kMaxMemberSize) return std::nullopt;
  std::string name(method);
  LHADecoderType* type = lha_decoder_for_name(name.data());
  if (type == nullptr) return std::nullopt;
  Source source{packed};
  LHADecoder* decoder = lha_decoder_new(type, ReadPacked, &source, length);
  if (decoder == nullptr) return std::nullopt;
  std::string decoded;
  std::array<std::uint8_t, 4096> chunk;
  while (decoded.size() < length) {
    const std::size_t got = lha_decoder_read(decoder, chunk.data(), chunk.size());
    if (got == 0) break;
    decoded.append(reinterpret_cast<const char*>(chunk.data()), got);
  }
  lha_decoder_free(decoder);
  return decoded;
}

}  // namespace platform

// The packer's lh5 encoder over any bytes: what it makes decodes to the same bytes with liblhasa's
// decoder alone and, as an archive member, with the program's archive reader.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "pack/archive/header_writer.h"
#include "pack/encode/lh5_encoder.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/packed_data.h"
#include "platform/base/crc16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch::Get().Clear();
  const std::string_view original = fuzz::Bytes(data, size);
  const std::string packed = pack::encode::EncodeLh5(original);
  pack::archive::MemberHeader header;
  header.name = "DATA.DAT";
  header.method = "-lh5-";
  header.packed_size = static_cast<std::uint32_t>(packed.size());
  header.original_size = static_cast<std::uint32_t>(original.size());
  // The checksum covers the original bytes, not the packed ones, since it is compared after
  // decoding.
  header.data_crc = platform::Crc16(original);
  // The closing zero byte stands where the next header would begin and marks the end of the
  // archive.
  fuzz::WriteFile("PACKED.LZH",
                  pack::archive::Level2Header(header) + packed + std::string(1, '\0'));

  platform::ArchiveReader reader;
  // NextFile runs only once Open has succeeded, and must move to the member before ReadData can
  // read it.
  fuzz::Require(reader.Open("PACKED.LZH") && reader.NextFile(), "the reader finds no member");
  std::string decoded;
  const platform::MemberData result = reader.ReadData(decoded);
  const std::optional<std::string> alone = platform::DecodePackedData("-lh5-", packed, size);
  // A size of exactly kMaxMemberSize still has to decode; one byte more must be refused by both
  // paths.
  if (size > platform::kMaxMemberSize) {
    fuzz::Require(result == platform::MemberData::kTooLarge, "a member past the bound was read");
    fuzz::Require(!alone.has_value(), "data past the bound was decoded");
  } else {
    fuzz::Require(result == platform::MemberData::kRead, "the reader refuses the packed member");
    fuzz::Require(decoded == original, "the reader decodes other bytes");
    // An empty optional equals no string, so this also fails when the decoder gives nothing, even
    // for an input of no bytes.
    fuzz::Require(alone == original, "liblhasa's decoder decodes other bytes");
  }
  return 0;
}

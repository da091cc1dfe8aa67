// The packer's lh5 encoder over any bytes: the archive member it makes decodes to the same bytes
// with liblhasa's own command-line reader and with the program's archive reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "header_writer.h"
#include "lh5_encoder.h"
#include "platform/archive/archive_reader.h"
#include "platform/base/crc16.h"

namespace {

// What the independent reader prints for the archive's only member; nothing when it fails.
std::string IndependentRead(const std::string& archive) {
  std::string bytes;
  FILE* pipe = popen(("lhasa pq " + archive + " 2>/dev/null").c_str(), "r");
  fuzz::Require(pipe != nullptr, "cannot start lhasa");
  char chunk[4096];
  std::size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) bytes.append(chunk, got);
  fuzz::Require(pclose(pipe) == 0, "lhasa failed on the packed member");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch::Get().Clear();
  const std::string_view original = fuzz::Bytes(data, size);
  const std::string packed = pack::EncodeLh5(original);
  pack::MemberHeader header;
  header.name = "DATA.DAT";
  header.method = "-lh5-";
  header.packed_size = static_cast<std::uint32_t>(packed.size());
  header.original_size = static_cast<std::uint32_t>(original.size());
  header.data_crc = platform::Crc16(original);
  fuzz::WriteFile("PACKED.LZH", pack::Level2Header(header) + packed + std::string(1, '\0'));

  platform::ArchiveReader reader;
  fuzz::Require(reader.Open("PACKED.LZH") && reader.NextFile(), "the reader finds no member");
  std::string decoded;
  const platform::MemberData result = reader.ReadData(decoded);
  if (original.size() > platform::kMaxMemberSize) {
    fuzz::Require(result == platform::MemberData::kTooLarge, "a member past the bound was read");
  } else {
    fuzz::Require(result == platform::MemberData::kRead, "the reader refuses the packed member");
    fuzz::Require(decoded == original, "the reader decodes other bytes");
  }
  fuzz::Require(IndependentRead("PACKED.LZH") == original, "lhasa decodes other bytes");
  return 0;
}

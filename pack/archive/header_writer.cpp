// Level-2 member headers. Each extension is announced by the 16-bit size field before it (the last
// field says 0); a size counts the extension's type byte, its data and the size field after it.
#include "pack/archive/header_writer.h"

#include "platform/base/crc16.h"

namespace pack::archive {
namespace {

constexpr char kReservedAttribute = 0x20;
constexpr char kHeaderLevel = 2;
constexpr char kOsUnix = 'U';
constexpr char kCommonExtension = 0x00;  // holds the CRC-16 of the whole header
constexpr char kNameExtension = 0x01;
constexpr std::size_t kHeaderCrcOffset = 27;  // inside the common extension, after its type

void PutU16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

std::string Level2Header(const MemberHeader& member) {
  std::string header;
  PutU16(header, 0);  // the total size, filled in below
  header += member.method;
  PutU32(header, member.packed_size);
  PutU32(header, member.original_size);
  PutU32(header, member.modified);
  header.push_back(kReservedAttribute);
  header.push_back(kHeaderLevel);
  PutU16(header, member.data_crc);
  header.push_back(kOsUnix);

  PutU16(header, 1 + 2 + 2);
  header.push_back(kCommonExtension);
  PutU16(header, 0);  // the header CRC, filled in below
  PutU16(header, static_cast<std::uint32_t>(1 + member.name.size() + 2));
  header.push_back(kNameExtension);
  header += member.name;
  PutU16(header, 0);
  // A reader takes a header whose first byte is 0 for the end of the archive: pad such a size.
  if (header.size() % 256 == 0) header.push_back(0);

  header[0] = static_cast<char>(header.size() & 0xFF);
  header[1] = static_cast<char>((header.size() >> 8) & 0xFF);
  const std::uint16_t crc = platform::Crc16(header);
  header[kHeaderCrcOffset] = static_cast<char>(crc & 0xFF);
  header[kHeaderCrcOffset + 1] = static_cast<char>(crc >> 8);
  return header;
}

}  // namespace pack::archive

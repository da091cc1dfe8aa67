// Reads an LHA archive with liblhasa and verifies each member's length and CRC-16.
#include "platform/archive_reader.h"

#include <lhasa.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/archive_names.h"
#include "platform/crc16.h"

namespace platform {
namespace {

// Directories and symbolic links share this method; neither is ever created or followed.
bool IsOrdinaryFile(const LHAFileHeader& header) {
  return std::strcmp(header.compress_method, LHA_COMPRESS_TYPE_DIR) != 0 &&
         header.filename != nullptr;
}

}  // namespace

struct ArchiveReader::Library {
  LHAInputStream* stream = nullptr;
  LHAReader* reader = nullptr;
  LHAFileHeader* header = nullptr;

  ~Library() {
    if (reader != nullptr) lha_reader_free(reader);
    if (stream != nullptr) lha_input_stream_free(stream);
  }
};

ArchiveReader::ArchiveReader() : lhasa_(std::make_unique<Library>()) {}

ArchiveReader::~ArchiveReader() = default;

bool ArchiveReader::Open(const std::string& path) {
  lhasa_ = std::make_unique<Library>();
  std::string name = path;  // liblhasa takes a mutable string
  lhasa_->stream = lha_input_stream_from(name.data());
  if (lhasa_->stream == nullptr) return false;
  lhasa_->reader = lha_reader_new(lhasa_->stream);
  return lhasa_->reader != nullptr;
}

bool ArchiveReader::NextFile() {
  if (lhasa_->reader == nullptr) return false;
  for (;;) {
    lhasa_->header = lha_reader_next_file(lhasa_->reader);
    if (lhasa_->header == nullptr) return false;
    if (!lha_reader_current_is_fake(lhasa_->reader) && IsOrdinaryFile(*lhasa_->header)) {
      return true;
    }
  }
}

std::string_view ArchiveReader::FileName() const {
  return StoredFileName(lhasa_->header->filename);
}

std::string_view ArchiveReader::Method() const {
  return lhasa_->header->compress_method;
}

MemberData ArchiveReader::ReadData(const std::function<void(std::string_view piece)>& sink) {
  LHAFileHeader& header = *lhasa_->header;
  if (lha_decoder_for_name(header.compress_method) == nullptr) return MemberData::kUnknownMethod;
  std::array<char, 4096> chunk;
  std::size_t length = 0;
  std::uint16_t crc = 0;
  // A damaged stream may decode to more than the header says: stop as soon as it does.
  while (length <= header.length) {
    const std::size_t got = lha_reader_read(lhasa_->reader, chunk.data(), chunk.size());
    if (got == 0) break;
    const std::string_view piece(chunk.data(), got);
    length += got;
    crc = Crc16(piece, crc);
    sink(piece);
  }
  if (length != header.length) return MemberData::kWrongLength;
  if (crc != header.crc) return MemberData::kBadChecksum;
  return MemberData::kRead;
}

MemberData ArchiveReader::ReadData(std::string& bytes) {
  bytes.clear();
  return ReadData([&bytes](std::string_view piece) { bytes.append(piece); });
}

}  // namespace platform

// Reads an LHA archive with liblhasa and verifies each member's length and CRC-16.
#include "platform/archive/archive_reader.h"

#include <fcntl.h>
#include <lhasa.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/archive/archive_names.h"
#include "platform/archive/data_check.h"
#include "platform/base/runtime.h"
#include "platform/base/text.h"

namespace platform {
namespace {

// Directories and symbolic links share this method; neither is ever created or followed.
bool IsOrdinaryFile(const LHAFileHeader& header) {
  return std::strcmp(header.compress_method, LHA_COMPRESS_TYPE_DIR) != 0 &&
         header.filename != nullptr;
}

// The archive file read through one buffer. Looking for a member skips over every member before
// it; a skip that stays inside the buffer costs nothing, and one past it becomes a single seek
// before the next read, so an archive of many small members is read in a few calls.
struct ArchiveFile {
  int fd = -1;
  off_t size = -1;  // of the file, when it could be found
  std::array<unsigned char, 4096> buffer;
  std::size_t start = 0;  // the unread bytes are buffer[start, end)
  std::size_t end = 0;
  off_t skipped = 0;  // bytes past the buffer still to be skipped
  off_t offset = 0;   // where in the file buffer[end] stands
  // Where the header read next (or last) starts: after the data of the member before it.
  off_t header_start = 0;
  bool failed = false;  // a read or seek failed, or was stopped

  // Where in the file the next unread byte stands.
  off_t Position() const { return offset - static_cast<off_t>(end - start) + skipped; }

  // Fills the buffer; the bytes it got, 0 at the end of the file, -1 on an error.
  ssize_t Fill() {
    // The break key or an end signal stops the reading as a read error would; the run ends at
    // its next key read or console write.
    if (BreakRequested() || TerminationRequested()) {
      failed = true;
      return -1;
    }
    if (skipped > 0) {
      if (lseek(fd, skipped, SEEK_CUR) < 0) {
        failed = true;
        return -1;
      }
      offset += skipped;
      skipped = 0;
    }
    ssize_t got;
    do {
      got = read(fd, buffer.data(), buffer.size());
    } while (got < 0 && errno == EINTR);
    start = 0;
    end = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (got < 0) failed = true;
    offset += got > 0 ? got : 0;
    return got;
  }
};

// The most packed data read for decoding elsewhere: a member of kMaxMemberSize bytes packs into
// less, unless it is damaged.
constexpr std::uint64_t kMaxPackedSize = 2 * kMaxMemberSize;

// The byte where an archive's next header would start says that none follows.
constexpr unsigned char kEndMark = 0;

int ReadArchive(void* handle, void* out, std::size_t length) {
  ArchiveFile& file = *static_cast<ArchiveFile*>(handle);
  auto* to = static_cast<unsigned char*>(out);
  std::size_t done = 0;
  while (done < length) {
    if (file.start == file.end) {
      const ssize_t got = file.Fill();
      if (got < 0) return -1;
      if (got == 0) break;
    }
    const std::size_t part = std::min(file.end - file.start, length - done);
    std::memcpy(to + done, file.buffer.data() + file.start, part);
    file.start += part;
    done += part;
  }
  return static_cast<int>(done);
}

int SkipArchive(void* handle, std::size_t bytes) {
  ArchiveFile& file = *static_cast<ArchiveFile*>(handle);
  const std::size_t buffered = file.end - file.start;
  if (bytes <= buffered) {
    file.start += bytes;
  } else {
    file.skipped += static_cast<off_t>(bytes - buffered);
    file.start = file.end;
  }
  // The reader skips what is left of a member's data just before it reads the next header.
  file.header_start = file.Position();
  return 1;
}

void CloseArchive(void* handle) {
  ArchiveFile& file = *static_cast<ArchiveFile*>(handle);
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
}

const LHAInputStreamType kArchiveStream = {ReadArchive, SkipArchive, CloseArchive};

}  // namespace

// liblhasa's decoders for other methods are never created, so their faults cannot be reached
// through a catalogue.
bool IsCatalogueMethod(std::string_view method) {
  return method.size() == 5 && method.starts_with("-lh") && method[3] >= '0' && method[3] <= '7' &&
         method[4] == '-';
}

struct ArchiveReader::Library {
  ArchiveFile file;
  LHAInputStream* stream = nullptr;
  LHAReader* reader = nullptr;
  LHAFileHeader* header = nullptr;
  bool headers_read = false;  // a header was read
  off_t data_start = 0;       // where the current member's packed data starts

  ~Library() {
    if (reader != nullptr) lha_reader_free(reader);
    if (stream != nullptr) {
      lha_input_stream_free(stream);  // closes the file
    } else {
      CloseArchive(&file);
    }
  }
};

ArchiveReader::ArchiveReader() : lhasa_(std::make_unique<Library>()) {}

ArchiveReader::~ArchiveReader() = default;

bool ArchiveReader::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    return false;
  }
  return Open(fd);
}

bool ArchiveReader::Open(int fd) {
  lhasa_ = std::make_unique<Library>();
  lhasa_->file.fd = fd;
  if (lhasa_->file.fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) == 0) lhasa_->file.size = info.st_size;
  lhasa_->stream = lha_input_stream_new(&kArchiveStream, &lhasa_->file);
  if (lhasa_->stream == nullptr) return false;
  lhasa_->reader = lha_reader_new(lhasa_->stream);
  return lhasa_->reader != nullptr;
}

bool ArchiveReader::NextFile() {
  if (lhasa_->reader == nullptr) return false;
  for (;;) {
    lhasa_->header = lha_reader_next_file(lhasa_->reader);
    if (lhasa_->header == nullptr) return false;
    lhasa_->headers_read = true;
    if (!lha_reader_current_is_fake(lhasa_->reader) && IsOrdinaryFile(*lhasa_->header)) {
      // The library has read the whole header, and nothing past it.
      lhasa_->data_start = lhasa_->file.Position();
      return true;
    }
  }
}

bool ArchiveReader::Damaged() const {
  const ArchiveFile& file = lhasa_->file;
  if (lhasa_->reader == nullptr || file.failed || file.size < 0) return true;
  if (file.header_start >= file.size) {
    return file.header_start > file.size || !lhasa_->headers_read;
  }
  unsigned char mark;
  return pread(file.fd, &mark, 1, file.header_start) != 1 || mark != kEndMark;
}

// liblhasa shows a name in capitals of an MS-DOS header in small letters; the header's own bytes
// give it as stored, when they hold the same name.
std::string_view ArchiveReader::FileName() const {
  const LHAFileHeader& header = *lhasa_->header;
  const std::string_view name = StoredFileName(header.filename);
  const std::optional<std::string_view> stored = HeaderFileName(
      {reinterpret_cast<const char*>(header.raw_data), header.raw_data_len}, header.header_level);
  return stored && SameIgnoringCase(*stored, name) ? *stored : name;
}

std::string_view ArchiveReader::Method() const {
  return lhasa_->header->compress_method;
}

std::uint64_t ArchiveReader::OriginalSize() const {
  return lhasa_->header->length;
}

std::uint64_t ArchiveReader::PackedSize() const {
  return lhasa_->header->compressed_length;
}

std::uint64_t ArchiveReader::FileSize() const {
  return lhasa_->file.size > 0 ? static_cast<std::uint64_t>(lhasa_->file.size) : 0;
}

namespace {

// Why a member is not decoded at all, if it is not.
std::optional<MemberData> Refusal(LHAFileHeader& header) {
  // liblhasa creates the decoder at the first read: both refusals come before it.
  if (!IsCatalogueMethod(header.compress_method) ||
      lha_decoder_for_name(header.compress_method) == nullptr) {
    return MemberData::kUnsupportedMethod;
  }
  if (header.length > kMaxMemberSize) return MemberData::kTooLarge;
  return std::nullopt;
}

}  // namespace

bool ArchiveReader::ReadPackedData(PackedMember& member) {
  LHAFileHeader& header = *lhasa_->header;
  const ArchiveFile& file = lhasa_->file;
  if (Refusal(header) || header.os_type == LHA_OS_TYPE_MACOS ||
      header.compressed_length > kMaxPackedSize || file.size < lhasa_->data_start ||
      static_cast<std::uint64_t>(file.size - lhasa_->data_start) < header.compressed_length) {
    return false;
  }
  member.method = header.compress_method;
  member.size = header.length;
  member.crc = header.crc;
  member.data.resize(header.compressed_length);
  std::size_t done = 0;
  while (done < member.data.size()) {
    const ssize_t got = pread(file.fd, member.data.data() + done, member.data.size() - done,
                              lhasa_->data_start + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

MemberData ArchiveReader::ReadData(const std::function<void(std::string_view piece)>& sink) {
  LHAFileHeader& header = *lhasa_->header;
  if (const std::optional<MemberData> refusal = Refusal(header)) return *refusal;
  std::array<char, 4096> chunk;
  DataCheck check(header.length, header.crc);
  while (!check.Overrun()) {
    const std::size_t got = lha_reader_read(lhasa_->reader, chunk.data(), chunk.size());
    if (got == 0) break;
    const std::string_view piece(chunk.data(), got);
    check.Add(piece);
    sink(piece);
  }
  return check.Result();
}

MemberData ArchiveReader::ReadData(std::string& bytes) {
  bytes.clear();
  return ReadData([&bytes](std::string_view piece) { bytes.append(piece); });
}

}  // namespace platform

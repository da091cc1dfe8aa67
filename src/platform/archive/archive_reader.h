// Reads an LHA archive with liblhasa, one member after the other in archive order. Only ordinary
// files are visited (directory and link entries are skipped), and a member's data counts as read
// only when its length and its CRC-16 match what its header records. Only members packed with the
// -lh0- to -lh7- methods and no larger than kMaxMemberSize are decoded; anything else is refused
// before its decoder is created.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The largest member decoded. The largest text the program shows is a listing of 885 lines of 73
// characters (66,375 bytes with their CR LF ends), and no menu larger than the 150,000-byte heap
// can be opened; 1 MiB holds either many times over and decodes in milliseconds, while a member
// that claims gigabytes (a few bytes of packed data can) is refused before a byte is decoded.
inline constexpr std::size_t kMaxMemberSize = std::size_t{1} << 20;

// True for the methods catalogues are packed with: "-lh0-" (stored) to "-lh7-".
bool IsCatalogueMethod(std::string_view method);

enum class MemberData { kRead, kWrongLength, kBadChecksum, kUnsupportedMethod, kTooLarge };

// A member's packed data as the archive holds it, and what its decoding is checked against
// (packed_data.h decodes it).
struct PackedMember {
  std::string method;
  std::uint64_t size = 0;
  std::uint16_t crc = 0;
  std::string data;
};

class ArchiveReader {
 public:
  ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;
  ~ArchiveReader();

  // Opens the archive file at `path`; false when it cannot be opened for reading or is not a
  // plain file (a named pipe is not waited for).
  bool Open(const std::string& path);
  // Reads the archive from the plain file open at `fd`, which it closes.
  bool Open(int fd);

  // Moves to the next ordinary file; false after the last one, or where a header is damaged.
  bool NextFile();
  // After NextFile gave false: whether the archive ended otherwise than an archive ends (at its
  // end mark, or at the end of its file after a member): a header that could not be read, a
  // member whose data runs past the end of the file, a read that failed.
  bool Damaged() const;

  // The current member's stored name with its directories dropped, letter case as stored.
  std::string_view FileName() const;
  // The current member's packing method, such as "-lh5-".
  std::string_view Method() const;
  // The current member's size and packed size as its header records them.
  std::uint64_t OriginalSize() const;
  std::uint64_t PackedSize() const;

  // The current member's packed data, read without moving the reader (so call it before
  // ReadData), for decoding elsewhere. False, with nothing read, for a member ReadData refuses or
  // the library decodes in a way of its own (one from the classic Mac OS, which may carry a
  // MacBinary header), and where the file ends inside the data: ReadData then gives the member.
  bool ReadPackedData(PackedMember& member);

  // The size of the archive's file.
  std::uint64_t FileSize() const;

  // Decodes the current member piece by piece into `sink` (call at most once per member). The
  // pieces are the member's data only when the result is kRead; a member of another method or
  // larger than kMaxMemberSize gives no piece at all.
  MemberData ReadData(const std::function<void(std::string_view piece)>& sink);
  // Decodes the current member into `bytes`, which holds what was decoded whatever the result.
  MemberData ReadData(std::string& bytes);

 private:
  struct Library;  // liblhasa's stream, reader and current header
  std::unique_ptr<Library> lhasa_;
};

}  // namespace platform

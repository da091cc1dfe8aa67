// Reads an LHA archive with liblhasa, one member after the other in archive order. Only ordinary
// files are visited (directory and link entries are skipped), and a member's data counts as read
// only when its length and its CRC-16 match what its header records.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class MemberData { kRead, kWrongLength, kBadChecksum, kUnknownMethod };

class ArchiveReader {
 public:
  ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;
  ~ArchiveReader();

  // Opens the archive file at `path`; false when it cannot be opened for reading.
  bool Open(const std::string& path);

  // Moves to the next ordinary file; false after the last one, or where a header is damaged.
  bool NextFile();

  // The current member's stored name with its directories dropped.
  std::string_view FileName() const;
  // The current member's packing method, such as "-lh5-".
  std::string_view Method() const;
  // The current member's size and packed size as its header records them.
  std::uint64_t OriginalSize() const;
  std::uint64_t PackedSize() const;

  // Decodes the current member piece by piece into `sink` (call at most once per member). The
  // pieces are the member's data only when the result is kRead.
  MemberData ReadData(const std::function<void(std::string_view piece)>& sink);
  // Decodes the current member into `bytes`, which holds what was decoded whatever the result.
  MemberData ReadData(std::string& bytes);

 private:
  struct Library;  // liblhasa's stream, reader and current header
  std::unique_ptr<Library> lhasa_;
};

}  // namespace platform

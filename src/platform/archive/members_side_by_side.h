// An archive's members decoded side by side: the calling thread reads the headers and the packed
// data in archive order, and helper threads decode and verify the members it takes and hand each
// to its job, so that a large archive decodes on every processor there is. `between` runs on the
// calling thread only, so that what it does (a notice on the screen, the break key) stays there.
// The members decoded and what each decodes to do not depend on the number of helpers; only the
// order in which the jobs run does.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/archive/archive_reader.h"

namespace platform {

// A member as its header gives it.
struct MemberInfo {
  std::size_t number = 0;  // among the archive's ordinary files, counted from 0 in archive order
  std::string name;        // as ArchiveReader::FileName gives it
  std::string method;
  std::uint64_t size = 0;
  std::uint64_t packed = 0;
};

// What is done with a member once it is decoded; the bytes are its data only when the result is
// kRead. It runs on any thread, members side by side, so it may touch only what is that member's
// own or what it guards itself. What it throws ends the reading and goes on from DecodeMembers.
using MemberUse = std::function<void(MemberData result, std::string_view bytes)>;

enum class Take {
  kSkip,    // pass the member over
  kDecode,  // decode it and hand it to the use `take` gave
  kStop,    // read no further: neither this member nor any after it
};

// The longest the calling thread waits for the helpers without running `between`.
inline constexpr std::chrono::milliseconds kBetweenInterval{10};

struct MemberJobs {
  // On the calling thread, for each member in archive order: what to do with it, and for a member
  // to decode, what then (`use`).
  std::function<Take(const MemberInfo& member, MemberUse& use)> take;
  // When given, on the calling thread after each member's header and at least every
  // kBetweenInterval while it waits for the helpers. What it throws ends the reading (the helpers
  // stop first) and goes on.
  std::function<void()> between;
};

// The helper threads that reading an archive of `bytes` bytes pays for: none for a small one (a
// thread costs more to start than such a member takes to decode), else about one for every
// 128 KiB, at most one per processor the process may use.
unsigned HelpersFor(std::uint64_t bytes);

enum class ArchiveEnd {
  kWhole,    // read to its end, which is where an archive ends
  kStopped,  // `take` stopped the reading
  kDamaged,  // it ended otherwise (ArchiveReader::Damaged)
};

// Reads `reader`, just opened, member by member with `jobs`, on `helpers` helper threads: with
// none, every member decodes on the calling thread through the reader (ReadData); when not given,
// as many as HelpersFor the archive's size.
ArchiveEnd DecodeMembers(ArchiveReader& reader, const MemberJobs& jobs,
                         std::optional<unsigned> helpers = std::nullopt);

}  // namespace platform

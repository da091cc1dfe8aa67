// What the archive reader refuses to decode: members larger than any catalogue text (a few bytes of
// packed data can claim gigabytes) and members packed with a method outside -lh0- to -lh7-. Both
// extraction and the packer's reading of an archive go through the same reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "pack/archive/header_writer.h"
#include "pack/check/catalogue_check.h"
#include "pack/encode/bit_writer.h"
#include "pack/texts/catalogue_source.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/archiver.h"
#include "platform/base/text.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using testing_support::FolderEntries;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::uint64_t kClaimAll = 0xFFFF'FFFF;  // the largest size a header can record
constexpr int kLongestCopy = 256;
constexpr int kMostTokens = 0xFFFF;

// One -lh5- block whose every token is `symbol` (a literal 0-255, or a copy of symbol - 253
// bytes from distance 1). Its tables hold that one symbol, so its tokens take no bits at all:
// the block is 52 bits however much it stands for.
void PutSingleSymbolBlock(pack::encode::BitWriter& out, int tokens, int symbol) {
  out.Put(16, static_cast<std::uint32_t>(tokens));
  out.Put(5, 0);  // the code-length table: none needed
  out.Put(5, 0);
  out.Put(9, 0);  // the literal-and-length table: `symbol` alone
  out.Put(9, static_cast<std::uint32_t>(symbol));
  out.Put(4, 0);  // the distance table: bit length 0 alone, that is distance 1
  out.Put(4, 0);
}

int CopySymbol(int length) {
  return 256 + length - 3;
}

// -lh5- data that decodes to `length` zero bytes: one literal 0, then copies of the byte before.
// 4 GiB of it are about 1,700 bytes.
std::string ZeroRun(std::uint64_t length) {
  pack::encode::BitWriter out;
  if (length == 0) return out.Finish();
  PutSingleSymbolBlock(out, 1, 0);
  std::uint64_t remaining = length - 1;
  while (remaining >= kLongestCopy) {
    const std::uint64_t copies = std::min<std::uint64_t>(kMostTokens, remaining / kLongestCopy);
    PutSingleSymbolBlock(out, static_cast<int>(copies), CopySymbol(kLongestCopy));
    remaining -= copies * kLongestCopy;
  }
  if (remaining >= 3) {
    PutSingleSymbolBlock(out, 1, CopySymbol(static_cast<int>(remaining)));
  } else if (remaining > 0) {
    PutSingleSymbolBlock(out, static_cast<int>(remaining), 0);
  }
  return out.Finish();
}

// A level-2 member. Zero bytes have the CRC-16 0 whatever their number, so a zero run's
// header is valid for any size it claims.
std::string Level2Member(const std::string& name, const std::string& method,
                         std::uint64_t original_size, const std::string& data) {
  pack::archive::MemberHeader header;
  header.name = name;
  header.method = method;
  header.packed_size = static_cast<std::uint32_t>(data.size());
  header.original_size = static_cast<std::uint32_t>(original_size);
  return pack::archive::Level2Header(header) + data;
}

void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A level-0 member: size and checksum bytes, method, sizes, a zero time stamp, attribute, level,
// name and data CRC, then the data.
std::string Level0Member(const std::string& name, const std::string& method,
                         std::uint32_t original_size, const std::string& data) {
  std::string header = method;
  PutU32(header, static_cast<std::uint32_t>(data.size()));
  PutU32(header, original_size);
  PutU32(header, 0);
  header.push_back(0x20);
  header.push_back(0);
  header.push_back(static_cast<char>(name.size()));
  header += name;
  header.append(2, '\0');
  unsigned checksum = 0;
  for (char c : header) checksum += static_cast<unsigned char>(c);
  return std::string(1, static_cast<char>(header.size())) +
         std::string(1, static_cast<char>(checksum & 0xFF)) + header + data;
}

// 38 bytes: a -pm2- member whose code tree holds only the code 30, which makes liblhasa 0.3.1's
// -pm2- decoder look its copy length up past the end of its table at the first token. Its
// stream: a bit the decoder drops, 31 codes (5 bits), minimum length 0 (3 bits: one code only),
// then five 3-bit offset lengths (the first 1).
std::string Pm2TablePastTheEnd() {
  return Level0Member("Index.Dat", "-pm2-", 100, std::string("\x7C\x10\x00\x00\x00", 5));
}

struct ArchiveCase {
  const char* name;  // readable and stable, for the test's name
  std::string archive;
  const char* member;
  std::string line;             // what extraction returns: "" for success
  std::uint64_t written_zeros;  // on success, the zero bytes the extracted file holds
  std::string check_problem;    // the packer's finding, "" for none
};

const std::string kBound = std::to_string(platform::kMaxMemberSize);

std::vector<ArchiveCase> Cases() {
  const std::uint64_t bound = platform::kMaxMemberSize;
  return {
      {"AtTheBound", Level2Member("MainMenu.Dat", "-lh5-", bound, ZeroRun(bound)), "MAINMENU.DAT",
       "", bound, ""},
      {"OnePastTheBound", Level2Member("MainMenu.Dat", "-lh5-", bound + 1, ZeroRun(bound + 1)),
       "MAINMENU.DAT", "MAINMENU.DAT: too large (" + std::to_string(bound + 1) + " bytes)", 0,
       "CATALOG.VRX(MainMenu.Dat): too large (" + std::to_string(bound + 1) +
           " bytes; a catalogue text holds at most " + kBound + ")"},
      {"ClaimsFourGibibytes", Level2Member("MainMenu.Dat", "-lh5-", kClaimAll, ZeroRun(kClaimAll)),
       "MAINMENU.DAT", "MAINMENU.DAT: too large (4294967295 bytes)", 0,
       "CATALOG.VRX(MainMenu.Dat): too large (4294967295 bytes; a catalogue text holds at most " +
           kBound + ")"},
      // Decoding stops at the recorded size, however much more the data stands for.
      {"DataLongerThanItsSize", Level2Member("MainMenu.Dat", "-lh5-", 1000, ZeroRun(kClaimAll)),
       "MAINMENU.DAT", "", 1000, ""},
      {"StoredLh0", Level2Member("Index.Dat", "-lh0-", 3, std::string(3, '\0')), "Index.Dat", "", 3,
       ""},
      {"Pm2TablePastTheEnd", Pm2TablePastTheEnd(), "Index.Dat",
       "Index.Dat: unsupported packing method -pm2-", 0,
       "CATALOG.VRX(Index.Dat): unsupported packing method -pm2-"},
      {"StoredPm0", Level2Member("Index.Dat", "-pm0-", 3, std::string(3, '\0')), "Index.Dat",
       "Index.Dat: unsupported packing method -pm0-", 0,
       "CATALOG.VRX(Index.Dat): unsupported packing method -pm0-"},
      {"StoredLz4", Level2Member("Index.Dat", "-lz4-", 3, std::string(3, '\0')), "Index.Dat",
       "Index.Dat: unsupported packing method -lz4-", 0,
       "CATALOG.VRX(Index.Dat): unsupported packing method -lz4-"},
      {"Lzs", Level2Member("Index.Dat", "-lzs-", 3, std::string(3, '\0')), "Index.Dat",
       "Index.Dat: unsupported packing method -lzs-", 0,
       "CATALOG.VRX(Index.Dat): unsupported packing method -lzs-"},
      // In the family but without a decoder.
      {"Lh2", Level2Member("Index.Dat", "-lh2-", 3, std::string(3, '\0')), "Index.Dat",
       "Index.Dat: unsupported packing method -lh2-", 0,
       "CATALOG.VRX(Index.Dat): unsupported packing method -lh2-"},
      // liblhasa finds the first member by its method, so this one follows another.
      {"Unknown",
       Level2Member("Other.Dat", "-lh0-", 0, "") +
           Level2Member("Index.Dat", "-abc-", 3, std::string(3, '\0')),
       "Index.Dat", "Index.Dat: unsupported packing method -abc-", 0,
       "CATALOG.VRX(Index.Dat): unsupported packing method -abc-"},
  };
}

class LimitTest : public ::testing::TestWithParam<ArchiveCase> {
 protected:
  TempFolder folder_;
};

TEST_P(LimitTest, ExtractionWritesTheMemberOrOneLineAndNothing) {
  const ArchiveCase& c = GetParam();
  WriteFile("CATALOG.VRX", c.archive);
  const std::string line = platform::RunArchiver(std::string(" e CATALOG.VRX ") + c.member);
  EXPECT_EQ(line, c.line);
  if (c.line.empty()) {
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"CATALOG.VRX", c.member}));
    EXPECT_EQ(ReadFile(c.member), std::string(c.written_zeros, '\0'));
  } else {
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CATALOG.VRX"});
  }
}

TEST_P(LimitTest, ThePackerReportsWhatItCannotRead) {
  const ArchiveCase& c = GetParam();
  WriteFile("CATALOG.VRX", c.archive);
  const pack::texts::Catalogue catalogue = pack::texts::LoadArchive("CATALOG.VRX");
  EXPECT_TRUE(catalogue.problems.empty());
  // A member that cannot be read is kept with the reason and without lines.
  std::vector<std::string> problems;
  for (const auto& file : catalogue.files) {
    if (file.unreadable.empty()) continue;
    problems.push_back(file.path + ": " + file.unreadable);
    EXPECT_TRUE(file.lines.empty()) << file.name;
  }
  if (c.check_problem.empty()) {
    EXPECT_EQ(problems, std::vector<std::string>{});
    ASSERT_EQ(catalogue.files.size(), 1u);
    EXPECT_EQ(catalogue.files[0].lines,
              std::vector<std::string>{std::string(c.written_zeros, '\0')});
  } else {
    EXPECT_EQ(problems, std::vector<std::string>{c.check_problem});
  }
}

INSTANTIATE_TEST_SUITE_P(Archives, LimitTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The reader refuses by the recorded size alone: a member that claims too much gives no piece.
TEST(ArchiveReaderLimit, GivesNoPieceOfARefusedMember) {
  TempFolder folder;
  WriteFile("CATALOG.VRX",
            Level2Member("A.DAT", "-lh5-", kClaimAll, ZeroRun(kClaimAll)) + Pm2TablePastTheEnd());
  platform::ArchiveReader reader;
  ASSERT_TRUE(reader.Open("CATALOG.VRX"));
  std::vector<platform::MemberData> results;
  std::size_t pieces = 0;
  while (reader.NextFile()) {
    results.push_back(reader.ReadData([&pieces](std::string_view) { ++pieces; }));
  }
  EXPECT_EQ(results, (std::vector<platform::MemberData>{platform::MemberData::kTooLarge,
                                                        platform::MemberData::kUnsupportedMethod}));
  EXPECT_EQ(pieces, 0u);
}

// A stored name is printed in the packer's findings, so that control characters in it (a
// terminal's escape sequences, a line end) are shown as codes rather than sent to the terminal.
TEST(PackerFindings, ShowAStoredNamesControlCharactersAsCodes) {
  TempFolder folder;
  WriteFile("CATALOG.VRX", Level2Member("\x1b[2J\r\n.DAT", "-lh0-", 1, std::string(1, '\0')));
  const pack::texts::Catalogue catalogue = pack::texts::LoadArchive("CATALOG.VRX");
  std::vector<std::string> printed;
  for (const auto& finding : pack::check::CheckCatalogue(catalogue).findings) {
    printed.push_back(finding.Format());
  }
  EXPECT_NE(std::find(printed.begin(), printed.end(),
                      "CATALOG.VRX(\\x1B[2J\\x0D\\x0A.DAT): warning: no menu reaches this member"),
            printed.end())
      << testing::PrintToString(printed);
  for (const std::string& line : printed) {
    EXPECT_EQ(
        std::count_if(line.begin(), line.end(), [](unsigned char c) { return c < 32 || c == 127; }),
        0)
        << line;
  }
}

// A folder's file past the bound would pack into a member the program refuses: the packer reports
// it as it reports such a member, without reading it.
TEST(PackerLimit, ReportsAFolderFilePastTheBound) {
  TempFolder folder;
  std::filesystem::create_directory("source");
  WriteFile("source/MainMenu.Dat", std::string(platform::kMaxMemberSize + 1, 'x'));
  WriteFile("source/Index.Dat", std::string(platform::kMaxMemberSize, 'x'));
  const pack::texts::Catalogue catalogue =
      pack::texts::LoadFolder("source", pack::texts::Encoding::kGuess);
  ASSERT_EQ(catalogue.files.size(), 2u);
  EXPECT_EQ(catalogue.files[0].name, "Index.Dat");
  EXPECT_EQ(catalogue.files[0].unreadable, "");
  EXPECT_EQ(catalogue.files[0].lines,
            std::vector<std::string>{std::string(platform::kMaxMemberSize, 'x')});
  EXPECT_EQ(catalogue.files[1].name, "MainMenu.Dat");
  EXPECT_EQ(catalogue.files[1].unreadable,
            "too large (" + std::to_string(platform::kMaxMemberSize + 1) +
                " bytes; a catalogue text holds at most " + kBound + ")");
  EXPECT_TRUE(catalogue.files[1].lines.empty());
}

}  // namespace

// The packer: archives it writes are read back byte for byte by the independent `lhasa` tool and
// by the in-process extraction; its parts where a fault would make readers fail (CRC, code
// lengths, match distances, header padding); and the catalogue checker's findings and exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pack/archive/archive_writer.h"
#include "pack/archive/header_writer.h"
#include "pack/encode/huffman.h"
#include "pack/encode/lh5_encoder.h"
#include "pack/encode/lzss.h"
#include "pack/encode/optimal_parse.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/archiver.h"
#include "platform/base/crc16.h"
#include "support/packer_support.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using testing_support::CrLf;
using testing_support::FolderEntries;
using testing_support::ReadFile;
using testing_support::WriteFile;

using testing_support::CommandResult;
using testing_support::Packer;
using testing_support::RunCommand;

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Listing-like lines of words picked at random: compressible, but with few long repeats.
std::string ListingText(std::size_t size, unsigned seed) {
  static const char* const kWords[] = {"GAME",  "arcade", "shareware",  "utility", "disk",
                                       "print", "EGA",    "VGA",        "mouse",   "menu",
                                       "fast",  "demo",   "registered", "files",   "v1.2"};
  std::mt19937 generator(seed);
  std::string text;
  while (text.size() < size) {
    std::string line = std::to_string(generator() % 1000) + "  ";
    while (line.size() < 60) line += std::string(kWords[generator() % 15]) + " ";
    text += line + "\r\n";
  }
  text.resize(size);
  return text;
}

// Letters from a 16-letter alphabet: half the entropy of random bytes, and mostly short matches,
// so it takes many tokens.
std::string SmallAlphabet(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string text(size, 'a');
  for (char& c : text) c = static_cast<char>('a' + generator() % 16);
  return text;
}

std::string Repeated(const std::string& block, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += block;
  return bytes;
}

struct RoundTripCase {
  const char* name;
  std::string data;
  const char* method;
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  testing_support::TempFolder folder_;
};

TEST_P(RoundTripTest, LhasaAndTheExtractionReadItBack) {
  const RoundTripCase& c = GetParam();
  const pack::archive::PackResult packed =
      pack::archive::WriteArchive("CATALOG.VRX", {{"MEMBER.DAT", c.data, 0}});
  ASSERT_EQ(packed.error, "");
  ASSERT_EQ(packed.members.size(), 1u);
  EXPECT_EQ(packed.members[0].method, c.method);
  EXPECT_EQ(packed.members[0].size, c.data.size());
  EXPECT_LE(packed.members[0].packed, c.data.size());

  EXPECT_EQ(RunCommand("lhasa t CATALOG.VRX >/dev/null 2>&1").status, 0)
      << "lhasa finds a CRC error";
  const CommandResult printed = RunCommand("lhasa pq CATALOG.VRX");
  EXPECT_EQ(printed.status, 0);
  EXPECT_TRUE(printed.output == c.data) << "lhasa decodes " << printed.output.size() << " bytes";

  EXPECT_EQ(platform::RunArchiver(" e CATALOG.VRX member.dat"), "");
  EXPECT_TRUE(ReadFile("member.dat") == c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Data, RoundTripTest,
    ::testing::Values(RoundTripCase{"Empty", "", "-lh0-"}, RoundTripCase{"OneByte", "x", "-lh0-"},
                      RoundTripCase{"Text", ListingText(3000, 1), "-lh5-"},
                      RoundTripCase{"Random", RandomBytes(65490, 2), "-lh0-"},
                      RoundTripCase{"TextOver64KiB", ListingText(400000, 3), "-lh5-"},
                      RoundTripCase{"ManyBlocks", SmallAlphabet(300000, 9), "-lh5-"},
                      RoundTripCase{"LongRun", std::string(300000, '\0'), "-lh5-"},
                      RoundTripCase{"WindowApart", Repeated(RandomBytes(8192, 4), 4), "-lh5-"},
                      RoundTripCase{"Mixed",
                                    RandomBytes(5000, 5) + ListingText(20000, 6) +
                                        std::string(3000, ' ') + RandomBytes(5000, 5),
                                    "-lh5-"}),
    testing_support::CaseName());

TEST(MatchFinder, ReachesTheWholeWindowAndTheLongestMatch) {
  const std::vector<pack::encode::Token> tokens =
      pack::encode::FindMatches(Repeated(RandomBytes(8192, 4), 3));
  EXPECT_TRUE(std::any_of(tokens.begin(), tokens.end(), [](const pack::encode::Token& t) {
    return t.distance == pack::encode::kWindowSize && t.length == pack::encode::kMaxMatch;
  }));
  for (const pack::encode::Token& t : tokens) {
    if (t.length == 0) continue;
    EXPECT_GE(t.length, pack::encode::kMinMatch);
    EXPECT_LE(t.length, pack::encode::kMaxMatch);
    EXPECT_GE(t.distance, 1);
    EXPECT_LE(t.distance, pack::encode::kWindowSize);
  }
}

TEST(MatchFinder, TheLargeTextNeedsMoreThanOneBlock) {
  // A block counts its tokens in 16 bits: the round trip "ManyBlocks" crosses block boundaries.
  EXPECT_GT(pack::encode::FindMatches(SmallAlphabet(300000, 9)).size(), 0xFFFFu);
}

// The bytes that tokens stand for.
std::string Decoded(const std::vector<pack::encode::Token>& tokens) {
  std::string bytes;
  for (const pack::encode::Token& token : tokens) {
    if (token.length == 0) {
      bytes.push_back(static_cast<char>(token.literal));
      continue;
    }
    EXPECT_LE(token.distance, bytes.size());
    for (int i = 0; i < token.length; ++i) bytes.push_back(bytes[bytes.size() - token.distance]);
  }
  return bytes;
}

// The parse weighed by cost gives the data back with tokens the format holds, in fewer bits than
// the lazy parse.
TEST(CheapestParse, GivesTheDataBackInFewerBitsThanTheLazyParse) {
  const std::vector<std::string> cases = {ListingText(200000, 11), SmallAlphabet(100000, 12),
                                          Repeated(RandomBytes(8192, 4), 3),
                                          std::string(5000, ' ') + ListingText(3000, 13)};
  for (const std::string& data : cases) {
    const std::vector<pack::encode::Token> tokens = pack::encode::CheapestTokens(data);
    EXPECT_TRUE(Decoded(tokens) == data) << data.size() << " bytes";
    for (const pack::encode::Token& t : tokens) {
      if (t.length == 0) continue;
      EXPECT_GE(t.length, pack::encode::kMinMatch);
      EXPECT_LE(t.length, pack::encode::kMaxMatch);
      EXPECT_GE(t.distance, 1);
      EXPECT_LE(t.distance, pack::encode::kWindowSize);
    }
    EXPECT_LT(pack::encode::EncodeTokens(tokens).size(),
              pack::encode::EncodeTokens(pack::encode::FindMatches(data)).size())
        << data.size() << " bytes";
  }
}

TEST(Crc16, MatchesTheArchiveFormatsCheckValue) {
  EXPECT_EQ(platform::Crc16("123456789"), 0xBB3D);
  EXPECT_EQ(platform::Crc16("6789", platform::Crc16("12345")), 0xBB3D);
}

// Sum of 2^(16 - length) over the used symbols: 65536 for a complete code.
std::uint32_t KraftSum(const std::vector<std::uint8_t>& lengths) {
  std::uint32_t sum = 0;
  for (std::uint8_t length : lengths) {
    if (length > 0) sum += 1u << (16 - length);
  }
  return sum;
}

TEST(Huffman, CodesAreCompleteAndWithinSixteenBits) {
  std::vector<std::uint32_t> fibonacci{1, 1};
  while (fibonacci.size() < 30) fibonacci.push_back(fibonacci.end()[-1] + fibonacci.end()[-2]);
  const std::vector<std::vector<std::uint32_t>> cases = {
      fibonacci, std::vector<std::uint32_t>(510, 7), {5, 0, 0, 9}, {1, 2, 3, 4, 5, 6, 7}};
  for (const auto& frequencies : cases) {
    const std::vector<std::uint8_t> lengths = pack::encode::CodeLengths(frequencies, 16);
    EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), 16);
    EXPECT_EQ(KraftSum(lengths), 65536u) << frequencies.size() << " symbols";
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      EXPECT_EQ(lengths[i] == 0, frequencies[i] == 0) << "symbol " << i;
    }
  }
  EXPECT_EQ(pack::encode::CodeLengths({0, 4, 0}, 16), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(Huffman, CanonicalCodesGoByLengthThenSymbol) {
  EXPECT_EQ(pack::encode::CanonicalCodes({2, 1, 3, 0, 3}),
            (std::vector<std::uint16_t>{0b10, 0b0, 0b110, 0, 0b111}));
}

class PackerTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

TEST_F(PackerTest, HeaderIsLevelTwoWithTheFilesTimeAndCrc) {
  std::string data = ListingText(5000, 7);
  data.resize(data.rfind("\r\n") + 2);  // whole lines, so that the member is the file
  WriteFile("GAMES1.LST", data);
  const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, "GAMES1.LST", times, 0), 0);
  // The file alone is no catalogue: the check's errors are passed over. (The archive goes
  // elsewhere than the file's folder, where the program would delete the file.)
  std::filesystem::create_directory("out");
  ASSERT_EQ(RunCommand(Packer("--force out/CATALOG.VRX GAMES1.LST 2>/dev/null")).status, 1);
  const std::string archive = ReadFile("out/CATALOG.VRX");
  ASSERT_GT(archive.size(), 40u);
  EXPECT_EQ(archive.substr(2, 5), "-lh5-");
  EXPECT_EQ(U32At(archive, 11), data.size());
  EXPECT_EQ(U32At(archive, 15), 1700000000u);
  EXPECT_EQ(archive[20], 2) << "header level";
  EXPECT_EQ(U32At(archive, 21) & 0xFFFF, platform::Crc16(data));
  EXPECT_EQ(archive[23], 'U');
  EXPECT_EQ(archive.back(), '\0') << "end of archive";
}

// A header beginning with a zero byte reads as the end of the archive to the original system's
// archiver, so a header whose size is a multiple of 256 gets one byte of padding.
TEST(HeaderWriter, NoHeaderBeginsWithTheEndOfArchiveByte) {
  for (std::size_t length = 1; length <= 255; ++length) {
    pack::archive::MemberHeader member;
    member.name = std::string(length, 'n');
    member.method = "-lh5-";
    const std::string header = pack::archive::Level2Header(member);
    EXPECT_NE(header[0], '\0') << "name of " << length;
    EXPECT_EQ(static_cast<unsigned char>(header[0]) + 256u * static_cast<unsigned char>(header[1]),
              header.size());
  }
}

// The headers around the padded size, read back (the header CRC covers the padding byte).
// Finding a member skips every member before it: short skips inside the read buffer and long
// ones past it, stored and packed, must all land on the next header.
TEST_F(PackerTest, EveryMemberOfAMixedArchiveIsFound) {
  const std::vector<std::pair<std::string, std::string>> members = {
      {"STORED.DAT", RandomBytes(10000, 7)}, {"TINY.DAT", "t"},
      {"TEXT.LST", ListingText(3000, 8)},    {"SMALL.DAT", "small member"},
      {"MORE.DAT", RandomBytes(5000, 9)},    {"LAST.DAT", ListingText(200, 10)}};
  std::vector<pack::archive::Member> packed;
  for (const auto& [name, data] : members) packed.push_back({name, data, 0});
  ASSERT_EQ(pack::archive::WriteArchive("CATALOG.VRX", packed).error, "");
  for (auto member = members.rbegin(); member != members.rend(); ++member) {
    EXPECT_EQ(platform::RunArchiver(" e CATALOG.VRX " + member->first), "") << member->first;
    EXPECT_TRUE(ReadFile(member->first) == member->second) << member->first;
  }
}

TEST_F(PackerTest, PaddedHeadersAreRead) {
  for (std::size_t name_length : {221u, 222u, 223u}) {
    const std::string name(name_length, 'n');
    ASSERT_EQ(pack::archive::WriteArchive("CATALOG.VRX",
                                          {{name, "member " + std::to_string(name_length), 0}})
                  .error,
              "");
    EXPECT_EQ(RunCommand("lhasa pq CATALOG.VRX").output, "member " + std::to_string(name_length));
    EXPECT_EQ(platform::RunArchiver(" e CATALOG.VRX " + name), "");
    EXPECT_EQ(ReadFile(name), "member " + std::to_string(name_length));
    std::filesystem::remove(name);
  }
}

// A folder packs the files the check reaches, sorted by name; a file no menu reaches and a folder
// inside are left out with a warning, editor leftovers and hidden files without one.
TEST_F(PackerTest, AFolderPacksTheFilesItsMenusReachSortedByName) {
  std::map<std::string, std::string> files = testing_support::GoodCatalogue();
  files["NOTES.TXT"] = "notes";
  files["MainMenu.Dat~"] = "an editor's copy";
  files[".MainMenu.Dat.swp"] = "an editor's swap file";
  files["OLD.BAK"] = "a backup";
  testing_support::WriteFolder("cat", files);
  std::filesystem::create_directories("cat/SUBDIR");
  const CommandResult packed = RunCommand(Packer("CATALOG.VRX cat 2>warnings.txt"));
  ASSERT_EQ(packed.status, 0) << packed.output;
  EXPECT_EQ(ReadFile("warnings.txt"),
            "cat/NOTES.TXT: warning: no menu reaches this file; it is not packed\n"
            "cat/SUBDIR: warning: a folder; nothing in it is packed\n"
            "cat: followed MainMenu.Dat to 1 category menu and 1 listing, and OpenScrn.Dat, "
            "MainScrn.Dat, Index.Dat, LETHEAD.DAT\n"
            "cat: 7 files checked, 1 not reached; 0 errors, 2 warnings\n");

  platform::ArchiveReader reader;
  ASSERT_TRUE(reader.Open("CATALOG.VRX"));
  std::vector<std::string> names;
  while (reader.NextFile()) names.emplace_back(reader.FileName());
  const std::vector<std::string> sorted = {"GAMES.MNU",   "GAMES1.LST",   "Index.Dat",
                                           "LETHEAD.DAT", "MainMenu.Dat", "MainScrn.Dat",
                                           "OpenScrn.Dat"};
  EXPECT_EQ(names, sorted);
  // One line per member, then the total.
  std::istringstream lines(packed.output);
  std::vector<std::string> first_words;
  for (std::string line; std::getline(lines, line);) {
    first_words.push_back(line.substr(0, line.find(' ')));
  }
  std::vector<std::string> expected = {"name"};
  expected.insert(expected.end(), sorted.begin(), sorted.end());
  expected.push_back("7");
  EXPECT_EQ(first_words, expected);
}

TEST_F(PackerTest, AFailedRunLeavesTheArchiveAsItWas) {
  WriteFile("CATALOG.VRX", "old archive");
  WriteFile("A.DAT", "ay");
  const std::vector<std::string> before = FolderEntries();
  EXPECT_EQ(RunCommand(Packer("CATALOG.VRX A.DAT MISSING.DAT 2>/dev/null")).status, 1);
  EXPECT_EQ(FolderEntries(), before);
  EXPECT_EQ(ReadFile("CATALOG.VRX"), "old archive");
}

}  // namespace

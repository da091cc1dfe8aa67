// Members decoded side by side give what one thread gives: every member of the demo, of the
// fixtures and of a generated catalogue (whole, cut short, damaged) decodes to the same result and
// bytes on helper threads as through the archive reader alone; a search finds the same lines, and
// the packer unpacks the same files and checks with the same findings.
// Each case runs the one-thread path and the helpers on the same archive and compares.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "pack/check/catalogue_check.h"
#include "pack/command/unpack.h"
#include "pack/texts/catalogue_source.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/members_side_by_side.h"
#include "platform/base/processors.h"
#include "search/catalogue_search.h"
#include "support/test_support.h"

namespace {

using testing_support::CrLf;
using testing_support::Members;
using testing_support::MenuLine;
using testing_support::PrintTo;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteCatalogArchive;
using testing_support::WriteFile;

// FIXTURES_DIR has to reach the compiler as a string, without a trailing slash, since one is added
// here.
const std::string kFixtures = std::string(FIXTURES_DIR) + "/";
// Zero is left out because the run with no helpers is the reference that each of these counts is
// compared with.
const std::vector<unsigned> kHelperCounts = {1, 3, 8};

// A catalogue of `menus` category menus of `per_menu` listings of 885 lines of words drawn at
// random (some with accents), and an index; the members stored in the reverse of menu order.
Members GeneratedCatalogue(int menus, int per_menu) {
  // The accented letters are single bytes outside ASCII. A hex escape swallows every hex digit
  // after it, so these end correctly because h, v and the closing quote are none; a word with a
  // letter from a to f after the escape would have to be split into two literals. The searches for
  // "muhle" and "cafe" below rely on these words.
  static const char* const kWords[] = {"game",  "disk",      "Caf\x82",  "M\x81hle", "print",
                                       "menu",  "shareware", "chess",    "ledger",   "EGA",
                                       "mouse", "budget",    "na\x8bve", "maze",     "fast"};
  // The seed is fixed and the numbers are used without a distribution, whose results differ
  // between standard libraries, so the same texts come out on every run and platform.
  std::mt19937 random(29);
  const auto line = [&](int number) {
    // Words are added until the text has at least 66 characters. The last one starts from 65 at
    // most and adds up to 10 ("shareware" and a space), so a line has 66 to 75 characters.
    std::string text = "#" + std::to_string(number) + " ";
    while (text.size() < 66) text += std::string(kWords[random() % std::size(kWords)]) + " ";
    return text;
  };
  Members members;
  std::vector<std::string> main = {"GENERATED", "Index of programs"};
  std::vector<std::string> index = {"THE INDEX"};
  for (int m = 1; m <= menus; ++m) {
    const std::string menu = "CAT" + std::to_string(m) + ".MNU";
    main.push_back(MenuLine("Category " + std::to_string(m), menu));
    std::vector<std::string> items = {"CATEGORY"};
    for (int l = 1; l <= per_menu; ++l) {
      const std::string listing = "L" + std::to_string(m) + "_" + std::to_string(l) + ".LST";
      items.push_back(MenuLine("Listing " + std::to_string(l), listing));
      std::vector<std::string> lines;
      // A listing thus holds at least 885 x 66 = 58,410 characters, and the 12 listings of
      // Generated() over 700,000. The cases marked large count on there being enough work for
      // helpers to take a share; fewer lines could make that check fail.
      for (int i = 0; i < 885; ++i) lines.push_back(line(i));
      // The index names a listing by its first line, the one numbered #0.
      index.push_back(lines.front());
      members.push_back({listing, CrLf(lines)});
    }
    items.push_back("Return to Main Menu");
    members.push_back({menu, CrLf(items)});
  }
  main.push_back("Quit");
  members.push_back({"Index.Dat", CrLf(index)});
  members.push_back({"MainMenu.Dat", CrLf(main)});
  // After the reversal the main menu comes first, then the index, then the last category menu
  // followed by its listings from last to first. For 2 menus of 3 listings that is MainMenu.Dat,
  // Index.Dat, CAT2.MNU, L2_3.LST, L2_2.LST and so on, 10 members in all.
  std::reverse(members.begin(), members.end());
  return members;
}

// What one reading of CATALOG.VRX gave: each member taken, by its number, and how it ended.
struct Reading {
  // Keyed by the member's number, so the order in which helpers finish does not show in a
  // comparison, and two members of the same name stay apart.
  std::map<std::size_t, std::tuple<std::string, std::string, platform::MemberData, std::string>>
      members;  // name, method, result, bytes
  platform::ArchiveEnd end = platform::ArchiveEnd::kWhole;
  bool helped = false;  // a member was used on another thread than the calling one

  // Leaves out `helped`, which is meant to differ between a run with helpers and one without.
  bool operator==(const Reading& other) const {
    return members == other.members && end == other.end;
  }
};

// Reads the archive in the current folder with the given number of helpers. A failed open is
// thrown, because a gtest ASSERT cannot be used in a function that returns a value.
Reading ReadAll(unsigned helpers) {
  platform::ArchiveReader reader;
  Reading reading;
  if (!reader.Open("CATALOG.VRX")) throw std::runtime_error("cannot open CATALOG.VRX");
  // Guards `reading` while uses run on several threads. The return below reads it without the
  // lock, so it counts on every use having ended when DecodeMembers returns.
  std::mutex mutex;
  const std::thread::id caller = std::this_thread::get_id();
  platform::MemberJobs jobs;
  jobs.take = [&](const platform::MemberInfo& member, platform::MemberUse& use) {
    // `member` is captured by value because the use may run after `take` has returned; the rest
    // are locals of ReadAll and outlive the reading.
    use = [&, member](platform::MemberData result, std::string_view bytes) {
      const std::lock_guard lock(mutex);
      // The bytes are copied into a string, since the view is not to be relied on once this call
      // ends.
      reading.members[member.number] = {member.name, member.method, result, std::string(bytes)};
      reading.helped = reading.helped || std::this_thread::get_id() != caller;
    };
    return platform::Take::kDecode;
  };
  // Callers may touch their own state in `between` without a lock, as the test of exceptions below
  // does with its counter, so it must stay on the calling thread.
  jobs.between = [&] { EXPECT_EQ(std::this_thread::get_id(), caller) << "between on a helper"; };
  reading.end = platform::DecodeMembers(reader, jobs, helpers);
  return reading;
}

// One archive to test. `make` is a function so that the archive is written when the test runs, in
// that test's own folder, and not when the list of cases is built.
struct ArchiveCase {
  const char* name;
  std::function<void()> make;  // writes CATALOG.VRX into the current folder
  bool large = false;          // helpers must have decoded some of it
};

void Copy(const std::string& from) {
  WriteFile("CATALOG.VRX", ReadFile(from));
}

// The generated catalogue, changed by `damage`.
std::function<void()> Generated(std::function<void(std::string&)> damage) {
  // `damage` is captured by value, because the returned function runs long after Generated() has
  // ended.
  return [damage] {
    WriteCatalogArchive(GeneratedCatalogue(3, 4));
    // The damage is done to the finished archive, so it strikes headers and packed data and not
    // the texts before packing.
    std::string archive = ReadFile("CATALOG.VRX");
    damage(archive);
    WriteFile("CATALOG.VRX", archive);
  };
}

class SideBySide : public testing::TestWithParam<ArchiveCase> {};

TEST_P(SideBySide, HelpersDecodeWhatOneThreadDecodes) {
  // Must come before make(), which writes into the current folder.
  TempFolder folder;
  GetParam().make();
  const Reading alone = ReadAll(0);
  EXPECT_FALSE(alone.helped);
  for (const unsigned helpers : kHelperCounts) {
    const Reading helped = ReadAll(helpers);
    EXPECT_TRUE(helped == alone) << helpers << " helpers";
    // For a small archive it is left open whether helpers take part. For a large one equal results
    // are not enough: without this check a reader that ignored its helpers would pass.
    EXPECT_TRUE(helped.helped || !GetParam().large) << helpers << " helpers did nothing";
  }
}

// One list for the decoding, unpacking and checking tests, so a case added here runs in all three.
// GeneratedCut keeps the first three fifths of the bytes; GeneratedOneByteChanged flips four bits
// of the middle byte, which always changes it.
const std::vector<ArchiveCase> kArchives = {
    {.name = "Demo", .make = [] { Copy(testing_support::DemoArchive()); }},
    {.name = "Lh5", .make = [] { Copy(kFixtures + "lha213-lh5.lzh"); }},
    {.name = "Lh0", .make = [] { Copy(kFixtures + "lha213-lh0.lzh"); }},
    {.name = "OtherArchiver", .make = [] { Copy(kFixtures + "jlha-oldmill.lzh"); }},
    {.name = "Truncated", .make = [] { Copy(kFixtures + "regression-truncated.lzh"); }},
    {.name = "Links", .make = [] { Copy(kFixtures + "regression-symlink2.lzh"); }},
    {.name = "StoredFolders", .make = [] { Copy(kFixtures + "regression-unixsep.lzh"); }},
    {.name = "Generated", .make = Generated([](std::string&) {}), .large = true},
    {.name = "GeneratedCut",
     .make = Generated([](std::string& archive) { archive.resize(archive.size() * 3 / 5); }),
     .large = true},
    {.name = "GeneratedOneByteChanged",
     .make = Generated([](std::string& archive) { archive[archive.size() / 2] ^= 0x55; }),
     .large = true},
    {.name = "RandomBytes", .make = Generated([](std::string& archive) {
                              // Every byte is replaced and just the size is kept, so no header of
                              // the generated archive survives. The case is not marked large, as
                              // there may be nothing to decode.
                              std::mt19937 random(7);
                              for (char& byte : archive) byte = static_cast<char>(random());
                            })},
};

INSTANTIATE_TEST_SUITE_P(Archives, SideBySide, testing::ValuesIn(kArchives),
                         testing_support::CaseName());

// ---------------------------------------------------------------------------------------------
// The packer unpacks and checks an archive as it does on one thread.

// Every file of `folder` and its bytes, "NAME=BYTES".
std::vector<std::string> FolderFiles(const std::string& folder) {
  std::vector<std::string> files;
  // With an error code given, a folder that cannot be opened, such as one never created, yields an
  // empty list and no exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    files.push_back(entry.path().filename().string() + "=" + ReadFile(entry.path().string()));
  }
  // A directory is listed in no particular order, so without sorting two equal folders could
  // compare as different.
  std::sort(files.begin(), files.end());
  return files;
}

// What unpacking CATALOG.VRX into `folder` writes and says; the folder is named FOLDER.
std::vector<std::string> Unpacked(const std::string& folder, unsigned helpers) {
  const pack::command::UnpackResult result =
      pack::command::UnpackArchive("CATALOG.VRX", folder, false, helpers);
  std::vector<std::string> facts = {"written " + std::to_string(result.written)};
  for (const pack::texts::Diagnostic& finding : result.findings) {
    std::string line = finding.Format();
    // Each run unpacks into a folder of its own name, which has to be masked before findings can
    // be compared. The search restarts at the beginning after each replacement, so it ends only
    // because "FOLDER" does not contain the name sought; the names used here are in lower case.
    for (std::size_t at; (at = line.find(folder)) != std::string::npos;) {
      line.replace(at, folder.size(), "FOLDER");
    }
    // Findings are kept in the order they were reported, so a change of order with helpers counts
    // as a difference.
    facts.push_back(line);
  }
  for (const std::string& file : FolderFiles(folder)) facts.push_back(file);
  return facts;
}

// What checking CATALOG.VRX reads and finds.
std::vector<std::string> Checked(unsigned helpers) {
  const pack::texts::Catalogue catalogue = pack::texts::LoadArchive("CATALOG.VRX", helpers);
  std::vector<std::string> facts;
  for (const pack::texts::CatalogueFile& file : catalogue.files) {
    std::string text = file.name + "|" + file.path + "|" + file.unreadable;
    for (const std::string& line : file.lines) text += "|" + line;
    for (const pack::texts::Diagnostic& finding : file.findings) text += "|" + finding.Format();
    facts.push_back(text);
  }
  // The check works on the catalogue just loaded, so a difference in loading can show up both in
  // the files' facts above and in the findings here.
  const pack::check::CheckResult check = pack::check::CheckCatalogue(catalogue);
  for (const pack::texts::Diagnostic& finding : check.findings) facts.push_back(finding.Format());
  facts.push_back(check.followed);
  return facts;
}

class PackerSideBySide : public testing::TestWithParam<ArchiveCase> {};

TEST_P(PackerSideBySide, UnpacksWhatOneThreadUnpacks) {
  TempFolder folder;
  GetParam().make();
  const std::vector<std::string> alone = Unpacked("alone", 0);
  for (const unsigned helpers : kHelperCounts) {
    // A separate folder for each count, so that no run meets files an earlier one left behind.
    const std::string name = "helped" + std::to_string(helpers);
    EXPECT_EQ(Unpacked(name, helpers), alone) << helpers << " helpers";
  }
}

TEST_P(PackerSideBySide, ChecksWhatOneThreadChecks) {
  TempFolder folder;
  GetParam().make();
  const std::vector<std::string> alone = Checked(0);
  for (const unsigned helpers : kHelperCounts) {
    EXPECT_EQ(Checked(helpers), alone) << helpers << " helpers";
  }
}

INSTANTIATE_TEST_SUITE_P(Archives, PackerSideBySide, testing::ValuesIn(kArchives),
                         testing_support::CaseName());

// ---------------------------------------------------------------------------------------------
// The reading stops and ends as one thread's does.

// Reads CATALOG.VRX with `jobs` on `helpers` helpers, every member taken and given to `use`.
platform::ArchiveEnd DecodeAll(unsigned helpers, platform::MemberJobs jobs,
                               std::function<void(const platform::MemberInfo&)> use) {
  platform::ArchiveReader reader;
  // A logic_error on purpose of the tests below: they expect a runtime_error, and a failed open
  // must not pass for one.
  if (!reader.Open("CATALOG.VRX")) throw std::logic_error("cannot open CATALOG.VRX");
  // A caller's own `take` wins, and `use` is then ignored, which is why it may be null in that
  // case. `jobs` is a copy, so filling it in does not alter the caller's.
  if (!jobs.take) {
    jobs.take = [use](const platform::MemberInfo& member, platform::MemberUse& member_use) {
      member_use = [use, member](platform::MemberData, std::string_view) { use(member); };
      return platform::Take::kDecode;
    };
  }
  return platform::DecodeMembers(reader, jobs, helpers);
}

TEST(SideBySideReading, StopsWhereTakeSays) {
  TempFolder folder;
  WriteCatalogArchive(GeneratedCatalogue(2, 3));
  for (const unsigned helpers : {0u, 3u}) {
    std::mutex mutex;
    std::vector<std::size_t> used;
    platform::MemberJobs jobs;
    jobs.take = [&](const platform::MemberInfo& member, platform::MemberUse& use) {
      use = [&, member](platform::MemberData, std::string_view) {
        const std::lock_guard lock(mutex);
        used.push_back(member.number);
      };
      // Member 4 has been given a use as well, but kStop means that it must not run, while members
      // 0 to 3, which helpers may still be decoding, must all be used before the reading returns.
      return member.number == 4 ? platform::Take::kStop : platform::Take::kDecode;
    };
    EXPECT_EQ(DecodeAll(helpers, jobs, nullptr), platform::ArchiveEnd::kStopped);
    // Helpers may finish in any order; the test asks which members were used, not when.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<std::size_t>{0, 1, 2, 3})) << helpers << " helpers";
  }
}

TEST(SideBySideReading, WhatAJobOrBetweenThrowsEndsTheReading) {
  TempFolder folder;
  WriteCatalogArchive(GeneratedCatalogue(2, 3));
  for (const unsigned helpers : {0u, 3u}) {
    // The empty jobs let DecodeAll supply `take`. With helpers the exception may start on another
    // thread, and it must still reach the caller with its type kept.
    EXPECT_THROW(DecodeAll(helpers, {},
                           [](const platform::MemberInfo& member) {
                             if (member.number == 5) throw std::runtime_error("job failed");
                           }),
                 std::runtime_error)
        << helpers << " helpers";
    int calls = 0;
    platform::MemberJobs jobs;
    jobs.between = [&calls] {
      // Only the third call throws, so a further call would raise the count to 4 and fail the
      // check below, which shows that nothing is called after the exception.
      if (++calls == 3) throw std::runtime_error("stopped");
    };
    EXPECT_THROW(DecodeAll(helpers, jobs, [](const platform::MemberInfo&) {}), std::runtime_error);
    EXPECT_EQ(calls, 3) << helpers << " helpers";
  }
}

TEST(SideBySideReading, HelpersOnlyWherePaidFor) {
  EXPECT_EQ(platform::HelpersFor(0), 0u);
  EXPECT_EQ(platform::HelpersFor(std::filesystem::file_size(testing_support::DemoArchive())), 0u)
      << "the demo decodes on one thread";
  // Together with the next line this fixes the answer at exactly 1 on a machine with one usable
  // processor, and leaves a range from 1 to the number of processors elsewhere.
  EXPECT_GE(platform::HelpersFor(3'000'000), 1u);
  EXPECT_LE(platform::HelpersFor(3'000'000), platform::UsableProcessors());
}

// ---------------------------------------------------------------------------------------------
// The search finds the same lines with and without helpers.

struct SearchCase {
  const char* name;
  std::function<void()> make;  // writes CATALOG.VRX into the current folder
  std::string text;
};

// Everything a search gave, one line a fact.
std::vector<std::string> Described(const search::FoundLines& found) {
  // The total is recorded apart from the lines, so the two are compared separately even where a
  // search returns fewer lines than it counted.
  std::vector<std::string> facts = {"total " + std::to_string(found.total),
                                    "unreadable " + std::to_string(found.unreadable_listings) +
                                        " " + std::to_string(found.unreadable_menus) + " " +
                                        std::to_string(static_cast<int>(found.archive))};
  for (const search::SearchedListing& listing : found.listings) {
    facts.push_back(listing.place.name + "|" + listing.place.category + "|" + listing.place.item +
                    "|" + std::to_string(listing.longest) + "|" +
                    std::to_string(listing.line_count));
  }
  // Lines are described in the order found, so helpers must also leave the results in the order
  // that one thread gives.
  for (std::size_t i = 0; i < found.lines.size(); ++i) {
    facts.push_back(std::to_string(found.lines[i].listing) + ":" +
                    std::to_string(found.lines[i].line) + ":" + std::string(found.LineText(i)));
  }
  return facts;
}

class SearchSideBySide : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchSideBySide, FindsWhatOneThreadFinds) {
  TempFolder folder;
  GetParam().make();
  // The run without helpers sets the expected facts. Nothing is asserted about how many lines
  // match, so a case shows agreement between the runs and not that its text was found.
  const auto alone = Described(search::SearchCatalogue(
      "CATALOG.VRX", GetParam().text, [] {}, 0));
  for (const unsigned helpers : kHelperCounts) {
    EXPECT_EQ(Described(search::SearchCatalogue(
                  "CATALOG.VRX", GetParam().text, [] {}, helpers)),
              alone)
        << helpers << " helpers";
  }
}

// "muhle" and "cafe" are typed without accents against words stored with them. GeneratedNowhere
// covers a text that is in none of the generated words, and the last two cases search an archive
// cut to half and one with a single bit flipped a third of the way in.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, SearchSideBySide,
    testing::Values(
        SearchCase{.name = "DemoComet",
                   .make = [] { Copy(testing_support::DemoArchive()); },
                   .text = "comet"},
        SearchCase{.name = "DemoEveryLine",
                   .make = [] { Copy(testing_support::DemoArchive()); },
                   .text = " "},
        SearchCase{.name = "OtherArchiver",
                   .make = [] { Copy(kFixtures + "jlha-oldmill.lzh"); },
                   .text = "e"},
        SearchCase{.name = "GeneratedAccentsFolded",
                   .make = Generated([](std::string&) {}),
                   .text = "muhle"},
        SearchCase{
            .name = "GeneratedPastTheLimit", .make = Generated([](std::string&) {}), .text = "e"},
        SearchCase{
            .name = "GeneratedNowhere", .make = Generated([](std::string&) {}), .text = "xyzzy"},
        SearchCase{
            .name = "GeneratedCut",
            .make = Generated([](std::string& archive) { archive.resize(archive.size() / 2); }),
            .text = "cafe"},
        SearchCase{
            .name = "GeneratedOneByteChanged",
            .make = Generated([](std::string& archive) { archive[archive.size() / 3] ^= 1; }),
            .text = "cafe"}),
    testing_support::CaseName());

}  // namespace

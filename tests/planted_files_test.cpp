// Working files that something else planted in the folder: a link to a file outside, a link to
// /dev/zero, a hard link to a file outside, a named pipe, a directory, a socket and a 2 GiB sparse
// file, at every place the program reads or writes one. None is followed, none blocks, none is read
// without end; each is named with what it is and then treated as a file that cannot be read, or
// replaced where the program writes the file whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pack/archive/archive_writer.h"
#include "platform/base/key_codes.h"
#include "platform/base/runtime.h"
#include "platform/files/files.h"
#include "search/catalogue_search.h"
#include "support/test_support.h"

namespace {

using testing_support::CrLf;
using testing_support::Exists;
using testing_support::PrintTo;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::uint8_t kDown = platform::kScanDown;
constexpr off_t kSparseSize = off_t{2} << 30;
const std::string kOutsideText = CrLf({"OUTSIDE THE FOLDER", "a second outside line"});

enum class Plant { kLinkOutside, kLinkToDevZero, kHardLink, kFifo, kDirectory, kSocket, kSparse };

// What each planted entry is called in the program's line about it.
std::string Described(Plant plant) {
  switch (plant) {
    case Plant::kLinkOutside:
    case Plant::kLinkToDevZero:
      return "a symbolic link, not a plain file";
    case Plant::kHardLink:
      return "a file with 2 hard links, not a plain file";
    case Plant::kFifo:
      return "a named pipe, not a plain file";
    case Plant::kDirectory:
      return "a directory, not a plain file";
    case Plant::kSocket:
      return "a socket, not a plain file";
    case Plant::kSparse:
      return "too large (" + std::to_string(kSparseSize) + " bytes)";
  }
  return "";
}

mode_t KindOf(Plant plant) {
  switch (plant) {
    case Plant::kLinkOutside:
    case Plant::kLinkToDevZero:
      return S_IFLNK;
    case Plant::kHardLink:
      return S_IFREG;
    case Plant::kFifo:
      return S_IFIFO;
    case Plant::kDirectory:
      return S_IFDIR;
    case Plant::kSocket:
      return S_IFSOCK;
    case Plant::kSparse:
      return S_IFREG;
  }
  return 0;
}

// Plants `name` in the current folder; a link outside points to `outside`, a hard link is a second
// name of it.
void PlantEntry(Plant plant, const std::string& name, const std::string& outside) {
  switch (plant) {
    case Plant::kLinkOutside:
      ASSERT_EQ(symlink(outside.c_str(), name.c_str()), 0);
      return;
    case Plant::kLinkToDevZero:
      ASSERT_EQ(symlink("/dev/zero", name.c_str()), 0);
      return;
    case Plant::kHardLink:
      ASSERT_EQ(link(outside.c_str(), name.c_str()), 0);
      return;
    case Plant::kFifo:
      ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);
      return;
    case Plant::kDirectory:
      ASSERT_EQ(mkdir(name.c_str(), 0755), 0);
      return;
    case Plant::kSocket: {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(fd, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
      ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
      close(fd);  // the socket's entry stays
      return;
    }
    case Plant::kSparse: {
      const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(ftruncate(fd, kSparseSize), 0);
      close(fd);
      return;
    }
  }
}

// The kind of the entry `name`, 0 when there is none.
mode_t EntryKind(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// The places of a run that read or write a working file, each with the keys that reach it.
enum class Place {
  kCaptureOrder,     // F3 in the index appends to ORDER.DAT
  kReviewOrder,      // "Review Your Order" reads ORDER.DAT
  kPrintOrder,       // "Print Order Form" reads ORDER.DAT
  kPrintLetterhead,  // "Print Order Form" reads LETHEAD.DAT
  kExtractIndex,     // "Index of programs" extracts Index.Dat over what is there
  kReadArchive,      // every extraction reads CATALOG.VRX
};

std::string PlantedName(Place place) {
  switch (place) {
    case Place::kCaptureOrder:
    case Place::kReviewOrder:
    case Place::kPrintOrder:
      return "ORDER.DAT";
    case Place::kPrintLetterhead:
      return "LETHEAD.DAT";
    case Place::kExtractIndex:
      return "Index.Dat";
    case Place::kReadArchive:
      return "CATALOG.VRX";
  }
  return "";
}

void TypeForm(platform::ScriptedTerminal& terminal) {
  for (const char* field : {"Jane", "12 Elm Street", "Springfield", "OR", "97477", "555"}) {
    terminal.Type(field).Enter();
  }
  terminal.Key('Y');
}

void QueueKeys(Place place, platform::ScriptedTerminal& terminal) {
  terminal.Enter();  // the opening screen
  if (place == Place::kReadArchive) return;
  switch (place) {
    case Place::kCaptureOrder:
      terminal.Enter().Extended(platform::kScanF3).Key(platform::kCharEsc);
      break;
    case Place::kReviewOrder:
      for (int i = 0; i < 8; ++i) terminal.Extended(kDown);
      terminal.Enter().Enter();  // the review, then Enter ends the list or closes the window
      break;
    case Place::kPrintOrder:
    case Place::kPrintLetterhead:
      for (int i = 0; i < 9; ++i) terminal.Extended(kDown);
      terminal.Enter();
      TypeForm(terminal);
      terminal.Key('n');  // no copy
      break;
    case Place::kExtractIndex:
      terminal.Enter().Enter();  // the index, then Enter ends the list or closes the window
      break;
    case Place::kReadArchive:
      break;
  }
  terminal.Extended(platform::kScanEnd).Enter();  // Quit
}

// What the run shows and leaves.
enum class Letter { kNone, kWithTheCataloguesLetterhead, kNotPrinted };

struct PlantedCase {
  const char* name;
  Place place;
  Plant plant;
  int exit_code;
  std::string report;  // standard error, as Report() fills it in
  bool line_shown;     // the planted entry's line is on the screen at some wait
  bool kept;           // the planted entry is still there, as it was planted
  Letter letter = Letter::kNone;
};

// The line that names the planted entry and what it is.
std::string PlantedLine(const PlantedCase& c) {
  return PlantedName(c.place) + ": " + Described(c.plant);
}

// The case's report with "{}" as the planted entry's line and "{folder}" as the working folder.
std::string Report(const PlantedCase& c) {
  std::string report = c.report;
  for (const auto& [mark, text] : {std::pair{std::string("{folder}"), platform::CurrentFolder()},
                                   std::pair{std::string("{}"), PlantedLine(c)}}) {
    const std::size_t at = report.find(mark);
    if (at != std::string::npos) report.replace(at, mark.size(), text);
  }
  return report;
}

bool ShownAtSomeWait(const platform::ScriptedTerminal& terminal, const std::string& text) {
  for (const platform::VirtualScreen& screen : terminal.Waits()) {
    if (screen.ToString().find(text) != std::string::npos) return true;
  }
  return false;
}

class PlantedFileTest : public testing::TestWithParam<PlantedCase> {
 protected:
  void SetUp() override {
    outside_ = outside_folder_.Path() + "/outside.txt";
    WriteFile(outside_, kOutsideText);
    printer_ = outside_folder_.Path() + "/printer.out";
    setenv("CATALOG_PRINTER", ("file:" + printer_).c_str(), 1);
  }
  void TearDown() override { unsetenv("CATALOG_PRINTER"); }

  TempFolder outside_folder_;  // made first, so the working folder is the current directory
  TempFolder folder_;
  std::string outside_;
  std::string printer_;
};

TEST_P(PlantedFileTest, IsNamedAndNeitherFollowedNorWaitedFor) {
  const PlantedCase& c = GetParam();
  const std::string name = PlantedName(c.place);
  if (c.place == Place::kReadArchive) {
    // The link outside points to a good catalogue: it is refused all the same.
    std::filesystem::copy_file(testing_support::DemoArchive(), outside_,
                               std::filesystem::copy_options::overwrite_existing);
  } else {
    std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX");
  }
  if (c.place == Place::kPrintLetterhead) WriteFile("ORDER.DAT", CrLf({"PC-0101  an order"}));
  const std::string outside_before = ReadFile(outside_);
  PlantEntry(c.plant, name, outside_);

  platform::ScriptedTerminal terminal;
  QueueKeys(c.place, terminal);
  testing::internal::CaptureStderr();
  const int code = testing_support::RunWholeProgram(terminal);
  const std::string report = testing::internal::GetCapturedStderr();

  EXPECT_EQ(code, c.exit_code);
  EXPECT_EQ(report, Report(c));
  if (c.line_shown) {
    EXPECT_TRUE(ShownAtSomeWait(terminal, PlantedLine(c)))
        << "no screen showed: " << PlantedLine(c);
  }
  EXPECT_EQ(ReadFile(outside_), outside_before) << "the file outside is untouched";
  if (c.kept) {
    EXPECT_EQ(EntryKind(name), KindOf(c.plant)) << "the planted entry stays as it was";
  } else {
    EXPECT_FALSE(Exists(name)) << "the planted entry was replaced, and the file deleted";
  }
  switch (c.letter) {
    case Letter::kNone:
      break;
    case Letter::kNotPrinted:
      EXPECT_FALSE(Exists(printer_)) << "not a line of a letter went out";
      break;
    case Letter::kWithTheCataloguesLetterhead: {
      const std::string printed = ReadFile(printer_);
      EXPECT_NE(printed.find("Lantern Lane Software"), std::string::npos) << printed;
      EXPECT_EQ(printed.find("OUTSIDE"), std::string::npos) << printed;
      break;
    }
  }
  if (c.plant == Plant::kSparse && c.place == Place::kCaptureOrder) {
    struct stat info;
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, kSparseSize + 71) << "a plain file, however large, takes the line";
  }
}

// The reports of the runs that end with a run-time error: the planted entry's line first.
const std::string kCreateError =
    "catalog: {}\n" + platform::RunTimeErrorReport(5, platform::kPlaceOrderCreate) + "\n";
const std::string kOrderReadDenied =
    "catalog: {}\n" + platform::RunTimeErrorReport(5, platform::kPlaceOrderRead) + "\n";
const std::string kOrderTooLarge =
    "catalog: {}\n" + platform::RunTimeErrorReport(100, platform::kPlaceOrderRead) + "\n";
const std::string kLetterheadDenied =
    "catalog: {}\n" + platform::RunTimeErrorReport(5, platform::kPlaceLetterheadRead) + "\n";
// The start that ends before the terminal is touched because the archive is refused.
const std::string kArchiveRefused = "catalog: cannot read the catalogue in {folder}: {}.\n";

using P = Plant;
using L = Place;

INSTANTIATE_TEST_SUITE_P(
    Places, PlantedFileTest,
    testing::Values(
        // F3: a capture appends to a plain file only; anything else cannot be created either.
        PlantedCase{.name = "CaptureLinkOutside",
                    .place = L::kCaptureOrder,
                    .plant = P::kLinkOutside,
                    .exit_code = 5,
                    .report = kCreateError,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "CaptureLinkToDevZero",
                    .place = L::kCaptureOrder,
                    .plant = P::kLinkToDevZero,
                    .exit_code = 5,
                    .report = kCreateError,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "CaptureHardLink",
                    .place = L::kCaptureOrder,
                    .plant = P::kHardLink,
                    .exit_code = 5,
                    .report = kCreateError,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "CaptureFifo",
                    .place = L::kCaptureOrder,
                    .plant = P::kFifo,
                    .exit_code = 5,
                    .report = kCreateError,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "CaptureDirectory",
                    .place = L::kCaptureOrder,
                    .plant = P::kDirectory,
                    .exit_code = 5,
                    .report = kCreateError,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "CaptureSocket",
                    .place = L::kCaptureOrder,
                    .plant = P::kSocket,
                    .exit_code = 5,
                    .report = kCreateError,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "CaptureSparse",
                    .place = L::kCaptureOrder,
                    .plant = P::kSparse,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = true},
        // The review: the line, then the browser's missing-file window.
        PlantedCase{.name = "ReviewLinkOutside",
                    .place = L::kReviewOrder,
                    .plant = P::kLinkOutside,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = true,
                    .kept = true},
        PlantedCase{.name = "ReviewLinkToDevZero",
                    .place = L::kReviewOrder,
                    .plant = P::kLinkToDevZero,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = true,
                    .kept = true},
        PlantedCase{.name = "ReviewHardLink",
                    .place = L::kReviewOrder,
                    .plant = P::kHardLink,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = true,
                    .kept = true},
        PlantedCase{.name = "ReviewFifo",
                    .place = L::kReviewOrder,
                    .plant = P::kFifo,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = true,
                    .kept = true},
        PlantedCase{.name = "ReviewDirectory",
                    .place = L::kReviewOrder,
                    .plant = P::kDirectory,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = true,
                    .kept = true},
        PlantedCase{.name = "ReviewSocket",
                    .place = L::kReviewOrder,
                    .plant = P::kSocket,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = true,
                    .kept = true},
        PlantedCase{.name = "ReviewSparse",
                    .place = L::kReviewOrder,
                    .plant = P::kSparse,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = true,
                    .kept = true},
        // Printing: a run-time error before a line of the letter goes out.
        PlantedCase{.name = "PrintLinkOutside",
                    .place = L::kPrintOrder,
                    .plant = P::kLinkOutside,
                    .exit_code = 5,
                    .report = kOrderReadDenied,
                    .line_shown = false,
                    .kept = true,
                    .letter = Letter::kNotPrinted},
        PlantedCase{.name = "PrintLinkToDevZero",
                    .place = L::kPrintOrder,
                    .plant = P::kLinkToDevZero,
                    .exit_code = 5,
                    .report = kOrderReadDenied,
                    .line_shown = false,
                    .kept = true,
                    .letter = Letter::kNotPrinted},
        PlantedCase{.name = "PrintHardLink",
                    .place = L::kPrintOrder,
                    .plant = P::kHardLink,
                    .exit_code = 5,
                    .report = kOrderReadDenied,
                    .line_shown = false,
                    .kept = true,
                    .letter = Letter::kNotPrinted},
        PlantedCase{.name = "PrintFifo",
                    .place = L::kPrintOrder,
                    .plant = P::kFifo,
                    .exit_code = 5,
                    .report = kOrderReadDenied,
                    .line_shown = false,
                    .kept = true,
                    .letter = Letter::kNotPrinted},
        PlantedCase{.name = "PrintDirectory",
                    .place = L::kPrintOrder,
                    .plant = P::kDirectory,
                    .exit_code = 5,
                    .report = kOrderReadDenied,
                    .line_shown = false,
                    .kept = true,
                    .letter = Letter::kNotPrinted},
        PlantedCase{.name = "PrintSocket",
                    .place = L::kPrintOrder,
                    .plant = P::kSocket,
                    .exit_code = 5,
                    .report = kOrderReadDenied,
                    .line_shown = false,
                    .kept = true,
                    .letter = Letter::kNotPrinted},
        PlantedCase{.name = "PrintSparse",
                    .place = L::kPrintOrder,
                    .plant = P::kSparse,
                    .exit_code = 100,
                    .report = kOrderTooLarge,
                    .line_shown = false,
                    .kept = true,
                    .letter = Letter::kNotPrinted},
        // The letterhead: one that is not a plain file is fetched from the archive over it; a
        // directory cannot be replaced.
        PlantedCase{.name = "LetterheadLinkOutside",
                    .place = L::kPrintLetterhead,
                    .plant = P::kLinkOutside,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false,
                    .letter = Letter::kWithTheCataloguesLetterhead},
        PlantedCase{.name = "LetterheadLinkToDevZero",
                    .place = L::kPrintLetterhead,
                    .plant = P::kLinkToDevZero,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false,
                    .letter = Letter::kWithTheCataloguesLetterhead},
        PlantedCase{.name = "LetterheadHardLink",
                    .place = L::kPrintLetterhead,
                    .plant = P::kHardLink,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false,
                    .letter = Letter::kWithTheCataloguesLetterhead},
        PlantedCase{.name = "LetterheadFifo",
                    .place = L::kPrintLetterhead,
                    .plant = P::kFifo,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false,
                    .letter = Letter::kWithTheCataloguesLetterhead},
        PlantedCase{.name = "LetterheadDirectory",
                    .place = L::kPrintLetterhead,
                    .plant = P::kDirectory,
                    .exit_code = 5,
                    .report = kLetterheadDenied,
                    .line_shown = false,
                    .kept = true,
                    .letter = Letter::kNotPrinted},
        PlantedCase{.name = "LetterheadSocket",
                    .place = L::kPrintLetterhead,
                    .plant = P::kSocket,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false,
                    .letter = Letter::kWithTheCataloguesLetterhead},
        PlantedCase{.name = "LetterheadSparse",
                    .place = L::kPrintLetterhead,
                    .plant = P::kSparse,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false,
                    .letter = Letter::kWithTheCataloguesLetterhead},
        // An extracted member replaces what is there, and is deleted after its browse.
        PlantedCase{.name = "IndexLinkOutside",
                    .place = L::kExtractIndex,
                    .plant = P::kLinkOutside,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false},
        PlantedCase{.name = "IndexLinkToDevZero",
                    .place = L::kExtractIndex,
                    .plant = P::kLinkToDevZero,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false},
        PlantedCase{.name = "IndexHardLink",
                    .place = L::kExtractIndex,
                    .plant = P::kHardLink,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false},
        PlantedCase{.name = "IndexFifo",
                    .place = L::kExtractIndex,
                    .plant = P::kFifo,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false},
        PlantedCase{.name = "IndexDirectory",
                    .place = L::kExtractIndex,
                    .plant = P::kDirectory,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = true,
                    .kept = true},
        PlantedCase{.name = "IndexSocket",
                    .place = L::kExtractIndex,
                    .plant = P::kSocket,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false},
        PlantedCase{.name = "IndexSparse",
                    .place = L::kExtractIndex,
                    .plant = P::kSparse,
                    .exit_code = 0,
                    .report = "",
                    .line_shown = false,
                    .kept = false},
        // The archive: refused, so the start ends with its line before the terminal is touched.
        PlantedCase{.name = "ArchiveLinkOutside",
                    .place = L::kReadArchive,
                    .plant = P::kLinkOutside,
                    .exit_code = 1,
                    .report = kArchiveRefused,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "ArchiveLinkToDevZero",
                    .place = L::kReadArchive,
                    .plant = P::kLinkToDevZero,
                    .exit_code = 1,
                    .report = kArchiveRefused,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "ArchiveHardLink",
                    .place = L::kReadArchive,
                    .plant = P::kHardLink,
                    .exit_code = 1,
                    .report = kArchiveRefused,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "ArchiveFifo",
                    .place = L::kReadArchive,
                    .plant = P::kFifo,
                    .exit_code = 1,
                    .report = kArchiveRefused,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "ArchiveDirectory",
                    .place = L::kReadArchive,
                    .plant = P::kDirectory,
                    .exit_code = 1,
                    .report = kArchiveRefused,
                    .line_shown = false,
                    .kept = true},
        PlantedCase{.name = "ArchiveSocket",
                    .place = L::kReadArchive,
                    .plant = P::kSocket,
                    .exit_code = 1,
                    .report = kArchiveRefused,
                    .line_shown = false,
                    .kept = true},
        // A sparse file of zeros is no archive of a catalogue: it ends before its first member.
        PlantedCase{.name = "ArchiveSparse",
                    .place = L::kReadArchive,
                    .plant = P::kSparse,
                    .exit_code = 1,
                    .report = "catalog: cannot read the catalogue in {folder}: CATALOG.VRX: not an "
                              "LHA archive.\n",
                    .line_shown = false,
                    .kept = true}),
    testing_support::CaseName());

// The search opens the archive as extraction does: through a link or a second name of a catalogue
// outside the folder nothing is searched, while a copy of it is.
struct PlantedSearchCase {
  const char* name;
  Plant plant;
};

class PlantedArchiveSearchTest : public testing::TestWithParam<PlantedSearchCase> {
 protected:
  TempFolder outside_folder_;
  TempFolder folder_;
};

TEST_P(PlantedArchiveSearchTest, FindsNothingThroughIt) {
  const std::string outside = outside_folder_.Path() + "/CATALOG.VRX";
  std::filesystem::copy_file(testing_support::DemoArchive(), outside);
  std::filesystem::copy_file(outside, "COPY.VRX");
  ASSERT_FALSE(search::SearchCatalogue("COPY.VRX", "COMET", [] {}).lines.empty())
      << "a copy of the catalogue outside is searched";
  PlantEntry(GetParam().plant, "CATALOG.VRX", outside);
  const search::FoundLines found = search::SearchCatalogue("CATALOG.VRX", "COMET", [] {});
  EXPECT_TRUE(found.lines.empty());
  EXPECT_EQ(found.total, 0u);
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedArchiveSearchTest,
                         testing::Values(PlantedSearchCase{"LinkOutside", Plant::kLinkOutside},
                                         PlantedSearchCase{"HardLink", Plant::kHardLink}),
                         testing_support::CaseName());

// catalog-pack writes the archive whole beside the planted entry and renames it over it: a link is
// replaced, not followed; only a directory stays, and then no temporary file is left either.
struct PackTargetCase {
  const char* name;
  Plant plant;
};

class PackTargetTest : public testing::TestWithParam<PackTargetCase> {
 protected:
  TempFolder outside_folder_;
  TempFolder folder_;
};

TEST_P(PackTargetTest, ReplacesAnythingButADirectory) {
  const Plant plant = GetParam().plant;
  const std::string outside = outside_folder_.Path() + "/outside.txt";
  WriteFile(outside, kOutsideText);
  PlantEntry(plant, "CATALOG.VRX", outside);
  const pack::archive::PackResult result =
      pack::archive::WriteArchive("CATALOG.VRX", {{"Index.Dat", CrLf({"a listing"}), 0}});
  EXPECT_EQ(ReadFile(outside), kOutsideText);
  EXPECT_EQ(testing_support::FolderEntries(), std::vector<std::string>{"CATALOG.VRX"});
  if (plant == Plant::kDirectory) {
    EXPECT_NE(result.error.find("Is a directory"), std::string::npos) << result.error;
    EXPECT_EQ(EntryKind("CATALOG.VRX"), S_IFDIR);
  } else {
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(EntryKind("CATALOG.VRX"), S_IFREG);
  }
}

INSTANTIATE_TEST_SUITE_P(Plants, PackTargetTest,
                         testing::Values(PackTargetCase{"LinkOutside", Plant::kLinkOutside},
                                         PackTargetCase{"LinkToDevZero", Plant::kLinkToDevZero},
                                         PackTargetCase{"HardLink", Plant::kHardLink},
                                         PackTargetCase{"Fifo", Plant::kFifo},
                                         PackTargetCase{"Directory", Plant::kDirectory},
                                         PackTargetCase{"Socket", Plant::kSocket},
                                         PackTargetCase{"Sparse", Plant::kSparse}),
                         testing_support::CaseName());

}  // namespace

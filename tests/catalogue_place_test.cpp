// The catalogue the command line names: a folder is worked in, an archive file of any name is read
// in the folder that holds it, and anything else is one line for standard error.
#include "shell/catalogue_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

using testing_support::PrintTo;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Each row pairs a path as typed with the result expected from GoToCatalogue and the working
// folder it must leave behind. The test builds one small tree in a fresh folder, makes the call,
// then compares the returned values and the process's current folder. Refused paths are rows of
// the same table, with an empty archive name and "." as the folder.
struct PlaceCase {
  const char* name;
  std::string path;
  bool usable;
  // A bare file name, since it is looked up after the change of folder: "shop/spring92.lzh" gives
  // "spring92.lzh" in "shop". Empty when the path is refused.
  std::string archive;
  std::string folder;  // worked in afterwards, under the test's folder
  // Compared whole, so the closing newline counts; empty when the path is usable.
  std::string error;
};

class CataloguePlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(CataloguePlaces, GoToTheFolderAndNameTheArchive) {
  const PlaceCase& c = GetParam();
  // Must come first: the relative paths below are created inside this folder.
  TempFolder folder;
  std::filesystem::create_directories("shop/old");
  // Neither file holds a real archive, so the differing outcomes for the two rest on their names,
  // not their content. No CATALOG.VRX is made either, yet the folder rows expect success.
  WriteFile("shop/Spring 92.lzh", "not read here");
  WriteFile("shop/spring92.lzh", "not read here");
  // The target is read relative to the link's own folder, so "link" leads to the "shop" beside it.
  std::filesystem::create_symlink("shop", "link");
  const shell::CataloguePlace place = shell::GoToCatalogue(c.path);
  EXPECT_EQ(place.usable, c.usable);
  EXPECT_EQ(place.archive, c.archive);
  EXPECT_EQ(place.error, c.error);
  // Built from the test folder's own path because the call may have moved the working folder.
  // Resolving links on this side matches what current_path reports: entering "link" shows up as
  // "shop".
  const std::string expected_folder = std::filesystem::canonical(folder.Path() + "/" + c.folder);
  // For a refused path this proves that the working folder has not moved.
  EXPECT_EQ(std::filesystem::current_path().string(), expected_folder);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CataloguePlaces,
    testing::Values(
        PlaceCase{.name = "NoneKeepsTheFolder",
                  .path = "",
                  .usable = true,
                  .archive = "CATALOG.VRX",
                  .folder = ".",
                  .error = ""},
        PlaceCase{.name = "AFolder",
                  .path = "shop",
                  .usable = true,
                  .archive = "CATALOG.VRX",
                  .folder = "shop",
                  .error = ""},
        PlaceCase{.name = "AFolderWithASlash",
                  .path = "shop/old/",
                  .usable = true,
                  .archive = "CATALOG.VRX",
                  .folder = "shop/old",
                  .error = ""},
        PlaceCase{.name = "ALinkToAFolder",
                  .path = "link",
                  .usable = true,
                  .archive = "CATALOG.VRX",
                  .folder = "shop",
                  .error = ""},
        PlaceCase{.name = "AnArchiveFile",
                  .path = "shop/spring92.lzh",
                  .usable = true,
                  .archive = "spring92.lzh",
                  .folder = "shop",
                  .error = ""},
        PlaceCase{.name = "AnArchiveFileHere",
                  .path = "link/../shop/spring92.lzh",
                  .usable = true,
                  .archive = "spring92.lzh",
                  .folder = "shop",
                  .error = ""},
        PlaceCase{.name = "NothingThere",
                  .path = "shop/gone.lzh",
                  .usable = false,
                  .archive = "",
                  .folder = ".",
                  .error = "catalog: shop/gone.lzh: no such folder or file\n"},
        PlaceCase{.name = "NeitherFolderNorFile",
                  .path = "/dev/null",
                  .usable = false,
                  .archive = "",
                  .folder = ".",
                  .error = "catalog: /dev/null: neither a folder nor an archive file\n"},
        PlaceCase{
            .name = "AnArchiveNameTheArchiverCannotTake",
            .path = "shop/Spring 92.lzh",
            .usable = false,
            .archive = "",
            .folder = ".",
            .error = "catalog: shop/Spring 92.lzh: an archive whose name holds a blank, a colon, a "
                     "backslash or a control character cannot be read; rename it\n"}),
    testing_support::CaseName());

}  // namespace

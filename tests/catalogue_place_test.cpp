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

struct PlaceCase {
  const char* name;
  std::string path;
  bool usable;
  std::string archive;
  std::string folder;  // worked in afterwards, under the test's folder
  std::string error;
};

class CataloguePlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(CataloguePlaces, GoToTheFolderAndNameTheArchive) {
  const PlaceCase& c = GetParam();
  TempFolder folder;
  std::filesystem::create_directories("shop/old");
  WriteFile("shop/Spring 92.lzh", "not read here");
  WriteFile("shop/spring92.lzh", "not read here");
  std::filesystem::create_symlink("shop", "link");
  const shell::CataloguePlace place = shell::GoToCatalogue(c.path);
  EXPECT_EQ(place.usable, c.usable);
  EXPECT_EQ(place.archive, c.archive);
  EXPECT_EQ(place.error, c.error);
  const std::string expected_folder = std::filesystem::canonical(folder.Path() + "/" + c.folder);
  EXPECT_EQ(std::filesystem::current_path().string(), expected_folder);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CataloguePlaces,
    testing::Values(
        PlaceCase{"NoneKeepsTheFolder", "", true, "CATALOG.VRX", ".", ""},
        PlaceCase{"AFolder", "shop", true, "CATALOG.VRX", "shop", ""},
        PlaceCase{"AFolderWithASlash", "shop/old/", true, "CATALOG.VRX", "shop/old", ""},
        PlaceCase{"ALinkToAFolder", "link", true, "CATALOG.VRX", "shop", ""},
        PlaceCase{"AnArchiveFile", "shop/spring92.lzh", true, "spring92.lzh", "shop", ""},
        PlaceCase{"AnArchiveFileHere", "link/../shop/spring92.lzh", true, "spring92.lzh", "shop",
                  ""},
        PlaceCase{"NothingThere", "shop/gone.lzh", false, "", ".",
                  "catalog: shop/gone.lzh: no such folder or file\n"},
        PlaceCase{"NeitherFolderNorFile", "/dev/null", false, "", ".",
                  "catalog: /dev/null: neither a folder nor an archive file\n"},
        PlaceCase{"AnArchiveNameTheArchiverCannotTake", "shop/Spring 92.lzh", false, "", ".",
                  "catalog: shop/Spring 92.lzh: an archive whose name holds a blank, a colon, a "
                  "backslash or a control character cannot be read; rename it\n"}),
    testing_support::CaseName());

}  // namespace

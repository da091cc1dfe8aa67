// The command line: --help and --version answer on standard output and end the run; one CATALOGUE
// is taken to run on; any other argument ends it with one line on standard error and the usage
// error's exit code. What the CATALOGUE names: a folder, an archive file, or neither.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/named_cases.h"

namespace {

using testing_support::PrintTo;

struct ArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  bool run;
  int exit_code;
  const char* output;  // a pattern for standard output
  const char* error;   // standard error, exactly
  const char* catalogue = "";
};

class CommandLineTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, AnswersOrRuns) {
  const ArgumentsCase& c = GetParam();
  std::vector<const char*> argv = {"catalog"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const shell::CommandLineAnswer answer =
      shell::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(answer.run, c.run);
  EXPECT_EQ(answer.exit_code, c.exit_code);
  EXPECT_TRUE(std::regex_match(answer.output, std::regex(c.output))) << answer.output;
  EXPECT_EQ(answer.error, c.error);
  EXPECT_EQ(answer.catalogue, c.catalogue);
}

constexpr const char* kUsage =
    "Usage: catalog \\[CATALOGUE\\]\n       catalog --help \\| --version\n(.*\n)+See "
    "catalog\\(1\\)\\.\n";
constexpr const char* kVersion = "catalog [0-9]+\\.[0-9]+\\.[0-9]+\n";

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        ArgumentsCase{"None", {}, true, 0, "", ""},
        ArgumentsCase{"Help", {"--help"}, false, 0, kUsage, ""},
        ArgumentsCase{"Version", {"--version"}, false, 0, kVersion, ""},
        ArgumentsCase{"HelpBeforeAWrongOne", {"--help", "--bogus"}, false, 0, kUsage, ""},
        ArgumentsCase{"VersionBeforeHelp", {"--version", "--help"}, false, 0, kVersion, ""},
        ArgumentsCase{"WrongOption",
                      {"--bogus"},
                      false,
                      2,
                      "",
                      "catalog: unknown argument \"--bogus\" (catalog --help shows the usage)\n"},
        ArgumentsCase{"WrongOneBeforeHelp",
                      {"--bogus", "--help"},
                      false,
                      2,
                      "",
                      "catalog: unknown argument \"--bogus\" (catalog --help shows the usage)\n"},
        ArgumentsCase{"ShortHelpIsNotAnOption",
                      {"-h"},
                      false,
                      2,
                      "",
                      "catalog: unknown argument \"-h\" (catalog --help shows the usage)\n"},
        ArgumentsCase{"AnArchive", {"CATALOG.VRX"}, true, 0, "", "", "CATALOG.VRX"},
        ArgumentsCase{"AFolder", {"../my catalogue/"}, true, 0, "", "", "../my catalogue/"},
        ArgumentsCase{"HelpAfterACatalogue", {"CATALOG.VRX", "--help"}, false, 0, kUsage, ""},
        ArgumentsCase{"TwoCatalogues",
                      {"A.LZH", "B.LZH"},
                      false,
                      2,
                      "",
                      "catalog: one catalogue at a time (\"A.LZH\", then \"B.LZH\") (catalog "
                      "--help shows the usage)\n"},
        ArgumentsCase{"AnOptionAfterACatalogue",
                      {"cat", "-x"},
                      false,
                      2,
                      "",
                      "catalog: unknown argument \"-x\" (catalog --help shows the usage)\n"},
        ArgumentsCase{"AnEmptyArgument",
                      {""},
                      false,
                      2,
                      "",
                      "catalog: unknown argument \"\" (catalog --help shows the usage)\n"}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, TheUsageFitsAnEightyColumnTerminal) {
  const char* argv[] = {"catalog", "--help"};
  const std::string usage = shell::ReadCommandLine(2, argv).output;
  std::size_t start = 0;
  for (std::size_t end = usage.find('\n'); end != std::string::npos;
       start = end + 1, end = usage.find('\n', start)) {
    EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
  }
  EXPECT_EQ(start, usage.size()) << "the usage ends with a line break";
}

}  // namespace

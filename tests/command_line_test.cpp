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

// Only the fields a case differs in need to be set. The empty defaults are checks too: a case
// without an output pattern demands empty standard output, because an empty pattern has to match
// the whole text, and one without an error or a catalogue demands that these come back empty.
struct ArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  bool run;
  int exit_code;
  const char* output = "";  // a pattern for standard output
  const char* error = "";   // standard error, exactly
  const char* catalogue = "";
};

class CommandLineTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, AnswersOrRuns) {
  const ArgumentsCase& c = GetParam();
  // The program's name takes index 0, as in main, so the case's arguments start at index 1. No
  // null pointer follows the last one, so ReadCommandLine has to stop at the count it is given.
  std::vector<const char*> argv = {"catalog"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const shell::CommandLineAnswer answer =
      shell::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(answer.run, c.run);
  EXPECT_EQ(answer.exit_code, c.exit_code);
  // regex_match must cover the whole output, so stray text before or after the pattern fails the
  // case as well.
  EXPECT_TRUE(std::regex_match(answer.output, std::regex(c.output))) << answer.output;
  EXPECT_EQ(answer.error, c.error);
  EXPECT_EQ(answer.catalogue, c.catalogue);
}

// The brackets, bars, parentheses and dots of the text are escaped to be taken literally. The
// first two lines and the last are fixed; the group between them accepts one or more lines of any
// wording, so option descriptions can change without touching this test.
constexpr const char* kUsage =
    "Usage: catalog \\[CATALOGUE\\]\n       catalog --help \\| --version\n(.*\n)+See "
    "catalog\\(1\\)\\.\n";
// Three numbers are required: "catalog 1.20.3" with its line break matches, "catalog 1.2" does
// not.
constexpr const char* kVersion = "catalog [0-9]+\\.[0-9]+\\.[0-9]+\n";

// The cases fix the reading order. The first --help, --version or unknown argument from the left
// decides, so "--help --bogus" shows the usage and "--bogus --help" is an error. A catalogue does
// not end the reading: a --help or a wrong option after it still counts. Each name becomes part of
// a test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        ArgumentsCase{.name = "None", .arguments = {}, .run = true, .exit_code = 0},
        ArgumentsCase{.name = "Help",
                      .arguments = {"--help"},
                      .run = false,
                      .exit_code = 0,
                      .output = kUsage},
        ArgumentsCase{.name = "Version",
                      .arguments = {"--version"},
                      .run = false,
                      .exit_code = 0,
                      .output = kVersion},
        ArgumentsCase{.name = "HelpBeforeAWrongOne",
                      .arguments = {"--help", "--bogus"},
                      .run = false,
                      .exit_code = 0,
                      .output = kUsage},
        ArgumentsCase{.name = "VersionBeforeHelp",
                      .arguments = {"--version", "--help"},
                      .run = false,
                      .exit_code = 0,
                      .output = kVersion},
        ArgumentsCase{
            .name = "WrongOption",
            .arguments = {"--bogus"},
            .run = false,
            .exit_code = 2,
            .error = "catalog: unknown argument \"--bogus\" (catalog --help shows the usage)\n"},
        ArgumentsCase{
            .name = "WrongOneBeforeHelp",
            .arguments = {"--bogus", "--help"},
            .run = false,
            .exit_code = 2,
            .error = "catalog: unknown argument \"--bogus\" (catalog --help shows the usage)\n"},
        ArgumentsCase{
            .name = "ShortHelpIsNotAnOption",
            .arguments = {"-h"},
            .run = false,
            .exit_code = 2,
            .error = "catalog: unknown argument \"-h\" (catalog --help shows the usage)\n"},
        ArgumentsCase{.name = "AnArchive",
                      .arguments = {"CATALOG.VRX"},
                      .run = true,
                      .exit_code = 0,
                      .catalogue = "CATALOG.VRX"},
        ArgumentsCase{.name = "AFolder",
                      .arguments = {"../my catalogue/"},
                      .run = true,
                      .exit_code = 0,
                      .catalogue = "../my catalogue/"},
        ArgumentsCase{.name = "HelpAfterACatalogue",
                      .arguments = {"CATALOG.VRX", "--help"},
                      .run = false,
                      .exit_code = 0,
                      .output = kUsage},
        ArgumentsCase{
            .name = "TwoCatalogues",
            .arguments = {"A.LZH", "B.LZH"},
            .run = false,
            .exit_code = 2,
            .error = "catalog: one catalogue at a time (\"A.LZH\", then \"B.LZH\") (catalog "
                     "--help shows the usage)\n"},
        ArgumentsCase{
            .name = "AnOptionAfterACatalogue",
            .arguments = {"cat", "-x"},
            .run = false,
            .exit_code = 2,
            .error = "catalog: unknown argument \"-x\" (catalog --help shows the usage)\n"},
        ArgumentsCase{
            .name = "AnEmptyArgument",
            .arguments = {""},
            .run = false,
            .exit_code = 2,
            .error = "catalog: unknown argument \"\" (catalog --help shows the usage)\n"}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, TheUsageFitsAnEightyColumnTerminal) {
  const char* argv[] = {"catalog", "--help"};
  const std::string usage = shell::ReadCommandLine(2, argv).output;
  std::size_t start = 0;
  // Each round measures one line without its break. For "ab\ncd\n" the pairs are 0 to 2 and 3 to
  // 5; then start is 6, the size of the text, and the search finds nothing more.
  for (std::size_t end = usage.find('\n'); end != std::string::npos;
       start = end + 1, end = usage.find('\n', start)) {
    EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
  }
  // Text after the last break would leave start short of the size. The loop would not have
  // measured that text, so this check also makes sure no line escaped the width limit.
  EXPECT_EQ(start, usage.size()) << "the usage ends with a line break";
}

}  // namespace

// Catalogue texts between an author's form and the catalogue's: the encoding guess, line ends,
// characters through the one glyph table both ways, the findings for characters without a form,
// screen padding, and where unpacking and packing again would not give a member back.
#include "pack/texts/source_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pack/texts/member_text.h"
#include "platform/base/cp437.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

// One reading that must succeed without findings. The defaults stand for a guessed encoding that
// did not come out as UTF-8, so a case names just the fields where it departs from that.
struct SourceCase {
  const char* name;
  std::string bytes;
  pack::texts::Encoding encoding = pack::texts::Encoding::kGuess;
  std::vector<std::string> lines;
  bool utf8 = false;  // read as UTF-8
};

// Needs no temporary folder: the reader is given the bytes themselves, and the file name passed
// along is just a label for findings.
class SourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceTest, GivesTheLinesInCodePage437) {
  const SourceCase& c = GetParam();
  std::vector<pack::texts::Diagnostic> findings;
  const pack::texts::SourceText source =
      pack::texts::ReadSource(c.bytes, c.encoding, "F", findings);
  EXPECT_EQ(source.lines, c.lines);
  EXPECT_EQ(source.utf8, c.utf8);
  // The message after << is evaluated only when the expectation fails, so front() is not called on
  // an empty vector.
  EXPECT_TRUE(findings.empty()) << findings.front().Format();
}

using pack::texts::Encoding;

// A line end closes a line and does not separate two, so "one\ntwo\n" and "one\ntwo" both give two
// lines. CR LF is taken as one end before a lone CR or LF is considered: "\n\r\n\r" is LF, CR LF,
// CR and gives three lines, not four. Under the guess, plain ASCII reports utf8 as false although
// it is valid UTF-8; the flag is true when characters beyond ASCII decode or when UTF-8 is asked
// for. With code page 437 forced, "╔" stays its three bytes E2 95 94.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceTest,
    ::testing::Values(
        SourceCase{.name = "LfEndsLines", .bytes = "one\ntwo\n", .lines = {"one", "two"}},
        SourceCase{.name = "CrLfEndsLines", .bytes = "one\r\ntwo\r\n", .lines = {"one", "two"}},
        SourceCase{.name = "CrAloneEndsLines", .bytes = "one\rtwo\r", .lines = {"one", "two"}},
        SourceCase{.name = "MixedLineEnds", .bytes = "a\nb\r\nc\rd", .lines = {"a", "b", "c", "d"}},
        SourceCase{.name = "EmptyLinesCount", .bytes = "\n\r\n\r", .lines = {"", "", ""}},
        SourceCase{.name = "LastLineWithoutEnd", .bytes = "one\ntwo", .lines = {"one", "two"}},
        SourceCase{.name = "NoCharactersNoLines", .bytes = "", .lines = {}},
        // What old editors append: one character 26 as the last byte, or several.
        SourceCase{
            .name = "Character26AtTheEnd", .bytes = "one\ntwo\n\x1A", .lines = {"one", "two"}},
        SourceCase{.name = "Characters26AtTheEnd", .bytes = "one\x1A\x1A\x1A", .lines = {"one"}},
        SourceCase{.name = "BoxCharactersInUtf8",
                   .bytes = "╔═╗ é\n║█║\n",
                   .lines = {"\xC9\xCD\xBB \x82", "\xBA\xDB\xBA"},
                   .utf8 = true},
        SourceCase{.name = "ByteOrderMarkDropped",
                   .bytes = "\xEF\xBB\xBF╔\n",
                   .lines = {"\xC9"},
                   .utf8 = true},
        SourceCase{.name = "ControlGlyphsAndRawControls",
                   .bytes = "►◄☺\x01\t\n",
                   .lines = {"\x10\x11\x01\x01\t"},
                   .utf8 = true},
        SourceCase{.name = "Cp437BytesKept",
                   .bytes = "\xC9\xCD\xBB\r\n",
                   .encoding = Encoding::kCp437,
                   .lines = {"\xC9\xCD\xBB"}},
        SourceCase{.name = "Cp437ForcedOnUtf8",
                   .bytes = "╔\n",
                   .encoding = Encoding::kCp437,
                   .lines = {"\xE2\x95\x94"}},
        SourceCase{.name = "Utf8ForcedOnAscii",
                   .bytes = "plain\n",
                   .encoding = Encoding::kUtf8,
                   .lines = {"plain"},
                   .utf8 = true}),
    testing_support::CaseName());

// One reading that must report something. Findings are held as whole formatted lines,
// path:line:column: severity: message, so a change of wording fails here as much as a wrong
// position does.
struct ProblemCase {
  const char* name;
  std::string bytes;
  pack::texts::Encoding encoding = pack::texts::Encoding::kGuess;
  std::vector<std::string> findings;
  std::vector<std::string> lines;
};

// Kept apart from SourceTest because that one insists on an empty findings list, while these cases
// compare the list itself, in order.
class SourceProblemTest : public ::testing::TestWithParam<ProblemCase> {};

// Columns count characters, not bytes; what cannot be stored is stored as "?".
TEST_P(SourceProblemTest, NamesTheCharacterAtItsLineAndColumn) {
  const ProblemCase& c = GetParam();
  std::vector<pack::texts::Diagnostic> findings;
  const pack::texts::SourceText source =
      pack::texts::ReadSource(c.bytes, c.encoding, "cat/F.LST", findings);
  std::vector<std::string> texts;
  // Findings are compared as text, so a failure prints the message a user would read rather than
  // the fields of a struct.
  for (const auto& finding : findings) texts.push_back(finding.Format());
  EXPECT_EQ(texts, c.findings);
  // The lines are checked even after an error: reading carries on past a bad character, which is
  // how one pass can report two of them, as in "EmDashAndEuro".
  EXPECT_EQ(source.lines, c.lines);
}

// In "══ 5 €" the euro sign is the 6th character but starts at the 10th byte, hence column 6. "◙"
// is code 10 and is stored as a raw LF inside its line without a finding, while "♪", code 13, is
// refused because it would end the line. Characters 26 are forgiven just when nothing else follows
// them: in "\x1A\x1A." the first has two bytes after it, so it is an error. One invalid byte under
// the guess turns the whole text to code page 437, so even a valid "╔" further on is kept as three
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceProblemTest,
    ::testing::Values(
        ProblemCase{
            .name = "EuroSign",
            .bytes = "ok\n══ 5 €\n",
            .findings = {"cat/F.LST:2:6: error: U+20AC \"€\" has no code page 437 form"},
            .lines = {"ok", "\xCD\xCD 5 ?"},
        },
        ProblemCase{
            .name = "EmDashAndEuro",
            .bytes = "a — b €\n",
            .findings = {"cat/F.LST:1:3: error: U+2014 \"—\" has no code page 437 form",
                         "cat/F.LST:1:7: error: U+20AC \"€\" has no code page 437 form"},
            .lines = {"a ? b ?"},
        },
        ProblemCase{
            .name = "GlyphOfTheTextEnd",
            .bytes = "go → on\n",
            .findings =
                {"cat/F.LST:1:4: error: U+2192 \"→\" is the glyph of code 26, which ends the "
                 "text in a catalogue text"},
            .lines = {"go ? on"},
        },
        ProblemCase{
            .name = "GlyphsOfTheLineEnds",
            .bytes = "◙♪\n",
            .findings = {"cat/F.LST:1:2: error: U+266A \"♪\" is the glyph of code 13, which ends a "
                         "line in a catalogue text"},
            .lines = {"\n?"},
        },
        ProblemCase{
            .name = "Character26BeforeTheEnd",
            .bytes = "one\ntw\x1Ao\n",
            .findings =
                {"cat/F.LST:2:3: error: character 26 ends the text here, so the 2 bytes after "
                 "it would never be shown"},
            .lines = {"one", "tw"},
        },
        ProblemCase{
            .name = "Character26AfterALineEnd",
            .bytes = "one\r\n\x1A\x1A.",
            .findings =
                {"cat/F.LST:2:1: error: character 26 ends the text here, so the 2 bytes after "
                 "it would never be shown"},
            .lines = {"one"},
        },
        // Not UTF-8, so code page 437 is taken: said at the first byte that is not UTF-8.
        ProblemCase{
            .name = "InvalidUtf8IsCp437",
            .bytes = "ok\n\xC9\xCD\xBB ╔\n",
            .findings = {"cat/F.LST:2:1: warning: not UTF-8, so read as code page 437, which shows "
                         "\"╔═╗\" here (Latin-1 or cp1252 would show \"ÉÍ»\"); say --encoding "
                         "cp437, latin1 or cp1252"},
            .lines = {"ok", "\xC9\xCD\xBB \xE2\x95\x94"},
        },
        ProblemCase{
            .name = "Latin1IsCp437",
            .bytes = "Un jeu tr\xE8s bien\n",
            .findings =
                {"cat/F.LST:1:10: warning: not UTF-8, so read as code page 437, which shows "
                 "\"trΦs\" here (Latin-1 or cp1252 would show \"très\"); say --encoding cp437, "
                 "latin1 or cp1252"},
            .lines = {"Un jeu tr\xE8s bien"},
        },
        ProblemCase{
            .name = "NotUtf8WhereUtf8IsRead",
            .bytes = "ab\n\xC9\xCD\n",
            .encoding = Encoding::kUtf8,
            .findings = {"cat/F.LST:2:1: error: byte 0xC9 is not UTF-8",
                         "cat/F.LST:2:2: error: byte 0xCD is not UTF-8"},
            .lines = {"ab", "??"},
        }),
    testing_support::CaseName());

// Author texts depend on this round trip: a code whose glyph led back to another code would change
// a member on repacking. Codes 0 and 32 share the blank, so the way back has to choose one, and it
// chooses 32.
TEST(GlyphTable, EveryCodeButZeroComesBackFromItsGlyph) {
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
  // end.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(platform::CodeOf(platform::GlyphOf(static_cast<std::uint8_t>(code))), code)
        << "code " << code;
  }
  EXPECT_EQ(platform::CodeOf(U' '), 32) << "the blank that code 0 also shows";
  EXPECT_FALSE(platform::CodeOf(U'€').has_value());
}

// Because 0 marks a refusal, the character U+0000 itself cannot be a case here.
struct Utf8Case {
  const char* name;
  std::string bytes;
  char32_t character;  // 0: not UTF-8
};

TEST(Utf8, DecodesValidFormsAndRefusesTheRest) {
  // The refused forms are ones a lax decoder would accept: C0 AF and E0 80 AF both work out to 2F,
  // the slash, in more bytes than it needs; ED A0 80 works out to the surrogate D800; F4 90 80 80
  // works out to 110000, one past the last code point.
  const std::vector<Utf8Case> cases = {
      {"ascii", "A", U'A'},
      {"two bytes", "é", U'é'},
      {"three bytes", "╔", U'╔'},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600'},
      {"stray continuation", "\x80", 0},
      {"overlong slash", "\xC0\xAF", 0},
      {"overlong three bytes", "\xE0\x80\xAF", 0},
      {"surrogate", "\xED\xA0\x80", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"cut short", "\xE2\x95", 0},
      {"bad continuation", "\xE2\x41\x94", 0},
  };
  for (const Utf8Case& c : cases) {
    // The position is both input and output: it says where to decode and is moved past the
    // character on success.
    std::size_t position = 0;
    const std::optional<char32_t> decoded = platform::NextUtf8(c.bytes, position);
    if (c.character == 0) {
      EXPECT_FALSE(decoded.has_value()) << c.name;
      // A refusal leaves the position on the offending byte, so a caller can report that byte but
      // has to step over it itself, or its loop would not advance.
      EXPECT_EQ(position, 0u) << c.name;
    } else {
      EXPECT_EQ(decoded, c.character) << c.name;
      EXPECT_EQ(position, c.bytes.size()) << c.name;
    }
  }
}

// The second argument says whether the member is a screen.
TEST(MemberText, LinesEndWithCrLfAndScreenLinesFillTheirRow) {
  EXPECT_EQ(pack::texts::MemberBytes({"a", "", "b"}, false), "a\r\n\r\nb\r\n");
  EXPECT_EQ(pack::texts::MemberBytes({}, false), "");
  // Padding fills up to 80 and does not cut: "x" gets 79 blanks, 80 characters get none, and 83
  // stay 83. CR LF follows even a line that already fills its row.
  EXPECT_EQ(pack::texts::MemberBytes({"x", std::string(80, 'y'), std::string(83, 'z')}, true),
            "x" + std::string(79, ' ') + "\r\n" + std::string(80, 'y') + "\r\n" +
                std::string(83, 'z') + "\r\n");
}

// Every code a member line can hold but 0 comes back from an author's text, by its glyph both
// ways, a lone LF too (code 0 shows as a blank and is written as one: an author's text holds no
// byte 0).
TEST(MemberText, EveryStorableCodeComesBackFromTheAuthorsText) {
  std::string line;
  for (int code = 1; code < 256; ++code) {
    // Code 13 would end the line and code 26 the text, so neither can stand inside a line; the
    // other 253 codes go in, LF among them.
    if (code != '\r' && code != 26) line += static_cast<char>(code);
  }
  const std::string member = line + "\r\n" + line + "\r\n";
  const pack::texts::AuthorText text = pack::texts::AuthorForm(member, false);
  EXPECT_EQ(text.differing_line, 0) << text.why;
  // The author's text ends its lines with LF alone, so a CR here would mean that a member's line
  // end had leaked through.
  EXPECT_EQ(text.utf8.find('\r'), std::string::npos);
  std::vector<pack::texts::Diagnostic> findings;
  // Read back under the guess, as a user would without naming an encoding: the text has to be
  // recognised as UTF-8 from its bytes alone.
  EXPECT_EQ(pack::texts::MemberBytes(
                pack::texts::ReadSource(text.utf8, Encoding::kGuess, "", findings).lines, false),
            member);
  EXPECT_TRUE(findings.empty());
}

TEST(MemberText, ScreenPaddingIsDroppedAndComesBack) {
  // The second line brings two blanks of its own, 78 + 2 = 80, which cannot be told from padding.
  // They are dropped like the 79 after the first character, and nothing is lost, since packing
  // adds the same number again.
  const std::string member = pack::texts::MemberBytes({"\xC9", std::string(78, 'x') + "  "}, true);
  const pack::texts::AuthorText text = pack::texts::AuthorForm(member, true);
  EXPECT_EQ(text.utf8, "\xE2\x95\x94\n" + std::string(78, 'x') + "\n");
  EXPECT_EQ(text.differing_line, 0) << text.why;
}

// A screen is written as the rows it shows: lines that run together joined into their row, a
// line that runs on split at the row's end, the lines the program does not show kept after the
// 24 it shows, and text that reaches the last row joined to the row before it.
TEST(MemberText, AScreenIsWrittenAsTheRowsItShows) {
  // The two 40-character lines fill row 1 exactly, 40 + 40 = 80, so "c" starts row 2: on a screen
  // a line end before column 80 does not start a new row.
  const std::string a40(40, 'a');
  const std::string b40(40, 'b');
  const pack::texts::AuthorText run_together =
      pack::texts::AuthorForm(testing_support::CrLf({a40, b40, "c"}), true);
  EXPECT_EQ(run_together.utf8, a40 + b40 + "\nc\n");

  // Of the 85 characters, 80 fill row 1 and 5 go on to row 2, where "y" follows them directly.
  const pack::texts::AuthorText runs_on =
      pack::texts::AuthorForm(testing_support::CrLf({std::string(85, 'x'), "y"}), true);
  EXPECT_EQ(runs_on.utf8, std::string(80, 'x') + "\nxxxxxy\n");

  std::vector<std::string> lines(26, std::string(80, '='));
  // Index 24 is the 25th line, the first one past the 24 rows shown.
  lines[24] = "not shown";
  const pack::texts::AuthorText hidden =
      pack::texts::AuthorForm(testing_support::CrLf(lines), true);
  std::string expected;
  for (int i = 0; i < 24; ++i) expected += std::string(80, '=') + "\n";
  EXPECT_EQ(hidden.utf8, expected + "not shown\n" + std::string(80, '=') + "\n");

  std::vector<std::string> last_row(23, std::string(80, ' '));
  // This line has 80 + 15 = 95 characters, so its tail spills into the row below the 24th. Kept as
  // one line of the text, it is written back uncut, and the 23 empty lines are padded to 80 blanks
  // again; that is why no line differs.
  last_row.push_back(std::string(80, 'r') + "on the last row");
  const pack::texts::AuthorText bottom =
      pack::texts::AuthorForm(testing_support::CrLf(last_row), true);
  EXPECT_EQ(bottom.utf8, std::string(23, '\n') + std::string(80, 'r') + "on the last row\n");
  EXPECT_EQ(bottom.differing_line, 0) << bottom.why;
}

// Line numbers count from 1, which leaves 0, with no reason given, to mean that the member comes
// back byte for byte.
struct DifferCase {
  const char* name;
  std::string member;
  bool screen = false;
  int line = 0;
  std::string why;
};

class DifferTest : public ::testing::TestWithParam<DifferCase> {};

TEST_P(DifferTest, SaysWhichLineWouldComeBackOtherwiseAndWhy) {
  const DifferCase& c = GetParam();
  const pack::texts::AuthorText text = pack::texts::AuthorForm(c.member, c.screen);
  EXPECT_EQ(text.differing_line, c.line);
  EXPECT_EQ(text.why, c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Members, DifferTest,
    ::testing::Values(
        // Written as its glyph, a lone LF comes back.
        DifferCase{.name = "LoneLineFeed", .member = "one\r\ntw\no\r\n", .line = 0, .why = ""},
        DifferCase{.name = "CrAlone",
                   .member = "one\rtwo\r\n",
                   .line = 1,
                   .why = "its line end is not CR LF"},
        DifferCase{.name = "NoLastLineEnd",
                   .member = "one\r\ntwo",
                   .line = 2,
                   .why = "its line end is not CR LF"},
        DifferCase{.name = "TextAfterTheEnd",
                   .member = "one\r\n\x1Amore",
                   .line = 2,
                   .why = "the member goes on after a character 26, which ends the text"},
        DifferCase{.name = "ShortScreenLine",
                   .member = "one\r\n",
                   .screen = true,
                   .line = 1,
                   .why = "a screen line of 3 characters, which packing pads to 80"},
        DifferCase{.name = "CharacterZero",
                   .member = std::string("a\r\nb\0c\r\n", 7),
                   .line = 2,
                   .why = "it holds character 0, which shows as a blank and is written as one"},
        DifferCase{
            .name = "ScreenLinesRunTogether",
            .member = testing_support::CrLf({std::string(80, 'a'), std::string(40, 'b'),
                                             std::string(40, 'c'), "d"}),
            .screen = true,
            .line = 2,
            .why = "lines 2 and 3 share row 2 of the screen; the text holds the screen's rows, one "
                   "a line, which show the same"},
        DifferCase{
            .name = "ScreenLineRunsOn",
            .member = testing_support::CrLf({std::string(90, 'a'), std::string(70, 'b')}),
            .screen = true,
            .line = 1,
            .why = "line 1 runs on past the end of row 1; the text holds the screen's rows, one a "
                   "line, which show the same"},
        DifferCase{
            .name = "ScreenLineWithABackspace",
            .member = "abc\bd\r\n",
            .screen = true,
            .line = 1,
            .why = "line 1 holds codes the screen takes as cursor moves (a lone LF, a backspace or "
                   "a bell); the text holds the screen's rows, one a line, which show the same"}),
    testing_support::CaseName());

}  // namespace

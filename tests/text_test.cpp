// Plain texts parted into words and counts put in digit groups.
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A tab is not a blank here: it stays inside its word, so "a\tb c" gives two words and not three.
// Empty text and text of blanks alone give an empty list, not a list with an empty word in it.
TEST(Words, ARunOfBlanksPartsTwoWordsAndBlanksAtTheEndsMakeNone) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> words;
  };
  for (const Case& c : {
           Case{"", {}},
           Case{"   ", {}},
           Case{"e", {"e"}},
           Case{" e CATALOG.VRX MainMenu.Dat", {"e", "CATALOG.VRX", "MainMenu.Dat"}},
           Case{"  e   CATALOG.VRX  ", {"e", "CATALOG.VRX"}},
           Case{"1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF",
                {"1:", "FLOCK", "ADVISORY", "WRITE", "1234", "fd:01:5678", "0", "EOF"}},
           Case{"a\tb c", {"a\tb", "c"}},
       }) {
    EXPECT_EQ(platform::Words(c.text), c.words) << '"' << c.text << '"';
  }
}

// The counts 999 and 1000 stand on both sides of the first comma, zeros inside a group must be
// kept, as in 150,000, and the last case is the largest 32-bit count.
TEST(Thousands, PutsACommaBeforeEachGroupOfThreeDigits) {
  struct Case {
    std::size_t count;
    std::string_view text;
  };
  for (const Case& c :
       {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1340, "1,340"},
        Case{150000, "150,000"}, Case{1234567, "1,234,567"}, Case{4294967295u, "4,294,967,295"}}) {
    EXPECT_EQ(platform::Thousands(c.count), c.text);
  }
}

}  // namespace

// The notice of a window too small for the screen: what it says, and that it fits the window.
#include "platform/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SizeNotice, TheUsualWindowGetsTheWholeNoticeOneSentenceALine) {
  EXPECT_EQ(platform::SizeNoticeLines(80, 24),
            (std::vector<std::string>{
                "This window is 80 x 24; the catalogue needs at least 80 x 25.",
                "Make it larger: drag a corner, maximise the window or choose a smaller font.",
                "Keys typed meanwhile are ignored. Press Ctrl+C to leave.",
            }));
}

// Every line stops short of the window's last column, so nothing wraps or scrolls, and there are
// no more lines than rows; the size needed, the size now and the way out are always there where
// they can be.
TEST(SizeNotice, FitsEveryWindow) {
  for (int columns = 2; columns <= 100; ++columns) {
    for (int rows = 1; rows <= 30; ++rows) {
      const std::vector<std::string> lines = platform::SizeNoticeLines(columns, rows);
      ASSERT_LE(lines.size(), static_cast<std::size_t>(rows)) << columns << " x " << rows;
      for (const std::string& line : lines) {
        ASSERT_LT(line.size(), static_cast<std::size_t>(columns)) << columns << " x " << rows;
      }
      const std::string text = Joined(lines);
      if (columns >= 40 && rows >= 3) {
        EXPECT_NE(text.find("80 x 25"), std::string::npos) << columns << " x " << rows;
        EXPECT_NE(text.find(std::to_string(columns) + " x " + std::to_string(rows)),
                  std::string::npos)
            << columns << " x " << rows;
        EXPECT_NE(text.find("Ctrl+C"), std::string::npos) << columns << " x " << rows;
      }
    }
  }
}

TEST(SizeNotice, ANarrowWindowGetsTheWordsWrapped) {
  EXPECT_EQ(platform::SizeNoticeLines(40, 20), (std::vector<std::string>{
                                                   "This window is 40 x 20; the catalogue",
                                                   "needs at least 80 x 25.",
                                                   "Make it larger: drag a corner, maximise",
                                                   "the window or choose a smaller font.",
                                                   "Keys typed meanwhile are ignored. Press",
                                                   "Ctrl+C to leave.",
                                               }));
}

}  // namespace

// The prompt for the text to find.
#include "search/search_prompt.h"

#include <string_view>

#include "platform/textui/console.h"
#include "platform/textui/kit.h"

namespace search {

namespace {

// The window, black on cyan like the listings, with the field white on blue.
constexpr int kLeft = 13, kTop = 10, kRight = 68, kBottom = 14;
// The field covers columns 15 to 54. With all 40 characters typed the cursor stands in column 55,
// still inside the window, whose right edge is column 68.
constexpr int kFieldColumn = kLeft + 2;
constexpr int kFieldRow = kTop + 2;
constexpr std::string_view kQuestion = " Find in every listing of the catalogue:";
constexpr std::string_view kKeys = " Enter finds it, Esc goes back.";

// Padding to the full field width lets each redraw blank out a character that Backspace removed.
void DrawField(const std::string& text) {
  platform::WriteAt(kFieldColumn, kFieldRow, 15, 1,
                    platform::LeftJustify(text, kSearchTextLength, ' '));
  platform::SetCursor(kFieldColumn + static_cast<int>(text.size()), kFieldRow);
}

bool HasAVisibleCharacter(const std::string& text) {
  return text.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

std::optional<std::string> AskSearchText() {
  platform::OpenWindow(kLeft, kTop, kRight, kBottom, 0, 3, 1);
  platform::WriteAt(kLeft + 1, kTop + 1, 0, 3, kQuestion);
  platform::WriteAt(kLeft + 1, kTop + 3, 0, 3, kKeys);
  // DrawField gives SetCursor screen coordinates, so the console window becomes the whole screen
  // before the first draw.
  platform::SetWindow(1, 1, 80, platform::ScreenRows());
  platform::ShowCursor();
  std::string text;
  std::optional<std::string> answer;
  for (;;) {
    DrawField(text);
    const std::uint8_t key = platform::ReadKey();
    if (key == platform::kCharEsc) break;
    if (key == platform::kCharEnter) {
      // Enter on an empty or all-blank text waits for another key and keeps the blanks typed so
      // far.
      if (!HasAVisibleCharacter(text)) continue;
      answer = text;
      break;
    }
    if (key == 0) {
      // An extended key (its scan code follows) does nothing here.
      if (platform::KeyWaiting()) platform::ReadKey();
    } else if (key == platform::kCharBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (key >= platform::kCharSpace && text.size() < kSearchTextLength) {
      text.push_back(static_cast<char>(key));
    }
  }
  platform::CloseWindow();
  return answer;
}

}  // namespace search

// The notices of a search.
#include "search/search_notices.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/base/key_codes.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "search/search_texts.h"

namespace search {

namespace {

constexpr std::string_view kSearching = " Searching...";

// The nothing-found notice: a red frame around a blue panel, like the notice without an order.
constexpr int kNoticeLeft = 12, kNoticeTop = 8, kNoticeRight = 69, kNoticeBottom = 15;
constexpr std::size_t kNoticeWidth = kNoticeRight - kNoticeLeft - 1;

}  // namespace

SearchingNotice::SearchingNotice() : start_(std::chrono::steady_clock::now()) {}

SearchingNotice::~SearchingNotice() {
  if (shown_) platform::CloseWindow();
}

void SearchingNotice::Update() {
  Update(std::chrono::steady_clock::now() - start_);
}

void SearchingNotice::Update(std::chrono::steady_clock::duration elapsed) {
  if (shown_ || elapsed <= kSearchingNoticeDelay) return;
  shown_ = true;
  platform::OpenWindow(28, 11, 53, 13, 0, 3, 1);
  platform::WriteAt(29, 12, 0, 3, kSearching);
  // A wait presents the screen: the line shows while the search goes on.
  platform::Delay(0);
}

void ShowNothingFound(const FoundLines& found) {
  const std::string unreadable = UnreadableText(found);
  const std::array<std::string, 6> rows = {
      "",
      " Nothing in the catalogue matches",
      " \"" + found.text + "\"",
      unreadable.empty() ? "" : " (" + unreadable + ")",
      "",
      "                Press any key to go back.",
  };
  platform::OpenWindow(kNoticeLeft, kNoticeTop, kNoticeRight, kNoticeBottom, 15, 4, 1);
  int row = kNoticeTop + 1;
  for (const std::string& text : rows) {
    platform::WriteAt(kNoticeLeft + 1, row++, 15, 1,
                      platform::LeftJustify(text, kNoticeWidth, ' '));
  }
  // An extended key arrives as 0 and its scan code: both are read.
  if (platform::ReadKey() == 0 && platform::KeyWaiting()) platform::ReadKey();
  platform::CloseWindow();
}

}  // namespace search

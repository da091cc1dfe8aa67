// The notices of a search, in the kit's style: a "Searching..." line while a search runs longer
// than 150 ms, and the notice that nothing was found.
#pragma once

#include <chrono>

#include "search/catalogue_search.h"

namespace search {

inline constexpr std::chrono::milliseconds kSearchingNoticeDelay{150};

// Shows the "Searching..." line once a search has run longer than kSearchingNoticeDelay; the line
// goes with the object.
class SearchingNotice {
 public:
  SearchingNotice();
  SearchingNotice(const SearchingNotice&) = delete;
  SearchingNotice& operator=(const SearchingNotice&) = delete;
  ~SearchingNotice();

  // Shows the line, and the screen at once, when the search has run long enough.
  void Update();
  void Update(std::chrono::steady_clock::duration elapsed);
  bool Shown() const { return shown_; }

 private:
  std::chrono::steady_clock::time_point start_;
  bool shown_ = false;
};

// The text was found nowhere: a notice shows it (and what could not be read) until any key.
void ShowNothingFound(const FoundLines& found);

}  // namespace search

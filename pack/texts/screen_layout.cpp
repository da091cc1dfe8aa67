// Screen files laid out by the console's rules.
#include "pack/texts/screen_layout.h"

#include <algorithm>

#include "catalogue/format.h"
#include "platform/base/text.h"

namespace pack::texts {
namespace {

constexpr int kColumns = static_cast<int>(ScreenLayout::kColumns);
constexpr char kBackspace = 8;
constexpr char kBell = 7;

// Every row written to so far, from the first; the screen shows the last 25 of them.
struct Rows {
  std::vector<std::string> text;
  std::vector<std::array<ScreenLayout::Owner, kColumns>> owners;

  void Put(ScreenLayout::Place place, char code, ScreenLayout::Owner owner) {
    while (text.size() < static_cast<std::size_t>(place.row)) {
      text.emplace_back(kColumns, ' ');
      owners.emplace_back();
    }
    text[place.row - 1][place.column - 1] = code;
    owners[place.row - 1][place.column - 1] = owner;
  }
};

}  // namespace

ScreenLayout LayOutScreen(const std::vector<std::string_view>& lines) {
  ScreenLayout layout;
  Rows rows;
  ScreenLayout::Place cursor;
  const std::size_t shown = std::min(lines.size(), catalogue::kScreenFileLines);
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string_view line = platform::Head(lines[i], catalogue::kLineCapacity);
    ScreenLayout::ShownLine placed{cursor, {}, line.size()};
    for (std::size_t k = 0; k < line.size(); ++k) {
      switch (line[k]) {
        case '\r':
          cursor.column = 1;
          break;
        case '\n':
          ++cursor.row;
          break;
        case kBackspace:
          cursor.column = std::max(1, cursor.column - 1);
          break;
        case kBell:
          break;
        default:
          rows.Put(cursor, line[k], {static_cast<int>(i), static_cast<int>(k) + 1});
          if (cursor.column < kColumns) {
            ++cursor.column;
          } else {
            cursor.column = 1;
            ++cursor.row;
          }
      }
    }
    placed.end = cursor;
    layout.lines.push_back(placed);
  }
  // The cursor only moves down: the screen scrolled once for each row it went below the last.
  layout.scrolled = std::max(0, cursor.row - ScreenLayout::kRows);
  for (int row = 0; row < ScreenLayout::kRows; ++row) {
    const auto written = static_cast<std::size_t>(layout.scrolled + row);
    layout.rows[row] = written < rows.text.size() ? rows.text[written] : std::string(kColumns, ' ');
    if (written < rows.owners.size()) layout.owners[row] = rows.owners[written];
  }
  return layout;
}

}  // namespace pack::texts

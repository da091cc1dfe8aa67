// The pick list.
#include "browser/pick_list.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "browser/listing_row.h"
#include "platform/textui/kit.h"

namespace browser {

PickListSettingsRecord PickListSettings;
std::int16_t PickedIndex = 0;
platform::KeyCode PickLastKey = 0;
std::array<std::uint8_t, kMaxPickItems + 1> PickToggles{};

namespace {

constexpr std::size_t kItemTextCapacity = 80;
constexpr int kDefaultRows = 10;
constexpr int kDefaultTopRow = 7;
constexpr int kCentreWidth = 80;
constexpr std::uint8_t kScrollUpMark = 24;
constexpr std::uint8_t kScrollDownMark = 25;

void IgnoreKey(platform::KeyCode&, std::int16_t) {}
void IgnoreWait(std::int16_t) {}

// The state of one call. Positions and counts are plain ints, so that a box reaching past the
// screen gives places off the screen (which the kit's writes drop) rather than wrapped bytes.
struct PickState {
  const std::uint8_t* items = nullptr;
  int slot_size = 1;
  int count = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
  int text_width = 1;  // W
  int rows = 0;
  int first = 1;
  int current = 1;
  bool scrolling = false;
  std::array<bool, kMaxPickItems + 1> marks{};
  platform::KeyCode key = 0;
  bool done = false;
};

// Item `i` (1..count) as a text of at most 80 characters. A length byte larger than the slot's
// capacity is taken as the capacity, so nothing outside the caller's slot is read.
std::string_view ItemText(const PickState& list, int i) {
  const std::uint8_t* slot = list.items + static_cast<std::size_t>(list.slot_size) * (i - 1);
  const std::size_t capacity = static_cast<std::size_t>(list.slot_size - 1);
  const std::size_t length =
      std::min({static_cast<std::size_t>(slot[0]), capacity, kItemTextCapacity});
  return {reinterpret_cast<const char*>(slot + 1), length};
}

bool OnView(const PickState& list, int i) {
  return list.rows > 0 && i >= list.first && i <= list.first + list.rows - 1;
}

void LayOutBox(PickState& list) {
  const PickListSettingsRecord& settings = PickListSettings;
  if (settings.TextWidth != 0) {
    list.text_width = settings.TextWidth;
  } else {
    std::size_t longest = 0;
    for (int i = 1; i <= list.count; ++i) longest = std::max(longest, ItemText(list, i).size());
    list.text_width = TextWidthFor(static_cast<int>(longest));
  }
  // The places of a box whose left frame is in column 0: each an offset from the left frame.
  const RowPlaces offsets{0, list.text_width};

  list.rows = settings.VisibleRows != 0 ? settings.VisibleRows : kDefaultRows;
  if (list.rows > list.count) list.rows = list.count;

  if (settings.Column == 0) {
    // Rounded down also when the box is wider than the screen, so it is clipped on both sides.
    const int spare = kCentreWidth - offsets.BoxWidth();
    list.left = spare >= 0 ? spare / 2 : -((1 - spare) / 2);
  } else if (settings.ColumnIsLeft) {
    list.left = settings.Column;
  } else {
    list.left = settings.Column - offsets.RightFrame();
  }
  list.right = list.left + offsets.RightFrame();

  list.top = settings.TopRow != 0 ? settings.TopRow : kDefaultTopRow;
  const int screen_rows = platform::ScreenRows();
  if (list.top + list.rows + 1 > screen_rows) {
    list.bottom = screen_rows;
    list.rows = screen_rows - list.top - 1;  // 0 or less: the box has no item row
  } else {
    list.bottom = list.top + list.rows + 1;
  }
  list.scrolling = list.rows < list.count;
}

// Writes item `i` on its row, highlighted or normal; an item that is not on view is not drawn.
void DrawItem(const PickState& list, int i, bool highlighted) {
  if (!OnView(list, i)) return;
  const PickListSettingsRecord& settings = PickListSettings;
  const int row = list.top + 1 + i - list.first;
  const std::string_view text = ItemText(list, i);
  const char mark = list.marks[i] ? static_cast<char>(settings.ToggleMark) : ' ';
  const int foreground = highlighted ? settings.HighlightFg : settings.NormalFg;
  const int background = highlighted ? settings.HighlightBg : settings.BodyBg;
  const std::uint8_t attr = platform::MakeAttr(foreground, background);
  // Pointer, mark and a blank; the text cut or filled with blanks to the text width; pointer.
  const RowPlaces places{list.left, list.text_width};
  const std::string_view shown = text.substr(0, static_cast<std::size_t>(list.text_width));
  std::string lead(static_cast<std::size_t>(places.Text() - places.LeftPointer()), ' ');
  lead[0] = highlighted ? static_cast<char>(settings.LeftPointer) : ' ';
  lead[static_cast<std::size_t>(places.Mark() - places.LeftPointer())] = mark;
  platform::FastWrite(places.LeftPointer(), row, attr, lead);
  platform::FastWrite(places.Text(), row, attr, shown);
  const int fill_from = places.Text() + static_cast<int>(shown.size());
  if (fill_from <= places.TextEnd()) {
    platform::FillRect(fill_from, row, places.TextEnd(), row, foreground, background);
  }
  const char right = highlighted ? static_cast<char>(settings.RightPointer) : ' ';
  platform::FastWrite(places.RightPointer(), row, attr, std::string_view(&right, 1));
  if (highlighted) return;
  // The capital letter is picked out only where it is shown: a letter beyond a fixed text width
  // that cuts the item would land on the pointer column or the frame.
  const std::size_t position = platform::FirstCapitalPos(text);
  if (position != 0 && position <= static_cast<std::size_t>(list.text_width)) {
    platform::FastWrite(places.Text() + static_cast<int>(position) - 1, row,
                        platform::MakeAttr(settings.CapitalFg, settings.BodyBg),
                        text.substr(position - 1, 1));
  }
}

void DrawScrollMarks(const PickState& list) {
  if (!list.scrolling || list.rows <= 0) return;
  const PickListSettingsRecord& settings = PickListSettings;
  const std::uint8_t attr = platform::MakeAttr(settings.FrameFg, settings.FrameBg);
  if (list.first > 1) {
    platform::FastWrite(list.right, list.top + 1, attr,
                        std::string_view(reinterpret_cast<const char*>(&kScrollUpMark), 1));
  } else {
    platform::VerticalLine(list.right, list.top + 1, list.top + 1, settings.FrameFg,
                           settings.FrameBg, settings.FrameStyle);
  }
  if (list.first + list.rows - 1 < list.count) {
    platform::FastWrite(list.right, list.bottom - 1, attr,
                        std::string_view(reinterpret_cast<const char*>(&kScrollDownMark), 1));
  } else {
    platform::VerticalLine(list.right, list.bottom - 1, list.bottom - 1, settings.FrameFg,
                           settings.FrameBg, settings.FrameStyle);
  }
}

void DrawPage(const PickState& list) {
  if (list.rows <= 0) return;
  for (int i = list.first; i <= list.first + list.rows - 1; ++i) DrawItem(list, i, false);
  DrawItem(list, list.current, true);
  DrawScrollMarks(list);
}

void DrawFrame(const PickState& list) {
  const PickListSettingsRecord& settings = PickListSettings;
  platform::DrawBox(list.left, list.top, list.right, list.bottom, settings.FrameFg,
                    settings.FrameBg, settings.FrameStyle);
  platform::FillRect(list.left + 1, list.top + 1, list.right - 1, list.bottom - 1,
                     settings.NormalFg, settings.BodyBg);
}

// Moves the current item to `i`, both on view, redrawing the two rows.
void MoveWithinPage(PickState& list, int i) {
  DrawItem(list, list.current, false);
  list.current = i;
  DrawItem(list, list.current, true);
}

void MoveUp(PickState& list, bool wrap) {
  DrawItem(list, list.current, false);
  if (list.current > 1) {
    --list.current;
  } else if (!list.scrolling && wrap) {
    list.current = list.count;
  }
  if (list.current < list.first) {
    --list.first;
    DrawPage(list);
  } else {
    DrawItem(list, list.current, true);
  }
}

void MoveDown(PickState& list, bool wrap) {
  DrawItem(list, list.current, false);
  if (list.current < list.count) {
    ++list.current;
  } else if (!list.scrolling && wrap) {
    list.current = 1;
  }
  if (list.current > list.first + list.rows - 1) {
    ++list.first;
    DrawPage(list);
  } else {
    DrawItem(list, list.current, true);
  }
}

void PageUp(PickState& list) {
  if (list.scrolling) {
    if (list.current > list.rows) {
      list.current -= list.rows;
      list.first = list.first > list.rows ? list.first - list.rows : 1;
    } else {
      list.current = 1;
      list.first = 1;
    }
    DrawPage(list);
  } else if (list.current > 1) {
    MoveWithinPage(list, 1);
  }
}

void PageDown(PickState& list) {
  if (list.scrolling) {
    if (list.current + list.rows <= list.count) {
      list.current += list.rows;
      list.first = list.first + 2 * list.rows - 1 > list.count ? list.count - list.rows + 1
                                                               : list.first + list.rows;
    } else {
      list.current = list.count;
      list.first = list.count - list.rows + 1;
    }
    DrawPage(list);
  } else if (list.current < list.count) {
    MoveWithinPage(list, list.count);
  }
}

void FindByLetter(PickState& list, char letter) {
  int i = list.current;
  do {
    i = i < list.count ? i + 1 : 1;
    if (i == list.current) return;
  } while (platform::FirstCapital(ItemText(list, i)) != letter);
  if (OnView(list, i)) {
    MoveWithinPage(list, i);
    return;
  }
  list.current = i;
  list.first = i + list.rows - 1 > list.count ? list.count - list.rows + 1 : i;
  DrawPage(list);
}

// With ClickPicksItem: the item under the left button becomes current; a button beside the items
// (on the frame, outside the box, at no known place) becomes no key.
void TakeClick(PickState& list) {
  const platform::ScreenPlace place = platform::MousePlace();
  const int i = list.first + place.row - (list.top + 1);
  const bool on_item = place.column > list.left && place.column < list.right &&
                       place.row > list.top && OnView(list, i);
  if (!on_item) {
    list.key = 0;
  } else if (i != list.current) {
    MoveWithinPage(list, i);
  }
}

void FlipMark(PickState& list) {
  list.marks[list.current] = !list.marks[list.current];
  DrawItem(list, list.current, true);
}

// The key table, for a key that neither ends the list nor toggles.
void ActOnKey(PickState& list, platform::KeyCode key) {
  const PickListSettingsRecord& settings = PickListSettings;
  if (key >= 'a' && key <= 'z') key = static_cast<platform::KeyCode>(key - 'a' + 'A');
  if (key == platform::kKeyEsc || key == platform::kMouseRightButton) {
    if (settings.AllowEscape) list.done = true;
    return;
  }
  // With no item row there is nothing to move over: only ending keys and marks act.
  if (list.rows <= 0) return;
  switch (key) {
    case platform::kKeyUp:
      MoveUp(list, true);
      break;
    case platform::kMouseUp:
      MoveUp(list, false);
      break;
    case platform::kKeyDown:
      MoveDown(list, true);
      break;
    case platform::kMouseDown:
      MoveDown(list, false);
      break;
    case platform::kKeyHome:
      if (list.current != 1) {
        list.current = 1;
        list.first = 1;
        DrawPage(list);
      }
      break;
    case platform::kKeyEnd:
      if (list.current != list.count) {
        list.current = list.count;
        list.first = list.count - list.rows + 1;
        DrawPage(list);
      }
      break;
    case platform::kKeyPgUp:
      PageUp(list);
      break;
    case platform::kKeyPgDn:
      PageDown(list);
      break;
    default:
      if (key >= 'A' && key <= 'Z') FindByLetter(list, static_cast<char>(key));
      // Enter, the left button and Space act only through SelectKeys and ToggleKeys; every
      // other code (the mouse moving sideways, F1, F3, ...) has no binding here.
      break;
  }
}

}  // namespace

void PickListDefaults() {
  const bool mono = platform::DisplayIsMonochrome();
  PickListSettingsRecord& settings = PickListSettings;
  settings.Column = 0;
  settings.TopRow = 0;
  settings.ColumnIsLeft = true;
  settings.VisibleRows = 0;
  settings.TextWidth = 0;
  settings.AllowEscape = true;
  settings.FrameStyle = kDefaultFrameStyle;
  settings.FrameFg = mono ? 15 : 14;
  settings.FrameBg = mono ? 0 : 1;
  settings.CapitalFg = mono ? 7 : 0;
  settings.BodyBg = mono ? 0 : 1;
  settings.NormalFg = 7;
  settings.HighlightFg = 15;
  settings.HighlightBg = mono ? 0 : 4;
  settings.LeftPointer = 16;
  settings.RightPointer = 17;
  settings.ToggleMark = 251;
  settings.AllowToggle = true;
  settings.SelectKeys.reset();
  settings.SelectKeys.set(platform::kKeyEnter);
  settings.SelectKeys.set(platform::kKeyEsc);
  settings.SelectKeys.set(platform::kMouseLeftButton);
  settings.ToggleKeys.reset();
  settings.ToggleKeys.set(platform::kKeyEsc);
  settings.ToggleKeys.set(' ');
  settings.ClickPicksItem = false;
  settings.PickKeyHook = IgnoreKey;
  settings.PickWaitHook = IgnoreWait;
}

void PickList(const std::uint8_t* items, std::uint8_t width, std::int16_t count,
              std::int16_t start) {
  PickState list;
  list.items = items;
  list.slot_size = width + 1;
  // Callers pass 1 to 2000 items; anything else is kept inside the mark table, and an empty list
  // returns at once without drawing or reading a key.
  list.count = std::clamp<int>(count, 0, kMaxPickItems);
  if (list.count == 0) {
    PickLastKey = 0;
    PickToggles.fill(0);
    PickedIndex = 0;
    return;
  }
  list.first = 1;
  list.current = 1;
  LayOutBox(list);
  if (list.rows > 0 && start > 1) {
    list.current = std::min<int>(start, list.count);
    list.first =
        list.current + list.rows - 1 > list.count ? list.count - list.rows + 1 : list.current;
  }
  DrawFrame(list);
  DrawPage(list);

  const PickListSettingsRecord& settings = PickListSettings;
  while (!list.done) {
    if (settings.PickWaitHook != nullptr) {
      settings.PickWaitHook(static_cast<std::int16_t>(list.current));
    }
    list.key = platform::GetKey();
    if (settings.PickKeyHook != nullptr) {
      settings.PickKeyHook(list.key, static_cast<std::int16_t>(list.current));
    }
    if (settings.ClickPicksItem && list.key == platform::kMouseLeftButton) TakeClick(list);
    if (settings.SelectKeys.test(list.key)) {
      list.done = true;
    } else if (list.key == 0) {
      // A key the hook cancelled.
    } else if (settings.ToggleKeys.test(list.key) && settings.AllowToggle) {
      FlipMark(list);
    } else {
      ActOnKey(list, list.key);
    }
  }

  PickLastKey = list.key;
  for (int i = 0; i <= kMaxPickItems; ++i) PickToggles[i] = list.marks[i] ? 1 : 0;
  PickedIndex = static_cast<std::int16_t>(list.current);
}

}  // namespace browser

// The virtual screen as terminal output, diffed against a model of what the terminal shows.
#include "platform/term/screen_renderer.h"

#include <term.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/base/cp437.h"

namespace platform {
namespace {

// The ANSI colour number of each PC colour 0-7: blue and red, cyan and brown swap places.
constexpr std::array<std::int16_t, 8> kAnsiColours = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::uint8_t kNormalAttr = 0x07;
constexpr Cell kBlankCell{' ', kNormalAttr};

// Nearly every terminal's parameterised strings only print their parameters in decimal, counted
// from 1 after %i. Those are expanded here, as the terminfo library would; the library's own
// expansion, which the others need, is many times slower.
std::optional<std::string> ExpandDecimal(std::string_view capability, int first, int second) {
  std::string out;
  int increment = 0;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability[i] != '%') {
      out.push_back(capability[i]);
      continue;
    }
    const std::string_view token = capability.substr(i);
    if (token.starts_with("%%")) {
      out.push_back('%');
      i += 1;
    } else if (token.starts_with("%i")) {
      increment = 1;
      i += 1;
    } else if (token.starts_with("%p1%d")) {
      out += std::to_string(first + increment);
      i += 4;
    } else if (token.starts_with("%p2%d")) {
      out += std::to_string(second + increment);
      i += 4;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// Single steps are repeated up to this many times; beyond, the counted move is always shorter.
constexpr int kRepeatedSteps = 8;
// A ShortText size that stands for an expansion too long to keep.
constexpr std::uint8_t kLongText = 255;

// About what a row costs that is erased rather than written: a move and an erase to its end.
constexpr int kBlankRowCost = 10;
// About the bytes of a cursor move, and the shortest gap between changed cells that needs one.
constexpr int kMoveCost = 5;
constexpr int kRunGap = 4;

const std::string kNothing;
constexpr std::size_t kImpossible = static_cast<std::size_t>(-1);

static_assert(sizeof(Cell) == 2, "a cell is its two bytes");

// Rows with the very same cells (most rows of most updates).
bool RowsEqual(const Cell* a, const Cell* b) {
  return std::memcmp(a, b, kScreenColumns * sizeof(Cell)) == 0;
}

}  // namespace

std::string WithoutPadding(std::string text) {
  std::size_t at = 0;
  while ((at = text.find("$<", at)) != std::string::npos) {
    const std::size_t end = text.find('>', at + 2);
    if (end == std::string::npos) break;
    const bool padding =
        end > at + 2 && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                    text.begin() + static_cast<std::ptrdiff_t>(end), [](char c) {
                                      return (c >= '0' && c <= '9') || c == '.' || c == '*' ||
                                             c == '/';
                                    });
    if (padding) {
      text.erase(at, end - at + 1);
    } else {
      at += 2;
    }
  }
  return text;
}

GlyphTable MakeGlyphTable(bool utf8, bool (*shows)(char32_t)) {
  GlyphTable table{};
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t glyph = GlyphOf(byte);
    const bool printable_ascii = code >= 32 && code <= 126;
    std::string text;
    if (printable_ascii || (utf8 && (shows == nullptr || shows(glyph)))) {
      AppendUtf8(text, glyph);
    } else {
      text.push_back(AsciiStandIn(byte));
    }
    Glyph& entry = table[code];
    entry.size = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), entry.bytes.begin());
  }
  return table;
}

ScreenRenderer::ScreenRenderer(const TerminalCapabilities& capabilities, const GlyphTable& glyphs)
    : caps_(capabilities), glyphs_(glyphs) {
  counted_caps_ = {&caps_.cuf, &caps_.cub, &caps_.cud, &caps_.cuu,
                   &caps_.hpa, &caps_.vpa, &caps_.ech};
  for (std::string* text : {&caps_.cr,    &caps_.cub1,  &caps_.cuf1,  &caps_.cuu1, &caps_.cud1,
                            &caps_.clear, &caps_.el,    &caps_.ind,   &caps_.ri,   &caps_.sgr0,
                            &caps_.op,    &caps_.bold,  &caps_.blink, &caps_.rev,  &caps_.smul,
                            &caps_.civis, &caps_.cnorm, &caps_.cvvis, &caps_.rmam, &caps_.smam}) {
    *text = WithoutPadding(*text);
  }
  // Without a reset, attributes once on could never be switched off: none are used.
  if (caps_.sgr0.empty()) caps_.bold = caps_.blink = caps_.rev = caps_.smul = "";
  const bool ansi = !caps_.setaf.empty() && !caps_.setab.empty();
  const bool pc_order = !caps_.setf.empty() && !caps_.setb.empty();
  if (!caps_.sgr0.empty() && (ansi || pc_order)) {
    if (caps_.colours >= 16) {
      palette_ = Palette::kSixteen;
    } else if (caps_.colours >= 8) {
      palette_ = Palette::kEight;
    }
  }
  pc_colours_ = !ansi;
  // The bottom right cell: with automatic margins off nothing wraps; with the late wrap the
  // cursor waits at the margin, and the next move is absolute. Otherwise that cell is left out.
  margins_off_ = caps_.auto_margins && !caps_.rmam.empty() && !caps_.smam.empty();
  corner_writable_ = !caps_.auto_margins || margins_off_ || caps_.late_wrap;

  for (int attr = 0; attr < 256; ++attr) {
    looks_[attr] = LookOf(static_cast<std::uint8_t>(attr));
    look_keys_[attr] = LookKey(looks_[attr]);
    blank_keys_[attr] = BlankKey(looks_[attr]);
  }
  // A glyph's bytes are never 0, so the bytes themselves tell glyphs apart.
  for (int code = 0; code < 256; ++code) {
    std::uint32_t key = 0;
    for (int i = 0; i < glyphs_[code].size; ++i) {
      key |= static_cast<std::uint32_t>(static_cast<unsigned char>(glyphs_[code].bytes[i]))
             << (8 * i);
    }
    glyph_keys_[code] = key;
  }
  blank_glyph_key_ = glyph_keys_[' '];

  // No move to the right costs less than this.
  shortest_move_ = CupSize(1, 1);
  const auto shorter = [this](std::size_t size) {
    if (size > 0) shortest_move_ = std::min(shortest_move_, size);
  };
  std::size_t step = caps_.cuf1.empty() ? kImpossible : caps_.cuf1.size();
  if (!caps_.cuf.empty()) step = std::min(step, CountedSize(kCuf, 1));
  shorter(step);
  if (!caps_.cr.empty() && step != kImpossible) shorter(caps_.cr.size() + step);
  if (!caps_.hpa.empty()) shorter(CountedSize(kHpa, 1));
}

std::int16_t ScreenRenderer::ColourNumber(int pc_colour) const {
  const int base = pc_colours_ ? (pc_colour & 7) : kAnsiColours[pc_colour & 7];
  return static_cast<std::int16_t>(base + ((pc_colour & 8) != 0 ? 8 : 0));
}

ScreenRenderer::Look ScreenRenderer::LookOf(std::uint8_t attr) const {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  Look look;
  look.blink = (attr & 0x80) != 0 && !caps_.blink.empty();
  switch (palette_) {
    case Palette::kSixteen:
      // Normal text is drawn in the terminal's own colours.
      if (attr != kNormalAttr) {
        look.foreground = ColourNumber(foreground);
        look.background = ColourNumber(background);
      }
      break;
    case Palette::kEight:
      // Bright foregrounds are the dark ones drawn bold; light grey on black is the terminal's
      // own colours.
      if (background * 8 + (foreground & 0x07) != kNormalAttr) {
        look.foreground = ColourNumber(foreground & 0x07);
        look.background = ColourNumber(background);
      }
      look.bold = (foreground & 0x08) != 0 && !caps_.bold.empty();
      break;
    case Palette::kMonochrome:
      // The monochrome adapter's attributes: reverse on any background, underline for blue (1 or
      // 9) on black, bold for the intense foregrounds.
      if (background != 0) {
        look.reverse = !caps_.rev.empty();
      } else if ((foreground & 0x07) == 1) {
        look.underline = !caps_.smul.empty();
      }
      look.bold = (foreground & 0x08) != 0 && !caps_.bold.empty();
      break;
  }
  return look;
}

std::uint32_t ScreenRenderer::LookKey(const Look& look) {
  return static_cast<std::uint32_t>(look.foreground + 1) |
         static_cast<std::uint32_t>(look.background + 1) << 9 |
         static_cast<std::uint32_t>(look.bold) << 18 |
         static_cast<std::uint32_t>(look.blink) << 19 |
         static_cast<std::uint32_t>(look.reverse) << 20 |
         static_cast<std::uint32_t>(look.underline) << 21;
}

// A blank shows only its background and underline, unless it is reversed.
std::uint32_t ScreenRenderer::BlankKey(const Look& look) {
  if (look.reverse) return 0x8000'0000u | LookKey(look);
  return static_cast<std::uint32_t>(look.background + 1) |
         static_cast<std::uint32_t>(look.underline) << 9;
}

// About the bytes to bring row `shown` to `wanted`: each cell that looks different, and a move
// for each run of them.
int ScreenRenderer::RowCost(const Cell* wanted, const Cell* shown) const {
  if (RowsEqual(wanted, shown)) return 0;
  int cost = 0;
  int gap = kRunGap;
  for (int column = 0; column < kScreenColumns; ++column) {
    if (Same(wanted[column], shown[column])) {
      ++gap;
      continue;
    }
    cost += 1 + (gap >= kRunGap ? kMoveCost : 0);
    gap = 0;
  }
  return cost;
}

std::string ScreenRenderer::Expand(const std::string& capability, int first, int second) const {
  if (capability.empty()) return {};
  if (std::optional<std::string> text = ExpandDecimal(capability, first, second)) {
    return WithoutPadding(std::move(*text));
  }
  const char* text = tiparm(capability.c_str(), first, second);
  return text != nullptr ? WithoutPadding(text) : std::string();
}

const std::string& ScreenRenderer::ColourCode(bool background, int colour) const {
  std::string& code = background ? background_codes_[colour] : foreground_codes_[colour];
  if (code.empty()) {
    const std::string& capability = background ? (pc_colours_ ? caps_.setb : caps_.setab)
                                               : (pc_colours_ ? caps_.setf : caps_.setaf);
    code = Expand(capability, colour);
  }
  return code;
}

// What `to` adds to `base`, whose attributes it keeps and whose colours it keeps or sets.
std::size_t ScreenRenderer::Additions(const Look& base, const Look& to, std::string* out) const {
  std::size_t size = 0;
  const auto add = [&size, out](const std::string& text) {
    size += text.size();
    if (out != nullptr) *out += text;
  };
  if (to.foreground != base.foreground) add(ColourCode(false, to.foreground));
  if (to.background != base.background) add(ColourCode(true, to.background));
  if (to.bold && !base.bold) add(caps_.bold);
  if (to.blink && !base.blink) add(caps_.blink);
  if (to.reverse && !base.reverse) add(caps_.rev);
  if (to.underline && !base.underline) add(caps_.smul);
  return size;
}

std::size_t ScreenRenderer::LookChange(const Look* from, const Look& to, std::string* out) const {
  if (from != nullptr && *from == to) return 0;
  const std::size_t through_reset = caps_.sgr0.size() + Additions(Look{}, to, nullptr);
  // Directly: only turning things on, and the default colours back through op.
  if (from != nullptr) {
    const bool attribute_off = (from->bold && !to.bold) || (from->blink && !to.blink) ||
                               (from->reverse && !to.reverse) || (from->underline && !to.underline);
    const bool colour_off = (to.foreground < 0 && from->foreground >= 0) ||
                            (to.background < 0 && from->background >= 0);
    if (!attribute_off && (!colour_off || !caps_.op.empty())) {
      Look base = *from;
      if (colour_off) base.foreground = base.background = -1;
      const std::string& prefix = colour_off ? caps_.op : kNothing;
      const std::size_t direct = prefix.size() + Additions(base, to, nullptr);
      if (direct < through_reset) {
        if (out != nullptr) {
          *out += prefix;
          Additions(base, to, out);
        }
        return direct;
      }
    }
  }
  if (out != nullptr) {
    *out += caps_.sgr0;
    Additions(Look{}, to, out);
  }
  return through_reset;
}

void ScreenRenderer::SetLook(const Look& look, std::string& out) {
  LookChange(look_known_ ? &look_ : nullptr, look, &out);
  look_ = look;
  look_key_ = LookKey(look);
  blank_look_key_ = BlankKey(look);
  look_known_ = true;
}

const ScreenRenderer::Look& ScreenRenderer::WritingLook(const Cell& cell,
                                                        const Look* current) const {
  if (current != nullptr && BlankIn(cell, BlankKey(*current))) {
    return *current;
  }
  return looks_[cell.attr];
}

// The expansion of `which` with `count`, kept in a small table once worked out. An expansion too
// long for the table (none is, in practice) is worked out at every use.
const ScreenRenderer::ShortText& ScreenRenderer::CountedText(Capability which, int count) const {
  ShortText& entry = counted_[which][count];
  if (entry.size == 0) {
    const std::string text = Expand(*counted_caps_[which], count);
    if (text.size() > entry.bytes.size()) {
      entry.size = kLongText;
    } else {
      entry.size = static_cast<std::uint8_t>(text.size());
      std::copy(text.begin(), text.end(), entry.bytes.begin());
    }
  }
  return entry;
}

std::size_t ScreenRenderer::CountedSize(Capability which, int count) const {
  const ShortText& entry = CountedText(which, count);
  return entry.size < kLongText ? entry.size : Expand(*counted_caps_[which], count).size();
}

void ScreenRenderer::AppendCounted(Capability which, int count, std::string& out) const {
  const ShortText& entry = CountedText(which, count);
  if (entry.size < kLongText) {
    out.append(entry.bytes.data(), entry.size);
  } else {
    out += Expand(*counted_caps_[which], count);
  }
}

std::size_t ScreenRenderer::CupSize(int row, int column) const {
  std::uint8_t& size = cup_sizes_[(row - 1) * kScreenColumns + (column - 1)];
  if (size == 0) {
    size = static_cast<std::uint8_t>(
        std::min<std::size_t>(Expand(caps_.cup, row - 1, column - 1).size(), 255));
  }
  return size;
}

// The cheaper of `count` single steps and the counted move, after a carriage return when
// `return_first`.
ScreenRenderer::Step ScreenRenderer::Steps(const std::string& single, Capability counted, int count,
                                           bool return_first) const {
  const std::size_t prefix = return_first ? caps_.cr.size() : 0;
  Step best;
  if (!single.empty() && count <= kRepeatedSteps) {
    best = {prefix + single.size() * static_cast<std::size_t>(count), return_first, &single,
            kCapabilities, count};
  }
  if (!counted_caps_[counted]->empty()) {
    const std::size_t size = prefix + CountedSize(counted, count);
    if (size < best.size) best = {size, return_first, nullptr, counted, count};
  }
  return best;
}

void ScreenRenderer::AppendStep(const Step& step, std::string& out) const {
  if (step.return_first) out += caps_.cr;
  if (step.single != nullptr) {
    for (int i = 0; i < step.count; ++i) out += *step.single;
  } else if (step.counted != kCapabilities) {
    AppendCounted(step.counted, step.count, out);
  }
}

// Moving up or down to the row.
ScreenRenderer::Step ScreenRenderer::VerticalStep(int from_row, int to_row) const {
  if (from_row == to_row) return {0};
  const bool down = to_row > from_row;
  Step best =
      Steps(down ? caps_.cud1 : caps_.cuu1, down ? kCud : kCuu, std::abs(to_row - from_row), false);
  const Step absolute = Steps(kNothing, kVpa, to_row - 1, false);
  return absolute.size < best.size ? absolute : best;
}

// Moving left or right in the row, from a known column or (0) an unknown one.
ScreenRenderer::Step ScreenRenderer::HorizontalStep(int from_column, int to_column) const {
  if (from_column == to_column) return {0};
  Step best;
  const auto keep = [&best](const Step& step) {
    if (step.size < best.size) best = step;
  };
  if (from_column != 0) {
    if (to_column > from_column) {
      keep(Steps(caps_.cuf1, kCuf, to_column - from_column, false));
    } else {
      keep(Steps(caps_.cub1, kCub, from_column - to_column, false));
    }
  }
  if (!caps_.cr.empty()) {
    keep(to_column == 1 ? Step{caps_.cr.size(), true}
                        : Steps(caps_.cuf1, kCuf, to_column - 1, true));
  }
  keep(Steps(kNothing, kHpa, to_column - 1, false));
  return best;
}

// A relative move no longer than the shortest cursor address (the one of the top left cell) is
// taken without working out the address.
std::size_t ScreenRenderer::MoveCost(int from_row, int from_column, int row, int column) const {
  if (from_row == row && from_column == column) return 0;
  std::size_t relative = kImpossible;
  if (from_row != 0) {
    const Step vertical = VerticalStep(from_row, row);
    const Step horizontal = HorizontalStep(from_column, column);
    if (vertical.size != kImpossible && horizontal.size != kImpossible) {
      relative = vertical.size + horizontal.size;
    }
  }
  if (relative <= CupSize(1, 1)) return relative;
  return std::min(relative, CupSize(row, column));
}

void ScreenRenderer::AppendMove(int from_row, int from_column, int row, int column,
                                std::string& out) const {
  if (from_row == row && from_column == column) return;
  if (from_row != 0) {
    const Step vertical = VerticalStep(from_row, row);
    const Step horizontal = HorizontalStep(from_column, column);
    if (vertical.size != kImpossible && horizontal.size != kImpossible) {
      const std::size_t relative = vertical.size + horizontal.size;
      if (relative <= CupSize(1, 1) || relative < CupSize(row, column)) {
        AppendStep(horizontal, out);
        AppendStep(vertical, out);
        return;
      }
    }
  }
  out += Expand(caps_.cup, row - 1, column - 1);
}

void ScreenRenderer::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  if (!caps_.moves_in_attributes && look_known_ && look_.Attributes()) SetLook(Look{}, out);
  AppendMove(cursor_row_, cursor_column_, row, column, out);
  cursor_row_ = row;
  cursor_column_ = column;
}

void ScreenRenderer::Begin(std::string& out) const {
  if (margins_off_) out += caps_.rmam;
}

void ScreenRenderer::End(std::string& out) const {
  if (!look_known_ || !(look_ == Look{})) out += caps_.sgr0;
  out += Expand(caps_.cup, terminal_rows_ - 1, 0);
  if (cursor_shape_ != static_cast<int>(CursorShape::kUnderline)) out += caps_.cnorm;
  if (margins_off_) out += caps_.smam;
}

void ScreenRenderer::Invalidate() {
  drawn_ = false;
  look_known_ = false;
  cursor_row_ = 0;
  cursor_column_ = 0;
  cursor_shape_ = -1;
}

void ScreenRenderer::ShowNotice(std::string_view text, std::string& out) {
  Invalidate();
  SetLook(Look{}, out);
  out += !caps_.clear.empty() ? caps_.clear : Expand(caps_.cup, 0, 0);
  out += text;
  out += caps_.civis;
  Invalidate();
}

void ScreenRenderer::Render(const VirtualScreen& screen, std::string& out) {
  const bool cleared = !drawn_;
  if (cleared) ClearAll(out);
  // A cursor that goes is hidden before the drawing, one that shows is shown after it.
  if (screen.cursor_shape == CursorShape::kHidden) SetCursorShape(CursorShape::kHidden, out);
  if (!cleared) {
    while (ShiftRows(screen, out)) {
    }
  }
  for (int row = 1; row <= kScreenRows; ++row) DrawRow(screen, row, out);
  if (screen.cursor_shape != CursorShape::kHidden) {
    MoveTo(std::clamp(screen.cursor_row, 1, kScreenRows),
           std::clamp(screen.cursor_column, 1, kScreenColumns), out);
    SetCursorShape(screen.cursor_shape, out);
  }
}

void ScreenRenderer::SetCursorShape(CursorShape shape, std::string& out) {
  const int level = static_cast<int>(shape);
  if (level == cursor_shape_) return;
  switch (shape) {
    case CursorShape::kHidden:
      out += caps_.civis;
      break;
    case CursorShape::kUnderline:
      out += caps_.cnorm;
      break;
    case CursorShape::kBlock:
      // The block starts from the normal cursor: some terminals' "very visible" sequence does not
      // show a hidden cursor, and a terminal without one keeps the normal cursor.
      if (cursor_shape_ != static_cast<int>(CursorShape::kUnderline)) out += caps_.cnorm;
      out += caps_.cvvis;
      break;
  }
  cursor_shape_ = level;
}

void ScreenRenderer::ClearAll(std::string& out) {
  look_known_ = false;
  SetLook(Look{}, out);
  shown_.fill(kBlankCell);
  drawn_ = true;
  if (!caps_.clear.empty()) {
    out += caps_.clear;
    cursor_row_ = 1;
    cursor_column_ = 1;
    return;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    MoveTo(row, 1, out);
    if (!caps_.el.empty()) {
      out += caps_.el;
      continue;
    }
    const int last = row == kScreenRows && !corner_writable_ ? kScreenColumns - 1 : kScreenColumns;
    for (int column = 1; column <= last; ++column) WriteCell(row, column, kBlankCell, out);
  }
}

// Rows t..b of the new screen that equal the shown rows t+1..b (an upward shift: ind at the
// bottom of the region t..b) or t-1..b-1 (downward: ri at its top) are moved by the terminal.
// Of the bands that make more rows right, the one that saves the most bytes is taken when they
// outweigh the bytes of the region and the scroll.
bool ScreenRenderer::ShiftRows(const VirtualScreen& screen, std::string& out) {
  if (caps_.csr.empty() || (caps_.ind.empty() && caps_.ri.empty())) return false;
  const auto new_row = [&screen](int row) {
    return screen.cells.data() + (row - 1) * kScreenColumns;
  };
  const auto shown_row = [this](int row) { return shown_.data() + (row - 1) * kScreenColumns; };
  // What each row costs to write: from what it shows, from blank, or from the row below or above.
  // A shift moves a band of at least three rows: it can only pay when that many change, and when
  // some changed row is what a neighbouring row shows.
  std::array<bool, kScreenRows + 2> changed{};
  int changed_rows = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    changed[row] = !RowsEqual(new_row(row), shown_row(row));
    if (changed[row]) ++changed_rows;
  }
  if (changed_rows < 3) return false;
  bool shifted = false;
  for (int row = 1; row <= kScreenRows && !shifted; ++row) {
    if (!changed[row]) continue;
    shifted = (row < kScreenRows && RowsEqual(new_row(row), shown_row(row + 1))) ||
              (row > 1 && RowsEqual(new_row(row), shown_row(row - 1)));
  }
  if (!shifted) return false;
  using Counts = std::array<int, kScreenRows + 2>;
  Counts same{};
  for (int row = 1; row <= kScreenRows; ++row) {
    if (changed[row]) same[row] = RowCost(new_row(row), shown_row(row));
  }
  std::array<Cell, kScreenColumns> blank_cells;
  blank_cells.fill(kBlankCell);
  Counts blank{}, up{}, down{};
  for (int row = 1; row <= kScreenRows; ++row) {
    blank[row] = RowCost(new_row(row), blank_cells.data());
    if (row < kScreenRows) up[row] = RowCost(new_row(row), shown_row(row + 1));
    if (row > 1) down[row] = RowCost(new_row(row), shown_row(row - 1));
  }
  // Cost and right rows over the rows from..to of `counts`, from running sums. A row that is to
  // be blank is cheap to erase wherever the shift leaves it: it neither counts as made right nor
  // costs much.
  struct Tally {
    int cost = 0;
    int right_rows = 0;
  };
  using Sums = std::array<Tally, kScreenRows + 1>;
  const auto running_sums = [&blank](const Counts& counts) {
    Sums sums{};
    for (int row = 1; row <= kScreenRows; ++row) {
      sums[row] = sums[row - 1];
      if (blank[row] == 0) {
        sums[row].cost += std::min(counts[row], kBlankRowCost);
      } else {
        sums[row].cost += counts[row];
        if (counts[row] == 0) ++sums[row].right_rows;
      }
    }
    return sums;
  };
  const Sums same_sums = running_sums(same);
  const Sums up_sums = running_sums(up);
  const Sums down_sums = running_sums(down);
  const Sums blank_sums = running_sums(blank);
  const auto tally = [](const Sums& sums, int from, int to) {
    return Tally{sums[to].cost - sums[from - 1].cost,
                 sums[to].right_rows - sums[from - 1].right_rows};
  };
  int best_rows = 0;
  int best_saving = 0;
  int best_top = 0;
  int best_bottom = 0;
  bool best_up = true;
  const auto consider = [&](Tally before, Tally moved, Tally scrolled_in, int top, int bottom,
                            bool upward) {
    const int rows = moved.right_rows + scrolled_in.right_rows - before.right_rows;
    const int saving = before.cost - moved.cost - scrolled_in.cost;
    if (rows > 0 && (saving > best_saving || (saving == best_saving && rows > best_rows))) {
      best_rows = rows;
      best_saving = saving;
      best_top = top;
      best_bottom = bottom;
      best_up = upward;
    }
  };
  for (int top = 1; top <= kScreenRows; ++top) {
    for (int bottom = top + 2; bottom <= kScreenRows; ++bottom) {
      const Tally before = tally(same_sums, top, bottom);
      if (!caps_.ind.empty()) {
        consider(before, tally(up_sums, top, bottom - 1), tally(blank_sums, bottom, bottom), top,
                 bottom, true);
      }
      if (!caps_.ri.empty()) {
        consider(before, tally(down_sums, top + 1, bottom), tally(blank_sums, top, top), top,
                 bottom, false);
      }
    }
  }
  if (best_saving <= 0) return false;
  const std::string region = Expand(caps_.csr, best_top - 1, best_bottom - 1);
  const std::string full = Expand(caps_.csr, 0, terminal_rows_ - 1);
  const int edge = best_up ? best_bottom : best_top;
  const std::size_t cost = region.size() + full.size() + Expand(caps_.cup, edge - 1, 0).size() +
                           (best_up ? caps_.ind : caps_.ri).size() +
                           LookChange(look_known_ ? &look_ : nullptr, Look{}, nullptr);
  if (static_cast<std::size_t>(best_saving) <= cost) return false;

  // The line scrolled in is blank in the normal colours.
  SetLook(Look{}, out);
  out += region;
  cursor_row_ = cursor_column_ = 0;  // where the region leaves the cursor is not defined
  MoveTo(edge, 1, out);
  if (best_up) {
    out += caps_.ind;
    std::copy(shown_row(best_top + 1), shown_row(best_bottom + 1), shown_row(best_top));
  } else {
    out += caps_.ri;
    std::copy_backward(shown_row(best_top), shown_row(best_bottom), shown_row(best_bottom + 1));
  }
  std::copy(blank_cells.begin(), blank_cells.end(), shown_row(edge));
  out += full;
  cursor_row_ = cursor_column_ = 0;
  return true;
}

void ScreenRenderer::DrawRow(const VirtualScreen& screen, int row, std::string& out) {
  const Cell* target = &screen.cells[(row - 1) * kScreenColumns];
  const Cell* shown = &shown_[(row - 1) * kScreenColumns];
  if (RowsEqual(target, shown)) return;
  const int last = row == kScreenRows && !corner_writable_ ? kScreenColumns - 1 : kScreenColumns;
  const auto next_change = [&](int from) {
    int column = from;
    while (column <= last && Same(shown[column - 1], target[column - 1])) ++column;
    return column;
  };
  int column = next_change(1);
  while (column <= last) {
    MoveTo(row, column, out);
    if (const int after = Erase(target, row, column, out); after != 0) {
      column = next_change(after);
      continue;
    }
    WriteCell(row, column, target[column - 1], out);
    const int next = next_change(column + 1);
    if (next > last) break;
    // A short gap of unchanged cells is written over when that is cheaper than moving past it.
    if (next > column + 1) {
      const Cell& next_cell = target[next - 1];
      const std::size_t gap = GapCost(target, column + 1, next, next_cell);
      if (gap <= shortest_move_ ||
          gap <= MoveCost(cursor_row_, cursor_column_, row, next) +
                     LookChange(&look_, WritingLook(next_cell, &look_), nullptr)) {
        for (int over = column + 1; over < next; ++over)
          WriteCell(row, over, target[over - 1], out);
      }
    }
    column = next;
  }
}

void ScreenRenderer::WriteCell(int row, int column, const Cell& cell, std::string& out) {
  // The current look serves when it is the cell's, or when the cell is a blank that looks the
  // same in it (the test WritingLook makes, on the keys of the looks).
  const bool current_serves =
      look_known_ && (look_keys_[cell.attr] == look_key_ || BlankIn(cell, blank_look_key_));
  if (!current_serves) SetLook(looks_[cell.attr], out);
  const Glyph& glyph = glyphs_[cell.character];
  out.append(glyph.bytes.data(), glyph.size);
  shown_[(row - 1) * kScreenColumns + (column - 1)] = cell;
  if (column < kScreenColumns) {
    cursor_column_ = column + 1;
    return;
  }
  // At the margin the cursor stays or waits to wrap, depending on the terminal: not relied on.
  cursor_column_ = 0;
  if (caps_.auto_margins && !margins_off_) cursor_row_ = 0;
}

// Bytes to write the cells from..to-1 of `cells` and then change to the look of `next`.
std::size_t ScreenRenderer::GapCost(const Cell* cells, int from, int to, const Cell& next) const {
  Look current = look_;
  std::size_t cost = 0;
  for (int column = from; column < to; ++column) {
    const Cell& cell = cells[column - 1];
    const Look& look = WritingLook(cell, &current);
    if (!(look == current)) {
      cost += LookChange(&current, look, nullptr);
      current = look;
    }
    cost += glyphs_[cell.character].size;
  }
  return cost + LookChange(&current, WritingLook(next, &current), nullptr);
}

// Blanks that an erase leaves as they should look: to the end of the row with el, or a run with
// ech, where that is cheaper than writing them. An erase fills with the current background where
// the terminal does that (bce), with the default one otherwise.
int ScreenRenderer::Erase(const Cell* target, int row, int column, std::string& out) {
  const Cell& first = target[column - 1];
  if (!IsBlank(first.character) || (caps_.el.empty() && caps_.ech.empty())) {
    return 0;
  }
  const Look look = WritingLook(first, look_known_ ? &look_ : nullptr);
  if (look.reverse || look.underline) return 0;
  if (look.background >= 0 && !caps_.erases_in_colour) return 0;
  const std::uint32_t key = BlankKey(look);
  const Cell* shown = &shown_[(row - 1) * kScreenColumns];
  int end = column;
  int last_changed = column;
  while (end <= kScreenColumns && BlankIn(target[end - 1], key)) {
    if (!Same(shown[end - 1], target[end - 1])) last_changed = end;
    ++end;
  }
  std::string erase;
  if (end > kScreenColumns && !caps_.el.empty()) {
    erase = caps_.el;
  } else if (!caps_.ech.empty() && end - column > 1) {
    AppendCounted(kEch, end - column, erase);
  } else {
    return 0;
  }
  // Writing the blanks leaves the cursor after the last changed one, erasing where it is.
  int next = end;
  while (next <= kScreenColumns && Same(shown[next - 1], target[next - 1])) ++next;
  const bool more = next <= kScreenColumns;
  const std::size_t written = static_cast<std::size_t>(last_changed - column + 1) +
                              (more ? MoveCost(row, last_changed + 1, row, next) : 0);
  const std::size_t erased = erase.size() + (more ? MoveCost(row, column, row, next) : 0);
  if (erased >= written) return 0;
  SetLook(look, out);
  out += erase;
  std::copy(target + (column - 1), target + (end - 1),
            shown_.begin() + (row - 1) * kScreenColumns + (column - 1));
  return end;
}

}  // namespace platform

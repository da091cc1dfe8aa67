// Cursor moves and attribute changes, priced and written.
#include "platform/render/change_writer.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// Single steps are repeated up to this many times; beyond, the counted move is always shorter.
constexpr int kRepeatedSteps = 8;
// A ShortText size that stands for an expansion too long to keep.
constexpr std::uint8_t kLongText = 255;

const std::string kNothing;

}  // namespace

ChangeWriter::ChangeWriter(const TerminalCapabilities& caps, bool pc_colours)
    : caps_(caps), pc_colours_(pc_colours), effects_(EffectsOf(caps)) {
  counted_caps_ = {&caps_.cuf, &caps_.cub, &caps_.cud, &caps_.cuu,
                   &caps_.hpa, &caps_.vpa, &caps_.ech};
  SetOrigin(0, 0);
}

// The cursor addresses depend on the origin; the shortest move is one step right, or a return
// and a step to the screen's second column, or a column address.
void ChangeWriter::SetOrigin(int top, int left) {
  top_ = top;
  left_ = left;
  cup_sizes_.fill(0);
  shortest_move_ = CupSize(1, 1);
  const auto shorter = [this](std::size_t size) {
    if (size > 0) shortest_move_ = std::min(shortest_move_, size);
  };
  std::size_t step = caps_.cuf1.empty() ? kImpossible : caps_.cuf1.size();
  if (!caps_.cuf.empty()) step = std::min(step, Counted(kCuf, 1, nullptr));
  shorter(step);
  if (!caps_.cr.empty() && left_ == 0 && step != kImpossible) shorter(caps_.cr.size() + step);
  if (!caps_.cr.empty() && left_ > 0 && !caps_.cuf.empty()) {
    shorter(caps_.cr.size() + Counted(kCuf, left_ + 1, nullptr));
  }
  if (!caps_.hpa.empty()) shorter(Counted(kHpa, left_ + 1, nullptr));
}

std::string ChangeWriter::WindowAddress(int row, int column) const {
  return ExpandCapability(caps_, caps_.cup, row - 1, column - 1);
}

// The expansion of `which` with `count`, kept in a small table once worked out. An expansion too
// long for the table (none is, in practice) is worked out at every use.
const ChangeWriter::ShortText& ChangeWriter::CountedText(Capability which, int count) const {
  static const ShortText kUnkept{kLongText, {}};
  if (count > kKeptCounts) return kUnkept;
  ShortText& entry = counted_[which][count];
  if (entry.size == 0) {
    const std::string text = ExpandCapability(caps_, *counted_caps_[which], count);
    if (text.size() > entry.bytes.size()) {
      entry.size = kLongText;
    } else {
      entry.size = static_cast<std::uint8_t>(text.size());
      std::copy(text.begin(), text.end(), entry.bytes.begin());
    }
  }
  return entry;
}

std::size_t ChangeWriter::Counted(Capability which, int count, std::string* out) const {
  const ShortText& entry = CountedText(which, count);
  if (entry.size < kLongText) {
    if (out != nullptr) out->append(entry.bytes.data(), entry.size);
    return entry.size;
  }
  const std::string text = ExpandCapability(caps_, *counted_caps_[which], count);
  if (out != nullptr) *out += text;
  return text.size();
}

std::size_t ChangeWriter::EraseCharacters(int count, std::string* out) const {
  if (caps_.ech.empty()) return kImpossible;
  return Counted(kEch, count, out);
}

std::size_t ChangeWriter::CupSize(int row, int column) const {
  std::uint8_t& size = cup_sizes_[(row - 1) * kScreenColumns + (column - 1)];
  if (size == 0) {
    size = static_cast<std::uint8_t>(std::min<std::size_t>(
        ExpandCapability(caps_, caps_.cup, top_ + row - 1, left_ + column - 1).size(), 255));
  }
  return size;
}

// The cheaper of `count` single steps and the counted move, after a carriage return when
// `return_first`.
ChangeWriter::Step ChangeWriter::Steps(const std::string& single, Capability counted, int count,
                                       bool return_first) const {
  const std::size_t prefix = return_first ? caps_.cr.size() : 0;
  Step best;
  if (!single.empty() && count <= kRepeatedSteps) {
    best = {prefix + single.size() * static_cast<std::size_t>(count), return_first, &single,
            kCapabilities, count};
  }
  if (!counted_caps_[counted]->empty()) {
    const std::size_t size = prefix + Counted(counted, count, nullptr);
    if (size < best.size) best = {size, return_first, nullptr, counted, count};
  }
  return best;
}

void ChangeWriter::AppendStep(const Step& step, std::string& out) const {
  if (step.return_first) out += caps_.cr;
  if (step.single != nullptr) {
    for (int i = 0; i < step.count; ++i) out += *step.single;
  } else if (step.counted != kCapabilities) {
    Counted(step.counted, step.count, &out);
  }
}

// Moving up or down to the row.
ChangeWriter::Step ChangeWriter::VerticalStep(int from_row, int to_row) const {
  if (from_row == to_row) return {0};
  const bool down = to_row > from_row;
  Step best =
      Steps(down ? caps_.cud1 : caps_.cuu1, down ? kCud : kCuu, std::abs(to_row - from_row), false);
  const Step absolute = Steps(kNothing, kVpa, top_ + to_row - 1, false);
  return absolute.size < best.size ? absolute : best;
}

// Moving left or right in the row, from a known column or (0) an unknown one.
ChangeWriter::Step ChangeWriter::HorizontalStep(int from_column, int to_column) const {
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
  // A return goes to the window's first column, left of the screen by the origin's columns.
  if (!caps_.cr.empty()) {
    const int from_margin = left_ + to_column - 1;
    keep(from_margin == 0 ? Step{caps_.cr.size(), true}
                          : Steps(caps_.cuf1, kCuf, from_margin, true));
  }
  keep(Steps(kNothing, kHpa, left_ + to_column - 1, false));
  return best;
}

// The relative move (steps, column first) unless the cursor address is shorter; a relative move
// no longer than the shortest cursor address (the one of the top left cell) is taken without
// working out the address.
std::size_t ChangeWriter::Move(int from_row, int from_column, int row, int column,
                               std::string* out) const {
  if (from_row == row && from_column == column) return 0;
  if (from_row != 0) {
    const Step vertical = VerticalStep(from_row, row);
    const Step horizontal = HorizontalStep(from_column, column);
    if (vertical.size != kImpossible && horizontal.size != kImpossible) {
      const std::size_t relative = vertical.size + horizontal.size;
      if (relative <= CupSize(1, 1) || relative < CupSize(row, column)) {
        if (out != nullptr) {
          AppendStep(horizontal, *out);
          AppendStep(vertical, *out);
        }
        return relative;
      }
    }
  }
  if (out != nullptr)
    *out += ExpandCapability(caps_, caps_.cup, top_ + row - 1, left_ + column - 1);
  return CupSize(row, column);
}

const std::string& ChangeWriter::ColourCode(bool background, int colour) const {
  std::string& code = background ? background_codes_[colour] : foreground_codes_[colour];
  if (code.empty()) {
    const std::string& capability = background ? (pc_colours_ ? caps_.setb : caps_.setab)
                                               : (pc_colours_ ? caps_.setf : caps_.setaf);
    code = ExpandCapability(caps_, capability, colour);
  }
  return code;
}

// What `to` adds to `base`, whose attributes it keeps and whose colours it keeps or sets. An
// attribute whose string switches off the others comes first.
std::size_t ChangeWriter::Additions(const Look& base, const Look& to, std::string* out) const {
  std::size_t size = 0;
  const auto add = [&size, out](const std::string& text) {
    size += text.size();
    if (out != nullptr) *out += text;
  };
  const bool bold = to.bold && !base.bold;
  const bool blink = to.blink && !base.blink;
  const bool reverse = to.reverse && !base.reverse;
  const bool underline = to.underline && !base.underline;
  if (bold && effects_.bold_resets) add(caps_.bold);
  if (blink && effects_.blink_resets) add(caps_.blink);
  if (reverse && effects_.rev_resets) add(caps_.rev);
  if (underline && effects_.smul_resets) add(caps_.smul);
  if (to.foreground != base.foreground) add(ColourCode(false, to.foreground));
  if (to.background != base.background) add(ColourCode(true, to.background));
  if (bold && !effects_.bold_resets) add(caps_.bold);
  if (blink && !effects_.blink_resets) add(caps_.blink);
  if (reverse && !effects_.rev_resets) add(caps_.rev);
  if (underline && !effects_.smul_resets) add(caps_.smul);
  return size;
}

// Directly where that only turns things on, through the reset otherwise or where that is
// shorter. An attribute string that switches off the others, new colours or a new attribute with
// colours under an attribute that sets its own, new colours whose strings switch attributes off
// under attributes, and the default colours (which the reset brings, or op where the reset keeps
// the colours) go through the reset.
std::size_t ChangeWriter::LookChange(const Look* from, const Look& to, std::string* out) const {
  if (from != nullptr && *from == to) return 0;
  const bool default_colours = to.foreground < 0 || to.background < 0;
  const std::string& after_reset =
      default_colours && !effects_.sgr0_resets_colours ? caps_.op : kNothing;
  const std::size_t through_reset =
      caps_.sgr0.size() + after_reset.size() + Additions(Look{}, to, nullptr);
  if (from != nullptr) {
    const bool attribute_off = (from->bold && !to.bold) || (from->blink && !to.blink) ||
                               (from->reverse && !to.reverse) || (from->underline && !to.underline);
    const bool colour_off = (to.foreground < 0 && from->foreground >= 0) ||
                            (to.background < 0 && from->background >= 0);
    const bool resetting_on = (effects_.bold_resets && to.bold && !from->bold) ||
                              (effects_.blink_resets && to.blink && !from->blink) ||
                              (effects_.rev_resets && to.reverse && !from->reverse) ||
                              (effects_.smul_resets && to.underline && !from->underline);
    // An attribute that kept its colours over the look's would lose them to a colour change, or
    // to an attribute with colours of its own added after it, whatever their order in the look.
    const bool colours_change =
        to.foreground != from->foreground || to.background != from->background;
    const bool colouring_kept = (effects_.bold_colours && to.bold && from->bold) ||
                                (effects_.blink_colours && to.blink && from->blink) ||
                                (effects_.rev_colours && to.reverse && from->reverse) ||
                                (effects_.smul_colours && to.underline && from->underline);
    const bool colouring_on = (effects_.bold_colours && to.bold && !from->bold) ||
                              (effects_.blink_colours && to.blink && !from->blink) ||
                              (effects_.rev_colours && to.reverse && !from->reverse) ||
                              (effects_.smul_colours && to.underline && !from->underline);
    // Colours whose strings switch attributes off would end those kept.
    const bool attributes_kept = (to.bold && from->bold) || (to.blink && from->blink) ||
                                 (to.reverse && from->reverse) || (to.underline && from->underline);
    const bool colours_end_attributes =
        colours_change && attributes_kept && effects_.colours_switch_off;
    if (!attribute_off && !colour_off && !resetting_on && !colours_end_attributes &&
        !(colouring_kept && (colours_change || colouring_on))) {
      const std::size_t direct = Additions(*from, to, nullptr);
      if (direct < through_reset) {
        if (out != nullptr) Additions(*from, to, out);
        return direct;
      }
    }
  }
  if (out != nullptr) {
    *out += caps_.sgr0;
    *out += after_reset;
    Additions(Look{}, to, out);
  }
  return through_reset;
}

}  // namespace platform

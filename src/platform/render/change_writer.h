// The bytes of one change on the terminal: the cheapest cursor move from one place to another,
// and the attribute change from one look to another. One function prices and writes each: it
// returns the size of what it chooses and appends that to `out` unless `out` is null, so what a
// caller weighs is always what would be written. Places are the screen's; the screen's top left
// cell stands at the origin's offsets from the window's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/palette.h"
#include "platform/render/terminal_capabilities.h"
#include "platform/screen/screen.h"

namespace platform {

class ChangeWriter {
 public:
  // `caps` as UsableCapabilities() gives them; `pc_colours` as CellLooks found it.
  ChangeWriter(const TerminalCapabilities& caps, bool pc_colours);

  const TerminalCapabilities& Caps() const { return caps_; }
  const StringEffects& Effects() const { return effects_; }

  // The window's rows above the screen and columns left of it.
  void SetOrigin(int top, int left);

  // From (from_row, from_column) to (row, column); 0 is an unknown row or column.
  std::size_t Move(int from_row, int from_column, int row, int column, std::string* out) const;
  // From look `from` (nullptr: unknown) to `to`.
  std::size_t LookChange(const Look* from, const Look& to, std::string* out) const;
  // Erases `count` cells from the cursor with ech; kImpossible where the terminal has no ech.
  std::size_t EraseCharacters(int count, std::string* out) const;
  // No move to the right costs less than this.
  std::size_t ShortestMove() const { return shortest_move_; }
  // The size of the cursor address of (row, column).
  std::size_t CupSize(int row, int column) const;
  // The cursor address of the window's (row, column), both counted from 1, whatever the origin.
  std::string WindowAddress(int row, int column) const;

  static constexpr std::size_t kImpossible = static_cast<std::size_t>(-1);

 private:
  // Counts up to this are expanded once and kept; larger ones (moves in a window wider than 255
  // columns) are expanded at each use.
  static constexpr int kKeptCounts = 255;
  // The capabilities with one count, expanded once for each count they are used with: the
  // library's expansion is slow next to everything else a frame needs.
  enum Capability : std::uint8_t { kCuf, kCub, kCud, kCuu, kHpa, kVpa, kEch, kCapabilities };
  struct ShortText {
    std::uint8_t size = 0;  // 0: not expanded yet
    std::array<char, 7> bytes{};
  };
  const ShortText& CountedText(Capability which, int count) const;
  std::size_t Counted(Capability which, int count, std::string* out) const;
  // One part of a cursor move: a carriage return or not, then a single step repeated or a
  // counted move; kImpossible size when the terminal has neither.
  struct Step {
    std::size_t size = kImpossible;
    bool return_first = false;
    const std::string* single = nullptr;
    Capability counted = kCapabilities;
    int count = 0;
  };
  Step Steps(const std::string& single, Capability counted, int count, bool return_first) const;
  Step VerticalStep(int from_row, int to_row) const;
  Step HorizontalStep(int from_column, int to_column) const;
  void AppendStep(const Step& step, std::string& out) const;
  std::size_t Additions(const Look& base, const Look& to, std::string* out) const;
  const std::string& ColourCode(bool background, int colour) const;

  TerminalCapabilities caps_;
  bool pc_colours_ = false;
  StringEffects effects_;
  int top_ = 0;
  int left_ = 0;
  std::size_t shortest_move_ = 0;
  std::array<const std::string*, kCapabilities> counted_caps_{};
  mutable std::array<std::array<ShortText, kKeptCounts + 1>, kCapabilities> counted_{};
  mutable std::array<std::uint8_t, kScreenColumns * kScreenRows> cup_sizes_{};  // 0: not known
  mutable std::array<std::string, 16> foreground_codes_;  // expanded when first needed
  mutable std::array<std::string, 8> background_codes_;
};

}  // namespace platform

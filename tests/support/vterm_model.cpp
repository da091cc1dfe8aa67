// The renderer's output on libvterm, and how the virtual screen must look there.
#include "support/vterm_model.h"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "platform/base/cp437.h"

namespace testing_support {
namespace {

// The ANSI colour number of each PC colour 0-7.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The default mark is a flag beside the RGB or indexed type, so it is tested first; a default
// colour would otherwise come back as 1000 or as a palette index.
int ColourNumber(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return 1000;  // a colour given as RGB: the renderer never asks for one
}

// The cell (1, 1) after `bytes` on a fresh emulator.
ShownCell FirstCellAfter(const std::string& bytes) {
  VtermModel model;
  model.Feed(bytes);
  // Bytes that set colours or attributes change just the pen; a character has to be printed before
  // a cell shows them. The X therefore stays behind as the glyph of the returned cell.
  model.Feed("X");
  return model.At(1, 1);
}

std::string Glyph(char32_t glyph) {
  std::string text;
  platform::AppendUtf8(text, glyph);
  return text;
}

}  // namespace

bool LookAlike(const ShownCell& a, const ShownCell& b) {
  if (a.glyph != b.glyph || a.reverse != b.reverse || a.underline != b.underline) return false;
  // Foreground, bold and blink do not show on a plain blank: bright 7 on 1 equals 3 on 1. A
  // reversed blank is filled with the foreground, so it goes on to the full comparison.
  if (a.glyph == U' ' && !a.reverse) return a.background == b.background;
  return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.blink == b.blink;
}

// Writes one cell for a failure message, as in "'A' fg 7 bg -1 bold", where -1 is the terminal's
// default colour.
std::string Describe(const ShownCell& cell) {
  return "'" + Glyph(cell.glyph) + "' fg " + std::to_string(cell.foreground) + " bg " +
         std::to_string(cell.background) + (cell.bold ? " bold" : "") +
         (cell.blink ? " blink" : "") + (cell.reverse ? " reverse" : "") +
         (cell.underline ? " underline" : "");
}

// Nested in the class so that it may write the private cursor_visible_, and static because
// libvterm takes plain C function pointers. `user` is the model registered in the constructor.
struct VtermModel::Callbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      static_cast<VtermModel*>(user)->cursor_visible_ = value->boolean != 0;
    }
    // A nonzero result accepts the property, whichever it is; libvterm drops the new value when
    // the callback returns 0.
    return 1;
  }
  static void Output(const char*, size_t, void*) {}  // replies to queries are not wanted
};

VtermModel::VtermModel(int rows, int columns)
    : rows_(rows), columns_(columns), vterm_(vterm_new(rows, columns), vterm_free) {
  // The mode has to be set before the reset below, which picks the initial character encoding from
  // it.
  vterm_set_utf8(vterm_.get(), 1);
  vterm_output_set_callback(vterm_.get(), Callbacks::Output, nullptr);
  // Static because libvterm keeps the pointer to this table and does not copy it.
  static const VTermScreenCallbacks kCallbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = Callbacks::SetTermProp,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  VTermScreen* screen = vterm_obtain_screen(vterm_.get());
  // libvterm keeps `this` as the callback's user pointer, so a model must stay at one address; the
  // deleted copy operations see to that.
  vterm_screen_set_callbacks(screen, &kCallbacks, this);
  // A screen needs a reset before its first use. It comes after the callbacks are set, so the
  // cursor visibility it establishes also reaches SetTermProp.
  vterm_screen_reset(screen, 1);
}

VtermModel::~VtermModel() = default;

// Parser, pen and cursor carry on from the previous call, so a sequence cut off at the end of one
// call may be completed by the next.
void VtermModel::Feed(std::string_view bytes) {
  vterm_input_write(vterm_.get(), bytes.data(), bytes.size());
}

ShownCell VtermModel::At(int column, int row) const {
  VTermScreenCell cell{};
  // libvterm counts from 0 and takes the row first: At(80, 25) reads position {24, 79}.
  vterm_screen_get_cell(vterm_obtain_screen(vterm_.get()), VTermPos{row - 1, column - 1}, &cell);
  ShownCell shown;
  // An erased cell holds 0 and a printed space holds 0x20. Both become a blank, so a renderer may
  // erase or write spaces with the same result.
  shown.glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  shown.foreground = ColourNumber(cell.fg, true);
  shown.background = ColourNumber(cell.bg, false);
  shown.bold = cell.attrs.bold != 0;
  shown.blink = cell.attrs.blink != 0;
  shown.reverse = cell.attrs.reverse != 0;
  // The underline attribute is a style number, so any style other than none counts.
  shown.underline = cell.attrs.underline != 0;
  return shown;
}

int VtermModel::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_.get()), &position);
  return position.row + 1;
}

int VtermModel::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_.get()), &position);
  return position.col + 1;
}

ExpectedLooks::ExpectedLooks(const platform::TerminalCapabilities& caps,
                             const platform::GlyphTable& glyphs) {
  // terminfo strings may carry delay marks such as $<5>, which the emulator would print as text.
  const std::string sgr0 = platform::WithoutPadding(caps.sgr0);
  // A foreground string needs its background partner from the same pair; setaf with setb alone
  // does not count as colour.
  const bool colour_strings =
      (!caps.setaf.empty() && !caps.setab.empty()) || (!caps.setf.empty() && !caps.setb.empty());
  // Direct-colour entries take 24-bit values beyond the first 8 colours: they get 8.
  if (!sgr0.empty() && colour_strings) {
    // Examples: 88 colours give kSixteen, 8 or 16777216 give kEight, and 4 leave kNone. Without
    // sgr0 the entry counts as colourless whatever its number.
    if (caps.colours >= 16 && caps.colours <= 256) {
      colours_ = Colours::kSixteen;
    } else if (caps.colours >= 8) {
      colours_ = Colours::kEight;
    }
  }
  // An empty sgr0 yields the emulator's default look here.
  base_ = FirstCellAfter(sgr0);
  // The order is fixed: index i here is index i in attributes_ and in the `wanted` array of
  // LookOf.
  const std::string* strings[] = {&caps.bold, &caps.blink, &caps.rev, &caps.smul};
  for (std::size_t i = 0; i < attributes_.size(); ++i) {
    Attribute& attribute = attributes_[i];
    const std::string text = platform::WithoutPadding(*strings[i]);
    attribute.exists = !sgr0.empty() && !text.empty();
    if (!attribute.exists) continue;
    attribute.shows = FirstCellAfter(sgr0 + text);
    // Some entries show an attribute as a colour. Comparing with the look after the reset tells
    // such a string from one that leaves the colours alone.
    attribute.sets_foreground = attribute.shows.foreground != base_.foreground;
    attribute.sets_background = attribute.shows.background != base_.background;
    // Everything on and coloured before it: what it keeps of that tells whether it resets.
    const ShownCell after = FirstCellAfter(sgr0 + "\x1b[1;4;5;7;31;42m" + text);
    // With bold as ESC[1m everything set before survives and this is false; with ESC[0;1m the
    // underline is lost and it is true. A colour the string sets itself is no sign of a reset, so
    // 1 and 2 (from 31 and 42) are checked just where it sets none.
    attribute.resets = !after.bold || !after.underline || !after.blink || !after.reverse ||
                       (!attribute.sets_foreground && after.foreground != 1) ||
                       (!attribute.sets_background && after.background != 2);
  }
  const std::string civis = platform::WithoutPadding(caps.civis);
  if (civis.empty()) {
    hidden_cursor_ = HiddenCursor::kVisible;
  } else if (civis.find("\x1b[?25l") != std::string::npos) {
    hidden_cursor_ = HiddenCursor::kHidden;
  } else {
    hidden_cursor_ = HiddenCursor::kUnknown;
  }
  // An entry that cannot hide the cursor has nothing to show again, so its cursor counts as known
  // to be visible.
  cursor_shows_known_ =
      civis.empty() || platform::WithoutPadding(caps.cnorm).find("\x1b[?25h") != std::string::npos;
  // The colours as the renderer numbers them (ANSI order, or PC order for setf and setb).
  const bool ansi = !caps.setaf.empty() && !caps.setab.empty();
  for (int colour = 0; colour < 16; ++colour) {
    // PC and ANSI order swap red with blue and cyan with brown, while the bright bit stays. PC
    // colour 9 becomes 4 + 8 = 12 for setaf; setf receives 9 itself.
    const int number = ansi ? kAnsi[colour & 7] + (colour & 8) : colour;
    foregrounds_[colour] = FirstCellAfter(
        sgr0 + platform::ExpandCapability(caps, ansi ? caps.setaf : caps.setf, number));
    // An attribute byte has three background bits, so there are eight backgrounds; its top bit
    // means blink.
    if (colour < 8) {
      backgrounds_[colour] = FirstCellAfter(
          sgr0 + platform::ExpandCapability(caps, ansi ? caps.setab : caps.setb, number));
    }
  }
  // On a terminal that wraps at once, writing the corner scrolls the screen. It can be filled if
  // there is no wrapping, wrapping can be switched off and on again, it comes late, or an insert
  // can push a character into place. Otherwise Differences skips the window's corner.
  corner_drawn_ = !caps.auto_margins || (!caps.rmam.empty() && !caps.smam.empty()) ||
                  caps.late_wrap || !caps.ich1.empty() || !caps.ich.empty() ||
                  (!caps.smir.empty() && !caps.rmir.empty());
  // A glyph of the alternate character set is what the emulator shows for its byte there.
  const std::string enacs = platform::WithoutPadding(caps.enacs);
  const std::string smacs = platform::WithoutPadding(caps.smacs);
  for (int code = 0; code < 256; ++code) {
    // LookOf reads colours_, base_, attributes_ and both colour tables, so this loop has to follow
    // the code that fills them.
    by_attr_[code] = LookOf(static_cast<std::uint8_t>(code));
    const platform::Glyph& glyph = glyphs[code];
    if (glyph.alternate) {
      // A fresh emulator for each such glyph keeps shifts and pen from leaking into the next.
      // enacs goes first because it may load the set that smacs then selects: after ESC(0, the
      // byte q shows as U+2500.
      VtermModel model;
      model.Feed(enacs + smacs + std::string(glyph.bytes.data(), glyph.size));
      characters_[code] = model.At(1, 1).glyph;
    } else {
      characters_[code] = CharacterOf(glyph);
    }
  }
}

ShownCell ExpectedLooks::Of(const platform::Cell& cell) const {
  ShownCell shown = by_attr_[cell.attr];
  // The look still holds the glyph left from the probe in FirstCellAfter, so it must be replaced.
  shown.glyph = characters_[cell.character];
  return shown;
}

char32_t ExpectedLooks::CharacterOf(const platform::Glyph& glyph) {
  // The glyph table's bytes are UTF-8 or an ASCII stand-in; either is one character.
  std::string_view bytes(glyph.bytes.data(), glyph.size);
  char32_t character = 0;
  if (bytes.size() == 1) {
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended into a huge
    // character number.
    character = static_cast<unsigned char>(bytes[0]);
  } else {
    // The shift strips the length bits of the lead byte. For E2 94 80 the mask is 0xFF >> 4 =
    // 0x0F, leaving 2; adding six bits from each later byte gives 0x94, then 0x2500.
    character = static_cast<unsigned char>(bytes[0]) & (0xFF >> (bytes.size() + 1));
    for (std::size_t i = 1; i < bytes.size(); ++i) {
      character = (character << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    }
  }
  return character;
}

// Bits 0-3 are the foreground, 4-6 the background and 7 blink. 0x1E is foreground 14 on 1: with
// sixteen colours that is ANSI 11 on 4, with eight it is 3 on 4 plus bold, with none it is reverse
// plus bold, as far as the entry has those strings.
ShownCell ExpectedLooks::LookOf(std::uint8_t attr) const {
  // What the reset leaves on (a reverse-video entry's reset reverses, say).
  ShownCell shown = base_;
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  bool bold = false, blink = (attr & 0x80) != 0, reverse = false, underline = false;
  switch (colours_) {
    case Colours::kSixteen:
      shown.foreground = foregrounds_[foreground].foreground;
      // An entry may produce its bright colours by switching bold on inside the colour string, so
      // bold is taken from the probe too.
      shown.bold = foregrounds_[foreground].bold;
      shown.background = backgrounds_[background].background;
      break;
    case Colours::kEight:
      shown.foreground = foregrounds_[foreground & 7].foreground;
      shown.background = backgrounds_[background].background;
      bold = (foreground & 8) != 0;
      break;
    case Colours::kNone:
      // Without colours, 0x70 becomes reverse and 0x01 underline, while 0x07 stays plain. A
      // background other than 0 rules the underline out.
      reverse = background != 0;
      underline = background == 0 && (foreground & 7) == 1;
      bold = (foreground & 8) != 0;
      break;
  }
  bool wanted[] = {bold, blink, reverse, underline};
  for (std::size_t i = 0; i < attributes_.size(); ++i)
    wanted[i] = wanted[i] && attributes_[i].exists;
  // Of the attributes whose strings reset the others, one at a time: reverse, underline, bold,
  // blink in that order. It comes first; its colours stay only where no colours follow.
  bool kept = false;
  for (const std::size_t i : {2, 3, 0, 1}) {
    if (!wanted[i] || !attributes_[i].resets) continue;
    // A second resetting string would wipe out the first, so later ones are dropped. If reverse
    // and bold both reset, 0x1E without colours shows reverse and loses bold. Attributes that do
    // not reset are unaffected.
    if (kept) wanted[i] = false;
    kept = true;
  }
  // Attributes are merged with "or", so adding one cannot switch off what is already on; colours
  // are replaced.
  const auto add = [&shown](const Attribute& attribute, bool colours) {
    shown.bold = shown.bold || attribute.shows.bold;
    shown.blink = shown.blink || attribute.shows.blink;
    shown.reverse = shown.reverse || attribute.shows.reverse;
    shown.underline = shown.underline || attribute.shows.underline;
    if (colours && attribute.sets_foreground) shown.foreground = attribute.shows.foreground;
    if (colours && attribute.sets_background) shown.background = attribute.shows.background;
  };
  for (std::size_t i = 0; i < attributes_.size(); ++i) {
    if (wanted[i] && attributes_[i].resets) add(attributes_[i], colours_ == Colours::kNone);
  }
  // The others follow the colours, in the order bold, blink, reverse, underline.
  for (std::size_t i = 0; i < attributes_.size(); ++i) {
    // These strings come after the colour strings, so a colour they set replaces the cell's own.
    if (wanted[i] && !attributes_[i].resets) add(attributes_[i], true);
  }
  return shown;
}

namespace {

// `text` holds control sequences (ESC [ parameters intermediates final), escape sequences
// (ESC intermediates final) and the control characters that mean the same everywhere (CR, LF,
// BS, HT, SO, SI, BEL) only.
bool ControlsOnly(const std::string& text) {
  // Walks the text one control at a time; an empty text passes and a sequence cut short fails.
  std::size_t at = 0;
  while (at < text.size()) {
    const char byte = text[at];
    if (byte != '\x1b') {
      if (std::string_view("\r\n\b\t\x0e\x0f\a").find(byte) == std::string_view::npos) {
        return false;
      }
      ++at;
      continue;
    }
    ++at;
    if (at < text.size() && text[at] == '[') {
      ++at;
      while (at < text.size() && text[at] >= 0x30 && text[at] <= 0x3f) ++at;
      while (at < text.size() && text[at] >= 0x20 && text[at] <= 0x2f) ++at;
      // After parameters (0x30-0x3F) and intermediates (0x20-0x2F) one final byte is due. ESC[?25l
      // passes with l as final; ESC[5 ends too early and fails.
      if (at >= text.size() || text[at] < 0x40 || text[at] > 0x7e) return false;
      ++at;
      continue;
    }
    // The escape sequences libvterm takes as the entries mean them: a character set, the
    // index, reverse index and next line, saving the cursor, the keypad modes, the reset.
    if (at + 1 < text.size() && (text[at] == '(' || text[at] == ')')) {
      // The letter of the set is skipped unread; KnownCharsets judges it. A lone ESC( has no
      // letter, falls through and fails below.
      at += 2;
      continue;
    }
    if (at >= text.size() ||
        std::string_view("DEM78=>c").find(text[at]) == std::string_view::npos) {
      return false;
    }
    ++at;
  }
  return true;
}

// `text` sets renditions the ECMA-48 way only: renditions with numeric parameters, character sets
// and the shifts between them.
bool RenditionsOnly(const std::string& text) {
  // Narrower than ControlsOnly: ESC[2J is a proper control but fails here, as its final byte is
  // not m.
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\x0e' || text[at] == '\x0f') {
      ++at;
    } else if (text.compare(at, 2, "\x1b(") == 0 || text.compare(at, 2, "\x1b)") == 0) {
      at += 3;
    } else if (text.compare(at, 2, "\x1b[") == 0) {
      at += 2;
      while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == ';')) ++at;
      // Parameters are digits and semicolons, so ESC[m and ESC[1;31m pass, while the colon form
      // ESC[38:5:1m stops at the colon and fails.
      if (at >= text.size() || text[at] != 'm') return false;
      ++at;
    } else {
      return false;
    }
  }
  return true;
}

// The clear, if there is one, blanks the whole screen and leaves the cursor at the top left on
// the emulator, as terminfo means it.
bool ClearsAndHomes(const std::string& clear) {
  if (clear.empty()) return true;
  VtermModel model;
  // Letters stand before and after the cursor, which waits in mid-screen, so a partial erase or a
  // missing home is noticed. ESC[H ESC[J passes; ESC[2J alone fails because the cursor stays at
  // 40,12.
  model.Feed("\x1b[1;1HA\x1b[5;10HB\x1b[25;79HC\x1b[12;40H" + clear);
  if (model.CursorRow() != 1 || model.CursorColumn() != 1) return false;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      if (model.At(column, row).glyph != U' ') return false;
    }
  }
  return true;
}

// The character sets chosen the way libvterm knows: the usual (B, or the UK's A) or the line
// graphics (0), for the first or the second set.
bool KnownCharsets(const std::string& text) {
  for (std::size_t at = text.find('\x1b'); at != std::string::npos;
       at = text.find('\x1b', at + 1)) {
    // Escape sequences that do not choose a character set are passed over; ControlsOnly deals with
    // them.
    if (at + 1 >= text.size() || (text[at + 1] != '(' && text[at + 1] != ')')) continue;
    if (at + 2 >= text.size() ||
        std::string_view("AB0").find(text[at + 2]) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// The cursor's visibility set the ECMA-48 (DEC) way, or not at all.
bool VisibilityOnly(const std::string& text) {
  // The prefix fits both showing (h) and hiding (l). Which one a string does is left to
  // ExpectedLooks, which looks for the full sequence.
  return text.empty() || text.find("\x1b[?25") != std::string::npos;
}

}  // namespace

// Works from broad to narrow: exact forms for the strings with parameters, then controls in
// general, then stricter rules for renditions, cursor visibility and character sets. The first
// failure rejects the entry.
bool SpeaksEcma48(const platform::TerminalCapabilities& caps) {
  using platform::ExpandCapability;
  // Each string with parameters, and what ECMA-48 makes of them.
  const struct {
    // A reference into `caps`, used to tell a string the entry lacks from one that expands
    // wrongly. Positions are given from 0, so row 4, column 9 must come out as 5;10, whereas
    // counts such as the 3 for cuf stay as they are.
    const std::string& capability;
    std::string expansion;
    std::vector<std::string> ecma48;
  } parameterised[] = {
      {caps.cup, ExpandCapability(caps, caps.cup, 4, 9), {"\x1b[5;10H", "\x1b[5;10f"}},
      {caps.hpa, ExpandCapability(caps, caps.hpa, 9), {"\x1b[10G", "\x1b[10`"}},
      {caps.vpa, ExpandCapability(caps, caps.vpa, 4), {"\x1b[5d"}},
      {caps.cuf, ExpandCapability(caps, caps.cuf, 3), {"\x1b[3C"}},
      {caps.cub, ExpandCapability(caps, caps.cub, 3), {"\x1b[3D"}},
      {caps.cuu, ExpandCapability(caps, caps.cuu, 3), {"\x1b[3A"}},
      {caps.cud, ExpandCapability(caps, caps.cud, 3), {"\x1b[3B"}},
      {caps.ech, ExpandCapability(caps, caps.ech, 3), {"\x1b[3X"}},
      {caps.ich, ExpandCapability(caps, caps.ich, 3), {"\x1b[3@"}},
      {caps.csr, ExpandCapability(caps, caps.csr, 1, 5), {"\x1b[2;6r"}},
  };
  // Cursor addressing is the one string an entry must have here; the others may be missing.
  if (caps.cup.empty() || !ClearsAndHomes(platform::WithoutPadding(caps.clear))) return false;
  for (const auto& string : parameterised) {
    if (string.capability.empty()) continue;
    if (std::find(string.ecma48.begin(), string.ecma48.end(), string.expansion) ==
        string.ecma48.end()) {
      return false;
    }
  }
  for (const std::string* text :
       {&caps.cr,   &caps.cub1,  &caps.cuf1,  &caps.cuu1,  &caps.cud1,  &caps.clear, &caps.el,
        &caps.ind,  &caps.ri,    &caps.ich1,  &caps.smir,  &caps.rmir,  &caps.sgr0,  &caps.op,
        &caps.bold, &caps.blink, &caps.rev,   &caps.smul,  &caps.civis, &caps.cnorm, &caps.cvvis,
        &caps.rmam, &caps.smam,  &caps.smacs, &caps.rmacs, &caps.enacs}) {
    if (!ControlsOnly(platform::WithoutPadding(*text))) return false;
  }
  for (const std::string* text :
       {&caps.sgr0, &caps.op, &caps.bold, &caps.blink, &caps.rev, &caps.smul}) {
    if (!RenditionsOnly(platform::WithoutPadding(*text))) return false;
  }
  // The same sixteen numbers ExpectedLooks expands, so the colour strings it probes have been
  // checked here.
  for (int colour = 0; colour < 16; ++colour) {
    for (const std::string* text : {&caps.setaf, &caps.setab, &caps.setf, &caps.setb}) {
      if (!RenditionsOnly(ExpandCapability(caps, *text, colour))) return false;
    }
  }
  for (const std::string* text : {&caps.civis, &caps.cnorm}) {
    if (!VisibilityOnly(platform::WithoutPadding(*text))) return false;
  }
  for (const std::string* text : {&caps.sgr0, &caps.smacs, &caps.rmacs, &caps.enacs}) {
    if (!KnownCharsets(platform::WithoutPadding(*text))) return false;
  }
  return true;
}

std::string Differences(const VtermModel& model, const platform::VirtualScreen& screen,
                        const ExpectedLooks& expected, int top, int left) {
  std::string differences;
  int wrong = 0;
  // Around the screen a blank in attribute 0x07 is expected, with the entry's own colours, which
  // need not be the emulator's default.
  const ShownCell margin = expected.Of(platform::Cell{' ', 0x07});
  for (int row = 1; row <= model.Rows(); ++row) {
    for (int column = 1; column <= model.Columns(); ++column) {
      if (row == model.Rows() && column == model.Columns() && !expected.CornerDrawn()) continue;
      // Window coordinates become screen coordinates by taking the margins off: with left 10 and
      // top 3, window cell 11,4 is screen cell 1,1.
      const bool on_screen = platform::VirtualScreen::OnScreen(column - left, row - top);
      const ShownCell want = on_screen ? expected.Of(screen.At(column - left, row - top)) : margin;
      const ShownCell shown = model.At(column, row);
      // The counter moves for each differing cell, but the first five alone are described. Seven
      // differences give five lines and then "7 cells differ".
      if (!LookAlike(shown, want) && ++wrong <= 5) {
        differences += std::string(on_screen ? "cell " : "margin cell ") + std::to_string(column) +
                       "," + std::to_string(row) + " shows " + Describe(shown) + ", expected " +
                       Describe(want) + "\n";
      }
    }
  }
  if (wrong > 5) differences += std::to_string(wrong) + " cells differ\n";
  const auto place = [](int column, int row) {
    return std::to_string(column) + "," + std::to_string(row);
  };
  const std::string cursor = place(model.CursorColumn(), model.CursorRow());
  if (screen.cursor_shape != platform::CursorShape::kHidden) {
    // How an entry's own string shows the cursor may mean nothing to the emulator, so visibility
    // is checked just where it is known. The position is checked either way.
    if (!model.CursorVisible() && expected.CursorShowsKnown()) {
      differences += "the cursor is hidden\n";
    }
    if (cursor != place(screen.cursor_column + left, screen.cursor_row + top)) {
      differences += "the cursor is at " + cursor + "\n";
    }
  } else if (expected.Hidden() == ExpectedLooks::HiddenCursor::kHidden) {
    if (model.CursorVisible()) differences += "the cursor is not hidden\n";
  } else if (expected.Hidden() == ExpectedLooks::HiddenCursor::kVisible) {
    if (cursor != place(platform::kScreenColumns + left, platform::kScreenRows + top)) {
      differences += "the cursor that cannot hide is at " + cursor + "\n";
    }
  }
  return differences;
}

// The model keeps its state between calls, so it must already have been fed what this renderer
// wrote earlier, Begin included, as CheckRandomScreens does.
std::string RenderAndCompare(platform::ScreenRenderer& renderer, VtermModel& model,
                             const platform::VirtualScreen& screen, const ExpectedLooks& expected) {
  std::string bytes;
  renderer.Render(screen, bytes);
  model.Feed(bytes);
  return Differences(model, screen, expected, renderer.TopMargin(), renderer.LeftMargin());
}

namespace {

// Repeating a value raises its share: 0x07 is drawn 2 times in 11. The order matters too, since
// RandomCell can be limited to the first few entries.
constexpr std::uint8_t kAttrs[] = {0x07, 0x07, 0x1F, 0x1E, 0x30, 0x3F,
                                   0x70, 0x0F, 0x87, 0x4E, 0x01};
constexpr std::uint8_t kCharacters[] = {' ',  ' ',  ' ',  'a',  'Z', '.',
                                        0xB3, 0xC4, 0x1A, 0xDB, 0,   0xFF};

// A number from 0 to n - 1; n must be at least 1. The mapping from generator to range is left to
// the standard library, so one seed may give other screens with another library.
int Below(std::mt19937& random, int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(random);
}

// The braces fix the order of the draws, character first and attribute second, so a seed keeps its
// meaning across compilers sharing a library.
platform::Cell RandomCell(std::mt19937& random, int attrs = std::size(kAttrs)) {
  return {kCharacters[Below(random, std::size(kCharacters))], kAttrs[Below(random, attrs)]};
}

}  // namespace

platform::VirtualScreen RandomScreen(std::mt19937& random) {
  platform::VirtualScreen screen;
  for (platform::Cell& cell : screen.cells) cell = RandomCell(random);
  return screen;
}

// Makes one change per call so that the renderer meets small steps between screens. Two of the six
// cases lead to the row shift, which is thus twice as likely as the others.
void ChangeAtRandom(platform::VirtualScreen& screen, std::mt19937& random) {
  const auto below = [&random](int n) { return Below(random, n); };
  switch (below(6)) {
    case 0:
      // Counting down to 0 inclusive gives 1 to 40 draws; the same cell may be hit twice.
      for (int i = below(40); i >= 0; --i)
        screen.At(1 + below(80), 1 + below(25)) = RandomCell(random);
      break;
    case 1: {
      const int row = 1 + below(25);
      const int from = 1 + below(80);
      const int to = std::min(80, from + below(40));
      const std::uint8_t attr = kAttrs[below(std::size(kAttrs))];
      // The characters stay and just the attribute changes, over 1 to 40 columns cut off at the
      // right edge.
      for (int column = from; column <= to; ++column) screen.At(column, row).attr = attr;
      break;
    }
    case 2: {
      const int top = 1 + below(25);
      const int bottom = std::min(25, top + below(10));
      const std::uint8_t attr = kAttrs[below(std::size(kAttrs))];
      for (int row = top; row <= bottom; ++row) {
        // The start column is drawn anew for each row, so the blank area has a ragged left edge
        // and reaches column 80.
        for (int column = 1 + below(40); column <= 80; ++column)
          screen.At(column, row) = {' ', attr};
      }
      break;
    }
    case 3:
    case 4: {
      const int top = 1 + below(20);
      // The band has at least three rows: top is at most 20, so top + 2 is at most 22 and the
      // limit of 25 cannot shrink it below that.
      const int bottom = std::min(25, top + 2 + below(20));
      const bool up = below(2) == 0;
      const auto row_cells = [&screen](int row) {
        return screen.cells.begin() + (row - 1) * platform::kScreenColumns;
      };
      if (up) {
        // For a band down to row 25 the end of the source is row_cells(26), one past the last
        // cell, which is valid as an end.
        std::copy(row_cells(top + 1), row_cells(bottom + 1), row_cells(top));
      } else {
        // Source and target overlap with the target further on, so the copy runs from the end; a
        // forward copy would repeat the top row through the band.
        std::copy_backward(row_cells(top), row_cells(bottom), row_cells(bottom + 1));
      }
      const int fresh = up ? bottom : top;
      // The row uncovered by the shift gets new cells, with attributes from the first three
      // entries: 0x07 two times in three, else 0x1F.
      for (int column = 1; column <= 80; ++column) screen.At(column, fresh) = RandomCell(random, 3);
      break;
    }
    default:
      screen.cursor_shape = static_cast<platform::CursorShape>(below(3));
      screen.cursor_column = 1 + below(80);
      screen.cursor_row = 1 + below(25);
      break;
  }
}

}  // namespace testing_support

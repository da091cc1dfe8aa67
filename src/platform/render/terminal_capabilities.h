// What the renderer uses of a terminal's terminfo entry: its strings (empty where the entry has
// none; the parameterised ones as terminfo templates), the number of colours and four flags; what
// the strings do besides their job, and how a parameterised one is expanded. The terminal reads
// them from its entry (terminfo_entry.h); the renderer never asks the terminfo library itself.
#pragma once

#include <string>

namespace platform {

struct TerminalCapabilities {
  // Cursor movement: absolute, carriage return, one step, n steps, to a column or row.
  std::string cup, cr, cub1, cuf1, cuu1, cud1, cub, cuf, cuu, cud, hpa, vpa;
  // Clearing, erasing, the scroll region and scrolling it.
  std::string clear, el, ech, csr, ind, ri;
  // Inserting one or n blank characters, and the insert mode on and off.
  std::string ich1, ich, smir, rmir;
  // Attributes: reset, default colours, colours (ANSI order, or PC order for setf and setb).
  std::string sgr0, op, setaf, setab, setf, setb, bold, blink, rev, smul;
  // Cursor visibility: hidden, normal, very visible.
  std::string civis, cnorm, cvvis;
  // Automatic margins off and on.
  std::string rmam, smam;
  // The alternate character set: on, off, its characters (pairs: the VT100's line graphic, the
  // terminal's byte for it) and the string that enables it.
  std::string smacs, rmacs, acsc, enacs;
  int colours = -1;
  bool auto_margins = false;         // am: writing the last column wraps
  bool late_wrap = false;            // xenl: the wrap waits for the next character
  bool erases_in_colour = false;     // bce: erasing fills with the current background
  bool moves_in_attributes = false;  // msgr: the cursor may move while attributes are on
  // Expands a template that does more than print its parameters in decimal (a colour chosen with
  // %? ... %;, say): the terminfo library's expansion, which the reader of the entry supplies.
  // Without it such a template expands to nothing.
  std::string (*expand)(const std::string& capability, int first, int second) = nullptr;
};

// What the strings do besides their job, read from the strings themselves.
struct StringEffects {
  // Attribute strings that also switch off everything else (an ECMA-48 "\E[0;4m", say).
  bool bold_resets = false, blink_resets = false, rev_resets = false, smul_resets = false;
  // Attribute strings that show on a blank: a reverse, an underline or a colour in them, or a
  // string that is not an ECMA-48 rendition, whose effect is not known.
  bool bold_on_blanks = false, blink_on_blanks = false, rev_on_blanks = false,
       smul_on_blanks = false;
  // Attribute strings that set colours too ("\E[4;42m").
  bool bold_colours = false, blink_colours = false, rev_colours = false, smul_colours = false;
  // Whether the reset resets the colours too.
  bool sgr0_resets_colours = false;
  // Colour strings that switch attributes off too ("\E[44;25m" ends the blink): attributes do
  // not outlast a change of colours.
  bool colours_switch_off = false;
  // Screen strings that change the rendition as well ("\E[m\E[K", or the terminal's reset "\Ec"):
  // after them it is not known.
  bool clear_renders = false, el_renders = false, ech_renders = false, csr_renders = false,
       ind_renders = false, ri_renders = false;
};
StringEffects EffectsOf(const TerminalCapabilities& caps);
// True when `text` resets the colours with the attributes: it holds an ECMA-48 rendition
// ("\E[...m") with a 0 or empty parameter, or the terminal's full reset ("\Ec").
bool ResetsRendition(const std::string& text);

// `caps` as the renderer uses them: without padding, and without attributes when nothing can
// switch them off again (no sgr0).
TerminalCapabilities UsableCapabilities(TerminalCapabilities caps);

// `text` without terminfo's padding ("$<5>"), a delay for slow lines that must not be written.
std::string WithoutPadding(std::string text);

// `capability`, one of the templates of `caps`, expanded with its parameters, without padding;
// empty when it is empty.
std::string ExpandCapability(const TerminalCapabilities& caps, const std::string& capability,
                             int first, int second = 0);

}  // namespace platform

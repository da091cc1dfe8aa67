// The hand-written terminal descriptions.
#include "support/hand_written_terminals.h"

#include <array>

#include "platform/terminal/terminfo_entry.h"

namespace testing_support {

using platform::TerminalCapabilities;

// An xterm-256color-like entry: automatic margins that can be switched off, the late wrap, erase
// in the current background.
TerminalCapabilities XtermCapabilities() {
  TerminalCapabilities caps;
  caps.cup = "\x1b[%i%p1%d;%p2%dH";
  caps.cr = "\r";
  caps.cub1 = "\b";
  caps.cuf1 = "\x1b[C";
  caps.cuu1 = "\x1b[A";
  caps.cud1 = "\n";
  caps.cub = "\x1b[%p1%dD";
  caps.cuf = "\x1b[%p1%dC";
  caps.cuu = "\x1b[%p1%dA";
  caps.cud = "\x1b[%p1%dB";
  caps.hpa = "\x1b[%i%p1%dG";
  caps.vpa = "\x1b[%i%p1%dd";
  caps.clear = "\x1b[H\x1b[2J";
  caps.el = "\x1b[K";
  caps.ech = "\x1b[%p1%dX";
  caps.csr = "\x1b[%i%p1%d;%p2%dr";
  caps.ind = "\n";
  caps.ri = "\x1bM";
  caps.sgr0 = "\x1b(B\x1b[m";
  caps.op = "\x1b[39;49m";
  caps.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  caps.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  caps.bold = "\x1b[1m";
  caps.blink = "\x1b[5m";
  caps.rev = "\x1b[7m";
  caps.smul = "\x1b[4m";
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[?12l\x1b[?25h";
  caps.cvvis = "\x1b[?12;25h";
  caps.rmam = "\x1b[?7l";
  caps.smam = "\x1b[?7h";
  caps.smacs = "\x1b(0";
  caps.rmacs = "\x1b(B";
  caps.acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  caps.colours = 256;
  caps.auto_margins = true;
  caps.late_wrap = true;
  caps.erases_in_colour = true;
  caps.moves_in_attributes = true;
  caps.expand = platform::TerminfoExpansion;
  return caps;
}

// A tmux-256color-like entry: no switch for the margins (the late wrap keeps the bottom right
// cell safe), no erase in colour, no ech, reverse index as the step up, padding in a string.
TerminalCapabilities TmuxCapabilities() {
  TerminalCapabilities caps = XtermCapabilities();
  caps.rmam.clear();
  caps.smam.clear();
  caps.ech.clear();
  caps.cuu1 = "\x1bM";
  caps.erases_in_colour = false;
  caps.cnorm = "\x1b[34h\x1b[?25h";
  caps.cvvis = "\x1b[34l";
  caps.el = "\x1b[K$<3>";
  return caps;
}

// An 8-colour xterm.
TerminalCapabilities EightColourCapabilities() {
  TerminalCapabilities caps = XtermCapabilities();
  caps.setaf = "\x1b[3%p1%dm";
  caps.setab = "\x1b[4%p1%dm";
  caps.colours = 8;
  return caps;
}

// An 8-colour xterm whose op, "\E[m", resets the attributes with the colours.
TerminalCapabilities XtermColorCapabilities() {
  TerminalCapabilities caps = EightColourCapabilities();
  caps.op = "\x1b[m";
  return caps;
}

// An ANSI terminal: automatic margins without the late wrap and no switch for them, insert
// character (ich) but no single insert, no cursor visibility, 8 colours.
TerminalCapabilities AnsiCapabilities() {
  TerminalCapabilities caps = EightColourCapabilities();
  caps.rmam.clear();
  caps.smam.clear();
  caps.late_wrap = false;
  caps.ich = "\x1b[%p1%d@";
  caps.civis.clear();
  caps.cnorm.clear();
  caps.cvvis.clear();
  return caps;
}

// Automatic margins without the late wrap, with only the insert mode to reach the last cell.
TerminalCapabilities InsertModeCapabilities() {
  TerminalCapabilities caps = AnsiCapabilities();
  caps.ich.clear();
  caps.smir = "\x1b[4h";
  caps.rmir = "\x1b[4l";
  return caps;
}

// A terminal without colours.
TerminalCapabilities MonochromeCapabilities() {
  TerminalCapabilities caps = XtermCapabilities();
  caps.setaf.clear();
  caps.setab.clear();
  caps.op.clear();
  caps.colours = -1;
  return caps;
}

// A screen-like entry whose alternate character set is the second one (G1), shifted in and out,
// and whose reset shifts back to the first; it lists arrows and a block too.
TerminalCapabilities ShiftedCharsetCapabilities() {
  TerminalCapabilities caps = TmuxCapabilities();
  caps.sgr0 = "\x1b[m\x0f";
  caps.smacs = "\x0e";
  caps.rmacs = "\x0f";
  caps.enacs = "\x1b(B\x1b)0";
  caps.acsc = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  return caps;
}

std::span<const HandWrittenTerminal> HandWrittenTerminals() {
  static constexpr std::array<HandWrittenTerminal, 8> kTerminals = {{
      {"Xterm", XtermCapabilities},
      {"Tmux", TmuxCapabilities},
      {"EightColours", EightColourCapabilities},
      {"OpResetsAttributes", XtermColorCapabilities},
      {"Ansi", AnsiCapabilities},
      {"InsertMode", InsertModeCapabilities},
      {"Monochrome", MonochromeCapabilities},
      {"ShiftedCharset", ShiftedCharsetCapabilities},
  }};
  return kTerminals;
}

}  // namespace testing_support

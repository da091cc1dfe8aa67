// The terminal's terminfo entry, read through the terminfo library.
#include "platform/terminal/terminfo_entry.h"

#include "platform/render/terminal_capabilities.h"

// Last: the header defines every capability's long name as a macro.
#include <term.h>

namespace platform {
namespace {

bool Flag(const char* name) {
  // tigetflag gives 0 for a flag the entry lacks and -1 for a name that is no flag; both read as
  // false.
  return tigetflag(name) > 0;
}

}  // namespace

std::string EntryString(const char* name) {
  const char* value = tigetstr(name);
  // Null means the entry lacks the string; the pointer value -1 means the name is no string
  // capability, and must not be read through.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

// Needs a successful setupterm() first. A missing string just stays empty here; TerminfoTerminal's
// constructor then turns away an entry without cup.
TerminalCapabilities ReadTerminalCapabilities() {
  TerminalCapabilities caps;
  caps.cup = EntryString("cup");
  caps.cr = EntryString("cr");
  caps.cub1 = EntryString("cub1");
  caps.cuf1 = EntryString("cuf1");
  caps.cuu1 = EntryString("cuu1");
  caps.cud1 = EntryString("cud1");
  caps.cub = EntryString("cub");
  caps.cuf = EntryString("cuf");
  caps.cuu = EntryString("cuu");
  caps.cud = EntryString("cud");
  caps.hpa = EntryString("hpa");
  caps.vpa = EntryString("vpa");
  caps.clear = EntryString("clear");
  caps.el = EntryString("el");
  caps.ech = EntryString("ech");
  caps.csr = EntryString("csr");
  caps.ind = EntryString("ind");
  caps.ri = EntryString("ri");
  caps.ich1 = EntryString("ich1");
  caps.ich = EntryString("ich");
  caps.smir = EntryString("smir");
  caps.rmir = EntryString("rmir");
  caps.sgr0 = EntryString("sgr0");
  caps.op = EntryString("op");
  caps.setaf = EntryString("setaf");
  caps.setab = EntryString("setab");
  // This pair numbers colours differently from setaf and setab: here 1 is blue and 4 is red, the
  // reverse of ANSI.
  caps.setf = EntryString("setf");
  caps.setb = EntryString("setb");
  caps.bold = EntryString("bold");
  caps.blink = EntryString("blink");
  caps.rev = EntryString("rev");
  caps.smul = EntryString("smul");
  caps.civis = EntryString("civis");
  caps.cnorm = EntryString("cnorm");
  caps.cvvis = EntryString("cvvis");
  caps.rmam = EntryString("rmam");
  caps.smam = EntryString("smam");
  caps.smacs = EntryString("smacs");
  caps.rmacs = EntryString("rmacs");
  caps.acsc = EntryString("acsc");
  caps.enacs = EntryString("enacs");
  // Negative when the entry has no such number: tigetnum's result is passed on as it is.
  caps.colours = tigetnum("colors");
  caps.auto_margins = Flag("am");
  caps.late_wrap = Flag("xenl");
  caps.erases_in_colour = Flag("bce");
  caps.moves_in_attributes = Flag("msgr");
  caps.expand = TerminfoExpansion;
  return caps;
}

std::string TerminfoExpansion(const std::string& capability, int first, int second) {
  // With "\x1b[%i%p1%d;%p2%dH", 4 and 9 give ESC [ 5 ; 10 H, as %i adds one to each. The result
  // lies in the library's own buffer, so it is copied before another call can overwrite it.
  const char* text = tiparm(capability.c_str(), first, second);
  return text != nullptr ? text : std::string();
}

}  // namespace platform

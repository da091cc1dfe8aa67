// Terminal capabilities from terminfo, and the expansion of parameterised ones.
#include "platform/term/terminal_capabilities.h"

#include <algorithm>
#include <optional>
#include <string_view>

// Last: the header defines every capability's long name as a macro.
#include <term.h>

namespace platform {
namespace {

// Reads the terminal's entry through the terminfo library and turns its templates into the bytes
// to send. The lookups need an entry the library has already loaded. A string the entry lacks
// becomes empty, and expanding an empty one gives an empty one, so callers need only test for
// that. Padding is stripped both when a string is read and after a template is expanded.
bool Flag(const char* name) {
  // The library answers -1 for a name that is not a flag, which must not count as set.
  return tigetflag(name) > 0;
}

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
      // Raises both parameters, but only where they are printed after it: "\E[%i%p1%d;%p2%dH" with
      // 4 and 0 gives "\E[5;1H".
      increment = 1;
      i += 1;
    } else if (token.starts_with("%p1%d")) {
      out += std::to_string(first + increment);
      // Four here and one from the loop pass the five characters of the token.
      i += 4;
    } else if (token.starts_with("%p2%d")) {
      out += std::to_string(second + increment);
      i += 4;
    } else {
      // Anything else, such as a conditional or a padded number, drops the text built so far and
      // leaves the whole template to the library.
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace

// True as soon as one "\E[...m" sequence holds a resetting parameter: "\E[0;1m" does, "\E[1m" and
// "\E[10m" do not. Empty text gives false.
bool ResetsRendition(const std::string& text) {
  for (std::size_t at = text.find("\x1b["); at != std::string::npos;
       at = text.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) {
      ++end;
    }
    // Another final character, or text that ends too early, means this is no rendition sequence;
    // the search goes on behind it.
    if (end >= text.size() || text[end] != 'm') continue;
    // The parameters between "\E[" and "m", each cut at ';': an empty or 0 one resets.
    const std::string_view parameters(text.data() + at + 2, end - at - 2);
    std::size_t start = 0;
    for (;;) {
      const std::size_t stop = std::min(parameters.find(';', start), parameters.size());
      const std::string_view parameter = parameters.substr(start, stop - start);
      if (parameter.find_first_not_of('0') == std::string_view::npos) return true;
      // Tested after the parameter itself, so the empty one behind a last ';' still counts, as in
      // "\E[1;m".
      if (stop == parameters.size()) break;
      start = stop + 1;
    }
  }
  return false;
}

AttributeResets ResetsOf(const TerminalCapabilities& caps) {
  // Filled by position: the order must match the members of AttributeResets.
  return {ResetsRendition(caps.bold), ResetsRendition(caps.blink), ResetsRendition(caps.rev),
          ResetsRendition(caps.smul)};
}

std::string EntryString(const char* name) {
  const char* value = tigetstr(name);
  // Null marks a string the entry lacks, and -1 a name that is no string capability; neither may
  // be read as text.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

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
  // Negative when the entry gives no number.
  caps.colours = tigetnum("colors");
  caps.auto_margins = Flag("am");
  caps.late_wrap = Flag("xenl");
  caps.erases_in_colour = Flag("bce");
  caps.moves_in_attributes = Flag("msgr");
  return caps;
}

TerminalCapabilities UsableCapabilities(TerminalCapabilities caps) {
  for (std::string* text :
       {&caps.cr,   &caps.cub1,  &caps.cuf1,  &caps.cuu1,  &caps.cud1, &caps.clear, &caps.el,
        &caps.ind,  &caps.ri,    &caps.sgr0,  &caps.op,    &caps.bold, &caps.blink, &caps.rev,
        &caps.smul, &caps.civis, &caps.cnorm, &caps.cvvis, &caps.rmam, &caps.smam}) {
    *text = WithoutPadding(*text);
  }
  // Without a reset, attributes once on could never be switched off: none are used.
  if (caps.sgr0.empty()) caps.bold = caps.blink = caps.rev = caps.smul = "";
  return caps;
}

std::string WithoutPadding(std::string text) {
  std::size_t at = 0;
  while ((at = text.find("$<", at)) != std::string::npos) {
    const std::size_t end = text.find('>', at + 2);
    if (end == std::string::npos) break;
    // An empty "$<>" is kept; without the length test all_of would accept it.
    const bool padding =
        end > at + 2 && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                    text.begin() + static_cast<std::ptrdiff_t>(end), [](char c) {
                                      return (c >= '0' && c <= '9') || c == '.' || c == '*' ||
                                             c == '/';
                                    });
    if (padding) {
      // The position stays, as the text behind has moved up to it: in "$<5>$<2>" the second is
      // found next.
      text.erase(at, end - at + 1);
    } else {
      // Steps over this "$<", which would otherwise be found again forever.
      at += 2;
    }
  }
  return text;
}

std::string ExpandCapability(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  if (std::optional<std::string> text = ExpandDecimal(capability, first, second)) {
    return WithoutPadding(std::move(*text));
  }
  const char* text = tiparm(capability.c_str(), first, second);
  // Copied at once, because the library may reuse its buffer at the next expansion. A failed
  // expansion gives an empty string.
  return text != nullptr ? WithoutPadding(text) : std::string();
}

}  // namespace platform

// What a terminal's strings do besides their job, their padding, and the expansion of
// parameterised ones.
#include "platform/render/terminal_capabilities.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace platform {
namespace {

// Nearly every terminal's parameterised strings only print their parameters in decimal, counted
// from 1 after %i. Those are expanded here, as the terminfo library would; the library's own
// expansion, which the others need (TerminalCapabilities::expand), is many times slower.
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

// Calls `visit` with each parameter (cut at ';') of each ECMA-48 rendition ("\E[...m") in `text`;
// returns how many bytes of `text` are outside such renditions.
template <typename Visit>
std::size_t ForEachRendition(const std::string& text, Visit visit) {
  std::size_t other = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, 2, "\x1b[") != 0) {
      ++other;
      ++at;
      continue;
    }
    std::size_t end = at + 2;
    while (end < text.size() &&
           ((text[end] >= '0' && text[end] <= '9') || text[end] == ';' || text[end] == ':')) {
      ++end;
    }
    if (end >= text.size() || text[end] != 'm') {
      other += end - at;
      at = end;
      continue;
    }
    const std::string_view parameters(text.data() + at + 2, end - at - 2);
    std::size_t start = 0;
    for (;;) {
      const std::size_t stop = std::min(parameters.find(';', start), parameters.size());
      visit(parameters.substr(start, stop - start));
      if (stop == parameters.size()) break;
      start = stop + 1;
    }
    at = end + 1;
  }
  return other;
}

// An attribute string shows on a blank when it reverses or underlines, or when it is not an
// ECMA-48 rendition at all.
bool ShowsOnBlanks(const std::string& text) {
  bool shows = false;
  const std::size_t other = ForEachRendition(text, [&shows](std::string_view parameter) {
    if (parameter == "7" || parameter == "4" || parameter.starts_with("4:")) shows = true;
  });
  return shows || other > 0;
}

// Any rendition, or the terminal's full reset.
bool ChangesRendition(const std::string& text) {
  bool renders = false;
  ForEachRendition(text, [&renders](std::string_view) { renders = true; });
  return renders || text.find(
                        "\x1b"
                        "c") != std::string::npos;
}

// The number of a rendition's parameter (its first part, before any ':'); 0 when empty.
int RenditionNumber(std::string_view parameter) {
  int number = 0;
  for (const char c : parameter.substr(0, parameter.find(':'))) number = number * 10 + (c - '0');
  return number;
}

// A rendition that sets a foreground or background colour (30-49, 90-107).
bool SetsColours(const std::string& text) {
  bool colours = false;
  ForEachRendition(text, [&colours](std::string_view parameter) {
    const int number = RenditionNumber(parameter);
    if ((number >= 30 && number <= 49) || (number >= 90 && number <= 107)) colours = true;
  });
  return colours;
}

// A rendition that switches an attribute off: the reset (0, or no parameter) or 21-29.
bool SwitchesOff(const std::string& text) {
  bool off = false;
  ForEachRendition(text, [&off](std::string_view parameter) {
    const int number = RenditionNumber(parameter);
    if (number == 0 || (number >= 21 && number <= 29)) off = true;
  });
  return off;
}

}  // namespace

bool ResetsRendition(const std::string& text) {
  if (text.find("\x1b"
                "c") != std::string::npos)
    return true;
  bool resets = false;
  ForEachRendition(text, [&resets](std::string_view parameter) {
    if (parameter.find_first_not_of('0') == std::string_view::npos) resets = true;
  });
  return resets;
}

StringEffects EffectsOf(const TerminalCapabilities& caps) {
  StringEffects effects;
  effects.bold_resets = ResetsRendition(caps.bold);
  effects.blink_resets = ResetsRendition(caps.blink);
  effects.rev_resets = ResetsRendition(caps.rev);
  effects.smul_resets = ResetsRendition(caps.smul);
  effects.bold_colours = SetsColours(caps.bold);
  effects.blink_colours = SetsColours(caps.blink);
  effects.rev_colours = SetsColours(caps.rev);
  effects.smul_colours = SetsColours(caps.smul);
  // Colours an attribute sets show on a blank too.
  effects.bold_on_blanks = ShowsOnBlanks(caps.bold) || effects.bold_colours;
  effects.blink_on_blanks = ShowsOnBlanks(caps.blink) || effects.blink_colours;
  effects.rev_on_blanks = ShowsOnBlanks(caps.rev) || effects.rev_colours;
  effects.smul_on_blanks = ShowsOnBlanks(caps.smul) || effects.smul_colours;
  effects.sgr0_resets_colours = ResetsRendition(caps.sgr0);
  for (int colour = 0; colour < 16 && !effects.colours_switch_off; ++colour) {
    effects.colours_switch_off =
        SwitchesOff(ExpandCapability(caps, caps.setaf, colour)) ||
        SwitchesOff(ExpandCapability(caps, caps.setf, colour)) ||
        (colour < 8 && (SwitchesOff(ExpandCapability(caps, caps.setab, colour)) ||
                        SwitchesOff(ExpandCapability(caps, caps.setb, colour))));
  }
  effects.clear_renders = ChangesRendition(caps.clear);
  effects.el_renders = ChangesRendition(caps.el);
  effects.ech_renders = ChangesRendition(caps.ech);
  effects.csr_renders = ChangesRendition(caps.csr);
  effects.ind_renders = ChangesRendition(caps.ind);
  effects.ri_renders = ChangesRendition(caps.ri);
  return effects;
}

TerminalCapabilities UsableCapabilities(TerminalCapabilities caps) {
  for (std::string* text :
       {&caps.cr,    &caps.cub1, &caps.cuf1,  &caps.cuu1,  &caps.cud1,  &caps.clear,
        &caps.el,    &caps.ind,  &caps.ri,    &caps.sgr0,  &caps.op,    &caps.bold,
        &caps.blink, &caps.rev,  &caps.smul,  &caps.civis, &caps.cnorm, &caps.cvvis,
        &caps.rmam,  &caps.smam, &caps.smacs, &caps.rmacs, &caps.enacs}) {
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

std::string ExpandCapability(const TerminalCapabilities& caps, const std::string& capability,
                             int first, int second) {
  if (capability.empty()) return {};
  if (std::optional<std::string> text = ExpandDecimal(capability, first, second)) {
    return WithoutPadding(std::move(*text));
  }
  if (caps.expand == nullptr) return {};
  return WithoutPadding(caps.expand(capability, first, second));
}

}  // namespace platform

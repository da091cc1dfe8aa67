// The terminal's terminfo entry, the one setupterm() loaded last: the capabilities the renderer
// uses, any other string of it, and the terminfo library's expansion of parameterised strings.
#pragma once

#include <string>

namespace platform {

struct TerminalCapabilities;

// The entry's capabilities, with the library's expansion (TerminfoExpansion) for the templates
// that need it.
TerminalCapabilities ReadTerminalCapabilities();
// A string capability of the entry, without padding; empty when it has none.
std::string EntryString(const char* name);

// `capability` expanded with its parameters by the terminfo library, padding kept; empty when
// the library cannot expand it.
std::string TerminfoExpansion(const std::string& capability, int first, int second);

}  // namespace platform

// The reason line of the printer notice: why the chosen channel cannot take a letter now, in plain
// words, as screen text (code page 437) of at most kReasonWidth characters. A name too long for
// the line loses its middle to "...". Where no printer can be had at all, the line says how to
// print to a file instead. And the line before the run-time error of a printer that fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print/cups_channel.h"
#include "platform/print/printer_output.h"

namespace platform {

inline constexpr int kReasonWidth = 76;

// Why the print server's queue cannot take a job; empty when it is ready.
std::string QueueReason(const cups::QueueState& queue);
// Why the printer on `device` is not ready by its status byte; empty when the byte passes.
std::string DeviceStatusReason(std::string_view device, std::uint8_t service_status);
// A device that cannot be opened: the system's error text, a pipe without a reader, or the
// program's own terminal.
std::string DeviceOpenReason(std::string_view device, const OutputProblem& problem);
// A file that cannot be appended to (an empty path names none), as for a device.
std::string FileReason(std::string_view path, const OutputProblem& problem);
// A CATALOG_PRINTER value that names no channel.
std::string SettingReason(std::string_view setting);

// The line before the run-time error of a printer that failed, in the locale's encoding, without
// the program's name: `printer` ("printer /dev/lp0", "printer file:PATH") and what went wrong.
// Control characters in it become "?", so that it stays one line.
std::string PrintFault(std::string_view printer, std::string_view what);
// What went wrong, in words, for a device or a file.
std::string ProblemWords(const OutputProblem& problem);

}  // namespace platform

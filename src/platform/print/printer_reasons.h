// The reason line of the printer notice: why the chosen channel cannot take a letter now, in plain
// words, as screen text (code page 437) of at most kReasonWidth characters. A name too long for
// the line loses its middle to "...".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print/cups_channel.h"

namespace platform {

inline constexpr int kReasonWidth = 76;

// Why the print server's queue cannot take a job; empty when it is ready.
std::string QueueReason(const cups::QueueState& queue);
// Why the printer on `device` is not ready by its status byte; empty when the byte passes.
std::string DeviceStatusReason(std::string_view device, std::uint8_t service_status);
// A device that cannot be opened, with the system's error text for `error`.
std::string DeviceOpenReason(std::string_view device, int error);
// A file that cannot be appended to (an empty path names none), with the system's error text.
std::string FileReason(std::string_view path, int error);
// A CATALOG_PRINTER value that names no channel.
std::string SettingReason(std::string_view setting);

}  // namespace platform

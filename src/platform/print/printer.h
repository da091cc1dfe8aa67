// The printer. The environment variable CATALOG_PRINTER picks the output channel each time the
// printer is tested or a job begins:
//   unset or empty   the print server's default destination
//   cups:NAME        the print server's queue NAME
//   /dev/...         a printer device, written raw
//   file:PATH        a file, appended to
// Any other value names no printer: it is never ready. Neither is the terminal the program runs
// on, nor a pipe that nothing reads; opening a device or a file never waits.
//
// A print server gets one job per letter, sent when the job ends, as text/plain in UTF-8 with the
// screen's glyph table (CR, LF and form feed stay control characters); the print server's library
// is loaded on first use and, where it cannot be loaded, the print server is never ready. A file
// gets the same text, each line as soon as it is printed; a device gets each line's bytes
// unchanged (code page 437) as soon as it is printed. A printer that fails ends the program with
// run-time error 160 (device write fault), after a line that names the printer and what failed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// True when the chosen channel can take a letter now. Nothing is sent.
bool PrinterReady();

// Why the chosen channel is not ready, in plain words, as one screen line (printer_reasons.h):
// the print server, the queue, the device or the file and what keeps it from taking a letter, or
// a CATALOG_PRINTER value that names no printer. Empty when it is ready.
std::string PrinterNotReadyReason();

// Starts a job on the chosen channel (one letter); a job left unfinished by an error is dropped.
void BeginPrintJob();
// Prints `text` followed by CR LF. Begins a job when none is open.
void PrintLine(std::string_view text);
// Ends the job: a print server gets the collected letter now, a device or a file is closed.
void EndPrintJob();

// The channels, as CATALOG_PRINTER names them.
enum class PrinterChannel : std::uint8_t { kPrintServer, kDevice, kFile, kNone };
struct PrinterChoice {
  PrinterChannel channel = PrinterChannel::kNone;
  std::string name;  // the queue (empty: the default destination), the device or the file
};
PrinterChoice ChoosePrinter(const char* setting);

// The status byte in the meaning of the PC's printer service (bit 7 not busy, bit 5 out of paper,
// bit 4 selected, bit 3 I/O error) from the one a Linux printer driver reports with LPGETSTATUS:
// the parallel port driver (device major 6) gives the port's status register, whose error line is
// active low; the USB printer driver (major 180) gives the class status, which has no busy bit.
std::uint8_t PrinterServiceStatus(unsigned device_major, int driver_status);
// The readiness rule on that byte: (status & B8h) = 90h.
bool PrinterStatusReady(std::uint8_t service_status);

// Code page 437 bytes as a print server and a file receive them: UTF-8 with the screen's glyphs.
std::string ReadableText(std::string_view bytes);

// For tests: the file name the print server's library is loaded from (the next use loads it).
void SetPrintServerLibrary(std::string file_name);

}  // namespace platform

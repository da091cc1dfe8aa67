// The run-time's error stop and the ways a run ends early: a run-time error (report and its code),
// the break key (Ctrl+C: "^C", exit code 255), and the terminal going away (SIGTERM, SIGHUP, end
// of input). Each unwinds to the program's entry, which restores the terminal before it reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Thrown to end the run; caught only by the program's entry.
struct ProgramStop {
  int exit_code;
  std::string report;  // written to standard error after the terminal is restored
  std::string echo;    // written to standard output after the terminal is restored
};

// Place codes for the run-time error report: one fixed code for each failing operation.
inline constexpr std::uint32_t kPlaceTextRead = 0x0001'0A10;
inline constexpr std::uint32_t kPlaceHeap = 0x0001'0B20;
inline constexpr std::uint32_t kPlaceOrderCreate = 0x0004'0140;
inline constexpr std::uint32_t kPlaceOrderAppend = 0x0004'0188;
inline constexpr std::uint32_t kPlaceOrderRead = 0x0004'0310;
inline constexpr std::uint32_t kPlaceLetterheadRead = 0x0004'0362;
inline constexpr std::uint32_t kPlacePrinterWrite = 0x0004'03A4;

inline constexpr int kHeapOverflow = 203;
inline constexpr int kDeviceWriteFault = 160;
inline constexpr int kBreakExitCode = 255;

// "Runtime error NNN at SSSS:OOOO." for `code` at `place`.
std::string RunTimeErrorReport(int code, std::uint32_t place);

[[noreturn]] void RunTimeError(int code, std::uint32_t place);
// The same, with the line that names what failed (a file and what it is) before the report;
// without that line when `cause` is empty.
[[noreturn]] void RunTimeError(int code, std::uint32_t place, std::string_view cause);

// Set from signal handlers; tested at every key read, console write and wait.
void RequestBreak();
void RequestTermination();
bool BreakRequested();
bool TerminationRequested();
void ClearStopRequests();

// Ends the run if the break key or a termination signal is pending.
void CheckStopRequests();

[[noreturn]] void BreakStop();
[[noreturn]] void TerminalGone();

}  // namespace platform

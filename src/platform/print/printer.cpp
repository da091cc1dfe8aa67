// The printer channels: the print server, a printer device and a file.
#include "platform/print/printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/cp437.h"
#include "platform/base/runtime.h"
#include "platform/files/write_all.h"
#include "platform/print/cups_channel.h"
#include "platform/print/printer_output.h"
#include "platform/print/printer_reasons.h"

namespace platform {
namespace {

constexpr std::string_view kPrintServerPrefix = "cups:";
constexpr std::string_view kFilePrefix = "file:";
constexpr std::string_view kDevicePrefix = "/dev/";
constexpr std::string_view kJobTitle = "Order letter";
constexpr std::string_view kLineEnd = "\r\n";

constexpr unsigned kParallelPortMajor = 6;
constexpr unsigned kUsbPrinterMajor = 180;
constexpr std::uint8_t kNotBusy = 0x80;
constexpr std::uint8_t kErrorBits = 0x48;  // acknowledge and error lines, active low at the port
constexpr std::uint8_t kErrorLine = 0x08;

// The job being printed.
struct PrintJob {
  bool open = false;
  PrinterChoice choice;
  int fd = -1;
  std::string document;  // what a print server gets at the end of the job
};

PrintJob job;

PrinterChoice CurrentChoice() {
  return ChoosePrinter(std::getenv("CATALOG_PRINTER"));
}

// The printer as the line before a write fault names it.
std::string PrinterLabel(const PrinterChoice& choice) {
  switch (choice.channel) {
    case PrinterChannel::kPrintServer:
      return choice.name.empty() ? "the print server's default printer"
                                 : "printer " + std::string(kPrintServerPrefix) + choice.name;
    case PrinterChannel::kDevice:
      return "printer " + choice.name;
    case PrinterChannel::kFile:
      return "printer " + std::string(kFilePrefix) + choice.name;
    case PrinterChannel::kNone:
      break;
  }
  return "CATALOG_PRINTER=" + choice.name;
}

// Ends the run with the device write fault, after the line that says what failed. A fault while
// the break key or an end signal is pending (a write or a close it interrupted) ends the run as
// that does.
[[noreturn]] void WriteFault(const PrinterChoice& choice, std::string_view what) {
  CheckStopRequests();
  RunTimeError(kDeviceWriteFault, kPlacePrinterWrite, PrintFault(PrinterLabel(choice), what));
}

// Why the device cannot take a letter: it does not open for writing, or its driver reports a
// status byte that fails the readiness rule. Empty when it can.
std::string DeviceProblem(const std::string& path) {
  OutputProblem refused;
  const int fd = OpenPrinterOutput(path, 0, refused);
  if (fd < 0) return DeviceOpenReason(path, refused);
  std::string problem;
  struct stat info;
  int status = 0;
  if (fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) && ioctl(fd, LPGETSTATUS, &status) == 0) {
    const std::uint8_t service_status = PrinterServiceStatus(major(info.st_rdev), status);
    if (!PrinterStatusReady(service_status)) problem = DeviceStatusReason(path, service_status);
  }
  close(fd);
  return problem;
}

// Why the file cannot take a letter: it does not open for appending, or, while it does not exist
// yet, its folder does not let it be created. Empty when it can. The test creates nothing.
std::string FileProblem(const std::string& path) {
  if (path.empty()) return FileReason(path, {});
  OutputProblem refused;
  const int fd = OpenPrinterOutput(path, O_APPEND, refused);
  if (fd >= 0) {
    close(fd);
    return "";
  }
  if (refused.kind != OutputProblem::Kind::kError || refused.error != ENOENT) {
    return FileReason(path, refused);
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return FileReason(path, OutputProblem::Error(errno));
  if (!S_ISDIR(info.st_mode)) return FileReason(path, OutputProblem::Error(ENOTDIR));
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return FileReason(path, OutputProblem::Error(errno));
  }
  return "";
}

// Why the chosen channel cannot take a letter now; empty when it can.
std::string ChannelProblem(const PrinterChoice& choice) {
  switch (choice.channel) {
    case PrinterChannel::kPrintServer:
      return QueueReason(cups::AskQueue(choice.name));
    case PrinterChannel::kDevice:
      return DeviceProblem(choice.name);
    case PrinterChannel::kFile:
      return FileProblem(choice.name);
    case PrinterChannel::kNone:
      return SettingReason(choice.name);
  }
  return "";
}

void DropJob() {
  if (job.fd >= 0) close(job.fd);
  job = PrintJob{};
}

}  // namespace

PrinterChoice ChoosePrinter(const char* setting) {
  const std::string_view value = setting == nullptr ? std::string_view() : setting;
  if (value.empty()) return {PrinterChannel::kPrintServer, ""};
  if (value.starts_with(kPrintServerPrefix)) {
    return {PrinterChannel::kPrintServer, std::string(value.substr(kPrintServerPrefix.size()))};
  }
  if (value.starts_with(kFilePrefix)) {
    return {PrinterChannel::kFile, std::string(value.substr(kFilePrefix.size()))};
  }
  if (value.starts_with(kDevicePrefix)) return {PrinterChannel::kDevice, std::string(value)};
  return {PrinterChannel::kNone, std::string(value)};
}

std::uint8_t PrinterServiceStatus(unsigned device_major, int driver_status) {
  const auto status = static_cast<std::uint8_t>(driver_status);
  if (device_major == kParallelPortMajor) return status ^ kErrorBits;
  if (device_major == kUsbPrinterMajor) return (status ^ kErrorLine) | kNotBusy;
  return status;
}

bool PrinterStatusReady(std::uint8_t service_status) {
  return (service_status & 0xB8) == 0x90;
}

std::string ReadableText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    if (c == '\r' || c == '\n' || c == '\f') {
      text.push_back(c);
    } else {
      AppendUtf8(text, GlyphOf(static_cast<std::uint8_t>(c)));
    }
  }
  return text;
}

void SetPrintServerLibrary(std::string file_name) {
  cups::SetLibraryName(std::move(file_name));
}

bool PrinterReady() {
  return ChannelProblem(CurrentChoice()).empty();
}

std::string PrinterNotReadyReason() {
  return ChannelProblem(CurrentChoice());
}

void BeginPrintJob() {
  DropJob();
  job.choice = CurrentChoice();
  job.open = true;
  OutputProblem refused;
  switch (job.choice.channel) {
    case PrinterChannel::kPrintServer:
      break;
    case PrinterChannel::kDevice:
      job.fd = OpenPrinterOutput(job.choice.name, 0, refused);
      if (job.fd < 0) WriteFault(job.choice, ProblemWords(refused));
      break;
    case PrinterChannel::kFile:
      job.fd = OpenPrinterOutput(job.choice.name, O_APPEND | O_CREAT, refused);
      if (job.fd < 0) WriteFault(job.choice, ProblemWords(refused));
      break;
    case PrinterChannel::kNone:
      WriteFault(job.choice, "names no printer");
  }
}

void PrintLine(std::string_view text) {
  if (!job.open) BeginPrintJob();
  // A device gets the catalogue's own bytes; a file and the print server get text to be read.
  std::string line =
      job.choice.channel == PrinterChannel::kDevice ? std::string(text) : ReadableText(text);
  line += kLineEnd;
  if (job.choice.channel == PrinterChannel::kPrintServer) {
    job.document += line;
    return;
  }
  // One write per line where the channel takes it, so that a line goes out whole. A printer that
  // does not take the line keeps the write waiting; the break key ends it.
  if (!WriteAll(job.fd, line, CheckStopRequests)) {
    WriteFault(job.choice, ProblemWords(OutputProblem::Error(errno)));
  }
}

void EndPrintJob() {
  if (!job.open) return;
  const PrinterChoice choice = job.choice;
  const std::string document = std::move(job.document);
  const int fd = job.fd;
  job = PrintJob{};
  if (choice.channel == PrinterChannel::kPrintServer) {
    const std::string refused = cups::SubmitTextJob(choice.name, kJobTitle, document);
    if (!refused.empty()) WriteFault(choice, refused);
    return;
  }
  if (fd >= 0 && close(fd) != 0) WriteFault(choice, ProblemWords(OutputProblem::Error(errno)));
}

}  // namespace platform

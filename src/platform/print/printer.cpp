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

[[noreturn]] void WriteFault() {
  RunTimeError(kDeviceWriteFault, kPlacePrinterWrite);
}

// Why the device cannot take a letter: it does not open for writing, or its driver reports a
// status byte that fails the readiness rule. Empty when it can.
std::string DeviceProblem(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return DeviceOpenReason(path, errno);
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
  if (path.empty()) return FileReason(path, 0);
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return "";
  }
  if (errno != ENOENT) return FileReason(path, errno);
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return FileReason(path, errno);
  if (!S_ISDIR(info.st_mode)) return FileReason(path, ENOTDIR);
  if (access(folder.c_str(), W_OK | X_OK) != 0) return FileReason(path, errno);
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

std::string PrintServerText(std::string_view bytes) {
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
  switch (job.choice.channel) {
    case PrinterChannel::kPrintServer:
      break;
    case PrinterChannel::kDevice:
      job.fd = open(job.choice.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (job.fd < 0) WriteFault();
      break;
    case PrinterChannel::kFile:
      job.fd =
          open(job.choice.name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
      if (job.fd < 0) WriteFault();
      break;
    case PrinterChannel::kNone:
      WriteFault();
  }
}

void PrintLine(std::string_view text) {
  if (!job.open) BeginPrintJob();
  if (job.choice.channel == PrinterChannel::kPrintServer) {
    job.document += PrintServerText(text);
    job.document += kLineEnd;
    return;
  }
  // One write per line where the channel takes it, so that a line goes out whole.
  std::string line(text);
  line += kLineEnd;
  // A printer that does not take the line keeps the write waiting; the break key ends it.
  if (!WriteAll(job.fd, line, CheckStopRequests)) WriteFault();
}

void EndPrintJob() {
  if (!job.open) return;
  const PrinterChoice choice = job.choice;
  const std::string document = std::move(job.document);
  const int fd = job.fd;
  job = PrintJob{};
  if (choice.channel == PrinterChannel::kPrintServer) {
    if (!cups::SubmitTextJob(choice.name, kJobTitle, document)) WriteFault();
    return;
  }
  if (fd >= 0 && close(fd) != 0) WriteFault();
}

}  // namespace platform

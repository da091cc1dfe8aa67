// The printer notice's reasons, worded for the person at the screen.
#include "platform/print/printer_reasons.h"

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "platform/base/cp437.h"

namespace platform {
namespace {

constexpr std::string_view kElision = "...";
// How to print where no printer can be had.
constexpr std::string_view kToAFile = ": set CATALOG_PRINTER=file:PATH.";

// `name`, a text in the locale's own encoding (a path, a queue, a setting), as screen text:
// characters without a code page 437 form, control characters and bytes that are no character
// become "?".
std::string ScreenText(std::string_view name) {
  std::string text;
  std::mbstate_t state{};
  while (!name.empty()) {
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, name.data(), name.size(), &state);
    if (used == 0 || used > name.size()) {  // a null character, or no character at all
      text.push_back('?');
      name.remove_prefix(1);
      state = std::mbstate_t{};
      continue;
    }
    const std::optional<std::uint8_t> code = CodeOf(static_cast<char32_t>(character));
    const bool shown = code.has_value() && *code >= 0x20 && *code != 0x7F;
    text.push_back(shown ? static_cast<char>(*code) : '?');
    name.remove_prefix(used);
  }
  return text;
}

// `before` + `name` + `after` on one line; a name too long for it keeps its start and its end.
std::string Line(std::string_view before, std::string_view name, std::string_view after) {
  std::string shown = ScreenText(name);
  constexpr auto kWidth = static_cast<std::size_t>(kReasonWidth);
  const std::size_t fixed = before.size() + after.size();
  if (fixed + shown.size() > kWidth) {
    const std::size_t room =
        fixed + kElision.size() < kWidth ? kWidth - fixed - kElision.size() : 0;
    const std::size_t head = room / 2;
    shown =
        shown.substr(0, head) + std::string(kElision) + shown.substr(shown.size() - (room - head));
  }
  std::string line(before);
  line += shown;
  line += after;
  return line.substr(0, kWidth);
}

// The system's error text for `error`, ended with a full stop.
std::string ErrorText(int error) {
  return std::string(std::strerror(error)) + ".";
}

// `noun` + `name` and what keeps it from taking the letter; `refused` leads the system's error.
std::string OutputReason(std::string_view noun, std::string_view name, std::string_view refused,
                         const OutputProblem& problem) {
  switch (problem.kind) {
    case OutputProblem::Kind::kNone:
      return "";
    case OutputProblem::Kind::kError:
      return Line(noun, name, std::string(refused) + ErrorText(problem.error));
    case OutputProblem::Kind::kNoReader:
      return Line(noun, name, " is not ready: nothing reads from its pipe.");
    case OutputProblem::Kind::kOwnTerminal:
      return Line(noun, name, " is the terminal this program runs on.");
  }
  return "";
}

// The plain words for the state reasons that keep a printer from printing, or empty.
std::string_view StateReasonWords(std::string_view reasons) {
  bool off_line = false;
  while (!reasons.empty()) {
    const std::size_t comma = reasons.find(',');
    const std::string_view keyword = reasons.substr(0, comma);
    if (keyword.starts_with("media-empty") || keyword.starts_with("media-needed")) {
      return "out of paper";
    }
    if (keyword.starts_with("offline")) off_line = true;
    reasons = comma == std::string_view::npos ? std::string_view() : reasons.substr(comma + 1);
  }
  return off_line ? "off line" : "";
}

}  // namespace

std::string QueueReason(const cups::QueueState& queue) {
  using Answer = cups::QueueState::Answer;
  switch (queue.answer) {
    case Answer::kNoLibrary:
      return "The print server's library is not installed" + std::string(kToAFile);
    case Answer::kNoServer:
      return Line("No print server at ", queue.server, kToAFile);
    case Answer::kNoSuchQueue:
      return Line("The print server has no printer named ", queue.name, ".");
    case Answer::kNoDefault:
      return "The print server has no default printer: set CATALOG_PRINTER=cups:NAME.";
    case Answer::kFound:
      break;
  }
  if (cups::QueueReady(queue)) return "";
  std::string state = queue.stopped && !queue.accepting ? " is stopped and does not accept jobs"
                      : queue.stopped                   ? " is stopped"
                                                        : " does not accept jobs";
  const std::string_view words = StateReasonWords(queue.state_reasons);
  if (!words.empty()) state += ": " + std::string(words);
  return Line("The printer ", queue.name, state + ".");
}

std::string DeviceStatusReason(std::string_view device, std::uint8_t service_status) {
  constexpr std::uint8_t kNotBusy = 0x80, kOutOfPaper = 0x20, kSelected = 0x10, kIoError = 0x08;
  const char* state = (service_status & kOutOfPaper) != 0 ? " is out of paper."
                      : (service_status & kSelected) == 0 ? " is off line."
                      : (service_status & kIoError) != 0  ? " reports an error."
                      : (service_status & kNotBusy) == 0  ? " is busy."
                                                          : nullptr;
  if (state == nullptr) return "";
  return Line("The printer on ", device, state);
}

std::string DeviceOpenReason(std::string_view device, const OutputProblem& problem) {
  return OutputReason("The printer ", device, " cannot be opened: ", problem);
}

std::string FileReason(std::string_view path, const OutputProblem& problem) {
  if (path.empty()) return "CATALOG_PRINTER=file: names no file; write file:PATH.";
  return OutputReason("The file ", path, " cannot be written: ", problem);
}

std::string SettingReason(std::string_view setting) {
  return Line("CATALOG_PRINTER=", setting, " begins with none of file:, cups:, /dev/.");
}

std::string PrintFault(std::string_view printer, std::string_view what) {
  std::string line(printer);
  line += ": ";
  line += what;
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return line;
}

std::string ProblemWords(const OutputProblem& problem) {
  switch (problem.kind) {
    case OutputProblem::Kind::kNone:
      return "";
    case OutputProblem::Kind::kError:
      if (problem.error == EPIPE) return "nothing reads from its pipe any more";
      return std::strerror(problem.error);
    case OutputProblem::Kind::kNoReader:
      return "not ready: nothing reads from its pipe";
    case OutputProblem::Kind::kOwnTerminal:
      return "the terminal this program runs on";
  }
  return "";
}

}  // namespace platform

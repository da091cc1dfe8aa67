// The print server (CUPS), reached through libcups loaded on first use with dlopen: linked at build
// time it would add some thirty shared libraries and milliseconds to every start. Where the
// library cannot be loaded, every queue is unavailable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::cups {

// The library the next use loads; the default is "libcups.so.2". Each load asks for the print
// server anew, as CUPS_SERVER and the client configuration name it then.
void SetLibraryName(std::string file_name);

// What the print server says about a queue, as far as taking a job goes.
struct QueueState {
  enum class Answer : std::uint8_t { kFound, kNoLibrary, kNoServer, kNoSuchQueue, kNoDefault };
  Answer answer = Answer::kNoLibrary;
  std::string name;    // the queue asked for; once found, the queue's own name
  std::string server;  // the print server asked
  bool stopped = false;
  bool accepting = false;
  std::string state_reasons;  // the queue's state reasons: keywords separated by commas
};

// Asks the print server about the queue `name` (empty: the default destination).
QueueState AskQueue(const std::string& name);
// True when the queue exists, is not stopped and accepts jobs.
bool QueueReady(const QueueState& queue);

// Sends `document` as one text/plain job to the queue `name` (empty: the default destination).
// Empty when the print server took it; otherwise why the job could not be created or the document
// not sent, and a created job is cancelled.
std::string SubmitTextJob(const std::string& name, std::string_view title,
                          std::string_view document);

}  // namespace platform::cups

// The print server through libcups, loaded on first use. Only the library's types and constants
// come from its header; every function is looked up with dlsym, so the program does not link it.
#include "platform/print/cups_channel.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <cstring>

namespace platform::cups {
namespace {

using GetNamedDestFn = cups_dest_t* (*)(http_t*, const char*, const char*);
using GetOptionFn = const char* (*)(const char*, int, cups_option_t*);
using FreeDestsFn = void (*)(int, cups_dest_t*);
using CreateJobFn = int (*)(http_t*, const char*, const char*, int, cups_option_t*);
using StartDocumentFn = http_status_t (*)(http_t*, const char*, int, const char*, const char*, int);
using WriteRequestDataFn = http_status_t (*)(http_t*, const char*, size_t);
using FinishDocumentFn = ipp_status_t (*)(http_t*, const char*);
using CancelJobFn = ipp_status_t (*)(http_t*, const char*, int, int);
using ServerFn = const char* (*)();
using SetServerFn = void (*)(const char*);
using PortFn = int (*)();
using EncryptionFn = http_encryption_t (*)();
using ConnectFn = http_t* (*)(const char*, int, http_addrlist_t*, int, http_encryption_t, int, int,
                              int*);
using CloseFn = void (*)(http_t*);
using LastErrorStringFn = const char* (*)();

// How long the test whether a print server answers waits for it.
constexpr int kConnectMilliseconds = 3000;

struct Library {
  bool tried = false;
  bool loaded = false;
  std::string file_name = "libcups.so.2";
  GetNamedDestFn get_named_dest = nullptr;
  GetOptionFn get_option = nullptr;
  FreeDestsFn free_dests = nullptr;
  CreateJobFn create_job = nullptr;
  StartDocumentFn start_document = nullptr;
  WriteRequestDataFn write_request_data = nullptr;
  FinishDocumentFn finish_document = nullptr;
  CancelJobFn cancel_job = nullptr;
  ServerFn server = nullptr;
  SetServerFn set_server = nullptr;
  PortFn port = nullptr;
  EncryptionFn encryption = nullptr;
  ConnectFn connect = nullptr;
  CloseFn close = nullptr;
  LastErrorStringFn last_error_string = nullptr;
};

Library library;

template <typename Fn>
bool Find(void* handle, const char* symbol, Fn& function) {
  function = reinterpret_cast<Fn>(dlsym(handle, symbol));
  return function != nullptr;
}

// Loads the library once; the handle stays open for the rest of the run.
bool Load() {
  if (library.tried) return library.loaded;
  library.tried = true;
  void* handle = dlopen(library.file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  library.loaded =
      Find(handle, "cupsGetNamedDest", library.get_named_dest) &&
      Find(handle, "cupsGetOption", library.get_option) &&
      Find(handle, "cupsFreeDests", library.free_dests) &&
      Find(handle, "cupsCreateJob", library.create_job) &&
      Find(handle, "cupsStartDocument", library.start_document) &&
      Find(handle, "cupsWriteRequestData", library.write_request_data) &&
      Find(handle, "cupsFinishDocument", library.finish_document) &&
      Find(handle, "cupsCancelJob2", library.cancel_job) &&
      Find(handle, "cupsServer", library.server) &&
      Find(handle, "cupsSetServer", library.set_server) && Find(handle, "ippPort", library.port) &&
      Find(handle, "cupsEncryption", library.encryption) &&
      Find(handle, "httpConnect2", library.connect) && Find(handle, "httpClose", library.close) &&
      Find(handle, "cupsLastErrorString", library.last_error_string);
  if (library.loaded) library.set_server(nullptr);
  return library.loaded;
}

// The destination `name`, or the default one when `name` is empty; freed by the destructor.
class Destination {
 public:
  explicit Destination(const std::string& name)
      : dest_(library.get_named_dest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(),
                                     nullptr)) {}
  ~Destination() {
    if (dest_ != nullptr) library.free_dests(1, dest_);
  }
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;

  bool Found() const { return dest_ != nullptr && dest_->name != nullptr; }
  std::string Name() const { return dest_->name; }
  const char* Option(const char* option) const {
    return library.get_option(option, dest_->num_options, dest_->options);
  }

 private:
  cups_dest_t* dest_;
};

constexpr const char* kStoppedState = "5";  // IPP_PSTATE_STOPPED
static_assert(IPP_PSTATE_STOPPED == 5);

bool Succeeded(ipp_status_t status) {
  return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// What the print server said of the request that failed last.
std::string LastError() {
  const char* text = library.last_error_string();
  return text != nullptr && *text != '\0' ? text : "the print server did not take the job";
}

}  // namespace

void SetLibraryName(std::string file_name) {
  library = Library{};
  library.file_name = std::move(file_name);
}

// True when the print server takes a connection: a queue that is not found may then be missing
// from a running server, or the server may not be running at all.
bool ServerAnswers() {
  http_t* connection = library.connect(library.server(), library.port(), nullptr, AF_UNSPEC,
                                       library.encryption(), 1, kConnectMilliseconds, nullptr);
  if (connection == nullptr) return false;
  library.close(connection);
  return true;
}

QueueState AskQueue(const std::string& name) {
  QueueState queue;
  queue.name = name;
  if (!Load()) return queue;
  queue.server = library.server();
  const Destination dest(name);
  if (!dest.Found()) {
    using Answer = QueueState::Answer;
    queue.answer = !ServerAnswers() ? Answer::kNoServer
                   : name.empty()   ? Answer::kNoDefault
                                    : Answer::kNoSuchQueue;
    return queue;
  }
  queue.answer = QueueState::Answer::kFound;
  queue.name = dest.Name();
  const char* state = dest.Option("printer-state");
  const char* accepting = dest.Option("printer-is-accepting-jobs");
  const char* reasons = dest.Option("printer-state-reasons");
  queue.stopped = state != nullptr && std::strcmp(state, kStoppedState) == 0;
  queue.accepting = accepting != nullptr && std::strcmp(accepting, "true") == 0;
  if (reasons != nullptr) queue.state_reasons = reasons;
  return queue;
}

bool QueueReady(const QueueState& queue) {
  return queue.answer == QueueState::Answer::kFound && !queue.stopped && queue.accepting;
}

std::string SubmitTextJob(const std::string& name, std::string_view title,
                          std::string_view document) {
  if (!Load()) return "the print server's library is not installed";
  std::string queue = name;
  if (queue.empty()) {
    const Destination dest(name);
    if (!dest.Found()) return "the print server has no default printer";
    queue = dest.Name();
  }
  const std::string job_title(title);
  const int job =
      library.create_job(CUPS_HTTP_DEFAULT, queue.c_str(), job_title.c_str(), 0, nullptr);
  if (job <= 0) return LastError();
  if (library.start_document(CUPS_HTTP_DEFAULT, queue.c_str(), job, job_title.c_str(),
                             CUPS_FORMAT_TEXT, 1) != HTTP_STATUS_CONTINUE) {
    const std::string error = LastError();
    library.cancel_job(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    return error;
  }
  const bool sent =
      document.empty() || library.write_request_data(CUPS_HTTP_DEFAULT, document.data(),
                                                     document.size()) == HTTP_STATUS_CONTINUE;
  // The document request is finished even after a failed write: that reads the server's answer,
  // so that the connection can carry the cancellation.
  const bool finished = Succeeded(library.finish_document(CUPS_HTTP_DEFAULT, queue.c_str()));
  if (sent && finished) return "";
  const std::string error = sent ? LastError() : "the print server stopped taking the letter";
  library.cancel_job(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
  return error;
}

}  // namespace platform::cups

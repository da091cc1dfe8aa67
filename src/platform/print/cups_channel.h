// The print server (CUPS), reached through libcups loaded on first use with dlopen: linked at build
// time it would add some thirty shared libraries and milliseconds to every start. Where the
// library cannot be loaded, every queue is unavailable.
#pragma once

#include <string>
#include <string_view>

namespace platform::cups {

// The library the next use loads; the default is "libcups.so.2".
void SetLibraryName(std::string file_name);

// True when the library can be loaded (it is then loaded).
bool LibraryAvailable();

// True when the queue `name` (empty: the default destination) exists, is not stopped and accepts
// jobs.
bool QueueReady(const std::string& name);

// Sends `document` as one text/plain job to the queue `name` (empty: the default destination).
// False when the job could not be created or the document not sent; a created job is cancelled.
bool SubmitTextJob(const std::string& name, std::string_view title, std::string_view document);

}  // namespace platform::cups

// Running a program of the catalogue disk with a command tail and waiting for it to end. Only the
// archiver "LHA.EXE" is known; it is served in-process and no other program is ever started. The
// archiver prints one line at the cursor when it fails and nothing when it succeeds.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The one program the catalogue disk runs.
inline constexpr std::string_view kArchiverProgram = "LHA.EXE";

// Returns the program's exit code: 0 when it did its work, 1 when it failed or is not known.
int ExecuteProgram(std::string_view program, std::string_view tail);

// The line the last program run printed, which the next clear of the screen takes away; empty
// when it printed none.
const std::string& LastProgramMessage();

}  // namespace platform

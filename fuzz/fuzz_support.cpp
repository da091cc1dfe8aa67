// Shared parts of the fuzz targets.
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {

void Require(bool condition, std::string_view what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  // Abort runs no destructors of static objects, so a failed check leaves the scratch folder on
  // disk.
  std::abort();
}

Scratch& Scratch::Get() {
  // Built on the first call, which also changes the current directory: a relative name used before
  // then means a file in the starting folder.
  static Scratch scratch;
  return scratch;
}

Scratch::Scratch() {
  std::string pattern = std::filesystem::temp_directory_path() / "catalog-fuzz-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so parent_ can be copied only
  // afterwards.
  Require(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
  parent_ = pattern;
  previous_ = std::filesystem::current_path().string();
  std::filesystem::create_directory(parent_ + "/work");
  std::filesystem::current_path(parent_ + "/work");
}

Scratch::~Scratch() {
  std::error_code ignored;
  // The process steps out of the folder before it is deleted, and the error_code overloads keep a
  // failure from throwing out of the destructor.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(parent_, ignored);
}

void Scratch::Clear() {
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    std::filesystem::remove_all(entry.path());
  }
}

namespace {

std::vector<std::string> Sorted(const std::filesystem::path& folder) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    entries.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order; sorting lets callers compare the result with a fixed
  // list.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

std::vector<std::string> Scratch::Entries() const {
  return Sorted(".");
}

std::vector<std::string> Scratch::ParentEntries() const {
  return Sorted(parent_);
}

void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(out.good(), "cannot write " + name);
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsPlainFile(const std::string& name) {
  std::error_code error;
  // symlink_status does not follow links, so a link to a regular file gives false, as does a
  // missing name.
  return std::filesystem::symlink_status(name, error).type() == std::filesystem::file_type::regular;
}

void QueueKeys(platform::ScriptedTerminal& terminal, std::string_view keys) {
  // Scan codes: Up, Down, PgUp, PgDn, Home, End, Left, Right, F1, F3, Ins, Del, F2, F10, Shift+Tab
  // and one the program has no use for.
  static constexpr std::uint8_t kScanCodes[16] = {72, 80, 73, 81, 71, 79, 75, 77,
                                                  59, 61, 82, 83, 60, 68, 15, 120};
  static constexpr std::uint8_t kMouseCodes[4] = {128, 129, 132, 133};
  for (const char c : keys) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0xF0) {
      terminal.Mouse(kMouseCodes[byte & 3]);
    } else if (byte >= 0xC0) {
      // For 0xC0 to 0xEF the low four bits pick the scan code, so 0xC1 and 0xD1 both give 80,
      // Down.
      terminal.Extended(kScanCodes[byte & 15]);
    } else {
      terminal.Key(byte);
    }
  }
  for (int i = 0; i < 4; ++i) terminal.Key(13).Key(27);
}

std::pair<std::string_view, std::string_view> SplitOnce(std::string_view input, char separator) {
  const std::size_t at = input.find(separator);
  // Without this return, at + 1 would wrap to 0 and the rest would be the whole input again, so a
  // caller looping on the rest would never end.
  if (at == std::string_view::npos) return {input, {}};
  return {input.substr(0, at), input.substr(at + 1)};
}

}  // namespace fuzz

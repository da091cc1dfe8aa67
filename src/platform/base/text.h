// Fixed-capacity texts: a byte string of at most N characters. Storing a longer value keeps its
// first N characters; comparisons are byte by byte; upper-casing changes only a to z. And what is
// done with plain texts: columns, heads, letter case, the words between blanks, digit groups.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

template <std::size_t N>
class Text {
  static_assert(N >= 1 && N <= 255, "a text holds at most 255 characters");

 public:
  Text() = default;
  Text(std::string_view value) { Assign(value); }  // NOLINT: texts take plain strings
  Text& operator=(std::string_view value) {
    Assign(value);
    return *this;
  }

  void Assign(std::string_view value) {
    length_ = static_cast<std::uint8_t>(std::min(value.size(), N));
    std::copy_n(value.data(), length_, chars_.data());
  }
  void Append(std::string_view value) {
    const std::size_t room = N - length_;
    const std::size_t take = std::min(room, value.size());
    std::copy_n(value.data(), take, chars_.data() + length_);
    length_ = static_cast<std::uint8_t>(length_ + take);
  }
  void Clear() { length_ = 0; }

  std::size_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  static constexpr std::size_t Capacity() { return N; }
  std::string_view View() const { return {chars_.data(), length_}; }
  operator std::string_view() const { return View(); }  // NOLINT: texts read as plain strings
  std::string Str() const { return std::string(View()); }
  // Character `position`, counted from 1; 0 past the end.
  std::uint8_t At(std::size_t position) const {
    return position >= 1 && position <= length_ ? static_cast<std::uint8_t>(chars_[position - 1])
                                                : 0;
  }

  friend bool operator==(const Text& a, std::string_view b) { return a.View() == b; }

 private:
  std::array<char, N> chars_{};
  std::uint8_t length_ = 0;
};

// Characters `from` to `to` (counted from 1, both included) of `text`; fewer when it ends earlier.
inline std::string_view Columns(std::string_view text, std::size_t from, std::size_t to) {
  if (from < 1 || from > text.size() || to < from) return {};
  return text.substr(from - 1, std::min(to, text.size()) - from + 1);
}

// The first `count` characters of `text` (all of it when shorter).
inline std::string_view Head(std::string_view text, std::size_t count) {
  return text.substr(0, std::min(count, text.size()));
}

// True when every text of `texts` is exactly `width` characters long: for tables of screen texts
// that must fill their rows.
template <std::size_t Count>
constexpr bool AllOfWidth(const std::array<std::string_view, Count>& texts, std::size_t width) {
  for (const std::string_view text : texts) {
    if (text.size() != width) return false;
  }
  return true;
}

inline char UpCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when the texts are equal without regard to ASCII case.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpCase(a[i]) != UpCase(b[i])) return false;
  }
  return true;
}

inline std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpCase(c);
  return result;
}

// The words of `text` between blanks (a run of blanks parts two words; a tab is part of a word),
// as an archiver splits its command tail and the kernel's tables part their fields.
std::vector<std::string_view> Words(std::string_view text);

// `count` with a comma before each group of three digits: "12,345".
std::string Thousands(std::size_t count);

}  // namespace platform

// Window size requests: what the start grows and what the end gives back.
#include "platform/terminal/window_request.h"

#include <algorithm>

#include "platform/screen/screen.h"

namespace platform {
namespace {

std::string SizeRequest(WindowSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

}  // namespace

std::optional<WindowGrowth> GrowthFor(WindowSize size) {
  if (size.rows >= kScreenRows && size.columns >= kScreenColumns) return std::nullopt;
  // A side that is already long enough keeps its size, so before and asked are equal there;
  // GiveBackRequest relies on this to tell which sides grew.
  return WindowGrowth{size,
                      {std::max(size.rows, kScreenRows), std::max(size.columns, kScreenColumns)}};
}

std::string GrowRequest(const WindowGrowth& growth) {
  return SizeRequest(growth.asked);
}

std::string GiveBackRequest(const WindowGrowth& growth, WindowSize now) {
  // With before 20 and asked 25, a side now at 25 goes back to 20, but one since resized to 30
  // stays 30.
  const auto given_back = [](int before, int asked, int now_size) {
    return before != asked && now_size == asked ? before : now_size;
  };
  const WindowSize back{given_back(growth.before.rows, growth.asked.rows, now.rows),
                        given_back(growth.before.columns, growth.asked.columns, now.columns)};
  if (back.rows == now.rows && back.columns == now.columns) return "";
  // The request carries both sides, so one that is not given back is sent at its present size.
  return SizeRequest(back);
}

}  // namespace platform

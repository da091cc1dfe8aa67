// The notice shown while the window is smaller than the screen: the size the screen needs and the
// window's size now, how to make the window larger, that keys typed meanwhile are ignored and that
// Ctrl+C leaves; broken into lines that fit the window.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The notice's lines for a window of `columns` x `rows`: words wrapped to lines of fewer than
// `columns` characters (the last column is never written, so nothing wraps or scrolls), at most
// `rows` of them. Where the window has too few rows, the advice on how to grow it is left out
// first, then a short form of the rest is shown.
std::vector<std::string> SizeNoticeLines(int columns, int rows);

}  // namespace platform

// The request a terminal of the xterm family takes to set its window's size
// ("CSI 8 ; rows ; columns t"): at the start it grows only what is short of the screen, and at
// the end it gives back what it grew, where the window still has the size it was given.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct WindowSize {
  int rows = 0;
  int columns = 0;
};

// A window's size before the start's request and the size asked for.
struct WindowGrowth {
  WindowSize before;
  WindowSize asked;
};

// The growth a window of `size` needs to hold the screen: each of its rows and columns that is
// short grows to the screen's, the other stays; nothing when the window holds the screen.
std::optional<WindowGrowth> GrowthFor(WindowSize size);

// The request that asks for the growth's size.
std::string GrowRequest(const WindowGrowth& growth);

// The request at the end for a window of `now`: the rows and the columns the growth changed go
// back to their size before, where they still have the size asked for; the others stay as they
// are now. Empty when nothing is to be given back.
std::string GiveBackRequest(const WindowGrowth& growth, WindowSize now);

}  // namespace platform

// The order hook, seen by every key the kit's key reader returns: F1 shows the help screen, F3
// appends the highlighted listing line, as the screen shows it, to the OrderFile ORDER.DAT.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/text.h"
#include "platform/textui/kit.h"

namespace orders {

// The key last read at a yes/no prompt, or the last character the F3 screen scan read.
extern std::uint8_t LastAnswer;
// Whether LastAnswer, upper-cased, is Y.
bool AnsweredYes();
// The line buffer shared by the capture and the letter.
extern platform::Text<255> OrderLine;

void OrderHook(platform::KeyCode& key);
void ShowHelpScreen();
void CaptureListing();
// F3 on a line shown away from its own listing: the screen is scanned for the highlighted row as
// by CaptureListing, and when there is one, what `row` (the row the line's own listing would show,
// columns 1-80) holds in the columns a capture reads is appended.
void CaptureRow(std::string_view row);
// Creates ORDER.DAT empty, replacing any file of that name.
void CreateEmptyOrderFile();

}  // namespace orders

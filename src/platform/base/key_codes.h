// The program's key codes by name, one table for the terminal layer, the console, the kit, the
// menus and the tests: the characters keys type, the scan codes of extended keys (the console's
// plain key read gives 0 and then the scan code), and the KeyCode bytes of the kit's GetKey.
#pragma once

#include <cstdint>

namespace platform {

// Characters that keys type.
inline constexpr std::uint8_t kCharBackspace = 8;
inline constexpr std::uint8_t kCharTab = 9;
inline constexpr std::uint8_t kCharCtrlEnter = 10;  // Ctrl+J, which stands for Ctrl+Enter
inline constexpr std::uint8_t kCharEnter = 13;
inline constexpr std::uint8_t kCharCtrlU = 21;
inline constexpr std::uint8_t kCharEsc = 27;
inline constexpr std::uint8_t kCharSpace = 32;

// Scan codes of extended keys.
inline constexpr std::uint8_t kScanShiftTab = 15;
inline constexpr std::uint8_t kScanF1 = 59;
inline constexpr std::uint8_t kScanF2 = 60;
inline constexpr std::uint8_t kScanF3 = 61;
inline constexpr std::uint8_t kScanF4 = 62;
inline constexpr std::uint8_t kScanF5 = 63;
inline constexpr std::uint8_t kScanF6 = 64;
inline constexpr std::uint8_t kScanF7 = 65;
inline constexpr std::uint8_t kScanF8 = 66;
inline constexpr std::uint8_t kScanF9 = 67;
inline constexpr std::uint8_t kScanF10 = 68;
inline constexpr std::uint8_t kScanHome = 71;
inline constexpr std::uint8_t kScanUp = 72;
inline constexpr std::uint8_t kScanPgUp = 73;
inline constexpr std::uint8_t kScanLeft = 75;
inline constexpr std::uint8_t kScanRight = 77;
inline constexpr std::uint8_t kScanEnd = 79;
inline constexpr std::uint8_t kScanDown = 80;
inline constexpr std::uint8_t kScanPgDn = 81;
inline constexpr std::uint8_t kScanIns = 82;
inline constexpr std::uint8_t kScanDel = 83;
inline constexpr std::uint8_t kScanF11 = 133;
inline constexpr std::uint8_t kScanF12 = 134;

// The scan code of Alt with the key that types `c` (either letter case): the letter keys by their
// rows, the digits, minus and equals; 0 for a character no key with Alt has a code for.
constexpr std::uint8_t AltScanOf(char c) {
  constexpr const char* kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm", "1234567890-="};
  constexpr std::uint8_t kRowScans[] = {16, 30, 44, 120};
  const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (int row = 0; row < 4; ++row) {
    for (int at = 0; kRows[row][at] != '\0'; ++at) {
      if (kRows[row][at] == lower) return static_cast<std::uint8_t>(kRowScans[row] + at);
    }
  }
  return 0;
}

// The byte the kit's GetKey returns: an ordinary key is its character; an extended key with scan
// code s is 128 + s for s in 15-25, 30-38, 44-50, 59-68, 71-73, 75, 77 and 79-127 and s + 6 for
// s in 128-140; a mouse event is one of the kMouse codes.
using KeyCode = std::uint8_t;

// The KeyCode of an extended key, or 0 when GetKey drops it.
constexpr KeyCode KeyCodeOfScan(std::uint8_t s) {
  const bool plain = (s >= 15 && s <= 25) || (s >= 30 && s <= 38) || (s >= 44 && s <= 50) ||
                     (s >= 59 && s <= 68) || (s >= 71 && s <= 73) || s == 75 || s == 77 ||
                     (s >= 79 && s <= 127);
  if (plain) return static_cast<KeyCode>(128 + s);
  if (s >= 128 && s <= 140) return static_cast<KeyCode>(s + 6);
  return 0;
}

inline constexpr KeyCode kKeyEnter = kCharEnter;
inline constexpr KeyCode kKeyEsc = kCharEsc;
inline constexpr KeyCode kKeySpace = kCharSpace;
inline constexpr KeyCode kKeyF1 = KeyCodeOfScan(kScanF1);
inline constexpr KeyCode kKeyF3 = KeyCodeOfScan(kScanF3);
inline constexpr KeyCode kKeyHome = KeyCodeOfScan(kScanHome);
inline constexpr KeyCode kKeyUp = KeyCodeOfScan(kScanUp);
inline constexpr KeyCode kKeyPgUp = KeyCodeOfScan(kScanPgUp);
inline constexpr KeyCode kKeyLeft = KeyCodeOfScan(kScanLeft);
inline constexpr KeyCode kKeyRight = KeyCodeOfScan(kScanRight);
inline constexpr KeyCode kKeyEnd = KeyCodeOfScan(kScanEnd);
inline constexpr KeyCode kKeyDown = KeyCodeOfScan(kScanDown);
inline constexpr KeyCode kKeyPgDn = KeyCodeOfScan(kScanPgDn);

// Mouse events as KeyCodes; no terminal event gives kMouseLeft or kMouseRight.
inline constexpr KeyCode kMouseUp = 128;  // the wheel turned up
inline constexpr KeyCode kMouseDown = 129;
inline constexpr KeyCode kMouseLeft = 130;
inline constexpr KeyCode kMouseRight = 131;
inline constexpr KeyCode kMouseRightButton = 132;
inline constexpr KeyCode kMouseLeftButton = 133;

static_assert(AltScanOf('q') == 16 && AltScanOf('P') == 25 && AltScanOf('a') == 30 &&
                  AltScanOf('l') == 38 && AltScanOf('z') == 44 && AltScanOf('m') == 50 &&
                  AltScanOf('1') == 120 && AltScanOf('0') == 129 && AltScanOf('=') == 131 &&
                  AltScanOf('/') == 0 && AltScanOf(' ') == 0,
              "the scan codes of Alt and a key");
static_assert(kKeyF1 == 187 && kKeyF3 == 189 && kKeyHome == 199 && kKeyUp == 200 &&
                  kKeyPgUp == 201 && kKeyLeft == 203 && kKeyRight == 205 && kKeyEnd == 207 &&
                  kKeyDown == 208 && kKeyPgDn == 209,
              "the KeyCodes of the extended keys");

}  // namespace platform

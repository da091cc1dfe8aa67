// The printer channels: the choice by CATALOG_PRINTER, the readiness rules, the bytes each channel
// gets, and the write fault.
#include "platform/print/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/runtime.h"
#include "support/test_support.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

class Printer : public testing::Test {
 protected:
  void TearDown() override {
    unsetenv("CATALOG_PRINTER");
    platform::SetPrintServerLibrary("libcups.so.2");
  }
  static void Use(const std::string& setting) { setenv("CATALOG_PRINTER", setting.c_str(), 1); }

  // Runs `body`; the run-time error code it ends with, or 0.
  static int ErrorOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const platform::ProgramStop& stop) {
      EXPECT_EQ(stop.report,
                platform::RunTimeErrorReport(stop.exit_code, platform::kPlacePrinterWrite));
      return stop.exit_code;
    }
    return 0;
  }

  TempFolder folder_;
};

TEST_F(Printer, TheSettingPicksTheChannel) {
  using platform::PrinterChannel;
  struct Case {
    const char* setting;
    PrinterChannel channel;
    const char* name;
  };
  const std::vector<Case> cases = {
      {nullptr, PrinterChannel::kPrintServer, ""},
      {"", PrinterChannel::kPrintServer, ""},
      {"cups:Office_Laser", PrinterChannel::kPrintServer, "Office_Laser"},
      {"cups:", PrinterChannel::kPrintServer, ""},
      {"/dev/lp0", PrinterChannel::kDevice, "/dev/lp0"},
      {"/dev/usb/lp1", PrinterChannel::kDevice, "/dev/usb/lp1"},
      {"file:/tmp/letters.txt", PrinterChannel::kFile, "/tmp/letters.txt"},
      {"file:out.txt", PrinterChannel::kFile, "out.txt"},
      {"lp0", PrinterChannel::kNone, "lp0"},
      {"CUPS:x", PrinterChannel::kNone, "CUPS:x"},
      {"/tmp/x", PrinterChannel::kNone, "/tmp/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting == nullptr ? "(unset)" : c.setting);
    const platform::PrinterChoice choice = platform::ChoosePrinter(c.setting);
    EXPECT_EQ(choice.channel, c.channel);
    EXPECT_EQ(choice.name, c.name);
  }
}

TEST_F(Printer, StatusByteRule) {
  struct Case {
    unsigned major;
    int driver_status;
    bool ready;
    const char* meaning;
  };
  // The parallel port's register: bit 7 not busy, bit 6 acknowledge (active low), bit 5 paper
  // out, bit 4 selected, bit 3 error line (active low).
  const std::vector<Case> cases = {
      {.major = 6, .driver_status = 0xD8, .ready = true, .meaning = "not busy, selected, no error"},
      {.major = 6, .driver_status = 0xDF, .ready = true, .meaning = "bits 0-2 are ignored"},
      {.major = 6, .driver_status = 0x98, .ready = true, .meaning = "bit 6 is ignored"},
      {.major = 6, .driver_status = 0x58, .ready = false, .meaning = "busy"},
      {.major = 6, .driver_status = 0xF8, .ready = false, .meaning = "out of paper"},
      {.major = 6, .driver_status = 0xC8, .ready = false, .meaning = "not selected"},
      {.major = 6, .driver_status = 0xD0, .ready = false, .meaning = "error"},
      {.major = 6, .driver_status = 0x00, .ready = false, .meaning = "nothing connected"},
      {.major = 180, .driver_status = 0x18, .ready = true, .meaning = "USB: selected, no error"},
      {.major = 180, .driver_status = 0x38, .ready = false, .meaning = "USB: out of paper"},
      {.major = 180, .driver_status = 0x10, .ready = false, .meaning = "USB: error"},
      {.major = 180, .driver_status = 0x08, .ready = false, .meaning = "USB: not selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    EXPECT_EQ(
        platform::PrinterStatusReady(platform::PrinterServiceStatus(c.major, c.driver_status)),
        c.ready);
  }
  // The rule itself, on the printer service's byte.
  EXPECT_TRUE(platform::PrinterStatusReady(0x90));
  EXPECT_TRUE(platform::PrinterStatusReady(0xD7));
  EXPECT_FALSE(platform::PrinterStatusReady(0x98));
  EXPECT_FALSE(platform::PrinterStatusReady(0xB0));
  EXPECT_FALSE(platform::PrinterStatusReady(0x80));
  EXPECT_FALSE(platform::PrinterStatusReady(0x10));
}

TEST_F(Printer, PrintServerTextUsesTheScreenGlyphsButKeepsLineControls) {
  EXPECT_EQ(platform::PrintServerText("Ab 1"), "Ab 1");
  EXPECT_EQ(platform::PrintServerText("\r\n\f"), "\r\n\f");
  EXPECT_EQ(platform::PrintServerText("\x1B\xB3\x1A\xFB"), "←│→√");
  EXPECT_EQ(platform::PrintServerText("M\x81nster \xCD\xC4"), "Münster ═─");
  EXPECT_EQ(platform::PrintServerText("\t\x07"), "○•");
}

TEST_F(Printer, AFileIsReadyWhenItCanBeAppendedTo) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  WriteFile("existing.txt", "x");
  struct Case {
    std::string setting;
    bool ready;
  };
  const std::vector<Case> cases = {
      {"file:existing.txt", true},
      {"file:" + folder_.Path() + "/existing.txt", true},
      {"file:new.txt", true},
      {"file:folder/new.txt", true},
      {"file:missing-folder/new.txt", false},
      {"file:folder", false},
      {"file:", false},
      {"file:/dev/full", true},
      {"printer", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Use(c.setting);
    EXPECT_EQ(platform::PrinterReady(), c.ready);
  }
  EXPECT_FALSE(Exists("new.txt")) << "the test creates nothing";
  EXPECT_FALSE(Exists("folder/new.txt"));
}

TEST_F(Printer, AFileGetsTheBytesUnchangedAppended) {
  WriteFile("out.txt", "before\r\n");
  Use("file:out.txt");
  platform::BeginPrintJob();
  platform::PrintLine("");
  platform::PrintLine("\x1B\xB3 M\x81nster");
  platform::PrintLine("\f");
  EXPECT_EQ(ReadFile("out.txt"), "before\r\n\r\n\x1B\xB3 M\x81nster\r\n\f\r\n")
      << "each line goes out as it is printed";
  platform::EndPrintJob();
  Use("file:new.txt");
  platform::PrintLine("no explicit begin");
  platform::EndPrintJob();
  EXPECT_EQ(ReadFile("new.txt"), "no explicit begin\r\n");
}

TEST_F(Printer, ADeviceIsReadyWhenItOpensAndItsStatusPasses) {
  Use("/dev/null");  // no printer status: ready because it opens
  EXPECT_TRUE(platform::PrinterReady());
  Use("/dev/no-such-printer");
  EXPECT_FALSE(platform::PrinterReady());
  Use("/dev/");
  EXPECT_FALSE(platform::PrinterReady());
}

TEST_F(Printer, WriteFailuresEndWithDeviceWriteFault) {
  Use("/dev/full");
  EXPECT_TRUE(platform::PrinterReady());
  EXPECT_EQ(ErrorOf([] {
              platform::BeginPrintJob();
              platform::PrintLine("lost");
            }),
            160);
  Use("file:/dev/full");
  EXPECT_EQ(ErrorOf([] {
              platform::BeginPrintJob();
              platform::PrintLine("lost");
            }),
            160);
  Use("file:missing-folder/out.txt");
  EXPECT_EQ(ErrorOf([] { platform::BeginPrintJob(); }), 160);
  Use("nothing");
  EXPECT_EQ(ErrorOf([] { platform::BeginPrintJob(); }), 160);
  // After a fault the next job starts afresh.
  Use("file:out.txt");
  EXPECT_EQ(ErrorOf([] {
              platform::BeginPrintJob();
              platform::PrintLine("fine");
              platform::EndPrintJob();
            }),
            0);
  EXPECT_EQ(ReadFile("out.txt"), "fine\r\n");
}

TEST_F(Printer, WithoutThePrintServerLibraryNoQueueIsReady) {
  platform::SetPrintServerLibrary("libcatalog-no-such-library.so.9");
  for (const char* setting : {"", "cups:", "cups:Office"}) {
    SCOPED_TRACE(setting);
    Use(setting);
    EXPECT_FALSE(platform::PrinterReady());
    EXPECT_EQ(ErrorOf([] {
                platform::BeginPrintJob();
                platform::PrintLine("collected");
                platform::EndPrintJob();
              }),
              160);
  }
  unsetenv("CATALOG_PRINTER");
  EXPECT_FALSE(platform::PrinterReady());
}

TEST_F(Printer, AQueueThatDoesNotExistIsNotReady) {
  // Whatever print server this machine has (or none), it has no queue of this name.
  Use("cups:catalog-test-no-such-queue");
  EXPECT_FALSE(platform::PrinterReady());
}

}  // namespace

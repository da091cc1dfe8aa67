// Start-up, the opening and main screens, and the main menu loop.
#include "shell/application.h"

#include "browser/listing_browser.h"
#include "browser/pick_list.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "menus/file_menu.h"
#include "orders/capture/order_hook.h"
#include "orders/order_file.h"
#include "orders/order_form.h"
#include "platform/base/runtime.h"
#include "platform/files/files.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "platform/textui/session.h"
#include "shell/category_menu.h"

platform::Text<255> ScreenFileName;

namespace {

constexpr int kMissingScreenDelay = 3000;
constexpr int kStartupSlot = 1;
constexpr int kMainScreenSlot = 3;
constexpr std::string_view kMainMenuAsRead = "MAINMENU.DAT";
constexpr std::string_view kTitleBanner =
    "CATALOGUE BROWSER  -  browse the programs, mark them with F3, print your order";
constexpr std::string_view kContactLine =
    "Questions? The vendor's address is printed on every order.    Press <Enter>";

void ShowBanner() {
  platform::ClearRow(catalogue::kBannerRow, 0, 3);
  platform::ClearRow(catalogue::kBannerRow + 1, 0, 3);
  platform::SetCursor(2, catalogue::kBannerRow);
  platform::WriteLine(kTitleBanner);
  platform::SetCursor(2, catalogue::kBannerRow + 1);
  platform::Write(kContactLine);
}

// A category line names its menu file in columns 27-38; a pick that names none (the line is
// shorter, or has a blank in column 27) shows the main menu again.
void OpenCategory() {
  const std::string_view name = catalogue::NameColumns(SelectedLine);
  if (!catalogue::NamesAFile(name)) return;
  CurrentFile = name;
  FileToDelete = CurrentFile;
  RunCategoryMenu();
  DeleteWorkFile();
}

void Dispatch() {
  if (SelectedLine == catalogue::kIndexItem) {
    CurrentFile = catalogue::kIndexFile;
    VisitListing();
  } else if (SelectedLine == catalogue::kNewOrderItem) {
    StartNewOrder();
  } else if (SelectedLine == catalogue::kReviewOrderItem) {
    ReviewOrder();
  } else if (SelectedLine == catalogue::kPrintOrderItem) {
    PrintOrderForm();
  } else {
    OpenCategory();
  }
}

void DeleteRemainingWorkFiles() {
  FileToDelete = catalogue::kMainScreenFile;
  DeleteWorkFile();
  FileToDelete = catalogue::kMainMenuFile;
  DeleteWorkFile();
  FileToDelete = "Lethead.Dat";
  DeleteWorkFile();
}

void ResetRun() {
  CurrentFile.Clear();
  FileToDelete.Clear();
  ScreenFileName.Clear();
  ResetFileMenu();
  ResetOrders();
}

void StartUp() {
  ResetRun();
  PickListDefaults();
  platform::SaveScreen(kStartupSlot);
  platform::ClearScreen();
  platform::SetKeyHook(OrderHook);
  const bool menu_read = RunApplication();
  platform::RestoreScreen(kStartupSlot);
  platform::DisposeScreen(kStartupSlot);
  if (!menu_read) {
    throw platform::ProgramStop{1,
                                "catalog: cannot read the main menu " +
                                    std::string(kMainMenuAsRead) + " in " +
                                    platform::CurrentFolder() +
                                    ": the catalogue archive CATALOG.VRX belongs in that folder.",
                                ""};
  }
}

}  // namespace

void ShowScreenFile() {
  platform::TextReader reader;
  if (reader.Open(ScreenFileName) != 0) {
    platform::Write("File was not found!...  Aborting.");
    platform::Delay(kMissingScreenDelay);
    return;
  }
  int shown = 0;
  do {
    platform::Write(reader.ReadLine(catalogue::kLineCapacity));
    ++shown;
  } while (shown < static_cast<int>(catalogue::kScreenFileLines) && !reader.AtEnd());
}

bool ShowMainMenu() {
  platform::HideCursor();
  MenuFileName = kMainMenuAsRead;
  MenuColumn = 1;
  MenuRow = 2;
  MenuWidth = catalogue::kMenuItemWidth;
  return ShowFileMenu() != MenuEnd::kNoMenu;
}

bool RunApplication() {
  platform::ClearScreen();
  CurrentFile = catalogue::kOpeningScreenFile;
  ExtractMember();
  ScreenFileName = "OpenScrn.dat";
  ShowScreenFile();
  DeleteCurrentFile();
  ShowBanner();
  platform::ReadLine();
  platform::ClearScreen();
  CurrentFile = catalogue::kMainScreenFile;
  ExtractMember();
  CurrentFile = catalogue::kMainMenuFile;
  ExtractMember();
  ScreenFileName = catalogue::kMainScreenFile;
  ShowScreenFile();

  bool menu_read = true;
  for (;;) {
    platform::SaveScreen(kMainScreenSlot);
    menu_read = ShowMainMenu();
    const bool quit = !menu_read || SelectedLine.View().starts_with(catalogue::kQuitPrefix);
    if (!quit) Dispatch();
    platform::RestoreScreen(kMainScreenSlot);
    platform::DisposeScreen(kMainScreenSlot);
    if (quit) break;
  }
  DeleteRemainingWorkFiles();
  return menu_read;
}

int RunProgram(platform::Terminal& terminal) {
  return platform::RunSession(terminal, StartUp);
}

// Start-up, the opening and main screens, and the main menu loop.
#include "shell/application.h"

#include "browser/listing_browser.h"
#include "browser/pick_list.h"
#include "catalogue/extracted_files.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "menus/file_menu.h"
#include "orders/order_file.h"
#include "orders/print_order_form.h"
#include "platform/base/runtime.h"
#include "platform/files/files.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "platform/textui/program_run.h"
#include "shell/category_menu.h"
#include "shell/key_dispatch.h"
#include "shell/working_folder.h"

namespace shell {

platform::Text<255> ScreenFileName;

namespace {

constexpr int kMissingScreenDelay = 3000;
constexpr int kStartupSlot = 1;
constexpr int kMainScreenSlot = 3;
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
// shorter, or has a blank in column 27) shows the main menu again. A menu file the run held
// before (the main menu itself) stays, and so does one of the program's own files.
void OpenCategory() {
  const std::string_view name = catalogue::NameColumns(menus::SelectedLine);
  if (!catalogue::NamesAFile(name)) return;
  catalogue::CurrentFile = name;
  catalogue::FileToDelete = catalogue::CurrentFile;
  const bool keep = catalogue::IsExtracted(catalogue::FileToDelete) ||
                    catalogue::IsOwnFile(catalogue::FileToDelete);
  RunCategoryMenu();
  if (!keep) catalogue::DeleteWorkFile();
}

void Dispatch() {
  if (menus::SelectedLine == catalogue::kIndexItem) {
    catalogue::CurrentFile = catalogue::kIndexFile;
    browser::VisitListing();
  } else if (menus::SelectedLine == catalogue::kNewOrderItem) {
    orders::StartNewOrder();
  } else if (menus::SelectedLine == catalogue::kReviewOrderItem) {
    orders::ReviewOrder();
  } else if (menus::SelectedLine == catalogue::kPrintOrderItem) {
    orders::PrintOrderForm();
  } else {
    OpenCategory();
  }
}

void DeleteRemainingWorkFiles() {
  catalogue::FileToDelete = catalogue::kMainScreenFile;
  catalogue::DeleteWorkFile();
  catalogue::FileToDelete = catalogue::kMainMenuFile;
  catalogue::DeleteWorkFile();
  catalogue::FileToDelete = catalogue::kLetterheadFile;
  catalogue::DeleteWorkFile();
}

void ResetRun() {
  catalogue::CurrentFile.Clear();
  catalogue::FileToDelete.Clear();
  ScreenFileName.Clear();
  catalogue::ForgetExtractedFiles();
  menus::ResetFileMenu();
  orders::ResetOrders();
}

void StartUp(std::string_view archive) {
  ResetRun();
  catalogue::ArchiveName = archive;
  browser::PickListDefaults();
  platform::SaveScreen(kStartupSlot);
  platform::ClearScreen();
  InstallKeyDispatch();
  const bool menu_read = RunApplication();
  platform::RestoreScreen(kStartupSlot);
  platform::DisposeScreen(kStartupSlot);
  if (!menu_read) throw platform::ProgramStop{1, MainMenuUnreadable(), ""};
}

}  // namespace

void ShowScreenFile() {
  platform::TextReader reader;
  if (reader.Open(ScreenFileName, catalogue::kCatalogueTextBound) != 0) {
    platform::WriteFileRefusal(ScreenFileName, catalogue::kCatalogueTextBound);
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

menus::MenuEnd ShowMainMenu() {
  platform::HideCursor();
  menus::MenuFileName = catalogue::kMainMenuFile;
  menus::MenuColumn = 1;
  menus::MenuRow = 2;
  menus::MenuWidth = catalogue::kMenuItemWidth;
  return menus::ShowFileMenu();
}

bool RunApplication() {
  // Nothing is typed before the order form's fields: no cursor on the screens and messages before.
  platform::HideCursor();
  platform::ClearScreen();
  catalogue::CurrentFile = catalogue::kOpeningScreenFile;
  catalogue::ExtractMember();
  ScreenFileName = catalogue::kOpeningScreenFile;
  ShowScreenFile();
  catalogue::DeleteCurrentFile();
  ShowBanner();
  // Enter is awaited: what is typed anyway stays in the row's columns after the contact line,
  // short of the last, where a character would scroll the screen.
  platform::ReadLine(static_cast<int>(catalogue::kScreenLineWidth) - platform::CursorColumn());
  platform::ClearScreen();
  catalogue::CurrentFile = catalogue::kMainScreenFile;
  catalogue::ExtractMember();
  catalogue::CurrentFile = catalogue::kMainMenuFile;
  catalogue::ExtractMember();
  ScreenFileName = catalogue::kMainScreenFile;
  ShowScreenFile();

  bool menu_read = true;
  for (;;) {
    platform::SaveScreen(kMainScreenSlot);
    menu_read = ShowMainMenu() != menus::MenuEnd::kNoMenu;
    const bool quit = !menu_read || menus::SelectedLine.View().starts_with(catalogue::kQuitPrefix);
    if (!quit) Dispatch();
    platform::RestoreScreen(kMainScreenSlot);
    platform::DisposeScreen(kMainScreenSlot);
    if (quit) break;
  }
  DeleteRemainingWorkFiles();
  return menu_read;
}

int RunProgram(platform::Terminal& terminal, std::string_view archive) {
  // However the run ends early, the catalogue texts it extracted and has not deleted yet go as
  // they go after "Quit".
  return platform::RunProgramOn(
      terminal, [archive] { StartUp(archive); }, catalogue::DeleteExtractedFiles);
}

}  // namespace shell

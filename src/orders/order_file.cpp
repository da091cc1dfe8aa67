// The order file's main-menu operations: "Start a New Order" and "Review Your Order".
#include "orders/order_file.h"

#include "browser/listing_browser.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "orders/order_hook.h"
#include "platform/base/heap.h"
#include "platform/textui/console.h"

namespace orders {

void StartNewOrder() {
  catalogue::CurrentFile = catalogue::kLetterheadFile;
  catalogue::ExtractMember();
  CreateEmptyOrderFile();
}

void ReviewOrder() {
  catalogue::CurrentFile = catalogue::kOrderFile;
  platform::ClearScreen();
  const platform::HeapMark mark = platform::MarkHeap();
  browser::BrowseListing();
  platform::ReleaseHeap(mark);
}

}  // namespace orders

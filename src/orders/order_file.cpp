// The order file's main-menu operations: "Start a New Order" and "Review Your Order".
#include "orders/order_file.h"

#include "browser/listing_browser.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "orders/capture/order_hook.h"
#include "platform/base/heap.h"
#include "platform/textui/console.h"

void StartNewOrder() {
  CurrentFile = catalogue::kLetterheadFile;
  ExtractMember();
  CreateEmptyOrderFile();
}

void ReviewOrder() {
  CurrentFile = "Order.dat";
  platform::ClearScreen();
  const platform::HeapMark mark = platform::MarkHeap();
  BrowseListing();
  platform::ReleaseHeap(mark);
}

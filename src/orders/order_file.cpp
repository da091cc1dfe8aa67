// The order file's main-menu operations: "Start a New Order" and "Review Your Order".
#include "orders/order_file.h"

#include "browser/listing_browser.h"
#include "orders/order_hook.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "shell/working_files.h"

void StartNewOrder() {
  CurrentFile = "LETHEAD.DAT";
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

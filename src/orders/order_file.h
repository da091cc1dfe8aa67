// The order file's main-menu operations: a new, empty order, and the review of the order.
#pragma once

namespace orders {

// Fetches the letterhead from the archive and empties the order file.
void StartNewOrder();
// Shows the order file's lines in the listing browser.
void ReviewOrder();

}  // namespace orders

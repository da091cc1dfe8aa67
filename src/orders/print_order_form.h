// "Print Order Form": checks for an order and a ready printer, fetches the letterhead when it is
// not in the folder, prints the order letter (asking for the customer's details when needed),
// offers a copy and deletes the order file.
#pragma once

namespace orders {

void PrintOrderForm();

// Resets what lasts from one letter to the next (the customer's details, the last answer, the
// line buffer) for a new run.
void ResetOrders();

}  // namespace orders

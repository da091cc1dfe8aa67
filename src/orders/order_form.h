// "Print Order Form": checks for an order and a ready printer, fetches the letterhead when it is
// not in the folder, asks for the customer's details, prints the order letter, offers a copy and
// deletes the order file.
#pragma once

#include "platform/base/text.h"

namespace orders {

struct CustomerDetailsRecord {
  platform::Text<255> Name, Address, City, State, ZipCode, Phone;
};

extern CustomerDetailsRecord CustomerDetails;

void PrintOrderForm();
void PrintOrderLetter();
void AskCustomerDetails();
void PrintOrderItems();
// Opens the files the letter reads, ORDER.DAT and LETHEAD.DAT when it exists, as the letter opens
// them: one that cannot be read ends the run here, before a line of the letter goes out.
void CheckLetterFiles();

// Resets the order state (the details, the last answer, the line buffer) for a new run.
void ResetOrders();

}  // namespace orders

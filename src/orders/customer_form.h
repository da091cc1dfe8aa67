// The customer details form: a window of six prompts over a cleared screen, each field read in
// turn, and the question whether the entries are correct, asked until they are or Esc leaves. The
// window stays on screen, with the cursor hidden, while the letter prints; CloseCustomerForm closes
// it.
#pragma once

#include "platform/base/text.h"

namespace orders {

struct CustomerDetailsRecord {
  platform::Text<255> Name, Address, City, State, ZipCode, Phone;
};

// The details of the last confirmed form; empty at the start of a run.
extern CustomerDetailsRecord CustomerDetails;

// Shows the form until the user confirms it with Y and returns true: CustomerDetails holds the
// fields typed and LastAnswer "Y" or "y". Each further pass closes the window of the pass before,
// so that one form window is open when it returns. Esc at a field or at the question leaves the
// form: false, the window closed, the cursor hidden and CustomerDetails as they were.
bool AskCustomerDetails();
// Closes the form's window when the form was shown since the last close; otherwise does nothing.
void CloseCustomerForm();
// Empties the details, with no form on screen, for a new run.
void ResetCustomerForm();

}  // namespace orders

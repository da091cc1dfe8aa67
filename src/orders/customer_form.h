// The customer details form: a window of six prompts over a cleared screen, each field read in
// turn, and the question whether the entries are correct, asked until they are. The window stays
// on screen, with the cursor hidden, while the letter prints; CloseCustomerForm closes it.
#pragma once

#include "platform/base/text.h"

namespace orders {

struct CustomerDetailsRecord {
  platform::Text<255> Name, Address, City, State, ZipCode, Phone;
};

// The details of the last confirmed form; empty at the start of a run.
extern CustomerDetailsRecord CustomerDetails;

// Shows the form until the user confirms it with Y: fills CustomerDetails and leaves LastAnswer
// holding "Y" or "y". Each further pass closes the window of the pass before, so that one form
// window is open when it returns.
void AskCustomerDetails();
// Closes the form's window when the form was shown since the last close; otherwise does nothing.
void CloseCustomerForm();
// Empties the details, with no form on screen, for a new run.
void ResetCustomerForm();

}  // namespace orders

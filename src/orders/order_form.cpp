// TEMPORARY placeholder, replaced wholesale by the order form's implementation.
#include "orders/order_form.h"

CustomerDetailsRecord CustomerDetails;

void PrintOrderForm() {}
void PrintOrderLetter() {}
void AskCustomerDetails() {}
void PrintOrderItems() {}

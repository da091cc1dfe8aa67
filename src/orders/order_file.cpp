// TEMPORARY placeholder, replaced wholesale by the order file's implementation.
#include "orders/order_file.h"

void StartNewOrder() {}
void ReviewOrder() {}

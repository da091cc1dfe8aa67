// TEMPORARY placeholder, replaced wholesale by the order hook's implementation.
#include "orders/order_hook.h"

std::uint8_t LastAnswer = 0;
platform::Text<255> OrderLine;

void OrderHook(platform::KeyCode&) {}
void ShowHelpScreen() {}
void CaptureListing() {}
void CreateEmptyOrderFile() {}
void ResetOrders() {}

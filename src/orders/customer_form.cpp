// The customer details form.
#include "orders/customer_form.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "orders/order_hook.h"
#include "platform/base/key_codes.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"

namespace orders {

CustomerDetailsRecord CustomerDetails;

namespace {

constexpr int kPromptColumn = 11;
constexpr int kFirstPromptRow = 11;
constexpr int kFieldColumn = 36;
// What is typed shows in columns 36 to 70, inside the window's frame.
constexpr int kFieldWidth = 35;
constexpr std::array<std::string_view, 6> kPrompts = {
    " Enter your name       : .................................. ",
    " Enter your address    : .................................. ",
    " Enter your city       : .................................. ",
    " Enter your state      : ..                                 ",
    " Enter your zip code   : ..........                         ",
    " Enter your phone      : ..............                     ",
};
constexpr std::string_view kConfirmQuestion = "Are the above entries correct?  Y/N ";

static_assert(platform::AllOfWidth(kPrompts, 60),
              "each prompt fills one inside row of the form's window");

// Whether the form's window is on screen, for CloseCustomerForm.
bool form_open = false;

// The fields of `details` in the order of the prompts.
std::array<platform::Text<255>*, 6> Fields(CustomerDetailsRecord& details) {
  return {&details.Name,  &details.Address, &details.City,
          &details.State, &details.ZipCode, &details.Phone};
}

void DrawForm() {
  platform::ClearScreen();
  platform::OpenWindow(10, 10, 71, 17, 15, 1, 1);
  form_open = true;
  for (std::size_t i = 0; i < kPrompts.size(); ++i) {
    platform::SetCursor(kPromptColumn, kFirstPromptRow + static_cast<int>(i));
    platform::WriteLine(kPrompts[i]);
  }
}

// Reads the six fields into `typed`; false when one was left with Esc.
bool ReadFields(CustomerDetailsRecord& typed) {
  int row = kFirstPromptRow;
  for (platform::Text<255>* field : Fields(typed)) {
    platform::SetCursor(kFieldColumn, row++);
    const std::optional<std::string> line = platform::ReadLineOrEsc(kFieldWidth);
    if (!line) return false;
    *field = *line;
  }
  return true;
}

// The key that answers the question. An extended key is read whole (0, then its scan code), so
// that its scan code is not taken for the answer to a later question.
std::uint8_t ReadAnswer() {
  const std::uint8_t key = platform::ReadKey();
  if (key == 0 && platform::KeyWaiting()) platform::ReadKey();
  return key;
}

// The form is left without a letter: its window goes, and the cursor with it.
bool LeaveForm() {
  CloseCustomerForm();
  platform::HideCursor();
  return false;
}

}  // namespace

bool AskCustomerDetails() {
  bool repeated = false;
  for (;;) {
    if (repeated) platform::CloseWindow();
    repeated = true;
    DrawForm();
    CustomerDetailsRecord typed;
    if (!ReadFields(typed)) return LeaveForm();
    platform::SetCursor(20, 22);
    platform::Write(kConfirmQuestion);
    // A key answers the question, no text is typed: no cursor. The next pass's window gives back
    // the cursor of the fields.
    platform::HideCursor();
    LastAnswer = ReadAnswer();
    if (LastAnswer == platform::kCharEsc) return LeaveForm();
    CustomerDetails = typed;
    if (AnsweredYes()) return true;
  }
}

void CloseCustomerForm() {
  if (!form_open) return;
  platform::CloseWindow();
  form_open = false;
}

void ResetCustomerForm() {
  CustomerDetails = CustomerDetailsRecord{};
  form_open = false;
}

}  // namespace orders

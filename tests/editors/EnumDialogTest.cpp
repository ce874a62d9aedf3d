// The enumeration value dialog: the check of the value (one table), the spin button, edit mode in
// place and the modal results.
#include "editors/DialogProject.h"

#include "editors/dialogs/wxEnumDialog.h"
#include "tree/OPCUtils.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace {

// Builds the dialog with no parent window and null as its second argument, passing value and
// increment through as given. A null parameter is add mode, where the result is read back with
// GetParameter. A non-null one is edited in place, as the tests below show.
std::unique_ptr<wxEnumDialog> EnumDialog(int value, int increment, Parameter* parameter)
{
  return std::make_unique<wxEnumDialog>(nullptr, nullptr, value, increment, parameter);
}

void Spin(wxEnumDialog& dialog, bool up)
{
  // Calls the handler directly with a made-up spin event instead of going through the native spin
  // button, so the outcome depends only on how the handler reads and rewrites txtValue.
  wxSpinEvent spin(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, wxEnumDialog::ID_SPINBUTTON1);
  if (up)
    dialog.OnbtnValueChangeUp(spin);
  else
    dialog.OnbtnValueChangeDown(spin);
}

} // namespace

TEST(EnumDialogTest, OkTakesOnlyAWholeThirtyTwoBitValue)
{
  const std::string range = "The value must lie between -2147483648 and 2147483647.";
  const struct
  {
    std::string typed;
    std::string message; // empty: accepted
    int value;
  } cases[] = {
    {"9", "", 9},
    {" -3 ", "", -3},
    {"2147483647", "", 2147483647},
    {"-2147483648", "", -2147483647 - 1},
    {"", "Invalid Value. The value is empty.", 0},
    {"12x", "Invalid Value. The value is not a whole number.", 0},
    {"1.5", "Invalid Value. The value is not a whole number.", 0},
    {"2147483648", "Invalid Value. " + range, 0},
    {"-2147483649", "Invalid Value. " + range, 0},
    {"99999999999999999999", "Invalid Value. " + range, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.typed);
    // A fresh dialog per case, so no text or state from an earlier case carries over.
    auto dialog = EnumDialog(0, 1, nullptr);
    // A name is filled in so that only the value can cause a refusal.
    dialog->txtName->SetValue("On");
    dialog->txtValue->SetValue(wxString::FromUTF8(c.typed));
    bool applied = false;
    // Accepted cases call ApplyParameter plainly; refused ones run under wxTEST_DIALOG, which
    // fails unless the expected message box with caption "Value" is shown.
    if (c.message.empty())
      applied = dialog->ApplyParameter();
    else
      wxTEST_DIALOG(applied = dialog->ApplyParameter(), ExpectMessage(c.message, "Value"));
    EXPECT_EQ(c.message.empty(), applied);
    const Parameter result = dialog->GetParameter();
    // A refusal leaves both Identifier and Name absent, so nothing is written partly.
    EXPECT_EQ(applied, result.Identifier().present());
    EXPECT_EQ(applied, result.Name().present());
    if (applied)
    {
      // " -3 " shows that surrounding spaces are trimmed, and the two limits show that the full
      // int range is kept exactly.
      EXPECT_EQ(c.value, static_cast<int>(*result.Identifier()));
    }
  }
}

TEST(EnumDialogTest, SpinStepsByOneFromTheValueShown)
{
  auto dialog = EnumDialog(7, 2, nullptr);
  EXPECT_EQ("Enum Element", dialog->GetTitle());
  EXPECT_EQ("7", dialog->txtValue->GetValue());
  // The step given to the constructor is 2, yet each spin moves by one: 7 becomes 8, then 9.
  Spin(*dialog, true);
  Spin(*dialog, true);
  EXPECT_EQ("9", dialog->txtValue->GetValue());
  ASSERT_TRUE(dialog->ApplyParameter());
  EXPECT_EQ(9, static_cast<int>(*dialog->GetParameter().Identifier()));
  // No name was typed, yet the name is stored present and empty.
  EXPECT_EQ("", std::string(*dialog->GetParameter().Name()));

  dialog->txtValue->SetValue("-3");
  Spin(*dialog, true);
  EXPECT_EQ("-2", dialog->txtValue->GetValue());
  dialog->txtValue->SetValue("-2x"); // not a number: the spin goes on from the last one
  Spin(*dialog, false);
  // "-2x" cannot be read, so the down spin starts from the last readable value, -2, giving -3.
  EXPECT_EQ("-3", dialog->txtValue->GetValue());
  dialog->txtValue->SetValue("2147483647");
  Spin(*dialog, true); // no wrap at the end of the range
  EXPECT_EQ("2147483647", dialog->txtValue->GetValue());
}

TEST(EnumDialogTest, EditModeShowsTheParameterAndWritesInPlace)
{
  Parameter value; // no name, no description
  value.Identifier(4);
  auto dialog = EnumDialog(0, 1, &value);
  // An absent name and description show as empty text.
  EXPECT_EQ("", dialog->txtName->GetValue());
  EXPECT_EQ("", dialog->txtDescription->GetValue());
  EXPECT_EQ("4", dialog->txtValue->GetValue());
  Spin(*dialog, false);
  EXPECT_EQ("3", dialog->txtValue->GetValue());
  dialog->txtName->SetValue("Low");
  ASSERT_TRUE(dialog->ApplyParameter());
  EXPECT_EQ(3, static_cast<int>(*value.Identifier()));
  EXPECT_EQ("Low", std::string(*value.Name()));
  // The absent description is written back as an empty string, not left absent.
  EXPECT_EQ("", OPCUtils::GetString(*value.Description()));
}

TEST(EnumDialogTest, EndsWithZeroAfterOkAndMinusOneAfterCancelWithNothingWritten)
{
  Parameter value;
  value.Name("High");
  value.Identifier(2);
  const Parameter before = value;
  auto cancelled = EnumDialog(0, 1, &value);
  // CallAfter queues the edits to run inside ShowModal's event loop; the button handler then ends
  // the loop, and ShowModal returns its code.
  cancelled->CallAfter([&cancelled] {
    cancelled->txtName->SetValue("Changed");
    Spin(*cancelled, true);
    wxCommandEvent click;
    cancelled->OnbtnCancelClick(click);
  });
  EXPECT_EQ(-1, cancelled->ShowModal());
  // The typed name and the spin before Cancel are not written into the parameter.
  EXPECT_EQ(before, value);

  auto refusedThenConfirmed = EnumDialog(0, 1, &value);
  refusedThenConfirmed->CallAfter([&refusedThenConfirmed] {
    wxCommandEvent click;
    refusedThenConfirmed->txtValue->SetValue("x");
    // The first OK shows the refusal and keeps the dialog open; only the second, with "5", ends it
    // with 0.
    wxTEST_DIALOG(refusedThenConfirmed->OnbtnOKClick(click),
                  ExpectMessage("Invalid Value. The value is not a whole number.", "Value"));
    refusedThenConfirmed->txtValue->SetValue("5");
    refusedThenConfirmed->OnbtnOKClick(click);
  });
  EXPECT_EQ(0, refusedThenConfirmed->ShowModal());
  EXPECT_EQ(5, static_cast<int>(*value.Identifier()));
}

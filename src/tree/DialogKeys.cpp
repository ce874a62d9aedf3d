/*
 * Gives a dialog its Return and Escape buttons, skipping whichever one is null.
 */
#include "tree/DialogKeys.h"

#include <wx/button.h>
#include <wx/dialog.h>

void DialogKeys::Assign(wxDialog* dialog, wxButton* defaultButton, wxButton* cancelButton)
{
  if (defaultButton)
    defaultButton->SetDefault();
  if (cancelButton)
    dialog->SetEscapeId(cancelButton->GetId());
}

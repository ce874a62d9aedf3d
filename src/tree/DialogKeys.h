// The keys every dialog answers as desktop users expect: Return presses the default button (also
// from a single-line text field), Escape presses the button that cancels or closes.
#pragma once

class wxButton;
class wxDialog;

namespace DialogKeys {

// Makes defaultButton the dialog's default button, pressed by Return, and cancelButton the one
// Escape presses. Either may be null: a dialog without it keeps the toolkit's behaviour for that key.
void Assign(wxDialog* dialog, wxButton* defaultButton, wxButton* cancelButton);

} // namespace DialogKeys

/*
 * Asks which namespace Find Node should search in. The constructor selects the initial entry and
 * sets the list's least size from the row count, within the display's client area. Ask then runs
 * the dialog modally.
 */
#include "app/wxFindNamespaceDialog.h"

#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

wxFindNamespaceDialog::wxFindNamespaceDialog(const wxArrayString& namespaces, int initialSelection)
  : wxSingleChoiceDialog(nullptr, _("Choose namespace"), _("Find node"), namespaces)
{
  SetSelection(initialSelection);
  // The toolkit's list has a fixed size of its own; give it what every row needs, up to most of the
  // screen.
  auto* list = static_cast<wxListBox*>(m_listbox);
  const wxRect screen =
    wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND ? 0u
                                                            : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
      .GetClientArea();
  const int rowHeight = std::max(list->GetCharHeight(), 1) + 12;
  const int rows = static_cast<int>(namespaces.size());
  wxSize wanted = list->GetBestSize();
  // For example, a character height of 16 gives rows of 28, so 10 namespaces ask for 288 pixels.
  // Fewer than three still ask for three rows. The screen limits below win over both.
  wanted.y = std::max(wanted.y, rowHeight * std::max(rows, 3) + 8);
  wanted.x = std::min(wanted.x, screen.width * 3 / 4);
  wanted.y = std::min(wanted.y, screen.height * 2 / 3);
  list->SetMinSize(wanted);
  GetSizer()->SetSizeHints(this);
  Centre();
}

int wxFindNamespaceDialog::Ask() { return ShowModal() == wxID_OK ? GetSelection() : -1; }

// The question of Find Node for the namespace to search in: the toolkit's single-choice dialog with
// its list as wide as the longest namespace and as high as all of them, so that no entry is cut or
// hidden behind a scroll bar.
#pragma once

#include <wx/choicdlg.h>

class wxFindNamespaceDialog : public wxSingleChoiceDialog
{
public:
  // "Choose namespace", caption "Find node", no parent; the entry initialSelection selected.
  wxFindNamespaceDialog(const wxArrayString& namespaces, int initialSelection);

  // The chosen entry, or -1 when the user cancelled.
  int Ask();
};

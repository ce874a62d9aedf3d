// "Nodesets": the nodesets of the nodeset list, by file name and namespace URI, one of which the
// user picks for import into the open project. The dialog only picks and confirms; its caller
// imports the file (GetNodesetPath).
#pragma once

#include <wx/dialog.h>

#include <string>

class wxButton;
class wxCommandEvent;
class wxListEvent;
class wxListView;
class wxStaticBox;

class wxNodesetReferencesDialog : public wxDialog
{
public:
  // Gives every ID_ member below a fresh toolkit id; only the first call does anything.
  static void AllocateIds();

  // Lists the nodeset list beside the program; a test may name another list file.
  wxNodesetReferencesDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const std::string& configPath = std::string());

  // Fills the list, sorted by URI. Entries whose file name is empty, holds a path separator or
  // is ".." are left out (with a log line): only plain names in the nodeset folder are offered.
  void InitNamespaces();
  // Takes the selected row and asks whether to import it; true (and the dialog ends with wxID_OK)
  // on Yes; false without a selection or on No.
  bool URISelected();

  // The picked file joined to the folder of the list the rows came from (the nodeset folder beside
  // the program unless another list was named); empty when nothing is picked.
  std::string GetNodesetPath() const;

  // True for a file name that names a file directly in the nodeset folder.
  static bool IsPlainFileName(const std::string& fileName);

  static int ID_BUTTON2; // "Cancel"
  static int ID_BUTTON1; // "OK"
  static int ID_LISTVIEW1;
  static int ID_STATICBOX1;
  static int ID_STATICBOX2;

  wxButton* btnCancel = nullptr;
  wxButton* btnOK = nullptr;
  wxListView* lstNamespaces = nullptr;
  wxStaticBox* staticBox1 = nullptr;
  wxStaticBox* staticBox2 = nullptr;

  // The picked nodeset, as the list names it; empty unless the dialog ended with OK.
  std::string m_nodesetFile;
  std::string m_nodesetURI;

protected:
  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);
  void OnlstNamespacesItemActivated(wxListEvent& event);

private:
  std::string m_configPath;
};

/*
 * Runs the "Nodesets" import picker. The constructor places controls at fixed positions and fills
 * the list through InitNamespaces, keeping only plain file names. OK and row activation both go to
 * URISelected, which records the row and asks for confirmation. Cancel and the close box clear the
 * choice. After a confirmed pick the caller reads GetNodesetPath, which joins the file name to the
 * folder of the list used.
 */
#include "editors/dialogs/wxNodesetReferencesDialog.h"

#include "tree/DialogKeys.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>

int wxNodesetReferencesDialog::ID_BUTTON2 = wxID_ANY;
int wxNodesetReferencesDialog::ID_BUTTON1 = wxID_ANY;
int wxNodesetReferencesDialog::ID_LISTVIEW1 = wxID_ANY;
int wxNodesetReferencesDialog::ID_STATICBOX1 = wxID_ANY;
int wxNodesetReferencesDialog::ID_STATICBOX2 = wxID_ANY;

void wxNodesetReferencesDialog::AllocateIds()
{
  // Drawn once on the first call and shared by every later instance.
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  for (int* id : {&ID_BUTTON2, &ID_BUTTON1, &ID_LISTVIEW1, &ID_STATICBOX1, &ID_STATICBOX2})
    *id = wxWindow::NewControlId();
}

wxNodesetReferencesDialog::wxNodesetReferencesDialog(wxWindow* parent, wxWindowID id, const std::string& configPath)
  : m_configPath(configPath)
{
  AllocateIds();
  Create(parent, id, _T("Nodesets"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  SetClientSize(wxSize(598, 404));
  // No sizers are used: each control sits at a fixed position in the 598 x 404 client area, so
  // moving one means adjusting the others by hand.
  staticBox1 = new wxStaticBox(this, ID_STATICBOX1, _T("-"), wxPoint(16, 8), wxSize(568, 328));
  staticBox2 = new wxStaticBox(this, ID_STATICBOX2, _T("-"), wxPoint(16, 344), wxSize(568, 48));
  btnOK = new wxButton(this, ID_BUTTON1, _T("OK"), wxPoint(380, 360));
  btnCancel = new wxButton(this, ID_BUTTON2, _T("Cancel"), wxPoint(480, 360));
  lstNamespaces = new wxListView(this, ID_LISTVIEW1, wxPoint(24, 32), wxSize(552, 296), wxLC_REPORT | wxLC_SINGLE_SEL);

  DialogKeys::Assign(this, btnOK, btnCancel);
  btnOK->Bind(wxEVT_BUTTON, &wxNodesetReferencesDialog::OnbtnOKClick, this);
  btnCancel->Bind(wxEVT_BUTTON, &wxNodesetReferencesDialog::OnbtnCancelClick, this);
  lstNamespaces->Bind(wxEVT_LIST_ITEM_ACTIVATED, &wxNodesetReferencesDialog::OnlstNamespacesItemActivated, this);
  // Closing the window is a cancel: no choice is handed back.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    m_nodesetFile.clear();
    m_nodesetURI.clear();
    // Skip hands the event on to the default close handling once the choice is cleared.
    event.Skip();
  });

  lstNamespaces->AppendColumn(_T("File"), wxLIST_FORMAT_LEFT, 250);
  lstNamespaces->AppendColumn(_T("URI"), wxLIST_FORMAT_LEFT, 700);
  InitNamespaces();
}

bool wxNodesetReferencesDialog::IsPlainFileName(const std::string& fileName)
{
  // Refuses names that stand for the folder itself or lead out of it: "", ".", "..", and any name
  // with a slash, a backslash or an embedded NUL. So "sub/a.xml" and "..\a.xml" are refused, while
  // "a.xml" passes.
  if (fileName.empty() || fileName == "." || fileName == "..")
    return false;
  return fileName.find('/') == std::string::npos && fileName.find('\\') == std::string::npos &&
         fileName.find('\0') == std::string::npos;
}

void wxNodesetReferencesDialog::InitNamespaces()
{
  wxLogMessage("%s", "wxNodesetReferencesDialog::InitNamespaces");
  lstNamespaces->DeleteAllItems();
  const std::map<std::string, std::string> nodesets =
    m_configPath.empty() ? VezavuvoDado::GetNodesetURIToFileMap() : VezavuvoDado::GetNodesetURIToFileMap(m_configPath);
  // Counts only kept rows, so a skipped entry leaves no gap in the row indices that InsertItem and
  // SetItem use.
  long row = 0;
  for (const auto& entry : nodesets)
  {
    if (!IsPlainFileName(entry.second))
    {
      wxLogMessage("wxNodesetReferencesDialog::InitNamespaces skipping nodeset uri:%s file:%s: not a plain file name "
                   "in the nodeset folder.",
                   toWxString(entry.first), toWxString(entry.second));
      continue;
    }
    lstNamespaces->InsertItem(row, toWxString(entry.second));
    lstNamespaces->SetItem(row, 1, toWxString(entry.first));
    ++row;
  }
}

bool wxNodesetReferencesDialog::URISelected()
{
  // Cleared first, so no selection or a No answer leaves nothing picked and GetNodesetPath empty.
  m_nodesetFile.clear();
  m_nodesetURI.clear();
  const long selected = lstNamespaces->GetFirstSelected();
  if (selected < 0)
    return false;
  m_nodesetFile = toStdString(lstNamespaces->GetItemText(selected, 0));
  m_nodesetURI = toStdString(lstNamespaces->GetItemText(selected, 1));
  const int answer =
    wxMessageBox(wxString::Format(_T("%s nodeset will be imported to the project, and will not be reversible once "
                                     "saved.\nAre you sure you want to continue?"),
                                  toWxString(m_nodesetURI)),
                 _T("Confirm Import"), wxYES_NO | wxNO_DEFAULT, this);
  // On No the dialog stays open for another pick.
  if (answer != wxYES)
    return false;
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
  return true;
}

std::string wxNodesetReferencesDialog::GetNodesetPath() const
{
  // Checked again here because m_nodesetFile is public and can be set without going through the
  // list.
  if (!IsPlainFileName(m_nodesetFile))
    return std::string();
  // The listed files stand beside the list the rows were read from.
  const wxFileName config(toWxString(m_configPath.empty() ? VezavuvoDado::GetNodesetConfigPath() : m_configPath));
  // For a list at /opt/app/nodesets.xml and the file a.xml, this yields /opt/app/a.xml.
  return toStdString(wxFileName(config.GetPath(), toWxString(m_nodesetFile)).GetFullPath());
}

void wxNodesetReferencesDialog::OnbtnOKClick(wxCommandEvent&) { URISelected(); }

// Activating a row acts exactly like OK.
void wxNodesetReferencesDialog::OnlstNamespacesItemActivated(wxListEvent&) { URISelected(); }

void wxNodesetReferencesDialog::OnbtnCancelClick(wxCommandEvent&)
{
  m_nodesetFile.clear();
  m_nodesetURI.clear();
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    SetReturnCode(wxID_CANCEL);
}

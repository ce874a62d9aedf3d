/*
 * Shows the project settings: the model's target namespace URI, the project file, and the model's
 * namespaces with their indexes, plus buttons that add a user namespace or import a nodeset. The
 * constructor only builds the layout, and InitNamespaces must be called afterwards to fill the
 * fields from the ModelDesign. The model's Namespaces table is the list's only source each time
 * the list is rebuilt. Adding a namespace and importing a nodeset act through INodesetMgr at once,
 * while the model URI is only checked on OK and left for the caller to read with GetModelUri. An
 * import error ends the dialog with wxID_RESET, and OK and Cancel end it with wxID_OK and
 * wxID_CANCEL.
 */
#include "app/wxNodesetProjectDialog.h"

#include "tree/INodesetMgr.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/DialogKeys.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>

const long wxNodesetProjectDialog::ID_STATICBOX1 = wxNewId();
const long wxNodesetProjectDialog::ID_STATICTEXT3 = wxNewId();
const long wxNodesetProjectDialog::ID_TEXTCTRL3 = wxNewId();
const long wxNodesetProjectDialog::ID_STATICTEXT4 = wxNewId();
const long wxNodesetProjectDialog::ID_TEXTCTRL4 = wxNewId();
const long wxNodesetProjectDialog::ID_STATICBOX4 = wxNewId();
const long wxNodesetProjectDialog::ID_LISTVIEW1 = wxNewId();
const long wxNodesetProjectDialog::ID_BITMAPBUTTON2 = wxNewId();
const long wxNodesetProjectDialog::ID_BUTTON3 = wxNewId();
const long wxNodesetProjectDialog::ID_STATICBOX2 = wxNewId();
const long wxNodesetProjectDialog::ID_BUTTON1 = wxNewId();
const long wxNodesetProjectDialog::ID_BUTTON2 = wxNewId();

namespace {

// This text has two uses: it prefills the new-namespace entry, and it is the one non-empty URI
// CheckUri refuses, so accepting that entry without typing anything is rejected.
const char* const kBareScheme = "http://";

// The icon path is relative to the current working directory. When the file is absent or fails to
// load, the art provider's plus bitmap is used instead.
wxBitmap ImportImage()
{
  wxImage image;
  if (wxFileExists("icons/circle_plus.png") && image.LoadFile("icons/circle_plus.png", wxBITMAP_TYPE_ANY))
    return wxBitmap(image);
  return wxArtProvider::GetBitmap(wxART_PLUS, wxART_BUTTON);
}

} // namespace

wxNodesetProjectDialog::wxNodesetProjectDialog(std::shared_ptr<INodesetMgr> nodesetMgr, bool unsavedChanges,
                                               ModelDesign* model, std::string projectFile, wxWindow* parent,
                                               wxWindowID /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
  : m_nodesetMgr(std::move(nodesetMgr)), m_unsavedChanges(unsavedChanges), m_model(model),
    m_projectFile(std::move(projectFile))
{
  Create(parent, wxID_ANY, _("Project Settings"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "wxID_ANY");

  // Sizers place the controls, so that every text gets the room the theme's fonts need.
  auto* project = new wxStaticBoxSizer(
    new wxStaticBox(this, ID_STATICBOX1, _("Project"), wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX1"),
    wxVERTICAL);
  // The fields are created as children of the static box, as wxStaticBoxSizer expects of the
  // windows it holds.
  wxWindow* projectBox = project->GetStaticBox();
  // The grid has two columns with 8-pixel gaps. Only column 1 grows, so the text fields take any
  // extra width while the labels keep their natural size.
  auto* fields = new wxFlexGridSizer(2, 8, 8);
  fields->AddGrowableCol(1, 1);
  fields->Add(new wxStaticText(projectBox, ID_STATICTEXT3, _("Model URI"), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_RIGHT, "ID_STATICTEXT3"),
              0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  m_modelUri = new wxTextCtrl(projectBox, ID_TEXTCTRL3, wxEmptyString, wxDefaultPosition, wxSize(530, -1), 0,
                              wxDefaultValidator, "ID_TEXTCTRL3");
  fields->Add(m_modelUri, 1, wxEXPAND);
  fields->Add(new wxStaticText(projectBox, ID_STATICTEXT4, _("Project File"), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_RIGHT, "ID_STATICTEXT4"),
              0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  m_projectFileCtrl = new wxTextCtrl(projectBox, ID_TEXTCTRL4, wxEmptyString, wxDefaultPosition, wxSize(530, -1),
                                     wxTE_READONLY, wxDefaultValidator, "ID_TEXTCTRL4");
  fields->Add(m_projectFileCtrl, 1, wxEXPAND);
  project->Add(fields, 0, wxALL | wxEXPAND, 8);

  auto* namespaces = new wxStaticBoxSizer(
    new wxStaticBox(this, ID_STATICBOX4, _("Namespaces"), wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX4"),
    wxVERTICAL);
  wxWindow* namespacesBox = namespaces->GetStaticBox();
  m_namespaces =
    new wxListView(namespacesBox, ID_LISTVIEW1, wxDefaultPosition, wxSize(624, 136),
                   wxLC_REPORT | wxLC_SINGLE_SEL | wxFULL_REPAINT_ON_RESIZE, wxDefaultValidator, "ID_LISTVIEW1");
  m_namespaces->AppendColumn(_("Index"), wxLIST_FORMAT_LEFT, 50);
  m_namespaces->AppendColumn(_("URI"), wxLIST_FORMAT_LEFT, 700);
  namespaces->Add(m_namespaces, 1, wxALL | wxEXPAND, 8);
  auto* namespaceButtons = new wxBoxSizer(wxHORIZONTAL);
  namespaceButtons->Add(new wxBitmapButton(namespacesBox, ID_BITMAPBUTTON2, ImportImage(), wxDefaultPosition,
                                           wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "ID_BITMAPBUTTON2"),
                        0, wxALIGN_CENTER_VERTICAL);
  namespaceButtons->AddStretchSpacer(1);
  namespaceButtons->Add(new wxButton(namespacesBox, ID_BUTTON3, _("New Namespace"), wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "ID_BUTTON3"),
                        0, wxALIGN_CENTER_VERTICAL);
  namespaces->Add(namespaceButtons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);

  auto* buttons = new wxStaticBoxSizer(
    new wxStaticBox(this, ID_STATICBOX2, "-", wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX2"), wxHORIZONTAL);
  buttons->AddStretchSpacer(1);
  auto* ok = new wxButton(buttons->GetStaticBox(), ID_BUTTON1, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "ID_BUTTON1");
  buttons->Add(ok, 0, wxALL, 8);
  auto* cancel = new wxButton(buttons->GetStaticBox(), ID_BUTTON2, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "ID_BUTTON2");
  buttons->Add(cancel, 0, wxTOP | wxBOTTOM | wxRIGHT, 8);

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(project, 0, wxALL | wxEXPAND, 8);
  all->Add(namespaces, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
  all->Add(buttons, 0, wxALL | wxEXPAND, 8);
  SetSizer(all);
  // The sizers set the minimum size here. The client size is then raised to at least 663 by 413:
  // for example, if the sizers need 640 by 450, the result is 663 by 450.
  all->SetSizeHints(this);
  // At least the classic size, more when the texts need it.
  const wxSize needed = GetClientSize();
  SetClientSize(wxSize(std::max(needed.x, 663), std::max(needed.y, 413)));
  // The layout is redone because the client size may have grown after the sizers were measured.
  Layout();
  DialogKeys::Assign(this, ok, cancel);

  Bind(wxEVT_BUTTON, &wxNodesetProjectDialog::OnbtnOKClick, this, ID_BUTTON1);
  Bind(wxEVT_BUTTON, &wxNodesetProjectDialog::OnbtnCancelClick, this, ID_BUTTON2);
  Bind(wxEVT_BUTTON, &wxNodesetProjectDialog::OnbtnAddClick, this, ID_BITMAPBUTTON2);
  Bind(wxEVT_BUTTON, &wxNodesetProjectDialog::OnbtnAddUserNamespace, this, ID_BUTTON3);
}

void wxNodesetProjectDialog::InitNamespaces()
{
  wxLogMessage("wxNodesetProjectDialog::InitNamespaces");
  // InitNamespaces inserts rows without clearing the list, so it expects an empty list;
  // AddUserNamespace clears it before calling.
  m_modelUri->SetValue(toWxString(m_model->TargetNamespace()));
  // The field can be edited only when the stored URI is blank after trimming. A project that
  // already has a URI shows it read-only.
  m_modelUri->SetEditable(m_modelUri->GetValue().Strip(wxString::both).empty());
  // Without a Namespaces element the list stays empty, but the Model URI field has still been
  // filled.
  if (!m_model->Namespaces().present())
  {
    wxLogMessage("wxNodesetProjectDialog::InitNamespaces() ERROR: Namespaces() is empty!!!!");
    return;
  }
  int index = 0;
  // Each row's index is the namespace's position in the model's table, counted from 0.
  for (const Namespace& ns : m_model->Namespaces()->Namespace())
    SetNamespaceItem(&ns, index++);
}

void wxNodesetProjectDialog::SetNamespaceItem(const Namespace* ns, int index)
{
  // The row must exist before SetItem can fill its URI column, so InsertItem comes first.
  m_namespaces->InsertItem(index, toWxString(OPCUtils::ToString(index)));
  m_namespaces->SetItem(index, 1, toWxString(std::string(*ns)));
}

std::string wxNodesetProjectDialog::GetModelUri() const
{
  return toStdString(m_modelUri->GetValue().Strip(wxString::both));
}

bool wxNodesetProjectDialog::InNamespaceTable(const std::string& uri) const
{
  // The comparison is exact and case-sensitive, and table entries are not trimmed.
  if (!m_model->Namespaces().present())
    return false;
  for (const Namespace& ns : m_model->Namespaces()->Namespace())
    if (std::string(ns) == uri)
      return true;
  return false;
}

bool wxNodesetProjectDialog::CheckUri(const std::string& uri, bool mustBeNew)
{
  wxString refusal;
  if (uri.empty())
    refusal = _("Empty URI is not allowed.");
  else if (uri == kBareScheme)
    refusal = _("The URI needs more than \"http://\".");
  else if (mustBeNew && InNamespaceTable(uri))
    refusal = _("The project holds this namespace already.");
  if (refusal.empty())
    return true;
  wxMessageBox(refusal, _("Project Settings"), wxOK | wxCENTRE);
  return false;
}

bool wxNodesetProjectDialog::CheckOK()
{
  // A URI the project has already is shown read-only and taken as it is.
  const bool newUri = m_model->TargetNamespace().empty();
  return CheckUri(GetModelUri(), newUri);
}

void wxNodesetProjectDialog::OnbtnOKClick(wxCommandEvent& /*event*/)
{
  if (CheckOK())
    EndModal(wxID_OK);
}

void wxNodesetProjectDialog::OnbtnCancelClick(wxCommandEvent& /*event*/) { EndModal(wxID_CANCEL); }

void wxNodesetProjectDialog::RefillList()
{
  // The list is cleared first so rows from an earlier table do not remain. An absent table leaves
  // it empty.
  m_namespaces->DeleteAllItems();
  if (!m_model->Namespaces().present())
    return;
  int index = 0;
  for (const Namespace& ns : m_model->Namespaces()->Namespace())
    SetNamespaceItem(&ns, index++);
}

int wxNodesetProjectDialog::ImportNodeset(const std::string& path, const std::string& uri)
{
  // A URI already in the table is not added again. Whether ReconsiderImport succeeds decides only
  // the imported flag, and the dialog stays open either way.
  if (InNamespaceTable(uri))
  {
    // One turned down before is still in the address space: it becomes the project's once kept.
    if (m_nodesetMgr->ReconsiderImport(uri))
      m_nodesetImported = true;
    return 0;
  }
  if (m_nodesetMgr->AddNamespaceFile(path.c_str()))
  {
    RefillList();
    m_namespaces->Hide();
    m_namespaces->Show();
    // m_nodesetImported is public, so the caller can see after the dialog closes that the address
    // space changed.
    m_nodesetImported = true;
    return 0;
  }
  // The file's own nodes are taken back; the project stays open and its view is rebuilt.
  wxString message = _("There was an error adding the namespace.\nThe nodeset was not imported; the project stays "
                       "open.");
  // The manager's last error is added after a blank line, but only when it is not empty.
  const std::string reason = m_nodesetMgr->LastError();
  if (!reason.empty())
    message += "\n\n" + toWxString(reason);
  wxMessageBox(message, _("Import Nodeset Error"), wxOK | wxCENTRE);
  // A nonzero answer makes OnbtnAddClick end the dialog with this code.
  return wxID_RESET;
}

void wxNodesetProjectDialog::OnbtnAddClick(wxCommandEvent& /*event*/)
{
  // Any unsaved work is at stake, a project never saved included.
  if (m_unsavedChanges)
  {
    wxMessageDialog question(this, _("Changes have not been saved yet.\nAre you sure you want to continue?"),
                             _("Import Nodeset"), wxYES_NO | wxNO_DEFAULT);
    if (question.ShowModal() != wxID_YES)
      return;
  }
  std::string path;
  std::string uri;
  // When no picker has been set, or the user cancels it, the press does nothing.
  if (!m_picker || !m_picker(this, path, uri))
    return;
  const int answer = ImportNodeset(path, uri);
  // A successful import returns 0 and leaves the dialog open, so only the error code closes it.
  if (answer != 0)
    EndModal(answer);
}

bool wxNodesetProjectDialog::AddUserNamespace(const wxString& entered)
{
  // The entry is trimmed and must not already be in the table.
  const std::string uri = toStdString(entered.Strip(wxString::both));
  if (!CheckUri(uri, true))
    return false;
  m_nodesetMgr->AddUriToNamespaceUris(uri.c_str());
  // A model URI typed but not yet confirmed stays in its field.
  const wxString typed = m_modelUri->GetValue();
  const bool editable = m_modelUri->IsEditable();
  // The list is cleared because InitNamespaces only inserts rows.
  m_namespaces->DeleteAllItems();
  InitNamespaces();
  if (editable)
    m_modelUri->SetValue(typed);
  return true;
}

void wxNodesetProjectDialog::OnbtnAddUserNamespace(wxCommandEvent& /*event*/)
{
  // The entry starts as the bare scheme, so the user types only the rest.
  wxTextEntryDialog entry(this, _("Enter new user namespace."), _("Add new namespace"), kBareScheme, wxOK | wxCANCEL);
  if (entry.ShowModal() != wxID_OK)
    return;
  // The result is not used, because AddUserNamespace has already told the user about any refusal.
  AddUserNamespace(entry.GetValue());
}

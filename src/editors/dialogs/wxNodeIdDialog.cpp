/*
 * Runs the node id dialog. The constructor builds the rows. Init binds the new node and the
 * manager, proposes a numeric identifier and fills the namespace list. OK runs ApplyNodeId, which
 * normalises the entry through NormaliseIdentifier, checks it against the address space and only
 * then writes the node. Until Init has run the node is null, so OK cannot succeed. TitleFor and
 * NormaliseIdentifier are static and need no dialog.
 */
#include "editors/dialogs/wxNodeIdDialog.h"

#include "editors/NumberText.h"
#include "tree/INodesetMgr.h"
#include "tree/DialogKeys.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "uasdk/Base64.h"
#include "uasdk/Guid_t.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <limits>

const long wxNodeIdDialog::ID_STATICTEXT1 = wxNewId();
const long wxNodeIdDialog::ID_COMBOBOX1 = wxNewId();
const long wxNodeIdDialog::ID_TEXTCTRL1 = wxNewId();
const long wxNodeIdDialog::ID_STATICTEXT3 = wxNewId();
const long wxNodeIdDialog::ID_COMBOBOX2 = wxNewId();
const long wxNodeIdDialog::ID_PANEL1 = wxNewId();
const long wxNodeIdDialog::ID_STATICTEXT2 = wxNewId();
const long wxNodeIdDialog::ID_BUTTON1 = wxNewId();
const long wxNodeIdDialog::ID_BUTTON2 = wxNewId();

namespace {

// Nothing of the node is writable when it is created.
const char* const kNoWritableAttributes = "0000000000000000000000";

} // namespace

wxNodeIdDialog::wxNodeIdDialog(wxWindow* parent, wxWindowID /*id*/)
{
  Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "wxID_ANY");
  SetClientSize(wxSize(600, 150));

  wxBoxSizer* dialogSizer = new wxBoxSizer(wxVERTICAL);
  panel = new wxPanel(this, ID_PANEL1, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ID_PANEL1");
  wxBoxSizer* panelSizer = new wxBoxSizer(wxVERTICAL);

  wxBoxSizer* idRow = new wxBoxSizer(wxHORIZONTAL);
  lblNodeId = new wxStaticText(panel, ID_STATICTEXT1, _("Node Id"), wxDefaultPosition, wxSize(100, -1), wxALIGN_RIGHT,
                               "ID_STATICTEXT1");
  idRow->Add(lblNodeId, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  // As wide as its longest entry needs.
  const wxString kinds[] = {"Numeric", "String", "GUID", "Opaque"};
  // The entry order must follow the NodeIdType values, because Init selects by NodeIdTypeNumeric
  // and ApplyNodeId casts the selection index straight to NodeIdType.
  cboNodeIdType = new wxComboBox(panel, ID_COMBOBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 4, kinds,
                                 wxCB_READONLY, wxDefaultValidator, "ID_COMBOBOX1");
  idRow->Add(cboNodeIdType, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  txtNodeId = new wxTextCtrl(panel, ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "ID_TEXTCTRL1");
  idRow->Add(txtNodeId, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  panelSizer->Add(idRow, 0, wxALL | wxEXPAND, 5);

  wxBoxSizer* namespaceRow = new wxBoxSizer(wxHORIZONTAL);
  lblNamespace = new wxStaticText(panel, ID_STATICTEXT3, _("Namespace"), wxDefaultPosition, wxSize(100, -1),
                                  wxALIGN_RIGHT, "ID_STATICTEXT3");
  namespaceRow->Add(lblNamespace, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  // Read-only and empty until Init appends the namespaces, so the selection index is the only
  // namespace input ApplyNodeId reads.
  cboNamespace = new wxComboBox(panel, ID_COMBOBOX2, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY, wxDefaultValidator, "ID_COMBOBOX2");
  namespaceRow->Add(cboNamespace, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  panelSizer->Add(namespaceRow, 0, wxALL | wxEXPAND, 5);
  panel->SetSizer(panelSizer);
  dialogSizer->Add(panel, 1, wxALL | wxEXPAND, 5);

  wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  lblSpacer =
    new wxStaticText(this, ID_STATICTEXT2, wxEmptyString, wxDefaultPosition, wxSize(136, -1), 0, "ID_STATICTEXT2");
  buttonRow->Add(lblSpacer, 1, wxALL | wxEXPAND, 5);
  btnOK =
    new wxButton(this, ID_BUTTON1, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON1");
  buttonRow->Add(btnOK, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  btnCancel =
    new wxButton(this, ID_BUTTON2, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON2");
  buttonRow->Add(btnCancel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  dialogSizer->Add(buttonRow, 0, wxALL | wxEXPAND, 5);
  SetSizer(dialogSizer);
  FitToContents();

  DialogKeys::Assign(this, btnOK, btnCancel);
  Connect(ID_BUTTON1, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxNodeIdDialog::OnbtnOKClick));
  Connect(ID_BUTTON2, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxNodeIdDialog::OnbtnCancelClick));
}

void wxNodeIdDialog::Init(NodeDesign* node, std::shared_ptr<INodesetMgr> nodesetMgr, int& counter,
                          std::vector<wxString> userNamespaces)
{
  m_node = node;
  m_nodesetMgr = nodesetMgr;
  // With no namespaces nothing is proposed or listed, and the type box keeps no selection, so a
  // later OK stops at the kind check.
  if (userNamespaces.empty())
  {
    wxLogMessage("wxNodeIdDialog::Init Error:userNamespaces is empty.");
    return;
  }
  if (m_nodesetMgr)
  {
    // The proposal is made for the first namespace only. Picking another namespace does not renew
    // it; a clash there is caught by the existence check in ApplyNodeId. Without a manager the
    // identifier box stays empty.
    const int proposal = m_nodesetMgr->NextNumericNode(counter, toStdString(userNamespaces.front()));
    txtNodeId->SetValue(wxString::Format("%d", proposal));
  }
  cboNodeIdType->SetSelection(NodeIdTypeNumeric);
  cboNamespace->Clear();
  for (const wxString& uri : userNamespaces)
    cboNamespace->Append(uri);
  cboNamespace->SetSelection(0);
  FitToContents();
}

void wxNodeIdDialog::FitToContents()
{
  // The classic 600 x 150 at least, more when the theme's fonts or long namespaces need it.
  GetSizer()->SetSizeHints(this);
  // SetSizeHints has already set the client area to what the sizers need, so this reads that need.
  // For a need of 520 x 170 the result is 600 x 170.
  const wxSize needed = GetClientSize();
  SetClientSize(wxSize(std::max(needed.x, 600), std::max(needed.y, 150)));
  Layout();
}

wxString wxNodeIdDialog::TitleFor(NodeType addedOn)
{
  const char* kind = "Node";
  switch (addedOn)
  {
  case NodeTypeObjectType:
    kind = "Object Type";
    break;
  case NodeTypeVariableType:
    kind = "Variable Type";
    break;
  case NodeTypeDataType:
  case NodeTypeStructDataType:
  case NodeTypeEnumDataType:
    kind = "Data Type";
    break;
  case NodeTypeReferenceType:
    kind = "Reference Type";
    break;
  case NodeTypeObjectRoot:
  case NodeTypeChildrenObjectRoot:
    kind = "Object";
    break;
  case NodeTypeChildrenVariableRoot:
  case NodeTypeVirtualVariablesRoot:
    kind = "Variable";
    break;
  case NodeTypeChildrenPropertyRoot:
    kind = "Property";
    break;
  case NodeTypeMethodRoot:
  case NodeTypeChildrenMethodRoot:
    kind = "Method";
    break;
  default:
    break;
  }
  // The kind word is translated on its own and then appended to the translated prefix.
  return wxString(_("Node Id for New ")) + _(kind);
}

std::string wxNodeIdDialog::NormaliseIdentifier(NodeIdType kind, const wxString& identifier, wxString& message,
                                                wxString& caption)
{
  // Both ends are trimmed before any check, so "  abc " is stored as "abc" for a String id, and a
  // blank entry is refused whatever the kind.
  const std::string text = toStdString(wxString(identifier).Trim(true).Trim(false));
  // The caption stays "Node Id" for every refusal except an unknown kind, which switches it to
  // "Node Id Type".
  caption = _("Node Id");
  if (text.empty())
  {
    message = _("Invalid Node Id.");
    return std::string();
  }
  switch (kind)
  {
  case NodeIdTypeNumeric:
  {
    uint32_t number = 0;
    // Text that OPCUtils::IsNumber rejects counts as NotANumber without being read. Only a read
    // that ends Ok yields an identifier, rewritten in plain decimal by std::to_string.
    const NumberText::Result result =
      OPCUtils::IsNumber(text) ? NumberText::ReadUInt32(text, number) : NumberText::NotANumber;
    if (result == NumberText::Ok)
      return std::to_string(number);
    message = _("Invalid Numeric Id.");
    // Only an out-of-range number gets the extra sentence describing the range 0 to 4294967295;
    // other failures keep the short message.
    if (result == NumberText::OutOfRange)
      message +=
        " " + toWxString(NumberText::Describe(result, "The identifier", 0, std::numeric_limits<uint32_t>::max()));
    return std::string();
  }
  case NodeIdTypeString:
    return text;
  case NodeIdTypeGuid:
  {
    uasdk::Guid_t::Raw guid;
    // Parsing and then formatting again turns each accepted spelling into the one stored form, so
    // the existence check compares like with like.
    if (uasdk::Guid_t::Parse(text, guid))
      return uasdk::Guid_t::Format(guid);
    message = _("Invalid GUID Id. A GUID reads like 72962b91-fa75-4ae6-8d28-b404dc7daf63.");
    return std::string();
  }
  case NodeIdTypeOpaque:
  {
    std::vector<uint8_t> bytes;
    // Decoding and encoding again gives the canonical base64 text. Text that decodes to no bytes
    // is refused too.
    if (uasdk::Base64Decode(text, bytes) && !bytes.empty())
      return uasdk::Base64Encode(bytes);
    message = _("Invalid Opaque Id. An opaque id is written in base64, such as AQIDBA==.");
    return std::string();
  }
  default:
    break;
  }
  // Reached only for a kind outside the four handled. An empty result is the refusal signal that
  // every caller tests.
  message = _("Invalid Node Id Type.");
  caption = _("Node Id Type");
  return std::string();
}

bool wxNodeIdDialog::ApplyNodeId()
{
  // An index outside Numeric..Opaque is refused, including wxNOT_FOUND when nothing is selected.
  const int kind = cboNodeIdType->GetSelection();
  if (kind < NodeIdTypeNumeric || kind > NodeIdTypeOpaque)
  {
    wxMessageBox(_("Invalid Node Id Type."), _("Node Id Type"), wxOK | wxICON_ERROR);
    return false;
  }
  wxString message;
  wxString caption;
  const std::string identifier =
    NormaliseIdentifier(static_cast<NodeIdType>(kind), txtNodeId->GetValue(), message, caption);
  if (identifier.empty())
  {
    wxMessageBox(message, caption, wxOK | wxICON_ERROR);
    return false;
  }
  const int namespaceIndex = cboNamespace->GetSelection();
  if (namespaceIndex == wxNOT_FOUND)
  {
    wxMessageBox(_("Invalid Namespace."), _("Namespace"), wxOK | wxICON_ERROR);
    return false;
  }
  const std::string namespaceUri = toStdString(cboNamespace->GetString(namespaceIndex));
  // Checks the normalised identifier with the chosen kind, so the id is compared exactly as it
  // will be stored. Without a manager the check is skipped.
  if (m_nodesetMgr && m_nodesetMgr->NodeExists(identifier, namespaceUri, static_cast<NodeIdType>(kind)))
  {
    wxMessageBox(_("The Node Id in the namespace selected already exists."), _("Node Id"), wxOK | wxICON_ERROR);
    return false;
  }
  // Every check comes before the first write, so any refusal leaves the node as Init received it.
  if (!m_node)
    return false;

  m_node->NodeIdType(kind);
  m_node->StringId(identifier);
  // One generated name serves as symbolic, browse and display name. Only the symbolic name is
  // qualified with the chosen namespace URI.
  const std::string name = OPCUtils::GenerateStringId("Name");
  m_node->SymbolicName(xml_schema::qname(namespaceUri, name));
  m_node->BrowseName(name);
  m_node->DisplayName(LocalizedText(name));
  m_node->Description(LocalizedText(std::string()));
  m_node->WriteMaskStrBits(kNoWritableAttributes);
  return true;
}

void wxNodeIdDialog::OnbtnOKClick(wxCommandEvent& /*event*/)
{
  // On a refusal the dialog stays open with the entry intact, so the user can correct it.
  if (ApplyNodeId())
    EndModal(wxID_OK);
}

void wxNodeIdDialog::OnbtnCancelClick(wxCommandEvent& /*event*/) { EndModal(wxID_CANCEL); }

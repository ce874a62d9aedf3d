// The dialog in which a node that is about to be added gets its node id: the kind of identifier,
// the identifier and one of the project's own namespaces. It proposes a free numeric identifier,
// refuses malformed identifiers and identifiers the address space holds already, and on OK fills
// the node with the id and with generated names.
#pragma once

#include "tree/NodeIdType.h"
#include "tree/NodeType.h"

#include "model/opc.hxx"

#include <wx/dialog.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class INodesetMgr;
class wxButton;
class wxComboBox;
class wxCommandEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class wxNodeIdDialog : public wxDialog
{
public:
  // The caller sets the title (TitleFor). The window id is not used.
  explicit wxNodeIdDialog(wxWindow* parent, wxWindowID id = wxID_ANY);

  // The title for a node added on a tree item of that kind, naming the new node's kind in words:
  // "Node Id for New Object Type" on an object type, "Node Id for New Variable" on a "Variable"
  // folder of a node's children.
  static wxString TitleFor(NodeType addedOn);

  // Binds the dialog to the new node (the caller's, not yet in the model document), proposes a free
  // numeric identifier in the first namespace and lists the namespaces. The counter is handed on
  // to the manager, which neither reads nor changes it. An empty namespace list leaves the
  // choices empty (OK then refuses the kind).
  void Init(NodeDesign* node, std::shared_ptr<INodesetMgr> nodesetMgr, int& counter,
            std::vector<wxString> userNamespaces);

  // What OK does: checks the entry and, when it is sound, fills the node and answers true. A
  // refused entry shows one error message and answers false with the node untouched.
  bool ApplyNodeId();

  // The identifier as it is stored for that kind: blanks around it trimmed, a number in plain
  // decimal, a GUID in the 36-character form the address space writes (upper case), an opaque id
  // as canonical base64. Empty
  // with the refusal (message, caption) when the identifier is blank or malformed for the kind.
  // Shared with the other dialogs that take node ids.
  static std::string NormaliseIdentifier(NodeIdType kind, const wxString& identifier, wxString& message,
                                         wxString& caption);

  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);

  static const long ID_STATICTEXT1;
  static const long ID_COMBOBOX1;
  static const long ID_TEXTCTRL1;
  static const long ID_STATICTEXT3;
  static const long ID_COMBOBOX2;
  static const long ID_PANEL1;
  static const long ID_STATICTEXT2;
  static const long ID_BUTTON1;
  static const long ID_BUTTON2;

  wxPanel* panel = nullptr;
  wxStaticText* lblNodeId = nullptr;
  wxComboBox* cboNodeIdType = nullptr; // entry i is NodeIdType i
  wxTextCtrl* txtNodeId = nullptr;
  wxStaticText* lblNamespace = nullptr;
  wxComboBox* cboNamespace = nullptr;
  wxStaticText* lblSpacer = nullptr;
  wxButton* btnOK = nullptr;
  wxButton* btnCancel = nullptr;

private:
  // Sizes the dialog to its contents, at least to its classic size.
  void FitToContents();

  NodeDesign* m_node = nullptr;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;
};

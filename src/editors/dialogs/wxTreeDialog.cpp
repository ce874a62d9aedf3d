#include "editors/dialogs/wxTreeDialog.h"

#include "tree/DialogKeys.h"
#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/OPCItemData.h"
#include "tree/OPCUtils.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include <algorithm>

const long wxTreeDialog::ID_TREECTRL1 = wxNewId();
const long wxTreeDialog::ID_BUTTON1 = wxNewId();
const long wxTreeDialog::ID_BUTTON2 = wxNewId();

wxTreeDialog::wxTreeDialog(std::shared_ptr<INodesetMgr> nodesetMgr, wxWindow* parent, ModelDesign* model,
                           bool showChildren, bool showReferences, int rootMask, bool uaTypesOnly, wxWindowID id,
                           const wxPoint& /*pos*/, const wxSize& /*size*/)
  : m_nodesetMgr(nodesetMgr), m_model(model)
{
  Create(parent, id, _("Lookup"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "id");
  wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
  treeCtrl = new wxTreeCtrl(this, ID_TREECTRL1, wxDefaultPosition, wxSize(229, 421), wxTR_DEFAULT_STYLE,
                            wxDefaultValidator, "ID_TREECTRL1");
  sizer->Add(treeCtrl, 1, wxALL | wxEXPAND, 5);
  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  btnOK =
    new wxButton(this, ID_BUTTON1, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON1");
  buttons->Add(btnOK, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  btnCancel =
    new wxButton(this, ID_BUTTON2, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON2");
  buttons->Add(btnCancel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  SetSizer(sizer);
  sizer->Fit(this);
  sizer->SetSizeHints(this);

  DialogKeys::Assign(this, btnOK, btnCancel);
  Connect(ID_BUTTON1, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxTreeDialog::OnbtnOKClick));
  Connect(ID_BUTTON2, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxTreeDialog::OnbtnCancelClick));

  // The invisible root of the model tree is not drawn. The generic tree control draws no expander
  // without the button style, so the lines at the root stay as well.
  treeCtrl->SetWindowStyle(wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
  treeCtrl->AssignImageList(OPCUtils::GetCommonImageList());
  ModelTree modelTree(treeCtrl);
  modelTree.CreateTree(m_nodesetMgr, m_model, showChildren, showReferences, nullptr, rootMask, uaTypesOnly);
  FitToNames();
}

int wxTreeDialog::NamesWidth(const wxTreeItemId& parent, int depth) const
{
  int icon = 0;
  int iconHeight = 0;
  if (wxImageList* images = treeCtrl->GetImageList())
    images->GetSize(0, icon, iconHeight);
  // An item's name starts one indentation per level in, after its expander and its icon.
  const int indent = static_cast<int>(treeCtrl->GetIndent());
  int widest = 0;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = treeCtrl->GetFirstChild(parent, cookie); item.IsOk();
       item = treeCtrl->GetNextChild(parent, cookie))
  {
    const int start = (depth + 1) * indent + icon + 2 * kNameMargin;
    widest =
      std::max({widest, start + treeCtrl->GetTextExtent(treeCtrl->GetItemText(item)).x, NamesWidth(item, depth + 1)});
  }
  return widest;
}

void wxTreeDialog::FitToNames()
{
  // Room for the widest name and the vertical scroll bar, up to what the screen leaves beside the
  // buttons.
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const int buttons = GetSize().x - treeCtrl->GetSize().x;
  const int wanted =
    NamesWidth(treeCtrl->GetRootItem(), 0) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, treeCtrl) + 2 * kNameMargin;
  const int width = std::min(std::max(wanted, treeCtrl->GetMinSize().x), screen.width - buttons);
  treeCtrl->SetMinSize(wxSize(width, treeCtrl->GetMinSize().y));
  GetSizer()->SetSizeHints(this);
  Layout();
}

bool wxTreeDialog::IsPickable(NodeType nodeType)
{
  switch (nodeType)
  {
  case NodeTypeObjectType:
  case NodeTypeVariableType:
  case NodeTypeReferenceType:
  case NodeTypeDataType:
  case NodeTypeMethod:
  case NodeTypeObject:
  case NodeTypeChildObject:
  case NodeTypeChildVariable:
  case NodeTypeChildProperty:
  case NodeTypeChildMethod:
    return true;
  default:
    return false;
  }
}

bool wxTreeDialog::AcceptSelection()
{
  const wxTreeItemId item = treeCtrl->GetSelection();
  if (!item.IsOk())
    return false;
  OPCItemData<void>* payload = OPCItemData<void>::From(treeCtrl->GetItemData(item));
  if (!payload)
    return false;
  NodeDesign* node = IsPickable(payload->NodeType) ? payload->GetNode() : nullptr;
  if (!node)
  {
    wxLogMessage("wxTreeDialog::OnbtnOKClick Ignoring node type:%s", OPCUtils::NodeTypeToString(payload->NodeType));
    return false;
  }
  m_selectedNode = node;
  return true;
}

void wxTreeDialog::OnbtnOKClick(wxCommandEvent& /*event*/)
{
  if (AcceptSelection())
    EndModal(0);
}

void wxTreeDialog::OnbtnCancelClick(wxCommandEvent& /*event*/) { EndModal(-1); }

/*
 * Builds the dialog that edits a Parameter's name, description, data type, value rank and array
 * dimensions. The data type comes from one of the three fixed entries of the combo box or from a
 * wxTreeDialog lookup. Either path fills the m_dataType members and sets m_dataTypeChosen, which
 * ApplyParameter then writes. The value-rank choice enables the dimension field for ranks with
 * dimensions. ApplyParameter checks the data type, the dimensions and their count against the rank
 * before it writes anything into m_target, which is the given Parameter or m_parameter.
 */
#include "editors/dialogs/wxFieldDialog.h"

#include "editors/DimensionCount.h"
#include "editors/NumberText.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/DialogKeys.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "uasdk/OpcUaIds.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

const long wxFieldDialog::ID_STATICBOX1 = wxNewId();
const long wxFieldDialog::ID_STATICTEXT1 = wxNewId();
const long wxFieldDialog::ID_TEXTCTRL1 = wxNewId();
const long wxFieldDialog::ID_STATICTEXT2 = wxNewId();
const long wxFieldDialog::ID_TEXTCTRL3 = wxNewId();
const long wxFieldDialog::ID_STATICTEXT3 = wxNewId();
const long wxFieldDialog::ID_COMBOBOX1 = wxNewId();
const long wxFieldDialog::ID_BUTTON3 = wxNewId();
const long wxFieldDialog::ID_STATICTEXT4 = wxNewId();
const long wxFieldDialog::ID_COMBOBOX2 = wxNewId();
const long wxFieldDialog::ID_STATICTEXT5 = wxNewId();
const long wxFieldDialog::ID_TEXTCTRL2 = wxNewId();
const long wxFieldDialog::ID_STATICTEXT6 = wxNewId();
const long wxFieldDialog::ID_STATICBOX2 = wxNewId();
const long wxFieldDialog::ID_BUTTON1 = wxNewId();
const long wxFieldDialog::ID_BUTTON2 = wxNewId();

// Index i of the combo box's fixed entries, of this array and of kFixedDataTypeIds all name the
// same data type, so the three must stay in the same order.
const char* const wxFieldDialog::FixedDataTypeNames[3] = {"Boolean", "UInt32", "Byte"};

namespace {

const int kFixedDataTypeIds[3] = {uasdk::OpcUaId_Boolean, uasdk::OpcUaId_UInt32, uasdk::OpcUaId_Byte};

// These are appended in this order to the value-rank choice, and the names are compared as strings
// by HasDimensions and DimensionCount.
const char* const kValueRanks[] = {"Scalar",       "ScalarOrOneDimension", "Any", "OneOrMoreDimensions",
                                   "OneDimension", "ArrayWithDimension"};

// These are the ranks that enable the dimension field. OneOrMoreDimensions is among them, though
// DimensionCount sets no count for it.
bool HasDimensions(const wxString& valueRank)
{
  return valueRank == "ArrayWithDimension" || valueRank == "OneOrMoreDimensions" || valueRank == "OneDimension";
}

} // namespace

// The id, position and size are ignored, and uaTypesOnly is only handed on to the lookup dialog.
wxFieldDialog::wxFieldDialog(std::shared_ptr<INodesetMgr> nodesetMgr, ModelDesign* model, wxWindow* parent,
                             const std::string& title, Parameter* parameter, bool uaTypesOnly, wxWindowID /*id*/,
                             const wxPoint& /*pos*/, const wxSize& /*size*/)
  : m_nodesetMgr(nodesetMgr), m_model(model), m_uaTypesOnly(uaTypesOnly)
{
  Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "wxID_ANY");

  // Sizers place the controls, so that every text gets the room the theme's fonts need.
  auto* fields = new wxStaticBoxSizer(
    new wxStaticBox(this, ID_STATICBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX1"),
    wxVERTICAL);
  wxWindow* box = fields->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  grid->AddGrowableCol(1, 1);
  // Creates a right-aligned label in the next grid cell and returns it, so the dimension label can
  // be enabled and disabled later.
  const auto label = [&](long id, const wxString& text, const char* name) {
    auto* made = new wxStaticText(box, id, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, name);
    grid->Add(made, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    return made;
  };
  label(ID_STATICTEXT1, _("Name"), "ID_STATICTEXT1");
  txtName = new wxTextCtrl(box, ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition, wxSize(274, -1), 0, wxDefaultValidator,
                           "ID_TEXTCTRL1");
  txtName->SetFocus();
  grid->Add(txtName, 1, wxEXPAND);
  label(ID_STATICTEXT2, _("Description"), "ID_STATICTEXT2");
  txtDescription = new wxTextCtrl(box, ID_TEXTCTRL3, wxEmptyString, wxDefaultPosition, wxSize(274, -1), 0,
                                  wxDefaultValidator, "ID_TEXTCTRL3");
  grid->Add(txtDescription, 1, wxEXPAND);
  label(ID_STATICTEXT3, _("Data Type"), "ID_STATICTEXT3");
  // Not read-only: its text is also a browse name that is not in its list. Typing is switched off.
  cboDataType = new wxComboBox(box, ID_COMBOBOX1, wxEmptyString, wxDefaultPosition, wxSize(228, -1), 0, nullptr, 0,
                               wxDefaultValidator, "ID_COMBOBOX1");
  cboDataType->SetEditable(false);
  btnLookup = new wxButton(box, ID_BUTTON3, _("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                           wxDefaultValidator, "ID_BUTTON3");
  auto* dataType = new wxBoxSizer(wxHORIZONTAL);
  dataType->Add(cboDataType, 1, wxALIGN_CENTER_VERTICAL);
  dataType->Add(btnLookup, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
  grid->Add(dataType, 1, wxEXPAND);
  label(ID_STATICTEXT4, _("Value Rank"), "ID_STATICTEXT4");
  cboValueRank = new wxComboBox(box, ID_COMBOBOX2, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY, wxDefaultValidator, "ID_COMBOBOX2");
  grid->Add(cboValueRank, 0, wxALIGN_CENTER_VERTICAL);
  lblArrayDimensions = label(ID_STATICTEXT5, _("Array Dimensions"), "ID_STATICTEXT5");
  txtArrayDimensions = new wxTextCtrl(box, ID_TEXTCTRL2, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                                      wxDefaultValidator, "ID_TEXTCTRL2");
  lblArrayDimensionsHint = new wxStaticText(box, ID_STATICTEXT6, _("CSV format e.g.: 5,6,3"), wxDefaultPosition,
                                            wxDefaultSize, 0, "ID_STATICTEXT6");
  auto* dimensions = new wxBoxSizer(wxHORIZONTAL);
  dimensions->Add(txtArrayDimensions, 0, wxALIGN_CENTER_VERTICAL);
  dimensions->Add(lblArrayDimensionsHint, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
  grid->Add(dimensions, 0);
  fields->Add(grid, 1, wxALL | wxEXPAND, 8);

  auto* buttons = new wxStaticBoxSizer(
    new wxStaticBox(this, ID_STATICBOX2, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX2"),
    wxHORIZONTAL);
  btnOK = new wxButton(buttons->GetStaticBox(), ID_BUTTON1, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                       wxDefaultValidator, "ID_BUTTON1");
  btnCancel = new wxButton(buttons->GetStaticBox(), ID_BUTTON2, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "ID_BUTTON2");
  buttons->AddStretchSpacer(1);
  buttons->Add(btnOK, 0, wxALL, 8);
  buttons->Add(btnCancel, 0, wxTOP | wxBOTTOM | wxRIGHT, 8);

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(fields, 1, wxALL | wxEXPAND, 8);
  all->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
  SetSizer(all);
  // Tab order: name, description, data type, then creation order.
  txtDescription->MoveAfterInTabOrder(txtName);
  cboDataType->MoveAfterInTabOrder(txtDescription);

  DialogKeys::Assign(this, btnOK, btnCancel);
  Connect(ID_BUTTON1, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxFieldDialog::OnbtnOKClick));
  Connect(ID_BUTTON2, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxFieldDialog::OnbtnCancelClick));
  Connect(ID_BUTTON3, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxFieldDialog::OnbtnLookupClick));
  // Both the selection and the opening of the list run the same handler, which only reads the rank
  // currently shown.
  Connect(ID_COMBOBOX2, wxEVT_COMMAND_COMBOBOX_SELECTED, wxCommandEventHandler(wxFieldDialog::OncboValueRankDropdown));
  Connect(ID_COMBOBOX2, wxEVT_COMMAND_COMBOBOX_DROPDOWN, wxCommandEventHandler(wxFieldDialog::OncboValueRankDropdown));
  Connect(ID_COMBOBOX1, wxEVT_COMMAND_COMBOBOX_SELECTED, wxCommandEventHandler(wxFieldDialog::OncboDataTypeSelected));

  SetTitle(toWxString(title));
  for (const char* valueRank : kValueRanks)
    cboValueRank->Append(valueRank);
  // These are appended in the order of FixedDataTypeNames, so a selection index is also an index
  // into kFixedDataTypeIds.
  for (const char* name : FixedDataTypeNames)
    cboDataType->Append(name);
  // Sized once the lists are filled: the value-rank choice shows its longest entry whole. At least
  // the classic size, more when the texts need it.
  GetSizer()->SetSizeHints(this);
  const wxSize needed = GetClientSize();
  SetClientSize(wxSize(std::max(needed.x, 401), std::max(needed.y, 242)));
  Layout();
  // ShowParameter fills the fields before m_target is set; it reads only the Parameter it is
  // given.
  if (parameter)
    ShowParameter(*parameter);
  m_target = parameter ? parameter : &m_parameter;
  // In add mode the choice starts at m_parameter's default rank; if that rank is not in the list,
  // the choice stays empty.
  if (!parameter)
    cboValueRank->SetStringSelection(toWxString(OPCUtils::GetString(m_parameter.ValueRank())));
  // Selecting from code sends no event, so the handler is run once by hand to enable or disable
  // the dimension field for the rank shown.
  wxCommandEvent initial;
  OncboValueRankDropdown(initial);
}

// Fills the controls without touching the m_dataType members, so OK keeps the Parameter's data
// type unless the user picks a new one.
void wxFieldDialog::ShowParameter(const Parameter& parameter)
{
  txtName->SetValue(parameter.Name() ? toWxString(*parameter.Name()) : wxString());
  txtDescription->SetValue(parameter.Description() ? toWxString(OPCUtils::GetString(*parameter.Description()))
                                                   : wxString());
  // Without a nodeset manager the data type stays blank, and OK then refuses until one is chosen.
  if (parameter.DataType() && m_nodesetMgr)
  {
    // A Parameter without a node id type is looked up with NodeIdTypeNotSet.
    const int kind = parameter.DataTypeNodeIdType() ? static_cast<int>(*parameter.DataTypeNodeIdType())
                                                    : static_cast<int>(NodeIdTypeNotSet);
    ShowDataTypeName(toWxString(m_nodesetMgr->GetBrowseName(OPCUtils::GetName(parameter.DataType(), std::string()),
                                                            OPCUtils::GetNamespaceT(parameter.DataType()),
                                                            static_cast<NodeIdType>(kind))));
  }
  // A value rank that is none of the entries leaves the choice empty.
  const wxString valueRank = toWxString(OPCUtils::GetString(parameter.ValueRank()));
  cboValueRank->SetSelection(cboValueRank->FindString(valueRank, true));
  // The dimensions are shown as stored; ApplyParameter writes them back joined with commas.
  txtArrayDimensions->SetValue(parameter.ArrayDimensions() ? toWxString(*parameter.ArrayDimensions()) : wxString());
}

// Editing is switched on just for SetValue and off again, so the box can show a name that is not
// in its list while the user still cannot type.
void wxFieldDialog::ShowDataTypeName(const wxString& name)
{
  cboDataType->SetEditable(true);
  cboDataType->SetValue(name);
  cboDataType->SetEditable(false);
}

bool wxFieldDialog::ApplyParameter()
{
  // Only a blank text is refused here; any name shown, whether a fixed entry or a looked-up one,
  // passes.
  if (wxString(cboDataType->GetValue()).Trim(true).Trim(false).empty())
  {
    wxMessageBox(_("Invalid Data Type"), _("Data Type"), wxOK | wxCENTRE);
    return false;
  }
  std::vector<uint32_t> dimensions;
  size_t failed = 0;
  // The dimensions text is read and checked for every rank, even while its field is disabled.
  const NumberText::Result read =
    NumberText::ReadUInt32List(toStdString(txtArrayDimensions->GetValue()), dimensions, &failed);
  if (read != NumberText::Ok)
  {
    // For example, "5,x" fails at item 1 and shows "Invalid Array Dimensions. Dimension 2 is not a
    // whole number."
    const std::string reason =
      NumberText::Describe(read, "Dimension " + std::to_string(failed + 1), 0, std::numeric_limits<uint32_t>::max());
    wxMessageBox(_("Invalid Array Dimensions.") + " " + toWxString(reason), _("Array Dimensions"), wxOK | wxCENTRE);
    return false;
  }
  // The rank to be written: the chosen one, else the Parameter's own, which stays.
  const std::string rank =
    cboValueRank->GetValue().empty() ? std::string(m_target->ValueRank()) : toStdString(cboValueRank->GetValue());
  // An empty choice means the Parameter's own rank is none of the entries, so that rank is checked
  // and kept. For example, OneDimension with "5,6" gives "Value Rank OneDimension takes 1 Array
  // Dimensions.", while Scalar takes any count and an empty text always fits.
  const std::string countRefusal = DimensionCount::Refusal(rank, dimensions.size());
  if (!countRefusal.empty())
  {
    wxMessageBox(toWxString(countRefusal), _("Array Dimensions"), wxOK | wxCENTRE);
    return false;
  }

  m_target->Name(toStdString(txtName->GetValue()));
  m_target->Description(LocalizedText(toStdString(txtDescription->GetValue())));
  // Without a choice made in this dialog, the Parameter's data type is kept.
  if (m_dataTypeChosen)
    OPCUtils::SetDataType(m_target, m_dataTypeId, m_dataTypeNamespace, m_dataTypeKind);
  const wxString valueRank = cboValueRank->GetValue();
  if (!valueRank.empty())
    m_target->ValueRank(::ValueRank(toStdString(valueRank)));
  // The dimensions are written normalised: " 5 , 6" is stored as "5,6", and an empty text as an
  // empty string.
  m_target->ArrayDimensions(NumberText::JoinUInt32List(dimensions));
  return true;
}

void wxFieldDialog::OnbtnOKClick(wxCommandEvent& /*event*/)
{
  if (ApplyParameter())
    EndModal(0);
}

void wxFieldDialog::OnbtnCancelClick(wxCommandEvent& /*event*/) { EndModal(-1); }

void wxFieldDialog::OnbtnLookupClick(wxCommandEvent& /*event*/)
{
  wxTreeDialog lookup(m_nodesetMgr, this, m_model, false, false, RootMaskShowDataType, m_uaTypesOnly);
  // A result other than 0, or no selected node, leaves the chosen data type as it was.
  if (lookup.ShowModal() != 0 || !lookup.GetSelectedNode())
    return;
  NodeDesign* node = lookup.GetSelectedNode();
  m_dataTypeNode = node;
  m_dataTypeId = OPCUtils::GetStringId(node);
  m_dataTypeNamespace = OPCUtils::GetNamespace(node);
  m_dataTypeKind = OPCUtils::GetNodeIdType(node);
  m_dataTypeChosen = true;
  // The name shown comes from the node's own browse name, else from the nodeset manager; with
  // neither, the previous name stays and is shown again.
  if (node->BrowseName())
    m_dataTypeBrowseName = *node->BrowseName();
  else if (m_nodesetMgr)
    m_dataTypeBrowseName = m_nodesetMgr->GetBrowseName(m_dataTypeId, m_dataTypeNamespace, m_dataTypeKind);
  ShowDataTypeName(toWxString(m_dataTypeBrowseName));
}

void wxFieldDialog::OncboValueRankDropdown(wxCommandEvent& /*event*/)
{
  const bool enable = HasDimensions(cboValueRank->GetValue());
  txtArrayDimensions->Enable(enable);
  lblArrayDimensions->Enable(enable);
  lblArrayDimensionsHint->Enable(enable);
}

void wxFieldDialog::OncboDataTypeSelected(wxCommandEvent& /*event*/)
{
  // The guard keeps the index within the three fixed entries that both arrays hold.
  const int selection = cboDataType->GetSelection();
  if (selection < 0 || selection >= 3)
    return;
  // A fixed entry has no node from the model, so m_dataTypeNode is cleared. The id is the entry's
  // numeric id in decimal, in OPCUtils::OPCUA_NAMESPACE_URI.
  m_dataTypeNode = nullptr;
  m_dataTypeId = std::to_string(kFixedDataTypeIds[selection]);
  m_dataTypeNamespace = OPCUtils::OPCUA_NAMESPACE_URI;
  m_dataTypeKind = NodeIdTypeNumeric;
  m_dataTypeBrowseName = FixedDataTypeNames[selection];
  m_dataTypeChosen = true;
}

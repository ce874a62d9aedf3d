/*
 * Builds, fills and writes back the variable type editor. The constructor allocates ids, creates
 * the window, lays out the controls and binds the handlers. Init binds the node, sets up the
 * common type panel with its fields hidden, and resets the controls. PopulateData copies the
 * node's values into the controls and then lets the type panel fill itself. UpdateData checks the
 * dimensions and their count against the rank before anything is written, then writes the type
 * panel and this panel. A data type picked in the tree dialog stays pending in m_selectedDataType
 * until UpdateData writes it or until Init, a new lookup or a write clears it.
 */
#include "editors/panels/wxPanelVariableType.h"

#include "editors/DimensionCount.h"
#include "editors/NumberText.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "editors/panels/wxPanelType.h"
#include "tree/INodesetMgr.h"
#include "tree/NodeType.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <utility>
#include <vector>

// Each id stays wxID_NONE until AllocateIds runs.
int wxPanelVariableType::ID_CUSTOM1 = wxID_NONE;
int wxPanelVariableType::ID_STATICTEXT1 = wxID_NONE;
int wxPanelVariableType::ID_TEXTCTRL1 = wxID_NONE;
int wxPanelVariableType::ID_BUTTON1 = wxID_NONE;
int wxPanelVariableType::ID_STATICTEXT4 = wxID_NONE;
int wxPanelVariableType::ID_STATICTEXT2 = wxID_NONE;
int wxPanelVariableType::ID_COMBOBOX2 = wxID_NONE;
int wxPanelVariableType::ID_STATICTEXT5 = wxID_NONE;
int wxPanelVariableType::ID_STATICTEXT3 = wxID_NONE;
int wxPanelVariableType::ID_TEXTCTRL2 = wxID_NONE;
int wxPanelVariableType::ID_STATICTEXT7 = wxID_NONE;
int wxPanelVariableType::ID_STATICTEXT9 = wxID_NONE;
int wxPanelVariableType::ID_RADIOBUTTON1 = wxID_NONE;
int wxPanelVariableType::ID_RADIOBUTTON2 = wxID_NONE;
int wxPanelVariableType::ID_TEXTCTRL3 = wxID_NONE;
int wxPanelVariableType::ID_STATICTEXT10 = wxID_NONE;
int wxPanelVariableType::ID_PANEL1 = wxID_NONE;

const char* const wxPanelVariableType::VALUE_RANKS[6] = {
  "Scalar", "ScalarOrOneDimension", "Any", "OneOrMoreDimensions", "OneDimension", "ArrayWithDimension"};

namespace {

// Must equal the length of VALUE_RANKS. ResetValueRankChoice keeps exactly this many leading
// entries of the choice.
constexpr int kValueRankCount = 6;

} // namespace

void wxPanelVariableType::AllocateIds()
{
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  for (int* id : {&ID_CUSTOM1, &ID_STATICTEXT1, &ID_TEXTCTRL1, &ID_BUTTON1, &ID_STATICTEXT4, &ID_STATICTEXT2,
                  &ID_COMBOBOX2, &ID_STATICTEXT5, &ID_STATICTEXT3, &ID_TEXTCTRL2, &ID_STATICTEXT7, &ID_STATICTEXT9,
                  &ID_RADIOBUTTON1, &ID_RADIOBUTTON2, &ID_TEXTCTRL3, &ID_STATICTEXT10, &ID_PANEL1})
    *id = wxNewId();
}

wxPanelVariableType::wxPanelVariableType(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  AllocateIds();
  Create(parent, id, pos, size, wxTAB_TRAVERSAL, _T("id"));
  BuildLayout();
  ConnectHandlers();
}

void wxPanelVariableType::ConnectHandlers()
{
  // Both a selection and an opened dropdown re-run the rank rule, so the enabled state of the
  // dimension controls follows the current entry.
  cboValueRank->Bind(wxEVT_COMBOBOX, &wxPanelVariableType::OncboValueRankDropdown, this);
  cboValueRank->Bind(wxEVT_COMBOBOX_DROPDOWN, &wxPanelVariableType::OncboValueRankDropdown, this);
  btnDataTypeLookup->Bind(wxEVT_BUTTON, &wxPanelVariableType::OnbtnDataTypeLookupClick, this);
  radioDefaultValueNull->Bind(wxEVT_RADIOBUTTON, &wxPanelVariableType::OnradioDefaultValueNULLSelect, this);
  radioDefaultValueNotNull->Bind(wxEVT_RADIOBUTTON, &wxPanelVariableType::OnradioDefaultValueNotNULLSelect, this);
}

void wxPanelVariableType::Init(int* nodeIdCounter, std::shared_ptr<INodesetMgr> nodesetMgr,
                               VariableTypeDesign* variableType, ModelDesign* model, wxTreeItemId treeItemId,
                               wxFrameMain* frameMain, bool editable, VariableTypeDesign* otherVariableType)
{
  m_nodeIdCounter = nodeIdCounter;
  m_nodesetMgr = std::move(nodesetMgr);
  m_variableType = variableType;
  m_model = model;
  m_treeItem = treeItemId;
  m_frame = frameMain;
  m_editable = editable;
  m_otherVariableType = otherVariableType;
  m_selectedDataType = nullptr;
  m_selectedDataTypeName.clear();

  // The type panel is initialised with fields hidden and children shown.
  m_panelType->Init(m_nodesetMgr, variableType, model, treeItemId, frameMain, editable, true, false);

  txtDataType->ChangeValue(wxEmptyString);
  txtArrayDimensions->ChangeValue(wxEmptyString);
  ResetValueRankChoice();
  radioDefaultValueNull->SetValue(true);
  radioDefaultValueNotNull->SetValue(false);

  btnDataTypeLookup->Enable(editable);
  txtArrayDimensions->Enable(editable);
  cboValueRank->Enable(editable);
  // The data type text is never editable; it changes only through the lookup or
  // ShowStoredDataType.
  txtDataType->Enable(false);
}

void wxPanelVariableType::ResetValueRankChoice()
{
  // A rank of the previous node outside the six entries was added as a seventh; it goes.
  while (cboValueRank->GetCount() > kValueRankCount)
    cboValueRank->Delete(kValueRankCount);
  cboValueRank->SetSelection(wxNOT_FOUND);
}

void wxPanelVariableType::ShowStoredDataType()
{
  if (!m_variableType || !m_variableType->DataType().present())
  {
    txtDataType->ChangeValue(wxEmptyString);
    return;
  }
  const auto& dataType = *m_variableType->DataType();
  // The stored node id type is turned into a NodeIdType; together with the qualified name and
  // namespace it selects the browse name that the manager returns.
  const NodeIdType kind = static_cast<NodeIdType>(OPCUtils::ToNumIntT(m_variableType->DataTypeNodeIdType(), 4));
  txtDataType->ChangeValue(toWxString(
    m_nodesetMgr->GetBrowseName(OPCUtils::GetStringFromQName(dataType), OPCUtils::GetNamespace(dataType), kind)));
}

void wxPanelVariableType::PopulateData()
{
  ShowStoredDataType();

  if (m_variableType->ValueRank().present())
  {
    const wxString rank = toWxString(OPCUtils::GetString(*m_variableType->ValueRank()));
    // The search is case-sensitive. A stored rank such as "Custom" that is not found is appended
    // as a seventh entry and selected.
    int index = cboValueRank->FindString(rank, true);
    if (index == wxNOT_FOUND)
      index = cboValueRank->Append(rank);
    cboValueRank->SetSelection(index);
  }

  // When no dimensions are stored, the text keeps the empty value Init gave it.
  if (m_variableType->ArrayDimensions().present())
    txtArrayDimensions->ChangeValue(toWxString(*m_variableType->ArrayDimensions()));
  // This runs after the rank is selected, so the dimension controls match the shown rank.
  ApplyValueRankRule();

  // The text is cleared first, so a NULL default shows no leftover text from the previous node.
  txtDefaultValue->ChangeValue(wxEmptyString);
  if (m_variableType->DefaultValueIsNull())
  {
    radioDefaultValueNull->SetValue(true);
    radioDefaultValueNotNull->SetValue(false);
    txtDefaultValue->Enable(false);
  }
  else
  {
    radioDefaultValueNull->SetValue(false);
    radioDefaultValueNotNull->SetValue(true);
    txtDefaultValue->Enable(true);
    txtDefaultValue->ChangeValue(toWxString(m_variableType->DefaultValueString()));
  }

  m_panelType->PopulateData(NodeTypeVariableType);
}

bool wxPanelVariableType::UpdateData()
{
  // The dimensions are read in full before anything is written; the text is stored as typed.
  const std::string dimensions = toStdString(txtArrayDimensions->GetValue());
  std::vector<uint32_t> lengths;
  size_t failed = 0;
  // On failure, failed gets the zero-based index of the bad entry, and the message counts from 1.
  // For example, "3,x" gives failed 1 and "Dimension 2".
  const NumberText::Result read = NumberText::ReadUInt32List(dimensions, lengths, &failed);
  if (read != NumberText::Ok)
  {
    // The allowed range is 0 to 4294967295, the full uint32_t range.
    const std::string reason = NumberText::Describe(read, "Dimension " + std::to_string(failed + 1), 0, 4294967295LL);
    wxMessageBox(toWxString("Invalid Array Dimensions: " + reason), _("Update Error"), wxOK | wxICON_ERROR, this);
    return false;
  }
  // The rank to be written: the chosen entry, else the stored one, which stays.
  const std::string rank =
    cboValueRank->GetSelection() != wxNOT_FOUND
      ? toStdString(cboValueRank->GetStringSelection())
      : (m_variableType->ValueRank().present() ? std::string(*m_variableType->ValueRank()) : std::string());
  // A non-empty refusal text rejects this rank with this number of dimensions; the rank is empty
  // when no entry is chosen and none is stored.
  const std::string countRefusal = DimensionCount::Refusal(rank, lengths.size());
  if (!countRefusal.empty())
  {
    wxMessageBox(toWxString(countRefusal), _("Update Error"), wxOK | wxICON_ERROR, this);
    return false;
  }
  // The type panel is written only after both checks pass. If it refuses, none of this panel's
  // values are written.
  if (!m_panelType->UpdateData("VariableType"))
    return false;

  // The pick is written only while the data type text is not empty.
  if (m_selectedDataType && !txtDataType->GetValue().empty())
    OPCUtils::SetDataType(m_variableType, OPCUtils::GetStringId(m_selectedDataType),
                          OPCUtils::GetNamespace(m_selectedDataType), OPCUtils::GetNodeIdType(m_selectedDataType));
  // Without a chosen entry the stored value rank stays.
  if (cboValueRank->GetSelection() != wxNOT_FOUND)
    m_variableType->ValueRank(ValueRank(toStdString(cboValueRank->GetStringSelection())));
  // The dimensions text is written as typed, even when it is empty.
  m_variableType->ArrayDimensions(dimensions);
  m_variableType->DefaultValueIsNull(radioDefaultValueNull->GetValue());
  // Under NULL, the stored default value string is left as it was.
  if (radioDefaultValueNotNull->GetValue())
    m_variableType->DefaultValueString(toStdString(txtDefaultValue->GetValue()));

  // The pending pick is cleared so that a later update does not write it again.
  m_selectedDataType = nullptr;
  m_selectedDataTypeName.clear();
  return true;
}

void wxPanelVariableType::ApplyValueRankRule()
{
  const wxString rank = cboValueRank->GetStringSelection();
  const bool hasDimensions = rank == "ArrayWithDimension" || rank == "OneOrMoreDimensions" || rank == "OneDimension";
  txtArrayDimensions->Enable(hasDimensions);
  lblArrayDimensions->Enable(hasDimensions);
  lblArrayDimensionsHint->Enable(hasDimensions);
}

void wxPanelVariableType::ApplyDataTypePick(NodeDesign* picked)
{
  // The pick is cleared first, so a lookup that yields no data type leaves nothing pending.
  m_selectedDataType = nullptr;
  m_selectedDataTypeName.clear();
  // The lookup shows the data types only; any other node is no data type to pick.
  if (auto* type = dynamic_cast<DataTypeDesign*>(picked))
  {
    m_selectedDataType = type;
    m_selectedDataTypeName = OPCUtils::GetString(type->BrowseName());
    txtDataType->ChangeValue(toWxString(m_selectedDataTypeName));
    return;
  }
  ShowStoredDataType();
}

void wxPanelVariableType::OncboValueRankDropdown(wxCommandEvent&) { ApplyValueRankRule(); }

void wxPanelVariableType::OnbtnDataTypeLookupClick(wxCommandEvent&)
{
  m_selectedDataType = nullptr;
  m_selectedDataTypeName.clear();
  wxTreeDialog dialog(m_nodesetMgr, this, m_model, false, false, 1, false);
  NodeDesign* picked = nullptr;
  // A ShowModal result of 0 is taken as a valid pick. Any other result passes null, which shows
  // the stored data type again.
  if (dialog.ShowModal() == 0)
  {
    wxLogMessage("%s", "wxPanelVariableType::OnbtnLookupClick() treeDlg has valid return.");
    picked = dialog.GetSelectedNode();
  }
  ApplyDataTypePick(picked);
}

// The radio handlers only change whether the text can be edited; the typed default value is kept.
void wxPanelVariableType::OnradioDefaultValueNULLSelect(wxCommandEvent&) { txtDefaultValue->Enable(false); }

void wxPanelVariableType::OnradioDefaultValueNotNULLSelect(wxCommandEvent&) { txtDefaultValue->Enable(true); }

// The instance panel: binding, filling and writing back.
#include "editors/panels/wxPanelInstance.h"
#include "compiler/ICompiler.h"
#include "editors/DimensionCount.h"
#include "editors/NumberText.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "editors/panels/wxPanelNode.h"

#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Only child variables and child properties show and write the variable attribute grid;
// PopulateData and UpdateData both decide by this test.
bool IsVariableKind(NodeType nodeType)
{
  return nodeType == NodeTypeChildVariable || nodeType == NodeTypeChildProperty;
}

// The value ranks that take array dimensions, compared exactly; any other text, an empty combo
// included, disables the dimensions row.
bool IsArrayRank(const wxString& valueRank)
{
  return valueRank == _T("ArrayWithDimension") || valueRank == _T("OneOrMoreDimensions") ||
         valueRank == _T("OneDimension");
}

void ShowMessage(const wxString& message, const wxString& caption) { wxMessageBox(message, caption, wxOK | wxCENTRE); }

} // namespace

// Stores the bindings and passes the same ones to the node panel before adjusting this panel's own
// rows.
void wxPanelInstance::Init(int* nodeIdCounter, std::shared_ptr<INodesetMgr> nodesetMgr, InstanceDesign* instance,
                           ModelDesign* model, wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable,
                           NodeType nodeType, bool hideFields, bool hideChildren, bool hideReferences,
                           bool hideInstance)
{
  m_instance = instance;
  m_model = model;
  m_treeItemId = treeItemId;
  m_frameMain = frameMain;
  m_nodeType = nodeType;
  m_nodesetMgr = nodesetMgr;
  m_nodeIdCounter = nodeIdCounter;
  m_editable = editable;

  pnlNode->Init(nodesetMgr, instance, model, treeItemId, frameMain, editable, hideFields, hideChildren, hideReferences);

  ShowTypeDefinition(true);
  // The attribute box is hidden only for hideInstance; the sizers are then laid out from the inner
  // grid outward.
  m_attributesBox->ShowItems(!hideInstance);
  m_attributesGrid->Layout();
  m_attributesBox->Layout();
  m_nodeBox->Layout();
  m_panelSizer->Layout();

  // The two reference texts stay disabled whatever editable is: they are filled only by
  // PopulateData and the lookups.
  cboModeling->Enable(editable);
  btnLookup->Enable(editable);
  btnDataTypeLookup->Enable(editable);
  txtTypeDefinition->Disable();
  txtDataType->Disable();

  // The modeling rule row is hidden for every node, although its combo is still filled by
  // PopulateData.
  lblModeling->Hide();
  cboModeling->Hide();
  // The blank text beside the modeling combo is looked up by id and hidden only when found.
  if (wxWindow* modelingBlank = FindWindow(ID_STATICTEXT6))
    modelingBlank->Hide();

  // Pending lookup picks from an earlier node are dropped, so UpdateData cannot write them into
  // this one.
  selectedTypeDefinition = nullptr;
  selectedDataType = nullptr;
  Clear();
}

// ChangeValue empties the texts without sending text-change events. The NULL radio is chosen, so a
// cleared panel has no default value for CheckDefaultValue to test.
void wxPanelInstance::Clear()
{
  cboModeling->SetSelection(wxNOT_FOUND);
  txtTypeDefinition->ChangeValue(wxEmptyString);
  txtArrayDimensions->ChangeValue(wxEmptyString);
  txtDefaultValue->ChangeValue(wxEmptyString);
  txtMinSamplingInterval->ChangeValue(wxEmptyString);
  cboValueRank->SetSelection(wxNOT_FOUND);
  radioDefaultValueNULL->SetValue(true);
  radioDefaultValueNotNULL->SetValue(false);
  chkHistorizing->SetValue(false);
  pnlNode->Clear();
}

void wxPanelInstance::ShowTypeDefinition(bool show)
{
  lblTypeDefinition->Show(show);
  txtTypeDefinition->Show(show);
  btnLookup->Show(show);
  m_attributesGrid->Layout();
}

void wxPanelInstance::ShowDataTypeRow(bool show)
{
  lblDataType->Show(show);
  txtDataType->Show(show);
  btnDataTypeLookup->Show(show);
}

// Shows or hides every window that BuildLayout put into m_variableRowWindows.
void wxPanelInstance::ShowVariableRows(bool show)
{
  for (wxWindow* window : m_variableRowWindows)
    window->Show(show);
}

// Returns an empty string when the reference has no id or no nodeset manager is bound; otherwise
// asks the manager for the browse name by id, namespace and id kind, cast back from int.
std::string wxPanelInstance::ReferencedBrowseName(const InstanceDesign::TypeDefinition_optional& name,
                                                  int nodeIdType) const
{
  const std::string id = OPCUtils::GetName(name, "");
  if (id.empty() || !m_nodesetMgr)
    return std::string();
  return m_nodesetMgr->GetBrowseName(id, OPCUtils::GetNamespaceT(name), static_cast<NodeIdType>(nodeIdType));
}

// Clears first, so rows not filled for this kind keep nothing from the previous node. Object kinds
// show only the type definition; a child variable enables its data type lookup when editable; a
// child property disables its type definition lookup. Other kinds leave the type rows as they
// were.
void wxPanelInstance::PopulateData(NodeType nodeType)
{
  wxLogMessage("%s", "wxPanelInstance::PopulateData() start");
  Clear();

  switch (nodeType)
  {
  case NodeTypeObject:
  case NodeTypeChildObject:
    wxLogMessage("%s", "wxPanelInstance::PopulateData() NodeTypeObject/NodeTypeChildObject");
    ShowTypeDefinition(true);
    ShowDataTypeRow(false);
    // An absent id kind is passed on as NodeIdTypeNotSet.
    txtTypeDefinition->ChangeValue(toWxString(ReferencedBrowseName(
      m_instance->TypeDefinition(),
      m_instance->TypeDefinitionNodeIdType().present() ? *m_instance->TypeDefinitionNodeIdType() : NodeIdTypeNotSet)));
    break;
  case NodeTypeChildVariable:
    wxLogMessage("%s", "wxPanelInstance::PopulateData() NodeTypeChildVariable");
    ShowTypeDefinition(true);
    ShowDataTypeRow(true);
    btnDataTypeLookup->Enable(m_editable);
    PopulateVariableOrPropertyInstance();
    break;
  case NodeTypeChildProperty:
    wxLogMessage("%s", "wxPanelInstance::PopulateData() NodeTypeChildProperty");
    ShowTypeDefinition(true);
    ShowDataTypeRow(true);
    btnLookup->Disable();
    PopulateVariableOrPropertyInstance();
    break;
  default:
    break;
  }
  // The six variable rows follow the node kind, not the switch above.
  ShowVariableRows(IsVariableKind(nodeType));

  // An absent or unknown modelling rule matches no item, so FindString, matching case, returns
  // wxNOT_FOUND and the combo is left without selection.
  const std::string modellingRule =
    m_instance->ModellingRule().present() ? OPCUtils::GetString(*m_instance->ModellingRule()) : std::string();
  cboModeling->SetSelection(cboModeling->FindString(toWxString(modellingRule), true));

  pnlNode->PopulateData();
  pnlNode->PopulateChildren(nullptr);
  pnlNode->PopulateReferences(nullptr);

  // The value rank handler is called with a synthetic event because SetSelection sends none; this
  // brings the dimensions row's enabled state in line with the rank just loaded.
  wxCommandEvent valueRankEvent(wxEVT_COMBOBOX, ID_COMBOBOX1);
  OncboValueRankDropdown(valueRankEvent);
  m_attributesGrid->Layout();
  m_panelSizer->Layout();
  wxLogMessage("%s", "wxPanelInstance::PopulateData end");
}

void wxPanelInstance::PopulateVariableOrPropertyInstance()
{
  wxLogMessage("%s", "wxPanelInstance::PopulateVariableOrPropertyInstance()");
  // Does nothing for an instance that is not a VariableDesign.
  VariableDesign* variable = dynamic_cast<VariableDesign*>(m_instance);
  if (!variable)
    return;

  txtTypeDefinition->ChangeValue(wxEmptyString);
  txtTypeDefinition->ChangeValue(toWxString(ReferencedBrowseName(
    variable->TypeDefinition(),
    variable->TypeDefinitionNodeIdType().present() ? *variable->TypeDefinitionNodeIdType() : NodeIdTypeNotSet)));
  txtDataType->ChangeValue(wxEmptyString);
  txtDataType->ChangeValue(toWxString(ReferencedBrowseName(
    variable->DataType(),
    variable->DataTypeNodeIdType().present() ? *variable->DataTypeNodeIdType() : NodeIdTypeNotSet)));

  // A value rank that is none of the six items leaves the read-only combo without selection.
  cboValueRank->SetSelection(
    variable->ValueRank().present() ? cboValueRank->FindString(toWxString(*variable->ValueRank()), true) : wxNOT_FOUND);

  // An absent attribute shows as an empty text.
  txtArrayDimensions->ChangeValue(variable->ArrayDimensions().present() ? toWxString(*variable->ArrayDimensions())
                                                                        : wxString());

  txtDefaultValue->ChangeValue(wxEmptyString);
  // A NULL default disables the text and leaves it empty; otherwise the stored string is shown and
  // editable.
  if (variable->DefaultValueIsNull())
  {
    radioDefaultValueNULL->SetValue(true);
    radioDefaultValueNotNULL->SetValue(false);
    txtDefaultValue->Disable();
  }
  else
  {
    radioDefaultValueNULL->SetValue(false);
    radioDefaultValueNotNULL->SetValue(true);
    txtDefaultValue->Enable();
    txtDefaultValue->ChangeValue(toWxString(variable->DefaultValueString()));
  }

  // Every item is unchecked first, so a node without access bits shows none checked. The bit
  // string is read right to left: item 0 takes the last character. With six items, "000011" checks
  // items 0 and 1. A string whose length differs from the item count is reported, and every item
  // stays unchecked.
  for (unsigned int item = 0; item < chkListAccessLevel->GetCount(); ++item)
    chkListAccessLevel->Check(item, false);
  if (variable->AccessLevelStrBits().present())
  {
    const std::string bits = *variable->AccessLevelStrBits();
    const int count = static_cast<int>(chkListAccessLevel->GetCount());
    if (static_cast<int>(bits.size()) == count)
    {
      for (int item = 0; item < count; ++item)
        chkListAccessLevel->Check(static_cast<unsigned int>(item), bits[static_cast<size_t>(count - 1 - item)] == '1');
    }
    else
    {
      ShowMessage(_("Internal error: AccessLevel mismatch bits."), wxMessageBoxCaptionStr);
      wxLogMessage("wxPanelInstance::PopulateVariableOrPropertyInstance() Internal error access bits(%d) != "
                   "chkListAccessLevel(%d).",
                   static_cast<int>(bits.size()), count);
    }
  }

  // An absent Historizing attribute shows as unchecked.
  chkHistorizing->SetValue(variable->Historizing().present() && *variable->Historizing());

  // An absent interval shows as an empty text, which CheckVariableInput reads as no number.
  txtMinSamplingInterval->ChangeValue(variable->MinimumSamplingInterval().present()
                                        ? wxString::Format("%d", *variable->MinimumSamplingInterval())
                                        : wxString());
}

// Decides from the combo's current text, so it works both for a user pick and for the direct call
// in PopulateData.
void wxPanelInstance::OncboValueRankDropdown(wxCommandEvent& /*event*/)
{
  const bool array = IsArrayRank(cboValueRank->GetValue());
  lblArrayDimensions->Enable(array);
  txtArrayDimensions->Enable(array);
  lblArrayDimensionsHint->Enable(array);
}

// The radios only toggle whether the text is enabled; the typed text is kept, so switching back
// restores it.
void wxPanelInstance::OnradioDefaultValueNULLSelect(wxCommandEvent& /*event*/) { txtDefaultValue->Disable(); }

void wxPanelInstance::OnradioDefaultValueNotNULLSelect(wxCommandEvent& /*event*/) { txtDefaultValue->Enable(); }

// Drops any earlier pick before opening the dialog, so a cancelled lookup leaves no data type
// pending. Only a return of 0 is taken as a pick.
void wxPanelInstance::OnbtnDataTypeLookupClick(wxCommandEvent& /*event*/)
{
  selectedDataType = nullptr;
  wxTreeDialog dialog(m_nodesetMgr, this, m_model, false, false, RootMaskShowDataType, false, wxID_ANY);
  if (dialog.ShowModal() != 0)
    return;
  wxLogMessage("%s", "wxPanelInstance::OnbtnDataTypeLookupClick() treeDlg has valid return.");
  TakeDataType(dialog.GetSelectedNode());
}

// A null node or one that is not a TypeDesign is refused and the pending pick is left unchanged. A
// type without a browse name shows as an empty text.
bool wxPanelInstance::TakeDataType(NodeDesign* picked)
{
  if (!dynamic_cast<TypeDesign*>(picked))
    return false;
  selectedDataType = picked;
  txtDataType->ChangeValue(picked->BrowseName().present() ? toWxString(*picked->BrowseName()) : wxString());
  return true;
}

// ---- Update ----

bool wxPanelInstance::CheckVariableInput(int& minimumSamplingInterval) const
{
  // -1 is the indeterminate interval; an empty text is no number at all.
  const std::string interval = toStdString(txtMinSamplingInterval->GetValue());
  long long number = 0;
  // Accepts -1 to INT_MAX. Ok stores the number; Empty leaves the caller's 0 untouched; any other
  // result is described with that range and refuses.
  const NumberText::Result intervalResult = NumberText::ReadInteger(interval, -1, INT_MAX, number);
  if (intervalResult == NumberText::Ok)
    minimumSamplingInterval = static_cast<int>(number);
  else if (intervalResult != NumberText::Empty)
  {
    ShowMessage(toWxString(NumberText::Describe(intervalResult, "The Minimum Sampling Interval", -1, INT_MAX)),
                _("Update Error"));
    return false;
  }

  // On a failure the message numbers the failed entry from 1: a failed value of 2 reads as "Array
  // dimension 3".
  std::vector<uint32_t> dimensions;
  size_t failed = 0;
  const NumberText::Result dimensionsResult =
    NumberText::ReadUInt32List(toStdString(txtArrayDimensions->GetValue()), dimensions, &failed);
  if (dimensionsResult != NumberText::Ok)
  {
    ShowMessage(toWxString(NumberText::Describe(dimensionsResult, "Array dimension " + std::to_string(failed + 1), 0,
                                                UINT32_MAX)),
                _("Update Error"));
    return false;
  }
  // A value rank of one or two dimensions takes exactly that many lengths, when any are given.
  const std::string countRefusal = DimensionCount::Refusal(toStdString(cboValueRank->GetValue()), dimensions.size());
  if (!countRefusal.empty())
  {
    ShowMessage(toWxString(countRefusal), _("Update Error"));
    return false;
  }
  // The default value is checked only after every number passes, so at most one message box
  // appears.
  return CheckDefaultValue();
}

bool wxPanelInstance::CheckDefaultValue() const
{
  const auto* variable = dynamic_cast<const VariableDesign*>(m_instance);
  ICompiler* compiler = m_nodesetMgr ? m_nodesetMgr->GetCompiler() : nullptr;
  // Nothing is checked for a non-variable, without a compiler, or when the NULL radio is chosen.
  if (!variable || !compiler || !radioDefaultValueNotNULL->GetValue())
    return true;
  // The data type and value rank the update writes.
  std::string dataTypeId = OPCUtils::GetName(variable->DataType(), "");
  std::string dataTypeNs = OPCUtils::GetNamespaceT(variable->DataType());
  NodeIdType dataTypeKind = static_cast<NodeIdType>(OPCUtils::ToNumIntT(variable->DataTypeNodeIdType(), 4));
  // A pending lookup pick overrides the stored data type, just as WriteVariableAttributes will
  // write it.
  if (selectedDataType)
  {
    dataTypeId = OPCUtils::GetStringId(selectedDataType);
    dataTypeNs = OPCUtils::GetNamespace(selectedDataType);
    dataTypeKind = OPCUtils::GetNodeIdType(selectedDataType);
  }
  // When the combo has no selection the stored rank is used, because WriteVariableAttributes
  // leaves the rank unchanged then.
  const std::string storedRank = variable->ValueRank().present() ? std::string(*variable->ValueRank()) : "";
  const std::string rank =
    cboValueRank->GetSelection() != wxNOT_FOUND ? toStdString(cboValueRank->GetValue()) : storedRank;
  const std::string text = toStdString(txtDefaultValue->GetValue());
  // A value the node holds already, of the same type and rank, stays as the address space has it.
  if (!variable->DefaultValueIsNull() && text == variable->DefaultValueString() && !selectedDataType &&
      rank == storedRank)
    return true;
  // Without a data type id there is nothing to check against, so the value is accepted.
  if (dataTypeId.empty())
    return true;
  // The compiler returns an empty reason for an accepted value; otherwise its reason is shown and
  // the update refused.
  const std::string reason = compiler->CheckDefaultValue(text, dataTypeId, dataTypeNs, dataTypeKind, rank);
  if (reason.empty())
    return true;
  ShowMessage(toWxString(reason), _("Update Error"));
  return false;
}

void wxPanelInstance::WriteVariableAttributes(VariableDesign* variable, int minimumSamplingInterval)
{
  // Only a pending lookup pick changes the data type. The text is refreshed from the manager's
  // browse name, and properties go through the PropertyDesign overload of SetDataType.
  if (selectedDataType)
  {
    const std::string id = OPCUtils::GetStringId(selectedDataType);
    const std::string namespaceUri = OPCUtils::GetNamespace(selectedDataType);
    const NodeIdType kind = OPCUtils::GetNodeIdType(selectedDataType);
    if (m_nodesetMgr)
      txtDataType->ChangeValue(toWxString(m_nodesetMgr->GetBrowseName(id, namespaceUri, kind)));
    if (PropertyDesign* property = dynamic_cast<PropertyDesign*>(variable))
      OPCUtils::SetDataType(property, id, namespaceUri, kind);
    else
      OPCUtils::SetDataType(variable, id, namespaceUri, kind);
  }

  // A value rank that the combo cannot show stays as it is.
  if (cboValueRank->GetSelection() != wxNOT_FOUND)
    variable->ValueRank(ValueRank(toStdString(cboValueRank->GetValue())));

  const std::string dimensions = toStdString(txtArrayDimensions->GetValue());
  // Written when already present or when the text is not blank, so an empty text empties an
  // existing attribute but never creates one.
  if (variable->ArrayDimensions().present() || !trim(dimensions).empty())
    variable->ArrayDimensions(dimensions);

  // The NULL flag is always written, the string only for Not NULL, so choosing NULL keeps the
  // earlier string in the model.
  variable->DefaultValueIsNull(radioDefaultValueNULL->GetValue());
  if (radioDefaultValueNotNULL->GetValue())
    variable->DefaultValueString(toStdString(txtDefaultValue->GetValue()));

  // The reverse of the populate mapping: item 0 sets the last character, so items 0 and 2 checked
  // give "000101". The bits are written when already present or when any bit is set.
  std::string bits(ACCESS_LEVEL_BITS, '0');
  for (int item = 0; item < ACCESS_LEVEL_BITS; ++item)
  {
    if (chkListAccessLevel->IsChecked(static_cast<unsigned int>(item)))
      bits[static_cast<size_t>(ACCESS_LEVEL_BITS - 1 - item)] = '1';
  }
  if (variable->AccessLevelStrBits().present() || bits != std::string(ACCESS_LEVEL_BITS, '0'))
    variable->AccessLevelStrBits(bits);

  // Written when already present or when checked, so an unchecked box never creates the attribute.
  if (variable->Historizing().present() || chkHistorizing->GetValue())
    variable->Historizing(chkHistorizing->GetValue());

  // A blank text resets an existing interval to 0 instead of removing it; any other text writes
  // the number CheckVariableInput accepted.
  if (!trim(toStdString(txtMinSamplingInterval->GetValue())).empty())
    variable->MinimumSamplingInterval(minimumSamplingInterval);
  else if (variable->MinimumSamplingInterval().present())
    variable->MinimumSamplingInterval(0);
}

// Checks the typed numbers before the node panel writes anything, so a refused number leaves the
// whole node untouched. A node panel refusal stops before the attributes are written. The pending
// picks are cleared only on success, so a refused update keeps them for the next try.
bool wxPanelInstance::UpdateData(const char* nodeKind)
{
  wxLogMessage("%s", "wxPanelInstance::UpdateData() start");
  VariableDesign* variable = IsVariableKind(m_nodeType) ? dynamic_cast<VariableDesign*>(m_instance) : nullptr;

  // The typed numbers are checked before anything is written.
  int minimumSamplingInterval = 0;
  if (variable && !CheckVariableInput(minimumSamplingInterval))
  {
    wxLogMessage("%s", "wxPanelInstance::UpdateData() refused: invalid number.");
    return false;
  }

  if (!pnlNode->UpdateData(nodeKind))
  {
    wxLogMessage("%s", "wxPanelInstance::UpdateData() end");
    return false;
  }
  if (variable)
    WriteVariableAttributes(variable, minimumSamplingInterval);

  selectedDataType = nullptr;
  selectedTypeDefinition = nullptr;
  wxLogMessage("%s", "wxPanelInstance::UpdateData() end");
  return true;
}

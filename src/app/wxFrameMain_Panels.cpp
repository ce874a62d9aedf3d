// The main window's editor panels: built once, one per node kind, each in its own place beside the
// tree; a table says which panel shows which kind of tree item, how it is bound to the item's
// model element and how its edits are applied.
#include "app/wxFrameMain.h"

#include "editors/panels/wxPanelEnumDataType.h"
#include "editors/panels/wxPanelInstance.h"
#include "editors/panels/wxPanelMethod.h"
#include "editors/panels/wxPanelObjectType.h"
#include "editors/panels/wxPanelReference.h"
#include "editors/panels/wxPanelReferenceType.h"
#include "editors/panels/wxPanelStructDataType.h"
#include "editors/panels/wxPanelType.h"
#include "editors/panels/wxPanelVariableType.h"
#include "tree/OPCItemData.h"
#include "tree/OPCUtils.h"

#include "uasdk/OpcUaIds.h"

#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <string>

namespace {

// The panel that shows a data type: the enumeration panel for Enumeration and its subtypes, the
// structure panel for Structure's subtypes, the plain type panel for the others.
NodeType DataTypePanelKind(ModelDesign* model, NodeDesign* dataType)
{
  // A node that is not a TypeDesign goes to the plain type panel, as does a data type that
  // descends from neither Enumeration nor Structure.
  auto* type = dynamic_cast<TypeDesign*>(dataType);
  if (!type)
    return NodeTypeDataType;
  // The ancestor check takes each base type's numeric id as text, in the OPC UA namespace.
  // Enumeration is tested before Structure, so it wins whenever both checks would pass.
  const std::string enumeration = std::to_string(uasdk::OpcUaId_Enumeration);
  const std::string structure = std::to_string(uasdk::OpcUaId_Structure);
  if (OPCUtils::IsSameBaseTypeAncestor(model, type, enumeration.c_str(), OPCUtils::OPCUA_NAMESPACE_URI.c_str(),
                                       NodeTypeDataType))
    return NodeTypeEnumDataType;
  if (OPCUtils::IsSameBaseTypeAncestor(model, type, structure.c_str(), OPCUtils::OPCUA_NAMESPACE_URI.c_str(),
                                       NodeTypeDataType))
    return NodeTypeStructDataType;
  return NodeTypeDataType;
}

} // namespace

// Each editor panel is created once, hidden, on m_panelCanvas, in its own horizontal sizer inside
// m_sizerPanels. The step then fills m_editors, the kind-to-editor table. EditorFor looks up that
// table and HideEditorPanels walks it, so both rely on this having run first.
void wxFrameMain::BuildEditorPanels()
{
  // The sizer is taken by reference, so the matching m_sizer member is set by the call. The panel
  // is hidden before it is added, so nothing shows until a selection picks it.
  auto place = [this](wxBoxSizer*& sizer, wxPanel* panel) {
    sizer = new wxBoxSizer(wxHORIZONTAL);
    panel->Hide();
    sizer->Add(panel, 1, wxEXPAND, 0);
    m_sizerPanels->Add(sizer, 1, wxEXPAND, 0);
  };
  m_panelObjectType = new wxPanelObjectType(m_panelCanvas, ID_PANEL_HEADER_OBJ_TYPE);
  place(m_sizerObjectType, m_panelObjectType);
  m_panelVariableType = new wxPanelVariableType(m_panelCanvas, ID_PANEL_HEADER_VAR_TYPE);
  place(m_sizerVariableType, m_panelVariableType);
  m_panelReferenceType = new wxPanelReferenceType(m_panelCanvas, ID_CUSTOM1);
  place(m_sizerReferenceType, m_panelReferenceType);
  m_panelInstance = new wxPanelInstance(m_panelCanvas, ID_CUSTOM2);
  // Applied edits on the instance panel run FinishTypeChange. A restored model rebuilds the tree
  // around the instance the panel currently shows.
  m_panelInstance->SetApplyEdits([this] { FinishTypeChange(); });
  m_panelInstance->SetModelRestored([this] { RebuildTree(m_panelInstance->GetInstance()); });
  place(m_sizerInstance, m_panelInstance);
  m_panelReference = new wxPanelReference(m_panelCanvas, ID_CUSTOM3);
  place(m_sizerReference, m_panelReference);
  m_panelMethod = new wxPanelMethod(m_panelCanvas, ID_PNL_METHOD);
  place(m_sizerMethod, m_panelMethod);
  m_panelType = new wxPanelType(m_panelCanvas, ID_CUSTOM4);
  place(m_sizerType, m_panelType);
  m_panelEnumDataType = new wxPanelEnumDataType(m_panelCanvas, ID_CUSTOM5);
  place(m_sizerEnumDataType, m_panelEnumDataType);
  m_panelStructDataType = new wxPanelStructDataType(m_panelCanvas, ID_CUSTOM6);
  place(m_sizerStructDataType, m_panelStructDataType);

  // Binding: the panel's Init and PopulateData for the payload; applying: its UpdateData.
  const auto object = [](OPCItemData<void>* p) { return p->GetNode(); };
  // An entry holds log text, the panel, its sizer, a binder and an applier. The binder gets the
  // payload and an editable flag and always calls Init before PopulateData. The applier returns
  // whatever the panel's UpdateData returns.
  m_editors = {
    {NodeTypeObjectType,
     {"wxFrameMain::NodeSelected NodeTypeObjectType", m_panelObjectType, m_sizerObjectType,
      [this, object](OPCItemData<void>* p, bool editable) {
        // dynamic_cast yields null when the item's node is not an ObjectTypeDesign, and that null
        // is passed on to Init as is.
        m_panelObjectType->Init(m_nodesetMgr, dynamic_cast<ObjectTypeDesign*>(object(p)), m_model.get(), p->ItemId,
                                this, editable);
        m_panelObjectType->PopulateData();
      },
      [this](OPCItemData<void>*) { return m_panelObjectType->UpdateData(); }}},
    {NodeTypeVariableType,
     {"wxFrameMain::NodeSelected NodeTypeVariableType", m_panelVariableType, m_sizerVariableType,
      [this, object](OPCItemData<void>* p, bool editable) {
        // The frame's node id counter goes in by address, as it does for the instance panel. The
        // last argument is null.
        m_panelVariableType->Init(&m_nodeIdCounter, m_nodesetMgr, dynamic_cast<VariableTypeDesign*>(object(p)),
                                  m_model.get(), p->ItemId, this, editable, nullptr);
        m_panelVariableType->PopulateData();
      },
      [this](OPCItemData<void>*) { return m_panelVariableType->UpdateData(); }}},
    {NodeTypeReferenceType,
     {"wxFrameMain::NodeSelected NodeTypeReferenceType", m_panelReferenceType, m_sizerReferenceType,
      [this, object](OPCItemData<void>* p, bool editable) {
        m_panelReferenceType->Init(m_nodesetMgr, dynamic_cast<ReferenceTypeDesign*>(object(p)), m_model.get(),
                                   p->ItemId, this, editable);
        m_panelReferenceType->PopulateData();
      },
      [this](OPCItemData<void>*) { return m_panelReferenceType->UpdateData(); }}},
    {NodeTypeEnumDataType,
     {"wxFrameMain::NodeSelected NodeTypeDataType", m_panelEnumDataType, m_sizerEnumDataType,
      [this, object](OPCItemData<void>* p, bool editable) {
        m_panelEnumDataType->Init(m_nodesetMgr, dynamic_cast<DataTypeDesign*>(object(p)), m_model.get(), p->ItemId,
                                  this, editable);
        m_panelEnumDataType->PopulateData();
      },
      [this](OPCItemData<void>*) { return m_panelEnumDataType->UpdateData(); }}},
    {NodeTypeStructDataType,
     {"wxFrameMain::NodeSelected NodeTypeDataType", m_panelStructDataType, m_sizerStructDataType,
      [this, object](OPCItemData<void>* p, bool editable) {
        m_panelStructDataType->Init(m_nodesetMgr, dynamic_cast<DataTypeDesign*>(object(p)), m_model.get(), p->ItemId,
                                    this, editable);
        m_panelStructDataType->PopulateData();
      },
      [this](OPCItemData<void>*) { return m_panelStructDataType->UpdateData(); }}},
    {NodeTypeDataType,
     {"wxFrameMain::NodeSelected NodeTypeDataType", m_panelType, m_sizerType,
      [this, object](OPCItemData<void>* p, bool editable) {
        // The plain type panel is populated as NodeTypeDataType and applied under the text
        // "DataType". It serves every data type that is neither an enumeration nor a structure.
        m_panelType->Init(m_nodesetMgr, dynamic_cast<TypeDesign*>(object(p)), m_model.get(), p->ItemId, this, editable,
                          true, false);
        m_panelType->PopulateData(NodeTypeDataType);
      },
      [this](OPCItemData<void>*) { return m_panelType->UpdateData("DataType"); }}},
    {NodeTypeMethod,
     {"wxFrameMain::NodeSelected NodeTypeChildMethod/NodeTypeMethod", m_panelMethod, m_sizerMethod,
      [this, object](OPCItemData<void>* p, bool editable) {
        // The last argument tells the panel whether the item is a child method. The
        // NodeTypeChildMethod entry copied below shares this binder, so one panel serves both
        // kinds.
        m_panelMethod->Init(m_nodesetMgr, dynamic_cast<MethodDesign*>(object(p)), m_model.get(), p->ItemId, this,
                            editable, p->NodeType == NodeTypeChildMethod);
        m_panelMethod->PopulateData();
      },
      [this](OPCItemData<void>*) { return m_panelMethod->UpdateData(); }}},
    {NodeTypeObject,
     {"wxFrameMain::NodeSelected NodeTypeChildObject/NodeTypeObject", m_panelInstance, m_sizerInstance,
      [this, object](OPCItemData<void>* p, bool editable) {
        // The item's own NodeType is passed to Init and PopulateData because, after the copies
        // below, this entry also serves child objects, child variables and child properties.
        m_panelInstance->Init(&m_nodeIdCounter, m_nodesetMgr, dynamic_cast<InstanceDesign*>(object(p)), m_model.get(),
                              p->ItemId, this, editable, p->NodeType, true, false, false, false);
        m_panelInstance->PopulateData(p->NodeType);
      },
      [this](OPCItemData<void>* p) {
        // A child variable applies as "Variable" and a child property as "Property". Any other
        // kind, NodeTypeObject and NodeTypeChildObject included, applies as "Object".
        const char* kind = p->NodeType == NodeTypeChildVariable   ? "Variable"
                           : p->NodeType == NodeTypeChildProperty ? "Property"
                                                                  : "Object";
        return m_panelInstance->UpdateData(kind);
      }}},
    {NodeTypeReference,
     {"wxFrameMain::NodeSelected NodeTypeReference", m_panelReference, m_sizerReference,
      [this](OPCItemData<void>* p, bool editable) {
        // References bind through the payload's reference rather than its node, and Init takes no
        // item id.
        m_panelReference->Init(m_nodesetMgr, p->GetReference(), m_model.get(), this, editable);
        m_panelReference->PopulateData();
      },
      [this](OPCItemData<void>*) { return m_panelReference->UpdateData(); }}},
  };
  // Kinds that share a panel.
  m_editors[NodeTypeChildMethod] = m_editors[NodeTypeMethod];
  // Each copy keeps the same panel, sizer and lambdas. The lambdas capture this, so they all act
  // on the one member panel.
  m_editors[NodeTypeChildObject] = m_editors[NodeTypeObject];
  m_editors[NodeTypeChildVariable] = m_editors[NodeTypeObject];
  // The new log text goes only into the child variable entry; the object and child object entries
  // keep theirs.
  m_editors[NodeTypeChildVariable].logText = "wxFrameMain::NodeSelected NodeTypeChildProperty/NodeTypeChildVariable";
  // Copied after the log text was changed, so child properties carry the same combined text as
  // child variables.
  m_editors[NodeTypeChildProperty] = m_editors[NodeTypeChildVariable];
}

// The lookup resolves the panel kind for a tree item. The result points into m_editors, or is null
// when that kind has no entry.
const wxFrameMain::EditorBinding* wxFrameMain::EditorFor(OPCItemData<void>* payload)
{
  NodeType kind = payload->NodeType;
  // A data type item is remapped by its ancestry. For example, a subtype of Structure becomes
  // NodeTypeStructDataType, which selects the structure panel.
  if (kind == NodeTypeDataType)
    kind = DataTypePanelKind(m_model.get(), payload->GetNode());
  else if (kind == NodeTypeStructDataType || kind == NodeTypeEnumDataType)
    return nullptr; // the tree gives every data type item NodeTypeDataType
  const auto found = m_editors.find(kind);
  // A kind with no entry, one not listed in the table or among the copies, gives null, and the
  // caller gets no editor.
  return found == m_editors.end() ? nullptr : &found->second;
}

void wxFrameMain::HideEditorPanels()
{
  // Panels shared by several kinds are hidden once per entry; hiding a panel that is already
  // hidden changes nothing.
  for (auto& entry : m_editors)
    entry.second.sizer->Show(entry.second.panel, false);
  // The empty and footer panels are not in the table, so they are hidden separately here.
  m_sizerEmpty->Show(m_panelEmpty, false);
  m_sizerFooter->Show(m_panelFooter, false);
}

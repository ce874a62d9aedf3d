// The instance panel's change of type definition: the instance takes the new type's attributes and
// the children of the type and its ancestors, copied with fresh ids. The copies are made apart and
// join the model only once the address space holds them.
#include "editors/panels/wxPanelInstance.h"

#include "compiler/ICompiler.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "editors/dialogs/wxTreeNodeIdDialog.h"
#include "editors/panels/wxPanelNode.h"
#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/OpcUaIds.h"

#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <exception>
#include <set>
#include <string>
#include <utility>

// Fresh ids for the copies of one type change: free in the address space and different from each
// other (the address space does not know the copies until they are created).
class wxPanelInstance::CopiedIds
{
public:
  CopiedIds(INodesetMgr& nodesetMgr, int& counter) : m_nodesetMgr(nodesetMgr), m_counter(counter) {}

  std::string For(const NodeDesign* source, const std::string& ns)
  {
    const NodeIdType kind = OPCUtils::GetNodeIdType(source);
    if (kind == NodeIdTypeNumeric)
      return std::to_string(Numeric(ns));
    const std::string base = OPCUtils::GetStringId(source);
    int number = m_nodesetMgr.NextNumericNode(base, m_counter, ns, kind);
    while (!Free(base + "_" + std::to_string(number), ns, kind))
      ++number;
    m_counter = number + 1;
    const std::string id = base + "_" + std::to_string(number);
    m_handed.insert({ns, id});
    return id;
  }

  int Numeric(const std::string& ns)
  {
    int number = m_nodesetMgr.NextNumericNode(m_counter, ns);
    while (!Free(std::to_string(number), ns, NodeIdTypeNumeric))
      ++number;
    m_handed.insert({ns, std::to_string(number)});
    return number;
  }

private:
  bool Free(const std::string& id, const std::string& ns, NodeIdType kind)
  {
    return m_handed.count({ns, id}) == 0 && !m_nodesetMgr.NodeExists(id, ns, kind);
  }

  INodesetMgr& m_nodesetMgr;
  int& m_counter;
  std::set<std::pair<std::string, std::string>> m_handed;
};

void wxPanelInstance::OnbtnLookupClick(wxCommandEvent& /*event*/)
{
  wxLogMessage("wxPanelInstance::OnbtnLookupClick()");
  int rootMask = 0;
  if (m_nodeType == NodeTypeObject || m_nodeType == NodeTypeChildObject)
    rootMask = RootMaskShowObjectType;
  else if (m_nodeType == NodeTypeChildVariable)
    rootMask = RootMaskShowVariableType;
  else
    return;
  selectedTypeDefinition = nullptr;
  wxTreeDialog dialog(m_nodesetMgr, this, m_model, false, false, rootMask, false);
  if (dialog.ShowModal() != 0)
    return;
  wxLogMessage("wxPanelInstance::OnbtnLookupClick() treeDlg has valid return.");
  ChangeTypeDefinition(dynamic_cast<TypeDesign*>(dialog.GetSelectedNode()));
}

bool wxPanelInstance::ChangeTypeDefinition(TypeDesign* type)
{
  if (!type || !m_instance)
    return false;
  // The current type picked again: nothing changes.
  const std::string current = OPCUtils::GetName(m_instance->TypeDefinition(), OPCUtils::NOT_PRESENT);
  const std::string currentNs = OPCUtils::GetNamespaceT(m_instance->TypeDefinition());
  if (current == OPCUtils::GetStringId(type) && currentNs == OPCUtils::GetNamespace(type))
    return false;
  wxMessageDialog question(this,
                           _("Changing the type definition will remove all the existing children.\nThe node will "
                             "also get updated instantly.\nAre you sure you want to continue?"),
                           _("Type Definition"), wxYES_NO | wxNO_DEFAULT);
  if (question.ShowModal() != wxID_YES)
    return false;

  // The new children are copied apart, their ids chosen, and created in the address space first.
  std::unique_ptr<NodeDesign> staging(m_instance->_clone());
  DeleteChildrenAndReferences(staging.get());
  CopiedIds ids(*m_nodesetMgr, *m_nodeIdCounter);
  CopyTypeMain(type, staging.get(), ids);
  const bool hasChildren = staging->Children().present() &&
                           (!staging->Children()->Object().empty() || !staging->Children()->Variable().empty() ||
                            !staging->Children()->Property().empty() || !staging->Children()->Method().empty());
  if (hasChildren)
  {
    wxTreeNodeIdDialog idDialog(this, wxID_ANY);
    idDialog.Init(staging.get(), m_nodesetMgr,
                  OPCUtils::GetProjectURIs(m_model, VezavuvoDado::GetNodesetURIToFileMap()));
    idDialog.ShowModal();
  }

  std::vector<std::pair<NodeDesign*, NodeType>> created;
  try
  {
    CreateChildrenInAddressSpace(staging.get(), &created);
  }
  catch (const std::string& error)
  {
    return FailTypeChange(error, created);
  }
  catch (const std::exception& error)
  {
    return FailTypeChange(error.what(), created);
  }

  // The address space holds the new children: the instance takes the type and the copies.
  selectedTypeDefinition = type;
  if (type->WriteMaskStrBits().present())
    m_instance->WriteMaskStrBits(type->WriteMaskStrBits());
  else
    m_instance->WriteMaskStrBits().reset();
  if (type->Description().present())
    m_instance->Description(type->Description());
  else
    m_instance->Description().reset();
  txtTypeDefinition->SetValue(type->BrowseName().present() ? toWxString(type->BrowseName().get()) : wxString());
  OPCUtils::SetTypeDef(m_instance, OPCUtils::GetStringId(type), OPCUtils::GetNamespace(type),
                       OPCUtils::GetNodeIdType(type));
  if (auto* variable = dynamic_cast<VariableDesign*>(m_instance))
  {
    txtDataType->SetValue(wxEmptyString);
    cboValueRank->SetValue(wxEmptyString);
    txtArrayDimensions->SetValue(wxEmptyString);
    if (auto* variableType = dynamic_cast<VariableTypeDesign*>(type))
    {
      // A variable type without a data type leaves the variable's data type as it is.
      if (variableType->DataType().present())
        OPCUtils::SetDataType(variable, OPCUtils::GetStringFromQName(variableType->DataType().get()),
                              OPCUtils::GetNamespace(variableType->DataType().get()),
                              static_cast<NodeIdType>(OPCUtils::ToNumIntT(variableType->DataTypeNodeIdType(), 4)));
      variable->ValueRank(variableType->ValueRank());
      variable->ArrayDimensions(variableType->ArrayDimensions());
      variable->DefaultValueIsNull(variableType->DefaultValueIsNull());
      variable->DefaultValueString(variableType->DefaultValueString());
      variable->AccessLevelStrBits("000001");
      variable->Historizing(false);
      variable->MinimumSamplingInterval(0);
    }
    PopulateVariableOrPropertyInstance();
  }
  pnlNode->PopulateData();

  wxString text;
  try
  {
    ICompiler* compiler = m_nodesetMgr->GetCompiler();
    compiler->UpdateNode(m_instance, m_nodeType);
    pnlNode->ClearChildrenListView();
    pnlNode->ClearReferencesListView();
    if (m_instance->Children().present())
    {
      wxLogMessage("Delete address space children after type def changed");
      for (auto& child : m_instance->Children()->Object())
      {
        compiler->DeleteNode(&child);
        wxLogMessage(" - Child Object deleted");
      }
      for (auto& child : m_instance->Children()->Variable())
      {
        compiler->DeleteNode(&child);
        wxLogMessage(" - Child Variable deleted");
      }
      for (auto& child : m_instance->Children()->Property())
      {
        compiler->DeleteNode(&child);
        wxLogMessage(" - Child Property deleted");
      }
      for (auto& child : m_instance->Children()->Method())
      {
        compiler->DeleteNode(&child);
        wxLogMessage(" - Child Method deleted");
      }
    }
  }
  catch (const std::string& error)
  {
    text = toWxString(error);
  }
  catch (const std::exception& error)
  {
    text = toWxString(error.what());
  }
  DeleteChildrenAndReferences(m_instance);
  if (staging->Children().present())
    m_instance->Children(staging->Children());
  if (!m_instance->References().present())
    m_instance->References(ListOfReferences());
  wxLogMessage("New children after type def changed");
  if (!text.empty())
  {
    wxLogMessage("%s", text);
    wxMessageBox(text, _("Error"), wxOK | wxCENTRE);
    return false;
  }
  if (m_applyEdits)
    m_applyEdits();
  return true;
}

bool wxPanelInstance::FailTypeChange(const std::string& error,
                                     const std::vector<std::pair<NodeDesign*, NodeType>>& created)
{
  // The instance keeps its type and its children; what was created of the new ones goes again.
  ICompiler* compiler = m_nodesetMgr->GetCompiler();
  for (auto it = created.rbegin(); it != created.rend(); ++it)
  {
    try
    {
      compiler->DeleteNode(it->first);
    }
    catch (...)
    {}
  }
  wxLogMessage("%s", toWxString(error));
  wxMessageBox(toWxString(error), _("Error"), wxOK | wxCENTRE);
  return false;
}

void wxPanelInstance::DeleteChildrenAndReferences(NodeDesign* node)
{
  if (node->Children().present())
  {
    node->Children()->Object().clear();
    node->Children()->Variable().clear();
    node->Children()->Property().clear();
    node->Children()->Method().clear();
  }
  if (node->References().present())
    node->References()->Reference().clear();
}

void wxPanelInstance::CopyTypeMain(TypeDesign* type, NodeDesign* instance, CopiedIds& ids)
{
  const std::string baseObjectType = std::to_string(uasdk::OpcUaId_BaseObjectType);
  std::set<const TypeDesign*> visited;
  TypeDesign* current = type;
  while (current && visited.insert(current).second)
  {
    CopyType(current, instance, ids);
    if (!current->BaseType().present())
      return;
    const std::string name = OPCUtils::GetStringFromQName(current->BaseType().get());
    const std::string ns = OPCUtils::GetNamespace(current->BaseType().get());
    if ((name == baseObjectType && ns == OPCUtils::OPCUA_NAMESPACE_URI) || (name.empty() && ns.empty()))
      return;
    TypeDesign* next = nullptr;
    if (m_nodeType == NodeTypeChildVariable)
    {
      for (auto& candidate : m_model->VariableType())
        if (OPCUtils::GetStringId(&candidate) == name && OPCUtils::GetNamespace(&candidate) == ns)
        {
          next = &candidate;
          break;
        }
    }
    else
    {
      for (auto& candidate : m_model->ObjectType())
        if (OPCUtils::GetStringId(&candidate) == name && OPCUtils::GetNamespace(&candidate) == ns)
        {
          next = &candidate;
          break;
        }
    }
    if (!next)
      wxLogMessage("wxPanelInstance::CopyTypeMain base type %s not in the model", toWxString(name));
    current = next;
  }
}

void wxPanelInstance::CopyType(NodeDesign* source, NodeDesign* destination, CopiedIds& ids)
{
  wxLogMessage("CopyType sourceNodeId:%s destNodeId:%s", toWxString(OPCUtils::GetStringId(source)),
               toWxString(OPCUtils::GetStringId(destination)));
  if (!source->Children().present())
    return;
  if (!destination->Children().present())
    destination->Children(ListOfChildren());
  if (!destination->References().present())
    destination->References(ListOfReferences());
  const std::string ns = OPCUtils::GetNamespace(destination);
  ListOfChildren& into = destination->Children().get();

  const auto prepare = [&](NodeDesign& copy, const NodeDesign& from) {
    copy.StringId(ids.For(&from, ns));
    OPCUtils::SetSymName(&copy, OPCUtils::GetName(from.SymbolicName(), OPCUtils::NOT_PRESENT), ns);
  };
  for (auto& child : source->Children()->Object())
  {
    into.Object().insert(into.Object().begin(), child);
    NodeDesign& copy = into.Object().front();
    prepare(copy, child);
    DeleteChildrenAndReferences(&copy);
    CopyType(&child, &copy, ids);
  }
  for (auto& child : source->Children()->Variable())
  {
    into.Variable().insert(into.Variable().begin(), child);
    NodeDesign& copy = into.Variable().front();
    prepare(copy, child);
    DeleteChildrenAndReferences(&copy);
    CopyType(&child, &copy, ids);
  }
  for (auto& child : source->Children()->Property())
  {
    into.Property().insert(into.Property().begin(), child);
    NodeDesign& copy = into.Property().front();
    prepare(copy, child);
    DeleteChildrenAndReferences(&copy);
  }
  for (auto& child : source->Children()->Method())
  {
    into.Method().insert(into.Method().begin(), child);
    MethodDesign& copy = into.Method().front();
    prepare(copy, child);
    if (!copy.InputArguments().present())
      copy.InputArguments(ListOfArguments());
    if (!copy.OutputArguments().present())
      copy.OutputArguments(ListOfArguments());
    copy.OutputArguments()->NodeIdNum(ids.Numeric(ns));
    copy.OutputArguments()->NodeNS(ns);
    copy.InputArguments()->NodeIdNum(ids.Numeric(ns));
    copy.InputArguments()->NodeNS(ns);
    DeleteChildrenAndReferences(&copy);
    CopyType(&child, &copy, ids);
  }
}

void wxPanelInstance::CreateChildrenInAddressSpace(NodeDesign* node,
                                                   std::vector<std::pair<NodeDesign*, NodeType>>* created)
{
  wxLogMessage("wxPanelInstance::CreateChildrenInAddressSpace");
  if (!node->Children().present())
  {
    wxLogMessage("wxPanelInstance::CreateChildrenInAddressSpace no children");
    return;
  }
  const std::string id = OPCUtils::GetStringId(node);
  const std::string ns = OPCUtils::GetNamespace(node);
  const NodeIdType kind = OPCUtils::GetNodeIdType(node);
  ICompiler* compiler = m_nodesetMgr->GetCompiler();
  const auto create = [&](NodeDesign& child, NodeType childKind, const char* log) {
    wxLogMessage("%s", log);
    if (compiler->CreateNode(&child, childKind, id, ns, kind) && created)
      created->push_back({&child, childKind});
  };
  for (auto& child : node->Children()->Object())
  {
    create(child, NodeTypeChildObject, "wxPanelInstance::CreateChildrenInAddressSpace Object CreateNode");
    CreateChildrenInAddressSpace(&child, created);
  }
  for (auto& child : node->Children()->Variable())
  {
    create(child, NodeTypeChildVariable, "wxPanelInstance::CreateChildrenInAddressSpace Variable CreateNode");
    CreateChildrenInAddressSpace(&child, created);
  }
  for (auto& child : node->Children()->Property())
    create(child, NodeTypeChildProperty, "wxPanelInstance::CreateChildrenInAddressSpace Property CreateNode");
  for (auto& child : node->Children()->Method())
    create(child, NodeTypeChildMethod, "wxPanelInstance::CreateChildrenInAddressSpace Method CreateNode");
}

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

#include "uasdk/OpcUaIds.h"

#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

// The copies of one type change: fresh ids, free in the address space and different from each
// other (the address space does not know the copies until they are created), and the child of the
// type each copy was made from.
class wxPanelInstance::CopiedIds
{
public:
  CopiedIds(INodesetMgr& nodesetMgr, int& counter) : m_nodesetMgr(nodesetMgr), m_counter(counter) {}

  // Notes the copy made below a node (whose children are siblings) from the declaration.
  void Declare(const ListOfChildren& siblings, NodeDesign* copy, const NodeDesign* declaration)
  {
    m_declarations[copy] = declaration;
    m_copies[&siblings].emplace(wxPanelNode::DeclarationKey(&m_nodesetMgr, *declaration), copy);
  }
  const NodeDesign* DeclarationOf(const NodeDesign* copy) const
  {
    const auto found = m_declarations.find(copy);
    return found == m_declarations.end() ? nullptr : found->second;
  }
  // The copy among the siblings that a declaration overriding this one gave (one of a more derived
  // type); null when there is none.
  NodeDesign* CopyOverriding(const ListOfChildren& siblings, const NodeDesign& declaration)
  {
    const auto below = m_copies.find(&siblings);
    if (below == m_copies.end())
      return nullptr;
    const auto found = below->second.find(wxPanelNode::DeclarationKey(&m_nodesetMgr, declaration));
    return found == below->second.end() ? nullptr : found->second;
  }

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
  std::map<const NodeDesign*, const NodeDesign*> m_declarations;
  // The copies below each node, by the key of the declaration each was made from.
  std::map<const ListOfChildren*, std::map<std::string, NodeDesign*>> m_copies;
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

namespace {

// What a type change writes into the instance besides its children: the type definition, the
// type's write mask and description, and for a variable the type's variable attributes.
void TakeTypeAttributes(InstanceDesign* instance, TypeDesign* type)
{
  if (type->WriteMaskStrBits().present())
    instance->WriteMaskStrBits(type->WriteMaskStrBits());
  else
    instance->WriteMaskStrBits().reset();
  if (type->Description().present())
    instance->Description(type->Description());
  else
    instance->Description().reset();
  OPCUtils::SetTypeDef(instance, OPCUtils::GetStringId(type), OPCUtils::GetNamespace(type),
                       OPCUtils::GetNodeIdType(type));
  auto* variable = dynamic_cast<VariableDesign*>(instance);
  auto* variableType = dynamic_cast<VariableTypeDesign*>(type);
  if (!variable || !variableType)
    return;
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

// The attributes a type change writes, from the copy the address space took them from.
void CopyTypeAttributes(const InstanceDesign& from, InstanceDesign* to)
{
  to->WriteMaskStrBits(from.WriteMaskStrBits());
  to->Description(from.Description());
  to->TypeDefinition(from.TypeDefinition());
  to->TypeDefinitionNodeIdType(from.TypeDefinitionNodeIdType());
  const auto* source = dynamic_cast<const VariableDesign*>(&from);
  auto* variable = dynamic_cast<VariableDesign*>(to);
  if (!source || !variable)
    return;
  variable->DataType(source->DataType());
  variable->DataTypeNodeIdType(source->DataTypeNodeIdType());
  variable->ValueRank(source->ValueRank());
  variable->ArrayDimensions(source->ArrayDimensions());
  variable->DefaultValueIsNull(source->DefaultValueIsNull());
  variable->DefaultValueString(source->DefaultValueString());
  variable->AccessLevelStrBits(source->AccessLevelStrBits());
  variable->Historizing(source->Historizing());
  variable->MinimumSamplingInterval(source->MinimumSamplingInterval());
}

// The question before a type change names everything the change replaces.
wxString TypeChangeQuestion(bool variable)
{
  wxString replaced = _("Changing the type definition will remove all the existing children and give the node the "
                        "description and the write mask of the new type");
  if (variable)
    replaced += _(", and its data type, value rank, array dimensions and default value; the access level becomes "
                  "CurrentRead only, Historizing off and the minimum sampling interval 0");
  return replaced + _(".\nThe node will also get updated instantly, with the names the panel shows.\nAre you sure "
                      "you want to continue?");
}

bool HasChildren(const NodeDesign& node)
{
  return node.Children().present() && (!node.Children()->Object().empty() || !node.Children()->Variable().empty() ||
                                       !node.Children()->Property().empty() || !node.Children()->Method().empty());
}

// Writes the modelling rule an instance names (by its rule or a HasModellingRule reference) into its
// rule, "None" when it names none: a node made from an existing one, a copy of a type's child or an
// old child put back, then gets the rule it has, whatever becomes of its references. A child declared
// without a rule (a state machine's states, the texts of a two-state variable) belongs to its type
// alone; an empty rule would make it Mandatory, as a child the user adds.
void PinModellingRule(NodeDesign& node)
{
  if (auto* instance = dynamic_cast<InstanceDesign*>(&node))
  {
    const std::string rule = OPCUtils::GetModellingRule(instance);
    instance->ModellingRule(ModellingRule(rule.empty() ? "None" : rule));
  }
}

// Visits the node's children and all below them in the model, parents before their children.
void ForEachBelow(const NodeDesign& node, const std::function<void(const NodeDesign&)>& visit)
{
  if (!node.Children().present())
    return;
  const auto walk = [&visit](const auto& list) {
    for (const NodeDesign& child : list)
    {
      visit(child);
      ForEachBelow(child, visit);
    }
  };
  walk(node.Children()->Object());
  walk(node.Children()->Variable());
  walk(node.Children()->Property());
  walk(node.Children()->Method());
}

std::pair<std::string, std::string> Identity(const NodeDesign& node)
{
  return {OPCUtils::GetNamespace(&node), OPCUtils::GetStringId(&node)};
}

// The namespace of the node's browse name in the address space; empty when the space lacks the node.
std::string BrowseNameNamespace(INodesetMgr& manager, const NodeDesign& node)
{
  return manager.GetBrowseNameNamespace(OPCUtils::GetStringId(&node), OPCUtils::GetNamespace(&node),
                                        OPCUtils::GetNodeIdType(&node));
}

// The identities (namespace, identifier) of the node's children and all below them in the model.
void CollectIdentities(const NodeDesign& node, std::set<std::pair<std::string, std::string>>& into)
{
  ForEachBelow(node, [&into](const NodeDesign& below) { into.insert(Identity(below)); });
}

bool Targets(const Reference& reference, const std::set<std::pair<std::string, std::string>>& identities)
{
  return identities.count(
           {OPCUtils::GetNamespace(reference.TargetId()), OPCUtils::GetStringFromQName(reference.TargetId())}) > 0;
}

} // namespace

bool wxPanelInstance::ChangeTypeDefinition(TypeDesign* type)
{
  if (!type || !m_instance)
    return false;
  // The current type picked again: nothing changes.
  const std::string current = OPCUtils::GetName(m_instance->TypeDefinition(), OPCUtils::NOT_PRESENT);
  const std::string currentNs = OPCUtils::GetNamespaceT(m_instance->TypeDefinition());
  if (current == OPCUtils::GetStringId(type) && currentNs == OPCUtils::GetNamespace(type))
    return false;
  // A type the address space does not hold cannot become the node's type definition.
  if (!InSpace(type))
  {
    const std::string error = "The type " + OPCUtils::GetString(type->BrowseName()) +
                              " is not in the address space; the node keeps its type definition.";
    wxLogMessage("%s", toWxString(error));
    wxMessageBox(toWxString(error), _("Error"), wxOK | wxCENTRE);
    return false;
  }
  // The change ends with an update of the node with the names the panel shows: names that update
  // would refuse refuse the change.
  const wxString nameRefusal = pnlNode->NameRefusal();
  if (!nameRefusal.empty())
  {
    wxLogMessage("%s", nameRefusal);
    wxMessageBox(nameRefusal, _("Update Error"), wxOK | wxICON_ERROR | wxCENTRE);
    return false;
  }
  wxMessageDialog question(this, TypeChangeQuestion(dynamic_cast<VariableDesign*>(m_instance) != nullptr),
                           _("Type Definition"), wxYES_NO | wxNO_DEFAULT);
  if (question.ShowModal() != wxID_YES)
    return false;

  // The instance as it becomes is made apart: the type's attributes and copies of its children with
  // their ids chosen. The model takes it only once the address space holds all of it.
  std::unique_ptr<InstanceDesign> staging(m_instance->_clone());
  DeleteChildrenAndReferences(staging.get());
  TakeTypeAttributes(staging.get(), type);
  CopiedIds ids(*m_nodesetMgr, *m_nodeIdCounter);
  CopyTypeMain(type, staging.get(), ids);
  if (HasChildren(*staging))
  {
    wxTreeNodeIdDialog idDialog(this, wxID_ANY);
    idDialog.Init(staging.get(), m_nodesetMgr, OPCUtils::GetNewNodeURIs(m_model, *m_nodesetMgr));
    idDialog.ShowModal();
  }

  // The new children first, then the node takes the type, and only then the old children go: the
  // steps that may be refused come before any change of the model. A step that fails or raises
  // takes back what the steps before it did.
  ICompiler* compiler = m_nodesetMgr->GetCompiler();
  TypeChangeSteps steps;
  std::set<std::pair<std::string, std::string>> oldIdentities;
  CollectIdentities(*m_instance, oldIdentities);
  std::string failure;
  try
  {
    NodeDesign* refused = nullptr;
    // A copy answers to the browse path of the child of the type it copies.
    const auto declared = [&](const NodeDesign& copy) {
      const NodeDesign* declaration = ids.DeclarationOf(&copy);
      return declaration ? BrowseNameNamespace(*m_nodesetMgr, *declaration) : std::string();
    };
    CreateChildrenInAddressSpace(staging.get(), declared, &steps.created, &refused);
    if (refused)
      failure = "The child " + OPCUtils::GetString(refused->BrowseName()) + " of the new type could not be created.";
    steps.nodeTouched = failure.empty();
    if (failure.empty() && !compiler->UpdateNode(staging.get(), m_nodeType))
    {
      failure = "The address space refused the node with its new type definition.";
      const std::string reason = compiler->GetLastError();
      if (!reason.empty())
        failure += "\n" + reason;
    }
    if (failure.empty() && m_instance->Children().present())
    {
      // Deleting drops the model's references to the deleted nodes: they are kept to be put back
      // should a later delete fail.
      OPCUtils::ForEachModelNode(m_model, [&](NodeDesign& node) {
        if (node.References().present() &&
            std::any_of(node.References()->Reference().begin(), node.References()->Reference().end(),
                        [&](const Reference& reference) { return Targets(reference, oldIdentities); }))
          steps.references.emplace_back(&node, node.References().get());
      });
      wxLogMessage("Delete address space children after type def changed");
      const auto remove = [&](NodeDesign& child, const char* log) {
        if (!failure.empty())
          return;
        // A child is kept for the rollback even when its delete fails: nodes below it may be gone.
        // So are the qualified browse names of the child and of all below it.
        if (InSpace(&child))
        {
          steps.deleted.push_back(&child);
          const auto keepName = [&](const NodeDesign& old) {
            const std::string nameNamespace = BrowseNameNamespace(*m_nodesetMgr, old);
            if (!nameNamespace.empty())
              steps.browseNameNamespaces[Identity(old)] = nameNamespace;
          };
          keepName(child);
          ForEachBelow(child, keepName);
        }
        if (!compiler->DeleteNode(&child) && InSpace(&child))
          failure = "The child " + OPCUtils::GetString(child.BrowseName()) + " could not be deleted.";
        wxLogMessage("%s", log);
      };
      for (auto& child : m_instance->Children()->Object())
        remove(child, " - Child Object deleted");
      for (auto& child : m_instance->Children()->Variable())
        remove(child, " - Child Variable deleted");
      for (auto& child : m_instance->Children()->Property())
        remove(child, " - Child Property deleted");
      for (auto& child : m_instance->Children()->Method())
        remove(child, " - Child Method deleted");
    }
  }
  catch (const std::string& error)
  {
    failure = error.empty() ? std::string("Error") : error;
  }
  catch (const std::exception& error)
  {
    failure = error.what();
  }
  if (!failure.empty())
    return FailTypeChange(failure, steps);

  // The address space holds the instance as it became: the model takes it. The node's references
  // were read before the old children went; those to them are gone with them.
  std::set<std::pair<std::string, std::string>> gone;
  for (const NodeDesign* child : steps.deleted)
  {
    gone.insert(Identity(*child));
    CollectIdentities(*child, gone);
  }
  selectedTypeDefinition = type;
  // The type's data type replaces one picked and not yet applied, as the question said.
  selectedDataType = nullptr;
  CopyTypeAttributes(*staging, m_instance);
  pnlNode->ClearChildrenListView();
  pnlNode->ClearReferencesListView();
  DeleteChildrenAndReferences(m_instance);
  if (staging->Children().present())
    m_instance->Children(staging->Children());
  ListOfReferences references;
  if (staging->References().present())
    for (const Reference& reference : staging->References()->Reference())
      if (!Targets(reference, gone))
        references.Reference().push_back(reference);
  m_instance->References(references);
  txtTypeDefinition->SetValue(type->BrowseName().present() ? toWxString(type->BrowseName().get()) : wxString());
  if (dynamic_cast<VariableDesign*>(m_instance))
  {
    txtDataType->SetValue(wxEmptyString);
    cboValueRank->SetValue(wxEmptyString);
    txtArrayDimensions->SetValue(wxEmptyString);
    PopulateVariableOrPropertyInstance();
  }
  // The names the user typed stay in the panel, for the update below to apply them.
  const wxString browseName = pnlNode->txtBrowseName->GetValue();
  const wxString displayName = pnlNode->txtDisplayName->GetValue();
  const wxString extensions = pnlNode->txtExtensionsXML->GetValue();
  pnlNode->PopulateData();
  pnlNode->txtBrowseName->ChangeValue(browseName);
  pnlNode->txtDisplayName->ChangeValue(displayName);
  pnlNode->txtExtensionsXML->ChangeValue(extensions);
  wxLogMessage("New children after type def changed");
  if (m_applyEdits)
    m_applyEdits();
  return true;
}

bool wxPanelInstance::InSpace(NodeDesign* node) const
{
  return m_nodesetMgr->NodeExists(OPCUtils::GetStringId(node), OPCUtils::GetNamespace(node),
                                  OPCUtils::GetNodeIdType(node));
}

bool wxPanelInstance::FailTypeChange(const std::string& error, const TypeChangeSteps& steps)
{
  // The instance keeps its type and its children: what was created of the new ones goes again,
  // the old ones deleted come back, and the node is carried back as the model holds it. The
  // compiler works on copies, so that the model's nodes and references (which the tree shows) stay
  // the objects they are.
  ICompiler* compiler = m_nodesetMgr->GetCompiler();
  const auto guarded = [](const auto& step) {
    try
    {
      step();
    }
    catch (...)
    {}
  };
  for (auto it = steps.created.rbegin(); it != steps.created.rend(); ++it)
    guarded([&] { compiler->DeleteNode(it->first); });
  // Only a delete tried can have dropped model references; they are back before anything is
  // created or updated from the model again.
  if (!steps.deleted.empty())
    for (const auto& kept : steps.references)
      kept.first->References(kept.second);
  // A delete that failed may have removed nodes below the child before the child itself: each node
  // of the subtree the address space lost is created again, with all below it, under its parent,
  // and with the qualified browse name it had.
  const BrowseNameNamespaces had = [&steps](const NodeDesign& node) {
    const auto found = steps.browseNameNamespaces.find(Identity(node));
    return found == steps.browseNameNamespaces.end() ? std::string() : found->second;
  };
  std::function<void(NodeDesign&, NodeDesign&)> restore = [&](NodeDesign& node, NodeDesign& parent) {
    const NodeType nodeKind = dynamic_cast<MethodDesign*>(&node)     ? NodeTypeChildMethod
                              : dynamic_cast<PropertyDesign*>(&node) ? NodeTypeChildProperty
                              : dynamic_cast<VariableDesign*>(&node) ? NodeTypeChildVariable
                                                                     : NodeTypeChildObject;
    const bool leaf = nodeKind == NodeTypeChildProperty || nodeKind == NodeTypeChildMethod;
    if (!InSpace(&node))
    {
      guarded([&] {
        std::unique_ptr<NodeDesign> copy(node._clone());
        PinModellingRule(*copy);
        if (!compiler->CreateNode(copy.get(), nodeKind, OPCUtils::GetStringId(&parent), OPCUtils::GetNamespace(&parent),
                                  OPCUtils::GetNodeIdType(&parent)))
          return;
        TakeBrowseNameNamespace(*copy, had);
        if (!leaf)
          CreateChildrenInAddressSpace(copy.get(), had, nullptr, nullptr);
      });
      return;
    }
    if (leaf || !node.Children().present())
      return;
    for (auto& child : node.Children()->Object())
      restore(child, node);
    for (auto& child : node.Children()->Variable())
      restore(child, node);
    for (auto& child : node.Children()->Property())
      restore(child, node);
    for (auto& child : node.Children()->Method())
      restore(child, node);
  };
  for (NodeDesign* child : steps.deleted)
    restore(*child, *m_instance);
  if (steps.nodeTouched)
  {
    std::unique_ptr<InstanceDesign> held(m_instance->_clone());
    guarded([&] { compiler->UpdateNode(held.get(), m_nodeType); });
  }
  // References put back are new objects: what shows them is built again, before the message box
  // lets the user (or a repaint) reach the tree and the panels.
  if (!steps.deleted.empty() && m_modelRestored)
    m_modelRestored();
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

  // Each copy keeps what makes it the child it copies: its browse name (the namespace follows when
  // it is created) and its modelling rule, which the copy's own references no longer name.
  const auto prepare = [&](NodeDesign& copy, const NodeDesign& from) {
    copy.StringId(ids.For(&from, ns));
    OPCUtils::SetSymName(&copy, OPCUtils::GetName(from.SymbolicName(), OPCUtils::NOT_PRESENT), ns);
    PinModellingRule(copy);
    ids.Declare(into, &copy, &from);
  };
  // A child a more derived type overrides already has its copy, made from that type's declaration:
  // the copy only takes the children below it that this declaration alone has.
  const auto redeclared = [&](NodeDesign& child, bool withChildren) {
    NodeDesign* copy = ids.CopyOverriding(into, child);
    if (copy && withChildren && !dynamic_cast<PropertyDesign*>(copy))
      CopyType(&child, copy, ids);
    return copy != nullptr;
  };
  for (auto& child : source->Children()->Object())
  {
    if (redeclared(child, true))
      continue;
    into.Object().insert(into.Object().begin(), child);
    NodeDesign& copy = into.Object().front();
    prepare(copy, child);
    DeleteChildrenAndReferences(&copy);
    CopyType(&child, &copy, ids);
  }
  for (auto& child : source->Children()->Variable())
  {
    if (redeclared(child, true))
      continue;
    into.Variable().insert(into.Variable().begin(), child);
    NodeDesign& copy = into.Variable().front();
    prepare(copy, child);
    DeleteChildrenAndReferences(&copy);
    CopyType(&child, &copy, ids);
  }
  for (auto& child : source->Children()->Property())
  {
    if (redeclared(child, false))
      continue;
    into.Property().insert(into.Property().begin(), child);
    NodeDesign& copy = into.Property().front();
    prepare(copy, child);
    DeleteChildrenAndReferences(&copy);
  }
  for (auto& child : source->Children()->Method())
  {
    if (redeclared(child, true))
      continue;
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

void wxPanelInstance::TakeBrowseNameNamespace(NodeDesign& node, const BrowseNameNamespaces& browseNameNamespaces)
{
  const std::string nameNamespace = browseNameNamespaces ? browseNameNamespaces(node) : std::string();
  if (!nameNamespace.empty())
    m_nodesetMgr->GetCompiler()->SetBrowseNameNamespace(&node, nameNamespace);
}

void wxPanelInstance::CreateChildrenInAddressSpace(NodeDesign* node, const BrowseNameNamespaces& browseNameNamespaces,
                                                   std::vector<std::pair<NodeDesign*, NodeType>>* created,
                                                   NodeDesign** refused)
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
  // A child the address space refuses stops the creation (when asked for), so that the caller
  // can take back the children created before it.
  const auto create = [&](NodeDesign& child, NodeType childKind, const char* log) {
    if (refused && *refused)
      return false;
    wxLogMessage("%s", log);
    PinModellingRule(child);
    if (!compiler->CreateNode(&child, childKind, id, ns, kind))
    {
      if (refused)
        *refused = &child;
      return false;
    }
    if (created)
      created->push_back({&child, childKind});
    TakeBrowseNameNamespace(child, browseNameNamespaces);
    return true;
  };
  // A child's references were read when it was made: once its own children are made too, it reads
  // them again, so that its model holds the links to them; a refused reading refuses the child.
  const auto createBelow = [&](NodeDesign& child, NodeType childKind) {
    CreateChildrenInAddressSpace(&child, browseNameNamespaces, created, refused);
    if ((refused && *refused) || !HasChildren(child))
      return;
    if (!compiler->UpdateNode(&child, childKind) && refused)
      *refused = &child;
  };
  for (auto& child : node->Children()->Object())
  {
    if (create(child, NodeTypeChildObject, "wxPanelInstance::CreateChildrenInAddressSpace Object CreateNode"))
      createBelow(child, NodeTypeChildObject);
  }
  for (auto& child : node->Children()->Variable())
  {
    if (create(child, NodeTypeChildVariable, "wxPanelInstance::CreateChildrenInAddressSpace Variable CreateNode"))
      createBelow(child, NodeTypeChildVariable);
  }
  for (auto& child : node->Children()->Property())
    create(child, NodeTypeChildProperty, "wxPanelInstance::CreateChildrenInAddressSpace Property CreateNode");
  for (auto& child : node->Children()->Method())
    create(child, NodeTypeChildMethod, "wxPanelInstance::CreateChildrenInAddressSpace Method CreateNode");
}

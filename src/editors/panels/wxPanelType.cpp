// The common type panel: binding, filling with the inherited children and updating.
#include "editors/panels/wxPanelType.h"

#include "editors/panels/wxPanelNode.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/checkbox.h>
#include <wx/log.h>

#include <set>
#include <vector>

namespace {
// An empty name and the NOT_PRESENT marker, which GetName is given as the fallback for an absent
// base type, both end the walk.
bool IsAbsentName(const std::string& text) { return text.empty() || text == OPCUtils::NOT_PRESENT; }

// Collects the children lists of the type's ancestors in the model list, nearest ancestor first
// (the lists themselves, not copies: they stay untouched while the panel fills its rows).
// The walk ends at an ancestor without a base type, at one the list does not hold, or at one met
// before (a base-type cycle).
template <class Sequence>
void CollectAncestors(TypeDesign* type, Sequence& types, const char* stepLine,
                      std::vector<const ListOfChildren*>& collected)
{
  // The base type is matched on both its string id and its namespace. For example, if A has base B
  // and B has base C, all in the list, B's children are collected, then C's, and the walk ends at
  // C's absent base.
  std::string baseId = OPCUtils::GetName(type->BaseType(), OPCUtils::NOT_PRESENT);
  std::string baseNamespace = OPCUtils::GetNamespaceT(type->BaseType());
  std::set<const TypeDesign*> visited{type};
  for (;;)
  {
    wxLogMessage(stepLine, toWxString(baseId));
    if (IsAbsentName(baseId) || IsAbsentName(baseNamespace))
      return;
    TypeDesign* ancestor = nullptr;
    // This is a linear search of the whole list at every step, so the walk costs about the list
    // length times the chain depth.
    for (auto& candidate : types)
    {
      if (OPCUtils::GetStringId(&candidate) == baseId && OPCUtils::GetNamespace(&candidate) == baseNamespace)
      {
        ancestor = &candidate;
        break;
      }
    }
    if (!ancestor)
      return;
    // Because visited starts with the type itself, a type naming itself as its base, or a chain
    // such as A→B→A, stops here instead of looping; children already collected are kept.
    if (!visited.insert(ancestor).second)
    {
      wxLogMessage("wxPanelType::PopulateData base type cycle at baseType:%s", toWxString(baseId));
      return;
    }
    // An ancestor without children is still walked through, but it adds no entry.
    if (ancestor->Children().present())
      collected.push_back(&*ancestor->Children());
    baseId = OPCUtils::GetName(ancestor->BaseType(), OPCUtils::NOT_PRESENT);
    baseNamespace = OPCUtils::GetNamespaceT(ancestor->BaseType());
  }
}
} // namespace

void wxPanelType::Init(std::shared_ptr<INodesetMgr> nodesetMgr, TypeDesign* type, ModelDesign* model,
                       wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable, bool hideFields,
                       bool hideChildren)
{
  wxLogMessage("wxPanelType::Init()");
  m_type = type;
  m_model = model;
  m_treeItemId = treeItemId;
  m_frameMain = frameMain;
  m_nodesetMgr = nodesetMgr;
  chkAbstract->Enable(editable);
  chkNoClassGeneration->Enable(editable);
  pnlNode->Init(std::move(nodesetMgr), type, model, treeItemId, frameMain, editable, hideFields, hideChildren, false);
}

void wxPanelType::PopulateData(NodeType nodeType)
{
  wxLogMessage("wxPanelType::PopulateData");
  // Without a bound type nothing is filled, not even the flags.
  if (!m_type)
    return;
  chkAbstract->SetValue(m_type->IsAbstract());
  chkNoClassGeneration->SetValue(m_type->NoClassGeneration());

  std::vector<const ListOfChildren*> inherited;
  wxLogMessage("Populate ancestors inherited children START.");
  // Only object, variable and plain data types walk their model list. A null model leaves
  // inherited empty, but the node panel is still filled.
  switch (nodeType)
  {
  case NodeTypeObjectType:
    if (m_model)
      CollectAncestors(m_type, m_model->ObjectType(), " - NodeTypeObjectType baseType:%s", inherited);
    break;
  case NodeTypeVariableType:
    if (m_model)
      CollectAncestors(m_type, m_model->VariableType(), " - NodeTypeVariableType baseType:%s", inherited);
    break;
  case NodeTypeDataType:
    if (m_model)
      CollectAncestors(m_type, m_model->DataType(), " - NodeTypeDataType baseType:%s", inherited);
    break;
  case NodeTypeReferenceType:
  case NodeTypeStructDataType:
  case NodeTypeEnumDataType:
    break; // nothing is inherited
  // An unhandled node kind returns before the node panel is filled, so the node panel keeps
  // whatever it showed before.
  default:
    wxLogMessage("Error: wxPanelType::PopulateData() case:%s not handled.",
                 toWxString(OPCUtils::NodeTypeToString(nodeType)));
    return;
  }
  wxLogMessage("Populate ancestors inherited children END");

  pnlNode->PopulateData();
  // inherited holds pointers into the model's lists, so these lists must not change while
  // PopulateChildren runs.
  pnlNode->PopulateChildren(inherited);
  pnlNode->PopulateReferences(nullptr);
}

bool wxPanelType::UpdateData(const char* nodeKind)
{
  wxLogMessage("wxPanelType::UpdateData");
  // The node panel is written first; if it refuses, the flags are not written either.
  if (!m_type || !pnlNode->UpdateData(nodeKind))
    return false;
  m_type->IsAbstract(chkAbstract->GetValue());
  m_type->NoClassGeneration(chkNoClassGeneration->GetValue());
  return true;
}

void wxPanelType::CopyTypeDirectChildrenForDisplay(TypeDesign* ancestor, NodeDesign::Children_optional* collected)
{
  if (!ancestor || !collected || !ancestor->Children().present())
    return;
  // An empty list is made first so that copies can be appended to it.
  if (!collected->present())
    collected->set(ListOfChildren());
  const ListOfChildren& from = *ancestor->Children();
  ListOfChildren& to = **collected;
  // Each child is copied by value, so later changes to the collected list do not reach the
  // ancestor. Only these four kinds are copied.
  for (const ObjectDesign& child : from.Object())
    to.Object().push_back(child);
  for (const PropertyDesign& child : from.Property())
    to.Property().push_back(child);
  for (const MethodDesign& child : from.Method())
    to.Method().push_back(child);
  for (const VariableDesign& child : from.Variable())
    to.Variable().push_back(child);
}

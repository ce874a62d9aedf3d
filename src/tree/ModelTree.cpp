/*
 * Builds a wxTreeCtrl view of an OPC UA model design and keeps it tied to the model for searching
 * and deleting. CreateTree resets the per-build state, then fills one folder per bit of the root
 * mask: type hierarchies come from a subtype index built lazily per kind and walked depth first,
 * while instances, their children and their references are added by the Populate helpers. Every
 * item carries an OPCItemData payload holding its kind, its model element and, for children, the
 * owning node. FindNode and FindChildren search the model, SearchNodeInTree and
 * SearchRootChildrenInTree search the tree, and DeleteNode uses the payload to erase the element
 * from its model list.
 */
#include "tree/ModelTree.h"

#include "tree/INodesetMgr.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/OpcUaIds.h"

#include <wx/log.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

namespace {

// Base types whose subtypes the tree draws apart (folders, structures, enumerations), as model ids.
const std::string kFolderType = std::to_string(uasdk::OpcUaId_FolderType);
const std::string kStructure = std::to_string(uasdk::OpcUaId_Structure);
const std::string kEnumeration = std::to_string(uasdk::OpcUaId_Enumeration);

// Tree label for a node: its browse name, converted to wxString.
wxString Label(const NodeDesign* node) { return toWxString(OPCUtils::GetString(node->BrowseName())); }

// Returns the item's payload viewed as OPCItemData<void>, or null for an invalid item id, so
// callers can probe any item without checking it first.
OPCItemData<void>* PayloadOf(wxTreeCtrl* tree, const wxTreeItemId& item)
{
  return item.IsOk() ? OPCItemData<void>::From(tree->GetItemData(item)) : nullptr;
}

// Removes the one entry of list that lives at address element and reports whether it found one.
// Matching is by identity, not by value: equal elements are told apart, and a pointer into another
// list never matches, so choosing the wrong list leaves the model untouched and returns false.
template <class Sequence>
bool EraseElement(Sequence& list, const void* element)
{
  for (auto it = list.begin(); it != list.end(); ++it)
  {
    if (static_cast<const void*>(&*it) == element)
    {
      list.erase(it);
      return true;
    }
  }
  return false;
}

} // namespace

ModelTree::ModelTree(wxTreeCtrl* treeCtrl) : m_treeCtrl(treeCtrl) {}

ModelTree::~ModelTree() = default;

// ---------------------------------------------------------------------------------------------
// Building

void ModelTree::CreateTree(std::shared_ptr<INodesetMgr> nodesetMgr, ModelDesign* model, bool showChildren,
                           bool showReferences, void* select, int rootMask, bool uaTypesOnly)
{
  wxLogMessage("ModelTree::CreateTree starts");
  // All per-build state is reset before anything is drawn: the subtype index and the shown-type
  // set point into the previous model, and keeping them would reuse stale lists or suppress types
  // as already shown.
  m_nodesetMgr = std::move(nodesetMgr);
  m_model = model;
  m_uaTypesOnly = uaTypesOnly;
  m_lastSelectedItem = wxTreeItemId();
  m_subTypes.clear();
  m_shownTypes.clear();
  m_userNamespaces.clear();

  // No repaint while the items go in: the tree is drawn once, when it is complete.
  wxWindowUpdateLocker frozen(m_treeCtrl);
  // Items are cleared before the model check, so a null model leaves an empty control with no
  // root.
  m_treeCtrl->DeleteAllItems();
  if (!m_model)
    return;

  // The nodeset list is read once per build, not once per item.
  m_userNamespaces = OPCUtils::GetProjectURISet(m_model, VezavuvoDado::GetNodesetURIToFileMap());

  // Every folder below hangs from this label-only root, and its payload carries the root kind.
  const wxTreeItemId root = m_treeCtrl->AddRoot("Hidden Root");
  m_treeCtrl->SetItemData(root, OPCUtils::CreateItemData(NodeTypeRoot, root));

  const std::string ua = OPCUtils::OPCUA_NAMESPACE_URI;
  // Each mask bit adds one top-level folder, in the fixed order DataTypes, ObjectTypes,
  // ReferenceTypes, VariableTypes, Objects; a mask of 0 leaves only the root, apart from the debug
  // folder.
  if (rootMask & RootMaskShowDataType)
  {
    wxLogMessage("ModelTree::CreateTree RootMaskShowDataType");
    const wxTreeItemId folder =
      AppendFolder(root, "DataTypes", NodeTypeDataTypeRoot, nullptr, TreeImageTypeRootFolder, true);
    // Empty base id and namespace: the top level holds the types indexed under ("", ""), those
    // whose base type yields an empty name and namespace, and each call recurses into their
    // subtypes.
    PopulateDataSubTypesTree(folder, "", "", showChildren, true, select);
  }
  if (rootMask & RootMaskShowObjectType)
  {
    wxLogMessage("ModelTree::CreateTree RootMaskShowObjectType");
    const wxTreeItemId folder =
      AppendFolder(root, "ObjectTypes", NodeTypeObjectTypeRoot, nullptr, TreeImageTypeRootFolder, true);
    PopulateObjectSubTypesTree(folder, "", "", true, 0xf, showChildren, showReferences, select);
  }
  if (rootMask & RootMaskShowReferenceType)
  {
    wxLogMessage("ModelTree::CreateTree RootMaskShowReferenceType");
    // The "ReferenceTypes" folder carries the data-type root kind, like "DataTypes".
    const wxTreeItemId folder =
      AppendFolder(root, "ReferenceTypes", NodeTypeDataTypeRoot, nullptr, TreeImageTypeRootFolder, true);
    // Unlike the other hierarchies, reference types start at a fixed "References" item keyed on
    // the standard References id in the UA namespace, so only types reached from References
    // through base-type links appear here.
    const wxTreeItemId references = m_treeCtrl->AppendItem(folder, "References", TreeImageType);
    m_treeCtrl->SetItemTextColour(references, OPCUtils::DARK_GRAY);
    PopulateReferenceSubTypesTree(references, std::to_string(uasdk::OpcUaId_References), ua, true, select);
  }
  if (rootMask & RootMaskShowVariableType)
  {
    wxLogMessage("ModelTree::CreateTree RootMaskShowVariableType");
    const wxTreeItemId folder =
      AppendFolder(root, "VariableTypes", NodeTypeVariableTypeRoot, nullptr, TreeImageTypeRootFolder, true);
    PopulateVariableSubTypesTree(folder, "", "", true, showChildren, showReferences, select);
  }
  if (rootMask & RootMaskShowObject)
  {
    wxLogMessage("ModelTree::CreateTree RootMaskShowObject");
    const wxTreeItemId folder =
      AppendFolder(root, "Objects", NodeTypeObjectRoot, nullptr, TreeImageObjectsFolder, true);
    // Top-level objects get every child kind (mask 0xf) and an image chosen by whether their type
    // derives from FolderType.
    for (ObjectDesign& object : m_model->Object())
      AddTopLevelNode(folder, &object, NodeTypeObject, 0xf, ObjectImage(&object), showChildren, showReferences, select);
  }
  // The "Virtual Variables" folder exists only when OPCUtils::DEBUG_ACCESS is set; it lists the
  // model's top-level variables with mask 0x6.
  if (OPCUtils::DEBUG_ACCESS)
  {
    wxLogMessage("ModelTree::CreateTree Virtual variables (Root variables have no parent)");
    const wxTreeItemId folder =
      AppendFolder(root, "Virtual Variables", NodeTypeVirtualVariablesRoot, nullptr, TreeImageObjectsFolder, true);
    for (VariableDesign& variable : m_model->Variable())
      AddTopLevelNode(folder, &variable, NodeTypeChildVariable, 0x6, TreeImageInstance, showChildren, showReferences,
                      select);
  }
  wxLogMessage("ModelTree::CreateTree ends");
}

// A node counts as user content when its namespace is in the project URI set read in CreateTree; a
// null node gives false.
bool ModelTree::IsUserNode(const NodeDesign* node) const
{
  return node && m_userNamespaces.count(OPCUtils::GetNamespace(node)) != 0;
}

// Only non-user items are recoloured; user items keep the control's default text colour.
void ModelTree::Grey(const wxTreeItemId& item, bool userNode)
{
  if (!userNode)
    m_treeCtrl->SetItemTextColour(item, OPCUtils::DARK_GRAY);
}

// Records type by address and answers true on a second visit within one build. Example: two types
// share id "7" in one namespace and both are reached; the subtypes keyed on ("7", ns) are drawn
// under the first, then skipped with this warning under the second. The set also bounds the
// recursion, since each type object is drawn once.
bool ModelTree::AlreadyShown(const TypeDesign* type)
{
  if (m_shownTypes.insert(type).second)
    return false;
  wxLogMessage("WARNING ModelTree type nodeId:%s ns:%s is met twice (duplicate identifier or base type cycle)",
               OPCUtils::GetStringId(type), OPCUtils::GetNamespace(type));
  return true;
}

// On the first request for a kind, builds a map from (base type name, base namespace) to the types
// of that kind deriving from it, in model order, cached in m_subTypes until the next CreateTree.
// Example: DataType A with base B in namespace U is stored under (name of B, U); when B's item is
// drawn, the lookup with B's string id and namespace returns A.
const ModelTree::TypeIndex& ModelTree::SubTypeIndex(NodeType listKind)
{
  auto found = m_subTypes.find(listKind);
  if (found != m_subTypes.end())
    return found->second;
  // operator[] inserts the empty entry first, so a missing model or a kind that is not a type list
  // still caches an empty index that is not rebuilt.
  TypeIndex& index = m_subTypes[listKind];
  if (!m_model)
    return index;
  auto add = [&index](auto& list) {
    for (auto& type : list)
      index[TypeKey(OPCUtils::GetName(type.BaseType(), ""), OPCUtils::GetNamespaceT(type.BaseType()))].push_back(&type);
  };
  switch (listKind)
  {
  case NodeTypeDataType:
    add(m_model->DataType());
    break;
  case NodeTypeObjectType:
    add(m_model->ObjectType());
    break;
  case NodeTypeVariableType:
    add(m_model->VariableType());
    break;
  case NodeTypeReferenceType:
    add(m_model->ReferenceType());
    break;
  default:
    break;
  }
  return index;
}

// Linear search of the kind's model list for the first type with this string id and namespace;
// null for no model, no match or a kind that is not a type list.
TypeDesign* ModelTree::FindOwnType(NodeType listKind, const std::string& nodeId, const std::string& nodeNamespace)
{
  auto find = [&](auto& list) -> TypeDesign* {
    for (auto& type : list)
    {
      if (OPCUtils::GetStringId(&type) == nodeId && OPCUtils::GetNamespace(&type) == nodeNamespace)
        return &type;
    }
    return nullptr;
  };
  if (!m_model)
    return nullptr;
  switch (listKind)
  {
  case NodeTypeDataType:
    return find(m_model->DataType());
  case NodeTypeObjectType:
    return find(m_model->ObjectType());
  case NodeTypeVariableType:
    return find(m_model->VariableType());
  case NodeTypeReferenceType:
    return find(m_model->ReferenceType());
  default:
    return nullptr;
  }
}

// Appends a labelled item whose payload records kind, element and owner. When select is non-null
// and equals element's address the item becomes the last selected one, so with several matches the
// last appended wins.
template <class T>
wxTreeItemId ModelTree::AppendNodeItem(const wxTreeItemId& parent, const wxString& label, NodeType kind, T* element,
                                       NodeDesign* owner, void* select, int image)
{
  // The image goes with the item: setting it afterwards measures the item again.
  const wxTreeItemId item = m_treeCtrl->AppendItem(parent, label, image);
  m_treeCtrl->SetItemData(item, OPCUtils::CreateItemData<T>(kind, OPCElement<T>(element), item, owner));
  if (select && static_cast<void*>(element) == select)
    m_lastSelectedItem = item;
  return item;
}

// Folders without an owner get a kind-only payload; with an owner, the payload's element is the
// owner itself, recorded with no owner of its own.
wxTreeItemId ModelTree::AppendFolder(const wxTreeItemId& parent, const wxString& label, NodeType kind,
                                     NodeDesign* owner, int image, bool userNode)
{
  const wxTreeItemId item = m_treeCtrl->AppendItem(parent, label, image);
  if (owner)
    m_treeCtrl->SetItemData(item,
                            OPCUtils::CreateItemData<NodeDesign>(kind, OPCElement<NodeDesign>(owner), item, nullptr));
  else
    m_treeCtrl->SetItemData(item, OPCUtils::CreateItemData(kind, item));
  Grey(item, userNode);
  return item;
}

// Folder image when OPCUtils::IsSameBaseTypeAncestor places the object's type under FolderType in
// the UA namespace; otherwise, including when no type is found, the plain instance image.
int ModelTree::ObjectImage(const InstanceDesign* object)
{
  const ObjectTypeDesign* type = OPCUtils::GetObjectTypeDesign(m_model, object);
  if (type && OPCUtils::IsSameBaseTypeAncestor(m_model, type, kFolderType.c_str(),
                                               OPCUtils::OPCUA_NAMESPACE_URI.c_str(), NodeTypeObjectType))
    return TreeImageFolderObject;
  return TreeImageInstance;
}

// kind chooses the cast: NodeTypeObject treats node as ObjectDesign, any other kind as
// VariableDesign, so callers must pass a matching pair.
void ModelTree::AddTopLevelNode(const wxTreeItemId& folder, NodeDesign* node, NodeType kind, short childrenMask,
                                int image, bool showChildren, bool showReferences, void* select)
{
  wxTreeItemId item;
  if (kind == NodeTypeObject)
    item = AppendNodeItem(folder, Label(node), kind, static_cast<ObjectDesign*>(node), nullptr, nullptr, image);
  else
    item = AppendNodeItem(folder, Label(node), kind, static_cast<VariableDesign*>(node), nullptr, nullptr, image);
  // Namespace membership is computed once here and handed down, so every descendant item takes the
  // top node's colour rather than its own.
  const bool user = IsUserNode(node);
  if (showChildren)
    PopulateChildrenTree(item, node, childrenMask, select, user);
  if (showReferences)
    PopulateReferencesTree(item, node, select, user);
  // select is passed as null to AppendNodeItem, so the top-level match is checked here, after the
  // subtrees are built.
  if (select && static_cast<void*>(node) == select)
    m_lastSelectedItem = item;
  Grey(item, user);
}

void ModelTree::PopulateDataSubTypesTree(const wxTreeItemId& parent, const std::string& baseId,
                                         const std::string& baseNs, bool showChildren, bool top, void* select)
{
  // Only the first call may retag parent: when the base id names a data type of the model, the
  // folder's payload is replaced so the item stands for that type. CreateTree passes an empty id,
  // so this applies only to callers naming a base.
  if (top && !baseId.empty())
  {
    if (TypeDesign* own = FindOwnType(NodeTypeDataType, baseId, baseNs))
      m_treeCtrl->SetItemData(
        parent, OPCUtils::CreateItemData<DataTypeDesign>(
                  NodeTypeDataType, OPCElement<DataTypeDesign>(static_cast<DataTypeDesign*>(own)), parent, nullptr));
  }
  const TypeIndex& index = SubTypeIndex(NodeTypeDataType);
  const auto found = index.find(TypeKey(baseId, baseNs));
  if (found == index.end())
    return;
  const std::string ua = OPCUtils::OPCUA_NAMESPACE_URI;
  for (TypeDesign* base : found->second)
  {
    DataTypeDesign* type = static_cast<DataTypeDesign*>(base);
    // The UA-only filter runs before AlreadyShown and before recursion, so a filtered type is not
    // marked shown and its whole subtree is hidden, even subtypes from the UA namespace.
    if (m_uaTypesOnly && OPCUtils::GetNamespace(type) != ua)
      continue;
    if (AlreadyShown(type))
      continue;
    // Structure is tested first; Enumeration is tested only for non-structures, and the image
    // falls back to the plain type image.
    const bool structure =
      OPCUtils::IsSameBaseTypeAncestor(m_model, type, kStructure.c_str(), ua.c_str(), NodeTypeDataType);
    const bool enumeration =
      !structure && OPCUtils::IsSameBaseTypeAncestor(m_model, type, kEnumeration.c_str(), ua.c_str(), NodeTypeDataType);
    const int image = structure ? TreeImageStructure : enumeration ? TreeImageEnumeration : TreeImageType;
    const wxTreeItemId item = AppendNodeItem(parent, Label(type), NodeTypeDataType, type, nullptr, select, image);
    // Enumeration children (mask 0x4) and data-type references appear only with DEBUG_ACCESS; both
    // pass false as userNode, and references get a null select.
    if (enumeration && showChildren && OPCUtils::DEBUG_ACCESS)
      PopulateChildrenTree(item, type, 0x4, select, false);
    Grey(item, IsUserNode(type));
    if (OPCUtils::DEBUG_ACCESS)
      PopulateReferencesTree(item, type, nullptr, false);
    // Depth first: this type's subtypes are added under its item, keyed on its string id and
    // namespace, before the next sibling.
    PopulateDataSubTypesTree(item, OPCUtils::GetStringId(type), OPCUtils::GetNamespace(type), showChildren, false,
                             select);
  }
}

void ModelTree::PopulateObjectSubTypesTree(const wxTreeItemId& parent, const std::string& baseId,
                                           const std::string& baseNs, bool top, short childrenMask, bool showChildren,
                                           bool showReferences, void* select)
{
  // Same retagging as for data types, using the object-type list.
  if (top && !baseId.empty())
  {
    if (TypeDesign* own = FindOwnType(NodeTypeObjectType, baseId, baseNs))
      m_treeCtrl->SetItemData(
        parent,
        OPCUtils::CreateItemData<ObjectTypeDesign>(
          NodeTypeObjectType, OPCElement<ObjectTypeDesign>(static_cast<ObjectTypeDesign*>(own)), parent, nullptr));
  }
  const TypeIndex& index = SubTypeIndex(NodeTypeObjectType);
  const auto found = index.find(TypeKey(baseId, baseNs));
  if (found == index.end())
    return;
  const std::string ua = OPCUtils::OPCUA_NAMESPACE_URI;
  for (TypeDesign* base : found->second)
  {
    ObjectTypeDesign* type = static_cast<ObjectTypeDesign*>(base);
    if (AlreadyShown(type))
      continue;
    // Object types deriving from FolderType in the UA namespace get the folder-object image.
    const int image =
      OPCUtils::IsSameBaseTypeAncestor(m_model, type, kFolderType.c_str(), ua.c_str(), NodeTypeObjectType)
        ? TreeImageFolderObject
        : TreeImageType;
    const wxTreeItemId item = AppendNodeItem(parent, Label(type), NodeTypeObjectType, type, nullptr, select, image);
    const bool user = IsUserNode(type);
    // childrenMask is handed unchanged to every level of subtypes.
    if (showChildren)
      PopulateChildrenTree(item, type, childrenMask, select, user);
    if (showReferences)
      PopulateReferencesTree(item, type, select, user);
    Grey(item, user);
    PopulateObjectSubTypesTree(item, OPCUtils::GetStringId(type), OPCUtils::GetNamespace(type), false, childrenMask,
                               showChildren, showReferences, select);
  }
}

void ModelTree::PopulateVariableSubTypesTree(const wxTreeItemId& parent, const std::string& baseId,
                                             const std::string& baseNs, bool top, bool showChildren,
                                             bool showReferences, void* select)
{
  if (top && !baseId.empty())
  {
    if (TypeDesign* own = FindOwnType(NodeTypeVariableType, baseId, baseNs))
      m_treeCtrl->SetItemData(parent, OPCUtils::CreateItemData<VariableTypeDesign>(
                                        NodeTypeVariableType,
                                        OPCElement<VariableTypeDesign>(static_cast<VariableTypeDesign*>(own)), parent,
                                        nullptr));
  }
  // Variable types are not filtered by m_uaTypesOnly and always take the type image; their
  // children use mask 0x6.
  const TypeIndex& index = SubTypeIndex(NodeTypeVariableType);
  const auto found = index.find(TypeKey(baseId, baseNs));
  if (found == index.end())
    return;
  for (TypeDesign* base : found->second)
  {
    VariableTypeDesign* type = static_cast<VariableTypeDesign*>(base);
    if (AlreadyShown(type))
      continue;
    const wxTreeItemId item =
      AppendNodeItem(parent, Label(type), NodeTypeVariableType, type, nullptr, select, TreeImageType);
    const bool user = IsUserNode(type);
    if (showChildren)
      PopulateChildrenTree(item, type, 0x6, select, user);
    if (showReferences)
      PopulateReferencesTree(item, type, select, user);
    Grey(item, user);
    PopulateVariableSubTypesTree(item, OPCUtils::GetStringId(type), OPCUtils::GetNamespace(type), false, showChildren,
                                 showReferences, select);
  }
}

void ModelTree::PopulateReferenceSubTypesTree(const wxTreeItemId& parent, const std::string& baseId,
                                              const std::string& baseNs, bool top, void* select)
{
  if (top && !baseId.empty())
  {
    // This is how the fixed "References" item gets the type References when the model holds it.
    if (TypeDesign* own = FindOwnType(NodeTypeReferenceType, baseId, baseNs))
      m_treeCtrl->SetItemData(parent, OPCUtils::CreateItemData<ReferenceTypeDesign>(
                                        NodeTypeReferenceType,
                                        OPCElement<ReferenceTypeDesign>(static_cast<ReferenceTypeDesign*>(own)), parent,
                                        nullptr));
  }
  const TypeIndex& index = SubTypeIndex(NodeTypeReferenceType);
  const auto found = index.find(TypeKey(baseId, baseNs));
  if (found == index.end())
    return;
  for (TypeDesign* base : found->second)
  {
    ReferenceTypeDesign* type = static_cast<ReferenceTypeDesign*>(base);
    // Reference types show only their hierarchy: no children or references folders are added.
    if (AlreadyShown(type))
      continue;
    const wxTreeItemId item =
      AppendNodeItem(parent, Label(type), NodeTypeReferenceType, type, nullptr, select, TreeImageType);
    Grey(item, IsUserNode(type));
    PopulateReferenceSubTypesTree(item, OPCUtils::GetStringId(type), OPCUtils::GetNamespace(type), false, select);
  }
}

void ModelTree::PopulateChildrenTree(const wxTreeItemId& parent, NodeDesign* node, short childrenMask, void* select,
                                     bool userNode)
{
  // A null node adds nothing, not even the Children folder.
  if (!node)
    return;
  // The "Children" folder and the kind folders chosen by the mask are added before the list is
  // checked, so a node without children still shows empty folders.
  const wxTreeItemId children =
    AppendFolder(parent, "Children", NodeTypeChildrenRoot, node, TreeImageChildrenFolder, userNode);
  // Folder ids stay invalid for kinds left out of the mask; each loop below runs under the same
  // mask bit, so an invalid id is never used as a parent.
  wxTreeItemId objects, variables, properties, methods;
  if (childrenMask & ChildrenMaskObject)
    objects = AppendFolder(children, "Object", NodeTypeChildrenObjectRoot, node, TreeImageKindFolder, userNode);
  if (childrenMask & ChildrenMaskVariable)
    variables = AppendFolder(children, "Variable", NodeTypeChildrenVariableRoot, node, TreeImageKindFolder, userNode);
  if (childrenMask & ChildrenMaskProperty)
    properties = AppendFolder(children, "Property", NodeTypeChildrenPropertyRoot, node, TreeImageKindFolder, userNode);
  if (childrenMask & ChildrenMaskMethod)
    methods = AppendFolder(children, "Method", NodeTypeChildrenMethodRoot, node, TreeImageKindFolder, userNode);

  if (!node->Children().present())
    return;
  ListOfChildren& list = *node->Children();

  // Each child's payload names node as its owner, which DeleteNode later uses to find the list to
  // erase from.
  if (childrenMask & ChildrenMaskObject)
  {
    for (ObjectDesign& child : list.Object())
    {
      const wxTreeItemId item =
        AppendNodeItem(objects, Label(&child), NodeTypeChildObject, &child, node, nullptr, ObjectImage(&child));
      Grey(item, userNode);
      // Child objects recurse with the caller's mask, so nested objects show the same kinds;
      // references are added for every child whatever showReferences was at the top.
      PopulateChildrenTree(item, &child, childrenMask, select, userNode);
      PopulateReferencesTree(item, &child, select, userNode);
      if (select && static_cast<void*>(&child) == select)
        m_lastSelectedItem = item;
    }
  }
  if (childrenMask & ChildrenMaskVariable)
  {
    for (VariableDesign& child : list.Variable())
    {
      const wxTreeItemId item =
        AppendNodeItem(variables, Label(&child), NodeTypeChildVariable, &child, node, nullptr, TreeImageInstance);
      Grey(item, userNode);
      // Variables recurse with mask 0x6; properties below do not recurse, and methods recurse with
      // 0x4.
      PopulateChildrenTree(item, &child, 0x6, select, userNode);
      PopulateReferencesTree(item, &child, select, userNode);
      if (select && static_cast<void*>(&child) == select)
        m_lastSelectedItem = item;
    }
  }
  if (childrenMask & ChildrenMaskProperty)
  {
    for (PropertyDesign& child : list.Property())
    {
      const wxTreeItemId item =
        AppendNodeItem(properties, Label(&child), NodeTypeChildProperty, &child, node, nullptr, TreeImageInstance);
      Grey(item, userNode);
      PopulateReferencesTree(item, &child, select, userNode);
      if (select && static_cast<void*>(&child) == select)
        m_lastSelectedItem = item;
    }
  }
  if (childrenMask & ChildrenMaskMethod)
  {
    for (MethodDesign& child : list.Method())
    {
      const wxTreeItemId item =
        AppendNodeItem(methods, Label(&child), NodeTypeChildMethod, &child, node, nullptr, TreeImageInstance);
      Grey(item, userNode);
      PopulateChildrenTree(item, &child, 0x4, select, userNode);
      PopulateReferencesTree(item, &child, select, userNode);
      if (select && static_cast<void*>(&child) == select)
        m_lastSelectedItem = item;
    }
  }
}

void ModelTree::PopulateReferencesTree(const wxTreeItemId& parent, NodeDesign* node, void* select, bool userNode)
{
  if (!node)
    return;
  const wxTreeItemId folder =
    AppendFolder(parent, "References", NodeTypeReferencesRoot, node, TreeImageReferencesFolder, userNode);
  // The References folder is added even when the node has no references or no nodeset manager is
  // set; it then stays empty.
  if (!node->References().present() || !m_nodesetMgr)
    return;
  for (Reference& reference : node->References()->Reference())
  {
    const std::string targetId = OPCUtils::GetStringFromQName(reference.TargetId());
    const std::string targetNs = OPCUtils::GetNamespace(reference.TargetId());
    // The model's id kind is converted by numeric value, so the two enumerations must keep the
    // same numbering.
    const NodeIdType kind = static_cast<NodeIdType>(static_cast<int>(reference.TargetIdNodeIdType()));
    // References with an empty target namespace, or a target the nodeset manager cannot find, are
    // skipped without a log; the rest are labelled with the target's browse name from the manager.
    if (targetNs.empty() || !m_nodesetMgr->NodeExists(targetId, targetNs, kind))
      continue;
    const wxString label = toWxString(m_nodesetMgr->GetBrowseName(targetId, targetNs, kind));
    const wxTreeItemId item =
      AppendNodeItem(folder, label, NodeTypeReference, &reference, node, select, TreeImageInstance);
    Grey(item, userNode);
  }
}

// ---------------------------------------------------------------------------------------------
// Search

bool ModelTree::FindNode(std::string nodeId, std::string nodeNamespace, NodeDesign** node)
{
  wxLogMessage("ModelTree::FindNode nodeId:%s nodeNS:%s", nodeId, nodeNamespace);
  // *node is cleared before the checks, so a false result leaves null behind whenever the pointer
  // is given.
  if (node)
    *node = nullptr;
  if (!m_model || !node)
    return false;

  auto matches = [&](const NodeDesign& candidate) {
    return OPCUtils::GetStringId(&candidate) == nodeId && OPCUtils::GetNamespace(&candidate) == nodeNamespace;
  };
  // Each element is checked before its children, so the first match in list order wins.
  auto search = [&](auto& list, bool withChildren) -> bool {
    for (auto& element : list)
    {
      if (matches(element))
      {
        *node = &element;
        return true;
      }
      if (withChildren)
      {
        *node = FindChildren(&element, nodeId, nodeNamespace);
        if (*node)
          return true;
      }
    }
    return false;
  };
  // Lists are searched in this fixed order and the search stops at the first hit; reference types
  // are searched without their children.
  return search(m_model->Object(), true) || search(m_model->ObjectType(), true) || search(m_model->Variable(), true) ||
         search(m_model->VariableType(), true) || search(m_model->DataType(), true) ||
         search(m_model->ReferenceType(), false) || search(m_model->Method(), true);
}

// Depth-first search of node's children: objects, variables, properties, then methods, each
// checked before its own children; properties are not descended into. Returns null for a null node
// or one without children.
NodeDesign* ModelTree::FindChildren(NodeDesign* node, std::string nodeId, std::string nodeNamespace)
{
  // The model document owns its children, so this walk over a finite tree cannot loop.
  if (!node || !node->Children().present())
    return nullptr;
  ListOfChildren& list = *node->Children();
  auto matches = [&](const NodeDesign& candidate) {
    return OPCUtils::GetStringId(&candidate) == nodeId && OPCUtils::GetNamespace(&candidate) == nodeNamespace;
  };
  for (ObjectDesign& child : list.Object())
  {
    if (matches(child))
      return &child;
    if (NodeDesign* found = FindChildren(&child, nodeId, nodeNamespace))
      return found;
  }
  for (VariableDesign& child : list.Variable())
  {
    if (matches(child))
      return &child;
    if (NodeDesign* found = FindChildren(&child, nodeId, nodeNamespace))
      return found;
  }
  for (PropertyDesign& child : list.Property())
  {
    if (matches(child))
      return &child;
  }
  for (MethodDesign& child : list.Method())
  {
    if (matches(child))
      return &child;
    if (NodeDesign* found = FindChildren(&child, nodeId, nodeNamespace))
      return found;
  }
  return nullptr;
}

// Pre-order walk below start, with start itself not tested: the first item whose payload's node is
// node is selected and scrolled into view. Items without a payload are passed over, but their
// subitems are still searched.
bool ModelTree::SearchNodeInTree(const wxTreeItemId& start, NodeDesign* node)
{
  if (!start.IsOk() || !node)
    return false;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_treeCtrl->GetFirstChild(start, cookie); child.IsOk();
       child = m_treeCtrl->GetNextChild(start, cookie))
  {
    const OPCItemData<void>* data = PayloadOf(m_treeCtrl, child);
    if (data && data->GetNode() == node)
    {
      m_treeCtrl->SelectItem(child);
      m_treeCtrl->EnsureVisible(child);
      return true;
    }
    if (m_treeCtrl->ItemHasChildren(child) && SearchNodeInTree(child, node))
      return true;
  }
  return false;
}

// Checks only the direct children of start, comparing the whole label exactly; the first equal
// label is selected and shown, and deeper items are not searched.
bool ModelTree::SearchRootChildrenInTree(const wxTreeItemId& start, std::string label)
{
  if (!start.IsOk() || !m_treeCtrl->ItemHasChildren(start))
    return false;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_treeCtrl->GetFirstChild(start, cookie); child.IsOk();
       child = m_treeCtrl->GetNextChild(start, cookie))
  {
    if (toStdString(m_treeCtrl->GetItemText(child)) == label)
    {
      m_treeCtrl->SelectItem(child);
      m_treeCtrl->EnsureVisible(child);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Deletion

bool ModelTree::DeleteNode(OPCItemData<void>* payload, wxString& message)
{
  // A null payload returns false without logging or touching message.
  if (!payload)
    return false;
  const wxTreeItemId item = payload->ItemId;
  const NodeType kind = payload->NodeType;
  const std::string label = item.IsOk() ? toStdString(m_treeCtrl->GetItemText(item)) : std::string();
  wxLogMessage("ModelTree::DeleteNode Delete Start - Node Text:%s", label);
  wxLogMessage("ModelTree::DeleteNode Delete Node Type:%s", OPCUtils::NodeTypeToString(kind));

  // what names the element kind for the message; kinds outside this switch, such as folders, the
  // root and reference items, return false with message unchanged.
  const char* what = nullptr;
  switch (kind)
  {
  case NodeTypeObjectType:
    what = "ObjectType";
    break;
  case NodeTypeVariableType:
    what = "VariableType";
    break;
  case NodeTypeReferenceType:
    what = "ReferenceType";
    break;
  case NodeTypeDataType:
    what = "DataType";
    break;
  case NodeTypeObject:
  case NodeTypeChildObject:
    what = "Object";
    break;
  case NodeTypeChildVariable:
    what = "Variable";
    break;
  case NodeTypeChildProperty:
    what = "Property";
    break;
  case NodeTypeChildMethod:
    what = "Method";
    break;
  default:
    wxLogMessage("ModelTree::DeleteNode Node type:%s is not handled", OPCUtils::NodeTypeToString(kind));
    wxLogMessage("ModelTree::DeleteNode Delete End - %s", message);
    return false;
  }

  // Only a handled kind's element is read, and only before it is erased.
  NodeDesign* element = payload->GetNode();
  // The message uses the symbolic name, or NOT_PRESENT, rather than the tree label, and is
  // extended before the erase is tried, so it names the element even when erased ends false.
  const std::string name =
    element ? OPCUtils::GetName(element->SymbolicName(), OPCUtils::NOT_PRESENT) : OPCUtils::NOT_PRESENT;
  message += wxString::Format("%s %s deleted. ", what, toWxString(name));

  bool erased = false;
  // Top-level kinds are erased from the model's own lists; child kinds from the Children list of
  // the payload's owner, and with no owner or no children list nothing is erased.
  if (element && m_model)
  {
    NodeDesign* parent = payload->Parent;
    ListOfChildren* children = parent && parent->Children().present() ? &*parent->Children() : nullptr;
    switch (kind)
    {
    case NodeTypeObjectType:
      erased = EraseElement(m_model->ObjectType(), element);
      break;
    case NodeTypeVariableType:
      erased = EraseElement(m_model->VariableType(), element);
      break;
    case NodeTypeReferenceType:
      erased = EraseElement(m_model->ReferenceType(), element);
      break;
    case NodeTypeDataType:
      erased = EraseElement(m_model->DataType(), element);
      break;
    case NodeTypeObject:
      erased = EraseElement(m_model->Object(), element);
      break;
    case NodeTypeChildObject:
      erased = children && EraseElement(children->Object(), element);
      break;
    case NodeTypeChildVariable:
      erased = children && EraseElement(children->Variable(), element);
      break;
    case NodeTypeChildProperty:
      erased = children && EraseElement(children->Property(), element);
      break;
    case NodeTypeChildMethod:
      erased = children && EraseElement(children->Method(), element);
      break;
    default:
      break;
    }
  }

  // Only model elements are erased here; tree items, this one included, are left in the control.
  if (erased)
  {
    wxLogMessage("ModelTree::DeleteNode deleted prevSymName:%s", label);
    const bool isType = kind == NodeTypeObjectType || kind == NodeTypeVariableType || kind == NodeTypeReferenceType ||
                        kind == NodeTypeDataType;
    // Example: deleting object type A with subtype B removes A from the ObjectType list; walking
    // A's item then meets "Children" and "References" (default case, false) and B (erased, then
    // its own items walked), and message grows to "ObjectType A deleted. ObjectType B deleted. ".
    // Instances do not take this walk.
    if (isType && item.IsOk())
    {
      // The type's item holds its "Children" and "References" folders (not handled, nothing
      // removed) and its direct subtypes, which go with their own subtypes.
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = m_treeCtrl->GetFirstChild(item, cookie); child.IsOk();
           child = m_treeCtrl->GetNextChild(item, cookie))
      {
        OPCItemData<void>* childData = PayloadOf(m_treeCtrl, child);
        // The walk stops at the first child without a payload, so later siblings are not visited.
        if (!childData)
          break;
        wxLogMessage("ModelTree::DeleteNode ModelTree::DeleteNode - Delete Child Start");
        DeleteNode(childData, message);
        wxLogMessage("ModelTree::DeleteNode ModelTree::DeleteNode - Delete Child End");
      }
    }
  }
  wxLogMessage("ModelTree::DeleteNode Delete End - %s", message);
  // True only when this element itself was erased; the results of the recursive calls do not
  // change it.
  return erased;
}

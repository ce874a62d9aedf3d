// Fills a tree control from the model document: a hidden root, the root folders a mask chooses, the
// four type hierarchies nested by base type, the top-level objects, and below every node its
// children and its explicit references. Also finds model nodes and tree items and removes the
// element behind a tree item from the model document.
#pragma once

#include "tree/OPCItemData.h"

#include "model/opc.hxx"

#include <wx/string.h>
#include <wx/treebase.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class INodesetMgr;
class wxTreeCtrl;

// Root folders of CreateTree, in the order they appear.
enum RootMask : int
{
  RootMaskShowDataType = 0x01,
  RootMaskShowObjectType = 0x04,
  RootMaskShowReferenceType = 0x08,
  RootMaskShowVariableType = 0x10,
  RootMaskShowObject = 0x40,
};

// Children folders of a node (children mask).
enum ChildrenMask : short
{
  ChildrenMaskObject = 0x1,
  ChildrenMaskVariable = 0x2,
  ChildrenMaskProperty = 0x4,
  ChildrenMaskMethod = 0x8,
};

// Indexes of OPCUtils::GetCommonImageList.
enum TreeImage : int
{
  TreeImageTypeRootFolder = 0,
  TreeImageObjectsFolder = 1,
  TreeImageFolderObject = 2,
  TreeImageKindFolder = 3,
  TreeImageReferencesFolder = 4,
  TreeImageInstance = 5,
  TreeImageChildrenFolder = 6,
  TreeImageType = 7,
  TreeImageStructure = 8,
  TreeImageEnumeration = 9,
};

class ModelTree
{
public:
  explicit ModelTree(wxTreeCtrl* treeCtrl);
  ~ModelTree();
  ModelTree(const ModelTree&) = delete;
  ModelTree& operator=(const ModelTree&) = delete;

  // Clears the control and builds the tree of the model. select is the model element (node or
  // reference) whose item is remembered (GetLastSelectedItem); compared by address.
  void CreateTree(std::shared_ptr<INodesetMgr> nodesetMgr, ModelDesign* model, bool showChildren, bool showReferences,
                  void* select, int rootMask, bool uaTypesOnly);

  // The type hierarchy walks: the direct subtypes of (baseId, baseNs) below parent, and theirs.
  void PopulateDataSubTypesTree(const wxTreeItemId& parent, const std::string& baseId, const std::string& baseNs,
                                bool showChildren, bool top, void* select);
  void PopulateObjectSubTypesTree(const wxTreeItemId& parent, const std::string& baseId, const std::string& baseNs,
                                  bool top, short childrenMask, bool showChildren, bool showReferences, void* select);
  void PopulateVariableSubTypesTree(const wxTreeItemId& parent, const std::string& baseId, const std::string& baseNs,
                                    bool top, bool showChildren, bool showReferences, void* select);
  void PopulateReferenceSubTypesTree(const wxTreeItemId& parent, const std::string& baseId, const std::string& baseNs,
                                     bool top, void* select);
  // The "Children" and "References" folders of a node, drawn with the given ownership.
  void PopulateChildrenTree(const wxTreeItemId& parent, NodeDesign* node, short childrenMask, void* select,
                            bool userNode);
  void PopulateReferencesTree(const wxTreeItemId& parent, NodeDesign* node, void* select, bool userNode);

  // The model node with that identifier text and namespace URI (objects and their children first,
  // then object types, variables, variable types, data types, reference types, methods).
  bool FindNode(std::string nodeId, std::string nodeNamespace, NodeDesign** node);
  NodeDesign* FindChildren(NodeDesign* node, std::string nodeId, std::string nodeNamespace);
  // Selects (and scrolls to) the first item below start whose payload shows the node.
  bool SearchNodeInTree(const wxTreeItemId& start, NodeDesign* node);
  // Selects the first direct child of start with exactly that label.
  bool SearchRootChildrenInTree(const wxTreeItemId& start, std::string label);
  wxTreeItemId GetLastSelectedItem() const { return m_lastSelectedItem; }

  // Removes the payload's element from the model document (a type with its subtypes) and appends
  // what it removed to the message. The tree stays as it is until the caller rebuilds it.
  bool DeleteNode(OPCItemData<void>* payload, wxString& message);

private:
  using TypeKey = std::pair<std::string, std::string>;
  using TypeIndex = std::map<TypeKey, std::vector<TypeDesign*>>;

  const TypeIndex& SubTypeIndex(NodeType listKind);
  TypeDesign* FindOwnType(NodeType listKind, const std::string& nodeId, const std::string& nodeNamespace);
  // A new item below parent with its payload; the element's item if it is the node to select.
  template <class T>
  wxTreeItemId AppendNodeItem(const wxTreeItemId& parent, const wxString& label, NodeType kind, T* element,
                              NodeDesign* owner, void* select, int image);
  wxTreeItemId AppendFolder(const wxTreeItemId& parent, const wxString& label, NodeType kind, NodeDesign* owner,
                            int image, bool userNode);
  void AddTopLevelNode(const wxTreeItemId& folder, NodeDesign* node, NodeType kind, short childrenMask, int image,
                       bool showChildren, bool showReferences, void* select);
  int ObjectImage(const InstanceDesign* object);
  bool IsUserNode(const NodeDesign* node) const;
  void Grey(const wxTreeItemId& item, bool userNode);
  // The type was shown already (a duplicate identifier would otherwise nest it below itself).
  bool AlreadyShown(const TypeDesign* type);

  ModelDesign* m_model = nullptr;
  wxTreeCtrl* m_treeCtrl = nullptr;
  wxTreeItemId m_lastSelectedItem;
  bool m_uaTypesOnly = false;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;

  // Per build: the user's namespaces (from the nodeset list, read once), the subtypes of every base,
  // and the types already shown.
  std::set<std::string> m_userNamespaces;
  std::map<NodeType, TypeIndex> m_subTypes;
  std::set<const TypeDesign*> m_shownTypes;
};

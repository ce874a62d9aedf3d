// Rebuilds the model document from the address space of the nodeset manager: every object type,
// variable type, reference type and data type of every namespace, the top-level objects, variables
// and methods, and below them, recursively, the children reached through hierarchical references.
// Reads the address space only; never changes it.
#pragma once

#include "nodeset/IDecompiler.h"

#include "uasdk/Argument_t.h"
#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IVariableNode_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"

#include "compiler/ProjectImports.h"
#include "tree/VezavuvoDado.h"

#include "model/opc.hxx"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DecompilerVerozeva : public IDecompiler
{
public:
  // Holds the three references (not copies): after every open the decompiler sees the manager's
  // new address space and model without being rebuilt.
  DecompilerVerozeva(std::unique_ptr<ModelDesign>& modelHolder,
                     uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                     std::map<std::string, int>& namespaceMap);
  ~DecompilerVerozeva() override;

  // True when the walk ran over an address space; false without an address space or a model.
  // The nodes of the namespaces of imports the user turned down stay out of the model.
  bool Convert() override;
  // The project's imports as the user settled them (held by the nodeset manager); none without.
  void UseProjectImports(const ProjectImports* imports) { m_imports = imports; }

  using NodePtr = uasdk::IntrusivePtr_t<const uasdk::INode_t>;
  // The references of one node in the node's order, read once for every question the walk asks
  // about that node; empty when they cannot be read.
  using ReferenceList = ReferenceCopier::ReferenceList;
  static ReferenceList ReadReferences(const NodePtr& node);

  // ---- The walk ----
  // True when no HasComponent reference leads to the node.
  bool IsTopLevel(const NodePtr& node);
  // Adds the targets of the node's forward hierarchical references below parent.
  void AddChildren(const NodePtr& node, NodeDesign* parent);
  void AddChildren(const NodePtr& node, const ReferenceList& references, NodeDesign* parent);

  // ---- Types ----
  void AddObjectType(const NodePtr& node);
  void AddVariableType(const NodePtr& node);
  void AddReferenceType(const NodePtr& node);
  void AddDataType(const NodePtr& node);
  void SetBaseType(const NodePtr& node, TypeDesign* type);

  // ---- Instances (parent null for a top-level node) ----
  void AddObject(const NodePtr& node, NodeDesign* parent);
  void AddVariable(const NodePtr& node, NodeDesign* parent);
  void AddProperty(const NodePtr& node, NodeDesign* parent);
  void AddMethod(const NodePtr& node, NodeDesign* parent);
  void AddMethodFields(const NodePtr& node, MethodDesign& method);
  void SetMethodArguments(ListOfArguments& arguments,
                          const uasdk::IntrusivePtr_t<const uasdk::IVariableNode_t>& argumentProperty);
  void AddParameter(ListOfArguments& arguments, const uasdk::IntrusivePtr_t<const uasdk::Argument_t>& argument);
  void SetTypeDefinition(const NodePtr& node, InstanceDesign* instance);
  void SetTypeDefinition(const ReferenceList& references, InstanceDesign* instance);

  // ---- Attributes ----
  // "0"/"1" for write-mask bits 21 down to 0.
  static void SetWriteMask(const NodePtr& node, NodeDesign* element);
  // Access level as six characters (TimestampWrite, StatusWrite, HistoryWrite, HistoryRead,
  // CurrentWrite, CurrentRead), historizing and the minimum sampling interval in whole ms.
  static void SetVarPropInstanceOtherAttrbutes(VariableDesign* variable, const uasdk::IVariableNode_t& node);
  // Data type, value rank, array dimensions and default value of a variable, property or
  // variable type.
  template <class Element, class NodeHandle>
  void SetModelVarPropAttributes(Element& element, NodeHandle node);

private:
  // The part every node-adding operation shares: identifier, kind, symbolic name, display name,
  // description and write mask. The browse name is set by the caller.
  void SetCommon(const NodePtr& node, NodeDesign& element, const std::string& namespaceUri,
                 const std::string& validName);
  void AddReferences(const NodePtr& node, NodeDesign* element);
  void AddReferences(const NodePtr& node, const ReferenceList& references, NodeDesign* element);
  std::string NamespaceOf(const uasdk::NodeId_t& nodeId);
  std::string NamespaceOf(const NodePtr& node);
  // Whether references of that type are hierarchical, and whether they are HasProperty or one of
  // its subtypes, judged on the model's reference types; remembered per type for one conversion.
  std::pair<bool, bool> ClassifyReferenceType(const uasdk::NodeId_t& typeId);
  void ResetWalkState();
  // Whether the node lies in the namespace of an import the user turned down.
  bool LeftOut(const NodePtr& node) const;

  // How the model names a node it refers to (type definition, data type): namespace URI and
  // identifier, and the kind of identifier. An empty identifier names nothing.
  struct NodeName
  {
    xml_schema::qname name;
    bool empty;
    int kind;
  };
  // The name of the node with that id; null when the address space does not hold it. Remembered
  // per id for one conversion.
  const NodeName* FindName(const uasdk::NodeId_t& nodeId);

  uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& m_addressSpace;
  // Shared with the manager for its lifetime; the walk reads the namespace array itself.
  [[maybe_unused]] std::map<std::string, int>& m_namespaceMap;

  // Working state of one Convert, emptied before and after it: the nodes on the current path of
  // the child walk (a node is never added below itself, so cyclic references end the walk), the
  // verdicts on reference types, the namespace array read once and the reference copier.
  std::unordered_set<uasdk::NodeId_t, uasdk::NodeIdHash_t> m_walkPath;
  std::map<std::pair<std::string, std::string>, std::pair<bool, bool>> m_referenceTypeKinds;
  std::unordered_map<uasdk::NodeId_t, std::pair<bool, bool>, uasdk::NodeIdHash_t> m_referenceTypeKindsById;
  std::unordered_map<uasdk::NodeId_t, NodeName, uasdk::NodeIdHash_t> m_nodeNames;
  // The answer of FindName outside a conversion, when nothing is remembered.
  std::unique_ptr<NodeName> m_lastName;
  std::vector<std::string> m_namespaceUris;
  // By namespace index: whether the namespace is one of a turned-down import.
  std::vector<bool> m_leftOut;
  // Copies the nodes' references with the namespace table and reference type names made once.
  std::unique_ptr<ReferenceCopier> m_references;
  bool m_converting = false;
  const ProjectImports* m_imports = nullptr;
};

// The compiler over the SDK address space that the nodeset manager holds. It owns nothing: the
// model document, the address-space handle and the namespace map are the manager's, reached through
// references so that every operation sees the current ones.
#pragma once

#include "compiler/ICompiler.h"
#include "compiler/ProjectImports.h"

#include "tree/NodeIdType.h"

#include "uasdk/ArrayUA_t.h"
#include "uasdk/Argument_t.h"
#include "uasdk/IAddressSpace_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Method_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

class ExtensionXmlWriter;

class CompilerVerozeva : public ICompiler
{
public:
  CompilerVerozeva(std::unique_ptr<ModelDesign>& modelHolder,
                   uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                   std::map<std::string, int>& namespaceMap);
  ~CompilerVerozeva() override = default;

  // ---- ICompiler ----
  bool CreateNode(NodeDesign* node, NodeType nodeType, const std::string& parentNodeId,
                  const std::string& parentNamespaceUri, NodeIdType parentNodeIdType) override;
  bool UpdateNode(NodeDesign* node, NodeType nodeType) override;
  bool SetBrowseNameNamespace(NodeDesign* node, const std::string& namespaceUri) override;
  std::string CheckDefaultValue(const std::string& text, const std::string& dataTypeId,
                                const std::string& dataTypeNamespace, NodeIdType dataTypeKind,
                                const std::string& valueRank) override;
  bool SaveToFile(const char* filePath, bool includeNamespace0) override;
  bool SaveToExternaFileAllNodes(const char* filePath) override;
  bool DeleteNode(NodeDesign* node) override;
  bool CreateExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                               bool createReverse) override;
  bool DeleteExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                               NodeDesign** targetNode) override;
  bool UpdateReference(NodeDesign* node, Reference* oldReference, Reference* newReference,
                       ModelTree* modelTree) override;
  bool UpdateXMLExtensions(const char* filePath, ModelTree* modelTree) override;

  // ---- References between nodes given by identity ----
  // One reference of the standard type ns=0;i=<referenceType> from the second node to the first.
  // An empty second identifier makes nothing and answers true (the first node must exist).
  bool CreateReference(int referenceType, const std::string& firstNodeId, int firstNamespaceIndex,
                       NodeIdType firstNodeIdType, const std::string& secondNodeId, int secondNamespaceIndex,
                       NodeIdType secondNodeIdType);

  // ---- Variable and variable-type attributes ----
  // Set the DataType attribute to the model's data type; false (attribute unchanged) when the
  // element or node is of the wrong kind or the data type does not resolve to a DataType node.
  bool SetDataTypeInstance(NodeDesign* node, uasdk::IntrusivePtr_t<uasdk::INode_t> addressSpaceNode);
  bool SetDataTypeVarType(NodeDesign* node, uasdk::IntrusivePtr_t<uasdk::INode_t> addressSpaceNode);
  // ValueRank, ArrayDimensions and Value. False when the default value text is not a value of the
  // node's data type; the Value is then left as it was.
  template <class ModelElement, class SdkNode>
  bool SetVariableAttributes(ModelElement element, SdkNode node);
  // The data type's browse name for a message, its node id when the address space lacks it.
  std::string DataTypeName(const uasdk::NodeId_t& dataType) const;
  // AccessLevel, Historizing and MinimumSamplingInterval of a variable or property.
  void SetVarPropInstanceOtherAttrbutes(VariableDesign* variable, uasdk::IVariableNode_t& node);

  // ---- Method arguments ----
  // Gives the method its InputArguments and OutputArguments properties. False, with both properties
  // as they were, when a parameter's data type cannot be found or a property cannot be written.
  bool CreateMethodFields(MethodDesign* method, uasdk::IntrusivePtr_t<uasdk::Method_t>& methodHandle);
  // One Argument at arguments[index]; false (nothing added, message logged) when the parameter's
  // data type cannot be found. Raises a text when the SDK cannot make the argument.
  bool CreateMethodArgument(uasdk::Method_t& methodHandle, uasdk::ArrayUA_t<uasdk::Argument_t>& arguments,
                            Parameter* parameter, int& index);

  // ---- Variable creation and node naming ----
  // A variable or property with its names, attributes, HasComponent from the parent (not for a
  // property) and type definition. Raises a text when the address space refuses the node; false,
  // with nothing left behind, when its data type, default value or parent link fails.
  bool CreateVariable(NodeDesign* node, int nodeNSIndex, std::string parentNodeId, int parentNodeNSIndex,
                      NodeIdType parentNodeIdType);
  void SetBrowseName(uasdk::IntrusivePtr_t<uasdk::INode_t> node, const char* name, int namespaceIndex);
  void SetDisplayName(uasdk::IntrusivePtr_t<uasdk::INode_t> node, const char* text);
  void SetDescription(uasdk::IntrusivePtr_t<uasdk::INode_t> node, const char* text);
  template <class TypeNodePtr>
  void SetAbstractAttribute(NodeDesign* node, TypeNodePtr typeNode);
  void CreateHasTypeDefinitionForInstanceNode(NodeDesign* node, uasdk::IntrusivePtr_t<uasdk::INode_t> addressSpaceNode);
  void CreateHasModellingRuleForInstanceNode(NodeDesign* node, uasdk::IntrusivePtr_t<uasdk::INode_t> addressSpaceNode);
  // The argument properties of a method that has a modelling rule are Mandatory: they exist wherever
  // the method does, as in the standard nodesets. A property without a rule of its own gets it,
  // unless it is one of those the method held before (they keep what they have).
  void CreateHasModellingRuleForArguments(const uasdk::Method_t& method,
                                          const std::vector<uasdk::IntrusivePtr_t<uasdk::IVariableNode_t>>& heldBefore);

  // ---- Data type definitions, enumeration property and structure encodings ----
  // Each answers true when there is nothing to do for the data type (not a structure or
  // enumeration, no fields) and false when its step failed; then nothing of the step is attached.
  // The structure definition is attached only when every field's data type resolves.
  bool CreateDataTypeFields(NodeDesign* node, uasdk::IntrusivePtr_t<uasdk::INode_t> addressSpaceNode);
  bool CreateForEnumHasProperty(NodeDesign* node, uasdk::IntrusivePtr_t<uasdk::INode_t> addressSpaceNode,
                                int nodeNSIndex, NodeIdType nodeIdType);
  bool CreateForStructEncodings(NodeDesign* node, uasdk::IntrusivePtr_t<uasdk::INode_t> addressSpaceNode,
                                int nodeNSIndex, NodeIdType nodeIdType);

  // ---- Deletion ----
  // Removes one address-space node with its argument properties, never outside the project's
  // namespaces; references others hold to it go with it. Nodes it references stay (what else goes
  // with a node is what its model element holds: DeleteNode(NodeDesign*)). The answer is the
  // removal of the node itself.
  bool DeleteNode(uasdk::IntrusivePtr_t<uasdk::INode_t>& node);

  // ---- Save ----
  // Sets the standard namespace declarations on the root element of a nodeset file (replaced
  // atomically); false when the file is missing, unreadable or cannot be written.
  bool UpdateXMLConformSpec(const char* filePath);

  // Test seam: called between the steps of a save with the step's name ("extensions", "export",
  // "write"); a raised error there fails the save like a real failure of that step.
  std::function<void(const char* step)> saveStepHook;

  // What a save writes of the project's imports: the holder's, read at each save; none (every
  // namespace held is the project's, no model added to its requirements) until given. The nodes
  // the compiler makes are noted there.
  void UseProjectImports(ProjectImports* imports) { m_imports = imports; }

private:
  // ---- Node creation steps ----
  // What CreateNode knows of the node being made; defined where the steps are.
  struct NewNode;
  using NodeFactory =
    std::function<uasdk::IntrusivePtr_t<uasdk::INode_t>(const uasdk::NodeId_t& nodeId, uasdk::Status_t& status)>;
  // One step per node kind. Each makes the node with its names, its kind's work, its parent link
  // and the model's copy of its references; a step that fails after the node exists removes it again.
  bool CreateObjectTypeNode(NewNode& newNode);
  bool CreateVariableTypeNode(NewNode& newNode);
  bool CreateDataTypeNode(NewNode& newNode);
  bool CreateReferenceTypeNode(NewNode& newNode);
  bool CreateMethodNode(NewNode& newNode);
  bool CreateObjectNode(NewNode& newNode);
  bool CreateChildVariableNode(NewNode& newNode);
  bool CreatePropertyNode(NewNode& newNode);
  // The steps they share. BeginNewNode forms the node's id (a bad status when it cannot); false when
  // there is no address space.
  bool BeginNewNode(NewNode& newNode);
  // The node made by the kind's factory, with browse name, display name and description. Raises a
  // text when the id could not be formed or the address space refuses the node.
  uasdk::IntrusivePtr_t<uasdk::INode_t> MakeNamedNode(NewNode& newNode, const char* createMessage,
                                                      const NodeFactory& make);
  // Removes the node a later step failed for, with a log line saying why; always false.
  bool AbandonNewNode(const NewNode& newNode, const std::string& why);
  // The reference of that type from the parent; false, with the node removed, when it cannot be made.
  bool LinkNewNodeToParent(const NewNode& newNode, uint32_t referenceType);
  // Copies the node's references of both directions to the front of the model node's References.
  void CopyReferencesToModel(const uasdk::IntrusivePtr_t<uasdk::INode_t>& node, NodeDesign* modelNode);

  // Gives the dictionary description variables of a structure's encodings the structure's names
  // again, after a rename.
  void RenameStructDescriptions(NodeDesign* node, const uasdk::IntrusivePtr_t<uasdk::INode_t>& dataType);
  // Namespace indexes of the project's own namespaces (never 0 nor a namespace the nodeset list names).
  std::set<uint16_t> UserNamespaceIndexes() const;
  // Removes the address-space nodes of the model node's subtree as the model holds it: its children
  // in the model document, and for a type its model subtypes, each with what belongs to it; then
  // the node itself. The answer is the removal of the node itself.
  bool DeleteModelSubtree(NodeDesign* node, const std::set<uint16_t>& userNamespaces, std::set<std::string>& visited,
                          std::set<const NodeDesign*>& modelVisited);
  // What a data type has without model elements of its own: an enumeration's value property, a
  // structure's encodings with their dictionary descriptions.
  void DeleteDataTypeParts(const uasdk::IntrusivePtr_t<uasdk::INode_t>& target,
                           const std::set<uint16_t>& userNamespaces, std::set<std::string>& visited);
  // Removes from every model node's References the references to those nodes (node ids as the
  // deletion records them) that the address space no longer holds.
  void DropModelReferencesTo(const std::set<std::string>& candidates);
  // One node with its argument properties (no walk into the nodes it references).
  bool DeleteOneNode(uasdk::IntrusivePtr_t<uasdk::INode_t> node, const std::set<uint16_t>& userNamespaces,
                     std::set<std::string>& visited);
  // The model node of that identity: through the tree when it knows it, else from the model itself.
  NodeDesign* FindModelNode(ModelTree* modelTree, const std::string& nodeId, const std::string& namespaceUri);
  // The mirror just made on the target, added to the front of the target's model References; the
  // rest of that list stays as it is.
  void AddMirrorToModel(NodeDesign* targetModel, const uasdk::IntrusivePtr_t<uasdk::INode_t>& target,
                        const uasdk::IntrusivePtr_t<uasdk::IReference_t>& mirror);
  // Removes the first model reference of the target of that type, other end and direction.
  void DropMirrorFromModel(NodeDesign* targetModel, const uasdk::NodeId_t& type, const uasdk::NodeId_t& source,
                           bool isInverse);

  uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& m_addressSpace;
  std::map<std::string, int>& namespaceMap;

  // The file the last save wrote with every extension text, as it was then: the extension pass
  // that follows finds it holding them already and need not rewrite it.
  struct SavedFile
  {
    std::string path;
    dev_t device;
    ino_t inode;
    off_t size;
    time_t modifiedSeconds;
    long modifiedNanoseconds;
    ModelDesign* model;
    std::vector<std::string> texts;
  };
  std::optional<SavedFile> m_lastSave;
  ProjectImports* m_imports = nullptr;
  // Raises the save's error for the first node the user made that the file would leave out: one in a
  // namespace (index into uris) that is not among those written.
  void RefuseUnwrittenUserNodes(const std::set<int>& writtenIndexes, const std::vector<std::string>& uris) const;
  // True when the file is that of the last save, unchanged, and the model holds the same texts.
  bool HoldsSavedExtensions(const std::string& path, const ExtensionXmlWriter& extensions) const;
};

// The generated C++ server built and run: the project of a hand-made model and of a real companion
// nodeset, opened as the user's project, is compiled with warnings as errors, linked against our own
// address space through the server of the stubs and run once; the address space it leaves is read
// back and checked: every object type of the project has an instance, every object made has its
// ObjectType as type definition, every node made lies in the project's own namespace (by URI,
// whatever order the project file lists its namespaces in), every child carries the qualified browse
// name of its instance declaration, and every instance is complete.
#include "codegen/GeneratedProject.h"
#include "codegen/GeneratedServer.h"
#include "codegen/RecordedServer.h"
#include "codegen/generators/CodeGenVerozeva.h"
#include "codegen/generators/ModelWalk.h"

#include "nodesetio/IXmlNodesetIO_t.h"
#include "nodesetio/StdFile_t.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/IntrusiveList_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/QualifiedName_t.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace uasdk;

namespace {

using generated::RUN_MODEL_OTHER_URI;
using generated::RUN_MODEL_URI;

// An address space read from a nodeset file, with the questions the checks ask of it.
class Space
{
public:
  bool Read(const std::string& path, std::string& error)
  {
    Status_t result;
    space = IServerCore_t::CreateAddressSpace(result);
    IntrusivePtr_t<IXmlNodesetIO_t> io = IServerCore_t::CreateXmlNodesetIO(false, result);
    StdFile_t file;
    file.Initialise(false, path);
    if (io->Import(file, *space).IsBad())
    {
      error = io->LastError();
      return false;
    }
    return true;
  }

  std::string Uri(const NodeId_t& id) const
  {
    const std::vector<std::string> uris = space->NamespaceUris();
    return id.NamespaceIndex() < uris.size() ? uris[id.NamespaceIndex()] : "?";
  }
  // A node id that means the same in every address space: the namespace URI and the identifier.
  std::string Key(const NodeId_t& id) const { return Uri(id) + "|" + id.ToString(false); }
  std::string Key(const IntrusivePtr_t<const NodeId_t>& id) const { return id.is_set() ? Key(*id) : "<none>"; }
  // A browse name likewise: the namespace URI and the name.
  std::string BrowseName(const INode_t& node) const
  {
    const IntrusivePtr_t<const QualifiedName_t> name = node.BrowseName();
    if (!name.is_set())
      return "<none>";
    const std::vector<std::string> uris = space->NamespaceUris();
    return (name->NamespaceIndex() < uris.size() ? uris[name->NamespaceIndex()] : "?") + "|" +
           name->Name().ToStdString();
  }

  std::string TypeDefinition(const INode_t& node) const
  {
    Status_t result;
    return Key(AddressSpaceUtilities_t::GetTypeDefinition(node, result));
  }
  IntrusivePtr_t<INode_t> Find(const IntrusivePtr_t<const NodeId_t>& id) const
  {
    Status_t result;
    return id.is_set() ? space->FindNode(*id, result) : IntrusivePtr_t<INode_t>();
  }
  // True for the references that hold a child as a client browses it: Aggregates (HasComponent,
  // HasProperty, HasAddIn...) and Organizes, with their subtypes.
  bool IsChildReference(IntrusivePtr_t<INode_t> type) const
  {
    for (int depth = 0; type.is_set() && depth < 16; ++depth)
    {
      if (*type->NodeId() == NodeIdNumeric_t(0, OpcUaId_Aggregates) ||
          *type->NodeId() == NodeIdNumeric_t(0, OpcUaId_Organizes))
        return true;
      Status_t result;
      type = AddressSpaceUtilities_t::GetTarget(*type, *space, OpcUaId_HasSubtype, false, result);
    }
    return false;
  }
  // The node's forward references, each with the node of its type (unset when the space lacks it).
  std::vector<std::pair<IntrusivePtr_t<INode_t>, IntrusivePtr_t<const IReference_t>>> Forward(const INode_t& node) const
  {
    std::vector<std::pair<IntrusivePtr_t<INode_t>, IntrusivePtr_t<const IReference_t>>> forward;
    Status_t result;
    IntrusivePtr_t<IReferenceConstIterator_t> references = node.ReferencesGetConstIterator(result);
    while (references.is_set())
    {
      const IntrusivePtr_t<const IReference_t> reference = references->Next();
      if (!reference.is_set())
        break;
      if (!reference->IsInverse())
        forward.emplace_back(Find(reference->TypeId()), reference);
    }
    return forward;
  }
  // The node's children (the targets of its forward child references) by browse name text.
  std::map<std::string, IntrusivePtr_t<INode_t>> Children(const INode_t& node) const
  {
    std::map<std::string, IntrusivePtr_t<INode_t>> children;
    for (const auto& reference : Forward(node))
    {
      const IntrusivePtr_t<INode_t> target = reference.second->TargetNode();
      if (target.is_set() && IsChildReference(reference.first))
        children.emplace(target->BrowseName()->Name().ToStdString(), target);
    }
    return children;
  }
  // The node's forward references but its type definition, as "<reference type's browse name>
  // <target's key>".
  std::set<std::string> ForwardReferences(const INode_t& node) const
  {
    std::set<std::string> references;
    for (const auto& reference : Forward(node))
    {
      const IntrusivePtr_t<INode_t>& type = reference.first;
      if (type.is_set() && *type->NodeId() != NodeIdNumeric_t(0, OpcUaId_HasTypeDefinition))
        references.insert(type->BrowseName()->Name().ToStdString() + " " + Key(reference.second->TargetNodeId()));
    }
    return references;
  }

  // The children an instance of the type has: the type's own, then its base types' whose names
  // are not taken yet.
  std::map<std::string, IntrusivePtr_t<INode_t>> Declarations(IntrusivePtr_t<INode_t> type) const
  {
    std::map<std::string, IntrusivePtr_t<INode_t>> declarations;
    std::set<std::string> visited;
    while (type.is_set() && visited.insert(Key(type->NodeId())).second)
    {
      for (const auto& child : Children(*type))
        declarations.insert(child);
      Status_t result;
      type = AddressSpaceUtilities_t::GetTarget(*type, *space, OpcUaId_HasSubtype, false, result);
    }
    return declarations;
  }

  // The children an instance of a declaration has: the declaration's own, then those its type
  // definition gives whose names are not taken yet.
  std::map<std::string, IntrusivePtr_t<INode_t>> DeclarationsBelow(const INode_t& declaration) const
  {
    std::map<std::string, IntrusivePtr_t<INode_t>> declarations = Children(declaration);
    Status_t result;
    for (const auto& inherited : Declarations(Find(AddressSpaceUtilities_t::GetTypeDefinition(declaration, result))))
      declarations.insert(inherited);
    return declarations;
  }

  IntrusivePtr_t<IAddressSpace_t> space;
};

class CodeGenVerozevaRunTest : public ::testing::Test
{
protected:
  void Open(const std::string& path)
  {
    nodesetPath = path;
    std::string error;
    ASSERT_TRUE(generated::OpenProject(path, project, error)) << error;
  }

  // Generates, builds (g++) and runs the project; reads the address space the server left.
  void GenerateBuildAndRun(const std::string& folderName)
  {
    output = testfiles::NewScratchFolder(folderName);
    CodeGenVerozeva generator(output + "/", "gen_template_vz_r410_3", project.model.get(), nodesetPath);
    ASSERT_TRUE(generator.Run());
    std::string messages;
    ASSERT_TRUE(generated::BuildServer(output, messages)) << messages.substr(0, 20000);
    messages.clear();
    const int exitCode = generated::RunServer(output, messages);
    EXPECT_EQ(0, exitCode) << messages.substr(0, 20000);
    // No creation failed (the server logs each one as a warning or an error).
    EXPECT_EQ(std::string::npos, messages.find("[WARNING]")) << messages.substr(0, 20000);
    EXPECT_EQ(std::string::npos, messages.find("[ERROR]")) << messages.substr(0, 20000);
    std::string error;
    ASSERT_TRUE(server.Read(output + "/server_address_space.xml", error)) << error;
  }

  // The nodes the server made (those the project did not have), by key.
  std::set<std::string> MadeNodes() const
  {
    std::set<std::string> loaded;
    const IntrusivePtr_t<IAddressSpace_t>& editorSpace = project.manager->GetAddressSpace();
    const std::vector<std::string> uris = editorSpace->NamespaceUris();
    IntrusiveList_t<INode_t> nodes;
    editorSpace->GetAllNodesAsAList(nodes);
    for (const auto& node : nodes)
      loaded.insert(uris[node->NodeId()->NamespaceIndex()] + "|" + node->NodeId()->ToString(false));
    std::set<std::string> made;
    IntrusiveList_t<INode_t> all;
    server.space->GetAllNodesAsAList(all);
    for (const auto& node : all)
      if (!loaded.count(server.Key(node->NodeId())))
        made.insert(server.Key(node->NodeId()));
    return made;
  }

  // Checks a node the server made against the node of the project it was made from, then its
  // children against the children of that node (for an instance: of its type and base types). A
  // node reached along a second path is checked once.
  void ExpectLike(const INode_t& made, const INode_t& from,
                  const std::map<std::string, IntrusivePtr_t<INode_t>>& declarations, std::set<std::string>& checked)
  {
    const std::string name = made.BrowseName()->Name().ToStdString();
    SCOPED_TRACE(name);
    if (!checked.insert(server.Key(made.NodeId())).second)
      return;
    if (from.NodeClass() == OPCUA_NODECLASS_OBJECTTYPE)
    {
      // An instance: made from the type itself.
      EXPECT_EQ(OPCUA_NODECLASS_OBJECT, made.NodeClass());
      EXPECT_EQ(server.Key(from.NodeId()), server.TypeDefinition(made)) << "type definition";
    }
    else
    {
      EXPECT_EQ(from.NodeClass(), made.NodeClass());
      EXPECT_EQ(server.BrowseName(from), server.BrowseName(made)) << "browse name";
    }
    if (from.NodeClass() == OPCUA_NODECLASS_OBJECT)
    {
      EXPECT_EQ(server.TypeDefinition(from), server.TypeDefinition(made)) << "type definition";
    }
    if (made.NodeClass() == OPCUA_NODECLASS_VARIABLE)
    {
      const auto madeVariable = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(const_cast<INode_t&>(made));
      const auto fromVariable = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(const_cast<INode_t&>(from));
      ASSERT_TRUE(madeVariable && fromVariable);
      EXPECT_EQ(server.Key(fromVariable->DataType()), server.Key(madeVariable->DataType())) << "data type";
      EXPECT_EQ(server.TypeDefinition(from), server.TypeDefinition(made)) << "type definition";
    }
    for (const auto& child : server.Children(made))
    {
      const auto declaration = declarations.find(child.first);
      ASSERT_NE(declarations.end(), declaration) << "no declaration of " << child.first;
      ExpectLike(*child.second, *declaration->second, server.DeclarationsBelow(*declaration->second), checked);
    }
  }

  // The instances below the Objects folder that the server made, by the browse name of their type.
  std::map<std::string, IntrusivePtr_t<INode_t>> Instances(const std::set<std::string>& made) const
  {
    std::map<std::string, IntrusivePtr_t<INode_t>> instances;
    IntrusiveList_t<INode_t> organized;
    AddressSpaceUtilities_t::GetTargets(
      *server.Find(IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, OpcUaId_ObjectsFolder))), *server.space,
      OpcUaId_Organizes, true, organized);
    for (const auto& instance : organized)
      if (made.count(server.Key(instance->NodeId())))
        instances.emplace(instance->BrowseName()->Name().ToStdString(), instance);
    return instances;
  }

  // Every object type of the project has an instance; every node the server made lies in the
  // project's namespace, every object made has an ObjectType as type definition, and every instance
  // is like its type. Answers the instances.
  std::map<std::string, IntrusivePtr_t<INode_t>> ExpectInstancesLikeTheirTypes()
  {
    const std::set<std::string> made = MadeNodes();
    EXPECT_FALSE(made.empty());
    const std::string projectUri = project.model->TargetNamespace();
    size_t objects = 0, outside = 0;
    IntrusiveList_t<INode_t> all;
    server.space->GetAllNodesAsAList(all);
    for (const auto& node : all)
    {
      if (!made.count(server.Key(node->NodeId())))
        continue;
      if (server.Uri(*node->NodeId()) != projectUri && ++outside <= 10)
        ADD_FAILURE() << server.Key(node->NodeId()) << " (" << server.BrowseName(*node) << ") is not in " << projectUri;
      if (node->NodeClass() != OPCUA_NODECLASS_OBJECT)
        continue;
      ++objects;
      Status_t result;
      const IntrusivePtr_t<INode_t> type = server.Find(AddressSpaceUtilities_t::GetTypeDefinition(*node, result));
      EXPECT_TRUE(type && type->NodeClass() == OPCUA_NODECLASS_OBJECTTYPE)
        << node->BrowseName()->Name().ToStdString() << " has " << server.TypeDefinition(*node);
    }
    EXPECT_EQ(0u, outside) << "nodes made outside the project's namespace";
    EXPECT_GT(objects, 0u);

    const std::map<std::string, IntrusivePtr_t<INode_t>> instances = Instances(made);
    std::set<std::string> types;
    for (const ObjectTypeDesign* type :
         ModelWalk(project.model.get()).UserObjectTypes(VezavuvoDado::GetNodesetURIToFileMap()))
      types.insert(OPCUtils::GetString(type->BrowseName()));
    std::set<std::string> instanceNames;
    for (const auto& instance : instances)
      instanceNames.insert(instance.first);
    EXPECT_EQ(types, instanceNames) << "an instance of every object type of the project";

    std::set<std::string> checked;
    for (const auto& instance : instances)
    {
      Status_t result;
      const IntrusivePtr_t<INode_t> type =
        server.Find(AddressSpaceUtilities_t::GetTypeDefinition(*instance.second, result));
      if (!type)
        continue; // reported above
      ExpectLike(*instance.second, *type, server.Declarations(type), checked);
    }
    EXPECT_EQ(made, checked) << "every node the server made belongs to an instance";
    return instances;
  }

  LogCapture log;
  generated::Project project;
  std::string nodesetPath;
  std::string output;
  Space server;
};

} // namespace

// The hand-made model lists another namespace first: the server still makes every node in the
// user's namespace, names each child as its declaration (the child object's variable in the other
// namespace) and gives the child object the other namespace's ObjectType; the child object, the
// variable and the property that the folder reaches a second time are made once, and the folder
// holds each of its references to them (two to the object), in the subtype's instance too; the
// method without arguments and the one with an argument are made; the code has no warnings with g++
// nor clang++.
TEST_F(CodeGenVerozevaRunTest, HandMadeModelServerRunsWithTypesAndNamespaces)
{
  ASSERT_NO_FATAL_FAILURE(Open(testfiles::WriteTempFile("codegen_run_model.xml", generated::RunModelNodeset())));
  ASSERT_NO_FATAL_FAILURE(GenerateBuildAndRun("codegen_run_model"));
  // The editor numbers the model's namespace first, the server the other one.
  const std::vector<std::string> uris = server.space->NamespaceUris();
  ASSERT_GE(uris.size(), 3u);
  EXPECT_EQ(RUN_MODEL_OTHER_URI, uris[1]);
  EXPECT_EQ(RUN_MODEL_URI, uris[2]);
  // MotorType, PumpType, DosingPumpType.
  const auto instances = ExpectInstancesLikeTheirTypes();
  EXPECT_EQ(3u, instances.size());

  // The subtype's instance holds the inherited declarations by the base type's references.
  for (const char* type : {"PumpType", "DosingPumpType"})
  {
    SCOPED_TRACE(type);
    const auto instance = instances.find(type);
    ASSERT_NE(instances.end(), instance);
    const auto children = server.Children(*instance->second);
    ASSERT_TRUE(children.count("Motor") && children.count("Flow") && children.count("Serial") &&
                children.count("Assembly"));
    auto reference = [this, &children](const std::string& referenceType, const std::string& target) {
      return referenceType + " " + server.Key(children.at(target)->NodeId());
    };
    const std::set<std::string> fromInstance = server.ForwardReferences(*instance->second);
    for (const std::string& expected : {reference("HasAddIn", "Assembly"), reference("HasComponent", "Motor"),
                                        reference("HasComponent", "Flow"), reference("HasProperty", "Serial")})
      EXPECT_TRUE(fromInstance.count(expected)) << expected;
    EXPECT_EQ((std::set<std::string>{reference("HasComponent", "Motor"), reference("HasAddIn", "Motor"),
                                     reference("Organizes", "Flow"), reference("Organizes", "Serial")}),
              server.ForwardReferences(*children.at("Assembly")));
    EXPECT_EQ(std::string(RUN_MODEL_OTHER_URI) + "|Speed",
              server.BrowseName(*server.Children(*children.at("Motor")).at("Speed")));
  }

  std::string messages;
  EXPECT_TRUE(generated::CheckWithClang(output, messages)) << messages.substr(0, 20000);
}

// A real companion that requires others as the user's project (MachineTool requires Machinery, IA,
// DI and the job models, and its types reach some declarations along two paths, through the add-ins
// of their building blocks): the required nodesets were copied beside the project's and the server loaded
// them before it; it holds every node of each, and its instances are complete.
TEST_F(CodeGenVerozevaRunTest, CompanionRequiringOthersServerRuns)
{
  ASSERT_NO_FATAL_FAILURE(Open(testfiles::NodesetPath("Opc.Ua.MachineTool.NodeSet2.xml")));
  ASSERT_NO_FATAL_FAILURE(GenerateBuildAndRun("codegen_run_companion"));
  EXPECT_GE(ExpectInstancesLikeTheirTypes().size(), 20u);
  const std::vector<std::string> order = generated::NodesetLoadOrder(output);
  ASSERT_EQ((std::vector<std::string>{"Opc.Ua.Di.NodeSet2.xml", "Opc.Ua.IA.NodeSet2.xml",
                                      "Opc.Ua.Machinery.NodeSet2.xml", "opc.ua.isa95-jobcontrol.nodeset2.xml",
                                      "Opc.Ua.Machinery.Jobs.Nodeset2.xml", "project_nodeset.xml"}),
            order);
  std::set<std::string> held;
  IntrusiveList_t<INode_t> all;
  server.space->GetAllNodesAsAList(all);
  for (const auto& node : all)
    held.insert(server.Key(node->NodeId()));
  for (size_t i = 0; i + 1 < order.size(); ++i)
  {
    size_t missing = 0;
    const std::vector<std::string> ids = RecordedServer::NodesetIds(testfiles::ReadFile(output + "/" + order[i]));
    for (const std::string& id : ids)
    {
      // "nsu=<uri>;i=5" as "<uri>|i=5".
      const size_t semicolon = id.find(';');
      missing += held.count(id.substr(4, semicolon - 4) + "|" + id.substr(semicolon + 1)) ? 0 : 1;
    }
    EXPECT_FALSE(ids.empty()) << order[i];
    EXPECT_EQ(0u, missing) << order[i];
  }
}

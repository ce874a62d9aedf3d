// Object and object type classes: "object_type.cpp" and "object_type.h" for each node, with a
// declaration and a creation block per child, and the children's own classes depth first.
#include "codegen/generators/CodeGenVerozeva.h"

#include "codegen/generators/CodeText.h"
#include "codegen/generators/ModelWalk.h"

#include "codegen/engine/Jinja2CppLight.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/log.h>

namespace {

// The cast of a node id kind in the creation blocks.
const char* const ID_KIND_CAST = "(uasdk::NodeIdIdentifierType_t)";

// Turns a number into decimal text for the generated source, e.g. 4 gives "4" and -1 gives "-1".
std::string Num(int value) { return std::to_string(value); }

// The namespace index of a model namespace in the generated code: looked up by URI in the server's
// own namespace table when the server runs, for the server numbers its namespaces in the order it
// loads them, which need not be the editor's. The OPC UA namespace is always 0, and a node id
// without namespace lies there too.
std::string NamespaceIndexOf(const std::string& namespaceUri)
{
  // An absent URI arrives as the model's "<not present>" marker, which Present turns into empty
  // text so it takes the "0" branch. Any other URI becomes a call on the generated class's address
  // space manager, with the URI escaped so that quotes in it cannot end the generated string.
  const std::string uri = CodeText::Present(namespaceUri);
  if (uri.empty() || uri == OPCUtils::OPCUA_NAMESPACE_URI)
    return "0";
  return "m_addressSpaceMgr->NamespaceIndex(\"" + CodeText::Literal(uri) + "\")";
}

// The lines that obtain the child's node id; shared by every kind of block.
std::string CreateIdLines()
{
  // These lines read childSourceId, childSourceNamespaceIndex and childSourceNodeIdType, so each
  // block must declare those three before it appends them. childrenIDMap and m_addressSpaceMgr are
  // names the generated class has to provide.
  return std::string(
           "    NodeID newChildId = Helper::CreateID(childrenIDMap, m_addressSpaceMgr->GetAddressSpace(),\n") +
         "                                         childSourceId, childSourceNamespaceIndex, " + ID_KIND_CAST +
         "childSourceNodeIdType);\n";
}

// The references from the owner to the child, as the block hands them to the address space manager.
std::string ReferenceTypesLine(const std::vector<ChildNodes::Reference>& references)
{
  // Builds one brace list for the child. For example, two references give {NodeID{...},
  // NodeID{...}}, with a comma only before the second and later entries, and an empty list gives
  // {}.
  std::string line = "    const std::vector<NodeID> childReferenceTypes = {";
  for (size_t i = 0; i < references.size(); ++i)
  {
    const ChildNodes::Reference& reference = references[i];
    // Each entry carries the reference type's escaped id, its namespace index as NamespaceIndexOf
    // renders it (a literal 0 or a runtime lookup), and its id kind, cast the same way as the
    // child's own.
    line += (i == 0 ? "NodeID{\"" : ", NodeID{\"") + CodeText::ModelLiteral(reference.id) + "\", " +
            NamespaceIndexOf(reference.namespaceUri) + ", " + ID_KIND_CAST + Num(reference.idKind) + "}";
  }
  return line + "};\n";
}

// Ends a block that has no child to go on with; the status, the owner's, says why. A declaration
// the instance reached along another path first is not made again: the node made then comes back,
// with a good status, and the block goes on with it.
const char* const RETURN_IF_NOT_MADE = "    if (*local == nullptr || status.IsBad())\n      return status;\n";

} // namespace

CodeGenVerozeva::ModelNodeId CodeGenVerozeva::TypeDefinitionOf(const ObjectTypeDesign* type)
{
  // An object type is the type definition of its own instances, so its own id, namespace and id
  // kind are used unchanged.
  return ModelNodeId{OPCUtils::GetStringId(type), OPCUtils::GetNamespace(type),
                     static_cast<int>(OPCUtils::GetNodeIdType(type))};
}

CodeGenVerozeva::ModelNodeId CodeGenVerozeva::TypeDefinitionOf(const ObjectDesign* object)
{
  // GetName is given an empty fallback, and Present also catches the "<not present>" marker, so
  // either form of a missing type definition takes the default below.
  const std::string id = OPCUtils::GetName(object->TypeDefinition(), std::string());
  if (CodeText::Present(id).empty())
    return ModelNodeId{"58", OPCUtils::OPCUA_NAMESPACE_URI, 0}; // BaseObjectType
  // A named type definition keeps its own namespace. Its id kind defaults to 4, the same default
  // ModelNodeId holds, when the model leaves it out.
  return ModelNodeId{id, OPCUtils::GetNamespaceT(object->TypeDefinition()),
                     CodeGenVerozeva::IntOr(object->TypeDefinitionNodeIdType(), 4)};
}

// Both overloads share GenerateObjectClass. Inside it, the node's static type picks the matching
// IsObjectType and TypeDefinitionOf overloads.
bool CodeGenVerozeva::GenerateObjectOrObjectType(const ObjectTypeDesign* node) { return GenerateObjectClass(node); }

bool CodeGenVerozeva::GenerateObjectOrObjectType(const ObjectDesign* node) { return GenerateObjectClass(node); }

template <class T>
bool CodeGenVerozeva::GenerateObjectClass(const T* node)
{
  wxLogMessage("CodeGenVerozeva::GenerateObjectOrObjectType() id:%s", toWxString(OPCUtils::GetStringId(node)));
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const std::string className = GetUniqueName("ObjectType", node);
  const std::string fileStem = GetUniqueName("type_ObjectType", node);
  wxLogMessage("CodeGenVerozeva::GenerateObjectType className:%s", toWxString(className));
  // The class is registered before any child is generated. A later request for the same class
  // name, whether from another owner or from further down the same subtree, therefore returns true
  // at once instead of recursing again or writing the files twice.
  if (!m_classes.Add(ClassKind::Object, className))
  {
    wxLogMessage("CodeGenVerozeva::GenerateObjectType class:%s already generated. skipping.", toWxString(className));
    return true;
  }

  Jinja2CppLight::Template source("");
  source.setValue("CLASS_NAME", className);
  source.setValue("BROWSE_NAME", CodeText::ModelLiteral(browseName));
  source.setValue("DISPLAY_NAME", CodeText::ModelLiteral(OPCUtils::GetString(node->DisplayName())));
  source.setValue("DESCRIPTION", CodeText::ModelLiteral(OPCUtils::GetString(node->Description())));
  source.setValue("FILE_NO_EXTENSION", fileStem);
  source.setValue("NAMESPACE_INDEX", m_naming.NamespaceIndex(OPCUtils::GetNamespace(node)));
  source.setValue("NAMESPACE_URI", CodeText::ModelLiteral(OPCUtils::GetNamespace(node)));
  const ModelNodeId typeDefinition = TypeDefinitionOf(node);
  source.setValue("TYPE_DEFINITION_ID", CodeText::ModelLiteral(typeDefinition.id));
  source.setValue("TYPE_DEFINITION_NAMESPACE_URI", CodeText::ModelLiteral(typeDefinition.namespaceUri));
  source.setValue("TYPE_DEFINITION_ID_KIND", typeDefinition.kind);
  // Object types and objects share one template, and this flag is the only value that tells them
  // apart.
  source.setValue("IS_OBJECT_TYPE", std::string(IsObjectType(node) ? "true" : "false"));
  GenerateWriteMaskAttribute(source, node);

  Jinja2CppLight::TupleValue objects, variables, properties, methods;
  std::string forwardDecl, includeFiles, declareObjects, declareVariables, declareProperties, declareMethods;
  // Each step below is written as Step() && result rather than result && Step(). The step
  // therefore always runs, and a single failure anywhere still leaves the whole answer false.
  bool result = true;

  // The children are the node's own list plus declarations it reaches by hierarchical forward
  // references. Each child appears once, with every reference type that leads to it.
  const ChildNodes children = m_walk.InstanceChildren(*node);
  auto declare = [&](const std::string& childClass, const std::string& childFile) {
    forwardDecl += "    class " + childClass + ";\n";
    includeFiles += "#include \"" + childFile + ".h\"\n";
  };
  for (const ObjectDesign* child : children.objects)
  {
    // The suffix ties three names together: the child's class ObjectType+suffix, its header member
    // obj+suffix, and the same names that ObjectBlock writes into the creation code. Changing a
    // prefix here means changing it there too.
    const std::string suffix = GetUniqueName("", child);
    const std::string childClass = "ObjectType" + suffix;
    declare(childClass, GetUniqueName("type_ObjectType", child));
    declareObjects += "    " + childClass + " *obj" + suffix + ";\n";
    objects.addValue(ObjectBlock(child, children.ReferencesTo(child)));
    // Child classes are generated depth first, before this class's files are rendered. A child
    // skipped as already generated counts as success.
    result = GenerateObjectOrObjectType(child) && result;
  }
  for (const VariableDesign* child : children.variables)
  {
    const std::string suffix = GetUniqueName("", child);
    const std::string childClass = "VariableType" + suffix;
    declare(childClass, GetUniqueName("type_VariableType", child));
    declareVariables += "    " + childClass + " *var" + suffix + ";\n";
    variables.addValue(VariableBlock(child, false, children.ReferencesTo(child)));
    result = GenerateVariableType(child) && result;
  }
  // Properties get VariableType classes and var members just as variables do, and they share
  // VariableBlock with the property flag set.
  for (const PropertyDesign* child : children.properties)
  {
    const std::string suffix = GetUniqueName("", child);
    const std::string childClass = "VariableType" + suffix;
    declare(childClass, GetUniqueName("type_VariableType", child));
    declareProperties += "    " + childClass + " *var" + suffix + ";\n";
    properties.addValue(VariableBlock(child, true, children.ReferencesTo(child)));
    result = GenerateVariableType(child) && result;
  }
  for (const MethodDesign* child : children.methods)
  {
    const std::string suffix = GetUniqueName("", child);
    const std::string childClass = "MethodType" + suffix;
    declare(childClass, GetUniqueName("type_MethodType", child));
    declareMethods += "    " + childClass + " *method" + suffix + ";\n";
    methods.addValue(MethodBlock(child, children.ReferencesTo(child)));
    // A method child's class is generated like the others, but its arguments live only in the
    // creation block built above.
    result = GenerateMethodType(child) && result;
  }

  // Each tuple holds one creation block per child, in the order of the child lists, for the
  // template to place and complete.
  source.setValue("OBJECTS", std::move(objects));
  source.setValue("VARIABLES", std::move(variables));
  source.setValue("PROPERTIES", std::move(properties));
  source.setValue("METHODS", std::move(methods));
  source.setValue("INCLUDE_FILES", includeFiles);
  // The source is rendered only after the whole subtree has been generated, and its own failure is
  // added to any failure below it.
  result = Render("GenerateObjectOrObjectType", "object_type.cpp", fileStem + ".cpp", source) && result;

  Jinja2CppLight::Template header("");
  header.setValue("CLASS_NAME", className);
  header.setValue("BROWSE_NAME", CodeText::ModelLiteral(browseName));
  header.setValue("FORWARD_DECL", forwardDecl);
  header.setValue("DECLARE_CHILDREN_OBJECTS", declareObjects);
  header.setValue("DECLARE_CHILDREN_VARIABLES", declareVariables);
  header.setValue("DECLARE_CHILDREN_PROPERTIES", declareProperties);
  header.setValue("DECLARE_CHILDREN_METHODS", declareMethods);
  result = Render("GenerateObjectOrObjectType", "object_type.h", fileStem + ".h", header) && result;
  return result;
}

// The first line starts without indentation, which the template supplies. The block ends in an
// unfinished dynamic_cast that the source template completes with the call that creates the
// object.
std::string CodeGenVerozeva::ObjectBlock(const ObjectDesign* child, const References& references)
{
  const std::string suffix = GetUniqueName("", child);
  const ModelNodeId typeDefinition = TypeDefinitionOf(child);
  std::string block;
  block +=
    "const char *childBrowseName = \"" + CodeText::ModelLiteral(OPCUtils::GetString(child->BrowseName())) + "\";\n";
  block += "    string childFileNoExtension = \"" + GetUniqueName("type_ObjectType", child) + "\";\n";
  block += "    string childSourceId = \"" + CodeText::ModelLiteral(OPCUtils::GetStringId(child)) + "\";\n";
  block += "    uint32_t childSourceNamespaceIndex = " + NamespaceIndexOf(OPCUtils::GetNamespace(child)) + ";\n";
  block += "    uint32_t childSourceNodeIdType = " + Num(static_cast<int>(OPCUtils::GetNodeIdType(child))) + ";\n";
  block += CreateIdLines();
  block += "\n";
  // The child object's ObjectType, not the object it was made from.
  block += "    string childTypeDefId = \"" + CodeText::ModelLiteral(typeDefinition.id) + "\";\n";
  block += "    uint32_t childTypeDefNamespaceIndex = " + NamespaceIndexOf(typeDefinition.namespaceUri) + ";\n";
  block += "    uint32_t childTypeDefNodeIdType = " + Num(typeDefinition.kind) + ";\n";
  block += ReferenceTypesLine(references);
  block += "\n";
  // local points at the member this block assigns, so code after the creation call can test the
  // new node through *local.
  block += "    ObjectType" + suffix + " **local = &obj" + suffix + ";\n";
  block += "    obj" + suffix + " = dynamic_cast<ObjectType" + suffix + "*>";
  return block;
}

// Follows the same layout as ObjectBlock, plus the data type, value rank and array dimensions the
// variable is created with. Properties and variables differ only in their type definition lines.
std::string CodeGenVerozeva::VariableBlock(const VariableDesign* child, bool property, const References& references)
{
  const std::string suffix = GetUniqueName("", child);
  std::string block;
  block +=
    "const char *childBrowseName = \"" + CodeText::ModelLiteral(OPCUtils::GetString(child->BrowseName())) + "\";\n";
  block += "    string childFileNoExtension = \"" + GetUniqueName("type_VariableType", child) + "\";\n";
  if (property)
  {
    // A property is always created with the PropertyType node (i=68 in the OPC UA namespace).
    block += "    string childTypeDefId = \"68\";\n";
    block += "    uint32_t childTypeDefNamespaceIndex = 0;\n";
    block += "    uint32_t childTypeDefNodeIdType = 0;\n";
  }
  else
  {
    block += "    string childTypeDefId = \"" +
             CodeText::Literal(OPCUtils::GetName(child->TypeDefinition(), std::string())) + "\";\n";
    block += "    uint32_t childTypeDefNamespaceIndex = " +
             NamespaceIndexOf(OPCUtils::GetNamespaceT(child->TypeDefinition())) + ";\n";
    block +=
      "    uint16_t childTypeDefNodeIdType = " + Num(CodeGenVerozeva::IntOr(child->TypeDefinitionNodeIdType(), 4)) +
      ";\n";
  }
  block += "\n";
  block += "    string childDataTypeId = \"" + CodeText::Literal(OPCUtils::GetName(child->DataType(), std::string())) +
           "\";\n";
  block +=
    "    uint32_t childDataTypeNamespaceIndex = " + NamespaceIndexOf(OPCUtils::GetNamespaceT(child->DataType())) +
    ";\n";
  block +=
    "    uint16_t childDataTypeNodeIdType = " + Num(CodeGenVerozeva::IntOr(child->DataTypeNodeIdType(), 4)) + ";\n";
  // An absent value rank gives -1, the OPC UA rank of a scalar. A present rank is turned from the
  // model's text into its number by ValueRankStringToNumber.
  const int valueRank =
    child->ValueRank().present() ? OPCUtils::ValueRankStringToNumber(OPCUtils::GetString(*child->ValueRank())) : -1;
  block += "    uint32_t childDataTypeValueRank = " + Num(valueRank) + ";\n";
  block += "    string childDataTypeArrayDimension = \"" +
           CodeText::ModelLiteral(OPCUtils::GetString(child->ArrayDimensions())) + "\";\n";
  block += "\n";
  block += "    string childSourceId = \"" + CodeText::ModelLiteral(OPCUtils::GetStringId(child)) + "\";\n";
  block += "    uint32_t childSourceNamespaceIndex = " + NamespaceIndexOf(OPCUtils::GetNamespace(child)) + ";\n";
  block += "    uint16_t childSourceNodeIdType = " + Num(static_cast<int>(OPCUtils::GetNodeIdType(child))) + ";\n";
  // In this block the id lines follow the data type lines, because the childSource values they
  // read are declared just above.
  block += CreateIdLines();
  block += ReferenceTypesLine(references);
  block += "\n";
  block += "    VariableType" + suffix + " **local = &var" + suffix + ";\n";
  block += "    var" + suffix + " = dynamic_cast<VariableType" + suffix + "*>";
  return block;
}

namespace {

// One argument line per parameter of the list, numbered from 0; a failed argument ends the block.
std::string ArgumentLines(const char* arrayName, const ListOfArguments& arguments)
{
  // Example: a list of two parameters gives two calls, with index 0 and 1, each followed by a
  // bad-status return. An argument is therefore made only when every earlier one was made. An
  // absent data type id kind is written as -1.
  std::string lines;
  int index = 0;
  for (const Parameter& argument : arguments.Argument())
  {
    lines += std::string("    status = (*local)->CreateMethodArgument(") + arrayName + ", \"" +
             CodeText::ModelLiteral(OPCUtils::GetString(argument.Name())) + "\", \"" +
             CodeText::Literal(OPCUtils::GetName(argument.DataType(), std::string())) + "\", " +
             NamespaceIndexOf(OPCUtils::GetNamespaceT(argument.DataType())) + ", " + ID_KIND_CAST +
             Num(CodeGenVerozeva::IntOr(argument.DataTypeNodeIdType(), -1)) + ", " +
             Num(OPCUtils::ValueRankStringToNumber(OPCUtils::GetString(argument.ValueRank()))) + ", \"" +
             CodeText::ModelLiteral(OPCUtils::GetString(argument.ArrayDimensions())) + "\", " + Num(index) + ");\n";
    lines += "    if (status.IsBad())\n      return status;\n";
    ++index;
  }
  return lines;
}

bool HasArguments(const MethodDesign::InputArguments_optional& arguments)
{
  // A list that is present but holds no arguments counts as none.
  return arguments.present() && !arguments->Argument().empty();
}

// The arguments of one list: the array always (the method node gets it), the size and the
// argument lines only when the list has arguments (an unused size would be a warning).
std::string ArgumentList(const char* arrayName, const char* sizeName, const MethodDesign::InputArguments_optional& list)
{
  // Example: three input arguments give the array, then int inputArgsSize = 3, then Initialise on
  // that size with its own bad-status return, then three argument lines.
  std::string lines = std::string("    ArrayUA_t<Argument_t> ") + arrayName + ";\n";
  if (!HasArguments(list))
    return lines;
  lines += std::string("    int ") + sizeName + " = " + Num(static_cast<int>(list->Argument().size())) + ";\n";
  lines += std::string("    status = ") + arrayName + ".Initialise(" + sizeName + ");\n";
  lines += "    if (status.IsBad())\n      return status;\n";
  lines += ArgumentLines(arrayName, *list);
  return lines;
}

} // namespace

// Unlike the object and variable blocks, this block writes the whole AddMethodNode call itself,
// because the argument lines must follow the new method node inside the same block.
std::string CodeGenVerozeva::MethodBlock(const MethodDesign* child, const References& references)
{
  const std::string suffix = GetUniqueName("", child);
  std::string block;
  block +=
    "const char *childBrowseName = \"" + CodeText::ModelLiteral(OPCUtils::GetString(child->BrowseName())) + "\";\n";
  block += "    string childFileNoExtension = \"" + GetUniqueName("type_MethodType", child) + "\";\n";
  block += "    string childSourceId = \"" + CodeText::ModelLiteral(OPCUtils::GetStringId(child)) + "\";\n";
  block += "    uint32_t childSourceNamespaceIndex = " + NamespaceIndexOf(OPCUtils::GetNamespace(child)) + ";\n";
  block += "    uint16_t childSourceNodeIdType = " + Num(static_cast<int>(OPCUtils::GetNodeIdType(child))) + ";\n";
  block += CreateIdLines();
  block += ReferenceTypesLine(references);
  block += "\n";
  block += "    MethodType" + suffix + " **local = &method" + suffix + ";\n";
  block += "    method" + suffix + " = dynamic_cast<MethodType" + suffix + "*>\n";
  block += "                         (m_addressSpaceMgr->AddMethodNode(childrenIDMap, status, childBrowseName, "
           "childFileNoExtension,\n";
  block += std::string("                          childSourceId, childSourceNamespaceIndex, ") + ID_KIND_CAST +
           "childSourceNodeIdType,\n";
  block += "                          newChildId.ID, newChildId.NSIndex, newChildId.IDType,\n";
  block += "                          childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));\n";
  // The method node must exist before its arguments are made on it.
  block += RETURN_IF_NOT_MADE;
  // Input arguments come before output arguments, so a failure in the input list returns before
  // any output argument is made.
  block += ArgumentList("inputArguments", "inputArgsSize", child->InputArguments());
  block += "\n";
  block += ArgumentList("outputArguments", "outputArgsSize", child->OutputArguments());
  return block;
}

// Object and object type classes: "type_ObjectType.cs" for each node, with a member and a creation
// block per child, and the children's own classes depth first.
#include "codegen/generators/CodeGenDotNet.h"

#include "codegen/generators/CodeText.h"
#include "codegen/generators/ModelWalk.h"

#include "codegen/engine/GeneratedText.h"
#include "codegen/engine/Jinja2CppLight.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/log.h>

namespace {

// A model text for the inside of a C# string literal; an absent value gives the empty text.
std::string Lit(const std::string& text) { return codegen::EscapeCSharpString(CodeText::Present(text)); }

// An optional model number, or the fallback when it is absent (OPCUtils::ToNumIntT gives 0 then).
template <class Optional>
int IntOr(const Optional& value, int fallback)
{
  // An absent value gives the fallback and a present one is cast to int. With a fallback of 4, an
  // absent id type gives 4 and a present 2 gives 2.
  return value.present() ? static_cast<int>(*value) : fallback;
}

std::string Num(int value) { return std::to_string(value); }

// One line of a creation statement: its leading white space, its text and its trailing blanks.
std::string Line(const char* lead, const std::string& text, size_t trailing)
{
  // The text, the blanks and the newline come in that order. Line("    ", "x;", 3) gives four
  // blanks, "x;", three blanks and a newline.
  return lead + text + std::string(trailing, ' ') + "\n";
}

// Opens a C# string literal inside the GetIndex call. Each user appends an escaped namespace URI,
// then closes it with a quote, a parenthesis and a semicolon, so the generated code turns the URI
// into the server's namespace index when it runs.
const char* const GET_INDEX = "(ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex(\"";

// The lines that obtain the child's node id; shared by every kind of block.
std::string CreateIdLines()
{
  // The emitted lines read childSourceId, childSourceNamespaceIndex and childSourceNodeIdType, so
  // each block declares those three before appending this text. The newChildId declared here is
  // later used by the creation call and, for methods, by the argument property ids.
  return "    NodeId newChildId = Helper.CreateID(childrenIDMap, m_addressSpaceMgr,\n"
         "                                        childSourceId, childSourceNamespaceIndex, "
         "(IdType)childSourceNodeIdType);\n";
}

// The creation statement of an object, variable or property: "<member><suffix> = (<class><suffix>)"
// and the call of the address space manager.
std::string CreateStatement(const char* member, const char* childClass, const char* create, const std::string& suffix,
                            bool variable)
{
  std::string text;
  // With member "obj", class "ObjectType" and suffix "Pump", the head is "objPump =
  // (ObjectTypePump)". The result of the manager call is cast to the child's generated class.
  const std::string head = std::string(member) + suffix + " = (" + childClass + suffix + ")";
  const std::string call = std::string("(m_addressSpaceMgr.") + create + "(childrenIDMap,";
  // The lines follow the manager call's argument order: owner node, file stem and browse name,
  // source id, new id, owner id, then data type and value rank for a variable, with the references
  // last.
  text += Line("    ", head, variable ? 92 : 94);
  text += Line("            ", call, variable ? 60 : 62);
  text += Line("                 ", "this.GetNode(), childFileNoExtension, childBrowseName,", 49);
  text += Line("                 ", "childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType,", 13);
  text += Line("\t                ",
               "newChildId.Identifier.ToString(), newChildId.NamespaceIndex, (IdType)newChildId.IdType,", 1);
  // Only the variable form passes childDataTypeId, its namespace and id type, and
  // childDataTypeValueRank, which VariableBlock declares. An object block declares none of these
  // names, so ObjectBlock passes false.
  if (variable)
  {
    // The variable's data type goes with its value rank.
    text += Line("  \t            ", "m_nodeId, m_namespaceIndex, m_nodeIdType,", 62);
    text +=
      Line("                 ", "childDataTypeId, childDataTypeNamespaceIndex, (IdType)childDataTypeNodeIdType,", 25);
    text += Line("                 ", "childDataTypeValueRank, childReferenceTypes));", 57);
  }
  else
    text += Line("  \t            ", "m_nodeId, m_namespaceIndex, m_nodeIdType, childReferenceTypes));", 39);
  return text;
}

// The references from the owner to the child, as the block hands them to the node manager.
std::string ReferenceTypesLine(const std::vector<ChildNodes::Reference>& references)
{
  // With no references the result is "    NodeId[] childReferenceTypes = { };". With two it is "{
  // Helper.CreateID(...), Helper.CreateID(...) };", in the order of the vector.
  std::string line = "    NodeId[] childReferenceTypes = {";
  for (size_t i = 0; i < references.size(); ++i)
  {
    const ChildNodes::Reference& reference = references[i];
    // A blank precedes the first element and a comma each later one, so the list never gets a
    // stray comma. Each reference's namespace index is looked up by URI at run time, and its id
    // kind is written as a cast integer, "(IdType)N".
    line += std::string(i == 0 ? " " : ", ") + "Helper.CreateID(\"" + Lit(reference.id) +
            "\", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex(\"" + Lit(reference.namespaceUri) +
            "\"), (IdType)" + Num(reference.idKind) + ")";
  }
  return line + " };\n";
}

// The check after a creation: a child that could not be made ends the creation of the children
// with its status.
std::string CreatedCheck()
{
  // Appended right after the line that assigns local, so the test sees what the manager call
  // returned, before any use of local.
  return "    if (local == null)\n"
         "        return m_addressSpaceMgr.LastCreationStatus;\n";
}

// The argument statements of one argument list ("InputArguments" or "OutputArguments").
std::string ArgumentLines(const std::string& list, const ListOfArguments& arguments)
{
  // Only the exact text "InputArguments" counts as input. Any other list name takes the output
  // suffix and the output indent.
  const bool input = list == "InputArguments";
  const std::string property = "    method." + list;
  // The argument property's node id is made from the method's own, so that it is unique per method.
  const std::string idSuffix = input ? "_InArgs" : "_OutArgs";
  std::string text;
  text += property + "                  = new PropertyState<Argument[]>(method);\n";
  // The array is sized by the argument count here. The loop below fills indexes 0 up to that count
  // minus one, one per argument, so every slot is set.
  text += property + ".Value            = new Argument[" + Num(static_cast<int>(arguments.Argument().size())) + "];\n";
  // For a method whose new id is "Start", the input property's id becomes "Start_InArgs" in the
  // method's namespace index.
  text += property + ".NodeId           = new NodeId(newChildId.Identifier.ToString() + \"" + idSuffix +
          "\", newChildId.NamespaceIndex);\n";
  text += property + ".BrowseName       = BrowseNames." + list + ";\n";
  text += property + ".DisplayName      = method." + list + ".BrowseName.Name;\n";
  text += property + ".TypeDefinitionId = VariableTypeIds.PropertyType;\n";
  text += property + ".ReferenceTypeId  = ReferenceTypeIds.HasProperty;\n";
  text += property + ".DataType         = DataTypeIds.Argument;\n";
  // The value is an array of arguments.
  text += property + ".ValueRank        = ValueRanks.OneDimension;\n";
  // The continuation indent is one blank wider for output arguments. This matches
  // "OutputArguments" being one character longer than "InputArguments", so both lists indent their
  // continuation lines alike.
  const std::string indent(input ? 55 : 56, ' ');
  int index = 0;
  for (const Parameter& argument : arguments.Argument())
  {
    text += Line("    ",
                 "method." + list + ".Value[" + Num(index) + "] = new Argument() { Name = \"" +
                   Lit(OPCUtils::GetString(argument.Name())) + "\", Description = \"" +
                   Lit(OPCUtils::GetString(argument.Description())) + "\",",
                 34);
    // The data type's namespace index is the server's, looked up by URI when it runs; a negative
    // identifier kind (-1: none) is parenthesised, as C# requires for a cast of it.
    text += Line(indent.c_str(),
                 "DataType = Helper.CreateID(\"" + Lit(OPCUtils::GetName(argument.DataType(), std::string())) +
                   "\", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex(\"" +
                   Lit(OPCUtils::GetNamespaceT(argument.DataType())) + "\"), (IdType)(" +
                   Num(IntOr(argument.DataTypeNodeIdType(), -1)) + ")),",
                 1);
    text += Line(
      indent.c_str(),
      "ValueRank = " + Num(OPCUtils::ValueRankStringToNumber(OPCUtils::GetString(argument.ValueRank()))) + " };", 53);
    ++index;
  }
  return text;
}

// The type definition of the objects a class makes: an object type's own node (its instances are
// of that type), an instance declaration's ObjectType (the objects made after it are of that type).
void SetTypeDefinition(Jinja2CppLight::Template& tmpl, const ObjectTypeDesign* node)
{
  // Both overloads set the same three template keys. GenerateObjectClass picks one by the static
  // type of its node.
  tmpl.setValue("TYPE_DEFINITION_ID", Lit(OPCUtils::GetStringId(node)));
  tmpl.setValue("TYPE_DEFINITION_NAMESPACE", Lit(OPCUtils::GetNamespace(node)));
  tmpl.setValue("TYPE_DEFINITION_ID_TYPE", static_cast<int>(OPCUtils::GetNodeIdType(node)));
}

void SetTypeDefinition(Jinja2CppLight::Template& tmpl, const ObjectDesign* node)
{
  tmpl.setValue("TYPE_DEFINITION_ID", Lit(OPCUtils::GetName(node->TypeDefinition(), std::string())));
  tmpl.setValue("TYPE_DEFINITION_NAMESPACE", Lit(OPCUtils::GetNamespaceT(node->TypeDefinition())));
  // An absent TypeDefinitionNodeIdType writes 4, the same fallback ObjectBlock uses for a child's
  // type definition.
  tmpl.setValue("TYPE_DEFINITION_ID_TYPE", IntOr(node->TypeDefinitionNodeIdType(), 4));
}

bool HasArguments(const MethodDesign::InputArguments_optional& arguments)
{
  // An absent list and a present but empty one both give false, so MethodBlock writes no argument
  // statements for either.
  return arguments.present() && !arguments->Argument().empty();
}

} // namespace

// Both overloads forward to the same template, instantiated once per node kind. The child loops
// below call the ObjectDesign overload.
bool CodeGenDotNet::GenerateObjectOrObjectType(const ObjectTypeDesign* node) { return GenerateObjectClass(node); }

bool CodeGenDotNet::GenerateObjectOrObjectType(const ObjectDesign* node) { return GenerateObjectClass(node); }

template <class T>
bool CodeGenDotNet::GenerateObjectClass(const T* node)
{
  wxLogMessage("CodeGenDotNet::GenerateObjectOrObjectType() id:%s", toWxString(OPCUtils::GetStringId(node)));
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const std::string className = GetUniqueName("ObjectType", node);
  const std::string fileStem = GetUniqueName("type_ObjectType", node);
  wxLogMessage("CodeGenDotNet::GenerateObjectType className:%s", toWxString(className));
  // The class is registered before its children are walked. A name already registered, by an
  // earlier node or by this node reappearing among its own descendants, returns true at once, so
  // no file is written twice and the recursion stops.
  if (!m_classes.Add(ClassKind::Object, className))
  {
    wxLogMessage("CodeGenDotNet::GenerateObjectType class:%s already generated. skipping.", toWxString(className));
    return true;
  }

  Jinja2CppLight::Template tmpl("");
  tmpl.setValue("CLASS_NAME", className);
  tmpl.setValue("FILE_NO_EXTENSION", fileStem);
  tmpl.setValue("BROWSE_NAME", Lit(browseName));
  tmpl.setValue("DISPLAY_NAME", Lit(OPCUtils::GetString(node->DisplayName())));
  tmpl.setValue("DESCRIPTION", Lit(OPCUtils::GetString(node->Description())));
  tmpl.setValue("NAMESPACE_INDEX", m_naming.NamespaceIndex(OPCUtils::GetNamespace(node)));
  GenerateWriteMaskAttribute(tmpl, node);
  SetTypeDefinition(tmpl, node);

  Jinja2CppLight::TupleValue objects, variables, properties, methods;
  std::string declareObjects, declareVariables, declareProperties, declareMethods;
  // result starts true and is combined as "call && result", so each later child's class is still
  // generated after a failure. For example, a first child failing and a second succeeding leaves
  // false, yet the second call still ran.
  bool result = true;
  const ChildNodes children = m_walk.InstanceChildren(*node);
  for (const ObjectDesign* child : children.objects)
  {
    // The suffix is the node's unique name with no prefix. This keeps the member "obj" + suffix,
    // the class "ObjectType" + suffix and the block from ObjectBlock in agreement for the same
    // child.
    const std::string suffix = GetUniqueName("", child);
    declareObjects += "    public ObjectType" + suffix + " obj" + suffix + ";\n";
    objects.addValue(ObjectBlock(child, children.ReferencesTo(child)));
    result = GenerateObjectOrObjectType(child) && result;
  }
  for (const VariableDesign* child : children.variables)
  {
    const std::string suffix = GetUniqueName("", child);
    declareVariables += "    public VariableType" + suffix + " var" + suffix + ";\n";
    // Variables and properties share the VariableType class prefix and the "var" member prefix.
    // Only VariableBlock's property flag tells them apart.
    variables.addValue(VariableBlock(child, false, children.ReferencesTo(child)));
    result = GenerateVariableType(child) && result;
  }
  for (const PropertyDesign* child : children.properties)
  {
    const std::string suffix = GetUniqueName("", child);
    declareProperties += "    public VariableType" + suffix + " var" + suffix + ";\n";
    properties.addValue(VariableBlock(child, true, children.ReferencesTo(child)));
    result = GenerateVariableType(child) && result;
  }
  for (const MethodDesign* child : children.methods)
  {
    const std::string suffix = GetUniqueName("", child);
    declareMethods += "    public MethodType" + suffix + " method" + suffix + ";\n";
    methods.addValue(MethodBlock(child, children.ReferencesTo(child)));
    result = GenerateMethodType(child) && result;
  }
  tmpl.setValue("DECLARE_CHILDREN_OBJECTS", declareObjects);
  tmpl.setValue("DECLARE_CHILDREN_VARIABLES", declareVariables);
  tmpl.setValue("DECLARE_CHILDREN_PROPERTIES", declareProperties);
  tmpl.setValue("DECLARE_CHILDREN_METHODS", declareMethods);
  tmpl.setValue("OBJECTS", std::move(objects));
  tmpl.setValue("VARIABLES", std::move(variables));
  tmpl.setValue("PROPERTIES", std::move(properties));
  tmpl.setValue("METHODS", std::move(methods));
  // The file is rendered even when a child failed. The method reports false when either the render
  // or any child did.
  return Render("GenerateObjectOrObjectType", "type_ObjectType.cs", fileStem + ".cs", tmpl) && result;
}

// Builds the C# statements that create one child object under the owner. It first declares the
// child's browse name, file stem and source id, the new node id, its type definition and its
// references. It then writes the creation call, the null check, the type definition call and the
// registration with the address space manager.
std::string CodeGenDotNet::ObjectBlock(const ObjectDesign* child, const References& references)
{
  const std::string suffix = GetUniqueName("", child);
  const std::string sourceId = Lit(OPCUtils::GetStringId(child));
  const std::string sourceNs = Lit(OPCUtils::GetNamespace(child));
  const std::string sourceKind = Num(static_cast<int>(OPCUtils::GetNodeIdType(child)));
  std::string block;
  block += "string childBrowseName = \"" + Lit(OPCUtils::GetString(child->BrowseName())) + "\";\n";
  block += "    string childFileNoExtension = \"" + GetUniqueName("type_ObjectType", child) + "\";\n";
  block += "    string childSourceId = \"" + sourceId + "\";\n";
  // The source namespace index is looked up by URI in the running server rather than written as a
  // number.
  block += "    ushort childSourceNamespaceIndex =  " + std::string(GET_INDEX) + sourceNs + "\");\n";
  block += "    ushort childSourceNodeIdType = " + sourceKind + ";\n";
  block += CreateIdLines();
  block += "\n";
  // The child's ObjectType, not the child itself.
  block += "    string childTypeDefId = \"" + Lit(OPCUtils::GetName(child->TypeDefinition(), std::string())) + "\";\n";
  block += "    int childTypeDefNamespaceIndex =  m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex(\"" +
           Lit(OPCUtils::GetNamespaceT(child->TypeDefinition())) + "\");\n";
  block += "    ushort childTypeDefNodeIdType = " + Num(IntOr(child->TypeDefinitionNodeIdType(), 4)) + ";\n";
  block += ReferenceTypesLine(references);
  block += "\n";
  block += CreateStatement("obj", "ObjectType", "CreateObject", suffix, false);
  block += "    ObjectType" + suffix + " local = obj" + suffix + ";\n";
  block += CreatedCheck();
  // This runs only when local is not null, because CreatedCheck returns before it otherwise. The
  // type definition comes from the child's own TypeDefinition, not from the owner.
  block += "    local.SetTypeDefinition(childTypeDefId, childTypeDefNamespaceIndex, (IdType)childTypeDefNodeIdType);\n";
  block += "    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, local.GetNode());\n";
  return block;
}

// Builds the creation block of a child variable or property. The property flag chooses the fixed
// type definition, CreateProperty over CreateVariable, and one extra blank in the namespace line.
std::string CodeGenDotNet::VariableBlock(const VariableDesign* child, bool property, const References& references)
{
  const std::string suffix = GetUniqueName("", child);
  std::string block;
  block += "string childBrowseName = \"" + Lit(OPCUtils::GetString(child->BrowseName())) + "\";\n";
  block += "    string childFileNoExtension = \"" + GetUniqueName("type_VariableType", child) + "\";\n";
  if (property)
  {
    // A property is always created with the PropertyType node (i=68 in the OPC UA namespace).
    block += "    string childTypeDefId = \"68\";\n";
    block += "    ushort childTypeDefNamespaceIndex = 0;\n";
    block += "    ushort childTypeDefNodeIdType = 0;\n";
  }
  else
  {
    block +=
      "    string childTypeDefId = \"" + Lit(OPCUtils::GetName(child->TypeDefinition(), std::string())) + "\";\n";
    block += "    ushort childTypeDefNamespaceIndex =  " + std::string(GET_INDEX) +
             Lit(OPCUtils::GetNamespaceT(child->TypeDefinition())) + "\");\n";
    block += "    ushort childTypeDefNodeIdType = " + Num(IntOr(child->TypeDefinitionNodeIdType(), 4)) + ";\n";
  }
  block += "\n";
  block += "    string childDataTypeId = \"" + Lit(OPCUtils::GetName(child->DataType(), std::string())) + "\";\n";
  block += "    ushort childDataTypeNamespaceIndex =  " + std::string(GET_INDEX) +
           Lit(OPCUtils::GetNamespaceT(child->DataType())) + "\");\n";
  block += "    ushort childDataTypeNodeIdType = " + Num(IntOr(child->DataTypeNodeIdType(), 4)) + ";\n";
  // An absent value rank writes -1. A present one is converted from its text by
  // OPCUtils::ValueRankStringToNumber.
  const int valueRank =
    child->ValueRank().present() ? OPCUtils::ValueRankStringToNumber(OPCUtils::GetString(*child->ValueRank())) : -1;
  block += "    int childDataTypeValueRank = " + Num(valueRank) + ";\n";
  block += "    string childDataTypeArrayDimension = \"" + Lit(OPCUtils::GetString(child->ArrayDimensions())) + "\";\n";
  block += "\n";
  block += "    string childSourceId = \"" + Lit(OPCUtils::GetStringId(child)) + "\";\n";
  block += std::string("    ushort childSourceNamespaceIndex = ") + (property ? " " : "") + GET_INDEX +
           Lit(OPCUtils::GetNamespace(child)) + "\");\n";
  block += "    ushort childSourceNodeIdType = " + Num(static_cast<int>(OPCUtils::GetNodeIdType(child))) + ";\n";
  block += CreateIdLines();
  block += ReferenceTypesLine(references);
  block += "\n";
  // The variable form of CreateStatement serves both kinds, since both blocks declare the data
  // type and value rank names it reads.
  block += CreateStatement("var", "VariableType", property ? "CreateProperty" : "CreateVariable", suffix, true);
  block += "    VariableType" + suffix + " local = var" + suffix + ";\n";
  block += CreatedCheck();
  block += "    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, local.GetNode());\n";
  return block;
}

// Builds the creation block of a child method: the source id and new node id, the CreateMethod
// call, the null check and registration. After these come the argument properties, when the model
// gives any.
std::string CodeGenDotNet::MethodBlock(const MethodDesign* child, const References& references)
{
  const std::string suffix = GetUniqueName("", child);
  std::string block;
  block += "string childBrowseName = \"" + Lit(OPCUtils::GetString(child->BrowseName())) + "\";\n";
  block += "    string childFileNoExtension = \"" + GetUniqueName("type_MethodType", child) + "\";\n";
  block += "    string childSourceId = \"" + Lit(OPCUtils::GetStringId(child)) + "\";\n";
  block +=
    "    ushort childSourceNamespaceIndex = " + std::string(GET_INDEX) + Lit(OPCUtils::GetNamespace(child)) + "\");\n";
  block += "    ushort childSourceNodeIdType = " + Num(static_cast<int>(OPCUtils::GetNodeIdType(child))) + ";\n";
  block += CreateIdLines();
  block += ReferenceTypesLine(references);
  block += "\n";
  block += Line("    ", "method" + suffix + " = (MethodType" + suffix + ")", 0);
  const char* const lead = "                         ";
  block += Line(lead, "(m_addressSpaceMgr.CreateMethod(childrenIDMap,", 61);
  block += Line(lead, "this.GetNode(), childFileNoExtension, childBrowseName,", 53);
  block += Line(lead, "childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType,", 17);
  block += Line("\t                        ",
                "newChildId.Identifier.ToString(), newChildId.NamespaceIndex, (IdType)newChildId.IdType,", 2);
  block += Line("  \t                    ", "m_nodeId, m_namespaceIndex, m_nodeIdType, childReferenceTypes));", 43);
  block += "    MethodType" + suffix + " local = method" + suffix + ";\n";
  block += CreatedCheck();
  // ArgumentLines writes its statements against the generated name method, so method must be
  // declared before them. The argument property ids are built from newChildId, declared above.
  block += "    MethodState method =  local.GetNode();\n";
  block += "    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, method);\n";
  // Input argument statements come before output ones. Each list is written only when it is
  // present and not empty.
  if (HasArguments(child->InputArguments()))
    block += ArgumentLines("InputArguments", *child->InputArguments());
  if (HasArguments(child->OutputArguments()))
    block += ArgumentLines("OutputArguments", *child->OutputArguments());
  return block;
}

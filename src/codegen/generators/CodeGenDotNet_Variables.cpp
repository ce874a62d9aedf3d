// Variable, property and method classes: "type_VariableType.cs" for each variable or property, with
// a member and a creation block per child variable and property and their classes depth first, and
// "type_MethodType.cs" for each method.
#include "codegen/generators/CodeGenDotNet.h"

#include "codegen/generators/CodeText.h"
#include "codegen/generators/ModelWalk.h"

#include "codegen/engine/GeneratedText.h"
#include "codegen/engine/Jinja2CppLight.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/log.h>

namespace {

std::string Lit(const std::string& text) { return codegen::EscapeCSharpString(CodeText::Present(text)); }

// An optional model number, or the fallback when it is absent (OPCUtils::ToNumIntT gives 0 then).
template <class Optional>
int IntOr(const Optional& value, int fallback)
{
  return value.present() ? static_cast<int>(*value) : fallback;
}

// An optional boolean as the model prints it: "1" gives "true", anything else "false".
template <class Optional>
std::string TrueFalse(const Optional& value)
{
  return OPCUtils::GetString(value) == "1" ? "true" : "false";
}

// Pairs the template key for one access-level character with the C# flag text written when that
// character is '1'.
struct AccessFlag
{
  const char* value;
  const char* flag;
};
// By character of the access-level text.
const AccessFlag ACCESS_FLAGS[] = {
  {"ACCESS_TIMESTAMP_WRITE", "| AccessLevels.TimestampWrite"}, {"ACCESS_STATUS_WRITE", "| AccessLevels.StatusWrite"},
  {"ACCESS_HISTORY_WRITE", "| AccessLevels.HistoryWrite"},     {"ACCESS_HISTORY_READ", "| AccessLevels.HistoryRead"},
  {"ACCESS_CURRENT_WRITE", "| AccessLevels.CurrentWrite"},     {"ACCESS_CURRENT_READ", "| AccessLevels.CurrentRead"}};

// The OPC UA standard namespace, in which the data type ids of DefaultValueType are looked up.
const char* const UA = "http://opcfoundation.org/UA/";

} // namespace

// Picks the C# type name for the default value: the first standard type that the variable's data
// type is or derives from, tested in the table's order.
std::string CodeGenDotNet::DefaultValueType(const VariableDesign* node) const
{
  // A scratch data type derived from the variable's data type: each test holds when the data type is
  // the standard type or derives from it within the model.
  DataTypeDesign scratch;
  // An absent data type id type falls back to 4, as in the creation blocks.
  OPCUtils::SetBaseType(&scratch, OPCUtils::GetName(node->DataType(), std::string()),
                        OPCUtils::GetNamespaceT(node->DataType()),
                        static_cast<NodeIdType>(IntOr(node->DataTypeNodeIdType(), 4)));
  auto is = [&](const char* id) {
    // Each test compares against the given id in the UA namespace as a data type node, using the
    // model for the derivation chain.
    return OPCUtils::IsSameBaseTypeAncestor(m_model, &scratch, id, UA, NodeTypeDataType);
  };
  struct Numeric
  {
    const char* ids[2];
    const char* type;
  };
  // Specific types before Integer and UInteger, which they derive from.
  static const Numeric numerics[] = {
    {{"10", "11"}, "Double"},   {{"50", nullptr}, "Decimal"}, {{"2", nullptr}, "SByte"}, {{"4", nullptr}, "Int16"},
    {{"6", nullptr}, "Int32"},  {{"8", "27"}, "Int64"},       {{"3", nullptr}, "Byte"},  {{"5", nullptr}, "UInt16"},
    {{"7", nullptr}, "UInt32"}, {{"9", "28"}, "UInt64"}};
  // Only data types under id 26 are checked against the numeric table. One that matches none of
  // its entries still gets Double.
  if (is("26"))
  {
    // The first match wins, so a type that matches a listed id and a later one takes the earlier
    // entry's name. A null second id is skipped.
    for (const Numeric& numeric : numerics)
      for (const char* id : numeric.ids)
        if (id && is(id))
          return numeric.type;
    return "Double";
  }
  // Anything neither under id 26 nor under id 1 is written as String.
  if (is("1"))
    return "Boolean";
  return "String";
}

bool CodeGenDotNet::GenerateVariableType(const VariableDesign* node)
{
  wxLogMessage("CodeGenDotNet::GenerateVariableType()");
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const std::string className = GetUniqueName("VariableType", node);
  const std::string fileStem = GetUniqueName("type_VariableType", node);
  wxLogMessage("CodeGenDotNet::GenerateVariableType className:%s", toWxString(className));
  // Registered before the children are walked, as for object classes, so a repeated name returns
  // true without writing the file again.
  if (!m_classes.Add(ClassKind::Variable, className))
  {
    wxLogMessage("CodeGenDotNet::GenerateVariableType class:%s already generated. skipping.", toWxString(className));
    return true;
  }

  Jinja2CppLight::Template tmpl("");
  tmpl.setValue("CLASS_NAME", className);
  tmpl.setValue("FILE_NO_EXTENSION", fileStem);
  tmpl.setValue("BROWSE_NAME", Lit(browseName));
  tmpl.setValue("DISPLAY_NAME", Lit(OPCUtils::GetString(node->DisplayName())));
  tmpl.setValue("DESCRIPTION", Lit(OPCUtils::GetString(node->Description())));
  tmpl.setValue("HISTORIZING", TrueFalse(node->Historizing()));
  // An absent minimum sampling interval writes -1.
  tmpl.setValue("MIN_SAMPLING_INTERVAL", IntOr(node->MinimumSamplingInterval(), -1));
  tmpl.setValue("NAMESPACE_INDEX", m_naming.NamespaceIndex(OPCUtils::GetNamespace(node)));
  GenerateWriteMaskAttribute(tmpl, node);

  // Every access-level value is set: a text shorter than six characters (or none) reads as '0'.
  const std::string accessLevel = OPCUtils::GetString(node->AccessLevelStrBits());
  // Character i sets the key ACCESS_FLAGS[i]. The text "010001" sets the status-write and
  // current-read flags and leaves the other four keys empty.
  for (size_t i = 0; i < 6; ++i)
    tmpl.setValue(ACCESS_FLAGS[i].value,
                  std::string(i < accessLevel.size() && accessLevel[i] == '1' ? ACCESS_FLAGS[i].flag : ""));

  // A null default value writes false and any other writes true. The default text and its type
  // name are set whatever this flag is.
  tmpl.setValue("SET_DEFAULT_VALUE", std::string(node->DefaultValueIsNull() ? "false" : "true"));
  tmpl.setValue("DEFAULT_VALUE_IN_STR", codegen::EscapeCSharpString(node->DefaultValueString()));
  tmpl.setValue("DEFAULT_VALUE_TYPE", DefaultValueType(node));

  Jinja2CppLight::TupleValue variables, properties;
  std::string declareVariables, declareProperties;
  bool result = true;
  // A variable class declares only child variables and properties.
  const ChildNodes children = m_walk.InstanceChildren(*node);
  for (const VariableDesign* child : children.variables)
  {
    const std::string suffix = GetUniqueName("", child);
    declareVariables += "    public VariableType" + suffix + " var" + suffix + ";\n";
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
  tmpl.setValue("VARIABLES", std::move(variables));
  tmpl.setValue("PROPERTIES", std::move(properties));
  tmpl.setValue("DECLARE_CHILDREN_VARIABLES", declareVariables);
  tmpl.setValue("DECLARE_CHILDREN_PROPERTIES", declareProperties);
  // The file is rendered even if a child failed, and the result is false if either the render or a
  // child did.
  return Render("GenerateVariableType", "type_VariableType.cs", fileStem + ".cs", tmpl) && result;
}

bool CodeGenDotNet::GenerateMethodType(const MethodDesign* node)
{
  wxLogMessage("CodeGenDotNet::GenerateMethodType()");
  const std::string className = GetUniqueName("MethodType", node);
  const std::string fileStem = GetUniqueName("type_MethodType", node);
  wxLogMessage("CodeGenDotNet::GenerateMethodType className:%s", toWxString(className));
  if (!m_classes.Add(ClassKind::Method, className))
  {
    wxLogMessage("CodeGenDotNet::GenerateMethodType class:%s already generated. skipping.", toWxString(className));
    return true;
  }
  Jinja2CppLight::Template tmpl("");
  tmpl.setValue("CLASS_NAME", className);
  tmpl.setValue("BROWSE_NAME", Lit(OPCUtils::GetString(node->BrowseName())));
  tmpl.setValue("DISPLAY_NAME", Lit(OPCUtils::GetString(node->DisplayName())));
  tmpl.setValue("DESCRIPTION", Lit(OPCUtils::GetString(node->Description())));
  // Only a NonExecutable text of exactly "1" gives false; any other text gives true.
  tmpl.setValue("EXECUTABLE", std::string(OPCUtils::GetString(node->NonExecutable()) == "1" ? "false" : "true"));
  tmpl.setValue("NAMESPACE_INDEX", m_naming.NamespaceIndex(OPCUtils::GetNamespace(node)));
  GenerateWriteMaskAttribute(tmpl, node);
  // A method class has no children, so the file is rendered right after the class is registered.
  return Render("GenerateMethodType", "type_MethodType.cs", fileStem + ".cs", tmpl);
}

// Variable and property classes: "variable_type.cpp" and "variable_type.h" for each node, with a
// declaration and a creation block per child variable and property, and their classes depth first.
#include "codegen/generators/CodeGenVerozeva.h"

#include "codegen/generators/CodeText.h"
#include "codegen/generators/ModelWalk.h"

#include "codegen/engine/Jinja2CppLight.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/log.h>

namespace {

// An optional boolean as the model prints it: "1" gives "true", anything else "false".
template <class Optional>
std::string TrueFalse(const Optional& value)
{
  // Example: "1" gives "true", while "0", "true" or an absent value all give "false".
  return OPCUtils::GetString(value) == "1" ? "true" : "false";
}

// Position i of the node's access-level bit text sets entry i. For example, "000011" makes
// ACCESS_CURRENT_WRITE and ACCESS_CURRENT_READ true and the other four false.
const char* const ACCESS_LEVEL_VALUES[] = {"ACCESS_TIMESTAMP_WRITE", "ACCESS_STATUS_WRITE",  "ACCESS_HISTORY_WRITE",
                                           "ACCESS_HISTORY_READ",    "ACCESS_CURRENT_WRITE", "ACCESS_CURRENT_READ"};

} // namespace

// Writes the class of a variable or property together with its own child variables and properties.
// As with objects, the class is registered before recursing, so a repeated class name is skipped
// with true.
bool CodeGenVerozeva::GenerateVariableType(const VariableDesign* node)
{
  wxLogMessage("CodeGenVerozeva::GenerateVariableType()");
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const std::string className = GetUniqueName("VariableType", node);
  const std::string fileStem = GetUniqueName("type_VariableType", node);
  wxLogMessage("CodeGenVerozeva::GenerateVariableType className:%s", toWxString(className));
  if (!m_classes.Add(ClassKind::Variable, className))
  {
    wxLogMessage("CodeGenVerozeva::GenerateVariableType class:%s already generated. skipping.", toWxString(className));
    return true;
  }

  Jinja2CppLight::Template source("");
  source.setValue("CLASS_NAME", className);
  source.setValue("BROWSE_NAME", CodeText::ModelLiteral(browseName));
  source.setValue("DISPLAY_NAME", CodeText::ModelLiteral(OPCUtils::GetString(node->DisplayName())));
  source.setValue("DESCRIPTION", CodeText::ModelLiteral(OPCUtils::GetString(node->Description())));
  source.setValue("HISTORIZING", TrueFalse(node->Historizing()));
  // An absent minimum sampling interval reaches the template as -1.
  source.setValue("MIN_SAMPLING_INTERVAL", IntOr(node->MinimumSamplingInterval(), -1));
  source.setValue("FILE_NO_EXTENSION", fileStem);
  source.setValue("NAMESPACE_INDEX", m_naming.NamespaceIndex(OPCUtils::GetNamespace(node)));
  GenerateWriteMaskAttribute(source, node);

  // Every access-level value is set: a text shorter than six characters (or none) reads as '0'.
  const std::string accessLevel = OPCUtils::GetString(node->AccessLevelStrBits());
  for (size_t i = 0; i < 6; ++i)
    source.setValue(ACCESS_LEVEL_VALUES[i],
                    std::string(i < accessLevel.size() && accessLevel[i] == '1' ? "true" : "false"));

  // A null default value switches the default off, but its text is still set, escaped for a string
  // literal, so the template finds DEFAULT_VALUE_IN_STR in both cases.
  source.setValue("SET_DEFAULT_VALUE", std::string(node->DefaultValueIsNull() ? "false" : "true"));
  source.setValue("DEFAULT_VALUE_IN_STR", CodeText::Literal(node->DefaultValueString()));

  Jinja2CppLight::TupleValue variables, properties;
  std::string forwardDecl, includeFiles, declareVariables, declareProperties;
  bool result = true;

  const ChildNodes children = m_walk.InstanceChildren(*node);
  // The caller picks the member list, which keeps variables and properties in separate header
  // sections. The forward declarations and includes go into one shared list each.
  auto declare = [&](const VariableDesign* child, std::string& members) {
    const std::string suffix = GetUniqueName("", child);
    const std::string childClass = "VariableType" + suffix;
    forwardDecl += "    class " + childClass + ";\n";
    includeFiles += "#include \"" + GetUniqueName("type_VariableType", child) + ".h\"\n";
    members += "    " + childClass + " *var" + suffix + ";\n";
  };
  for (const VariableDesign* child : children.variables)
  {
    declare(child, declareVariables);
    variables.addValue(VariableBlock(child, false, children.ReferencesTo(child)));
    // Child classes are generated depth first. Every child runs even after a failure, and any
    // failure is kept in result.
    result = GenerateVariableType(child) && result;
  }
  for (const PropertyDesign* child : children.properties)
  {
    declare(child, declareProperties);
    properties.addValue(VariableBlock(child, true, children.ReferencesTo(child)));
    result = GenerateVariableType(child) && result;
  }

  source.setValue("VARIABLES", std::move(variables));
  source.setValue("PROPERTIES", std::move(properties));
  source.setValue("INCLUDE_FILES", includeFiles);
  // Source and header are rendered after the subtree, and each adds its own failure to the answer.
  result = Render("GenerateVariableType", "variable_type.cpp", fileStem + ".cpp", source) && result;

  Jinja2CppLight::Template header("");
  header.setValue("CLASS_NAME", className);
  header.setValue("BROWSE_NAME", CodeText::ModelLiteral(browseName));
  header.setValue("FORWARD_DECL", forwardDecl);
  header.setValue("DECLARE_CHILDREN_VARIABLES", declareVariables);
  header.setValue("DECLARE_CHILDREN_PROPERTIES", declareProperties);
  result = Render("GenerateVariableType", "variable_type.h", fileStem + ".h", header) && result;
  return result;
}

// Method classes: "method_type.cpp" and "method_type.h" for each method node. The arguments belong
// to the creation block in the owning class.
#include "codegen/generators/CodeGenVerozeva.h"

#include "codegen/generators/CodeText.h"

#include "codegen/engine/Jinja2CppLight.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/log.h>

// Writes the source and header of one method class. A class name that is already registered
// returns true without writing anything, so a method reached from several owners is generated only
// once.
bool CodeGenVerozeva::GenerateMethodType(const MethodDesign* node)
{
  wxLogMessage("CodeGenVerozeva::GenerateMethodType()");
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const std::string className = GetUniqueName("MethodType", node);
  const std::string fileStem = GetUniqueName("type_MethodType", node);
  wxLogMessage("CodeGenVerozeva::GenerateMethodType className:%s", toWxString(className));
  if (!m_classes.Add(ClassKind::Method, className))
  {
    wxLogMessage("CodeGenVerozeva::GenerateMethodType class:%s already generated. skipping.", toWxString(className));
    return true;
  }

  // The model prints the optional NonExecutable flag as "1" when it is set. Any other text,
  // including an absent value, makes the generated method executable.
  const bool nonExecutable = OPCUtils::GetString(node->NonExecutable()) == "1";
  Jinja2CppLight::Template source("");
  source.setValue("CLASS_NAME", className);
  source.setValue("BROWSE_NAME", CodeText::ModelLiteral(browseName));
  source.setValue("DISPLAY_NAME", CodeText::ModelLiteral(OPCUtils::GetString(node->DisplayName())));
  source.setValue("DESCRIPTION", CodeText::ModelLiteral(OPCUtils::GetString(node->Description())));
  source.setValue("EXECUTABLE", std::string(nonExecutable ? "false" : "true"));
  source.setValue("FILE_NO_EXTENSION", fileStem);
  source.setValue("NAMESPACE_INDEX", m_naming.NamespaceIndex(OPCUtils::GetNamespace(node)));
  GenerateWriteMaskAttribute(source, node);
  // The method class includes nothing, because its arguments are made by the owner's creation
  // block that MethodBlock writes.
  source.setValue("INCLUDE_FILES", std::string());
  bool result = Render("GenerateMethodType", "method_type.cpp", fileStem + ".cpp", source);

  Jinja2CppLight::Template header("");
  header.setValue("CLASS_NAME", className);
  header.setValue("BROWSE_NAME", CodeText::ModelLiteral(browseName));
  header.setValue("FORWARD_DECL", std::string());
  // The header is rendered even when the source failed. The trailing && result keeps a failure of
  // either file in the answer.
  result = Render("GenerateMethodType", "method_type.h", fileStem + ".h", header) && result;
  return result;
}

/*
 * Generates a C++ server project into an output folder by rendering templates from a template
 * folder. Generate calls Run, which runs the steps in a fixed order: the main file, the as-is
 * files, the object type classes, the node factory source and header, the include list, then the
 * nodeset copy. If any step failed, Generate shows one message box. Object type classes come from
 * the model's user object types, and the node factory and include steps list the class names held
 * in m_classes. Unique names and namespace indexes come from m_naming, which the constructor
 * prepares.
 */
#include "codegen/generators/CodeGenVerozeva.h"

#include "codegen/generators/ModelWalk.h"
#include "codegen/generators/RequiredNodesets.h"

#include "codegen/generators/CodeText.h"

#include "codegen/engine/Jinja2CppLight.h"
#include "codegen/engine/WriteMaskValues.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

// An output folder "out" becomes "out" plus the platform separator. One already ending in '/' or
// in that separator, and an empty one, is left as given.
CodeGenVerozeva::CodeGenVerozeva(std::string outputDir, std::string templateDir, ModelDesign* model,
                                 std::string nodesetFile)
  : m_templateDir(std::move(templateDir)), m_outputDir(std::move(outputDir)), m_model(model),
    m_nodesetFile(std::move(nodesetFile)), m_walk(model)
{
  // File names are appended to the folder directly.
  if (!m_outputDir.empty() && m_outputDir.back() != '/' &&
      m_outputDir.back() != static_cast<char>(wxFileName::GetPathSeparator()))
    m_outputDir += static_cast<char>(wxFileName::GetPathSeparator());
  // Namespace indexes are set up here, so they are ready before Generate runs any step.
  InitNamespaceIndex();
}

CodeGenVerozeva::~CodeGenVerozeva() = default;

void CodeGenVerozeva::InitNamespaceIndex()
{
  wxLogMessage("CodeGenVerozeva::InitNamespaceIndex()");
  m_naming.InitNamespaceIndex(m_model);
}

// Delegates to m_naming, which holds the namespace indexes set by InitNamespaceIndex.
std::string CodeGenVerozeva::GetUniqueName(const char* prefix, const NodeDesign* node)
{
  return m_naming.UniqueName(prefix, node);
}

void CodeGenVerozeva::GenerateWriteMaskAttribute(Jinja2CppLight::Template& tmpl, const NodeDesign* node)
{
  // Every value is set: a node without bits, or with fewer than 22, reads as '0' where it has none,
  // so its class still renders.
  std::string bits = CodeText::Present(OPCUtils::GetString(node->WriteMaskStrBits()));
  // Only shorter texts are padded: "101" becomes "101" followed by zeros up to kWriteMaskBits. A
  // longer text is passed on unchanged.
  if (bits.size() < codegen::kWriteMaskBits)
    bits.resize(codegen::kWriteMaskBits, '0');
  codegen::SetCppWriteMaskValues(tmpl, bits);
}

bool CodeGenVerozeva::RenderFile(const std::string& templateFile, const std::string& outputFile,
                                 Jinja2CppLight::Template& tmpl)
{
  // Unlike the fixed-name steps, this passes a separate output name, so the output file can be
  // named apart from its template.
  return OPCUtils::GenerateCommon(m_templateDir, m_outputDir, templateFile, outputFile, tmpl);
}

bool CodeGenVerozeva::Generate()
{
  const bool result = Run();
  // The dialog is shown once for the whole run, whichever steps failed. The details are in the log
  // messages each step writes.
  if (!result)
    wxMessageBox("Error generating code of at least one of the files.", "Verozeva Code Generator", wxOK | wxCENTRE,
                 nullptr);
  return result;
}

bool CodeGenVerozeva::Run()
{
  wxLogMessage("CodeGenVerozeva::Generate()");
  bool result = true;
  // Each step runs even after an earlier failure, because the call comes before "&& result".
  // GenerateNodeFactorySrc and GenerateIncludeFiles read the class names in m_classes, and they
  // run after GenerateObjectTypes.
  result = GenerateMain() && result;
  result = GenerateAsIsFiles() && result;
  result = GenerateObjectTypes() && result;
  result = GenerateNodeFactorySrc() && result;
  result = GenerateNodeFactoryHdr() && result;
  result = GenerateIncludeFiles() && result;
  result = CopyProjectNodsetToGeneratedDir() && result;
  return result;
}

bool CodeGenVerozeva::Render(const char* operation, const std::string& templateFile, const std::string& outputFile,
                             Jinja2CppLight::Template& tmpl)
{
  // On failure it logs the output file with the caller's operation name and returns false. Success
  // is not logged.
  if (RenderFile(templateFile, outputFile, tmpl))
    return true;
  wxLogMessage("CodeGenVerozeva::%s Failed to generate file:%s", operation, toWxString(outputFile));
  return false;
}

bool CodeGenVerozeva::GenerateMain()
{
  wxLogMessage("CodeGenVerozeva::GenerateMain()");
  Jinja2CppLight::Template tmpl("");
  // The port is the only value the main template gets.
  tmpl.setValue("SERVER_PORT", std::string("51000"));
  return OPCUtils::GenerateCommon(m_templateDir, m_outputDir, "main.cpp", tmpl);
}

const std::vector<std::string>& CodeGenVerozeva::AsIsFiles()
{
  // Static, so the list is built once and the same reference is returned on every call.
  static const std::vector<std::string> files = {"README.txt",
                                                 "Makefile",
                                                 "Makefile.lib.mk",
                                                 "helper.h",
                                                 "nodeID.h",
                                                 "Opc.Ua.NodeSet2.xml",
                                                 "uasdk_custom_build_config.h",
                                                 "users_permissions_provider_t.h",
                                                 "users_permissions_provider_t.cpp",
                                                 "users_permissions_t.h",
                                                 "users_permissions_t.cpp",
                                                 "server_state_listener_t.h",
                                                 "server_state_listener_t.cpp",
                                                 "ua_server.h",
                                                 "ua_server.cpp",
                                                 "node_base.h",
                                                 "node_base.cpp",
                                                 "object_type_base.h",
                                                 "object_type_base.cpp",
                                                 "variable_type_base.h",
                                                 "variable_type_base.cpp",
                                                 "method_type_base.h",
                                                 "method_type_base.cpp",
                                                 "reader_writer_t.h",
                                                 "reader_writer_t.cpp",
                                                 "method_handler_t.h",
                                                 "method_handler_t.cpp",
                                                 "log_listener_t.h",
                                                 "log_listener_t.cpp",
                                                 "address_space_manager.h",
                                                 "address_space_manager.cpp"};
  return files;
}

bool CodeGenVerozeva::GenerateAsIsFiles()
{
  bool result = true;
  Jinja2CppLight::Template tmpl("");
  // One empty template serves every file, since none of them takes values. A failed file does not
  // stop the rest.
  for (const std::string& file : AsIsFiles())
    result = OPCUtils::GenerateCommon(m_templateDir, m_outputDir, file, tmpl) && result;
  return result;
}

bool CodeGenVerozeva::GenerateObjectTypes()
{
  wxLogMessage("CodeGenVerozeva::GenerateObjectTypes()");
  bool result = true;
  // Only the object types that UserObjectTypes selects, given the nodeset URI map, are generated
  // here. Each is generated from the copy that WithInheritedChildren returns.
  for (const ObjectTypeDesign* type : m_walk.UserObjectTypes(VezavuvoDado::GetNodesetURIToFileMap()))
  {
    const std::unique_ptr<ObjectTypeDesign> copy = m_walk.WithInheritedChildren(*type);
    // The copy is owned by the loop body and destroyed after its class is generated.
    result = GenerateObjectOrObjectType(copy.get()) && result;
  }
  return result;
}

namespace {

Jinja2CppLight::TupleValue ListOf(const std::vector<std::string>& names, const char* prefix)
{
  Jinja2CppLight::TupleValue list;
  // Each name gets the prefix in front: "type_" and "ObjectTypePump" give "type_ObjectTypePump".
  // No names give an empty list.
  for (const std::string& name : names)
    list.addValue(prefix + name);
  return list;
}

} // namespace

bool CodeGenVerozeva::GenerateNodeFactorySrc()
{
  wxLogMessage("CodeGenVerozeva::GenerateNodeFactorySrc()");
  Jinja2CppLight::Template tmpl("");
  // The three lists are read from m_classes, so they hold the classes registered before this step
  // runs.
  tmpl.setValue("OBJECTS", ListOf(m_classes.Names(ClassKind::Object), ""));
  tmpl.setValue("VARIABLES", ListOf(m_classes.Names(ClassKind::Variable), ""));
  tmpl.setValue("METHODS", ListOf(m_classes.Names(ClassKind::Method), ""));
  // The server makes every node in the project's own namespace.
  tmpl.setValue("PROJECT_NAMESPACE_URI",
                CodeText::ModelLiteral(m_model != nullptr ? std::string(m_model->TargetNamespace()) : std::string()));
  return OPCUtils::GenerateCommon(m_templateDir, m_outputDir, "node_factory.cpp", tmpl);
}

bool CodeGenVerozeva::GenerateNodeFactoryHdr()
{
  wxLogMessage("CodeGenVerozeva::GenerateNodeFactoryHdr()");
  Jinja2CppLight::Template tmpl("");
  return OPCUtils::GenerateCommon(m_templateDir, m_outputDir, "node_factory.h", tmpl);
}

bool CodeGenVerozeva::GenerateIncludeFiles()
{
  wxLogMessage("CodeGenVerozeva::GenerateIncludeFiles()");
  Jinja2CppLight::Template tmpl("");
  // Header names are the class names with "type_" in front.
  tmpl.setValue("OBJECT_HEADERS", ListOf(m_classes.Names(ClassKind::Object), "type_"));
  tmpl.setValue("VARIABLE_HEADERS", ListOf(m_classes.Names(ClassKind::Variable), "type_"));
  tmpl.setValue("METHOD_HEADERS", ListOf(m_classes.Names(ClassKind::Method), "type_"));
  return OPCUtils::GenerateCommon(m_templateDir, m_outputDir, "headers.h", tmpl);
}

bool CodeGenVerozeva::CopyProjectNodsetToGeneratedDir()
{
  wxLogMessage("CodeGenVerozeva::CopyProjectNodsetToGeneratedDir()");
  // The project nodeset with the listed nodesets it requires, and the order the server loads them in.
  return RequiredNodesets(m_nodesetFile).CopyInto(m_outputDir, "CodeGenVerozeva::CopyProjectNodsetToGeneratedDir");
}

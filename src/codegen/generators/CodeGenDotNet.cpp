/*
 * Runs the C# generation. First it writes the fixed files, then one class per user object type,
 * which fills the class register and the object-type list. Next come the project file, the global
 * file and the node factory, built from those lists, and last the nodeset copy. The project file
 * and node factory read what GenerateObjectTypes gathered, so they must follow it. Every step runs
 * even after an earlier failure, and each file goes through Render, which logs a failure under its
 * operation name.
 */
#include "codegen/generators/CodeGenDotNet.h"

#include "codegen/generators/CodeText.h"
#include "codegen/generators/ModelWalk.h"
#include "codegen/generators/RequiredNodesets.h"

#include "codegen/engine/GeneratedText.h"
#include "codegen/engine/Jinja2CppLight.h"
#include "codegen/engine/WriteMaskValues.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

// "out" becomes "out" plus the platform's separator; a folder ending in '/' or that separator is
// kept, and an empty folder stays empty.
CodeGenDotNet::CodeGenDotNet(std::string outputDir, ModelDesign* model, std::string nodesetFile)
  : m_outputDir(std::move(outputDir)), m_model(model), m_nodesetFile(std::move(nodesetFile)), m_walk(model)
{
  // File names are appended to the folder directly.
  if (!m_outputDir.empty() && m_outputDir.back() != '/' &&
      m_outputDir.back() != static_cast<char>(wxFileName::GetPathSeparator()))
    m_outputDir += static_cast<char>(wxFileName::GetPathSeparator());
  // Filled here, before any GetUniqueName, so names carry the model's namespace indexes instead of
  // 0.
  m_naming.InitNamespaceIndex(m_model);
}

CodeGenDotNet::~CodeGenDotNet() = default;

std::string CodeGenDotNet::GetUniqueName(const char* prefix, const NodeDesign* node)
{
  return m_naming.UniqueName(prefix, node);
}

void CodeGenDotNet::GenerateWriteMaskAttribute(Jinja2CppLight::Template& tmpl, const NodeDesign* node)
{
  // Every value is set: a node without bits (or with fewer than 22) reads as '0' where it has none,
  // so the class still renders.
  std::string bits = OPCUtils::GetString(node->WriteMaskStrBits());
  // "101" is padded with 19 '0's, so every one of the 22 names gets a value and a template using
  // all of them can render.
  if (bits.size() < codegen::kWriteMaskBits)
    bits.resize(codegen::kWriteMaskBits, '0');
  codegen::SetCSharpWriteMaskValues(tmpl, bits);
}

bool CodeGenDotNet::Render(const char* operation, const std::string& templateFile, const std::string& outputFile,
                           Jinja2CppLight::Template& tmpl)
{
  if (OPCUtils::GenerateCommon(TEMPLATE_DIR, m_outputDir, templateFile, outputFile, tmpl))
    return true;
  wxLogMessage("CodeGenDotNet::%s Failed to generate file:%s", operation, toWxString(outputFile));
  return false;
}

bool CodeGenDotNet::Generate()
{
  const bool result = Run();
  // Shown once, after every step has run.
  if (!result)
    wxMessageBox("Error generating code of at least one of the files.", "Verozeva Code Generator", wxOK | wxCENTRE,
                 nullptr);
  return result;
}

bool CodeGenDotNet::Run()
{
  wxLogMessage("CodeGenDotNet::Generate()");
  bool result = true;
  // The step is called before "&& result", so an earlier failure never skips a later step.
  result = GenerateAsIsFiles() && result;
  result = GenerateObjectTypes() && result;
  result = GenerateProjectFile() && result;
  result = GenerateGlobalFile() && result;
  result = GenerateNodeFactory() && result;
  result = CopyProjectNodsetToGeneratedDir() && result;
  return result;
}

const std::vector<std::string>& CodeGenDotNet::AsIsFiles()
{
  static const std::vector<std::string> files = {"CodeGenMain.cs",           "CodeGenServer.cs",
                                                 "CodeGenNodeManager.cs",    "CodeGenNodeBase.cs",
                                                 "CodeGenObjectTypeBase.cs", "CodeGenVariableTypeBase.cs",
                                                 "CodeGenMethodTypeBase.cs", "CodeGenServerConfiguration.cs",
                                                 "CodeGenMethodHandler.cs",  "CodeGenReadWriteHandler.cs",
                                                 "CodeGenServer.Config.xml"};
  return files;
}

bool CodeGenDotNet::GenerateAsIsFiles()
{
  bool result = true;
  // One template without values serves every fixed file; each is rendered under its own name.
  Jinja2CppLight::Template tmpl("");
  for (const std::string& file : AsIsFiles())
    result = Render("GenerateAsIsFiles", file, file, tmpl) && result;
  return result;
}

bool CodeGenDotNet::GenerateObjectTypes()
{
  wxLogMessage("CodeGenDotNet::GenerateObjectTypes()");
  bool result = true;
  for (const ObjectTypeDesign* type : m_walk.UserObjectTypes(VezavuvoDado::GetNodesetURIToFileMap()))
  {
    // The copy lives only for this pass, so the pair below keeps strings rather than pointers into
    // it.
    const std::unique_ptr<ObjectTypeDesign> copy = m_walk.WithInheritedChildren(*type);
    // The type is listed before its class is generated, so the node factory lists it even when its
    // files failed.
    m_objectTypes.emplace_back(GetUniqueName("ObjectType", copy.get()), OPCUtils::GetString(copy->BrowseName()));
    result = GenerateObjectOrObjectType(copy.get()) && result;
  }
  return result;
}

namespace {

// Names {"A", "B"} with "type_" and ".cs" give "type_A.cs" and "type_B.cs".
Jinja2CppLight::TupleValue ListOf(const std::vector<std::string>& names, const char* prefix, const char* suffix)
{
  Jinja2CppLight::TupleValue list;
  for (const std::string& name : names)
    list.addValue(prefix + name + suffix);
  return list;
}

} // namespace

bool CodeGenDotNet::GenerateProjectFile()
{
  wxLogMessage("CodeGenDotNet::GenerateProjectFile()");
  Jinja2CppLight::Template tmpl("");
  // The register lists names in entry order, so the project lists files in generation order.
  tmpl.setValue("OBJECT_FILES", ListOf(m_classes.Names(ClassKind::Object), "type_", ".cs"));
  tmpl.setValue("VARIABLE_FILES", ListOf(m_classes.Names(ClassKind::Variable), "type_", ".cs"));
  tmpl.setValue("METHOD_FILES", ListOf(m_classes.Names(ClassKind::Method), "type_", ".cs"));
  return Render("GenerateProjectFile", "CodeGenProject.csproj", "CodeGenProject.csproj", tmpl);
}

bool CodeGenDotNet::GenerateGlobalFile()
{
  wxLogMessage("CodeGenDotNet::GenerateGlobalFile()");
  std::string uris;
  for (const wxString& uri : OPCUtils::GetProjectURIs(m_model, VezavuvoDado::GetNodesetURIToFileMap()))
  {
    // URIs A and B give "\"A\", \"B\"", and URI_ARRAY becomes new List<string>(){"A", "B"}; no
    // URIs give new List<string>(){}.
    if (!uris.empty())
      uris += ", ";
    uris += "\"" + codegen::EscapeCSharpString(toStdString(uri)) + "\"";
  }
  Jinja2CppLight::Template tmpl("");
  // A substitution inserts the value unchanged, so the C# escaping happens above.
  tmpl.setValue("URI_ARRAY", "new List<string>(){" + uris + "}");
  return Render("GenerateGlobalFile", "CodeGenGlobal.cs", "CodeGenGlobal.cs", tmpl);
}

bool CodeGenDotNet::GenerateNodeFactory()
{
  wxLogMessage("CodeGenDotNet::GenerateNodeFactory()");
  Jinja2CppLight::Template tmpl("");
  tmpl.setValue("OBJECTS", ListOf(m_classes.Names(ClassKind::Object), "", ""));
  // One instance of each of the user's object types: its class and the type's browse name.
  Jinja2CppLight::TupleValue objectTypes;
  // Each entry is a C# string array: the class name as it stands, then the browse name after
  // Present and C# escaping.
  for (const auto& type : m_objectTypes)
    objectTypes.addValue("new string[] { \"" + type.first + "\", \"" +
                         codegen::EscapeCSharpString(CodeText::Present(type.second)) + "\" }");
  tmpl.setValue("OBJECT_TYPES", std::move(objectTypes));
  tmpl.setValue("VARIABLES", ListOf(m_classes.Names(ClassKind::Variable), "", ""));
  tmpl.setValue("METHODS", ListOf(m_classes.Names(ClassKind::Method), "", ""));
  return Render("GenerateNodeFactory", "CodeGenNodeFactory.cs", "CodeGenNodeFactory.cs", tmpl);
}

bool CodeGenDotNet::CopyProjectNodsetToGeneratedDir()
{
  wxLogMessage("CodeGenDotNet::CopyProjectNodsetToGeneratedDir()");
  // The project nodeset with the listed nodesets it requires, and the order the server loads them in.
  return RequiredNodesets(m_nodesetFile).CopyInto(m_outputDir, "CodeGenDotNet::CopyProjectNodsetToGeneratedDir");
}

// The C# server generator: turns the user's object types of the model document, with their
// children, into a C# OPC UA server project for .NET, rendered from the template folder
// "gen_template_dot_net" beside the program. It shares the class naming, the class register and the
// walk over the model with the C++ generator. One generator serves one run: construct, Generate
// (or Run) once, destroy.
#pragma once

#include "codegen/generators/ClassNaming.h"
#include "codegen/generators/ClassRegister.h"
#include "codegen/generators/ModelWalk.h"

#include "model/opc.hxx"

#include <string>
#include <utility>
#include <vector>

namespace Jinja2CppLight {
class Template;
}

class CodeGenDotNet
{
public:
  static constexpr const char* TEMPLATE_DIR = "gen_template_dot_net";

  // outputDir: the output folder (a missing trailing separator is added); model: borrowed, unchanged
  // during the run; nodesetFile: the project nodeset file copied as "project_nodeset.xml".
  CodeGenDotNet(std::string outputDir, ModelDesign* model, std::string nodesetFile);
  virtual ~CodeGenDotNet();
  CodeGenDotNet(const CodeGenDotNet&) = delete;
  CodeGenDotNet& operator=(const CodeGenDotNet&) = delete;

  // The whole run; when any file or the nodeset copy failed, shows "Error generating code of at
  // least one of the files." once. Answers the run's result.
  bool Generate();
  // The whole run without any message box; true when every file was written.
  bool Run();

  // ---- Project files ----
  bool GenerateAsIsFiles();
  bool GenerateObjectTypes();
  bool GenerateProjectFile();
  bool GenerateGlobalFile();
  bool GenerateNodeFactory();
  bool CopyProjectNodsetToGeneratedDir();
  // The 11 files rendered without values, in the order they are written.
  static const std::vector<std::string>& AsIsFiles();

  // ---- Class files (each answers whether all files of the node and of its subtree were written) ----
  bool GenerateObjectOrObjectType(const ObjectTypeDesign* node);
  bool GenerateObjectOrObjectType(const ObjectDesign* node);
  bool GenerateVariableType(const VariableDesign* node);
  bool GenerateMethodType(const MethodDesign* node);
  // The 22 write-mask values (" | AttributeWriteMask.<flag>" or empty) of the node on the template.
  static void GenerateWriteMaskAttribute(Jinja2CppLight::Template& tmpl, const NodeDesign* node);
  // The C# type that holds a default value of the variable's data type ("Double", "Int32", ...,
  // "Boolean", "String").
  std::string DefaultValueType(const VariableDesign* node) const;

  // ---- Names ----
  std::string GetUniqueName(const char* prefix, const NodeDesign* node);

  const ClassRegister& Classes() const { return m_classes; }
  const std::string& OutputDir() const { return m_outputDir; }

private:
  template <class T>
  bool GenerateObjectClass(const T* node);
  // Renders the template file of the template folder into the output file (OPCUtils::GenerateCommon);
  // a failed file is logged with the operation's name.
  bool Render(const char* operation, const std::string& templateFile, const std::string& outputFile,
              Jinja2CppLight::Template& tmpl);

  // The child creation blocks (the statements the owning class's template places in a block), with
  // the references from the owner to the child.
  using References = std::vector<ChildNodes::Reference>;
  std::string ObjectBlock(const ObjectDesign* child, const References& references);
  std::string VariableBlock(const VariableDesign* child, bool property, const References& references);
  std::string MethodBlock(const MethodDesign* child, const References& references);

  std::string m_outputDir;
  ModelDesign* m_model;
  std::string m_nodesetFile;
  // The classes of the user's object types with the types' browse names, in generation order.
  std::vector<std::pair<std::string, std::string>> m_objectTypes;
  ClassNaming m_naming;
  ClassRegister m_classes;
  ModelWalk m_walk;
};

// The C++ server generator: turns the user's object types of the model document, with their
// children, into the source tree of a C++ OPC UA server for the Verozeva SDK, rendered from one of
// the template folders "gen_template_vz_r410_3", "gen_template_vz_r410_4" or "gen_template_vz_r410_5"
// beside the program. One generator serves one run: construct, Generate (or Run) once, destroy.
#pragma once

#include "codegen/generators/ClassNaming.h"
#include "codegen/generators/ClassRegister.h"
#include "codegen/generators/ModelWalk.h"

#include "model/opc.hxx"

#include <string>
#include <vector>

namespace Jinja2CppLight {
class Template;
}

class CodeGenVerozeva
{
public:
  // outputDir: the output folder (a missing trailing separator is added); templateDir: the template
  // folder's name beside the program; model: borrowed, unchanged during the run; nodesetFile: the
  // project nodeset file copied into the output as "project_nodeset.xml".
  CodeGenVerozeva(std::string outputDir, std::string templateDir, ModelDesign* model, std::string nodesetFile);
  virtual ~CodeGenVerozeva();
  CodeGenVerozeva(const CodeGenVerozeva&) = delete;
  CodeGenVerozeva& operator=(const CodeGenVerozeva&) = delete;

  // The whole run; when any file or the nodeset copy failed, shows "Error generating code of at
  // least one of the files." once. Answers the run's result.
  bool Generate();
  // The whole run without any message box; true when every file was written.
  bool Run();

  // ---- Project files ----
  bool GenerateMain();
  bool GenerateAsIsFiles();
  // A class for each of the user's object types with its inherited children; true when every class
  // file below them was written.
  bool GenerateObjectTypes();
  bool GenerateNodeFactorySrc();
  bool GenerateNodeFactoryHdr();
  bool GenerateIncludeFiles();
  bool CopyProjectNodsetToGeneratedDir();
  // The 31 files rendered without values, in the order they are written.
  static const std::vector<std::string>& AsIsFiles();

  // ---- Class files (each answers whether all files of the node and of its subtree were written) ----
  bool GenerateObjectOrObjectType(const ObjectTypeDesign* node);
  bool GenerateObjectOrObjectType(const ObjectDesign* node);
  bool GenerateVariableType(const VariableDesign* node);
  bool GenerateMethodType(const MethodDesign* node);
  // The 22 write-mask values ("true"/"false") of the node on the template.
  static void GenerateWriteMaskAttribute(Jinja2CppLight::Template& tmpl, const NodeDesign* node);

  // ---- Names ----
  std::string GetUniqueName(const char* prefix, const NodeDesign* node);
  void InitNamespaceIndex();

  // The classes generated so far in this run.
  const ClassRegister& Classes() const { return m_classes; }
  const std::string& OutputDir() const { return m_outputDir; }

  // An optional model number, or the fallback when the model has none (the model's own reading of an
  // absent number gives 0).
  template <class Optional>
  static int IntOr(const Optional& value, int fallback)
  {
    return value.present() ? static_cast<int>(*value) : fallback;
  }

private:
  template <class T>
  bool GenerateObjectClass(const T* node);
  // Renders the file of the template folder beside the program into the output folder; the output is
  // written only when the template rendered. False, with the reason in the log, when it was not.
  bool RenderFile(const std::string& templateFile, const std::string& outputFile, Jinja2CppLight::Template& tmpl);
  // RenderFile for a class file; a failed file is logged with the operation's name.
  bool Render(const char* operation, const std::string& templateFile, const std::string& outputFile,
              Jinja2CppLight::Template& tmpl);

  // A model node id as the generated code names it: the identifier, the URI of its namespace (the
  // generated server looks up the namespace's index in its own namespace table when it runs) and the
  // identifier kind (4 when the model has none).
  struct ModelNodeId
  {
    std::string id;
    std::string namespaceUri;
    int kind = 4;
  };
  // The ObjectType an object of the class gets as type definition: the object type itself, or the
  // object's type definition (BaseObjectType when the model names none).
  static ModelNodeId TypeDefinitionOf(const ObjectTypeDesign* type);
  static ModelNodeId TypeDefinitionOf(const ObjectDesign* object);
  static bool IsObjectType(const ObjectTypeDesign*) { return true; }
  static bool IsObjectType(const ObjectDesign*) { return false; }

  // The child creation blocks (the texts that the owning class's source template completes), with
  // the references from the owner to the child.
  using References = std::vector<ChildNodes::Reference>;
  std::string ObjectBlock(const ObjectDesign* child, const References& references);
  std::string VariableBlock(const VariableDesign* child, bool property, const References& references);
  std::string MethodBlock(const MethodDesign* child, const References& references);

  std::string m_templateDir;
  std::string m_outputDir;
  ModelDesign* m_model;
  std::string m_nodesetFile;
  ClassNaming m_naming;
  ClassRegister m_classes;
  ModelWalk m_walk;
};

// Template file rendering for the code generators: the files and the engine's work are done by
// codegen::RenderTemplateFile; this adds the program's template folders and the log lines.
#include "tree/OPCUtils.h"

#include "tree/StringHelper.h"

#include "codegen/engine/TemplateFile.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <exception>

namespace {

std::string TemplatePath(const std::string& templateDir, const std::string& fileName)
{
  const wxString programFolder =
    wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
  return toStdString(programFolder) + templateDir + std::string(1, wxFileName::GetPathSeparator()) + fileName;
}

// outLabel and inLabel name the files in the log lines of the overload that calls.
bool Generate(const std::string& templateDir, const std::string& outDir, const std::string& inFilename,
              const std::string& outFilename, Jinja2CppLight::Template& tmpl, const char* outLabel, const char* inLabel,
              bool inLogsWholePath)
{
  wxLogMessage("OPCUtils::GenerateCommon START outDir:%s %s:%s", toWxString(outDir), outLabel, toWxString(outFilename));
  const std::string outPath = OPCUtils::Concat(outDir, outFilename);
  const std::string inPath = TemplatePath(templateDir, inFilename);
  wxLogMessage("OPCUtils::GenerateCommon inFilePath:%s", toWxString(inPath));
  std::string error;
  codegen::TemplateFileResult result = codegen::TemplateFileResult::RenderFailed;
  // Whatever else a render raises (a value that fails, memory running out on a huge range) ends
  // this file as a failed one, with its reason; the generation goes on with the next file.
  try
  {
    result = codegen::RenderTemplateFile(inPath, outPath, tmpl, error);
  }
  catch (const std::exception& e)
  {
    error = e.what();
  }
  catch (...)
  {
    error = "unknown error";
  }
  switch (result)
  {
  case codegen::TemplateFileResult::Written:
    wxLogMessage("OPCUtils::GenerateCommon END");
    return true;
  case codegen::TemplateFileResult::OutputFolderUnusable:
  case codegen::TemplateFileResult::WriteFailed:
    wxLogMessage("OPCUtils::GenerateCommon %s:%s open error.", outLabel, toWxString(outFilename));
    wxLogMessage("OPCUtils::GenerateCommon write error:%s", toWxString(error));
    return false;
  case codegen::TemplateFileResult::TemplateUnreadable:
    wxLogMessage("OPCUtils::GenerateCommon %s:%s open error.", inLabel,
                 toWxString(inLogsWholePath ? inPath : inFilename));
    return false;
  case codegen::TemplateFileResult::RenderFailed:
    wxLogMessage("OPCUtils::GenerateCommon render error in %s:%s", toWxString(inFilename), toWxString(error));
    return false;
  }
  return false;
}

} // namespace

bool OPCUtils::GenerateCommon(std::string templateDir, std::string outDir, std::string inFilename,
                              std::string outFilename, Jinja2CppLight::Template& tmpl)
{
  return Generate(templateDir, outDir, inFilename, outFilename, tmpl, "outFilename", "inFilename", false);
}

bool OPCUtils::GenerateCommon(std::string templateDir, std::string outDir, std::string outFile,
                              Jinja2CppLight::Template& tmpl)
{
  return Generate(templateDir, outDir, outFile, outFile, tmpl, "outFile", "inFile", true);
}

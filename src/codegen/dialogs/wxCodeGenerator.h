// The modal "Generate Code" dialog: lists the generators of the generator list "generator.cfg"
// beside the program and runs the chosen one into an output folder: the internal C++ and C#
// server generators, or an external command with the project's paths put into its arguments.
#pragma once

#include "tree/CSVRow.h"

#include "model/opc.hxx"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <istream>
#include <map>
#include <string>
#include <vector>

class ICompiler;

class wxCodeGenerator : public wxDialog
{
public:
  // compiler: used for the all-nodes export (not owned); model: handed to the internal generators
  // (not owned); nodesetFile: the project's saved nodeset file. Reads "generator.cfg" beside the program.
  wxCodeGenerator(ICompiler* compiler, wxWindow* parent, ModelDesign* model, const std::string& nodesetFile,
                  wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // The next row of the list; the stream's state tells whether one was read.
  static std::istream& Read(std::istream& stream, CSVRow& row);
  // Replaces the listed generators with those of the file. A row whose third field reads "false"
  // (any case) is hidden; a line without a command (no comma, or an empty second field) is skipped.
  void LoadGenerators(const std::string& path);
  // The names in the list, in file order.
  std::vector<std::string> GeneratorNames() const;

  // Asks for the output folder (default "code_generated" beside the program) and creates it when
  // missing; the folder with a trailing separator, or empty when cancelled or not created.
  std::string GetOutputDir();
  // The same with another proposed folder.
  std::string AskOutputDir(const std::string& proposed);
  // Where the folder question opens for the proposed folder: the folder itself when it exists (name
  // empty); otherwise its nearest existing parent folder, with the rest of the path as the name of
  // the folder to make, filled in.
  static void OutputDirStart(const std::string& proposed, std::string& folder, std::string& name);
  // Runs the selected generator (what Generate does); true when it succeeded.
  bool GenerateSelected();

  void OnbtnGenerateClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);

  // An external command line split into its arguments (blanks separate, quotes group), each
  // placeholder replaced inside its own argument: a path with blanks or shell characters stays one
  // argument.
  static std::vector<std::string> CommandArguments(const std::string& command, const std::string& nodesetFile,
                                                   const std::string& outputDir, const std::string& allNodesFile);

  static const long ID_STATICTEXT2;
  static const long ID_COMBOBOX1;
  static const long ID_STATICTEXT1;
  static const long ID_BUTTON1;
  static const long ID_BUTTON2;

  wxButton* btnCancel;
  wxButton* btnGenerate;
  wxComboBox* cmbGenerator;
  wxStaticText* lblSpacer;
  wxStaticText* lblGeneratorType;

private:
  // Runs an internal generator for the marker; false when the marker is none of them.
  bool RunInternal(const std::string& command, const std::string& outputDir, bool& succeeded);
  // Runs the external command once, without a shell; its exit code (-1 when it did not start).
  int RunExternal(const std::string& command, const std::string& outputDir, const std::string& allNodesFile);

  ICompiler* m_compiler;
  ModelDesign* m_model;
  std::string m_nodesetFile;
  std::map<std::string, CSVRow> m_generators;
};

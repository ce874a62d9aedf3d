/*
 * Lets the user pick a code generator listed in generator.cfg beside the executable and run it on
 * the current model into a chosen output folder. LoadGenerators reads the CSV rows into
 * m_generators, keyed by the first column, and fills the read-only combo box in file order.
 * Generate goes through GenerateSelected. It asks for an output folder with AskOutputDir and, when
 * the row asks for it, exports all nodes into a private temporary folder through ICompiler. It
 * then runs either an in-process generator chosen by a marker command in RunInternal, or an
 * external program whose arguments CommandArguments builds. The result is shown in a message box,
 * and the dialog stays open until Close.
 */
#include "codegen/dialogs/wxCodeGenerator.h"

#include "codegen/generators/CodeGenDotNet.h"
#include "codegen/generators/CodeGenVerozeva.h"

#include "compiler/ICompiler.h"
#include "tree/DialogKeys.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/cmdline.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <dlfcn.h>
#include <fstream>
#include <memory>
#include <utility>
#include <unistd.h>

const long wxCodeGenerator::ID_STATICTEXT2 = wxNewId();
const long wxCodeGenerator::ID_COMBOBOX1 = wxNewId();
const long wxCodeGenerator::ID_STATICTEXT1 = wxNewId();
const long wxCodeGenerator::ID_BUTTON1 = wxNewId();
const long wxCodeGenerator::ID_BUTTON2 = wxNewId();

namespace {

const char* const CAPTION = "Code Generation";

// The executable's folder is returned with a trailing separator, so file names can be appended
// directly.
std::string ProgramFolder()
{
  return toStdString(
    wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));
}

std::string LowerCase(std::string text)
{
  // Each byte is cast to unsigned char before std::tolower, because passing a negative char value
  // to it is undefined.
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every placeholder of the table replaced by its value in one pass from left to right: a value is
// never scanned again, so a path that holds a placeholder's text stays as it is.
std::string ReplacePlaceholders(const std::string& text,
                                const std::vector<std::pair<std::string, std::string>>& placeholders)
{
  std::string result;
  size_t at = 0;
  // For example, with outputDir "/tmp/o/", the text "$(OUTPUT_DIR)gen" becomes "/tmp/o/gen".
  // Characters that start no placeholder are copied one at a time.
  while (at < text.size())
  {
    const auto found = std::find_if(placeholders.begin(), placeholders.end(), [&](const auto& placeholder) {
      // compare returns nonzero when fewer characters remain than the placeholder's length, so a
      // placeholder cut off at the end of the text is copied as plain text.
      return text.compare(at, placeholder.first.size(), placeholder.first) == 0;
    });
    if (found == placeholders.end())
    {
      result += text[at++];
      continue;
    }
    result += found->second;
    at += found->first.size();
  }
  return result;
}

// Results go out under the "Code Generation" caption, and callers pass wxMessageBoxCaptionStr for
// errors. The box has no parent window.
void Tell(const wxString& message, const wxString& caption = CAPTION)
{
  wxMessageBox(message, caption, wxOK | wxCENTRE, nullptr);
}

// A folder of its own for one all-nodes export inside the user's private temporary directory;
// removed with what it holds when the run ends.
class ExportFolder
{
public:
  bool Create(std::string& error)
  {
    std::string privateDir;
    if (!OPCUtils::GetPrivateTempDirectory(privateDir, error))
      return false;
    // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder
    // there.
    std::string pattern = privateDir + "/orva-gen-XXXXXX";
    if (!::mkdtemp(pattern.data()))
    {
      error = pattern + ": " + std::strerror(errno);
      return false;
    }
    // m_path is set only after a successful mkdtemp, so the destructor removes nothing when Create
    // failed or was never called.
    m_path = pattern;
    return true;
  }
  std::string File() const { return m_path + "/orva_all_nodes.xml"; }
  // Only the export file is deleted, and rmdir removes the folder only when nothing else is left
  // in it.
  ~ExportFolder()
  {
    if (m_path.empty())
      return;
    std::remove(File().c_str());
    ::rmdir(m_path.c_str());
  }

private:
  std::string m_path;
};

} // namespace

// LoadGenerators runs last because it fills cmbGenerator, which must exist by then.
wxCodeGenerator::wxCodeGenerator(ICompiler* compiler, wxWindow* parent, ModelDesign* model,
                                 const std::string& nodesetFile, wxWindowID id, const wxPoint& pos, const wxSize& size)
  : m_compiler(compiler), m_model(model), m_nodesetFile(nodesetFile)
{
  (void)id;
  (void)pos;
  (void)size;
  Create(parent, wxID_ANY, "Generate Code", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* firstRow = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
  lblGeneratorType =
    new wxStaticText(this, ID_STATICTEXT2, "Generator Type", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
  // Equal minimum and maximum widths fix the label at 100 pixels and the combo box at 300.
  lblGeneratorType->SetMinSize(wxSize(100, -1));
  lblGeneratorType->SetMaxSize(wxSize(100, -1));
  firstRow->Add(lblGeneratorType, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  cmbGenerator = new wxComboBox(this, ID_COMBOBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY | wxCB_DROPDOWN);
  cmbGenerator->SetMinSize(wxSize(300, -1));
  cmbGenerator->SetMaxSize(wxSize(300, -1));
  firstRow->Add(cmbGenerator, 1, wxALL, 5);
  top->Add(firstRow, 1, wxALL | wxEXPAND, 5);
  auto* secondRow = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
  lblSpacer = new wxStaticText(this, ID_STATICTEXT1, wxEmptyString);
  secondRow->Add(lblSpacer, 1, wxALL | wxEXPAND, 5);
  btnGenerate = new wxButton(this, ID_BUTTON1, "Generate");
  secondRow->Add(btnGenerate, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  btnCancel = new wxButton(this, ID_BUTTON2, "Close");
  secondRow->Add(btnCancel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  top->Add(secondRow, 1, wxALL | wxEXPAND, 5);
  SetSizer(top);
  top->Fit(this);
  top->SetSizeHints(this);
  Bind(wxEVT_BUTTON, &wxCodeGenerator::OnbtnGenerateClick, this, ID_BUTTON1);
  Bind(wxEVT_BUTTON, &wxCodeGenerator::OnbtnCancelClick, this, ID_BUTTON2);
  DialogKeys::Assign(this, btnGenerate, btnCancel);

  LoadGenerators(ProgramFolder() + "generator.cfg");
}

std::istream& wxCodeGenerator::Read(std::istream& stream, CSVRow& row)
{
  // The stream is returned so the while loop in LoadGenerators stops once reading fails at the end
  // of the file.
  row.ReadNextRow(stream);
  return stream;
}

void wxCodeGenerator::LoadGenerators(const std::string& path)
{
  // Both the map and the combo box are cleared, so loading again replaces the list instead of
  // appending to it.
  m_generators.clear();
  cmbGenerator->Clear();
  wxLogMessage("wxCodeGenerator constructor Opening generator config:%s", toWxString(path));
  std::ifstream file(path);
  if (!file.is_open())
  {
    wxLogMessage("wxCodeGenerator constructor Failed to open generator config:%s", toWxString(path));
    return;
  }
  wxArrayString names;
  try
  {
    CSVRow row;
    int line = 0;
    // Column 0 is the name, column 1 the command, column 2 an on/off flag and column 3 the
    // all-nodes export flag.
    while (Read(file, row))
    {
      ++line;
      // A third column of "false", in any case, hides the row. A row with fewer than three columns
      // counts as enabled.
      if (row.Size() >= 3 && LowerCase(row[2]) == "false")
        continue;
      // Disabled rows are skipped before this check, but `line` still counts them, so the logged
      // number is the row's place in the file.
      if (row.Size() < 2 || row[1].empty())
      {
        wxLogMessage("wxCodeGenerator constructor Skipping line %d of the generator config without a command:%s", line,
                     toWxString(row[0]));
        continue;
      }
      // A repeated name overwrites the map entry but is added to the combo box again, so both
      // entries run the later row.
      m_generators[row[0]] = row;
      names.Add(toWxString(row[0]));
    }
  }
  catch (const std::exception&)
  {
    // An exception stops the reading, but the names gathered before it are still listed, because
    // the combo box is filled after the try block.
    wxLogMessage("wxCodeGenerator constructor Error loading generator config:%s", toWxString(path));
  }
  cmbGenerator->Append(names);
  // A single generator is preselected. With several, nothing is selected and GenerateSelected asks
  // the user to choose.
  if (names.size() == 1)
    cmbGenerator->SetSelection(0);
}

std::vector<std::string> wxCodeGenerator::GeneratorNames() const
{
  std::vector<std::string> names;
  for (unsigned i = 0; i < cmbGenerator->GetCount(); ++i)
    names.push_back(toStdString(cmbGenerator->GetString(i)));
  return names;
}

std::string wxCodeGenerator::GetOutputDir()
{
  // The proposal is "code_generated" beside the executable, ending in a separator.
  return AskOutputDir(ProgramFolder() + "code_generated" + toStdString(wxString(wxFileName::GetPathSeparator())));
}

void wxCodeGenerator::OutputDirStart(const std::string& proposed, std::string& folder, std::string& name)
{
  namespace fs = std::filesystem;
  std::string text = proposed;
  // Trailing separators are dropped so the last path component is a name, but at least one
  // character is kept, so "/" stays "/".
  while (text.size() > 1 && text.back() == fs::path::preferred_separator)
    text.pop_back();
  fs::path existing(text);
  fs::path rest;
  std::error_code error;
  // The loop climbs until it finds an existing directory and collects the missing part in `rest`.
  // For "/opt/app/code_generated" where only "/opt" exists, folder is "/opt" and name is
  // "app/code_generated". Passing the error_code means a permission error counts as "not a
  // directory" instead of throwing.
  while (!existing.empty() && !fs::is_directory(existing, error))
  {
    rest = rest.empty() ? existing.filename() : existing.filename() / rest;
    // At the root, parent_path returns the same path, so the loop stops there instead of running
    // forever.
    if (existing == existing.parent_path())
      break;
    existing = existing.parent_path();
  }
  folder = existing.string();
  name = rest.string();
}

namespace {

// The toolkit's folder question is GTK's file chooser, which shows "Recent" when the folder it is
// given does not exist. Its create-folder mode shows a name field: the question opens in an existing
// folder with the name of the new one filled in, and accepting it makes that folder. The GTK calls
// are found in the running program (wxWidgets has loaded GTK), so no GTK headers are needed; without
// them the question still opens in the existing folder.
void ProposeNewFolder(wxDirDialog& dialog, const std::string& name)
{
#ifdef __WXGTK__
  using SetAction = void (*)(void*, int);
  using SetName = void (*)(void*, const char*);
  // RTLD_DEFAULT searches the libraries already loaded into the process. When either symbol or the
  // native handle is missing, the dialog opens unchanged.
  const auto setAction = reinterpret_cast<SetAction>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_set_action"));
  const auto setName = reinterpret_cast<SetName>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_set_current_name"));
  void* chooser = dialog.GetHandle();
  if (!setAction || !setName || !chooser)
    return;
  const int createFolder = 3; // GTK_FILE_CHOOSER_ACTION_CREATE_FOLDER
  setAction(chooser, createFolder);
  setName(chooser, name.c_str());
#else
  (void)dialog;
  (void)name;
#endif
}

} // namespace

std::string wxCodeGenerator::AskOutputDir(const std::string& proposed)
{
  const wxString separator = wxFileName::GetPathSeparator();
  std::string folder;
  std::string name;
  OutputDirStart(proposed, folder, name);
  wxDirDialog dialog(this, "Output directory", toWxString(folder), wxDD_DEFAULT_STYLE);
  // The name is non-empty only when part of the proposed path does not exist yet.
  if (!name.empty())
    ProposeNewFolder(dialog, name);
  if (dialog.ShowModal() != wxID_OK)
    return std::string();
  wxString path = dialog.GetPath();
  if (path.empty())
    return std::string(); // never the root folder by accident
  // The returned path always ends in the separator, like the proposal, so it can be used as a
  // folder prefix.
  if (!path.EndsWith(separator))
    path += separator;
  if (wxDirExists(path))
    return toStdString(path);
  // wxMkdir creates a single level, so a path whose parent is missing ends in the failure message.
  if (wxMkdir(path, 0777))
    return toStdString(path);
  Tell("Failed creating output directory.");
  return std::string();
}

bool wxCodeGenerator::RunInternal(const std::string& command, const std::string& outputDir, bool& succeeded)
{
  // The command must equal a marker exactly, with no arguments or extra spaces. The matching value
  // is handed to CodeGenVerozeva as its template name.
  static const std::map<std::string, std::string> cppMarkers = {
    {"$(VEROZEVA_INTERNAL_R410_3)", "gen_template_vz_r410_3"},
    {"$(VEROZEVA_INTERNAL_R410_4)", "gen_template_vz_r410_4"},
    {"$(VEROZEVA_INTERNAL_R410_5)", "gen_template_vz_r410_5"}};
  const auto cpp = cppMarkers.find(command);
  if (cpp != cppMarkers.end())
  {
    CodeGenVerozeva generator(outputDir, cpp->second, m_model, m_nodesetFile);
    succeeded = generator.Generate();
    // Returning true means the command was handled in process. Whether generation worked is
    // reported separately through `succeeded`.
    return true;
  }
  if (command == "$(DOTNET_INTERNAL)")
  {
    CodeGenDotNet generator(outputDir, m_model, m_nodesetFile);
    succeeded = generator.Generate();
    return true;
  }
  // False lets GenerateSelected treat the command as an external program.
  return false;
}

std::vector<std::string> wxCodeGenerator::CommandArguments(const std::string& command, const std::string& nodesetFile,
                                                           const std::string& outputDir,
                                                           const std::string& allNodesFile)
{
  // Without an export its placeholder stays as written.
  std::vector<std::pair<std::string, std::string>> placeholders = {{"$(NODESET_FILE)", nodesetFile},
                                                                   {"$(OUTPUT_DIR)", outputDir}};
  if (!allNodesFile.empty())
    placeholders.emplace_back("$(NODESET_FILE_ALL_NODES)", allNodesFile);
  std::vector<std::string> arguments;
  // The command is split with Unix shell rules before substitution, so a path containing spaces
  // stays one argument. For example, gen -o "$(OUTPUT_DIR)" gives ["gen", "-o", "/tmp/my out/"].
  for (const wxString& piece : wxCmdLineParser::ConvertStringToArgs(toWxString(command), wxCMD_LINE_SPLIT_UNIX))
    arguments.push_back(ReplacePlaceholders(toStdString(piece), placeholders));
  return arguments;
}

int wxCodeGenerator::RunExternal(const std::string& command, const std::string& outputDir,
                                 const std::string& allNodesFile)
{
  const std::vector<std::string> arguments = CommandArguments(command, m_nodesetFile, outputDir, allNodesFile);
  std::string shown; // the arguments as they are handed over, each in brackets
  for (const std::string& argument : arguments)
    shown += "[" + argument + "]";
  wxLogMessage("wxCodeGenerator::OnbtnGenerateClick cmd with nodeset file:%s", toWxString(shown));
  wxLogMessage("wxCodeGenerator::OnbtnGenerateClick cmd with outDirectory:%s", toWxString(shown));
  // An empty command gives -1, which GenerateSelected reports as a failure.
  if (arguments.empty())
    return -1;
  // The pointers refer to the strings in `arguments`, which outlive the call. The trailing nullptr
  // ends the argument list that wxExecute reads.
  std::vector<const char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  long code = -1;
  {
    wxLogNull quiet; // a command that does not start is reported by its code
    // wxEXEC_BLOCK waits until the program exits and returns its exit code, or -1 when it could
    // not be started.
    code = wxExecute(argv.data(), wxEXEC_BLOCK);
  }
  wxLogMessage("wxCodeGenerator::OnbtnGenerateClick runResult:%ld", code);
  SetCursor(wxCursor(wxCURSOR_ARROW));
  return static_cast<int>(code);
}

bool wxCodeGenerator::GenerateSelected()
{
  const wxString name = cmbGenerator->GetValue();
  const auto row = m_generators.find(toStdString(name));
  // Both the selection and the map lookup must succeed, which also covers an empty generator list.
  if (cmbGenerator->GetSelection() == wxNOT_FOUND || row == m_generators.end())
  {
    Tell("Please select a generator type.", wxMessageBoxCaptionStr);
    return false;
  }
  const std::string outputDir = GetOutputDir();
  // An empty result means the user cancelled, or the folder could not be made and the user has
  // already been told.
  if (outputDir.empty())
    return false;
  wxLogMessage("wxCodeGenerator::OnbtnGenerateClick() outDirectory:%s", toWxString(outputDir));
  std::string command = row->second[1];
  wxLogMessage("wxCodeGenerator::OnbtnGenerateClick orig cmd:%s", toWxString(command));

  // The folder lives until GenerateSelected returns, so the external program can still read the
  // export file while it runs.
  ExportFolder exportFolder;
  std::string allNodesFile;
  // Only a fourth column of "true", in any case, asks for the export. Otherwise allNodesFile stays
  // empty.
  if (row->second.Size() >= 4 && LowerCase(row->second[3]) == "true")
  {
    std::string error;
    if (!exportFolder.Create(error))
    {
      wxLogMessage("wxCodeGenerator::OnbtnGenerateClick no folder for the all-nodes export: %s", toWxString(error));
      Tell("Exporting all nodes for the generator failed.", wxMessageBoxCaptionStr);
      return false;
    }
    allNodesFile = exportFolder.File();
    // A missing compiler counts as a failed export.
    if (!m_compiler || !m_compiler->SaveNodesetAllNodesToExternal(allNodesFile.c_str()))
    {
      Tell("Exporting all nodes for the generator failed.", wxMessageBoxCaptionStr);
      return false;
    }
  }

  bool succeeded = false;
  // Marker commands are always run in process. They never receive the all-nodes file, even when it
  // was exported above.
  if (RunInternal(command, outputDir, succeeded))
  {
    // A failed internal generator has told the user itself.
    if (succeeded)
      Tell(wxString::Format("Code Generation for %s.\nOutput:%s\nDone.", name, toWxString(outputDir)));
    return succeeded;
  }
  const int code = RunExternal(command, outputDir, allNodesFile);
  // Only exit code 0 counts as success. Any other code, including -1, is shown in the failure
  // message.
  if (code == 0)
  {
    Tell(wxString::Format("Code Generation for %s.\nOutput:%s\nDone.", name, toWxString(outputDir)));
    return true;
  }
  Tell(wxString::Format("Code Generation for %s failed.\nExit code: %d", name, code));
  return false;
}

void wxCodeGenerator::OnbtnGenerateClick(wxCommandEvent& event)
{
  (void)event;
  // The result is not used; the dialog stays open for another run.
  GenerateSelected();
}

void wxCodeGenerator::OnbtnCancelClick(wxCommandEvent& event)
{
  (void)event;
  // Close ends the dialog with wxID_CANCEL, whether or not anything was generated.
  EndModal(wxID_CANCEL);
}

// The "Generate Code" dialog driven under the modal hook: the generator list, the output folder
// chosen in the folder dialog, internal runs that succeed and fail, external commands that get each
// path as one argument without a shell, and the all-nodes export in a private folder.
#include "codegen/GeneratedProject.h"
#include "codegen/dialogs/wxCodeGenerator.h"

#include "support/GuiTest.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <tuple>
#include <sys/stat.h>
#include <vector>

namespace {

// The folder dialog: checks its message and picks the folder.
struct ExpectFolder : wxExpectModalBase<wxDirDialog, ExpectFolder>
{
  explicit ExpectFolder(const std::string& path) : m_path(path) {}
  int OnInvoked(wxDirDialog* dialog) const override
  {
    EXPECT_EQ("Output directory", dialog->GetMessage().utf8_string());
    // The path the user accepted (the native dialog keeps it in the base class on acceptance).
    dialog->wxDirDialogBase::SetPath(wxString::FromUTF8(m_path));
    return wxID_OK;
  }
  std::string m_path;
};

class CodeGeneratorDialogTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    scratch = testfiles::NewScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ::setenv("TMPDIR", scratch.c_str(), 1);
    nodesetPath =
      testfiles::WriteTempFile("codegen_dialog_small.xml", generated::SmallModelNodeset(generated::SmallModelTexts()));
    std::string error;
    ASSERT_TRUE(generated::OpenProject(nodesetPath, project, error)) << error;
  }
  void TearDown() override
  {
    if (dialog)
      dialog->Destroy();
    ::unsetenv("TMPDIR");
  }
  // A dialog over the project with this generator list.
  void Dialog(const std::string& list, const std::string& nodeset)
  {
    dialog = new wxCodeGenerator(project.manager->GetCompiler(), nullptr, project.model.get(), nodeset);
    const std::string path = scratch + "/generator.cfg";
    testfiles::WriteFile(path, list);
    dialog->LoadGenerators(path);
  }
  void Dialog(const std::string& list) { Dialog(list, nodesetPath); }
  // A script that records its arguments, one per line, in the file, and exits with the code.
  std::string Recorder(const std::string& name, const std::string& record, int exitCode)
  {
    const std::string path = scratch + "/" + name;
    testfiles::WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + record +
                                 "'\n[ -f \"$3\" ] && echo 'export present' >> '" + record + "'\nexit " +
                                 std::to_string(exitCode) + "\n");
    chmod(path.c_str(), 0700);
    return path;
  }

  LogCapture log;
  generated::Project project;
  std::string scratch;
  std::string nodesetPath;
  wxCodeGenerator* dialog = nullptr;
};

} // namespace

TEST_F(CodeGeneratorDialogTest, GeneratorList)
{
  struct Case
  {
    const char* list;
    std::vector<std::string> names;
    int selection;
  };
  const Case cases[] = {
    // Hidden rows: "false" in any case; a leading blank or another word shows the row.
    {"A,cmd a\nB,cmd b,FALSE\nC,cmd c,fAlSe\nD,cmd d, false\nE,cmd e,no\n", {"A", "D", "E"}, wxNOT_FOUND},
    // Rows without a command are skipped: no comma, an empty second field, an empty line.
    {"NoComma\nEmpty,\n\nOnly,$(DOTNET_INTERNAL)\n", {"Only"}, 0},
    // The same name twice is listed twice.
    {"Dup,first\nDup,second\n", {"Dup", "Dup"}, wxNOT_FOUND},
    {"", {}, wxNOT_FOUND}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.list);
    if (dialog)
      dialog->Destroy();
    Dialog(c.list);
    EXPECT_EQ(c.names, dialog->GeneratorNames());
    EXPECT_EQ(c.selection, dialog->cmbGenerator->GetSelection());
  }
  EXPECT_TRUE(log.Has("without a command:NoComma"));
  EXPECT_TRUE(log.Has("without a command:Empty"));
  // Nothing selected: Generate asks for a selection and nothing else.
  wxTEST_DIALOG(EXPECT_FALSE(dialog->GenerateSelected()),
                ExpectMessage("Please select a generator type.", std::string(wxMessageBoxCaptionStr)));
  // The installed list: the three C++ generators and the C# one; the external example is hidden.
  wxCodeGenerator installed(nullptr, nullptr, project.model.get(), nodesetPath);
  EXPECT_EQ(4u, installed.GeneratorNames().size());

  // Shown: both rows fit, and a picture of it is left in the artefacts folder.
  installed.Show();
  for (int i = 0; i < 30; ++i)
  {
    wxYield();
    wxMilliSleep(10);
  }
  const wxRect rect = installed.GetScreenRect();
  EXPECT_GE(rect.width, 400);
  EXPECT_GT(installed.btnGenerate->GetScreenRect().GetBottom(), installed.cmbGenerator->GetScreenRect().GetBottom());
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  const std::string artefacts = testfiles::ProgramFolder() + "/../artefacts";
  mkdir(artefacts.c_str(), 0755);
  EXPECT_TRUE(shot.SaveFile(artefacts + "/code-generator-dialog.png", wxBITMAP_TYPE_PNG));
  installed.Hide();
}

TEST_F(CodeGeneratorDialogTest, InternalRuns)
{
  // The folder does not exist yet and is created.
  const std::string output = scratch + "/out dir";
  Dialog("C#,$(DOTNET_INTERNAL)\n");
  wxTEST_DIALOG(EXPECT_TRUE(dialog->GenerateSelected()), ExpectFolder(output),
                ExpectMessage("Code Generation for C#.\nOutput:" + output + "/\nDone.", "Code Generation"));
  EXPECT_FALSE(testfiles::ReadFile(output + "/CodeGenMain.cs").empty());
  EXPECT_FALSE(testfiles::ReadFile(output + "/project_nodeset.xml").empty());

  // A run that fails: the generator tells it, and no "Done." follows.
  dialog->Destroy();
  Dialog("C++,$(VEROZEVA_INTERNAL_R410_3)\n", scratch + "/no_such_nodeset.xml");
  wxTEST_DIALOG(EXPECT_FALSE(dialog->GenerateSelected()), ExpectFolder(output),
                ExpectMessage("Error generating code of at least one of the files.", "Verozeva Code Generator"));
  EXPECT_FALSE(testfiles::ReadFile(output + "/main.cpp").empty());

  // Cancelling the folder dialog does nothing.
  wxTEST_DIALOG(EXPECT_FALSE(dialog->GenerateSelected()), wxExpectDismissableModal<wxDirDialog>(wxID_CANCEL));
}

TEST_F(CodeGeneratorDialogTest, ExternalRuns)
{
  const std::string record = scratch + "/arguments.txt";
  const std::string script = Recorder("record.sh", record, 0);
  // Blanks, a ";" and a "$(...)" of the shell in the folder's path stay in one argument and run nothing.
  const std::string output = scratch + "/out; touch pwned $(touch pwned2)";
  ASSERT_EQ(0, mkdir(output.c_str(), 0700));
  Dialog("Ext," + script + " --out=$(OUTPUT_DIR) $(NODESET_FILE) $(NODESET_FILE_ALL_NODES),,TRUE\n");
  wxTEST_DIALOG(EXPECT_TRUE(dialog->GenerateSelected()), ExpectFolder(output),
                ExpectMessage("Code Generation for Ext.\nOutput:" + output + "/\nDone.", "Code Generation"));
  const std::string recorded = testfiles::ReadFile(record);
  const std::string head = "--out=" + output + "/\n" + nodesetPath + "\n";
  EXPECT_EQ(head, recorded.substr(0, head.size()));
  // The all-nodes export was there during the run, in a private folder, and is gone after it.
  const std::string exportLine = recorded.substr(head.size(), recorded.find('\n', head.size()) - head.size());
  EXPECT_NE(std::string::npos, exportLine.find("/orva_all_nodes.xml")) << exportLine;
  EXPECT_EQ(0u, exportLine.find(scratch + "/orva-")) << exportLine;
  EXPECT_NE(std::string::npos, recorded.find("export present\n"));
  struct stat info
  {};
  EXPECT_NE(0, stat(exportLine.c_str(), &info));
  EXPECT_NE(0, stat((scratch + "/pwned").c_str(), &info));
  EXPECT_NE(0, stat("pwned", &info));

  // A command that fails runs once, and its exit code is shown.
  const std::string failing = Recorder("fail.sh", scratch + "/failing.txt", 3);
  dialog->Destroy();
  Dialog("Failing," + failing + " once\n");
  wxTEST_DIALOG(EXPECT_FALSE(dialog->GenerateSelected()), ExpectFolder(output),
                ExpectMessage("Code Generation for Failing failed.\nExit code: 3", "Code Generation"));
  EXPECT_EQ("once\n", testfiles::ReadFile(scratch + "/failing.txt"));
  EXPECT_TRUE(log.Has("cmd with outDirectory:[" + failing + "][once]"));
  EXPECT_TRUE(log.Has("runResult:3"));
}

// The paths put into a command are never scanned again: a path that holds a placeholder's text
// reaches the command as it is.
TEST(CodeGeneratorCommand, PlaceholdersAreReplacedInOnePass)
{
  struct Case
  {
    std::string command;
    std::string nodesetFile;
    std::string outputDir;
    std::string allNodesFile;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
    {"gen $(NODESET_FILE) -o $(OUTPUT_DIR)",
     "/home/u/$(OUTPUT_DIR)/p.xml",
     "/out/",
     "",
     {"gen", "/home/u/$(OUTPUT_DIR)/p.xml", "-o", "/out/"}},
    {"gen -o=$(OUTPUT_DIR)x $(NODESET_FILE_ALL_NODES) $(NODESET_FILE)",
     "/p/$(NODESET_FILE_ALL_NODES).xml",
     "/o/$(NODESET_FILE)/",
     "/t/$(OUTPUT_DIR)$(NODESET_FILE).xml",
     {"gen", "-o=/o/$(NODESET_FILE)/x", "/t/$(OUTPUT_DIR)$(NODESET_FILE).xml", "/p/$(NODESET_FILE_ALL_NODES).xml"}},
    // Without an export its placeholder stays; twice the same placeholder, and placeholders side by side.
    {"gen $(NODESET_FILE_ALL_NODES) $(OUTPUT_DIR)$(OUTPUT_DIR) $(NODESET_FILE",
     "/p.xml",
     "/o/",
     "",
     {"gen", "$(NODESET_FILE_ALL_NODES)", "/o//o/", "$(NODESET_FILE"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(c.arguments, wxCodeGenerator::CommandArguments(c.command, c.nodesetFile, c.outputDir, c.allNodesFile));
  }
}

// The folder question opens in the proposed folder when it exists, else in its nearest existing
// parent folder with the missing part as the name of the folder to make.
TEST_F(CodeGeneratorDialogTest, OutputFolderQuestionOpensInTheNearestExistingFolder)
{
  ASSERT_EQ(0, mkdir((scratch + "/there").c_str(), 0700));
  const std::tuple<std::string, std::string, std::string> cases[] = {
    {scratch + "/there/", scratch + "/there", ""},
    {scratch + "/there", scratch + "/there", ""},
    {scratch + "/code_generated/", scratch, "code_generated"},
    {scratch + "/there/a/b/", scratch + "/there", "a/b"},
  };
  for (const auto& [proposed, folder, name] : cases)
  {
    std::string shownFolder;
    std::string shownName;
    wxCodeGenerator::OutputDirStart(proposed, shownFolder, shownName);
    EXPECT_EQ(folder, shownFolder) << proposed;
    EXPECT_EQ(name, shownName) << proposed;
  }

  // The question as GTK's file chooser, which the toolkit's folder dialog is, holds it.
  using GetAction = int (*)(void*);
  using GetText = char* (*)(void*);
  using Free = void (*)(void*);
  const auto getAction = reinterpret_cast<GetAction>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_action"));
  const auto getName = reinterpret_cast<GetText>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
  const auto gFree = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
  ASSERT_TRUE(getAction && getName && gFree);
  struct ReadQuestion : wxExpectModalBase<wxDirDialog, ReadQuestion>
  {
    ReadQuestion(GetAction getAction, GetText getName, Free gFree, int& action, std::string& name)
      : m_getAction(getAction), m_getName(getName), m_free(gFree), m_action(action), m_name(name)
    {}
    int OnInvoked(wxDirDialog* question) const override
    {
      m_action = m_getAction(question->GetHandle());
      m_name.clear();
      if (m_action == 3) // only the create-folder and save modes have a name
      {
        char* name = m_getName(question->GetHandle());
        m_name = name ? name : "";
        m_free(name);
      }
      return wxID_CANCEL;
    }
    GetAction m_getAction;
    GetText m_getName;
    Free m_free;
    int& m_action;
    std::string& m_name;
  };
  Dialog("C#,$(DOTNET_INTERNAL)\n");
  int action = -1;
  std::string shownName;
  std::string answer = "not asked";
  wxTEST_DIALOG(answer = dialog->AskOutputDir(scratch + "/code_generated/"),
                ReadQuestion(getAction, getName, gFree, action, shownName));
  EXPECT_EQ("", answer);
  EXPECT_EQ(3, action); // the create-folder mode, with its name field
  EXPECT_EQ("code_generated", shownName);
  // An existing folder is chosen as before, in the folder mode.
  wxTEST_DIALOG(answer = dialog->AskOutputDir(scratch + "/there/"),
                ReadQuestion(getAction, getName, gFree, action, shownName));
  EXPECT_EQ(2, action);
}

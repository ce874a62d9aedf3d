// The main window's project life cycle: the base project, New, Open, Save, Exit and the project
// commands of the Project menu.
#include "app/wxFrameMain.h"

#include "app/CommandErrors.h"
#include "app/ModelOrder.h"
#include "app/wxNamespaceExtensionDialog.h"
#include "app/wxNodesetProjectDialog.h"
#include "codegen/dialogs/wxCodeGenerator.h"
#include "compiler/ICompiler.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "tree/ModelTree.h"
#include "tree/NodeExtensionTexts.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// String ids of copied children are numbered from here after every project reset.
const int kFirstNodeId = 100000;

// Warnings shown after a successful open at most; the log has them all.
const size_t kShownWarnings = 12;

// "Successfully opened nodeset file <path>", then the first warnings of the open, if any.
wxString OpenedMessage(const std::string& path, const std::vector<std::string>& warnings)
{
  wxString message = wxString::Format(_("Successfully opened nodeset file %s"), toWxString(path));
  if (warnings.empty())
    return message;
  message += "\n\n" + wxString(_("Warnings:"));
  const size_t shown = std::min(warnings.size(), kShownWarnings);
  for (size_t i = 0; i < shown; ++i)
    message += "\n" + toWxString(warnings[i]);
  if (warnings.size() > shown)
    message += "\n" + wxString::Format(_("... and %zu more"), warnings.size() - shown);
  return message;
}

} // namespace

void wxFrameMain::LoadBaseProject()
{
  wxBusyCursor busy;
  m_nodesetMgr = std::make_shared<DazozuzoDivozozOzu>(m_model);
  if (!m_nodesetMgr->OpenOPCUAOnly())
    wxMessageBox(_("Failed to initialize the opc ua tree."), _("New Model"), wxOK | wxCENTRE);
  wxString text;
  if (!CatchText([this] { InitProject(!m_model, true); }, text))
  {
    InitProject(true, false);
    ShowError(text);
  }
}

void wxFrameMain::InitProject(bool newModel, bool refresh)
{
  if (newModel)
  {
    ResetModelTree();
    m_model.reset(new ModelDesign(""));
  }
  m_modified = false;
  m_projectURI.clear();
  m_projectFile.clear();
  ForgetSelection();
  m_model->TargetNamespace(m_projectURI);
  SetTitle(_("Orvanta Pro"));
  m_nodeIdCounter = kFirstNodeId;
  OPCUtils::NAMESPACE_EXTENSIONS.clear();
  InitUI(refresh);
}

void wxFrameMain::InitUI(bool refresh, const ModelOrder* order)
{
  HideEditorPanels();
  Layout();

  if (refresh)
  {
    // The tree goes first: its items point into the model the decompiler is about to fill.
    ResetModelTree();
    m_nodesetMgr->GetDecompiler()->Convert();
    if (order)
      order->Restore(*m_model);
    m_modelTree->CreateTree(m_nodesetMgr, m_model.get(), true, true, nullptr, 0x7f, false);
  }
}

void wxFrameMain::ResetModelTree()
{
  // Payloads and model elements of the old tree are gone from here on.
  ++m_viewGeneration;
  HideEditorPanels();
  m_treeOPCCtrl->DeleteAllItems();
  m_modelTree.reset(new ModelTree(m_treeOPCCtrl));
}

void wxFrameMain::ResetToBaseProject()
{
  ResetModelTree();
  const bool loaded = m_nodesetMgr->OpenOPCUAOnly();
  wxString text;
  if (!CatchText([this, loaded] { InitProject(!loaded, loaded); }, text))
  {
    wxLogMessage("wxFrameMain::ResetToBaseProject() error:%s", text);
    InitProject(true, false);
  }
}

void wxFrameMain::ShowProjectKept(const wxString& message, const wxString& caption)
{
  // The reason goes with the message, so the user can mend the file.
  wxString text = message;
  const std::string reason = m_nodesetMgr->LastError();
  if (!reason.empty())
    text += "\n\n" + toWxString(reason);
  RebuildTree(nullptr);
  wxMessageBox(text, caption, wxOK | wxCENTRE);
  FindNodeSelected(toWxString(m_currentNodeIdSelected), toWxString(m_currentNodeNSSelected), false);
}

void wxFrameMain::ShowError(const wxString& text) { wxMessageBox(text, wxMessageBoxCaptionStr, wxOK | wxCENTRE); }

bool wxFrameMain::ConfirmLoseChanges()
{
  if (!m_modified)
    return true;
  wxMessageDialog question(this, _("Changes have not been saved. Proceed?"), _("Lose Changes"),
                           wxYES_NO | wxNO_DEFAULT);
  return question.ShowModal() == wxID_YES;
}

void wxFrameMain::OpenNodeset()
{
  wxLogMessage("wxFrameMain::OpenNodeset() start");
  if (!ConfirmLoseChanges())
    return;
  wxFileDialog dialog(this, _("Open Nodeset"), wxEmptyString, wxEmptyString, _("XML files (*.xml)|*.xml"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK)
    return;
  const std::string path = toStdString(dialog.GetPath());
  OpenNodesetFile(path.c_str());
}

void wxFrameMain::OpenNodesetFile(const char* file)
{
  const std::string path = file ? file : "";
  wxLogMessage("wxFrameMain::OpenNodesetFile() file:%s", toWxString(path));
  {
    wxBusyCursor busy;
    wxString text;
    const bool ok = CatchText(
      [this, &path] {
        // The manager replaces the model document: nothing may keep pointing into the old one.
        ResetModelTree();
        if (m_nodesetMgr->Open(path.c_str()))
        {
          InitUI(true);
          m_nodesetMgr->ReadXMLExtensions(path.c_str(), m_modelTree.get());
          m_modified = false;
          m_projectFile = path;
          m_projectURI = m_model->TargetNamespace();
          ForgetSelection();
          SetTitle(wxString::Format("%s (Project: %s)", _("Orvanta Pro"), toWxString(m_projectURI)));
          wxMessageBox(OpenedMessage(path, m_nodesetMgr->LastWarnings()), _("Open Nodeset"), wxOK | wxCENTRE);
        }
        else
        {
          // The manager read and checked the file before letting go of the open project, and
          // handed that back: the project stays as it was, unsaved work included.
          ShowProjectKept(_("Error opening the nodeset file."), _("Open"));
        }
      },
      text);
    if (!ok)
    {
      ResetToBaseProject();
      ShowError(text);
    }
  }
  wxLogMessage("wxFrameMain::OpenNodesetFile() end");
}

bool wxFrameMain::SetNodesetProjectSettings()
{
  const bool hadUri = !m_projectURI.empty();
  wxNodesetProjectDialog dialog(m_nodesetMgr, m_projectFile.empty() || m_modified, m_model.get(), m_projectFile, this,
                                wxID_ANY);
  dialog.SetNodesetPicker(m_nodesetPicker);
  dialog.GetProjectFileCtrl()->SetValue(toWxString(m_projectFile));
  dialog.InitNamespaces();
  const int answer = dialog.ShowModal();
  // Only an import the user confirms becomes the project's: the next save requires it. One the
  // user turned down stays in the address space but out of the saved file. A refused file ends the
  // dialog but cancels nothing: the imports before it stay, shown in the rebuilt view.
  m_nodesetMgr->SettleImports(answer == wxID_OK || answer == wxID_RESET);
  if (answer == wxID_RESET)
  {
    // The failed import took back what it had added; the view is rebuilt from the address space
    // and the user's work, its file and its modified state stay.
    RebuildModelOrReset(false);
    return false;
  }
  if (answer != wxID_OK)
    return false;
  m_projectURI = dialog.GetModelUri();
  SetTitle(wxString::Format("%s (Project: %s)", _("Orvanta Pro"), toWxString(m_projectURI)));
  if (!hadUri)
  {
    m_model->TargetNamespace(m_projectURI);
    m_nodesetMgr->AddUriToNamespaceUris(m_projectURI.c_str());
  }
  if (dialog.m_nodesetImported && !RebuildModelOrReset(false))
    return false;
  return true;
}

void wxFrameMain::RebuildModelFromSpace()
{
  // What the address space does not hold goes over to the rebuilt model: the project's URI, its
  // namespace table (in place before the tree is built, which tells the user's nodes by it), the
  // nodes' extension XML and each node's place among its siblings (the address space lists the
  // nodes in its own order). The namespace-level extension XML is the project's and stays as it is.
  const auto namespaces = m_model->Namespaces();
  const NodeExtensionTexts extensions(m_model.get());
  const ModelOrder order(*m_model);
  ResetModelTree();
  m_model.reset(new ModelDesign(""));
  m_model->TargetNamespace(m_projectURI);
  m_model->Namespaces(namespaces);
  InitUI(false);
  ResetModelTree();
  m_nodesetMgr->GetDecompiler()->Convert();
  order.Restore(*m_model);
  extensions.RestoreInto(m_model.get());
  m_modelTree->CreateTree(m_nodesetMgr, m_model.get(), true, true, nullptr, 0x7f, false);
}

bool wxFrameMain::RebuildModelOrReset(bool spaceChanged)
{
  const bool modified = m_modified || spaceChanged;
  wxString text;
  const bool rebuilt = CatchText([this] { RebuildModelFromSpace(); }, text);
  if (!rebuilt)
  {
    // No half-filled model stays on view: the project starts over on the address space, and on
    // the empty model when that fails as well.
    wxString again;
    if (!CatchText([this] { InitProject(true, true); }, again))
      InitProject(true, false);
  }
  // The address space still holds the user's work.
  m_modified = modified;
  if (!rebuilt)
    ShowError(text);
  return rebuilt;
}

void wxFrameMain::OnmenuNewSelected(wxCommandEvent& /*event*/)
{
  if (!ConfirmLoseChanges())
    return;
  // The manager replaces the model document: nothing may keep pointing into the old one.
  ResetModelTree();
  const bool loaded = m_nodesetMgr->OpenOPCUAOnly();
  if (!loaded)
    wxMessageBox(_("Failed to initialize the opc ua tree."), _("New Model"), wxOK | wxCENTRE);
  wxString text;
  if (!CatchText([this, loaded] { InitProject(!loaded, true); }, text))
  {
    InitProject(true, false);
    ShowError(text);
    return;
  }
  if (loaded)
    SetNodesetProjectSettings();
}

void wxFrameMain::OnmenuOpenSelected(wxCommandEvent& /*event*/) { OpenNodeset(); }

void wxFrameMain::OnmenuSaveSelected(wxCommandEvent& /*event*/)
{
  wxBusyCursor busy;
  SaveNodeset(m_projectFile.empty());
}

void wxFrameMain::OnmenuSaveAsSelected(wxCommandEvent& /*event*/)
{
  wxBusyCursor busy;
  SaveNodeset(true);
}

void wxFrameMain::SaveNodeset(bool saveAs)
{
  wxLogMessage("wxFrameMain::SaveNodeset() Start");
  if (!m_model)
  {
    wxMessageBox(_("Model is empty, nothing to saved."), _("Save"), wxOK | wxCENTRE);
    return;
  }
  if (m_projectURI.empty() && m_projectFile.empty() && !SetNodesetProjectSettings())
    return;
  const std::string previousFile = m_projectFile;
  if (saveAs || m_projectFile.empty())
  {
    wxFileDialog dialog(this, _("Save As"), wxEmptyString, wxEmptyString, _("Nodeset XML files (*.xml)|*.xml"),
                        wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
      return;
    const wxString chosen = dialog.GetPath();
    if (wxFileName::Exists(chosen))
    {
      wxMessageDialog question(this, _("File already exists. Do you want to overwrite it?"), _("Confirm Overwrite"),
                               wxYES_NO | wxNO_DEFAULT);
      if (question.ShowModal() != wxID_YES)
        return;
    }
    m_projectFile = toStdString(chosen);
  }

  m_saving = true;
  wxLogMessage("wxFrameMain::SaveNodeset m_projectFile:%s", toWxString(m_projectFile));
  wxString text;
  bool written = false;
  const bool ran = CatchText([this, &written] { SaveAndReopen(written); }, text);
  // A save that wrote no file leaves the project with the file it had.
  if (!written)
    m_projectFile = previousFile;
  if (!ran)
    wxMessageBox(text, _("Error"), wxOK | wxCENTRE);
  m_saving = false;
}

void wxFrameMain::SaveAndReopen(bool& written)
{
  ICompiler* compiler = m_nodesetMgr->GetCompiler();
  written = compiler->SaveToFile(m_projectFile.c_str(), !m_nodesetMgr->OPCUALoaded());
  if (!written)
  {
    wxString message = wxString::Format(_("Failed to save the nodeset to %s"), toWxString(m_projectFile));
    const std::string log = compiler->GetLog().str();
    if (!log.empty())
      message += "\n\n" + toWxString(log);
    wxMessageBox(message, _("Save"), wxOK | wxCENTRE);
    return;
  }
  compiler->UpdateXMLExtensions(m_projectFile.c_str(), m_modelTree.get());

  // The saved file lists the nodes in the address space's order; each node keeps its place among
  // its siblings all the same.
  const ModelOrder order(*m_model);
  // The manager replaces the model document: nothing may keep pointing into the old one.
  ResetModelTree();
  if (!m_nodesetMgr->Open(m_projectFile.c_str()))
  {
    // The manager handed back the project it had, model document included.
    ShowProjectKept(
      wxString::Format(_("The nodeset was saved to %s, but opening it again failed."), toWxString(m_projectFile)),
      _("Save"));
    return;
  }
  InitUI(true, &order);
  m_nodesetMgr->ReadXMLExtensions(m_projectFile.c_str(), m_modelTree.get());
  m_projectURI = m_model->TargetNamespace();
  // The node selected before, when the saved project still holds it.
  FindNodeSelected(toWxString(m_currentNodeIdSelected), toWxString(m_currentNodeNSSelected), false);

  const std::string log = compiler->GetLog().str();
  if (log.empty())
    wxMessageBox(wxString::Format(_("Successfully saved nodeset to %s"), toWxString(m_projectFile)), _("Save"),
                 wxOK | wxCENTRE);
  else
    wxMessageBox(wxString::Format(_("Successfully saved nodeset to %s\n\nERRORS/WARNINGS:\n%s"),
                                  toWxString(m_projectFile), toWxString(log)),
                 _("Save"), wxOK | wxCENTRE);
  m_modified = false;
}

void wxFrameMain::OnmnuConfigSelected(wxCommandEvent& /*event*/) {}

void wxFrameMain::OnmenuExitSelected(wxCommandEvent& /*event*/)
{
  if (ConfirmLoseChanges())
    Close(true);
}

void wxFrameMain::OnmenuSettingsSelected(wxCommandEvent& /*event*/) { SetNodesetProjectSettings(); }

void wxFrameMain::OnmnuCompileSelected(wxCommandEvent& /*event*/)
{
  wxLogMessage("wxFrameMain::OnmnuCompileSelected");
  wxString refusal;
  if (m_projectFile.empty())
    refusal = _("Could not continue. This project has not been saved yet.");
  else if (!wxFileName::Exists(toWxString(m_projectFile)))
    refusal = _("Project file does not exist. Save the model first.");
  else if (m_modified)
    refusal = _("Changes in the model have not been saved yet.");
  if (!refusal.empty())
  {
    wxMessageBox(refusal, _("Code Generation"), wxOK | wxCENTRE);
    return;
  }
  wxCodeGenerator dialog(m_nodesetMgr->GetCompiler(), this, m_model.get(), m_projectFile, wxID_ANY);
  dialog.ShowModal();
}

void wxFrameMain::OnmnuNamespaceExtensionSelected(wxCommandEvent& /*event*/)
{
  wxNamespaceExtensionDialog dialog(this, wxID_ANY);
  dialog.ShowModal();
  // The text goes into the file at the next save: unsaved work.
  if (dialog.Changed())
    m_modified = true;
}

void wxFrameMain::OnmenuItemSupportExtensionsSelected(wxCommandEvent& /*event*/)
{
  wxMenuItem* item = m_menuBar->FindItem(ID_MENUITEM13);
  const bool checked = item->IsChecked();
  if (!m_projectFile.empty())
  {
    if (m_modified)
    {
      wxMessageBox(_("Save the current project before this can be changed."), _("Support Extensions"), wxOK | wxCENTRE);
      item->Check(!checked);
      return;
    }
    wxMessageDialog question(
      this, _("Changing this setting will reload the project automatically.\nDo you want to continue?"),
      _("Support Extensions"), wxYES_NO | wxNO_DEFAULT);
    if (question.ShowModal() != wxID_YES)
    {
      item->Check(!checked);
      return;
    }
    OPCUtils::SUPPORT_EXTENSIONS = checked;
    const std::string file = m_projectFile;
    OpenNodesetFile(file.c_str());
  }
  else
  {
    OPCUtils::SUPPORT_EXTENSIONS = checked;
  }
  m_menuBar->Enable(ID_MENUITEM14, OPCUtils::SUPPORT_EXTENSIONS);
}

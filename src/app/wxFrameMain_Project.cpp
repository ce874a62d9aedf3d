// The main window's project life cycle: the base project, New, Open, Save, Exit and the project
// commands of the Project menu.
#include "app/wxFrameMain.h"

#include "app/CommandErrors.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/filedlg.h>
#include <wx/log.h>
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
  m_model->TargetNamespace(m_projectURI);
  SetTitle(_("Orvanta Pro"));
  m_nodeIdCounter = kFirstNodeId;
  OPCUtils::NAMESPACE_EXTENSIONS.clear();
  InitUI(refresh);
}

void wxFrameMain::InitUI(bool refresh)
{
  m_sizerEmpty->Show(m_panelEmpty, false);
  m_sizerObjectType->Show(m_panelObjectType, false);
  m_sizerVariableType->Show(m_panelVariableType, false);
  m_sizerReferenceType->Show(m_panelReferenceType, false);
  m_sizerInstance->Show(m_panelInstance, false);
  m_sizerReference->Show(m_panelReference, false);
  m_sizerMethod->Show(m_panelMethod, false);
  m_sizerType->Show(m_panelType, false);
  m_sizerEnumDataType->Show(m_panelEnumDataType, false);
  m_sizerStructDataType->Show(m_panelStructDataType, false);
  m_sizerFooter->Show(m_panelFooter, false);
  Layout();

  if (refresh)
  {
    // The tree goes first: its items point into the model the decompiler is about to fill.
    ResetModelTree();
    m_nodesetMgr->GetDecompiler()->Convert();
    m_modelTree->CreateTree(m_nodesetMgr, m_model.get(), true, true, nullptr, 0x7f, false);
  }
}

void wxFrameMain::ResetModelTree()
{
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
          SetTitle(wxString::Format("%s (Project: %s)", _("Orvanta Pro"), toWxString(m_projectURI)));
          wxMessageBox(OpenedMessage(path, m_nodesetMgr->LastWarnings()), _("Open Nodeset"), wxOK | wxCENTRE);
        }
        else
        {
          // The reason goes with the message, so the user can mend the file.
          wxString message = _("Error opening the nodeset file.");
          const std::string reason = m_nodesetMgr->LastError();
          if (!reason.empty())
            message += "\n\n" + toWxString(reason);
          ResetToBaseProject();
          wxMessageBox(message, _("Open"), wxOK | wxCENTRE);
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
  // The project settings dialog comes with the project commands.
  return false;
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

void wxFrameMain::OnmenuSaveSelected(wxCommandEvent& /*event*/) {}

void wxFrameMain::OnmenuSaveAsSelected(wxCommandEvent& /*event*/) {}

void wxFrameMain::OnmnuConfigSelected(wxCommandEvent& /*event*/) {}

void wxFrameMain::OnmenuExitSelected(wxCommandEvent& /*event*/)
{
  if (ConfirmLoseChanges())
    Close(true);
}

void wxFrameMain::OnmenuSettingsSelected(wxCommandEvent& /*event*/) {}

void wxFrameMain::OnmnuCompileSelected(wxCommandEvent& /*event*/) {}

void wxFrameMain::OnmnuNamespaceExtensionSelected(wxCommandEvent& /*event*/) {}

void wxFrameMain::OnmenuItemSupportExtensionsSelected(wxCommandEvent& /*event*/) {}

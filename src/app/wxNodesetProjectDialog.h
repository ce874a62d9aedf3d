// The "Project Settings" dialog: the project's model URI and file, the namespaces of the model with
// their indexes, a new user namespace and the import of one more listed nodeset. The namespace
// operations act on the address space at once; the caller stores the model URI after OK.
#pragma once

#include "model/opc.hxx"

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <string>

class INodesetMgr;
class wxListView;
class wxTextCtrl;

class wxNodesetProjectDialog : public wxDialog
{
public:
  // Picks a listed nodeset: its path and namespace URI; false when the user cancelled.
  using NodesetPicker = std::function<bool(wxWindow* parent, std::string& path, std::string& uri)>;

  wxNodesetProjectDialog(std::shared_ptr<INodesetMgr> nodesetMgr, bool unsavedChanges, ModelDesign* model,
                         std::string projectFile, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  static const long ID_STATICBOX1;
  static const long ID_STATICTEXT3;
  static const long ID_TEXTCTRL3;
  static const long ID_STATICTEXT4;
  static const long ID_TEXTCTRL4;
  static const long ID_STATICBOX4;
  static const long ID_LISTVIEW1;
  static const long ID_BITMAPBUTTON2;
  static const long ID_BUTTON3;
  static const long ID_STATICBOX2;
  static const long ID_BUTTON1;
  static const long ID_BUTTON2;

  // Fills the Model URI field and the namespace list from the model document.
  void InitNamespaces();
  void SetNamespaceItem(const Namespace* ns, int index);

  wxTextCtrl* GetModelUriCtrl() const { return m_modelUri; }
  wxTextCtrl* GetProjectFileCtrl() const { return m_projectFileCtrl; }
  wxListView* GetNamespaceList() const { return m_namespaces; }
  // The Model URI as OK accepted it, trimmed.
  std::string GetModelUri() const;

  // OK: true when the Model URI may be taken (messages tell the user why not).
  bool CheckOK();
  // The new user namespace, trimmed; true when it was added (messages tell why not).
  bool AddUserNamespace(const wxString& entered);
  // Imports the listed nodeset; the dialog's answer when it has to end (wxID_RESET), else 0.
  int ImportNodeset(const std::string& path, const std::string& uri);
  void SetNodesetPicker(NodesetPicker picker) { m_picker = std::move(picker); }

  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);
  void OnbtnAddClick(wxCommandEvent& event);
  void OnbtnAddUserNamespace(wxCommandEvent& event);

  std::shared_ptr<INodesetMgr> m_nodesetMgr;
  bool m_unsavedChanges = false;
  ModelDesign* m_model = nullptr;
  std::string m_projectFile;
  bool m_nodesetImported = false;

private:
  bool InNamespaceTable(const std::string& uri) const;
  // Refuses an empty URI, "http://" alone and, when asked, one the table holds already.
  bool CheckUri(const std::string& uri, bool mustBeNew);
  void RefillList();

  wxTextCtrl* m_modelUri = nullptr;
  wxTextCtrl* m_projectFileCtrl = nullptr;
  wxListView* m_namespaces = nullptr;
  NodesetPicker m_picker;
};

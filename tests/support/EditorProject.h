// A nodeset file opened as the user's project through the real nodeset manager, the way the main
// window opens one (the manager's Open, then the decompiler's Convert into a new model document),
// for the editor panel and dialog tests and benchmarks. The nodes of the file's namespaces are the
// user's; those of the base and dependency nodesets are read-only ones. A hidden frame parents the
// windows under test (it needs the GUI toolkit started, as the GUI test main does).
#pragma once

#include "nodeset/DazozuzoDivozozOzu.h"
#include "tree/NodeIdType.h"

#include "model/opc.hxx"
#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IntrusivePtr_t.h"

#include <wx/frame.h>

#include <memory>
#include <string>

class ICompiler;

class EditorProject
{
public:
  // Opens an installed nodeset by its file name ("Opc.Ua.Di.NodeSet2.xml") or a file by its path;
  // Ok() tells whether it opened and converted.
  explicit EditorProject(const std::string& nodeset);
  ~EditorProject();
  EditorProject(const EditorProject&) = delete;
  EditorProject& operator=(const EditorProject&) = delete;

  bool Ok() const { return m_ok; }
  // The manager as the main window hands it to the panels.
  std::shared_ptr<INodesetMgr> Manager() const { return m_manager; }
  DazozuzoDivozozOzu& RealManager() const { return *m_manager; }
  ModelDesign* Model() const { return m_model.get(); }
  ICompiler* Compiler() const;
  const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& AddressSpace() const { return m_manager->GetAddressSpace(); }
  // The target namespace of the project (the file's first namespace URI).
  std::string UserNamespace() const;

  // The model node with that identifier text in that namespace (types, top-level instances and
  // their children, at any depth); null when there is none.
  NodeDesign* Find(const std::string& id, const std::string& namespaceUri) const;
  template <class T>
  T* FindAs(const std::string& id, const std::string& namespaceUri) const
  {
    return dynamic_cast<T*>(Find(id, namespaceUri));
  }
  // The address-space node of a model node; not set when there is none.
  uasdk::IntrusivePtr_t<uasdk::INode_t> SpaceNode(const NodeDesign* node) const;

  // A hidden frame to parent the windows under test; made on first use, destroyed with the fixture.
  wxFrame* Frame();

private:
  std::unique_ptr<ModelDesign> m_model;
  std::shared_ptr<DazozuzoDivozozOzu> m_manager;
  wxFrame* m_frame = nullptr;
  bool m_ok = false;
};

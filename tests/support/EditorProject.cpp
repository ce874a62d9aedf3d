/*
 * Opens a nodeset into the fixture. The constructor starts the wx base, builds the manager over
 * the model holder, opens the file and converts it into m_model, and keeps the outcome in m_ok.
 * Find walks the model's type lists and then its instance lists, descending into children depth
 * first, and returns the first match. SpaceNode looks a model node up in the manager's address
 * space. The frame is made on first use, and the destructor destroys it.
 */
#include "support/EditorProject.h"

#include "support/BaseSpace.h"
#include "support/TestFiles.h"
#include "nodeset/IDecompiler.h"
#include "tree/OPCUtils.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <functional>

namespace {
bool Matches(const NodeDesign& node, const std::string& id, const std::string& namespaceUri)
{
  return OPCUtils::GetStringId(&node) == id && OPCUtils::GetNamespace(&node) == namespaceUri;
}

// The node itself or one of its children, depth first.
NodeDesign* FindIn(NodeDesign& node, const std::string& id, const std::string& namespaceUri)
{
  if (Matches(node, id, namespaceUri))
    return &node;
  if (!node.Children().present())
    return nullptr;
  ListOfChildren& children = *node.Children();
  NodeDesign* found = nullptr;
  // Once found is set, the rest of the loops skip their nodes, so the first match in Object,
  // Variable, Property, Method order wins.
  const auto search = [&](auto& sequence) {
    for (auto& child : sequence)
      if (!found)
        found = FindIn(child, id, namespaceUri);
  };
  search(children.Object());
  search(children.Variable());
  search(children.Property());
  search(children.Method());
  return found;
}
} // namespace

EditorProject::EditorProject(const std::string& nodeset)
{
  EnsureWxBase();
  m_manager = std::make_shared<DazozuzoDivozozOzu>(m_model);
  // A name without a slash is an installed nodeset's file name resolved through NodesetPath; a
  // value like "dir/x.xml" is used as given.
  const std::string path = nodeset.find('/') == std::string::npos ? testfiles::NodesetPath(nodeset) : nodeset;
  // Convert runs only when Open succeeded, by short-circuit, and m_ok is false if either fails.
  m_ok = m_manager->Open(path.c_str()) && m_manager->GetDecompiler()->Convert();
}

EditorProject::~EditorProject()
{
  if (m_frame)
  {
    m_frame->Destroy();
    // The wxTheApp check keeps event processing from being called when no application object
    // exists.
    if (wxTheApp)
      wxTheApp->ProcessPendingEvents();
  }
}

ICompiler* EditorProject::Compiler() const { return m_manager->GetCompiler(); }

std::string EditorProject::UserNamespace() const { return m_model ? std::string(m_model->TargetNamespace()) : ""; }

NodeDesign* EditorProject::Find(const std::string& id, const std::string& namespaceUri) const
{
  // With no model document there is nothing to search.
  if (!m_model)
    return nullptr;
  NodeDesign* found = nullptr;
  const auto search = [&](auto& sequence) {
    for (auto& node : sequence)
      if (!found)
        found = FindIn(node, id, namespaceUri);
  };
  ModelDesign& model = *m_model;
  search(model.ObjectType());
  search(model.VariableType());
  search(model.DataType());
  search(model.ReferenceType());
  search(model.Object());
  search(model.Variable());
  search(model.Property());
  search(model.Method());
  return found;
}

uasdk::IntrusivePtr_t<uasdk::INode_t> EditorProject::SpaceNode(const NodeDesign* node) const
{
  return FindNode(*m_manager, OPCUtils::GetStringId(node), OPCUtils::GetNamespace(node), OPCUtils::GetNodeIdType(node));
}

wxFrame* EditorProject::Frame()
{
  if (!m_frame)
    m_frame = new wxFrame(nullptr, wxID_ANY, "editor test", wxDefaultPosition, wxSize(1200, 900));
  return m_frame;
}

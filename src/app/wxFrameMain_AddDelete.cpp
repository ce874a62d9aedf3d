// The main window's Add, Delete and Go to Target commands of the tree popup.
#include "app/wxFrameMain.h"

#include "app/CommandErrors.h"
#include "compiler/ICompiler.h"
#include "editors/dialogs/wxNodeIdDialog.h"
#include "editors/dialogs/wxNodeReferenceDialog.h"
#include "editors/panels/wxPanelReference.h"
#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/OPCItemData.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "uasdk/OpcUaIds.h"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Turns a numeric identifier constant into the decimal string form that the model's id strings
// use; for example, an id of 12 gives "12".
std::string Id(int id) { return std::to_string(id); }

// Gives the owner an empty children list when it has none.
NodeDesign::Children_type& ChildrenOf(NodeDesign* owner)
{
  // The check comes first, so an existing list keeps its objects, variables, properties and
  // methods, and only a missing one is replaced. The returned reference points into the owner, so
  // later inserts land in the model itself.
  if (!owner->Children().present())
    owner->Children(ListOfChildren());
  return owner->Children().get();
}

// A new variable or property: a null default value, readable only.
template <class T>
std::unique_ptr<NodeDesign> NewVariable()
{
  // The node is built as T but handed back as the NodeDesign base, so the add handler can own it
  // like every other kind in its switch.
  auto variable = std::make_unique<T>();
  variable->DefaultValueIsNull(true);
  variable->AccessLevelStrBits("000001");
  return variable;
}

// Hands the element to the front of the list; the element the list holds is the one created.
template <class T, class List>
void* Front(List& list, std::unique_ptr<NodeDesign>& element)
{
  // Ownership moves out of the base-class pointer into a T pointer, which leaves the caller's
  // pointer empty. The static_cast relies on T being the class the element was built as;
  // InsertAtFront names the matching class for each kind. The returned address is what RebuildTree
  // gets in order to select the new item.
  list.insert(list.begin(), std::unique_ptr<T>(static_cast<T*>(element.release())));
  return &list.front();
}

// A model node or reference by what it stands for, so that it is found again in a model rebuilt
// from the address space: a node by its id and namespace, a reference by those of its owner and its
// own type, target and direction.
struct ElementKey
{
  // An empty id marks a key made from no node, and FindOwner gives null for it.
  std::string id;
  std::string ns;
  // This tells Locate whether to search the owner's references at all. For a node key, the type
  // and target fields stay empty.
  bool isReference = false;
  std::string type;
  std::string typeNs;
  std::string target;
  std::string targetNs;
  bool inverse = false;
};

ElementKey KeyOf(NodeDesign* node, const Reference* reference)
{
  ElementKey key;
  // With no node, the key stays at its defaults: an empty id and not a reference. FindOwner and
  // Locate then give null.
  if (!node)
    return key;
  key.id = OPCUtils::GetStringId(node);
  key.ns = OPCUtils::GetNamespace(node);
  if (reference)
  {
    key.isReference = true;
    // Each qualified name is kept as its string id plus its namespace, not as a pointer, so the
    // key stays usable after the model's objects are rebuilt.
    key.type = OPCUtils::GetStringFromQName(reference->ReferenceType());
    key.typeNs = OPCUtils::GetNamespace(reference->ReferenceType());
    key.target = OPCUtils::GetStringFromQName(reference->TargetId());
    key.targetNs = OPCUtils::GetNamespace(reference->TargetId());
    key.inverse = reference->IsInverse();
  }
  return key;
}

// The node of the key, or the owner of its reference; null when the model holds none.
NodeDesign* FindOwner(ModelTree& tree, const ElementKey& key)
{
  NodeDesign* node = nullptr;
  // The node is returned only when FindNode reports success; an empty id is never looked up.
  return !key.id.empty() && tree.FindNode(key.id, key.ns, &node) ? node : nullptr;
}

// The owner's reference of the key, as an iterator into its list; the list's end when it holds none.
ListOfReferences::Reference_iterator FindReference(NodeDesign& owner, const ElementKey& key)
{
  // The owner must have a references list; both callers check References().present() first. All
  // five fields must match, and the first match wins, so among duplicates the earliest in the list
  // is returned.
  auto& list = owner.References()->Reference();
  return std::find_if(list.begin(), list.end(), [&key](const Reference& reference) {
    return reference.IsInverse() == key.inverse &&
           OPCUtils::GetStringFromQName(reference.ReferenceType()) == key.type &&
           OPCUtils::GetNamespace(reference.ReferenceType()) == key.typeNs &&
           OPCUtils::GetStringFromQName(reference.TargetId()) == key.target &&
           OPCUtils::GetNamespace(reference.TargetId()) == key.targetNs;
  });
}

// What the key stands for in the current model: its reference, else its node (the reference's
// owner); null when the model holds neither.
void* Locate(ModelTree& tree, const ElementKey& key)
{
  NodeDesign* owner = FindOwner(tree, key);
  // A node key, a missing owner, or an owner without a references list all give the owner itself,
  // which is null when it is missing.
  if (!owner || !key.isReference || !owner->References().present())
    return owner;
  const auto found = FindReference(*owner, key);
  // When the reference is gone, the owner stands in, so the rebuilt tree still selects the item
  // nearest to it.
  return found == owner->References()->Reference().end() ? static_cast<void*>(owner) : &*found;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Add

void wxFrameMain::OnPopupMenuAddNode(wxCommandEvent& event)
{
  // EnsureProjectUri can ask for the URI; it returns false when that step rebuilt the view,
  // because the payload then belongs to the old tree.
  if (!EnsureProjectUri())
    return;
  // The payload is the menu's client data, set by BuildPopupMenu; without it, nothing is added.
  OPCItemData<void>* payload = PopupPayload(event);
  if (!payload)
    return;
  // kind is the kind of the clicked item, a folder or a type. createKind, below, is the kind the
  // compiler creates.
  const NodeType kind = payload->NodeType;
  wxLogMessage("");
  wxLogMessage("wxFrameMain::OnPopupMenuAddNode() Add Start - Node");
  wxLogMessage("wxFrameMain::OnPopupMenuAddNode() Add Node Type:%s", toWxString(OPCUtils::NodeTypeToString(kind)));

  if (kind == NodeTypeReferenceType)
  {
    wxMessageBox(_("Not allowed to add new Reference Type. These are predefined types by the OPC UA."),
                 _("Reference Type"), wxOK | wxCENTRE);
    return;
  }
  // A references folder creates a Reference, not a NodeDesign, so it takes its own path.
  if (kind == NodeTypeReferencesRoot)
  {
    AddReference(payload);
    return;
  }

  // For a type, parent is the clicked base type. For a children folder, it is the owning node. For
  // the objects root, it may be null.
  NodeDesign* parent = payload->GetNode();
  std::unique_ptr<NodeDesign> element;
  // This defaults to the clicked kind, because a new type has the same kind as the base it derives
  // from.
  NodeType createKind = kind;
  const char* logText = nullptr;
  const std::string ua = OPCUtils::OPCUA_NAMESPACE_URI;
  switch (kind)
  {
  case NodeTypeObjectType:
    logText = "wxFrameMain::OnPopupMenuAddNode NodeTypeObjectType";
    element.reset(new ObjectTypeDesign());
    break;
  case NodeTypeVariableType:
  {
    logText = "wxFrameMain::OnPopupMenuAddNode NodeTypeVariableType";
    auto* variableType = new VariableTypeDesign();
    variableType->DefaultValueIsNull(true);
    element.reset(variableType);
    break;
  }
  case NodeTypeDataType:
    logText = "wxFrameMain::OnPopupMenuAddNode NodeTypeDataType";
    element.reset(new DataTypeDesign());
    break;
  case NodeTypeObjectRoot:
    logText = "wxFrameMain::OnPopupMenuAddNode NodeTypeObjectRoot";
    element.reset(new ObjectDesign());
    createKind = NodeTypeObject;
    break;
  case NodeTypeChildrenObjectRoot:
    logText = "wxFrameMain::OnPopupMenuAddNode NodeTypeChildrenObjectRoot";
    element.reset(new ObjectDesign());
    createKind = NodeTypeChildObject;
    break;
  case NodeTypeChildrenVariableRoot:
    logText = "wxFrameMain::OnPopupMenuAddNode NodeTypeChildrenVariableRoot";
    element = NewVariable<VariableDesign>();
    createKind = NodeTypeChildVariable;
    break;
  case NodeTypeChildrenPropertyRoot:
    logText = "wxFrameMain::OnPopupMenuAddNode NodeTypeChildrenPropertyRoot";
    element = NewVariable<PropertyDesign>();
    createKind = NodeTypeChildProperty;
    break;
  case NodeTypeChildrenMethodRoot:
    logText = "wxFrameMain::OnPopupMenuAddNode NodeTypeChildrenMethodRoot";
    element.reset(new MethodDesign());
    createKind = NodeTypeChildMethod;
    break;
  default:
    wxLogMessage("wxFrameMain::OnPopupMenuAddNode Node type:%s is not handled",
                 toWxString(OPCUtils::NodeTypeToString(kind)));
    return;
  }
  wxLogMessage("%s", logText);
  // Only the objects root adds without a parent. Every other kind needs one as its base or owner;
  // returning here destroys the unused element.
  if (kind != NodeTypeObjectRoot && !parent)
    return;

  // The dialog edits the element in place, using the node id counter and the namespace URIs that
  // new nodes may take.
  wxNodeIdDialog dialog(this, wxID_ANY);
  dialog.SetTitle(wxNodeIdDialog::TitleFor(kind));
  dialog.Init(element.get(), m_nodesetMgr, m_nodeIdCounter, OPCUtils::GetNewNodeURIs(m_model.get(), *m_nodesetMgr));
  // A cancel drops the element, and the model stays untouched.
  if (dialog.ShowModal() != wxID_OK)
    return;

  // The parent's id, namespace and id type are taken once. Empty strings and NodeIdTypeNotSet
  // stand for no parent, which happens only for the objects root.
  const std::string parentId = parent ? OPCUtils::GetStringId(parent) : std::string();
  const std::string parentNs = parent ? OPCUtils::GetNamespace(parent) : std::string();
  const NodeIdType parentIdType = parent ? OPCUtils::GetNodeIdType(parent) : NodeIdTypeNotSet;
  switch (kind)
  {
  case NodeTypeObjectType:
  case NodeTypeDataType:
    // The clicked type becomes the new type's base. Only object types also get empty children and
    // references lists here.
    OPCUtils::SetBaseType(static_cast<TypeDesign*>(element.get()), parentId, parentNs, parentIdType);
    if (kind == NodeTypeObjectType)
    {
      element->Children(ListOfChildren());
      element->References(ListOfReferences());
    }
    break;
  case NodeTypeVariableType:
  {
    auto* variableType = static_cast<VariableTypeDesign*>(element.get());
    OPCUtils::SetBaseType(variableType, parentId, parentNs, parentIdType);
    // The base's data type, rank and dimensions; a base without a data type gives none.
    if (auto* base = dynamic_cast<VariableTypeDesign*>(parent))
    {
      // The data type is copied only when the base has one. Rank and dimensions are copied in
      // either case.
      if (base->DataType().present())
        OPCUtils::SetDataType(variableType, OPCUtils::GetStringFromQName(base->DataType().get()),
                              OPCUtils::GetNamespace(base->DataType().get()),
                              base->DataTypeNodeIdType().present()
                                ? static_cast<NodeIdType>(base->DataTypeNodeIdType().get())
                                : static_cast<NodeIdType>(-1));
      variableType->ValueRank(base->ValueRank());
      variableType->ArrayDimensions(base->ArrayDimensions());
    }
    element->Children(ListOfChildren());
    element->References(ListOfReferences());
    break;
  }
  case NodeTypeObjectRoot:
  case NodeTypeChildrenObjectRoot:
    // Only a child object needs the parent's children list made; a top-level object goes into the
    // model's own list.
    if (kind == NodeTypeChildrenObjectRoot)
      ChildrenOf(parent);
    // Each new object is typed by the standard base object type of the OPC UA namespace.
    OPCUtils::SetTypeDef(static_cast<InstanceDesign*>(element.get()), Id(uasdk::OpcUaId_BaseObjectType), ua,
                         NodeIdTypeNumeric);
    break;
  case NodeTypeChildrenVariableRoot:
    ChildrenOf(parent);
    // A new variable gets the standard base data variable type and the base data type, both
    // numeric ids in the OPC UA namespace.
    OPCUtils::SetTypeDef(static_cast<InstanceDesign*>(element.get()), Id(uasdk::OpcUaId_BaseDataVariableType), ua,
                         NodeIdTypeNumeric);
    OPCUtils::SetDataType(static_cast<VariableDesign*>(element.get()), Id(uasdk::OpcUaId_BaseDataType), ua,
                          NodeIdTypeNumeric);
    break;
  case NodeTypeChildrenPropertyRoot:
    ChildrenOf(parent);
    // A new property gets the standard property type and the base data type.
    OPCUtils::SetTypeDef(static_cast<InstanceDesign*>(element.get()), Id(uasdk::OpcUaId_PropertyType), ua,
                         NodeIdTypeNumeric);
    OPCUtils::SetDataType(static_cast<PropertyDesign*>(element.get()), Id(uasdk::OpcUaId_BaseDataType), ua,
                          NodeIdTypeNumeric);
    break;
  case NodeTypeChildrenMethodRoot:
  {
    ChildrenOf(parent);
    auto* method = static_cast<MethodDesign*>(element.get());
    // The argument lists are set empty, so that they are present for the method editor to fill.
    method->InputArguments(ListOfArguments());
    method->OutputArguments(ListOfArguments());
    break;
  }
  default:
    break;
  }

  bool created = false;
  wxString text;
  // CatchText runs the lambda. When it returns false, text holds the error that the message box
  // shows.
  const bool ran = CatchText(
    [&] {
      ICompiler* compiler = m_nodesetMgr->GetCompiler();
      // A top-level object is created with no parent id, namespace or id type; every other node is
      // created under the parent.
      created = kind == NodeTypeObjectRoot
                  ? compiler->CreateNode(element.get(), createKind, std::string(), std::string(), NodeIdTypeNotSet)
                  : compiler->CreateNode(element.get(), createKind, parentId, parentNs, parentIdType);
    },
    text);
  if (!ran)
  {
    wxMessageBox(text, _("Error"), wxOK | wxCENTRE);
    return;
  }
  // The compiler refused the node, so the element is dropped without entering the model.
  if (!created)
  {
    wxMessageBox(_("Failed to create node."), _("Add Node"), wxOK | wxCENTRE);
    wxLogMessage("wxFrameMain::OnPopupMenuAddNode Add End - Node");
    return;
  }
  // The element enters the model only after the compiler accepted it, so the model and the address
  // space agree. element is empty after the move.
  void* inserted = InsertAtFront(kind, parent, std::move(element));
  // The whole tree is rebuilt and selects the new element by its address.
  RebuildTree(inserted);
  m_modified = true;
  // Warnings from the creation are shown even when it succeeded.
  ShowCompilerMessages();
  wxLogMessage("wxFrameMain::OnPopupMenuAddNode Add End - Node");
}

// Each case names the same design class that OnPopupMenuAddNode built for that kind, which keeps
// the cast in Front matching. An unhandled kind returns null, and the element is destroyed with
// its unique_ptr.
void* wxFrameMain::InsertAtFront(NodeType kind, NodeDesign* parent, std::unique_ptr<NodeDesign> element)
{
  switch (kind)
  {
  case NodeTypeObjectType:
    return Front<ObjectTypeDesign>(m_model->ObjectType(), element);
  case NodeTypeVariableType:
    return Front<VariableTypeDesign>(m_model->VariableType(), element);
  case NodeTypeDataType:
    return Front<DataTypeDesign>(m_model->DataType(), element);
  case NodeTypeObjectRoot:
    return Front<ObjectDesign>(m_model->Object(), element);
  case NodeTypeChildrenObjectRoot:
    // ChildrenOf returns the list that the add handler already made, so no second list is created.
    return Front<ObjectDesign>(ChildrenOf(parent).Object(), element);
  case NodeTypeChildrenVariableRoot:
    return Front<VariableDesign>(ChildrenOf(parent).Variable(), element);
  case NodeTypeChildrenPropertyRoot:
    return Front<PropertyDesign>(ChildrenOf(parent).Property(), element);
  case NodeTypeChildrenMethodRoot:
    return Front<MethodDesign>(ChildrenOf(parent).Method(), element);
  default:
    return nullptr;
  }
}

void wxFrameMain::AddReference(OPCItemData<void>* payload)
{
  wxLogMessage("wxFrameMain::OnPopupMenuAddNode NodeTypeReferencesRoot");
  NodeDesign* owner = payload->GetNode();
  if (!owner)
    return;
  // The reference starts with an empty type and target, and the dialog fills them in.
  const xml_schema::qname empty("", "");
  Reference reference(empty, empty, NodeIdTypeNotSet, empty, empty, NodeIdTypeNotSet);
  // The owner's id and namespace are recorded in the reference itself.
  reference.ParentNodeId(OPCUtils::GetStringId(owner));
  reference.ParentNodeNS(OPCUtils::GetNamespace(owner));
  // The list is made before the dialog, so a cancel leaves the owner with an empty references
  // list.
  if (!owner->References().present())
    owner->References(ListOfReferences());

  wxNodeReferenceDialog dialog(this, wxID_ANY);
  dialog.m_referencePanel->Init(m_nodesetMgr, &reference, m_model.get(), this, true);
  if (dialog.ShowModal() != wxID_OK)
    return;

  bool created = false;
  wxString text;
  const bool ran = CatchText(
    [&] { created = m_nodesetMgr->GetCompiler()->CreateExplicitReference(owner, &reference, m_modelTree.get(), true); },
    text);
  if (!ran)
  {
    wxMessageBox(text, _("Error"), wxOK | wxCENTRE);
    return;
  }
  if (!created)
  {
    wxMessageBox(_("Failed to create node."), _("Add Node"), wxOK | wxCENTRE);
    wxLogMessage("wxFrameMain::OnPopupMenuAddNode Add End - Node");
    return;
  }
  // A reference can make a node the child of a second parent, or stop it from being one: the model
  // is rebuilt from the address space, and the new reference leads its owner's list.
  const ElementKey key = KeyOf(owner, &reference);
  // The rebuild makes new model objects, so the key was taken from the old owner and reference
  // first. A false result ends the command here.
  if (!RebuildModelOrReset(true))
    return;
  // An owner that is missing from the rebuilt model leaves select null.
  NodeDesign* rebuiltOwner = FindOwner(*m_modelTree, key);
  void* select = rebuiltOwner;
  if (rebuiltOwner && rebuiltOwner->References().present())
  {
    auto& list = rebuiltOwner->References()->Reference();
    const auto found = FindReference(*rebuiltOwner, key);
    if (found != list.end())
    {
      // The copy is taken before erase, and select is read after insert, so it points at the entry
      // now at the front.
      const Reference added = *found;
      list.erase(found);
      list.insert(list.begin(), added);
      select = &list.front();
    }
  }
  RebuildTree(select);
  ShowCompilerMessages();
  wxLogMessage("wxFrameMain::OnPopupMenuAddNode Add End - Node");
}

void wxFrameMain::ShowCompilerMessages()
{
  // The compiler's log builds up across calls until it is shown here.
  std::stringstream& log = m_nodesetMgr->GetCompiler()->GetLog();
  const std::string text = log.str();
  if (text.empty())
    return;
  wxMessageBox(wxString::Format(_("Errors/Warnings:\n%s"), toWxString(text)), wxMessageBoxCaptionStr, wxOK | wxCENTRE);
  // str empties the text and clear resets the stream's state flags, so each message is shown once
  // and later writes still succeed.
  log.str(std::string());
  log.clear();
}

// ---------------------------------------------------------------------------------------------
// Delete

void wxFrameMain::OnPopupMenuDeleteNode(wxCommandEvent& event)
{
  wxLogMessage("wxFrameMain::OnPopupMenuDeleteNode()");
  if (!EnsureProjectUri())
    return;
  OPCItemData<void>* payload = PopupPayload(event);
  if (!payload)
    return;

  // The item to select afterwards: the previous sibling, else the next one, else the parent.
  wxTreeItemId next = m_treeOPCCtrl->GetPrevSibling(payload->ItemId);
  if (!next.IsOk())
    next = m_treeOPCCtrl->GetNextSibling(payload->ItemId);
  if (!next.IsOk())
    next = m_treeOPCCtrl->GetItemParent(payload->ItemId);
  // After a node delete, select is used as it is. selectKey lets the same item be found again when
  // a reference delete rebuilds the model.
  void* select = nullptr;
  ElementKey selectKey;
  if (next.IsOk())
    if (OPCItemData<void>* nextPayload = OPCItemData<void>::From(m_treeOPCCtrl->GetItemData(next)))
    {
      select = *nextPayload->Element;
      // A reference neighbour is keyed by its owner and itself; any other neighbour is keyed by
      // its node.
      selectKey = nextPayload->GetReference() ? KeyOf(nextPayload->Parent, nextPayload->GetReference())
                                              : KeyOf(nextPayload->GetNode(), nullptr);
    }

  const bool isReference = payload->NodeType == NodeTypeReference;
  wxMessageDialog question(this,
                           isReference ? _("Some reference are critical to the node.\nAre you sure you want to "
                                           "delete this node?")
                                       : _("Are you sure you want to delete this node?"),
                           _("Confirm Delete"), wxYES_NO | wxNO_DEFAULT);
  // Anything but Yes cancels, and No is the default button.
  if (question.ShowModal() != wxID_YES)
    return;

  wxString report;
  bool deleted = false;
  wxString text;
  const bool ran = CatchText(
    [&] {
      ICompiler* compiler = m_nodesetMgr->GetCompiler();
      if (isReference)
      {
        NodeDesign* owner = payload->Parent;
        Reference* reference = payload->GetReference();
        // A missing owner, reference or list leaves deleted false, which gives the failure
        // message.
        if (!owner || !reference || !owner->References().present())
          return;
        auto& list = owner->References()->Reference();
        // The reference is matched by address, so only the exact entry shown in the tree is
        // deleted, not another equal one.
        for (auto it = list.begin(); it != list.end(); ++it)
        {
          if (&*it != reference)
            continue;
          wxLogMessage("wxFrameMain::Update() Deleting reference.");
          if (compiler->DeleteExplicitReference(owner, reference, m_modelTree.get(), nullptr))
          {
            report = _("Reference deleted.");
            deleted = true;
          }
          break;
        }
        return;
      }
      NodeDesign* node = payload->GetNode();
      // The model tree drops the item only after the compiler deleted the node, and DeleteNode
      // writes the report shown at the end.
      if (node && compiler->DeleteNode(node))
      {
        m_modelTree->DeleteNode(payload, report);
        deleted = true;
      }
    },
    text);
  if (!ran)
  {
    wxMessageBox(text, _("Error"), wxOK | wxCENTRE);
    return;
  }
  if (!deleted)
  {
    wxMessageBox(_("Failed to delete node."), _("Delete"), wxOK | wxCENTRE);
    return;
  }
  if (isReference)
  {
    // The reference may have made a node the child of a second parent: the model is rebuilt from
    // the address space. What was to be selected is looked up in it; the reverse of a reference to
    // the owner itself is gone as well, and the owner is selected then.
    if (!RebuildModelOrReset(true))
      return;
    // The old select pointer belongs to the replaced model, so it is found again by its key.
    select = Locate(*m_modelTree, selectKey);
  }
  RebuildTree(select);
  m_modified = true;
  // The report is shown for node and reference deletes alike.
  wxMessageBox(report, _("Delete"), wxOK | wxCENTRE);
}

// ---------------------------------------------------------------------------------------------
// Go to target

void wxFrameMain::OnPopupMenuGotoNode(wxCommandEvent& event)
{
  wxLogMessage("wxFrameMain::OnPopupMenuGotoNode");
  OPCItemData<void>* payload = PopupPayload(event);
  // Only a reference item has a target, so anything else just logs.
  Reference* reference = payload ? payload->GetReference() : nullptr;
  if (!reference)
  {
    wxLogMessage("wxFrameMain::OnPopupMenuGotoNode pvSelectedData or its element is null");
    return;
  }
  const std::string id = OPCUtils::GetStringFromQName(reference->TargetId());
  const std::string ns = OPCUtils::GetNamespace(reference->TargetId());
  wxLogMessage("wxFrameMain::OnPopupMenuGotoNode Target id:%s ns:%s", toWxString(id), toWxString(ns));
  // The standard folders are tree roots rather than model nodes, so they are selected by their
  // label.
  if (SelectStandardFolder(toWxString(id), toWxString(ns)))
    return;
  NodeDesign* node = nullptr;
  // SearchNodeInTree selects the target's item when the model holds the target.
  if (m_modelTree->FindNode(id, ns, &node) && node)
  {
    m_modelTree->SearchNodeInTree(m_treeOPCCtrl->GetRootItem(), node);
    return;
  }
  // When no target is found, the reference item is selected again and kept in view.
  const wxTreeItemId item = payload->ItemId;
  wxMessageBox(_("Node Referenced Not Found"), _("Go to Target Node"), wxOK | wxCENTRE);
  if (item.IsOk())
  {
    m_treeOPCCtrl->SelectItem(item);
    m_treeOPCCtrl->EnsureVisible(item);
  }
}

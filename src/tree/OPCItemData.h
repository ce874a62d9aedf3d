// The payload of a model tree item: its kind, the model element it shows, the id of the item it was
// made for and, for children and references, the node that owns them.
//
// Every payload derives from OPCItemData<void>, the one common (non-template) view of kind, element,
// item id and parent. Readers cast a wxTreeItemData* to OPCItemData<void>* (a real base class, so no
// reinterpretation), look at the kind and then take the element through the typed accessors, which
// answer null instead of reinterpreting an element of another class.
#pragma once

#include "tree/NodeType.h"
#include "tree/OPCElement.h"

#include "model/opc.hxx"

#include <wx/treebase.h>

#include <type_traits>

template <class T>
class OPCItemData;

template <>
class OPCItemData<void> : public wxTreeItemData
{
public:
  // A folder payload: no element, no parent.
  OPCItemData(::NodeType nodeType, const wxTreeItemId& itemId)
    : NodeType(nodeType), Element(nullptr), ItemId(itemId), Parent(nullptr)
  {}

  ::NodeType NodeType;
  OPCElement<void> Element;
  wxTreeItemId ItemId;
  NodeDesign* Parent;

  // The element as a model node, when it is one (nodes and the owning node of a folder); else null.
  virtual NodeDesign* GetNode() const { return nullptr; }
  // The element as a reference, when it is one; else null.
  virtual Reference* GetReference() const { return nullptr; }

  // A payload as the common view; null for no payload or for client data of another kind.
  static OPCItemData<void>* From(wxTreeItemData* data) { return dynamic_cast<OPCItemData<void>*>(data); }

protected:
  OPCItemData(::NodeType nodeType, void* element, const wxTreeItemId& itemId, NodeDesign* parent)
    : NodeType(nodeType), Element(element), ItemId(itemId), Parent(parent)
  {}
};

template <class T>
class OPCItemData : public OPCItemData<void>
{
  static_assert(std::is_base_of<NodeDesign, T>::value || std::is_same<Reference, T>::value,
                "a payload shows a model node or a reference");

public:
  OPCItemData(::NodeType nodeType, OPCElement<T> element, const wxTreeItemId& itemId, NodeDesign* parent)
    : OPCItemData<void>(nodeType, static_cast<void*>(*element), itemId, parent), m_typed(element)
  {}

  // The element in its own class.
  T* GetElement() const { return *m_typed; }

  NodeDesign* GetNode() const override
  {
    if constexpr (std::is_base_of<NodeDesign, T>::value)
      return *m_typed;
    else
      return nullptr;
  }

  Reference* GetReference() const override
  {
    if constexpr (std::is_same<Reference, T>::value)
      return *m_typed;
    else
      return nullptr;
  }

private:
  OPCElement<T> m_typed;
};

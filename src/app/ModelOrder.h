// The places of the model document's nodes among their siblings: taken from a document before it
// is rebuilt from the address space, and given back to the rebuilt one, whose lists come in the
// address space's order. A node the old document did not hold goes after those it did.
#pragma once

#include "model/opc.hxx"

#include <map>
#include <string>

class ModelOrder
{
public:
  explicit ModelOrder(const ModelDesign& model);
  // Puts the nodes of every list of the model (the types, the instances, the children of each
  // node) in the order recorded.
  void Restore(ModelDesign& model) const;

private:
  template <class Sequence>
  void Record(const Sequence& nodes);
  void RecordChildren(const NodeDesign& node);
  template <class Sequence>
  void Reorder(Sequence& nodes) const;
  void ReorderChildren(NodeDesign& node) const;
  static std::string Key(const NodeDesign& node);

  std::map<std::string, size_t> m_position;
};

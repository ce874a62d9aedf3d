/*
 * Records where each node stands among its siblings, keyed by namespace and string id, and later
 * sorts the lists of a rebuilt model back into that order. The constructor walks the eight
 * top-level lists and, recursively, the four child lists of every node. Restore walks the same
 * lists and reorders each one. Nodes that were not recorded sort after the recorded ones and keep
 * their rebuilt order among themselves.
 */
#include "app/ModelOrder.h"

#include "tree/OPCUtils.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

std::string ModelOrder::Key(const NodeDesign& node)
{
  // All lists share one map. Because emplace never overwrites, a key that appears in two lists
  // keeps the position recorded first.
  return OPCUtils::GetNamespace(&node) + '\n' + OPCUtils::GetStringId(&node);
}

ModelOrder::ModelOrder(const ModelDesign& model)
{
  Record(model.ObjectType());
  Record(model.VariableType());
  Record(model.DataType());
  Record(model.ReferenceType());
  Record(model.Object());
  Record(model.Variable());
  Record(model.Property());
  Record(model.Method());
}

template <class Sequence>
void ModelOrder::Record(const Sequence& nodes)
{
  // Positions count from 0 within each list, so they only order nodes of the same list.
  size_t position = 0;
  for (const NodeDesign& node : nodes)
  {
    m_position.emplace(Key(node), position++);
    RecordChildren(node);
  }
}

void ModelOrder::RecordChildren(const NodeDesign& node)
{
  if (!node.Children().present())
    return;
  const ListOfChildren& children = *node.Children();
  Record(children.Object());
  Record(children.Variable());
  Record(children.Property());
  Record(children.Method());
}

void ModelOrder::Restore(ModelDesign& model) const
{
  Reorder(model.ObjectType());
  Reorder(model.VariableType());
  Reorder(model.DataType());
  Reorder(model.ReferenceType());
  Reorder(model.Object());
  Reorder(model.Variable());
  Reorder(model.Property());
  Reorder(model.Method());
}

template <class Sequence>
void ModelOrder::Reorder(Sequence& nodes) const
{
  using Node = typename Sequence::value_type;
  // An unrecorded node gets the largest size_t and sorts last. For example, if A=0 and B=1 were
  // recorded and the rebuilt list is B, C, A, the result is A, B, C.
  constexpr size_t kNew = std::numeric_limits<size_t>::max();
  std::vector<std::pair<size_t, std::unique_ptr<Node>>> held;
  held.reserve(nodes.size());
  // Each node is taken out of its slot in place and the emptied slots go at once: taking them from
  // the front one by one moved the rest of a long list each time.
  for (auto at = nodes.begin(); at != nodes.end();)
  {
    std::unique_ptr<Node> node;
    at = nodes.detach(at, node, false);
    const auto found = m_position.find(Key(*node));
    held.emplace_back(found == m_position.end() ? kNew : found->second, std::move(node));
  }
  // Only emptied slots remain at this point, and they are removed in one call.
  nodes.clear();
  std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : held)
  {
    // Children are reordered as each node goes back, so every subtree also follows the record.
    ReorderChildren(*entry.second);
    nodes.push_back(std::move(entry.second));
  }
}

void ModelOrder::ReorderChildren(NodeDesign& node) const
{
  if (!node.Children().present())
    return;
  ListOfChildren& children = *node.Children();
  Reorder(children.Object());
  Reorder(children.Variable());
  Reorder(children.Property());
  Reorder(children.Method());
}

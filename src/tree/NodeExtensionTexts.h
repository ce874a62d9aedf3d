// The extension XML of the model's nodes. Only the model document holds it (the address space keeps
// what the files said when they were read), so a model rebuilt from the address space takes it over
// from the model it replaces, node by node identity.
#pragma once

#include "model/opc.hxx"

#include <map>
#include <string>
#include <tuple>

class NodeExtensionTexts
{
public:
  // The texts of the model's nodes that have one (an empty or absent text included, as it is held);
  // of a node the model holds twice, the first in the model tree's search order.
  explicit NodeExtensionTexts(ModelDesign* model);

  // Gives each node of the model whose identity (namespace URI, identifier, identifier kind) had a
  // text that text; other nodes keep theirs. Answers how many nodes took a text.
  size_t RestoreInto(ModelDesign* model) const;

private:
  using Identity = std::tuple<std::string, std::string, int>;
  static Identity IdentityOf(const NodeDesign& node);

  std::map<Identity, std::string> m_texts;
};

/*
 * Copies each node's extension XML into a map keyed by namespace, string identifier and identifier
 * kind, then writes those texts back onto the nodes of another model that share an identity.
 */
#include "tree/NodeExtensionTexts.h"

#include "tree/OPCUtils.h"

NodeExtensionTexts::NodeExtensionTexts(ModelDesign* model)
{
  OPCUtils::ForEachModelNode(model, [this](NodeDesign& node) {
    if (node.ExtensionsXML().present())
      m_texts.emplace(IdentityOf(node), *node.ExtensionsXML());
  });
}

size_t NodeExtensionTexts::RestoreInto(ModelDesign* model) const
{
  size_t restored = 0;
  if (m_texts.empty())
    return restored;
  OPCUtils::ForEachModelNode(model, [this, &restored](NodeDesign& node) {
    const auto kept = m_texts.find(IdentityOf(node));
    if (kept == m_texts.end())
      return;
    node.ExtensionsXML(kept->second);
    ++restored;
  });
  return restored;
}

NodeExtensionTexts::Identity NodeExtensionTexts::IdentityOf(const NodeDesign& node)
{
  // The identifier kind is part of the key, so a numeric and a string identifier with the same
  // text do not collide.
  return Identity(OPCUtils::GetNamespace(&node), OPCUtils::GetStringId(&node),
                  static_cast<int>(OPCUtils::GetNodeIdType(&node)));
}

/*
 * Turns a node's references into sorted texts so that the model and the address space can be
 * compared. OfModel formats each Reference of a model node. OfSpace first copies the address-space
 * node's references into a throwaway ObjectDesign and then formats that copy with OfModel.
 */
#include "support/ModelReferences.h"

#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include <algorithm>

namespace modelreferences {

std::vector<std::string> OfModel(const NodeDesign& node)
{
  std::vector<std::string> texts;
  if (node.References().present())
    for (const Reference& reference : node.References()->Reference())
      texts.push_back(OPCUtils::GetNamespace(reference.ReferenceType()) + "|" +
                      OPCUtils::GetStringFromQName(reference.ReferenceType()) + " -> " +
                      OPCUtils::GetNamespace(reference.TargetId()) + "|" +
                      OPCUtils::GetStringFromQName(reference.TargetId()) + (reference.IsInverse() ? " inverse" : ""));
  // Sorting makes the comparison independent of the order references were stored in; duplicates
  // are kept.
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::vector<std::string> OfSpace(const uasdk::IntrusivePtr_t<uasdk::INode_t>& node,
                                 const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& space)
{
  ObjectDesign copy;
  // Called with true here and with false next, so the references for both values of the flag are
  // gathered into the same copy.
  VezavuvoDado::AddReferencesFromAddressSpace(node, &copy, true, space);
  VezavuvoDado::AddReferencesFromAddressSpace(node, &copy, false, space);
  return OfModel(copy);
}

} // namespace modelreferences

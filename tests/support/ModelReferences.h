// A model node's References beside its address-space node's references, as comparable texts: the
// check that the model and the address space are in step.
#pragma once

#include "model/opc.hxx"

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IntrusivePtr_t.h"

#include <string>
#include <vector>

namespace modelreferences {

// One text per reference of the model node ("<type ns>|<type id> -> <target ns>|<target id>", with
// " inverse" for an inverse one), sorted; doubles stay.
std::vector<std::string> OfModel(const NodeDesign& node);

// The same of the address-space node, as a fresh copy of its references into the model gives them.
std::vector<std::string> OfSpace(const uasdk::IntrusivePtr_t<uasdk::INode_t>& node,
                                 const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& space);

} // namespace modelreferences

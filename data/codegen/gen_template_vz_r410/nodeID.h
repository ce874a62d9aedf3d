// Node id of a generated node: the identifier as text, the namespace index and the identifier kind.
#pragma once

#include "uasdk/NodeId_t.h"

#include <cstdint>
#include <string>

struct NodeID
{
  std::string ID;
  uint16_t NSIndex = 0;
  uasdk::NodeIdIdentifierType_t IDType = uasdk::NODEID_IDENTIFIER_NUMERIC;
};

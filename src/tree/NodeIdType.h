// The kind of a node identifier, as stored beside every node id of the model document.
#pragma once

enum NodeIdType : int
{
  NodeIdTypeNumeric = 0,
  NodeIdTypeString = 1,
  NodeIdTypeGuid = 2,
  NodeIdTypeOpaque = 3,
  NodeIdTypeNotSet = 4,
};

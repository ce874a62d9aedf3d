// The head of a nodeset file: its namespace table and its models, which stand before the nodes.
// The read stops at the first node, so a large file is not read through for them.
#pragma once

#include "xml/XmlNode.h"

#include <memory>
#include <string>

struct NodesetHead
{
  // Whether the file read up to its first node (or to its end); when not, `error` says why.
  bool readable = false;
  std::string error;
  std::unique_ptr<orvaxml::XmlNode> namespaceUris;
  std::unique_ptr<orvaxml::XmlNode> models;

  static NodesetHead Read(const std::string& path);
};

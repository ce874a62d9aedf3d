#pragma once

#include "xml/XmlNode.h"

#include <functional>
#include <memory>
#include <string>

namespace orvaxml {

// Streams a document whose root holds a long list of records (such as the nodes of a nodeset
// file): each child element of the root is built into a small tree and handed over on its own,
// so the document as a whole is never held in memory.
class XmlRecordReader
{
public:
  // The root element, with its attributes but without children.
  std::function<void(const XmlNode& root)> onRoot;
  // One child element of the root with everything inside it. A handler may throw to stop.
  std::function<void(std::unique_ptr<XmlNode> record)> onRecord;

  // Raises XmlError (with line and column) for refused or malformed input.
  void ReadFile(const std::string& path);
  void ReadText(const std::string& text);
};

} // namespace orvaxml

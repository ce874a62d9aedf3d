/*
 * Reads a nodeset file record by record and keeps the first NamespaceUris and Models records. The
 * first record whose name starts with UA ends the read by throwing the local Done, which counts as
 * readable; any other exception leaves its message in error.
 */
#include "tree/NodesetHead.h"

#include "xml/XmlRecordReader.h"

#include <exception>
#include <utility>

NodesetHead NodesetHead::Read(const std::string& path)
{
  NodesetHead head;
  struct Done
  {};
  orvaxml::XmlRecordReader reader;
  reader.onRecord = [&head](std::unique_ptr<orvaxml::XmlNode> record) {
    if (record->localName == "NamespaceUris" && !head.namespaceUris)
      head.namespaceUris = std::move(record);
    else if (record->localName == "Models" && !head.models)
      head.models = std::move(record);
    else if (record->localName.compare(0, 2, "UA") == 0)
      throw Done();
  };
  try
  {
    reader.ReadFile(path);
    head.readable = true;
  }
  catch (const Done&)
  {
    head.readable = true;
  }
  catch (const std::exception& e)
  {
    head.error = e.what();
  }
  return head;
}

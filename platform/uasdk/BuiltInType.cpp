/*
 * Maps BuiltInType values to and from their names through one table indexed by the enum value, so
 * the table order must match the enum numbering from 0 to 25.
 */
#include "uasdk/BuiltInType.h"

#include <cstring>

namespace uasdk {

namespace {

const char* const kNames[] = {
  "Null",          "Boolean",         "SByte",      "Byte",    "Int16",          "UInt16",     "Int32",
  "UInt32",        "Int64",           "UInt64",     "Float",   "Double",         "String",     "DateTime",
  "Guid",          "ByteString",      "XmlElement", "NodeId",  "ExpandedNodeId", "StatusCode", "QualifiedName",
  "LocalizedText", "ExtensionObject", "DataValue",  "Variant", "DiagnosticInfo"};

} // namespace

const char* BuiltInTypeName(BuiltInType type)
{
  auto index = static_cast<size_t>(type);
  // Values past the end of the table fall back to "Null".
  return index < sizeof kNames / sizeof kNames[0] ? kNames[index] : "Null";
}

// Linear search with an exact, case-sensitive match; name must point to a NUL-terminated string.
// type is left unchanged when nothing matches.
bool BuiltInTypeFromName(const char* name, BuiltInType& type)
{
  for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i)
  {
    if (std::strcmp(kNames[i], name) == 0)
    {
      type = static_cast<BuiltInType>(i);
      return true;
    }
  }
  return false;
}

} // namespace uasdk

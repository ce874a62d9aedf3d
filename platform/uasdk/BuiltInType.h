#pragma once

#include <cstdint>

namespace uasdk {

// OPC UA built-in types (Part 6); the number is also the numeric id of the data
// type node in namespace 0.
enum class BuiltInType : uint8_t
{
  Null = 0,
  Boolean = 1,
  SByte = 2,
  Byte = 3,
  Int16 = 4,
  UInt16 = 5,
  Int32 = 6,
  UInt32 = 7,
  Int64 = 8,
  UInt64 = 9,
  Float = 10,
  Double = 11,
  String = 12,
  DateTime = 13,
  Guid = 14,
  ByteString = 15,
  XmlElement = 16,
  NodeId = 17,
  ExpandedNodeId = 18,
  StatusCode = 19,
  QualifiedName = 20,
  LocalizedText = 21,
  ExtensionObject = 22,
  DataValue = 23,
  Variant = 24,
  DiagnosticInfo = 25,
};

// Name as used in OPC UA XML ("Int32", "LocalizedText", ...); "Null" for Null.
const char* BuiltInTypeName(BuiltInType type);
// The type of a name as BuiltInTypeName writes it; false for an unknown name.
bool BuiltInTypeFromName(const char* name, BuiltInType& type);

} // namespace uasdk

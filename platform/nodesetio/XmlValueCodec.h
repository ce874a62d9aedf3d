#pragma once

#include "uasdk/BaseDataType_t.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace orvaxml {
class XmlNode;
class XmlWriter;
} // namespace orvaxml

namespace uasdk {

// Maps namespace indexes between a nodeset file and the address space. Index 0 always maps to 0.
class NamespaceRemap
{
public:
  NamespaceRemap() = default;
  // table[i] is the index that i becomes; an index beyond the table, or mapped to -1, has no mapping.
  explicit NamespaceRemap(std::vector<int32_t> table) : m_table(std::move(table)) {}

  bool Map(uint16_t in, uint16_t& out) const;
  bool IsIdentity() const;

private:
  std::vector<int32_t> m_table;
};

// Values in the XML encoding of OPC UA Part 6, as nodeset files carry them in <Value> elements.
// Node ids and qualified names inside values are mapped between file and address-space indexes.
// Argument and EnumValueType structures are decoded; every other structure is kept whole as XML,
// so it is written back as it was read.
class XmlValueCodec
{
public:
  // Decodes one value element (the child of <Value>, such as <Int32> or <ListOfString>).
  // Unset handle and a message naming the problem when it cannot be read.
  static IntrusivePtr_t<BaseDataType_t> Decode(const orvaxml::XmlNode& element, const NamespaceRemap& remap,
                                               std::string& error);

  // Writes one value element with the given prefix for the Types namespace ("uax:").
  // False (and a message) when a namespace index in the value has no mapping.
  static bool Encode(const BaseDataType_t& value, orvaxml::XmlWriter& out, const std::string& prefix,
                     const NamespaceRemap& remap, std::string& error);

  // Every namespace index the value refers to (node ids, qualified names, structure bodies).
  static void CollectNamespaces(const BaseDataType_t& value, std::set<uint16_t>& indexes);
};

} // namespace uasdk

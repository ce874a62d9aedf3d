#pragma once

#include "uasdk/ArrayUA_t.h"
#include "uasdk/Structure_t.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uasdk {

class Argument_t;

// A structure this library does not decode, kept whole so it can be written back
// unchanged: the encoding's type id and the encoded body (XML text or binary bytes).
class UnknownStructure_t : public Structure_t
{
public:
  enum class Encoding : uint8_t
  {
    None = 0, // no body
    Binary = 1,
    Xml = 2,
  };

  UnknownStructure_t() = default;

  // The type id of the ExtensionObject (usually a data type encoding id).
  const NodeId_t& EncodingTypeId() const { return m_typeId; }
  void EncodingTypeId(const NodeId_t& id) { m_typeId = id; }
  Encoding BodyEncoding() const { return m_encoding; }
  // The XML of the body (the element inside <Body>), verbatim.
  const std::string& XmlBody() const { return m_xml; }
  void XmlBody(const std::string& xml);
  const std::vector<uint8_t>& BinaryBody() const { return m_binary; }
  void BinaryBody(const std::vector<uint8_t>& bytes);
  void ClearBody();

  // Copies a method-argument value into an argument array: an array (or a single
  // value) of Argument_t is deep-copied; anything else (a body this library cannot
  // read) gives BadDecodingError and leaves the array as it was.
  static Status_t CopyToKnownStructure(const BaseDataType_t& value, ArrayUA_t<Argument_t>& arguments);

  const char* StructureName() const override { return "Unknown"; }
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override;
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const UnknownStructure_t*>(&other);
    return p && p->m_typeId == m_typeId && p->m_encoding == m_encoding && p->m_xml == m_xml && p->m_binary == m_binary;
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new UnknownStructure_t(*this));
  }

private:
  NodeId_t m_typeId;
  Encoding m_encoding = Encoding::None;
  std::string m_xml;
  std::vector<uint8_t> m_binary;
};

} // namespace uasdk

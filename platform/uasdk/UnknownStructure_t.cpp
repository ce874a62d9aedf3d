/*
 * Keeps the single body of an undecoded structure and copies method-argument values into an
 * argument array. Each body setter clears the other form, so the stored encoding always matches
 * the one body that is filled.
 */
#include "uasdk/UnknownStructure_t.h"
#include "uasdk/Argument_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

namespace uasdk {

void UnknownStructure_t::XmlBody(const std::string& xml)
{
  m_xml = xml;
  // Clearing the binary form keeps IsEqual and the codec from seeing a stale body from an earlier
  // set.
  m_binary.clear();
  m_encoding = Encoding::Xml;
}

void UnknownStructure_t::BinaryBody(const std::vector<uint8_t>& bytes)
{
  m_binary = bytes;
  m_xml.clear();
  m_encoding = Encoding::Binary;
}

void UnknownStructure_t::ClearBody()
{
  m_xml.clear();
  m_binary.clear();
  m_encoding = Encoding::None;
}

IntrusivePtr_t<const NodeId_t> UnknownStructure_t::GetDataTypeId(Status_t& result) const
{
  // The data type behind an encoding id is known only to the address space.
  result = OpcUa_Good;
  // Always the generic Structure id, whatever the encoding type id holds.
  return IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, OpcUaId_Structure));
}

Status_t UnknownStructure_t::CopyToKnownStructure(const BaseDataType_t& value, ArrayUA_t<Argument_t>& arguments)
{
  if (auto single = dynamic_cast<const Argument_t*>(&value))
  {
    // A single Argument_t becomes a one-element array that holds its clone.
    arguments.Initialise(1);
    arguments[0] = RuntimeCast<Argument_t>(single->Clone());
    return OpcUa_Good;
  }
  auto array = dynamic_cast<const ArrayUA_Base_t*>(&value);
  if (!array)
  {
    return OpcUa_BadDecodingError;
  }
  // Clones are collected locally first, so arguments changes only after every element has proved
  // to be an Argument_t.
  std::vector<IntrusivePtr_t<Argument_t>> decoded;
  for (uint32_t i = 0; i < array->Count(); ++i)
  {
    auto element = array->ElementAt(i);
    auto argument = RuntimeCast<const Argument_t>(element);
    // An unset element, or one of any other class, stops the copy with BadDecodingError.
    if (!argument.is_set())
    {
      return OpcUa_BadDecodingError;
    }
    decoded.push_back(RuntimeCast<Argument_t>(argument->Clone()));
  }
  arguments.Initialise(static_cast<uint32_t>(decoded.size()));
  for (uint32_t i = 0; i < decoded.size(); ++i)
  {
    arguments[i] = decoded[i];
  }
  return OpcUa_Good;
}

} // namespace uasdk

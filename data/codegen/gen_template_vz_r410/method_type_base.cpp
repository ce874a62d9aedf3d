/*
 * Builds the Argument_t descriptions of a method's inputs and outputs, keeps copies of both lists,
 * and gives a default Call for generated method classes to override. The caller first sizes an
 * argument array, then fills each slot with CreateMethodArgument, then passes the input and output
 * arrays to SetArguments. The counts that InputArgumentCount and OutputArgumentCount report come
 * from those copies.
 */
#include "method_type_base.h"

#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"

#include <cstdlib>
#include <sstream>

// A method starts executable, and its argument lists stay empty until SetArguments is called.
MethodTypeBase::MethodTypeBase(AddressSpaceManager* addressSpaceMgr) : NodeBase(addressSpaceMgr), m_executable(true)
{
}

MethodTypeBase::~MethodTypeBase() {}

uasdk::Status_t MethodTypeBase::CreateMethodArgument(uasdk::ArrayUA_t<uasdk::Argument_t>& arguments,
                                                     const std::string& name, const std::string& dataTypeId,
                                                     int dataTypeNamespaceIndex,
                                                     uasdk::NodeIdIdentifierType_t dataTypeIdType, int valueRank,
                                                     const std::string& arrayDimensions, int index)
{
  // The index must lie in [0, Count()). For an array of 3, an index of -1 or 3 gives
  // BadInvalidArgument and leaves the array untouched. The negative check runs before the unsigned
  // cast, so -1 cannot wrap to a large index.
  if (index < 0 || static_cast<uint32_t>(index) >= arguments.Count())
    return uasdk::Status_t(uasdk::OpcUa_BadInvalidArgument);
  uasdk::IntrusivePtr_t<uasdk::Argument_t> argument = uasdk::MakeIntrusive<uasdk::Argument_t>();
  argument->Name().CopyFrom(name);
  uasdk::IntrusivePtr_t<uasdk::NodeId_t> dataType = uasdk::MakeIntrusive<uasdk::NodeId_t>();
  // Only the low 16 bits are kept, so 65537 becomes 1.
  const uint16_t ns = static_cast<uint16_t>(dataTypeNamespaceIndex);
  // A numeric kind parses the text as decimal with strtoul: "12ab" gives 12, and text with no
  // leading digits gives 0. Every other kind is stored as a string identifier.
  if (dataTypeIdType == uasdk::NODEID_IDENTIFIER_NUMERIC)
    dataType->SetNumeric(ns, static_cast<uint32_t>(std::strtoul(dataTypeId.c_str(), nullptr, 10)));
  else
    dataType->SetString(ns, dataTypeId);
  argument->DataType(dataType);
  argument->ValueRank(valueRank);
  // Empty text leaves ArrayDimensions unset. "3,4" gives [3,4], "3,,4" gives [3,0,4], and a
  // trailing comma adds nothing, so "3," gives [3].
  if (!arrayDimensions.empty())
  {
    uasdk::IntrusivePtr_t<uasdk::ArrayUA_t<uasdk::UInt32_t>> dimensions =
      uasdk::MakeIntrusive<uasdk::ArrayUA_t<uasdk::UInt32_t>>();
    std::istringstream in(arrayDimensions);
    std::string piece;
    while (std::getline(in, piece, ','))
      dimensions->Append(uasdk::MakeIntrusive<uasdk::UInt32_t>(static_cast<uint32_t>(std::strtoul(piece.c_str(), nullptr, 10))));
    argument->ArrayDimensions(dimensions);
  }
  // This replaces whatever argument the slot held before.
  arguments[static_cast<uint32_t>(index)] = argument;
  return uasdk::Status_t(uasdk::OpcUa_Good);
}

uasdk::Status_t MethodTypeBase::SetArguments(const uasdk::ArrayUA_t<uasdk::Argument_t>& inputArguments,
                                             const uasdk::ArrayUA_t<uasdk::Argument_t>& outputArguments)
{
  // The outputs are copied only when the input copy succeeds.
  uasdk::Status_t status = m_inputArguments.CopyFrom(inputArguments);
  if (status.IsBad())
    return status;
  return m_outputArguments.CopyFrom(outputArguments);
}

uasdk::Status_t MethodTypeBase::Call(const uasdk::ArrayUA_t<uasdk::BaseDataType_t>&,
                                     uasdk::ArrayUA_t<uasdk::BaseDataType_t>&)
{
  // A method class without its own Call reports this status.
  return uasdk::Status_t(uasdk::OpcUa_BadNotImplemented);
}

/*
 * Names the OPC UA status codes the library returns, as plain uint32_t constants that Status_t
 * wraps.
 */
#pragma once

#include <cstdint>

namespace uasdk {

// OPC UA StatusCode values (OPC UA Part 4 / Part 6) used by this library.
enum : uint32_t
{
  // The top two bits give the severity, as Status_t tests them: 00 is Good, 01 is Uncertain, and a
  // set top bit is Bad.
  OpcUa_Good = 0x00000000u,
  OpcUa_Uncertain = 0x40000000u,
  OpcUa_Bad = 0x80000000u,
  // Every code from here on has the top bit set, so Status_t::IsBad is true for each of them and
  // IsGood is false.
  OpcUa_BadUnexpectedError = 0x80010000u,
  OpcUa_BadInternalError = 0x80020000u,
  OpcUa_BadOutOfMemory = 0x80030000u,
  OpcUa_BadResourceUnavailable = 0x80040000u,
  OpcUa_BadEncodingError = 0x80060000u,
  OpcUa_BadDecodingError = 0x80070000u,
  OpcUa_BadNothingToDo = 0x800F0000u,
  OpcUa_BadDataTypeIdUnknown = 0x80110000u,
  OpcUa_BadNodeIdInvalid = 0x80330000u,
  OpcUa_BadNodeIdUnknown = 0x80340000u,
  OpcUa_BadAttributeIdInvalid = 0x80350000u,
  OpcUa_BadIndexRangeInvalid = 0x80360000u,
  OpcUa_BadNotReadable = 0x803A0000u,
  OpcUa_BadNotWritable = 0x803B0000u,
  OpcUa_BadOutOfRange = 0x803C0000u,
  OpcUa_BadNotSupported = 0x803D0000u,
  OpcUa_BadNotFound = 0x803E0000u,
  OpcUa_BadNotImplemented = 0x80400000u,
  OpcUa_BadReferenceTypeIdInvalid = 0x804C0000u,
  OpcUa_BadParentNodeIdInvalid = 0x805B0000u,
  OpcUa_BadNodeIdExists = 0x805E0000u,
  OpcUa_BadNodeClassInvalid = 0x805F0000u,
  OpcUa_BadBrowseNameInvalid = 0x80600000u,
  OpcUa_BadTypeDefinitionInvalid = 0x80630000u,
  OpcUa_BadSourceNodeIdInvalid = 0x80640000u,
  OpcUa_BadTargetNodeIdInvalid = 0x80650000u,
  OpcUa_BadDuplicateReferenceNotAllowed = 0x80660000u,
  OpcUa_BadNoMatch = 0x806F0000u,
  OpcUa_BadTypeMismatch = 0x80740000u,
  OpcUa_BadNoData = 0x809B0000u,
  OpcUa_BadInvalidArgument = 0x80AB0000u,
  OpcUa_BadInvalidState = 0x80AF0000u,
  OpcUa_BadSyntaxError = 0x80B60000u,
};

} // namespace uasdk

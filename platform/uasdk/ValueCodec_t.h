#pragma once

#include "uasdk/ArrayUA_Base_t.h"
#include "uasdk/BaseDataType_t.h"
#include "uasdk/BuiltInType.h"

#include <string>

namespace uasdk {

// The one conversion between values and text. Decode(Encode(v), type of v, v is array)
// gives a value equal to v, for every built-in type, scalar and array.
//
// Scalars:
//   Boolean "true"/"false" (Decode also takes "1"/"0", any case); integers in decimal;
//   Float/Double in the shortest form that reads back to the same bits ("NaN", "INF",
//   "-INF" for the special values); String and XmlElement verbatim; DateTime
//   "YYYY-MM-DDThh:mm:ss[.fffffff]Z" (UTC, 100 ns resolution; Decode also
//   takes the time without "Z" as UTC, or with an offset "+01:00"); Guid
//   "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"; ByteString base64; NodeId "ns=1;i=5" (no ns
//   part for namespace 0); ExpandedNodeId "svr=..;nsu=..;i=.."; StatusCode "0x80AB0000";
//   QualifiedName "name" in namespace 0, else "<index>:name"; LocalizedText the text,
//   or "[<locale>]text" when it has a locale or the text starts with '['.
//   Structures (ExtensionObject), DataValue and DiagnosticInfo: a JSON object whose
//   members are strings, e.g. {"Type": "Argument", "Name": "x", "DataType": "i=6", ...};
//   members that hold arrays or objects (ArrayDimensions, Fields, InnerDiagnosticInfo)
//   are written as such.
//   Variant: "<TypeName>:<text>" ("<TypeName>[]:<array text>" for an array); empty text
//   for an empty variant.
// Arrays: "[e1, e2, ...]" where Boolean, numbers and StatusCode are bare, structures,
//   DataValues and DiagnosticInfos are objects, and every other element is a JSON
//   string; an unset element is null. A matrix has its
//   dimensions in front: "<2,3>[1, 2, 3, 4, 5, 6]".
class ValueCodec_t
{
public:
  // Values nest (structures in arrays in structures); a text nested deeper than this is refused
  // rather than followed down the stack.
  static constexpr int kMaxNesting = 64;

  static std::string Encode(const BaseDataType_t& value);
  // The text with the value's type in front, as in a Variant ("Int32:5",
  // "String[]:[\"a\"]"): for values whose declared data type does not tell the
  // built-in type (BaseDataType, Number, ...). Decode it as BuiltInType::Variant and
  // take the variant's value, or use DecodeWithType.
  static std::string EncodeWithType(const BaseDataType_t& value);
  static IntrusivePtr_t<BaseDataType_t> DecodeWithType(const std::string& text, Status_t& result);
  // Reads a text as a value of that built-in type. BadDecodingError (and an unset
  // handle) when the text is not of that form.
  static IntrusivePtr_t<BaseDataType_t> Decode(const std::string& text, BuiltInType type, bool isArray,
                                               Status_t& result);

  // A new empty array whose elements are of that built-in type (structures of any class for
  // ExtensionObject); unset for Null.
  static IntrusivePtr_t<ArrayUA_Base_t> NewArray(BuiltInType type);

  // DateTime ticks and their text, as used above.
  static std::string FormatDateTime(int64_t ticks);
  static bool ParseDateTime(const std::string& text, int64_t& ticks);
};

} // namespace uasdk

/*
 * Turns a write-mask bit string into template values. Two fixed tables, indexed by character
 * position, give each flag's value name and its OPC UA attribute name. Each setter walks the
 * string once and stores one value per character in the form its target language needs. The tables
 * are built on first use and shared by both setters.
 */
#include "codegen/engine/WriteMaskValues.h"

#include <algorithm>

namespace codegen {

const std::array<const char*, kWriteMaskBits>& WriteMaskValueNames()
{
  // Position i here is character i of the bit string, so index 0 is the most significant bit.
  static const std::array<const char*, kWriteMaskBits> names = {
    "WRITE_MASK_VALUE",           "WRITE_MASK_WRITE_MASK",      "WRITE_MASK_VALUE_RANK",
    "WRITE_MASK_USER_WRITE_MASK", "WRITE_MASK_USER_EXECUTABLE", "WRITE_MASK_USER_ACCESS_LEVEL",
    "WRITE_MASK_SYMMETRIC",       "WRITE_MASK_NODE_ID",         "WRITE_MASK_NODE_CLASS",
    "WRITE_MASK_MIN_SAMPLING",    "WRITE_MASK_IS_ABSTRACT",     "WRITE_MASK_INVERSE_NAME",
    "WRITE_MASK_HISTORIZING",     "WRITE_MASK_EXECUTABLE",      "WRITE_MASK_EVENT_NOTIFIER",
    "WRITE_MASK_DISPLAY",         "WRITE_MASK_DESCRIPTION",     "WRITE_MASK_DATA_TYPE",
    "WRITE_MASK_NO_LOOPS",        "WRITE_MASK_BROWSE_NAME",     "WRITE_MASK_ARRAY_DIMENSION",
    "WRITE_MASK_ACCCESS_LEVEL"};
  return names;
}

const std::array<const char*, kWriteMaskBits>& WriteMaskAttributeNames()
{
  static const std::array<const char*, kWriteMaskBits> names = {
    "ValueForVariableType", "WriteMask",   "ValueRank",   "UserWriteMask",   "UserExecutable",
    "UserAccessLevel",      "Symmetric",   "NodeId",      "NodeClass",       "MinimumSamplingInterval",
    "IsAbstract",           "InverseName", "Historizing", "Executable",      "EventNotifier",
    "DisplayName",          "Description", "DataType",    "ContainsNoLoops", "BrowseName",
    "ArrayDimensions",      "AccessLevel"};
  return names;
}

void SetCppWriteMaskValues(Jinja2CppLight::Template& tmpl, const std::string& writeMaskBits)
{
  // A longer text stops at 22 characters. A shorter one sets only its own positions: "101" sets
  // the first three names and leaves the other 19 as they were.
  const size_t count = std::min(writeMaskBits.size(), kWriteMaskBits);
  for (size_t i = 0; i < count; ++i)
    tmpl.setValue(WriteMaskValueNames()[i], std::string(writeMaskBits[i] == '1' ? "true" : "false"));
}

void SetCSharpWriteMaskValues(Jinja2CppLight::Template& tmpl, const std::string& writeMaskBits)
{
  const size_t count = std::min(writeMaskBits.size(), kWriteMaskBits);
  for (size_t i = 0; i < count; ++i)
    tmpl.setValue(WriteMaskValueNames()[i], writeMaskBits[i] == '1'
                                              ? std::string(" | AttributeWriteMask.") + WriteMaskAttributeNames()[i]
                                              : std::string());
}

} // namespace codegen

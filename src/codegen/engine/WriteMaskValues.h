// The 22 template values of a node's write mask, one per flag of the OPC UA AttributeWriteMask,
// taken from the model's write-mask bit string: 22 characters '0' or '1', the most significant bit
// first (character 0 is bit 21, ValueForVariableType; character 21 is bit 0, AccessLevel).
//
// Character i sets the value named WriteMaskValueNames()[i]; characters from 22 on are ignored, and
// a shorter text leaves the values of the missing positions unset (earlier values of those names
// stay). Any character other than '1' counts as '0'.
#pragma once

#include "codegen/engine/Jinja2CppLight.h"

#include <array>
#include <string>

namespace codegen {

constexpr size_t kWriteMaskBits = 22;

// The template value names, by character position ("WRITE_MASK_VALUE" ... "WRITE_MASK_ACCCESS_LEVEL").
const std::array<const char*, kWriteMaskBits>& WriteMaskValueNames();
// The OPC UA attribute names of the flags, by character position ("ValueForVariableType" ... "AccessLevel").
const std::array<const char*, kWriteMaskBits>& WriteMaskAttributeNames();

// C++ templates: "true" for a set flag, "false" otherwise.
void SetCppWriteMaskValues(Jinja2CppLight::Template& tmpl, const std::string& writeMaskBits);

// C# templates: " | AttributeWriteMask.<attribute>" for a set flag, empty otherwise, so a template
// can append the 22 values to a base flag value.
void SetCSharpWriteMaskValues(Jinja2CppLight::Template& tmpl, const std::string& writeMaskBits);

} // namespace codegen

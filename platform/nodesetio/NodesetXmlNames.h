#pragma once

#include "uasdk/IDataTypeNode_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/NodeClass_t.h"

#include <charconv>
#include <string>
#include <string_view>

// Names and small conversions of the UANodeSet format shared by its reader and writer.
namespace uasdk {
namespace nodesetxml {

constexpr const char* kNodeSetNamespace = "http://opcfoundation.org/UA/2011/03/UANodeSet.xsd";
constexpr const char* kTypesNamespace = "http://opcfoundation.org/UA/2008/02/Types.xsd";
constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

std::string Trim(const std::string& s);
// The same without a copy: a view into the text.
std::string_view TrimView(std::string_view s);

// A whole number of type T in the text (blanks around it allowed); false when the text is
// not one or is out of T's range.
template <typename T>
bool ParseNumber(const std::string& text, T& out)
{
  const std::string_view t = TrimView(text);
  if (t.empty())
  {
    return false;
  }
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  const auto r = std::from_chars(first, t.data() + t.size(), out);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// "UAObject" -> OPCUA_NODECLASS_OBJECT and back; UNSPECIFIED / "" for anything else.
NodeClass_t NodeClassOfElement(const std::string& element);
const char* ElementOfNodeClass(NodeClass_t nodeClass);

// "3:Name" -> 3 and "Name"; a name without a numeric prefix is in namespace 0.
bool SplitQualifiedName(const std::string& text, uint16_t& index, std::string& name);

bool ParseReleaseStatus(const std::string& text, ReleaseStatus_t& status);
const char* ReleaseStatusName(ReleaseStatus_t status);
bool ParsePurpose(const std::string& text, DataTypePurpose_t& purpose);
const char* PurposeName(DataTypePurpose_t purpose);

} // namespace nodesetxml
} // namespace uasdk

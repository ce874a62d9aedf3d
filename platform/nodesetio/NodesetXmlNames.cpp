/*
 * Converts between UANodeSet element names and node classes, trims XML blanks, splits the numeric
 * prefix of qualified names and turns release status and data type purpose words into enum values
 * and back. The enum conversions take a word's position in its table as the enum value, so "Draft"
 * gives 1 and value 1 gives "Draft".
 */
#include "nodesetio/NodesetXmlNames.h"

namespace uasdk {
namespace nodesetxml {

namespace {

struct ClassName
{
  NodeClass_t nodeClass;
  const char* element;
};

const ClassName kClasses[] = {
  {OPCUA_NODECLASS_OBJECT, "UAObject"},
  {OPCUA_NODECLASS_VARIABLE, "UAVariable"},
  {OPCUA_NODECLASS_METHOD, "UAMethod"},
  {OPCUA_NODECLASS_OBJECTTYPE, "UAObjectType"},
  {OPCUA_NODECLASS_VARIABLETYPE, "UAVariableType"},
  {OPCUA_NODECLASS_REFERENCETYPE, "UAReferenceType"},
  {OPCUA_NODECLASS_DATATYPE, "UADataType"},
  {OPCUA_NODECLASS_VIEW, "UAView"},
};

const char* const kReleaseStatus[] = {"Released", "Draft", "Deprecated"};
const char* const kPurpose[] = {"Normal", "ServicesOnly", "CodeGenerator"};

} // namespace

std::string_view TrimView(std::string_view s)
{
  // Blanks are space, tab, CR and LF; a text of blanks only gives an empty view.
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos)
  {
    return std::string_view();
  }
  // Example: "  ab \n" gives b = 2 and a last non-blank at 3, so the view is 2 characters long,
  // "ab".
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Trim(const std::string& s) { return std::string(TrimView(s)); }

bool SplitQualifiedName(const std::string& text, uint16_t& index, std::string& name)
{
  index = 0;
  name = text;
  const size_t colon = text.find(':');
  // No colon, or a leading colon as in ":x", leaves the whole text as a name in namespace 0.
  if (colon == std::string::npos || colon == 0)
  {
    return true;
  }
  uint32_t n = 0;
  for (size_t i = 0; i < colon; ++i)
  {
    if (text[i] < '0' || text[i] > '9')
    {
      // Example: "a1:Name" stays a name "a1:Name" in namespace 0.
      return true; // the colon belongs to the name
    }
    n = n * 10 + static_cast<uint32_t>(text[i] - '0');
    // Checked after every digit, so "70000:X" fails once n reaches 70000, and a long run of digits
    // cannot overflow n.
    if (n > 0xFFFF)
    {
      return false;
    }
  }
  index = static_cast<uint16_t>(n);
  name = text.substr(colon + 1);
  return true;
}

NodeClass_t NodeClassOfElement(const std::string& element)
{
  for (const ClassName& c : kClasses)
  {
    if (element == c.element)
    {
      return c.nodeClass;
    }
  }
  return OPCUA_NODECLASS_UNSPECIFIED;
}

const char* ElementOfNodeClass(NodeClass_t nodeClass)
{
  for (const ClassName& c : kClasses)
  {
    if (nodeClass == c.nodeClass)
    {
      return c.element;
    }
  }
  // Callers test for the empty string, as WriteNode does before it throws.
  return "";
}

bool ParseReleaseStatus(const std::string& text, ReleaseStatus_t& status)
{
  for (int i = 0; i < 3; ++i)
  {
    if (text == kReleaseStatus[i])
    {
      status = static_cast<ReleaseStatus_t>(i);
      return true;
    }
  }
  return false;
}

const char* ReleaseStatusName(ReleaseStatus_t status)
{
  const int i = static_cast<int>(status);
  // A value outside the table falls back to the first word, as PurposeName does below.
  return i >= 0 && i < 3 ? kReleaseStatus[i] : kReleaseStatus[0];
}

bool ParsePurpose(const std::string& text, DataTypePurpose_t& purpose)
{
  for (int i = 0; i < 3; ++i)
  {
    if (text == kPurpose[i])
    {
      purpose = static_cast<DataTypePurpose_t>(i);
      return true;
    }
  }
  return false;
}

const char* PurposeName(DataTypePurpose_t purpose)
{
  const int i = static_cast<int>(purpose);
  return i >= 0 && i < 3 ? kPurpose[i] : kPurpose[0];
}

} // namespace nodesetxml
} // namespace uasdk

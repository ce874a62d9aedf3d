/*
 * Gathers the helpers that the tree and the editors share for the model document: identifier and
 * name formatting, text-to-number conversions, value-rank names, the test of user ownership by
 * namespace, a pre-order walk over all model nodes, base-type and modelling-rule queries,
 * tree-path building, nodeset XML checks and a private temporary directory. Node helpers accept a
 * null node and answer an empty text, false, -1 or a marker instead of failing. Ownership is
 * recomputed from the namespace table and the nodeset map on each call. XML is read through the
 * hardened parsers of the xml library, and failures to parse a nodeset file reach the caller as
 * thrown strings.
 */
#include "tree/OPCUtils.h"

#include "tree/INodesetMgr.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"
#include "tree/XMLReader.h"

#include "uasdk/OpcUaIds.h"

#include "xml/SafeXml.h"
#include "xml/XercesRuntime.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <locale>

bool OPCUtils::DEBUG_ACCESS = false;
bool OPCUtils::SUPPORT_EXTENSIONS = false;
std::string OPCUtils::NAMESPACE_EXTENSIONS;
std::string OPCUtils::LOG_FILEPATH;
const wxColour OPCUtils::DARK_GRAY(128, 128, 128, 255);
const std::string OPCUtils::OPCUA_NAMESPACE_URI = "http://opcfoundation.org/UA/";
// Marker text for absent identifiers and display names; IsValidXMLExtensions also reads it as no
// extensions.
const std::string OPCUtils::NOT_PRESENT = "<not present>";
// Substituted for blank browse and display names and for symbolic names that remain invalid after
// prefixing.
const std::string OPCUtils::EMPTY_NAME = "ORVA_Empty";

namespace {

// The six ASCII white-space characters that TrimWhiteSpace strips from both ends; white space
// inside the text stays.
const char* const kWhiteSpace = " \t\n\r\v\f";

// Example: "  ab c\n" gives first 2 and last 5, so substr(2, 4) yields "ab c"; a text made only of
// these characters gives an empty string.
std::string TrimWhiteSpace(const std::string& text)
{
  const std::string::size_type first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string::npos)
    return std::string();
  const std::string::size_type last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// Only ASCII letters count, so a name starting with an accented letter fails IsStringValidQName.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The characters GetValidCharBrowsename keeps; every other byte, including each byte of a
// multi-byte UTF-8 character, becomes an underscore.
bool IsIdentifierChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// Reads a leading number with the classic locale, so the decimal point is always a dot whatever
// the user's locale. It succeeds whenever a number was read, even if text follows it, as "12abc"
// reads 12.
template <class T>
bool ReadNumber(const std::string& text, T& value)
{
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> value;
  return !in.fail();
}

// The first type of the list with that identifier text and namespace, or null.
template <class Sequence>
const TypeDesign* FindType(const Sequence& types, const std::string& nodeId, const std::string& namespaceUri)
{
  // Linear scan in document order, so of two types with the same identifier and namespace the
  // first one wins.
  for (const auto& type : types)
  {
    if (OPCUtils::GetStringId(&type) == nodeId && OPCUtils::GetNamespace(&type) == namespaceUri)
      return &type;
  }
  return nullptr;
}

// Only the four type kinds have a list here. Any other kind answers null, which ends the climb of
// IsSameBaseTypeAncestor after the first type.
const TypeDesign* FindTypeOfKind(const ModelDesign* model, NodeType nodeType, const std::string& nodeId,
                                 const std::string& namespaceUri)
{
  switch (nodeType)
  {
  case NodeTypeObjectType:
    return FindType(model->ObjectType(), nodeId, namespaceUri);
  case NodeTypeVariableType:
    return FindType(model->VariableType(), nodeId, namespaceUri);
  case NodeTypeReferenceType:
    return FindType(model->ReferenceType(), nodeId, namespaceUri);
  case NodeTypeDataType:
    return FindType(model->DataType(), nodeId, namespaceUri);
  default:
    return nullptr;
  }
}

// The five folder kinds that group a node's children; GetTargetId climbs through them without
// adding anything to the path.
bool IsChildrenFolder(NodeType nodeType)
{
  return nodeType == NodeTypeChildrenRoot || nodeType == NodeTypeChildrenObjectRoot ||
         nodeType == NodeTypeChildrenVariableRoot || nodeType == NodeTypeChildrenPropertyRoot ||
         nodeType == NodeTypeChildrenMethodRoot;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Node kinds and payloads

std::string OPCUtils::NodeTypeToString(NodeType nodeType)
{
  // Indexed by the enum value, so the order must follow NodeType. The table stops at
  // NodeTypeReference, so NodeTypeVirtualVariablesRoot (26) prints as "Unknown Node Type:26".
  static const char* const names[] = {
    "NodeTypeRoot",
    "NodeTypeObjectTypeRoot",
    "NodeTypeObjectType",
    "NodeTypeVariableTypeRoot",
    "NodeTypeVariableType",
    "NodeTypeReferenceTypeRoot",
    "NodeTypeReferenceType",
    "NodeTypeDataTypeRoot",
    "NodeTypeDataType",
    "NodeTypeStructDataType",
    "NodeTypeEnumDataType",
    "NodeTypeMethodRoot",
    "NodeTypeMethod",
    "NodeTypeObjectRoot",
    "NodeTypeObject",
    "NodeTypeChildrenRoot",
    "NodeTypeChildrenObjectRoot",
    "NodeTypeChildObject",
    "NodeTypeChildrenVariableRoot",
    "NodeTypeChildVariable",
    "NodeTypeChildrenPropertyRoot",
    "NodeTypeChildProperty",
    "NodeTypeChildrenMethodRoot",
    "NodeTypeChildMethod",
    "NodeTypeReferencesRoot",
    "NodeTypeReference",
  };
  // Casting to unsigned turns a negative value into a huge one, so -1 also fails the bound check
  // and takes the unknown text instead of indexing before the table.
  const unsigned value = static_cast<unsigned>(static_cast<int>(nodeType));
  if (value < sizeof(names) / sizeof(names[0]))
    return names[value];
  return std::string(wxString::Format("Unknown Node Type:%d", static_cast<int>(nodeType)).utf8_string());
}

// A folder payload with no element and no parent; the caller owns it until it is attached to a
// tree item, which then deletes it with the item.
OPCItemData<void>* OPCUtils::CreateItemData(NodeType nodeType, const wxTreeItemId& itemId)
{
  return new OPCItemData<void>(nodeType, itemId);
}

wxImageList* OPCUtils::GetCommonImageList()
{
  // Order and count follow the TreeImage indexes, from TreeImageTypeRootFolder at 0 to
  // TreeImageEnumeration at 9. The paths are relative, so they resolve against the working
  // directory.
  static const struct
  {
    const char* file;
    wxBitmapType type;
  } icons[] = {
    {"icons/folder-hammer.png", wxBITMAP_TYPE_PNG}, {"icons/ball-green.png", wxBITMAP_TYPE_PNG},
    {"icons/folder-yellow.png", wxBITMAP_TYPE_PNG}, {"icons/folder-white.png", wxBITMAP_TYPE_PNG},
    {"icons/reference.bmp", wxBITMAP_TYPE_BMP},     {"icons/ball-black.bmp", wxBITMAP_TYPE_BMP},
    {"icons/children.png", wxBITMAP_TYPE_PNG},      {"icons/document-type.png", wxBITMAP_TYPE_PNG},
    {"icons/hierarchy.png", wxBITMAP_TYPE_PNG},     {"icons/letter-e.png", wxBITMAP_TYPE_PNG},
  };
  const int size = 16;

  // Registering each decoder only when it is absent lets this function be called again for another
  // tree.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
    wxImage::AddHandler(new wxBMPHandler);

  // The caller owns the returned list; the mask flag lets transparent pixels show the control's
  // background.
  wxImageList* list = new wxImageList(size, size, true, 1);
  for (const auto& icon : icons)
  {
    wxImage image;
    bool loaded = false;
    if (wxFileExists(icon.file))
    {
      wxLogNull quiet; // a broken file must not pop up an error box
      loaded = image.LoadFile(icon.file, icon.type);
    }
    if (!loaded)
    {
      // A blank picture keeps every later image at its index.
      wxLogMessage("OPCUtils::GetCommonImageList image file:%s is missing or unreadable", icon.file);
      image.Create(size, size, true);
      image.InitAlpha();
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          image.SetAlpha(x, y, wxIMAGE_ALPHA_TRANSPARENT);
    }
    else if (image.GetWidth() != size || image.GetHeight() != size)
    {
      // A file of any other size is scaled to 16 by 16, because the list holds images of only one
      // size.
      image.Rescale(size, size);
    }
    list->Add(wxBitmap(image, -1));
  }
  return list;
}

// ---------------------------------------------------------------------------------------------
// Node identifiers

NodeIdType OPCUtils::GetNodeIdType(const NodeDesign* node)
{
  // The stored kind is cast straight to the enum; an absent kind, or a null node, reads as
  // NodeIdTypeNotSet.
  if (!node || !node->NodeIdType().present())
    return NodeIdTypeNotSet;
  return static_cast<NodeIdType>(static_cast<int>(*node->NodeIdType()));
}

std::string OPCUtils::CreateNodeIdSignature(int namespaceIndex, const std::string& nodeId, NodeIdType nodeIdType)
{
  // One letter per identifier kind, indexed by NodeIdType: i numeric, s string, g GUID, b opaque.
  // Example: index 2, "Pump" and NodeIdTypeString give "ns=2;s=Pump"; NodeIdTypeNotSet (4) is
  // logged and answers an empty text.
  static const char letters[] = {'i', 's', 'g', 'b'};
  const int kind = static_cast<int>(nodeIdType);
  if (kind < 0 || kind > 3)
  {
    wxLogMessage("OPCUtils::CreateNodeIdSignature namespaceIndex:%d nodeId:%s Error: Invalid nodeIdType:%d",
                 namespaceIndex, nodeId, kind);
    return std::string();
  }
  return "ns=" + std::to_string(namespaceIndex) + ";" + letters[kind] + "=" + nodeId;
}

int OPCUtils::GetNumericId(const NodeDesign* node)
{
  if (!node || !node->NumericId().present())
    return -1;
  // Values above INT_MAX are clamped, so 3000000000 reads as 2147483647, which keeps -1 free to
  // mean absent.
  const unsigned int value = *node->NumericId();
  return value > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

std::string OPCUtils::GetStringId(const NodeDesign* node)
{
  if (!node)
    return std::string();
  // An absent identifier gives the NOT_PRESENT marker while a null node gives an empty text, so
  // callers that compare ids see the two cases differently.
  if (!node->StringId().present())
    return NOT_PRESENT;
  return *node->StringId();
}

std::string OPCUtils::GetNamespace(const NodeDesign* node)
{
  // The namespace is taken from the symbolic name; a node without a symbolic name answers an empty
  // text.
  if (!node || !node->SymbolicName().present())
    return std::string();
  return node->SymbolicName()->namespace_();
}

std::string OPCUtils::GetNamespace(const xml_schema::qname& name) { return name.namespace_(); }

std::string OPCUtils::GetStringFromQName(const xml_schema::qname& name) { return name.name(); }

// Form: prefix, dash, local time as two-digit year, month, day, hour, minute and second, dash,
// then a counter of every call since the process started, so two ids made within the same second
// still differ. A null prefix gives an id that starts with the dash.
std::string OPCUtils::GenerateStringId(const char* prefix)
{
  static int counter = 0;
  ++counter;
  char stamp[32] = {0};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof(stamp), "%y%m%d%H%M%S", &local);
  return std::string(prefix ? prefix : "") + "-" + stamp + "-" + std::to_string(counter);
}

// ---------------------------------------------------------------------------------------------
// Names

void OPCUtils::SetBrowseName(NodeDesign* node, const std::string& name)
{
  if (!node)
    return;
  // Surrounding white space is dropped. A name that is blank after trimming, an empty one
  // included, is logged and replaced by EMPTY_NAME, so this setter never stores an empty browse
  // name.
  std::string value = TrimWhiteSpace(name);
  if (value.empty())
  {
    wxLogMessage("Invalid browse name:%s. Assigning default \"empty\" value.", name);
    value = EMPTY_NAME;
  }
  node->BrowseName(value);
}

void OPCUtils::SetDisplayName(NodeDesign* node, const std::string& name)
{
  if (!node)
    return;
  std::string value = TrimWhiteSpace(name);
  if (value.empty())
  {
    wxLogMessage("Invalid displayNameStr name:%s. Assigning default \"empty\" value.", name);
    value = EMPTY_NAME;
  }
  node->DisplayName(LocalizedText(value));
}

void OPCUtils::SetDesciption(NodeDesign* node, const std::string& description)
{
  if (!node)
    return;
  // Unlike the names, a blank description is stored as an empty text rather than replaced.
  node->Description(LocalizedText(TrimWhiteSpace(description)));
}

bool OPCUtils::SetSymName(NodeDesign* node, const std::string& name, const std::string& namespaceUri)
{
  if (!node)
    return true;
  // Fallback chain: "Pump" stays as it is; "1Pump" fails because its first character is a digit
  // and becomes "ORVA_1Pump"; "my pump" fails both times because of the space and becomes
  // EMPTY_NAME; an empty name becomes "ORVA_". The answer is true in every case.
  std::string symbolicName = name;
  if (!IsStringValidQName(nullptr, symbolicName, "Symbolic Name"))
  {
    const std::string prefixed = "ORVA_" + name;
    symbolicName = IsStringValidQName(nullptr, prefixed, "Symbolic Name") ? prefixed : EMPTY_NAME;
  }
  node->SymbolicName(xml_schema::qname(namespaceUri, symbolicName));
  return true;
}

bool OPCUtils::IsStringValidQName(wxWindow* window, const std::string& text, const std::string& /*fieldLabel*/)
{
  // A valid name is non-empty, contains no space character and starts with an ASCII letter; tabs
  // and punctuation after the first letter pass. On failure the window, when one is given, takes
  // the focus so the user sees the field.
  const bool valid = !text.empty() && text.find(' ') == std::string::npos && IsAsciiLetter(text[0]);
  if (!valid && window)
    window->SetFocus();
  return valid;
}

std::string OPCUtils::GetValidCharBrowsename(const NodeDesign* node)
{
  if (!node)
    return std::string();
  std::string name = GetString(node->BrowseName());
  // Example: "Flow Rate-2" becomes "Flow_Rate_2"; the length never changes.
  for (char& c : name)
  {
    if (!IsIdentifierChar(c))
      c = '_';
  }
  return name;
}

// ---------------------------------------------------------------------------------------------
// Value ranks

std::string OPCUtils::ValueRankToString(int valueRank)
{
  switch (valueRank)
  {
  case -3:
    return "ScalarOrOneDimension";
  case -2:
    return "Any";
  case -1:
    return "Scalar";
  case 0:
    return "OneOrMoreDimensions";
  case 1:
    return "OneDimension";
  case 2:
    return "ArrayWithDimension";
  default:
    break;
  }
  // Three and more dimensions keep their number, so they read back unchanged.
  if (valueRank < -3)
    wxLogMessage("WARNING OPCUtils::ValueRankToString valueRank:%d is unknown.", valueRank);
  // Values below -3 also come back as their number after the warning, so -5 gives "-5".
  return std::to_string(valueRank);
}

int OPCUtils::ValueRankStringToNumber(const std::string& valueRank)
{
  // Ordered so that the index minus three is the rank: "ScalarOrOneDimension" at 0 gives -3 and
  // "ArrayWithDimension" at 5 gives 2, the inverse of ValueRankToString. Any other text, such as
  // "3", is read as a number.
  static const char* const names[] = {"ScalarOrOneDimension", "Any",          "Scalar",
                                      "OneOrMoreDimensions",  "OneDimension", "ArrayWithDimension"};
  for (int i = 0; i < 6; ++i)
  {
    if (valueRank == names[i])
      return i - 3;
  }
  int result = -2;
  if (!ReadNumber(valueRank, result))
    wxLogMessage("WARNING OPCUtils::ValueRankStringToNumber valueRank:%s is unknown.", valueRank);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Numbers and texts

bool OPCUtils::ReadInt(const std::string& text, int& value) { return ReadNumber(text, value); }

void OPCUtils::LogToNumIntTWarning(const std::string& text, int defaultValue, int result)
{
  wxLogMessage("WARNING OPCUtils::ToNumIntT failed to convert string:%s to number defaultVal:%d retVal:%d.", text,
               defaultValue, result);
}

int OPCUtils::ToNumInt(const std::string& text, int defaultValue)
{
  int result = defaultValue;
  if (!ReadNumber(text, result))
    wxLogMessage("WARNING OPCUtils::ToNumInt failed to convert string:%s to number.", text);
  return result;
}

int OPCUtils::ToNumInt(const char* text, int defaultValue)
{
  // A null text is treated as an empty one, which reads no number and is logged.
  return ToNumInt(std::string(text ? text : ""), defaultValue);
}

double OPCUtils::ToNumDouble(const std::string& text, double defaultValue)
{
  double result = defaultValue;
  if (!ReadNumber(text, result))
    wxLogMessage("WARNING OPCUtils::ToNumDouble failed to convert string:%s to number.", text);
  return result;
}

double OPCUtils::ToNumDouble(const char* text, double defaultValue)
{
  return ToNumDouble(std::string(text ? text : ""), defaultValue);
}

// Only ASCII digits count: "-1", "1.5" and "" are false, while a digit string too long for an int
// is still true.
bool OPCUtils::IsNumber(const std::string& text)
{
  if (text.empty())
    return false;
  for (char c : text)
  {
    if (c < '0' || c > '9')
      return false;
  }
  return true;
}

std::string OPCUtils::ToString(int value) { return std::to_string(value); }

std::string OPCUtils::Concat(const std::string& first, const std::string& second) { return first + second; }

std::string OPCUtils::GetString(const LocalizedText& value) { return static_cast<const std::string&>(value); }

std::string OPCUtils::GetString(const NodeDesign::DisplayName_optional& value)
{
  // An absent display name gives the NOT_PRESENT marker.
  return value.present() ? GetString(*value) : NOT_PRESENT;
}

std::string OPCUtils::GetName(const NodeDesign::SymbolicName_optional& name, const std::string& defaultName)
{
  return name.present() ? std::string(name->name()) : defaultName;
}

std::string OPCUtils::GetNamespaceT(const NodeDesign::SymbolicName_optional& name)
{
  return name.present() ? std::string(name->namespace_()) : std::string();
}

// ---------------------------------------------------------------------------------------------
// Ownership

std::set<std::string> OPCUtils::GetProjectURISet(const ModelDesign* model,
                                                 const std::map<std::string, std::string>& nodesetMap)
{
  // Holds the same URIs as GetProjectURIs, as a set for lookups; their order is lost.
  std::set<std::string> uris;
  for (const wxString& uri : GetProjectURIs(model, nodesetMap))
    uris.insert(toStdString(uri));
  return uris;
}

std::vector<wxString> OPCUtils::GetProjectURIs(const ModelDesign* model,
                                               const std::map<std::string, std::string>& nodesetMap)
{
  std::vector<wxString> uris;
  // A model with no namespace table has no user namespaces at all, not even its target namespace.
  if (!model || !model->Namespaces().present())
    return uris;
  // The project's own namespace is the user's whatever its index: a nodeset imported into a new
  // project before the project had its URI stands before it in the table.
  const std::string project = model->TargetNamespace();
  const auto& table = model->Namespaces()->Namespace();
  // The target namespace is listed first only when the table actually holds it and it is neither
  // empty nor the base UA URI.
  const bool projectHeld = !project.empty() && project != OPCUA_NAMESPACE_URI &&
                           std::any_of(table.begin(), table.end(),
                                       [&project](const Namespace& entry) { return std::string(entry) == project; });
  if (projectHeld)
    uris.push_back(toWxString(project));
  int index = 0;
  for (const Namespace& entry : table)
  {
    const std::string& uri = entry;
    // The base namespace is never the user's, whatever the nodeset list holds or lacks.
    const bool base = index == 0 || uri == OPCUA_NAMESPACE_URI;
    // Example: the table {UA URI, A, P, B}, with A a key of the nodeset map and P the target
    // namespace, gives {P, B}. Index 0 and the UA URI are skipped, P was already added first, and
    // A is excluded by the map.
    if (!base && uri != project && nodesetMap.find(uri) == nodesetMap.end())
      uris.push_back(toWxString(uri));
    ++index;
  }
  return uris;
}

std::vector<wxString> OPCUtils::GetNewNodeURIs(const ModelDesign* model, const INodesetMgr& nodesetMgr)
{
  std::vector<wxString> uris = GetProjectURIs(model, VezavuvoDado::GetNodesetURIToFileMap());
  // URIs that the nodeset manager reports as turned down are dropped; the rest keep their order.
  uris.erase(std::remove_if(uris.begin(), uris.end(),
                            [&nodesetMgr](const wxString& uri) { return nodesetMgr.TurnedDown(toStdString(uri)); }),
             uris.end());
  return uris;
}

bool OPCUtils::IsUserNodeOwner(const NodeDesign* node, const ModelDesign* model)
{
  if (!node)
    return false;
  return IsUserNodeOwner(node, model, VezavuvoDado::GetNodesetURIToFileMap());
}

bool OPCUtils::IsUserNodeOwner(const Reference* reference, const ModelDesign* model)
{
  if (!reference)
    return false;
  return IsUserNodeOwner(reference, model, VezavuvoDado::GetNodesetURIToFileMap());
}

bool OPCUtils::IsUserNodeOwner(const NodeDesign* node, const ModelDesign* model,
                               const std::map<std::string, std::string>& nodesetMap)
{
  if (!node)
    return false;
  // The set is rebuilt on every call, so a change to the namespace table or to the map shows at
  // once.
  const std::set<std::string> uris = GetProjectURISet(model, nodesetMap);
  return uris.count(GetNamespace(node)) != 0;
}

bool OPCUtils::IsUserNodeOwner(const Reference* reference, const ModelDesign* model,
                               const std::map<std::string, std::string>& nodesetMap)
{
  if (!reference)
    return false;
  // A reference is judged by the namespace of its parent node, not by that of its target.
  const std::string ns = GetString(reference->ParentNodeNS());
  const std::set<std::string> uris = GetProjectURISet(model, nodesetMap);
  return uris.count(ns) != 0;
}

// ---------------------------------------------------------------------------------------------
// Model walk

namespace {

void VisitChildren(NodeDesign& node, const std::function<void(NodeDesign&)>& visit);

// Pre-order: each element is visited before its children, and the children are visited only when
// withChildren is set.
template <class List>
void VisitList(List& list, bool withChildren, const std::function<void(NodeDesign&)>& visit)
{
  for (auto& element : list)
  {
    visit(element);
    if (withChildren)
      VisitChildren(element, visit);
  }
}

void VisitChildren(NodeDesign& node, const std::function<void(NodeDesign&)>& visit)
{
  if (!node.Children().present())
    return;
  ListOfChildren& children = *node.Children();
  // Children come in this order: objects, variables, properties, methods. Properties are visited,
  // but their own children are not.
  VisitList(children.Object(), true, visit);
  VisitList(children.Variable(), true, visit);
  VisitList(children.Property(), false, visit);
  VisitList(children.Method(), true, visit);
}

} // namespace

void OPCUtils::ForEachModelNode(ModelDesign* model, const std::function<void(NodeDesign&)>& visit)
{
  if (!model)
    return;
  // This order decides which of two same-identity nodes a caller meets first: objects, object
  // types, variables, variable types, data types, reference types, methods. Reference types are
  // visited without their children.
  VisitList(model->Object(), true, visit);
  VisitList(model->ObjectType(), true, visit);
  VisitList(model->Variable(), true, visit);
  VisitList(model->VariableType(), true, visit);
  VisitList(model->DataType(), true, visit);
  VisitList(model->ReferenceType(), false, visit);
  VisitList(model->Method(), true, visit);
}

// ---------------------------------------------------------------------------------------------
// Type queries

bool OPCUtils::IsSameBaseTypeAncestor(const ModelDesign* model, const TypeDesign* type, const char* nodeId,
                                      const char* namespaceUri, NodeType nodeType)
{
  // A null identifier or namespace is treated as an empty text.
  const std::string id = nodeId ? nodeId : "";
  const std::string ns = namespaceUri ? namespaceUri : "";
  // Every type passed is remembered, so a base-type cycle such as A based on B and B based on A
  // ends with a warning and false instead of looping.
  std::set<const TypeDesign*> visited;
  while (type)
  {
    if (!visited.insert(type).second)
    {
      wxLogMessage("WARNING OPCUtils::IsSameBaseTypeAncestor base type cycle at nodeId:%s ns:%s", GetStringId(type),
                   GetNamespace(type));
      return false;
    }
    // The base is a qualified name: its name part is compared with string identifiers and its
    // namespace part with namespaces.
    const std::string baseName = GetName(type->BaseType(), "");
    const std::string baseNs = GetNamespaceT(type->BaseType());
    // A match is either the current type itself or its direct base. Example: C is based on B and B
    // on A, asking for A. C matches neither test, B is found by C's base name, and B's base A
    // matches.
    if ((baseName == id && baseNs == ns) || (GetStringId(type) == id && GetNamespace(type) == ns))
      return true;
    // A type without a base ends the climb. Without a model no base can be looked up, so only the
    // first type and its base are checked.
    if (baseName.empty() || !model)
      return false;
    type = FindTypeOfKind(model, nodeType, baseName, baseNs);
  }
  return false;
}

ObjectTypeDesign* OPCUtils::GetObjectTypeDesign(ModelDesign* model, const InstanceDesign* instance)
{
  if (!model || !instance || !instance->TypeDefinition().present())
    return nullptr;
  // The type definition's qualified name is compared with each object type's string identifier and
  // namespace, and the first match is answered.
  const std::string id = instance->TypeDefinition()->name();
  const std::string ns = instance->TypeDefinition()->namespace_();
  for (ObjectTypeDesign& type : model->ObjectType())
  {
    if (GetStringId(&type) == id && GetNamespace(&type) == ns)
      return &type;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// References to other nodes

void OPCUtils::SetBaseType(TypeDesign* type, const std::string& nodeId, const std::string& namespaceUri,
                           NodeIdType nodeIdType)
{
  // An empty identifier leaves the base type as it was. Otherwise the same qualified name goes
  // into both the base type and its node id, with the kind stored beside them.
  if (!type || nodeId.empty())
    return;
  const xml_schema::qname name(namespaceUri, nodeId);
  type->BaseType(name);
  type->BaseTypeNodeId(name);
  type->BaseTypeNodeIdType(static_cast<int>(nodeIdType));
}

void OPCUtils::SetTypeDef(InstanceDesign* instance, const std::string& nodeId, const std::string& namespaceUri,
                          NodeIdType nodeIdType)
{
  if (!instance)
    return;
  // Unlike SetBaseType, an empty identifier removes the type definition and its node id; the
  // stored kind is left as it was.
  if (nodeId.empty())
  {
    instance->TypeDefinition().reset();
    instance->TypeDefinitionNodeId().reset();
    return;
  }
  const xml_schema::qname name(namespaceUri, nodeId);
  instance->TypeDefinition(name);
  instance->TypeDefinitionNodeId(name);
  instance->TypeDefinitionNodeIdType(static_cast<int>(nodeIdType));
}

namespace {

template <class T>
void StoreDataType(T* target, const std::string& nodeId, const std::string& namespaceUri, NodeIdType nodeIdType)
{
  // Shared by the four SetDataType overloads, which differ only in the element class; an empty
  // identifier changes nothing.
  if (!target || nodeId.empty())
    return;
  const xml_schema::qname name(namespaceUri, nodeId);
  target->DataType(name);
  target->DataTypeNodeId(name);
  target->DataTypeNodeIdType(static_cast<int>(nodeIdType));
}

} // namespace

void OPCUtils::SetDataType(PropertyDesign* property, const std::string& nodeId, const std::string& namespaceUri,
                           NodeIdType nodeIdType)
{
  StoreDataType(property, nodeId, namespaceUri, nodeIdType);
}

void OPCUtils::SetDataType(VariableDesign* variable, const std::string& nodeId, const std::string& namespaceUri,
                           NodeIdType nodeIdType)
{
  StoreDataType(variable, nodeId, namespaceUri, nodeIdType);
}

void OPCUtils::SetDataType(VariableTypeDesign* variableType, const std::string& nodeId, const std::string& namespaceUri,
                           NodeIdType nodeIdType)
{
  StoreDataType(variableType, nodeId, namespaceUri, nodeIdType);
}

void OPCUtils::SetDataType(Parameter* parameter, const std::string& nodeId, const std::string& namespaceUri,
                           NodeIdType nodeIdType)
{
  StoreDataType(parameter, nodeId, namespaceUri, nodeIdType);
}

// ---------------------------------------------------------------------------------------------
// Modelling rules

namespace {

struct RuleName
{
  const char* name;
  uint32_t id;
};

// Rule names with their standard ids, used in both directions: ModellingRuleId maps a name to its
// id, and GetModellingRule maps a reference target back to a name.
const RuleName kRules[] = {
  {"Mandatory", uasdk::OpcUaId_ModellingRule_Mandatory},
  {"Optional", uasdk::OpcUaId_ModellingRule_Optional},
  {"ExposesItsArray", uasdk::OpcUaId_ModellingRule_ExposesItsArray},
  {"OptionalPlaceholder", uasdk::OpcUaId_ModellingRule_OptionalPlaceholder},
  {"MandatoryPlaceholder", uasdk::OpcUaId_ModellingRule_MandatoryPlaceholder},
};

} // namespace

uint32_t OPCUtils::ModellingRuleId(const std::string& rule)
{
  for (const RuleName& known : kRules)
  {
    if (rule == known.name)
      return known.id;
  }
  // An unknown or empty name answers 0.
  return 0;
}

std::string OPCUtils::GetModellingRule(const NodeDesign* node)
{
  const auto* instance = dynamic_cast<const InstanceDesign*>(node);
  if (!instance)
    return std::string();
  // An explicit modelling rule wins over any reference; a node that is not an instance has no rule
  // and answers empty.
  if (instance->ModellingRule().present())
    return GetString(*instance->ModellingRule());
  if (!instance->References().present())
    return std::string();
  const std::string hasModellingRule = std::to_string(uasdk::OpcUaId_HasModellingRule);
  for (const Reference& reference : instance->References()->Reference())
  {
    // Only a forward reference counts, and only when its type is HasModellingRule in the UA
    // namespace and its target is in the UA namespace. The target's identifier text is then
    // compared with each rule id in decimal form.
    if (reference.IsInverse() || GetStringFromQName(reference.ReferenceType()) != hasModellingRule ||
        GetNamespace(reference.ReferenceType()) != OPCUA_NAMESPACE_URI ||
        GetNamespace(reference.TargetId()) != OPCUA_NAMESPACE_URI)
      continue;
    const std::string target = GetStringFromQName(reference.TargetId());
    for (const RuleName& known : kRules)
    {
      if (target == std::to_string(known.id))
        return known.name;
    }
  }
  return std::string();
}

// ---------------------------------------------------------------------------------------------
// Tree paths and copies

std::string OPCUtils::GetTargetId(const wxTreeItemId& item, const std::string& path, wxTreeCtrl* tree)
{
  // path is the suffix built so far, and each node item's symbolic name is put in front of it with
  // an underscore. Example: variable Speed below object Motor, with only children folders between
  // them and an empty path, gives "Motor_Speed".
  std::string result = path;
  wxTreeItemId current = item;
  // Climbs the tree item by item; the tree is finite, so the walk always ends.
  while (tree && current.IsOk())
  {
    // A missing payload, or client data of another class, ends the walk with what was built.
    const OPCItemData<void>* data = OPCItemData<void>::From(tree->GetItemData(current));
    if (!data)
    {
      wxLogMessage("WARNING OPCUtils::GetTargetId pvData is null.");
      return result;
    }
    const wxTreeItemId parent = tree->GetItemParent(current);
    const NodeType kind = data->NodeType;
    if (IsChildrenFolder(kind))
    {
      // A children folder at the top of the control ends the walk with what was built.
      if (!parent.IsOk())
        return result;
      current = parent;
      continue;
    }
    switch (kind)
    {
    case NodeTypeObjectType:
    case NodeTypeVariableType:
    case NodeTypeReferenceType:
    case NodeTypeDataType:
    case NodeTypeMethod:
    case NodeTypeObject:
    case NodeTypeChildObject:
    case NodeTypeChildVariable:
    case NodeTypeChildProperty:
    case NodeTypeChildMethod:
    {
      const NodeDesign* node = data->GetNode();
      // A node without a symbolic name, or a payload without a node, adds NOT_PRESENT to the path.
      const std::string name = node ? GetName(node->SymbolicName(), NOT_PRESENT) : NOT_PRESENT;
      result = result.empty() ? name : name + "_" + result;
      if (!parent.IsOk())
        return result;
      const OPCItemData<void>* parentData = OPCItemData<void>::From(tree->GetItemData(parent));
      // The walk stops at the first node whose parent is not a children folder, such as a type in
      // its hierarchy or an object under the objects folder, so the path covers only the chain of
      // children.
      if (!parentData || !IsChildrenFolder(parentData->NodeType))
        return result;
      current = parent;
      break;
    }
    // Any other folder, such as a references folder, is logged and answers the path built so far.
    default:
      wxLogMessage("WARNING OPCUtils::GetTargetId Unknown NodeType:%s", NodeTypeToString(kind));
      return result;
    }
  }
  return result;
}

std::string OPCUtils::CreateNodeIdFromCopiedNode(NodeDesign* node, INodesetMgr* nodesetMgr, int& counter,
                                                 const std::string& namespaceUri)
{
  // Without a nodeset manager no id can be drawn, and the answer is empty.
  if (!nodesetMgr)
    return std::string();
  const NodeIdType kind = GetNodeIdType(node);
  // A numeric node gets the manager's next number as its whole identifier. Other kinds keep their
  // string identifier with the number appended, so "Pump" and 7 give "Pump_7". counter is passed
  // through to the manager by reference.
  if (kind == NodeIdTypeNumeric)
    return ToString(nodesetMgr->NextNumericNode(counter, namespaceUri));
  const std::string id = GetStringId(node);
  const int number = nodesetMgr->NextNumericNode(id, counter, namespaceUri, kind);
  return id + "_" + ToString(number);
}

// ---------------------------------------------------------------------------------------------
// Nodeset XML

namespace {

// Streams a nodeset file and looks at its UADataType elements only: the file is never held whole.
class BooleanDataTypeFinder : public xercesc::DefaultHandler
{
public:
  // Counts every UADataType element; the count is used only for the log line.
  int dataTypes = 0;
  bool found = false;

  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                    const xercesc::Attributes& attributes) override
  {
    static const std::u16string tag = u"UADataType";
    if (tag != reinterpret_cast<const char16_t*>(qname))
      return;
    ++dataTypes;
    const XMLCh* nodeId = attributes.getValue(u"NodeId");
    const XMLCh* browseName = attributes.getValue(u"BrowseName");
    // A data type without a NodeId or BrowseName is counted but cannot match.
    if (!nodeId || !browseName)
      return;
    // The id of the data type Boolean as a file may write it.
    static const std::string boolean = "i=" + std::to_string(uasdk::OpcUaId_Boolean);
    // The three accepted spellings of the Boolean id: bare, with ns=0 before it, or with ns=0
    // after it. The browse name must also be exactly "Boolean".
    static const std::string forms[] = {boolean, "ns=0;" + boolean, boolean + ";ns=0"};
    const std::string id = orvaxml::ToUtf8(nodeId);
    if (std::find(std::begin(forms), std::end(forms), id) != std::end(forms) &&
        orvaxml::ToUtf8(browseName) == "Boolean")
      found = true;
  }
};

} // namespace

// Answers whether the file defines the standard Boolean data type, taken as the sign that it holds
// the base UA nodes. Parse errors are thrown as a std::string, either "path:line:column: message"
// or a fixed text, so callers must catch std::string.
bool OPCUtils::IsMergedWithOPCUANodes(const char* filePath)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("OPCUtils::IsMergedWithOPCUANodes Nodeset FilePath:%s", toWxString(path));
  std::error_code error;
  // The error_code overload of exists turns a failure to check into false instead of an exception;
  // an empty or missing path answers false without parsing.
  if (path.empty() || !std::filesystem::exists(path, error))
    return false;

  BooleanDataTypeFinder finder;
  try
  {
    orvaxml::SafeSaxParser parser;
    parser.ParseFile(path, finder);
  }
  catch (const orvaxml::XmlError& e)
  {
    wxLogMessage("OPCUtils::IsMergedWithOPCUANodes reader.OpenXmlDOM() error.");
    wxLogMessage("OPCUtils::IsMergedWithOPCUANodes ERROR!");
    // Where and why the file cannot be read, as the nodeset reader says it.
    throw path + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.what();
  }
  catch (...)
  {
    wxLogMessage("OPCUtils::IsMergedWithOPCUANodes reader.OpenXmlDOM() error.");
    wxLogMessage("OPCUtils::IsMergedWithOPCUANodes ERROR!");
    throw std::string("OPCUtils::IsMergedWithOPCUANodes error");
  }
  wxLogMessage("OPCUtils::IsMergedWithOPCUANodes Searching for Boolean DataType. Iterate <UADataType> "
               "dataTypeNodeCount:%d",
               finder.dataTypes);
  return finder.found;
}

bool OPCUtils::IsValidXMLExtensions(const std::string& text)
{
  const std::string trimmed = TrimWhiteSpace(text);
  // An empty or blank text, or the NOT_PRESENT marker, counts as valid, since it means there are
  // no extensions.
  if (trimmed.empty() || trimmed == NOT_PRESENT)
    return true;

  // The same hardened parser as for files: a DOCTYPE or an outside entity is refused.
  orvaxml::SafeDomParser parser;
  const xercesc::DOMDocument* document = nullptr;
  try
  {
    document = parser.ParseText(trimmed);
  }
  catch (const std::exception& e)
  {
    wxLogMessage("OPCUtils::IsValidXMLExtensions parse error:%s", e.what());
    return false;
  }
  // A parse that returns without an exception but yields no root element is still refused, and the
  // parser's own message is logged.
  const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
  if (!root)
  {
    wxLogMessage("OPCUtils::IsValidXMLExtensions the text is not well-formed XML:%s", parser.Error());
    return false;
  }
  const std::string tagName = XMLReader::ToStdString(root->getTagName());
  // The root element must be named exactly Extensions; its content is not checked.
  if (tagName != "Extensions")
  {
    wxLogMessage("OPCUtils::IsValidXMLExtensions root element:%s is not Extensions.", tagName);
    return false;
  }
  return true;
}

bool OPCUtils::GetNodeValue(const xercesc::DOMNode* node, std::string& value)
{
  if (!node)
    return false;
  // Only the first child is read: for <a>text</a> the value is "text". If the first child is an
  // element, which has no node value, the answer is false and value is left as it was.
  const xercesc::DOMNode* child = node->getFirstChild();
  if (!child || !child->getNodeValue())
    return false;
  value = XMLReader::ToStdString(child->getNodeValue());
  return true;
}

bool OPCUtils::GetNodeStringValue(const xercesc::DOMElement* element, const char* attributeName, std::string& value)
{
  if (!element || !attributeName)
    return false;
  const std::u16string name = XMLReader::ToXMLString(attributeName);
  const xercesc::DOMAttr* attribute = element->getAttributeNode(name.c_str());
  // An absent attribute answers false and leaves value untouched; an attribute that is present but
  // empty answers true with an empty value.
  if (!attribute)
    return false;
  value = XMLReader::ToStdString(attribute->getValue());
  return true;
}

// Appends text to the stream. The returned pointer points into the caller's text and is valid only
// while that string lives unchanged.
const char* OPCUtils::SetStringStream(std::stringstream& stream, const std::string& text)
{
  stream << text;
  return text.c_str();
}

bool OPCUtils::GetPrivateTempDirectory(std::string& directory, std::string& error)
{
  std::error_code code;
  // If the system temporary directory cannot be found, /tmp is used instead.
  std::filesystem::path base = std::filesystem::temp_directory_path(code);
  if (code)
    base = "/tmp";
  const uid_t user = ::getuid();
  // One directory per user id, such as <temp>/orva-1000.
  const std::string path = (base / ("orva-" + std::to_string(user))).string();
  // When the directory already exists, mkdir fails with EEXIST; that case falls through to the
  // checks below, which examine whatever entry is there.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
  {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  // Whatever is there now must be the user's own directory, closed to everybody else; a link or a
  // directory that another user made (or could write into) is never used.
  struct stat info;
  // lstat, not stat, reports a symbolic link as a link instead of following it. The mode test
  // masks the group and other bits: 0700 gives 0 and passes, while 0750 gives 050 and is refused.
  if (::lstat(path.c_str(), &info) != 0)
    error = "cannot examine " + path + ": " + std::strerror(errno);
  else if (S_ISLNK(info.st_mode))
    error = path + " is a link";
  else if (!S_ISDIR(info.st_mode))
    error = path + " is not a directory";
  else if (info.st_uid != user)
    error = path + " belongs to another user";
  else if ((info.st_mode & 077) != 0)
    error = path + " is open to other users";
  else
  {
    directory = path;
    return true;
  }
  // Every refusal is logged with its reason, which also stays in error for the caller.
  wxLogMessage("OPCUtils::GetPrivateTempDirectory %s", error);
  return false;
}

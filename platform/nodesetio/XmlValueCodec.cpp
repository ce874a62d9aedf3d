/*
 * Converts values between the address space's data types and the XML encoding a nodeset file uses,
 * mapping namespace indexes on the way in and on the way out. A Decoder walks a parsed element
 * tree and picks its path by element name: ListOf lists, Matrix elements, or one built-in type
 * name. An Encoder walks a value and writes the matching elements through an XmlWriter, putting a
 * caller's prefix on every element name. Both keep the first failure in a caller's error string
 * and map indexes through a NamespaceRemap, where index 0 always maps to itself. Structures
 * without a class of their own are kept as XML body text; Collect gathers every namespace index a
 * value uses.
 */
#include "nodesetio/XmlValueCodec.h"

#include "nodesetio/NodesetXmlNames.h"

#include "xml/XmlNode.h"
#include "xml/XmlRecordReader.h"
#include "xml/XmlTreeBuilder.h"
#include "xml/XmlWriter.h"

#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/Base64.h"
#include "uasdk/ByteString_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/DiagnosticInfo_t.h"
#include "uasdk/EnumValueType_t.h"
#include "uasdk/ExpandedNodeId_t.h"
#include "uasdk/Guid_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/Primitives.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/String_t.h"
#include "uasdk/UnknownStructure_t.h"
#include "uasdk/ValueCodec_t.h"
#include "uasdk/Variant_t.h"
#include "uasdk/XmlElement_t.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace uasdk {

namespace {

using orvaxml::XmlNode;
using orvaxml::XmlWriter;

// Booleans and numbers: a nodeset file writes them as the text codec does.
bool IsPlainNumber(BuiltInType type) { return type >= BuiltInType::Boolean && type <= BuiltInType::Double; }

// An element is nil only when its nil attribute reads "true" or "1"; "false", any other text or no
// attribute leaves it non-nil.
bool IsNil(const XmlNode& e)
{
  const std::string* nil = e.Attribute("nil");
  return nil && (*nil == "true" || *nil == "1");
}

// A missing child and an empty child both give an empty string, so callers cannot tell them apart.
std::string ChildText(const XmlNode& e, const char* name)
{
  const XmlNode* c = e.Child(name);
  return c ? c->text : std::string();
}

// Node id text of a file, mapped into the address space's indexes.
bool DecodeNodeIdText(const std::string& text, const NamespaceRemap& remap, NodeId_t& out, std::string& error)
{
  // Trimming first keeps layout around the id in the file from making it malformed.
  const std::string t = nodesetxml::Trim(text);
  if (!NodeId_t::Parse(t, out))
  {
    error = "malformed node id '" + t + "'";
    return false;
  }
  // The parsed index is the file's index. For example, "ns=2;i=5" with a table that holds 4 at
  // position 2 becomes ns=4;i=5. Index 0 passes unchanged, and an index the table leaves open is
  // refused.
  uint16_t ns = 0;
  if (!remap.Map(out.NamespaceIndex(), ns))
  {
    error = "node id '" + t + "' uses a namespace index the file does not declare";
    return false;
  }
  out.NamespaceIndex(ns);
  return true;
}

bool EncodeNodeIdText(const NodeId_t& id, const NamespaceRemap& remap, std::string& out, std::string& error)
{
  // Works on a copy, so the caller's id keeps its address space index while the text carries the
  // file's index.
  NodeId_t copy(id);
  uint16_t ns = 0;
  if (!remap.Map(id.NamespaceIndex(), ns))
  {
    error = "node id '" + id.ToString() + "' uses a namespace that is not written";
    return false;
  }
  copy.NamespaceIndex(ns);
  out = copy.ToString(true);
  return true;
}

// Structures kept whole: node ids and namespace indexes inside their bodies follow the mapping,
// recognised by the shapes the XML encoding gives them.
void RemapBody(XmlNode& e, const NamespaceRemap& remap)
{
  // A leaf Identifier is taken for node id text. Ids in namespace 0, text that does not parse as a
  // node id, and indexes the table does not map all keep their text unchanged.
  if (e.localName == "Identifier" && e.children.empty())
  {
    NodeId_t id;
    uint16_t ns = 0;
    if (NodeId_t::Parse(nodesetxml::Trim(e.text), id) && id.NamespaceIndex() != 0 && remap.Map(id.NamespaceIndex(), ns))
    {
      id.NamespaceIndex(ns);
      e.text = id.ToString(true);
    }
  }
  // A NamespaceIndex is treated as a namespace index only when a sibling Name exists, the shape of
  // a QualifiedName. A NamespaceIndex anywhere else keeps its number.
  bool hasName = false;
  for (const auto& c : e.children)
  {
    hasName = hasName || c->localName == "Name";
  }
  for (auto& c : e.children)
  {
    if (hasName && c->localName == "NamespaceIndex" && c->children.empty())
    {
      uint16_t in = 0;
      uint16_t out = 0;
      if (nodesetxml::ParseNumber(c->text, in) && remap.Map(in, out))
      {
        c->text = std::to_string(out);
      }
    }
    // The recursion reaches every descendant, so ids and names nested at any depth of the body are
    // mapped.
    RemapBody(*c, remap);
  }
}

void CollectBodyNamespaces(const XmlNode& e, std::set<uint16_t>& indexes)
{
  // Follows the same shape rules as RemapBody but only records indexes, without the remap.
  // Namespace 0 is recorded too, and a NamespaceIndex here is read even when it has children.
  if (e.localName == "Identifier" && e.children.empty())
  {
    NodeId_t id;
    if (NodeId_t::Parse(nodesetxml::Trim(e.text), id))
    {
      indexes.insert(id.NamespaceIndex());
    }
  }
  bool hasName = false;
  for (const auto& c : e.children)
  {
    hasName = hasName || c->localName == "Name";
  }
  for (const auto& c : e.children)
  {
    uint16_t ns = 0;
    if (hasName && c->localName == "NamespaceIndex" && nodesetxml::ParseNumber(c->text, ns))
    {
      indexes.insert(ns);
    }
    CollectBodyNamespaces(*c, indexes);
  }
}

// Parses a kept body back into elements (it was written by ToXml, so it is one element).
std::unique_ptr<XmlNode> ParseBody(const std::string& xml)
{
  // The text is wrapped in a <b> element before reading. Only the first record the reader hands
  // over is kept, and any later one is dropped.
  std::unique_ptr<XmlNode> body;
  orvaxml::XmlRecordReader reader;
  reader.onRecord = [&](std::unique_ptr<XmlNode> r) {
    if (!body)
    {
      body = std::move(r);
    }
  };
  try
  {
    reader.ReadText("<b>" + xml + "</b>");
  }
  catch (const std::exception&)
  {
    // A parse error gives nullptr: the decoder and encoder turn it into a failure, while Collect
    // skips the body.
    return nullptr;
  }
  return body;
}

void DecodeLocalizedText(const XmlNode& e, LocalizedText_t& out)
{
  // A missing Locale or Text leaves that member as it was. A present but empty one copies empty
  // text into it.
  if (const XmlNode* l = e.Child("Locale"))
  {
    out.Locale().CopyFrom(l->text);
  }
  if (const XmlNode* t = e.Child("Text"))
  {
    out.Text().CopyFrom(t->text);
  }
}

void EncodeLocalizedText(const LocalizedText_t& v, XmlWriter& out, const std::string& p)
{
  // Null members are left out, so the Decoder leaves them untouched when the text is read back.
  if (!v.Locale().IsNull())
  {
    out.TextElement(p + "Locale", v.Locale().ToStdString());
  }
  if (!v.Text().IsNull())
  {
    out.TextElement(p + "Text", v.Text().ToStdString());
  }
}

// Holds references to the remap and to the caller's error string, so both must outlive the
// decoder.
class Decoder
{
public:
  Decoder(const NamespaceRemap& remap, std::string& error) : m_remap(remap), m_error(error) {}

  IntrusivePtr_t<BaseDataType_t> Value(const XmlNode& e)
  {
    const std::string& name = e.localName;
    // The element name alone chooses the path; for example, "ListOfInt32" goes to List with the
    // type name "Int32".
    if (name.compare(0, 6, "ListOf") == 0)
    {
      return List(e, name.substr(6));
    }
    if (name == "Matrix")
    {
      return Matrix(e);
    }
    BuiltInType type;
    // A name that is not a built-in type, or that names Null, is refused, since Null carries no
    // value.
    if (!BuiltInTypeFromName(name.c_str(), type) || type == BuiltInType::Null)
    {
      return Fail(e, "unknown value element <" + name + ">");
    }
    return Scalar(e, type);
  }

private:
  IntrusivePtr_t<BaseDataType_t> Fail(const XmlNode& e, const std::string& message)
  {
    // Only the first message is kept, so the innermost failure reaches the caller and the outer
    // levels only pass on the unset pointer.
    if (m_error.empty())
    {
      m_error = message + " (line " + std::to_string(e.line) + ")";
    }
    return IntrusivePtr_t<BaseDataType_t>();
  }

  IntrusivePtr_t<BaseDataType_t> List(const XmlNode& e, const std::string& typeName)
  {
    BuiltInType type;
    if (!BuiltInTypeFromName(typeName.c_str(), type) || type == BuiltInType::Null)
    {
      return Fail(e, "unknown array element type '" + typeName + "'");
    }
    std::vector<IntrusivePtr_t<BaseDataType_t>> elements;
    // Every child must carry the list's type name. Nil children become unset slots, so element
    // positions are kept, and an empty list gives an empty array of the type.
    for (const auto& c : e.children)
    {
      if (c->localName != typeName)
      {
        return Fail(*c, "<" + c->localName + "> inside <ListOf" + typeName + ">");
      }
      if (IsNil(*c))
      {
        elements.emplace_back();
        continue;
      }
      auto v = Scalar(*c, type);
      if (!v.is_set())
      {
        return v;
      }
      elements.push_back(v);
    }
    return MakeArray(type, elements);
  }

  IntrusivePtr_t<BaseDataType_t> Matrix(const XmlNode& e)
  {
    const XmlNode* dims = e.Child("Dimensions");
    const XmlNode* items = e.Child("Elements");
    if (!dims || !items)
    {
      return Fail(e, "<Matrix> without Dimensions or Elements");
    }
    std::vector<int32_t> dimensions;
    // Dimensions are taken from the children of Dimensions in document order, and each one must
    // parse as an Int32.
    for (const auto& d : dims->children)
    {
      int32_t n = 0;
      if (!nodesetxml::ParseNumber(d->text, n))
      {
        return Fail(*d, "matrix dimension '" + d->text + "' is not a number");
      }
      dimensions.push_back(n);
    }
    if (items->children.empty())
    {
      return Fail(e, "<Matrix> without elements");
    }
    BuiltInType type;
    // The first element's name sets the type for all elements, and later elements are decoded by
    // that type without checking their names.
    const std::string typeName = items->children.front()->localName;
    if (!BuiltInTypeFromName(typeName.c_str(), type) || type == BuiltInType::Null)
    {
      return Fail(e, "unknown matrix element type '" + typeName + "'");
    }
    XmlNode list;
    list.localName = "ListOf" + typeName;
    std::vector<IntrusivePtr_t<BaseDataType_t>> elements;
    for (const auto& c : items->children)
    {
      // A nil element gives an unset slot and is kept. An unset result from a non-nil element is a
      // decode failure.
      auto v = IsNil(*c) ? IntrusivePtr_t<BaseDataType_t>() : Scalar(*c, type);
      if (!IsNil(*c) && !v.is_set())
      {
        return v;
      }
      elements.push_back(v);
    }
    auto array = MakeArray(type, elements);
    if (auto base = RuntimeCast<ArrayUA_Base_t>(array); base.is_set())
    {
      base->Dimensions(dimensions);
    }
    return array;
  }

  IntrusivePtr_t<BaseDataType_t> MakeArray(BuiltInType type,
                                           const std::vector<IntrusivePtr_t<BaseDataType_t>>& elements)
  {
    IntrusivePtr_t<BaseDataType_t> array;
    // Only for ExtensionObject arrays is the array class chosen by content. An empty array, or one
    // that mixes classes, falls to the generic array of the built-in type.
    if (type == BuiltInType::ExtensionObject)
    {
      // Arrays of one decoded structure class are typed by it, so readers can cast to it.
      bool allArguments = !elements.empty();
      bool allEnumValues = !elements.empty();
      for (const auto& el : elements)
      {
        allArguments = allArguments && RuntimeCast<Argument_t>(el).is_set();
        allEnumValues = allEnumValues && RuntimeCast<EnumValueType_t>(el).is_set();
      }
      if (allArguments)
      {
        array = IntrusivePtr_t<BaseDataType_t>(new ArrayUA_t<Argument_t>());
      }
      else if (allEnumValues)
      {
        array = IntrusivePtr_t<BaseDataType_t>(new ArrayUA_t<EnumValueType_t>());
      }
    }
    if (!array.is_set())
    {
      array = ValueCodec_t::NewArray(type);
    }
    auto base = RuntimeCast<ArrayUA_Base_t>(array);
    // The array is sized to the element count first, and each slot is then set by index, unset
    // slots included.
    base->Initialise(static_cast<uint32_t>(elements.size()));
    for (uint32_t i = 0; i < elements.size(); ++i)
    {
      base->SetElementAt(i, elements[i]);
    }
    return array;
  }

  // Booleans and numbers are written in a nodeset file as the text codec writes them.
  IntrusivePtr_t<BaseDataType_t> Number(const XmlNode& e, BuiltInType type)
  {
    Status_t s;
    // Uses the same text codec the Encoder writes with. The status s is not inspected, so failure
    // is seen only through an unset result.
    auto value = ValueCodec_t::Decode(nodesetxml::Trim(e.text), type, false, s);
    if (!value.is_set())
    {
      return Fail(e, "'" + nodesetxml::Trim(e.text) + "' is not a valid " + e.localName);
    }
    return value;
  }

  IntrusivePtr_t<BaseDataType_t> Scalar(const XmlNode& e, BuiltInType type)
  {
    if (IsPlainNumber(type))
    {
      return Number(e, type);
    }
    switch (type)
    {
    case BuiltInType::String:
    {
      // A nil String gives a String_t with nothing copied in. Other text is copied untrimmed, so
      // leading and trailing blanks are part of the value.
      IntrusivePtr_t<String_t> s(new String_t());
      if (!IsNil(e))
      {
        s->CopyFrom(e.text);
      }
      return s;
    }
    case BuiltInType::DateTime:
    {
      int64_t ticks = 0;
      if (!ParseDateTime(nodesetxml::Trim(e.text), ticks))
      {
        return Fail(e, "'" + nodesetxml::Trim(e.text) + "' is not a valid DateTime");
      }
      return IntrusivePtr_t<BaseDataType_t>(new DateTime_t(ticks));
    }
    case BuiltInType::Guid:
    {
      Guid_t::Raw raw;
      // Accepts both the <String> child form and bare text inside the Guid element.
      const XmlNode* s = e.Child("String");
      if (!Guid_t::Parse(nodesetxml::Trim(s ? s->text : e.text), raw))
      {
        return Fail(e, "malformed Guid");
      }
      return IntrusivePtr_t<BaseDataType_t>(new Guid_t(raw));
    }
    case BuiltInType::ByteString:
    {
      IntrusivePtr_t<ByteString_t> b(new ByteString_t());
      if (IsNil(e))
      {
        return b;
      }
      // Line breaks and blanks in the text are not part of the data.
      const bool blanks = e.text.find_first_of(" \t\r\n") != std::string::npos;
      std::string compact;
      if (blanks)
      {
        // Every character is written; only those that are not blanks move the end on.
        compact.resize(e.text.size());
        // Traced on "QU Jj": Q goes to 0 and end moves to 1, U goes to 1 and end moves to 2. The
        // blank is written at 2 but end stays at 2, J overwrites it and end moves to 3, and j
        // lands at 3 with end at 4. The resize then leaves "QUJj".
        char* end = &compact[0];
        for (char c : e.text)
        {
          *end = c;
          end += !(c == ' ' || c == '\t' || c == '\r' || c == '\n');
        }
        compact.resize(static_cast<size_t>(end - compact.data()));
      }
      std::vector<uint8_t> bytes;
      if (!Base64Decode(blanks ? compact : e.text, bytes))
      {
        return Fail(e, "malformed base64 in ByteString");
      }
      b->Bytes(std::move(bytes));
      return b;
    }
    case BuiltInType::XmlElement:
    {
      // The content as it stands: text around and between the elements is kept in place.
      std::string xml;
      // Leading text is kept when there are child elements or when it is more than layout, so an
      // element holding only whitespace gives an empty XmlElement. Text is escaped again so that
      // the stored string is XML.
      if (!e.children.empty() || !orvaxml::IsLayout(e.text))
      {
        orvaxml::AppendEscaped(xml, e.text, false);
      }
      for (const auto& c : e.children)
      {
        xml += c->ToXml();
        orvaxml::AppendEscaped(xml, c->tail, false);
      }
      return IntrusivePtr_t<BaseDataType_t>(new XmlElement_t(xml));
    }
    case BuiltInType::NodeId:
    {
      IntrusivePtr_t<NodeId_t> id(new NodeId_t());
      const std::string text = ChildText(e, "Identifier");
      // An empty Identifier gives the null node id without consulting the remap. The Encoder
      // writes a null id in namespace 0 in this same form.
      if (nodesetxml::Trim(text).empty())
      {
        return id; // the null node id
      }
      if (!DecodeNodeIdText(text, m_remap, *id, m_error))
      {
        return Fail(e, m_error);
      }
      return id;
    }
    case BuiltInType::ExpandedNodeId:
    {
      IntrusivePtr_t<ExpandedNodeId_t> id(new ExpandedNodeId_t());
      const std::string text = nodesetxml::Trim(ChildText(e, "Identifier"));
      if (text.empty())
      {
        return id;
      }
      if (!ExpandedNodeId_t::Parse(text, *id))
      {
        return Fail(e, "malformed expanded node id '" + text + "'");
      }
      uint16_t ns = 0;
      // An expanded id that names its namespace by URI keeps its index as parsed, and only the
      // index form is mapped.
      if (id->NamespaceUri().empty() && !m_remap.Map(id->NodeId().NamespaceIndex(), ns))
      {
        return Fail(e, "expanded node id '" + text + "' uses a namespace index the file does not declare");
      }
      if (id->NamespaceUri().empty())
      {
        id->NodeId().NamespaceIndex(ns);
      }
      return id;
    }
    case BuiltInType::StatusCode:
    {
      uint32_t code = 0;
      const XmlNode* c = e.Child("Code");
      // A missing Code gives status 0. A present Code that does not parse is refused.
      if (c && !nodesetxml::ParseNumber(c->text, code))
      {
        return Fail(e, "'" + c->text + "' is not a valid status code");
      }
      return IntrusivePtr_t<BaseDataType_t>(new StatusCode_t(code));
    }
    case BuiltInType::QualifiedName:
    {
      uint16_t in = 0;
      uint16_t ns = 0;
      // A missing NamespaceIndex counts as 0, which always maps, and a missing Name gives an empty
      // name.
      if (const XmlNode* n = e.Child("NamespaceIndex"); n && !nodesetxml::ParseNumber(n->text, in))
      {
        return Fail(e, "'" + n->text + "' is not a valid namespace index");
      }
      if (!m_remap.Map(in, ns))
      {
        return Fail(e, "qualified name uses namespace index " + std::to_string(in) + " the file does not declare");
      }
      return IntrusivePtr_t<BaseDataType_t>(new QualifiedName_t(ns, ChildText(e, "Name")));
    }
    case BuiltInType::LocalizedText:
    {
      IntrusivePtr_t<LocalizedText_t> t(new LocalizedText_t());
      DecodeLocalizedText(e, *t);
      return t;
    }
    case BuiltInType::ExtensionObject:
      return ExtensionObject(e);
    case BuiltInType::DataValue:
      return DataValue(e);
    case BuiltInType::Variant:
    {
      IntrusivePtr_t<Variant_t> v(new Variant_t());
      // Only the first child of Value is decoded, and an empty or missing Value gives a Variant
      // without a value.
      const XmlNode* inner = e.Child("Value");
      if (inner && !inner->children.empty())
      {
        auto value = Value(*inner->children.front());
        if (!value.is_set())
        {
          return value;
        }
        v->Value(value);
      }
      return v;
    }
    case BuiltInType::DiagnosticInfo:
      return DiagnosticInfo(e);
    default:
      break; // booleans and numbers are handled above, Null has no value
    }
    return Fail(e, "unsupported value type");
  }

  IntrusivePtr_t<BaseDataType_t> ExtensionObject(const XmlNode& e)
  {
    // The type id is mapped like any node id, and a missing or empty TypeId leaves the null id.
    NodeId_t typeId;
    if (const XmlNode* t = e.Child("TypeId"))
    {
      const std::string text = ChildText(*t, "Identifier");
      if (!nodesetxml::Trim(text).empty() && !DecodeNodeIdText(text, m_remap, typeId, m_error))
      {
        return Fail(e, m_error);
      }
    }
    const XmlNode* body = e.Child("Body");
    const XmlNode* content = body && !body->children.empty() ? body->children.front().get() : nullptr;
    // Only the namespace 0 default XML encodings of Argument and EnumValueType, with a body
    // element of the matching name, become their own classes. Every other structure is kept whole
    // as an UnknownStructure_t.
    if (content && typeId.NamespaceIndex() == 0)
    {
      if (typeId.NumericIdentifier() == OpcUaId_Argument_Encoding_DefaultXml && content->localName == "Argument")
      {
        return Argument(*content);
      }
      if (typeId.NumericIdentifier() == OpcUaId_EnumValueType_Encoding_DefaultXml &&
          content->localName == "EnumValueType")
      {
        return EnumValueType(*content);
      }
    }
    IntrusivePtr_t<UnknownStructure_t> s(new UnknownStructure_t());
    s->EncodingTypeId(typeId);
    if (content)
    {
      // With an identity table the body is stored as it stands. Otherwise it is reparsed and its
      // ids and namespace indexes are rewritten into the address space's indexes. With no body,
      // only the type id is kept.
      if (m_remap.IsIdentity())
      {
        s->XmlBody(content->ToXml());
      }
      else
      {
        XmlNode copy;
        auto parsed = ParseBody(content->ToXml());
        if (!parsed)
        {
          return Fail(e, "unreadable structure body");
        }
        RemapBody(*parsed, m_remap);
        s->XmlBody(parsed->ToXml());
      }
    }
    return s;
  }

  IntrusivePtr_t<BaseDataType_t> Argument(const XmlNode& e)
  {
    IntrusivePtr_t<Argument_t> a(new Argument_t());
    a->Name().CopyFrom(ChildText(e, "Name"));
    if (const XmlNode* dt = e.Child("DataType"))
    {
      const std::string text = ChildText(*dt, "Identifier");
      if (!nodesetxml::Trim(text).empty())
      {
        IntrusivePtr_t<NodeId_t> id(new NodeId_t());
        if (!DecodeNodeIdText(text, m_remap, *id, m_error))
        {
          return Fail(e, m_error);
        }
        a->DataType(id);
      }
    }
    // A missing ValueRank counts as -1, and a missing, empty or nil DataType or ArrayDimensions
    // leaves that member unset.
    int32_t rank = -1;
    if (const XmlNode* r = e.Child("ValueRank"); r && !nodesetxml::ParseNumber(r->text, rank))
    {
      return Fail(*r, "'" + r->text + "' is not a valid value rank");
    }
    a->ValueRank(rank);
    if (const XmlNode* dims = e.Child("ArrayDimensions"); dims && !IsNil(*dims))
    {
      IntrusivePtr_t<ArrayUA_t<UInt32_t>> array(new ArrayUA_t<UInt32_t>());
      for (const auto& d : dims->children)
      {
        uint32_t n = 0;
        if (!nodesetxml::ParseNumber(d->text, n))
        {
          return Fail(*d, "'" + d->text + "' is not a valid array dimension");
        }
        array->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(n)));
      }
      a->ArrayDimensions(array);
    }
    if (const XmlNode* d = e.Child("Description"))
    {
      DecodeLocalizedText(*d, a->Description());
    }
    return a;
  }

  IntrusivePtr_t<BaseDataType_t> EnumValueType(const XmlNode& e)
  {
    IntrusivePtr_t<EnumValueType_t> v(new EnumValueType_t());
    // A missing Value counts as 0, and a missing DisplayName or Description stays as constructed.
    int64_t value = 0;
    if (const XmlNode* n = e.Child("Value"); n && !nodesetxml::ParseNumber(n->text, value))
    {
      return Fail(*n, "'" + n->text + "' is not a valid enumeration value");
    }
    v->Value(value);
    if (const XmlNode* d = e.Child("DisplayName"))
    {
      DecodeLocalizedText(*d, v->DisplayName());
    }
    if (const XmlNode* d = e.Child("Description"))
    {
      DecodeLocalizedText(*d, v->Description());
    }
    return v;
  }

  IntrusivePtr_t<BaseDataType_t> DataValue(const XmlNode& e)
  {
    IntrusivePtr_t<DataValue_t> dv(new DataValue_t());
    if (const XmlNode* v = e.Child("Value"))
    {
      // The member is a Variant: its content is again a <Value> around the typed element.
      const XmlNode* inner = v->Child("Value");
      if (inner && !inner->children.empty())
      {
        auto value = Value(*inner->children.front());
        if (!value.is_set())
        {
          return value;
        }
        dv->Value(value);
      }
    }
    if (const XmlNode* s = e.Child("StatusCode"))
    {
      uint32_t code = 0;
      if (!nodesetxml::ParseNumber(ChildText(*s, "Code"), code))
      {
        return Fail(*s, "malformed status code");
      }
      dv->StatusCode(code);
    }
    // Both timestamps share ticks, and only a timestamp that is present is parsed and set; a
    // malformed one fails the whole DataValue.
    int64_t ticks = 0;
    if (const XmlNode* t = e.Child("SourceTimestamp"))
    {
      if (!ParseDateTime(nodesetxml::Trim(t->text), ticks))
      {
        return Fail(*t, "malformed SourceTimestamp");
      }
      dv->SourceTimestamp(ticks);
    }
    if (const XmlNode* t = e.Child("ServerTimestamp"))
    {
      if (!ParseDateTime(nodesetxml::Trim(t->text), ticks))
      {
        return Fail(*t, "malformed ServerTimestamp");
      }
      dv->ServerTimestamp(ticks);
    }
    // Picoseconds that do not parse are skipped without an error, unlike the timestamps.
    uint16_t ps = 0;
    if (const XmlNode* p = e.Child("SourcePicoseconds"); p && nodesetxml::ParseNumber(p->text, ps))
    {
      dv->SourcePicoseconds(ps);
    }
    if (const XmlNode* p = e.Child("ServerPicoseconds"); p && nodesetxml::ParseNumber(p->text, ps))
    {
      dv->ServerPicoseconds(ps);
    }
    return dv;
  }

  IntrusivePtr_t<BaseDataType_t> DiagnosticInfo(const XmlNode& e)
  {
    IntrusivePtr_t<DiagnosticInfo_t> d(new DiagnosticInfo_t());
    // Each member is set only when its child parses, and a malformed child is ignored instead of
    // failing the value.
    int32_t n = 0;
    if (const XmlNode* c = e.Child("SymbolicId"); c && nodesetxml::ParseNumber(c->text, n))
      d->symbolicId = n;
    if (const XmlNode* c = e.Child("NamespaceUri"); c && nodesetxml::ParseNumber(c->text, n))
      d->namespaceUri = n;
    if (const XmlNode* c = e.Child("Locale"); c && nodesetxml::ParseNumber(c->text, n))
      d->locale = n;
    if (const XmlNode* c = e.Child("LocalizedText"); c && nodesetxml::ParseNumber(c->text, n))
      d->localizedText = n;
    if (const XmlNode* c = e.Child("AdditionalInfo"))
      d->additionalInfo = c->text;
    uint32_t code = 0;
    if (const XmlNode* c = e.Child("InnerStatusCode"); c && nodesetxml::ParseNumber(ChildText(*c, "Code"), code))
    {
      d->innerStatusCode = code;
    }
    if (const XmlNode* c = e.Child("InnerDiagnosticInfo"))
    {
      // The inner info is decoded by the same routine, so nesting of any depth is read.
      auto inner = DiagnosticInfo(*c);
      d->innerDiagnosticInfo = RuntimeCast<DiagnosticInfo_t>(inner);
    }
    return d;
  }

  static bool ParseDateTime(const std::string& text, int64_t& ticks)
  {
    // Text the codec accepts as it stands is used directly. Text without a 'Z' is tried once more
    // with "Z" appended, so a time given without a zone counts as UTC.
    if (ValueCodec_t::ParseDateTime(text, ticks))
    {
      return true;
    }
    // Without a zone the time counts as UTC.
    return text.find('Z') == std::string::npos && ValueCodec_t::ParseDateTime(text + "Z", ticks);
  }

  const NamespaceRemap& m_remap;
  std::string& m_error;
};

class Encoder
{
public:
  // Keeps references to the writer, the prefix, the remap and the error string, so all of them
  // must outlive the encoder.
  Encoder(XmlWriter& out, const std::string& prefix, const NamespaceRemap& remap, std::string& error)
    : m_out(out), m_p(prefix), m_remap(remap), m_error(error)
  {}

  bool Value(const BaseDataType_t& v)
  {
    if (v.IsArray())
    {
      const auto& array = static_cast<const ArrayUA_Base_t&>(v);
      const std::string typeName = BuiltInTypeName(array.TypeId());
      // An array with dimensions is written as a Matrix, with its Int32 dimensions and then its
      // elements; one without dimensions is written as a ListOf element. These are the two shapes
      // the Decoder reads.
      if (!array.Dimensions().empty())
      {
        m_out.StartElement(m_p + "Matrix");
        m_out.StartElement(m_p + "Dimensions");
        for (int32_t d : array.Dimensions())
        {
          m_out.TextElement(m_p + "Int32", std::to_string(d));
        }
        m_out.EndElement();
        m_out.StartElement(m_p + "Elements");
        bool ok = Elements(array, typeName);
        m_out.EndElement();
        m_out.EndElement();
        return ok;
      }
      m_out.StartElement(m_p + "ListOf" + typeName);
      bool ok = Elements(array, typeName);
      m_out.EndElement();
      return ok;
    }
    return Scalar(v);
  }

private:
  bool Elements(const ArrayUA_Base_t& array, const std::string& typeName)
  {
    for (uint32_t i = 0; i < array.Count(); ++i)
    {
      auto el = array.ElementAt(i);
      // An unset slot is written as an empty element with xsi:nil="true", which the Decoder's
      // IsNil turns back into an unset slot.
      if (!el.is_set())
      {
        m_out.StartElement(m_p + typeName);
        m_out.Attribute("xsi:nil", "true");
        m_out.EndElement();
        continue;
      }
      // Writing stops at the first element that cannot be written, and that element leaves its
      // message in the error string.
      if (!Scalar(*el))
      {
        return false;
      }
    }
    return true;
  }

  void Text(const std::string& name, const std::string& text) { m_out.TextElement(m_p + name, text); }

  bool NodeIdElement(const std::string& name, const NodeId_t& id)
  {
    m_out.StartElement(m_p + name);
    std::string text;
    // A null id in namespace 0 is written as an element without Identifier, which the Decoder
    // reads back as the null id.
    if (!id.IsNull() || id.NamespaceIndex() != 0)
    {
      if (!EncodeNodeIdText(id, m_remap, text, m_error))
      {
        return false;
      }
      Text("Identifier", text);
    }
    m_out.EndElement();
    return true;
  }

  bool Scalar(const BaseDataType_t& v)
  {
    const std::string name = BuiltInTypeName(v.TypeId());
    // Booleans and numbers go through the text codec the Decoder's Number reads with.
    if (IsPlainNumber(v.TypeId()))
    {
      Text(name, ValueCodec_t::Encode(v));
      return true;
    }
    switch (v.TypeId())
    {
    case BuiltInType::String:
    {
      const auto& s = static_cast<const String_t&>(v);
      m_out.StartElement(m_p + name);
      // A null string is written as nil and an empty one as an empty element, so the file keeps
      // the two apart.
      if (s.IsNull())
      {
        m_out.Attribute("xsi:nil", "true");
      }
      else if (!s.IsEmpty())
      {
        m_out.Text(s.ToStdString());
      }
      m_out.EndElement();
      return true;
    }
    case BuiltInType::DateTime:
      Text(name, ValueCodec_t::FormatDateTime(static_cast<const DateTime_t&>(v).Value()));
      return true;
    case BuiltInType::Guid:
      m_out.StartElement(m_p + name);
      Text("String", Guid_t::Format(static_cast<const Guid_t&>(v).Value()));
      m_out.EndElement();
      return true;
    case BuiltInType::ByteString:
    {
      const auto& b = static_cast<const ByteString_t&>(v);
      m_out.StartElement(m_p + name);
      if (b.IsNull())
      {
        m_out.Attribute("xsi:nil", "true");
      }
      else if (!b.Bytes().empty())
      {
        m_out.Text(Base64Encode(b.Bytes()));
      }
      m_out.EndElement();
      return true;
    }
    case BuiltInType::XmlElement:
      m_out.StartElement(m_p + name);
      if (const std::string& xml = static_cast<const XmlElement_t&>(v).Xml(); !xml.empty())
      {
        // Written in place: text beside the elements stays as it is, without layout added to it.
        m_out.RawInline(xml);
      }
      m_out.EndElement();
      return true;
    case BuiltInType::NodeId:
      return NodeIdElement(name, static_cast<const NodeId_t&>(v));
    case BuiltInType::ExpandedNodeId:
    {
      ExpandedNodeId_t copy(static_cast<const ExpandedNodeId_t&>(v));
      uint16_t ns = 0;
      // Only the index form is mapped; a namespace given by URI is written as it is held.
      if (copy.NamespaceUri().empty())
      {
        if (!m_remap.Map(copy.NodeId().NamespaceIndex(), ns))
        {
          m_error = "expanded node id '" + copy.ToString() + "' uses a namespace that is not written";
          return false;
        }
        copy.NodeId().NamespaceIndex(ns);
      }
      m_out.StartElement(m_p + name);
      // The Identifier is left out only for a null id in namespace 0 with no URI, which the
      // Decoder reads back as an empty expanded id.
      if (!copy.NodeId().IsNull() || copy.NodeId().NamespaceIndex() != 0 || !copy.NamespaceUri().empty())
      {
        Text("Identifier", copy.ToString());
      }
      m_out.EndElement();
      return true;
    }
    case BuiltInType::StatusCode:
      m_out.StartElement(m_p + name);
      Text("Code", std::to_string(static_cast<const StatusCode_t&>(v).Value()));
      m_out.EndElement();
      return true;
    case BuiltInType::QualifiedName:
    {
      const auto& q = static_cast<const QualifiedName_t&>(v);
      uint16_t ns = 0;
      if (!m_remap.Map(q.NamespaceIndex(), ns))
      {
        m_error = "qualified name '" + q.Name().ToStdString() + "' uses a namespace that is not written";
        return false;
      }
      m_out.StartElement(m_p + name);
      // NamespaceIndex is always written, 0 included, and the Name is written even when empty.
      Text("NamespaceIndex", std::to_string(ns));
      Text("Name", q.Name().ToStdString());
      m_out.EndElement();
      return true;
    }
    case BuiltInType::LocalizedText:
      m_out.StartElement(m_p + name);
      EncodeLocalizedText(static_cast<const LocalizedText_t&>(v), m_out, m_p);
      m_out.EndElement();
      return true;
    case BuiltInType::ExtensionObject:
      return ExtensionObject(v);
    case BuiltInType::DataValue:
    {
      const auto& dv = static_cast<const DataValue_t&>(v);
      m_out.StartElement(m_p + name);
      // Members at zero are left out: no value, status 0 and zero timestamps or picoseconds write
      // no element.
      if (dv.Value().is_set())
      {
        m_out.StartElement(m_p + "Value");
        m_out.StartElement(m_p + "Value");
        if (!Value(*dv.Value()))
        {
          return false;
        }
        m_out.EndElement();
        m_out.EndElement();
      }
      if (dv.StatusCode() != 0)
      {
        m_out.StartElement(m_p + "StatusCode");
        Text("Code", std::to_string(dv.StatusCode()));
        m_out.EndElement();
      }
      if (dv.SourceTimestamp() != 0)
        Text("SourceTimestamp", ValueCodec_t::FormatDateTime(dv.SourceTimestamp()));
      if (dv.SourcePicoseconds() != 0)
        Text("SourcePicoseconds", std::to_string(dv.SourcePicoseconds()));
      if (dv.ServerTimestamp() != 0)
        Text("ServerTimestamp", ValueCodec_t::FormatDateTime(dv.ServerTimestamp()));
      if (dv.ServerPicoseconds() != 0)
        Text("ServerPicoseconds", std::to_string(dv.ServerPicoseconds()));
      m_out.EndElement();
      return true;
    }
    case BuiltInType::Variant:
    {
      const auto& var = static_cast<const Variant_t&>(v);
      m_out.StartElement(m_p + name);
      if (var.Value().is_set())
      {
        m_out.StartElement(m_p + "Value");
        if (!Value(*var.Value()))
        {
          return false;
        }
        m_out.EndElement();
      }
      m_out.EndElement();
      return true;
    }
    case BuiltInType::DiagnosticInfo:
      DiagnosticInfo(static_cast<const DiagnosticInfo_t&>(v), name);
      return true;
    default:
      break; // booleans and numbers are handled above, Null has no value
    }
    m_error = "a value of type " + name + " cannot be written";
    return false;
  }

  void DiagnosticInfo(const DiagnosticInfo_t& d, const std::string& name)
  {
    m_out.StartElement(m_p + name);
    // Only the members that hold a value are written, and the inner info is written by the same
    // routine under its own name.
    if (d.symbolicId)
      Text("SymbolicId", std::to_string(*d.symbolicId));
    if (d.namespaceUri)
      Text("NamespaceUri", std::to_string(*d.namespaceUri));
    if (d.locale)
      Text("Locale", std::to_string(*d.locale));
    if (d.localizedText)
      Text("LocalizedText", std::to_string(*d.localizedText));
    if (d.additionalInfo)
      Text("AdditionalInfo", *d.additionalInfo);
    if (d.innerStatusCode)
    {
      m_out.StartElement(m_p + "InnerStatusCode");
      Text("Code", std::to_string(*d.innerStatusCode));
      m_out.EndElement();
    }
    if (d.innerDiagnosticInfo.is_set())
    {
      DiagnosticInfo(*d.innerDiagnosticInfo, "InnerDiagnosticInfo");
    }
    m_out.EndElement();
  }

  bool TypeId(uint32_t encoding)
  {
    m_out.StartElement(m_p + "TypeId");
    // The encoding id is written as a numeric id in namespace 0 without the remap, matching the
    // Decoder's check for index 0.
    Text("Identifier", "i=" + std::to_string(encoding));
    m_out.EndElement();
    return true;
  }

  bool ExtensionObject(const BaseDataType_t& v)
  {
    m_out.StartElement(m_p + "ExtensionObject");
    // Argument and EnumValueType are tried before UnknownStructure_t, and any other structure
    // class cannot be written.
    if (auto* a = dynamic_cast<const Argument_t*>(&v))
    {
      TypeId(OpcUaId_Argument_Encoding_DefaultXml);
      m_out.StartElement(m_p + "Body");
      m_out.StartElement(m_p + "Argument");
      Text("Name", a->Name().ToStdString());
      if (a->DataType().is_set() && !NodeIdElement("DataType", *a->DataType()))
      {
        return false;
      }
      Text("ValueRank", std::to_string(a->ValueRank()));
      if (a->ArrayDimensions().is_set())
      {
        m_out.StartElement(m_p + "ArrayDimensions");
        const auto& dims = *a->ArrayDimensions();
        for (uint32_t i = 0; i < dims.Count(); ++i)
        {
          // An unset dimension entry is written as 0.
          Text("UInt32", std::to_string(dims[i].is_set() ? dims[i]->Value() : 0));
        }
        m_out.EndElement();
      }
      // Description is always written, even when both of its members are null, which gives an
      // empty element.
      m_out.StartElement(m_p + "Description");
      EncodeLocalizedText(a->Description(), m_out, m_p);
      m_out.EndElement();
      m_out.EndElement();
      m_out.EndElement();
    }
    else if (auto* e = dynamic_cast<const EnumValueType_t*>(&v))
    {
      TypeId(OpcUaId_EnumValueType_Encoding_DefaultXml);
      m_out.StartElement(m_p + "Body");
      m_out.StartElement(m_p + "EnumValueType");
      Text("Value", std::to_string(e->Value()));
      m_out.StartElement(m_p + "DisplayName");
      EncodeLocalizedText(e->DisplayName(), m_out, m_p);
      m_out.EndElement();
      m_out.StartElement(m_p + "Description");
      EncodeLocalizedText(e->Description(), m_out, m_p);
      m_out.EndElement();
      m_out.EndElement();
      m_out.EndElement();
    }
    else if (auto* u = dynamic_cast<const UnknownStructure_t*>(&v))
    {
      if (!NodeIdElement("TypeId", u->EncodingTypeId()))
      {
        return false;
      }
      // An XML body is written raw, remapped first when the table is not the identity. A binary
      // body is written as base64 in a ByteString. Any other encoding writes the TypeId with no
      // Body.
      if (u->BodyEncoding() == UnknownStructure_t::Encoding::Xml)
      {
        m_out.StartElement(m_p + "Body");
        if (m_remap.IsIdentity())
        {
          m_out.Raw(u->XmlBody());
        }
        else
        {
          auto body = ParseBody(u->XmlBody());
          if (!body)
          {
            m_error = "a structure body cannot be read back";
            return false;
          }
          RemapBody(*body, m_remap);
          m_out.Raw(body->ToXml());
        }
        m_out.EndElement();
      }
      else if (u->BodyEncoding() == UnknownStructure_t::Encoding::Binary)
      {
        m_out.StartElement(m_p + "Body");
        Text("ByteString", Base64Encode(u->BinaryBody()));
        m_out.EndElement();
      }
    }
    else
    {
      m_error =
        std::string("a structure of type ") + static_cast<const Structure_t&>(v).StructureName() + " cannot be written";
      return false;
    }
    m_out.EndElement();
    return true;
  }

  XmlWriter& m_out;
  const std::string& m_p;
  const NamespaceRemap& m_remap;
  std::string& m_error;
};

// Adds the namespace indexes a value refers to, namespace 0 included. It recurses into arrays,
// Variant and DataValue, while other types such as EnumValueType or LocalizedText add nothing.
void Collect(const BaseDataType_t& v, std::set<uint16_t>& indexes)
{
  if (v.IsArray())
  {
    const auto& array = static_cast<const ArrayUA_Base_t&>(v);
    for (uint32_t i = 0; i < array.Count(); ++i)
    {
      if (auto el = array.ElementAt(i); el.is_set())
      {
        Collect(*el, indexes);
      }
    }
    return;
  }
  if (auto* id = dynamic_cast<const NodeId_t*>(&v))
  {
    indexes.insert(id->NamespaceIndex());
  }
  else if (auto* x = dynamic_cast<const ExpandedNodeId_t*>(&v))
  {
    // An expanded id that names its namespace by URI adds no index.
    if (x->NamespaceUri().empty())
    {
      indexes.insert(x->NodeId().NamespaceIndex());
    }
  }
  else if (auto* q = dynamic_cast<const QualifiedName_t*>(&v))
  {
    indexes.insert(q->NamespaceIndex());
  }
  else if (auto* a = dynamic_cast<const Argument_t*>(&v))
  {
    if (a->DataType().is_set())
    {
      indexes.insert(a->DataType()->NamespaceIndex());
    }
  }
  else if (auto* u = dynamic_cast<const UnknownStructure_t*>(&v))
  {
    indexes.insert(u->EncodingTypeId().NamespaceIndex());
    if (u->BodyEncoding() == UnknownStructure_t::Encoding::Xml)
    {
      // A body that cannot be parsed adds only its encoding type's index, without any error.
      if (auto body = ParseBody(u->XmlBody()))
      {
        CollectBodyNamespaces(*body, indexes);
      }
    }
  }
  else if (auto* var = dynamic_cast<const Variant_t*>(&v))
  {
    if (var->Value().is_set())
    {
      Collect(*var->Value(), indexes);
    }
  }
  else if (auto* dv = dynamic_cast<const DataValue_t*>(&v))
  {
    if (dv->Value().is_set())
    {
      Collect(*dv->Value(), indexes);
    }
  }
}

} // namespace

// Position in the table is the incoming index and the entry is the outgoing one, where a negative
// entry marks an index with no counterpart. For example, with the table {0, -1, 3}, 1 fails, 2
// maps to 3, and 5 fails because it is past the end.
bool NamespaceRemap::Map(uint16_t in, uint16_t& out) const
{
  if (in == 0)
  {
    out = 0;
    return true;
  }
  if (in >= m_table.size() || m_table[in] < 0)
  {
    return false;
  }
  out = static_cast<uint16_t>(m_table[in]);
  return true;
}

bool NamespaceRemap::IsIdentity() const
{
  // True when every entry equals its position, so an empty table counts as the identity.
  for (size_t i = 0; i < m_table.size(); ++i)
  {
    if (m_table[i] != static_cast<int32_t>(i))
    {
      return false;
    }
  }
  return true;
}

IntrusivePtr_t<BaseDataType_t> XmlValueCodec::Decode(const orvaxml::XmlNode& element, const NamespaceRemap& remap,
                                                     std::string& error)
{
  // The error string is cleared first, so any message it holds afterwards comes from this decode.
  error.clear();
  Decoder decoder(remap, error);
  auto value = decoder.Value(element);
  // Makes sure every unset result comes with a message, even when no inner step set one.
  if (!value.is_set() && error.empty())
  {
    error = "unreadable value <" + element.localName + ">";
  }
  return value;
}

bool XmlValueCodec::Encode(const BaseDataType_t& value, orvaxml::XmlWriter& out, const std::string& prefix,
                           const NamespaceRemap& remap, std::string& error)
{
  // Returns false with a message on failure, and whatever was already written to the writer before
  // the failure stays there.
  error.clear();
  Encoder encoder(out, prefix, remap, error);
  return encoder.Value(value);
}

void XmlValueCodec::CollectNamespaces(const BaseDataType_t& value, std::set<uint16_t>& indexes)
{
  // Adds to the caller's set without clearing it, so one set can gather the indexes of many
  // values.
  Collect(value, indexes);
}

} // namespace uasdk

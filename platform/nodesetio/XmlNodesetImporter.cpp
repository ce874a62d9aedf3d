// Reading a UANodeSet file into an address space.
#include "XmlNodesetIO_t.h"

#include "NodesetXmlNames.h"
#include "XmlNode.h"
#include "XmlRecordReader.h"
#include "XmlValueCodec.h"
#include "SafeXml.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataTypeDefinitionStored_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/StatusCode.h"
#include "uasdk/StructureDefinition_t.h"

#include <cstdio>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace uasdk {

namespace {

using orvaxml::XmlNode;

// A problem in the file, with the place it was found.
class ImportError : public std::runtime_error
{
public:
  ImportError(Status_t status, const std::string& message, unsigned long line, unsigned long column = 0)
    : std::runtime_error(message), status(status), line(line), column(column)
  {
  }
  Status_t status;
  unsigned long line;
  unsigned long column;
};

class Importer
{
public:
  Importer(IAddressSpace_t& space) : m_space(space) {}

  void Root(const XmlNode& root)
  {
    if (root.localName != "UANodeSet")
    {
      throw ImportError(OpcUa_BadDecodingError, "the root element is <" + root.localName + ">, not <UANodeSet>",
                        root.line, root.column);
    }
  }

  void Record(std::unique_ptr<XmlNode> record)
  {
    const XmlNode& r = *record;
    if (r.localName == "NamespaceUris")
    {
      NamespaceUris(r);
    }
    else if (r.localName == "Models")
    {
      Models(r);
    }
    else if (r.localName == "Aliases")
    {
      Aliases(r);
    }
    else if (nodesetxml::NodeClassOfElement(r.localName) != OPCUA_NODECLASS_UNSPECIFIED)
    {
      Node(r);
    }
    // ServerUris, Extensions and anything newer are not part of the address space.
  }

  // Completes the import: references visible from both ends, namespaces and models recorded.
  void Finish()
  {
    LinkBothEnds();
    for (const std::string& uri : m_newUris)
    {
      uint16_t index = 0;
      const Status_t s = m_space.AddNamespaceUri(uri, index);
      if (s.IsBad())
      {
        throw ImportError(s, "the namespace table cannot take " + uri, 0);
      }
    }
    for (const ModelInfo_t& model : m_models)
    {
      m_space.SetModelInfo(model);
    }
  }

  // Takes out every node this import created, with the references others hold to them.
  void Undo()
  {
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
    {
      m_space.RemoveNode(*(*it)->NodeId(), true);
    }
    m_created.clear();
  }

  size_t CreatedCount() const { return m_created.size(); }

private:
  void NamespaceUris(const XmlNode& r)
  {
    std::vector<int32_t> table{0};
    const int32_t existing = static_cast<int32_t>(m_space.NamespaceUris().size());
    for (const auto& c : r.children)
    {
      if (c->localName != "Uri")
      {
        continue;
      }
      const std::string uri = nodesetxml::Trim(c->text);
      int32_t index = m_space.FindNamespaceIndex(uri);
      if (index < 0)
      {
        // Added once the import succeeds; its index is known now.
        size_t k = 0;
        while (k < m_newUris.size() && m_newUris[k] != uri)
        {
          ++k;
        }
        if (k == m_newUris.size())
        {
          m_newUris.push_back(uri);
        }
        index = existing + static_cast<int32_t>(k);
        if (index > 0xFFFF)
        {
          throw ImportError(OpcUa_BadOutOfRange, "too many namespaces", c->line, c->column);
        }
      }
      table.push_back(index);
    }
    m_remap = NamespaceRemap(table);
  }

  void Models(const XmlNode& r)
  {
    for (const auto& m : r.children)
    {
      if (m->localName != "Model")
      {
        continue;
      }
      ModelInfo_t model;
      model.modelUri = m->AttributeOr("ModelUri", "");
      model.version = m->AttributeOr("Version", "");
      model.publicationDate = m->AttributeOr("PublicationDate", "");
      for (const auto& req : m->children)
      {
        if (req->localName == "RequiredModel")
        {
          model.requiredModels.push_back(
            {req->AttributeOr("ModelUri", ""), req->AttributeOr("Version", ""), req->AttributeOr("PublicationDate", "")});
        }
      }
      if (!model.modelUri.empty())
      {
        m_models.push_back(model);
      }
    }
  }

  void Aliases(const XmlNode& r)
  {
    for (const auto& a : r.children)
    {
      if (a->localName == "Alias")
      {
        m_aliases[a->AttributeOr("Alias", "")] = nodesetxml::Trim(a->text);
      }
    }
  }

  // A node id as the file writes it (an alias or a node id text), in address-space indexes.
  NodeId_t Id(const std::string& text, const XmlNode& at) const
  {
    std::string t = nodesetxml::Trim(text);
    auto alias = m_aliases.find(t);
    if (alias != m_aliases.end())
    {
      t = alias->second;
    }
    NodeId_t id;
    if (!NodeId_t::Parse(t, id))
    {
      throw ImportError(OpcUa_BadNodeIdInvalid, "malformed node id '" + t + "'", at.line, at.column);
    }
    uint16_t ns = 0;
    if (!m_remap.Map(id.NamespaceIndex(), ns))
    {
      throw ImportError(OpcUa_BadNodeIdInvalid,
                        "node id '" + t + "' uses namespace index " + std::to_string(id.NamespaceIndex()) +
                          ", which the file's NamespaceUris do not declare",
                        at.line, at.column);
    }
    id.NamespaceIndex(ns);
    return id;
  }

  IntrusivePtr_t<const NodeId_t> OptionalId(const XmlNode& e, const char* attribute) const
  {
    const std::string* text = e.Attribute(attribute);
    if (!text || nodesetxml::Trim(*text).empty())
    {
      return IntrusivePtr_t<const NodeId_t>();
    }
    return IntrusivePtr_t<const NodeId_t>(new NodeId_t(Id(*text, e)));
  }

  template <typename T>
  T Number(const XmlNode& e, const char* attribute, T fallback) const
  {
    const std::string* text = e.Attribute(attribute);
    if (!text)
    {
      return fallback;
    }
    T value{};
    if (!nodesetxml::ParseNumber(*text, value))
    {
      throw ImportError(OpcUa_BadDecodingError,
                        std::string(attribute) + "='" + *text + "' is not a valid number", e.line, e.column);
    }
    return value;
  }

  bool Flag(const XmlNode& e, const char* attribute, bool fallback) const
  {
    const std::string* text = e.Attribute(attribute);
    if (!text)
    {
      return fallback;
    }
    const std::string t = nodesetxml::Trim(*text);
    if (t == "true" || t == "1")
    {
      return true;
    }
    if (t == "false" || t == "0")
    {
      return false;
    }
    throw ImportError(OpcUa_BadDecodingError, std::string(attribute) + "='" + *text + "' is not a boolean", e.line,
                      e.column);
  }

  IntrusivePtr_t<ArrayUA_t<UInt32_t>> Dimensions(const XmlNode& e) const
  {
    const std::string* text = e.Attribute("ArrayDimensions");
    if (!text || nodesetxml::Trim(*text).empty())
    {
      return IntrusivePtr_t<ArrayUA_t<UInt32_t>>();
    }
    IntrusivePtr_t<ArrayUA_t<UInt32_t>> dims(new ArrayUA_t<UInt32_t>());
    size_t start = 0;
    while (start <= text->size())
    {
      size_t comma = text->find(',', start);
      if (comma == std::string::npos)
      {
        comma = text->size();
      }
      uint32_t n = 0;
      if (!nodesetxml::ParseNumber(text->substr(start, comma - start), n))
      {
        throw ImportError(OpcUa_BadDecodingError, "ArrayDimensions='" + *text + "' is not a list of numbers", e.line,
                          e.column);
      }
      dims->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(n)));
      start = comma + 1;
    }
    return dims;
  }

  // Every text element of that name (DisplayName, Description, InverseName) as one source.
  IntrusivePtr_t<const ILocalizableText_t> Texts(const XmlNode& e, const char* name) const
  {
    IntrusivePtr_t<LocalizableTextStored_t> texts;
    for (const auto& c : e.children)
    {
      if (c->localName != name)
      {
        continue;
      }
      if (!texts.is_set())
      {
        texts = IntrusivePtr_t<LocalizableTextStored_t>(new LocalizableTextStored_t());
      }
      texts->AddText(LocalizedText_t(c->AttributeOr("Locale", ""), c->text));
    }
    return texts;
  }

  IntrusivePtr_t<const QualifiedName_t> BrowseName(const XmlNode& e) const
  {
    const std::string* text = e.Attribute("BrowseName");
    if (!text)
    {
      throw ImportError(OpcUa_BadBrowseNameInvalid, "<" + e.localName + "> without BrowseName", e.line, e.column);
    }
    uint16_t ns = 0;
    std::string name;
    Qualified(*text, e, ns, name);
    return IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(ns, name));
  }

  // A qualified name written "<file index>:<name>", in address-space indexes.
  void Qualified(const std::string& text, const XmlNode& e, uint16_t& ns, std::string& name) const
  {
    uint16_t fileIndex = 0;
    if (!nodesetxml::SplitQualifiedName(text, fileIndex, name) || !m_remap.Map(fileIndex, ns))
    {
      throw ImportError(OpcUa_BadBrowseNameInvalid,
                        "name '" + text + "' uses a namespace index the file does not declare", e.line, e.column);
    }
  }

  IntrusivePtr_t<INode_t> Create(NodeClass_t nodeClass, const NodeId_t& id, Status_t& s)
  {
    switch (nodeClass)
    {
    case OPCUA_NODECLASS_OBJECT: return m_space.CreateObject(id, s);
    case OPCUA_NODECLASS_VARIABLE: return m_space.CreateVariable(id, s);
    case OPCUA_NODECLASS_METHOD: return m_space.CreateMethod(id, s);
    case OPCUA_NODECLASS_OBJECTTYPE: return m_space.CreateObjectType(id, s);
    case OPCUA_NODECLASS_VARIABLETYPE: return m_space.CreateVariableType(id, s);
    case OPCUA_NODECLASS_REFERENCETYPE: return m_space.CreateReferenceType(id, s);
    case OPCUA_NODECLASS_DATATYPE: return m_space.CreateDataType(id, s);
    case OPCUA_NODECLASS_VIEW: return m_space.CreateView(id, s);
    default: break;
    }
    s = OpcUa_BadNodeClassInvalid;
    return IntrusivePtr_t<INode_t>();
  }

  void Node(const XmlNode& e)
  {
    const std::string* idText = e.Attribute("NodeId");
    if (!idText)
    {
      throw ImportError(OpcUa_BadNodeIdInvalid, "<" + e.localName + "> without NodeId", e.line, e.column);
    }
    const NodeId_t id = Id(*idText, e);
    Status_t s;
    IntrusivePtr_t<INode_t> node = Create(nodesetxml::NodeClassOfElement(e.localName), id, s);
    if (!node.is_set())
    {
      throw ImportError(s == OpcUa_BadNodeIdExists ? s : Status_t(OpcUa_BadNodeIdInvalid),
                        s == OpcUa_BadNodeIdExists ? "duplicate node id '" + *idText + "'"
                                                   : "node id '" + *idText + "' cannot be used",
                        e.line, e.column);
    }
    m_created.push_back(node);

    CommonAttributes(e, *node);
    References(e, *node);
    ClassAttributes(e, node);
  }

  void CommonAttributes(const XmlNode& e, INode_t& node)
  {
    node.BrowseName(BrowseName(e));
    if (auto t = Texts(e, "DisplayName"); t.is_set())
    {
      node.DisplayName(t);
    }
    if (auto t = Texts(e, "Description"); t.is_set())
    {
      node.Description(t);
    }
    node.WriteMask(WriteMask_t(Number<uint32_t>(e, "WriteMask", 0)));
    node.UserWriteMask(WriteMask_t(Number<uint32_t>(e, "UserWriteMask", 0)));
    if (const std::string* v = e.Attribute("SymbolicName"))
    {
      node.SymbolicName(String_t(*v));
    }
    if (e.Attribute("AccessRestrictions"))
    {
      node.AccessRestrictions(Number<uint16_t>(e, "AccessRestrictions", 0));
    }
    node.HasNoPermissions(Flag(e, "HasNoPermissions", false));
    node.DesignToolOnly(Flag(e, "DesignToolOnly", false));
    if (const std::string* v = e.Attribute("ReleaseStatus"))
    {
      ReleaseStatus_t status;
      if (!nodesetxml::ParseReleaseStatus(nodesetxml::Trim(*v), status))
      {
        throw ImportError(OpcUa_BadDecodingError, "ReleaseStatus='" + *v + "' is not known", e.line, e.column);
      }
      node.ReleaseStatus(status);
    }
    std::vector<std::string> categories;
    for (const auto& c : e.children)
    {
      if (c->localName == "Category")
      {
        categories.push_back(c->text);
      }
      else if (c->localName == "Documentation")
      {
        node.Documentation(String_t(c->text));
      }
      else if (c->localName == "RolePermissions")
      {
        IntrusivePtr_t<ArrayUA_t<RolePermissionType_t>> permissions(new ArrayUA_t<RolePermissionType_t>());
        for (const auto& p : c->children)
        {
          IntrusivePtr_t<RolePermissionType_t> entry(new RolePermissionType_t());
          entry->RoleId(Id(p->text, *p));
          entry->Permissions(Number<uint32_t>(*p, "Permissions", 0));
          permissions->Append(entry);
        }
        node.RolePermissions(permissions);
      }
    }
    if (!categories.empty())
    {
      node.Categories(categories);
    }
  }

  void References(const XmlNode& e, INode_t& node)
  {
    const XmlNode* refs = e.Child("References");
    if (!refs)
    {
      return;
    }
    for (const auto& r : refs->children)
    {
      if (r->localName != "Reference")
      {
        continue;
      }
      const std::string* type = r->Attribute("ReferenceType");
      if (!type)
      {
        throw ImportError(OpcUa_BadReferenceTypeIdInvalid, "<Reference> without ReferenceType", r->line, r->column);
      }
      const NodeId_t typeId = Id(*type, *r);
      const NodeId_t target = Id(r->text, *r);
      const bool forward = Flag(*r, "IsForward", true);
      Status_t s;
      node.ReferencesCreateReference(typeId, target, !forward, s);
      if (s.IsBad() && s != OpcUa_BadDuplicateReferenceNotAllowed)
      {
        throw ImportError(s, "reference to '" + nodesetxml::Trim(r->text) + "' cannot be added", r->line, r->column);
      }
    }
  }

  IntrusivePtr_t<const DataValue_t> Value(const XmlNode& e)
  {
    const XmlNode* v = e.Child("Value");
    if (!v || v->children.empty())
    {
      return IntrusivePtr_t<const DataValue_t>();
    }
    std::string error;
    auto value = XmlValueCodec::Decode(*v->children.front(), m_remap, error);
    if (!value.is_set())
    {
      throw ImportError(OpcUa_BadDecodingError, error, v->children.front()->line, v->children.front()->column);
    }
    return IntrusivePtr_t<const DataValue_t>(new DataValue_t(value));
  }

  void ClassAttributes(const XmlNode& e, const IntrusivePtr_t<INode_t>& node)
  {
    using U = AddressSpaceUtilities_t;
    if (auto o = U::NodeDownCast<IObjectNode_t>(node); o.is_set())
    {
      o->EventNotifier(Number<uint8_t>(e, "EventNotifier", 0));
      o->ParentNodeId(OptionalId(e, "ParentNodeId"));
    }
    else if (auto v = U::NodeDownCast<IVariableNode_t>(node); v.is_set())
    {
      v->DataType(DataTypeOf(e));
      v->ValueRank(Number<int32_t>(e, "ValueRank", -1));
      v->ArrayDimensions(Dimensions(e));
      v->AccessLevel(AccessLevel_t(Number<uint32_t>(e, "AccessLevel", 1)));
      v->UserAccessLevel(AccessLevel_t(Number<uint32_t>(e, "UserAccessLevel", 1)));
      v->MinimumSamplingInterval(Number<double>(e, "MinimumSamplingInterval", 0.0));
      v->Historizing(Flag(e, "Historizing", false));
      v->ParentNodeId(OptionalId(e, "ParentNodeId"));
      // The namespace table is the address space's own; a value in the file does not replace it.
      if (!(v->NodeId()->NamespaceIndex() == 0 && v->NodeId()->NumericIdentifier() == 2255))
      {
        if (auto value = Value(e); value.is_set())
        {
          v->Value(value);
        }
      }
    }
    else if (auto m = U::NodeDownCast<IMethodNode_t>(node); m.is_set())
    {
      m->Executable(Flag(e, "Executable", true));
      m->UserExecutable(Flag(e, "UserExecutable", true));
      m->MethodDeclarationId(OptionalId(e, "MethodDeclarationId"));
      m->ParentNodeId(OptionalId(e, "ParentNodeId"));
    }
    else if (auto ot = U::NodeDownCast<IObjectTypeNode_t>(node); ot.is_set())
    {
      ot->IsAbstract(Flag(e, "IsAbstract", false));
    }
    else if (auto vt = U::NodeDownCast<IVariableTypeNode_t>(node); vt.is_set())
    {
      vt->DataType(DataTypeOf(e));
      vt->ValueRank(Number<int32_t>(e, "ValueRank", -1));
      vt->ArrayDimensions(Dimensions(e));
      vt->IsAbstract(Flag(e, "IsAbstract", false));
      if (auto value = Value(e); value.is_set())
      {
        vt->Value(value);
      }
    }
    else if (auto rt = U::NodeDownCast<IReferenceTypeNode_t>(node); rt.is_set())
    {
      rt->IsAbstract(Flag(e, "IsAbstract", false));
      rt->Symmetric(Flag(e, "Symmetric", false));
      if (auto t = Texts(e, "InverseName"); t.is_set())
      {
        rt->InverseName(t);
      }
    }
    else if (auto dt = U::NodeDownCast<IDataTypeNode_t>(node); dt.is_set())
    {
      dt->IsAbstract(Flag(e, "IsAbstract", false));
      if (const std::string* p = e.Attribute("Purpose"))
      {
        DataTypePurpose_t purpose;
        if (!nodesetxml::ParsePurpose(nodesetxml::Trim(*p), purpose))
        {
          throw ImportError(OpcUa_BadDecodingError, "Purpose='" + *p + "' is not known", e.line, e.column);
        }
        dt->Purpose(purpose);
      }
      if (const XmlNode* d = e.Child("Definition"))
      {
        dt->DataTypeDefinition(IntrusivePtr_t<const ILocalizableDataTypeDefinition_t>(
          new DataTypeDefinitionStored_t(Definition(*d, *dt))));
      }
    }
    else if (auto view = U::NodeDownCast<IViewNode_t>(node); view.is_set())
    {
      view->ContainsNoLoops(Flag(e, "ContainsNoLoops", false));
      view->EventNotifier(Number<uint8_t>(e, "EventNotifier", 0));
    }
  }

  NodeId_t DataTypeOf(const XmlNode& e) const
  {
    const std::string* text = e.Attribute("DataType");
    return text ? Id(*text, e) : NodeIdNumeric_t(0, OpcUaId_BaseDataType);
  }

  // The supertype of a data type, as its references in the file name it.
  IntrusivePtr_t<const NodeId_t> Supertype(const INode_t& node) const
  {
    Status_t s;
    auto ref = AddressSpaceUtilities_t::GetReference(node, OpcUaId_HasSubtype, false, s);
    return ref.is_set() ? ref->TargetNodeId() : IntrusivePtr_t<const NodeId_t>();
  }

  IntrusivePtr_t<const DataTypeDefinition_t> Definition(const XmlNode& d, const INode_t& node)
  {
    bool isEnum = Flag(d, "IsOptionSet", false);
    for (const auto& f : d.children)
    {
      isEnum = isEnum || (f->localName == "Field" && f->Attribute("Value"));
    }
    auto super = Supertype(node);
    if (super.is_set() && super->NamespaceIndex() == 0 && super->NumericIdentifier() == OpcUaId_Enumeration)
    {
      isEnum = true;
    }
    IntrusivePtr_t<DataTypeDefinition_t> def;
    if (isEnum)
    {
      IntrusivePtr_t<EnumDefinition_t> en(new EnumDefinition_t());
      for (const auto& f : d.children)
      {
        if (f->localName != "Field")
        {
          continue;
        }
        IntrusivePtr_t<EnumField_t> field(new EnumField_t());
        field->Name().CopyFrom(f->AttributeOr("Name", ""));
        if (const std::string* sym = f->Attribute("SymbolicName"))
        {
          field->SymbolicName().CopyFrom(*sym);
        }
        field->Value(Number<int64_t>(*f, "Value", -1));
        FieldTexts(*f, *field);
        en->Fields().Append(field);
      }
      def = en;
    }
    else
    {
      IntrusivePtr_t<StructureDefinition_t> st(new StructureDefinition_t());
      bool optional = false;
      bool subtyped = false;
      for (const auto& f : d.children)
      {
        if (f->localName != "Field")
        {
          continue;
        }
        IntrusivePtr_t<StructureField_t> field(new StructureField_t());
        field->Name().CopyFrom(f->AttributeOr("Name", ""));
        if (const std::string* sym = f->Attribute("SymbolicName"))
        {
          field->SymbolicName().CopyFrom(*sym);
        }
        field->DataType(IntrusivePtr_t<const NodeId_t>(new NodeId_t(DataTypeOf(*f))));
        field->ValueRank(Number<int32_t>(*f, "ValueRank", -1));
        field->ArrayDimensions(Dimensions(*f));
        field->MaxStringLength(Number<uint32_t>(*f, "MaxStringLength", 0));
        field->IsOptional(Flag(*f, "IsOptional", false));
        field->AllowSubTypes(Flag(*f, "AllowSubTypes", false));
        optional = optional || field->IsOptional();
        subtyped = subtyped || field->AllowSubTypes();
        FieldTexts(*f, *field);
        st->Fields().Append(field);
      }
      const bool isUnion = Flag(d, "IsUnion", false);
      st->StructureType(isUnion ? (subtyped ? StructureDefinition_t::UNION_WITH_SUBTYPED_VALUES : StructureDefinition_t::UNION)
                        : subtyped ? StructureDefinition_t::STRUCTURE_WITH_SUBTYPED_VALUES
                        : optional ? StructureDefinition_t::STRUCTURE_WITH_OPTIONAL_FIELDS
                                   : StructureDefinition_t::STRUCTURE);
      st->BaseDataType(super);
      def = st;
    }
    uint16_t ns = 0;
    std::string name;
    Qualified(d.AttributeOr("Name", ""), d, ns, name);
    def->Name().CopyFrom(ns == 0 ? name : std::to_string(ns) + ":" + name);
    if (const std::string* sym = d.Attribute("SymbolicName"))
    {
      def->SymbolicName().CopyFrom(*sym);
    }
    def->IsOptionSet(Flag(d, "IsOptionSet", false));
    return def;
  }

  // The first text of each kind is the field's own; texts in further locales are kept beside it.
  template <typename Field>
  static void FieldTexts(const XmlNode& f, Field& field)
  {
    bool firstName = true;
    bool firstDescription = true;
    for (const auto& c : f.children)
    {
      const LocalizedText_t text(c->AttributeOr("Locale", ""), c->text);
      if (c->localName == "DisplayName")
      {
        (firstName ? field.DisplayName() : field.MoreDisplayNames().emplace_back()) = text;
        firstName = false;
      }
      else if (c->localName == "Description")
      {
        (firstDescription ? field.Description() : field.MoreDescriptions().emplace_back()) = text;
        firstDescription = false;
      }
    }
  }

  bool IsHierarchical(const NodeId_t& type)
  {
    auto it = m_hierarchical.find(type);
    if (it != m_hierarchical.end())
    {
      return it->second;
    }
    bool result = AddressSpaceUtilities_t::IsReferenceTypeSubtypeOf(
      type, NodeIdNumeric_t(0, OpcUaId_HierarchicalReferences), m_space);
    if (result)
    {
      Status_t s;
      auto node = AddressSpaceUtilities_t::NodeDownCast<IReferenceTypeNode_t>(m_space.FindNode(type, s));
      result = node.is_set() && !node->Symmetric();
    }
    m_hierarchical.emplace(type, result);
    return result;
  }

  // Hierarchical references are held by both of their nodes, whichever side the file wrote
  // them on and whichever file brought the other node.
  void LinkBothEnds()
  {
    std::unordered_set<NodeId_t, NodeIdHash_t> created;
    for (const auto& node : m_created)
    {
      created.insert(*node->NodeId());
    }
    struct Pending
    {
      IntrusivePtr_t<const NodeId_t> holder;
      IntrusivePtr_t<const NodeId_t> type;
      IntrusivePtr_t<const NodeId_t> other;
      bool isInverse;
    };
    std::vector<Pending> mirrors;
    auto collect = [&](const INode_t& node, bool onlyTowardsCreated) {
      Status_t s;
      auto it = node.ReferencesGetConstIterator(s);
      if (!it.is_set())
      {
        return;
      }
      for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
      {
        auto type = ref->TypeId();
        auto target = ref->TargetNodeId();
        if (!type.is_set() || !target.is_set())
        {
          continue;
        }
        if (onlyTowardsCreated && !created.count(*target))
        {
          continue;
        }
        if (IsHierarchical(*type))
        {
          mirrors.push_back({target, type, node.NodeId(), !ref->IsInverse()});
        }
      }
    };
    for (const auto& node : m_created)
    {
      collect(*node, false);
    }
    // Nodes of earlier imports that already pointed at the nodes this import brought.
    if (m_space.NodeCount() > m_created.size())
    {
      for (const auto& node : m_created)
      {
        IntrusiveList_t<INode_t> referencing;
        m_space.GetReferencingNodes(*node->NodeId(), referencing);
        for (const auto& other : referencing)
        {
          if (!created.count(*other->NodeId()))
          {
            collect(*other, true);
          }
        }
      }
    }
    for (const Pending& p : mirrors)
    {
      Status_t s;
      auto holder = m_space.FindNode(*p.holder, s);
      if (holder.is_set())
      {
        holder->ReferencesCreateReference(*p.type, *p.other, p.isInverse, s);
      }
    }
  }

  IAddressSpace_t& m_space;
  NamespaceRemap m_remap{std::vector<int32_t>{0}};
  std::vector<std::string> m_newUris;
  std::unordered_map<std::string, std::string> m_aliases;
  std::vector<ModelInfo_t> m_models;
  std::vector<IntrusivePtr_t<INode_t>> m_created;
  std::unordered_map<NodeId_t, bool, NodeIdHash_t> m_hierarchical;
};

} // namespace

IntrusivePtr_t<IXmlNodesetIO_t> IServerCore_t::CreateXmlNodesetIO(bool, Status_t& result)
{
  result = OpcUa_Good;
  return IntrusivePtr_t<IXmlNodesetIO_t>(new XmlNodesetIO_t());
}

Status_t XmlNodesetIO_t::Fail(Status_t status, const std::string& message)
{
  m_lastError = message;
  if (m_log)
  {
    m_log(message);
  }
  else
  {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  return status;
}

Status_t XmlNodesetIO_t::Import(const StdFile_t& file, IAddressSpace_t& space)
{
  m_lastError.clear();
  Importer importer(space);
  orvaxml::XmlRecordReader reader;
  reader.onRoot = [&](const XmlNode& root) { importer.Root(root); };
  reader.onRecord = [&](std::unique_ptr<XmlNode> record) { importer.Record(std::move(record)); };
  try
  {
    if (file.Path().empty())
    {
      throw ImportError(OpcUa_BadInvalidArgument, "no file given", 0);
    }
    reader.ReadFile(file.Path());
    importer.Finish();
  }
  catch (const ImportError& e)
  {
    importer.Undo();
    return Fail(e.status, file.Path() + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.what());
  }
  catch (const orvaxml::XmlError& e)
  {
    importer.Undo();
    return Fail(OpcUa_BadDecodingError,
                file.Path() + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.what());
  }
  catch (const std::exception& e)
  {
    importer.Undo();
    return Fail(OpcUa_BadUnexpectedError, file.Path() + ": " + e.what());
  }
  return OpcUa_Good;
}

} // namespace uasdk

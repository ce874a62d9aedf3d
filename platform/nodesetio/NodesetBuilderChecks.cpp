// What a finished import leaves doubtful: references to nodes nothing brought, unknown reference
// types, values their data type does not take, namespaces no model declares and cycles of
// hierarchical references. The file loads all the same; these are told as warnings.
#include "nodesetio/NodesetBuilder.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/BuiltInType.h"

#include <algorithm>
#include <set>

namespace uasdk {
namespace nodesetimport {

namespace {

// The numeric identifier of a namespace 0 id, or 0.
uint32_t BaseNumber(const NodeId_t& id)
{
  if (id.NamespaceIndex() != 0 || id.NodeIdIdentiferType() != NODEID_IDENTIFIER_NUMERIC)
  {
    return 0;
  }
  return id.NumericIdentifier();
}

bool IsBaseType(uint32_t n) { return n >= 1 && n <= OpcUaId_Enumeration; }

bool IsHasSubtype(const NodeId_t& type) { return BaseNumber(type) == OpcUaId_HasSubtype; }

// Whether a data type deriving from that base type takes a value of that built-in type.
bool Takes(int base, BuiltInType value)
{
  const int t = static_cast<int>(value);
  if (base == OpcUaId_BaseDataType || value == BuiltInType::Variant || value == BuiltInType::Null)
  {
    return true;
  }
  switch (base)
  {
  case OpcUaId_Number:
    return t >= static_cast<int>(BuiltInType::SByte) && t <= static_cast<int>(BuiltInType::Double);
  case OpcUaId_Integer:
    return value == BuiltInType::SByte || value == BuiltInType::Int16 || value == BuiltInType::Int32 ||
           value == BuiltInType::Int64;
  case OpcUaId_UInteger:
    return value == BuiltInType::Byte || value == BuiltInType::UInt16 || value == BuiltInType::UInt32 ||
           value == BuiltInType::UInt64;
  case OpcUaId_Enumeration:
    return value == BuiltInType::Int32;
  default:
    return base == t;
  }
}

} // namespace

void NodesetBuilder::UsedReferenceType(const ReferenceType& type, const NodeRecord::Reference& r)
{
  for (const UsedType& known : m_usedTypes)
  {
    if (known.id == type.id)
    {
      return;
    }
  }
  m_usedTypes.push_back({type.text, type.id, r.line, r.column});
}

int NodesetBuilder::BaseTypeOf(const NodeId_t& dataType)
{
  if (const uint32_t n = BaseNumber(dataType); IsBaseType(n))
  {
    return static_cast<int>(n);
  }
  if (auto known = m_baseTypes.find(dataType); known != m_baseTypes.end())
  {
    return known->second;
  }
  // Up the supertypes, as far as a chain of types can sensibly reach.
  IntrusivePtr_t<const NodeId_t> current(new NodeId_t(dataType));
  for (int depth = 0; depth < 64; ++depth)
  {
    IntrusivePtr_t<const NodeId_t> super;
    if (m_ownSpace)
    {
      if (const NodeInternals_t* node = m_ownSpace->Internals(*current))
      {
        for (const NodeInternals_t::Entry& entry : node->Entries())
        {
          if (entry.isInverse && entry.typeId.is_set() && IsHasSubtype(*entry.typeId))
          {
            super = entry.targetId;
            break;
          }
        }
      }
    }
    else
    {
      Status_t s;
      auto node = m_space.FindNode(*current, s);
      auto it = node.is_set() ? node->ReferencesGetConstIterator(s) : IntrusivePtr_t<IReferenceConstIterator_t>();
      for (auto ref = it.is_set() ? it->Next() : IntrusivePtr_t<const IReference_t>(); ref.is_set(); ref = it->Next())
      {
        if (ref->IsInverse() && ref->TypeId().is_set() && IsHasSubtype(*ref->TypeId()))
        {
          super = ref->TargetNodeId();
          break;
        }
      }
    }
    if (!super.is_set())
    {
      return -1;
    }
    if (const uint32_t n = BaseNumber(*super); IsBaseType(n))
    {
      m_baseTypes.emplace(dataType, static_cast<int>(n));
      return static_cast<int>(n);
    }
    current = super;
  }
  return -1;
}

void NodesetBuilder::CheckValue(const IntrusivePtr_t<INode_t>& node, const NodeId_t& dataType,
                                const IntrusivePtr_t<const DataValue_t>& value, const NodeRecord& e)
{
  const BaseDataType_t* v = value->Value().get();
  if (!v)
  {
    return;
  }
  const orvaxml::XmlNode& element = *e.value->children.front();
  if (!CheckValueNow(*node, dataType, *v, element.line, element.column))
  {
    // The data type or its supertypes come later in the file.
    m_laterValues.push_back({node, dataType, value, element.line, element.column});
  }
}

bool NodesetBuilder::CheckValueNow(const INode_t& node, const NodeId_t& dataType, const BaseDataType_t& value,
                                   unsigned long line, unsigned long column)
{
  const int base = BaseTypeOf(dataType);
  if (base < 0)
  {
    return false;
  }
  if (!Takes(base, value.TypeId()))
  {
    Warn(line, column,
         "the value of " + Describe(*node.NodeId()) + " is " + (value.IsArray() ? "an array of " : "a ") +
           BuiltInTypeName(value.TypeId()) + ", which its data type " + Describe(dataType) + " does not take");
  }
  return true;
}

std::string NodesetBuilder::Describe(const NodeId_t& id) const
{
  std::string text = id.ToString();
  Status_t s;
  auto node = m_space.FindNode(id, s);
  if (node.is_set() && node->BrowseName().is_set())
  {
    text += " (" + node->BrowseName()->Name().ToStdString() + ")";
  }
  return text;
}

void NodesetBuilder::Check()
{
  for (const Unlinked& u : m_unlinked)
  {
    Status_t s;
    const bool there =
      m_ownSpace ? m_ownSpace->Internals(*u.target) != nullptr : m_space.FindNode(*u.target, s).is_set();
    if (!there)
    {
      Warn(u.line, u.column,
           "reference to " + u.target->ToString() + ", a node neither in the file nor in the address space");
    }
  }
  for (const UsedType& t : m_usedTypes)
  {
    Status_t s;
    auto node = m_space.FindNode(t.id, s);
    if (!node.is_set() || node->NodeClass() != OPCUA_NODECLASS_REFERENCETYPE)
    {
      Warn(t.line, t.column, "unknown reference type '" + nodesetxml::Trim(t.text) + "'");
    }
  }
  for (const LaterValue& v : m_laterValues)
  {
    CheckValueNow(*v.node, v.dataType, *v.value->Value(), v.line, v.column);
  }
  // The URIs the file's models name, as models or as their requirements, and those the required
  // models the address space holds require in turn (a node may use a namespace its model reaches
  // through another): looked up once per URI.
  std::vector<std::string> required;
  for (const ModelInfo_t& m : m_header.Models())
  {
    for (const RequiredModelInfo_t& r : m.requiredModels)
    {
      required.push_back(r.modelUri);
    }
  }
  std::set<std::string> declared = AddressSpaceUtilities_t::RequiredModelsReached(m_space, std::move(required));
  for (const ModelInfo_t& m : m_header.Models())
  {
    declared.insert(m.modelUri);
  }
  for (const NodesetHeader::FileUri& u : m_header.FileUris())
  {
    if (!declared.count(u.uri))
    {
      Warn(u.line, u.column, "namespace " + u.uri + " is declared by no <Model> of the file");
    }
  }
  CheckCycles();
}

// A walk along the forward hierarchical references from the nodes of this import, each node
// once; from a node of an earlier import only references back into this import are followed.
void NodesetBuilder::CheckCycles()
{
  if (!m_ownSpace || m_createdInternals.empty())
  {
    return;
  }
  enum : uint8_t
  {
    UNSEEN,
    ON_PATH,
    DONE
  };
  struct State
  {
    uint8_t mark;
    bool created;
  };
  std::unordered_map<const NodeInternals_t*, State> states;
  states.reserve(m_createdInternals.size());
  for (const NodeInternals_t* node : m_createdInternals)
  {
    states.emplace(node, State{UNSEEN, true});
  }
  struct Frame
  {
    NodeInternals_t* node;
    size_t next;
    bool created;
    bool bySubtype; // how the walk came to the node
  };
  std::vector<Frame> path;
  for (NodeInternals_t* start : m_createdInternals)
  {
    State& first = states.find(start)->second;
    if (first.mark != UNSEEN)
    {
      continue;
    }
    first.mark = ON_PATH;
    path.push_back({start, 0, true, false});
    while (!path.empty())
    {
      Frame& frame = path.back();
      const std::vector<NodeInternals_t::Entry>& entries = frame.node->Entries();
      NodeInternals_t* next = nullptr;
      bool nextCreated = false;
      bool bySubtype = false;
      while (!next && frame.next < entries.size())
      {
        const NodeInternals_t::Entry& entry = entries[frame.next++];
        if (entry.isInverse || !entry.typeId.is_set() || !entry.targetId.is_set() || !IsHierarchical(entry.typeId))
        {
          continue;
        }
        NodeInternals_t* target = m_ownSpace->Internals(*entry.targetId);
        if (!target)
        {
          continue;
        }
        auto it = states.find(target);
        if (!frame.created && (it == states.end() || !it->second.created))
        {
          continue;
        }
        if (it == states.end())
        {
          it = states.emplace(target, State{UNSEEN, false}).first;
        }
        const bool subtype = IsHasSubtype(*entry.typeId);
        if (it->second.mark == ON_PATH)
        {
          // The path from the target on, back to the target.
          size_t from = path.size() - 1;
          while (path[from].node != target)
          {
            --from;
          }
          bool allSubtypes = subtype;
          std::string names;
          for (size_t k = from; k < path.size(); ++k)
          {
            allSubtypes = allSubtypes && (k == from || path[k].bySubtype);
            names += Describe(*path[k].node->Node().NodeId()) + " -> ";
          }
          names += Describe(*target->Node().NodeId());
          Warn(0, 0, (allSubtypes ? "HasSubtype cycle: " : "cycle of hierarchical references: ") + names);
          continue;
        }
        if (it->second.mark == UNSEEN)
        {
          it->second.mark = ON_PATH;
          next = target;
          nextCreated = it->second.created;
          bySubtype = subtype;
        }
      }
      if (next)
      {
        path.push_back({next, 0, nextCreated, bySubtype});
      }
      else
      {
        states.find(path.back().node)->second.mark = DONE;
        path.pop_back();
      }
    }
  }
}

} // namespace nodesetimport
} // namespace uasdk

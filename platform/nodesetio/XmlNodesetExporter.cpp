// Writing nodes of an address space as a UANodeSet file.
#include "nodesetio/XmlNodesetIO_t.h"

#include "nodesetio/NodesetXmlNames.h"
#include "nodesetio/XmlValueCodec.h"
#include "xml/XmlWriter.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NamespaceArrayNode_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/StatusCode.h"
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/ValueCodec_t.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace uasdk {

namespace {

using orvaxml::XmlWriter;

// Thrown anywhere inside Exporter; ExportToText catches it with every other std::exception and
// turns it into BadEncodingError.
class ExportError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

std::string FormatDouble(double v)
{
  // std::to_chars writes the shortest text that reads back to the same double, which fits in 64
  // characters.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string DimensionsText(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dims)
{
  std::string text;
  // An unset array gives an empty text and an unset entry is written as 0, so dimensions [3,
  // unset] become "3,0".
  for (uint32_t i = 0; dims.is_set() && i < dims->Count(); ++i)
  {
    if (i)
    {
      text += ',';
    }
    text += std::to_string((*dims)[i].is_set() ? (*dims)[i]->Value() : 0);
  }
  return text;
}

std::vector<IntrusivePtr_t<const LocalizedText_t>> AllTexts(const IntrusivePtr_t<const ILocalizableText_t>& source)
{
  std::vector<IntrusivePtr_t<const LocalizedText_t>> texts;
  if (!source.is_set())
  {
    return texts;
  }
  // Stored texts give every locale; any other source gives just its one text, and its status is
  // not checked.
  if (auto stored = dynamic_cast<const LocalizableTextStored_t*>(source.get()))
  {
    return stored->Texts();
  }
  Status_t s;
  auto text = source->GetLocalizedText(s);
  if (text.is_set())
  {
    texts.push_back(text);
  }
  return texts;
}

// The default data type of variables, variable types and fields in a nodeset file.
bool IsBaseDataType(const NodeId_t& id)
{
  // VariableAttributes and the structure fields omit DataType when this holds.
  return id.NamespaceIndex() == 0 && id.NodeIdIdentiferType() == NODEID_IDENTIFIER_NUMERIC &&
         id.NumericIdentifier() == OpcUaId_BaseDataType;
}

// Builds one file per instance: Write plans models, used namespaces, requirements, the namespace
// table and aliases, then writes the header records and each node with its ids remapped to file
// indexes.
class Exporter
{
public:
  Exporter(const IAddressSpace_t& space, const std::vector<IntrusivePtr_t<const INode_t>>& nodes,
           const XmlNodesetIO_t::ExtensionOverrides* overrides, const XmlNodesetIO_t::FileNamespaces* namespaces)
    : m_space(space), m_nodes(nodes), m_overrides(overrides), m_uris(space.NamespaceUris())
  {
    // Without namespaces the caller-given lists stay empty, and only the namespaces of the written
    // nodes are described.
    if (namespaces)
    {
      m_modelIndexes = IndexesOf(namespaces->models);
      m_ownIndexes = IndexesOf(namespaces->own);
      const std::vector<uint16_t> leftOut = IndexesOf(namespaces->leftOut);
      m_leftOut.insert(leftOut.begin(), leftOut.end());
      m_required = namespaces->required;
    }
  }

  std::string Write()
  {
    // The order matters: PlanModels fills m_models and m_owned, which CollectUsedNamespaces and
    // PlanRequirements read; the requirements added there are listed by PlanNamespaceTable; and
    // the table must exist before any IdText or QualifiedText call during writing.
    PlanModels();
    CollectUsedNamespaces();
    PlanRequirements();
    PlanNamespaceTable();
    PlanAliases();
    // The default namespace is the nodeset one, which the import's handler demands of the root
    // element.
    m_out.StartElement("UANodeSet");
    m_out.Attribute("xmlns:xsi", nodesetxml::kSchemaInstanceNamespace);
    m_out.Attribute("xmlns:uax", nodesetxml::kTypesNamespace);
    m_out.Attribute("xmlns", nodesetxml::kNodeSetNamespace);
    m_out.Attribute("xmlns:xsd", nodesetxml::kSchemaNamespace);
    m_out.Attribute("LastModified", ValueCodec_t::FormatDateTime(Now()));
    WriteNamespaceUris();
    WriteModels();
    WriteAliases();
    // A set file-level override always wins, and when it is empty no file-level Extensions are
    // written at all.
    if (m_overrides && m_overrides->fileLevel)
    {
      if (!m_overrides->fileLevel->empty())
      {
        m_out.Raw(*m_overrides->fileLevel);
      }
    }
    else if (!m_fileExtensions.empty())
    {
      m_out.StartElement("Extensions");
      m_out.Raw(m_fileExtensions);
      m_out.EndElement();
    }
    for (const auto& node : m_nodes)
    {
      WriteNode(*node);
    }
    m_out.EndElement();
    return m_out.Str();
  }

private:
  static int64_t Now()
  {
    using namespace std::chrono;
    // 100 ns ticks since 1601-01-01, whole seconds.
    const int64_t unixSeconds = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // Unix seconds are shifted to the 1601 epoch and scaled to 100 ns ticks; Unix second 0 gives
    // 116444736000000000.
    return (unixSeconds + 11644473600LL) * 10000000LL;
  }

  // --- namespaces -----------------------------------------------------------------------

  // The address space's indexes of the URIs, each once, in the order given; the base namespace and
  // URIs the space does not hold are left out.
  std::vector<uint16_t> IndexesOf(const std::vector<std::string>& uris) const
  {
    std::vector<uint16_t> indexes;
    for (const std::string& uri : uris)
    {
      const int32_t index = m_space.FindNamespaceIndex(uri);
      // Indexes of 0 or below are skipped; the linear search keeps each index once in first-seen
      // order.
      if (index > 0 && std::find(indexes.begin(), indexes.end(), static_cast<uint16_t>(index)) == indexes.end())
      {
        indexes.push_back(static_cast<uint16_t>(index));
      }
    }
    return indexes;
  }

  // A namespace the file uses; the node at hand (if any) uses it too.
  void Use(uint16_t index)
  {
    // m_used is file-wide; the per-node set, when one is selected, records the same index under
    // the node's own namespace.
    m_used.insert(index);
    if (m_usedByNode)
    {
      m_usedByNode->insert(index);
    }
  }
  void Use(const IntrusivePtr_t<const NodeId_t>& id)
  {
    if (id.is_set())
    {
      Use(id->NamespaceIndex());
    }
  }

  // The value to write: the namespace table variable mirrors the space's table, and is written with
  // the value its file gave it.
  static IntrusivePtr_t<const DataValue_t> ValueOf(const IVariableNode_t& v)
  {
    if (auto table = dynamic_cast<const NamespaceArrayNode_t*>(&v))
    {
      return table->ValueAsRead();
    }
    return v.Value();
  }

  static IntrusivePtr_t<const DataTypeDefinition_t> DefinitionOf(const IDataTypeNode_t& dt)
  {
    Status_t s;
    ArrayUA_t<String_t> noLocales;
    // No locales are asked for, so the definition's texts come as stored.
    return dt.DataTypeDefinition(noLocales, s);
  }

  // The namespace index and name of the definition's own qualified name; false when it has none.
  static bool DefinitionName(const DataTypeDefinition_t& def, uint16_t& index, std::string& local)
  {
    // False for an empty name, and for a prefix above 65535 that SplitQualifiedName rejects.
    return !def.Name().IsEmpty() && nodesetxml::SplitQualifiedName(def.Name().ToStdString(), index, local);
  }

  // The namespaces the written nodes and the described models refer to.
  void CollectUsedNamespaces()
  {
    using U = AddressSpaceUtilities_t;
    for (const auto& node : m_nodes)
    {
      // Each node's uses are grouped under its own namespace; a node in namespace 3 pointing into
      // namespace 2 puts {3, 2, ...} in m_usedBy[3].
      m_usedByNode = &m_usedBy[node->NodeId()->NamespaceIndex()];
      Use(node->NodeId());
      if (auto name = node->BrowseName(); name.is_set())
      {
        Use(name->NamespaceIndex());
      }
      Status_t s;
      if (auto it = node->ReferencesGetConstIterator(s); it.is_set())
      {
        for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
        {
          // Only references that Written keeps count, so targets in left-out namespaces do not
          // pull those namespaces in.
          if (Written(*ref))
          {
            Use(ref->TypeId());
            Use(ref->TargetNodeId());
          }
        }
      }
      if (auto roles = node->RolePermissions(); roles.is_set())
      {
        for (uint32_t i = 0; i < roles->Count(); ++i)
        {
          Use((*roles)[i]->RoleId().NamespaceIndex());
        }
      }
      IntrusivePtr_t<const DataValue_t> value;
      if (auto v = U::NodeDownCast<IVariableNode_t>(node); v.is_set())
      {
        Use(v->DataType());
        Use(v->ParentNodeId());
        value = ValueOf(*v);
      }
      else if (auto vt = U::NodeDownCast<IVariableTypeNode_t>(node); vt.is_set())
      {
        Use(vt->DataType());
        value = vt->Value();
      }
      else if (auto o = U::NodeDownCast<IObjectNode_t>(node); o.is_set())
      {
        Use(o->ParentNodeId());
      }
      else if (auto m = U::NodeDownCast<IMethodNode_t>(node); m.is_set())
      {
        Use(m->ParentNodeId());
        Use(m->MethodDeclarationId());
      }
      else if (auto dt = U::NodeDownCast<IDataTypeNode_t>(node); dt.is_set())
      {
        if (auto def = DefinitionOf(*dt); def.is_set())
        {
          uint16_t nameIndex = 0;
          std::string name;
          if (DefinitionName(*def, nameIndex, name))
          {
            Use(nameIndex);
          }
          if (auto st = dynamic_cast<const StructureDefinition_t*>(def.get()))
          {
            for (uint32_t i = 0; i < st->Fields().Count(); ++i)
            {
              if (st->Fields()[i].is_set())
              {
                Use(st->Fields()[i]->DataType());
              }
            }
          }
        }
      }
      if (value.is_set() && value->Value().is_set())
      {
        std::set<uint16_t> ofValue;
        // Namespaces inside the value itself, as found by the codec, are counted too.
        XmlValueCodec::CollectNamespaces(*value->Value(), ofValue);
        for (uint16_t index : ofValue)
        {
          Use(index);
        }
      }
    }
    // A model's role permissions are used by the model as its nodes are.
    for (const PlannedModel& planned : m_models)
    {
      const int32_t own = m_space.FindNamespaceIndex(planned.model.modelUri);
      // A model whose URI the space does not hold still adds to m_used, but to no per-namespace
      // set.
      m_usedByNode = own >= 0 ? &m_usedBy[static_cast<uint16_t>(own)] : nullptr;
      for (const ModelRolePermission_t& role : planned.model.rolePermissions)
      {
        Use(role.roleId.NamespaceIndex());
      }
    }
    // Reset so later Use calls, if any, do not touch a per-namespace set.
    m_usedByNode = nullptr;
  }

  // The namespaces that the written nodes of the model use, not the file's own: those of the nodes
  // in its namespace, and for the first model those of nodes in a namespace that no model (of the
  // namespaces named) is named by.
  std::vector<std::string> UsedBy(const ModelInfo_t& model, const std::set<uint16_t>& named) const
  {
    std::set<uint16_t> indexes;
    // A namespace with no written nodes has no entry and adds nothing.
    const auto take = [&](uint16_t nodeNamespace) {
      const auto found = m_usedBy.find(nodeNamespace);
      if (found != m_usedBy.end())
      {
        indexes.insert(found->second.begin(), found->second.end());
      }
    };
    const int32_t own = m_space.FindNamespaceIndex(model.modelUri);
    if (own >= 0)
    {
      take(static_cast<uint16_t>(own));
    }
    // The first-model test compares addresses, so model must be the element held in m_models, as
    // PlanRequirements passes it.
    if (!m_models.empty() && &m_models.front().model == &model)
    {
      for (const auto& byNode : m_usedBy)
      {
        if (!named.count(byNode.first))
        {
          take(byNode.first);
        }
      }
    }
    std::vector<std::string> uris;
    for (uint16_t index : indexes)
    {
      // The base namespace, indexes beyond the table and namespaces of the file's own are never
      // required.
      if (index != 0 && index < m_uris.size() && !m_owned.count(index))
      {
        uris.push_back(m_uris[index]);
      }
    }
    return uris;
  }

  // The file's namespace table: the namespaces the caller says the file describes lead; those of
  // the other described models, those the file uses and those its models require follow in the
  // address space's order. Nothing else is listed: a namespace held in the address space that the
  // file neither describes, uses nor requires stays out. File index k is the k-th.
  void PlanNamespaceTable()
  {
    // Example: caller namespaces {3} and used {0, 2, 3, 5} give the order 3, 0, 2, 5; 0 is
    // skipped, so file indexes are 3 to 1, 2 to 2 and 5 to 3, and table becomes [0, -1, 2, 1, -1,
    // 3].
    std::vector<uint16_t> order(m_modelIndexes.begin(), m_modelIndexes.end());
    std::set<uint16_t> rest = m_used;
    rest.insert(m_ownIndexes.begin(), m_ownIndexes.end());
    auto list = [&](const std::string& uri) {
      const int32_t index = m_space.FindNamespaceIndex(uri);
      if (index > 0)
      {
        rest.insert(static_cast<uint16_t>(index));
      }
    };
    for (const PlannedModel& planned : m_models)
    {
      list(planned.model.modelUri);
      for (const RequiredModelInfo_t& req : planned.model.requiredModels)
      {
        list(req.modelUri);
      }
    }
    for (uint16_t index : rest)
    {
      // Caller namespaces keep their given order; the rest follow in ascending index order, each
      // once.
      if (std::find(order.begin(), order.end(), index) == order.end())
      {
        order.push_back(index);
      }
    }
    std::vector<int32_t> table;
    for (uint16_t index : order)
    {
      if (index == 0)
      {
        continue;
      }
      if (index >= m_uris.size())
      {
        // An index the space's table does not have ends the export.
        throw ExportError("namespace index " + std::to_string(index) + " is not in the namespace table");
      }
      if (table.size() <= index)
      {
        // Space indexes the file does not list stay -1.
        table.resize(index + 1u, -1);
      }
      m_fileUris.push_back(m_uris[index]);
      table[index] = static_cast<int32_t>(m_fileUris.size());
    }
    if (table.empty())
    {
      // With no namespace besides the base, the table is just {0}.
      table.push_back(0);
    }
    // The base namespace always keeps index 0.
    table[0] = 0;
    m_remap = NamespaceRemap(table);
  }

  void WriteNamespaceUris()
  {
    // No NamespaceUris element when the file lists only the base namespace.
    if (m_fileUris.empty())
    {
      return;
    }
    m_out.StartElement("NamespaceUris");
    for (const std::string& uri : m_fileUris)
    {
      m_out.TextElement("Uri", uri);
    }
    m_out.EndElement();
  }

  // The models the files that brought the written namespaces described, in file order, with what
  // else those files said (their file-level extensions). A namespace no file brought is the
  // editor's: its model is the one the address space was given, or one made here.
  void PlanModels()
  {
    // The namespaces the file describes first, in the order given, then those of the written nodes,
    // then the caller's further namespaces of the file's own.
    std::vector<uint16_t> described = m_modelIndexes;
    // The set keeps each namespace once, so a node namespace the caller already named is not
    // described twice.
    std::set<uint16_t> owned(described.begin(), described.end());
    std::set<uint16_t> ofNodes;
    for (const auto& node : m_nodes)
    {
      ofNodes.insert(node->NodeId()->NamespaceIndex());
    }
    for (uint16_t index : ofNodes)
    {
      if (owned.insert(index).second)
      {
        described.push_back(index);
      }
    }
    for (uint16_t index : m_ownIndexes)
    {
      if (owned.insert(index).second)
      {
        described.push_back(index);
      }
    }
    std::set<std::string> listed;
    std::vector<const NodesetOrigin_t*> origins;
    for (uint16_t index : described)
    {
      // Indexes beyond the space's table are skipped.
      if (index >= m_uris.size())
      {
        continue;
      }
      const std::string& uri = m_uris[index];
      if (const NodesetOrigin_t* origin = m_space.FindNamespaceOrigin(uri))
      {
        // One file may have brought several namespaces; its models and extensions are taken only
        // once.
        if (std::find(origins.begin(), origins.end(), origin) != origins.end())
        {
          continue;
        }
        origins.push_back(origin);
        for (const std::string& modelUri : origin->modelUris)
        {
          const ModelInfo_t* known = m_space.FindModelInfo(modelUri);
          // A model URI of the file is listed only when the space knows it and it is not listed
          // yet.
          if (known && listed.insert(modelUri).second)
          {
            m_models.push_back({*known, false});
          }
        }
        // Extension text already present is not appended again.
        if (m_fileExtensions.find(origin->extensions) == std::string::npos)
        {
          m_fileExtensions += origin->extensions;
        }
        continue;
      }
      // A URI already listed through a file's models is not described a second time.
      if (!listed.insert(uri).second)
      {
        continue;
      }
      if (const ModelInfo_t* known = m_space.FindModelInfo(uri))
      {
        m_models.push_back({*known, false});
        continue;
      }
      // A namespace no file brought and the space has no model for gets a model with just its URI,
      // marked as made.
      ModelInfo_t model;
      model.modelUri = uri;
      m_models.push_back({model, true});
    }
    // Kept for the later steps: the described namespaces and those of the written nodes.
    m_owned = std::move(owned);
  }

  void ModelAttributes(const RequiredModelInfo_t& m)
  {
    m_out.Attribute("ModelUri", m.modelUri);
    // Optional attributes are written only when their text is not empty.
    const std::pair<const char*, const std::string*> optional[] = {{"XmlSchemaUri", &m.xmlSchemaUri},
                                                                   {"Version", &m.version},
                                                                   {"PublicationDate", &m.publicationDate},
                                                                   {"ModelVersion", &m.modelVersion},
                                                                   {"AccessRestrictions", &m.accessRestrictions}};
    for (const auto& [name, value] : optional)
    {
      if (!value->empty())
      {
        m_out.Attribute(name, *value);
      }
    }
  }

  static RequiredModelInfo_t Attributes(const ModelInfo_t& m)
  {
    // The positional initialisation follows the member order of RequiredModelInfo_t.
    return {m.modelUri, m.version, m.publicationDate, m.modelVersion, m.xmlSchemaUri, m.accessRestrictions};
  }

  std::set<std::string> Reached(std::vector<std::string> from) const
  {
    return AddressSpaceUtilities_t::RequiredModelsReached(m_space, std::move(from));
  }

  // Adds to the requirements of a model of the file's own the models of these URIs, in the order
  // given: each one that the file does not hold as its own and that the model neither names nor
  // reaches through what it or another added model requires. A model the address space describes
  // is required with the attributes it holds for it, another by its URI alone.
  void AddRequired(ModelInfo_t& model, const std::set<std::string>& described,
                   const std::vector<std::string>& uris) const
  {
    struct Candidate
    {
      std::string uri;
      const ModelInfo_t* info;
    };
    std::vector<Candidate> candidates;
    std::set<std::string> taken;
    for (const std::string& uri : uris)
    {
      const int32_t index = m_space.FindNamespaceIndex(uri);
      const bool owned = index >= 0 && m_owned.count(static_cast<uint16_t>(index));
      const bool named = std::any_of(model.requiredModels.begin(), model.requiredModels.end(),
                                     [&](const RequiredModelInfo_t& req) { return req.modelUri == uri; });
      const ModelInfo_t* info = m_space.FindModelInfo(uri);
      // A URI the address space knows nothing of is required only where it is a namespace it holds.
      if ((info || index > 0) && !owned && !named && !described.count(uri) && uri != model.modelUri &&
          taken.insert(uri).second)
      {
        candidates.push_back({uri, info});
      }
    }
    // Each candidate is dropped when the model's own requirements or those of another candidate
    // not yet dropped reach it. If B requires A, A is dropped; a dropped candidate no longer helps
    // reach later ones, so the result depends on the given order.
    std::vector<bool> dropped(candidates.size(), false);
    for (size_t k = 0; k < candidates.size(); ++k)
    {
      std::vector<std::string> from;
      for (const RequiredModelInfo_t& req : model.requiredModels)
      {
        from.push_back(req.modelUri);
      }
      for (size_t other = 0; other < candidates.size(); ++other)
      {
        if (other != k && !dropped[other] && candidates[other].info)
        {
          for (const RequiredModelInfo_t& req : candidates[other].info->requiredModels)
          {
            from.push_back(req.modelUri);
          }
        }
      }
      // Reached gives every model reachable from the starting URIs; membership decides the drop.
      dropped[k] = Reached(std::move(from)).count(candidates[k].uri) != 0;
    }
    for (size_t k = 0; k < candidates.size(); ++k)
    {
      if (!dropped[k])
      {
        RequiredModelInfo_t req;
        req.modelUri = candidates[k].uri;
        if (candidates[k].info)
        {
          // A known model replaces the bare URI with all the attributes the space holds for it.
          req = Attributes(*candidates[k].info);
        }
        model.requiredModels.push_back(req);
      }
    }
  }

  // What the models of the file's own require: a model the editor made requires the base model and
  // the other namespaces the file uses; a model a file described keeps what that file required. To
  // both come the models the caller adds and those of the other namespaces the written nodes use
  // (but those that depend on the model), unless a requirement reaches them already.
  void PlanRequirements()
  {
    // A model the file describes itself is no requirement of it.
    std::set<std::string> described;
    std::set<uint16_t> describedIndexes;
    for (const PlannedModel& planned : m_models)
    {
      described.insert(planned.model.modelUri);
      const int32_t index = m_space.FindNamespaceIndex(planned.model.modelUri);
      if (index >= 0)
      {
        describedIndexes.insert(static_cast<uint16_t>(index));
      }
    }
    std::vector<std::string> used;
    // Namespaces the file owns are left out: they are described, not required.
    for (uint16_t index : m_used)
    {
      if (index != 0 && index < m_uris.size() && !m_owned.count(index))
      {
        used.push_back(m_uris[index]);
      }
    }
    for (PlannedModel& planned : m_models)
    {
      ModelInfo_t& model = planned.model;
      if (planned.made)
      {
        // A made model requires the base model unless the file owns namespace 0 or already
        // describes the base URI.
        if (!m_uris.empty() && !m_owned.count(0) && !described.count(m_uris[0]))
        {
          RequiredModelInfo_t base;
          base.modelUri = m_uris[0];
          if (const ModelInfo_t* info = m_space.FindModelInfo(m_uris[0]))
          {
            base = Attributes(*info);
          }
          model.requiredModels.push_back(base);
        }
        // A made model starts with no requirements, so every used namespace the file does not
        // describe is added here.
        for (const std::string& uri : used)
        {
          if (described.count(uri))
          {
            continue;
          }
          RequiredModelInfo_t req;
          req.modelUri = uri;
          if (const ModelInfo_t* info = m_space.FindModelInfo(uri))
          {
            req = Attributes(*info);
          }
          model.requiredModels.push_back(req);
        }
        AddRequired(model, described, m_required);
      }
      else if (m_owned.count(static_cast<uint16_t>(m_space.FindNamespaceIndex(model.modelUri))))
      {
        // A model that requires this one put its references to it here itself: it is no requirement.
        std::vector<std::string> added = m_required;
        // A model read from a file also gets the namespaces its nodes use, but not one whose model
        // already reaches this one, which would make the two require each other.
        for (const std::string& uri : UsedBy(model, describedIndexes))
        {
          if (!Reached({uri}).count(model.modelUri))
          {
            added.push_back(uri);
          }
        }
        AddRequired(model, described, added);
      }
    }
  }

  void WriteModels()
  {
    // No Models element when there is nothing to describe.
    if (m_models.empty())
    {
      return;
    }
    m_out.StartElement("Models");
    for (const PlannedModel& planned : m_models)
    {
      const ModelInfo_t& model = planned.model;
      m_out.StartElement("Model");
      ModelAttributes(Attributes(model));
      // A model marked as having role permissions gets the element even when the list is empty.
      if (model.hasRolePermissions || !model.rolePermissions.empty())
      {
        m_out.StartElement("RolePermissions");
        for (const ModelRolePermission_t& role : model.rolePermissions)
        {
          m_out.StartElement("RolePermission");
          m_out.Attribute("Permissions", std::to_string(role.permissions));
          // Role ids of models are written as remapped ids, never as aliases, unlike the role ids
          // of nodes.
          m_out.Text(IdText(role.roleId));
          m_out.EndElement();
        }
        m_out.EndElement();
      }
      for (const RequiredModelInfo_t& req : model.requiredModels)
      {
        m_out.StartElement("RequiredModel");
        ModelAttributes(req);
        m_out.EndElement();
      }
      m_out.EndElement();
    }
    m_out.EndElement();
  }

  // --- aliases --------------------------------------------------------------------------

  void AliasCandidate(const IntrusivePtr_t<const NodeId_t>& id)
  {
    // Only namespace 0 ids become aliases, and the first name found for an id is kept.
    if (!id.is_set() || id->NamespaceIndex() != 0 || m_aliasOf.count(*id))
    {
      return;
    }
    Status_t s;
    auto node = m_space.FindNode(*id, s);
    if (!node.is_set() || !node->BrowseName().is_set())
    {
      return;
    }
    const std::string name = node->BrowseName()->Name().ToStdString();
    NodeId_t probe;
    // Two ids whose nodes share a browse name: the second one gets no alias and is written as id
    // text.
    if (name.empty() || m_aliasNames.count(name) || NodeId_t::Parse(name, probe))
    {
      return; // a name that reads as a node id, or is taken, is not used as an alias
    }
    m_aliasNames.insert(name);
    m_aliasOf.emplace(*id, name);
    m_aliasOrder.push_back(*id);
  }

  // Candidates are reference types of every reference, filtered or not, and the data types of
  // variables and variable types.
  void PlanAliases()
  {
    using U = AddressSpaceUtilities_t;
    for (const auto& node : m_nodes)
    {
      Status_t s;
      if (auto it = node->ReferencesGetConstIterator(s); it.is_set())
      {
        for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
        {
          AliasCandidate(ref->TypeId());
        }
      }
      if (auto v = U::NodeDownCast<IVariableNode_t>(node); v.is_set())
      {
        AliasCandidate(v->DataType());
      }
      else if (auto vt = U::NodeDownCast<IVariableTypeNode_t>(node); vt.is_set())
      {
        AliasCandidate(vt->DataType());
      }
    }
  }

  void WriteAliases()
  {
    if (m_aliasOrder.empty())
    {
      return;
    }
    m_out.StartElement("Aliases");
    for (const NodeId_t& id : m_aliasOrder)
    {
      m_out.StartElement("Alias");
      m_out.Attribute("Alias", m_aliasOf.at(id));
      // Alias targets are in namespace 0, which keeps index 0 in the file, so they are written
      // without remapping.
      m_out.Text(id.ToString(true));
      m_out.EndElement();
    }
    m_out.EndElement();
  }

  // --- nodes ----------------------------------------------------------------------------

  std::string IdText(const NodeId_t& id) const
  {
    // A copy is changed, so the caller's id keeps its space index.
    NodeId_t copy(id);
    uint16_t ns = 0;
    if (!m_remap.Map(id.NamespaceIndex(), ns))
    {
      throw ExportError("node id '" + id.ToString(true) + "' has no namespace in the file");
    }
    copy.NamespaceIndex(ns);
    return copy.ToString(true);
  }

  std::string IdOrAlias(const NodeId_t& id) const
  {
    auto alias = m_aliasOf.find(id);
    // Only ids planned in PlanAliases are written as alias names; any other id goes through
    // IdText.
    return alias != m_aliasOf.end() ? alias->second : IdText(id);
  }

  std::string QualifiedText(uint16_t index, const std::string& name) const
  {
    uint16_t ns = 0;
    if (!m_remap.Map(index, ns))
    {
      throw ExportError("name '" + name + "' has no namespace in the file");
    }
    // Example: a name in space namespace 5 that the file lists as 2 is written "2:Name"; namespace
    // 0 names have no prefix.
    return ns == 0 ? name : std::to_string(ns) + ":" + name;
  }

  void Texts(const char* element, const IntrusivePtr_t<const ILocalizableText_t>& source)
  {
    for (const auto& text : AllTexts(source))
    {
      m_out.StartElement(element);
      // The Locale attribute is left out when it is null or empty, and an empty text gives an
      // empty element.
      if (!text->Locale().IsNull() && !text->Locale().IsEmpty())
      {
        m_out.Attribute("Locale", text->Locale().ToStdString());
      }
      if (!text->Text().IsEmpty())
      {
        m_out.Text(text->Text().ToStdString());
      }
      m_out.EndElement();
    }
  }

  void OptionalIdAttribute(const char* name, const IntrusivePtr_t<const NodeId_t>& id)
  {
    // Unset and null ids are not written.
    if (id.is_set() && !id->IsNull())
    {
      m_out.Attribute(name, IdText(*id));
    }
  }

  void WriteNode(const INode_t& node)
  {
    using U = AddressSpaceUtilities_t;
    const char* element = nodesetxml::ElementOfNodeClass(node.NodeClass());
    // An empty element name means the node class has no element in the format.
    if (!*element)
    {
      throw ExportError("node '" + node.NodeId()->ToString(true) + "' has no node class that a file can hold");
    }
    m_out.StartElement(element);
    m_out.Attribute("NodeId", IdText(*node.NodeId()));
    auto browseName = node.BrowseName();
    // A node without a browse name still gets the attribute, left empty.
    m_out.Attribute("BrowseName", browseName.is_set()
                                    ? QualifiedText(browseName->NamespaceIndex(), browseName->Name().ToStdString())
                                    : std::string());
    if (!node.SymbolicName().IsNull() && !node.SymbolicName().IsEmpty())
    {
      m_out.Attribute("SymbolicName", node.SymbolicName().ToStdString());
    }
    // Each optional attribute is written only when it differs from 0, false, Released or Normal;
    // AccessLevel and UserAccessLevel are left out at 1, ValueRank at -1.
    if (node.WriteMask().Value() != 0)
    {
      m_out.Attribute("WriteMask", std::to_string(node.WriteMask().Value()));
    }
    if (node.UserWriteMask().Value() != 0)
    {
      m_out.Attribute("UserWriteMask", std::to_string(node.UserWriteMask().Value()));
    }
    if (node.AccessRestrictions().has_value())
    {
      m_out.Attribute("AccessRestrictions", std::to_string(*node.AccessRestrictions()));
    }
    if (node.HasNoPermissions())
    {
      m_out.Attribute("HasNoPermissions", "true");
    }
    if (node.ReleaseStatus() != ReleaseStatus_t::Released)
    {
      m_out.Attribute("ReleaseStatus", nodesetxml::ReleaseStatusName(node.ReleaseStatus()));
    }
    if (node.DesignToolOnly())
    {
      m_out.Attribute("DesignToolOnly", "true");
    }

    IntrusivePtr_t<const DataValue_t> value;
    // The downcasts are tried in turn and at most one branch writes class attributes; value is set
    // only for variables and variable types.
    if (auto o = U::NodeDownCast<IObjectNode_t>(node); o.is_set())
    {
      OptionalIdAttribute("ParentNodeId", o->ParentNodeId());
      if (o->EventNotifier() != 0)
      {
        m_out.Attribute("EventNotifier", std::to_string(o->EventNotifier()));
      }
    }
    else if (auto v = U::NodeDownCast<IVariableNode_t>(node); v.is_set())
    {
      OptionalIdAttribute("ParentNodeId", v->ParentNodeId());
      VariableAttributes(v->DataType(), v->ValueRank(), v->ArrayDimensions());
      if (v->AccessLevel().Value() != 1)
      {
        m_out.Attribute("AccessLevel", std::to_string(v->AccessLevel().Value()));
      }
      if (v->UserAccessLevel().Value() != 1)
      {
        m_out.Attribute("UserAccessLevel", std::to_string(v->UserAccessLevel().Value()));
      }
      if (v->MinimumSamplingInterval() != 0.0)
      {
        m_out.Attribute("MinimumSamplingInterval", FormatDouble(v->MinimumSamplingInterval()));
      }
      if (v->Historizing())
      {
        m_out.Attribute("Historizing", "true");
      }
      value = ValueOf(*v);
    }
    else if (auto m = U::NodeDownCast<IMethodNode_t>(node); m.is_set())
    {
      OptionalIdAttribute("ParentNodeId", m->ParentNodeId());
      OptionalIdAttribute("MethodDeclarationId", m->MethodDeclarationId());
      if (!m->Executable())
      {
        m_out.Attribute("Executable", "false");
      }
      if (!m->UserExecutable())
      {
        m_out.Attribute("UserExecutable", "false");
      }
    }
    else if (auto ot = U::NodeDownCast<IObjectTypeNode_t>(node); ot.is_set())
    {
      Abstract(ot->IsAbstract());
    }
    else if (auto vt = U::NodeDownCast<IVariableTypeNode_t>(node); vt.is_set())
    {
      Abstract(vt->IsAbstract());
      VariableAttributes(vt->DataType(), vt->ValueRank(), vt->ArrayDimensions());
      value = vt->Value();
    }
    else if (auto rt = U::NodeDownCast<IReferenceTypeNode_t>(node); rt.is_set())
    {
      Abstract(rt->IsAbstract());
      if (rt->Symmetric())
      {
        m_out.Attribute("Symmetric", "true");
      }
    }
    else if (auto dt = U::NodeDownCast<IDataTypeNode_t>(node); dt.is_set())
    {
      Abstract(dt->IsAbstract());
      if (dt->Purpose() != DataTypePurpose_t::Normal)
      {
        m_out.Attribute("Purpose", nodesetxml::PurposeName(dt->Purpose()));
      }
    }
    else if (auto view = U::NodeDownCast<IViewNode_t>(node); view.is_set())
    {
      if (view->ContainsNoLoops())
      {
        m_out.Attribute("ContainsNoLoops", "true");
      }
      if (view->EventNotifier() != 0)
      {
        m_out.Attribute("EventNotifier", std::to_string(view->EventNotifier()));
      }
    }

    // Child elements follow a fixed order: texts, categories, documentation, references, role
    // permissions, extensions, value, translations, argument descriptions, inverse name and
    // definition.
    Texts("DisplayName", node.DisplayName());
    Texts("Description", node.Description());
    for (const std::string& category : node.Categories())
    {
      m_out.TextElement("Category", category);
    }
    if (!node.Documentation().IsNull() && !node.Documentation().IsEmpty())
    {
      m_out.TextElement("Documentation", node.Documentation().ToStdString());
    }
    References(node);
    if (auto roles = node.RolePermissions(); roles.is_set())
    {
      m_out.StartElement("RolePermissions");
      for (uint32_t i = 0; i < roles->Count(); ++i)
      {
        m_out.StartElement("RolePermission");
        m_out.Attribute("Permissions", std::to_string((*roles)[i]->Permissions()));
        // Unlike model role permissions, node role ids may be written as alias names.
        m_out.Text(IdOrAlias((*roles)[i]->RoleId()));
        m_out.EndElement();
      }
      m_out.EndElement();
    }
    std::string replacement;
    // The node-level callback decides first: when it returns true its replacement is written as
    // is, and an empty replacement drops the node's extensions.
    if (m_overrides && m_overrides->nodeLevel && m_overrides->nodeLevel(node, replacement))
    {
      if (!replacement.empty())
      {
        m_out.Raw(replacement);
      }
    }
    else if (!node.Extensions().empty())
    {
      m_out.StartElement("Extensions");
      // The node keeps only the content of its Extensions, as the import's handler stores it, so
      // the wrapper element is written here.
      m_out.Raw(node.Extensions());
      m_out.EndElement();
    }

    if (value.is_set() && value->Value().is_set())
    {
      m_out.StartElement("Value");
      std::string error;
      // The value is encoded with the uax prefix and the file's remap, so namespace indexes inside
      // it are converted too; a failure ends the export with the codec's message.
      if (!XmlValueCodec::Encode(*value->Value(), m_out, "uax:", m_remap, error))
      {
        throw ExportError("the value of '" + node.NodeId()->ToString(true) + "' cannot be written: " + error);
      }
      m_out.EndElement();
    }
    if (auto v = U::NodeDownCast<IVariableNode_t>(node); v.is_set() && !v->Translations().empty())
    {
      // Translations and argument descriptions are kept as whole elements, wrapper included, and
      // written raw.
      m_out.Raw(v->Translations());
    }
    if (auto m = U::NodeDownCast<IMethodNode_t>(node); m.is_set() && !m->ArgumentDescriptions().empty())
    {
      m_out.Raw(m->ArgumentDescriptions());
    }
    if (auto rt = U::NodeDownCast<IReferenceTypeNode_t>(node); rt.is_set())
    {
      Texts("InverseName", rt->InverseName());
    }
    if (auto dt = U::NodeDownCast<IDataTypeNode_t>(node); dt.is_set())
    {
      if (auto def = DefinitionOf(*dt); def.is_set())
      {
        Definition(*def, *dt);
      }
    }
    m_out.EndElement();
  }

  void Abstract(bool isAbstract)
  {
    if (isAbstract)
    {
      m_out.Attribute("IsAbstract", "true");
    }
  }

  void VariableAttributes(const IntrusivePtr_t<const NodeId_t>& dataType, int32_t valueRank,
                          const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dims)
  {
    if (dataType.is_set() && !IsBaseDataType(*dataType))
    {
      m_out.Attribute("DataType", IdOrAlias(*dataType));
    }
    if (valueRank != -1)
    {
      m_out.Attribute("ValueRank", std::to_string(valueRank));
    }
    if (dims.is_set() && dims->Count() > 0)
    {
      m_out.Attribute("ArrayDimensions", DimensionsText(dims));
    }
  }

  // Whether a node's reference goes into the file: not one to a node of a left-out namespace (the
  // editor never shows those nodes, so such a reference is one their import gave the node), unless
  // it names the node's own type definition or supertype (which only the node's own file gives it).
  bool Written(const IReference_t& ref) const
  {
    // A reference without a type or target is never written, nor counted in CollectUsedNamespaces.
    if (!ref.TypeId().is_set() || !ref.TargetNodeId().is_set())
    {
      return false;
    }
    if (m_leftOut.empty() || !m_leftOut.count(ref.TargetNodeId()->NamespaceIndex()))
    {
      return true;
    }
    const NodeId_t& type = *ref.TypeId();
    const bool standard = type.NamespaceIndex() == 0 && type.NodeIdIdentiferType() == NODEID_IDENTIFIER_NUMERIC;
    // Into a left-out namespace only a forward HasTypeDefinition or an inverse HasSubtype is kept.
    return standard && ((type.NumericIdentifier() == OpcUaId_HasTypeDefinition && !ref.IsInverse()) ||
                        (type.NumericIdentifier() == OpcUaId_HasSubtype && ref.IsInverse()));
  }

  void References(const INode_t& node)
  {
    Status_t s;
    auto it = node.ReferencesGetConstIterator(s);
    // A node with no references writes no References element.
    if (!it.is_set() || node.ReferencesCount() == 0)
    {
      return;
    }
    // Collected first so that an empty References element is not written when every reference is
    // filtered out.
    std::vector<IntrusivePtr_t<const IReference_t>> written;
    for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
    {
      if (Written(*ref))
      {
        written.push_back(ref);
      }
    }
    if (written.empty())
    {
      return;
    }
    m_out.StartElement("References");
    for (const auto& ref : written)
    {
      m_out.StartElement("Reference");
      m_out.Attribute("ReferenceType", IdOrAlias(*ref->TypeId()));
      // Only inverse references are marked; forward ones carry no IsForward attribute.
      if (ref->IsInverse())
      {
        m_out.Attribute("IsForward", "false");
      }
      // The target is always written as id text, while the type may be an alias.
      m_out.Text(IdText(*ref->TargetNodeId()));
      m_out.EndElement();
    }
    m_out.EndElement();
  }

  void FieldText(const char* element, const LocalizedText_t& t)
  {
    // A text with neither text nor locale writes nothing, while an empty non-null text writes an
    // empty element.
    if (t.Text().IsNull() && t.Locale().IsNull())
    {
      return;
    }
    m_out.StartElement(element);
    if (!t.Locale().IsNull() && !t.Locale().IsEmpty())
    {
      m_out.Attribute("Locale", t.Locale().ToStdString());
    }
    if (!t.Text().IsEmpty())
    {
      m_out.Text(t.Text().ToStdString());
    }
    m_out.EndElement();
  }

  template <typename Field>
  void FieldTexts(const Field& f)
  {
    // The first display name comes before the further ones, and all display names come before the
    // descriptions.
    FieldText("DisplayName", f.DisplayName());
    for (const LocalizedText_t& t : f.MoreDisplayNames())
    {
      FieldText("DisplayName", t);
    }
    FieldText("Description", f.Description());
    for (const LocalizedText_t& t : f.MoreDescriptions())
    {
      FieldText("Description", t);
    }
  }

  void OptionSet(const DataTypeDefinition_t& def)
  {
    if (def.IsOptionSet())
    {
      m_out.Attribute("IsOptionSet", "true");
    }
  }

  void StartField(const String_t& name, const String_t& symbolicName)
  {
    m_out.StartElement("Field");
    m_out.Attribute("Name", name.ToStdString());
    if (!symbolicName.IsNull() && !symbolicName.IsEmpty())
    {
      m_out.Attribute("SymbolicName", symbolicName.ToStdString());
    }
  }

  void Definition(const DataTypeDefinition_t& def, const INode_t& node)
  {
    m_out.StartElement("Definition");
    std::string name;
    uint16_t index = 0;
    std::string local;
    // The definition's own qualified name is preferred, then the node's browse name; with neither
    // the Name attribute is empty.
    if (DefinitionName(def, index, local))
    {
      name = QualifiedText(index, local);
    }
    else if (node.BrowseName().is_set())
    {
      name = QualifiedText(node.BrowseName()->NamespaceIndex(), node.BrowseName()->Name().ToStdString());
    }
    m_out.Attribute("Name", name);
    if (!def.SymbolicName().IsNull() && !def.SymbolicName().IsEmpty())
    {
      m_out.Attribute("SymbolicName", def.SymbolicName().ToStdString());
    }
    // Only structure and enum definitions get fields; any other definition gets just its name and
    // symbolic name.
    if (auto st = dynamic_cast<const StructureDefinition_t*>(&def))
    {
      if (st->IsUnion())
      {
        m_out.Attribute("IsUnion", "true");
      }
      OptionSet(def);
      for (uint32_t i = 0; i < st->Fields().Count(); ++i)
      {
        const auto& f = st->Fields()[i];
        // Unset fields are skipped, not written empty.
        if (!f.is_set())
        {
          continue;
        }
        StartField(f->Name(), f->SymbolicName());
        auto dt = f->DataType();
        if (dt.is_set() && !IsBaseDataType(*dt))
        {
          m_out.Attribute("DataType", IdOrAlias(*dt));
        }
        if (f->ValueRank() != -1)
        {
          m_out.Attribute("ValueRank", std::to_string(f->ValueRank()));
        }
        if (f->ArrayDimensions().is_set() && f->ArrayDimensions()->Count() > 0)
        {
          m_out.Attribute("ArrayDimensions", DimensionsText(f->ArrayDimensions()));
        }
        if (f->MaxStringLength() != 0)
        {
          m_out.Attribute("MaxStringLength", std::to_string(f->MaxStringLength()));
        }
        if (f->IsOptional())
        {
          m_out.Attribute("IsOptional", "true");
        }
        if (f->AllowSubTypes())
        {
          m_out.Attribute("AllowSubTypes", "true");
        }
        FieldTexts(*f);
        m_out.EndElement();
      }
    }
    else if (auto en = dynamic_cast<const EnumDefinition_t*>(&def))
    {
      OptionSet(def);
      for (uint32_t i = 0; i < en->Fields().Count(); ++i)
      {
        const auto& f = en->Fields()[i];
        if (!f.is_set())
        {
          continue;
        }
        StartField(f->Name(), f->SymbolicName());
        // Unlike the structure field attributes, the enum value is always written, 0 included.
        m_out.Attribute("Value", std::to_string(f->Value()));
        FieldTexts(*f);
        m_out.EndElement();
      }
    }
    m_out.EndElement();
  }

  const IAddressSpace_t& m_space;
  const std::vector<IntrusivePtr_t<const INode_t>>& m_nodes;
  const XmlNodesetIO_t::ExtensionOverrides* m_overrides;
  std::vector<std::string> m_uris;
  std::set<uint16_t> m_used;
  // By namespace of the written nodes: the namespaces those nodes use.
  std::map<uint16_t, std::set<uint16_t>> m_usedBy;
  std::set<uint16_t>* m_usedByNode = nullptr;
  std::vector<std::string> m_fileUris;
  NamespaceRemap m_remap;
  std::unordered_map<NodeId_t, std::string, NodeIdHash_t> m_aliasOf;
  std::set<std::string> m_aliasNames;
  std::vector<NodeId_t> m_aliasOrder;
  struct PlannedModel
  {
    ModelInfo_t model;
    bool made; // by the editor: its required models are those of the file
  };
  std::vector<PlannedModel> m_models;
  std::set<uint16_t> m_owned;           // the namespaces the file describes and those of the written nodes
  std::vector<uint16_t> m_modelIndexes; // the namespaces the caller says the file describes
  std::vector<uint16_t> m_ownIndexes;   // the further namespaces of the file's own the caller names
  std::set<uint16_t> m_leftOut;         // the namespaces whose nodes the file's references leave out
  std::vector<std::string> m_required;  // the models the caller adds to those the file's own require
  std::string m_fileExtensions;
  XmlWriter m_out;
};

template <typename List>
std::vector<IntrusivePtr_t<const INode_t>> ToVector(const List& nodes)
{
  std::vector<IntrusivePtr_t<const INode_t>> v;
  v.reserve(nodes.Count());
  for (const auto& n : nodes)
  {
    // Each list element becomes a pointer to a const node, so const and non-const lists export the
    // same way.
    v.emplace_back(n);
  }
  return v;
}

} // namespace

Status_t XmlNodesetIO_t::ExportToText(const std::vector<IntrusivePtr_t<const INode_t>>& nodes,
                                      const IAddressSpace_t& space, std::string& text,
                                      const ExtensionOverrides* overrides, const FileNamespaces* namespaces)
{
  // Cleared at the start so a message left from an earlier call does not outlive a successful one.
  m_lastError.clear();
  try
  {
    // A fresh Exporter per call, so no plan, alias or namespace table carries over between
    // exports.
    Exporter exporter(space, nodes, overrides, namespaces);
    text = exporter.Write();
  }
  catch (const std::exception& e)
  {
    // Any std::exception thrown while writing, ExportError or another, becomes BadEncodingError
    // with its message.
    return Fail(OpcUa_BadEncodingError, std::string("cannot write the nodeset: ") + e.what());
  }
  return OpcUa_Good;
}

Status_t XmlNodesetIO_t::ExportNodes(const std::vector<IntrusivePtr_t<const INode_t>>& nodes,
                                     const IAddressSpace_t& space, const StdFile_t& file)
{
  std::string text;
  // File exports use no overrides and no caller namespaces.
  const Status_t s = ExportToText(nodes, space, text);
  if (s.IsBad())
  {
    return s;
  }
  std::string error;
  // The file is written only once the whole text is built, so a failed encoding never touches it;
  // a write failure gives BadResourceUnavailable.
  if (!orvaxml::WriteFileAtomically(file.Path(), text, error))
  {
    return Fail(OpcUa_BadResourceUnavailable, error);
  }
  return OpcUa_Good;
}

Status_t XmlNodesetIO_t::Export(const IntrusiveList_t<const INode_t>& nodes, const IAddressSpace_t& space,
                                StdFile_t& file)
{
  return ExportNodes(ToVector(nodes), space, file);
}

Status_t XmlNodesetIO_t::Export(const IntrusiveList_t<INode_t>& nodes, const IAddressSpace_t& space, StdFile_t& file)
{
  return ExportNodes(ToVector(nodes), space, file);
}

} // namespace uasdk

/*
 * Supports comparing nodesets loaded into address spaces. RequiredModels reads a file's declared
 * dependencies, and NodesetsInDependencyOrder orders the installed nodesets so that each comes
 * after the ones it requires. NewSpace and Import load a file into a fresh address space. Describe
 * and DescribeOrigin render a node, or a namespace's origin, as one line of text. Two spaces are
 * compared through these texts, so namespaces appear as URIs rather than indexes, references are
 * sorted, and a missing value prints as "-".
 */
#include "support/NodesetComparison.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include "nodesetio/XmlNodesetIO_t.h"

#include "xml/XmlRecordReader.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/ValueCodec_t.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

using namespace uasdk;

namespace nodesettest {

// Reads records only until the Models element or the first node element, so the nodes of a large
// file are not parsed.
std::vector<std::string> RequiredModels(const std::string& path)
{
  std::vector<std::string> required;
  orvaxml::XmlRecordReader reader;
  // Done is a local exception type thrown from the callback to stop the reader early. Only Done is
  // caught below; any other exception passes through.
  struct Done
  {};
  reader.onRecord = [&](std::unique_ptr<orvaxml::XmlNode> r) {
    if (r->localName == "Models")
    {
      // Each child of Models is taken as a model whose RequiredModel children give the URIs. A
      // missing ModelUri attribute becomes an empty string.
      for (const auto& m : r->children)
        for (const auto& req : m->children)
          if (req->localName == "RequiredModel")
            required.push_back(req->AttributeOr("ModelUri", ""));
      throw Done();
    }
    // A record whose local name starts with "UA", such as UAObject, means no Models element came
    // before the nodes, so reading stops and the list is empty.
    if (r->localName.compare(0, 2, "UA") == 0)
      throw Done();
  };
  try
  {
    reader.ReadFile(path);
  }
  catch (const Done&)
  {}
  return required;
}

std::vector<ListedNodeset> NodesetsInDependencyOrder()
{
  std::vector<ListedNodeset> listed;
  // Every installed nodeset is listed with its full path.
  for (const auto& [uri, file] : testfiles::InstalledList())
    listed.push_back({uri, testfiles::NodesetPath(file)});
  std::map<std::string, ListedNodeset> byUri;
  for (const auto& l : listed)
    byUri[l.uri] = l;
  std::vector<ListedNodeset> ordered;
  std::set<std::string> done;
  std::set<std::string> visiting;
  // Depth-first visit: a nodeset is appended only after all of its installed requirements.
  // Requirements that are not installed are skipped.
  std::function<void(const ListedNodeset&)> visit = [&](const ListedNodeset& n) {
    // The visiting set stops cycles. If A requires B and B requires A, visiting A enters B, B's
    // visit of A returns at once, and the order comes out as B then A.
    if (done.count(n.uri) || visiting.count(n.uri))
      return;
    visiting.insert(n.uri);
    for (const std::string& req : RequiredModels(n.file))
    {
      auto it = byUri.find(req);
      if (it != byUri.end())
        visit(it->second);
    }
    done.insert(n.uri);
    ordered.push_back(n);
  };
  // Each listed nodeset starts a visit, so those that nothing requires still appear, and the done
  // set keeps any nodeset from appearing twice.
  for (const auto& l : listed)
    visit(l);
  return ordered;
}

namespace {

std::string Uri(const IAddressSpace_t& space, uint16_t index)
{
  const auto uris = space.NamespaceUris();
  // An index past the end of the namespace table prints as "#<index>", for example "#7".
  return index < uris.size() ? uris[index] : "#" + std::to_string(index);
}

std::string Id(const IAddressSpace_t& space, const IntrusivePtr_t<const NodeId_t>& id)
{
  if (!id.is_set())
    return "-";
  // The namespace is shown by URI rather than index, so the same node gives the same text in
  // spaces whose namespace tables are ordered differently.
  return "{" + Uri(space, id->NamespaceIndex()) + "}" + id->ToString(false);
}

std::string Texts(const IntrusivePtr_t<const ILocalizableText_t>& source)
{
  if (!source.is_set())
    return "-";
  std::string out;
  // Stored texts list every locale, as in "[en]Pump;[de]Pumpe;". Other text sources give only the
  // single localized text they return, without a trailing semicolon.
  if (auto stored = dynamic_cast<const LocalizableTextStored_t*>(source.get()))
  {
    for (const auto& t : stored->Texts())
      out += "[" + t->Locale().ToStdString() + "]" + t->Text().ToStdString() + ";";
    return out;
  }
  Status_t s;
  auto t = source->GetLocalizedText(s);
  return t.is_set() ? "[" + t->Locale().ToStdString() + "]" + t->Text().ToStdString() : "-";
}

std::string Dims(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dims)
{
  if (!dims.is_set())
    return "-";
  std::string out = "[";
  // Each dimension is followed by a comma, so dimensions 2 and 3 print as "[2,3,]" and an empty
  // array prints as "[]".
  for (uint32_t i = 0; i < dims->Count(); ++i)
    out += std::to_string((*dims)[i]->Value()) + ",";
  return out + "]";
}

std::string Value(const IntrusivePtr_t<const DataValue_t>& v)
{
  // A data value that holds no variant is also treated as missing.
  if (!v.is_set() || !v->Value().is_set())
    return "-";
  return ValueCodec_t::Encode(*v->Value());
}

} // namespace

std::string Describe(const INode_t& node, const IAddressSpace_t& space)
{
  using U = AddressSpaceUtilities_t;
  std::ostringstream os;
  os << "class=" << node.NodeClass() << " id=" << Id(space, node.NodeId());
  if (auto bn = node.BrowseName(); bn.is_set())
    os << " browse={" << Uri(space, bn->NamespaceIndex()) << "}" << bn->Name().ToStdString();
  os << " display=" << Texts(node.DisplayName()) << " description=" << Texts(node.Description())
     << " wm=" << node.WriteMask().Value() << " uwm=" << node.UserWriteMask().Value()
     << " sym=" << node.SymbolicName().ToStdString() << " doc=" << node.Documentation().ToStdString()
     << " release=" << static_cast<int>(node.ReleaseStatus())
     << " restrictions=" << (node.AccessRestrictions() ? std::to_string(*node.AccessRestrictions()) : "-")
     << " noperm=" << node.HasNoPermissions() << " tool=" << node.DesignToolOnly() << " ext=" << node.Extensions()
     << " categories=";
  for (const auto& c : node.Categories())
    os << c << ";";
  if (auto roles = node.RolePermissions(); roles.is_set())
  {
    os << " roles=";
    for (uint32_t i = 0; i < roles->Count(); ++i)
    {
      // Each role id is wrapped in a NodeId pointer so that it prints through Id with its
      // namespace URI.
      IntrusivePtr_t<const NodeId_t> role(new NodeId_t((*roles)[i]->RoleId()));
      os << Id(space, role) << ":" << (*roles)[i]->Permissions() << ";";
    }
  }
  std::vector<std::string> refs;
  Status_t s;
  // References whose type, direction and target are identical produce identical texts.
  if (auto it = node.ReferencesGetConstIterator(s); it.is_set())
    for (auto r = it->Next(); r.is_set(); r = it->Next())
      refs.push_back(Id(space, r->TypeId()) + (r->IsInverse() ? "<-" : "->") + Id(space, r->TargetNodeId()));
  // Sorting and deduplicating make the text independent of the order references were added and of
  // a reference stored twice.
  std::sort(refs.begin(), refs.end());
  refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
  os << " refs=";
  for (const auto& r : refs)
    os << r << " ";

  // Only the down-casts that succeed add their class-specific attributes to the text.
  if (auto o = U::NodeDownCast<IObjectNode_t>(node); o.is_set())
    os << " en=" << int(o->EventNotifier()) << " parent=" << Id(space, o->ParentNodeId());
  if (auto v = U::NodeDownCast<IVariableNode_t>(node); v.is_set())
    os << " dt=" << Id(space, v->DataType()) << " vr=" << v->ValueRank() << " dims=" << Dims(v->ArrayDimensions())
       << " al=" << int(v->AccessLevel().Value()) << " ual=" << int(v->UserAccessLevel().Value())
       << " msi=" << v->MinimumSamplingInterval() << " hist=" << v->Historizing()
       << " parent=" << Id(space, v->ParentNodeId()) << " value=" << Value(v->Value())
       << " translations=" << v->Translations();
  if (auto m = U::NodeDownCast<IMethodNode_t>(node); m.is_set())
    os << " exec=" << m->Executable() << m->UserExecutable() << " decl=" << Id(space, m->MethodDeclarationId())
       << " parent=" << Id(space, m->ParentNodeId()) << " arguments=" << m->ArgumentDescriptions();
  if (auto t = U::NodeDownCast<IObjectTypeNode_t>(node); t.is_set())
    os << " abstract=" << t->IsAbstract();
  if (auto t = U::NodeDownCast<IVariableTypeNode_t>(node); t.is_set())
    os << " abstract=" << t->IsAbstract() << " dt=" << Id(space, t->DataType()) << " vr=" << t->ValueRank()
       << " dims=" << Dims(t->ArrayDimensions()) << " value=" << Value(t->Value());
  if (auto t = U::NodeDownCast<IReferenceTypeNode_t>(node); t.is_set())
    os << " abstract=" << t->IsAbstract() << " symmetric=" << t->Symmetric() << " inverse=" << Texts(t->InverseName());
  if (auto v = U::NodeDownCast<IViewNode_t>(node); v.is_set())
    os << " loops=" << v->ContainsNoLoops() << " en=" << int(v->EventNotifier());
  if (auto t = U::NodeDownCast<IDataTypeNode_t>(node); t.is_set())
  {
    os << " abstract=" << t->IsAbstract() << " purpose=" << static_cast<int>(t->Purpose());
    ArrayUA_t<String_t> locales;
    // The definition is requested with an empty locale list. The status s is the one already used
    // for the reference iteration.
    auto def = t->DataTypeDefinition(locales, s);
    if (def.is_set())
    {
      os << " def=" << def->Name().ToStdString() << "/" << def->SymbolicName().ToStdString() << "/"
         << def->IsOptionSet();
      // Structure and enum definitions are told apart by their dynamic type. Any other definition
      // prints only its name, symbolic name and option-set flag.
      if (auto st = dynamic_cast<const StructureDefinition_t*>(def.get()))
      {
        os << " struct=" << st->StructureType() << " base=" << Id(space, st->BaseDataType());
        for (uint32_t i = 0; i < st->Fields().Count(); ++i)
        {
          const auto& f = st->Fields()[i];
          // A field's display name prints as text only, while its description prints as
          // locale:text.
          os << " {" << f->Name().ToStdString() << "," << f->SymbolicName().ToStdString() << ","
             << Id(space, f->DataType()) << "," << f->ValueRank() << "," << Dims(f->ArrayDimensions()) << ","
             << f->MaxStringLength() << "," << f->IsOptional() << f->AllowSubTypes() << ","
             << f->DisplayName().Text().ToStdString() << "," << f->Description().Locale().ToStdString() << ":"
             << f->Description().Text().ToStdString() << "}";
        }
      }
      else if (auto en = dynamic_cast<const EnumDefinition_t*>(def.get()))
      {
        os << " enum";
        for (uint32_t i = 0; i < en->Fields().Count(); ++i)
        {
          const auto& f = en->Fields()[i];
          os << " {" << f->Name().ToStdString() << "," << f->SymbolicName().ToStdString() << "," << f->Value() << ","
             << f->DisplayName().Text().ToStdString() << "," << f->Description().Locale().ToStdString() << ":"
             << f->Description().Text().ToStdString() << "}";
        }
      }
    }
  }
  return os.str();
}

// A failed creation is recorded as a test failure, but the result is returned either way.
IntrusivePtr_t<IAddressSpace_t> NewSpace()
{
  Status_t s;
  auto space = IServerCore_t::CreateAddressSpace(s);
  EXPECT_TRUE(s.IsGood());
  return space;
}

Status_t Import(IAddressSpace_t& space, const std::string& path, std::string* error)
{
  IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
  // Import messages are discarded. Only the last error is passed back, and only when error is
  // non-null.
  io->SetLogSink([](const std::string&) {});
  StdFile_t file;
  file.Initialise(false, path);
  const Status_t s = io->Import(file, space);
  if (error)
    *error = io->LastError();
  return s;
}

namespace {

void DescribeModelAttributes(std::ostream& os, const RequiredModelInfo_t& m)
{
  os << " {" << m.modelUri << " version=" << m.version << " date=" << m.publicationDate
     << " modelVersion=" << m.modelVersion << " schema=" << m.xmlSchemaUri << " restrictions=" << m.accessRestrictions;
}

} // namespace

// An unknown namespace gives "-". A model URI without model info prints as "{uri unknown}", and
// the remaining models are still described.
std::string DescribeOrigin(const std::string& namespaceUri, const IAddressSpace_t& space)
{
  const NodesetOrigin_t* origin = space.FindNamespaceOrigin(namespaceUri);
  if (!origin)
    return "-";
  std::ostringstream os;
  os << "models=";
  for (const std::string& uri : origin->modelUris)
  {
    const ModelInfo_t* m = space.FindModelInfo(uri);
    if (!m)
    {
      os << " {" << uri << " unknown}";
      continue;
    }
    // The model's own attributes use the same formatter as its required models, so both read
    // alike. The model's brace is closed only after its roles and required models.
    DescribeModelAttributes(
      os, {m->modelUri, m->version, m->publicationDate, m->modelVersion, m->xmlSchemaUri, m->accessRestrictions});
    // Prints "roles=" when the model has role permissions and "roles-" when it does not; any
    // permissions follow in either case.
    os << " roles" << (m->hasRolePermissions ? "=" : "-");
    for (const ModelRolePermission_t& r : m->rolePermissions)
      os << Id(space, IntrusivePtr_t<const NodeId_t>(new NodeId_t(r.roleId))) << ":" << r.permissions << ";";
    // Each required model is printed in its own braces, nested inside its model's braces.
    for (const RequiredModelInfo_t& req : m->requiredModels)
    {
      DescribeModelAttributes(os, req);
      os << "}";
    }
    os << "}";
  }
  os << " extensions=" << origin->extensions;
  return os.str();
}

} // namespace nodesettest

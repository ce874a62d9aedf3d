/*
 * Keeps one project's OPC UA address space and nodeset reader, and everything derived from them:
 * the namespace map, the model's namespace table and the base-nodeset flag. On top of these it
 * answers node queries, opens a nodeset file together with its listed dependencies and the base
 * nodeset, imports further files with rollback on failure, and records which imported models are
 * pending, kept or declined. Open or OpenOPCUAOnly creates the handles that every other call uses.
 * SetNamespaceMap must run after each import for lookups by URI to see the new namespaces.
 * Warnings about required models and errors from the reader are collected in m_warnings and
 * m_lastError.
 */
#include "nodeset/DazozuzoDivozozOzu.h"

#include "compiler/CompilerVerozeva.h"
#include "nodeset/DecompilerVerozeva.h"
#include "nodeset/NodesetExtensionsReader.h"
#include "tree/ModelTree.h"
#include "tree/NodesetHead.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "nodesetio/StdFile_t.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/RuntimeCast.h"
#include "uasdk/String_t.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Converts UTF-8 text for wx log formatting.
wxString Wx(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

bool FileExists(const std::string& path)
{
  std::error_code error;
  // An empty path is false without touching the filesystem; the error_code overload makes a
  // failing check yield false instead of throwing.
  return !path.empty() && std::filesystem::exists(path, error);
}

} // namespace

DazozuzoDivozozOzu::DazozuzoDivozozOzu(std::unique_ptr<ModelDesign>& modelHolder) : INodesetMgr(modelHolder)
{
  // Both helpers are given &m_imports. ResetImports assigns to m_imports in place, so that pointer
  // stays valid for this object's life.
  auto decompiler = std::make_unique<DecompilerVerozeva>(modelHolder, m_addressSpace, namespaceMap);
  decompiler->UseProjectImports(&m_imports);
  m_decompiler = std::move(decompiler);
  auto compiler = std::make_unique<CompilerVerozeva>(modelHolder, m_addressSpace, namespaceMap);
  compiler->UseProjectImports(&m_imports);
  m_compiler = std::move(compiler);
}

// The decompiler and the compiler go first: they hold references to the handles and the map.
DazozuzoDivozozOzu::~DazozuzoDivozozOzu()
{
  m_decompiler.reset();
  m_compiler.reset();
  m_xmlNodesetParser.reset();
  m_addressSpace.reset();
}

ICompiler* DazozuzoDivozozOzu::GetCompiler() { return m_compiler.get(); }

IDecompiler* DazozuzoDivozozOzu::GetDecompiler() { return m_decompiler.get(); }

bool DazozuzoDivozozOzu::OPCUALoaded() { return m_opcuaLoaded; }

// ---------------------------------------------------------------------------------------------
// Namespaces and queries

void DazozuzoDivozozOzu::SetNamespaceMap()
{
  wxLogMessage("DazozuzoDivozozOzu::SetNamespaceMap Read the namespace URIs.");
  // The map and the model's namespace table are emptied first, so every early return below leaves
  // both empty rather than stale.
  namespaceMap.clear();
  if (!model)
    return;
  // The table is created when absent, so the erase and the push_back calls below always have a
  // sequence to work on.
  if (!model->Namespaces().present())
    model->Namespaces(NamespaceTable());
  NamespaceTable::Namespace_sequence& table = model->Namespaces()->Namespace();
  table.erase(table.begin(), table.end());
  if (!m_addressSpace.is_set())
    return;

  uasdk::Status_t result;
  const uasdk::IntrusivePtr_t<uasdk::IVariableNode_t> arrayNode =
    m_addressSpace->FindVariableNode(uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_Server_NamespaceArray), result);
  VezavuvoDado::LogResult("DazozuzoDivozozOzu::SetNamespaceMap FindVariableNode", result, false, true);
  if (result.IsBad() || !arrayNode.is_set() || !arrayNode->Value().is_set())
    return;
  // The value must be an array of strings; anything else leaves the map empty.
  const auto uris = uasdk::RuntimeCast<uasdk::ArrayUA_t<uasdk::String_t>>(arrayNode->Value()->Value());
  if (!uris.is_set())
    return;
  for (uint32_t i = 0; i < uris->Count(); ++i)
  {
    // An unset entry is recorded as an empty URI so that positions stay aligned. For example, the
    // array [base, A, unset, B] gives the map base→0, A→1, ""→2, B→3. With a duplicated URI the
    // table keeps both copies, but the map keeps the later index.
    const std::string uri = (*uris)[i].is_set() ? VezavuvoDado::ToStdString(*(*uris)[i]) : std::string();
    wxLogMessage("DazozuzoDivozozOzu::SetNamespaceMap() URI[%d]:%s", static_cast<int>(i), Wx(uri));
    table.push_back(Namespace(uri));
    namespaceMap[uri] = static_cast<int>(i);
  }
}

bool DazozuzoDivozozOzu::AddUriToNamespaceUris(const char* namespaceUri)
{
  const uasdk::Status_t result = VezavuvoDado::AddUriToNamespaceUris(m_addressSpace, namespaceUri);
  // The map is rebuilt even when the add fails, so it matches whatever the array now holds.
  SetNamespaceMap();
  return result.IsGood();
}

bool DazozuzoDivozozOzu::AddUrisToNamespaceUris(const std::vector<std::string>& namespaceUris)
{
  const uasdk::Status_t result = VezavuvoDado::AddUrisToNamespaceUris(m_addressSpace, namespaceUris);
  SetNamespaceMap();
  return result.IsGood();
}

bool DazozuzoDivozozOzu::NodeExists(const std::string& nodeId, const std::string& namespaceUri, NodeIdType nodeIdType)
{
  // A numeric id is first checked as text, so a non-number answers false without any lookup.
  if (nodeIdType == NodeIdTypeNumeric && !OPCUtils::IsNumber(nodeId))
  {
    wxLogMessage("DazozuzoDivozozOzu::NodeExists IsNumber nodeId:%s is false", Wx(nodeId));
    return false;
  }
  return FindNode(nodeId, namespaceUri, nodeIdType).is_set();
}

std::string DazozuzoDivozozOzu::GetBrowseName(const std::string& nodeId, const std::string& namespaceUri,
                                              NodeIdType nodeIdType)
{
  // The fallback is returned when the id cannot be built or the node is not found. A node found
  // without a browse name gives an empty string instead.
  const std::string fallback = "ORVA_UnknownNodeId_" + nodeId;
  const int index = VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap);
  uasdk::Status_t result;
  const auto id = uasdk::NodeId_t::Create(OPCUtils::CreateNodeIdSignature(index, nodeId, nodeIdType), result);
  if (result.IsBad() || !id.is_set())
  {
    wxLogMessage("DazozuzoDivozozOzu:GetBrowseName() CreateNodeIdSignature failed: nodeId:%s ns:%s", Wx(nodeId),
                 Wx(namespaceUri));
    return fallback;
  }
  uasdk::IntrusivePtr_t<uasdk::INode_t> node;
  // With no address space the node stays unset, which leads to the fallback.
  if (m_addressSpace.is_set())
    node = m_addressSpace->FindNode(*id, result);
  if (result.IsBad() || !node.is_set())
  {
    wxLogMessage("DazozuzoDivozozOzu:GetBrowseName() m_addressSpace->FindNode failed: nodeId:%s ns:%s", Wx(nodeId),
                 Wx(namespaceUri));
    return fallback;
  }
  const uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t> browseName = node->BrowseName();
  return browseName.is_set() ? VezavuvoDado::ToStdString(browseName->Name()) : std::string();
}

std::string DazozuzoDivozozOzu::GetBrowseName(NodeDesign* node)
{
  INodesetMgr& self = *this;
  // Splits the node into id text, namespace URI and id type, and answers through the
  // three-argument form called via INodesetMgr.
  return self.GetBrowseName(OPCUtils::GetStringId(node), OPCUtils::GetNamespace(node), OPCUtils::GetNodeIdType(node));
}

uasdk::IntrusivePtr_t<uasdk::INode_t>
DazozuzoDivozozOzu::FindNode(const std::string& nodeId, const std::string& namespaceUri, NodeIdType nodeIdType) const
{
  const int index = VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap);
  // An unset pointer is returned for a negative namespace index, a missing address space, an id
  // that cannot be built or a bad lookup result.
  if (index < 0 || !m_addressSpace.is_set())
    return uasdk::IntrusivePtr_t<uasdk::INode_t>();
  uasdk::Status_t result;
  const auto id = uasdk::NodeId_t::Create(OPCUtils::CreateNodeIdSignature(index, nodeId, nodeIdType), result);
  if (result.IsBad() || !id.is_set())
    return uasdk::IntrusivePtr_t<uasdk::INode_t>();
  const auto node = m_addressSpace->FindNode(*id, result);
  return result.IsGood() ? node : uasdk::IntrusivePtr_t<uasdk::INode_t>();
}

std::string DazozuzoDivozozOzu::GetBrowseNameNamespace(const std::string& nodeId, const std::string& namespaceUri,
                                                       NodeIdType nodeIdType)
{
  const uasdk::IntrusivePtr_t<uasdk::INode_t> node = FindNode(nodeId, namespaceUri, nodeIdType);
  const uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t> name =
    node.is_set() ? node->BrowseName() : uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t>();
  // The answer is the namespace of the browse name, which can differ from the namespace of the
  // node id.
  return name.is_set() ? VezavuvoDado::GetNamespaceString(name->NamespaceIndex(), m_addressSpace) : std::string();
}

std::vector<std::pair<xml_schema::qname, NodeIdType>>
DazozuzoDivozozOzu::GetReferencedNodes(const std::string& nodeId, const std::string& namespaceUri,
                                       NodeIdType nodeIdType, uint32_t referenceTypeId)
{
  std::vector<std::pair<xml_schema::qname, NodeIdType>> found;
  const uasdk::IntrusivePtr_t<uasdk::INode_t> node = FindNode(nodeId, namespaceUri, nodeIdType);
  if (!node.is_set())
    return found;
  // Only references whose type id equals this namespace-0 id match; the comparison is exact, so
  // subtypes are not taken.
  const uasdk::NodeIdNumeric_t typeId(0, referenceTypeId);
  const uasdk::NodeId_t& ownId = *node->NodeId();
  // seen removes duplicates across both passes. A node that is both a forward target and a holder
  // of an inverse reference back is listed once, at its first sighting.
  std::vector<uasdk::NodeId_t> seen;
  const auto add = [&](const uasdk::NodeId_t& id) {
    if (std::find(seen.begin(), seen.end(), id) != seen.end())
      return;
    seen.push_back(id);
    // Each entry is the target's namespace URI and id text as a qname, paired with its identifier
    // type cast to NodeIdType.
    found.emplace_back(xml_schema::qname(VezavuvoDado::GetNamespaceString(id.NamespaceIndex(), m_addressSpace),
                                         VezavuvoDado::ExtractNodeId(id)),
                       static_cast<NodeIdType>(id.NodeIdIdentiferType()));
  };
  // The references the node holds, then the inverse ones that other nodes hold towards it.
  const auto walk = [&](const uasdk::INode_t& holder, bool inverse, const auto& take) {
    uasdk::Status_t result;
    const auto iterator = holder.ReferencesGetConstIterator(result);
    if (!iterator.is_set())
      return;
    for (auto reference = iterator->Next(); reference.is_set(); reference = iterator->Next())
    {
      const auto type = reference->TypeId();
      // A reference counts only when its direction matches the pass and it has both a type and a
      // target.
      if (reference->IsInverse() == inverse && type.is_set() && *type == typeId && reference->TargetNodeId().is_set())
        take(*reference->TargetNodeId());
    }
  };
  walk(*node, false, add);
  uasdk::IntrusiveList_t<uasdk::INode_t> holders;
  // For each node the address space reports as referencing this one, that node is added when it
  // holds an inverse reference of the type whose target is this node.
  m_addressSpace->GetReferencingNodes(ownId, holders);
  for (const uasdk::IntrusivePtr_t<uasdk::INode_t>& holder : holders)
  {
    walk(*holder, true, [&](const uasdk::NodeId_t& target) {
      if (target == ownId)
        add(*holder->NodeId());
    });
  }
  return found;
}

int DazozuzoDivozozOzu::NextNumericNode(int& /*unused*/, const std::string& namespaceUri)
{
  const int index = VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap);
  // This form ignores the counter and asks the address space for an unused numeric identifier in
  // the URI's namespace index.
  return static_cast<int>(
    uasdk::AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(static_cast<uint16_t>(index), m_addressSpace));
}

int DazozuzoDivozozOzu::NextNumericNode(const std::string& prefix, int& counter, const std::string& namespaceUri,
                                        NodeIdType nodeIdType)
{
  INodesetMgr& self = *this;
  // This form advances the counter until prefix_counter is not found. For example, with prefix
  // "Var", counter 3, and Var_3 and Var_4 existing, it returns 5 and leaves the counter at 5.
  while (self.NodeExists(prefix + "_" + std::to_string(counter), namespaceUri, nodeIdType))
    ++counter;
  return counter;
}

// ---------------------------------------------------------------------------------------------
// The nodeset list

void DazozuzoDivozozOzu::SetNodesetFolder(const std::string& folder) { m_nodesetFolder = folder; }

std::string DazozuzoDivozozOzu::GetNodesetFolder() const
{
  // An explicit folder wins; otherwise the folder is the directory of the nodeset configuration
  // path.
  if (!m_nodesetFolder.empty())
    return m_nodesetFolder;
  return std::filesystem::path(VezavuvoDado::GetNodesetConfigPath()).parent_path().string();
}

std::map<std::string, std::string> DazozuzoDivozozOzu::GetNodesetList() const
{
  if (m_nodesetFolder.empty())
    return VezavuvoDado::GetNodesetURIToFileMap();
  // With an explicit folder, the list is read from nodesets.cfg inside it.
  return VezavuvoDado::GetNodesetURIToFileMap((std::filesystem::path(m_nodesetFolder) / "nodesets.cfg").string());
}

std::string DazozuzoDivozozOzu::GetListedFilePath(const std::map<std::string, std::string>& nodesetList,
                                                  const std::string& uri) const
{
  const auto found = nodesetList.find(uri);
  // An unlisted URI gives an empty file name, so the result is the folder alone.
  const std::string file = found == nodesetList.end() ? std::string() : found->second;
  std::string folder = GetNodesetFolder();
  // A separator is appended only when one is missing. For example, folder "/n" and file "x.xml"
  // give "/n/x.xml".
  if (!folder.empty() && folder.back() != std::filesystem::path::preferred_separator)
    folder += std::filesystem::path::preferred_separator;
  return folder + file;
}

// ---------------------------------------------------------------------------------------------
// Reading nodeset files

bool DazozuzoDivozozOzu::OpenStandaloneFile(const char* filePath)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("DazozuzoDivozozOzu::OpenStandaloneFile() filename:%s", Wx(path));
  // The result starts as BadInvalidState, so without both handles the call logs that status and
  // returns false.
  uasdk::Status_t result(uasdk::OpcUa_BadInvalidState);
  if (m_addressSpace.is_set() && m_xmlNodesetParser.is_set())
  {
    uasdk::StdFile_t file;
    file.Initialise(false, path);
    result = m_xmlNodesetParser->Import(file, *m_addressSpace);
    if (result.IsBad())
    {
      // The reader's error text is kept in m_lastError; its warnings are collected only when the
      // import succeeds.
      m_lastError = m_xmlNodesetParser->LastError();
      wxLogMessage("DazozuzoDivozozOzu::OpenStandaloneFile import error:%s", Wx(m_lastError));
    }
    else
    {
      for (const std::string& warning : m_xmlNodesetParser->Warnings())
        AddWarning(warning);
    }
  }
  VezavuvoDado::LogResult(
    wxString::Format("DazozuzoDivozozOzu::OpenStandaloneFile m_xmlNodesetParser->Import file:%s", Wx(path)), result,
    false, false);
  return result.IsGood();
}

namespace {

// The head of the file; a file that does not read is logged for the caller named.
NodesetHead ReadHead(const std::string& path, const char* caller)
{
  NodesetHead head = NodesetHead::Read(path);
  // A null caller silences the log.
  if (!head.readable && caller)
    wxLogMessage("DazozuzoDivozozOzu::%s ERROR! %s", caller, Wx(head.error));
  return head;
}

// Whether the head of the file reads and declares no model of the base namespace. Such a file is
// taken to lack the base nodes until its import tells otherwise; any other is read through for
// them before anything is imported. Says nothing to the log.
bool HeadDeclaresNoBaseModel(const std::string& path)
{
  const NodesetHead head = ReadHead(path, nullptr);
  // An unreadable head answers false, so Open treats the file as one to search for the base nodes.
  if (!head.readable)
    return false;
  if (head.models)
  {
    for (const auto& element : head.models->children)
    {
      // Only direct Model children of the models element are looked at.
      const std::string* uri = element->localName == "Model" ? element->Attribute("ModelUri") : nullptr;
      if (uri && *uri == OPCUtils::OPCUA_NAMESPACE_URI)
        return false;
    }
  }
  return true;
}

// The elements of that local name below the element, at any depth, in document order.
void Descendants(const orvaxml::XmlNode& top, const char* name, std::vector<const orvaxml::XmlNode*>& found)
{
  // Pre-order: a match is listed before the matches inside it.
  for (const auto& child : top.children)
  {
    if (child->localName == name)
      found.push_back(child.get());
    Descendants(*child, name, found);
  }
}

} // namespace

std::vector<std::string> DazozuzoDivozozOzu::GetURIs(const char* filePath)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("DazozuzoDivozozOzu::GetURIs Nodeset FilePath:%s", Wx(path));
  std::vector<std::string> uris;
  // A missing file gives an empty list without any parse.
  if (!FileExists(path))
    return uris;
  const NodesetHead head = ReadHead(path, "GetURIs");
  if (!head.readable || !head.namespaceUris)
    return uris;
  wxLogMessage(" Iterate <Uri>");
  std::vector<const orvaxml::XmlNode*> entries;
  Descendants(*head.namespaceUris, "Uri", entries);
  for (const orvaxml::XmlNode* entry : entries)
  {
    wxLogMessage("");
    wxLogMessage(" - <Uri> node innerText:%s", Wx(entry->text));
    // The base namespace is left out, so the list holds only the file's other URIs in file order.
    if (entry->text != OPCUtils::OPCUA_NAMESPACE_URI)
      uris.push_back(entry->text);
  }
  return uris;
}

std::vector<std::string> DazozuzoDivozozOzu::GetModelURIRequiredInOrder(const char* filePath,
                                                                        const std::string& modelUri)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("DazozuzoDivozozOzu::GetModelURIRequiredInOrder Nodeset FilePath:%s", Wx(path));
  std::vector<std::string> required;
  if (!FileExists(path))
    return required;
  const NodesetHead head = ReadHead(path, "GetURIRequiredInOrder");
  if (!head.readable)
    return required;
  std::vector<const orvaxml::XmlNode*> models;
  if (head.models)
    Descendants(*head.models, "Model", models);
  wxLogMessage(" Iterate <Model> modelNodeCount:%d", static_cast<int>(models.size()));
  for (const orvaxml::XmlNode* modelElement : models)
  {
    const std::string* uri = modelElement->Attribute("ModelUri");
    if (!uri)
    {
      wxLogMessage(" - Model node element ModelURI is empty");
      continue;
    }
    wxLogMessage(" - Model node element ModelURI:%s", Wx(*uri));
    // Only Model elements whose ModelUri equals modelUri contribute. Their RequiredModel URIs come
    // in document order, and duplicates are kept.
    if (*uri != modelUri)
      continue;
    wxLogMessage(" ***** Getting required models for ModelURI:%s", Wx(*uri));
    wxLogMessage(" ***** Iterate <RequiredModel>");
    std::vector<const orvaxml::XmlNode*> requiredModels;
    Descendants(*modelElement, "RequiredModel", requiredModels);
    for (const orvaxml::XmlNode* requiredModel : requiredModels)
    {
      wxLogMessage("");
      wxLogMessage(" *****  - - RequiredModel node element:%s", Wx(requiredModel->ToXml()));
      const std::string* requiredUri = requiredModel->Attribute("ModelUri");
      if (requiredUri)
        required.push_back(*requiredUri);
      else
        wxLogMessage("*****  - -  RequiredModel node element ModelURI is empty");
    }
  }
  return required;
}

std::vector<std::string> DazozuzoDivozozOzu::GetModelURIs(const std::string& filePath)
{
  std::vector<std::string> models;
  if (!FileExists(filePath))
    return models;
  const NodesetHead head = ReadHead(filePath, "GetModelURIs");
  // Only direct Model children that carry a ModelUri are listed.
  if (!head.models)
    return models;
  for (const auto& modelElement : head.models->children)
  {
    const std::string* uri = modelElement->localName == "Model" ? modelElement->Attribute("ModelUri") : nullptr;
    if (uri)
      models.push_back(*uri);
  }
  return models;
}

void DazozuzoDivozozOzu::CreateDependencyNodesetList(const std::string& sourceUri, const char* filePath,
                                                     std::vector<std::string>& dependencies)
{
  // walked starts with the source, so a listed nodeset that requires the source back does not lead
  // into it again.
  std::set<std::string> walked{sourceUri};
  WalkDependencies(sourceUri, filePath ? filePath : "", GetNodesetList(), dependencies, walked);
}

// Depth first: a listed URI's own dependencies go before it. A URI is walked once; meeting it
// again (also on a cycle between listed nodesets) adds nothing, and the frame that started its
// walk appends it.
void DazozuzoDivozozOzu::WalkDependencies(const std::string& sourceUri, const std::string& filePath,
                                          const std::map<std::string, std::string>& nodesetList,
                                          std::vector<std::string>& dependencies, std::set<std::string>& walked)
{
  wxLogMessage("DazozuzoDivozozOzu::CreateDependencyNodesetList filename:%s", Wx(filePath));
  for (const std::string& uri : GetURIs(filePath.c_str()))
  {
    wxLogMessage(" - Iterate <NamespaceUris/Uri>:%s", Wx(uri));
    wxLogMessage(" @@@@@@@@@@@@@ Required sourceURI:%s for uri:%s", Wx(sourceUri), Wx(uri));
    // Unlisted URIs and the source itself add nothing.
    if (nodesetList.count(uri) == 0 || uri == sourceUri)
    {
      wxLogMessage(" @@@@@@@@@@@@@ Required sourceURI:%s for uri:%s skipped. Not in the map file or same as the "
                   "source.",
                   Wx(sourceUri), Wx(uri));
      continue;
    }
    if (!walked.insert(uri).second)
    {
      wxLogMessage(" @@@@@@@@@@@@@ Required sourceURI:%s for uri:%s skipped. Already walked.", Wx(sourceUri), Wx(uri));
      continue;
    }
    const std::string path = GetListedFilePath(nodesetList, uri);
    // The recursion runs before the append, so dependencies precede what needs them. For example,
    // if A's file lists B and B's file lists C, the result is C's path, then B's.
    WalkDependencies(uri, path, nodesetList, dependencies, walked);
    // A path is appended once, even when two URIs are listed with the same file.
    if (std::find(dependencies.begin(), dependencies.end(), path) == dependencies.end())
      dependencies.push_back(path);
  }
}

// ---------------------------------------------------------------------------------------------
// Opening

void DazozuzoDivozozOzu::CreateHandles(const char* caller)
{
  uasdk::Status_t result;
  m_addressSpace = uasdk::IServerCore_t::CreateAddressSpace(result);
  // A good status with no handle is treated as out of memory.
  if (result.IsGood() && !m_addressSpace.is_set())
    result = uasdk::OpcUa_BadOutOfMemory;
  VezavuvoDado::LogResult(wxString::Format("DazozuzoDivozozOzu::%s CreateAddressSpace", caller), result, true, true);

  m_xmlNodesetParser = uasdk::IServerCore_t::CreateXmlNodesetIO(true, result);
  if (result.IsGood() && !m_xmlNodesetParser.is_set())
    result = uasdk::OpcUa_BadOutOfMemory;
  VezavuvoDado::LogResult(wxString::Format("DazozuzoDivozozOzu::%s CreateXmlNodesetIO", caller), result, true, true);
  // The reader's messages (file, line, column and reason of a failure) go to the program's log.
  m_xmlNodesetParser->SetLogSink([](const std::string& line) { wxLogMessage("%s", Wx(line)); });
}

bool DazozuzoDivozozOzu::Open(const char* nodesetFilePath)
{
  const std::string path = nodesetFilePath ? nodesetFilePath : "";
  // The project open before stays whole until the new one is in: a failed open hands it back.
  KeptProject kept{m_addressSpace, m_xmlNodesetParser, std::move(model), namespaceMap, m_opcuaLoaded};
  // The flags, error and warnings of the previous project are cleared; its handles, model and map
  // live on in kept.
  m_opcuaLoaded = false;
  m_lastError.clear();
  m_warnings.clear();
  wxLogMessage("DazozuzoDivozozOzu::Open filename:%s", Wx(path));
  try
  {
    model.reset(new ModelDesign(""));
    // New handles replace the old ones, which stay referenced by kept.
    CreateHandles("Open");
    const std::map<std::string, std::string> nodesetList = GetNodesetList();

    // Whether the file carries the base nodes itself (its data type Boolean): a file that
    // declares the base model is read through for them first. Any other is opened as one that
    // lacks them, and its import answers on the way; only where that import fails is the file
    // read for them, and opened again without the base nodeset when it has them after all.
    const bool mergedKnown = !HeadDeclaresNoBaseModel(path);
    // The file is searched for the base nodes only when its head declares the base model.
    // Otherwise merged is false and mergedKnown is false, and the import's outcome decides later.
    const bool merged = mergedKnown && OPCUtils::IsMergedWithOPCUANodes(path.c_str());
    const bool opened = OpenWithBase(path, nodesetList, merged, mergedKnown);
    if (!opened)
    {
      m_warnings.clear();
      // On a failed open, the warnings of the attempt are dropped and the previous project comes
      // back.
      Restore(kept);
    }
    else
    {
      // A new project: what it requires is what its file requires.
      ResetImports();
    }
    return opened;
  }
  catch (const std::string& error)
  {
    // String and standard exceptions set m_lastError; any other exception leaves it empty.
    m_lastError = error;
  }
  catch (const std::exception& error)
  {
    m_lastError = error.what();
  }
  catch (...)
  {}
  m_warnings.clear();
  Restore(kept);
  wxLogMessage("DazozuzoDivozozOzu::Open error catched..Bailing out.");
  return false;
}

bool DazozuzoDivozozOzu::OpenWithBase(const std::string& path, const std::map<std::string, std::string>& nodesetList,
                                      bool merged, bool mergedKnown)
{
  if (!merged)
  {
    // The listed base nodeset is imported first, and m_opcuaLoaded is set whatever that import
    // returns.
    OpenStandaloneFile(GetListedFilePath(nodesetList, OPCUtils::OPCUA_NAMESPACE_URI).c_str());
    m_opcuaLoaded = true;
  }

  std::vector<std::string> uris = GetURIs(path.c_str());
  // The file's own namespace leads: the URI of the model the file describes when it lists that
  // URI (some files list the namespaces they use before their own), else its first URI.
  const std::vector<std::string> ownModels = GetModelURIs(path);
  for (const std::string& own : ownModels)
  {
    const auto at = std::find(uris.begin(), uris.end(), own);
    if (at != uris.end())
    {
      // rotate moves the file's own URI to the front and keeps the others' order, so [X, Own, Y]
      // becomes [Own, X, Y].
      std::rotate(uris.begin(), at, at + 1);
      break;
    }
  }
  std::vector<std::string> dependencies;
  if (!uris.empty())
  {
    // The model's target namespace is the leading URI.
    model->TargetNamespace(uris.front());
    // The file supplies its own namespaces: a listed nodeset that names one of them (the listed
    // copy of the file itself, or one that requires it back) is not imported before the file.
    std::set<std::string> walked{uris.front()};
    walked.insert(ownModels.begin(), ownModels.end());
    for (const auto& entry : nodesetList)
    {
      std::error_code error;
      // equivalent with an error_code answers false for a listed file that does not exist, so it
      // is simply not marked.
      if (std::filesystem::equivalent(GetListedFilePath(nodesetList, entry.first), path, error))
        walked.insert(entry.first);
    }
    // The loop starts at 1, because the leading URI is the file's own namespace.
    for (size_t i = 1; i < uris.size(); ++i)
    {
      if (nodesetList.count(uris[i]) == 0 || !walked.insert(uris[i]).second)
        continue;
      const std::string dependency = GetListedFilePath(nodesetList, uris[i]);
      WalkDependencies(uris[i], dependency, nodesetList, dependencies, walked);
      if (std::find(dependencies.begin(), dependencies.end(), dependency) == dependencies.end())
        dependencies.push_back(dependency);
    }
  }

  // The file's namespaces take the indexes right after the base entries, in file order, in one
  // write of the namespace array and one rebuild of the map: a rebuild per URI made a file of many
  // namespaces take time by the square of their number.
  if (!uris.empty())
    AddUrisToNamespaceUris(uris);

  // imported stops a file from being read twice in this pass.
  std::set<std::string> imported;
  for (const std::string& dependency : dependencies)
  {
    if (!imported.insert(dependency).second)
      continue;
    wxLogMessage("DazozuzoDivozozOzu::Open Dependency nodeset:%s", Wx(dependency));
    OpenStandaloneFile(dependency.c_str());
  }

  const bool opened = OpenStandaloneFile(path.c_str());
  // Three cases. If the file was not searched and the import succeeded, only the data type count
  // from the import is logged. If the import failed and the file then proves to hold the base
  // nodes, everything restarts with merged and mergedKnown both true. That restart cannot recurse
  // again, because mergedKnown is then true.
  if (!mergedKnown && opened)
  {
    // What the look for the base nodes says, from the import that read the file.
    wxLogMessage("OPCUtils::IsMergedWithOPCUANodes Nodeset FilePath:%s", Wx(path));
    wxLogMessage("OPCUtils::IsMergedWithOPCUANodes Searching for Boolean DataType. Iterate <UADataType> "
                 "dataTypeNodeCount:%d",
                 static_cast<int>(m_xmlNodesetParser->DataTypeElements()));
  }
  else if (!mergedKnown && IsMergedAfterFailedImport(path))
  {
    // The file has the base nodes: opened anew without the base nodeset.
    m_opcuaLoaded = false;
    m_warnings.clear();
    model.reset(new ModelDesign(""));
    CreateHandles("Open");
    return OpenWithBase(path, nodesetList, true, true);
  }
  wxLogMessage("DazozuzoDivozozOzu::Open retVal:%d", opened ? 1 : 0);
  if (opened)
  {
    // The map is rebuilt after all imports. The required models of each dependency are then
    // checked, and those of the file last.
    SetNamespaceMap();
    for (const std::string& dependency : dependencies)
      CheckRequiredModels(dependency, nodesetList);
    CheckRequiredModels(path, nodesetList);
  }
  return opened;
}

bool DazozuzoDivozozOzu::IsMergedAfterFailedImport(const std::string& path)
{
  try
  {
    // A parse failure here resets the flag and replaces the address space with a new empty one
    // before rethrowing, and Open's catch then restores the previous project.
    return OPCUtils::IsMergedWithOPCUANodes(path.c_str());
  }
  catch (...)
  {
    // A file that does not parse ends as when this is asked first: the base nodeset not taken,
    // nothing imported.
    m_opcuaLoaded = false;
    uasdk::Status_t result;
    m_addressSpace = uasdk::IServerCore_t::CreateAddressSpace(result);
    throw;
  }
}

void DazozuzoDivozozOzu::Restore(KeptProject& kept)
{
  // An unset kept address space means nothing was open before, so only an empty model is set.
  if (!kept.space.is_set())
  {
    // Nothing was open before: an empty project.
    model.reset(new ModelDesign(""));
    return;
  }
  m_addressSpace = kept.space;
  m_xmlNodesetParser = kept.parser;
  // The model is moved back, which leaves kept without it.
  model = std::move(kept.model);
  namespaceMap = kept.namespaceMap;
  m_opcuaLoaded = kept.opcuaLoaded;
}

bool DazozuzoDivozozOzu::OpenOPCUAOnly()
{
  wxLogMessage("DazozuzoDivozozOzu::OpenOPCUAOnly");
  m_warnings.clear();
  // Pending and recorded imports are dropped before the base nodeset is opened.
  ResetImports();
  try
  {
    model.reset(new ModelDesign(""));
    CreateHandles("OpenOPCUAOnly");
    const std::map<std::string, std::string> nodesetList = GetNodesetList();
    // Here the flag reflects whether the base import succeeded.
    m_opcuaLoaded = OpenStandaloneFile(GetListedFilePath(nodesetList, OPCUtils::OPCUA_NAMESPACE_URI).c_str());
    SetNamespaceMap();
    return m_opcuaLoaded;
  }
  catch (...)
  {
    wxLogMessage("DazozuzoDivozozOzu::OpenOPCUAOnly() error catched..Bailing out.");
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Importing a further nodeset

bool DazozuzoDivozozOzu::HoldsNamespace(const std::string& uri) const { return namespaceMap.count(uri) != 0; }

void DazozuzoDivozozOzu::ImportRequiredModel(const std::string& modelUri, const std::string& requiredBy,
                                             const std::map<std::string, std::string>& nodesetList,
                                             std::set<std::string>& considered)
{
  wxLogMessage(" @@@@@@@@@@@@@ Required model:%s for uri:%s", Wx(modelUri), Wx(requiredBy));
  // An unlisted model is skipped before being marked, so a later listing of it would still be
  // looked at.
  if (nodesetList.count(modelUri) == 0)
  {
    wxLogMessage(" @@@@@@@@@@@@@ Required model:%s for uri:%s skipped. Not in the map file.", Wx(modelUri),
                 Wx(requiredBy));
    return;
  }
  // Each model once: a model met again, also on a cycle of requirements, is not looked at twice.
  if (!considered.insert(modelUri).second || HoldsNamespace(modelUri))
    return;

  const std::string path = GetListedFilePath(nodesetList, modelUri);
  // What the required model requires in turn comes first.
  for (const std::string& further : GetModelURIRequiredInOrder(path.c_str(), modelUri))
    ImportRequiredModel(further, modelUri, nodesetList, considered);
  // The check is repeated because an import for a requirement may have brought this namespace.
  if (HoldsNamespace(modelUri))
    return;
  const bool imported = OpenStandaloneFile(path.c_str());
  // The flag is set for the base URI even when its import fails.
  if (modelUri == OPCUtils::OPCUA_NAMESPACE_URI)
    m_opcuaLoaded = true;
  // A model imported here counts as held for the rest of this import.
  if (imported)
    SetNamespaceMap();
}

bool DazozuzoDivozozOzu::AddNamespaceFile(const char* nodesetFilePath)
{
  const std::string path = nodesetFilePath ? nodesetFilePath : "";
  wxLogMessage("DazozuzoDivozozOzu::AddNamespaceFile filename:%s", Wx(path));
  m_lastError.clear();
  m_warnings.clear();
  const std::map<std::string, std::string> nodesetList = GetNodesetList();
  // A model whose listed file is the very file being imported is supplied by that import.
  std::set<std::string> considered;
  // Models whose listed file is this very file go into considered, so they are not imported
  // separately.
  for (const auto& entry : nodesetList)
  {
    std::error_code error;
    if (std::filesystem::equivalent(GetListedFilePath(nodesetList, entry.first), path, error))
      considered.insert(entry.first);
  }
  // What the project holds before: a refused file takes back the models imported for it too.
  const bool opcuaLoaded = m_opcuaLoaded;
  // The node count and descriptions are taken before any import, so a refusal can remove
  // everything the required models brought too.
  const uint32_t nodesBefore = m_addressSpace.is_set() ? m_addressSpace->NodeCount() : 0;
  const uasdk::IAddressSpace_t::Descriptions_t before =
    m_addressSpace.is_set() ? m_addressSpace->Descriptions() : uasdk::IAddressSpace_t::Descriptions_t();
  for (const std::string& uri : GetURIs(path.c_str()))
  {
    wxLogMessage(" - Iterate <NamespaceUris/Uri>:%s", Wx(uri));
    // Namespaces already held are skipped; for the others, their required models are imported
    // first, deepest first.
    if (HoldsNamespace(uri))
      continue;
    for (const std::string& required : GetModelURIRequiredInOrder(path.c_str(), uri))
      ImportRequiredModel(required, uri, nodesetList, considered);
  }
  const bool imported = OpenStandaloneFile(path.c_str());
  if (imported)
  {
    // On success the new namespaces and models become pending. On failure, the nodes and
    // descriptions are rolled back and the base flag is restored.
    RecordImport(before);
  }
  else if (m_addressSpace.is_set())
  {
    TakeBackImport(before, nodesBefore);
    m_opcuaLoaded = opcuaLoaded;
  }
  // The map is rebuilt in both cases, after a rollback as well.
  SetNamespaceMap();
  if (imported)
    CheckRequiredModels(path, nodesetList);
  else
    m_warnings.clear();
  return imported;
}

void DazozuzoDivozozOzu::TakeBackImport(const uasdk::IAddressSpace_t::Descriptions_t& before, uint32_t nodesBefore)
{
  // Nothing of what was there goes during an import: the nodes made since follow the first
  // nodesBefore in creation order. They go last first, with the references earlier nodes were
  // given to them.
  uasdk::IntrusiveList_t<uasdk::INode_t> nodes;
  m_addressSpace->GetAllNodesAsAList(nodes);
  std::vector<uasdk::IntrusivePtr_t<uasdk::INode_t>> made;
  uint32_t position = 0;
  for (const auto& node : nodes)
  {
    // This relies on the list keeping creation order. For example, with nodesBefore 100 and 130
    // nodes now, the last 30 are removed, the 130th first.
    if (position++ >= nodesBefore)
      made.push_back(node);
  }
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    m_addressSpace->RemoveNode(*(*it)->NodeId(), true);
  // The address space's descriptions go back to the snapshot.
  m_addressSpace->RestoreDescriptions(before);
  wxLogMessage("DazozuzoDivozozOzu::AddNamespaceFile took back %d nodes of the refused import.",
               static_cast<int>(made.size()));
}

void DazozuzoDivozozOzu::RecordImport(const uasdk::IAddressSpace_t::Descriptions_t& before)
{
  const std::vector<std::string> uris = m_addressSpace->NamespaceUris();
  // The namespaces past the old count become pending. For example, 5 before and 7 now queues the
  // URIs at indexes 5 and 6.
  for (size_t i = before.namespaceCount; i < uris.size(); ++i)
    m_pendingNamespaces.push_back(uris[i]);
  // The models the import described anew, in the order of their namespaces.
  for (const std::string& uri : uris)
  {
    // A model counts as new when the snapshot lacked it and the address space now has information
    // for it.
    if (!before.models.count(uri) && m_addressSpace->FindModelInfo(uri))
      m_pendingModels.push_back(uri);
  }
}

void DazozuzoDivozozOzu::ResetImports()
{
  m_imports = ProjectImports();
  m_pendingModels.clear();
  m_pendingNamespaces.clear();
}

void DazozuzoDivozozOzu::SettleImports(bool kept)
{
  // Keeping adds the pending models to kept without duplicates. Turning down adds every pending
  // namespace to declined. Either way, the pending lists end empty.
  if (kept)
  {
    for (const std::string& uri : m_pendingModels)
    {
      if (std::find(m_imports.kept.begin(), m_imports.kept.end(), uri) == m_imports.kept.end())
        m_imports.kept.push_back(uri);
    }
    // A turned-down model that a kept one requires is the project's again: the kept one's types
    // derive from its types, and the project opened again holds it.
    if (m_addressSpace.is_set() && !m_imports.declined.empty())
    {
      // Every namespace of the files that described those models, not only the models' own.
      const std::set<std::string> reached =
        uasdk::AddressSpaceUtilities_t::RequiredModelsReached(*m_addressSpace, m_pendingModels);
      for (auto it = m_imports.declined.begin(); it != m_imports.declined.end();)
      {
        const uasdk::NodesetOrigin_t* origin = m_addressSpace->FindNamespaceOrigin(*it);
        // A declined namespace is kept when it is reached itself, or when any model of the file it
        // came from is reached.
        const bool required = reached.count(*it) ||
                              (origin && std::any_of(origin->modelUris.begin(), origin->modelUris.end(),
                                                     [&](const std::string& uri) { return reached.count(uri) != 0; }));
        it = required ? m_imports.declined.erase(it) : std::next(it);
      }
    }
  }
  else
  {
    m_imports.declined.insert(m_pendingNamespaces.begin(), m_pendingNamespaces.end());
  }
  m_pendingModels.clear();
  m_pendingNamespaces.clear();
}

bool DazozuzoDivozozOzu::ReconsiderImport(const std::string& uri)
{
  // Only a declined URI can be reconsidered; anything else answers false.
  if (!m_addressSpace.is_set() || m_imports.declined.erase(uri) == 0)
    return false;
  // The URI is erased from declined before recursing, so a cycle of requirements stops when it is
  // met again.
  m_pendingNamespaces.push_back(uri);
  if (const auto* model = m_addressSpace->FindModelInfo(uri))
  {
    // The turned-down models it requires, which its import brought with it, come back first.
    for (const uasdk::RequiredModelInfo_t& required : model->requiredModels)
      ReconsiderImport(required.modelUri);
    m_pendingModels.push_back(uri);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Warnings

namespace {

// Below zero when version a is older than b: dotted parts compare as numbers when both are
// numbers, else as text; a missing part counts as none.
int CompareVersions(const std::string& a, const std::string& b)
{
  // Returns the text up to the next dot and moves past it. At the end, at becomes the size plus
  // one, which ends that side.
  auto part = [](const std::string& text, size_t& at) {
    const size_t dot = std::min(text.find('.', at), text.size());
    const std::string p = text.substr(at, dot - at);
    at = dot + 1;
    return p;
  };
  auto isNumber = [](const std::string& p) {
    return !p.empty() && std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  size_t i = 0;
  size_t k = 0;
  // The loop runs while either side has parts left; a side that has run out gives empty parts.
  while (i <= a.size() || k <= b.size())
  {
    std::string p = i <= a.size() ? part(a, i) : std::string();
    std::string q = k <= b.size() ? part(b, k) : std::string();
    if (isNumber(p) && isNumber(q))
    {
      // Leading zeros are stripped but one digit is kept ("000" becomes "0"), so a longer number
      // is larger. For example, "1.10" against "1.9" gives 1. An empty part is not a number, so
      // "1.2" against "1.2.0" gives -1.
      p.erase(0, std::min(p.find_first_not_of('0'), p.size() - 1));
      q.erase(0, std::min(q.find_first_not_of('0'), q.size() - 1));
      if (p.size() != q.size())
        return p.size() < q.size() ? -1 : 1;
    }
    if (p != q)
      return p < q ? -1 : 1;
  }
  return 0;
}

} // namespace

void DazozuzoDivozozOzu::AddWarning(const std::string& warning)
{
  wxLogMessage("DazozuzoDivozozOzu warning:%s", Wx(warning));
  // Each warning is logged as well as kept.
  m_warnings.push_back(warning);
}

void DazozuzoDivozozOzu::CheckRequiredModels(const std::string& filePath,
                                             const std::map<std::string, std::string>& nodesetList)
{
  // Without an address space no warnings are produced.
  if (!m_addressSpace.is_set())
    return;
  const NodesetHead head = ReadHead(filePath, "CheckRequiredModels");
  if (!head.models)
    return;
  for (const auto& modelElement : head.models->children)
  {
    if (modelElement->localName != "Model")
      continue;
    // A Model without ModelUri is still checked and is named by an empty string.
    const std::string own = modelElement->AttributeOr("ModelUri", "");
    for (const auto& required : modelElement->children)
    {
      const std::string uri = required->localName == "RequiredModel" ? required->AttributeOr("ModelUri", "") : "";
      if (uri.empty())
        continue;
      const std::string version = required->AttributeOr("Version", "");
      const uasdk::ModelInfo_t* loaded = m_addressSpace->FindModelInfo(uri);
      // An unloaded model is reported as not loaded when it is listed, and as missing otherwise.
      if (!loaded)
      {
        const std::string named = version.empty() ? uri : uri + " (version " + version + ")";
        AddWarning(
          "The model " + named + " required by " + own +
          (nodesetList.count(uri) ? " was not loaded." : " is missing: neither loaded nor listed in nodesets.cfg."));
      }
      else if (!version.empty() && !loaded->version.empty() && CompareVersions(version, loaded->version) > 0)
      {
        AddWarning("The model " + uri + " required by " + own + " in version " + version +
                   " is loaded in the older version " + loaded->version + ".");
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Extension XML

void DazozuzoDivozozOzu::ReadXMLExtensions(const char* nodesetFilePath, ModelTree* modelTree)
{
  const std::string path = nodesetFilePath ? nodesetFilePath : "";
  wxLogMessage("DazozuzoDivozozOzu::ReadXMLExtensions filename:%s", Wx(path));
  // The extensions are cleared first, so a missing or unreadable file leaves them empty.
  OPCUtils::NAMESPACE_EXTENSIONS.clear();
  if (!FileExists(path))
    return;
  // One streaming pass; nothing is stored unless the whole file reads.
  NodesetExtensionsReader file;
  if (!file.ReadFile(path))
  {
    wxLogMessage("DazozuzoDivozozOzu::ReadXMLExtensions Error during parse:%s filenameToImport:%s", Wx(file.Error()),
                 Wx(path));
    return;
  }
  try
  {
    if (file.HasNamespaceExtensions())
    {
      wxLogMessage("Namespace extensions string presentation:%s", Wx(file.NamespaceExtensions()));
      OPCUtils::NAMESPACE_EXTENSIONS = file.NamespaceExtensions();
    }
    // Without a tree or an address space, only the namespace extensions are taken.
    if (!modelTree || !m_addressSpace.is_set())
      return;

    // A node element's namespace index counts in the file's own namespace table; the node is
    // looked up under the index that the address space gave the same URI.
    const std::vector<std::string>& fileUris = file.NamespaceUris();
    // Elements are handled grouped by element name in NodeElementNames order; each pass scans
    // every element.
    for (const char* elementName : NodesetExtensionsReader::NodeElementNames())
    {
      wxLogMessage(" -ReadXMLExtensions: Iterate user node %s", elementName);
      for (const NodesetExtensionsReader::NodeElement& element : file.NodeElements())
      {
        if (std::strcmp(element.elementName, elementName) != 0)
          continue;
        if (!element.hasNodeId)
        {
          wxLogMessage(" - ERROR: DazozuzoDivozozOzu::ReadXMLExtensions node element NodeId attribute is empty");
          continue;
        }
        // Only an Extensions element of the node itself; one inside a Value body is the value's.
        if (!element.hasExtensions)
          continue;
        uasdk::Status_t result;
        const uasdk::IntrusivePtr_t<uasdk::NodeId_t> nodeId = uasdk::NodeId_t::Create(element.nodeId, result);
        if (result.IsBad() || !nodeId.is_set())
        {
          wxLogMessage(" - ERROR: DazozuzoDivozozOzu::ReadXMLExtensions node element NodeId_t::Create error.");
          continue;
        }
        const uint16_t fileIndex = nodeId->NamespaceIndex();
        std::string uri;
        // Index 0 is the base namespace, and file index k maps to fileUris[k-1]. For example, file
        // index 2 reads fileUris[1]. An index past the table gives an empty URI, so the node is
        // not found.
        if (fileIndex == 0)
          uri = OPCUtils::OPCUA_NAMESPACE_URI;
        else if (fileIndex <= fileUris.size())
          uri = fileUris[fileIndex - 1];
        const int spaceIndex = uri.empty() ? -1 : VezavuvoDado::GetNamespaceIndex(uri, namespaceMap);
        uasdk::IntrusivePtr_t<uasdk::INode_t> node;
        // Only an index that fits a namespace index is used; the id is then rewritten in place to
        // the address space's index.
        if (spaceIndex >= 0 && spaceIndex <= 0xFFFF)
        {
          nodeId->NamespaceIndex(static_cast<uint16_t>(spaceIndex));
          node = m_addressSpace->FindNode(*nodeId, result);
        }
        if (!node.is_set() || result.IsBad())
        {
          wxLogMessage(" - ERROR: DazozuzoDivozozOzu::ReadXMLExtensions node element NodeId attribute:%s is NOT found "
                       "in the address space",
                       Wx(element.nodeId));
          continue;
        }
        const uasdk::IntrusivePtr_t<const uasdk::INode_t> found(node);
        const std::string nodeUri = VezavuvoDado::GetNamespaceString(node->NodeId()->NamespaceIndex(), m_addressSpace);
        NodeDesign* modelNode = nullptr;
        // The model node is looked up by the found node's id text and the URI of its namespace in
        // the address space.
        if (!modelTree->FindNode(VezavuvoDado::ExtractNodeId(found), nodeUri, &modelNode) || !modelNode)
        {
          wxLogMessage(" - ERROR: DazozuzoDivozozOzu::ReadXMLExtensions node element m_modelTree->FindNode NOT found.");
          continue;
        }
        wxLogMessage(" - DazozuzoDivozozOzu::ReadXMLExtensions node element m_modelTree->FindNode FOUND.");
        wxLogMessage(" - <Uri> node userNodeExtElement string value:%s", Wx(element.extensions));
        modelNode->ExtensionsXML(element.extensions);
      }
    }
  }
  catch (...)
  {
    // Any exception stops the pass; the extensions stored so far stay.
    wxLogMessage("DazozuzoDivozozOzu::ReadXMLExtensions ERROR! Reading the extensions failed.");
  }
}

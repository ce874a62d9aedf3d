// Test double of the nodeset manager over a real address space of the SDK layer: node questions
// are answered from the address space through the node id text, as the manager does.
#pragma once

#include "tree/INodesetMgr.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "nodesetio/IXmlNodesetIO_t.h"
#include "nodesetio/XmlNodesetIO_t.h"
#include "uasdk/IServerCore_t.h"

#include <memory>
#include <string>

// Answers the manager's node questions from an SDK address space, while the file, compiler and
// namespace-adding operations return false or null.
class SdkNodesetMgr : public INodesetMgr
{
public:
  explicit SdkNodesetMgr(std::unique_ptr<ModelDesign>& holder) : INodesetMgr(holder)
  {
    uasdk::Status_t result;
    addressSpace = uasdk::IServerCore_t::CreateAddressSpace(result);
  }

  // Imports the file and refreshes the namespace map; the importer's message when it fails.
  std::string Import(const std::string& path)
  {
    uasdk::IntrusivePtr_t<uasdk::XmlNodesetIO_t> io(new uasdk::XmlNodesetIO_t());
    // The log sink discards every message, so a failure shows only through LastError.
    io->SetLogSink([](const std::string&) {});
    uasdk::StdFile_t file;
    file.Initialise(false, path);
    const uasdk::Status_t result = io->Import(file, *addressSpace);
    // The map is rebuilt after every import, whether or not it succeeded, using each URI's
    // position in the space's list as its index.
    namespaceMap.clear();
    const std::vector<std::string> uris = addressSpace->NamespaceUris();
    for (size_t i = 0; i < uris.size(); ++i)
      namespaceMap[uris[i]] = static_cast<int>(i);
    // An empty result means success. A failure message ends with a space, so messages from several
    // imports can be appended.
    return result.IsGood() ? std::string() : io->LastError() + " ";
  }

  uasdk::IntrusivePtr_t<uasdk::INode_t> Find(const std::string& nodeId, const std::string& ns, NodeIdType kind)
  {
    // A namespace missing from the map gives a negative index and an empty pointer, without any
    // lookup.
    const int index = VezavuvoDado::GetNamespaceIndex(ns, namespaceMap);
    if (index < 0)
      return uasdk::IntrusivePtr_t<uasdk::INode_t>();
    uasdk::Status_t result;
    // The id is built as text from the index, id and kind, then parsed back; if parsing fails the
    // result is an empty pointer.
    const auto id = uasdk::NodeId_t::Create(OPCUtils::CreateNodeIdSignature(index, nodeId, kind), result);
    if (result.IsBad() || !id.is_set())
      return uasdk::IntrusivePtr_t<uasdk::INode_t>();
    return addressSpace->FindNode(*id, result);
  }

  bool Open(const char*) override { return false; }
  bool OpenOPCUAOnly() override { return false; }
  ICompiler* GetCompiler() override { return nullptr; }
  IDecompiler* GetDecompiler() override { return nullptr; }
  bool AddUriToNamespaceUris(const char*) override { return false; }
  std::string GetBrowseName(const std::string& nodeId, const std::string& ns, NodeIdType kind) override
  {
    const auto node = Find(nodeId, ns, kind);
    // An unknown node gets a placeholder name, for example "ORVA_UnknownNodeId_42" for id "42".
    if (!node.is_set() || !node->BrowseName().is_set())
      return "ORVA_UnknownNodeId_" + nodeId;
    return VezavuvoDado::ToStdString(node->BrowseName()->Name());
  }
  std::string GetBrowseName(NodeDesign* node) override
  {
    return GetBrowseName(OPCUtils::GetStringId(node), OPCUtils::GetNamespace(node), OPCUtils::GetNodeIdType(node));
  }
  bool AddNamespaceFile(const char*) override { return false; }
  bool NodeExists(const std::string& nodeId, const std::string& ns, NodeIdType kind) override
  {
    // A numeric kind whose text is not a number is rejected before any lookup.
    if (kind == NodeIdTypeNumeric && !OPCUtils::IsNumber(nodeId))
      return false;
    return Find(nodeId, ns, kind).is_set();
  }
  int NextNumericNode(int&, const std::string& ns) override
  {
    // The counter argument is ignored, and the address space picks the identifier for the
    // namespace's index.
    return static_cast<int>(addressSpace->GenerateUniqueNumericIdentifier(
      static_cast<uint16_t>(VezavuvoDado::GetNamespaceIndex(ns, namespaceMap))));
  }
  int NextNumericNode(const std::string& prefix, int& counter, const std::string& ns, NodeIdType kind) override
  {
    // Counts upward until prefix_counter is free and leaves counter at that value. For example,
    // with "Pump" and counter 1, if Pump_1 is taken the result is 2.
    while (NodeExists(prefix + "_" + std::to_string(counter), ns, kind))
      ++counter;
    return counter;
  }
  bool OPCUALoaded() override { return true; }
  void ReadXMLExtensions(const char*, ModelTree*) override {}

  uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t> addressSpace;
};

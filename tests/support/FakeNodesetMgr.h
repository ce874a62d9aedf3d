// A nodeset manager that answers from a table of known nodes: enough for the tree's reference
// labels and for copies of nodes, without an address space.
#pragma once

#include "tree/INodesetMgr.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

// Answers every manager call from the nodes table or with a fixed value, so tree tests run without
// an address space.
class FakeNodesetMgr : public INodesetMgr
{
public:
  explicit FakeNodesetMgr(std::unique_ptr<ModelDesign>& holder) : INodesetMgr(holder) {}

  void AddNode(const std::string& nodeId, const std::string& ns, NodeIdType kind, const std::string& browseName)
  {
    // Adding the same id, namespace and kind again replaces the stored browse name.
    nodes[Key(nodeId, ns, kind)] = browseName;
  }

  bool Open(const char*) override { return false; }
  bool OpenOPCUAOnly() override { return false; }
  ICompiler* GetCompiler() override { return nullptr; }
  IDecompiler* GetDecompiler() override { return nullptr; }
  bool AddUriToNamespaceUris(const char*) override { return false; }
  std::string GetBrowseName(const std::string& nodeId, const std::string& ns, NodeIdType kind) override
  {
    // Every lookup is counted, found or not, so a test can check how often labels were asked for.
    ++browseNameCalls;
    auto found = nodes.find(Key(nodeId, ns, kind));
    // An unknown node gets a marker name built from its id: id "5001" yields
    // "ORVA_UnknownNodeId_5001".
    return found == nodes.end() ? "ORVA_UnknownNodeId_" + nodeId : found->second;
  }
  std::string GetBrowseName(NodeDesign*) override { return std::string(); }
  bool AddNamespaceFile(const char*) override { return false; }
  bool NodeExists(const std::string& nodeId, const std::string& ns, NodeIdType kind) override
  {
    return nodes.count(Key(nodeId, ns, kind)) != 0;
  }
  // Returns nextNumeric as set by the test and leaves the counter and the table untouched.
  int NextNumericNode(int&, const std::string&) override { return nextNumeric; }
  int NextNumericNode(const std::string& prefix, int& counter, const std::string& ns, NodeIdType kind) override
  {
    // Steps the counter past every taken "<prefix>_<n>" id. With prefix "Var", counter 1 and
    // "Var_1" and "Var_2" in the table, it returns 3 and leaves counter at 3.
    while (NodeExists(prefix + "_" + std::to_string(counter), ns, kind))
      ++counter;
    return counter;
  }
  bool OPCUALoaded() override { return true; }
  void ReadXMLExtensions(const char*, ModelTree*) override {}

  std::map<std::tuple<std::string, std::string, int>, std::string> nodes;
  int nextNumeric = 7000;
  int browseNameCalls = 0;

private:
  // The kind is stored as int, so keys order by id, then namespace, then kind.
  static std::tuple<std::string, std::string, int> Key(const std::string& id, const std::string& ns, NodeIdType kind)
  {
    return std::make_tuple(id, ns, static_cast<int>(kind));
  }
};

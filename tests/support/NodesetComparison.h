// Shared by the nodeset reader and writer tests: the installed nodesets in dependency order, and a
// canonical text of a node so two address spaces can be compared node by node.
#pragma once

#include "uasdk/IAddressSpace_t.h"

#include <string>
#include <vector>

namespace nodesettest {

struct ListedNodeset
{
  std::string uri;
  std::string file; // full path
};

// The nodeset list beside the program, every file ordered after the models it requires.
std::vector<ListedNodeset> NodesetsInDependencyOrder();

// The model URIs a nodeset file requires.
std::vector<std::string> RequiredModels(const std::string& path);

// Everything a nodeset file can say of the node, with node ids and names written with
// namespace URIs, so equal texts mean equal nodes even across address spaces.
std::string Describe(const uasdk::INode_t& node, const uasdk::IAddressSpace_t& space);

// An empty address space, and a nodeset file read into one (errors go to *error, not to the log).
uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t> NewSpace();
uasdk::Status_t Import(uasdk::IAddressSpace_t& space, const std::string& path, std::string* error = nullptr);

// What the space keeps of the files that brought a namespace: the models they described (every
// attribute, role ids with namespace URIs) and their file-level extensions; "-" when no file did.
std::string DescribeOrigin(const std::string& namespaceUri, const uasdk::IAddressSpace_t& space);

} // namespace nodesettest

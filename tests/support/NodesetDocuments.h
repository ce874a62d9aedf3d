// Shared by the nodeset manager tests: scratch folders with nodeset lists of their own, and small
// nodeset files written on the fly.
#pragma once

#include "support/TestFiles.h"

#include <string>
#include <vector>

namespace nodesetfiles {

// Writes the folder's "nodesets.cfg" with these URI,file lines.
void WriteList(const testfiles::ScratchFolder& folder, const std::vector<std::pair<std::string, std::string>>& entries);

// A UANodeSet document with these namespace URIs (none: no NamespaceUris element), an optional
// Models block and the node elements given as text.
std::string Nodeset(const std::vector<std::string>& namespaceUris, const std::string& models, const std::string& nodes);
// A Model element for modelUri requiring the given models.
std::string Model(const std::string& modelUri, const std::vector<std::string>& required);

// A small stand-in for the OPC UA base nodeset: the reference types, base types, data types,
// the Root and Objects folders and the namespace array, enough for the manager and the decompiler.
std::string MiniBase();
// Mini base in the folder, listed under the base URI, plus the given URI,file lines.
void WriteMiniList(const testfiles::ScratchFolder& folder,
                   const std::vector<std::pair<std::string, std::string>>& more);

} // namespace nodesetfiles

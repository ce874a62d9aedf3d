// Names of generated classes and files, shared by the server generators: the namespace index map of
// the model and the rule "<prefix>_<browse name as identifier>_<hash of the string id>_<namespace
// index>". A class's files are named "type_" followed by its class name.
#pragma once

#include "model/opc.hxx"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

class ClassNaming
{
public:
  // The longest browse-name part of a name, in bytes: a file name stays well inside the file
  // system's limit whatever the browse name.
  static constexpr size_t MAX_BROWSE_NAME_BYTES = 100;
  static constexpr uint32_t HASH_SEED = 0xc70f6907u;

  ClassNaming() = default;

  // Maps every namespace URI of the model's namespace table to its position (a URI listed twice
  // keeps the later position). Without a table the map stays empty.
  void InitNamespaceIndex(const ModelDesign* model);
  // The namespace index of the URI; a URI the map does not hold gives 0 and is entered with 0.
  int32_t NamespaceIndex(const std::string& namespaceUri);
  const std::unordered_map<std::string, int32_t>& NamespaceIndexMap() const { return m_namespaceIndexMap; }

  // The name of the node for the prefix; an empty prefix gives the part behind it, beginning with "_".
  std::string UniqueName(const char* prefix, const NodeDesign* node);

  // 32-bit MurmurHash2 of the bytes with the seed.
  static uint32_t MurmurHash2(const void* data, size_t length, uint32_t seed);
  // The absolute value of the hash of the text (HASH_SEED), read as a signed 32-bit number, in decimal.
  static std::string HashText(const std::string& text);
  // The node's browse name with every byte that is not an ASCII letter, digit or "_" made "_",
  // cut to MAX_BROWSE_NAME_BYTES.
  static std::string IdentifierPart(const NodeDesign* node);

private:
  std::unordered_map<std::string, int32_t> m_namespaceIndexMap;
};

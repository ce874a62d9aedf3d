/*
 * Builds class names from a node: its browse name made an identifier, a decimal hash of its string
 * id, and its namespace's index in the model's table. InitNamespaceIndex must run first for real
 * indexes; before it, every URI maps to 0. The hash functions are static and keep no state.
 */
#include "codegen/generators/ClassNaming.h"

#include "tree/OPCUtils.h"

#include <cstring>

void ClassNaming::InitNamespaceIndex(const ModelDesign* model)
{
  // Cleared first, so a second call holds only the new model's URIs.
  m_namespaceIndexMap.clear();
  if (!model || !model->Namespaces().present())
    return;
  int32_t index = 0;
  for (const Namespace& entry : model->Namespaces()->Namespace())
  {
    const std::string& uri = entry;
    // A URI seen again overwrites its earlier index, so the later position wins.
    m_namespaceIndexMap[uri] = index;
    ++index;
  }
}

// operator[] inserts a missing URI with 0 and returns that 0.
int32_t ClassNaming::NamespaceIndex(const std::string& namespaceUri) { return m_namespaceIndexMap[namespaceUri]; }

uint32_t ClassNaming::MurmurHash2(const void* data, size_t length, uint32_t seed)
{
  const uint32_t m = 0x5bd1e995u;
  const int r = 24;
  uint32_t h = seed ^ static_cast<uint32_t>(length);
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  // Each 4-byte block is read little-endian byte by byte, so the hash is the same on any host byte
  // order.
  while (length >= 4)
  {
    uint32_t k = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                 (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    k *= m;
    k ^= k >> r;
    k *= m;
    h *= m;
    h ^= k;
    bytes += 4;
    length -= 4;
  }
  // The one to three leftover bytes are mixed in by falling through from the highest one down.
  switch (length)
  {
  case 3:
    h ^= static_cast<uint32_t>(bytes[2]) << 16;
    [[fallthrough]];
  case 2:
    h ^= static_cast<uint32_t>(bytes[1]) << 8;
    [[fallthrough]];
  case 1:
    h ^= static_cast<uint32_t>(bytes[0]);
    h *= m;
    break;
  default:
    break;
  }
  h ^= h >> 13;
  h *= m;
  h ^= h >> 15;
  return h;
}

std::string ClassNaming::HashText(const std::string& text)
{
  const uint32_t hash = MurmurHash2(text.data(), text.size(), HASH_SEED);
  // Two's complement: the absolute value of the signed reading, without overflow for INT32_MIN.
  const uint32_t magnitude = (hash & 0x80000000u) ? (~hash + 1u) : hash;
  return std::to_string(magnitude);
}

std::string ClassNaming::IdentifierPart(const NodeDesign* node)
{
  std::string name = OPCUtils::GetValidCharBrowsename(node);
  // Every byte is ASCII now, so a cut never splits a character.
  if (name.size() > MAX_BROWSE_NAME_BYTES)
    name.resize(MAX_BROWSE_NAME_BYTES);
  return name;
}

std::string ClassNaming::UniqueName(const char* prefix, const NodeDesign* node)
{
  // A null prefix counts as empty, which gives "_<part>_<hash>_<index>".
  std::string name = prefix ? prefix : "";
  name += '_';
  name += IdentifierPart(node);
  name += '_';
  name += HashText(OPCUtils::GetStringId(node));
  name += '_';
  // With prefix "ObjectType" and browse name "My Pump", the result reads
  // "ObjectType_My_Pump_<hash>_<index>".
  name += std::to_string(NamespaceIndex(OPCUtils::GetNamespace(node)));
  return name;
}

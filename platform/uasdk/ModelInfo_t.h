#pragma once

#include <string>
#include <vector>

namespace uasdk {

class IAddressSpace_t;

// What a nodeset file's <Models> element says of one information model.
struct RequiredModelInfo_t
{
  std::string modelUri;
  std::string version;
  std::string publicationDate;
};

struct ModelInfo_t
{
  std::string modelUri;
  std::string version;
  std::string publicationDate;
  std::vector<RequiredModelInfo_t> requiredModels;
};

} // namespace uasdk

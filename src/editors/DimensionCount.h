// How many array dimensions a value rank takes: OneDimension one, ArrayWithDimension two, every
// other rank any number. The editors check the typed dimensions against the rank before they write
// anything, so that no node holds a rank with a different number of dimensions.
#pragma once

#include <cstddef>
#include <string>

class DimensionCount
{
public:
  DimensionCount() = delete;

  // The number of dimensions the rank takes; 0 when any number will do.
  static size_t Required(const std::string& valueRank);
  // Why that many dimensions do not fit the rank ("Value Rank OneDimension takes 1 Array
  // Dimensions."); empty when they fit. No dimensions at all always fit (the lengths are unknown).
  static std::string Refusal(const std::string& valueRank, size_t count);
};

/*
 * Maps a value rank to the number of array dimensions it takes, and turns a count that does not
 * fit into the message the editors show.
 */
#include "editors/DimensionCount.h"

size_t DimensionCount::Required(const std::string& valueRank)
{
  if (valueRank == "OneDimension")
    return 1;
  if (valueRank == "ArrayWithDimension")
    return 2;
  return 0;
}

std::string DimensionCount::Refusal(const std::string& valueRank, size_t count)
{
  const size_t required = Required(valueRank);
  if (required == 0 || count == 0 || count == required)
    return std::string();
  return "Value Rank " + valueRank + " takes " + std::to_string(required) + " Array Dimensions.";
}

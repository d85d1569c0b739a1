#pragma once
// One picture showing every generated sprite on a checkerboard, for looking the art over.
#include <cstdint>
#include <vector>

#include "assetgen/AssetSet.h"

namespace assetgen {

/// PNG bytes of a sheet of every ".png" in the set, each scaled into a cell of `cell` pixels.
std::vector<uint8_t> ContactSheet(const AssetSet& set, int cell = 136, int columns = 10);

}  // namespace assetgen

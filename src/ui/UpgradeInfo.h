#pragma once
// One row of an upgrade price table: a label for whoever edits the table, and the price in coins.
#include <cstdint>
#include <string>

#include "engine/TypeRegistry.h"

namespace Tessaly::Pendlow {

struct UpgradeInfo {
    ENGINE_TYPE(UpgradeInfo);

public:
    std::string name;
    int32_t price = 0;
};

}  // namespace Tessaly::Pendlow

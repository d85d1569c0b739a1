#pragma once
// Build settings of the advertisements (data asset "AdsSettings"): the SDK's application key.
#include <string>

#include "engine/TypeRegistry.h"

class AdsSettings : public engine::Asset {
    ENGINE_TYPE(AdsSettings);

public:
    std::string applicationKey;
};

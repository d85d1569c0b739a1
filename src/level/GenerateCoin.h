#pragma once
// Lays the gem rows of the bonus road: rows of two and three gems in turn, fanned out, one row
// every `spacing` units. The gems are this object's children; they are kept and moved when the
// road grows, and only the missing ones are made.
#include "engine/Engine.h"

class GenerateCoin : public engine::Behaviour {
    ENGINE_TYPE(GenerateCoin);

public:
    bool IsGenerated() const { return isGenerated; }

    void Generate(int rowNumber);
    engine::GameObject* GetCoin(int index);
    // Gems the rider collected in the last run come back.
    void ShowAllCoin();

    // Set in the template.
    const engine::Template* coinPrefab = nullptr;
    float offsetY = 12.75f;
    float offsetZ = 3;
    float spacing = 2;

    int childNumber = 0;
    bool isGenerated = false;

private:
    void Place(int index, float x, float z, float yaw);
};

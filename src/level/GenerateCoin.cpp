/*
 * Places gems in alternating rows of two and three: Generate counts the existing children once and
 * numbers the gems in order, and Place has GetCoin reuse or instantiate each one before setting
 * its local position and yaw.
 */
#include "level/GenerateCoin.h"

ENGINE_REGISTER_COMPONENT(GenerateCoin, "GenerateCoin") {
    type.Field("coinPrefab", &GenerateCoin::coinPrefab)
        .Field("offsetY", &GenerateCoin::offsetY)
        .Field("offsetZ", &GenerateCoin::offsetZ)
        .Field("spacing", &GenerateCoin::spacing);
}

void GenerateCoin::Generate(int rowNumber) {
    // Must come before the first Place: GetCoin compares against this count, so with 2 children
    // and 2 rows, gems 0 and 1 are moved and 2 to 4 are made.
    childNumber = transform().ChildCount();
    if (rowNumber > 0) {
        int index = 0;
        float z = offsetZ;
        for (int r = 0; r < rowNumber; ++r) {
            if (r % 2 == 0) {
                Place(index, -1, z, -15);
                Place(index + 1, 1, z, 15);
                index += 2;
            } else {
                Place(index, -2, z, -30);
                Place(index + 1, 0, z, 0);
                Place(index + 2, 2, z, 30);
                index += 3;
            }
            z += spacing;
        }
    }
    isGenerated = true;
}

engine::GameObject* GenerateCoin::GetCoin(int index) {
    if (index >= 0 && index < childNumber) return &transform().GetChild(index)->gameObject();
    if (!coinPrefab) return nullptr;
    return engine::Instantiate(*coinPrefab, &transform());
}

void GenerateCoin::ShowAllCoin() {
    for (engine::Transform* gem : transform().Children()) gem->gameObject().SetActive(true);
}

void GenerateCoin::Place(int index, float x, float z, float yaw) {
    engine::GameObject* gem = GetCoin(index);
    // No template is set and the existing children are used up.
    if (!gem) return;
    gem->transform().SetLocalPosition({x, offsetY, z});
    gem->transform().SetLocalEulerAngles({0, yaw, 0});
}

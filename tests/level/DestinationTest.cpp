// The bonus road: its gem rows, its length and its growth with the coin-bonus upgrade, and the
// finish line's flames.
#include "flow/PlayFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "level/Destination.h"
#include "level/GenerateCoin.h"

namespace {

// Each test starts with the destination segment handed out by the pool, whose gems and road are
// already laid for the player's present upgrade. MakeScene has to come first, as it provides the
// pool.
class DestinationTest : public testing_support::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MakeScene(false);
        finish = pool->GetDestinationSegment();
        ASSERT_TRUE(finish);
    }
    engine::Transform& Gems() { return finish->generateCoin->transform(); }
    Destination* finish = nullptr;
};

}  // namespace

// Even rows hold two gems and odd rows three: 8 × 2 + 7 × 3 = 37. Row r lies at z = 3 + 2r, so row
// 1 is children 2 to 4 at z 5 and row 14 ends with child 36 at z 31.
TEST_F(DestinationTest, FifteenRowsOfTwoAndThreeGems) {
    EXPECT_EQ(finish->rowOfGem, 15);
    ASSERT_EQ(Gems().ChildCount(), 37);
    const engine::Transform* first = Gems().GetChild(0);
    EXPECT_FLOAT_EQ(first->LocalPosition().x, -1);
    EXPECT_FLOAT_EQ(first->LocalPosition().y, 12.75f);
    EXPECT_FLOAT_EQ(first->LocalPosition().z, 3);
    // 345 is a turn of -15 degrees, read back in the range from 0 to 360.
    EXPECT_NEAR(first->LocalEulerAngles().y, 345, 1e-2f);
    const engine::Transform* middleOfRow1 = Gems().GetChild(3);
    EXPECT_FLOAT_EQ(middleOfRow1->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(middleOfRow1->LocalPosition().z, 5);
    EXPECT_FLOAT_EQ(Gems().GetChild(36)->LocalPosition().z, 31);  // row 14, of two
    EXPECT_FLOAT_EQ(Gems().GetChild(36)->LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(finish->bonusRoad->LocalScale().z, 33);
    EXPECT_FLOAT_EQ(finish->TargetOffsetZ(), 42);  // authored at 10
}

// The length is set from the row count and not added to the last result, so a repeated call must
// not push the target further out.
TEST_F(DestinationTest, SecondCallWithoutUpgradeChangesNothing) {
    const engine::Vector3 before = finish->target->Position();
    const engine::Vector3 after = finish->UpdateBonusLength();
    EXPECT_EQ(before, after);
    EXPECT_EQ(Gems().ChildCount(), 37);
}

// Row 15 brings three gems and row 16 two, so 37 becomes 42. Each row takes two units of road: 33
// grows to 37 and the target moves from 42 to 46.
TEST_F(DestinationTest, UpgradeAddsTwoRowsAndFourUnitsOfRoad) {
    engine::Ref<engine::Transform> firstGem = Gems().GetChild(0);
    Data().UpgradeCoinBonus();
    const engine::Vector3 end = finish->UpdateBonusLength();
    EXPECT_EQ(finish->rowOfGem, 17);
    EXPECT_EQ(Gems().ChildCount(), 42);
    // The gems already laid are kept and the new ones come after them; a rebuilt road would have
    // another first child.
    EXPECT_EQ(Gems().GetChild(0), firstGem.get());
    EXPECT_FLOAT_EQ(finish->bonusRoad->LocalScale().z, 37);
    EXPECT_FLOAT_EQ(finish->TargetOffsetZ(), 46);
    EXPECT_EQ(end, finish->target->Position());
}

// The tag of the entering object decides, not its name. The trigger is called directly, so no
// physics step is needed.
TEST_F(DestinationTest, OnlyTheRiderLightsTheFlames) {
    auto* stone = engine::GameObject::Create("Stone");
    auto* stoneCollider = stone->AddComponent<engine::BoxCollider>();
    finish->OnTriggerEnter(*stoneCollider);
    EXPECT_FALSE(finish->flameGroup->gameObject().ActiveSelf());
    auto* rider = engine::GameObject::Create("Rider");
    rider->SetTag("Player");
    finish->OnTriggerEnter(*rider->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(finish->flameGroup->gameObject().ActiveSelf());
}

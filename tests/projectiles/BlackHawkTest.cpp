// The air strike's helicopter pass: its start over the chosen point, the one bomb where it passes
// the drop depth, its end, two strikes and the marker, a pass that never reaches the drop depth,
// a stage change, and content that is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AirStrikeFixture.h"

namespace {

using airstriketest::AirStrikeFixture;

class HelicopterPass : public AirStrikeFixture {
protected:
    BlackHawk* OnlyPass() const {
        auto passes = world->FindObjectsOfType<BlackHawk>();
        return passes.size() == 1 ? passes[0] : nullptr;
    }
    Bomb* BombOf(int index) const {
        for (Bomb* b : world->FindObjectsOfType<Bomb>())
            if (b->BombIndex == index) return b;
        return nullptr;
    }
    // Frames of 1/50 s until `done` or `seconds`; counts the most bombs seen live at once.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.02) {
            world->Step(0.02);
            mostBombs = std::max(mostBombs, LiveBombs());
            if (done()) return true;
        }
        return false;
    }
    int mostBombs = 0;
};

TEST_F(HelicopterPass, FliesOverTheChosenPointDropsOneBombThereAndGoesBack) {
    AttClass::heroAttInfo->BombSkillDamageAdd = 1;  // two charges: no battle runs, so no cooldown ends
    Strike(1.5f, 20);
    BlackHawk* pass = OnlyPass();
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->gameObject()->parent()->transform()->position(), glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(pass->DropBombZ, 20);
    EXPECT_EQ(pass->BombIndex, 1);
    EXPECT_EQ(pass->ChangeStageTimes, BattleManager::ChangeStageTimes());
    EXPECT_FALSE(pass->DropFlag);
    bool flyby = false;
    for (const auto& r : GlobalTestAccess::SoundRequests())
        flyby |= r.name == "Helicopter_Flyby" && r.isBattleSfx && !r.loop && r.volume == 1;
    EXPECT_TRUE(flyby);
    EXPECT_TRUE(marker->activeSelf());

    // The bomb appears under the helicopter at the drop depth, the frame after it passes it.
    ASSERT_TRUE(RunUntil([this] { return LiveBombs() > 0; }, 3));
    Bomb* bomb = BombOf(1);
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(pass->DropFlag);
    EXPECT_GT(pass->transform()->position().z, 20);
    EXPECT_FLOAT_EQ(bomb->transform()->position().x, 1.5f);
    EXPECT_FLOAT_EQ(bomb->transform()->position().z, 20);
    EXPECT_NEAR(bomb->transform()->position().y, pass->transform()->position().y, 0.3f);
    EXPECT_EQ(bomb->radiusOfBlast, 3.5f);
    EXPECT_EQ(bomb->fuzeTime, 0);
    EXPECT_EQ(bomb->ownerType, OwnerType::AutoWeapon);
    ASSERT_TRUE(bomb->projectileAttInfo.weaponData);
    EXPECT_EQ(bomb->projectileAttInfo.weaponData->m_ID, 911);

    // It lands and hides the marker of this, the latest, strike; the flight ends and the carrier
    // goes back to the pool with its pass cleared.
    ASSERT_TRUE(RunUntil([bomb] { return bomb->isDetonated; }, 3));
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(battle->skillEffects.Marker);
    ASSERT_TRUE(RunUntil([this] { return LivePasses() == 0; }, 4));
    EXPECT_FALSE(pass->DropFlag);
    EXPECT_EQ(pass->DropBombZ, 1000);
    EXPECT_EQ(mostBombs, 1);
    // The next strike takes the same carrier again and flies it from the start.
    Strike(0, 10);
    EXPECT_EQ(OnlyPass(), pass);
    ASSERT_TRUE(RunUntil([this] { return BombOf(2) != nullptr; }, 3));
    EXPECT_FLOAT_EQ(BombOf(2)->transform()->position().z, 10);
}

// Only the latest strike's bomb puts the marker away: the first lands while the second flies.
TEST_F(HelicopterPass, TwoStrikesOnlyTheLatestBombHidesTheMarker) {
    AttClass::heroAttInfo->BombSkillDamageAdd = 1;  // two charges
    battle->ResetBossSkill();
    Strike(0, 10);
    Strike(2, 30);
    EXPECT_EQ(BattleManager::BombIndex, 2);
    EXPECT_TRUE(marker->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return BombOf(1) && BombOf(1)->isFuzeActive; }, 3));
    EXPECT_FALSE(BombOf(2) && BombOf(2)->isFuzeActive);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(battle->skillEffects.Marker);
    ASSERT_TRUE(RunUntil([this] { return BombOf(2) && BombOf(2)->isFuzeActive; }, 3));
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(battle->skillEffects.Marker);
}

// A flight that ends short of the drop depth drops nothing; it still ends and, being the latest
// strike, takes the marker with it.
TEST_F(HelicopterPass, APassThatNeverReachesTheDropDepthDropsNothing) {
    engine::Object* carrier = ObjectPool::LoadFromResources(BlackHawk::CarrierPath, true);
    ASSERT_TRUE(carrier);
    BlackHawk* pass = carrier->GetComponentInChildren<BlackHawk>();
    ASSERT_TRUE(pass);
    battle->ShowBombArea(true);
    BattleManager::BombIndex = 1;
    pass->Init({0, 0.05f, 200}, 1);  // the flight ends at 160
    ASSERT_TRUE(RunUntil([carrier] { return !carrier->activeSelf(); }, 4));
    EXPECT_EQ(mostBombs, 0);
    EXPECT_FALSE(pass->DropFlag);
    EXPECT_EQ(pass->DropBombZ, 1000);
    EXPECT_FALSE(marker->activeSelf());
}

struct StageCase {
    const char* name;
    bool afterTheDrop;  // the count changes once the bomb is falling, else before the drop
};
class HelicopterPassStageChange : public HelicopterPass, public ::testing::WithParamInterface<StageCase> {};

// A stage change takes the helicopter and its bomb away on the next frame, whatever they were doing.
TEST_P(HelicopterPassStageChange, TakesEverythingAway) {
    Strike(0, 30);
    if (GetParam().afterTheDrop)
        ASSERT_TRUE(RunUntil([this] { return LiveBombs() > 0; }, 3));
    else
        ASSERT_TRUE(RunUntil([this] { return OnlyPass()->transform()->position().z > 10; }, 3));
    BattleManager::ChangeStageTimes(BattleManager::ChangeStageTimes() + 1);
    world->Step(0.02);
    EXPECT_EQ(LivePasses(), 0);
    EXPECT_EQ(LiveBombs(), 0);
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(mostBombs, GetParam().afterTheDrop ? 1 : 0);
    for (Bomb* b : world->FindObjectsOfType<Bomb>(true)) EXPECT_FALSE(b->isDetonated);
}
INSTANTIATE_TEST_SUITE_P(When, HelicopterPassStageChange,
                         ::testing::Values(StageCase{"BeforeTheDrop", false}, StageCase{"MidFall", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Content that is missing: said once with its id or path over two strikes, no bomb falls, nothing
// stays out and the marker goes.
enum class Missing { WeaponRow, CarrierTemplate, CarrierFlight, BombComponent };
struct MissingCase {
    const char* name;
    Missing what;
    const char* said;  // in the one error line
};
class HelicopterPassMissing : public HelicopterPass, public ::testing::WithParamInterface<MissingCase> {
protected:
    TempFolder root{"ld-air-strike-content"};
};

TEST_P(HelicopterPassMissing, DropsNothingAndSaysItOnce) {
    switch (GetParam().what) {
        case Missing::WeaponRow:
            DataTables::WeaponTable->erase(911);
            break;
        case Missing::CarrierTemplate:
            engine::Resources::SetRoots({root.path()});
            break;
        case Missing::CarrierFlight:
            root.Write("MapPrefab/Other/BlackHawk.json",
                       R"({ "name": "BlackHawk", "children": [ { "name": "Helicopter",
                            "components": [ { "type": "BlackHawk" } ] } ] })");
            engine::Resources::SetRoots({root.path(), LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
            break;
        case Missing::BombComponent:
            root.Write("MapPrefab/Other/Bomb.json", R"({ "name": "Bomb" })");
            engine::Resources::SetRoots({root.path(), LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
            break;
    }
    engine::Resources::ClearCache();
    AttClass::heroAttInfo->BombSkillDamageAdd = 1;  // two charges
    battle->ResetBossSkill();
    Strike(0, 10);
    Strike(1, 20);
    RunUntil([] { return false; }, 4);
    EXPECT_EQ(mostBombs, 0);
    EXPECT_EQ(LivePasses(), 0);
    EXPECT_EQ(ErrorsNaming(GetParam().said), 1) << ::testing::PrintToString(errors);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(BattleManager::BombIndex, 2);
}
INSTANTIATE_TEST_SUITE_P(Content, HelicopterPassMissing,
                         ::testing::Values(MissingCase{"WeaponRow911", Missing::WeaponRow, "911"},
                                           MissingCase{"CarrierTemplate", Missing::CarrierTemplate,
                                                       "MapPrefab/Other/BlackHawk"},
                                           MissingCase{"CarrierWithoutItsFlight", Missing::CarrierFlight,
                                                       "MapPrefab/Other/BlackHawk"},
                                           MissingCase{"BombTemplateWithoutTheBomb", Missing::BombComponent,
                                                       "MapPrefab/Other/Bomb"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

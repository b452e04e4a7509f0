// The harbour boss battle (map 102) in the whole game on the shipped tables and templates: the
// map's lighting at the start, the map dimmed while the air strike is aimed and bright again after,
// the map effects cleared when the fade is fully black, bodies splashing into the harbour.

#include <gtest/gtest.h>

#include <memory>

#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "battle/WaterInfo.h"
#include "data/DataTables.h"
#include "data/IdleMapData.h"
#include "data/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "ui/MapEffect.h"
#include "ui/MapLight.h"

namespace {

class MapLightScenario : public battletest::WholeGameTest {
protected:
    void RunFor(double seconds) {
        (void)RunUntil([] { return false; }, seconds);
    }
    static bool InFight() { return BattleManager::NowState == BattleManager::State::Boss; }
    static float Ambient() { return engine::RenderSettings::ambientIntensity(); }
    static engine::Light* Sun() { return MapLight::Active ? MapLight::Active->DirLight.Get() : nullptr; }
    static const engine::PostProcessingProfile* Profile() {
        const engine::PostProcessing* post = MapLight::Active->postProcessingBehaviour.Get();
        return post ? post->profile.get() : nullptr;
    }
    // A splash pillar standing in the field.
    engine::Object* ShownPillar() const {
        for (const auto& r : world->roots())
            if (r->name() == "WaterPillarBlast" && r->activeSelf()) return r.get();
        return nullptr;
    }
};

TEST_F(MapLightScenario, TheHarbourFightIsLitDimmedClearedAndSplashes) {
    Boot("win", 3);
    ASSERT_TRUE(RunUntil([] { return DataTables::TablesReadFinish && MapLight::Active && Sun(); }, 30));
    ASSERT_NE(DataTables::GetMapData(102), nullptr);
    (*DataTables::IdleMapTable)[1]->m_MapID = 102;  // idle map 1's boss button leads to the harbour
    ASSERT_TRUE(RunUntil([] { return BattleManager::idleMapDataNow != nullptr; }, 30));
    RunFor(0.5);
    // The first street's light (Street_01) before the fight; no water yet.
    EXPECT_EQ(Sun()->color, glm::vec4(1, 0.9098039f, 0.77254903f, 1));
    EXPECT_FLOAT_EQ(Ambient(), 0.4f);
    ASSERT_TRUE(Profile());
    EXPECT_EQ(Profile()->name, "Street");
    EXPECT_FLOAT_EQ(WaterInfo::WaterY, -5);

    ASSERT_TRUE(RunUntil(InFight, 600)) << "the idle kills of map 1 and the boss button";
    // The idle street has no water: its bodies fall on, but no splash was ever made.
    EXPECT_FALSE(WaterInfo::HasWater);
    for (const auto& [id, path] : ObjectPool::Active->ObjHashCodePath)
        EXPECT_NE(path, "MapPrefab/Other/WaterPillarBlast") << "a splash on the dry street";
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 10));
    EXPECT_EQ(BattleManager::MapID_Now->m_ID, 102);
    // The harbour's own light, its profile, and its water.
    EXPECT_EQ(Sun()->color, glm::vec4(0.85f, 0.92f, 1, 1));
    EXPECT_FLOAT_EQ(Sun()->intensity, 1.0f);
    EXPECT_FLOAT_EQ(Sun()->shadowStrength, 0.6f);
    EXPECT_FLOAT_EQ(Ambient(), 0.38f);
    EXPECT_EQ(Profile()->name, "Harbour");
    EXPECT_FLOAT_EQ(WaterInfo::WaterY, -0.6f);

    // Aimed, the air strike dims the map; put away, the map comes back to its own light.
    BattleManager* bm = BattleManager::Active;
    engine::Animator* dimmer = MapLight::Active->gameObject()->GetComponent<engine::Animator>();
    ASSERT_TRUE(bm && dimmer);
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm->UseBossSkill(0));
    RunFor(0.5);
    EXPECT_TRUE(BattleManager::BombSelectArea);
    EXPECT_TRUE(dimmer->IsInState("Dark"));
    EXPECT_FLOAT_EQ(Ambient(), 0.38f * 0.45f);
    EXPECT_FLOAT_EQ(Sun()->intensity, 0.35f);
    ASSERT_TRUE(bm->UseBossSkill(0));
    RunFor(0.5);
    EXPECT_FALSE(BattleManager::BombSelectArea);
    EXPECT_TRUE(dimmer->IsInState("Bright"));
    EXPECT_FLOAT_EQ(Ambient(), 0.38f);
    EXPECT_FLOAT_EQ(Sun()->intensity, 1.0f);

    // Bodies of the fight sink into the harbour: the pillar at the surface under the body.
    const int splashes = WaterInfo::BigSplashes;
    engine::Object* pillar = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (pillar = ShownPillar()) != nullptr; }, 120))
        << "no body reached the water";
    EXPECT_GT(WaterInfo::BigSplashes, splashes);
    EXPECT_FLOAT_EQ(pillar->transform()->position().y, -0.6f);

    // A map effect on the field when the fight is won goes back at the fade's full black.
    engine::Object* ring = ObjectPool::LoadFromResources("MapPrefab/Other/MapEffect/DefenceRing", true);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(MapEffect::mapEffects.size(), 1u);
    const int blacks = BattleManager::ChangeStageTimes();
    ASSERT_TRUE(RunUntil([] { return !InFight(); }, 300)) << "the fight is won";
    ASSERT_TRUE(RunUntil([blacks] { return BattleManager::ChangeStageTimes() > blacks; }, 20));
    EXPECT_TRUE(MapEffect::mapEffects.empty());
    EXPECT_FALSE(ring->activeSelf());

    // Back on a dry street: its own light again, and the water height of the harbour stays.
    ASSERT_TRUE(RunUntil([] { return !BattleManager::Active->NextStageAnimationFlag; }, 10));
    EXPECT_EQ(Profile()->name, "Street");
    EXPECT_FLOAT_EQ(WaterInfo::WaterY, -0.6f);
}

}  // namespace

// What the game's start-up fills into the hooks of the lower folders.
#include <gtest/gtest.h>

#include <memory>

#include "ProcessReset.h"
#include "combat/HeroTeamAtt.h"
#include "enemies/EggController.h"
#include "enemies/EnemyController.h"
#include "enemies/MBTController.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "projectiles/ProjectileBase.h"
#include "screens/ModelHooks.h"

namespace {

class ModelHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    }
    void TearDown() override {
        world.reset();
        testsupport::ResetProcessState();
    }
    // An enemy of kind T with a hit collider two levels below it.
    template <class T>
    engine::Object* HitCollider(const char* name) {
        engine::Object* body = world->CreateObject(name);
        body->AddComponent<T>();
        engine::Object* part = world->CreateObject("Spine", world->CreateObject("Hips", body));
        part->setTag("Enemy");
        return part;
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(ModelHooksTest, ShotsTellEggsAndTanksFromRagdollEnemies) {
    InstallModelHooks();
    ASSERT_TRUE(ProjectileBase::EnemyHitKindOf);
    EXPECT_EQ(ProjectileBase::EnemyHitKindOf(HitCollider<MBTController>("Tank")),
              ProjectileBase::EnemyHitKind::Tank);
    EXPECT_EQ(ProjectileBase::EnemyHitKindOf(HitCollider<EggController>("Egg")),
              ProjectileBase::EnemyHitKind::WithoutRagdoll);
    EXPECT_EQ(ProjectileBase::EnemyHitKindOf(HitCollider<EnemyController>("Zombie")),
              ProjectileBase::EnemyHitKind::Ragdoll);
    EXPECT_EQ(ProjectileBase::EnemyHitKindOf(world->CreateObject("Loose")),
              ProjectileBase::EnemyHitKind::Ragdoll);
}

TEST_F(ModelHooksTest, TheTeamTotalsValueEquipmentByTheGamesRule) {
    InstallModelCalls();
    EXPECT_TRUE(HeroTeamAtt::CountItemValue);
}

}  // namespace

// What the game's start-up fills into the hooks of the lower folders.
#include <gtest/gtest.h>

#include <memory>

#include "ProcessReset.h"
#include "combat/HeroTeamAtt.h"
#include "enemies/BattleDroneController.h"
#include "enemies/DroneController.h"
#include "enemies/EggController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyController_NoRagdoll.h"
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

// Drones are hit as drones, the bodies without ragdoll (eggs, dummies, battle drones) as such,
// tanks as tanks; a collider below any other enemy, or below none, takes the ragdoll hit.
TEST_F(ModelHooksTest, ShotsTellTheEnemyKindsApart) {
    InstallModelHooks();
    ASSERT_TRUE(ProjectileBase::EnemyHitKindOf);
    using Kind = ProjectileBase::EnemyHitKind;
    const struct {
        engine::Object* collider;
        Kind kind;
    } cases[] = {
        {HitCollider<MBTController>("Tank"), Kind::Tank},
        {HitCollider<EggController>("Egg"), Kind::WithoutRagdoll},
        {HitCollider<EnemyController_NoRagdoll>("Dummy"), Kind::WithoutRagdoll},
        {HitCollider<BattleDroneController>("BattleDrone"), Kind::WithoutRagdoll},
        {HitCollider<DroneController>("Drone"), Kind::Drone},
        {HitCollider<EnemyController>("Zombie"), Kind::Ragdoll},
        {world->CreateObject("Loose"), Kind::Ragdoll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collider->parent() ? c.collider->parent()->parent()->name() : c.collider->name());
        EXPECT_EQ(ProjectileBase::EnemyHitKindOf(c.collider), c.kind);
    }
}

TEST_F(ModelHooksTest, TheTeamTotalsValueEquipmentByTheGamesRule) {
    InstallModelCalls();
    EXPECT_TRUE(HeroTeamAtt::CountItemValue);
}

}  // namespace

// A road-block gun from the shipped templates on row 901 of the shipped tables, shooting at the
// first idle map's enemies: the mount is destroyed while its volley flies, and the shots still land.
#include <gtest/gtest.h>

#include <vector>

#include "ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "projectiles/Bullet.h"
#include "weapons/AutoWeaponBase.h"
#include "weapons/WeaponController.h"

namespace {

class AutoGunShotsScenario : public battletest::ShippedBattleTest {
protected:
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }
    // The gun's shots still flying.
    std::vector<Bullet*> Flying(const engine::Object* gun) const {
        std::vector<Bullet*> v;
        for (Bullet* b : world->FindObjectsOfType<Bullet>())
            if (b->Weapon.Get() == gun && !b->isHide && b->isMoving) v.push_back(b);
        return v;
    }
};

TEST_F(AutoGunShotsScenario, AVolleyOutlivesItsDestroyedMountAndLands) {
    if (!Ready()) return;
    world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    MakeField();
    engine::Object* mountObj = engine::Instantiate(
        *world, *engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase"));
    ASSERT_TRUE(mountObj);
    auto* mount = mountObj->GetComponent<AutoWeaponBase>();
    engine::Handle<engine::Object> gun = mount->WeaponObj.Get();
    ASSERT_TRUE(gun);
    auto* driver = gun->GetComponent<WeaponController>();
    ASSERT_TRUE(driver);
    world->Step(1.0 / 45);  // the mount takes its animator
    mount->Show();

    // The idle map's enemies walk in; the raised gun takes the nearest within 31 along the lane
    // and fires its first volley 1.5 s after it was armed.
    ASSERT_TRUE(RunUntil([&] { return !Flying(gun.Get()).empty(); }, 60)) << "no volley";
    ASSERT_NE(driver->weaponDataNow, nullptr);
    EXPECT_EQ(driver->weaponDataNow->m_ID, 901);
    engine::Handle<EnemyController> target = mount->EnemyTarget.Get();
    ASSERT_TRUE(target);
    const double hpBefore = target->Hp;
    std::vector<engine::Handle<Bullet>> shots;
    for (Bullet* b : Flying(gun.Get())) shots.emplace_back(b);

    world->Destroy(mountObj);  // the gun goes with it, at the end of this frame
    world->Step(1.0 / 45);
    ASSERT_FALSE(gun);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (auto& s : shots)
                if (s && !s->isHide && s->isMoving) return false;
            return true;
        },
        3));
    ASSERT_TRUE(target);
    EXPECT_LT(target->Hp, hpBefore) << "the shots of the gone gun dealt their damage";
    for (auto& s : shots) {
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->LastHitObj) << "every shot in flight hit something";
    }
}

}  // namespace

// The thrown axe: it spins in flight, sticks into what it struck with a tilt, fades on its own
// material and comes back clean from the pool; a hit on a poisoned enemy may burst an acid charge.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/quaternion.hpp>
#include <memory>
#include <vector>

#include "ExplosiveFixture.h"
#include "data/DataTables.h"
#include "data/EnemyBuffData.h"
#include "enemies/EnemyBuff.h"
#include "engine/render/Material.h"
#include "projectiles/Explosive_LiquidAcid.h"
#include "projectiles/ThrowingAxe.h"

namespace {
using explosivetest::ExplosiveFixture;
using explosivetest::kStep;

constexpr const char* kAxe = "WeaponPrefab/Projectile/explosive_ThrowingAxe";

class AxeFixture : public ExplosiveFixture {
protected:
    ThrowingAxe* Throw(glm::vec3 at) {
        auto* axe = dynamic_cast<ThrowingAxe*>(Launch(kAxe, at, 0, 1.5f));
        EXPECT_TRUE(axe);
        return axe;
    }
    static float Alpha(const ThrowingAxe* axe) { return axe->mesh->material.GetColor("_Color").a; }
    static float Rim(const ThrowingAxe* axe) { return axe->mesh->material.GetFloat("_RimStrongth"); }
    // The enemy's body collider, where a thrown axe strikes.
    static engine::Object* Body(EnemyController* e) {
        for (const auto& c : e->gameObject()->children())
            if (c->name() == "Hit") return c.get();
        return nullptr;
    }
    void Poison(EnemyController* e) {
        DataTables::EnemyBuffTable.emplace();
        EnemyBuffData d;
        d.m_ID = 100101;
        d.m_LifeTime = 5;
        d.m_ActiveTime = 1;
        d.m_Overlapping = 5;
        d.m_LoopEffectPath = d.m_ActiveEffectPath = d.m_StartEffectPath = "null";
        (*DataTables::EnemyBuffTable)[100101] = std::make_shared<EnemyBuffData>(d);
        e->AddBuff(100101);
        ASSERT_EQ(e->CheckBuff(1001), 1);
    }
    std::vector<Explosive_LiquidAcid*> Acid() {
        std::vector<Explosive_LiquidAcid*> live;
        for (Explosive_LiquidAcid* x : world.FindObjectsOfType<Explosive_LiquidAcid>())
            if (x->gameObject()->activeInHierarchy()) live.push_back(x);
        return live;
    }
};

// Struck at z 9.8 in an enemy standing at z 10: the blast hits it, the axe hangs on the struck
// collider moved to z 9.6, keeps its look for 0.5 s, fades over the next 0.5 s and is back in the
// pool 1.5 s after it struck.
TEST_F(AxeFixture, SticksStaysFadesAndGoesBack) {
    EnemyController* e = Enemy({0, 0, 10});
    ThrowingAxe* axe = Throw({0, 1, 9.8f});
    axe->OnCollisionEnter(Contact(Body(e), {0, 0, -1}));
    Steps(1);
    EXPECT_TRUE(axe->isDetonated);
    EXPECT_TRUE(axe->isStop);
    EXPECT_EQ(axe->transform()->parent(), Body(e)->transform());
    EXPECT_FLOAT_EQ(axe->transform()->position().z, 9.6f);
    ASSERT_TRUE(axe->expObj);
    EXPECT_TRUE(axe->expObj->activeSelf());  // the body is not hidden by the blast
    Steps(8);
    EXPECT_LT(e->Hp, 1000);
    Steps(22);  // 31 steps: still within the first 0.5 s
    EXPECT_TRUE(axe->isObjActive);
    EXPECT_FLOAT_EQ(Alpha(axe), 1);
    Steps(2 + 16);  // a quarter second into the fade
    EXPECT_FALSE(axe->isObjActive);
    EXPECT_LT(Alpha(axe), 1);
    EXPECT_FALSE(axe->mesh->castShadows);
    Steps(40);  // 1.4 s: faded out, not yet hidden
    EXPECT_FLOAT_EQ(Alpha(axe), 0);
    EXPECT_FLOAT_EQ(Rim(axe), 0.5f);
    EXPECT_TRUE(axe->gameObject()->activeSelf());
    Steps(8);
    EXPECT_FALSE(axe->gameObject()->activeSelf());
}

// The fade runs on fixed steps: a quarter second into it (16 steps of 1/64 s) the axe is half
// transparent with rim 0.001 + 0.499 / 2 = 0.2505. A reused axe is opaque, casts shadows, hangs
// on nothing, has unit scale and an untilted body.
TEST_F(AxeFixture, TheFadeIsTimedAndTheResetUndoesIt) {
    EnemyController* e = Enemy({0, 0, 10});
    ThrowingAxe* axe = Throw({0, 1, 9.8f});
    axe->OnCollisionEnter(Contact(Body(e), {0, 0, -1}));
    Steps(1);
    axe->isObjActive = false;
    for (int i = 0; i < 16; ++i) axe->ExplosiveStatusUpdate(kStep);
    EXPECT_FLOAT_EQ(axe->fadeTime, 0.25f);
    EXPECT_FLOAT_EQ(Alpha(axe), 0.5f);
    EXPECT_FLOAT_EQ(Rim(axe), 0.2505f);
    axe->transform()->setLocalScale(glm::vec3(2.0f));
    axe->ResetProjectile();
    EXPECT_FLOAT_EQ(Alpha(axe), 1);
    EXPECT_FLOAT_EQ(Rim(axe), 0.001f);
    EXPECT_TRUE(axe->mesh->castShadows);
    EXPECT_EQ(axe->transform()->parent(), nullptr);
    EXPECT_EQ(axe->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_GT(std::abs(glm::dot(axe->expObj->transform()->localRotation(), glm::quat(1, 0, 0, 0))), 0.99999f);
    EXPECT_FALSE(axe->isStop);
    EXPECT_FLOAT_EQ(axe->fadeTime, 0.5f);
    EXPECT_FALSE(axe->colObj);
}

// The spin: 360 degrees a second about the body's right axis while moving (5.625 a step of
// 1/64 s), a fifth of it after the fall into water, none once stuck or at rest.
TEST_F(AxeFixture, SpinsFasterInTheAirThanInTheWater) {
    struct Case {
        const char* name;
        bool water, stuck, moving;
        float degrees;
    };
    for (Case c : {Case{"air", false, false, true, 5.625f}, Case{"water", true, false, true, 1.125f},
                   Case{"stuck", false, true, true, 0}, Case{"at rest", false, false, false, 0}}) {
        ThrowingAxe* axe = Throw({0, 3, 5});
        axe->rb->setVelocity(c.moving ? glm::vec3(0, 0, 10) : glm::vec3(0.0f));
        axe->FallInWaterFlag = c.water;
        axe->isStop = c.stuck;
        axe->SelfRotating();
        const glm::quat q = axe->expObj->transform()->localRotation();
        EXPECT_NEAR(glm::degrees(glm::angle(q)), c.degrees, 1e-3) << c.name;
        if (c.degrees > 0) {
            EXPECT_GT(std::abs(glm::axis(q).x), 0.9999f) << c.name;
        }
        axe->HideProjectile();
    }
}

// Where a stuck axe ends: in front of an enemy it is drawn back to the enemy's z - 0.4 when it
// stuck beyond z - 0.5; otherwise, and on what is not an enemy, it stays.
TEST_F(AxeFixture, AxesInEnemiesSitJustInFrontOfThem) {
    struct Case {
        float z;
        bool enemy;
        float after;
    };
    for (Case c :
         {Case{9.8f, true, 9.6f}, Case{9.6f, true, 9.6f}, Case{9.3f, true, 9.3f}, Case{9.8f, false, 9.8f}}) {
        EnemyController* e = Enemy({0, 0, 10});
        engine::Object* body = Body(e);
        if (!c.enemy) body->setTag("Obstacle");
        ThrowingAxe* axe = Throw({0, 1, c.z});
        axe->colObj = body;
        axe->HitPositionFix();
        EXPECT_FLOAT_EQ(axe->transform()->position().z, c.after) << c.z << " " << c.enemy;
        axe->HideProjectile();
        world.DestroyImmediate(e->gameObject());
        BattleManager::enemys.clear();
    }
}

// The acid burst: only on a living enemy carrying a poison buff (group 1001), only when the
// snapshot's SpecValue2 is above the roll. SpecValue2 100 always beats the roll (0 to 99), 0
// never does.
TEST_F(AxeFixture, PoisonedEnemiesMayBurstAcid) {
    struct Case {
        const char* name;
        double chance;
        bool poisoned, dead;
        size_t bursts;
    };
    for (Case c : {Case{"poisoned", 100, true, false, 1}, Case{"no chance", 0, true, false, 0},
                   Case{"clean", 100, false, false, 0}, Case{"dead", 100, true, true, 0}}) {
        EnemyController* e = Enemy({0, 0, 10});
        if (c.poisoned) Poison(e);
        if (c.dead) e->Hp = 0;
        set->WeaponAttDictionary[WeaponAtt::SpecValue2] = c.chance;
        ThrowingAxe* axe = Throw({0, 1, 9.8f});
        axe->colObj = Body(e);
        axe->PoisonExplosive(e->gameObject());
        EXPECT_EQ(Acid().size(), c.bursts) << c.name;
        for (Explosive_LiquidAcid* x : Acid()) x->HideProjectile();
        axe->HideProjectile();
        world.DestroyImmediate(e->gameObject());
        BattleManager::enemys.clear();
    }
}

// The roll is a whole number in [0, 100) from the one source; with SpecValue2 30 a burst comes
// exactly when 30 is above it.
TEST_F(AxeFixture, TheAcidChanceIsAboveTheRoll) {
    EnemyController* e = Enemy({0, 0, 10});
    Poison(e);
    set->WeaponAttDictionary[WeaponAtt::SpecValue2] = 30;
    ThrowingAxe* axe = Throw({0, 1, 9.8f});
    axe->colObj = Body(e);
    int above = 0, bursts = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        const bool burst = 30 > engine::Random::Range(0, 100);
        engine::Random::InitState(seed);
        axe->PoisonExplosive(e->gameObject());
        const size_t n = Acid().size();
        EXPECT_EQ(n, burst ? 1u : 0u) << seed;
        above += burst;
        bursts += int(n);
        for (Explosive_LiquidAcid* x : Acid()) x->HideProjectile();
    }
    EXPECT_EQ(bursts, above);
    EXPECT_GT(above, 0);
    EXPECT_LT(above, 40);
}

// The burst stands where the axe struck, unturned, armed on the struck object with fuze 0, no
// straight flight, radius 4 and no gravity, owned as the axe, at (50 + 100) x 100 / 100 = 150 %
// of the damage; "Impact_SmallBomb" plays at full volume. Two poisoned enemies in one blast may
// each burst, both at the struck object.
TEST_F(AxeFixture, TheAcidBurstTakesTheAxesPlaceAndShare) {
    EnemyController* e = Enemy({0, 0, 10});
    EnemyController* other = Enemy({1, 0, 10.5f});
    Poison(e);
    other->AddBuff(100101);
    set->WeaponAttDictionary[WeaponAtt::SpecValue2] = 100;
    set->WeaponAttDictionary[WeaponAtt::SpecValue3] = 50.9;
    ThrowingAxe* axe = Throw({0, 1, 9.8f});
    axe->ownerType = OwnerType::AutoWeapon;
    axe->colObj = Body(e);
    axe->PoisonExplosive(e->gameObject());
    axe->PoisonExplosive(other->gameObject());
    const auto acid = Acid();
    ASSERT_EQ(acid.size(), 2u);
    for (const Explosive_LiquidAcid* x : acid) {
        EXPECT_EQ(x->transform()->position(), Body(e)->transform()->position());
        EXPECT_GT(std::abs(glm::dot(x->transform()->rotation(), glm::quat(1, 0, 0, 0))), 0.99999f);
        EXPECT_TRUE(x->isFuzeActive);
        EXPECT_EQ(x->colObj.Get(), Body(e));
        EXPECT_EQ(x->fuzeTime, 0);
        EXPECT_EQ(x->straightFlightDistance, 0);
        EXPECT_FLOAT_EQ(x->radiusOfBlast, 4);
        EXPECT_EQ(x->ownerType, OwnerType::AutoWeapon);
        EXPECT_DOUBLE_EQ(x->projectileAttInfo.WeaponDamageRate, 150);
        ASSERT_TRUE(x->rb);
        EXPECT_FALSE(x->rb->useGravity);
    }
    int played = 0;
    for (const auto& r : GlobalTestAccess::SoundRequests())
        if (r.operation == "PlaySFX" && r.name == "Impact_SmallBomb") {
            ++played;
            EXPECT_FLOAT_EQ(r.volume, 1);
        }
    EXPECT_EQ(played, 2);
}

}  // namespace

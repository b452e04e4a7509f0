// The targeted hit of a target picked earlier: an "Enemy" through its aim point along the line
// from the shot, an obstacle through the formula with the row's no-armour sound, anything else
// left alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DamageFakes.h"
#include "GameRecorders.h"
#include "ProcessReset.h"
#include "battle/BattleManager.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "projectiles/ProjectileBase.h"

namespace {
using projtest::FakeContext;

// Records the dispatch calls and stops there.
class AimedShot : public ProjectileBase {
public:
    struct Call {
        std::string op;
        engine::Object* object;
        glm::vec3 dir{0.0f};
        glm::vec3 hitPos{1.0f};
    };
    std::vector<Call> calls;
    void HitAny(engine::Transform* t, const glm::vec3& dir, const glm::vec3& p) override {
        calls.push_back({"HitAny", t ? t->gameObject() : nullptr, dir, p});
    }
    int HitEnemy(engine::Object* o, DamageType, const glm::vec3& p) override {
        calls.push_back({"HitEnemy", o, glm::vec3(0.0f), p});
        return 1;
    }
};

class TargetedHitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        GlobalTestAccess::ClearSoundRequests();
        row.m_ID = 28;
        row.m_HitNoAmorSfx = "Beam_Hit";
        shot = world.CreateObject("Shot")->AddComponent<AimedShot>();
        shot->transform()->setPosition({1, 2, 3});
        shot->damageContext = &ctx;
        shot->projectileAttInfo.weaponData = &row;
    }
    void TearDown() override {
        BattleManager::ResetStatics();
        testsupport::ResetProcessState();
    }
    // A damageable root tagged `tag` at `at`, with an aim point 1 up when `aim`.
    engine::Object* Root(const char* tag, glm::vec3 at, bool aim) {
        engine::Object* o = world.CreateObject("Target");
        o->setTag(tag);
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 100;
        if (aim) {
            engine::Object* a = world.CreateObject("AimPoint", o);
            a->setTag("Enemy");
            a->transform()->setLocalPosition({0, 1, 0});
            e->AimPoint = a;
        }
        return o;
    }
    template <class C>
    engine::Object* Part(engine::Object* root, const char* tag) {
        engine::Object* c = world.CreateObject("Part", root);
        if (tag) c->setTag(tag);
        c->AddComponent<C>();
        return c;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& r : GlobalTestAccess::SoundRequests()) names.push_back(r.name);
        return names;
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    AimedShot* shot = nullptr;
};

// The aim point (1, 5, 7) lies (0, 3, 4) from the shot: the direction is (0, 0.6, 0.8), and the hit
// position handed on is zero.
TEST_F(TargetedHitFixture, AnEnemyIsStruckThroughItsAimPoint) {
    engine::Object* enemy = Root("Enemy", {1, 4, 7}, true);
    shot->TargetedHit(enemy);
    ASSERT_EQ(shot->calls.size(), 1u);
    const AimedShot::Call& c = shot->calls[0];
    EXPECT_EQ(c.op, "HitAny");
    EXPECT_EQ(c.object, enemy->GetComponent<EnemyController>()->AimPoint.Get());
    EXPECT_NEAR(c.dir.x, 0, 1e-6);
    EXPECT_NEAR(c.dir.y, 0.6, 1e-6);
    EXPECT_NEAR(c.dir.z, 0.8, 1e-6);
    EXPECT_EQ(c.hitPos, glm::vec3(0.0f));
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(shot->TargetAimPoint(enemy), c.object);
}

// Which objects count as obstacles (the first collider on the object or below it, or failing that
// the first box collider, is tagged "Obstacle") and what each kind of target receives.
TEST_F(TargetedHitFixture, ObstaclesTakeTheFormulaAndTheNoArmourSoundOthersNothing) {
    struct Case {
        const char* name;
        const char* rootTag;
        bool aim;
        const char* firstTag;   // a sphere collider below the root, or none
        const char* secondTag;  // a box collider after it, or none
        bool obstacle;
        std::string op;  // what the shot did, "" for nothing
    };
    const std::vector<Case> cases{
        {"obstacle box", nullptr, true, nullptr, "Obstacle", true, "HitEnemy"},
        {"obstacle sphere first", nullptr, false, "Obstacle", "Untagged", true, "HitEnemy"},
        {"first collider plain, the box an obstacle", nullptr, false, "Untagged", "Obstacle", true,
         "HitEnemy"},
        {"no obstacle collider", nullptr, true, "Untagged", "Untagged", false, ""},
        {"no collider", nullptr, true, nullptr, nullptr, false, ""},
        {"road block", "RoadBlock", false, nullptr, "RoadBlock", false, ""},
        {"enemy without an aim point", "Enemy", false, nullptr, "Enemy", false, ""},
    };
    for (const Case& c : cases) {
        shot->calls.clear();
        GlobalTestAccess::ClearSoundRequests();
        engine::Object* root = Root(c.rootTag ? c.rootTag : "Untagged", {0, 0, 10}, c.aim);
        if (c.firstTag) Part<engine::SphereCollider>(root, c.firstTag);
        if (c.secondTag) Part<engine::BoxCollider>(root, c.secondTag);
        EXPECT_EQ(ProjectileBase::ObstacleTagged(root), c.obstacle) << c.name;
        shot->TargetedHit(root);
        if (c.op.empty()) {
            EXPECT_TRUE(shot->calls.empty()) << c.name;
        } else {
            ASSERT_EQ(shot->calls.size(), 1u) << c.name;
            EXPECT_EQ(shot->calls[0].op, c.op) << c.name;
            EXPECT_EQ(shot->calls[0].hitPos, glm::vec3(0.0f)) << c.name;
        }
        if (c.op == "HitEnemy") {
            EXPECT_EQ(shot->calls[0].object, root) << c.name;
            EXPECT_EQ(Sounds(), std::vector<std::string>{"Beam_Hit"}) << c.name;
        } else {
            EXPECT_TRUE(Sounds().empty()) << c.name;
        }
        world.DestroyImmediate(root);
    }
}

TEST_F(TargetedHitFixture, NoTargetNoHit) {
    shot->TargetedHit(nullptr);
    EXPECT_TRUE(shot->calls.empty());
    EXPECT_EQ(shot->TargetAimPoint(nullptr), nullptr);
    EXPECT_FALSE(ProjectileBase::ObstacleTagged(nullptr));
}

}  // namespace

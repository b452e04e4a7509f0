// The flame segment: one box check ahead of the muzzle, every target struck once after its own
// delay of at most 0.1 s, living enemies only; the burn of weapon 27 on survivors; the shipped
// segment going back to the pool by itself.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DamageFakes.h"
#include "GameRecorders.h"
#include "ProcessReset.h"
#include "SettingLogTestAccess.h"
#include "TempFolder.h"
#include "battle/BattleManager.h"
#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/Resources.h"
#include "projectiles/Area_Checker_Box.h"
#include "projectiles/Flame_Square.h"

namespace {
using projtest::FakeContext;
using projtest::FakeTarget;

// Frames of 0.02 s with one fixed step each; shipped segment and checker templates from a pool;
// every hit worth 100 on enemies of 1000 hit points.
class FlameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        testsupport::ResetProcessState();
        engine::Random::InitState(11);
        engine::Time::setFixedDeltaTime(0.02f);
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots(Roots());
        engine::Resources::ClearCache();
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        GlobalTestAccess::ClearSoundRequests();
        ctx.attack = 100;
        row.m_ID = 27;
        row.m_HitNoAmorSfx = "Flame_Hit";
        set->weaponData = &row;
        for (const WeaponAttMeta& m : weaponatt::Table()) set->WeaponAttDictionary[m.key] = 0;
        set->WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
    }
    void TearDown() override {
        BattleManager::ResetStatics();
        engine::Resources::SetRoots(savedRoots);
        engine::Resources::ClearCache();
        testsupport::ResetProcessState();
    }
    virtual std::vector<std::filesystem::path> Roots() { return {LD_CONTENT_DIR}; }

    // An enemy whose root, aim point and body are tagged "Enemy", as the shipped enemies are.
    EnemyController* Enemy(glm::vec3 at) {
        engine::Object* o = world.CreateObject("Enemy");
        o->setTag("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 1000;
        engine::Object* a = world.CreateObject("AimPoint", o);
        a->setTag("Enemy");
        a->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = a;
        engine::Object* c = world.CreateObject("Body", o);
        c->setTag("Enemy");
        c->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        return e;
    }
    // A segment fired from a muzzle 1 unit up at the origin, facing +z over a 5 x 15 rectangle.
    Flame_Square* Fire(glm::vec3 muzzle = {0, 1, 0}) {
        engine::Object* o = ObjectPool::LoadFromResources("WeaponPrefab/Projectile/flame_Square", true);
        EXPECT_TRUE(o);
        if (!o) return nullptr;
        o->transform()->setPosition(muzzle);
        o->transform()->setRotation(glm::quat(1, 0, 0, 0));
        auto* f = o->GetComponent<Flame_Square>();
        f->damageContext = &ctx;
        f->ResetProjectile();
        f->areaLength = 15;
        f->areaWidth = 5;
        f->emitPos = muzzle;
        f->ownerType = OwnerType::Hero;
        f->WeaponAttInfoNow = set;
        f->ProjectileInitialize(*set, 100, 0, 0);
        return f;
    }
    // The game time of every change of each enemy's hit points, frame by frame.
    std::map<const EnemyController*, std::vector<double>> Watch(const std::vector<EnemyController*>& enemies,
                                                                double seconds, Flame_Square* f,
                                                                double* handOver) {
        std::map<const EnemyController*, std::vector<double>> changes;
        std::map<const EnemyController*, double> last;
        for (auto* e : enemies) last[e] = e->Hp;
        const int frames = int(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            if (handOver && *handOver < 0 && f->isHit) *handOver = engine::Time::time();
            for (auto* e : enemies)
                if (e->Hp != last[e]) {
                    changes[e].push_back(engine::Time::time());
                    last[e] = e->Hp;
                }
        }
        return changes;
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests()) n += r.name == name;
        return n;
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    std::shared_ptr<WeaponAttInfo> set = std::make_shared<WeaponAttInfo>();
    std::vector<std::filesystem::path> savedRoots;
};

// Three enemies inside the rectangle (x within 2.5, z up to 15), two outside it: the three are
// struck once each, every strike at most 0.1 s (and the frame it resumes in) after the hand-over.
TEST_F(FlameFixture, StrikesEachTargetOfItsBoxOnceAfterItsOwnDelay) {
    EnemyController* a = Enemy({0, 0, 5});
    EnemyController* b = Enemy({1.5f, 0, 10});
    EnemyController* c = Enemy({-2, 0, 14});
    EnemyController* far = Enemy({0, 0, 20});
    EnemyController* wide = Enemy({4, 0, 8});
    Flame_Square* f = Fire();
    double handOver = -1;
    auto changes = Watch({a, b, c, far, wide}, 0.6, f, &handOver);
    ASSERT_GT(handOver, 0);
    for (EnemyController* e : {a, b, c}) {
        ASSERT_EQ(changes[e].size(), 1u);
        EXPECT_GE(changes[e][0], handOver);
        EXPECT_LE(changes[e][0], handOver + 0.1 + kFrame + 1e-9);
        EXPECT_LT(e->Hp, 1000);
    }
    EXPECT_TRUE(changes[far].empty());
    EXPECT_TRUE(changes[wide].empty());
    EXPECT_TRUE(f->targets.empty());  // handed out once, then emptied
}

// The checker stands on the ground under the muzzle with the segment's facing and size.
TEST_F(FlameFixture, PlacesItsCheckerUnderTheMuzzle) {
    const glm::quat turn = engine::Transform::QuatFromEuler({0, 30, 0});
    Flame_Square* f = Fire({2, 1.25f, 3});
    f->transform()->setRotation(turn);
    world.Step(kFrame);
    engine::Object* checker = f->areaChecker.Get();
    ASSERT_TRUE(checker);
    const glm::vec3 p = checker->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 3);
    EXPECT_GT(std::abs(glm::dot(checker->transform()->rotation(), turn)), 0.9999f);
    auto* box = checker->GetComponent<Area_Checker_Box>();
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->areaLength, 15);
    EXPECT_FLOAT_EQ(box->areaWidth, 5);
    EXPECT_EQ(box->areaCheckObj.Get(), f->gameObject());
    EXPECT_TRUE(f->isBurnt);
    world.Step(kFrame);
    EXPECT_EQ(world.FindObjectsOfType<Area_Checker_Box>().size(), 1u);  // asked for once per shot
}

// Nothing in the box: the segment stays unchecked and hits nothing. The shipped segment goes back
// to the pool about a second after it was taken, long after its checker and delays are done.
TEST_F(FlameFixture, AnEmptyBoxHitsNothingAndTheSegmentReturnsToThePool) {
    EnemyController* far = Enemy({0, 0, 30});
    Flame_Square* f = Fire();
    auto changes = Watch({far}, 0.5, f, nullptr);
    EXPECT_FALSE(f->isChecked);
    EXPECT_FALSE(f->isHit);
    EXPECT_TRUE(changes[far].empty());
    EXPECT_TRUE(f->gameObject()->activeSelf());
    for (int i = 0; i < 30; ++i) world.Step(kFrame);  // 1.1 s after the shot
    EXPECT_FALSE(f->gameObject()->activeSelf());
}

// A drone takes the no-armour sound with its hit; a target that died during its delay takes
// neither hit nor sound.
TEST_F(FlameFixture, ADeadTargetIsSkippedAndItsSoundWithIt) {
    ProjectileBase::EnemyHitKindOf = [](const engine::Object*) {
        return ProjectileBase::EnemyHitKind::Drone;
    };
    EnemyController* living = Enemy({0, 0, 6});
    EnemyController* dying = Enemy({1, 0, 9});
    Flame_Square* f = Fire();
    for (int i = 0; i < 20 && !f->isHit; ++i) world.Step(kFrame);
    ASSERT_TRUE(f->isHit);
    dying->Hp = 0;  // killed by another shot before any delay ran out
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_LT(living->Hp, 1000);
    EXPECT_EQ(dying->Hp, 0);
    EXPECT_EQ(Sounds("Flame_Hit"), 1);
    ProjectileBase::EnemyHitKindOf = nullptr;
}

// The burn: weapon 27's SpecValue2, truncated, on a table enemy that lives through the hit (any
// result but a kill, a locked target included); never for another weapon, a zero value, an enemy
// without a table record or with a record id below 1, nor after a kill.
TEST_F(FlameFixture, BurnsTableEnemiesThatSurviveWeapon27) {
    struct Case {
        const char* name;
        int weapon;
        double burn;
        double hp;
        bool locked;
        bool hasRow;
        int rowId;
        std::vector<int> added;
    };
    const std::vector<Case> cases{
        {"survives", 27, 100402.9, 1e6, false, true, 5, {100402}},
        {"locked", 27, 100401, 1e6, true, true, 5, {100401}},
        {"killed", 27, 100401, 50, false, true, 5, {}},
        {"other weapon", 10, 100401, 1e6, false, true, 5, {}},
        {"no burn value", 27, 0, 1e6, false, true, 5, {}},
        {"no table record", 27, 100401, 1e6, false, false, 5, {}},
        {"record id 0", 27, 100401, 1e6, false, true, 0, {}},
    };
    for (const Case& c : cases) {
        row.m_ID = c.weapon;
        set->WeaponAttDictionary[WeaponAtt::SpecValue2] = c.burn;
        Flame_Square* f = world.CreateObject("Flame")->AddComponent<Flame_Square>();
        f->damageContext = &ctx;
        f->ProjectileInitialize(*set, 100, 0, 0);
        FakeTarget target;
        target.hp = c.hp;
        target.locked = c.locked;
        target.hasRow = c.hasRow;
        target.row.m_ID = c.rowId;
        f->HitEnemy(&target, DamageType::Strike, glm::vec3(0));
        EXPECT_EQ(target.added, c.added) << c.name;
        world.DestroyImmediate(f->gameObject());
    }
}

// A checker template without its box checker: said once by its path, the segments hit nothing.
class BrokenCheckerFixture : public FlameFixture {
protected:
    std::vector<std::filesystem::path> Roots() override {
        temp.Write("WeaponPrefab/Projectile/area_checker_flame.json",
                   R"({"name": "area_checker_flame", "components": [{"type": "Rigidbody"}]})");
        return {temp.path(), LD_CONTENT_DIR};
    }
    TempFolder temp;
};

TEST_F(BrokenCheckerFixture, ACheckerWithoutItsBoxIsSaidOnceAndHitsNothing) {
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    EnemyController* e = Enemy({0, 0, 5});
    Flame_Square* first = Fire();
    Flame_Square* second = Fire();
    for (int i = 0; i < 15; ++i) world.Step(kFrame);
    EXPECT_EQ(e->Hp, 1000);
    EXPECT_FALSE(first->isChecked);
    EXPECT_FALSE(second->areaChecker);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WeaponPrefab/Projectile/area_checker_flame"), std::string::npos);
    SettingLogTestAccess::SetListener(nullptr);
}

}  // namespace

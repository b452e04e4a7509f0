// The crossbow's bolt: it sticks in what it stopped in, follows it, fades on its own material and
// goes; a body that goes first lets it drop into the world.
#include <gtest/gtest.h>

#include <memory>

#include "DamageFakes.h"
#include "ProcessReset.h"
#include "battle/BattleManager.h"
#include "battle/WaterInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "projectiles/BowArrow.h"

namespace {
using projtest::FakeContext;

// Arrows fired from z = 0.5 along +z at 100 units a second, worth 100 a hit; fixed steps of 0.02 s,
// one a frame.
class ArrowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        WaterInfo::ResetStatics();
        engine::Random::InitState(7);
        engine::Time::setFixedDeltaTime(0.02f);
        ctx.attack = 100;
        ctx.autoAttack = 100;
        row.m_ID = 16;
        set->weaponData = &row;
        for (const WeaponAttMeta& m : weaponatt::Table()) set->WeaponAttDictionary[m.key] = 0;
        set->WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
    }
    void TearDown() override {
        BattleManager::ResetStatics();
        WaterInfo::ResetStatics();
        testsupport::ResetProcessState();
    }

    EnemyController* Enemy(float z, double hp = 1000) {
        engine::Object* o = world.CreateObject("Enemy");
        o->transform()->setPosition({0, 0, z});
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = hp;
        e->AimPoint = world.CreateObject("Aim", o);
        engine::Object* c = world.CreateObject("Hit", o);
        c->setTag("Enemy");
        c->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
        return e;
    }
    // An arrow as its template builds it: the component, then its visible child, then activation.
    BowArrow* Arrow() {
        engine::Object* o = world.CreateObject("Arrow");
        o->SetActive(false);
        auto* a = o->AddComponent<BowArrow>();
        engine::Object* model = world.CreateObject("Model", o);
        model->AddComponent<engine::MeshRenderer>()->extraMaterials.resize(1);
        a->bullet = model;
        o->SetActive(true);
        a->ResetProjectile();
        return a;
    }
    BowArrow* Fire() {
        BowArrow* a = Arrow();
        a->transform()->setPosition({0, 0, 0.5f});
        a->damageContext = &ctx;
        a->initialSpeed = 100;
        a->bulletLifeTime = 5;
        a->WeaponAttInfoNow = set;
        a->ownerType = OwnerType::AutoWeapon;
        a->ProjectileInitialize(*set, 100, 0, 0);
        return a;
    }
    static float Alpha(BowArrow* a, size_t slot) { return a->mesh->materialAt(slot)->GetColor("_Color").a; }
    static float Rim(BowArrow* a, size_t slot) { return a->mesh->materialAt(slot)->GetFloat("_RimStrongth"); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    std::shared_ptr<WeaponAttInfo> set = std::make_shared<WeaponAttInfo>();
};

// A fade of fadeTimeMax in fixed steps of `step` (single precision): on the step on which the time
// left reaches 0 or below, the fade hands over to the life-time rule, which hides the arrow on the
// next step. 0.3 - 15 x 0.02 is still a hair above 0, so the 16th step ends the fade; 0.25 in steps
// of 0.0625 lands exactly on 0 on the 4th, which ends it too.
TEST_F(ArrowFixture, TheFadeEndsOnTheStepItReachesZeroAndTheArrowGoesOnTheNext) {
    struct Case {
        float fadeTimeMax;
        float step;
        int endStep;
    };
    for (Case c : {Case{0.3f, 0.02f, 16}, Case{0.25f, 0.0625f, 4}}) {
        engine::Time::setFixedDeltaTime(c.step);
        BowArrow* a = Arrow();
        a->fadeTimeMax = c.fadeTimeMax;
        a->ResetProjectile();
        a->bulletLifeTime = 100;
        a->isMoving = false;
        a->isBulletDisplay = false;  // as when it leaves the field: no wait before the fade
        for (int i = 1; i < c.endStep; ++i) world.Step(c.step);
        EXPECT_GT(a->fadeTime, 0) << c.fadeTimeMax;
        EXPECT_LT(a->bulletLifeTimer, 100) << c.fadeTimeMax;
        world.Step(c.step);
        EXPECT_EQ(a->fadeTime, 0) << c.fadeTimeMax;
        EXPECT_FALSE(a->isHide) << c.fadeTimeMax;
        EXPECT_FLOAT_EQ(Alpha(a, 0), 0);
        EXPECT_FLOAT_EQ(Rim(a, 1), 0.5f);
        world.Step(c.step);
        EXPECT_TRUE(a->isHide) << c.fadeTimeMax;
        world.DestroyImmediate(a->gameObject());
    }
}

// Five steps of 0.02 into a fade of 0.3: a third of the way, on every material of the arrow's
// renderer, with its shadow off from the first fade step.
TEST_F(ArrowFixture, FadesColourAndRimOnEveryMaterialAndDropsItsShadow) {
    BowArrow* a = Arrow();
    a->bulletLifeTime = 100;
    a->isMoving = false;
    a->isBulletDisplay = false;
    ASSERT_TRUE(a->mesh);
    ASSERT_EQ(a->mesh->materialCount(), 2u);
    EXPECT_TRUE(a->mesh->castShadows);
    Steps(1);
    EXPECT_FALSE(a->mesh->castShadows);
    Steps(4);
    for (size_t slot = 0; slot < 2; ++slot) {
        EXPECT_NEAR(Alpha(a, slot), 2.0 / 3, 1e-4);
        EXPECT_NEAR(Rim(a, slot), 0.001 + 0.499 / 3, 1e-4);
    }
}

TEST_F(ArrowFixture, AReusedArrowStartsOpaqueUnparentedAndCastingItsShadow) {
    BowArrow* a = Arrow();
    engine::Object* holder = world.CreateObject("Holder");
    holder->transform()->setLocalScale(glm::vec3(3));
    a->transform()->SetParent(holder->transform(), false);
    a->transform()->setLocalScale(glm::vec3(0.5f));
    a->mesh->castShadows = false;
    a->mesh->materialAt(1)->SetColor("_Color", {1, 1, 1, 0.2f});
    a->mesh->materialAt(0)->SetFloat("_RimStrongth", 0.4f);
    a->fadeTime = 0;
    a->ResetProjectile();
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(a->transform()->localScale(), glm::vec3(1));
    EXPECT_TRUE(a->mesh->castShadows);
    EXPECT_FLOAT_EQ(a->fadeTime, 0.3f);
    for (size_t slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(a->mesh->materialAt(slot)->GetColor("_Color"), glm::vec4(1, 1, 1, 1));
        EXPECT_FLOAT_EQ(Rim(a, slot), 0.001f);
    }
}

// The arrow stops in the enemy at z = 5 and becomes a child of the collider it hit: it moves with
// the enemy, shows for 1 s, fades for 0.3 s and goes.
TEST_F(ArrowFixture, SticksInItsTargetFollowsItAndFadesAfterASecond) {
    EnemyController* e = Enemy(5);
    BowArrow* a = Fire();
    Steps(10);
    ASSERT_FALSE(a->isMoving);
    EXPECT_EQ(e->Hp, 900);
    ASSERT_NE(a->transform()->parent(), nullptr);
    EXPECT_EQ(a->transform()->parent()->gameObject()->name(), "Hit");
    const glm::vec3 stuck = a->transform()->position();
    e->transform()->setPosition({3, 0, 5});
    EXPECT_NEAR(a->transform()->position().x, stuck.x + 3, 1e-4);
    EXPECT_NEAR(a->transform()->position().z, stuck.z, 1e-4);
    Steps(35);  // 0.7 s later: still shown
    EXPECT_TRUE(a->isBulletDisplay);
    EXPECT_FLOAT_EQ(Alpha(a, 0), 1);
    Steps(30);
    EXPECT_TRUE(a->isHide);
}

// The enemy the arrow is stuck in goes before the arrow has faded: the arrow stays in the world
// where it was and still fades and goes by itself.
TEST_F(ArrowFixture, AnArrowDroppedByItsGoneTargetFadesOnItsOwn) {
    EnemyController* e = Enemy(5);
    BowArrow* a = Fire();
    Steps(10);
    ASSERT_NE(a->transform()->parent(), nullptr);
    const glm::vec3 stuck = a->transform()->position();
    engine::Handle<engine::Object> body(e->gameObject());
    e->FadeOutOver();
    world.Step(0.02);
    ASSERT_FALSE(body);
    engine::Handle<BowArrow> arrow(a);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_LT(glm::distance(a->transform()->position(), stuck), 1e-4f);
    Steps(70);
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(a->isHide);
}

// Water under the lane: the arrow falls in before it hit anything, stops and fades where it is.
TEST_F(ArrowFixture, AnArrowInTheWaterBeforeAnyHitFadesWhereItIs) {
    WaterInfo::WaterY = 0.2f;
    BowArrow* a = Fire();
    Steps(3);
    EXPECT_FALSE(a->isMoving);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    Steps(70);
    EXPECT_TRUE(a->isHide);
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

}  // namespace

// The continuous lightning emitter: stacks on the same object, shots that cost nothing without a
// target, the beam on its muzzle, the electricity loop, and its bad templates.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>
#include <string>
#include <vector>

#include "SettingLogTestAccess.h"
#include "WeaponTestSupport.h"
#include "enemies/EnemyController.h"
#include "engine/physics/BoxCollider.h"
#include "projectiles/Lightning.h"
#include "projectiles/LightningProjectile.h"
#include "weapons/LightningEmitterController.h"

using weapontest::WeaponFixture;

namespace {

WeaponData Emitter() {
    WeaponData w;
    w.m_ID = 37;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 300;
    w.m_MagzineCapacity = 100;
    w.m_Ammo = 400;
    w.m_ReloadTime = 2;
    w.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Lightning_Pulse";
    w.m_ChargeStep2_Bullet = "WeaponPrefab/Projectile/Lightning_Pulse";
    w.m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Lightning";
    w.m_ChargeStep2_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Lightning";
    w.m_OtherSfx1 = "LightningEmitter_Loop";
    w.m_OtherSfx2 = "Electricity_Loop";
    w.m_ShootSfx = w.m_FlySfx = "null";
    return w;
}

class EmitterTest : public WeaponFixture {
protected:
    LightningEmitterController* Bound(const WeaponData& g) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, 100, 400);
        auto* w = MakeWeapon<LightningEmitterController>();
        w->WeaponInitialize(&row, 0);
        return w;
    }
    // An enemy of many hit points ahead on the lane, its box tagged "Enemy" around its aim point.
    EnemyController* Enemy(glm::vec3 at) {
        engine::Object* o = world->CreateObject("Enemy");
        o->setTag("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 1e12;
        engine::Object* aim = world->CreateObject("Aim", o);
        aim->setTag("Enemy");
        aim->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = aim;
        engine::Object* c = world->CreateObject("Hit", o);
        c->setTag("Enemy");
        c->transform()->setLocalPosition({0, 1, 0});
        c->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
        return e;
    }
    std::vector<LightningProjectile*> Pulses() const {
        return world->FindObjectsOfType<LightningProjectile>();
    }
    int Requests(const std::string& op, const std::string& name) const {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests()) n += r.operation == op && r.name == name;
        return n;
    }
    WeaponAttInfo* set = nullptr;
};

// Checks on one object less than 1.5 s apart add a stack up to 10 + whole SpecValue2; a gap of
// exactly 1.5 s, another object or no object restarts at 1.
TEST_F(EmitterTest, StacksGrowOnTheSameObjectStrictlyWithinTheFadeTime) {
    struct Check {
        char obj;  // 'a', 'b', or '-' for none
        float time;
        int stacks;
    };
    struct Case {
        double specValue2;
        std::vector<Check> checks;
    };
    std::vector<Check> every0_3;
    for (int k = 0; k < 12; ++k) every0_3.push_back({'a', 0.3f * float(k), std::min(k + 1, 10)});
    std::vector<Check> every0_3WithSkill;
    for (int k = 0; k < 14; ++k) every0_3WithSkill.push_back({'a', 0.3f * float(k), std::min(k + 1, 12)});
    const Case cases[] = {
        {0, every0_3},
        {2.9, every0_3WithSkill},
        {0,
         {{'a', 0.5f, 1},
          {'a', 2.0f, 1},
          {'a', 3.25f, 2},
          {'b', 3.5f, 1},
          {'b', 3.75f, 2},
          {'-', 4.0f, 1},
          {'-', 4.25f, 1},
          {'a', 4.5f, 1},
          {'a', 5.0f, 2}}},
    };
    auto* w = Bound(Emitter());
    engine::Object* a = world->CreateObject("A");
    engine::Object* b = world->CreateObject("B");
    for (const Case& c : cases) {
        set->WeaponAttDictionary[WeaponAtt::SpecValue2] = c.specValue2;
        w->lastObj = nullptr;
        w->stacksNow = 0;
        for (const Check& k : c.checks) {
            engine::Object* o = k.obj == 'a' ? a : k.obj == 'b' ? b : nullptr;
            EXPECT_EQ(w->StacksCheck(o, k.time), k.stacks) << c.specValue2 << " " << k.obj << "@" << k.time;
        }
    }
}

// With a target a shot spends its ammunition and hands the pulse the target, the muzzle, the
// weapon and the stack cap; without one the pulse still goes but nothing is spent and the burst ends.
TEST_F(EmitterTest, AShotWithoutATargetCostsNothingAndEndsTheBurst) {
    auto* w = Bound(Emitter());
    EnemyController* e = Enemy({2, 0, 10});
    for (bool withTarget : {true, false}) {
        w->TargetObj = withTarget ? e->gameObject() : nullptr;
        w->burstCount = 2;
        w->isFiring = true;
        const int before = w->ammoNow();
        w->FireProcess(1);
        const auto pulses = Pulses();
        ASSERT_EQ(pulses.size(), 1u) << withTarget;
        LightningProjectile* p = pulses[0];
        EXPECT_EQ(w->ammoNow(), withTarget ? before - 1 : before);
        EXPECT_EQ(w->burstCount, withTarget ? 3 : 0);
        EXPECT_EQ(w->isFiring, withTarget);
        EXPECT_EQ(w->isFired, withTarget);
        EXPECT_EQ(p->targetObj.Get(), withTarget ? e->gameObject() : nullptr);
        EXPECT_EQ(p->weaponObj.Get(), w->gameObject());
        EXPECT_EQ(p->startObj.Get(), w->muzzlePoint.Get()->gameObject());
        EXPECT_EQ(p->emitPos, w->MuzzlePosition());
        EXPECT_EQ(p->stacksNumMax, 10);
        const glm::vec3 forward = p->transform()->rotation() * glm::vec3(0, 0, 1);
        const glm::vec3 toAim = glm::normalize(glm::vec3(2, 1, 10) - w->MuzzlePosition());
        if (withTarget)
            EXPECT_GT(glm::dot(forward, toAim), 0.9999f);
        else
            EXPECT_GT(forward.z, 0.9999f);
        world->DestroyImmediate(p->gameObject());
    }
}

// Held on a target the electricity loop starts once and plays on; it stops on the after-frame the
// target is lost (dead) or the trigger released.
TEST_F(EmitterTest, TheElectricityLoopPlaysOnlyWhileTheBeamHasATarget) {
    for (bool byRelease : {false, true}) {
        auto* w = Bound(Emitter());
        EnemyController* e = Enemy({0, 0, 10});
        w->SetEnemyTarget(e);
        GlobalTestAccess::ClearSoundRequests();
        Frame(1);
        Hold(2, 0.5);
        EXPECT_EQ(w->targetObj.Get(), e->gameObject()) << byRelease;
        EXPECT_TRUE(w->isElectricitySfxLooping);
        EXPECT_EQ(Requests("PlaySFX", "Electricity_Loop"), 1) << byRelease;
        EXPECT_EQ(Requests("StopSFX", "Electricity_Loop"), 0) << byRelease;
        if (byRelease) {
            Frame(0);
        } else {
            e->Hp = 0;
            Frame(2);
        }
        EXPECT_FALSE(w->isElectricitySfxLooping) << byRelease;
        EXPECT_EQ(Requests("StopSFX", "Electricity_Loop"), 1) << byRelease;
        Hold(byRelease ? 0 : 2, 0.5);
        EXPECT_EQ(Requests("PlaySFX", "Electricity_Loop"), 1) << byRelease;
        EXPECT_EQ(Requests("StopSFX", "Electricity_Loop"), 1) << byRelease;
        for (LightningProjectile* p : Pulses()) world->DestroyImmediate(p->gameObject());
        world->DestroyImmediate(e->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

// The press shows the beam in the colour in force (white at first); every refresh while held colours
// it from colorDeafult to colorMax by stacks over the cap, white x 0.926 with the default colours.
TEST_F(EmitterTest, TheBeamTakesItsColourFromTheStacks) {
    struct Case {
        glm::vec4 from, to;
        int stacks;
        glm::vec4 expected;
    };
    const glm::vec4 dim(0.926f);
    const Case cases[] = {
        {dim, dim, 0, dim},
        {dim, dim, 7, dim},
        {{0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 1}, 5, {0.6f, 0.7f, 0.8f, 1}},
        {{0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 1}, 10, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        auto* w = Bound(Emitter());
        Frame(1);
        Lightning* beam = w->MuzzleObj.Get() ? w->MuzzleObj.Get()->GetComponent<Lightning>() : nullptr;
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->color, glm::vec4(1)) << "the first flash";
        EXPECT_EQ(beam->StartObj.Get(), w->muzzlePoint.Get()->gameObject());
        EXPECT_FLOAT_EQ(beam->beamWidthDeafult, 4);
        EXPECT_FLOAT_EQ(beam->beamWidthMax, 8);
        EXPECT_FLOAT_EQ(beam->sustainTimeMax, 0.45f);
        w->colorDeafult = c.from;
        w->colorMax = c.to;
        w->stacksNow = c.stacks;
        w->_FireState = 2;
        w->ShootingUpdate();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(beam->color[i], c.expected[i], 1e-5) << c.stacks << " channel " << i;
            EXPECT_NEAR(w->colorLightning[i], c.expected[i], 1e-5) << c.stacks;
        }
        EXPECT_TRUE(beam->isActive);
        for (LightningProjectile* p : Pulses()) world->DestroyImmediate(p->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

// After a release the beam is switched off; setting the weapon up again gives the beam back to the
// pool.
TEST_F(EmitterTest, ReleaseSwitchesTheBeamOffAndASetUpReturnsIt) {
    auto* w = Bound(Emitter());
    Frame(1);
    engine::Object* muzzle = w->MuzzleObj.Get();
    ASSERT_NE(muzzle, nullptr);
    auto* beam = muzzle->GetComponent<Lightning>();
    Hold(2, 0.1);
    EXPECT_TRUE(beam->isActive);
    Hold(0, 0.1);  // no target: nothing keeps the burst going
    EXPECT_FALSE(beam->isActive);
    EXPECT_EQ(w->MuzzleObj.Get(), muzzle);
    w->WeaponInitialize(w->weaponDataNow, 0);
    EXPECT_EQ(w->MuzzleObj.Get(), nullptr);
    EXPECT_FALSE(muzzle->activeSelf());
}

// The enemy behind an object: its own, or its parent's for a part tagged "Obstacle".
TEST_F(EmitterTest, FindsTheEnemyOnTheObjectOrBehindAnObstaclePart) {
    auto* w = Bound(Emitter());
    engine::Object* root = world->CreateObject("Obstacle");
    auto* owner = root->AddComponent<EnemyController>();
    owner->Hp = 10;
    engine::Object* part = world->CreateObject("Part", root);
    part->setTag("Obstacle");
    engine::Object* plain = world->CreateObject("Plain", root);
    engine::Object* loose = world->CreateObject("Loose");
    loose->setTag("Obstacle");
    struct Case {
        engine::Object* obj;
        EnemyController* expected;
    };
    for (const Case& c : {Case{root, owner}, Case{part, owner}, Case{plain, nullptr}, Case{loose, nullptr},
                          Case{nullptr, nullptr}})
        EXPECT_EQ(w->GetEnemyController(c.obj), c.expected) << (c.obj ? c.obj->name() : "none");
    EXPECT_FALSE(w->IsEnemyDead(part));
    owner->Hp = 0;
    EXPECT_TRUE(w->IsEnemyDead(part));
    EXPECT_FALSE(w->IsEnemyDead(plain));
}

// A pulse template that is missing or is not a pulse, or a missing row, fires nothing and spends
// nothing; the wrong template is said once. A missing beam template leaves the weapon firing
// without a beam.
TEST_F(EmitterTest, BadTemplatesSkipTheShotOrTheBeam) {
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    for (const char* path :
         {"WeaponPrefab/Projectile/NoSuchPulse", "WeaponPrefab/Projectile/Bullet_Pistol"}) {
        WeaponData g = Emitter();
        g.m_ChargeStep1_Bullet = path;
        auto* w = Bound(g);
        w->TargetObj = Enemy({0, 0, 10})->gameObject();
        for (int i = 0; i < 2; ++i) {
            w->FireProcess(1);
            EXPECT_EQ(w->ammoNow(), 100) << path;
            EXPECT_EQ(w->burstCount, 0) << path;
        }
        EXPECT_TRUE(Pulses().empty()) << path;
        world->DestroyImmediate(w->gameObject());
    }
    int said = 0;
    for (const std::string& e : errors) said += e.find("Bullet_Pistol") != std::string::npos;
    EXPECT_EQ(said, 1);

    {  // a weapon without its row fires nothing
        auto* w = Bound(Emitter());
        w->TargetObj = Enemy({0, 0, 10})->gameObject();
        w->weaponDataNow = nullptr;
        w->FireProcess(1);
        EXPECT_TRUE(Pulses().empty());
        EXPECT_EQ(w->burstCount, 0);
        world->DestroyImmediate(w->gameObject());
    }

    WeaponData g = Emitter();
    g.m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/NoSuchBeam";
    auto* w = Bound(g);
    w->SetEnemyTarget(Enemy({0, 0, 10}));
    Frame(1);
    Hold(2, 0.5);
    EXPECT_EQ(w->MuzzleObj.Get(), nullptr);
    EXPECT_LT(w->ammoNow(), 100);
    SettingLogTestAccess::SetListener(nullptr);
}

}  // namespace

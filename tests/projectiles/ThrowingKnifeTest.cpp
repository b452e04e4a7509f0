// The thrown knife: which enemies a split throws at, the throw's shared tally, the damage share of
// each generation, the critical bonus of weapon 4, and how a knife that split and one that did not
// stick, fade and go.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>
#include <optional>
#include <vector>

#include "../weapons/WeaponTestSupport.h"
#include "SettingLogTestAccess.h"
#include "battle/BattleManager.h"
#include "combat/BaseAtt.h"
#include "combat/HeroTeamAtt.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "projectiles/ThrowingKnife.h"
#include "weapons/ThrowingKnifeController.h"

namespace {

const char* const kKnifePath = "WeaponPrefab/Projectile/ThrowingKnife";

class KnifeTest : public weapontest::WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        WeaponData g;
        g.m_ID = 4;
        g.m_AmmoType = 1;
        g.m_RateOfFire = 60;
        g.m_MagzineCapacity = 8;
        g.m_Ammo = 80;
        g.m_ReloadTime = 1;
        g.m_DamageLight = 100;
        g.m_ChargeStep1_Bullet = kKnifePath;
        g.m_ChargeStep2_Bullet = kKnifePath;
        g.m_ChargeStep1_MuzzleFlash = g.m_ChargeStep2_MuzzleFlash = "null";
        g.m_ShootSfx = g.m_FlySfx = "null";
        row = &Row(g);
        set = &DeckSlot(0, *row, 8, 80);
        BaseAtt team;
        team.Attack = 50;  // 50 x 100 % light damage = 50 a hit
        HeroTeamAtt::TotalHeroAtt = team;
    }
    void TearDown() override {
        HeroTeamAtt::TotalHeroAtt.reset();
        WeaponFixture::TearDown();
    }

    // An enemy of 250 hit points in the live list, with a 1 x 2 x 1 body tagged "Enemy" and its aim
    // point 1 above its feet.
    EnemyController* Enemy(glm::vec3 at) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 250;
        engine::Object* aim = world->CreateObject("Aim", o);
        aim->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = aim;
        engine::Object* c = world->CreateObject("Body", o);
        c->setTag("Enemy");
        c->transform()->setLocalPosition({0, 1, 0});
        c->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        BattleManager::enemys.push_back(e);
        return e;
    }
    static engine::Collider* Body(EnemyController* e) {
        return e->gameObject()->GetComponentInChildren<engine::BoxCollider>();
    }
    // A knife of the shipped template, as the weapon hands it over: its own slot of the store, the
    // deck set and row, flying along +z from `at`.
    ThrowingKnife* Knife(glm::vec3 at = {0, 0, 0}) {
        engine::Object* o = ObjectPool::LoadFromResources(kKnifePath, true);
        auto* k = o->GetComponent<ThrowingKnife>();
        o->transform()->setPosition(at);
        k->ResetProjectile();
        k->listsNum = ThrowingKnifeController::ListsNum(k->listsNum);
        ThrowingKnifeController::HoldSlot(k->listsNum, k);
        k->_targetsList = &ThrowingKnifeController::targetLists;
        k->weaponDataNow = row;
        k->WeaponAttInfoNow = AttClass::weaponAttInfos[0];
        k->initialVelocity = {0, 0, 50};
        k->initialSpeed = 50;
        k->SplitDmamageRatio = 100;
        return k;
    }
    // The knife's pending list holds one hit on `c` at `point`.
    static void Struck(ThrowingKnife* k, engine::Collider* c, glm::vec3 point = {0, 1, 2}) {
        k->hitsValid = {BulletRayHit{point, {0, 0, -1}, 1, c}};
    }
    static std::vector<engine::Object*> Targets(const ThrowingKnife* k) {
        std::vector<engine::Object*> out;
        for (const auto& h : k->nextTargets) out.push_back(h.Get());
        return out;
    }
    std::vector<ThrowingKnife*> LiveKnives() const {
        std::vector<ThrowingKnife*> out;
        for (ThrowingKnife* k : world->FindObjectsOfType<ThrowingKnife>())
            if (!k->isHide) out.push_back(k);
        return out;
    }

    const WeaponData* row = nullptr;
    WeaponAttInfo* set = nullptr;
};

// The struck enemy A stands first in the live list at (0, 0, 2) and is never a candidate. The
// knife sits at `knife`, flying along +z, and may turn `angle` degrees; the candidates follow A in
// list order. Split targets are taken below z 39, within 10 units, within the angle of the level
// flight direction (heights do not count), alive and hit fewer than 3 times in this throw; one pick
// per knife of the split, never the same enemy twice.
TEST_F(KnifeTest, ASplitPicksTheFirstValidEnemiesInListOrder) {
    struct Candidate {
        glm::vec3 at;
        int tally = 0;
        bool dead = false;
    };
    struct Case {
        const char* what;
        glm::vec3 knife;
        float angle;
        int splitNum;
        std::vector<Candidate> candidates;
        std::vector<int> chosen;
    };
    const std::vector<Case> cases = {
        {"z 39 is out, just below is in", {0, 0, 30}, 180, 1, {{{0, 0, 39}}, {{0, 0, 38.5f}}}, {1}},
        {"10 units is in reach, 10.5 is not", {0, 0, 0}, 180, 1, {{{0, 0, 10.5f}}, {{6, 0, 8}}}, {1}},
        {"53 degrees off is out of 45, 37 degrees is in whatever the height",
         {0, 0, 0},
         45,
         2,
         {{{4, 0, 3}}, {{3, 5, 4}}},
         {1}},
        {"behind the knife within 180 degrees", {0, 0, 0}, 180, 1, {{{1, 0, -4}}}, {0}},
        {"three hits in the throw is the limit", {0, 0, 0}, 180, 2, {{{1, 0, 5}, 3}, {{-1, 0, 5}, 2}}, {1}},
        {"a dead enemy is passed over", {0, 0, 0}, 180, 1, {{{1, 0, 5}, 0, true}, {{-1, 0, 5}}}, {1}},
        {"fewer valid enemies than knives", {0, 0, 0}, 180, 3, {{{1, 0, 5}}, {{0, 0, 20}}}, {0}},
        {"list order, as many as the split makes",
         {0, 0, 0},
         180,
         2,
         {{{1, 0, 8}}, {{2, 0, 4}}, {{3, 0, 3}}},
         {0, 1}},
        {"no valid enemy: no target", {0, 0, 0}, 180, 2, {{{0, 0, 15}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleManager::enemys.clear();
        EnemyController* a = Enemy({0, 0, 2});
        std::vector<EnemyController*> list;
        ThrowingKnife* k = Knife(c.knife);
        for (const Candidate& d : c.candidates) {
            EnemyController* e = Enemy(d.at);
            if (d.dead) e->Hp = 0;
            if (d.tally) k->Tally()->push_back({e->gameObject(), d.tally});
            list.push_back(e);
        }
        k->maxRicochetAngle = c.angle;
        k->splitNum = c.splitNum;
        k->SplitChance = 100;
        k->ricochetTimes = 1;
        Struck(k, Body(a));
        k->FindNextTargets(0);
        std::vector<engine::Object*> expected;
        for (int i : c.chosen) expected.push_back(list[size_t(i)]->gameObject());
        EXPECT_EQ(Targets(k), expected);
        EXPECT_EQ(k->isLastHit, c.chosen.empty());
        EXPECT_EQ(k->ricochetTimes, 0);
        EXPECT_EQ(k->objJustHit.Get(), a->gameObject());
    }
}

// The chance is a whole percent against a draw from 0 to 99: a knife splits when the draw is below
// it; a knife with no generations left draws nothing and never splits.
TEST_F(KnifeTest, TheSplitChanceIsADrawBelowThePercentAndNeedsAGenerationLeft) {
    struct Case {
        int chance;
        int generations;
    };
    for (Case c : {Case{0, 1}, Case{100, 1}, Case{50, 1}, Case{50, 1}, Case{50, 1}, Case{100, 0}}) {
        BattleManager::enemys.clear();
        EnemyController* a = Enemy({0, 0, 2});
        EnemyController* b = Enemy({1, 0, 5});
        ThrowingKnife* k = Knife();
        k->SplitChance = c.chance;
        k->ricochetTimes = c.generations;
        Struck(k, Body(a));
        const uint64_t seed = engine::Random::Seed() + 1;
        engine::Random::InitState(seed);
        const int draw = engine::Random::Range(0, 100);
        engine::Random::InitState(seed);
        k->FindNextTargets(0);
        const bool splits = c.generations > 0 && draw < c.chance;
        EXPECT_EQ(Targets(k),
                  splits ? std::vector<engine::Object*>{b->gameObject()} : std::vector<engine::Object*>{})
            << c.chance << " against " << draw;
        // Without a generation left the next draw is still the first one of the seed.
        if (c.generations == 0) {
            EXPECT_EQ(engine::Random::Range(0, 100), draw);
        }
    }
}

// Every enemy hit counts once more in the throw's tally; an obstacle or a road block empties the
// targets of earlier splits and counts nothing; an untagged object changes nothing; a hit that does
// not split empties them too.
TEST_F(KnifeTest, HitsCountInTheTallyAndObstaclesEmptyTheTargets) {
    EnemyController* a = Enemy({0, 0, 2});
    EnemyController* b = Enemy({1, 0, 5});
    ThrowingKnife* k = Knife();
    k->SplitChance = 0;
    Struck(k, Body(a));
    k->FindNextTargets(0);
    k->FindNextTargets(0);
    ASSERT_EQ(k->Tally()->size(), 1u);
    EXPECT_EQ((*k->Tally())[0].targetObj.Get(), a->gameObject());
    EXPECT_EQ((*k->Tally())[0].hitTimes, 2);

    struct Case {
        const char* tag;
        bool emptied;
    };
    for (Case c :
         {Case{"Obstacle", true}, Case{"RoadBlock", true}, Case{"Untagged", false}, Case{"Enemy", true}}) {
        engine::Object* o = world->CreateObject("Thing");
        o->setTag(c.tag);
        auto* box = o->AddComponent<engine::BoxCollider>();
        k->nextTargets = {b->gameObject()};
        Struck(k, c.tag == std::string("Enemy") ? Body(a) : box);
        k->FindNextTargets(0);
        EXPECT_EQ(k->nextTargets.empty(), c.emptied) << c.tag;
    }
    EXPECT_EQ((*k->Tally())[0].hitTimes, 3);  // only the last enemy hit counted
    EXPECT_EQ(k->Tally()->size(), 1u);
}

// Targets of a first split stay listed: a second split by the same knife adds its picks after them,
// so B gets a knife from each split.
TEST_F(KnifeTest, ASecondSplitKeepsTheTargetsOfTheFirst) {
    EnemyController* a = Enemy({0, 0, 2});
    EnemyController* b = Enemy({1, 0, 5});
    Enemy({0, 0, 30});
    ThrowingKnife* k = Knife();
    k->SplitChance = 100;
    k->splitNum = 1;
    k->ricochetTimes = 2;
    Struck(k, Body(a));
    k->FindNextTargets(0);
    k->FindNextTargets(0);
    EXPECT_EQ(Targets(k), (std::vector<engine::Object*>{b->gameObject(), b->gameObject()}));
    EXPECT_EQ(k->ricochetTimes, 0);
}

// Each generation's share is (add + 100) x the parent's share / 100, truncated: 20 gives 120 then
// 144, -20 gives 80 then 64, 15 gives 115 then 132 (13225 / 100). A split knife starts where its
// parent is, flies at its target's aim point and shares the parent's slot, set, generations left
// and the enemy just hit.
TEST_F(KnifeTest, SplitKnivesTakeAShareOfTheDamageByGeneration) {
    struct Case {
        int add;
        int first;
        int second;
    };
    for (Case c : {Case{20, 120, 144}, Case{-20, 80, 64}, Case{15, 115, 132}}) {
        EnemyController* a = Enemy({0, 0, 2});
        EnemyController* b = Enemy({3, 0, 6});
        ThrowingKnife* parent = Knife({0, 1, 2});
        parent->SplitDmamageAdd = c.add;
        parent->ricochetTimesMax = 3;
        parent->ricochetTimes = 2;
        parent->objJustHit = a->gameObject();
        parent->ThrowingKnifeInitialize(b->gameObject(), 1);
        std::vector<ThrowingKnife*> live = LiveKnives();
        ASSERT_EQ(live.size(), 2u);
        ThrowingKnife* child = live[0] == parent ? live[1] : live[0];
        EXPECT_EQ(child->SplitDmamageRatio, c.first) << c.add;
        EXPECT_EQ(child->listsNum, parent->listsNum);
        EXPECT_EQ(child->ricochetTimes, 2);
        EXPECT_EQ(child->ricochetTimesMax, 3);
        EXPECT_EQ(child->objJustHit.Get(), a->gameObject());
        EXPECT_EQ(child->WeaponAttInfoNow, parent->WeaponAttInfoNow);
        EXPECT_EQ(child->transform()->parent(), nullptr);
        const glm::vec3 dir = child->muzzleDir * glm::vec3(0, 0, 1);
        EXPECT_NEAR(dir.x, 0.6f, 1e-5);  // (3, 0, 4) from (0, 1, 2) to the aim point (3, 1, 6)
        EXPECT_NEAR(dir.y, 0, 1e-5);
        EXPECT_NEAR(dir.z, 0.8f, 1e-5);
        child->ThrowingKnifeInitialize(b->gameObject(), 1);
        ThrowingKnife* grandchild = nullptr;
        for (ThrowingKnife* k : LiveKnives())
            if (k != parent && k != child) grandchild = k;
        ASSERT_NE(grandchild, nullptr);
        EXPECT_EQ(grandchild->SplitDmamageRatio, c.second) << c.add;
        for (ThrowingKnife* k : LiveKnives()) k->HideProjectile();
        BattleManager::enemys.clear();
    }
}

// A share scales the base amount; weapon 4's hero knives add SpecValue3 to the critical chance
// once two generations lie behind them (the thrown knife and its first splits have none).
TEST_F(KnifeTest, ShareScalesTheDamageAndWeaponFourGainsCriticalsFromTheSecondGeneration) {
    set->WeaponAttDictionary[WeaponAtt::SpecValue3] = 30;
    ThrowingKnife* k = Knife();
    k->ownerType = OwnerType::Hero;
    k->ProjectileInitialize(*set, 100, 0, 0);
    const double base = k->DamageDeal();
    k->SplitDmamageRatio = 144;
    EXPECT_DOUBLE_EQ(k->DamageDeal(), base * 144 / 100);

    k->ricochetTimesMax = k->ricochetTimes = 3;
    const float none = k->FixCrit();
    struct Case {
        int max, left;
        OwnerType owner;
        float bonus;
    };
    for (Case c :
         {Case{3, 3, OwnerType::Hero, 0}, Case{3, 2, OwnerType::Hero, 0}, Case{3, 1, OwnerType::Hero, 30},
          Case{3, 0, OwnerType::Hero, 30}, Case{3, 1, OwnerType::AutoWeapon, 0}}) {
        k->ricochetTimesMax = c.max;
        k->ricochetTimes = c.left;
        k->ownerType = c.owner;
        EXPECT_FLOAT_EQ(k->FixCrit() - none, c.bonus) << c.max << " " << c.left;
    }
}

// The store: a knife without a slot gets a new one, one with a slot keeps it. A slot is handed out
// again only once no knife object holds its number: a knife split off a gone knife still holds it.
TEST_F(KnifeTest, ASlotIsReusedOnlyOnceNoKnifeObjectHoldsIt) {
    EnemyController* b = Enemy({3, 0, 6});
    ThrowingKnife* first = Knife();
    ThrowingKnife* second = Knife();
    EXPECT_EQ(first->listsNum, 0);
    EXPECT_EQ(second->listsNum, 1);
    EXPECT_EQ(ThrowingKnifeController::ListsNum(1), 1);
    EXPECT_EQ(ThrowingKnifeController::ListsNum(-1), 2);  // handed out, not yet held
    EXPECT_EQ(ThrowingKnifeController::ListsNum(-1), 3);
    EXPECT_EQ(ThrowingKnifeController::ListsNum(9), 4);  // a number the store never had

    first->ThrowingKnifeInitialize(b->gameObject(), 1);
    ThrowingKnife* split = nullptr;
    for (ThrowingKnife* k : LiveKnives())
        if (k != first && k != second) split = k;
    ASSERT_NE(split, nullptr);
    first->Tally()->push_back({b->gameObject(), 2});
    world->DestroyImmediate(first->gameObject());
    EXPECT_EQ(ThrowingKnifeController::ListsNum(-1), 5);  // slot 0 is still the split knife's
    world->DestroyImmediate(split->gameObject());
    EXPECT_EQ(ThrowingKnifeController::ListsNum(-1), 0);
    EXPECT_TRUE(ThrowingKnifeController::targetLists[0].empty());
}

// The hero's knife at A splits off one knife at B behind it (within the weapon's 10 degrees). A
// takes 50, B takes 60 (share 120). The knife that split is gone within a few steps of sticking and
// leaves the tally; the last knife stays stuck 0.5 s, fades 0.3 s, goes and empties the tally.
TEST_F(KnifeTest, AThrowSplitsAtItsTargetAndTheLastKnifeEmptiesTheTally) {
    set->WeaponAttDictionary[WeaponAtt::SpecValue2] = 20;
    EnemyController* a = Enemy({0, 0, 7});
    EnemyController* b = Enemy({0.5f, 0, 13});
    auto* w = MakeWeapon<ThrowingKnifeController>("Knives");
    w->WeaponInitialize(row, 0);
    w->SplitChance = 100;
    w->initialSpeed = 50;
    w->scatteringAngle = w->scatteringAngleAdd = 0;
    w->FixWeaponBySkill();
    w->SetEnemyTarget(a);
    w->FireProcess(1);
    std::vector<ThrowingKnife*> thrown = LiveKnives();
    ASSERT_EQ(thrown.size(), 1u);
    ThrowingKnife* knife = thrown[0];
    EXPECT_EQ(knife->SplitDmamageAdd, 20);
    std::optional<double> parentGone, childStuck, childGone;
    ThrowingKnife* child = nullptr;
    for (int i = 0; i < 128 && !childGone; ++i) {
        world->Step(kFrame);
        const double t = (i + 1) * kFrame;
        if (!child)
            for (ThrowingKnife* k : world->FindObjectsOfType<ThrowingKnife>())
                if (k != knife) child = k;
        if (!parentGone && knife->isHide) {
            parentGone = t;
            EXPECT_FALSE(ThrowingKnifeController::targetLists[0].empty());  // the knife that split left it
        }
        if (child && !childStuck && !child->isMoving) childStuck = t;
        if (child && childStuck && child->isHide) childGone = t;
    }
    EXPECT_EQ(a->Hp, 200);
    EXPECT_EQ(b->Hp, 190);
    ASSERT_TRUE(parentGone && childStuck && childGone);
    EXPECT_LT(*parentGone, *childStuck);
    EXPECT_NEAR(*childGone - *childStuck, 0.82, 0.05);
    EXPECT_TRUE(ThrowingKnifeController::targetLists[0].empty());
}

// A knife stuck in an enemy follows it, tilted about its forward axis within the template's limit
// (a thrown axe tilts about its right axis); a reused knife starts untilted, unparented, opaque.
TEST_F(KnifeTest, AStuckKnifeIsTiltedOnceAndAReusedOneStartsClean) {
    EnemyController* a = Enemy({0, 0, 2});
    for (bool axe : {false, true}) {
        ThrowingKnife* k = Knife({0, 1, 1.4f});
        k->isAxe = axe;
        k->hitRotationLimit = 10;
        k->LastHitObj = Body(a)->gameObject();
        k->isLastHit = false;
        k->SetBulletDisplay(false);
        EXPECT_EQ(k->transform()->parent(), Body(a)->transform());
        const glm::quat tilt = k->bullet->transform()->localRotation();
        const float angle = glm::degrees(glm::angle(tilt));
        EXPECT_LE(angle, 10.0001f);
        if (angle > 1e-3f) {
            const glm::vec3 axis = glm::axis(tilt);
            EXPECT_NEAR(std::abs(axe ? axis.x : axis.z), 1, 1e-4) << axe;
        }
        EXPECT_TRUE(k->isStop);
        k->SetBulletDisplay(false);  // only once a flight
        EXPECT_EQ(k->bullet->transform()->localRotation(), tilt);
        EXPECT_FLOAT_EQ(k->fadeTime, 0.01f);
        // More than 0.5 before the body's centre at z 2: the knife stays where it is.
        EXPECT_NEAR(k->transform()->position().z, 1.4f, 1e-5);
        k->ResetProjectile();
        EXPECT_EQ(k->transform()->parent(), nullptr);
        EXPECT_EQ(k->bullet->transform()->localRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_FLOAT_EQ(k->fadeTime, k->fadeTimeMax);
        EXPECT_EQ(k->mesh->materialAt(0)->GetColor("_Color"), glm::vec4(1, 1, 1, 1));
        k->HideProjectile();
    }
}

// A knife that ends up closer than 0.5 before the centre of what it hit is pulled back to 0.4 before it.
TEST_F(KnifeTest, AKnifeDeepInItsTargetIsPulledBackToItsFront) {
    EnemyController* a = Enemy({0, 0, 2});
    ThrowingKnife* k = Knife({0, 1, 1.8f});
    k->LastHitObj = Body(a)->gameObject();
    k->HitPositionFix();
    EXPECT_FLOAT_EQ(k->transform()->position().z, 1.6f);
    EXPECT_FLOAT_EQ(k->transform()->position().y, 1);
}

// A weapon row whose knife path names a template without a knife: said once, nothing thrown.
TEST_F(KnifeTest, ARowWhoseShotIsNoKnifeIsSaidOnceAndSkipped) {
    WeaponData g = *row;
    g.m_ID = 104;
    g.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Bullet_Pistol";
    const WeaponData& bad = Row(g);
    DeckSlot(1, bad, 8, 80);
    auto* w = MakeWeapon<ThrowingKnifeController>("Knives");
    w->WeaponInitialize(&bad, 1);
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    w->FireProcess(1);
    w->FireProcess(1);
    SettingLogTestAccess::SetListener(nullptr);
    EXPECT_TRUE(LiveKnives().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WeaponPrefab/Projectile/Bullet_Pistol"), std::string::npos);
}

}  // namespace

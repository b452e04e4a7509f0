// The whole game on the shipped tables and templates with the lightning weapons: on the first idle
// map the hero takes, in turn, both beam cannons (rows 28, 40), the chain lightning (31), the
// lightning emitter (37) and the light sword (45), and each strikes the wave; then in the turret
// street's battle a chain-lightning turret (10501) on a slot strikes with its chains while the hero
// holds fire, and the fight goes on to a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/RoadBlockGroup.h"
#include "battle/TurretWeaponBase.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "projectiles/ChainLightningProjectile.h"
#include "projectiles/LightSwordCollider.h"
#include "projectiles/LightSwordProjectile.h"
#include "projectiles/Lightning.h"
#include "ui/UIManager.h"
#include "weapons/BeamCannonController.h"
#include "weapons/ChainLightningEmitterController.h"
#include "weapons/ChainLightningEmitterController_Turret.h"
#include "weapons/LightSwordController.h"
#include "weapons/LightningEmitterController.h"

namespace {

// Every chain hop drawn: where it starts and what it reaches, with the hit points of the enemy it
// reaches at that moment.
struct HopSeen {
    engine::Handle<engine::Object> start;
    engine::Handle<engine::Object> target;
    engine::Handle<EnemyController> enemy;
    double hpAtHop = 0;
};
std::vector<HopSeen> hops;
void NoteHop(engine::Object*, const ChainLightningProjectile::Hop& hop) {
    HopSeen seen{hop.startObj, hop.targetObj, {}, 0};
    if (hop.targetObj)
        if (auto* e = hop.targetObj->GetComponentInParent<EnemyController>()) {
            seen.enemy = e;
            seen.hpAtHop = e->Hp;
        }
    hops.push_back(seen);
}

class LightningWeaponsScenario : public battletest::WholeGameTest {
protected:
    void SetUp() override {
        WholeGameTest::SetUp();
        hops.clear();
    }
    // Frames until `done` holds; each frame notes which weapon's shot took hit points off an enemy.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(
            *world,
            [&] {
                for (EnemyController* e : world->FindObjectsOfType<EnemyController>()) {
                    const int64_t id = e->gameObject()->GetInstanceID();
                    auto it = hpSeen.find(id);
                    if (it != hpSeen.end() && e->Hp < it->second && e->KilledByWeaponID > 0)
                        ++struckBy[e->KilledByWeaponID];
                    hpSeen[id] = e->Hp;
                }
                return done();
            },
            seconds);
    }
    static WeaponController* HeroWeapon() {
        return HeroController::Active ? HeroController::Active->weaponController : nullptr;
    }
    void Equip(int weaponId) {
        DataManager::SetDeckWeaponID(weaponId, 0);
        HeroController::Active->RecreatWeaponInfo(true);
    }
    // A later hop of a chain that reached a second enemy and took hit points off it.
    static bool ChainStruckASecondEnemy() {
        for (const HopSeen& h : hops) {
            if (!h.start || !h.enemy || h.start.Get() == h.target.Get()) continue;
            if (!h.start->GetComponentInParent<EnemyController>()) continue;
            if (h.enemy->Hp < h.hpAtHop) return true;
        }
        return false;
    }

    std::map<int64_t, double> hpSeen;
    std::map<int, int> struckBy;
};

TEST_F(LightningWeaponsScenario, EachLightningWeaponOfTheHeroStrikesTheIdleWave) {
    Boot("win", 7);
    ASSERT_TRUE(RunUntil([] { return HeroWeapon() && !BattleManager::enemys.empty(); }, 120))
        << "the idle map with the hero armed";
    ChainLightningProjectile::ShowHop = &NoteHop;

    // The sword in flight: how far its striking part got from where it was thrown, and whether the
    // weapon took it back.
    engine::Handle<LightSwordProjectile> sword;
    float swordReach = 0;
    bool swordBack = false;
    int emitterStacks = 0;
    bool beamOnEnemy = false;

    struct Case {
        int id;
        std::function<bool(WeaponController*)> kind;
        // What the weapon shows besides its strikes; checked every frame.
        std::function<bool(WeaponController*)> shown;
        const char* what;
    };
    const auto isBeam = [](WeaponController* w) { return dynamic_cast<BeamCannonController*>(w) != nullptr; };
    const std::vector<Case> cases{
        {28, isBeam, [](WeaponController*) { return true; }, "beam cannon"},
        {40, isBeam, [](WeaponController*) { return true; }, "heavy beam cannon"},
        {31, [](WeaponController* w) { return dynamic_cast<ChainLightningEmitterController*>(w) != nullptr; },
         [](WeaponController*) { return ChainStruckASecondEnemy(); }, "a chain on two enemies"},
        {37, [](WeaponController* w) { return dynamic_cast<LightningEmitterController*>(w) != nullptr; },
         [&](WeaponController* w) {
             auto* emitter = static_cast<LightningEmitterController*>(w);
             if (emitter->lastObj) emitterStacks = std::max(emitterStacks, emitter->stacksNow);
             for (Lightning* beam : world->FindObjectsOfType<Lightning>())
                 if (beam->gameObject()->activeInHierarchy() && beam->EndObj &&
                     beam->EndObj->GetComponentInParent<EnemyController>())
                     beamOnEnemy = true;
             return emitterStacks >= 2 && beamOnEnemy;
         },
         "stacks on one target and a beam on an enemy"},
        {45, [](WeaponController* w) { return dynamic_cast<LightSwordController*>(w) != nullptr; },
         [&](WeaponController* w) {
             auto* weapon = static_cast<LightSwordController*>(w);
             if (!sword && weapon->FlyingSwordNumNow > 0 && !weapon->lightSwordProjectiles.empty())
                 sword = weapon->lightSwordProjectiles.front();
             if (sword && !swordBack) {
                 if (auto* part = sword->gameObject()->GetComponentInChildren<LightSwordCollider>(true))
                     swordReach = std::max(swordReach, glm::distance(part->transform()->position(),
                                                                     sword->transform()->position()));
                 const bool stillOut = std::any_of(
                     weapon->lightSwordProjectiles.begin(), weapon->lightSwordProjectiles.end(),
                     [&](const engine::Handle<LightSwordProjectile>& h) { return h.Get() == sword.Get(); });
                 swordBack = !stillOut;
             }
             return swordBack && swordReach > 1;
         },
         "a sword out and back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Equip(c.id);
        WeaponController* w = HeroWeapon();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->weaponDataNow->m_ID, c.id);
        ASSERT_TRUE(c.kind(w)) << "row " << c.id << " makes the wrong kind of weapon";
        const int before = struckBy[c.id];
        bool shown = false;
        EXPECT_TRUE(RunUntil(
            [&] {
                WeaponController* now = HeroWeapon();
                if (now && !shown) shown = c.shown(now);
                return shown && struckBy[c.id] >= before + 3;
            },
            120))
            << "row " << c.id << ": strikes " << struckBy[c.id] - before << ", shown " << shown;
    }
    EXPECT_GE(emitterStacks, 2);
    EXPECT_TRUE(beamOnEnemy);
    EXPECT_TRUE(swordBack);
    EXPECT_GT(swordReach, 1);
}

TEST_F(LightningWeaponsScenario, AChainLightningTurretStrikesWithItsChainsAndTheFightIsWon) {
    Boot("win", 7);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::idleMapDataNow && BattleManager::Active &&
                   !BattleManager::Active->NextStageAnimationFlag;
        },
        60));
    BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::NowState == BattleManager::State::Boss && BattleManager::StageID == 1 &&
                   BattleManager::BattleStart && !BattleManager::Active->NextStageAnimationFlag &&
                   !UIManager::Active->ChangeStageAnimationObj->activeSelf();
        },
        20));
    AutoPlayer::mode = AutoPlayer::Mode::Lose;  // the hero holds fire while the turret is watched
    ChainLightningProjectile::ShowHop = &NoteHop;

    ObstacleInfo_TurretBase* slot = nullptr;
    for (ObstacleInfo* o : BattleManager::obstacles)
        if (auto* s = dynamic_cast<ObstacleInfo_TurretBase*>(o);
            s && s->RootVector2[0] == 3 && s->RootVector2[1] == 8)
            slot = s;
    ASSERT_NE(slot, nullptr) << "the slot on 3, 8";
    BattleManager::GearNum = 1000;
    ASSERT_TRUE(slot->BuildTurret(10501));
    EXPECT_EQ(BattleManager::GearNum, 870) << "row 1050101 builds for 130";
    auto* body = slot->TurretObj ? slot->TurretObj->GetComponent<TurretWeaponBase>() : nullptr;
    ASSERT_NE(body, nullptr);
    auto* gun = body->WeaponObj ? body->WeaponObj->GetComponent<WeaponController>() : nullptr;
    ASSERT_NE(dynamic_cast<ChainLightningEmitterController_Turret*>(gun), nullptr);

    ASSERT_TRUE(RunUntil([&] { return struckBy[10501] >= 3 && !hops.empty(); }, 60))
        << "turret strikes " << struckBy[10501] << ", hops " << hops.size();
    for (const auto& [weapon, n] : struckBy) EXPECT_EQ(weapon, 10501) << n << " strikes of another weapon";
    bool hopOnEnemy = false;
    for (const HopSeen& h : hops) hopOnEnemy = hopOnEnemy || h.enemy;
    EXPECT_TRUE(hopOnEnemy);

    // The hero joins in and the fight runs to its end: won, back on the idle map.
    // A win leaves the fight with every stage cleared and the road blocks standing; a loss with
    // enemies still on the street.
    AutoPlayer::mode = AutoPlayer::Mode::Win;
    ASSERT_TRUE(RunUntil([] { return BattleManager::NowState != BattleManager::State::Boss; }, 600))
        << "stage " << BattleManager::StageID << ", " << BattleManager::enemys.size() << " enemies";
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);
    EXPECT_TRUE(BattleManager::CreatEnemyFinishFlag);
    EXPECT_TRUE(BattleManager::enemys.empty()) << BattleManager::enemys.size() << " enemies left";
    EXPECT_GT(RoadBlockGroup::RoadBlockHp, 0);
    EXPECT_GT(struckBy[10501], 3);
}

}  // namespace

// The whole game on the shipped tables and templates, against shotgunner zombies (row 1306, whose
// gun is row 923): while the hero holds fire their fans wear the road blocks down; then the deck's
// first weapon becomes in turn the minigun (34), the pump shotgun (6), the sniper rifle (36), the
// throwing knives (4), the harpoon gun (33), the energy minigun (38) and the lightning-ball gun
// (46), each striking enemies by its own shots, and the fight goes on to the idle map's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "AutoPlayer.h"
#include "GameRecorders.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "data/MapData.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "projectiles/Bullet.h"
#include "projectiles/Bullet_MinigunEnegy.h"
#include "projectiles/Harpoon.h"
#include "projectiles/ShotTypes.h"
#include "projectiles/ThrowingKnife.h"
#include "weapons/MinigunController.h"
#include "weapons/ShotgunController.h"
#include "weapons/WeaponController.h"

namespace {

constexpr int Shotgunner = 1306;
constexpr int EnemyShotgun = 923;

// While on, kills every frame each living enemy other than the shotgunners: only their fans may
// touch the road blocks then.
class Cull : public engine::Behaviour {
public:
    bool on = false;

protected:
    void Update() override {
        if (!on) return;
        for (EnemyController* e : std::vector<EnemyController*>(BattleManager::enemys))
            if (e && !e->IsDead() && e->TableEnemyID != Shotgunner)
                e->GetDamage(1e12, WeaponController::DamageType::Strike, 0);
    }
};

class MinigunKnifeEnergyBallBattleScenario : public battletest::WholeGameTest {
protected:
    // Frames until `done` holds, noting the weapon of every kill seen.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(
            *world,
            [&] {
                for (EnemyController* e : world->FindObjectsOfType<EnemyController>())
                    if (e->IsDead() && e->TableEnemyID > 0 &&
                        seen.insert(e->gameObject()->GetInstanceID()).second)
                        ++killsBy[e->KilledByWeaponID];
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
        ASSERT_TRUE(HeroWeapon());
        ASSERT_TRUE(HeroWeapon()->weaponDataNow);
        ASSERT_EQ(HeroWeapon()->weaponDataNow->m_ID, weaponId);
    }
    // The stand-in player's finger: off, the hero holds fire.
    void Finger(bool on) {
        for (AutoPlayer* p : world->FindObjectsOfType<AutoPlayer>()) p->setEnabled(on);
        if (!on) engine::InputFeed::PointerUp(0, {0, 0});  // its finger leaves the screen
    }
    static int LivingShotgunners() {
        int n = 0;
        for (EnemyController* e : BattleManager::enemys)
            if (e && !e->IsDead() && e->TableEnemyID == Shotgunner) ++n;
        return n;
    }
    // Shotgunners on the idle map's spawn cells: as many as there are cells, up to `n`.
    void SpawnShotgunners(int n) {
        const auto& cells = BattleManager::Active->IdleCreatEnemy1PosList;
        ASSERT_FALSE(cells.empty());
        for (int i = 0; i < n; ++i) {
            const auto& c = cells[size_t(i) % cells.size()];
            ASSERT_TRUE(BattleManager::Active->CreatNewEnemy(Shotgunner, c[0], c[1], 0));
        }
    }
    // Shots the hero's weapon `id` gave since the log was cleared, by the time they were given.
    static std::map<float, int> ShotsByTime(int id) {
        std::map<float, int> at;
        for (const auto& g : BulletTestAccess::GivenLog())
            if (g.weaponId == id && g.ownerType == int(OwnerType::Hero)) ++at[g.time];
        return at;
    }

    std::set<int64_t> seen;
    std::map<int, int> killsBy;
};

TEST_F(MinigunKnifeEnergyBallBattleScenario, EveryGunStrikesAndTheShotgunnersWearTheRoadBlocksDown) {
    Boot("win", 36);
    ASSERT_TRUE(RunUntil([] { return HeroWeapon() && !BattleManager::enemys.empty(); }, 120))
        << "the idle map with the hero armed";

    // The idle map's boss fight, where the road blocks can lose points.
    const int idleMap = BattleManager::NowIdleMapID;
    // The guns' test: the map's tips stay shut, so the seeded fight runs as it always has.
    for (auto& [id, map] : *DataTables::MapTable) map->m_BattleTipsID = 0;
    BattleManager::Active->BossFightStart(0);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::NowState == BattleManager::State::Boss && BattleManager::BattleStart &&
                   !BattleManager::Active->NextStageAnimationFlag;
        },
        20))
        << "the boss fight";

    // --- The shotgunners' fans: five pellets at a time, and the road blocks lose points. ---
    Finger(false);
    auto* cull = world->CreateObject("Cull")->AddComponent<Cull>();
    cull->on = true;
    world->Step(1.0 / 45);
    BulletTestAccess::ClearGivenLog();
    SpawnShotgunners(3);
    ASSERT_FALSE(HasFatalFailure());
    // Every fall of the road blocks' points comes within half a second of a fan.
    const double before = RoadBlockGroup::RoadBlockHp;
    int falls = 0, fallsWithoutFan = 0;
    double last = before;
    size_t logged = 0;
    float clock = 0, lastFan = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            clock += 1.0f / 45;
            const auto& log = BulletTestAccess::GivenLog();
            for (; logged < log.size(); ++logged)
                if (log[logged].weaponId == EnemyShotgun) lastFan = clock;
            if (RoadBlockGroup::RoadBlockHp < last) {
                ++falls;
                if (lastFan < 0 || clock - lastFan > 0.5f) ++fallsWithoutFan;
            }
            last = RoadBlockGroup::RoadBlockHp;
            return falls >= 3;
        },
        90))
        << "falls " << falls << ", shotgunners " << LivingShotgunners();
    EXPECT_EQ(fallsWithoutFan, 0);
    EXPECT_LT(RoadBlockGroup::RoadBlockHp, before);
    std::map<float, int> fans;
    for (const auto& g : BulletTestAccess::GivenLog())
        if (g.weaponId == EnemyShotgun) {
            EXPECT_EQ(g.ownerType, int(OwnerType::Enemy));
            ++fans[g.time];
        }
    ASSERT_FALSE(fans.empty()) << "the shotgunners fired";
    // The shotgunners may fire in the same frame: each frame holds whole fans of five.
    for (const auto& [time, pellets] : fans) EXPECT_EQ(pellets % 5, 0) << "at " << time;
    // The test's gun takes the shotgunners before they break the road blocks.
    for (EnemyController* e : std::vector<EnemyController*>(BattleManager::enemys))
        if (e && !e->IsDead() && e->TableEnemyID == Shotgunner)
            e->GetDamage(1e12, WeaponController::DamageType::Strike, 0);
    cull->on = false;
    Finger(true);

    // --- The minigun: every bullet spends a round. ---
    Equip(34);
    ASSERT_NE(dynamic_cast<MinigunController*>(HeroWeapon()), nullptr);
    BulletTestAccess::ClearGivenLog();
    {
        int checkedFrames = 0, mismatches = 0;
        size_t logged = 0;
        int ammo = HeroWeapon()->ammoNow();
        ASSERT_TRUE(RunUntil(
            [&] {
                const auto& log = BulletTestAccess::GivenLog();
                int given = 0;
                for (; logged < log.size(); ++logged)
                    if (log[logged].weaponId == 34) ++given;
                const int now = HeroWeapon()->ammoNow();
                // A frame that loaded rounds says nothing of what was spent.
                if (now <= ammo && given > 0) {
                    ++checkedFrames;
                    if (ammo - now != given) ++mismatches;
                }
                ammo = now;
                return killsBy[34] >= 3 && checkedFrames >= 10;
            },
            120))
            << "minigun kills " << killsBy[34] << ", frames " << checkedFrames;
        EXPECT_EQ(mismatches, 0);
    }

    // --- The pump shotgun: fans of its pellets, killing. ---
    Equip(6);
    auto* shotgun = dynamic_cast<ShotgunController*>(HeroWeapon());
    ASSERT_NE(shotgun, nullptr);
    BulletTestAccess::ClearGivenLog();
    ASSERT_TRUE(RunUntil([&] { return killsBy[6] >= 3; }, 120)) << "shotgun kills " << killsBy[6];
    {
        const auto at = ShotsByTime(6);
        ASSERT_FALSE(at.empty());
        for (const auto& [time, pellets] : at) EXPECT_EQ(pellets, shotgun->bulletsPerVolley) << "at " << time;
    }

    // --- The sniper rifle. ---
    Equip(36);
    ASSERT_TRUE(RunUntil([&] { return killsBy[36] >= 2; }, 120)) << "sniper kills " << killsBy[36];

    // --- The throwing knives: some split towards other enemies, others stay stuck in theirs. ---
    Equip(4);
    {
        bool split = false, stuck = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                for (ThrowingKnife* k : world->FindObjectsOfType<ThrowingKnife>()) {
                    if (k->ownerType != OwnerType::Hero || k->projectileAttInfo.WeaponID() != 4) continue;
                    // A knife thrown by a split is of a later generation.
                    if (k->ricochetTimes < k->ricochetTimesMax && k->isMoving) split = true;
                    const engine::Object* hit = k->LastHitObj.Get();
                    if (hit && k->isLastHit && !k->isMoving && k->transform()->parent() == hit->transform())
                        stuck = true;
                }
                return split && stuck && killsBy[4] >= 3;
            },
            120))
            << "split " << split << ", stuck " << stuck << ", knife kills " << killsBy[4];
    }

    // --- The harpoon: one shot through several enemies. ---
    Equip(33);
    {
        int pierced = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                for (Harpoon* h : world->FindObjectsOfType<Harpoon>()) {
                    if (h->ownerType != OwnerType::Hero || h->isHide) continue;
                    std::set<const EnemyController*> enemies;
                    for (const BulletRayHit& hit : h->hitsValid)
                        if (const engine::Object* o = hit.object())
                            if (const auto* e = o->GetComponentInParent<EnemyController>()) enemies.insert(e);
                    pierced = std::max(pierced, int(enemies.size()));
                }
                return pierced >= 2 && killsBy[33] >= 2;
            },
            180))
            << "enemies on one harpoon " << pierced << ", harpoon kills " << killsBy[33];
    }

    // --- The energy guns: balls turn towards their enemies and burst on them. ---
    for (int gun : {38, 46}) {
        Equip(gun);
        ASSERT_FALSE(HasFatalFailure());
        std::map<const Bullet_MinigunEnegy*, float> firstYaw;
        bool turned = false, burst = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                for (Bullet_MinigunEnegy* b : world->FindObjectsOfType<Bullet_MinigunEnegy>()) {
                    if (b->projectileAttInfo.WeaponID() != gun || b->ownerType != OwnerType::Hero) continue;
                    if (b->isDetonated && b->isHit) burst = true;
                    if (b->isDetonated || !b->EnemyTarget) continue;
                    const glm::vec3 f = b->transform()->forward();
                    const float yaw = std::atan2(f.x, f.z);
                    const auto [it, fresh] = firstYaw.emplace(b, yaw);
                    if (!fresh && std::abs(yaw - it->second) > 0.01f) turned = true;
                }
                return turned && burst && killsBy[gun] >= 2;
            },
            120))
            << "weapon " << gun << ": turned " << turned << ", burst " << burst << ", kills " << killsBy[gun];
    }

    // --- The fight goes on to its end: the boss fight is won and the next idle map comes. ---
    EXPECT_TRUE(RunUntil(
        [&] {
            return BattleManager::NowState == BattleManager::State::Idle &&
                   BattleManager::NowIdleMapID > idleMap;
        },
        300))
        << "state " << int(BattleManager::NowState) << ", road blocks " << RoadBlockGroup::RoadBlockHp;
}

}  // namespace

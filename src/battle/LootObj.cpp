/*
 * Carries a loot pickup from its drop to its credit. Init sets the value and tosses the object,
 * Update plays the pop, waits out the delay and flies it to the hero's chest, and GetLoot books
 * the value before the object goes back to the pool. Objects are reused, so Init must restore
 * whatever an earlier flight changed. The spawner installed here is how LootManager creates
 * pickups without handling this class itself.
 */
#include "battle/LootObj.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "data/DataTables.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "data/ObjectPool.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/GuideTipsManager.h"
#include "shop/ActivityBattleResult.h"
#include "ui/BattleUI.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(LootObj, FIELD(Type), FIELD(MeshObj), FIELD(ShowTime_Step1), FIELD(ShowTime_Step2),
                   FIELD(FlyDelayBase), FIELD(FlyDelayAdd), FIELD(GoldNeedSave));

namespace {

// An empty field alone is not the end: the finish flag must also be set, so a gap between waves
// does not count.
bool StageDone() {
    return BattleManager::NowState == BattleManager::State::Boss && BattleManager::Active &&
           BattleManager::Active->IsLastStageOfBossFight() && BattleManager::CreatEnemyFinishFlag &&
           BattleManager::enemys.empty();
}

// A level without a row is worth 0 gold, which also covers the lookup of the level below.
double GoldDrop(int L) {
    const HeroLevelData* row = DataTables::GetHeroLevelData(L);
    return row ? row->m_GoldDrop : 0;
}

}  // namespace

void LootObj::InstallSpawner() {
    LootManager::SpawnPickup = [](const std::string& path, glm::vec3 position, int lootIndex, int lootCount,
                                  LootManager::LootType type, double value, int level) {
        engine::Object* o = ObjectPool::LoadFromResources(path, true);
        if (!o) return;
        LootObj* loot = o->GetComponent<LootObj>();
        ENGINE_ASSERT(loot, "a pickup template has no LootObj");
        if (!loot) {
            // The object came from the pool, so it is given back rather than destroyed.
            ObjectPool::PutIntoPool(o);
            return;
        }
        o->transform()->setPosition(position);
        // The type is converted by its number, so both LootType enums must keep the same values in
        // the same order.
        loot->Init(lootIndex, lootCount, LootType(int(type)), value, double(level));
    };
}

void LootObj::RemoveSpawner() {
    LootManager::SpawnPickup = nullptr;
}

// For gold, InitValue1 is a percent of the drop at level InitValue2. For the other types
// InitValue1 is the amount itself and InitValue2 is ignored.
void LootObj::SetLootValue(LootType LType, double InitValue1, double InitValue2) {
    Type = LType;
    if (LType != LootType::Gold) {
        LootValue = InitValue1;
        return;
    }
    const int L = int(InitValue2);
    double g = GoldDrop(L);
    bool haveFix = false;
    int f = 0;
    if (BattleManager::NowState == BattleManager::State::Boss) {
        if (BattleManager::MapID_Now) {
            f = BattleManager::MapID_Now->m_GoldDropFix;
            haveFix = true;
        }
    } else if (BattleManager::idleMapDataNow) {
        f = BattleManager::idleMapDataNow->m_GoldDropFix;
        haveFix = true;
    }
    if (haveFix) {
        // Above 100 the fix simply scales the drop. From 1 to 99 it blends with the level below: a
        // fix of 30 with drops of 200 and 100 gives (200 * 30 + 70 * 100) / 100 = 130. A fix of 0,
        // 100 or less than 0 changes nothing, nor does one below 100 at level 1.
        if (f > 100)
            g = g * f / 100;
        else if (f >= 1 && f <= 99 && L > 1)
            g = (g * f + (100 - f) * GoldDrop(L - 1)) / 100;
    }
    // A percent of 50 on a drop of 130 gives 65, before the gold bonus factor.
    LootValue = InitValue1 / 100 * g * LootGrantSeam::DropGoldAdd();
}

void LootObj::Init(int index, int TotalNum, LootType LType, double InitValue1, double InitValue2) {
    SetLootValue(LType, InitValue1, InitValue2);
    // Pickups leave one after another. Beyond five the steps shrink so the whole group still
    // departs within five steps: the last of 5 waits 4 steps, the last of 10 waits 4.5.
    FlyDelay = TotalNum > 5 ? FlyDelayBase + FlyDelayAdd * float(index) * 5 / float(TotalNum)
                            : FlyDelayAdd * float(index) + FlyDelayBase;
    if (Type == LootType::Bullet || Type == LootType::TurretGear || Type == LootType::AttPlus ||
        Type == LootType::LifePlus)
        FlyDelay /= 2;
    // The parts are looked up once per object. The guard also keeps BaseScale from being read
    // again after Update has changed the mesh's scale.
    if (!foundParts) {
        foundParts = true;
        body = gameObject()->GetComponent<engine::Rigidbody>();
        LootCollider = gameObject()->GetComponent<engine::BoxCollider>();
        if (MeshObj) BaseScale = MeshObj->transform()->localScale();
        if (auto* p = gameObject()->GetComponentInChildren<engine::ParticleEmitter>(true))
            ParticleObj = p->gameObject();
    }
    // An earlier flight left the body kinematic and without gravity; the toss below needs both
    // undone and no leftover speed.
    if (body) {
        body->isKinematic = false;
        body->useGravity = true;
        body->setVelocity(glm::vec3(0.0f));
    }
    if (LootCollider) LootCollider->isTrigger = true;
    ShowTime = 0;
    FlyTime = 0;
    popDone = false;
    if (ParticleObj) ParticleObj->SetActive(false);
    const float x0 = Xset[size_t(index) % Xset.size()];
    const float x = engine::Random::Range(x0 - 0.3f, x0 + 0.3f);
    const int s = engine::Random::Range(0, 2);
    // Puts the push on a unit circle: x 0.6 gives z 0.8. The random offset can carry x past 1, and
    // fabs keeps the root real then: x 1.2 gives about 0.66.
    float z = std::sqrt(std::fabs(1 - x * x));
    if (s == 1) z = -z;
    if (body) body->AddForce(glm::vec3(x, 0.7f, z), engine::ForceMode::Impulse);
}

void LootObj::Update() {
    const float dt = engine::Time::deltaTime();
    // Once the last stage is won, power-up and life pickups disappear without being credited.
    if ((Type == LootType::AttPlus || Type == LootType::LifePlus) && StageDone()) {
        world()->Destroy(gameObject());
        return;
    }
    // A pickup that has dropped below the ground skips the rest of its pop and delay and starts
    // flying on the next frame. Zeroing FlyDelay also stops this branch from running again.
    if (FlyDelay > 0 && transform()->position().y < -0.5f) {
        FlyDelay = 0;
        if (body) {
            body->isKinematic = true;
            body->useGravity = false;
        }
        ShowTime = ShowTime_Step2;
        popDone = true;
        if (LootCollider) LootCollider->isTrigger = false;
        return;
    }
    // The mesh grows from 0 to 1.8 times its size by ShowTime_Step1, then shrinks to normal by
    // ShowTime_Step2; halfway through the second part it is at 1.4.
    if (ShowTime < ShowTime_Step2) {
        ShowTime += dt;
        glm::vec3 scale;
        if (ShowTime < ShowTime_Step1)
            scale = BaseScale * 1.8f * (ShowTime / ShowTime_Step1);
        else
            scale =
                BaseScale * (1.8f + (1.0f - 1.8f) * std::min(1.0f, (ShowTime - ShowTime_Step1) /
                                                                       (ShowTime_Step2 - ShowTime_Step1)));
        if (ShowTime >= ShowTime_Step2) {
            ShowTime = ShowTime_Step2;
            scale = BaseScale;
        }
        if (MeshObj) MeshObj->transform()->setLocalScale(scale);
        // The collider turns solid once, when the pop ends; popDone stops this from being
        // repeated.
        if (ShowTime >= ShowTime_Step2 && !popDone) {
            popDone = true;
            if (LootCollider) LootCollider->isTrigger = false;
        }
    }
    // Speeds up both the waiting and the flight while the stage changes: twice as fast before the
    // black, a hundred times during it.
    float k = 1;
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag)
        k = ChangeStageAnimation::MapSwitchFlag ? 100.0f : 2.0f;
    if (FlyDelay > 0) {
        FlyDelay -= k * dt;
        if (FlyDelay <= 0) {
            FlyDelay = 0;
            // Physics must let go of the body here, since the flight sets the position directly
            // and gravity would pull against it.
            if (body) {
                body->isKinematic = true;
                body->useGravity = false;
            }
            // A trigger again, so nothing on the way blocks the flight.
            if (LootCollider) LootCollider->isTrigger = true;
        }
        return;
    }
    const HeroController* hero = HeroController::Active;
    const engine::Object* chest = hero ? hero->ChestObj.Get() : nullptr;
    if (!chest) return;  // nowhere to fly to yet
    // FlyTime is used as the distance covered this frame, not as a time. It grows every frame, so
    // the pickup accelerates: at 60 frames a second the steps are 0.1, 0.2, 0.3 and so on.
    FlyTime += k * dt * 6;
    const glm::vec3 to = chest->transform()->position();
    const glm::vec3 from = transform()->position();
    const float d = glm::length(to - from);
    // Also catches a distance of 0, so the division by d below never sees it.
    if (FlyTime >= d) {
        transform()->setPosition(to);
        GetLoot();
        ObjectPool::PutIntoPool(gameObject());
        return;
    }
    transform()->setPosition(from + (to - from) / d * FlyTime);
}

void LootObj::GetLoot() {
    // Whole-number rewards lose their fraction, 2.9 counting as 2, while gold and the life percent
    // use LootValue as it is.
    const int v = int(LootValue);
    const bool boss = BattleManager::NowState == BattleManager::State::Boss;
    // Without a loaded profile the balances stay untouched, but the battle result still counts the
    // loot.
    const bool profile = PlayerDataSave::Save != nullptr;
    switch (Type) {
        case LootType::Gold: {
            // Gold asks for a save only on every GoldNeedSave-th pickup, as it comes far more
            // often in small amounts; the other balances ask each time.
            const bool save = ++GoldCount >= GoldNeedSave;
            if (save) GoldCount = 0;
            if (profile) DataManager::ChangeGoldNum(LootValue, save);
            ActivityBattleResult::Gold += LootValue;
            break;
        }
        case LootType::Diamond:
            if (profile) DataManager::ChangeDiamondNum(v, true);
            ActivityBattleResult::Diamond += v;
            break;
        case LootType::DiamondRed:
            if (profile) DataManager::ChangeDiamondRedNum(v, true);
            ActivityBattleResult::DiamondRed += v;
            break;
        case LootType::Bullet:
            AttClass::ResetAmmoByLootBullet(v);
            break;
        case LootType::Book1:
        case LootType::Book2:
        case LootType::Book3: {
            // Maps the three books to 0, 1 and 2, which relies on their enum values being
            // consecutive.
            const int kind = int(Type) - int(LootType::Book1);
            if (profile) DataManager::ChangeTechPointNum(kind, v, true);
            ActivityBattleResult::TechPoint[size_t(kind)] += v;
            break;
        }
        case LootType::TurretGear:
            // Gear picked up outside a boss fight is dropped without being counted.
            if (!boss) break;
            // The tip is tried only when the count crosses 100: going from 95 to 105 triggers it,
            // from 105 to 115 does not. The count is raised before the call, so the tip code sees
            // the new number.
            if (BattleManager::GearNum < 100 && BattleManager::GearNum + v >= 100) {
                BattleManager::GearNum += v;
                GuideTipsManager::TryToShowBuildTurretTips();
            } else {
                BattleManager::GearNum += v;
            }
            if (BattleUI::Active && BattleUI::Active->gameObject()->activeInHierarchy())
                BattleUI::Active->CheckGear();
            break;
        case LootType::AttPlus:
            if (UIManager::Active) UIManager::Active->OpenWeaponPowerUpUIObj(true);
            break;
        case LootType::LifePlus:
            // The value is a percent of the maximum: 20 on a maximum of 1000 restores 200. A road
            // block already at 0 is not brought back.
            if (boss && RoadBlockGroup::RoadBlockHp > 0)
                RoadBlockGroup::ChangeRoadBlockHp(RoadBlockGroup::RoadBlockHpMax * LootValue / 100);
            break;
        case LootType::Chest:
            if (profile) DataManager::GetNewChest(v, true);
            break;
    }
}

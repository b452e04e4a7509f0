/*
 * Takes an enemy from its last hit point to its removal. Die runs the death steps in a fixed
 * order, with loot chosen after the enemy has left the battle list, because the stage counts as
 * cleared when that list is empty. From then on UpdateDoSth watches the body each frame: it either
 * slows it in water or puts it to sleep once it lies still. DelayFadeOut starts the fade, and
 * FadeOutOver detaches stuck shots and destroys the object. The rigid-body list and its velocities
 * are shared by the water and resting steps.
 */
#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo.h"
#include "battle/WaterInfo.h"
#include "data/DataTables.h"
#include "data/EnemyData.h"
#include "data/EnemyInfoData.h"
#include "data/Global.h"
#include "data/MapData.h"
#include "data/TurretActivityInfoData.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMaterialManager.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/Equip_Enemy_GeneralHitCollider.h"
#include "enemies/ObstacleController.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "profile/LootManager.h"
#include "ui/ScreenEffectCues.h"

namespace {

// True once spawning has finished and no enemy is left, unless the change to the next stage is
// already playing. Without an active manager that animation counts as not playing.
bool StageCleared() {
    return BattleManager::CreatEnemyFinishFlag && BattleManager::enemys.empty() &&
           !(BattleManager::Active && BattleManager::Active->NextStageAnimationFlag);
}

bool BossObstacleStanding() {
    for (ObstacleInfo* info : BattleManager::obstacles) {
        if (!info->gameObject()) continue;
        const auto* o = info->gameObject()->GetComponent<ObstacleController>();
        if (o && !o->IsDead() && o->IsBoss()) return true;
    }
    return false;
}

// The turret event's per-stage offset of loot ids: the stage row's gear loot id - 1, 0 without a row.
int TurretEventOffset() {
    const TurretActivityInfoData* t = DataTables::GetTurretActivityInfoData(BattleManager::StageID);
    return t ? t->m_GearLootID - 1 : 0;
}

bool IsRigidbodyOfProjectile(const engine::Rigidbody*) {
    // No shot sticks in a body, so no rigid body below an enemy is a shot's.
    return false;
}

}  // namespace

// The order matters: off the battle list first, then behaviour and mover stop, buffs end, and loot
// is chosen. If loot came earlier, the last enemy would still find itself in the list and the
// stage would not count as cleared.
void EnemyController::Die() {
    SetRagdollWhenDie();
    if (BattleManager::Active)
        BattleManager::Active->EnemyDie(this);
    else
        BattleManager::enemys.erase(
            std::remove(BattleManager::enemys.begin(), BattleManager::enemys.end(), this),
            BattleManager::enemys.end());
    if (enemyAImanager) enemyAImanager->Die();
    if (enemyMoveManager) enemyMoveManager->Die();
    // True marks a death, which gives each buff its explosion check before it ends.
    RemoveAllBuff(true);
    ChooseLoot();
    StartCoroutine(DelayFadeOut(0.1f));
    // The corpse stops taking hits through these colliders until another Init switches them on.
    for (auto& c : generalHitColliders)
        if (c) c->SetGeneralHitCollider(false);
    Global::PlaySFX(DieSound, true, false, Global::SetVolumeByDistance(transform()->position().z) * 0.8f);
    if (EnemyTableData && EnemyTableData->m_IsBoss) ScreenEffectCues::BossDeath();
}

void EnemyController::ChooseLoot() {
    using BST = BattleManager::BossStateType;
    if (BattleManager::NowState != BattleManager::State::Boss) {
        ShowLootObj_Enemy();
        return;
    }
    // Without an active manager the fight is treated as being in its last stage.
    const bool lastStage = !BattleManager::Active || BattleManager::Active->IsLastStageOfBossFight();
    if (lastStage) {
        if (StageCleared()) {
            switch (BattleManager::NowBossStateType) {
                case BST::Normal:
                case BST::NormalBoss:
                case BST::Defence:
                case BST::Gold:
                case BST::Turret:
                    ShowBossLootObj();
                    BattleManager::GetBossLootFlag = true;
                    return;
                case BST::Speed:
                case BST::Obstacal:
                    // In these two modes a boss obstacle may outlive the last enemy. While it
                    // stands, this death gives ordinary loot and the boss loot flag stays unset.
                    if (BossObstacleStanding()) {
                        ShowLootObj_Enemy();
                    } else {
                        ShowBossLootObj();
                        BattleManager::GetBossLootFlag = true;
                    }
                    return;
            }
            ShowLootObj_Enemy();
            return;
        }
        // Reached when StageCleared said no; if the field is empty all the same, the next-stage
        // animation is what held it back. Defence fights give boss loot even then.
        if (BattleManager::CreatEnemyFinishFlag && BattleManager::enemys.empty() &&
            BattleManager::NowBossStateType == BST::Defence) {
            ShowBossLootObj();
            BattleManager::GetBossLootFlag = true;
            return;
        }
        ShowLootObj_Enemy();
        return;
    }
    if (StageCleared()) {
        // Stages 5, 10, 15 and so on of this mode give boss loot between stages, without setting
        // the flag.
        if (BattleManager::NowBossState == BattleManager::BossState::DefenceRandom &&
            BattleManager::StageID % 5 == 0) {
            ShowBossLootObj();
            return;
        }
        const EnemyInfoData_Stage* next = nullptr;
        if (BattleManager::EnemyInfoData_Now) {
            auto it = BattleManager::EnemyInfoData_Now->enemyInfoData_Stages.find(BattleManager::StageID + 1);
            if (it != BattleManager::EnemyInfoData_Now->enemyInfoData_Stages.end()) next = it->second.get();
        }
        // Clear loot is given when there is no following stage or its start type is not 0. A next
        // stage of type 0 leaves this death with ordinary loot.
        if (!next || next->m_StartType != 0) {
            ShowStageClearLootObj();
            return;
        }
    }
    ShowLootObj_Enemy();
}

void EnemyController::ShowBossLootObj() {
    if (const MapData* map = BattleManager::MapID_Now) LootManager::EnemyLoot(map->m_BossLootID, *this);
}

void EnemyController::ShowStageClearLootObj() {
    const MapData* map = BattleManager::MapID_Now;
    // A map without a clear-loot id falls back to the enemy's own loot, so the last kill still
    // makes its ordinary roll.
    if (!map || map->m_StageOverLootID <= 0) {
        ShowLootObj_Enemy();
        return;
    }
    const bool boss = BattleManager::NowState == BattleManager::State::Boss;
    if (boss && BattleManager::NowBossState == BattleManager::BossState::TurretNormal) {
        // Ids run on by stage: a base of 500 at stage 3 gives 502. The second roll alternates,
        // weapon loot on odd stages and life loot on even ones.
        LootManager::EnemyLoot(map->m_StageOverLootID + BattleManager::StageID - 1, *this);
        LootManager::EnemyLoot(BattleManager::StageID % 2 == 1 ? Global::TurretActivityWeaponPlusLootID
                                                               : Global::TurretActivityLifePlusLootID,
                               *this);
    } else if (boss && BattleManager::NowBossState == BattleManager::BossState::TurretInfinity) {
        // Here the offset comes from the event row, not the stage number: a gear loot id of 4
        // turns 500 into 503.
        LootManager::EnemyLoot(map->m_StageOverLootID + TurretEventOffset(), *this);
        LootManager::EnemyLoot(Global::TurretActivityLifePlusLootID, *this);
    } else {
        LootManager::EnemyLoot(map->m_StageOverLootID, *this);
    }
}

void EnemyController::ShowLootObj_Enemy() {
    // A row can switch loot off; an object without a row goes on with its LootID.
    if (EnemyTableData && EnemyTableData->m_LootFlag == 0) return;
    int id = LootID;
    const MapData* map = BattleManager::MapID_Now;
    if (BattleManager::NowState == BattleManager::State::Boss && map) {
        // Turret modes ignore the spawn's loot id and count from the map's, so stage 1 uses
        // m_LootID itself.
        if (BattleManager::NowBossState == BattleManager::BossState::TurretNormal)
            id = map->m_LootID + BattleManager::StageID - 1;
        else if (BattleManager::NowBossState == BattleManager::BossState::TurretInfinity)
            id = map->m_LootID + TurretEventOffset();
    }
    LootManager::EnemyLoot(id, *this);
}

void EnemyController::ShowLootGold() {
    LootManager::EnemyLoot(Global::HitEnemyGoldLootID, *this);
}

engine::Routine EnemyController::DelayFadeOut(float t) {
    co_await engine::WaitForSeconds{t};
    // The manager is fetched after the wait, as it may be gone by then. The state changes only
    // when it differs, while speed and timer are set in either case.
    if (EnemyMaterialManager* m = enemyMaterialManager.Get()) {
        m->FadeOutSpeed = 1;
        m->FadeOutTime = m->FadeOutTimeMax;
        if (m->m_curState != EnemyMaterialManager::Material_State::ToonLitAlpha)
            m->ChangeState(EnemyMaterialManager::Material_State::ToonLitAlpha);
    }
}

void EnemyController::FadeOutOver() {
    // Must come before Destroy, or shots hanging below the body would go with it.
    DropAllProjectiles();
    rigidV.clear();
    AllRigidbodies.clear();
    world()->Destroy(gameObject());
}

void EnemyController::SetRagdollWhenDie() {
    if (!ragdollManager) return;
    // Emptied so that RigidDieUpdate collects the bodies as they are after this death.
    rigidV.clear();
    AllRigidbodies.clear();
}

// Scale s enters the push once and the lift twice. For a kill (s = 2) along (0, 0, 1), F1 is (0,
// 0.08, 12.8) and F2 half of it; for result 3 (s = 4), F1 is (0, 0.32, 25.6) and F2 is 0.7 of it.
// The owner's m_RagdollFix multiplies s before that.
void EnemyController::Ragdoll(RagdollBodyPart* bodyPart, int hitResult, glm::vec3 dirV3) {
    if (hitResult < 2 || !bodyPart) return;
    RagdollManager* ragdoll = bodyPart->ragdoll.Get();
    if (!ragdoll) return;
    float s = hitResult == 3 ? 4.0f : 2.0f;
    const EnemyController* owner =
        ragdoll->gameObject() ? ragdoll->gameObject()->GetComponentInParent<EnemyController>(true) : nullptr;
    if (owner && owner->EnemyTableData) s *= owner->EnemyTableData->m_RagdollFix;
    const glm::vec3 F1 = (dirV3 * 160.0f * 0.2f + glm::vec3(0, 1, 0) * 0.1f * s) * 0.2f * s;
    const glm::vec3 F2 = F1 * (hitResult == 3 ? 0.7f : 0.5f);
    ragdoll->StartFullRagdoll(bodyPart->index, F1, F2);
}

void EnemyController::DamageRagdoll() {
    if (!ragdollManager || IsDead()) return;
    // Passes 2 although nobody died, since Ragdoll ignores lower results.
    if (RagdollBodyPart* part = ragdollManager->BodyPart(1)) Ragdoll(part, 2, glm::vec3(0, 0, 1));
}

void EnemyController::UpdateDoSth() {
    if (!IsDead() && !FallInWaterFlag) return;
    // Checked before the water tests, so the splash and the first slowdown happen once per fall.
    if (FallInWaterFlag) {
        UpdateRigidVWhenFallInWater();
        return;
    }
    RagdollManager* ragdoll = ragdollManager.Get();
    // An aim point that is itself a bone moves with the limp body, and the test further down
    // covers it. Otherwise the first bone is tested as well, as the aim point may not follow the
    // fall.
    const bool aimIsBone = AimPoint && AimPoint->GetComponent<RagdollBodyPart>();
    if (AimPoint && !aimIsBone && ragdoll && ragdoll->bones.size() > 1 && ragdoll->bones[0]) {
        const glm::vec3 bone = ragdoll->bones[0]->transform()->position();
        // The body counts as in the water from one unit above the surface: with WaterY at 0, from
        // a height of 1 down.
        if (bone.y <= WaterInfo::WaterY + 1) {
            FallInWaterFlag = true;
            WaterInfo::ShowBigSplash(bone);
            InitRigidVWhenFallInWater();
            return;
        }
    }
    if (AimPoint && AimPoint->transform()->position().y <= WaterInfo::WaterY + 1) {
        FallInWaterFlag = true;
        WaterInfo::ShowBigSplash(AimPoint->transform()->position());
        InitRigidVWhenFallInWater();
        return;
    }
    RigidDieUpdate();
}

namespace {

bool IsSecondBone(const EnemyController& e, const engine::Rigidbody* rb) {
    const RagdollManager* ragdoll = e.ragdollManager.Get();
    return ragdoll && ragdoll->bones.size() > 1 && ragdoll->bones[1] &&
           rb->gameObject() == ragdoll->bones[1].Get();
}

void CollectBodies(EnemyController& e) {
    e.AllRigidbodies.clear();
    for (engine::Rigidbody* rb : e.gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
        if (!IsRigidbodyOfProjectile(rb)) e.AllRigidbodies.emplace_back(rb);
}

}  // namespace

void EnemyController::InitRigidVWhenFallInWater() {
    CollectBodies(*this);
    rigidV.clear();
    for (auto& h : AllRigidbodies) {
        engine::Rigidbody* rb = h.Get();
        glm::vec3 v{0.0f};
        if (rb) {
            // Entry cuts speed at once: 10 becomes 2, or 1 for the second bone.
            v = rb->velocity() * (IsSecondBone(*this, rb) ? 0.1f : 0.2f);
            rb->setVelocity(v);
        }
        // A body that has gone still gets a zero entry, which keeps both lists matched index by
        // index.
        rigidV.push_back(v);
    }
}

void EnemyController::UpdateRigidVWhenFallInWater() {
    for (size_t i = 0; i < AllRigidbodies.size() && i < rigidV.size(); ++i) {
        engine::Rigidbody* rb = AllRigidbodies[i].Get();
        if (!rb) continue;
        const float k = IsSecondBone(*this, rb) ? 0.1f : 0.2f;
        // Moves the kept velocity a fifth of the way (a tenth for the second bone) to what physics
        // made of it: 2 kept and 3 measured give 2.2. Gravity and impacts thus act slowly. The
        // step is per call, not per second.
        rigidV[i] = rigidV[i] + (rb->velocity() - rigidV[i]) * k;
        rb->setVelocity(rigidV[i]);
    }
}

void EnemyController::RigidDieUpdate() {
    RigidDieUpdateTime -= engine::Time::deltaTime();
    // The bodies are looked at once per interval, 0.3 seconds by default, not each frame.
    if (RigidDieUpdateTime >= 0) return;
    RigidDieUpdateTime = RigidDieUpdateTimeMax;
    if (AllRigidbodies.empty()) CollectBodies(*this);
    // One body faster than 0.3 keeps the whole ragdoll awake until the next check, so no limb
    // freezes while another still falls.
    for (auto& h : AllRigidbodies)
        if (h && glm::length(h->velocity()) > 0.3f) return;
    for (auto& h : AllRigidbodies) {
        if (!h) continue;
        // Remaining drift and spin are zeroed before Sleep, so the body does not carry them on if
        // something wakes it.
        h->setVelocity(glm::vec3(0.0f));
        h->setAngularVelocity(glm::vec3(0.0f));
        h->Sleep();
    }
}

/*
 * Takes an obstacle from activation to removal. OnEnable works out level and hit points through
 * the virtual ObstacleInit, then draws a health bar and, for a boss obstacle, a border from the
 * object pool. GetDamage lowers Hp and calls Die at zero; Die breaks the object apart, pays out
 * loot and starts DelayFadeOut, which takes the ObstacleInfo off the grid shortly after, and
 * FadeOutOver destroys the object. BattleManager's static state decides which map row scales the
 * obstacle and which loot is due.
 */
#include "enemies/ObstacleController.h"

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo.h"
#include "data/DataTables.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/Global.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyMaterialManager.h"
#include "enemies/MeshShatter.h"
#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/LootManager.h"
#include "ui/BattleEnemyHPBar.h"
#include "ui/ObstacleBorder.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(ObstacleController, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType),
                   FIELD(ObstacleHpPercent), FIELD(ObstacleLootID), FIELD(IsInvincible), FIELD(BorderRoot),
                   FIELD(BorderVector2));

namespace {

bool Staged() {
    return BattleManager::NowState == BattleManager::State::Boss;
}

// A level without a table row counts as 0 hit points.
double EnemyHpOfLevel(int L) {
    const HeroLevelData* row = DataTables::GetHeroLevelData(L);
    return row ? row->m_EnemyHp : 0;
}

// A pooled widget under one of the battle screen's roots, with unit scale and no offset.
engine::Object* TakeWidget(const char* path, engine::Object* root) {
    engine::Object* o = ObjectPool::LoadFromResources(path, true);
    if (!o) return nullptr;
    o->SetParent(root, false);
    o->transform()->setLocalScale(glm::vec3(1.0f));
    o->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    o->transform()->setLocalPosition(glm::vec3(0.0f));
    return o;
}

}  // namespace

void ObstacleController::ObstacleInit() {
    const bool staged = Staged();
    const MapData* map = BattleManager::MapID_Now;
    const IdleMapData* idle = BattleManager::idleMapDataNow;
    if (staged && map)
        Level = map->m_EnemyLevel;
    else if (!staged && idle)
        Level = idle->m_EnemyLevel;
    const int L = Level;
    // A percentage; with no map row it is 100, which leaves the table value unchanged.
    const int f = staged ? (map ? map->m_AllAttFix : 100) : (idle ? idle->m_AllAttFix : 100);

    double h = EnemyHpOfLevel(L);
    // Below 100 the value slides towards the previous level instead of towards zero: f = 80 with
    // table values 200 and 150 gives (80 * 200 + 20 * 150) / 100 = 190. Level 1 has nothing below
    // it to blend with and keeps its full value. Above 100 the value is simply scaled, so 120
    // turns 200 into 240.
    if (f > 0 && f < 100 && L >= 2)
        h = (f * h + (100 - f) * EnemyHpOfLevel(L - 1)) / 100;
    else if (f > 100)
        h = f * h / 100;
    // The percentages multiply: 240 at an ObstacleHpPercent of 50 is 120, and in a boss battle a
    // stage at 150 and a map at 200 make that 180, then 360.
    h = h * ObstacleHpPercent / 100;
    if (staged) {
        if (const EnemyInfoData_Stage* stage = BattleManager::CurrentStage())
            h = h * stage->m_HpPercent / 100;
        if (map) h = h * map->m_ObstacleHPFix / 100;
    }
    Hp = h;
    Hp_Max = h;

    // Each activation comes through here again, so both lists are emptied first; otherwise a
    // second one would enter every part twice.
    colliders.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
    rigidbodys.clear();
    // Die launches this list as loose debris. The root's own body stays out, and so do parts with
    // a MeshShatter, which ShatterAll breaks instead.
    for (engine::Rigidbody* r : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
        if (r->gameObject() != gameObject() && !r->gameObject()->GetComponent<MeshShatter>())
            rigidbodys.emplace_back(r);
}

void ObstacleController::OnEnable() {
    ObstacleInit();
    BindMaterialManager();
    GetallEnemyControllers();
    UIManager* ui = UIManager::Active;
    // The bar is pooled and may have passed to another enemy, so it is reused only while it still
    // names this obstacle.
    if (HpBarPoint && hPBar && hPBar->enemyController.Get() == this) {
        hPBar->Init(this);  // activated again: the same bar starts over
    } else if (HpBarPoint) {
        if (engine::Object* bar =
                TakeWidget(BattleEnemyHPBar::Path, ui ? ui->EnemyHPBarRoot.Get() : nullptr)) {
            hPBar = bar->GetComponent<BattleEnemyHPBar>();
            ENGINE_ASSERT(hPBar, "the health-bar template has no BattleEnemyHPBar");
            if (hPBar) hPBar->Init(this);
        }
    }
    if (BorderRoot) {
        // HideBorder empties the handle, so a border still held here belongs to this obstacle and
        // is set up again rather than joined by a second.
        if (!obstacleBorder)
            if (engine::Object* o =
                    TakeWidget(ObstacleBorder::Path, ui ? ui->DamageTextRoot.Get() : nullptr)) {
                obstacleBorder = o->GetComponent<ObstacleBorder>();
                ENGINE_ASSERT(obstacleBorder, "the obstacle-border template has no ObstacleBorder");
            }
        if (obstacleBorder) obstacleBorder->Init(BorderRoot.Get(), BorderVector2);
    }
}

int ObstacleController::GetDamage(double damage, DamageType damageType, int) {
    if (!HpCanBeChange()) return -1;
    // A hit of 0.4 counts as 1, while 0 stays 0.
    const double amount = damage > 0 && damage < 1 ? 1 : damage;
    if (UIManager::Active) UIManager::Active->ShowDamageText(amount, AimPoint.Get(), int(damageType), 0);
    if (enemyMaterialManager) enemyMaterialManager->BeAttack();
    Hp -= amount;
    if (Hp > 0) return 1;
    // Hp is 0 before Die runs, so HpCanBeChange refuses any further hit and the destruction is not
    // repeated. 10 hit points hit for 25 end at 0, not -15.
    Hp = 0;
    Die();
    return 2;
}

// The upper bounds are inclusive: 200 still takes the first default table and 500 the second.
int ObstacleController::ObstacleLoot() const {
    if (ObstacleLootID > 0) return ObstacleLootID;
    if (ObstacleHpPercent <= 200) return Global::ObstacleLootIDs[0];
    if (ObstacleHpPercent <= 500) return Global::ObstacleLootIDs[1];
    return Global::ObstacleLootIDs[2];
}

bool ObstacleController::DropsBossLoot() const {
    const BattleManager* bm = BattleManager::Active;
    if (!Staged() || !bm || !BattleManager::CreatEnemyFinishFlag || !BattleManager::enemys.empty() ||
        bm->NextStageAnimationFlag || !bm->IsLastStageOfBossFight() ||
        BattleManager::NowBossStateType != BattleManager::BossStateType::Obstacal || !IsBoss())
        return false;
    // With several boss obstacles, the one that falls last takes the boss loot; any other still
    // standing holds it back.
    for (const ObstacleInfo* info : BattleManager::obstacles) {
        if (!info->gameObject()) continue;
        const auto* o = info->gameObject()->GetComponent<ObstacleController>();
        if (o && o != this && !o->IsDead() && o->IsBoss()) return false;
    }
    return true;
}

void ObstacleController::Die() {
    DropAllProjectiles();
    // This list dates from ObstacleInit, so the fragments made by the next call are not in it.
    MeshShatter::LaunchDebris(rigidbodys);
    MeshShatter::ShatterAll(gameObject(), AimPointWorldPosition(), false);
    for (const auto& c : colliders)
        if (c) c->setEnabled(false);
    Achievment::UpdateAchievment(Achievment::Type::DestroyObstacle, -1, -1, -1, 1);
    if (const auto* info = gameObject()->GetComponent<ObstacleInfo>(); info && !info->DistroySfxName.empty())
        Global::PlaySFX(info->DistroySfxName, true, false,
                        Global::SetVolumeByDistance(transform()->position().z));

    if (DropsBossLoot()) {
        int id = BattleManager::MapID_Now ? BattleManager::MapID_Now->m_BossLootID : 0;
        // In the Normal boss state the loot comes from the map named by the current idle map's
        // row, not from MapID_Now; a missing row on the way leaves the id at 0.
        if (BattleManager::NowBossState == BattleManager::BossState::Normal) {
            const IdleMapData* idle = DataTables::GetIdleMapData(DataManager::IdleMapID());
            const MapData* own = idle ? DataTables::GetMapData(idle->m_MapID) : nullptr;
            id = own ? own->m_BossLootID : 0;
        }
        LootManager::EnemyLoot(id, *this);
        // As for a boss: the barricade falling after this no longer loses the battle.
        BattleManager::GetBossLootFlag = true;
    } else {
        LootManager::EnemyLoot(ObstacleLoot(), *this);
    }
    StartCoroutine(DelayFadeOut(0.1f));
    HideBorder();
}

// The components are looked up after the wait, since either may be absent by then.
engine::Routine ObstacleController::DelayFadeOut(float t) {
    co_await engine::WaitForSeconds{t};
    if (auto* info = gameObject()->GetComponent<ObstacleInfo>()) info->RemoveObstacle();
    if (EnemyMaterialManager* m = enemyMaterialManager.Get()) {
        m->RefreshMaterialManager();  // the fragments fade with the rest
        m->DieFadeOut(1, 2);
    }
}

void ObstacleController::FadeOutOver() {
    ReleaseHeroTarget();
    DropAllProjectiles();
    world()->Destroy(gameObject());
}

// Die and OnDestroy both come here. Emptying the handle makes the second call do nothing, so a
// border already handed back is not hidden under its next user.
void ObstacleController::HideBorder() {
    if (!BorderRoot || !obstacleBorder) return;
    obstacleBorder->HideBorder();
    obstacleBorder.Reset();
}

void ObstacleController::OnDestroy() {
    HideBorder();
    EnemyController::OnDestroy();
}

/*
 * Shares out the radars' bonuses and, on a timer, their buff. Init, LevelUp and DestroyTurret run
 * the base step first and then CheckAllTurretAttackAdd, which zeroes the bonuses of all listed
 * controllers and lets each radar add its share through CheckAttackAdd. The enemy buff takes a
 * separate path, from UpdateDoSth to TryToAddBuff.
 */
#include "battle/TurretWeaponController_Radar.h"

#include <cmath>
#include <cstdlib>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "data/TurretData.h"
#include "engine/core/Time.h"
#include "hero/EnemyRef.h"

void TurretWeaponController_Radar::Init(TurretWeaponBase* twb) {
    TurretWeaponController::Init(twb);
    if (TurretType == TurretWeaponType::Radar) CheckAllTurretAttackAdd();
}

void TurretWeaponController_Radar::LevelUp() {
    TurretWeaponController::LevelUp();
    CheckAllTurretAttackAdd();
}

void TurretWeaponController_Radar::DestroyTurret() {
    // The base step takes this radar off the list first; in the other order its own bonuses would
    // be counted in again.
    TurretWeaponController::DestroyTurret();
    CheckAllTurretAttackAdd();
}

// Needs two passes: with reset and adding in one loop, a later reset would wipe what an earlier
// radar gave. Bonuses of overlapping radars add up.
void TurretWeaponController_Radar::CheckAllTurretAttackAdd() {
    auto& list = turretWeaponControllers;
    // Walked backwards because erasing an entry only shifts those already visited.
    for (size_t i = list.size(); i-- > 0;) {
        TurretWeaponController* c = list[i].Get();
        if (!c) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            continue;
        }
        c->AttackAdd = 0;
        c->CritAdd = 0;
        c->CritDamageAdd = 0;
    }
    for (size_t i = list.size(); i-- > 0;) {
        TurretWeaponController* c = list[i].Get();
        if (!c || c->TurretType != TurretWeaponType::Radar) continue;
        if (auto* radar = dynamic_cast<TurretWeaponController_Radar*>(c)) radar->CheckAttackAdd();
    }
}

void TurretWeaponController_Radar::CheckAttackAdd() {
    const int id = TurretID();
    const TurretData* row = TurretWeaponBase::LevelRowOf(id, TurretLevel());
    const ObstacleInfo_TurretBase* slot = GetObstacleInfo_TurretBase();
    if (!row || !slot) return;
    const int T = row->m_AttackRangeType;
    const int B = row->m_AttackRange + TurretWeaponBase::GetSkillAddArea(id);
    const float K = float(row->m_AttackAdd);
    const float C1 = float(TurretWeaponBase::GetValueBySkill(id, WeaponAtt::SpecValue2));
    const float C2 = float(TurretWeaponBase::GetValueBySkill(id, WeaponAtt::SpecValue3));
    const int rx = slot->RootVector2[0], ry = slot->RootVector2[1];
    const auto& list = turretWeaponControllers;
    for (size_t i = list.size(); i-- > 0;) {
        TurretWeaponController* c = list[i].Get();
        if (!c || c->TurretType != TurretWeaponType::Weapon) continue;
        const ObstacleInfo_TurretBase* other = c->GetObstacleInfo_TurretBase();
        if (!other) continue;
        const int dx = std::abs(rx - other->RootVector2[0]);
        // Keeps its sign because type 2 reaches only towards larger second coordinates. With B =
        // 2, type 2 takes dx and dy from 0 to 2, type 1 takes both distances up to 2, and type 0
        // takes a summed distance up to 3. The type 0 limit is 7 at B = 4 and 8 at B = 5.
        const int dy = other->RootVector2[1] - ry;
        bool in;
        if (T == 2)
            in = dx <= B && dy >= 0 && dy <= B;
        else if (T == 1)
            in = dx <= B && std::abs(dy) <= B;
        else if (T == 0)
            in = dx + std::abs(dy) <= (B < 5 ? 2 * B - 1 : 2 * B - 2);
        else
            in = false;
        if (!in) continue;
        c->AttackAdd += K;
        c->CritAdd += C1;
        c->CritDamageAdd += C2;
    }
}

void TurretWeaponController_Radar::UpdateDoSth() {
    CheckTimer -= engine::Time::deltaTime();
    if (CheckTimer > 0) return;
    // Added so that the overshoot carries over: -0.01 becomes 0.49 with the default interval.
    CheckTimer += CheckTimerMax;
    const int V = TurretWeaponBase::GetValueBySkill(TurretID(), WeaponAtt::SpecValue4);
    // A skill value of 3 gives buff 100803; at 0 there is no buff.
    if (V > 0) TryToAddBuff(100800 + V);
}

void TurretWeaponController_Radar::TryToAddBuff(int BuffID) {
    const int id = TurretID();
    const TurretData* row = TurretWeaponBase::LevelRowOf(id, TurretLevel());
    if (!row) return;
    const int T = row->m_AttackRangeType;
    // Turns the range into world units: a range of 3 without a skill bonus gives (3 + 0 + 1) * 2 =
    // 8.
    const float R = float(row->m_AttackRange + TurretWeaponBase::GetSkillAddArea(id) + 1) * 2;
    const glm::vec3 self = transform()->position();
    // A buff may end an enemy and change the live list: walk a copy of it.
    std::vector<engine::Handle<EnemyController>> enemies(BattleManager::enemys.begin(),
                                                         BattleManager::enemys.end());
    for (const auto& h : enemies) {
        EnemyController* e = h.Get();
        if (!e || enemyaim::IsDead(*e)) continue;
        const glm::vec3 p = enemyaim::Position(*e);
        const auto m = TurretWeaponBase::Reach(T, R, p.x - self.x, p.z - self.z,
                                               glm::distance(glm::vec3(p.x, 0, p.z), self));
        // An empty result counts as out of reach, just like one above R.
        if (m && *m <= R) e->AddBuff(BuffID);
    }
}

REGISTER_COMPONENT(TurretWeaponController_Radar, FIELD(TurretType), FIELD(CheckTimerMax));

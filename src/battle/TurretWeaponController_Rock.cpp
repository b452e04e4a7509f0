/*
 * Turns elapsed time into gear loot. The base Update calls UpdateDoSth, which advances the gear
 * time, sped up by a skill, and calls LootGear once it passes the global timer. LootGear takes the
 * amount from the level row and the tech bonus, then rolls for a second drop.
 */
#include "battle/TurretWeaponController_Rock.h"

#include <cmath>

#include "battle/TurretWeaponBase.h"
#include "combat/Tech.h"
#include "data/Global.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "profile/LootManager.h"

void TurretWeaponController_Rock::UpdateDoSth() {
    const int L = TurretLevel();
    if (L < 2 || !weaponData) return;
    const int S = TurretWeaponBase::GetValueBySkill(weaponData->m_ID, WeaponAtt::SpecValue4);
    // A skill value of 50 runs the clock at 1.5 times the normal speed.
    GetGearTime += engine::Time::deltaTime() * (1 + float(S) / 100);
    if (GetGearTime > Global::TurretGetGearTimer) {
        GetGearTime -= Global::TurretGetGearTimer;
        LootGear(L);
    }
}

void TurretWeaponController_Rock::LootGear(int L) {
    if (!weaponData) return;
    const int id = weaponData->m_ID;
    const TurretData* row = TurretWeaponBase::LevelRowOf(id, L);
    if (!row) return;
    const double G = row->m_AttackAdd;  // the rock's rows carry the gear amount here
    const double P = Tech::Get(Tech::AttEnum::TurretGearGetAddPercent);
    // The fraction is dropped: 25 percent on 10 gears gives 12, not 12.5.
    const double N = std::trunc((P / 100 + 1) * G);
    const int D = TurretWeaponBase::GetValueBySkill(id, WeaponAtt::SpecValue3);
    const int r = engine::Random::Range(0, 100);
    const glm::vec3 at = transform()->position() + glm::vec3(0, 1, 0);
    // A won roll drops the full amount N twice; it is not split between the two.
    if (r < D) {
        LootManager::CreatOneLoot(at, LootManager::LootType::TurretGear, N, 0, 2);
        LootManager::CreatOneLoot(at, LootManager::LootType::TurretGear, N, 1, 2);
    } else {
        LootManager::CreatOneLoot(at, LootManager::LootType::TurretGear, N, 0, 1);
    }
}

REGISTER_COMPONENT(TurretWeaponController_Rock, FIELD(TurretType));

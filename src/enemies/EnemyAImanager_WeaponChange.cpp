/*
 * Swaps an enemy's gun for a later one as its health falls. Init reaches InitWeaponController
 * through the base class, which sorts the guns and leaves the first one in use. AIUpdate then runs
 * a health check on a timer, and CheckHealth turns a threshold into a list index, switches the gun
 * objects and repoints enemyWeaponController, the handle the inherited aiming and firing use.
 */
#include "enemies/EnemyAImanager_WeaponChange.h"

#include <string>

#include "data/DataTables.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPartLog.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/HumanMoveManager.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_WeaponChange, FIELD(MoveType), FIELD(AttackOverDelay),
                   FIELD(HPChangeWeaponList), FIELD(CheckTimeMax), FIELD(CheckTime));

void EnemyAImanager_WeaponChange::InitWeaponController(EnemyController* EController) {
    UsingWeaponIndex = 0;
    std::vector<EnemyWeaponController*> left =
        EController->gameObject()->GetComponentsInChildren<EnemyWeaponController>(true);
    enemyWeaponControllerList.clear();
    // Repeatedly moves out the gun with the lowest index, so 3, 1, 2 ends up as 1, 2, 3. Equal
    // indices keep the order they were found in, and indices of 999 or more come last.
    while (!left.empty()) {
        size_t pick = 0;
        int best = 999;
        for (size_t i = 0; i < left.size(); ++i)
            if (left[i]->EnemyWeaponIndex < best) {
                best = left[i]->EnemyWeaponIndex;
                pick = i;
            }
        enemyWeaponControllerList.emplace_back(left[pick]);
        left.erase(left.begin() + std::ptrdiff_t(pick));
    }
    for (size_t i = 1; i < enemyWeaponControllerList.size(); ++i)
        enemyWeaponControllerList[i]->gameObject()->SetActive(false);
    if (enemyWeaponControllerList.empty()) {
        enemyWeaponController.Reset();
        EnemyPartLog::Missing(*EController, "gun");
        return;
    }
    enemyWeaponController = enemyWeaponControllerList[0];
}

// Counting stops at the first threshold below p, so an entry out of descending order hides those
// after it: (100, 40, 70) at 55 % gives gun 0.
int EnemyAImanager_WeaponChange::WeaponForHealth(const std::vector<float>& thresholds, float p) {
    int n = 0;
    while (n < int(thresholds.size()) && thresholds[size_t(n)] >= p) ++n;
    return n - 1;
}

void EnemyAImanager_WeaponChange::AIUpdate() {
    EnemyAImanager_Weapon::AIUpdate();
    if (!enemyController || enemyController->IsDead()) return;
    CheckTime -= engine::Time::deltaTime();
    if (CheckTime > 0) return;
    // Adding the period instead of setting it carries the overshoot along: -0.02 becomes 0.48 with
    // a period of 0.5.
    CheckTime += CheckTimeMax;
    CheckHealth();
}

void EnemyAImanager_WeaponChange::CheckHealth() {
    const EnemyController* owner = enemyController.Get();
    const float p = float(owner->Hp / owner->Hp_Max * 100);
    const int w = WeaponForHealth(HPChangeWeaponList, p);
    // A steep drop in health can skip guns. An index of -1, an earlier gun or a threshold with no
    // gun behind it leaves the present gun in use.
    if (!(UsingWeaponIndex < w && w < int(enemyWeaponControllerList.size()))) return;
    UsingWeaponIndex = w;
    EnemyWeaponController* next = enemyWeaponControllerList[size_t(w)].Get();
    for (size_t i = 0; i < enemyWeaponControllerList.size(); ++i) {
        EnemyWeaponController* gun = enemyWeaponControllerList[i].Get();
        if (gun && gun != next && gun->gameObject()->activeSelf()) gun->gameObject()->SetActive(false);
    }
    if (!next) return;
    next->gameObject()->SetActive(true);
    enemyWeaponController = next;
    // Pose changes exist just for the human mover; with another mover MoveType stays as it is.
    if (auto* human = dynamic_cast<HumanMoveManager*>(owner->enemyMoveManager.Get())) {
        if (const WeaponData* row = DataTables::GetWeaponData(next->WeaponTableID)) {
            MoveType = row->m_WeaponPose;
            human->SetWeaponType(MoveType);
        } else {
            EnemyPartLog::Report("weapon " + std::to_string(next->WeaponTableID),
                                 "No weapon row " + std::to_string(next->WeaponTableID) +
                                     " for an enemy gun; it does not fire until the row is there.");
        }
    }
}

/*
 * Passes the damage formula's questions and effects on to the wrapped enemy and stores no answers,
 * so each call sees the enemy's state at that moment, including changes made earlier in the same
 * hit. IsStandingStill, Position and AddBuff add a little logic of their own; the rest forward
 * unchanged.
 */
#include "projectiles/EnemyTarget.h"

#include <string>

#include "data/DataTables.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Transform.h"
#include "projectiles/ShotLog.h"

bool EnemyTarget::IsDead() const {
    return e_.IsDead();
}
int EnemyTarget::TableEnemyID() const {
    return e_.TableEnemyID;
}
const EnemyData* EnemyTarget::EnemyTableData() const {
    return e_.EnemyTableData;
}
EnemyDamageType EnemyTarget::GetDamageType() const {
    return e_.GetDamageType();
}
bool EnemyTarget::IsDisintEffect() const {
    return e_.IsDisintEffect();
}
bool EnemyTarget::IsStandingStill() const {
    // An enemy lacking either manager answers false, the same as one on the move.
    return e_.enemyMoveManager && e_.enemyAImanager &&
           e_.enemyAImanager->NowState != EnemyAImanager::AIState::Move;
}
double EnemyTarget::Hp() const {
    return e_.Hp;
}
glm::vec3 EnemyTarget::Position() const {
    // Without a game object there is no transform to read, so the position kept in
    // AimPointPosition is used.
    return e_.gameObject() ? e_.transform()->position() : e_.AimPointPosition;
}
int EnemyTarget::KilledByWeaponID() const {
    return e_.KilledByWeaponID;
}
void EnemyTarget::SetKilledByWeaponID(int id) {
    e_.KilledByWeaponID = id;
}
int EnemyTarget::GetDamage(double d, DamageType t, int flag) {
    return e_.GetDamage(d, t, flag);
}
int EnemyTarget::GetAdditionalDamage(double d, DamageType t, int kind) {
    return e_.GetAdditionalDamage(d, t, kind);
}
int EnemyTarget::CheckBuff(int group) const {
    return e_.CheckBuff(group);
}
int EnemyTarget::BuffExist(int id) const {
    return e_.BuffExist(id);
}
bool EnemyTarget::CanAddPosionBuff() {
    return e_.CanAddPosionBuff();
}
// The table itself is tested first, so that its absence does not get reported as a missing row for
// each id.
void EnemyTarget::AddBuff(int id) {
    // A shot's buff id without its row is a content fault; the enemy adds nothing for it.
    if (DataTables::EnemyBuffTable && !DataTables::GetEnemyBuffData(id))
        ShotLog::Report("buff " + std::to_string(id),
                        "Enemy buff " + std::to_string(id) + " has no row; shots add nothing for it.");
    // The report does not end the call: the id is passed on either way.
    e_.AddBuff(id);
}
bool EnemyTarget::IsUsingEquip() const {
    return e_.IsUsingEquip();
}
float EnemyTarget::GetCritByBuff() const {
    return e_.GetCritByBuff();
}
float EnemyTarget::GetDamageRatioByBuff(DamageType t) const {
    return e_.GetDamageRatioByBuff(t);
}
float EnemyTarget::GetResistDisintByBuff() const {
    return e_.GetResistDisintByBuff();
}
float EnemyTarget::GetReduceDisintDamageByBuff() const {
    return e_.GetReduceDisintDamageByBuff();
}
void EnemyTarget::ShowLootGold() {
    e_.ShowLootGold();
}

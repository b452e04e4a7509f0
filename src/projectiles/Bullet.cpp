#include "projectiles/Bullet.h"

#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

namespace {
constexpr size_t kLogLimit = 4096;

std::vector<Bullet::Given>& Log() {
    static std::vector<Bullet::Given> log;
    return log;
}
}  // namespace

const std::vector<Bullet::Given>& Bullet::GivenLog() {
    return Log();
}

void Bullet::ClearGivenLog() {
    Log().clear();
}

void Bullet::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    hitsMax = 1;
    piercingRate = 0;
    maxPiercingNum = 0;
}

void Bullet::ProjectileInitialize(const WeaponAttInfo& info, float DamageRate, int ChargeComboStack,
                                  double EnemyAttack) {
    ProjectileBase::ProjectileInitialize(info, DamageRate, ChargeComboStack, EnemyAttack);
    lifeLeft = bulletLifeTime;
    auto& log = Log();
    if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
    log.push_back({info.weaponData ? info.weaponData->m_ID : 0, ownerType, DamageRate, ChargeComboStack,
                   damageFixRatio, scatteringAngle, transform()->position(), muzzleDir,
                   engine::Time::time()});
}

REGISTER_COMPONENT(Bullet, FIELD(damageType));

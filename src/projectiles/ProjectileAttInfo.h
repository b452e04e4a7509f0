#pragma once
#include <array>

#include "combat/WeaponAtt.h"
#include "projectiles/ProjectileAttTable.h"

class WeaponAttInfo;
struct WeaponData;

// A shot's own copy of its weapon's damage attributes, taken when it is fired, so a reload, a buff
// running out or a weapon switch never changes a shot in flight. Refilled in place on every reuse.
class ProjectileAttInfo {
public:
    // The keys every fill writes, in fill order (ascending).
    static const std::array<WeaponAtt, 29>& Keys();

    ProjectileAttTable ProjectileAttDictionary;
    double ChargeCombo_DamageRate = 100;
    double WeaponDamageRate = 100;
    const WeaponData* weaponData = nullptr;

    ProjectileAttInfo() = default;
    ProjectileAttInfo(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack);
    ProjectileAttInfo(const WeaponData& weaponData, float DamageRate, int ChargeComboStack);

    void SetValue(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack);
    void SetValue(const WeaponData& _weaponData, float DamageRate, int ChargeComboStack);

    // 0 for a key the snapshot does not hold.
    double Get(WeaponAtt key) const { return ProjectileAttDictionary.Get(key); }
    int WeaponID() const;  // 0 without a row
};

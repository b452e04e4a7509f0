#pragma once
#include <memory>
#include <optional>

#include "combat/AttPair.h"
#include "combat/WeaponAtt.h"

class EnemyController;
struct HeroBuffData;

// One buff a hero skill gives the team: a small state machine on one row of the hero buff table.
// A battle state checked every frame or a battle event switches it on; while on it has a duration,
// stacks and an optional tick, and answers the attribute holder's queries. A row without duration
// and without stacking gives an instant effect instead.
class HeroSkillBuff {
public:
    enum class ActiveType {
        Always = 0,
        OnlyBaseTypeCanUse = 1,
        AutoWeaponSkillOn = 2,
        IdleBattle = 3,
        SwitchWeapon = 4,
        UseSkill = 5,
        KillEnemy = 6,
        IdleTime = 7,
        RoadBlockHp = 8,
        NumOfSkillCanUse = 9,
        SkillPointFull = 10,
        StandFire = 11,
        RunFire = 12,
        MoveToNewStage = 13,
        ShootTimesSinceSwitch = 14,
        Shoot = 15,
    };
    enum class EffectType {
        Empty = -1,
        AddAtt = 0,
        AddKillGold = 1,
        FirstShootAddAtt = 2,
        AddAttByWeaponID = 3,
        AddAttByEnemyNum = 4,
        AddAttOnly1Enemy = 5,
        AmmoUsedPercent = 6,
        RoadblockHPCutPercent = 7,
        TimeToLose = 8,
        AddDamageByEnemyHp = 9,
        GetSkillPoint = 10,
        AutoWeaponFireRate = 11,
        AddAttToProjectile = 12,
        RoadBlockAddHpByKill = 13,
        GetAmmo = 14,
        EnemyLootItem = 15,
        AutoShoot = 16,
    };

    std::shared_ptr<const HeroBuffData> heroBuffData;  // never null, never changes
    bool BuffActive = false;
    float BuffActiveTime = 999;  // 990 or more never counts down
    int Overlapping = 0;
    float UpdateTimer = 0;
    float UpdateTimerMax = 0;  // 0: no tick

    explicit HeroSkillBuff(std::shared_ptr<const HeroBuffData> h);

    // The per-frame step: duration, tick, state trigger.
    void Update();
    void ActiveBuffByType(ActiveType k, float k1, float k2, float k3, EnemyController* enemyController);
    void ActiveBuff(EnemyController* enemyController, float k1 = -1, float k2 = -1, float k3 = -1);
    void Activeimmediately(EnemyController* enemyController, float k1 = -1, float k2 = -1, float k3 = -1);
    void UpdateBuff();
    void ResetBuff();
    void ResetBuffTimer();

    float GetAtt(WeaponAtt weaponAtt, int WeaponID, const EnemyController* enemyController) const;
    float GetProjectileAtt(WeaponAtt weaponAtt, int WeaponID) const;
    float GetKillGoldAdd(int WeaponID) const;
    float GetAutoWeaponSpeedAdd() const;
    float GetDamageAddByEnemyHP(int WeaponID, const EnemyController* enemyController) const;
    std::optional<AttPair> GetShootAddAtt(int WeaponID, int ShootIndex) const;

    // The weapon filter: kind -1 any weapon, 0 the weapon with id value, 1 the weapons of group
    // value (none when the group is missing), any other kind none.
    static bool CheckWeapon(int kind, int value, int WeaponID);

private:
    // base + perStack for every stack after the first.
    float Stacked(float base, float perStack) const;
};

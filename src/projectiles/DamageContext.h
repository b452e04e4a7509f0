#pragma once
#include <glm/vec3.hpp>
#include <optional>

#include "combat/Tech.h"
#include "combat/WeaponAtt.h"
#include "profile/Achievment.h"

class DamageTarget;
class HeroAttInfo;

// Everything the damage formula reads of the battle around a hit and everything it reports back:
// team totals, research, the hero bonus block and buffs, the deck, the random source, achievements
// and kill events. Battle() reads the game's own state; tests pass a fake.
class DamageContext {
public:
    virtual ~DamageContext() = default;
    static DamageContext& Battle();

    virtual double TotalHeroAtt_Attack() const = 0;
    virtual double TotalHeroAtt_AutoAttack() const = 0;
    // Hit points of the current idle map's enemy level: the base of ownerless shots.
    virtual double IdleMapEnemyHp() const = 0;
    virtual bool IsAutoWeaponSpeedUp() const = 0;
    virtual double TechAtt(Tech::AttEnum key) const = 0;
    // None before the deck's bonus block is first built.
    virtual const HeroAttInfo* HeroBlock() const = 0;
    virtual float GetBuffAtt(WeaponAtt key, int weaponId, const DamageTarget* target) const = 0;
    virtual float GetBuffAddDamageByEnemyHp(int weaponId, const DamageTarget* target) const = 0;
    // The weapon id of a deck slot (0..2), 0 for an empty slot.
    virtual int DeckWeaponID(int slot) const = 0;
    // Plain membership in a weapon group's id list.
    virtual bool InWeaponGroupList(int weaponId, int groupId) const = 0;
    // The table's group test, with its inverted kind.
    virtual bool CheckGroupByWeaponID(int weaponId, int groupId) const = 0;
    virtual std::optional<glm::vec3> HeroPosition() const = 0;
    virtual int HeroIndex() const = 0;
    // The one random source: uniform in [minInclusive, maxExclusive).
    virtual int RandomRange(int minInclusive, int maxExclusive) = 0;

    virtual void UpdateAchievment(Achievment::Type type, int value1, int value2, int value3, double num) = 0;
    // The head-shot line effect at the hit point and, when allowed, a light haptic pulse.
    virtual void ShowHeadShotEffect(const glm::vec3& hitPos) = 0;
    virtual void AutoGunKillEnemy() = 0;
    // A hero's shot killed with a head shot (the scene's cue for the critical flash).
    virtual void HeroHeadShotKill() {}
    virtual void KillEnemyBuffEvent(int weaponId, DamageTarget* target) = 0;
    // The road-block group takes the amount at the index of this segment.
    virtual void DamageRoadBlocks(double damage, DamageTarget* roadBlock) = 0;
};

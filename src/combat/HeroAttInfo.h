#pragma once
#include <map>
#include <memory>
#include <vector>

#include "combat/WeaponAtt.h"

class HeroSkillBuff;

// The summed bonuses of the deck's heroes: per weapon attribute and weapon or turret id an add,
// the scalar bonuses and the deck's skill buffs. One block per process, reset and refilled by every
// attribute rebuild.
class HeroAttInfo {
public:
    std::map<WeaponAtt, std::map<int, double>> HeroAttDictionary;
    std::vector<std::shared_ptr<HeroSkillBuff>> heroSkillBuffs;

    float RepairTimeAdd = 0;
    float RepairHpAdd = 0;
    float AutoWeaponDamage = 0;
    float AutoWeaponCrit = 0;
    float AutoWeaponCritDamage = 0;
    float AutoWeaponSkillTimeAdd = 0;
    float AllDamageAdd = 0;
    float ShotGunDistanceAdd = 0;
    float BombSkillDamageAdd = 0;
    float BombSkillCostReduce = 0;
    float BombSkillKillCDReduce = 0;
    float BombSkillDamageByHp = 0;
    float PosionAddBuffChance = 0;
    float PosionDamageByOverlapping = 0;
    float PosionBuffTimeAdd = 0;
    float IdleEnemyDamageAdd = 0;
    float RoadBlockHPAdd = 0;
    float GetSkillPointSpeedUp = 0;
    float DefaltSkillPoint = 0;
    float MaxSkillPoint = 0;
    float CutRoadblockHP = 0;
    float HitDropGold = 0;
    float PickMoreGold = 0;
    float DropBoxPercent = 0;
    float rareBoxPercent = 0;
    float HeadShotDamageAdd = 0;
    float AutoWeaponBurstLengthAdd = 0;
    float AutoShootTimeReduce = 0;
    float PosionAddBuffChance_HeavyArmor = 0;

    HeroAttInfo();
    // New empty inner maps under the 43 keys; no buffs.
    void Init();
    // Zero under every weapon and turret id of the tables, no buffs, scalars 0.
    void SetDefaultValue();
    void Reset() { SetDefaultValue(); }
    void SetDefaultValueByID(int WID);

    // The add for a key and id; 0 for a key without adds or an id the tables do not name.
    double Get(WeaponAtt key, int id) const;

private:
    void ZeroScalars();
};

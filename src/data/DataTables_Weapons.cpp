// The weapon, weapon-skill, weapon-group and turret tables.
#include <algorithm>

#include "data/DataTables.h"
#include "data/TableRow.h"

// Fills WeaponTable by passing ReadTable two lambdas: one replaces the table with an empty one,
// the other turns a row into a fresh WeaponData and stores it under its id. The first lambda
// captures nothing, which works because WeaponTable is static. The three readers below follow the
// same pattern.
void DataTables::ReadWeaponTable() {
    ReadTable(
        WeaponTablePath, "The Weapon.txt file could not be read:", [] { WeaponTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<WeaponData>();
            d->m_ID = row.Int(0);
            // Cell 1 is not read by any of the four readers here. Fields are bound to fixed cell
            // numbers, up to 76 in this table, so a column inserted in Weapon.txt shifts
            // everything after it and these indexes must move with it.
            d->m_Name = row.Int(2);
            d->m_Icon = row.Text(3);
            d->m_Desc = row.Int(4);
            d->m_Prefab = row.Text(5);
            d->m_Quality = row.Int(6);
            d->m_Pose = row.Int(7);
            d->m_WeaponPose = row.Int(8);
            d->m_SightBeadName = row.Text(9);
            d->m_AimMode = row.Int(10);
            d->m_ShootStandTime = row.Float(11);
            d->m_ShootMode = row.Int(12);
            d->m_ForceWhenHit = row.Int(13);
            d->m_MoveSpeed = row.Float(14);
            d->m_WeaponType = row.Int(15);
            d->m_DamageType = row.Int(16);
            d->m_AmmoType = row.Int(17);
            d->m_DamageLight = row.Float(18);
            d->m_DamageHeavy = row.Float(19);
            d->m_DamageObstacle = row.Float(20);
            d->m_RateOfFire = row.Float(21);
            d->m_SwicthCD = row.Float(22);
            d->m_Ammo = row.Float(23);
            d->m_MagzineCapacity = row.Float(24);
            d->m_ReloadTime = row.Float(25);
            d->m_Crit_Rate = row.Float(26);
            d->m_Crit_Damage = row.Float(27);
            d->m_HeadShot_Rate = row.Float(28);
            d->m_HeadShot_DamageRate = row.Float(29);
            d->m_Ptr_Rate = row.Float(30);
            d->m_Ptr_MaxNum = row.Float(31);
            d->m_Ptr_DamageRate = row.Float(32);
            d->m_Ptr_DamagePercent = row.Float(33);
            d->m_Poison_DamagePercent = row.Float(34);
            d->m_Poison_StackLimit = row.Float(35);
            d->m_Poison_DamageBuff = row.Float(36);
            d->m_Crush_Rate = row.Float(37);
            d->m_Crush_DamageRate = row.Float(38);
            d->m_Disint_Rate = row.Float(39);
            d->m_Disint_HPReduce = row.Float(40);
            d->m_ChargeTime = row.Float(41);
            d->m_ChargeCombo_DamageRate = row.Float(42);
            d->m_ChargeCombo_StackLimit = row.Float(43);
            // Both charge steps take four cells in the same order, 44 to 47 and 48 to 51: step
            // value, damage rate, bullet, muzzle flash.
            d->m_Charge_Step1 = row.Float(44);
            d->m_ChargeStep1_DamageRate = row.Float(45);
            d->m_ChargeStep1_Bullet = row.Text(46);
            d->m_ChargeStep1_MuzzleFlash = row.Text(47);
            d->m_Charge_Step2 = row.Float(48);
            d->m_ChargeStep2_DamageRate = row.Float(49);
            d->m_ChargeStep2_Bullet = row.Text(50);
            d->m_ChargeStep2_MuzzleFlash = row.Text(51);
            d->m_Fire_EnegyCost = row.Float(52);
            d->m_Charg_EnegyCost = row.Float(53);
            d->m_CostFree_Chance = row.Float(54);
            // m_SpecValueN sits in cell 54 + N, so m_SpecValue8 comes from cell 62.
            d->m_SpecValue1 = row.Float(55);
            d->m_SpecValue2 = row.Float(56);
            d->m_SpecValue3 = row.Float(57);
            d->m_SpecValue4 = row.Float(58);
            d->m_SpecValue5 = row.Float(59);
            d->m_SpecValue6 = row.Float(60);
            d->m_SpecValue7 = row.Float(61);
            d->m_SpecValue8 = row.Float(62);
            d->m_UnlockLevel = row.Int(63);
            d->m_SwitchSfx = row.Text(64);
            d->m_ReloadSfx = row.Text(65);
            d->m_ReloadingSfx = row.Text(66);
            d->m_ReloadOverSfx = row.Text(67);
            d->m_ChargeSfx = row.Text(68);
            d->m_ShootSfx = row.Text(69);
            d->m_FlySfx = row.Text(70);
            d->m_HitNoAmorSfx = row.Text(71);
            d->m_HitHeavyAmorSfx = row.Text(72);
            d->m_HitObstacleSfx = row.Text(73);
            d->m_OtherSfx1 = row.Text(74);
            d->m_OtherSfx2 = row.Text(75);
            d->m_OtherSfx3 = row.Text(76);
            // The id is copied out first because d is moved in the call below; reading d->m_ID
            // during or after that call could go through an emptied pointer.
            int key = d->m_ID;
            // Store stands first so that it runs for every row; with the tests swapped, ids above
            // CollectableIDMax would never reach the table. An id joins WeaponIDs only if Store
            // returns true and it is within that limit.
            if (Store(*WeaponTable, WeaponTablePath, key, std::move(d)) &&
                key <= WeaponData::CollectableIDMax)
                WeaponData::WeaponIDs.push_back(key);
        });
}

void DataTables::ReadWeaponSkillTable() {
    ReadTable(
        WeaponSkillTablePath,
        "The WeaponSkill.txt file could not be read:", [] { WeaponSkillTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<WeaponSkillData>();
            d->m_Id = row.Int(0);
            d->m_Name = row.Int(2);
            d->m_Desc = row.Int(3);
            d->m_IconName = row.Text(4);
            d->m_Cost = row.Int(5);
            d->m_Type = row.Int(6);
            d->m_TypeValue1 = row.Int(7);
            d->m_TypeValue2 = row.Int(8);
            d->m_TypeValue3 = row.Int(9);
            // Level indexes 0 to 4 start at cells 10, 13, 16, 19 and 22. The last group ends just
            // before cell 25, where m_LevelMax is read, so adding a level means moving that index
            // too.
            for (size_t level = 0; level < 5; ++level)
                d->LevelValueList.push_back(row.FloatTriple(10 + 3 * level));
            d->m_LevelMax = row.Int(25);
            // d is passed without std::move because d->m_Id is read in the same argument list.
            Store(*WeaponSkillTable, WeaponSkillTablePath, d->m_Id, d);
        });
}

void DataTables::ReadWeaponGroupTable() {
    ReadTable(
        WeaponGroupTablePath,
        "The WeaponGroup.txt file could not be read:", [] { WeaponGroupTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<WeaponGroupData>();
            d->m_Id = row.Int(0);
            // Decides how CheckGroupByWeaponID reads WeaponIDList: 0 makes it the list of members,
            // 1 the list of exceptions.
            d->m_Type = row.Int(2);
            d->WeaponIDList = row.IntRun(3, WeaponGroupData::ListLength);
            Store(*WeaponGroupTable, WeaponGroupTablePath, d->m_Id, d);
        });
}

void DataTables::ReadTurretTable() {
    ReadTable(
        TurretTablePath, "The Turret.txt file could not be read:", [] { TurretTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<TurretData>();
            d->m_Id = row.Int(0);
            d->m_Desc = row.Int(2);
            d->m_NeedGold = row.Int(3);
            d->m_AttackAdd = row.Int(4);
            d->m_AttackRangeType = row.Int(5);
            d->m_AttackRange = row.Int(6);
            d->m_ReclaimGold = row.Int(7);
            // Integer division groups turrets by hundreds: ids 301 and 302 both go under 3, in row
            // order. The pointer is copied here because Store still needs d.
            TurretData::TurretList[d->m_Id / 100].push_back(d);
            Store(*TurretTable, TurretTablePath, d->m_Id, d);
        });
}

// Tests membership by the group's type. With the list {3, 7}, weapon 3 belongs to a type 0 group
// but not to a type 1 group, and weapon 5 the other way round.
bool DataTables::CheckGroupByWeaponID(int WeaponID, int GroupID) {
    // The id test matters for type 1 groups: 0 or a negative id is normally unlisted and would
    // otherwise count as a member.
    if (WeaponID <= 0 || !WeaponGroupTable) return false;
    const WeaponGroupData* group = GetWeaponGroupData(GroupID);
    // An unknown group has no members, not even by exclusion.
    if (!group) return false;
    const std::vector<int>& list = group->WeaponIDList;
    bool listed = std::find(list.begin(), list.end(), WeaponID) != list.end();
    if (group->m_Type == 0) return listed;
    if (group->m_Type == 1) return !listed;
    return false;
}

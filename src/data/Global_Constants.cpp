/*
 * Connects text keys to the changeable statics of Global through one array of pointers, which both
 * applying a row and restoring the defaults walk. SetDefaultValue finds the entry for a row's key
 * and writes the parsed value through its pointer. ResetDefaultValues writes back a snapshot of
 * the starting values. Snapshot and array are matched by index alone, so they must keep the same
 * order and length. A new tunable constant needs an entry here, or neither setting nor resetting
 * reaches it.
 */
#include <iterator>
#include <string_view>
#include <vector>

#include "data/Global.h"
#include "data/TableRow.h"

namespace {

// A constant the default-value table may set: exactly one of the two targets is given.
struct KeyedConstant {
    // Views a string literal, so nothing is owned or freed. The number in a key is not always the
    // array index: ShopRandom_WeaponCost1 and BossSkillBaseCD0 both set element 0.
    std::string_view key;
    int* intValue;
    float* floatValue;
};

// Int and Float each leave the other pointer null, which keeps the one-target rule. The reference
// parameter also makes the compiler reject a variable of the wrong type.
constexpr KeyedConstant Int(std::string_view key, int& value) {
    return {key, &value, nullptr};
}
constexpr KeyedConstant Float(std::string_view key, float& value) {
    return {key, nullptr, &value};
}

// In the order keys are compared; the first equal key takes the row.
constexpr KeyedConstant KeyedConstants[] = {
    Float("BossSkillBaseCD0", Global::BossSkillBaseCD[0]),
    Float("BossSkillBaseCD1", Global::BossSkillBaseCD[1]),
    Float("BossSkillBaseCD2", Global::BossSkillBaseCD[2]),
    Int("BossSkillBaseCost0", Global::BossSkillBaseCost[0]),
    Int("BossSkillBaseCost1", Global::BossSkillBaseCost[1]),
    Int("BossSkillBaseCost2", Global::BossSkillBaseCost[2]),
    Int("PoisonBuffID", Global::PoisonBuffID),
    Int("AutoShootMapID", Global::AutoShootMapID),
    Float("AutoShootTime", Global::AutoShootTime),
    Int("ShopChest1_LootID1", Global::ShopChest1_LootID1),
    Int("ShopChest1_LootID2", Global::ShopChest1_LootID2),
    Int("ShopChest_ADTimes", Global::ShopChest_ADTimes),
    Int("ShopChest_ADCD", Global::ShopChest_ADCD),
    Int("ShopChest_ADTimesTimer", Global::ShopChest_ADTimesTimer),
    Int("ShopChest_Cost2", Global::ShopChest_Cost2),
    Int("ShopChest2_LootID1", Global::ShopChest2_LootID1),
    Int("ShopChest2_LootID2", Global::ShopChest2_LootID2),
    Int("ShopChest_Cost3", Global::ShopChest_Cost3),
    Int("ShopChest3_LootID1", Global::ShopChest3_LootID1),
    Int("ShopChest3_LootID2", Global::ShopChest3_LootID2),
    Int("ShopChest3_LootID21", Global::ShopChest3_LootID21),
    Int("ShopChest3_LootID22", Global::ShopChest3_LootID22),
    Int("ShopChest3_LootID31", Global::ShopChest3_LootID31),
    Int("ShopChest3_LootID32", Global::ShopChest3_LootID32),
    Int("EquipChest1_LootID1", Global::EquipChest1_LootID1),
    Int("EquipChest1_LootID2", Global::EquipChest1_LootID2),
    Int("EquipChest_ADTimes", Global::EquipChest_ADTimes),
    Int("EquipChest_ADCD", Global::EquipChest_ADCD),
    Int("EquipChest_ADTimesTimer", Global::EquipChest_ADTimesTimer),
    Int("EquipChest_Cost2", Global::EquipChest_Cost2),
    Int("EquipChest2_LootID1", Global::EquipChest2_LootID1),
    Int("EquipChest2_LootID2", Global::EquipChest2_LootID2),
    Int("EquipChest_Cost3", Global::EquipChest_Cost3),
    Int("EquipChest3_LootID1", Global::EquipChest3_LootID1),
    Int("EquipChest3_LootID2", Global::EquipChest3_LootID2),
    Int("ShopGold_Ratio1", Global::ShopGold_Ratio1),
    Int("ShopGold_LootID1", Global::ShopGold_LootID1),
    Int("ShopGold_LootID2", Global::ShopGold_LootID2),
    Int("ShopGold_ADTimes", Global::ShopGold_ADTimes),
    Int("ShopGold_ADCD", Global::ShopGold_ADCD),
    Int("ShopGold_ADTimesTimer", Global::ShopGold_ADTimesTimer),
    Int("ShopGold_Cost2", Global::ShopGold_Cost2),
    Int("ShopGold_Ratio2", Global::ShopGold_Ratio2),
    Int("ShopGold_Cost3", Global::ShopGold_Cost3),
    Int("ShopGold_Ratio3", Global::ShopGold_Ratio3),
    Int("ShopRandom_LootID", Global::ShopRandom_LootID),
    Int("ShopRandom_LootIDDefault", Global::ShopRandom_LootIDDefault),
    Int("ShopRandom_RefreshCost", Global::ShopRandom_RefreshCost),
    Int("ShopRandom_RefreshTime", Global::ShopRandom_RefreshTime),
    Int("ShopRandom_WeaponCost1", Global::ShopRandom_WeaponCost[0]),
    Int("ShopRandom_WeaponCost2", Global::ShopRandom_WeaponCost[1]),
    Int("ShopRandom_WeaponCost3", Global::ShopRandom_WeaponCost[2]),
    Int("ShopRandom_WeaponCost4", Global::ShopRandom_WeaponCost[3]),
    Int("ShopRandom_HeroCost1", Global::ShopRandom_HeroCost[0]),
    Int("ShopRandom_HeroCost2", Global::ShopRandom_HeroCost[1]),
    Int("ShopRandom_HeroCost3", Global::ShopRandom_HeroCost[2]),
    Int("ShopRandom_HeroCost4", Global::ShopRandom_HeroCost[3]),
    Int("ShopRandom_EquipCost1", Global::ShopRandom_EquipCost[0]),
    Int("ShopRandom_EquipCost2", Global::ShopRandom_EquipCost[1]),
    Int("ShopRandom_EquipCost3", Global::ShopRandom_EquipCost[2]),
    Int("ShopRandom_EquipCost4", Global::ShopRandom_EquipCost[3]),
    Int("ForgetSkillCost", Global::ForgetSkillCost),
    Int("SpiritMax", Global::SpiritMax),
    Int("SpiritLimit", Global::SpiritLimit),
    Int("GetSpiritTimeMax", Global::GetSpiritTimeMax),
    Int("BuySpiritDiamond", Global::BuySpiritDiamond),
    Int("BuySpiritDiamond_GetSpirit", Global::BuySpiritDiamond_GetSpirit),
    Int("BuySpiritAD_GetSpirit", Global::BuySpiritAD_GetSpirit),
    Int("BuySpiritAD_CD", Global::BuySpiritAD_CD),
    Int("OfflineChestMax", Global::OfflineChestMax),
    Int("TurretUIUnlock", Global::TurretUIUnlock),
    Float("TurretGetGearTimer", Global::TurretGetGearTimer),
    Int("TurretReclaimPercent", Global::TurretReclaimPercent),
    Int("Activity_TurretEXPBaseNum", Global::Activity_TurretEXPBaseNum),
};
// Stops the build when an entry is added or dropped without updating this count.
static_assert(std::size(KeyedConstants) == 74);

// Starting value of one entry; the member that does not match the entry's type stays 0 and is
// never read back.
struct InitialValue {
    int intValue;
    float floatValue;
};

// Taken during static initialisation, before any table row can have been applied.
const std::vector<InitialValue> InitialValues = [] {
    std::vector<InitialValue> values;
    // One value is pushed for each entry, even for the unused type, so index i means the same
    // constant in both lists.
    for (const KeyedConstant& c : KeyedConstants)
        values.push_back({c.intValue ? *c.intValue : 0, c.floatValue ? *c.floatValue : 0.f});
    return values;
}();

}  // namespace

void Global::SetDefaultValue(const TableRow& row) {
    const std::string_view key = row.Cell(0);
    for (const KeyedConstant& c : KeyedConstants) {
        // Keys must match exactly, including case.
        if (c.key != key) continue;
        // The non-null pointer picks the parser. If parsing throws, the assignment does not happen
        // and the constant keeps its previous value.
        if (c.floatValue) {
            *c.floatValue = row.Float(2);
        } else {
            *c.intValue = row.Int(2);
        }
        return;
    }
}

// Undoes whatever rows have set: an AutoShootTime changed to 2 goes back to 1.5. Constants that no
// row touched are simply rewritten with the same value.
void Global::ResetDefaultValues() {
    for (size_t i = 0; i < std::size(KeyedConstants); ++i) {
        // The entry is const, but the variable it points to is not, so writing through the pointer
        // is allowed.
        const KeyedConstant& c = KeyedConstants[i];
        if (c.floatValue) {
            *c.floatValue = InitialValues[i].floatValue;
        } else {
            *c.intValue = InitialValues[i].intValue;
        }
    }
}

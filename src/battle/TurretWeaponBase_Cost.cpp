// The gear prices of building, upgrading and removing, shared by the slots and the build menu.
#include "battle/TurretWeaponBase.h"
#include "data/TurretData.h"

namespace {

const TurretData* Row(int ID, int L) {
    auto it = TurretData::TurretList.find(ID);
    if (it == TurretData::TurretList.end() || L < 0 || size_t(L) >= it->second.size()) return nullptr;
    return it->second[size_t(L)].get();
}

bool DiscountedTurret(int ID) {
    return ID == 10601 || ID == 10301;
}

}  // namespace

int TurretWeaponBase::GetBuildCost(int ID, int L) {
    const TurretData* row = Row(ID, L);
    if (!row) return 0;
    if (!DiscountedTurret(ID)) return row->m_NeedGold;
    // (100 - s) / 100 of the price, truncated: whole numbers keep it exact.
    const int s = GetValueBySkill(ID, WeaponAtt::SpecValue1);
    return (100 - s) * row->m_NeedGold / 100;
}

int TurretWeaponBase::GetBuildDesc(int ID, int L) {
    const TurretData* row = Row(ID, L);
    return row ? row->m_Desc : 0;
}

int TurretWeaponBase::GetDestroyGetGears(int ID, int L) {
    const TurretData* row = Row(ID, L - 1);
    if (!row) return 0;
    return GetReclaimPercent(ID) * row->m_ReclaimGold / 100;
}

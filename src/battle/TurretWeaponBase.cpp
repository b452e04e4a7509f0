#include "battle/TurretWeaponBase.h"

#include "data/DataTables.h"
#include "data/Global.h"
#include "data/WeaponSkillData.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

REGISTER_COMPONENT(TurretWeaponBase);

void TurretWeaponBase::SetInfoWhenBuild(ObstacleInfo_TurretBase* ot) {
    slot_ = ot;
}

void TurretWeaponBase::SetInfoWhenLevelUp() {}

void TurretWeaponBase::SetInfoWhenDestroy() {
    slot_ = nullptr;
}

void TurretWeaponBase::Shake() {}

int TurretWeaponBase::GetValueBySkill(int ID, WeaponAtt weaponAtt) {
    if (!PlayerDataSave::Save) return 0;
    const PlayerDataSave::TurretInfo* info = DataManager::GetTurretInfo(ID);
    if (!info) return 0;
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        const int k = info->SkillLevelList[size_t(i)];
        if (k <= 0) continue;
        const WeaponSkillData* row = DataTables::GetWeaponSkillData(ID * 1000 + i + 1);
        if (!row || row->m_Type != 0 || size_t(k) > row->LevelValueList.size()) continue;
        const auto& v = row->LevelValueList[size_t(k - 1)];
        const int a = int(weaponAtt);
        if (row->m_TypeValue1 == a)
            sum += int(v[0]);
        else if (row->m_TypeValue2 == a)
            sum += int(v[1]);
        else if (row->m_TypeValue3 == a)
            sum += int(v[2]);
    }
    return sum;
}

int TurretWeaponBase::GetSkillAddArea(int ID) {
    return GetValueBySkill(ID, WeaponAtt::SpecValue5);
}

int TurretWeaponBase::GetReclaimPercent(int ID) {
    int p = Global::TurretReclaimPercent;
    if (ID == 10301) p += GetValueBySkill(10301, WeaponAtt::SpecValue2);
    if (ID == 10601 || ID == 10301) return (100 - GetValueBySkill(ID, WeaponAtt::SpecValue1)) * p / 100;
    return p;
}

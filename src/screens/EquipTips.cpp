/*
 * Computes an equipment piece's multiplier from its owner's accumulated points and the piece's
 * level bonus; n only tells whether the slot holds anything.
 */
#include "screens/EquipTips.h"

#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroItemData.h"
#include "profile/PlayerDataSave.h"

double EquipTips::CountValue(int id, int n, int L) {
    if (n <= 0 || L <= 0) return 1;
    const HeroItemData* item = DataTables::GetHeroItemData(id);
    if (!item || !PlayerDataSave::Save) return 1;
    const PlayerDataSave::HeroInfo* owner = PlayerDataSave::Save->HeroInfos.Find(item->m_UserID);
    if (!owner) return 1;

    // The bonus of the last step already taken that carries one; bonuses do not add up.
    double bonus = 0;
    // Level L has taken L - 1 steps: level 3 reads entries 0 and 1, and the later one of type 1
    // replaces the earlier.
    for (int a = 0; a < L - 1 && a < int(item->AddAttList.size()); ++a)
        if (item->AddAttList[size_t(a)].Type == 1) bonus = item->AddAttList[size_t(a)].AttValue;

    const int slot = id % 10;
    if (slot < 1 || slot > 4) return 1;
    const float P = float(owner->ItemPointList[size_t(slot - 1)]);
    float base;
    if (slot == 2)
        base =
            P / float(Global::HeroEquipAttPointRatio) * float(Global::HeroEquipAttPointRatio_Auto) + 100.0f;
    else if (slot == 4)
        base = P / float(Global::HeroGoldDropPointRatio) + 100.0f;
    else
        base = P / float(Global::HeroEquipAttPointRatio) + 100.0f;
    // Both parts are percentages: a base of 130 and a bonus of 20 give 1.5.
    return (double(base) + bonus) / 100;
}

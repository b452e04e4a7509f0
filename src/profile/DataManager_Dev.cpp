/*
 * Raises cards, hero equipment and item counts in bulk, directly on the saved profile. The card
 * grants unlock a record on its first card, as a single card does, but they report only the unlock
 * and queue nothing as newly gained. Hero grants recount the base attributes before they save, so
 * the new pieces count at once.
 */
#ifdef LD_DEV_OPERATIONS

#include "data/HeroData.h"
#include "data/ItemData.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

// The settings screen's test controls: bulk grants for trying the game out, never in a release.

void DataManager::GetAllHeroCard() {
    // Ids without a record (outside the tables) are skipped, as a single card does.
    for (int id : HeroData::HeroIDs) {
        // The pointer leads into the saved profile, so the changes below need no write-back.
        PlayerDataSave::HeroInfo* hero = GetHeroInfo(id);
        if (!hero) continue;
        ++hero->CardNum;
        if (hero->CardNum == 1) {
            hero->HeroLevel = 1;
            hero->HeroRank = 1;
            Achievment::UpdateAchievment(Achievment::Type::UnlockHeroNum, -1, -1, -1, 1);
        }
    }
    RecountHeroBaseAtt();
    PlayerDataSave::SavePlayerData();
}

void DataManager::GetAllWeaponCard() {
    for (int id : WeaponData::WeaponIDs) {
        PlayerDataSave::WeaponInfo* weapon = GetWeaponInfo(id);
        if (!weapon) continue;
        ++weapon->CardNum;
        if (weapon->CardNum == 1) {
            weapon->WeaponRank = 1;
            Achievment::UpdateAchievment(Achievment::Type::UnlockWeaponNum, -1, -1, -1, 1);
        }
    }
    PlayerDataSave::SavePlayerData();
}

void DataManager::GetAllHeroItem() {
    // Each of the four slots gets its own random mark through the two-argument overload.
    for (int id : HeroData::HeroIDs)
        for (int slot = 0; slot < 4; ++slot) SetNewHeroItemInfo(id, slot);
    RecountHeroBaseAtt();
    PlayerDataSave::SavePlayerData();
}

void DataManager::GetRandomItem_Test() {
    // An empty list leaves no valid index to pick.
    if (ItemData::ItemList.empty()) return;
    const int pick = engine::Random::Range(0, int(ItemData::ItemList.size()));
    ChangeItemNum(ItemData::ItemList[size_t(pick)], 1, true);
}

void DataManager::GetAllItem_Test() {
    for (int id : ItemData::ItemList) ChangeItemNum(id, 10, false);
    // One save after the loop covers the whole batch.
    PlayerDataSave::SavePlayerData();
}

#endif  // LD_DEV_OPERATIONS

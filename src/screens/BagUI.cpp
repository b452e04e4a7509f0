/*
 * Rolls chest loot into two static card rows, emptied at each call, so an id2 of 0 or below gives
 * the popup an empty second row.
 */
#include "screens/BagUI.h"

#include "screens/GetChestItem.h"
#include "ui/UIManager.h"

void BagUI::GetRandomLoot(int id1, int id2) {
    cardInfos1.clear();
    cardInfos2.clear();
    if (UIManager::Active) UIManager::Active->OpenGetChestItemUIObj(true);
    cardInfos1 = LootManager::GetChestRandomItems(id1, true, 3, 0);
    if (id2 > 0) cardInfos2 = LootManager::GetChestRandomItems(id2, true, 3, 0);
    if (GetChestItem* popup = GetChestItem::Active())
        popup->Init(cardInfos1, cardInfos2, 0, GetChestItem::OpenType::Normal, 0);
}

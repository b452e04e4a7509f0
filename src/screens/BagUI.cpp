#include "screens/BagUI.h"

void BagUI::GetRandomLoot(int id1, int id2) {
    cardInfos1.clear();
    cardInfos2.clear();
    // The two rows are what a reward popup would reveal; no popup opens.
    cardInfos1 = LootManager::GetChestRandomItems(id1, true, 3, 0);
    if (id2 > 0) cardInfos2 = LootManager::GetChestRandomItems(id2, true, 3, 0);
}

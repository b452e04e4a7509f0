#pragma once

// The shop, as far as the reward popup's open-again button needs it. The shop's chest purchase
// is not built yet: every request is refused, so the popup closes.
class Shop {
public:
    // k 1 the level-2 chest, k 2 the level-3 chest; true when the chest was bought and opened.
    static bool ClickChestButton(int k);
    static bool ClickEquipChestButton(int k);
};

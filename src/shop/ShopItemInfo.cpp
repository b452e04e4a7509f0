/*
 * Copies the chosen goods and the slot's price look into the popup, filling the icon and label
 * only where they exist.
 */
#include "shop/ShopItemInfo.h"

void ShopItemInfo::Init(const std::string& CoinSprite, const engine::Text* Price, Type _type, int k,
                        int32_t Wid, int32_t Heroid, int32_t Itemid) {
    nowType = _type;
    ItemIndex = k;
    WeaponID = Wid;
    HeroID = Heroid;
    ItemID = Itemid;
    coinSprite = CoinSprite;
    if (engine::Image* icon = CoinSprit.Get()) icon->sprite = CoinSprite;
    // Price is read only during this call; when it is null the label keeps its earlier text and
    // colour.
    if (engine::Text* shown = CoinNeedText.Get(); shown && Price) {
        shown->text = Price->text;
        shown->color = Price->color;
    }
}

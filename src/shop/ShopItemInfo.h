#pragma once
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The shop's item-detail popup. It takes the goods, the slot and the price as shown on the slot
// that opened it. It shows no reward card or description and buys nothing.
class ShopItemInfo : public engine::Behaviour {
public:
    enum class Type { ShopRnadom = 0, ActivityShop = 1 };

    int32_t WeaponID = 0;
    int32_t HeroID = 0;
    int32_t ItemID = 0;  // item id x 1,000,000 + count
    Type nowType = Type::ShopRnadom;
    int ItemIndex = 0;
    engine::Handle<engine::Image> CoinSprit;
    engine::Handle<engine::Text> CoinNeedText;
    // The price icon as given, kept also when the popup has no icon of its own.
    std::string coinSprite;

    // CoinSprite is the price icon's sprite path; Price the slot's price label, whose text and
    // colour the popup's price takes.
    void Init(const std::string& CoinSprite, const engine::Text* Price, Type _type, int k, int32_t Wid,
              int32_t Heroid, int32_t Itemid);
};

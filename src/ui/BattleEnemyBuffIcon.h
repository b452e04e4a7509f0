#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BattleEnemyHPBar;
class EnemyBuff;

// One buff under an enemy's health bar: the buff's picture, a fill for the life it has left and
// its stack count. Pooled; the bar that lines it up takes and returns it.
class BattleEnemyBuffIcon : public engine::Behaviour {
    ENGINE_REFLECTABLE(BattleEnemyBuffIcon);

public:
    static constexpr const char* Path = "UI/UIPrefab/Battle/BattleUI/EnemyBuffIcon";

    engine::Handle<engine::Image> BGImage;
    engine::Handle<engine::Image> ICON;
    engine::Handle<engine::Text> BuffNumText;
    // The buff shown, owned by its enemy's list: read only while that list still holds it (the
    // bar checks with enemyBuffSerial before each pass).
    const EnemyBuff* enemyBuff = nullptr;
    int enemyBuffSerial = 0;
    // The bar that lists this icon. While it is set, only that bar returns the icon to the pool:
    // an icon that returned itself could meanwhile serve another bar and be driven by both.
    engine::Handle<BattleEnemyHPBar> ownerBar;

    // Shows EB at full life; without a buff, back to the pool.
    virtual void Init(const EnemyBuff* EB);
    // k is the life left (0 to 1). At 0 or below the buff is forgotten and, unless a bar lists the
    // icon, the icon goes back to the pool.
    void SetFillAmount(float k);
    // Forgets the buff and goes back to the pool.
    void RemoveIcon();

private:
    int shownCount_ = -2;  // the stack count the text shows; -1 hidden, -2 not yet set
};

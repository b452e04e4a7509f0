/*
 * Ties a pooled icon to one buff: Init takes the buff's pointer, serial and picture, SetFillAmount
 * then refreshes fill and stack count, and a spent buff is let go there.
 */
#include "ui/BattleEnemyBuffIcon.h"

#include <string>

#include "data/DataTables.h"
#include "data/EnemyBuffData.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyBuff.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/BattleEnemyHPBar.h"

REGISTER_COMPONENT(BattleEnemyBuffIcon, FIELD(BGImage), FIELD(ICON), FIELD(BuffNumText));

void BattleEnemyBuffIcon::Init(const EnemyBuff* EB) {
    if (!EB) {
        RemoveIcon();
        return;
    }
    enemyBuff = EB;
    enemyBuffSerial = EB->Serial;
    // The buff's own row is preferred; the table lookup by TableBuffID is the fallback. No row, or
    // an m_Icon of "null", leaves both images without a sprite name.
    const EnemyBuffData* row =
        EB->enemyBuffData ? EB->enemyBuffData : DataTables::GetEnemyBuffData(EB->TableBuffID);
    std::string sprite = row && row->m_Icon != "null" ? row->m_Icon : std::string();
    if (BGImage) BGImage->sprite = sprite;
    if (ICON) ICON->sprite = std::move(sprite);
    SetFillAmount(1);
}

void BattleEnemyBuffIcon::SetFillAmount(float k) {
    if (ICON) ICON->fillAmount = k;
    // One stack shows no number: Overlapping 1 gives -1 and hides the label, 3 gives "3". The
    // label is touched only when this value changes.
    const int count = enemyBuff && enemyBuff->Overlapping >= 2 ? enemyBuff->Overlapping : -1;
    if (BuffNumText && count != shownCount_) {
        engine::Object* label = BuffNumText->gameObject();
        if (count < 0) {
            label->SetActive(false);
        } else {
            if (!label->activeSelf()) label->SetActive(true);
            BuffNumText->text = std::to_string(count);
        }
        shownCount_ = count;
    }
    if (k > 0) return;
    enemyBuff = nullptr;
    if (!ownerBar) RemoveIcon();  // a listing bar drops and returns it on its next pass
}

void BattleEnemyBuffIcon::RemoveIcon() {
    enemyBuff = nullptr;
    enemyBuffSerial = 0;
    ownerBar.Reset();
    ObjectPool::PutIntoPool(gameObject());
}

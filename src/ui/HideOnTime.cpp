/*
 * OnEnable rearms the countdown and notes the stage-change counter; Update compares that counter,
 * counts down, and at zero deactivates and pools the object.
 */
#include "ui/HideOnTime.h"

#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(HideOnTime, FIELD(HideTime));

void HideOnTime::OnEnable() {
    _Time = HideTime;
    ChangeStageTimes = BattleManager::ChangeStageTimes();
}

void HideOnTime::Start() {
    _Time = HideTime;
}

void HideOnTime::Update() {
    // Zeroing the time makes the test below pass in this same frame, even when the frame time is
    // 0.
    if (BattleManager::ChangeStageTimes() != ChangeStageTimes) _Time = 0;
    _Time -= engine::Time::deltaTime();
    if (_Time <= 0) {
        gameObject()->SetActive(false);
        _Time = HideTime;
        ObjectPool::PutIntoPool(gameObject());
    }
}

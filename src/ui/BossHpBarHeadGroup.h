#pragma once
#include <cstddef>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"

// The row of small boss or obstacle icons along the boss bar, one per tracked target in the
// bar's order; a target's icon turns to its dead look when the target dies or is gone.
class BossHpBarHeadGroup : public engine::Behaviour {
    ENGINE_REFLECTABLE(BossHpBarHeadGroup);

public:
    static constexpr const char* BossIconPath = "UI/UIPrefab/Battle/BattleUI/BossIcon";
    static constexpr const char* ObstacleIconPath = "UI/UIPrefab/Battle/BattleUI/ObstacleIcon";

    // Pooled icons owned by the row from their take until ResetBossHPBarHeadGroup.
    std::vector<engine::Handle<engine::Object>> BossHead;
    float xFix = 40;  // spacing of the icons

    // Every icon back to the pool, alive again.
    void ResetBossHPBarHeadGroup();
    // Lays the icons out around the middle and marks those of dead targets.
    void SetBossIcon();

    // The x of icon i of n: centred on 0, xFix apart.
    static float IconX(size_t i, size_t n, float xFix);

protected:
    void Update() override;

private:
    // The icon's animator, on itself or a child.
    engine::Animator* IconAnimator(engine::Object* icon);
    bool warnedNoAnimator_ = false;
};

#pragma once
#include <array>
#include <vector>

#include "enemies/ObstacleController.h"

namespace engine {
class Animator;
}

// An obstacle that strengthens every living enemy while it stands: each enemy carries the aura
// buff of each obstacle type present, at the level of how many obstacles of that type stand (up
// to a limit), and one marker buff that shows which types are present.
class ObstacleController_Buff : public ObstacleController {
public:
    enum class BuffType { Heal = 0, Attack = 1, Speed = 2 };

    // Enemy-buff group per type (Heal, Attack, Speed); a level's id is group x 100 + level.
    static constexpr std::array<int, 3> BuffIDs{2101, 2102, 2103};
    static constexpr std::array<int, 3> BuffLimits{5, 5, 5};
    // Markers: Heal, Attack, Speed, Heal+Attack, Heal+Speed, Attack+Speed, all three.
    static constexpr std::array<int, 7> EffectBuffIDs{900101, 900201, 900301, 900401, 900501, 900601, 900701};
    static constexpr float CheckInterval = 0.5f;  // scaled seconds between aura checks

    // The standing buff obstacles in order of initialisation; each leaves at its destruction or in
    // its own teardown.
    inline static std::vector<ObstacleController_Buff*> obstacleController_Buffs;
    inline static float CheckTime = 0;  // game time of the last aura check
    static void ResetStatics() {
        obstacleController_Buffs.clear();
        CheckTime = 0;
    }

    BuffType buffType = BuffType::Heal;
    engine::Handle<engine::Animator> IconAnimation;  // triggers "Show" and "Hide"
    engine::Handle<engine::Object> LightEffect;

    void ObstacleInit() override;
    void Die() override;

    // The aura check, at most every 0.5 s of game time.
    static void CheckObstacleControllerBuff();
    // The stage change: the list starts over.
    static void ResetObstacleControllerBuff();

    // The aura buff id of each type for the obstacles standing (0: none), and the marker id (0: none).
    struct Aura {
        std::array<int, 3> buffIds{0, 0, 0};
        int markerId = 0;
    };
    static Aura AuraOf(const std::vector<BuffType>& standing);

protected:
    void OnDestroy() override;
};

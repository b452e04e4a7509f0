#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// A pooled effect of the battlefield that the stage change clears: each activation lists it once,
// and it leaves the list only as its object goes back to the pool.
class MapEffect : public engine::Behaviour {
public:
    // The live map effects in activation order; an effect destroyed outside the pool leaves it.
    inline static std::vector<MapEffect*> mapEffects;
    // Templates whose hide animation is missing, said once each.
    inline static std::unordered_set<std::string> reported;
    static void ResetStatics() {
        mapEffects.clear();
        reported.clear();
    }

    engine::Handle<engine::Animator> animator;

    // Lets the effect leave: its hide animation ("Hide"), which ends in PutIntoPool, or at once.
    void Hide();
    void PutIntoPool();
    // Every listed effect back to the pool, the newest first.
    static void ClearMapEffects();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::string TemplateName() const;
};

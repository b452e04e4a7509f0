#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/ProjectileBase.h"

// What a shot that places area checkers receives from them.
class AreaCheckOwner {
public:
    virtual ~AreaCheckOwner() = default;
    std::vector<engine::Handle<engine::Object>> targets;  // may be destroyed while listed
    bool isChecked = false;
    // The flare's explosive bullet takes its list at once instead.
    virtual void ExplosiveHit(const std::vector<engine::Handle<engine::Object>>& /*hits*/) {}
};

// A short-lived trigger volume that collects damageable objects during the physics steps and,
// on the fourth frame update after it starts, hands them to the shot that placed it and goes back
// to the pool. A stage change abandons it without a hand-over.
class Area_Checker : public ProjectileBase {
public:
    bool isCheckerWorking = false;
    engine::Handle<engine::Object> areaCheckObj;
    int lifeFrames = 3;
    int _lifeFrames = 0;
    bool isChecked = false;
    std::vector<engine::Handle<engine::Object>> targets;
    int NumLimit = 999;
    int ChangeStageTimes = 0;

    virtual void AreaCheckerUpdate();
    virtual void ResetChecker() = 0;
    virtual void HideChecker();
    virtual void InitChecker(OwnerType _ownerType);

protected:
    void Update() override { AreaCheckerUpdate(); }
    void OnTriggerEnter(engine::Collider* other) override;
    bool IsAreaChecker() const override { return true; }
    // Appends the list to the owner's; the flare kind calls the owner's ExplosiveHit.
    virtual void HandOver(AreaCheckOwner& owner);
};

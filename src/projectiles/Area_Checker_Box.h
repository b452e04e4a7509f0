#pragma once
#include "projectiles/Area_Checker.h"

// The flame's box: it reaches forward from the checker along its facing.
class Area_Checker_Box : public Area_Checker {
public:
    float areaLength = 0;
    float areaWidth = 0;

    void ResetChecker() override {}
    void HideChecker() override;
    void InitChecker(OwnerType _ownerType) override;

protected:
    virtual float BoxHeight() const { return 3; }
};

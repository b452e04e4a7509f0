#pragma once
#include "projectiles/Area_Checker.h"

// The blast sphere of explosive shots.
class Area_Checker_Sphere : public Area_Checker {
public:
    float areaCheckRadius = 0;

    void ResetChecker() override;
    void HideChecker() override;
    void InitChecker(OwnerType _ownerType) override;
};

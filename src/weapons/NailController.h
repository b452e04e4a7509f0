#pragma once
#include "weapons/WeaponController.h"

// The nail gun: the hero's shot may bring two more nails, each turned a little, that cost two
// ammunition together without a free-shot roll and do not count toward the burst.
class NailController : public WeaponController {
    ENGINE_REFLECTABLE(NailController);

public:
    void FireProcess(int ChargeStepIndex) override;
};

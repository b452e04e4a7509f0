#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "projectiles/ThrowingKnife.h"
#include "weapons/WeaponController.h"

// Throwing knives: one knife per shot, aimed like the driver or at the hero's tapped point, with
// its ricochet and split values from the weapon's skills. Every knife object owns a lasting slot
// in the shared store of per-throw tallies.
class ThrowingKnifeController : public WeaponController {
    ENGINE_REFLECTABLE(ThrowingKnifeController);

public:
    int ricochetTimesMax = 1;
    int _ricochetTimesMax = 1;
    int _ricochetTimes = 1;
    float maxRicochetAngle = 10;
    float _maxRicochetAngle = 10;
    int splitNum = 2;
    int SplitDmamageAdd = 0;
    int SplitChance = 50;
    int _SplitChance = 50;
    bool isAccurateTargeting = false;

    // One tally per knife object. A slot is handed out again only once no knife object holds its
    // number any longer (the pool destroys idle knives, and new ones keep coming).
    inline static ThrowingKnife::TallyStore targetLists;
    static void ResetStatics() {
        targetLists.clear();
        slotHolders_.clear();
    }

    void FireProcess(int ChargeStepIndex) override;
    void FixWeaponBySkill() override;

    void ThrowingKnifeInitialize(const glm::vec3& volleyPosOffset, const glm::quat& volleyAngleOffset,
                                 int ChargeStepIndex);
    // The slot of a knife whose slot is now `num`: kept, or a free one for -1 (or a number the store
    // no longer has).
    static int ListsNum(int num);
    // Records that `knife` holds slot `slot`, so the slot is not handed to another knife object.
    static void HoldSlot(int slot, ThrowingKnife* knife);

private:
    struct SlotHolders {
        std::vector<engine::Handle<ThrowingKnife>> knives;
        bool handedOut = false;  // given by ListsNum, not yet held by a knife
    };
    static bool SlotFree(size_t slot);
    inline static std::vector<SlotHolders> slotHolders_;
};

#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Text.h"

// The map-clear gift: one gift per hundred idle maps, redeemed as a built-in gift code made of a
// build-set prefix and the milestone's idle map ("LD600"). A milestone whose code was already used
// by this player counts as claimed; any other refusal keeps the count, and the gift comes again.
class ClearGiftUI : public engine::Behaviour {
    ENGINE_REFLECTABLE(ClearGiftUI);

public:
    inline static int ClearLevel = 0;  // the milestone offered, 0 for none
    static void ResetStatics() { ClearLevel = 0; }
    static const char* CodePrefix();
    static std::string MilestoneCode(int milestone);
    static constexpr int Milestones() { return 18; }

    engine::Handle<engine::Text> TitleText, Desc;

    // Offers the next milestone's gift; the popup hides itself when none is due.
    static void CheckClearGiftUI();
    void Click();

protected:
    void OnEnable() override;
};

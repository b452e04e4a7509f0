#pragma once
#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One boss-skill button of the battle panel: the energy cost (red while the energy is short), the
// cooldown as a fill, one pop at the moment the skill becomes usable, the air strike's aiming frame
// and stock badge; a press uses the skill.
class SkillButton : public engine::Behaviour {
    ENGINE_REFLECTABLE(SkillButton);

public:
    // Also the index into BattleManager::bossBattleSkills.
    enum class Type { Bomb = 0, WeaponSpeed = 1, Repair = 2 };

    engine::Handle<engine::Animator> animator;  // triggers "Click", "Pop"
    engine::Handle<engine::Image> SkillIcon;    // cooldown progress
    engine::Handle<engine::Image> Frame;
    glm::vec4 FrameColorNormal{1.0f};
    glm::vec4 FrameColorSelect{1.0f};
    engine::Handle<engine::Text> Cost;
    glm::vec4 CostColorEnough{1.0f};
    glm::vec4 CostColorRed{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Handle<engine::Object> WhiteIcon;  // its own animator: trigger "HighLight"
    engine::Handle<engine::Object> StockBg;
    engine::Handle<engine::Text> StockNum;
    Type SkillButtonType = Type::Bomb;
    float EnegyNow = 0;   // the energy of the previous frame
    float CDPercent = 1;  // the cooldown progress of the previous frame

    void UpdateSkillIcon();
    void Click();
    // The energy the skill costs now; the air strike's is lowered by the heroes, never below 0.
    int SkillCost() const;

protected:
    void OnEnable() override;
    void Update() override { UpdateSkillIcon(); }

private:
    void Pop();
};

/*
 * Draws the button of one boss battle skill from BattleManager's state and passes clicks back to
 * it. SkillButtonType picks the skill by index. UpdateSkillIcon compares the cooldown and energy
 * of this call with what the last call left in the icon's fill and EnegyNow, which is how it finds
 * the moment the skill becomes ready.
 */
#include "ui/SkillButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/Global.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/WeaponButtonLook.h"

REGISTER_COMPONENT(SkillButton, FIELD(animator), FIELD(SkillIcon), FIELD(Frame), FIELD(FrameColorNormal),
                   FIELD(FrameColorSelect), FIELD(Cost), FIELD(CostColorEnough), FIELD(CostColorRed),
                   FIELD(WhiteIcon), FIELD(StockBg), FIELD(StockNum), FIELD(SkillButtonType));

namespace {

const BattleManager::BossBattleSkill* SkillOf(SkillButton::Type type) {
    const size_t i = size_t(type);
    // A type beyond the list yields null: its cost is then 0 and its icon is not updated.
    return i < BattleManager::bossBattleSkills.size() ? &BattleManager::bossBattleSkills[i] : nullptr;
}

void SetColor(engine::Graphic* g, const glm::vec4& c) {
    if (g && g->color != c) g->color = c;
}

}  // namespace

int SkillButton::SkillCost() const {
    const BattleManager::BossBattleSkill* s = SkillOf(SkillButtonType);
    if (!s) return 0;
    int c = s->EnegyCost;
    // The fraction is dropped: a cost of 50 with a reduction of 7.9 becomes 43.
    if (SkillButtonType == Type::Bomb && AttClass::heroAttInfo)
        c -= int(std::trunc(AttClass::heroAttInfo->BombSkillCostReduce));
    return std::max(c, 0);
}

void SkillButton::OnEnable() {
    if (Cost) Cost->text = std::to_string(SkillCost());
    if (!animator)
        if (auto* a = gameObject()->GetComponent<engine::Animator>()) animator = a;
}

void SkillButton::Pop() {
    WeaponButtonLook::Trigger(animator.Get(), "Pop");
    if (engine::Object* w = WhiteIcon.Get())
        WeaponButtonLook::Trigger(w->GetComponent<engine::Animator>(), "HighLight");
}

void SkillButton::UpdateSkillIcon() {
    const BattleManager::BossBattleSkill* s = SkillOf(SkillButtonType);
    if (!s) return;
    const float E = BattleManager::SkillEnegy;
    const float c = float(SkillCost());
    // A skill without a cooldown is always ready.
    const float p = s->CDTimeMax > 0 ? std::clamp(1.0f - s->CDTime / s->CDTimeMax, 0.0f, 1.0f) : 1.0f;
    if (Cost) SetColor(Cost.Get(), E < c ? CostColorRed : CostColorEnough);

    // Read before the fill is overwritten; CDPercent stands in without an icon.
    const float before = SkillIcon ? SkillIcon->fillAmount : CDPercent;
    // The pop plays once, when the later of the cooldown and the energy is met.
    if (c <= EnegyNow && p >= 0.99f && before < 0.99f) Pop();
    if (SkillIcon) SkillIcon->fillAmount = p;
    CDPercent = p;
    // The energy came last: at cost 30, going from 20 to 35 pops here, while the test above needs
    // the old 20 to cover 30 and fails, so one call cannot pop twice.
    if (p >= 0.99f && E >= c && c > EnegyNow) Pop();
    // Stored after both tests, which need the previous energy.
    EnegyNow = E;

    engine::Object* badge = StockBg.Get();
    if (SkillButtonType != Type::Bomb) {
        WeaponButtonLook::SetShown(badge, false);
        return;
    }
    SetColor(Frame.Get(), BattleManager::BombSelectArea ? FrameColorSelect : FrameColorNormal);
    // The badge needs both a bomb damage bonus and stock left.
    const bool stock = AttClass::heroAttInfo && AttClass::heroAttInfo->BombSkillDamageAdd > 0 && s->Stock > 0;
    WeaponButtonLook::SetShown(badge, stock);
    if (stock && StockNum) StockNum->text = std::to_string(s->Stock);
}

void SkillButton::Click() {
    WeaponButtonLook::Trigger(animator.Get(), "Click");
    BattleManager* battle = BattleManager::Active;
    // The button animates on each click, but the sound needs UseBossSkill to return true.
    if (battle && battle->UseBossSkill(int(SkillButtonType))) Global::PlaySFX("Click2", false, false, 1);
}

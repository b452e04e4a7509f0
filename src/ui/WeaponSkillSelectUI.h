#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/PauseDialog.h"
#include "ui/WeaponSkillElement.h"
#include "ui/WeaponSkillSelectRules.h"

// The power-up dialog: it stops the world and offers up to three cards, each a higher level of a
// deck weapon's skill or a trial weapon for this battle. One ad rerolls the cards once an opening,
// another takes them all. Its own animations and waits run on real time.
class WeaponSkillSelectUI : public PauseDialog {
    ENGINE_REFLECTABLE(WeaponSkillSelectUI);

public:
    using Type = WeaponSkillSelectRules::Type;
    using WeaponSkillSelect = WeaponSkillSelectRules::WeaponSkillSelect;
    inline static const char* const Path = "UI/UIPrefab/Battle/WeaponPowerUpUI";
    inline static const char* const YellowBuffPath = "MapPrefab/HeroEffect/HeroYellowBuff";
    static constexpr int kRerollUsedMsg = 1000028;
    static constexpr int kPickFirstMsg = 1000029;
    static constexpr float kRevealStep = 0.05f;  // real seconds between the rerolled cards' steps

    inline static WeaponSkillSelectUI* Active = nullptr;  // set at the first opening, cleared in OnDestroy
    inline static Type UIType = Type::IdleBoss;           // the current opening's kind
    static void ResetStatics() {
        Active = nullptr;
        UIType = Type::IdleBoss;
    }

    std::vector<glm::vec4> BgColors = std::vector<glm::vec4>(4, glm::vec4(1.f));  // card frame by quality
    glm::vec4 SelectColor{1.f};
    glm::vec4 NormalBGColor{1.f};
    engine::Handle<engine::Image> OKButtonImage;
    engine::Handle<engine::Image> RefreshButtonImage;
    int SelectElementIndex = -1;
    int ShowIndex = 0;
    std::vector<engine::Handle<WeaponSkillElement>> weaponSkillElements;
    engine::Handle<engine::RectTransform> SelectButtonRect;
    engine::Handle<engine::Object> RefreshButtonObj;
    engine::Handle<engine::Object> GetAllButtonObj;
    engine::Handle<engine::Object> GetAllButtonObj2;
    std::vector<glm::vec2> SelectButtonVector2 = {{0, -270}, {120, -270}};
    std::vector<WeaponSkillSelect> WeaponSkillSelectList;
    bool RefreshFlag = false;

    void GetSkills(int Num);
    void ShowElement();  // one reveal step of the "Show3" animation
    void PlayShowSfx();
    void ClickElement(WeaponSkillElement* weaponSkillElement);
    void SelectSkill();
    void RefreshSkill();
    void RefreshAdFinish();
    engine::Routine DelayRefreshSkill();
    void ClickGetAllButton();
    void GetAllSkillAdFinish();
    void Close();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool Open();
    bool PartsMissing();
    void SetButtonSprite(engine::Image* image, size_t k);
    void ShowYellowBuff();
    bool reported_ = false;     // a missing part is said once
    bool mapReported_ = false;  // and a missing map row
};

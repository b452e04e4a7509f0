#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One button of the turret list: build a turret, upgrade the slot's turret or remove it. The first
// touch selects it and shows what it would do; the list carries it out on the second.
class TurretButton : public engine::Behaviour {
    ENGINE_REFLECTABLE(TurretButton);

public:
    enum class ButtonType { Build = 0, Upgrade = 1, Destroy = 2 };
    enum class ButtonState { Normal = 0, Select = 1 };

    int TurretID = 0;
    // The row acted on: 0 for Build; the slot's level for Upgrade (the next level's row) and Destroy.
    int TurretLevel = 0;
    engine::Handle<engine::Image> TurretIcon;
    engine::Handle<engine::Text> CostText;
    engine::Handle<engine::Text> DestroyText;  // label in place of the cost
    engine::Handle<engine::Text> DescText;
    engine::Handle<engine::Object> DestroyIconObj;
    engine::Handle<engine::Object> OKIconObj;
    engine::Handle<engine::Object> UpgradeIconObj;
    engine::Handle<engine::Object> DescObj;
    std::vector<glm::vec4> CostColor{{1, 1, 1, 1}, {1, 0.25f, 0.25f, 1}};  // affordable, not affordable
    ButtonType nowType = ButtonType::Build;
    float CheckInterval = 0.2f;
    float CheckIntervalMax = 0.2f;

    void Init(int ID, int Level, ButtonType type);
    void SetType(ButtonType type);
    void SetState(ButtonState state);
    void SetTurretInfo();
    void SetCostColor();
    void Click();
    void BeSelect() { SetState(ButtonState::Select); }
    void CancleSelect() { SetState(ButtonState::Normal); }
    ButtonState State() const { return state_; }

    // What the description of a selected button reads.
    static std::string SelectDesc(ButtonType type, int ID, int Level);

protected:
    void Awake() override;
    void Update() override;

private:
    static void Show(engine::Object* o, bool b);
    bool CostShown() const;

    ButtonState state_ = ButtonState::Normal;
};

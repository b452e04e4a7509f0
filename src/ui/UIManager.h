#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "ui/DamageText.h"
#include "weapons/WeaponController.h"

// The screen layer as the battle reaches it: floating damage, heal and miss texts and the roots
// of the health bars. The widgets themselves come with the screens; until then every text is
// recorded so that callers' tests read what a player would have seen.
class UIManager : public engine::Behaviour {
public:
    inline static UIManager* Active = nullptr;

    engine::Handle<engine::Object> EnemyHPBarRoot;
    engine::Handle<engine::Object> DamageTextRoot;
    engine::Handle<engine::Object> CritTextRoot;

    void ShowDamageText(double Damage, engine::Object* TargetObj, WeaponController::DamageType damageType,
                        int Flag);
    void ShowAdditionalText(double Damage, engine::Object* TargetObj, WeaponController::DamageType damageType,
                            int Flag);
    void ShowDamageText(double Damage, engine::Object* TargetObj, DamageText::Type type);
    void ShowMissText(engine::Object* TargetObj);
    void OpenWeaponPowerUpUIObj(bool open);

    struct Text {
        std::string kind;  // "Damage", "Additional", "Miss"
        double Damage = 0;
        engine::Handle<engine::Object> target;
        WeaponController::DamageType damageType = WeaponController::DamageType::Strike;
        int Flag = 0;
        DamageText::Type style = DamageText::Type::Normal;  // for texts given by style
    };
    std::vector<Text> shownForTests;
    int powerUpDialogsOpened = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
};

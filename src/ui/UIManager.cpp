#include "ui/UIManager.h"

void UIManager::Awake() {
    Active = this;
}

void UIManager::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void UIManager::ShowDamageText(double Damage, engine::Object* TargetObj,
                               WeaponController::DamageType damageType, int Flag) {
    shownForTests.push_back({"Damage", Damage, TargetObj, damageType, Flag});
}

void UIManager::ShowAdditionalText(double Damage, engine::Object* TargetObj,
                                   WeaponController::DamageType damageType, int Flag) {
    shownForTests.push_back({"Additional", Damage, TargetObj, damageType, Flag});
}

void UIManager::ShowMissText(engine::Object* TargetObj) {
    shownForTests.push_back({"Miss", 0, TargetObj, WeaponController::DamageType::Strike, 0});
}

void UIManager::ShowDamageText(double Damage, engine::Object* TargetObj, DamageText::Type type) {
    Text t{"Damage", Damage, TargetObj, WeaponController::DamageType::Strike, 0};
    t.style = type;
    shownForTests.push_back(t);
}

void UIManager::OpenWeaponPowerUpUIObj(bool open) {
    if (open) ++powerUpDialogsOpened;
}

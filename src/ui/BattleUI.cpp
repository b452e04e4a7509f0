#include "ui/BattleUI.h"

#include "data/Global.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/TurretListUI.h"

REGISTER_COMPONENT(BattleUI, FIELD(turretListUI));

void BattleUI::OnEnable() {
    if (turretListUI) turretListUI->Hide();
}

void BattleUI::ShowTurretUI(int Type, ObstacleInfo_TurretBase* obstacleInfo_TurretBase) {
    if (turretListUI) turretListUI->Show(Type, obstacleInfo_TurretBase, false);
    Global::PlaySFX("ShowTurretUI", false, false, 1);
}

void BattleUI::HideTurretList() {
    if (gameObject()->activeInHierarchy() && turretListUI) turretListUI->Hide();
}

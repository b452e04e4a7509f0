/*
 * Turns a drone's health into a count of hits, shows the force-field tip and marks the field as
 * up.
 */
#include "enemies/BattleDroneForceField.h"

#include <algorithm>
#include <cmath>

#include "data/EnemyData.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "screens/GuideTipsManager.h"

void BattleDroneForceField::Raise(EnemyAImanager& ai, EnemyController& owner) {
    const EnemyData* row = owner.EnemyTableData;
    // 3.7 gives 3 hits; 0.4 or no row gives 1.
    const double hits = std::max(1.0, std::trunc(double(row ? row->m_Value1 : 1)));
    owner.Hp_Max = hits;
    owner.Hp = hits;
    GuideTipsManager::TryToShowForceFieldTips();
    ai.SetHasATField(true);
}

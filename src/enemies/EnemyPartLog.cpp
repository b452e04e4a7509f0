/*
 * Limits error messages about enemy parts to one per key: Missing words the fault from the enemy's
 * table row, or from the object's name when there is none, and Report drops repeats.
 */
#include "enemies/EnemyPartLog.h"

#include "data/EnemyData.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"

void EnemyPartLog::Report(const std::string& key, const std::string& line) {
    if (said_.insert(key).second) SettingLog::LogError(line);
}

void EnemyPartLog::Missing(const EnemyController& enemy, const std::string& what) {
    const EnemyData* row = enemy.EnemyTableData;
    const std::string name = row ? "enemy " + std::to_string(row->m_ID) + " (" + row->m_Prefab + ")"
                                 : "object " + enemy.gameObject()->name();
    // Enemies of the same row share this key, so a second one lacking the same part adds nothing.
    Report(name + what, "The template of " + name + " has no " + what + "; it plays without it.");
}

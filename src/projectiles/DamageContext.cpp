/*
 * Connects the damage formula to the running battle: each query reads global tables, team totals
 * or the active managers, and each report is passed on to them. The class holds no data of its
 * own, so one shared instance serves all callers. Where a table row, manager or hero is missing,
 * the queries checked here give a neutral answer such as 0, false, -1 or an empty optional, and
 * the reports that need a manager do nothing.
 */
#include "projectiles/DamageContext.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroTeamAtt.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "data/WeaponGroupData.h"
#include "enemies/RoadBlockController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "projectiles/DamageTarget.h"
#include "ui/ScreenEffectCues.h"

namespace {

// The game's own state behind the formula: the team totals, the attribute holder, research, the
// profile's idle map and the battle manager.
class BattleDamageContext final : public DamageContext {
public:
    double TotalHeroAtt_Attack() const override { return HeroTeamAtt::TotalHeroAtt_Attack(); }
    double TotalHeroAtt_AutoAttack() const override { return HeroTeamAtt::TotalHeroAtt_AutoAttack(); }
    // Goes from the current map to its enemy level and then to that level's hit points. A missing
    // row at either step gives 0, so ownerless shots then start from no damage.
    double IdleMapEnemyHp() const override {
        const IdleMapData* map = DataTables::GetIdleMapData(DataManager::IdleMapID());
        const HeroLevelData* level = map ? DataTables::GetHeroLevelData(map->m_EnemyLevel) : nullptr;
        return level ? level->m_EnemyHp : 0;
    }
    bool IsAutoWeaponSpeedUp() const override {
        return BattleManager::Active && BattleManager::Active->IsAutoWeaponSpeedUp();
    }
    double TechAtt(Tech::AttEnum key) const override { return Tech::Get(key); }
    // The pointer stays owned by AttClass and can be null, so callers test it before use.
    const HeroAttInfo* HeroBlock() const override { return AttClass::heroAttInfo.get(); }
    float GetBuffAtt(WeaponAtt key, int weaponId, const DamageTarget* target) const override {
        return AttClass::GetBuffAtt(key, weaponId, target ? target->controller() : nullptr);
    }
    float GetBuffAddDamageByEnemyHp(int weaponId, const DamageTarget* target) const override {
        return AttClass::GetBuffAddDamageByEnemyHp(weaponId, target ? target->controller() : nullptr);
    }
    int DeckWeaponID(int slot) const override {
        const auto& sets = AttClass::weaponAttInfos;
        // The tests run in order: the range check must pass before sets[slot] is read, and the
        // slot before its weapon row.
        if (slot < 0 || size_t(slot) >= sets.size() || !sets[slot] || !sets[slot]->weaponData) return 0;
        return sets[slot]->weaponData->m_ID;
    }
    bool InWeaponGroupList(int weaponId, int groupId) const override {
        const WeaponGroupData* g = DataTables::GetWeaponGroupData(groupId);
        // Id 0 means no weapon, so it is turned away before the list is searched.
        return g && weaponId > 0 &&
               std::find(g->WeaponIDList.begin(), g->WeaponIDList.end(), weaponId) != g->WeaponIDList.end();
    }
    bool CheckGroupByWeaponID(int weaponId, int groupId) const override {
        return DataTables::CheckGroupByWeaponID(weaponId, groupId);
    }
    std::optional<glm::vec3> HeroPosition() const override {
        HeroController* hero = HeroController::Active;
        // An empty result lets the formula skip its distance bonus instead of measuring from a
        // made-up place.
        if (!hero || !hero->gameObject()) return std::nullopt;
        return hero->transform()->position();
    }
    int HeroIndex() const override { return HeroController::Active ? HeroController::Active->HeroIndex : -1; }
    int RandomRange(int minInclusive, int maxExclusive) override {
        return engine::Random::Range(minInclusive, maxExclusive);
    }
    void UpdateAchievment(Achievment::Type type, int value1, int value2, int value3, double num) override {
        Achievment::UpdateAchievment(type, value1, value2, value3, num);
    }
    void ShowHeadShotEffect(const glm::vec3& hitPos) override {
        if (engine::Object* fx =
                ObjectPool::LoadFromResources("WeaponPrefab/HitEffect/harpoon_hit-line", true))
            fx->transform()->setPosition(hitPos);
        // A light haptic pulse needs a device service the desktop build does not have.
    }
    void HeroHeadShotKill() override { ScreenEffectCues::HeadShotKill(); }
    void AutoGunKillEnemy() override {
        const double t = Tech::Get(Tech::AttEnum::AutoWeaponKillFireRateAddTime);
        // The time is overwritten, not added up: a second kill restarts the speed-up at t. Without
        // the research, t is 0 and nothing changes.
        if (BattleManager::Active && t > 0) BattleManager::Active->AutoGunKillSpeedUpTime = float(t);
    }
    void KillEnemyBuffEvent(int weaponId, DamageTarget* target) override {
        AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::KillEnemy, float(weaponId), -1, -1,
                                      target ? target->controller() : nullptr);
    }
    void DamageRoadBlocks(double damage, DamageTarget* roadBlock) override {
        // A target that is not a road-block segment casts to null, and the group is then asked for
        // the index of null. With no active group the damage is dropped.
        auto* segment = roadBlock ? dynamic_cast<RoadBlockController*>(roadBlock->controller()) : nullptr;
        if (RoadBlockGroup::Active)
            RoadBlockGroup::Active->GetDamage(damage, RoadBlockGroup::GetRoadBlockIndex(segment));
    }
};

}  // namespace

DamageContext& DamageContext::Battle() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static BattleDamageContext context;
    return context;
}

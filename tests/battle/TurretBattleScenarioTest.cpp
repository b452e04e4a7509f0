// The whole game on the shipped tables and templates: the turret street's battle, where kills drop
// gears and a slot builds, upgrades and removes a turret through the battle screen's list, and where
// with the stand-in player holding fire a gear rock's gears pay for radar-boosted flare and crossbow
// turrets that clear the first wave on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "UiTest.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "battle/LootObj.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
#include "data/DataTables.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/ui/UiSystem.h"
#include "profile/PlayerDataSave.h"
#include "projectiles/Bullet.h"
#include "ui/BattleUI.h"
#include "ui/BossHpBar.h"
#include "ui/TurretButton.h"
#include "ui/TurretListUI.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace {

using OT = EnemyMoveManager::ObstacleType;

class TurretBattleScenario : public battletest::WholeGameTest {
protected:
    static ObstacleInfo_TurretBase* SlotAt(int x, int y) {
        for (ObstacleInfo_TurretBase* s : Slots())
            if (s->RootVector2[0] == x && s->RootVector2[1] == y) return s;
        ADD_FAILURE() << "no slot on " << x << ", " << y;
        return nullptr;
    }
    // Both touches on a button of the open list.
    bool Choose(TurretButton::ButtonType type, int id) { return Press(type, id) && Press(type, id); }
    // Notes the weapon of every kill seen.
    void CountKills() {
        for (EnemyController* e : world->FindObjectsOfType<EnemyController>())
            if (e->IsDead() && e->TableEnemyID > 0 && seen.insert(e->gameObject()->GetInstanceID()).second)
                ++killsBy[e->KilledByWeaponID];
    }
    static std::vector<ObstacleInfo_TurretBase*> Slots() {
        std::vector<ObstacleInfo_TurretBase*> slots;
        for (ObstacleInfo* o : BattleManager::obstacles)
            if (auto* s = dynamic_cast<ObstacleInfo_TurretBase*>(o)) slots.push_back(s);
        return slots;
    }
    // Touches the list's button of that kind (and turret) through the interface.
    bool Press(TurretButton::ButtonType type, int id = 10301) {
        TurretListUI* list = BattleUI::Active ? BattleUI::Active->turretListUI.Get() : nullptr;
        if (!list) return false;
        for (const auto& b : list->turretButtons) {
            if (!b || b->nowType != type || b->TurretID != id) continue;
            // The buttons share one name, so the touch goes to where the layout put this one.
            auto* ui = world->FindService<engine::UiSystem>();
            for (const engine::UiSystem::Node& n : ui->Layout()) {
                if (n.object != b->gameObject()) continue;
                const glm::vec4 p = n.localToWorld * glm::vec4(n.rect.center(), 0.f, 1.f);
                const glm::vec2 at = glm::vec2(p) / engine::UiTest::ToScreen(glm::vec2(1.f));
                engine::Object* expected = b->gameObject();
                engine::Object* hit = engine::UiTest::ClickAt(*world, at.x, at.y);
                if (hit != expected)
                    ADD_FAILURE() << "the touch at " << at.x << ", " << at.y << " reached "
                                  << (hit ? hit->name() : std::string("nothing"));
                return hit == expected;
            }
        }
        return false;
    }

    std::set<int64_t> seen;
    std::map<int, int> killsBy;
};

TEST_F(TurretBattleScenario, KillsPayGearsThatBuildUpgradeAndRemoveATurretOnTheStreetSlots) {
    Boot("win", 7);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::idleMapDataNow && BattleManager::Active &&
                   !BattleManager::Active->NextStageAnimationFlag;
        },
        60));
    const WeaponData* gun = DataTables::GetWeaponData(10301);
    ASSERT_NE(gun, nullptr);
    if (!engine::Resources::LoadTemplate(gun->m_Prefab)) GTEST_SKIP() << "no template for turret 10301 yet";

    BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::NowState == BattleManager::State::Boss && BattleUI::Active &&
                   BattleUI::Active->gameObject()->activeInHierarchy() &&
                   !BattleManager::Active->NextStageAnimationFlag && BattleManager::StageID == 1;
        },
        20));
    EXPECT_EQ(BattleManager::NowBossStateType, BattleManager::BossStateType::Turret);
    const std::vector<ObstacleInfo_TurretBase*> slots = Slots();
    ASSERT_EQ(slots.size(), 6u);
    for (ObstacleInfo_TurretBase* s : slots) {
        EXPECT_EQ(BattleManager::MapPointInfo[size_t(s->RootVector2[0])][size_t(s->RootVector2[1])], 0);
        EXPECT_TRUE(s->ColliderObj->activeSelf());
    }
    ASSERT_TRUE(RunUntil([] { return BattleManager::GearNum > 0; }, 60)) << "the kills' gear pickups";

    // The gears for the exact sums below: a build of 100 and an upgrade of 150.
    BattleManager::GearNum = 300;
    ObstacleInfo_TurretBase* slot = slots[2];
    const auto [x, y] = slot->RootVector2;
    slot->Click();
    ASSERT_TRUE(Press(TurretButton::ButtonType::Build));
    ASSERT_TRUE(Press(TurretButton::ButtonType::Build));
    ASSERT_EQ(slot->TurretID, 10301);
    EXPECT_EQ(BattleManager::GearNum, 200);
    ASSERT_TRUE(Press(TurretButton::ButtonType::Upgrade)) << "200 covers level 2: the upgrade list";
    ASSERT_TRUE(Press(TurretButton::ButtonType::Upgrade));
    EXPECT_EQ(slot->TurretLevel, 2);
    EXPECT_EQ(BattleManager::GearNum, 50);
    ASSERT_TRUE(BossHpBar::Active && BossHpBar::Active->GearNum);
    EXPECT_EQ(BossHpBar::Active->GearNum->text, "50") << "the boss bar's gear count follows each upgrade";
    EXPECT_TRUE(BattleUI::Active->turretListUI->turretButtons.empty()) << "50 does not cover level 3";
    world->Step(1.0 / 45);
    EXPECT_EQ(BattleManager::MapPointInfo[size_t(x)][size_t(y)], int(OT::ObstacleCanJump));
    EXPECT_FLOAT_EQ(BattleManager::MapPointObstacleHeightInfo[size_t(x)][size_t(y)], 2);

    slot->Click();
    ASSERT_TRUE(Press(TurretButton::ButtonType::Destroy));
    ASSERT_TRUE(Press(TurretButton::ButtonType::Destroy));
    EXPECT_FALSE(slot->IsBuiltATurret());
    world->Step(1.0 / 45);
    EXPECT_EQ(BattleManager::MapPointInfo[size_t(x)][size_t(y)], 0);
    // Level 2 reclaims 75 at 50 %: five pickups of 7 fly back.
    ASSERT_TRUE(RunUntil([] { return BattleManager::GearNum >= 85; }, 10));
    EXPECT_EQ(Slots().size(), 6u);
}

// The hero holds fire. A gear rock raised to level 2 drops its first 10 gears; with them (and the
// rest given) a radar, a flare turret and a crossbow turret go up to level 3, the two guns in the
// radar's reach: 40 % on every shot, and the two clear the first stage's wave. Removing the level-3
// flare turret (reclaim 140 at 50 %) drops five pickups of trunc(70 / 5) = 14.
TEST_F(TurretBattleScenario, RockGearsPayForRadarBoostedFlareAndCrossbowTurretsThatClearTheWave) {
    Boot("win", 7);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::idleMapDataNow && BattleManager::Active &&
                   !BattleManager::Active->NextStageAnimationFlag;
        },
        60));
    // Radar skill 1 not learned: the level-3 radar reaches 2 x 3 - 1 = 5 cells.
    ASSERT_NE(PlayerDataSave::Save->TurretInfos.Find(10701), nullptr);
    BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::NowState == BattleManager::State::Boss && BattleUI::Active &&
                   BattleUI::Active->gameObject()->activeInHierarchy() &&
                   !BattleManager::Active->NextStageAnimationFlag && BattleManager::StageID == 1 &&
                   BattleManager::BattleStart && !UIManager::Active->ChangeStageAnimationObj->activeSelf();
        },
        20));
    AutoPlayer::mode = AutoPlayer::Mode::Lose;  // no shots from the hero in the fight
    BattleManager::GearNum = 200;               // the rock's build (80) and its level 2 (120)

    ObstacleInfo_TurretBase* rock = SlotAt(4, 12);
    ObstacleInfo_TurretBase* radar = SlotAt(1, 8);
    ObstacleInfo_TurretBase* flare = SlotAt(3, 8);  // 2 cells from the radar
    ObstacleInfo_TurretBase* bow = SlotAt(0, 4);    // 1 + 4 = 5 cells from the radar
    ASSERT_TRUE(rock && radar && flare && bow);
    rock->Click();
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Build, 10901));
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Upgrade, 10901)) << "120 left covers level 2";
    EXPECT_EQ(rock->TurretLevel, 2);
    EXPECT_EQ(BattleManager::GearNum, 0);
    ASSERT_TRUE(RunUntil([] { return BattleManager::GearNum > 0; }, 15)) << "the rock's first drop";
    ASSERT_EQ(BattleManager::GearNum, 10) << "row 1090102: 10 gears a drop, nothing else pays yet";

    // 10 from the rock + 1760 = the radar (150 + 200 + 300), the flare (120 + 180 + 280) and the
    // bow (110 + 170 + 260), each to level 3.
    BattleManager::GearNum += 1760;
    radar->Click();
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Build, 10701));
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Upgrade, 10701));
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Upgrade, 10701));
    EXPECT_EQ(radar->TurretLevel, 3);
    flare->Click();
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Build, 10401));
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Upgrade, 10401));
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Upgrade, 10401));
    bow->Click();
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Build, 11001));
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Upgrade, 11001));
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Upgrade, 11001));
    EXPECT_EQ(flare->TurretLevel, 3);
    EXPECT_EQ(bow->TurretLevel, 3);
    EXPECT_EQ(BattleManager::GearNum, 0);
    for (ObstacleInfo_TurretBase* s : {flare, bow}) {
        auto* body = s->TurretObj ? s->TurretObj->GetComponent<TurretWeaponBase>() : nullptr;
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->turretWeaponController->AttackAdd, 40) << s->TurretID;
    }

    BulletTestAccess::ClearGivenLog();
    const bool cleared = RunUntil(
        [&] {
            CountKills();
            return BattleManager::CreatEnemyFinishFlag && BattleManager::enemys.empty();
        },
        120);
    ASSERT_TRUE(cleared) << BattleManager::enemys.size() << " enemies still standing";
    ASSERT_EQ(BattleManager::StageID, 1);
    ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss) << "the barricade held";
    EXPECT_GT(killsBy[10401], 0) << "the flare turret's kills";
    EXPECT_GT(killsBy[11001], 0) << "the crossbow turret's kills";
    int others = 0;
    for (const auto& [weapon, n] : killsBy)
        if (weapon != 10401 && weapon != 11001) others += n;
    EXPECT_EQ(others, 0) << "only the two turrets shot";
    std::map<int, int> shots;
    for (const auto& g : BulletTestAccess::GivenLog()) {
        ++shots[g.weaponId];
        EXPECT_EQ(g.ownerType, int(WeaponController::OwnerType::AutoWeapon));
        // Rows 1040103 (190 %) and 1100103 (180 %), each with the radar's 40 %.
        EXPECT_NEAR(g.damageFixRatio, g.weaponId == 10401 ? 1.9f * 1.4f : 1.8f * 1.4f, 1e-5f) << g.weaponId;
    }
    EXPECT_GT(shots[10401], 0);
    EXPECT_GT(shots[11001], 0);

    flare->Click();
    ASSERT_TRUE(Choose(TurretButton::ButtonType::Destroy, 10401));
    EXPECT_FALSE(flare->IsBuiltATurret());
    int refund = 0;
    for (const LootObj* l : world->FindObjectsOfType<LootObj>())
        if (l->Type == LootObj::LootType::TurretGear && l->LootValue == 14) ++refund;
    EXPECT_EQ(refund, 5);
    const int before = BattleManager::GearNum;
    EXPECT_TRUE(RunUntil([&] { return BattleManager::GearNum >= before + 70; }, 10));
}

}  // namespace

// The whole game from its loader scene, as the headless front end runs it, with the stand-in
// player: the first idle map's boss fight won with the deck firing, and lost with the road blocks at
// one hit point; each comes back to the idle map with the profile changed as the fight earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/RoadBlockGroup.h"
#include "combat/Tech.h"
#include "data/IOHelper.h"
#include "data/IdleMapData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "ui/MapLight.h"
#include "ui/StageIconGroup.h"
#include "ui/UIManager.h"

namespace {

using Ach = Achievment::Type;

class WholeGameBossFight : public battletest::WholeGameTest {
protected:
    void RunFor(double seconds) {
        (void)RunUntil([] { return false; }, seconds);
    }
    static bool InFight() { return BattleManager::NowState == BattleManager::State::Boss; }
    static double Record(Ach type) { return Achievment::GetRecord(int(type)); }
    static long Chests(int id) {
        const auto& list = DataManager::GetChestList();
        return std::count(list.begin(), list.end(), id);
    }
    PlayerDataSave::SaveData OnDisk() const {
        return IOHelper::GetData<PlayerDataSave::SaveData>(
            (data.path() / "Save" / "GameDataNew.sav").string(), true);
    }
};

TEST_F(WholeGameBossFight, WonWithTheDeckFiringEarnsTheBossSpoilsAndTheNextIdleMap) {
    Boot("win", 3);
    ASSERT_TRUE(RunUntil(InFight, 600)) << "the idle kills of map 1 and the boss button";
    const int diamonds = DataManager::GetNowDiamond();
    const int books = DataManager::GetNowTechPoint(0);
    const long spoils = Chests(11);
    const double kills = Record(Ach::KillEnemy);
    ASSERT_TRUE(RunUntil([] { return !InFight(); }, 300));
    EXPECT_EQ(Record(Ach::KillEnemy) - kills, 16);  // ten, then five and the boss
    EXPECT_EQ(DataManager::IdleMapID(), 2);
    EXPECT_EQ(Record(Ach::IdleMapIndex), 1);  // the map index less one
    EXPECT_EQ(DataManager::IdleMapKillNum(), 0);

    // The boss's spoils (loot 1101) reach the profile as their pickups land: 12 diamonds, 4 books
    // of the first kind and the chest "Boss Spoils I" (11); the field's own loot has none of them
    // but the odd book.
    // They fly to the hero, who is put back at the start of its line at the fade: the pickups land
    // in any order.
    ASSERT_TRUE(RunUntil(
        [spoils, books] { return Chests(11) > spoils && DataManager::GetNowTechPoint(0) - books >= 4; }, 10));
    EXPECT_EQ(Chests(11) - spoils, 1);
    EXPECT_EQ(DataManager::GetNowDiamond() - diamonds, 12);
    EXPECT_GE(DataManager::GetNowTechPoint(0) - books, 4);
    ASSERT_TRUE(RunUntil(
        [] { return BattleManager::idleMapDataNow && BattleManager::idleMapDataNow->m_IdleMapID == 2; }, 10));

    // The markers move on to the new idle map without a restart.
    ASSERT_TRUE(StageIconGroup::Active);
    ASSERT_TRUE(RunUntil([] { return !BattleManager::Active->NextStageAnimationFlag; }, 10));
    world->Advance(3, 45);
    // Map 1 has no previous map; map 2 shows map 1 before it, joined by the first line.
    ASSERT_TRUE(StageIconGroup::Active->LineObj1);
    EXPECT_TRUE(StageIconGroup::Active->LineObj1->activeSelf());

    const PlayerDataSave::SaveData disk = OnDisk();
    EXPECT_EQ(disk.IdleMapID, PlayerDataSave::Save->IdleMapID);
    EXPECT_EQ(disk.Diamond, PlayerDataSave::Save->Diamond);
    EXPECT_EQ(disk.ChestIDs, PlayerDataSave::Save->ChestIDs);
}

TEST_F(WholeGameBossFight, LostWithTheRoadBlocksAtOneHitPointKeepsTheIdleMapAndEarnsNoSpoils) {
    Boot("lose", 5);
    ASSERT_TRUE(RunUntil(InFight, 600)) << "the idle kills of map 1 and the boss button";
    const int diamonds = DataManager::GetNowDiamond();
    const long spoils = Chests(11);
    ASSERT_TRUE(RunUntil([] { return !BattleManager::enemys.empty(); }, 30));
    RoadBlockGroup::RoadBlockHp = 1;
    ASSERT_TRUE(RunUntil([] { return !InFight(); }, 120)) << "the first blow ends the fight";
    EXPECT_LE(RoadBlockGroup::RoadBlockHp, 0);
    EXPECT_EQ(DataManager::IdleMapID(), 1);
    EXPECT_EQ(Record(Ach::IdleMapIndex), 0);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::idleMapDataNow && BattleManager::idleMapDataNow->m_IdleMapID == 1 &&
                   !BattleManager::enemys.empty();
        },
        20))
        << "back on idle map 1 with its enemies";
    EXPECT_EQ(DataManager::GetNowDiamond(), diamonds);
    EXPECT_EQ(Chests(11), spoils);

    const PlayerDataSave::SaveData disk = OnDisk();
    EXPECT_EQ(disk.IdleMapID, PlayerDataSave::Save->IdleMapID);
    EXPECT_EQ(disk.BossFightTimes, 1);  // counted and saved when the fight began
}

// A press on the boss marker during the fade after a lost fight starts nothing; the next fight,
// started once the black has lifted, opens with its stage 1 and that stage's spawns.
TEST_F(WholeGameBossFight, ABossButtonPressDuringTheFadeAfterALossIsRefused) {
    Boot("lose", 5);
    ASSERT_TRUE(RunUntil(InFight, 600)) << "the idle kills of map 1 and the boss button";
    ASSERT_TRUE(RunUntil([] { return !BattleManager::enemys.empty(); }, 30));
    RoadBlockGroup::RoadBlockHp = 1;
    ASSERT_TRUE(RunUntil([] { return !InFight(); }, 120)) << "the first blow ends the fight";
    const int blacks = BattleManager::ChangeStageTimes();
    UIManager* ui = UIManager::Active;
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->CoverObj->activeInHierarchy());
    EXPECT_FALSE(ui->MainUIObj->activeSelf());  // the fight's screen until the black

    ui->ClickBossButton();
    EXPECT_FALSE(InFight());
    ASSERT_TRUE(RunUntil([] { return ChangeStageAnimation::MapSwitchFlag; }, 5));
    EXPECT_TRUE(ui->MainUIObj->activeSelf());
    ui->ClickBossButton();
    EXPECT_FALSE(InFight());
    ASSERT_TRUE(RunUntil([] { return !BattleManager::Active->NextStageAnimationFlag; }, 5));
    EXPECT_FALSE(ui->CoverObj->activeSelf());
    world->Advance(2, 45);
    EXPECT_EQ(BattleManager::ChangeStageTimes(), blacks + 1);  // one black moment
    EXPECT_FALSE(InFight());

    ASSERT_GE(BattleManager::KillNum, BattleManager::idleMapDataNow->m_KillNumMax);
    ui->ClickBossButton();
    ASSERT_TRUE(InFight());
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    EXPECT_EQ(BattleManager::ChangeStageTimes(), blacks + 2);
    ASSERT_TRUE(RunUntil([] { return !BattleManager::enemys.empty(); }, 30)) << "stage 1's spawns";
    EXPECT_EQ(BattleManager::StageID, 1);
    EXPECT_GT(BattleManager::EnemyBornIndex, 0);
}

// The boss skills on the barricade and the map light of the main scene: the speed-up and the repair
// set the three segments' effects going, the armed air strike dims the map through the light's
// animation, and each goes off again when its skill ends.
TEST_F(WholeGameBossFight, BossSkillsShowOnTheRoadBlocksAndTheMapLight) {
    Boot("lose", 5);
    ASSERT_TRUE(RunUntil(InFight, 600)) << "the idle kills of map 1 and the boss button";
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 10));
    TapAwayBattleTips();  // map 1's tips hold the battle: the skills' times run once they are gone
    RoadBlockGroup* group = RoadBlockGroup::Active;
    BattleManager* bm = BattleManager::Active;
    ASSERT_TRUE(group && bm && MapLight::Active);
    ASSERT_EQ(group->SpeedEffect.size(), 3u);
    ASSERT_EQ(group->HealEffect.size(), 3u);
    auto shown = [](const std::vector<engine::Handle<engine::Object>>& loops,
                    const std::vector<engine::Handle<engine::Object>>& starts) {
        int on = 0;
        for (const auto& o : loops) {
            const auto* fx = o ? o->GetComponent<engine::ParticleEmitter>() : nullptr;
            on += fx && fx->emitting && fx->particleCount() > 0;
        }
        for (const auto& o : starts) on += o && o->activeInHierarchy();
        return on;
    };
    engine::Animator* dimmer = MapLight::Active->gameObject()->GetComponent<engine::Animator>();
    ASSERT_NE(dimmer, nullptr);
    const float ambient = engine::RenderSettings::ambientIntensity();

    // Researched: 5 s of speed-up, a repair of 3 ticks.
    Tech::TechAttMap[Tech::AttEnum::AutoWeaponSkillTime] = 5;
    Tech::TechAttMap[Tech::AttEnum::RepairSkillTime] = 3;
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm->UseBossSkill(1));
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm->UseBossSkill(2));
    ASSERT_TRUE(bm->UseBossSkill(0));
    RunFor(0.5);
    EXPECT_EQ(shown(group->SpeedEffect, group->SpeedEffectStart), 6);
    EXPECT_EQ(shown(group->HealEffect, group->HealEffectStart), 6);
    EXPECT_TRUE(dimmer->IsInState("Dark"));
    EXPECT_FLOAT_EQ(MapLight::Active->LightFix, 0.35f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), ambient * 0.45f);

    ASSERT_TRUE(bm->UseBossSkill(0));  // the second press puts the aiming away
    RunFor(5);
    EXPECT_EQ(shown(group->SpeedEffect, group->SpeedEffectStart), 0);
    EXPECT_EQ(shown(group->HealEffect, group->HealEffectStart), 0);
    EXPECT_TRUE(dimmer->IsInState("Bright"));
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), ambient);
    EXPECT_TRUE(InFight());
}

}  // namespace

#pragma once
// Steps shared by the whole-game boss fights: the power-up marker and its dialog, and the lookups
// the air strike's checks need.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GameRecorders.h"
#include "UiTest.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "battle/PowerUpIconEffect.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "enemies/EnemyController.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "ui/PauseDialog.h"
#include "ui/UIManager.h"
#include "ui/WeaponSkillSelectUI.h"

namespace battletest {

// Where a point of the lane is on the screen, for a finger's path.
inline glm::vec2 OnScreen(glm::vec3 p) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
    return {s.x, s.y};
}

// The air strike's target in the scenarios: three zombies of 100,000 hit points near the far end
// (cells (1, 9), (2, 9), (2, 10)), too tough for the guns in the time a strike takes. Empty when
// one could not be made.
inline std::vector<engine::Handle<EnemyController>> ToughGroup(BattleManager& bm) {
    std::vector<engine::Handle<EnemyController>> group;
    for (auto [x, y] : {std::pair{1, 9}, std::pair{2, 9}, std::pair{2, 10}}) {
        EnemyController* e = bm.CreatNewEnemy(1001, x, y, 0);
        if (!e) return {};
        e->Hp = e->Hp_Max = 1e5;
        group.emplace_back(e);
    }
    return group;
}
// Where the group stands: between its three cells.
inline glm::vec3 ToughGroupCentre() {
    return BattleManager::CellToWorld(2, 9) + glm::vec3(-0.7f, 0, 0.7f);
}

// The battle's live object of type T, if any.
template <class T>
T* LiveInBattle() {
    return BattleManager::Active ? BattleManager::Active->world()->FindObjectOfType<T>() : nullptr;
}

class PowerUpFightTest : public WholeGameTest {
protected:
    static constexpr const char* kDialog = "UIRoot/Screens/WeaponPowerUpUI/";
    static constexpr int kPistol = 1;
    static constexpr double kFrame = 1.0 / 45;

    // The game up on idle map 1, the hero holding the pistol.
    void BootOnIdleMap() {
        Boot("", 38);
        ASSERT_TRUE(RunUntil(
            [] {
                return BattleManager::idleMapDataNow && BattleManager::Active &&
                       !BattleManager::Active->NextStageAnimationFlag && HeroController::Active &&
                       HeroController::Active->WeaponIndex == 0;
            },
            60));
        savedPistol = DataManager::GetWeaponInfo(kPistol)->SkillLevelList;
    }
    // The boss fight of `map`, until the fade of its first stage has lifted.
    void BeginBossFight(int map) {
        BattleManager::Active->BattleActiveStart(map, BattleManager::BossState::Normal);
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
        ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 10));
    }
    void StartBossFight(int map) {
        ASSERT_NO_FATAL_FAILURE(BootOnIdleMap());
        ASSERT_NO_FATAL_FAILURE(BeginBossFight(map));
    }
    // The marker shows when the fade's black lifts and opens nothing until the fade has ended;
    // then the hero, walking its line, comes within 5 of it and the dialog opens.
    void WalkToTheMarker() {
        engine::Object* marker = BattleManager::Active->PowerUpGroupObj.Get();
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(RunUntil([marker] { return marker->activeSelf(); }, 10)) << "the marker never showed";
        EXPECT_FALSE(Dialog()->activeSelf());
        ASSERT_TRUE(RunUntil([] { return PowerUpIconEffect::NeedCheckPos; }, 10)) << "the fade never ended";
        heroXAtFadeEnd = HeroController::Active->transform()->position().x;
        ASSERT_TRUE(RunUntil([this] { return Dialog()->activeSelf(); }, 20)) << "the hero never reached it";
        const float heroX = HeroController::Active->transform()->position().x;
        EXPECT_LE(std::fabs(heroX - marker->transform()->position().x), PowerUpIconEffect::kOpenDistance);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(PauseDialog::OpenCount(), 1);
    }
    // The cards come one by one on real time, while the world stands still.
    void WaitForTheCards(size_t n) {
        WeaponSkillSelectUI* d = Ui();
        const glm::vec3 hero = HeroController::Active->transform()->position();
        ASSERT_TRUE(RunUntil([d, n] { return d->ShowIndex == int(n); }, 2)) << "the cards never showed";
        EXPECT_EQ(HeroController::Active->transform()->position(), hero);
    }
    engine::Object* Dialog() const { return UIManager::Active->WeaponPowerUpUIObj.Get(); }
    WeaponSkillSelectUI* Ui() const { return Dialog()->GetComponent<WeaponSkillSelectUI>(); }
    WeaponSkillElement& Card(size_t i) const { return *Ui()->weaponSkillElements[i]; }
    bool Press(const std::string& rel) { return engine::UiTest::Click(*world, kDialog + rel); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    static int Toasts(int id) {
        const std::vector<int> ids = ErrorMsgTestAccess::ShownIds();
        return int(std::count(ids.begin(), ids.end(), id));
    }
    static const WeaponAttInfo& Set(size_t slot) { return *AttClass::weaponAttInfos.at(slot); }

    std::array<int, 4> savedPistol{};
    float heroXAtFadeEnd = 0;
};

}  // namespace battletest

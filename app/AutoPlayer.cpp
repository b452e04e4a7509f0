/*
 * Update works down a fixed order each frame: popups, then the boss button and gold, then aiming.
 * A popup ends the frame early, so the timers below it stand still meanwhile. Touches go to
 * engine::InputFeed as one finger, and `holding` records whether it is down, so that presses and
 * lifts stay paired.
 */
#include "AutoPlayer.h"

#include "battle/BattleManager.h"
#include "data/IdleMapData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "hero/EnemyRef.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "ui/BattleTipsUI.h"
#include "ui/UIManager.h"
#include "ui/WeaponSkillSelectUI.h"

namespace {

constexpr int kFinger = 0;
constexpr float kRetapSeconds = 0.5f;  // a fresh tap now and then follows a moving enemy

// The live enemy closest to the barricade.
EnemyController* NearestEnemy() {
    engine::Handle<EnemyController> best;
    float bestZ = 0;
    for (EnemyController* e : BattleManager::enemys) {
        if (!e || !e->gameObject() || enemyaim::IsDead(*e)) continue;
        const float z = enemyaim::Position(*e).z;
        // The empty handle admits the first live enemy, so the starting bestZ of 0 is never
        // compared. With z values 9, 6, 7 it takes 9, then 6, and keeps 6; on a tie the earlier
        // entry stays.
        if (!best || z < bestZ) {
            best = e;
            bestZ = z;
        }
    }
    return best.Get();
}

}  // namespace

void AutoPlayer::Release() {
    // Makes repeated calls harmless, as Update may call this every frame while there is nothing to
    // aim at.
    if (!holding) return;
    engine::InputFeed::PointerUp(kFinger, {0, 0});
    holding = false;
}

void AutoPlayer::Update() {
    if (mode == Mode::Off || !BattleManager::Active) return;
    // A tips popup holds the battle until it is tapped away, page by page.
    if (UIManager* ui = UIManager::Active;
        ui && ui->BattleTipsUIObj && ui->BattleTipsUIObj->activeInHierarchy()) {
        Release();
        if (auto* tips = ui->BattleTipsUIObj->GetComponent<BattleTipsUI>()) tips->Click();
        return;
    }
    // A power-up dialog holds the battle too: the first card is taken once it shows.
    if (UIManager* ui = UIManager::Active;
        ui && ui->WeaponPowerUpUIObj && ui->WeaponPowerUpUIObj->activeInHierarchy()) {
        Release();
        auto* dialog = ui->WeaponPowerUpUIObj->GetComponent<WeaponSkillSelectUI>();
        if (dialog && dialog->ShowIndex > 0 && !dialog->weaponSkillElements.empty()) {
            if (WeaponSkillElement* card = dialog->weaponSkillElements[0].Get()) card->Click(true);
            dialog->SelectSkill();
        }
        return;
    }
    const float dt = engine::Time::deltaTime();
    const bool boss = BattleManager::NowState == BattleManager::State::Boss;

    bossButtonTimer -= dt;
    if (boss) bossFightSeen = true;
    const IdleMapData* idle = BattleManager::idleMapDataNow;
    const bool mayStart = mode == Mode::Win || !bossFightSeen;
    // The two-second timer spaces out presses while the state has not yet turned to Boss.
    if (!boss && mayStart && idle && BattleManager::KillNum >= idle->m_KillNumMax && bossButtonTimer <= 0 &&
        UIManager::Active) {
        bossButtonTimer = 2;
        UIManager::Active->ClickBossButton();
    }

    // Between fights the gold goes into the deck's heroes, as a player would spend it.
    spendTimer -= dt;
    if (!boss && spendTimer <= 0 && PlayerDataSave::Save) {
        spendTimer = 2;
        const auto& decks = PlayerDataSave::Save->deckInfos;
        const size_t index = size_t(PlayerDataSave::Save->DeckIndex);
        // A negative DeckIndex wraps to a huge size_t, so this one test rejects both ends.
        if (index < decks.size())
            for (int id : decks[index].Deck_HeroIds)
                if (id > 0) (void)DataManager::HeroLevelup(id);
    }

    EnemyController* target = NearestEnemy();
    engine::Camera* camera = engine::Camera::main();
    // Checked only here, so the timers and the boss flag above still advance during a fight being
    // lost.
    if ((boss && mode == Mode::Lose) || !target || !camera) {
        Release();
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(enemyaim::Position(*target));
    if (screen.z <= 0) {
        Release();
        return;
    }
    retapTimer -= dt;
    if (holding) {
        // With frames of 0.2 s, the timer reads 0.3, 0.1, then -0.1: two moves, a lift, and a new
        // press on the fourth frame.
        if (retapTimer > 0)
            engine::InputFeed::PointerMove(kFinger, {screen.x, screen.y});
        else
            Release();  // the next frame taps again
        return;
    }
    engine::InputFeed::PointerDown(kFinger, {screen.x, screen.y});
    holding = true;
    retapTimer = kRetapSeconds;
}

// The whole game on the shipped tables, drawn through the GL backend: in the turret street's battle
// the hero holds fire for a first picture, then takes the lightning emitter (row 37) and fires, and
// its beam on an enemy is drawn; then the chain lightning (row 31), and its hops are drawn. Both
// lines are the pale blue bolt texture added over the scene: the pictures with them hold clearly
// more near-white lane pixels than the one without.
// Usage: lightning_smoke out_dir (the run plays on a fresh profile in out_dir/lightning_data)
#include <cstdio>
#include <string>

#include "AutoPlayer.h"
#include "battle/BattleManager.h"
#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "projectiles/ChainLightningProjectile.h"
#include "projectiles/Lightning.h"
#include "projectiles/Lightning_Chain.h"
#include "tests/desktop/GameWindowRun.h"
#include "tests/desktop/RgbImage.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace {

using Shot = desktopcheck::Image;

int Fail(const char* why) {
    std::fprintf(stderr, "lightning_smoke: %s\n", why);
    return 1;
}

// The bolt texture's pale blue (0.55, 0.75, 1) added over the street's green comes out near white.
// Counted on the lane between the road blocks and the far enemies, away from the white damage
// numbers over the enemies.
long BoltPixels(const Shot& image) {
    long n = 0;
    for (int y = image.height * 3 / 10; y < image.height * 3 / 4; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            if (p[0] > 215 && p[1] > 215 && p[2] > 215) ++n;
        }
    return n;
}

int hopsShown = 0;
void NoteHop(engine::Object*, const ChainLightningProjectile::Hop&) {
    ++hopsShown;
}

void Equip(int weaponId) {
    DataManager::SetDeckWeaponID(weaponId, 0);
    HeroController::Active->RecreatWeaponInfo(true);
}

// The beam held on an enemy and open (at its full width when `full`): each new touch of the
// stand-in player opens it again from nothing, and the full width comes well inside a touch.
bool BeamOnEnemy(engine::World& world, bool full) {
    for (Lightning* beam : world.FindObjectsOfType<Lightning>()) {
        const engine::LineRenderer* line = beam->line.Get();
        if (beam->gameObject()->activeInHierarchy() && beam->isActive && beam->Step == 1 && beam->EndObj &&
            beam->EndObj->GetComponentInParent<EnemyController>() && line &&
            (full ? line->widthMultiplier >= beam->beamWidthMax : line->widthMultiplier > 0))
            return true;
    }
    return false;
}

bool ChainShown(engine::World& world) {
    for (Lightning_Chain* chain : world.FindObjectsOfType<Lightning_Chain>())
        if (chain->gameObject()->activeInHierarchy()) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: lightning_smoke out_dir");
    const std::string without = std::string(argv[1]) + "/lightning_none.png";
    const std::string beamPng = std::string(argv[1]) + "/lightning_beam.png";
    const std::string chainPng = std::string(argv[1]) + "/lightning_chain.png";
    const char* problem = nullptr;
    bool saved = true;
    {
        desktopcheck::GameWindowRun run("lightning", argv[1], 7, "lose");
        if (!run.started()) return 1;
        engine::World& world = run.world();
        if (!run.StepUntil(
                [] {
                    return HeroController::Active && HeroController::Active->weaponController &&
                           BattleManager::idleMapDataNow && BattleManager::Active &&
                           !BattleManager::Active->NextStageAnimationFlag;
                },
                120))
            problem = "the idle battle did not start";
        if (!problem) {
            BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
            // Playing to lose, the stand-in player lets go for the whole fight.
            if (!run.StepUntil(
                    [] {
                        return BattleManager::NowState == BattleManager::State::Boss &&
                               !BattleManager::Active->NextStageAnimationFlag &&
                               BattleManager::StageID == 1 && BattleManager::BattleStart &&
                               !UIManager::Active->ChangeStageAnimationObj->activeSelf() &&
                               BattleManager::enemys.size() >= 3;
                    },
                    60))
                problem = "the turret battle did not start with enemies on the street";
        }
        if (!problem) {
            Equip(37);
            saved = run.Draw(5, without);
            AutoPlayer::mode = AutoPlayer::Mode::Win;
            if (!run.StepUntil([&] { return BeamOnEnemy(world, true); }, 20))
                problem = "the emitter's beam reached no enemy";
        }
        if (!problem) {
            saved = run.Draw(1, beamPng) && saved;
            if (!BeamOnEnemy(world, false)) problem = "the beam went out while it was drawn";
        }
        if (!problem) {
            Equip(31);
            ChainLightningProjectile::ShowHop = &NoteHop;
            if (!run.StepUntil([&] { return hopsShown > 0 && ChainShown(world); }, 20))
                problem = "the chain lightning drew no hop";
        }
        if (!problem) saved = run.Draw(1, chainPng) && saved;
        ChainLightningProjectile::ShowHop = nullptr;
        AutoPlayer::mode = AutoPlayer::Mode::Off;
    }
    if (problem) return Fail(problem);
    if (!saved) return Fail("a screenshot was not written");

    Shot none, beam, chain;
    if (!desktopcheck::Load("lightning_smoke", without, none) ||
        !desktopcheck::Load("lightning_smoke", beamPng, beam) ||
        !desktopcheck::Load("lightning_smoke", chainPng, chain))
        return 1;
    int failures = 0;
    const long least = long(none.width) * none.height / 2000;
    const long n0 = BoltPixels(none), n1 = BoltPixels(beam), n2 = BoltPixels(chain);
    if (n1 < n0 + least) failures += Fail("the emitter's beam does not show");
    if (n2 < n0 + least) failures += Fail("the chain does not show");
    std::printf("lightning_smoke: bolt pixels %ld without, %ld with the beam, %ld with the chain\n", n0, n1,
                n2);
    return failures == 0 ? 0 : 1;
}

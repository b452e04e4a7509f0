// The whole game on the shipped tables, drawn through the GL backend: the idle battle with the hero
// holding fire, then with the throwing knives (row 4) until a few knives are stuck in enemies, then
// with the energy minigun (row 38) until several balls are in flight. The stuck knives add their
// white, the balls their light blue, over the picture without them.
// Usage: knife_energyball_smoke out_dir (the run plays on a fresh profile in out_dir/knife_energyball_data)
#include <cstdio>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "battle/BattleManager.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "projectiles/Bullet_MinigunEnegy.h"
#include "projectiles/ThrowingKnife.h"
#include "tests/desktop/GameWindowRun.h"
#include "tests/desktop/RgbImage.h"
#include "ui/BattleAmmoInfo.h"
#include "ui/DamageText.h"
#include "weapons/WeaponController.h"

using namespace engine;

namespace {

using Shot = desktopcheck::Image;

int Fail(const char* why) {
    std::fprintf(stderr, "knife_energyball_smoke: %s\n", why);
    return 1;
}

template <class Match>
long CountPixels(const Shot& image, Match match) {
    long n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            if (match(int(p[0]), int(p[1]), int(p[2]))) ++n;
        }
    return n;
}

// The knives' blades: lit white, nearly grey-free.
long BladePixels(const Shot& image) {
    return CountPixels(image, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
}

// The balls' light blue: blue on top, red well below green.
long BallPixels(const Shot& image) {
    return CountPixels(image, [](int r, int g, int b) { return b > 170 && g > 120 && r + 40 < g && g <= b; });
}

// The damage numbers and the ammo bubble's count are white too and change between the pictures:
// they go before a picture that counts the blades.
void HideWhiteWidgets(World& world) {
    for (DamageText* t : world.FindObjectsOfType<DamageText>()) t->gameObject()->SetActive(false);
    if (BattleAmmoInfo::Active) BattleAmmoInfo::Active->gameObject()->SetActive(false);
}

bool Equip(int weaponId) {
    if (!HeroController::Active) return false;
    DataManager::SetDeckWeaponID(weaponId, 0);
    HeroController::Active->RecreatWeaponInfo(true);
    WeaponController* w = HeroController::Active->weaponController;
    return w && w->weaponDataNow && w->weaponDataNow->m_ID == weaponId;
}

void Finger(World& world, bool on) {
    for (AutoPlayer* p : world.FindObjectsOfType<AutoPlayer>()) p->setEnabled(on);
    if (!on) engine::InputFeed::PointerUp(0, {0, 0});  // its finger leaves the screen
}

int StuckKnives(World& world) {
    int n = 0;
    for (ThrowingKnife* k : world.FindObjectsOfType<ThrowingKnife>()) {
        const Object* hit = k->LastHitObj.Get();
        if (hit && k->isLastHit && !k->isMoving && !k->isHide && k->transform()->parent() == hit->transform())
            ++n;
    }
    return n;
}

int KnivesInFlight(World& world) {
    int n = 0;
    for (ThrowingKnife* k : world.FindObjectsOfType<ThrowingKnife>())
        if (k->isMoving && !k->isHide && k->gameObject()->activeInHierarchy()) ++n;
    return n;
}

int BallsInFlight(World& world) {
    int n = 0;
    for (Bullet_MinigunEnegy* b : world.FindObjectsOfType<Bullet_MinigunEnegy>())
        if (!b->isDetonated && !b->isHide && b->gameObject()->activeInHierarchy()) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: knife_energyball_smoke out_dir");
    const std::string out(argv[1]);
    const std::string none = out + "/knife_energyball_none.png";
    const std::string knives = out + "/knife_energyball_knives.png";
    const std::string balls = out + "/knife_energyball_balls.png";
    const char* problem = nullptr;
    bool saved = true;
    int stuckInPicture = 0;
    {
        desktopcheck::GameWindowRun run("knife_energyball", argv[1], 36, "win");
        if (!run.started()) return 1;
        World& world = run.world();
        if (!run.StepUntil(
                [] {
                    return HeroController::Active && HeroController::Active->weaponController &&
                           BattleManager::enemys.size() >= 3 && BattleManager::Active &&
                           !BattleManager::Active->NextStageAnimationFlag;
                },
                120))
            problem = "the idle battle did not start";
        if (!problem) {
            Finger(world, false);
            if (!Equip(4)) problem = "the deck took no throwing knives";
        }
        if (!problem) {
            // Whatever the pistol had in the air lands first.
            run.StepUntil([] { return false; }, 2);
            HideWhiteWidgets(world);
            saved = run.Draw(1, none);
            Finger(world, true);
            if (!run.StepUntil([&] { return StuckKnives(world) >= 2; }, 60))
                problem = "no knives stuck in enemies";
        }
        if (!problem) {
            // No new throws, none left in the air to strike while the picture is drawn, and the
            // white damage numbers away: only the stuck knives add white.
            Finger(world, false);
            run.StepUntil([&] { return KnivesInFlight(world) == 0; }, 1);
            if (KnivesInFlight(world) > 0 || StuckKnives(world) == 0) problem = "no knife stayed stuck";
        }
        if (!problem) {
            HideWhiteWidgets(world);
            stuckInPicture = StuckKnives(world);
            saved = run.Draw(1, knives) && saved;
            if (!Equip(38)) problem = "the deck took no energy minigun";
        }
        if (!problem) {
            run.StepUntil([&] { return StuckKnives(world) == 0; }, 3);
            Finger(world, true);
            if (!run.StepUntil([&] { return BallsInFlight(world) >= 6; }, 60))
                problem = "no energy balls flew";
        }
        if (!problem) saved = run.Draw(1, balls) && saved;
    }
    if (problem) return Fail(problem);
    if (!saved) return Fail("a screenshot was not written");

    Shot a, k, b;
    if (!desktopcheck::Load("knife_energyball_smoke", none, a) ||
        !desktopcheck::Load("knife_energyball_smoke", knives, k) ||
        !desktopcheck::Load("knife_energyball_smoke", balls, b))
        return 1;
    int failures = 0;
    const long bladesA = BladePixels(a), bladesK = BladePixels(k);
    const long ballsA = BallPixels(a), ballsB = BallPixels(b);
    // A thin blade is a pixel or two at this distance, a ball many more.
    std::printf("knife_energyball_smoke: %d stuck knives; blades %ld -> %ld, balls %ld -> %ld pixels\n",
                stuckInPicture, bladesA, bladesK, ballsA, ballsB);
    if (bladesK < bladesA + stuckInPicture) failures += Fail("the stuck knives do not show");
    if (ballsB < ballsA + 40) failures += Fail("the energy balls do not show");
    return failures == 0 ? 0 : 1;
}

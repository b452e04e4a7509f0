/*
 * Checks the floating damage numbers, their return to the pool and the camera shake in one small
 * scene. A call on UIManager puts a number under one of two roots, and Last() reads it back as
 * that root's newest child; the manual clock moves when a test steps or advances the world.
 * Derived fixtures reuse the scene for a table of hits and for the shaker. Drift list, active
 * UIManager, resource roots, stage count and time scale are shared beyond one world, so they are
 * put back by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BattleCameraShake.h"
#include "ui/DamageText.h"
#include "ui/HideOnTime.h"
#include "ui/UIManager.h"

namespace uitest {
namespace {

// The screen layer with its two number roots, a camera looking down +z from the origin, and a
// target straight ahead of it (so it projects to the centre of the screen).
class DamageNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots are process-wide, so the earlier ones are kept here and restored in TearDown.
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});  // the shipped number template
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Screen::SetSize(1080, 1920);
        engine::Random::InitState(11);
        // Starting with an empty list makes each test begin a new cycle of drifts, which the count
        // of fourteen draws below relies on.
        DamageText::RandXList.clear();
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* camObj = world->CreateObject("BattleCamera");
        camObj->setTag("MainCamera");
        camObj->AddComponent<engine::Camera>();
        shake = camObj->AddComponent<BattleCameraShake>();
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        ui->DamageTextRoot = world->CreateObject("DamageTextRoot");
        ui->CritTextRoot = world->CreateObject("CritTextRoot");
        for (auto* root : {ui->DamageTextRoot.Get(), ui->CritTextRoot.Get()})
            root->AddComponent<engine::RectTransform>();
        target = world->CreateObject("AimPoint");
        target->transform()->setPosition({0, 0, 10});
        world->Step(1.0 / 60);
    }
    void TearDown() override {
        // The world goes first, so its components are gone before the shared state they use is
        // reset.
        world.reset();
        UIManager::Active = nullptr;
        DamageText::RandXList.clear();
        engine::Resources::SetRoots(savedRoots_);
    }
    // The number shown last under `root`.
    DamageText* Last(const UIManager::Obj& root) {
        // The last child counts as the newest. The search includes inactive objects, because a
        // zero hit leaves its text object switched off and must still be found. The result is null
        // when the root is empty.
        const auto& kids = root->children();
        return kids.empty() ? nullptr : kids.back()->GetComponentInChildren<DamageText>(true);
    }
    // A number is two nested objects: the parent container holds the spot over the target, while
    // the number's own transform carries the drift. This reads the former.
    glm::vec2 ContainerPos(DamageText* t) {
        return t->gameObject()->parent()->GetComponent<engine::RectTransform>()->anchoredPosition();
    }

    std::vector<std::filesystem::path> savedRoots_;
    std::unique_ptr<engine::World> world;
    UIManager* ui = nullptr;
    BattleCameraShake* shake = nullptr;
    engine::Object* target = nullptr;
};

// One call of ShowDamageText and what it must show. In the rows below flag 1 adds "!" and stays
// under the plain root, flag 2 replaces the amount with "HeadShot", flag 3 adds "*", and the last
// two go under the crit root.
struct HitCase {
    const char* what;
    double damage;
    int damageType;
    int flag;
    bool critRoot;
    DamageText::Type style;
    const char* shown;  // "" when nothing shows
    glm::vec4 color;
};

class HitNumberTest : public DamageNumberTest, public ::testing::WithParamInterface<HitCase> {};

const glm::vec4 kWhite{1, 1, 1, 1}, kYellow{1, 0.9216f, 0.0157f, 1}, kGreen{0, 1, 0, 1};

TEST_P(HitNumberTest, ShowsTheHitInItsStyleUnderItsRoot) {
    const HitCase& c = GetParam();
    ui->ShowDamageText(c.damage, target, c.damageType, c.flag);
    DamageText* shown = Last(c.critRoot ? ui->CritTextRoot : ui->DamageTextRoot);
    ASSERT_NE(shown, nullptr);
    // The other root must stay empty, so a hit is not shown twice.
    EXPECT_TRUE((c.critRoot ? ui->DamageTextRoot : ui->CritTextRoot)->children().empty());
    EXPECT_EQ(shown->type, c.style);
    // A zero hit still takes an object and sets its style; just the text object is off, so text
    // and colour are not compared.
    if (std::string(c.shown).empty()) {
        EXPECT_FALSE(shown->gameObject()->activeSelf());
        return;
    }
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_EQ(shown->shownText(), c.shown);
    EXPECT_EQ(shown->shownColor(), c.color);
}

// Without tables the numbers read as Global.NumToString writes them below 1000.
INSTANTIATE_TEST_SUITE_P(
    Hits, HitNumberTest,
    ::testing::Values(
        HitCase{"plain strike", 250, 0, 0, false, DamageText::Type::Normal, "250", kWhite},
        HitCase{"critical", 999, 0, 1, false, DamageText::Type::Crit, "999!", kYellow},
        HitCase{"head shot of a heal", 80, 4, 2, true, DamageText::Type::Heal, "HeadShot", kGreen},
        HitCase{"poison with mark 3", 40, 3, 3, true, DamageText::Type::PoisonNormal, "40*", kYellow},
        HitCase{"explosion", 12, 1, 0, false, DamageText::Type::ExplosiveNormal, "12", kYellow},
        HitCase{"energy", 7, 2, 0, false, DamageText::Type::EnegyNormal, "7", kWhite},
        HitCase{"heal shown positive", -250, 4, 0, false, DamageText::Type::Heal, "250", kGreen},
        HitCase{"a zero hit shows nothing", 0, 0, 0, false, DamageText::Type::Normal, "", kWhite}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Type 4 is drawn in the Heal style by ShowDamageText but in the Normal style here.
TEST_F(DamageNumberTest, AdditionalDamageOfAHealKindIsPlain) {
    ui->ShowAdditionalText(30, target, 4, 0);
    ASSERT_NE(Last(ui->DamageTextRoot), nullptr);
    EXPECT_EQ(Last(ui->DamageTextRoot)->type, DamageText::Type::Normal);
    // Flag 3 adds the mark but does not move additional damage to the crit root, unlike the same
    // flag in ShowDamageText.
    ui->ShowAdditionalText(30, target, 1, 3);  // a crush
    DamageText* crush = Last(ui->DamageTextRoot);
    EXPECT_EQ(crush->type, DamageText::Type::ExplosiveNormal);
    EXPECT_EQ(crush->shownText(), "30*");
    EXPECT_TRUE(ui->CritTextRoot->children().empty());
}

TEST_F(DamageNumberTest, FourteenNumbersUseEveryDriftOnce) {
    std::multiset<float> drifts;
    // GetRandX draws without putting back. The order is random, so the draws are compared as a
    // multiset, which also copes with equal values in the array.
    for (int i = 0; i < 14; ++i) drifts.insert(DamageText::GetRandX());
    EXPECT_EQ(drifts, std::multiset<float>(DamageText::RandXArray.begin(), DamageText::RandXArray.end()));
    EXPECT_TRUE(DamageText::RandXList.empty());
    // The fifteenth draw finds the list empty, refills it with 14 values and takes one, leaving
    // 13.
    DamageText::GetRandX();
    EXPECT_EQ(DamageText::RandXList.size(), 13u);  // a new cycle began
}

TEST_F(DamageNumberTest, ANumberStandsFiftyFiveUnitsOverItsTargetAndStaysThere) {
    ui->ShowDamageText(10, target, 0, 0);
    DamageText* shown = Last(ui->DamageTextRoot);
    const glm::vec2 at = ContainerPos(shown);
    // The target projects to the middle of the screen, so the container's position is the pure
    // offset: a tenth of RandX aside and 55 up. A RandX of 40 would put it at (4, 55).
    EXPECT_NEAR(at.x, shown->RandX * 0.1f, 1e-3);
    EXPECT_NEAR(at.y, 55, 1e-3);
    EXPECT_GE(shown->RandY, 20);
    EXPECT_LE(shown->RandY, 50);
    // The target moves after the number was placed; the container must not follow it.
    target->transform()->setPosition({3, 0, 10});
    // Half a second is long enough for the drift to finish and short enough that the number has
    // not gone back to the pool.
    world->Advance(0.5);
    EXPECT_EQ(ContainerPos(shown), at);
    // Once the drift has run its course the number stands RandX aside and RandY higher.
    const glm::vec2 drift = shown->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(drift.x, shown->RandX, 1e-3);
    EXPECT_NEAR(drift.y, shown->RandY, 1e-3);
}

TEST_F(DamageNumberTest, AMissKeepsTheDriftOfItsObject) {
    ui->ShowMissText(target);
    DamageText* fresh = Last(ui->DamageTextRoot);
    EXPECT_EQ(fresh->shownText(), "Miss");
    EXPECT_EQ(fresh->RandX, 0);
    EXPECT_NEAR(ContainerPos(fresh).y, 55, 1e-3);

    ui->ShowDamageText(10, target, 0, 0);
    DamageText* used = Last(ui->DamageTextRoot);
    const float x = used->RandX, y = used->RandY;
    // Init_Miss is called directly on an object that has already shown a hit, so the test does not
    // depend on which object the pool would hand out. A miss draws no drift: a fresh object keeps
    // 0 and a used one keeps its last values.
    used->Init_Miss(target);
    EXPECT_EQ(used->RandX, x);
    EXPECT_EQ(used->RandY, y);
    EXPECT_FALSE(used->critFlag());
}

TEST_F(DamageNumberTest, ANumberGoesBackToThePoolAfterItsTimeEvenWhenItShowedNothing) {
    ui->ShowDamageText(0, target, 0, 0);  // shows nothing
    // The container can still be read after its time is up because it is switched off for reuse,
    // not destroyed.
    engine::Object* container = ui->DamageTextRoot->children().back().get();
    world->Advance(0.9);
    EXPECT_FALSE(container->activeSelf());
    ui->ShowDamageText(5, target, 0, 0);
    DamageText* again = Last(ui->DamageTextRoot);
    ASSERT_NE(again, nullptr);
    // If the pool hands out the object of the zero hit again, its text object must be switched
    // back on.
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->shownText(), "5");
}

TEST_F(DamageNumberTest, AHeadShotKicksTheCamera) {
    // The fixture's camera has no Animator, so one is added before the hit to receive the flag.
    auto* animator = shake->gameObject()->AddComponent<engine::Animator>();
    ui->ShowDamageText(10, target, 0, 2);
    EXPECT_TRUE(animator->GetBool("HeadShot"));
}

// --- Timed effects ---

TEST_F(DamageNumberTest, AStageChangeSendsTimedEffectsBackAtOnce) {
    ui->ShowDamageText(10, target, 0, 0);
    engine::Object* container = ui->DamageTextRoot->children().back().get();
    world->Advance(0.3);
    EXPECT_TRUE(container->activeSelf());
    // At 0.3 s the number was still showing, so its disappearance one frame later comes from the
    // changed count and not from its own time.
    BattleManager::ChangeStageTimes(BattleManager::ChangeStageTimes() + 1);
    world->Step(1.0 / 60);
    EXPECT_FALSE(container->activeSelf());
    BattleManager::ChangeStageTimes(0);
}

// --- Camera shake ---

class CameraShakeTest : public DamageNumberTest {
protected:
    engine::CameraShaker* kit() { return shake->shaker(); }
};

TEST_F(CameraShakeTest, ContinuousKindsToggle) {
    shake->Shake(0);
    EXPECT_EQ(kit()->shakeCount(), 1u);
    // Kinds 0 and 3 toggle: one call starts a shake and keeps its id, the next fades it out and
    // sets the id to 0 at once, while the shake itself lives on until the fade ends.
    shake->Shake(0);  // the second call fades the first out
    EXPECT_EQ(shake->_earthQuakeInstance, 0u);
    world->Advance(1);
    EXPECT_EQ(kit()->shakeCount(), 0u);
    // Three calls mean on, off, on, so an odd count leaves the shake running with a live id.
    for (int i = 0; i < 3; ++i) shake->Shake(3);
    EXPECT_NE(shake->_FrameThrowerInstance, 0u);
    EXPECT_FALSE(kit()->IsFadingOut(shake->_FrameThrowerInstance));
    // No check follows; the call just has to return.
    shake->Shake(7);  // out of range
}

TEST_F(CameraShakeTest, OnlyTheLastImpactEndsOnTheTimerAlsoWhilePaused) {
    shake->Shake(2);
    // The id is copied because the next impact overwrites _ImpactInstance, after which the
    // component no longer refers to the first one.
    const auto first = shake->_ImpactInstance;
    world->Advance(0.2);
    shake->Shake(2);
    const auto second = shake->_ImpactInstance;
    // With the time scale at 0 the impact's end must come from unscaled time. The 0.62 s count
    // from the second impact.
    engine::Time::setTimeScale(0);
    world->Advance(0.62);
    engine::Time::setTimeScale(1);
    EXPECT_EQ(shake->_ImpactInstance, 0u);
    // The fade may already be over by now, in which case the shaker no longer knows the id; both
    // outcomes count as ended.
    EXPECT_TRUE(kit()->IsFadingOut(second) || !kit()->IsShaking(second));
    EXPECT_TRUE(kit()->IsShaking(first));  // runs on by its own settings
    EXPECT_FALSE(kit()->IsFadingOut(first));
}

TEST_F(CameraShakeTest, NoShakeStartsUnderTheMenuGroup) {
    ui->UIGroupObj = world->CreateObject("UIGroup");
    shake->Shake(2);
    shake->Shake(0);
    EXPECT_EQ(kit()->shakeCount(), 0u);
    // An inactive group no longer blocks shakes, so it is its active state that matters and not
    // whether it exists.
    ui->UIGroupObj->SetActive(false);
    shake->ShakeValueChanged(0.3f);
    shake->Shake(0);
    EXPECT_EQ(kit()->shakeCount(), 1u);
    EXPECT_FLOAT_EQ(kit()->globalScale, 0.3f);
}

TEST_F(CameraShakeTest, TheCameraComesBackToRestAfterAShake) {
    // The camera was never moved by the fixture, so its rest position is the local origin and the
    // length is its displacement.
    engine::Transform* cam = shake->gameObject()->transform();
    shake->Shake(2);
    world->Advance(0.3);
    EXPECT_GT(glm::length(cam->localPosition()), 0.f);
    world->Advance(1.5);
    EXPECT_NEAR(glm::length(cam->localPosition()), 0.f, 1e-4);
}

}  // namespace
}  // namespace uitest

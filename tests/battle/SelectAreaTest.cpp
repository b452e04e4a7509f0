// The air strike's aiming by touch: where the marker goes and when a release sends a strike.
#include <gtest/gtest.h>

#include <vector>

#include "FlowTestSupport.h"
#include "GameRecorders.h"
#include "battle/BombAreaLimit.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "hero/InputControl.h"

namespace {

using Touch = BattleManager::AimTouch;

// The first flag is set just for the frame the finger lands, the third while it is down and the
// fourth on the lift. A zero ground point stands for a finger over no ground, which is what
// Begin() without arguments gives.
Touch Begin(glm::vec3 ground = {}, bool overUi = false) {
    return {true, overUi, true, false, ground};
}
Touch Hold(glm::vec3 ground) {
    return {false, false, true, false, ground};
}
// The lift carries no ground point, so a strike can only go to the last point chosen while the
// finger was down.
Touch End() {
    return {false, false, false, true, {}};
}

// Plain values for one BombAreaLimit. The table is built before any world exists, so the test body
// turns them into components.
struct Box {
    glm::vec2 x, y;
    BombAreaLimit::Type type;
    float value;
};
struct AimCase {
    const char* name;
    std::vector<Box> boxes;
    std::vector<Touch> frames;
    std::vector<glm::vec3> strikes;  // targets sent, in order
    bool marker;                     // shown afterwards
    float energyLeft;                // from 50, strikes cost 20
    bool aiming;                     // still armed afterwards
};

class AirStrikeAiming : public flowtest::BattleFixture, public ::testing::WithParamInterface<AimCase> {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BattleManager::NowState = BattleManager::State::Boss;
        AttClass::heroAttInfo->BombSkillDamageAdd = 1;  // two charges
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});  // the helicopter
    }
    void TearDown() override {
        BattleFixture::TearDown();
        engine::Resources::SetRoots(savedRoots);
    }
    std::vector<flowtest::Pass> Passes() const { return flowtest::Passes(*world); }
    // Not part of the world and so never stepped: the table tests hand it each touch directly
    // through SelectArea.
    BattleManager bm;
    std::vector<std::filesystem::path> savedRoots;
};

TEST_P(AirStrikeAiming, FollowsTheFinger) {
    const AimCase& c = GetParam();
    // The boxes are created in the row's order, and that order matters. In BoxesApplyInTurn the
    // point (0, 8) lies in the first box, which moves z to 30; only then is it inside the second
    // box, z 25 to 35, which sets x to 1. The strike goes to (1, 30).
    for (const Box& b : c.boxes) {
        auto* box = world->CreateObject("Limit")->AddComponent<BombAreaLimit>();
        box->XLimit = b.x;
        box->YLimit = b.y;
        box->type = b.type;
        box->SetValue = b.value;
    }
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 50;
    // Arming needs the energy but does not spend it: rows without a strike still end with 50. The
    // cost of 20 is taken when a release sends one.
    ASSERT_TRUE(bm.UseBossSkill(0));
    for (const Touch& t : c.frames) bm.SelectArea(t);
    const std::vector<flowtest::Pass> passes = Passes();
    // Fatal on purpose, because the loop below indexes passes by the number of expected strikes.
    ASSERT_EQ(passes.size(), c.strikes.size());
    for (size_t i = 0; i < c.strikes.size(); ++i) {
        // Just x and z are compared; the 0.05 height in the rows is checked by
        // TheMarkerObjectFollowsTheChosenPoint. The index counts the strikes from 1.
        EXPECT_EQ(passes[i].x, c.strikes[i].x);
        EXPECT_EQ(passes[i].dropZ, c.strikes[i].z);
        EXPECT_EQ(passes[i].index, int(i) + 1);
    }
    // The marker stays up after a strike, even after the last one that ends the aiming. It is
    // hidden in the rows where no touch ever chose a point.
    EXPECT_EQ(bm.skillEffects.Marker, c.marker);
    EXPECT_FLOAT_EQ(BattleManager::SkillEnegy, c.energyLeft);
    EXPECT_EQ(BattleManager::BombSelectArea, c.aiming);
}

using T = BombAreaLimit::Type;

// Points are clamped to x -4 to 4 and z 5 to 35, so (9, 50) lands on (4, 35) and (-9, 1) on (-4,
// 5). A limit box then acts just on points inside it: with x -4 to 0 and z 5 to 20, (-3, 12) is
// moved to x -2 while (0.5, 12) stays. One strike leaves 50 - 20 = 30 energy and one charge, so
// the aiming goes on; the second leaves 10 and ends it.
INSTANTIATE_TEST_SUITE_P(
    Touches, AirStrikeAiming,
    ::testing::Values(
        AimCase{"DragAndRelease",
                {},
                {Begin({1, 0, 10}), Hold({1.5f, 0, 12}), End()},
                {{1.5f, 0.05f, 12}},
                true,
                30,
                true},
        AimCase{"ClampedToTheField", {}, {Begin({9, 0, 50}), End()}, {{4, 0.05f, 35}}, true, 30, true},
        AimCase{"ClampedAtTheNearEdge", {}, {Begin({-9, 0, 1}), End()}, {{-4, 0.05f, 5}}, true, 30, true},
        AimCase{"BeganOverTheInterface",
                {},
                {Begin({1, 0, 10}, true), Hold({1, 0, 12}), End()},
                {},
                false,
                50,
                true},
        AimCase{"NeverOverTheGround", {}, {Begin(), Hold({}), End()}, {}, false, 50, true},
        // A frame over no ground keeps the last point.
        AimCase{
            "GroundLostMidDrag", {}, {Begin({2, 0, 20}), Hold({}), End()}, {{2, 0.05f, 20}}, true, 30, true},
        // The arming itself lets no touch in progress aim.
        AimCase{"HeldSinceBeforeArming", {}, {Hold({1, 0, 10}), End()}, {}, false, 50, true},
        AimCase{"LimitBoxSetsX",
                {{{-4, 0}, {5, 20}, T::SetX, -2}},
                {Begin({-3, 0, 12}), End()},
                {{-2, 0.05f, 12}},
                true,
                30,
                true},
        AimCase{"PointOutsideTheBox",
                {{{-4, 0}, {5, 20}, T::SetX, -2}},
                {Begin({0.5f, 0, 12}), End()},
                {{0.5f, 0.05f, 12}},
                true,
                30,
                true},
        // The second box tests the point the first one moved.
        AimCase{"BoxesApplyInTurn",
                {{{-4, 4}, {5, 10}, T::SetY, 30}, {{-4, 4}, {25, 35}, T::SetX, 1}},
                {Begin({0, 0, 8}), End()},
                {{1, 0.05f, 30}},
                true,
                30,
                true},
        // Two drops spend both charges; 10 energy left is below the cost as well.
        AimCase{"SecondDropEndsTheAiming",
                {},
                {Begin({1, 0, 10}), End(), Begin({-1, 0, 20}), End()},
                {{1, 0.05f, 10}, {-1, 0.05f, 20}},
                true,
                10,
                false},
        // A new touch forgets the last point: lifted over no ground it sends nothing.
        AimCase{"NewTouchForgetsThePoint",
                {},
                {Begin({1, 0, 10}), End(), Begin(), End()},
                {{1, 0.05f, 10}},
                true,
                30,
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirStrikeAiming, TooLittleEnergyAtTheReleaseEndsTheAimingAndHidesTheMarker) {
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 20;  // exactly the cost
    ASSERT_TRUE(bm.UseBossSkill(0));
    bm.SelectArea(Begin({0, 0, 10}));
    // The energy is tested again at the release. 20 was enough to arm, but with 19 the lift sends
    // nothing, ends the aiming, hides the marker and shows a single message.
    BattleManager::SkillEnegy = 19;
    bm.SelectArea(End());
    EXPECT_TRUE(Passes().empty());
    EXPECT_FALSE(BattleManager::BombSelectArea);
    EXPECT_FALSE(bm.skillEffects.Marker);
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), std::vector<int>{1000024});
}

TEST_F(AirStrikeAiming, TheMarkerObjectFollowsTheChosenPoint) {
    // The marker object is optional: the table tests leave bombArea unset and read
    // skillEffects.Marker instead.
    bm.bombArea = world->CreateObject("BombArea");
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm.UseBossSkill(0));
    // The touch alone moves the object and bombPos, with no release, and both are lifted 0.05
    // above the ground.
    bm.SelectArea(Begin({3, 0, 30}));
    EXPECT_EQ(bm.bombArea->transform()->position(), glm::vec3(3, 0.05f, 30));
    EXPECT_EQ(bm.bombPos, glm::vec3(3, 0.05f, 30));
}

// The whole path from the finger: a ray from the camera into the ground layer.
TEST_F(AirStrikeAiming, AFingerOnTheGroundAimsAndItsLiftSendsTheStrike) {
    engine::Object* ground = world->CreateObject("Ground");
    ground->setLayer(InputControl::GroundLayer);
    ground->transform()->setPosition({0, -0.5f, 20});
    // Centred at y -0.5 and 1 high, the box has its top at y 0. It spans x -20 to 20 and z -10 to
    // 50, so both camera places used below look down on it.
    ground->transform()->setLocalScale({40, 1, 60});
    ground->AddComponent<engine::BoxCollider>();
    engine::Object* eye = world->CreateObject("Camera");
    auto* cam = eye->AddComponent<engine::Camera>();
    // Without perspective and looking straight down, the ray through the screen centre meets the
    // ground right below the camera, so the expected point is simply the camera's x and z.
    cam->orthographic = true;
    eye->transform()->setPosition({2, 30, 14});
    eye->transform()->setRotation(glm::quat(glm::vec3(glm::radians(90.0f), 0, 0)));  // straight down
    world->CreateObject("Input")->AddComponent<InputControl>();
    // This manager belongs to the world, so stepping the world makes it read the finger itself,
    // where the fixture's bm is fed by hand.
    auto* driver = world->CreateObject("Battle")->AddComponent<BattleManager>();
    world->Step(1.0 / 60);
    driver->ResetBossSkill();
    BattleManager::SkillEnegy = 50;
    ASSERT_TRUE(driver->UseBossSkill(0));
    const glm::vec2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    engine::InputFeed::PointerDown(0, centre);
    world->Step(1.0 / 60);
    EXPECT_TRUE(driver->skillEffects.Marker);
    EXPECT_NEAR(driver->bombPos.x, 2, 1e-3);
    EXPECT_NEAR(driver->bombPos.z, 14, 1e-3);
    eye->transform()->setPosition({9, 30, 40});  // the ground under the finger now lies off the field
    // The frame with the finger still down is needed: it records the new point, (9, 40) clamped to
    // (4, 35), and the lift then sends the last point recorded.
    world->Step(1.0 / 60);
    engine::InputFeed::PointerUp(0, centre);
    world->Step(1.0 / 60);
    // Fatal, since the next two lines read the first pass.
    ASSERT_EQ(Passes().size(), 1u);
    EXPECT_NEAR(Passes()[0].x, 4, 1e-3);
    EXPECT_NEAR(Passes()[0].dropZ, 35, 1e-3);
    EXPECT_FLOAT_EQ(BattleManager::SkillEnegy, 30);
}

TEST(BombAreaLimitTest, ADestroyedBoxLeavesTheList) {
    engine::World world(std::make_unique<engine::ManualClock>());
    // The list of boxes is static, so whatever earlier tests left in it is dropped before this box
    // is added.
    BombAreaLimit::ClearInfo();
    engine::Object* map = world.CreateObject("Map");
    auto* box = map->AddComponent<BombAreaLimit>();
    box->XLimit = {-4, 4};
    box->YLimit = {5, 35};
    box->SetValue = 3;
    // GetPos takes x and z as a pair. The type is left at its default, which sets x here: (0, 10)
    // is inside the box and becomes (3, 10).
    EXPECT_EQ(BombAreaLimit::GetPos({0, 10}), glm::vec2(3, 10));
    // Destroyed at once and not at the end of a frame, so the list can be checked without a step.
    // A box left in it would be a dangling entry for the GetPos call below, which now returns the
    // point unchanged.
    world.DestroyImmediate(map);
    EXPECT_TRUE(BombAreaLimit::bombArea1Limits.empty());
    EXPECT_EQ(BombAreaLimit::GetPos({0, 10}), glm::vec2(0, 10));
}

}  // namespace

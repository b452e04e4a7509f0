// The boss bar on its shipped template: what each battle kind shows, the summed points of bosses
// and objective obstacles with their shields, how the front and trailing bars move, the timer's
// text and colour, the icon row and its trips to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "TempFolder.h"
#include "battle/ObstacleInfo.h"
#include "data/EnemyData.h"
#include "data/EnemyInfoData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BossHpBar.h"
#include "ui/BossHpBarHeadGroup.h"

namespace {

using Kind = BattleManager::BossStateType;
constexpr float kFrame = 0.25f;  // a binary fraction: a bar's worth of points per second steps exactly

// A behaviour whose shield the case sets; it never runs by itself.
class BarShieldAI : public EnemyAImanager {
public:
    // Cases lower shield and leave shieldMax, as damage would, so the current value and the total
    // can be told apart.
    double shield = 0;
    double shieldMax = 0;
    double GetShieldHp() const override { return shield; }
    double GetShieldMaxHp() const override { return shieldMax; }
};

// The shipped bar under a hidden battle screen, a pool for its icons, and a boss row.
class BossHpBarTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The resource roots are shared by the whole program, so they are kept here and put back
        // in TearDown; otherwise the next fixture would load from this one's folders.
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        // The id matches the default tableId of Enemy(). Row and id are still passed separately,
        // so a case can give an enemy one without the other.
        bossRow.m_ID = 9001;
        bossRow.m_IsBoss = true;
        plainRow.m_ID = 9002;
        screen = world->CreateObject("BattleUIObj");
        // Hidden until Start() has set the battle's statics, because the bar picks its look and
        // its total as it comes up.
        screen->SetActive(false);
        engine::Object* o = engine::Instantiate(BossHpBar::Path, screen);
        ASSERT_NE(o, nullptr);
        bar = o->GetComponent<BossHpBar>();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // The base fixture is taken down while the shipped roots are still in force, and the saved
        // ones return last.
        HudFixture::TearDown();
        engine::Resources::SetRoots(savedRoots);
    }

    // A staged battle of `kind` at stage `stage`, with one stage per time limit; the battle
    // screen shows. The bar's animator is paused so that its triggers stay readable.
    void Start(Kind kind, int stage = 1, std::vector<int> limits = {0}) {
        // State, kind, script and stage are all written before the screen is shown. The bar reads
        // them on coming up, with no frame in between: several cases check captions and totals
        // right after this call.
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::NowBossStateType = kind;
        Script(limits);
        BattleManager::StageID = stage;
        screen->SetActive(true);
        Animator()->setEnabled(false);
        // The icon helpers go through row, which is null before this point, so a case must call
        // Start() before IconXs() or IconDead().
        row = bar->bossHpBarHeadGroup.Get();
        ASSERT_NE(row, nullptr);
    }
    static void Script(const std::vector<int>& limits) {
        auto script = std::make_shared<EnemyInfoData>();
        // limits[i] belongs to stage i + 1: {90, 40} gives stage 1 a limit of 90 s and stage 2 one
        // of 40 s. A limit of 0 means none.
        for (size_t i = 0; i < limits.size(); ++i) {
            auto stage = std::make_shared<EnemyInfoData_Stage>();
            stage->m_TimeLimit = limits[i];
            script->enemyInfoData_Stages[int(i) + 1] = stage;
        }
        BattleManager::EnemyInfoData_Now = script;
    }
    // A live enemy of `hp` points on the battle's list; a boss row unless told otherwise.
    EnemyController* Enemy(double hp, const EnemyData* data, int tableId = 9001) {
        engine::Object* o = world->CreateObject("Enemy");
        auto* e = o->AddComponent<EnemyController>();
        // Switched off so that the enemy does not run by itself and its points stay as the case
        // sets them.
        e->setEnabled(false);
        // Starts at full points. A case lowers Hp afterwards and leaves Hp_Max, which is what the
        // bar's total is built from.
        e->Hp = e->Hp_Max = hp;
        e->TableEnemyID = tableId;
        // May be null for an enemy without a table row. Otherwise it points into the fixture,
        // which keeps the row.
        e->EnemyTableData = data;
        BattleManager::enemys.push_back(e);
        return e;
    }
    EnemyController* Boss(double hp) { return Enemy(hp, &bossRow); }
    // Also takes an ObstacleController, which converts to EnemyController. The obstacle case uses
    // this to hang a shield on a rock and see it ignored.
    BarShieldAI* Shield(EnemyController* e, double shield) {
        auto* ai = world->CreateObject("AI", e->gameObject())->AddComponent<BarShieldAI>();
        ai->setEnabled(false);
        ai->shield = ai->shieldMax = shield;
        e->enemyAImanager = ai;
        return ai;
    }
    // An obstacle of `hp` points on the battle's list; a boss obstacle carries a border root.
    ObstacleController* Obstacle(double hp, bool boss) {
        engine::Object* o = world->CreateObject("Obstacle");
        auto* info = o->AddComponent<ObstacleInfo>();
        info->setEnabled(false);  // registered by hand below, not by its start
        auto* c = o->AddComponent<ObstacleController>();
        c->setEnabled(false);
        c->Hp = c->Hp_Max = hp;
        // The border root is the one thing that sets a boss obstacle apart from a plain one here,
        // so it decides whether the bar counts it.
        if (boss) c->BorderRoot = world->CreateObject("Border", o);
        // The battle lists the ObstacleInfo and not the controller; both sit on the same object,
        // which is how one leads to the other.
        BattleManager::obstacles.push_back(info);
        return c;
    }

    engine::Animator* Animator() const { return bar->gameObject()->GetComponent<engine::Animator>(); }
    // The bar's triggers set since the last look, cleared.
    std::set<std::string> Fired() const {
        // Looking also clears, so two calls in a row report different spans of time. A bare call
        // with its result dropped throws away what was set before the step under test.
        std::set<std::string> out;
        engine::Animator* a = Animator();
        for (const char* t : {"Start", "HighLight"})
            if (a->GetBool(t)) {
                out.insert(t);
                a->ResetTrigger(t);
            }
        return out;
    }
    bool IsShow() const { return Animator()->GetBool("IsShow"); }
    static float Fill(const engine::Handle<engine::Image>& image) { return image->fillAmount; }
    static bool Shown(const engine::Object* o) { return o->activeSelf(); }
    template <class T>
    static bool Shown(const engine::Handle<T>& h) {
        return h->gameObject()->activeSelf();
    }
    // Positions in the order of BossHead, which is the order the icons were taken in and not
    // necessarily sorted by x.
    std::vector<float> IconXs() const {
        std::vector<float> xs;
        for (const auto& h : row->BossHead)
            xs.push_back(h->GetComponent<engine::RectTransform>()->anchoredPosition().x);
        return xs;
    }
    // The index is not checked, so a case asserts the size of BossHead first. Index 0 is the first
    // target taken.
    bool IconDead(size_t i) const {
        return row->BossHead[i]->GetComponent<engine::Animator>()->GetBool("IsDead");
    }
    bool TimerRed() const { return bar->TimerText->color == bar->TimeRed; }

    std::vector<std::filesystem::path> savedRoots;
    EnemyData bossRow;
    EnemyData plainRow;
    engine::Object* screen = nullptr;
    BossHpBar* bar = nullptr;
    // Set by Start(), not by SetUp.
    BossHpBarHeadGroup* row = nullptr;
};

TEST_F(BossHpBarTest, TwoBossesOfAThousandShowTheirSumAndComeIntoView) {
    Start(Kind::Normal);
    EXPECT_EQ(BossHpBar::Active, bar);
    EXPECT_FALSE(IsShow());
    Boss(1000);
    Boss(1000);
    world->Step(kFrame);
    EXPECT_TRUE(IsShow());
    // Start belongs to the bar coming into view and HighLight to the change of points. Both fall
    // in the first frame because the bosses are taken and counted in it.
    EXPECT_EQ(Fired(), (std::set<std::string>{"Start", "HighLight"}));
    EXPECT_EQ(bar->HpText->text, "2.0K / 2.0K");
    EXPECT_DOUBLE_EQ(bar->TotalHp, 2000);
    EXPECT_FLOAT_EQ(Fill(bar->WhiteBar), 1);  // the trailing bars jump up at once
    EXPECT_FLOAT_EQ(Fill(bar->RedBar), 1);
    // A full bar is the sum of 2000 points, so one frame of 0.25 s adds 500 of them.
    EXPECT_FLOAT_EQ(Fill(bar->TopBar), 0.25f);  // the front rises one bar a second
    // The default script has a limit of 0, which is shown as dashes and not as a time.
    EXPECT_EQ(bar->TimerText->text, "-:--");
    world->Step(kFrame);
    EXPECT_EQ(Fired(), std::set<std::string>{}) << "already in view: no second show";
}

// n bosses on the field: the row takes one icon a frame and centres them 40 apart.
struct RowCase {
    const char* name;
    int bosses;
    // For n icons, icon i stands at (i - (n - 1) / 2) * 40. With four that is -1.5 * 40 = -60,
    // then -20, 20 and 60; with an odd count the middle icon stands at 0.
    std::vector<float> xs;
};

class BossIconRow : public BossHpBarTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(BossIconRow, TakesOneIconAFrameAndLaysThemOutByParity) {
    const RowCase& c = GetParam();
    Start(Kind::Normal);
    for (int i = 0; i < c.bosses; ++i) Boss(1000);
    // All bosses are on the list before the first frame, so the slow growth checked here comes
    // from the row and not from the bosses' arrival.
    for (int frame = 1; frame <= c.bosses; ++frame) {
        world->Step(kFrame);
        EXPECT_EQ(row->BossHead.size(), size_t(frame)) << "after frame " << frame;
    }
    // One more frame with the row complete, so the positions are read after the last icon has
    // joined and the others have moved aside for it.
    world->Step(kFrame);
    EXPECT_EQ(IconXs(), c.xs);
    for (const auto& h : row->BossHead) {
        EXPECT_EQ(h->name(), "BossIcon");
        EXPECT_EQ(h->parent(), row->gameObject());
        EXPECT_TRUE(h->activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossIconRow,
                         ::testing::Values(RowCase{"One", 1, {0}}, RowCase{"Two", 2, {-20, 20}},
                                           RowCase{"Three", 3, {-40, 0, 40}},
                                           RowCase{"Four", 4, {-60, -20, 20, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossHpBarTest, TheFrontFallsAtOnceAndTheTrailingBarsFollowAtAFifthOfTheBarASecond) {
    Start(Kind::Normal);
    EnemyController* boss = Boss(1000);  // 250 points a frame for the front, 50 for the trailing bars
    struct Frame {
        double hp;  // the boss's points during the frame
        float top;
        float trailing;
        bool highLight;
    };
    // The hit to 600 drops the front to 0.6 in the same frame, while the trailing bars lose 50 of
    // 1000 points a frame: 0.95, 0.9 and so on, reaching 0.6 on the eighth frame and stopping
    // there. Healing turns it round: the trailing bars jump to 1 and the front climbs from 0.6 to
    // 0.85, then is held at 1 instead of 1.1.
    const Frame frames[] = {
        {1000, 0.25f, 1, true},    {1000, 0.5f, 1, false},    {1000, 0.75f, 1, false},
        {1000, 1, 1, false},       {600, 0.6f, 0.95f, true},  // hit: the front drops
        {600, 0.6f, 0.9f, false},  {600, 0.6f, 0.85f, false}, {600, 0.6f, 0.8f, false},
        {600, 0.6f, 0.75f, false}, {600, 0.6f, 0.7f, false},  {600, 0.6f, 0.65f, false},
        {600, 0.6f, 0.6f, false},  {600, 0.6f, 0.6f, false},  // caught up
        {1000, 0.85f, 1, true},                               // healed
        {1000, 1, 1, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        boss->Hp = f.hp;
        world->Step(kFrame);
        ++n;
        EXPECT_FLOAT_EQ(Fill(bar->TopBar), f.top) << "frame " << n;
        EXPECT_FLOAT_EQ(Fill(bar->WhiteBar), f.trailing) << "frame " << n;
        EXPECT_FLOAT_EQ(Fill(bar->RedBar), f.trailing) << "frame " << n;
        // Fired() clears the triggers, so this tells about the current frame alone. The highlight
        // goes with a change of the points, not with the bars still moving towards them: one flash
        // for the hit, none in the frames of catching up.
        EXPECT_EQ(Fired().count("HighLight"), f.highLight ? 1u : 0u) << "frame " << n;
    }
}

// How a tracked boss leaves the field: it dies, or a stage load destroys it.
struct LeaveCase {
    const char* name;
    // Either way must end in the same picture. A destroyed boss can no longer be asked for its
    // points, so its share of the total has to outlive it.
    bool destroyed;
};

class BossLeaves : public BossHpBarTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(BossLeaves, ItsIconTurnsDeadAndTheBarStandsAtHalf) {
    Start(Kind::Normal);
    EnemyController* first = Boss(1000);
    Boss(1000);
    // Two frames bring in the icons and four fill the front, so eight leave the bar at rest before
    // the boss goes.
    Frames(8, kFrame);  // both icons in, the front full
    ASSERT_EQ(row->BossHead.size(), 2u);
    ASSERT_FLOAT_EQ(Fill(bar->TopBar), 1);
    if (GetParam().destroyed) {
        world->Destroy(first->gameObject());
    } else {
        first->Hp = 0;
    }
    Frames(2, kFrame);  // a destroyed object is gone after the frame it was destroyed in
    EXPECT_TRUE(IconDead(0));
    EXPECT_FALSE(IconDead(1));
    // The gone boss gives 0 to the current value but keeps its 1000 in the total, which is why the
    // front stands at 0.5 and does not refill.
    EXPECT_EQ(bar->HpText->text, "1.0K / 2.0K");
    EXPECT_FLOAT_EQ(Fill(bar->TopBar), 0.5f);
    EXPECT_EQ(bar->bossControllers.size(), 2u) << "a gone boss stays listed";
    // The dead icon keeps its place, so the living one does not slide to the centre.
    EXPECT_EQ(IconXs(), (std::vector<float>{-20, 20}));
}

INSTANTIATE_TEST_SUITE_P(Ways, BossLeaves,
                         ::testing::Values(LeaveCase{"Killed", false}, LeaveCase{"Destroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossHpBarTest, ABossOfStageTwoAddsToTheTotalSoTheBarStartsBelowFull) {
    Start(Kind::Normal, 1, {0, 0});
    EnemyController* first = Boss(1000);
    Frames(4, kFrame);
    first->Hp = 0;
    // At 50 of 1000 points a frame the trailing bars need 20 frames; the 21st is to spare.
    Frames(21, kFrame);  // the trailing bars take five seconds to empty
    EXPECT_FLOAT_EQ(Fill(bar->TopBar), 0);
    EXPECT_FLOAT_EQ(Fill(bar->WhiteBar), 0);
    // HideBar() lowers the bar but lets go of nothing, unlike Hide() and ResetBar(). The total of
    // stage 1 is therefore still there when stage 2 brings its boss.
    bar->HideBar();  // the stage is cleared
    EXPECT_FALSE(IsShow());
    world->Destroy(first->gameObject());
    BattleManager::StageID = 2;
    Frames(2, kFrame);
    // Drops the triggers of stage 1 and of the hiding, so that a Start seen below can come only
    // from the new boss.
    Fired();

    Boss(1000);
    world->Step(kFrame);
    EXPECT_TRUE(IsShow());
    EXPECT_EQ(Fired().count("Start"), 1u);
    // The current value is the new boss's 1000; the total is that plus the 1000 of the dead boss
    // from stage 1.
    EXPECT_EQ(bar->HpText->text, "1.0K / 2.0K");
    Frames(8, kFrame);
    // The front climbs from 0 by 500 of 2000 points a frame, so it rests at 0.5 after two frames
    // and stays there for the others.
    EXPECT_FLOAT_EQ(Fill(bar->TopBar), 0.5f);
    EXPECT_FLOAT_EQ(Fill(bar->WhiteBar), 0.5f);
    ASSERT_EQ(row->BossHead.size(), 2u);
    EXPECT_TRUE(IconDead(0));
    EXPECT_FALSE(IconDead(1));
}

TEST_F(BossHpBarTest, AShieldCountsWithTheBossPointsInTheTotalAndTheCurrentValue) {
    Start(Kind::NormalBoss);
    EnemyController* boss = Boss(1000);
    // Given before the first step, so its 500 points are part of the total from the moment the
    // boss is taken.
    BarShieldAI* shield = Shield(boss, 500);
    world->Step(kFrame);
    EXPECT_EQ(bar->HpText->text, "1.5K / 1.5K");
    shield->shield = 200;
    world->Step(kFrame);
    // 1000 points of the boss and 200 of the shield make 1200, while the total keeps the full
    // shield.
    EXPECT_EQ(bar->HpText->text, "1.2K / 1.5K");
    shield->shield = 0;
    boss->Hp = 400;
    world->Step(kFrame);
    // Below a thousand the number is written out without the K, and each side of the slash picks
    // its form by itself.
    EXPECT_EQ(bar->HpText->text, "400 / 1.5K");
}

// What each battle kind shows once the screen comes up, and whether a boss on the field is taken.
struct KindCase {
    const char* name;
    Kind kind;
    // The time bar and the three point bars exclude each other: where this is true the top, white
    // and red bars must be hidden.
    bool timeBar;
    bool gears;
    const char* caption;  // the language table is empty here: the text's id
    bool takesBosses;
};

class BossBarKinds : public BossHpBarTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BossBarKinds, ShowTheirBarsCaptionAndGears) {
    const KindCase& c = GetParam();
    Start(c.kind, 1, {90});
    // Checked before the first step: the look is chosen as the screen comes up, not by a frame.
    EXPECT_EQ(Shown(bar->TimeBar), c.timeBar);
    for (const auto* hp : {&bar->TopBar, &bar->WhiteBar, &bar->RedBar}) EXPECT_EQ(Shown(*hp), !c.timeBar);
    EXPECT_EQ(Shown(bar->GearGroup.Get()), c.gears);
    // Has to be read before the boss arrives, since in the kinds that take bosses the first frame
    // writes the points into the same text.
    EXPECT_EQ(bar->HpText->text, c.caption);
    Boss(1000);
    world->Step(kFrame);
    EXPECT_EQ(bar->bossControllers.size(), c.takesBosses ? 1u : 0u);
    EXPECT_EQ(IsShow(), c.takesBosses) << "time modes show at the stage's start, not on a boss";
}

// Obstacal shows the point bars yet takes no enemy, as its targets are obstacles. Turret is the
// one kind with gears and otherwise looks like Speed, caption included.
INSTANTIATE_TEST_SUITE_P(Table, BossBarKinds,
                         ::testing::Values(KindCase{"Normal", Kind::Normal, false, false, "", true},
                                           KindCase{"NormalBoss", Kind::NormalBoss, false, false, "", true},
                                           KindCase{"Gold", Kind::Gold, false, false, "", true},
                                           KindCase{"Obstacal", Kind::Obstacal, false, false, "", false},
                                           KindCase{"Defence", Kind::Defence, true, false, "91121", false},
                                           KindCase{"Speed", Kind::Speed, true, false, "91120", false},
                                           KindCase{"Turret", Kind::Turret, true, true, "91120", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossHpBarTest, GoldBattlesShowTheBarWithoutIcons) {
    Start(Kind::Gold);
    Boss(1000);
    Boss(1000);
    // Long enough for two icons at one a frame, so an empty row means none were asked for.
    Frames(4, kFrame);
    EXPECT_EQ(bar->HpText->text, "2.0K / 2.0K");
    EXPECT_TRUE(row->BossHead.empty());
    // Looks at the children as well as the list, so a stray icon left under the row would be
    // noticed too.
    EXPECT_TRUE(row->gameObject()->children().empty());
}

TEST_F(BossHpBarTest, ObstacleBattlesSumTheBossObstaclesAlone) {
    Start(Kind::Obstacal);
    ObstacleController* bossRock = Obstacle(3000, true);
    Obstacle(500, false);
    // A boss that a Normal battle would take; here it must add neither points nor an icon.
    Boss(1000);
    // A behaviour's shield is not an obstacle's.
    Shield(bossRock, 700);
    Frames(2, kFrame);
    // The boss rock's 3000 alone: with the plain rock it would be 3.5K, with the enemy 4.0K and
    // with the shield 3.7K.
    EXPECT_EQ(bar->HpText->text, "3.0K / 3.0K");
    ASSERT_EQ(row->BossHead.size(), 1u);
    EXPECT_EQ(row->BossHead[0]->name(), "ObstacleIcon");
    bossRock->Hp = 0;
    world->Step(kFrame);
    // A destroyed rock behaves like a dead boss: its points stay in the total and its icon stays
    // in the row, turned dead.
    EXPECT_EQ(bar->HpText->text, "0 / 3.0K");
    EXPECT_TRUE(IconDead(0));
}

// The timer and the time bar with a 90 s stage 1, for the time left during the frame.
struct TimerCase {
    const char* name;
    Kind kind;
    float left;
    const char* text;
    bool red;
    // A share of the 90 s limit. Speed and Turret show the time left, so 9.2 s gives 9.2 / 90;
    // Defence shows the time held, so the same 9.2 s gives 80.8 / 90.
    double timeFill;  // the time modes' bar; unused in HP modes
};

class BossBarTimer : public BossHpBarTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(BossBarTimer, ShowsTheSecondsRoundedUpAndTurnsRedAtTen) {
    const TimerCase& c = GetParam();
    Start(c.kind, 1, {90});
    // Without a target the point modes draw nothing, the timer included, so the Normal rows need a
    // boss on the field.
    if (c.kind == Kind::Normal) Boss(1000);
    BattleManager::EndTimer = c.left;
    world->Step(kFrame);
    EXPECT_EQ(bar->TimerText->text, c.text);
    EXPECT_EQ(TimerRed(), c.red);
    if (c.kind != Kind::Normal) {
        // A near match, because the fill is a float and the table holds doubles such as 1 / 9.
        EXPECT_NEAR(Fill(bar->TimeBar), c.timeFill, 1e-6);
    }
}

// While time is left the text shows the whole seconds plus one: 59.5 gives 60, written 1:00, and
// exactly 90 gives 1:31. At 0 it shows 0:00. Red is checked on the time left and not on the text:
// 10.0 reads 0:11 in the normal colour, 9.2 reads 0:10 in red. Defence stays in the normal colour
// throughout, as running out is its goal.
INSTANTIATE_TEST_SUITE_P(
    Table, BossBarTimer,
    ::testing::Values(TimerCase{"SpeedFull", Kind::Speed, 90.0f, "1:31", false, 1.0},
                      TimerCase{"SpeedHalf", Kind::Speed, 45.0f, "0:46", false, 0.5},
                      TimerCase{"SpeedAMinute", Kind::Speed, 59.5f, "1:00", false, 59.5 / 90},
                      TimerCase{"SpeedTenIsNormal", Kind::Speed, 10.0f, "0:11", false, 1.0 / 9},
                      TimerCase{"SpeedNinePointTwoIsRed", Kind::Speed, 9.2f, "0:10", true, 9.2 / 90},
                      TimerCase{"SpeedHalfASecond", Kind::Speed, 0.5f, "0:01", true, 1.0 / 180},
                      TimerCase{"SpeedRunOut", Kind::Speed, 0.0f, "0:00", true, 0.0},
                      TimerCase{"TurretIsRed", Kind::Turret, 9.2f, "0:10", true, 9.2 / 90},
                      TimerCase{"DefenceEmptyAtTheStart", Kind::Defence, 90.0f, "1:31", false, 0.0},
                      TimerCase{"DefenceHalf", Kind::Defence, 45.0f, "0:46", false, 0.5},
                      TimerCase{"DefenceNeverRed", Kind::Defence, 9.2f, "0:10", false, 80.8 / 90},
                      TimerCase{"DefenceFullAtTheEnd", Kind::Defence, 0.0f, "0:00", false, 1.0},
                      TimerCase{"BossBattleIsRed", Kind::Normal, 9.2f, "0:10", true, 0},
                      TimerCase{"BossBattleLongStage", Kind::Normal, 600.0f, "10:01", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A stage without a time limit: dashes in the normal colour, and a zero divisor fills the time bar.
struct NoLimitCase {
    const char* name;
    Kind kind;
};

class BossBarWithoutLimit : public BossHpBarTest, public ::testing::WithParamInterface<NoLimitCase> {};

TEST_P(BossBarWithoutLimit, ShowsDashesAndNeverANaNFill) {
    const Kind kind = GetParam().kind;
    Start(kind, 1, {0});
    // Needed for the Normal row, which draws nothing without a target. The time modes leave the
    // boss alone.
    Boss(1000);
    bar->TimerText->color = bar->TimeRed;  // red from an earlier stage
    // With the limit also 0 the share would be 0 / 0, which is the NaN looked for below.
    BattleManager::EndTimer = 0;
    Frames(2, kFrame);
    EXPECT_EQ(bar->TimerText->text, "-:--");
    EXPECT_FALSE(TimerRed());
    for (const auto* image : {&bar->TopBar, &bar->WhiteBar, &bar->RedBar, &bar->TimeBar})
        EXPECT_FALSE(std::isnan(Fill(*image)));
    if (kind == Kind::Speed || kind == Kind::Defence || kind == Kind::Turret) {
        // All three time modes end at full, Defence too, although its bar otherwise fills from
        // empty.
        EXPECT_FLOAT_EQ(Fill(bar->TimeBar), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BossBarWithoutLimit,
                         ::testing::Values(NoLimitCase{"Normal", Kind::Normal},
                                           NoLimitCase{"Speed", Kind::Speed},
                                           NoLimitCase{"Defence", Kind::Defence},
                                           NoLimitCase{"Turret", Kind::Turret}),
                         [](const auto& info) { return std::string(info.param.name); });

// Enemies the bar must not take for bosses; with none taken nothing is drawn.
struct NotBossCase {
    const char* name;
    // A negative id stands for no enemy at all; 0 puts one on the field whose table id is unset.
    int tableId;
    bool row;
    bool bossRow;
    double hp;
};

class BossBarBeforeABoss : public BossHpBarTest, public ::testing::WithParamInterface<NotBossCase> {};

TEST_P(BossBarBeforeABoss, KeepsWhatItShowedAndStaysHidden) {
    const NotBossCase& c = GetParam();
    Start(Kind::Normal, 1, {90});
    // Under ten seconds of a 90 s limit, so a timer that was drawn would change its text and would
    // not go unnoticed.
    BattleManager::EndTimer = 5;
    if (c.tableId >= 0) {
        EnemyController* e = Enemy(1000, c.row ? (c.bossRow ? &bossRow : &plainRow) : nullptr, c.tableId);
        // The enemy is made with 1000 points and then set to the case's value, so DeadBoss has a
        // full Hp_Max and no Hp left.
        e->Hp = c.hp;
    }
    // Markers that the bar would overwrite if it drew even once, so finding them after four frames
    // proves that it left its parts alone.
    bar->HpText->text = "kept";
    bar->TimerText->text = "kept";
    bar->TopBar->fillAmount = 0.3f;
    bar->WhiteBar->fillAmount = 0.4f;
    Frames(4, kFrame);
    EXPECT_TRUE(bar->bossControllers.empty());
    EXPECT_FALSE(IsShow());
    EXPECT_EQ(Fired(), std::set<std::string>{});
    EXPECT_EQ(bar->HpText->text, "kept");
    EXPECT_EQ(bar->TimerText->text, "kept");
    EXPECT_FLOAT_EQ(Fill(bar->TopBar), 0.3f);
    EXPECT_FLOAT_EQ(Fill(bar->WhiteBar), 0.4f);
    EXPECT_TRUE(row->BossHead.empty());
}

// Apart from NoEnemy, each row breaks a single condition for a boss: the row is not marked as a
// boss, the id is 0, there is no row, or no points are left. An enemy that meets them all is the
// one used by the other cases.
INSTANTIATE_TEST_SUITE_P(Table, BossBarBeforeABoss,
                         ::testing::Values(NotBossCase{"NoEnemy", -1, false, false, 0},
                                           NotBossCase{"PlainRow", 9002, true, false, 1000},
                                           NotBossCase{"NoTableId", 0, true, true, 1000},
                                           NotBossCase{"NoRow", 9001, false, false, 1000},
                                           NotBossCase{"DeadBoss", 9001, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The time modes span the battle with stage 1's limit, whatever later stages set.
struct SpanCase {
    const char* name;
    Kind kind;
    std::vector<int> limits;
    float leftAtStage2;
    double fill;
};

class BossBarTimeSpan : public BossHpBarTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(BossBarTimeSpan, KeepsStageOnesLimit) {
    const SpanCase& c = GetParam();
    Start(c.kind, 1, c.limits);
    // In the time modes TotalHp holds the span in seconds, not points, and it is set as the screen
    // comes up.
    EXPECT_DOUBLE_EQ(bar->TotalHp, c.limits[0]);
    BattleManager::StageID = 2;
    BattleManager::EndTimer = c.leftAtStage2;
    // Hiding and showing makes the bar start over while StageID is 2, the moment at which it could
    // pick up the second stage's limit by mistake.
    screen->SetActive(false);  // shown again at stage 2
    screen->SetActive(true);
    Animator()->setEnabled(false);
    EXPECT_DOUBLE_EQ(bar->TotalHp, c.limits[0]);
    // Draws the time bar itself, so no world step is needed before the fill is read.
    bar->NewStageReady();
    EXPECT_NEAR(Fill(bar->TimeBar), c.fill, 1e-6);
}

// The Turret row tells the two limits apart: 40 s left is 40 / 90 of stage 1 but would be a full
// bar by stage 2's 40. For Defence, 30 s left of 120 means 90 s held, which is 0.75.
INSTANTIATE_TEST_SUITE_P(Table, BossBarTimeSpan,
                         ::testing::Values(SpanCase{"Speed", Kind::Speed, {90, 40}, 60, 60.0 / 90},
                                           SpanCase{"Turret", Kind::Turret, {90, 40}, 40, 40.0 / 90},
                                           SpanCase{"Defence", Kind::Defence, {120, 30}, 30, 0.75}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new stage on the cleared screen: the time modes come into view, the HP modes wait for a target.
struct ReadyCase {
    const char* name;
    Kind kind;
    bool shows;
};

class BossBarNewStage : public BossHpBarTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(BossBarNewStage, ShowsTheTimeModesAndDrawsAtOnce) {
    const ReadyCase& c = GetParam();
    Start(c.kind, 1, {90});
    BattleManager::EndTimer = 45;
    bar->NewStageReady();
    EXPECT_EQ(IsShow(), c.shows);
    // Start alone: coming into view for a stage does not flash the highlight, which goes with a
    // change of points.
    EXPECT_EQ(Fired(), c.shows ? std::set<std::string>{"Start"} : std::set<std::string>{});
    if (c.shows) {
        // 45 of 90 seconds is half both as time left and as time held, so one number serves all
        // three time modes.
        EXPECT_FLOAT_EQ(Fill(bar->TimeBar), 0.5f);
        EXPECT_EQ(bar->TimerText->text, "0:46");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BossBarNewStage,
    ::testing::Values(ReadyCase{"Defence", Kind::Defence, true}, ReadyCase{"Speed", Kind::Speed, true},
                      ReadyCase{"Turret", Kind::Turret, true}, ReadyCase{"Normal", Kind::Normal, false},
                      ReadyCase{"Obstacal", Kind::Obstacal, false}, ReadyCase{"Gold", Kind::Gold, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossHpBarTest, HideBarPlaysTheHideOnlyWhenTheBarShows) {
    Start(Kind::Speed, 1, {90});
    // The bar has not been raised yet. A trigger set here would play the hide on a bar that is
    // already out of view.
    bar->HideBar();
    EXPECT_FALSE(IsShow());
    EXPECT_EQ(Fired(), std::set<std::string>{}) << "hidden already";
    bar->NewStageReady();
    // Drops the Start set by the raising. Showing and hiding share that trigger, and IsShow tells
    // which way the bar goes.
    Fired();
    bar->HideBar();
    EXPECT_FALSE(IsShow());
    EXPECT_EQ(Fired(), std::set<std::string>{"Start"});
    // Now hidden again, so the second call must leave the trigger unset.
    bar->HideBar();
    EXPECT_EQ(Fired(), std::set<std::string>{});
}

// Ways the bar starts over: every target and icon let go, the icons back in the pool alive.
struct RestartCase {
    const char* name;
    // A plain function pointer, which the lambdas of the table fit because they capture nothing.
    // The screen is passed along for the way that goes through the screen and not through the bar.
    void (*restart)(BossHpBar&, engine::Object& screen);
};

class BossBarRestart : public BossHpBarTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(BossBarRestart, LetsGoOfTargetsAndIcons) {
    Start(Kind::Normal);
    EnemyController* first = Boss(1000);
    Boss(1000);
    Frames(3, kFrame);
    ASSERT_EQ(row->BossHead.size(), 2u);
    // One icon has to be dead before the restart; otherwise the check at the end could not show
    // that a reused icon is brought back to life.
    first->Hp = 0;
    world->Step(kFrame);
    ASSERT_TRUE(IconDead(0));
    // A copy of the handles, since the restart empties BossHead and the same icons are looked up
    // afterwards.
    const std::vector<engine::Handle<engine::Object>> icons = row->BossHead;

    GetParam().restart(*bar, *screen);
    EXPECT_TRUE(bar->bossControllers.empty());
    EXPECT_TRUE(row->BossHead.empty());
    EXPECT_DOUBLE_EQ(bar->TotalHp, 0);
    for (const auto& icon : icons) {
        EXPECT_FALSE(icon->activeSelf()) << "back in the pool";
        // Switched off and moved under the pool, so the row no longer owns them as children.
        EXPECT_EQ(icon->parent(), ObjectPool::Active->gameObject());
    }

    Frames(2, kFrame);  // the live boss is taken again, on a reused icon that is alive
    // The first boss is still on the battle's list but has no points, so it is not taken again and
    // the new total is 1000, not 2000.
    EXPECT_EQ(bar->bossControllers.size(), 1u);
    EXPECT_EQ(bar->HpText->text, "1.0K / 1.0K");
    ASSERT_EQ(row->BossHead.size(), 1u);
    // Being one of the two old icons proves that it came from the pool and was not made anew.
    // Which of the two comes back is left open.
    EXPECT_TRUE(row->BossHead[0] == icons[0] || row->BossHead[0] == icons[1]);
    EXPECT_FALSE(IconDead(0));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BossBarRestart,
    ::testing::Values(RestartCase{"Hide", [](BossHpBar& b, engine::Object&) { b.Hide(); }},
                      RestartCase{"ResetBar", [](BossHpBar& b, engine::Object&) { b.ResetBar(); }},
                      RestartCase{"ShownAgain",
                                  [](BossHpBar&, engine::Object& s) {
                                      // Switching the screen off and on does not call the bar by
                                      // name; it has to start over by itself on coming up.
                                      s.SetActive(false);
                                      s.SetActive(true);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Warnings and errors logged while a case runs.
class BossBarLog {
public:
    // The callback holds this object's address, so the log has to stay where it was made until the
    // destructor unsubscribes it.
    BossBarLog() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view m) {
            if (level != engine::LogLevel::Info) lines.emplace_back(m);
        });
    }
    ~BossBarLog() { engine::Log::Unsubscribe(id_); }
    // Counts the lines that contain the part, so a part named twice in one line counts once.
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

TEST_F(BossHpBarTest, ABarWithoutItsPartsNamesEachOnceAndStaysHidden) {
    // The bare bar is not under the hidden screen, so it is live as soon as it is made. The
    // battle's statics must therefore be set before it.
    BattleManager::NowState = BattleManager::State::Boss;
    BattleManager::NowBossStateType = Kind::Speed;
    Script({90});
    BattleManager::StageID = 1;
    // Opened before the bar exists, so that messages logged while it comes up are counted as well.
    BossBarLog log;
    engine::Object* o = world->CreateObject("BareBar");
    auto* bare = o->AddComponent<BossHpBar>();
    // The one part it is given, which shows that a part in place is not reported.
    bare->TimerText = world->CreateObject("TimerText", o)->AddComponent<engine::Text>();
    Boss(1000);
    Frames(3, kFrame);
    bare->NewStageReady();
    bare->HideBar();
    // The time mode and the point mode use different parts. Running through both, with calls and
    // frames in each, gives the bar many chances to repeat a message.
    BattleManager::NowBossStateType = Kind::Normal;
    Frames(3, kFrame);
    // The leading word and the semicolon are part of the search, so a name is matched whole and
    // not as a piece of a longer one.
    for (const char* part : {"TopBar", "WhiteBar", "RedBar", "TimeBar", "GearGroup", "HpText", "GearNum",
                             "bossHpBarHeadGroup", "Animator"})
        EXPECT_EQ(log.Count(std::string("no ") + part + ";"), 1) << part;
    EXPECT_EQ(log.Count("no TimerText"), 0);
    // The boss stands on the field during the Normal frames too, yet it is not taken while the bar
    // lacks its parts.
    EXPECT_TRUE(bare->bossControllers.empty());
    EXPECT_EQ(bare->TimerText->text, "") << "nothing drawn";
}

TEST_F(BossHpBarTest, AMissingIconTemplateIsNamedOnceAndTheBarStillCounts) {
    // Content with the bar but without its icons.
    const auto barFile = engine::Resources::Locate(BossHpBar::Path, {".json"});
    ASSERT_TRUE(barFile);
    TempFolder content("ld-bossbar");
    content.Write(std::string(BossHpBar::Path) + ".json", TempFolder::Read(*barFile));
    // From here on the temporary folder is the sole root, so the icon templates cannot be found.
    // TearDown puts the saved roots back.
    engine::Resources::SetRoots({content.path()});
    engine::Object* o = engine::Instantiate(BossHpBar::Path, screen);
    ASSERT_NE(o, nullptr);
    // SetUp's bar came from the full content. It is replaced while the screen is still hidden, so
    // just one bar comes up in Start().
    world->Destroy(bar->gameObject());
    // A step of no length carries out the destruction without letting time pass for anything else.
    world->Step(0);
    bar = o->GetComponent<BossHpBar>();

    BossBarLog log;
    Start(Kind::Normal);
    Boss(1000);
    Boss(1000);
    Frames(6, kFrame);
    // Two bosses want icons over six frames, so a message for each attempt would give far more
    // than one line.
    EXPECT_EQ(log.Count(BossHpBarHeadGroup::BossIconPath), 1);
    EXPECT_TRUE(row->BossHead.empty());
    // The points and the showing of the bar do not depend on the icons: the sum and IsShow come
    // out as they do with a full row.
    EXPECT_EQ(bar->HpText->text, "2.0K / 2.0K");
    EXPECT_TRUE(IsShow());
}

}  // namespace

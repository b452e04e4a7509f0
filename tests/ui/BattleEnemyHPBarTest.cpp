// Enemy hit-point bars: when they show and hide, shield and body points, the boss marker, up to
// four buff icons with their fill and stack count, and the bars' and icons' trips to the pool.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/BattleEnemyBuffIcon.h"
#include "ui/BattleEnemyHPBar.h"
#include "ui/ObstacleBorder.h"

namespace {

using battletest::BattleFixture;
using DamageClass = EnemyController::EnemyDamageType;

// A behaviour whose shield the case sets; it never runs by itself.
class ShieldAI : public EnemyAImanager {
public:
    // The bar reads the two values separately, so a case can also set up a shield whose maximum is
    // 0.
    double shield = 0;
    double shieldMax = 0;
    double GetShieldHp() const override { return shield; }
    double GetShieldMaxHp() const override { return shieldMax; }
};

// The battlefield with a pool, a camera at the origin looking down +z over a screen of the
// reference size, and the screen layer's bar and text roots.
class HPBarTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The position tests work out their expected pixels from this height of 1920, so the two
        // must change together.
        engine::Screen::SetSize(1080, 1920);
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* cam = world->CreateObject("BattleCamera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        // The loop goes over the addresses of the manager's own handles, so the new roots land in
        // the manager, where the bars and borders look for them.
        for (UIManager::Obj* root : {&ui->EnemyHPBarRoot, &ui->DamageTextRoot}) {
            *root = world->CreateObject("Root");
            (*root)->AddComponent<engine::RectTransform>();
        }
        // Buff rows with pictures; 1 s lives.
        for (int id : {100101, 200501, 200601, 200701, 900101})
            Buff(id, EnemyBuff::Type::GetDamage, 1, 1, 5).m_Icon =
                "UI/Icon/EnemyBuff/Buff_" + std::to_string(id);
    }

    // An enemy at `at` with `hp` points and a bar point one unit above it; with a behaviour that
    // holds a shield when `shieldMax` is set. Neither it nor its behaviour runs by itself.
    EnemyController* Enemy(double hp, double shieldMax = 0, glm::vec3 at = {0, 0, 10}) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        // With the controller and its behaviour disabled, Hp and the shield change only when a
        // test writes them.
        e->setEnabled(false);
        e->Hp = e->Hp_Max = hp;
        e->HpBarPoint = world->CreateObject("HpBarPoint", o);
        // The offset is local to the enemy: an enemy at (3, 0, 10) has its bar point at (3, 1,
        // 10).
        e->HpBarPoint->transform()->setLocalPosition({0, 1, 0});
        auto* ai = world->CreateObject("AI", o)->AddComponent<ShieldAI>();
        ai->setEnabled(false);
        // The shield starts full. The default of 0 means no shield, and the bar then reads the
        // body's points.
        ai->shield = ai->shieldMax = shieldMax;
        e->enemyAImanager = ai;
        return e;
    }
    // The cast is unchecked and holds only for enemies made by Enemy(), whose behaviour is always
    // a ShieldAI.
    static ShieldAI* AI(EnemyController* e) { return static_cast<ShieldAI*>(e->enemyAImanager.Get()); }
    // A shipped bar from the pool bound as the enemy's initialisation binds it. Its animator is
    // paused so that the triggers stay readable.
    BattleEnemyHPBar* Bind(EnemyController* e) {
        // The pool may hand out a bar that was given back earlier, so a bar from here can carry a
        // past; Init has to clear it.
        engine::Object* o = ObjectPool::LoadFromResources(BattleEnemyHPBar::Path, true);
        EXPECT_NE(o, nullptr);
        // EXPECT_NE records the failure but does not leave the function, so the null has to be
        // stopped here.
        if (!o) return nullptr;
        o->SetParent(ui->EnemyHPBarRoot.Get(), false);
        auto* bar = o->GetComponent<BattleEnemyHPBar>();
        // Paused before Init, so that triggers set during the binding itself can be read too.
        o->GetComponent<engine::Animator>()->setEnabled(false);
        e->hPBar = bar;
        bar->Init(e);
        return bar;
    }
    // The triggers set since the last look, cleared.
    static std::set<std::string> Fired(BattleEnemyHPBar* bar) {
        // Reading clears what it finds, so each call reports only the triggers set since the
        // previous one. A caller that ignores the result uses it to start from an empty set.
        std::set<std::string> out;
        engine::Animator* a = bar->animator.Get();
        for (const char* t : {"Show", "Hide", "BeHit"})
            if (a->GetBool(t)) {
                out.insert(t);
                a->ResetTrigger(t);
            }
        return out;
    }
    static float Fill(const BattleEnemyHPBar* bar) { return bar->Bar->fillAmount; }
    // Puts the buff straight into the enemy's list, past the enemy's own way of adding one, so
    // life and stacks are exactly as given. The list owns the buff through a unique_ptr: the
    // returned pointer survives growth of the list but not the removal of its entry.
    static EnemyBuff* AddShownBuff(EnemyController* e, int id, float life = 10, float lifeMax = 10,
                                   int stacks = 1) {
        auto b = std::make_unique<EnemyBuff>();
        b->TableBuffID = id;
        b->enemyBuffData = DataTables::GetEnemyBuffData(id);
        b->LifeTime = life;
        b->LifeTimeMax = lifeMax;
        b->Overlapping = stacks;
        b->Serial = int(e->Buffs.size()) + 100;
        b->OwnerController = e;
        e->Buffs.push_back(std::move(b));
        return e->Buffs.back().get();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    // Returns a copy of the bar's list, so a test can compare it with the bar's state after later
    // passes have changed the original.
    static std::vector<BattleEnemyBuffIcon*> Icons(const BattleEnemyHPBar* bar) {
        std::vector<BattleEnemyBuffIcon*> out;
        for (const auto& h : bar->battleEnemyBuffIcons) out.push_back(h.Get());
        return out;
    }
};

TEST_F(HPBarTest, ALossShowsTheBarForFiveSecondsAndAnotherLossRestartsThem) {
    EnemyController* e = Enemy(1000);
    BattleEnemyHPBar* bar = Bind(e);
    Frames(4, 0.25f);
    EXPECT_FALSE(bar->IsShow()) << "a fresh enemy shows no bar";
    EXPECT_EQ(Fired(bar), std::set<std::string>{});
    EXPECT_FLOAT_EQ(Fill(bar), 1);

    // The loss is measured against the points taken at binding: 900 of 1000 gives a fill of 0.9.
    // The frame that opens the bar takes nothing off its five seconds, so ShowTime still reads 5.
    e->Hp = 900;
    Frames(1, 0.25f);
    EXPECT_TRUE(bar->IsShow());
    EXPECT_TRUE(bar->animator->GetBool("IsShow"));
    EXPECT_EQ(Fired(bar), std::set<std::string>{"Show"});
    EXPECT_FLOAT_EQ(Fill(bar), 0.9f);
    EXPECT_FLOAT_EQ(bar->ShowTime, 5);

    Frames(8, 0.25f);  // 3 s left
    e->Hp = 800;
    Frames(1, 0.25f);  // back to 5, less this frame
    // The bar is already up, so the second loss plays the hit and not the opening. Unlike the
    // opening frame, this one also counts down, hence 4.75.
    EXPECT_EQ(Fired(bar), std::set<std::string>{"BeHit"});
    EXPECT_FLOAT_EQ(bar->ShowTime, 4.75f);
    EXPECT_FLOAT_EQ(Fill(bar), 0.8f);
    // Eighteen frames take 4.5 s off 4.75 and leave 0.25; the next frame reaches 0 and hides the
    // bar.
    Frames(18, 0.25f);
    EXPECT_TRUE(bar->IsShow()) << "a quarter of a second left";
    EXPECT_EQ(Fired(bar), std::set<std::string>{});
    Frames(1, 0.25f);
    EXPECT_FALSE(bar->IsShow()) << "five seconds after the last loss";
    EXPECT_FALSE(bar->animator->GetBool("IsShow"));
    EXPECT_EQ(Fired(bar), std::set<std::string>{"Hide"});
    EXPECT_FLOAT_EQ(bar->ShowTime, 0);
}

TEST_F(HPBarTest, AHealWhileHiddenIsNotTakenAndAGainNeverProlongsTheShowing) {
    EnemyController* e = Enemy(1000);
    BattleEnemyHPBar* bar = Bind(e);
    e->Hp = 900;
    Frames(1, 0.25f);
    ASSERT_TRUE(bar->IsShow());
    Frames(8, 0.25f);  // 3 s left
    e->Hp = 960;       // healed while shown: the fill follows, the time runs on
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(Fill(bar), 0.96f);
    EXPECT_FLOAT_EQ(bar->ShowTime, 2.75f);
    // bar->hp is the value later losses are measured against. While the bar is shown it follows a
    // heal, here from 900 up to 960.
    EXPECT_DOUBLE_EQ(bar->hp, 960);
    // Eleven frames of 0.25 s use up exactly the 2.75 s that are left, so the heal added no time.
    Frames(11, 0.25f);
    ASSERT_FALSE(bar->IsShow());
    Fired(bar);

    e->Hp = 1000;  // healed while hidden: still measured against 960
    Frames(1, 0.25f);
    EXPECT_DOUBLE_EQ(bar->hp, 960);
    // 970 is 30 less than the enemy just had, but the hidden bar never took the heal to 1000 and
    // still compares with 960. Only 950 falls below that and opens the bar.
    e->Hp = 970;  // a small hit that stays above 960
    Frames(1, 0.25f);
    EXPECT_FALSE(bar->IsShow());
    EXPECT_EQ(Fired(bar), std::set<std::string>{});
    e->Hp = 950;
    Frames(1, 0.25f);
    EXPECT_TRUE(bar->IsShow());
    EXPECT_EQ(Fired(bar), std::set<std::string>{"Show"});
    EXPECT_FLOAT_EQ(Fill(bar), 0.95f);
}

TEST_F(HPBarTest, AShieldIsShownUntilItBreaksThenTheBodyWithoutAHit) {
    struct Case {
        DamageClass armour;
        bool shieldLookAfterBreak;
    };
    // Both rows run the same shield and body values. They differ only in the look after the break:
    // the heavy armour class keeps the shield look on its body points, the unarmoured class drops
    // it.
    for (const Case& c : {Case{DamageClass::NoAmmor, false}, Case{DamageClass::HeavyAmmor, true}}) {
        SCOPED_TRACE(int(c.armour));
        EnemyController* e = Enemy(1000, 100);
        e->enemyDamageType = c.armour;
        BattleEnemyHPBar* bar = Bind(e);
        EXPECT_TRUE(bar->IsShield());
        EXPECT_TRUE(bar->animator->GetBool("IsShield"));
        // While a shield stands, the current and maximum values are the shield's 100 and not the
        // body's 1000, so a shield of 40 later fills the bar to 0.4.
        EXPECT_DOUBLE_EQ(bar->NowEnemyHp(), 100);
        EXPECT_DOUBLE_EQ(bar->EnemyMaxHp(), 100);

        AI(e)->shield = 40;
        Frames(1, 0.1f);
        EXPECT_FLOAT_EQ(Fill(bar), 0.4f);
        EXPECT_EQ(Fired(bar), std::set<std::string>{"Show"});

        AI(e)->shield = 0;  // the breaking hit left the body at 990
        // The source of the points changes in this frame, from a shield at 40 to a body at 990.
        // The bar must take 990 as its new reference without comparing it with the old one, and
        // the fill becomes 990 / 1000.
        e->Hp = 990;
        Frames(1, 0.1f);
        EXPECT_FLOAT_EQ(Fill(bar), 0.99f);
        EXPECT_DOUBLE_EQ(bar->hp, 990);
        EXPECT_EQ(bar->IsShield(), c.shieldLookAfterBreak);
        EXPECT_EQ(Fired(bar), std::set<std::string>{}) << "the jump from shield to body is no hit";
        // From here on losses are measured against the body's 990, so 900 counts as a hit. The bar
        // is still up from the shield's loss, hence no second "Show".
        e->Hp = 900;
        Frames(1, 0.1f);
        EXPECT_FLOAT_EQ(Fill(bar), 0.9f);
        EXPECT_EQ(Fired(bar), std::set<std::string>{"BeHit"});
    }
}

TEST_F(HPBarTest, AZeroMaximumGivesAFullBar) {
    // A shield standing without a maximum, and an obstacle without a maximum.
    EnemyController* shielded = Enemy(1000, 0);
    // A shield of 30 over a maximum of 0 would divide by zero; the fill has to come out as 1.
    AI(shielded)->shield = 30;
    BattleEnemyHPBar* a = Bind(shielded);
    EXPECT_FLOAT_EQ(Fill(a), 1);

    auto* rock = world->CreateObject("Rock")->AddComponent<ObstacleController>();
    rock->setEnabled(false);
    rock->HpBarPoint = world->CreateObject("Point", rock->gameObject());
    rock->Hp = 10;
    rock->Hp_Max = 0;
    // An obstacle is bound through the same path as an enemy, and the bar itself finds out which
    // of the two it has.
    BattleEnemyHPBar* b = Bind(rock);
    EXPECT_TRUE(b->isObstacle());
    EXPECT_TRUE(b->IsObstacleLook());
    EXPECT_FLOAT_EQ(Fill(b), 1);
    // The loss still opens the bar, although the fill cannot show it: with a maximum of 0 it stays
    // at 1.
    rock->Hp = 5;
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Fill(b), 1);
    EXPECT_TRUE(b->IsShow());
}

TEST_F(HPBarTest, TheBossMarkerShowsForABossRowOnly) {
    // The enemies keep plain pointers to these local rows, so the rows must outlive every use of
    // them in the loop.
    EnemyData boss, plain;
    boss.m_IsBoss = true;
    struct Case {
        int tableId;
        const EnemyData* row;
        bool marked;
    };
    // The last row has a boss's data but the table id 0, and gets no marker: the row alone is not
    // enough, the enemy also needs an id.
    for (const Case& c : {Case{1101, &boss, true}, Case{1001, &plain, false}, Case{0, &boss, false}}) {
        SCOPED_TRACE(c.tableId);
        EnemyController* e = Enemy(100);
        e->TableEnemyID = c.tableId;
        e->EnemyTableData = c.row;
        BattleEnemyHPBar* bar = Bind(e);
        EXPECT_EQ(bar->bossIconObj->activeSelf(), c.marked);
    }
}

TEST_F(HPBarTest, FiveShownBuffsGetFourIconsAndTheFifthTakesAFreedSlot) {
    EnemyController* e = Enemy(100);
    const int ids[] = {100101, 200501, 200601, 200701, 900101};
    std::vector<EnemyBuff*> buffs;
    for (int id : ids) buffs.push_back(AddShownBuff(e, id));
    // A sixth entry with its flag off, so the list holds more than the bar may show for two
    // reasons: the limit of four and the flag.
    EnemyBuff* hidden = AddShownBuff(e, 100101);
    hidden->ShowFlag = false;
    BattleEnemyHPBar* bar = Bind(e);
    // The bar points at the enemy's own list and does not copy it, so what a test adds, changes or
    // erases there is seen at the next pass.
    EXPECT_EQ(bar->Buffs, &e->Buffs);

    Frames(1, 0.05f);
    EXPECT_TRUE(Icons(bar).empty()) << "the first pass comes 0.1 s after binding";
    Frames(1, 0.1f);  // from here on a pass every frame
    std::vector<BattleEnemyBuffIcon*> icons = Icons(bar);
    ASSERT_EQ(icons.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(icons[i]->enemyBuff, buffs[i]);
        EXPECT_EQ(icons[i]->ICON->sprite, "UI/Icon/EnemyBuff/Buff_" + std::to_string(ids[i]));
        EXPECT_EQ(icons[i]->BGImage->sprite, icons[i]->ICON->sprite);
        EXPECT_EQ(icons[i]->gameObject()->parent(), bar->BuffIconRoot.Get());
        const glm::vec2 at =
            icons[i]->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
        // Slots run to the left in steps of 16: 0, -16, -32 and -48.
        EXPECT_FLOAT_EQ(at.x, -16.0f * float(i));
        EXPECT_FLOAT_EQ(at.y, 0);
    }

    buffs[1]->LifeTime = 4;  // the fill follows at the next pass
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(icons[1]->ICON->fillAmount, 0.4f);

    // The second buff ends and leaves the list: the fifth takes the freed slot, at the end.
    BattleEnemyBuffIcon* freed = icons[1];
    // Erasing the entry also destroys the buff, so buffs[1] must not be used from here on.
    e->Buffs.erase(e->Buffs.begin() + 1);
    Frames(1, 0.1f);
    icons = Icons(bar);
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0]->enemyBuff, buffs[0]);
    EXPECT_EQ(icons[1]->enemyBuff, buffs[2]);
    EXPECT_EQ(icons[2]->enemyBuff, buffs[3]);
    EXPECT_EQ(icons[3]->enemyBuff, buffs[4]);
    // The icon of buffs[2] moved up from slot 2 at -32 to slot 1 at -16, which leaves the last
    // place at -48 for the newcomer.
    EXPECT_FLOAT_EQ(icons[1]->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x, -16);
    EXPECT_FLOAT_EQ(icons[3]->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x, -48);
    EXPECT_FALSE(freed->gameObject()->activeSelf()) << "back in the pool";
}

TEST_F(HPBarTest, TheStackCountShowsFromTwoAndAZeroLifeMaximumFillsTheIcon) {
    struct Case {
        int stacks;
        float life, lifeMax;
        bool numberShown;
        const char* text;
        float fill;
    };
    // A life of 5 out of 10 gives 0.5. The last row has no life left either, but its maximum is 0,
    // so it counts as full and keeps its icon; with a real maximum, a life of 0 sends the icon
    // back.
    const Case cases[] = {
        {1, 5, 10, false, "", 0.5f},
        {3, 5, 10, true, "3", 0.5f},
        {2, 10, 10, true, "2", 1},
        {4, 0, 0, true, "4", 1},  // no maximum: full, not NaN, and still listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stacks);
        EnemyController* e = Enemy(100);
        EnemyBuff* buff = AddShownBuff(e, 200501, c.life, c.lifeMax, c.stacks);
        BattleEnemyHPBar* bar = Bind(e);
        Frames(1, 0.1f);  // made at full
        Frames(1, 0.1f);  // then filled by its life
        ASSERT_EQ(Icons(bar).size(), 1u);
        BattleEnemyBuffIcon* icon = Icons(bar)[0];
        EXPECT_EQ(icon->enemyBuff, buff);
        EXPECT_FLOAT_EQ(icon->ICON->fillAmount, c.fill);
        EXPECT_EQ(icon->BuffNumText->gameObject()->activeSelf(), c.numberShown);
        // The text is compared only where the number is shown; the empty string of the first row
        // is just a filler.
        if (c.numberShown) {
            EXPECT_EQ(icon->BuffNumText->text, c.text);
        }
    }
}

TEST_F(HPBarTest, AnIconWhoseLifeRanOutGoesBackOnceThroughItsBarAndNeverServesTwoBars) {
    EnemyController* a = Enemy(100);
    EnemyController* b = Enemy(100, 0, {2, 0, 10});
    EnemyBuff* ending = AddShownBuff(a, 100101);
    BattleEnemyHPBar* barA = Bind(a);
    BattleEnemyHPBar* barB = Bind(b);
    Frames(1, 0.1f);
    ASSERT_EQ(Icons(barA).size(), 1u);
    BattleEnemyBuffIcon* icon = Icons(barA)[0];
    EXPECT_EQ(icon->ownerBar.Get(), barA);
    // The turn count grows by one when an object goes back to the pool and by one when it is
    // handed out again. A double return would therefore show as an extra step.
    const uint32_t turns = ObjectPool::Turn(icon->gameObject());

    // The buff ran out but is still listed: the bar returns the icon and makes no new one for it.
    ending->LifeTime = 0;
    Frames(1, 0.1f);
    EXPECT_TRUE(Icons(barA).empty());
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->enemyBuff, nullptr);
    EXPECT_EQ(ObjectPool::Turn(icon->gameObject()), turns + 1);
    // The buff is still in the list with a life of 0, so each further pass meets it again and must
    // not make an icon for it.
    Frames(2, 0.1f);
    EXPECT_TRUE(Icons(barA).empty());

    // The other bar takes it from the pool; the first one's passes leave it alone.
    EnemyBuff* other = AddShownBuff(b, 200601);
    Frames(1, 0.1f);
    // The first bar runs its passes on an emptied list while its former icon works for the second
    // bar. Had it kept a reference to that icon, it would now return an icon that is in use.
    a->Buffs.clear();
    Frames(3, 0.1f);
    ASSERT_EQ(Icons(barB).size(), 1u);
    EXPECT_EQ(Icons(barB)[0], icon) << "the pool hands out the icon it took back last";
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->enemyBuff, other);
    EXPECT_EQ(icon->ownerBar.Get(), barB);
    EXPECT_EQ(icon->gameObject()->parent(), barB->BuffIconRoot.Get());
    EXPECT_EQ(ObjectPool::Turn(icon->gameObject()), turns + 2);

    // Driven to 0 while a bar lists it, the icon forgets its buff but stays out of the pool; no
    // bar listing it, it goes back by itself.
    icon->SetFillAmount(0);
    // The buff is dropped at once, but the return is left to the owning bar; if the icon also went
    // back by itself, it would be returned twice.
    EXPECT_EQ(icon->enemyBuff, nullptr);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(ObjectPool::Turn(icon->gameObject()), turns + 2);
    // Without an owner no bar will return the icon, so the next call at 0 must do it.
    icon->ownerBar.Reset();
    icon->SetFillAmount(0);
    EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(HPBarTest, ADeadObjectsBarHidesAndGoesBackOnceTheObjectIsGone) {
    EnemyController* e = Enemy(100);
    AddShownBuff(e, 100101);
    BattleEnemyHPBar* bar = Bind(e);
    e->Hp = 50;
    Frames(1, 0.1f);
    ASSERT_TRUE(bar->IsShow());
    ASSERT_EQ(Icons(bar).size(), 1u);
    BattleEnemyBuffIcon* icon = Icons(bar)[0];
    Fired(bar);

    // Death hides the bar at once: the drop to 0 is a loss too, but it neither restarts the five
    // seconds nor plays the hit.
    e->Hp = 0;
    Frames(1, 0.1f);
    EXPECT_FALSE(bar->IsShow());
    EXPECT_EQ(Fired(bar), std::set<std::string>{"Hide"});
    EXPECT_FLOAT_EQ(Fill(bar), 0);
    Frames(3, 0.1f);
    EXPECT_FALSE(bar->IsShow()) << "it stays hidden while the body lies there";
    EXPECT_EQ(Fired(bar), std::set<std::string>{});
    // Hidden is not the same as returned: the bar stays out of the pool for as long as its enemy
    // object exists.
    EXPECT_TRUE(bar->gameObject()->activeSelf());

    const uint32_t turns = ObjectPool::Turn(bar->gameObject());
    world->Destroy(e->gameObject());
    Frames(1, 0.1f);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(ObjectPool::Turn(bar->gameObject()), turns + 1) << "returned once";
    EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0);
    EXPECT_FALSE(bar->enemyController);
    // The list belonged to the destroyed enemy, so the bar's pointer to it has to be cleared
    // before the bar is used again.
    EXPECT_EQ(bar->Buffs, nullptr);
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "its icons went back with it";
    // Further frames must not count another return for a bar that is already in the pool.
    Frames(2, 0.1f);
    EXPECT_EQ(ObjectPool::Turn(bar->gameObject()), turns + 1);
}

TEST_F(HPBarTest, ABarWithoutItsPointGivesItselfUpAndItsOldObjectLeavesItAlone) {
    EnemyController* first = Enemy(100);
    BattleEnemyHPBar* bar = Bind(first);
    // Only the point goes, the enemy lives on. The bar has nothing to follow any more and returns
    // itself, while the first enemy was once told that this bar is its own.
    world->Destroy(first->HpBarPoint.Get());
    Frames(2, 0.1f);
    EXPECT_FALSE(bar->gameObject()->activeSelf());

    // Taken again by another enemy: the first one's end does not take it back.
    EnemyController* second = Enemy(100);
    // The rest of the test means something only if the pool hands out the very same bar, so this
    // is asserted and not just expected.
    ASSERT_EQ(Bind(second), bar);
    const uint32_t turns = ObjectPool::Turn(bar->gameObject());
    // The first enemy's end must not touch the bar: it is bound to the second enemy now, and an
    // unchanged turn count shows that it never went back in between.
    world->Destroy(first->gameObject());
    Frames(1, 0.1f);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->enemyController.Get(), second);
    EXPECT_EQ(ObjectPool::Turn(bar->gameObject()), turns);
}

TEST_F(HPBarTest, TheBarStandsTwoUnitsAboveItsPointOnTheScreenLayer) {
    EnemyController* e = Enemy(100, 0, {3, 0, 10});
    BattleEnemyHPBar* bar = Bind(e);
    e->Hp = 90;
    Frames(1, 0.1f);
    // 60 degrees of view over 1920 pixels: a point at depth d stands 960 / (d tan 30) pixels from
    // the centre per unit; the point is at (3, 1, 10).
    const float f = 960.f / std::tan(glm::radians(30.f));
    // The factor f is about 1662.8, or 166.3 pixels per unit at depth 10. That puts the bar near x
    // = 498.8 and y = 166.3 + 2 = 168.3, the 2 being its own lift in layer units.
    const glm::vec2 at = bar->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, 3 * f / 10, 0.5f);
    EXPECT_NEAR(at.y, 1 * f / 10 + 2, 0.5f);
}

TEST_F(HPBarTest, TheBorderSpreadsItsCornersByTheOffsetAndFollowsItsPoint) {
    engine::Object* o = ObjectPool::LoadFromResources(ObstacleBorder::Path, true);
    ASSERT_NE(o, nullptr);
    o->SetParent(ui->DamageTextRoot.Get(), false);
    auto* border = o->GetComponent<ObstacleBorder>();
    ASSERT_NE(border, nullptr);
    ASSERT_EQ(border->Border.size(), 4u);
    engine::Object* point = world->CreateObject("BorderRoot");
    point->transform()->setPosition({-2, 0, 10});
    border->Init(point, {120, 80});
    // The offset is a half size and not a full one. The corners are listed as upper left, upper
    // right, lower left and lower right, so the prefab's order of Border matters.
    const glm::vec2 want[4] = {{-120, 80}, {120, 80}, {-120, -80}, {120, -80}};
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 at = border->Border[i]->GetComponent<engine::RectTransform>()->anchoredPosition();
        EXPECT_FLOAT_EQ(at.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(at.y, want[i].y) << i;
    }
    Frames(1, 0.1f);
    const float f = 960.f / std::tan(glm::radians(30.f));
    const glm::vec2 at = o->GetComponent<engine::RectTransform>()->anchoredPosition();
    // The point lies two units left of the centre at depth 10, so the frame is expected near x =
    // -332.6.
    EXPECT_NEAR(at.x, -2 * f / 10, 0.5f);
    EXPECT_NEAR(at.y, 0, 0.5f);

    // With three corners the frame only follows.
    border->Border.pop_back();
    // Without exactly four corners Init must not spread them: the first stays at -120 from the
    // earlier call instead of moving to -10.
    border->Init(point, {10, 10});
    EXPECT_FLOAT_EQ(border->Border[0]->GetComponent<engine::RectTransform>()->anchoredPosition().x, -120);
    border->HideBorder();
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace

namespace {

TEST_F(HPBarTest, AnEnemysInitialisationBindsOneBarUnderTheRootAndKeepsItOnASecondInit) {
    Level(1, 100, 5);
    // The base class has to be named, because the fixture's own Enemy() hides the inherited one
    // that returns the table row. The row is changed before the spawn so that the initialisation
    // already sees a boss.
    battletest::BattleFixture::Enemy(1101).m_IsBoss = true;
    EnemyController* e = battletest::Spawn(1101, 1);
    ASSERT_NE(e, nullptr);
    BattleEnemyHPBar* bar = e->hPBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->enemyController.Get(), e);
    EXPECT_EQ(bar->gameObject()->parent(), ui->EnemyHPBarRoot.Get());
    EXPECT_TRUE(bar->bossIconObj->activeSelf());
    EXPECT_FALSE(bar->IsShow());
    // A second Init on a living enemy binds the bar it already has. Taking another one would leave
    // the first under the root, which the child count would show.
    e->Init(1101, 1, 100, 100, 0, 100, 0);
    EXPECT_EQ(e->hPBar.Get(), bar);
    EXPECT_EQ(ui->EnemyHPBarRoot->children().size(), 1u);
}

TEST_F(HPBarTest, AnObstacleTakesABarWithTheObstacleLookAndABorderThatGoesBackAtItsDeath) {
    Level(10, 1000, 1);
    IdleMap(100, 300).m_EnemyLevel = 10;
    engine::Object* root = world->CreateObject("Rock");
    // Kept inactive while the points and the border size are filled in, so that the obstacle's
    // activation finds them set.
    root->SetActive(false);
    auto* o = root->AddComponent<ObstacleController>();
    o->AimPoint = world->CreateObject("AimPoint", root);
    o->HpBarPoint = world->CreateObject("HpBarPoint", root);
    o->BorderRoot = world->CreateObject("BorderRoot", root);
    o->BorderVector2 = {120, 80};
    root->SetActive(true);
    // A step of no length lets the obstacle start up without moving any countdown.
    world->Step(0.0);

    BattleEnemyHPBar* bar = o->hPBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isObstacle());
    EXPECT_TRUE(bar->IsObstacleLook());
    EXPECT_FALSE(bar->IsShield());
    ObstacleBorder* border = o->obstacleBorder.Get();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->RObj.Get(), o->BorderRoot.Get());
    EXPECT_EQ(border->gameObject()->parent(), ui->DamageTextRoot.Get());
    // Corner 3 is the lower right one, so (120, -80) shows that the obstacle's BorderVector2
    // reached the border.
    const glm::vec2 corner = border->Border[3]->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(corner.x, 120);
    EXPECT_FLOAT_EQ(corner.y, -80);

    // Activated again: the same bar, bound afresh and so hidden.
    o->Hp -= 1;
    world->Step(0.1);
    ASSERT_TRUE(bar->IsShow());
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(o->hPBar.Get(), bar);
    EXPECT_FALSE(bar->IsShow());
    EXPECT_EQ(ui->EnemyHPBarRoot->children().size(), 1u);
    EXPECT_EQ(o->obstacleBorder.Get(), border);

    // One point more than the obstacle has left, so this hit kills it. The border then goes back,
    // and the obstacle drops its handle so that it cannot reach a border someone else may take.
    o->GetDamage(o->Hp + 1, DamageType::Strike, 0);
    EXPECT_FALSE(border->gameObject()->activeSelf());
    EXPECT_FALSE(o->obstacleBorder);
}

}  // namespace

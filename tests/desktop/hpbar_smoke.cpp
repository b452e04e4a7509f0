// Draws the shipped enemy bars through the GL backend: three enemies, each hit once, their bars
// shown over them with buff icons below (green, pink, orange and grey-blue pictures), a boss
// marker on the first, the third heavy-armoured and so blue. Five seconds without a loss later the
// bars and their icons are gone from the picture.
// Usage: hpbar_smoke content_dir out_dir
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/desktop/RgbImage.h"
#include "ui/BattleEnemyHPBar.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

using desktopcheck::Image;

// Returns 1 so that main can use the result as its exit code or add it to the failure count and go
// on checking.
int Fail(const char* why) {
    std::fprintf(stderr, "hpbar_smoke: %s\n", why);
    return 1;
}

struct Counts {
    long red = 0, blue = 0, yellow = 0, green = 0, pink = 0, orange = 0, greyBlue = 0;
};
// The colour ranges do not overlap, so a pixel adds to at most one counter: (230, 130, 40) is
// orange, its green being too high for red and too low for yellow. Keep them apart when changing a
// bound, or the sum over the hidden picture counts pixels twice.
Counts Count(const Image& image) {
    Counts c;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            const int r = p[0], g = p[1], b = p[2];
            if (r > 180 && g < 70 && b < 60) ++c.red;
            if (b > 200 && r < 90 && g > 120 && g < 180) ++c.blue;
            if (r > 220 && g > 190 && b < 60) ++c.yellow;
            if (g > 150 && r < 120 && b < 100) ++c.green;
            if (r > 200 && g > 80 && g < 150 && b > 150) ++c.pink;
            if (r > 200 && g > 100 && g < 170 && b < 60) ++c.orange;
            if (b > 170 && r > 110 && r < 170 && g > 120 && g < 180) ++c.greyBlue;
        }
    return c;
}

// Buff rows naming the shipped pictures.
std::vector<std::unique_ptr<EnemyBuffData>> Rows() {
    // The rows are held by pointer, so their addresses stay put while the vector grows; the buffs
    // keep raw pointers to them.
    std::vector<std::unique_ptr<EnemyBuffData>> rows;
    int id = 1;
    for (const char* icon : {"UI/Icon/EnemyBuff/Buff_Poison", "UI/Icon/EnemyBuff/Buff_200501",
                             "UI/Icon/EnemyBuff/Buff_200601", "UI/Icon/EnemyBuff/Buff_200701"}) {
        auto r = std::make_unique<EnemyBuffData>();
        r->m_ID = id++;
        r->m_Icon = icon;
        r->m_IsShow = 1;
        rows.push_back(std::move(r));
    }
    return rows;
}

// Builds an enemy at full health with its buffs and a bound bar. Returns null when the bar
// template does not load or carries no BattleEnemyHPBar; main then skips the drawing and reports
// it after the teardown.
EnemyController* Enemy(World& world, UIManager& ui, float x, double hp,
                       const std::vector<const EnemyBuffData*>& buffs) {
    Object* o = world.CreateObject("Enemy");
    o->transform()->setPosition({x, 0, 10});
    auto* e = o->AddComponent<EnemyController>();
    // The controller and its AI are both switched off: health and armour type are set by hand in
    // this test.
    e->setEnabled(false);
    e->Hp = e->Hp_Max = hp;
    e->HpBarPoint = world.CreateObject("HpBarPoint", o);
    e->HpBarPoint->transform()->setLocalPosition({0, 1, 0});
    auto* ai = world.CreateObject("AI", o)->AddComponent<EnemyAImanager>();
    ai->setEnabled(false);
    e->enemyAImanager = ai;
    int serial = 0;
    for (const EnemyBuffData* row : buffs) {
        auto b = std::make_unique<EnemyBuff>();
        b->TableBuffID = row->m_ID;
        b->enemyBuffData = row;
        b->LifeTime = b->LifeTimeMax = EnemyBuff::PermanentLifeTime;
        b->Overlapping = 3;
        // Serials count from 1 in the order of the list, so an enemy with four buffs gets 1 to 4.
        b->Serial = ++serial;
        e->Buffs.push_back(std::move(b));
    }
    // As the enemy's initialisation binds its bar.
    Object* barObject = ObjectPool::LoadFromResources(BattleEnemyHPBar::Path, true);
    if (!barObject) return nullptr;
    barObject->SetParent(ui.EnemyHPBarRoot.Get(), false);
    e->hPBar = barObject->GetComponent<BattleEnemyHPBar>();
    if (!e->hPBar) return nullptr;
    e->hPBar->Init(e);
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: hpbar_smoke content_dir out_dir");
    Resources::SetRoots({argv[1]});
    const std::string shownPng = std::string(argv[2]) + "/hpbar_smoke_shown.png";
    const std::string hiddenPng = std::string(argv[2]) + "/hpbar_smoke_hidden.png";
    SdlWindow window;
    if (!window.Create("hpbar_smoke", 540, 960, false)) return 1;
    auto backend = GLRenderBackend::Create();
    if (!backend) return 1;

    // Both flags live outside the block below, so a failure inside it is reported after the world,
    // backend and window are gone.
    bool saved = true, built = true;
    // The rows and the boss row are declared before the world because its enemies point at them
    // without owning them.
    const auto rows = Rows();
    EnemyData bossRow;
    bossRow.m_IsBoss = true;
    {
        World world(std::make_unique<ManualClock>());
        SceneRenderer renderer(*backend);
        world.AddSystem(&renderer);
        const glm::ivec2 size = window.DrawableSize();
        Screen::SetSize(size.x, size.y);
        Object* cameraObject = world.CreateObject("Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.12f, 1};
        // The pool is created before the first enemy, whose bar is loaded through ObjectPool.
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();

        Object* canvas = world.CreateObject("ScreenLayer");
        canvas->AddComponent<Canvas>();
        Object* root = world.CreateObject("EnemyHPBarRoot", canvas);
        auto* rt = root->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size stretch the root over the whole canvas.
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        auto* ui = world.CreateObject("UIManager")->AddComponent<UIManager>();
        // Must be set before the enemies are made, as Enemy parents each bar to this root.
        ui->EnemyHPBarRoot = root;

        // Between the three enemies each buff row is used exactly twice, which is where the factor
        // 2 in the icon checks comes from.
        EnemyController* boss =
            Enemy(world, *ui, -2.5f, 1000, {rows[0].get(), rows[1].get(), rows[2].get(), rows[3].get()});
        EnemyController* plain = Enemy(world, *ui, 0, 1000, {rows[0].get(), rows[2].get()});
        EnemyController* armoured = Enemy(world, *ui, 2.5f, 1000, {rows[1].get(), rows[3].get()});
        built = boss && plain && armoured;
        // Steps the world at 30 frames a second, then saves the last picture. Closing the window
        // ends the loop early but still saves. The screenshot call stands left of `&&`, so it runs
        // even after an earlier one failed, and that failure is kept.
        const auto frames = [&](double seconds, const std::string& png) {
            for (double t = 0; t < seconds && window.PollEvents(); t += 1.0 / 30) {
                world.Step(1.0 / 30);
                window.SwapBuffers();
            }
            saved = backend->SaveScreenshot(png) && saved;
        };
        if (built) {
            boss->TableEnemyID = 1101;
            boss->EnemyTableData = &bossRow;
            // Enemy bound this bar before the boss had its table row, so it is bound again now
            // that the row is there.
            boss->hPBar->Init(boss);
            armoured->enemyDamageType = EnemyController::EnemyDamageType::HeavyAmmor;
            // One step at full health comes before the hit, so the drop from 1000 to 600 happens
            // between two steps and leaves the bars 60 % full.
            world.Step(1.0 / 30);
            boss->Hp = plain->Hp = armoured->Hp = 600;
            frames(0.5, shownPng);   // shown, past the show animation, icons lined up
            frames(6.0, hiddenPng);  // no loss for five seconds
        }
        // The renderer is declared after the world and so destroyed before it; it has to be taken
        // out while both still exist.
        world.RemoveSystem(&renderer);
    }
    backend.reset();  // needs the context
    window.Destroy();
    // Checked before the screenshots: without bars no picture was taken, and `saved` is still
    // true.
    if (!built) return Fail("the bar template did not make a bound BattleEnemyHPBar");
    if (!saved) return Fail("a screenshot was not written");

    desktopcheck::Image shown, hidden;
    if (!desktopcheck::Load("hpbar_smoke", shownPng, shown) ||
        !desktopcheck::Load("hpbar_smoke", hiddenPng, hidden))
        return 1;
    const Counts a = Count(shown), b = Count(hidden);
    // The bar is 100 x 12 units on a 1080-wide layer; a 60 % fill over the 540-pixel window is
    // some 180 pixels, an icon some 50.
    int failures = 0;
    // At half scale the fill is 30 by 6 pixels, 180 in all; asking for 120 a bar leaves a third
    // for blended edges and anything drawn over it.
    if (a.red < 2 * 120) failures += Fail("the two red bars do not show");
    if (a.blue < 120) failures += Fail("the heavy-armoured enemy's blue bar does not show");
    if (a.yellow < 20) failures += Fail("the boss marker does not show");
    if (a.green < 2 * 20) failures += Fail("the two green buff icons do not show");
    if (a.pink < 2 * 20) failures += Fail("the two pink buff icons do not show");
    if (a.orange < 2 * 20) failures += Fail("the two orange buff icons do not show");
    if (a.greyBlue < 2 * 20) failures += Fail("the two grey-blue buff icons do not show");
    // Sums the seven colours over the whole hidden picture. Up to 20 stray pixels pass, far fewer
    // than the 120 expected of a single bar.
    const long left = b.red + b.blue + b.yellow + b.green + b.pink + b.orange + b.greyBlue;
    if (left > 20) failures += Fail("the bars still show five seconds after the last loss");
    if (failures == 0)
        std::printf(
            "hpbar_smoke: bars %ld red, %ld blue; icons %ld/%ld/%ld/%ld; marker %ld; hidden %ld pixels\n",
            a.red, a.blue, a.green, a.pink, a.orange, a.greyBlue, a.yellow, left);
    return failures == 0 ? 0 : 1;
}

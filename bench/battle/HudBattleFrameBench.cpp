#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hero/EnemyRef.h"
#include "hero/HeroController.h"
#include "ui/BattleResultText.h"
#include "ui/BattleUI.h"
#include "ui/BossHpBar.h"
#include "ui/SightBead.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

#include "bench/battle/BattleFrameRig.h"

namespace {

constexpr double kFrame = 1.0 / 45;
constexpr int kBossKind = 1101;  // the shipped boss row
constexpr int kBosses = 5;
constexpr int kEnemies = 60;  // of them the bosses

// The battle HUD as the game stacks it under a canvas: the panel with its boss bar and road-block
// bar on the battle screen, the banner, ammo bubble, reload indicator and charge circle on the
// screens' root, and a root for the aim marker. With `layer` a screen layer owns them, so the hits
// also show their numbers and the enemies their bars on the layer's roots, and the hero's gun
// puts up its own marker. Null when a template is missing; else the marker root.
engine::Object* BuildHud(engine::World& world, bool layer) {
    engine::Screen::SetSize(1080, 1920);
    engine::Object* canvas = world.CreateObject("UIRoot");
    canvas->AddComponent<engine::Canvas>();
    auto fullScreen = [&world](const char* name, engine::Object* parent) {
        engine::Object* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        return o;
    };
    engine::Object* screens = fullScreen("Screens", canvas);
    engine::Object* markers = fullScreen("SightBeadRoot", screens);
    engine::Object* panel = engine::Instantiate("UI/UIPrefab/Battle/BattleUI/BattleUI", screens);
    if (!panel) return nullptr;
    bool all = engine::Instantiate(BossHpBar::Path, panel) != nullptr;
    all = engine::Instantiate("UI/UIPrefab/Battle/BattleUI/MainHPBar", panel) && all;
    for (const char* path : {"UI/UIPrefab/Battle/PowerCircle", "UI/UIPrefab/Battle/BattleAmmoInfo",
                             "UI/UIPrefab/Battle/ReloadingAnimation", "UI/UIPrefab/Battle/BattleResultText"})
        all = engine::Instantiate(path, screens) && all;
    if (!all) return nullptr;
    if (layer) {
        auto* ui = world.CreateObject("UIManager")->AddComponent<UIManager>();
        ui->BattleUIObj = panel;
        ui->SightBeadRoot = markers;
        ui->DamageTextRoot = fullScreen("DamageTextRoot", screens);
        ui->CritTextRoot = fullScreen("CritTextRoot", screens);
        ui->EnemyHPBarRoot = fullScreen("EnemyHPBarRoot", screens);
    }
    return markers;
}

// The panel shown for the fight's deck, as the screen layer shows it.
void ShowPanel() {
    BattleUI* panel = BattleUI::Active;
    if (!panel) return;
    panel->InitWeaponButtons();
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
}

// The hero's gun's marker on the nearest enemy, from its shipped template.
void ShowMarker(engine::Object* root, EnemyController* target) {
    const WeaponController* w = HeroController::Active ? HeroController::Active->weaponController : nullptr;
    if (!w || !w->weaponDataNow || !target) return;
    engine::Object* obj = ObjectPool::LoadFromResources(w->weaponDataNow->m_SightBeadName, true);
    if (!obj) return;
    obj->SetParent(root, false);
    if (SightBead* bead = obj->GetComponentInChildren<SightBead>(true)) bead->Init(target);
}

int Shown(engine::World& world) {
    int n = 0;
    for (const SightBead* bead : world.FindObjectsOfType<SightBead>())
        n += bead->gameObject()->activeInHierarchy();
    return n;
}

// BM_WholeBattleFrame's field (60 enemies walking down, the hero's gun held on the nearest, the
// two road-block guns firing, 160 rifle bullets kept in the air by the line) with five of the
// enemies bosses. hud 0: no interface; 1: the battle HUD up, its boss bar tracking all five;
// 2: the same under a screen layer, which adds the hit numbers and the enemies' bars. The sizes
// run in one program, so the differences are the HUD's and the layer's shares of the frame.
void BM_HudBattleFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int hud = int(state.range(0));
    const auto booted = battleframe::Boot("ld_hud_battle_frame_bench");
    if (!booted) {
        state.SkipWithError("no profile");
        return;
    }
    const fs::path dir = *booted;
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        const battleframe::Field f = battleframe::Build(world);
        auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase");
        auto heroTemplate = engine::Resources::LoadTemplate("HeroPrefab/Hero");
        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        if (!mount || !heroTemplate || !rifle || !DataTables::GetEnemyData(1001) ||
            !DataTables::GetEnemyData(kBossKind)) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        engine::Object* markers = hud ? BuildHud(world, hud == 2) : nullptr;
        if (hud && !markers) {
            state.SkipWithError("a battle HUD template is missing");
            return;
        }
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        world.Advance(1, 45);  // the idle map boots and the hero takes its gun

        battleframe::StartEndlessFight(f);
        BattleManager::NowBossStateType = BattleManager::BossStateType::Normal;  // the bar tracks bosses
        if (hud) {
            ShowPanel();
            BattleResultText::ShowResultText(9, 1, 1);
        }
        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) {
            return battleframe::SpawnEndless(f.driver, i < kBosses ? kBossKind : 1001, i);
        };
        for (int i = 0; i < kEnemies; ++i) enemies.push_back(spawn(i));
        world.Advance(2, 45);  // the guns unfold and take aim; the bar finds the bosses
        if (hud == 1 && !enemies.empty()) ShowMarker(markers, enemies.back().Get());

        std::vector<engine::Handle<Bullet>> extra(160);
        engine::Camera* cam = engine::Camera::main();
        engine::InputFeed::PointerDown(0, {360, 900});
        world.Step(kFrame);
        battleframe::RefireLine(world, rifle.get(), extra);
        for (auto _ : state) {
            battleframe::HoldOnNearest(cam);
            world.Step(kFrame);
            state.PauseTiming();
            battleframe::RefireLine(world, rifle.get(), extra);
            for (size_t i = 0; i < enemies.size(); ++i)
                if (!enemies[i] || enemyaim::IsDead(*enemies[i].Get())) enemies[i] = spawn(int(i));
            state.ResumeTiming();
        }
        state.counters["enemies"] = double(BattleManager::enemys.size());
        state.counters["tracked_bosses"] =
            BossHpBar::Active ? double(BossHpBar::Active->bossControllers.size()) : 0;
        state.counters["markers_shown"] = Shown(world);
        state.counters["in_fight"] = BattleManager::NowState == BattleManager::State::Boss ? 1 : 0;
        engine::InputFeed::Reset();
    }
    battleframe::Finish(dir);
}
BENCHMARK(BM_HudBattleFrame)->ArgName("hud")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

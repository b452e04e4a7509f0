#include "BootScenes.h"

#include "AutoPlayer.h"

#include <functional>
#include <string>

#include "audio/InitSoundManager.h"
#include "audio/SoundManager.h"
#include "battle/BattleLayers.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/ChangeStageAnimation_Under.h"
#include "battle/PowerUpIconEffect.h"
#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hero/InputControl.h"
#include "profile/DataManager.h"
#include "profile/WebTime.h"
#include "screens/ChestButton.h"
#include "screens/ClearGiftUI.h"
#include "screens/FirstInfo.h"
#include "screens/GetChestItem.h"
#include "screens/LoadAsyncScene.h"
#include "screens/LogoScript.h"
#include "screens/NewPlayerAnimationMain.h"
#include "screens/OfflineGolldUI.h"
#include "screens/OpenChest.h"
#include "screens/WifiProblemUI.h"
#include "services/PavAntiAddictionManager.h"
#include "shop/ShopItemInfo.h"
#include "ui/BattleAmmoInfo.h"
#include "ui/BattleCameraShake.h"
#include "ui/BattleUI.h"
#include "ui/BattleWeaponButton.h"
#include "ui/BattleWeaponButton_Idle.h"
#include "ui/BossHpBar.h"
#include "ui/ColorCorrectionLookup_Own.h"
#include "ui/ErrorMsg.h"
#include "ui/ExitBattleUI.h"
#include "ui/MainButton.h"
#include "ui/MainUIButtonControl.h"
#include "ui/MapLight.h"
#include "ui/PP_SoundWave.h"
#include "ui/PP_TapCrit.h"
#include "ui/PartBloom.h"
#include "ui/PowerCircle.h"
#include "ui/ReloadingAnimation.h"
#include "ui/RenderDepthMap.h"
#include "ui/ResourceUI.h"
#include "ui/ScreenEffectCues.h"
#include "ui/SkillButton.h"
#include "ui/TurretListUI.h"
#include "ui/UIBlackCover.h"
#include "ui/UIDesc.h"
#include "ui/UIManager.h"
#include "ui/UnlockFunctionUI.h"
#include "ui/WeaponButtonGroup_Idle.h"
#include "ui/WeaponSkillSelectUI.h"
#include "weapons/AutoWeaponBase.h"

namespace boot {
namespace {

// Battle lane layout: the battle grid's 5 columns across x, 20 rows along z, road blocks in front
// of row 0.
constexpr int kColumns = 5;
constexpr int kRows = 20;
constexpr float kCell = BattleManager::PointDistance;

engine::Object* AddBox(engine::World& w, const std::string& name, engine::Object* parent, glm::vec3 pos,
                       glm::vec3 scale, glm::vec4 color, const char* mesh = "box") {
    engine::Object* o = w.CreateObject(name, parent);
    o->transform()->setLocalPosition(pos);
    o->transform()->setLocalScale(scale);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->material.setColor(color);
    return o;
}

// An interface node stretched over its parent (inset by `inset` reference units).
engine::Object* Panel(engine::World& w, const std::string& name, engine::Object* parent, float inset = 0) {
    engine::Object* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({-2 * inset, -2 * inset});
    return o;
}

// A node of a given size, anchored at a point of its parent.
engine::Object* Node(engine::World& w, const std::string& name, engine::Object* parent, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) {
    engine::Object* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->setAnchorMin(anchor);
    rt->setAnchorMax(anchor);
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return o;
}

engine::Text* Label(engine::World& w, const std::string& name, engine::Object* parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, int fontSize) {
    auto* text = Node(w, name, parent, anchor, position, size)->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

SoundManager* BuildSoundManager(engine::World& w) {
    auto* sound = w.CreateObject("SoundManager")->AddComponent<SoundManager>();
    sound->FillListsFromBank();
    return sound;
}

// The logo's one clip: wind under the zombies, the reload and the photo, the logo flying in and
// landing; then the wind fades and the animation stops. It is not kept across the scene change, so
// none of its events reaches the main scene's sounds.
void BuildLogoAnimation(engine::World& w) {
    engine::Object& logo = *w.CreateObject("LogoAnimation");
    engine::AnimationClip clip;
    clip.length = 3;
    const std::pair<float, const char*> events[] = {
        {0.f, "PlayBGM"},    {0.2f, "PlaySound1"}, {0.6f, "PlaySound2"},
        {1.f, "PlaySound3"}, {1.3f, "PlaySound4"}, {1.6f, "PlaySound5"},
        {2.f, "PlaySound6"}, {2.6f, "StopBGM"},    {3.f, "StopAllAnimation"}};
    for (const auto& [time, call] : events) clip.events.push_back({time, call, {}});
    auto* animator = logo.AddComponent<engine::Animator>();
    animator->AddState("Logo", std::move(clip));
    animator->defaultState = "Logo";
    logo.AddComponent<LogoScript>()->animators = {animator};
}

void BuildLoader(engine::World& w) {
    BuildSoundManager(w);  // the logo's sounds; the main scene brings its own
    BuildLogoAnimation(w);

    engine::Object* cam = w.CreateObject("LoaderCamera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 0, 1};

    // The loader and everything it shows survive the switch to the main scene.
    engine::Object* loaderObj = w.CreateObject("LoadAsyncScene");
    auto* canvas = loaderObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 100;  // over the main scene's screens while it fades out
    engine::Object* ui = Panel(w, "UIObj", loaderObj);
    Label(w, "Logo", ui, {0.5f, 0.5f}, {0, 120}, {1000, 200}, 110)->text = "Lane Defence";
    engine::Text* progress = Label(w, "Progress", ui, {0.5f, 0.2f}, {0, 0}, {800, 100}, 48);
    progress->text = LoadAsyncScene::ProgressText(0);
    auto* black = Panel(w, "Black", loaderObj)->AddComponent<engine::Image>();
    black->color = {0, 0, 0, 0};
    auto* loader = loaderObj->AddComponent<LoadAsyncScene>();
    loader->nextSceneName = kMainScene;
    loader->progress = progress;
    loader->Black = black;
    loader->UIObj = ui;
    loader->CameraObj = cam;

    // The first-start panel hands over to the gate, which lets the main scene load.
    engine::Object* gate = w.CreateObject("PavAntiAddictionManager");
    gate->AddComponent<PavAntiAddictionManager>();
    gate->SetActive(false);
    engine::Object* logCollector = w.CreateObject("ErrorLogCollect");
    logCollector->SetActive(false);
    engine::Object* first = w.CreateObject("FirstInfo");
    engine::Object* group = w.CreateObject("Group", first);
    first->SetActive(false);
    auto* info = first->AddComponent<FirstInfo>();
    info->GroupObj = group;
    info->PavAntiAddictionManagerObj = gate;
    info->ErrorLogCollectObj = logCollector;
    first->SetActive(true);
}

// The battle camera's full-screen effects, in the order they run: the depth fog of maps that carry
// it, the bloom (always on), the shock wave of heavy blasts, the critical flash of head-shot kills
// and boss deaths, and the flash's colour grade. Only the bloom starts switched on; the cues switch
// the others.
void BuildBattleCameraEffects(engine::Object* camera) {
    auto* depth = camera->AddComponent<RenderDepthMap>();
    depth->mat.SetColor("_FogColor", {0.55f, 0.62f, 0.72f, 0.85f});
    depth->mat.SetFloat("_FogStart", 12);
    depth->mat.SetFloat("_FogDensity", 0.05f);
    depth->setEnabled(false);
    auto* bloom = camera->AddComponent<PartBloom>();
    // Above the sky's colour, so that only lit walls, blasts and muzzle flashes glow.
    bloom->colorThreshold = {0.72f, 0.72f, 0.88f, 1};
    bloom->bloomFactor = 0.8f;
    auto* wave = camera->AddComponent<PP_SoundWave>();
    wave->TotalTime = 1.6f;
    wave->setEnabled(false);
    auto* flash = camera->AddComponent<PP_TapCrit>();
    flash->setEnabled(false);
    auto* grade = camera->AddComponent<ColorCorrectionLookup_Own>();
    grade->setEnabled(false);
    flash->ColorCorrection = grade;
    camera->AddComponent<ScreenEffectCues>()->TapCrit = flash;
}

void BuildBattlefield(engine::World& w, engine::Object* battle) {
    engine::Object* camera = w.CreateObject("BattleCamera", battle);
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 13, -9});
    camera->transform()->setEulerAngles({33, 0, 0});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 55;
    cam->depth = 1;
    cam->backgroundColor = {0.55f, 0.7f, 0.85f, 1};
    camera->AddComponent<BattleCameraShake>();

    // The maps' lighting and the camera's post-processing: the light's template lists the profiles
    // a map may choose (each map's MapPrefabInfo), the first is on until a map chooses. The light's
    // own animation dims the map while the air strike is aimed.
    auto* post = camera->AddComponent<engine::PostProcessing>();
    BuildBattleCameraEffects(camera);
    engine::Object* light = nullptr;
    if (auto tmpl = engine::Resources::LoadTemplate("MapPrefab/Other/MapLight"))
        light = engine::Instantiate(w, *tmpl, battle);
    auto* mapLight = light ? light->GetComponent<MapLight>() : nullptr;
    if (mapLight) {
        mapLight->DirLight = light->GetComponent<engine::Light>();
        mapLight->postProcessingBehaviour = post;
        if (mapLight->profiles.empty())
            mapLight->profiles.push_back(std::make_shared<engine::PostProcessingProfile>());
        post->profile = mapLight->profiles.front();
    } else {
        post->profile = std::make_shared<engine::PostProcessingProfile>();
    }

    // The lane's cells under the battle grid: column x at world x - 4 + 2x, row y at z 5 + 2y.
    engine::Object* ground = w.CreateObject("BattleGround", battle);
    AddBox(w, "Field", ground, {0, -0.12f, 22}, {8, 1, 12}, {0.3f, 0.34f, 0.26f, 1}, "plane");
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const bool dark = (row + col) % 2 == 0;
            const glm::vec3 at = BattleManager::CellToWorld(col, row);
            AddBox(w, "Cell_" + std::to_string(row) + "_" + std::to_string(col), ground, {at.x, -0.05f, at.z},
                   {kCell * 0.96f, 0.1f, kCell * 0.96f},
                   dark ? glm::vec4(0.36f, 0.42f, 0.3f, 1) : glm::vec4(0.42f, 0.48f, 0.34f, 1));
        }
    // The surface a touch finds: one box whose top is the lane, wider and deeper than the picture.
    static_assert(BattleLayers::TouchGround == InputControl::GroundLayer);
    engine::Object* touchGround = w.CreateObject("TouchGround", ground);
    touchGround->setLayer(BattleLayers::TouchGround);
    touchGround->transform()->setLocalPosition({0, -0.5f, 30});
    touchGround->AddComponent<engine::BoxCollider>()->size = {60, 1, 100};

    // The battle driver with the roots its maps and enemies are made under.
    engine::Object* field = w.CreateObject("BattleManager", battle);
    auto* driver = field->AddComponent<BattleManager>();
    driver->EnemyRoot = w.CreateObject("EnemyRoot", field);
    driver->MapRoot = w.CreateObject("MapRoot", field);
    driver->MapLight = light;
    // The air strike's target marker, shown only while a target is chosen.
    if (auto marker = engine::Resources::LoadTemplate("MapPrefab/Other/BombArea"))
        if (engine::Object* area = engine::Instantiate(w, *marker, battle)) {
            area->SetActive(false);
            driver->bombArea = area;
        }
    w.CreateObject("InputControl", battle)->AddComponent<InputControl>();
    // The power-up marker stands on the field, hidden until a stage offers it.
    if (engine::Object* marker = engine::Instantiate(PowerUpIconEffect::Path, battle)) {
        marker->SetActive(false);
        driver->PowerUpGroupObj = marker;
    }

    // The barricade: three segments in front of row 0 (attack lanes 0-3, 4-6 and 7-10), an aim
    // point per grid lane for ranged enemies, two automatic guns behind it.
    engine::Object* blocks = w.CreateObject("RoadBlockGroup", battle);
    auto* group = blocks->AddComponent<RoadBlockGroup>();
    group->RoadBlockPrefab.path = "MapPrefab/RoadBlock/RoadBlock_Segment";
    // Each segment shows the repair and speed-up skills' effects.
    auto skillEffects = engine::Resources::LoadTemplate("MapPrefab/RoadBlock/RoadBlock_SkillEffects");
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        engine::Object* anchor = w.CreateObject("RoadPos", blocks);
        anchor->transform()->setPosition({x, 0, 4});
        group->RoadPosObj.emplace_back(anchor);
        engine::Object* fx = skillEffects ? engine::Instantiate(w, *skillEffects, anchor) : nullptr;
        if (!fx) continue;
        group->HealEffect.emplace_back(fx->FindChild("Heal"));
        group->SpeedEffect.emplace_back(fx->FindChild("Speed"));
        group->HealEffectStart.emplace_back(fx->FindChild("HealStart"));
        group->SpeedEffectStart.emplace_back(fx->FindChild("SpeedStart"));
    }
    for (int lane = 0; lane < kColumns; ++lane) {
        engine::Object* aim = w.CreateObject("EnemyTarget_" + std::to_string(lane), blocks);
        aim->transform()->setPosition({BattleManager::CellToWorld(lane, 0).x, 0.8f, 4});
        group->EnemyTargetObjList.emplace_back(aim);
    }
    if (auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase"))
        for (float x : {-2.0f, 2.0f}) {
            engine::Object* gun = engine::Instantiate(w, *mount, blocks);
            if (!gun) continue;
            gun->transform()->setPosition({x, 0, 3.2f});
            group->autoWeaponBases.emplace_back(gun->GetComponent<AutoWeaponBase>());
        }

    if (auto hero = engine::Resources::LoadTemplate("HeroPrefab/Hero")) engine::Instantiate(w, *hero, battle);
    if (AutoPlayer::mode != AutoPlayer::Mode::Off)
        w.CreateObject("AutoPlayer", battle)->AddComponent<AutoPlayer>();
}

// The idle map's widgets on the main menu: map markers, kill bar and the automatic-fire switch.
// The current marker is the boss button.
void BuildIdleMapHUD(UIManager* ui) {
    engine::Object* hud = engine::Instantiate("UI/UIPrefab/Main/IdleMapHUD", ui->MainUIObj.Get());
    if (!hud) return;
    if (engine::Object* boss = hud->FindChild("StageIconGroup/BossButtonGroup/Marker1/ButonBg"))
        if (auto* button = boss->GetComponent<engine::Button>())
            button->onClick.AddListener([] {
                if (UIManager::Active) UIManager::Active->ClickBossButton();
            });
}

// Puts the template's tree where a screen layer placeholder was, under the same parent and with
// its activation. A missing template (logged by the loader) leaves the placeholder.
engine::Object* ReplaceWithTemplate(engine::World& w, UIManager::Obj& field, const char* path) {
    engine::Object* old = field.Get();
    engine::Object* made = engine::Instantiate(path, old ? old->parent() : nullptr);
    if (!made) return old;
    if (old) {
        made->transform()->SetSiblingIndex(old->transform()->GetSiblingIndex());
        made->SetActive(old->activeSelf());
        w.Destroy(old);
    }
    field = made;
    return made;
}

// The reward popups come from their templates, in place of the plain screen objects; their
// buttons are bound here. A missing template leaves the plain, empty screen (logged once).
void BuildRewardPopups(engine::World& w, UIManager* ui) {
    // A popup waits hidden until it is opened.
    const auto fromTemplate = [&w](UIManager::Obj& field, const char* path) -> engine::Object* {
        engine::Object* old = field.Get();
        engine::Object* o = ReplaceWithTemplate(w, field, path);
        if (!o || o == old) return nullptr;
        o->SetActive(false);
        return o;
    };
    const auto bind = [](engine::Object* root, const char* path, std::function<void()> f) {
        if (engine::Object* node = root->FindChild(path))
            if (auto* button = node->GetComponent<engine::Button>())
                button->onClick.AddListener(std::move(f));
    };
    if (engine::Object* o = fromTemplate(ui->GetChestItemUIObj, "UI/UIPrefab/Popup/GetChestItemUI"))
        if (auto* popup = o->GetComponent<GetChestItem>()) {
            engine::Handle<GetChestItem> h(popup);
            bind(o, "ButtonGroup0/OKButton", [h] {
                if (h) h->Close();
            });
            bind(o, "ButtonGroup1/OpenAgainButton", [h] {
                if (h) h->ClickOpenAgain();
            });
        }
    if (engine::Object* o = fromTemplate(ui->ChestOpenUIObj, "UI/UIPrefab/Popup/ChestOpenUI"))
        if (auto* dialog = o->GetComponent<OpenChest>()) {
            engine::Handle<OpenChest> h(dialog);
            bind(o, "OpenButton", [h] {
                if (h) h->ClickOpenChest(0);
            });
            bind(o, "AdOpenButton", [h] {
                if (h) h->ClickOpenChest(1);
            });
            bind(o, "CloseButton", [h] {
                if (h) h->Close();
            });
        }
    if (engine::Object* o = fromTemplate(ui->ClearGiftUIObj, "UI/UIPrefab/Popup/ClearGiftUI"))
        if (auto* gift = o->GetComponent<ClearGiftUI>()) {
            engine::Handle<ClearGiftUI> h(gift);
            bind(o, "Panel/ClaimButton", [h] {
                if (h) h->Click();
            });
        }
}

// The main menu around the idle map: the currency bar, the chest button, the tab bar with its
// six menu groups (under the bar, over the idle map's widgets), the deck button and the unlock
// popup.
void BuildMainMenu(engine::World& w, UIManager* ui) {
    ReplaceWithTemplate(w, ui->ResourcesUIObj, "UI/UIPrefab/Main/ResourceBar");
    if (engine::Object* chest = ReplaceWithTemplate(w, ui->BoxButtonObj, "UI/UIPrefab/Main/ChestButton"))
        if (auto* button = chest->GetComponent<engine::Button>())
            button->onClick.AddListener([] {
                if (ChestButton::Active) ChestButton::Active->ChestButtonClick();
            });
    if (engine::Object* popup =
            ReplaceWithTemplate(w, ui->UnlockFunctionUIObj, "UI/UIPrefab/Main/UnlockFunctionUI"))
        if (auto* button = popup->GetComponent<engine::Button>())
            button->onClick.AddListener(
                [unlock = engine::Handle<UnlockFunctionUI>(popup->GetComponent<UnlockFunctionUI>())] {
                    if (UnlockFunctionUI* u = unlock.Get()) u->ClickBG();
                });

    engine::Object* groups = ui->UIGroupObj.Get();
    groups->SetParent(ui->MainUIObj.Get(), false);
    engine::Object* bar = engine::Instantiate("UI/UIPrefab/Main/MainMenuBar", ui->MainUIObj.Get());
    auto* tabs = bar ? bar->GetComponent<MainButton>() : nullptr;
    if (!tabs) return;
    constexpr const char* kGroupNames[MainButton::TabCount] = {"TeamGroup",   "HeroGroup",   "WeaponGroup",
                                                               "TalentGroup", "BattleGroup", "ShopGroup"};
    tabs->UIGroups.clear();
    for (const char* name : kGroupNames) {
        engine::Object* group = Panel(w, name, groups);
        group->AddComponent<engine::Image>()->color = {0.1f, 0.11f, 0.15f, 0.97f};
        group->SetActive(false);
        tabs->UIGroups.emplace_back(group);
    }
    const engine::Handle<MainButton> tabBar(tabs);
    for (int k = 0; k < MainButton::TabCount; ++k)
        if (engine::Object* tab = bar->FindChild("TabBar/Tab" + std::to_string(k)))
            if (auto* button = tab->GetComponent<engine::Button>())
                button->onClick.AddListener([tabBar, k] {
                    if (MainButton* t = tabBar.Get()) t->ClickMainButton(k);
                });
    if (engine::Object* back = bar->FindChild("BackUpButton"))
        if (auto* button = back->GetComponent<engine::Button>())
            button->onClick.AddListener([tabBar] {
                if (MainButton* t = tabBar.Get()) t->ClickBackUpButton();
            });
    if (engine::Object* deck = bar->FindChild("ChangeHeroButton"))
        if (auto* button = deck->GetComponent<engine::Button>())
            button->onClick.AddListener([] {
                if (UIManager::Active) UIManager::Active->SetDeckUIActive(true);
            });
}

// ---- Boss bar
// The objective bar along the top of the staged-battle screen. It registers itself when the
// battle screen first shows; without its template the battle runs without it (logged by the
// loader).
void BuildBossHpBar(engine::World&, UIManager* ui) {
    engine::Object* screen = ui->BattleUIObj.Get();
    if (!screen) return;
    engine::Instantiate(BossHpBar::Path, screen);
}

// One aim widget from its template on the screens root, at sibling `at`. A template without its
// component is logged by name and left switched off.
template <class T>
void AimWidget(engine::Object* screens, int& at, const char* path, const char* component) {
    engine::Object* o = engine::Instantiate(path, screens);
    if (!o) return;  // the loader said which
    o->transform()->SetSiblingIndex(at++);
    if (o->GetComponent<T>()) return;
    SettingLog::LogError(std::string("template '") + path + "' has no " + component);
    o->SetActive(false);
}

// The aim widgets that also show on the idle map: the charge circle, the ammo bubble and the
// reload indicator. They sit on the screens root right above the main screen, so the battle panel
// and the idle map's widgets stay under them and every popup and fade over them.
void BuildAimWidgets(engine::World& /*w*/, UIManager* ui) {
    engine::Object* main = ui->MainUIObj.Get();
    engine::Object* screens = main ? main->parent() : nullptr;
    if (!screens) return;
    int at = main->transform()->GetSiblingIndex() + 1;
    AimWidget<PowerCircle>(screens, at, "UI/UIPrefab/Battle/PowerCircle", "PowerCircle");
    AimWidget<BattleAmmoInfo>(screens, at, "UI/UIPrefab/Battle/BattleAmmoInfo", "BattleAmmoInfo");
    AimWidget<ReloadingAnimation>(screens, at, "UI/UIPrefab/Battle/ReloadingAnimation", "ReloadingAnimation");
}

// Calls `f` when the button on `root`'s node at `path` is pressed; a missing node or button is
// logged once by its path.
void BindButton(engine::Object* root, const std::string& path, std::function<void()> f) {
    engine::Object* node = path.empty() ? root : root->FindChild(path);
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        SettingLog::LogError(root->name() + ": no button at '" + path + "'");
        return;
    }
    button->onClick.AddListener(std::move(f));
}

// The main screen's weapon row, over the idle map and under the menu groups and the tab bar.
void BuildIdleWeaponRow(UIManager* ui) {
    engine::Object* row = engine::Instantiate("UI/UIPrefab/Main/WeaponButtonGroup_Idle", ui->MainUIObj.Get());
    auto* group = row ? row->GetComponent<WeaponButtonGroup_Idle>() : nullptr;
    if (!group) return;
    for (int i = 0; i < 3; ++i) {
        BattleWeaponButton_Idle* b = group->battleWeaponButtons[size_t(i)].Get();
        if (!b) continue;
        BindButton(b->gameObject(), "", [h = engine::Handle<BattleWeaponButton_Idle>(b), i] {
            if (BattleWeaponButton_Idle* button = h.Get()) button->ChangeWeapon(i);
        });
    }
}

// The staged battles' panel in place of the empty battle screen, its buttons bound. Without its
// template the screen keeps a bare panel that still opens the turret list.
void BuildBattlePanel(engine::World& w, UIManager* ui) {
    engine::Object* panelObj =
        ReplaceWithTemplate(w, ui->BattleUIObj, "UI/UIPrefab/Battle/BattleUI/BattleUI");
    auto* panel = panelObj->GetComponent<BattleUI>();
    if (!panel) {
        panel = panelObj->AddComponent<BattleUI>();
        engine::Object* turretList = Node(w, "TurretListUI", panelObj, {0.84f, 0.42f}, {0, 0}, {160, 400});
        panel->turretListUI = turretList->AddComponent<TurretListUI>();
        return;
    }
    const engine::Handle<BattleUI> h(panel);
    for (int i = 0; i < 3; ++i) {
        BattleWeaponButton* b = panel->battleWeaponButtons[size_t(i)].Get();
        if (!b) continue;
        BindButton(b->gameObject(), "", [button = engine::Handle<BattleWeaponButton>(b), i] {
            if (BattleWeaponButton* wb = button.Get()) wb->ChangeWeapon(i);
        });
    }
    for (const auto& entry : panel->SkillButtonList) {
        auto* skill = entry ? entry->GetComponent<SkillButton>() : nullptr;
        if (!skill) continue;
        BindButton(skill->gameObject(), "", [button = engine::Handle<SkillButton>(skill)] {
            if (SkillButton* s = button.Get()) s->Click();
        });
    }
    BindButton(panelObj, "SkillIconShowButton", [h] {
        if (BattleUI* p = h.Get()) p->ClickSkillShowButton();
    });
    BindButton(panelObj, "LeaveButton", [h] {
        if (BattleUI* p = h.Get()) p->ExitBattle();
    });
}

// The battle banner, the tips popup and the road-block bar. The banner also announces idle-map
// wins, so it sits under the screens' root (the fades are moved over it afterwards); the tips popup
// takes the place of its placeholder and waits hidden; the road-block bar belongs to staged
// battles and goes under the battle screen. A missing template leaves that widget out (logged once).
void BuildBattleWidgets(engine::World& w, UIManager* ui) {
    if (engine::Object* screens = ui->MainUIObj ? ui->MainUIObj->parent() : nullptr)
        engine::Instantiate("UI/UIPrefab/Battle/BattleResultText", screens);
    engine::Object* placeholder = ui->BattleTipsUIObj.Get();
    if (engine::Object* tips = ReplaceWithTemplate(w, ui->BattleTipsUIObj, "UI/UIPrefab/Battle/BattleTipsUI");
        tips && tips != placeholder)
        tips->SetActive(false);
    if (engine::Object* battle = ui->BattleUIObj.Get())
        engine::Instantiate("UI/UIPrefab/Battle/BattleUI/MainHPBar", battle);
}

// The power-up dialog in place of its placeholder, hidden until opened, its buttons bound. The
// second take-all button does what the first does. Without its template the placeholder stays and
// opens empty; without a map offering the power-up it is never opened.
void BuildPowerUpDialog(engine::World& w, UIManager* ui) {
    ui->ButtonSprites[0] = "UI/Sprite/Popup/Button_Usable";
    ui->ButtonSprites[1] = "UI/Sprite/Popup/Button_Unusable";
    engine::Object* old = ui->WeaponPowerUpUIObj.Get();
    engine::Object* o = ReplaceWithTemplate(w, ui->WeaponPowerUpUIObj, WeaponSkillSelectUI::Path);
    auto* dialog = o && o != old ? o->GetComponent<WeaponSkillSelectUI>() : nullptr;
    if (!dialog) return;
    o->SetActive(false);
    const engine::Handle<WeaponSkillSelectUI> h(dialog);
    BindButton(o, "Panel/SelectButton", [h] {
        if (WeaponSkillSelectUI* d = h.Get()) d->SelectSkill();
    });
    BindButton(o, "Panel/RefreshButton", [h] {
        if (WeaponSkillSelectUI* d = h.Get()) d->RefreshSkill();
    });
    for (const char* getAll : {"Panel/GetAllButton", "Panel/GetAllButton2"})
        BindButton(o, getAll, [h] {
            if (WeaponSkillSelectUI* d = h.Get()) d->ClickGetAllButton();
        });
    for (const auto& card : dialog->weaponSkillElements) {
        if (!card) continue;
        BindButton(card->gameObject(), "", [c = card] {
            if (WeaponSkillElement* e = c.Get()) e->Click(true);
        });
    }
}

// The screen layer: one object per screen under the screens' canvas, hidden until opened.
UIManager* BuildScreens(engine::World& w, engine::Object* screens) {
    engine::Object* managerObj = w.CreateObject("UIManager");
    auto* ui = managerObj->AddComponent<UIManager>();
    for (auto& [name, field] : ui->ScreenFields()) {
        engine::Object* o = Panel(w, name, screens);
        o->SetActive(false);
        *field = o;
    }
    const std::pair<const char*, UIManager::Obj*> roots[] = {{"DamageTextRoot", &ui->DamageTextRoot},
                                                             {"CritTextRoot", &ui->CritTextRoot},
                                                             {"SightBeadRoot", &ui->SightBeadRoot},
                                                             {"EnemyHPBarRoot", &ui->EnemyHPBarRoot}};
    for (const auto& [name, root] : roots) *root = Panel(w, name, screens);
    // The main menu shows over the battlefield from the start; its chest button tells the start-up
    // that the main screen is up.
    ui->MainUIObj->SetActive(true);
    ui->ResourcesUIObj->SetActive(true);
    ui->BoxButtonObj->SetParent(ui->MainUIObj.Get(), false);
    ui->BoxButtonObj->SetActive(true);
    ui->SettingButtonObj->SetParent(ui->MainUIObj.Get(), false);
    ui->SettingButtonObj->SetActive(true);
    BuildIdleMapHUD(ui);
    BuildIdleWeaponRow(ui);
    BuildMainMenu(w, ui);
    // Without their templates the bar and the button still hold their values for the profile.
    if (!ui->ResourcesUIObj->GetComponent<ResourceUI>()) ui->ResourcesUIObj->AddComponent<ResourceUI>();
    if (!ui->BoxButtonObj->GetComponent<ChestButton>()) ui->BoxButtonObj->AddComponent<ChestButton>();

    BuildBattlePanel(w, ui);
    BuildBossHpBar(w, ui);
    BuildAimWidgets(w, ui);
    BuildBattleWidgets(w, ui);
    BuildPowerUpDialog(w, ui);

    engine::Object* exitDialog = ui->ExitBattleUIObj.Get();
    exitDialog->AddComponent<ExitBattleUI>();
    auto* shade = exitDialog->AddComponent<engine::Image>();
    shade->color = {0, 0, 0, 0.6f};

    // The stage-change fades play over every screen; the input cover under them keeps touches
    // (the boss button among them) away from the screens while the field is swapped.
    ui->CoverObj->transform()->SetAsLastSibling();
    auto* coverShade = ui->CoverObj->AddComponent<engine::Image>();
    coverShade->color = {0, 0, 0, 0};
    ui->CoverObj->AddComponent<engine::Button>()->onClick.AddListener([] {
        if (UIManager::Active) UIManager::Active->ShowCoverErrorMsg();
    });
    for (UIManager::Obj* fade : {&ui->ChangeStageAnimationObj, &ui->ChangeStageAnimationObj_Under}) {
        (*fade)->transform()->SetAsLastSibling();
        (*fade)->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
    }
    ui->ChangeStageAnimationObj->AddComponent<ChangeStageAnimation>();
    ui->ChangeStageAnimationObj_Under->AddComponent<ChangeStageAnimation_Under>();

    auto* desc = ui->UIDescObj->AddComponent<UIDesc>();
    desc->Title = Label(w, "Title", ui->UIDescObj.Get(), {0.5f, 0.7f}, {0, 0}, {900, 120}, 64);
    desc->DescTitle = Label(w, "DescTitle", ui->UIDescObj.Get(), {0.5f, 0.6f}, {0, 0}, {900, 100}, 48);
    desc->Desc = Label(w, "Desc", ui->UIDescObj.Get(), {0.5f, 0.45f}, {0, 0}, {900, 400}, 40);
    ui->ShopItemInfoObj->AddComponent<ShopItemInfo>();
    BuildRewardPopups(w, ui);
    return ui;
}

void BuildToast(engine::World& w, engine::Object* canvasObj) {
    engine::Object* toast = Node(w, "ErrorMsg", canvasObj, {0.5f, 0.6f}, {0, 0}, {1000, 140});
    toast->AddComponent<engine::CanvasGroup>()->alpha = 0;
    toast->AddComponent<engine::Image>()->color = {0, 0, 0, 0.7f};
    auto* msg = toast->AddComponent<ErrorMsg>();
    engine::Text* text = Label(w, "MsgText", toast, {0.5f, 0.5f}, {0, 0}, {960, 120}, 48);
    msg->MsgText = text;
    engine::Object* info = Node(w, "UIInfo", canvasObj, {0.5f, 0.5f}, {0, 0}, {900, 600});
    info->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.15f, 0.95f};
    msg->UIInfoText = Label(w, "UIInfoText", info, {0.5f, 0.5f}, {0, 0}, {860, 560}, 40);
    msg->UIInfoObj = info;
    info->SetActive(false);
}

void BuildMain(engine::World& w) {
    BuildSoundManager(w);
    w.CreateObject("InitSoundManager")->AddComponent<InitSoundManager>();
    w.CreateObject("ObjectPool")->AddComponent<ObjectPool>();

    engine::Object* battle = w.CreateObject("BattleObj");
    BuildBattlefield(w, battle);
    battle->SetActive(false);

    engine::Object* canvasObj = w.CreateObject("UIRoot");
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::Object* screens = Panel(w, "Screens", canvasObj);
    UIManager* ui = BuildScreens(w, screens);
    screens->SetActive(false);  // revealed by the start-up
    BuildToast(w, canvasObj);

    engine::Object* cover = Panel(w, "UIBlackCover", canvasObj);
    cover->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
    cover->AddComponent<UIBlackCover>();

    WifiProblemUI* wifi = WifiProblemUI::Create(w, canvasObj);
    ui->WifiUI = wifi;
    auto* webTime = w.CreateObject("WebTime")->AddComponent<WebTime>();
    webTime->WifiUI = ui->WifiUI;

    engine::Object* intro = w.CreateObject("AnimationObj");
    intro->AddComponent<NewPlayerAnimationMain>();
    intro->SetActive(false);

    engine::Object* data = w.CreateObject("DataManager");
    data->SetActive(false);
    data->AddComponent<DataTables>();
    auto* manager = data->AddComponent<DataManager>();
    manager->UIObj = screens;
    manager->BattleObj = battle;
    manager->AnimationObj = intro;
    data->SetActive(true);
}

// The practice range of the stand-alone shooter: a light and the range template, nothing else.
void BuildShooterRange(engine::World& w) {
    w.CreateObject("Light")->AddComponent<engine::Light>();
    if (auto range = engine::Resources::LoadTemplate(kShooterRangeTemplate)) engine::Instantiate(w, *range);
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager::Register(kLoaderScene, BuildLoader);
    engine::SceneManager::Register(kMainScene, BuildMain);
    engine::SceneManager::Register(kShooterRangeScene, BuildShooterRange);
}

}  // namespace boot

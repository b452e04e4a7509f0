/*
 * Exercises the sound calls of Global, the clip an animation state plays, and the applying of
 * saved settings, all against the real sound manager the fixture builds. Requests pass through a
 * gate that stays shut until a profile is loaded or the intro component exists, so most tests load
 * a profile first. The profile and the application settings are static state, which the fixture
 * resets around each test.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "audio/PlaySoundScript.h"
#include "audio/SoundFront.h"
#include "data/Global.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/render/PostProcessing.h"
#include "profile/PlayerDataSave.h"
#include "screens/NewPlayerAnimationMain.h"
#include "ui/MapLight.h"
#include "ui/UIManager.h"

namespace uitest {
namespace {

class SoundFrontTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // A profile left in the static Save by an earlier test would open the gate before this one
        // asks for it.
        PlayerDataSave::ResetStatics();
        SoundFront::Install();
        MakeManager({Entry("Click", 128, 1), Entry("Boom", 128, 1)}, {Entry("Battle", 100, 0, 100, 1000)});
    }
    void TearDown() override {
        PlayerDataSave::ResetStatics();
        // The settings tests change the frame rate and sleep timeout for the whole process, so
        // both go back to 45 and the system setting here.
        engine::Application::setTargetFrameRate(45);
        engine::Application::setSleepTimeout(engine::SleepTimeout::SystemSetting);
        SoundTest::TearDown();
    }
    // Installs a fresh profile with default values, replacing any earlier one, so tests change its
    // fields only after this call.
    void LoadProfile() { PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>(); }
};

TEST_F(SoundFrontTest, NothingSoundsBeforeAProfileIsLoaded) {
    EXPECT_FALSE(Global::PlaySFX("Click", false, false, 1));
    Global::PlayBGM("Battle", 0, 0, true);
    // A refused request must not be remembered as the last track, or the same request after
    // loading would count as a repeat and be ignored.
    EXPECT_EQ(sound->lastMusicName, "");
    LoadProfile();
    EXPECT_TRUE(Global::PlaySFX("Click", false, false, 1));
    EXPECT_TRUE(Global::IsPlayingSFX("Click"));
    Global::PlayBGM("Battle", 0, 0, true);
    EXPECT_TRUE(sound->bgmSource->isPlaying());
}

TEST_F(SoundFrontTest, TheFirstRunIntroOpensTheGateWithoutAProfile) {
    // No profile is loaded here, so the component alone has to open the gate.
    world->CreateObject("Intro")->AddComponent<NewPlayerAnimationMain>();
    EXPECT_TRUE(Global::PlaySFX("Click", false, false, 1));
}

TEST_F(SoundFrontTest, NullNamesPlayNothing) {
    // With the gate open, the refusals below cannot come from a missing profile.
    LoadProfile();
    for (const char* name : {"null", "Null", ""})
        EXPECT_FALSE(Global::PlaySFX(name, false, false, 1)) << name;
}

struct VolumeCase {
    bool battleSound, mainUI, menuGroup;
    // The volume expected for a request at 0.8. Only a battle sound with both the main UI and the
    // menu group active is cut, to a tenth: 0.08.
    float heard;
};

class BattleVolumeTest : public SoundFrontTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(BattleVolumeTest, BattleSoundsDropUnderTheMenuGroup) {
    LoadProfile();
    auto* ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
    ui->MainUIObj = world->CreateObject("MainUI");
    ui->UIGroupObj = world->CreateObject("UIGroup");
    ui->MainUIObj->SetActive(GetParam().mainUI);
    ui->UIGroupObj->SetActive(GetParam().menuGroup);
    const auto s = Global::PlaySFX("Boom", GetParam().battleSound, false, 0.8f);
    // The volume check dereferences the returned source, so an empty result has to end the test
    // here.
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->volume(), GetParam().heard);
    // Active is static and would otherwise outlast this test's world.
    UIManager::Active = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleVolumeTest,
                         ::testing::Values(VolumeCase{true, true, true, 0.08f},
                                           VolumeCase{true, true, false, 0.8f},
                                           VolumeCase{true, false, true, 0.8f},
                                           VolumeCase{false, true, true, 0.8f}));

// An animation state's own clip plays on the animated object, but not for a player who has
// switched effects off, and not before the profile is loaded.
TEST_F(SoundFrontTest, AnAnimationStatePlaysItsClipOnlyWithEffectsOn) {
    engine::Object* figure = world->CreateObject("Figure");
    figure->AddComponent<engine::AudioSource>();
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->AddState("Idle");
    animator->AddState("Roar");
    animator->AddStateBehaviour<PlaySoundScript>("Roar")->soundClip = MakeClip("Roar", 1);
    world->Step(0.02);
    struct Case {
        bool profile, effects;
        int plays;
    };
    // The case without a profile must run first, because a loaded profile stays for the rest of
    // the loop.
    for (const Case& c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        if (c.profile) LoadProfile();
        SoundManager::EnableSFX(c.effects);
        // Plays are counted as a difference, since the count keeps growing across the cases.
        const int before = PlayCount("Roar");
        // Passing through Idle makes each Roar a new entry into the state, which is what triggers
        // the clip.
        animator->Play("Idle");
        animator->Play("Roar");
        world->Step(0.02);
        EXPECT_EQ(PlayCount("Roar") - before, c.plays) << c.profile << c.effects;
    }
}

// The four flags of the first line are written into the profile; the frame rate, sleep timeout and
// anti-aliasing after them are what the application must then show.
struct SettingsCase {
    bool lowMode, onlineSleep, sfx, bgm;
    int frameRate, sleep;
    bool antialiasing;
};

class SavedSettingsTest : public SoundFrontTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SavedSettingsTest, TheLoadedProfileSetsSoundFrameRateAntiAliasingAndSleep) {
    engine::Object* camera = world->CreateObject("BattleCamera");
    auto* mapLight = world->CreateObject("MapLight")->AddComponent<MapLight>();
    mapLight->postProcessingBehaviour = camera->AddComponent<engine::PostProcessing>();
    mapLight->postProcessingBehaviour->profile = std::make_shared<engine::PostProcessingProfile>();
    // Starts at the opposite of the expected value, so the final check passes only if applying the
    // profile really changed it.
    mapLight->postProcessingBehaviour->profile->antialiasing = !GetParam().antialiasing;
    world->Step(0.02);  // the map light registers on its first frame
    LoadProfile();
    PlayerDataSave::Save->EnableLowMode = GetParam().lowMode;
    PlayerDataSave::Save->EnableOnlineSleep = GetParam().onlineSleep;
    PlayerDataSave::Save->EnableSFX = GetParam().sfx;
    PlayerDataSave::Save->EnableBGM = GetParam().bgm;
    // Added only once the profile is filled in, so the next step applies these values and not the
    // defaults.
    auto* init = world->CreateObject("InitSoundManager")->AddComponent<InitSoundManager>();
    world->Step(0.02);
    EXPECT_TRUE(init->initFinish);
    EXPECT_EQ(engine::Application::targetFrameRate(), GetParam().frameRate);
    EXPECT_EQ(engine::Application::sleepTimeout(), GetParam().sleep);
    EXPECT_EQ(SoundManager::EnableSFX(), GetParam().sfx);
    EXPECT_EQ(SoundManager::EnableBGM(), GetParam().bgm);
    // The battle track is recorded as requested even with music off; only whether it sounds
    // depends on the BGM setting.
    EXPECT_EQ(sound->lastMusicName, "Battle");
    EXPECT_EQ(sound->bgmSource->isPlaying(), GetParam().bgm);
    EXPECT_EQ(mapLight->postProcessingBehaviour->profile->antialiasing, GetParam().antialiasing);
}

// Low mode alone decides both the frame rate, 35 instead of 45, and anti-aliasing, while
// onlineSleep alone decides the sleep timeout. The third profile turns both on to show that they
// do not affect each other.
INSTANTIATE_TEST_SUITE_P(
    Profiles, SavedSettingsTest,
    ::testing::Values(SettingsCase{false, true, true, true, 45, engine::SleepTimeout::SystemSetting, true},
                      SettingsCase{true, false, false, false, 35, engine::SleepTimeout::NeverSleep, false},
                      SettingsCase{true, true, true, false, 35, engine::SleepTimeout::SystemSetting, false}));

}  // namespace
}  // namespace uitest

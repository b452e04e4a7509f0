/*
 * Fires animation events at a logo's animator by name and checks what the script beside it does to
 * the sound and to the animators it lists. LogoScript answers a name such as PlaySound1 through
 * the active sound manager, and the silent backend logs the plays that the tests count. Fades and
 * clips move on as the shared world is advanced, so a test advances it before it reads a volume.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../audio/SoundTestSupport.h"
#include "engine/anim/Animator.h"
#include "screens/LogoScript.h"

namespace uitest {
namespace {

// The logo with its animator and a second one, over a sound manager that knows the logo's sounds.
class LogoTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        std::vector<SoundClip> effects;
        for (const char* name : {"Zombie1", "Zombie2", "GunReload", "TakePhoto", "LogoFly", "LogoFinish"})
            effects.push_back(Entry(name));
        MakeManager(std::move(effects), {Entry("Wind Loop 1", 100, 0, 100, 1000)});
        engine::Object* logoObj = world->CreateObject("Logo");
        logo = logoObj->AddComponent<engine::Animator>();
        engine::Object* shadowObj = world->CreateObject("Shadow", logoObj);
        shadow = shadowObj->AddComponent<engine::Animator>();
        script = logoObj->AddComponent<LogoScript>();
        script->animators = {logo, shadow};
    }
    // Counts plays of whatever clip, while PlayCount asks for one name; both being 1 shows that no
    // second effect sounded along with the expected one.
    int Plays() const {
        int n = 0;
        for (const auto& e : backend->events())
            if (e.kind == engine::SilentAudioBackend::Event::Kind::Play) ++n;
        return n;
    }

    engine::Animator* logo = nullptr;
    engine::Animator* shadow = nullptr;
    LogoScript* script = nullptr;
};

class LogoSounds : public LogoTest,
                   public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(LogoSounds, EachSoundEventPlaysItsEffectOnceUnlooped) {
    const auto& [event, clip] = GetParam();
    ASSERT_TRUE(logo->FireEvent(event));
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(PlayCount(clip), 1);
    // Channels that are empty or silent are skipped, so the counts above carry the proof that the
    // effect played at all.
    for (const auto& channel : sound->sfxChannel)
        if (channel && channel->isPlaying()) {
            EXPECT_FALSE(channel->loop);
            EXPECT_FLOAT_EQ(channel->volume(), 1.f);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogoSounds,
    ::testing::Values(std::pair{"PlaySound1", "Zombie1"}, std::pair{"PlaySound2", "Zombie2"},
                      std::pair{"PlaySound3", "GunReload"}, std::pair{"PlaySound4", "TakePhoto"},
                      std::pair{"PlaySound5", "LogoFly"}, std::pair{"PlaySound6", "LogoFinish"}));

TEST_F(LogoTest, TheWindFadesInLoopedAndFadesOutOnItsStop) {
    ASSERT_TRUE(logo->FireEvent("PlayBGM"));
    engine::AudioSource& music = *sound->bgmSource;
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->name, "Wind Loop 1");
    EXPECT_TRUE(music.loop);
    // The volume is about half at 0.25 s and full at 0.55 s; the first check has a tolerance
    // because it falls inside the ramp.
    world->Advance(0.25, 100);
    EXPECT_NEAR(music.volume(), 0.5f, 0.02f);
    world->Advance(0.3, 100);
    EXPECT_FLOAT_EQ(music.volume(), 1.f);
    ASSERT_TRUE(logo->FireEvent("StopBGM"));
    // The stop is a fade too: the source still plays after 0.4 s and has ended after 0.6 s.
    world->Advance(0.4, 100);
    EXPECT_TRUE(music.isPlaying());
    world->Advance(0.2, 100);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(LogoTest, StopAllAnimationSwitchesOffEveryListedAnimator) {
    // Not in script->animators, so it must stay enabled.
    auto* other = world->CreateObject("Other")->AddComponent<engine::Animator>();
    ASSERT_TRUE(logo->FireEvent("StopAllAnimation"));
    EXPECT_FALSE(logo->enabled());
    EXPECT_FALSE(shadow->enabled());
    EXPECT_TRUE(other->enabled());
}

TEST_F(LogoTest, AClipReachesTheScriptThroughItsEvents) {
    engine::AnimationClip clip;
    clip.length = 1;
    clip.events = {{0.25f, "PlaySound1", {}}, {0.5f, "PlaySound5", {}}, {1.f, "StopAllAnimation", {}}};
    logo->AddState("Logo", std::move(clip));
    logo->defaultState = "Logo";
    // 0.3 s lies between the events at 0.25 s and 0.5 s; the next 0.8 s leads past the clip's end
    // at 1 s.
    world->Advance(0.3, 100);
    EXPECT_EQ(PlayCount("Zombie1"), 1);
    EXPECT_EQ(PlayCount("LogoFly"), 0);
    world->Advance(0.8, 100);
    EXPECT_EQ(PlayCount("LogoFly"), 1);
    EXPECT_FALSE(logo->enabled());
}

TEST_F(LogoTest, WithoutASoundManagerTheEventsDoNothing) {
    // Destroying the object also clears SoundManager::Active; the animator must still report the
    // events as delivered.
    world->DestroyImmediate(sound->gameObject());
    ASSERT_EQ(SoundManager::Active, nullptr);
    EXPECT_TRUE(logo->FireEvent("PlaySound1"));
    EXPECT_TRUE(logo->FireEvent("PlayBGM"));
    EXPECT_TRUE(logo->FireEvent("StopBGM"));
    EXPECT_EQ(Plays(), 0);
}

}  // namespace
}  // namespace uitest

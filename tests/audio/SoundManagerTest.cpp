/*
 * Tests the sound manager's handling of effects and music: which channel a request gets, how often
 * a sound plays, when it may overlap, and how stops and track switches fade. Each test builds a
 * manager from a list of entries, sends requests by name, moves the world's clock and inspects the
 * channel that came back. Stopped effects wait in a static queue that InitSoundManager drains in
 * real time, whereas music fades follow scaled time and pause with the game.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"

namespace uitest {
namespace {

// --- The channel rule when every channel is busy ---

struct StealCase {
    const char* what;
    std::vector<std::pair<int, int>> raised;  // channel index -> priority number; the rest keep 128
    int newPriority;
    // The index of the channel the new sound must take over.
    int victim;
};

class StealingTest : public SoundTest, public ::testing::WithParamInterface<StealCase> {};

TEST_P(StealingTest, TheLeastImportantPlayingSoundGivesWay) {
    std::vector<SoundClip> effects;
    // Twenty looping sounds keep all the channels busy, so the later request can only succeed by
    // taking one.
    for (int i = 0; i < 20; ++i) {
        int priority = 128;
        for (auto [index, p] : GetParam().raised)
            if (index == i) priority = p;
        effects.push_back(Entry("Loop" + std::to_string(i), priority));
    }
    effects.push_back(Entry("New", GetParam().newPriority));
    MakeManager(effects);
    // The victim is given as an index, which means something only if sound i really sits on
    // channel i.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(IndexOf(sound->PlaySoundEffect("Loop" + std::to_string(i), true, 1)), i);

    const auto taken = sound->PlaySoundEffect("New", false, 1);
    EXPECT_EQ(IndexOf(taken), GetParam().victim);
    EXPECT_EQ(taken->clip->name, "New");
    EXPECT_TRUE(taken->isPlaying());
    // The channel takes on the new sound's priority, so later steals compare against that and not
    // the old number.
    EXPECT_EQ(taken->priority, GetParam().newPriority);
}

// A larger number means less important. With 150, 250 and 200 on channels 3, 9 and 15, channel 9
// gives way. The new sound's own number plays no part: at 255 it still replaces the 129 on channel
// 4. In the last case channels 0 and 1 hold 10 and 20, so the first remaining 128, channel 2, is
// taken.
INSTANTIATE_TEST_SUITE_P(
    Channels, StealingTest,
    ::testing::Values(StealCase{"all equal: the first channel", {}, 128, 0},
                      StealCase{"one larger number", {{7, 200}}, 128, 7},
                      StealCase{"two equal larger numbers: the lower index", {{12, 200}, {5, 200}}, 128, 5},
                      StealCase{"the largest of several", {{3, 150}, {9, 250}, {15, 200}}, 10, 9},
                      StealCase{"a less important new sound still takes over", {{4, 129}}, 255, 4},
                      StealCase{"smaller numbers are kept", {{0, 10}, {1, 20}}, 128, 2}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- Play chance ---

struct RateCase {
    int rate;
    // At a rate of 50 the mean is 200 plays with a standard deviation of 10, so 160 to 240 allows
    // four deviations either way and a chance failure is very rare.
    int minPlays, maxPlays;  // of 400 requests
};

class PlayChanceTest : public SoundTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(PlayChanceTest, PlaysAsOftenAsTheRateSays) {
    // After the name come the priority, the overlap flag, the play chance in percent and the clip
    // length in seconds.
    MakeManager({Entry("Roar", 128, 1, GetParam().rate, 0.001)});
    int plays = 0;
    for (int i = 0; i < 400; ++i) {
        if (sound->PlaySoundEffect("Roar", false, 1)) ++plays;
        world->Step(0.01);  // the clip has ended before the next request
    }
    EXPECT_GE(plays, GetParam().minPlays);
    EXPECT_LE(plays, GetParam().maxPlays);
}

// A rate of 0 never plays and 100 or more always; in between, about rate in a hundred.
INSTANTIATE_TEST_SUITE_P(Rates, PlayChanceTest,
                         ::testing::Values(RateCase{0, 0, 0}, RateCase{100, 400, 400},
                                           RateCase{150, 400, 400}, RateCase{50, 160, 240},
                                           RateCase{10, 20, 64}));

// --- Overlap ---

TEST_F(SoundTest, ANonOverlappingSoundIsNeitherRestartedNorDoubled) {
    MakeManager({Entry("Engine", 128, 0)});
    const auto first = sound->PlaySoundEffect("Engine", true, 1);
    // The repeat differs in loop flag and volume, yet it only returns the channel that is already
    // sounding and starts nothing.
    const auto again = sound->PlaySoundEffect("Engine", false, 0.5f);
    EXPECT_EQ(first, again);
    EXPECT_EQ(PlayCount("Engine"), 1);
    EXPECT_TRUE(first->loop);  // the loop flag of the first request stays
}

TEST_F(SoundTest, ANonOverlappingSoundThatEndedReplaysOnItsChannel) {
    // Other lasts 5 seconds and holds channel 0 throughout, which puts Shot on channel 1. Shot has
    // ended after 1 second, so the second request really plays again, with its own volume.
    MakeManager({Entry("Other", 128, 0, 100, 5), Entry("Shot", 128, 0, 100, 0.5)});
    sound->PlaySoundEffect("Other", false, 1);
    const auto first = sound->PlaySoundEffect("Shot", false, 1);
    world->Advance(1);
    const auto again = sound->PlaySoundEffect("Shot", false, 0.4f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(IndexOf(again), 1);
    EXPECT_EQ(PlayCount("Shot"), 2);
    EXPECT_FLOAT_EQ(again->volume(), 0.4f);
}

TEST_F(SoundTest, AnOverlappingSoundPlaysOnAChannelPerRequest) {
    // The overlap flag of 1 lets the same sound run on several channels at once, where 0 would
    // return the first channel each time.
    MakeManager({Entry("Hit", 128, 1)});
    const auto a = sound->PlaySoundEffect("Hit", false, 1);
    const auto b = sound->PlaySoundEffect("Hit", false, 1);
    const auto c = sound->PlaySoundEffect("Hit", false, 1);
    EXPECT_EQ(IndexOf(a), 0);
    EXPECT_EQ(IndexOf(b), 1);
    EXPECT_EQ(IndexOf(c), 2);
    EXPECT_EQ(PlayCount("Hit"), 3);
}

TEST_F(SoundTest, NamesAreTrimmedAndTheClipVolumeApplies) {
    SoundClip quiet = Entry("Quiet");
    quiet._clipVolume = 0.5f;
    MakeManager({quiet});
    const auto s = sound->PlaySoundEffect("  Quiet\t", false, 0.8f);
    ASSERT_TRUE(s);
    // The requested volume is multiplied by the entry's clip volume: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_FALSE(sound->PlaySoundEffect("Unknown", false, 1));
    SoundManager::EnableSFX(false);
    EXPECT_FALSE(sound->PlaySoundEffect("Quiet", false, 1));
}

TEST_F(SoundTest, OnlyASoundingChannelCountsAsPlaying) {
    MakeManager({Entry("Blip", 128, 0, 100, 0.5)});
    sound->PlaySoundEffect("Blip", false, 1);
    EXPECT_TRUE(sound->IsPlayingSoundEffect("Blip"));
    world->Advance(1);
    EXPECT_FALSE(sound->IsPlayingSoundEffect("Blip"));  // the channel still holds it, silent
}

TEST_F(SoundTest, TheFirstEntryOfANameWins) {
    // Names in the list are trimmed too, so the second entry collides with the first and its
    // priority of 200 is dropped.
    MakeManager({Entry("Twice", 10), Entry(" Twice ", 200), Entry("")});
    EXPECT_EQ(sound->PlaySoundEffect("Twice", false, 1)->priority, 10);
}

// --- Fading stop ---

struct FadeCase {
    const char* name;
    float timeScale;
    // A fall from 1 to 0.01 takes 0.198 seconds at 5 per second and 1.98 seconds at 0.5.
    float silentAfter;  // real seconds until stopped
};

class FadeQueueTest : public SoundTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeQueueTest, StoppedSoundsFadeOnRealTime) {
    MakeManager({Entry(GetParam().name, 128, 0, 100, 100)});
    // This component advances the fades as the world steps; the tests further down leave it out
    // and call FadeStep by hand.
    world->CreateObject("InitSoundManager")->AddComponent<InitSoundManager>();
    const auto s = sound->PlaySoundEffect(GetParam().name, true, 1);
    engine::Time::setTimeScale(GetParam().timeScale);
    sound->StopSoundEffect(GetParam().name);
    // At nine tenths of the time the volume is about 0.11, low but still playing. The remaining
    // tenth plus 0.02 seconds of slack for frame steps must then finish the fade.
    world->Advance(GetParam().silentAfter * 0.9, 100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->volume(), 0.2f);
    world->Advance(GetParam().silentAfter * 0.1 + 0.02, 100);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(InitSoundManager::StopAudioSources.empty());
}

// Loops of the fast list lose 5 per second, every other sound 0.5; time scale 0 changes nothing.
INSTANTIATE_TEST_SUITE_P(Fades, FadeQueueTest,
                         ::testing::Values(FadeCase{"FlameLoop", 1, 0.198f},
                                           FadeCase{"MiniGunShoot", 0, 0.198f},
                                           FadeCase{"Studying_Loop", 1, 0.198f}, FadeCase{"Click", 1, 1.98f},
                                           FadeCase{"TANK_Movement", 0, 0.198f},
                                           FadeCase{"CarHit", 0, 1.98f}));

TEST_F(SoundTest, ARequestForAFadingSoundSoundsAgain) {
    MakeManager({Entry("GunShootLoop1", 128, 0, 100, 100)});
    const auto s = sound->PlaySoundEffect("GunShootLoop1", true, 1);
    sound->StopSoundEffect("GunShootLoop1");
    InitSoundManager::FadeStep(0.1f);  // half way down
    const auto again = sound->PlaySoundEffect("GunShootLoop1", true, 1);
    EXPECT_EQ(again, s);
    EXPECT_FLOAT_EQ(again->volume(), 1.f);
    EXPECT_TRUE(InitSoundManager::StopAudioSources.empty());
    // If the channel were still queued, this step would take off 5 and silence it, so continued
    // playing proves the new request removed it from the queue.
    InitSoundManager::FadeStep(1);
    EXPECT_TRUE(again->isPlaying());
}

TEST_F(SoundTest, AChannelQueuedTwiceFadesAtTheNormalPace) {
    MakeManager({Entry("Drone", 128, 0, 100, 100)});
    const auto s = sound->PlaySoundEffect("Drone", true, 1);
    sound->StopSoundEffect(" Drone ");
    // Queues the same channel a second time, directly rather than by name. The queue must keep one
    // entry.
    InitSoundManager::StopSfx(s);
    EXPECT_EQ(InitSoundManager::StopAudioSources.size(), 1u);
    InitSoundManager::FadeStep(1);
    // One second at 0.5 per second leaves half the volume; fading twice per step would have
    // reached 0.
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
}

// --- Music ---

class MusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // The tracks last 1000 seconds, so no music ends by itself during a test.
        MakeManager({}, {Entry("Battle", 100, 0, 100, 1000), Entry("MainUI", 100, 0, 100, 1000)});
    }
    engine::AudioSource& music() { return *sound->bgmSource; }
};

TEST_F(MusicTest, ASwitchFadesTheOldTrackOutAndTheNewOneInOnScaledTime) {
    // The two numbers are the fade-out and fade-in times in seconds. Nothing is playing yet, so
    // the fade-in starts at once and is half done after 0.25 seconds.
    sound->PlayBGM("Battle", 0.5f, 0.5f, true);
    world->Advance(0.25, 100);
    EXPECT_NEAR(music().volume(), 0.5f, 0.02f);
    world->Advance(0.3, 100);
    EXPECT_FLOAT_EQ(music().volume(), 1.f);
    EXPECT_EQ(sound->m_fadeMode, SoundManager::FadeMode::None);

    // The old clip stays on the single music source until its one-second fade-out is over; only
    // then is the new clip put in and faded up.
    sound->PlayBGM("MainUI", 1, 0.5f, true);
    world->Advance(0.5, 100);
    EXPECT_EQ(music().clip->name, "Battle");
    EXPECT_NEAR(music().volume(), 0.5f, 0.02f);
    engine::Time::setTimeScale(0);
    world->Advance(2, 100);
    EXPECT_NEAR(music().volume(), 0.5f, 0.02f);  // paused with the game
    engine::Time::setTimeScale(1);
    // Half a second of the fade-out was left when the game paused, so 0.52 seconds lands just
    // after the swap, early in the fade-in.
    world->Advance(0.52, 100);
    EXPECT_EQ(music().clip->name, "MainUI");
    EXPECT_TRUE(music().loop);
    EXPECT_EQ(sound->m_fadeMode, SoundManager::FadeMode::FadeIn);
    world->Advance(0.5, 100);
    EXPECT_FLOAT_EQ(music().volume(), 1.f);
}

TEST_F(MusicTest, TheTrackLastRequestedIsNotRestartedUntilAStop) {
    sound->PlayBGM("Battle", 0, 0, true);
    sound->PlayBGM("Battle", 0, 0, true);
    EXPECT_EQ(PlayCount("Battle"), 1);
    sound->StopBGM(0.5f);
    // The stop clears the remembered name immediately, before the fade has ended, and that is what
    // lets the same track start again below.
    EXPECT_EQ(sound->lastMusicName, "");
    world->Advance(0.6, 100);
    EXPECT_FALSE(music().isPlaying());
    sound->PlayBGM("Battle", 0, 0, true);
    EXPECT_EQ(PlayCount("Battle"), 2);
}

TEST_F(MusicTest, MusicSwitchedOffKeepsTheRequestForLater) {
    SoundManager::EnableBGM(false);
    sound->PlayBGM("MainUI", 0.5f, 0.5f, true);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().clip, nullptr);
    sound->PlayBGM("MainUI", 0.5f, 0.5f, true);  // ignored even while off
    // Switching music on starts the remembered track from silence.
    SoundManager::EnableBGM(true);
    EXPECT_EQ(music().clip->name, "MainUI");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 0.f);
    // The resumed track reaches full volume within 0.11 seconds, not over the 0.5 seconds of the
    // original request.
    world->Advance(0.11, 100);
    EXPECT_FLOAT_EQ(music().volume(), 1.f);
}

TEST_F(MusicTest, SwitchingMusicOffStopsItAtOnce) {
    sound->PlayBGM("Battle", 0, 0, true);
    SoundManager::EnableBGM(false);
    EXPECT_FALSE(music().isPlaying());
    // Switching off a second time must not lose the remembered track, which the next line has to
    // start again as play number two.
    SoundManager::EnableBGM(false);
    SoundManager::EnableBGM(true);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(PlayCount("Battle"), 2);
}

TEST_F(MusicTest, AnUnlistedTrackLeavesTheMusicPlaying) {
    sound->PlayBGM("Battle", 0, 0, true);
    // An unknown name is refused before the current track is touched, so no fade-out or swap
    // begins.
    sound->PlayBGM("Nowhere", 0, 0, true);
    EXPECT_EQ(music().clip->name, "Battle");
    EXPECT_TRUE(music().isPlaying());
}

}  // namespace
}  // namespace uitest

/*
 * Checks audio sources against a silent backend that records plays and stops as events instead of
 * making sound. Time moves only when a test advances the world's manual clock, so whether a clip
 * has ended follows from its length and the seconds advanced. The fixture makes its backend the
 * current one for the source tests; the last tests call the channel choice and the backend
 * directly, without a source. A sound that ends by itself leaves no event, which is why the
 * expected event counts are exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioSource;
using engine::SilentAudioBackend;
using Kind = SilentAudioBackend::Event::Kind;

// At 1000 samples a second a clip has one sample per millisecond: 0.5 s gives 500 zeros. Their
// number sets the playing time, and their content does not matter here.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(size_t(seconds * 1000), 0);
    return clip;
}

// A world on a manual clock whose sounds go to a silent backend the test can read.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        // The backend is handed over as a plain pointer and stays owned by the fixture, so it has
        // to be taken out again before the fixture goes.
        AudioBackend::SetCurrent(&backend);
        source = world->CreateObject("SoundManager")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        world.reset();  // sources stop while the backend is still current
        AudioBackend::SetCurrent(nullptr);
    }

    SilentAudioBackend backend;
    std::unique_ptr<engine::World> world;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysForTheClipsLengthOfRealTime) {
    source->clip = Clip("Click", 0.5);
    source->setVolume(0.8f);
    source->priority = 100;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world->Advance(0.4, 10);
    EXPECT_TRUE(source->isPlaying());
    // 0.6 s in all, past the 0.5 s clip. The end shows in isPlaying alone: the event list still
    // holds just the play.
    world->Advance(0.2, 10);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(backend.events().size(), 1u);
    EXPECT_EQ(backend.events()[0].kind, Kind::Play);
    EXPECT_EQ(backend.events()[0].clip, "Click");
    EXPECT_FLOAT_EQ(backend.events()[0].volume, 0.8f);
    EXPECT_EQ(backend.events()[0].priority, 100);
    EXPECT_FALSE(backend.events()[0].loop);
}

TEST_F(AudioSourceTest, PausedGameTimeDoesNotStopTheClock) {
    source->clip = Clip("UIPop", 0.5);
    source->Play();
    engine::Time::setTimeScale(0);  // a pause dialog: sounds still end
    world->Advance(0.6, 10);
    engine::Time::setTimeScale(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndVolumeChangesReachTheSound) {
    source->clip = Clip("FlameLoop", 0.5);
    source->loop = true;
    source->Play();
    // Six times the clip's length, so only the loop flag can keep it playing.
    world->Advance(3, 10);
    EXPECT_TRUE(source->isPlaying());
    // Volume changes act on the running sound without an event of their own; after three of them
    // the list holds only the play and the stop.
    source->setVolume(0.25f);
    source->setVolume(1.5f);  // clamped
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
    source->setVolume(0.3f);
    source->Stop();  // the stop records the volume the sound had by then
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(backend.events().size(), 2u);
    EXPECT_EQ(backend.events()[1].kind, Kind::Stop);
    EXPECT_FLOAT_EQ(backend.events()[1].volume, 0.3f);
    EXPECT_TRUE(backend.events()[0].loop);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
    source->clip = Clip("Shoot_Pistol", 0.5);
    source->Play();
    world->Advance(0.4, 10);
    source->Play();
    world->Advance(0.4, 10);
    EXPECT_TRUE(source->isPlaying());  // 0.8 s after the first start, 0.4 s after the second
    // Play, stop, play: starting again first stops the sound already running on this source.
    ASSERT_EQ(backend.events().size(), 3u);
    EXPECT_EQ(backend.events()[1].kind, Kind::Stop);
}

// One way of silencing a source. The lambdas capture nothing, so they convert to the plain
// function pointer, and all they need comes in as arguments.
struct SwitchCase {
    const char* name;
    void (*switchOff)(AudioSource&, engine::World&);
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SwitchingOffStops : public AudioSourceTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchingOffStops, TheSoundEndsAtOnce) {
    source->clip = Clip("Helicopter", 1);
    // A looping clip cannot run out, so the stop event can come only from the switching off.
    source->loop = true;
    source->Play();
    GetParam().switchOff(*source, *world);
    world->Step(0.01);  // a destroyed source goes at the end of this frame
    ASSERT_EQ(backend.events().size(), 2u);
    EXPECT_EQ(backend.events()[1].kind, Kind::Stop);
    EXPECT_EQ(backend.events()[1].clip, "Helicopter");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchingOffStops,
    ::testing::Values(
        SwitchCase{"sourceDisabled", [](AudioSource& s, engine::World&) { s.setEnabled(false); }},
        SwitchCase{"objectDeactivated",
                   [](AudioSource& s, engine::World&) { s.gameObject()->SetActive(false); }},
        SwitchCase{"objectDestroyed", [](AudioSource& s, engine::World& w) { w.Destroy(s.gameObject()); }}));

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileSwitchedOff) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->clip = Clip("Error", 1);
    source->setEnabled(false);
    // The stderr echo is off just for the play on a disabled source, so that anything it logs
    // stays out of the test output.
    engine::Log::SetEchoToStderr(false);
    source->Play();
    engine::Log::SetEchoToStderr(true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend.events().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenSwitchedOn) {
    engine::Object* o = world->CreateObject("Jingle");
    // The object is inactive before the source is added, which leaves time to set the clip and the
    // flag. Activating it is then what starts the sound.
    o->SetActive(false);
    auto* jingle = o->AddComponent<AudioSource>();
    jingle->clip = Clip("RankUp", 1);
    jingle->playOnAwake = true;
    EXPECT_TRUE(backend.events().empty());
    o->SetActive(true);
    EXPECT_TRUE(jingle->isPlaying());
}

TEST_F(AudioSourceTest, AVoiceOfAnEarlierBackendReadsAsStopped) {
    source->clip = Clip("Battle", 10);
    source->Play();
    SilentAudioBackend other;
    AudioBackend::SetCurrent(&other);
    // The voice was started on the first backend, so the source must not look it up in the new
    // one, where it means nothing.
    EXPECT_FALSE(source->isPlaying());
    source->Stop();  // must not reach the earlier backend
    EXPECT_EQ(backend.events().size(), 1u);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(other.events().size(), 1u);
    source->Stop();
    // The second backend is a local that dies at the closing brace, while the source lives until
    // TearDown. The fixture's backend has to be current again before that.
    AudioBackend::SetCurrent(&backend);
}

// Channel choice when sounds run out of channels; smaller priority numbers matter more.
struct ChannelCase {
    const char* name;
    // Each state is a busy flag and the priority of the sound on that channel.
    std::vector<AudioBackend::ChannelState> channels;
    int priority;
    // Index of the channel to use, or -1 when the new sound is refused.
    int chosen;
};

void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.name;
}

class PickChannel : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(PickChannel, TakesAFreeOneElseTheLeastImportantIfItMattersNoMore) {
    EXPECT_EQ(AudioBackend::PickChannel(GetParam().channels, GetParam().priority), GetParam().chosen);
}

// A free channel wins whatever the priorities. Otherwise the largest number is the candidate, and
// it gives way if it is not smaller than the newcomer's: 200 yields to 128, and 128 to 128, but
// 100 does not, so that sound is refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, PickChannel,
    ::testing::Values(ChannelCase{"firstFree", {{true, 0}, {false, 0}, {false, 0}}, 128, 1},
                      ChannelCase{"stealsLargestNumber", {{true, 100}, {true, 200}, {true, 128}}, 128, 1},
                      ChannelCase{"tieTakesLowestIndex", {{true, 100}, {true, 128}, {true, 128}}, 128, 1},
                      ChannelCase{"equalMayReplace", {{true, 128}, {true, 128}}, 128, 0},
                      ChannelCase{"moreImportantAllRefused", {{true, 50}, {true, 100}}, 128, -1},
                      ChannelCase{"noChannels", {}, 0, -1}));

TEST(SilentAudioBackendTest, FullChannelsTakeOverTheLeastImportantSound) {
    // The backend is not handed this world, yet its sounds end as the world's clock advances, so
    // the world is needed even without a source.
    engine::World world(std::make_unique<engine::ManualClock>());
    SilentAudioBackend backend(2);
    const auto a = backend.Play({Clip("A", 5), 1, false, 128});
    const auto b = backend.Play({Clip("B", 5), 1, false, 100});
    // Both channels are busy with 128 and 100. The largest number is A's 128, and an equal
    // priority may replace it.
    const auto c = backend.Play({Clip("C", 5), 1, false, 128});  // takes A's channel
    EXPECT_FALSE(backend.IsPlaying(a));
    EXPECT_TRUE(backend.IsPlaying(b));
    EXPECT_TRUE(backend.IsPlaying(c));
    // Voice 0 means no sound. The refusal leaves no event either.
    EXPECT_EQ(backend.Play({Clip("D", 5), 1, false, 200}), 0u);  // less important than both: refused
    world.Advance(6, 10);
    const auto e = backend.Play({Clip("E", 5), 1, false, 200});  // the earlier ones have ended
    EXPECT_NE(e, 0u);
    EXPECT_TRUE(backend.IsPlaying(e));
    ASSERT_EQ(backend.events().size(), 5u);  // A, B, stop A, C, E
    EXPECT_EQ(backend.events()[2].kind, Kind::Stop);
    EXPECT_EQ(backend.events()[2].clip, "A");
}

// Hours of headless play keep a fixed number of events: the latest ones, with counts of all.
TEST(SilentAudioBackendTest, KeepsTheLatestEventsAndCountsEveryOne) {
    engine::World world(std::make_unique<engine::ManualClock>());
    SilentAudioBackend backend(1);
    const auto loop = Clip("Loop", 5);
    for (int i = 0; i < 3000; ++i) {
        // Clip hands out a pointer to const, so each sound gets its own copy to rename.
        auto clip = std::make_shared<AudioClip>(*loop);
        clip->name = "S" + std::to_string(i);
        backend.Play({clip, 1, true, 128});  // takes over the one looping before it
    }
    // P0, then a stop and a play for each of the 2999 others: 5999 events, the last 1024 kept.
    EXPECT_EQ(backend.playCount(), 3000u);
    EXPECT_EQ(backend.stopCount(), 2999u);
    // The counters run on while old events are dropped: 5999 - 1024 = 4975 are gone, which makes
    // number 4975 the front. From 2k - 1 = 4975 follows k = 2488, the play that stopped S2487.
    ASSERT_EQ(backend.events().size(), SilentAudioBackend::kKeptEvents);
    EXPECT_EQ(backend.events().back().kind, Kind::Play);
    EXPECT_EQ(backend.events().back().clip, "S2999");
    // Event 4975 of 0..5998 is the stop of S2487 (event 2k - 1 stops S(k - 1)).
    EXPECT_EQ(backend.events().front().kind, Kind::Stop);
    EXPECT_EQ(backend.events().front().clip, "S2487");
}

}  // namespace

/*
 * Loads sound banks from JSON recipes and checks the clips synthesised from them: length,
 * loudness, loop seam and repeatability, as well as how bad recipes and unknown names are treated.
 * The first tests write small banks inline, so every expected sample count can be worked out from
 * the recipe beside it. The later ones load the bank in the content folder in three ways: rendered
 * at once, with lengths only, and on a worker thread. The rendered bank is the reference for the
 * other two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace {

using engine::SoundBank;
using nlohmann::json;

// Collects what is logged above Info level for as long as it lives, with the stderr echo off. The
// subscription captures this object's address, so the object must stay where it was made until the
// destructor unsubscribes.
struct Warnings {
    Warnings() {
        engine::Log::SetEchoToStderr(false);
        id = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view m) {
            // The message arrives as a view, so the text is copied into a string to be kept.
            if (level != engine::LogLevel::Info) seen.emplace_back(m);
        });
    }
    ~Warnings() {
        engine::Log::Unsubscribe(id);
        engine::Log::SetEchoToStderr(true);
    }
    int id = 0;
    std::vector<std::string> seen;
};

// Largest absolute sample in the half-open range from..to, with the upper bound cut to the clip's
// length. A range without samples also gives 0, so a check for silence says something only if the
// range lies inside the clip.
int Peak(const engine::AudioClip& clip, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    const size_t end = std::min(to, clip.samples.size());
    for (size_t i = from; i < end; ++i) peak = std::max(peak, std::abs(int(clip.samples[i])));
    return peak;
}

SoundBank Loaded(const char* text) {
    SoundBank bank;
    std::string error;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function has one to return.
    EXPECT_TRUE(bank.Load(json::parse(text), error)) << error;
    return bank;
}

TEST(SoundBankTest, ResolvesNamesToClipsOfTheRecipesLength) {
    const SoundBank bank = Loaded(R"({ "sampleRate": 22050,
        "sounds": { "Click": { "wave": "square", "freq": 1400, "length": 0.1 },
                    "Chirp": { "wave": "triangle", "notes": [72, 0, 76], "noteLength": 0.25 },
                    "Boom":  { "layers": [ { "wave": "noise", "length": 0.3 },
                                           { "wave": "sine", "freq": 60, "length": 0.2, "delay": 0.5 } ] } },
        "music": { "Battle": { "wave": "saw", "notes": [45, 52], "noteLength": 1.0 } } })");
    ASSERT_TRUE(bank.Get("Click"));
    EXPECT_EQ(bank.Get("Click")->name, "Click");
    EXPECT_EQ(bank.Get("Click")->sampleRate, 22050);
    // Lengths are seconds times 22050, rounded to a whole sample: three notes of 0.25 s are
    // 16537.5, hence 16538. Layers overlap instead of adding up, so the one delayed to 0.5 s and
    // lasting 0.2 s sets the end at 0.7 s, or 15435.
    EXPECT_EQ(bank.Get("Click")->samples.size(), 2205u);   // 0.1 s
    EXPECT_EQ(bank.Get("Chirp")->samples.size(), 16538u);  // three notes of 0.25 s, the middle one a rest
    EXPECT_EQ(bank.Get("Boom")->samples.size(), 15435u);   // the later layer ends at 0.7 s
    EXPECT_EQ(bank.Get("Battle")->samples.size(), 44100u);
    EXPECT_TRUE(bank.IsMusic("Battle"));
    EXPECT_FALSE(bank.IsMusic("Click"));
    EXPECT_EQ(bank.size(), 4u);
    // The rest is silent, the notes around it are not.
    const auto& chirp = *bank.Get("Chirp");
    // The notes meet at 5512.5 and 11025, so the rest is looked for from 5513 up to, but not
    // including, 11026.
    EXPECT_GT(Peak(chirp, 0, 5513), 1000);
    EXPECT_EQ(Peak(chirp, 5513, 11026), 0);
    EXPECT_GT(Peak(chirp, 11026), 1000);
}

TEST(SoundBankTest, NameWithoutAnEntryPlaysNothingAndIsLoggedOncePerName) {
    const SoundBank bank = Loaded(R"({ "sounds": { "Click": { "freq": 900 } } })");
    // Subscribed after the load, so what is counted comes from the lookups alone.
    Warnings warnings;
    EXPECT_EQ(bank.Get("Shoot_Laser"), nullptr);
    EXPECT_EQ(bank.Get("Shoot_Laser"), nullptr);
    EXPECT_EQ(bank.Get("click"), nullptr);  // names are exact
    EXPECT_TRUE(bank.Get("Click"));
    // Three failed lookups give two warnings, since the bank remembers which names it has
    // reported, even through a const Get.
    ASSERT_EQ(warnings.seen.size(), 2u);
    EXPECT_NE(warnings.seen[0].find("Shoot_Laser"), std::string::npos);
    EXPECT_NE(warnings.seen[1].find("click"), std::string::npos);
}

// A bank that must not load. Each text is well-formed JSON, so parsing succeeds and the refusal
// comes from Load itself; reasonMentions is a piece of text the error must contain.
struct BadBank {
    const char* name;
    const char* text;
    const char* reasonMentions;
};

void PrintTo(const BadBank& c, std::ostream* os) {
    *os << c.name;
}

class BrokenSoundBank : public ::testing::TestWithParam<BadBank> {};

TEST_P(BrokenSoundBank, IsRefusedWithTheEntryNamedAndTheOldBankKept) {
    SoundBank bank = Loaded(R"({ "sounds": { "Click": { "freq": 900 } } })");
    std::string error;
    EXPECT_FALSE(bank.Load(json::parse(GetParam().text), error));
    EXPECT_NE(error.find(GetParam().reasonMentions), std::string::npos) << error;
    // A failed Load must leave the earlier contents whole: Click is still there and nothing from
    // the refused text has been added.
    EXPECT_TRUE(bank.Has("Click"));
    EXPECT_EQ(bank.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSoundBank,
    ::testing::Values(
        BadBank{"unknownWave", R"({ "sounds": { "Horn": { "wave": "piano" } } })", "Horn"},
        BadBank{"unknownKey", R"({ "sounds": { "Horn": { "pitch": 3 } } })", "pitch"},
        BadBank{"volumeTooLoud", R"({ "sounds": { "Horn": { "volume": 2 } } })", "volume"},
        BadBank{"noteOutOfRange", R"({ "music": { "Song": { "notes": [60, 200] } } })", "Song"},
        BadBank{"sameNameTwice",
                R"({ "sounds": { "Battle": { "freq": 300 } }, "music": { "Battle": { "freq": 200 } } })",
                "Battle"},
        BadBank{"emptyLayers", R"({ "sounds": { "Boom": { "layers": [] } } })", "layers"},
        BadBank{"badSampleRate", R"({ "sampleRate": 100 })", "sampleRate"}));

TEST(SoundSynthTest, EnvelopeShapesTheLoudness) {
    const SoundBank bank = Loaded(R"({ "sounds": {
        "Held":  { "wave": "square", "freq": 500, "length": 0.2, "attack": 0, "decay": 0, "sustain": 1, "release": 0, "volume": 0.5 },
        "Pluck": { "wave": "square", "freq": 500, "length": 0.2, "attack": 0, "decay": 0.1, "sustain": 0, "release": 0 } } })");
    EXPECT_EQ(Peak(*bank.Get("Held")), 16384);  // half of full scale throughout
    // The clip has 4410 samples at 22050 a second. From 4000 on only the last stretch is measured,
    // which shows that the level holds to the end when there is no release.
    EXPECT_EQ(Peak(*bank.Get("Held"), 4000), 16384);
    EXPECT_GT(Peak(*bank.Get("Pluck"), 0, 200), 30000);  // starts loud
    // Sample 2205 is 0.1 s in, where the decay reaches a sustain level of 0.
    EXPECT_EQ(Peak(*bank.Get("Pluck"), 2205), 0);        // silent once decayed
}

TEST(SoundSynthTest, LoopingToneEndsWhereItStartsWhileAPlainOneJumps) {
    // 447 Hz over 0.1 s is 44.7 cycles; a loop rounds it to 45 so the end meets the start.
    const SoundBank bank = Loaded(R"({ "sounds": {
        "Hum":      { "wave": "sine", "freq": 447, "length": 0.1, "attack": 0, "decay": 0, "sustain": 1, "release": 0, "loop": true },
        "HumPlain": { "wave": "sine", "freq": 447, "length": 0.1, "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } })");
    // The jump heard when playback wraps from the last sample to the first.
    const auto seam = [](const engine::AudioClip& c) {
        return std::abs(int(c.samples.front()) - int(c.samples.back()));
    };
    // The first step of a sine is its steepest, so it stands for the largest change between
    // neighbouring samples.
    const auto step = [](const engine::AudioClip& c) {
        return std::abs(int(c.samples[1]) - int(c.samples[0]));
    };
    const auto& hum = *bank.Get("Hum");
    // Multiplying before dividing matters with integers: 11 / 10 alone would be 1 and the ten per
    // cent of slack would be lost.
    EXPECT_LE(seam(hum), step(hum) * 11 / 10);  // no bigger than an ordinary step
    // 44.7 cycles stop at 0.7 of a turn, where the sine is about -0.95, while one step near zero
    // is about 0.13. The jump is thus some seven steps, clear of the limit of five.
    EXPECT_GT(seam(*bank.Get("HumPlain")), 5 * step(*bank.Get("HumPlain")));
}

TEST(SoundSynthTest, SameRecipeGivesTheSameSamplesAndNoiseDependsOnTheName) {
    const char* text = R"({ "sounds": { "Hit_Flesh": { "wave": "noise", "length": 0.1, "lowpass": 0.3 },
                                         "Hit_Metal": { "wave": "noise", "length": 0.1, "lowpass": 0.3 } } })";
    // Two separate banks from one text: equal samples show that the noise is seeded the same way
    // on each load. The two recipes are identical, so only their names can make the clips differ.
    const SoundBank a = Loaded(text), b = Loaded(text);
    EXPECT_EQ(a.Get("Hit_Flesh")->samples, b.Get("Hit_Flesh")->samples);
    EXPECT_NE(a.Get("Hit_Flesh")->samples, a.Get("Hit_Metal")->samples);
    EXPECT_GT(Peak(*a.Get("Hit_Flesh")), 1000);
}

// The bank the game ships: every sound and music name the game plays by a fixed name has an
// audible clip, effects are short and music tracks long enough to loop.
TEST(ShippedSoundBankTest, HasEveryNameTheGamePlays) {
    const std::filesystem::path content =
        std::filesystem::path(LD_TEST_CONTENT_DIR) / ".." / ".." / "content";
    // The roots are global state. They are needed just for the load and cleared after it, as the
    // bank then answers from memory.
    engine::Resources::SetRoots({content});
    SoundBank bank;
    ASSERT_TRUE(bank.LoadFromResources());
    engine::Resources::SetRoots({});

    const char* music[] = {"Battle", "MainUI", "Wind Loop 1", "bgm_fight"};
    for (const char* name : music) {
        // ASSERT stops the test at a missing name, because Get would return null and the lines
        // below dereference it.
        ASSERT_TRUE(bank.Has(name)) << name;
        EXPECT_TRUE(bank.IsMusic(name)) << name;
        EXPECT_GE(bank.Get(name)->length(), 4.0) << name;
        EXPECT_GT(Peak(*bank.Get(name)), 1000) << name;
    }
    const char* sounds[] = {
        "Click", "Click2", "UIPop", "UIClose", "UIOpen", "Error", "DrUpdate", "DrShow", "RankUp", "StudyOver",
        "StudyCutTime", "StudyStart", "Studying_Loop", "GetChestItemUIOpen", "ShowChestItem",
        "Tab_Achievment", "Tab_Hero", "Tab_Weapon", "Tab_Tech", "Tab_Shop", "Tab_Battle", "SwitchTab",
        "ShowTurretUI", "Buy", "BoxPop", "Deploy", "FinishAchievment", "GetSkyCoin", "AutoWeaponOpen",
        "AutoWeaponClose", "BuildTurret", "ShowBossButton", "Skill1Button", "Skill3Button", "Zombie1",
        "Zombie2", "GunReload", "TakePhoto", "LogoFly", "LogoFinish", "Impact_SmallBomb", "Impact_MidBomb",
        "Helicopter_Flyby", "Splash_Small", "Splash_Big", "PortalEnemy", "PortalOpen", "PortalClose",
        "ChestDie", "DummyBorn", "HeroRun1", "HeroRun2", "ZombieRoar1", "ZombieRoar2", "ZombieDie1",
        "ZombieDie2", "ZombieDie3", "ZombieDie4", "CarStop", "CarHit", "CAR_ENGINE_IDLE", "CAR_ENGINE_HIGH",
        "CAR_Drive_By", "CAR_Door_Open", "GunFoley9", "Studying_Loop", "MiniGunShoot", "GunShootLoop1",
        "GunShootLoop2", "FlameLoop", "ElectricityLoop", "EnegyShootLoop1", "EnegyCharge", "EnegyCharge3",
        "EnegyCharge4", "TANK_Movement", "Helicopter", "Voice_BossFight", "Voice_Win", "Voice_Fail",
        "Voice_TimeRunningOut", "Voice_UnderAttack", "Voice_Skill1_1", "Voice_Skill1_3", "Voice_Skill2_1",
        "Voice_Skill2_6", "Voice_Skill3_1", "Voice_Skill3_3", "Male8_Roger", "Male2_WhatsThis",
        "Male2_VictoryWillBeOurs", "Male2_Laugh", "Male2_CrushThem",
        // the weapon and hero tables' sound columns
        "Shoot_Pistol", "Shoot_Rifle", "Shoot_Shotgun", "Shoot_AutoGun", "Shoot_Launcher", "Shoot_Turret",
        "Switch_Pistol", "Switch_Rifle", "Switch_Shotgun", "Switch_Heavy", "Reload_Pistol", "Reload_Rifle",
        "Reload_Shell", "Reload_Launcher", "NoAmmo", "ReloadOver", "Pump_Shotgun", "Hit_Flesh", "Hit_Metal",
        "Hit_Obstacle", "Voice_Hero1", "Voice_Hero2", "Voice_Hero3"};
    for (const char* name : sounds) {
        ASSERT_TRUE(bank.Has(name)) << name;
        EXPECT_FALSE(bank.IsMusic(name)) << name;
        // Effects have an upper limit on length where music has a lower one, and a name found in
        // the wrong group fails the check above.
        EXPECT_LE(bank.Get(name)->length(), 2.5) << name;
        EXPECT_GT(Peak(*bank.Get(name)), 1000) << name;
    }
}

// A run that plays nothing keeps what the game reads of a clip (its name, kind and length, to the
// sample) without synthesising it.
TEST(ShippedSoundBankTest, WithoutSamplesEveryClipKeepsItsNameKindAndLength) {
    const std::filesystem::path content =
        std::filesystem::path(LD_TEST_CONTENT_DIR) / ".." / ".." / "content";
    engine::Resources::SetRoots({content});
    SoundBank rendered, silent;
    ASSERT_TRUE(rendered.LoadFromResources());
    // Same file, but with the mode that works out each clip's length and leaves its samples empty.
    ASSERT_TRUE(silent.LoadFromResources(SoundBank::kDefaultPath, SoundBank::Samples::LengthOnly));
    engine::Resources::SetRoots({});

    ASSERT_EQ(silent.Names(), rendered.Names());
    // With no names at all the loop below would check nothing and pass.
    ASSERT_FALSE(silent.Names().empty());
    EXPECT_EQ(silent.sampleRate(), rendered.sampleRate());
    for (const std::string& name : rendered.Names()) {
        const auto heard = rendered.Get(name), unheard = silent.Get(name);
        EXPECT_EQ(unheard->name, name);
        EXPECT_TRUE(unheard->samples.empty()) << name;
        // The frame count has to be held apart from the samples, which are empty here. Being equal
        // to the sample, it also makes the lengths in seconds exactly equal at the same rate.
        EXPECT_EQ(unheard->frameCount(), heard->samples.size()) << name;
        EXPECT_EQ(unheard->length(), heard->length()) << name;
        EXPECT_EQ(silent.IsMusic(name), rendered.IsMusic(name)) << name;
    }
}

// The window's bank, synthesised on a worker while start-up goes on, is the bank a load on the
// spot makes, sample for sample.
TEST(ShippedSoundBankTest, MainBankMadeOnAWorkerIsTheBankLoadedAtOnce) {
    const std::filesystem::path content =
        std::filesystem::path(LD_TEST_CONTENT_DIR) / ".." / ".." / "content";
    engine::Resources::SetRoots({content});
    SoundBank direct;
    ASSERT_TRUE(direct.LoadFromResources());
    // Reads the file on this thread and leaves the synthesis to the worker. The main bank is
    // reached through static calls and does not belong to this test.
    SoundBank::StartMainLoad();
    engine::Resources::SetRoots({});  // the file was read before the worker started
    // A scene that must not wait asks first; once the worker says ready, taking the bank is at once.
    while (!SoundBank::MainReady()) std::this_thread::yield();
    const SoundBank& main = SoundBank::Main();
    EXPECT_TRUE(SoundBank::MainReady());

    // Equal name lists come first, so that every Get in the loop finds a clip in both banks.
    ASSERT_EQ(main.Names(), direct.Names());
    for (const std::string& name : direct.Names()) {
        EXPECT_EQ(main.Get(name)->samples, direct.Get(name)->samples) << name;
        EXPECT_EQ(main.IsMusic(name), direct.IsMusic(name)) << name;
    }
    // Had this replaced the bank, Click would come back with no samples and differ from the direct
    // load.
    SoundBank::LoadMainSilent();  // already loaded: nothing changes
    EXPECT_EQ(SoundBank::Main().Get("Click")->samples, direct.Get("Click")->samples);
}

}  // namespace

// The shared helpers of Global: timer texts, the user id, quitting, the chest-ad window, sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "DeviceClockTestAccess.h"
#include "GameRecorders.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/resource/Files.h"
#include "engine/resource/Prefs.h"
#include "profile/DeviceClock.h"
#include "screens/SettingUI.h"

namespace {

// --- Timer texts ---

struct TimerCase {
    // Whole seconds in total. The long and short form suites share this struct, so one count can
    // have two texts: 3600 is "01:00:00" in the first and "剩余1小时" in the second.
    int seconds;
    const char* shown;
};

// Makes a failing case readable as, for example, "3600s".
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.seconds << "s";
}

class TimerStringTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerStringTest, ShowsHoursMinutesSeconds) {
    EXPECT_EQ(Global::GetTimerString(GetParam().seconds), GetParam().shown);
}

// The pairs sit on both sides of a carry, such as 59 and 60 or 3599 and 3600. Hours never roll
// over into days: 90061 is 25 × 3600 + 60 + 1 and gives "25:01:01". Two digits are a minimum
// width, so 360000 shows three hour digits.
INSTANTIATE_TEST_SUITE_P(AroundEachCarry, TimerStringTest,
                         ::testing::Values(TimerCase{0, "00:00:00"}, TimerCase{5, "00:00:05"},
                                           TimerCase{9, "00:00:09"}, TimerCase{10, "00:00:10"},
                                           TimerCase{59, "00:00:59"}, TimerCase{60, "00:01:00"},
                                           TimerCase{61, "00:01:01"}, TimerCase{3599, "00:59:59"},
                                           TimerCase{3600, "01:00:00"}, TimerCase{86399, "23:59:59"},
                                           TimerCase{86400, "24:00:00"}, TimerCase{90061, "25:01:01"},
                                           TimerCase{360000, "100:00:00"}));

// The short form names whole hours through text 91145 ("&1" = hours).
class TimerStringShortTest : public ::testing::TestWithParam<TimerCase> {
protected:
    void SetUp() override {
        // The tables are static, so whatever an earlier test loaded is dropped before the one-row
        // table is built.
        DataTables::UnloadAll();
        // Creates the empty table; it must exist before the entry is stored through it below.
        DataTables::LanguagesTable.emplace();
        auto text = std::make_shared<LanguageData>();
        text->m_ID = 91145;
        // Only this language field is filled, so the hour cases pass only if the lookup reads it
        // and replaces "&1" with the number.
        text->m_zhHans = "剩余&1小时";
        (*DataTables::LanguagesTable)[91145] = text;
    }
    // Keeps later tests from finding a language table with a single entry.
    void TearDown() override { DataTables::UnloadAll(); }
};

TEST_P(TimerStringShortTest, ShowsHoursAsTextElseMinutesSeconds) {
    EXPECT_EQ(Global::GetTimerStringShort(GetParam().seconds), GetParam().shown);
}

// The form changes at 3600. Hours are cut, not rounded: 7199 seconds is one second short of two
// hours and still shows 1.
INSTANTIATE_TEST_SUITE_P(AroundTheHour, TimerStringShortTest,
                         ::testing::Values(TimerCase{0, "00:00"}, TimerCase{9, "00:09"},
                                           TimerCase{59, "00:59"}, TimerCase{60, "01:00"},
                                           TimerCase{65, "01:05"}, TimerCase{3599, "59:59"},
                                           TimerCase{3600, "剩余1小时"}, TimerCase{7199, "剩余1小时"},
                                           TimerCase{7200, "剩余2小时"}, TimerCase{86400, "剩余24小时"}));

// --- The user id ---

class UserIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "ld-userid-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The folder must be set before Load, so that preferences come from the new, empty folder
        // and no stored id exists yet.
        engine::Files::SetDataFolder(dir);
        engine::Prefs::Load();
    }
    void TearDown() override {
        // Derived tests seed the shared random generator, so it is put back to its default seed
        // for the tests that follow.
        engine::Random::InitState(engine::Random::DefaultSeed);
        // The data folder is unset before the directory is deleted, so it does not go on naming a
        // removed path.
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(UserIdTest, IsMadeOnceStoredAndKeptAcrossRuns) {
    // Fatal on purpose: with an id already stored, the first call would not have to make one and
    // the test would prove nothing.
    ASSERT_FALSE(engine::Prefs::HasKey("UserID"));
    const std::string id = Global::GetUserID();
    EXPECT_EQ(id.front(), 'U');
    EXPECT_EQ(engine::Prefs::GetString("UserID"), id);
    EXPECT_EQ(Global::GetUserID(), id);

    // A new run reads the stored preferences again.
    engine::Prefs::Load();
    EXPECT_EQ(Global::GetUserID(), id);
}

TEST_F(UserIdTest, AStoredIdIsReturnedAsItIsAndAnEmptyOneIsReplaced) {
    // This text does not have the form of a generated id, yet it comes back unchanged: a stored id
    // is not checked for its format.
    engine::Prefs::SetString("UserID", "Uplayer-one");
    EXPECT_EQ(Global::GetUserID(), "Uplayer-one");

    // An empty stored string counts as no id, so a new one is made and written over it.
    engine::Prefs::SetString("UserID", "");
    const std::string id = Global::GetUserID();
    EXPECT_NE(id, "");
    EXPECT_EQ(engine::Prefs::GetString("UserID"), id);
}

// "U", a digit 1-9, the device time mod 100000, the boot tick mod 1000, then eight characters
// drawn first: a coin per character, 1 a digit, 0 a capital letter.
struct IdCase {
    const char* name;
    // Unsigned here, but the expected texts treat it as a signed 32-bit number: 0xFFFFFFFF stands
    // for -1.
    uint32_t tickMs;
    int64_t utcSeconds;
    // The two remainders joined without padding, so their combined length varies from case to
    // case.
    const char* timeAndTick;
};

void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

// Stands in for the device clock with values that a test sets, which makes the time and tick parts
// of the id predictable.
class FixedDevice : public DeviceClock {
public:
    uint32_t tick = 0;
    int64_t now = 0;
    uint32_t TickCountMs() const override { return tick; }
    int64_t UtcNowSeconds() const override { return now; }
    // The expected id uses only the tick and the UTC seconds, so local time conversion simply
    // yields no result.
    std::optional<int64_t> LocalToUtc(int, int, int, int, int, int) const override { return std::nullopt; }
};

class FreshUserIdTest : public UserIdTest, public ::testing::WithParamInterface<IdCase> {
protected:
    void SetUp() override {
        UserIdTest::SetUp();
        // The device belongs to the fixture and is passed by address, so TearDown has to replace
        // it with null before the fixture is destroyed.
        DeviceClockTestAccess::Set(&device);
    }
    void TearDown() override {
        DeviceClockTestAccess::Set(nullptr);
        UserIdTest::TearDown();
    }
    FixedDevice device;
};

TEST_P(FreshUserIdTest, JoinsItsPartsInOrderAndStoresNothing) {
    device.tick = GetParam().tickMs;
    device.now = GetParam().utcSeconds;
    // Several seeds give different mixes of digits and letters, so both branches of the replay
    // below have a chance to be compared.
    for (uint64_t seed : {1u, 2u, 77u, 4096u}) {
        engine::Random::InitState(seed);
        const std::string id = Global::FirstGetUserID();

        // Seeding again with the same number repeats the sequence that FirstGetUserID just
        // consumed. The draws below must then come in the same order and with the same ranges.
        engine::Random::InitState(seed);
        std::string drawn;
        // The upper bound of Range is exclusive: the coin is 0 or 1, digits run from 0 to 9 and
        // letters from A to Z.
        for (int i = 0; i < 8; ++i)
            drawn += engine::Random::Range(0, 2) == 1 ? char('0' + engine::Random::Range(0, 10))
                                                      : char('A' + engine::Random::Range(0, 26));
        // Drawn after the eight characters although it stands second in the id; drawing it first
        // would shift every later draw.
        const char digit = char('0' + engine::Random::Range(1, 10));
        // The std::string is needed because adding a char to the bare literal would move a pointer
        // and not join text.
        EXPECT_EQ(id, std::string("U") + digit + GetParam().timeAndTick + drawn) << "seed " << seed;
    }
    // FirstGetUserID only builds an id; storing it is left to GetUserID.
    EXPECT_FALSE(engine::Prefs::HasKey("UserID"));
}

// Plain: 1700012345 mod 100000 is 12345 and 123456 mod 1000 is 456. A negative tick counts by the
// size of its remainder, so 0x80000000, or -2147483648, gives 648. A negative time wraps upwards
// instead: -1 becomes 99999. With "U", the digit and eight characters, ids run from 12 to 18
// characters.
INSTANTIATE_TEST_SUITE_P(Devices, FreshUserIdTest,
                         ::testing::Values(IdCase{"Plain", 123456, 1700012345, "12345456"},
                                           IdCase{"ShortestId", 0xFFFFFFFFu, 1699900000,
                                                  "01"},  // tick -1 reads as 1
                                           IdCase{"LongestId", 999, 1700099999, "99999999"},
                                           IdCase{"MostNegativeTick", 0x80000000u, 1700000007, "7648"},
                                           IdCase{"ClockBefore1970", 5, -1, "999995"}));

// --- Quitting and the chest-ad window ---

TEST(GlobalHelpers, QuitGameAsksThePlatformToEnd) {
    // Clears the static quit request first, so an earlier one cannot make the check pass; the
    // reset at the end keeps this one from reaching other tests.
    engine::Application::ResetStatics();
    Global::QuitGame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::Application::ResetStatics();
}

TEST(GlobalHelpers, TheFreeChestAdWindowIsShortOnlyInBuildVariantOne) {
    // Relies on ShowState not being 1 when the test starts, which is why the last line puts the
    // static back to 0.
    EXPECT_EQ(Global::DropChestAdOpenTimeMax(), 300);
    SettingUI::ShowState = 1;
    EXPECT_EQ(Global::DropChestAdOpenTimeMax(), 30);
    SettingUI::ShowState = 2;
    EXPECT_EQ(Global::DropChestAdOpenTimeMax(), 300);
    SettingUI::ShowState = 0;
}

// --- Sound front ---

struct DistanceCase {
    float distance;
    float volume;
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.distance;
}

class VolumeByDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

// Between 4 and 40 the volume drops by 0.6 over 36 units, or 1 - (distance - 4) / 60: distance 10
// gives 0.9 and 22 gives 0.7. Outside that range it is held at 1 or 0.4, also for negative
// distances.
TEST_P(VolumeByDistanceTest, FallsFromFullAtFourToFourTenthsAtForty) {
    // Compared with a tolerance because values such as 0.9 have no exact float form.
    EXPECT_NEAR(Global::SetVolumeByDistance(GetParam().distance), GetParam().volume, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Distances, VolumeByDistanceTest,
                         ::testing::Values(DistanceCase{-3, 1}, DistanceCase{0, 1}, DistanceCase{4, 1},
                                           DistanceCase{10, 0.9f}, DistanceCase{22, 0.7f},
                                           DistanceCase{40, 0.4f}, DistanceCase{100, 0.4f}));

TEST(GlobalSound, WithoutASoundManagerNothingPlaysAndEveryRequestIsRecorded) {
    // The record is static and the test expects an exact count, so entries from earlier tests must
    // go first.
    GlobalTestAccess::ClearSoundRequests();
    EXPECT_EQ(Global::PlaySFX("Error", true, false, 0.5f), engine::Handle<engine::AudioSource>());
    // Asking whether a sound plays is recorded too. It takes slot 1, which is why PlayBGM is
    // looked up at index 2.
    EXPECT_FALSE(Global::IsPlayingSFX("Error"));
    Global::PlayBGM("Battle", 0.5f, 0.25f, true);
    Global::StopBGM(2);

    const auto& requests = GlobalTestAccess::SoundRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].operation, "PlaySFX");
    EXPECT_EQ(requests[0].name, "Error");
    EXPECT_TRUE(requests[0].isBattleSfx);
    EXPECT_FALSE(requests[0].loop);
    EXPECT_FLOAT_EQ(requests[0].volume, 0.5f);
    EXPECT_EQ(requests[2].operation, "PlayBGM");
    EXPECT_EQ(requests[2].name, "Battle");
    EXPECT_TRUE(requests[2].loop);
    // The two fade times differ, so swapping the fade-out and fade-in arguments would be noticed.
    EXPECT_FLOAT_EQ(requests[2].fadeOutTime, 0.5f);
    EXPECT_FLOAT_EQ(requests[2].fadeInTime, 0.25f);
    EXPECT_EQ(requests[3].operation, "StopBGM");
    EXPECT_FLOAT_EQ(requests[3].fadeOutTime, 2);
    GlobalTestAccess::ClearSoundRequests();
}

// Every shot asks for a sound: a long run keeps the latest requests, not all of them.
TEST(GlobalSound, TheRequestRecordStaysBounded) {
    GlobalTestAccess::ClearSoundRequests();
    // Numbered names make the newest request recognisable after older ones were dropped.
    for (int k = 0; k < 20000; ++k) Global::PlaySFX("Shot" + std::to_string(k), true, false, 1);
    const auto& requests = GlobalTestAccess::SoundRequests();
    // Only proves that something was discarded; the exact limit is left open.
    EXPECT_LT(requests.size(), 20000u);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().name, "Shot19999");
    GlobalTestAccess::ClearSoundRequests();
}

}  // namespace

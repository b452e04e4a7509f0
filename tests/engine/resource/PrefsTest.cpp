/*
 * Checks the key-value store kept in prefs.json inside the data folder. Setters and deletions
 * write the file at once, so tests call Prefs::Load to drop what is in memory and see what really
 * reached the disk. Other tests write the file by hand before loading, to try damaged or foreign
 * content. Prefs and Files are shared by the whole process, so the fixture gives a test its own
 * folder and loads from it before the body starts.
 */
#include "engine/resource/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resource/Files.h"
#include "TempFolder.h"

namespace {

using engine::Files;
using engine::Prefs;
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp.path();
        UseFolder(dir / "data");
        listener = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view) {
            // Counts warnings and errors alike, unlike a check for one level, so a test that
            // expects no complaints rules out both.
            if (level != engine::LogLevel::Info) ++complaints;
        });
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        engine::Log::SetEchoToStderr(true);
        engine::Log::Unsubscribe(listener);
        Files::SetDataFolder({});
    }
    // The folder must be set before the load, which reads from the current one and replaces the
    // values of the previous test.
    void UseFolder(const fs::path& folder) {
        Files::SetDataFolder(folder);
        Prefs::Load();
    }
    // Worked out anew on each call, because tests move the data folder while running.
    fs::path File() const { return Files::DataFolder() / "prefs.json"; }
    nlohmann::json OnDisk() const { return nlohmann::json::parse(TempFolder::Read(File())); }

    TempFolder temp{"ld-prefs"};
    fs::path dir;
    int listener = 0;
    int complaints = 0;
};

TEST_F(PrefsTest, ValuesSurviveAFreshLoad) {
    Prefs::SetInt("AgreeInfo", 1);
    // The lowest int, written as a subtraction because 2147483648 does not fit in an int and so
    // cannot simply be negated.
    Prefs::SetInt("Negative", -2147483647 - 1);
    Prefs::SetFloat("Volume", 0.1f);
    Prefs::SetFloat("Whole", 3.0f);
    Prefs::SetString("UserID", "u-\xe7\x8e\xa9\xe5\xae\xb6-42");  // UTF-8 text
    Prefs::SetString("Empty", "");

    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("AgreeInfo"), 1);
    EXPECT_EQ(Prefs::GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f);  // exact, not merely close
    EXPECT_EQ(Prefs::GetFloat("Whole"), 3.0f);
    EXPECT_EQ(Prefs::GetInt("Whole", -1), -1);  // 3.0 is still a float after the trip through JSON
    EXPECT_EQ(Prefs::GetString("UserID"), "u-\xe7\x8e\xa9\xe5\xae\xb6-42");
    EXPECT_TRUE(Prefs::HasKey("Empty"));
    EXPECT_EQ(Prefs::GetString("Empty", "d"), "");
    EXPECT_EQ(complaints, 0);
}

TEST_F(PrefsTest, EveryChangeIsOnDiskAtOnce) {
    Prefs::SetInt("OfflineTime", 3600);
    EXPECT_EQ(OnDisk(), nlohmann::json({{"OfflineTime", 3600}}));
    Prefs::SetString("UserID", "abc");
    EXPECT_EQ(OnDisk(), nlohmann::json({{"OfflineTime", 3600}, {"UserID", "abc"}}));
    Prefs::SetInt("OfflineTime", 0);
    Prefs::DeleteKey("UserID");
    EXPECT_EQ(OnDisk(), nlohmann::json({{"OfflineTime", 0}}));
    // Removing the last value leaves a file with an empty object, not a missing file.
    Prefs::DeleteAll();
    EXPECT_EQ(OnDisk(), nlohmann::json::object());
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("OfflineTime"));
}

enum class Kind { Int, Float, String };
struct TypeCase {
    Kind stored;
    Kind read;
};
class PrefsTypeTest : public PrefsTest, public ::testing::WithParamInterface<TypeCase> {};

// Reading with the wrong getter gives the caller's default, before and after a reload.
TEST_P(PrefsTypeTest, OtherTypeGivesTheDefault) {
    switch (GetParam().stored) {
        case Kind::Int:
            Prefs::SetInt("k", 5);
            break;
        case Kind::Float:
            Prefs::SetFloat("k", 5.0f);
            break;
        case Kind::String:
            Prefs::SetString("k", "5");
            break;
    }
    // The first pass reads the value as set in memory. The Load at its end makes the second pass
    // read the same value from JSON, so the type must survive the file as well.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(Prefs::HasKey("k"));
        switch (GetParam().read) {
            case Kind::Int:
                EXPECT_EQ(Prefs::GetInt("k", -9), -9);
                break;
            case Kind::Float:
                EXPECT_EQ(Prefs::GetFloat("k", -9.5f), -9.5f);
                break;
            case Kind::String:
                EXPECT_EQ(Prefs::GetString("k", "def"), "def");
                break;
        }
        Prefs::Load();
    }
}

// The six pairs are the three kinds, each read as the two others. Int read as Float is among them:
// 5 is not widened to 5.0 but gives the default.
INSTANTIATE_TEST_SUITE_P(
    Mismatches, PrefsTypeTest,
    ::testing::Values(TypeCase{Kind::Int, Kind::Float}, TypeCase{Kind::Int, Kind::String},
                      TypeCase{Kind::Float, Kind::Int}, TypeCase{Kind::Float, Kind::String},
                      TypeCase{Kind::String, Kind::Int}, TypeCase{Kind::String, Kind::Float}));

TEST_F(PrefsTest, MissingKeysGiveDefaults) {
    EXPECT_FALSE(Prefs::HasKey("AdErrorTimes"));
    EXPECT_EQ(Prefs::GetInt("AdErrorTimes"), 0);
    EXPECT_EQ(Prefs::GetInt("AdErrorTimes", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("AdErrorTimes"), 0.0f);
    EXPECT_EQ(Prefs::GetString("AdErrorTimes"), "");
    EXPECT_EQ(Prefs::GetString("AdErrorTimes", "none"), "none");
    Prefs::DeleteKey("AdErrorTimes");  // deleting what is not there is harmless
    // Deleting a missing key changes nothing, so it does not create the file either.
    EXPECT_FALSE(fs::exists(File()));
}

// A hand-edited or damaged file: values the getters cannot represent give the default.
TEST_F(PrefsTest, UnrepresentableStoredValuesGiveDefaults) {
    // 5000000000 cut to 32 bits would come out as 705032704, and 1e300 is beyond the range of
    // float. The last entry is the largest int and must still be read as it is.
    std::ofstream(File()) << R"({"big": 5000000000, "low": -5000000000, "huge": 1e300, "flag": true,
                                  "list": [1], "ok": 2147483647})";
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("big", -1), -1);
    EXPECT_EQ(Prefs::GetInt("low", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("huge", -1), -1);
    EXPECT_EQ(Prefs::GetInt("flag", -1), -1);
    EXPECT_EQ(Prefs::GetString("list", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("ok"), 2147483647);
}

class PrefsBrokenFileTest : public PrefsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrefsBrokenFileTest, StartsEmptyAndKeepsTheBrokenFileAside) {
    std::ofstream(File(), std::ios::binary) << GetParam();
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("UserID"));
    EXPECT_EQ(complaints, 1);
    // The damaged file is moved aside with its bytes unchanged, so a later save cannot destroy
    // what might still be recovered.
    EXPECT_EQ(TempFolder::Read(Files::DataFolder() / "prefs.json.bad"), GetParam());
    EXPECT_FALSE(fs::exists(File()));

    Prefs::SetString("UserID", "fresh");
    Prefs::Load();
    EXPECT_EQ(Prefs::GetString("UserID"), "fresh");
}

// An object cut short, an empty file, two valid JSON texts that are not objects, and a string that
// is not UTF-8.
INSTANTIATE_TEST_SUITE_P(Damage, PrefsBrokenFileTest,
                         ::testing::Values(R"({"UserID": "abc")", "", "[1, 2]", "\"text\"",
                                           "{\"UserID\": \"\xff\"}"));

TEST_F(PrefsTest, MissingFileIsEmptyWithoutComplaint) {
    EXPECT_FALSE(Prefs::HasKey("UserID"));
    EXPECT_EQ(complaints, 0);
    EXPECT_TRUE(Files::ListDirectory(".").empty());
}

// A change made after the data folder moved must not overwrite what the new folder holds.
TEST_F(PrefsTest, ChangeAfterFolderSwitchKeepsTheNewFoldersValues) {
    Prefs::SetInt("fromA", 1);
    const fs::path b = dir / "b";
    fs::create_directories(b);
    std::ofstream(b / "prefs.json") << R"({"fromB": 2})";
    Files::SetDataFolder(b);  // no Load on purpose
    // The setter has to notice that the folder changed and load the new file before it adds its
    // key; otherwise the save would write fromA and lose fromB.
    Prefs::SetInt("added", 3);
    EXPECT_EQ(OnDisk(), nlohmann::json({{"fromB", 2}, {"added", 3}}));
    EXPECT_FALSE(Prefs::HasKey("fromA"));
}

TEST_F(PrefsTest, ValuesJsonCannotHoldAreRefused) {
    Prefs::SetFloat("Volume", 0.5f);
    Prefs::SetFloat("Volume", NAN);
    Prefs::SetFloat("Other", INFINITY);
    Prefs::SetString("Name", "bad \xff byte");
    Prefs::SetInt("bad key \xc3", 1);
    // One complaint for each refused value: NAN, INFINITY, the bad text and the bad key. The
    // refused NAN also leaves the earlier 0.5 in place, as the reload below shows.
    EXPECT_EQ(complaints, 4);
    EXPECT_FALSE(Prefs::HasKey("Other"));
    EXPECT_FALSE(Prefs::HasKey("Name"));

    // Saving still works afterwards.
    Prefs::SetInt("Count", 2);
    Prefs::Load();
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Prefs::GetInt("Count"), 2);
}

TEST_F(PrefsTest, FailedSaveIsReportedAndTheValueKeptInMemory) {
    // The inner folder keeps prefs.json from being empty, so it cannot be replaced or removed as
    // an empty folder.
    fs::create_directories(File() / "in-the-way");  // a folder where the file should go
    Prefs::Load();
    Prefs::SetInt("Count", 4);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("Count"), 4);
    // The load, the setter and the save all meet the blocked path, so the exact number of
    // complaints is left open.
    EXPECT_GT(complaints, 0);

    fs::remove_all(File());
    // With the path free again, Save writes the value still held in memory, and the reload proves
    // that 4 reached the disk.
    EXPECT_TRUE(Prefs::Save());
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("Count"), 4);
}

}  // namespace

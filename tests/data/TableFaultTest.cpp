// What a table that cannot be read says: its two lines reach the engine log at error level, its
// fault is kept by path, and a fault in a table that start-up or the battle reads is the one line
// the front end ends the run with.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"
#include "data/SettingLog.h"
#include "engine/core/Log.h"

namespace {

// Engine log lines of one test, by level; nothing echoed to stderr meanwhile.
class EngineLines {
public:
    EngineLines() {
        engine::Log::SetEchoToStderr(false);
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : others).emplace_back(line);
        });
    }
    ~EngineLines() {
        engine::Log::Unsubscribe(id_);
        engine::Log::SetEchoToStderr(true);
    }
    std::vector<std::string> errors;
    std::vector<std::string> others;

private:
    int id_ = 0;
};

TEST(SettingLogLines, GoToTheEngineLogAndTheListener) {
    EngineLines engineLog;
    tabletest::LogCapture listened;
    SettingLog::Log("FlyChestDailyNum -= 20, FlyChestDailyNum = 5");
    SettingLog::LogError("The Chest.txt file could not be read:");
    EXPECT_EQ(engineLog.others, std::vector<std::string>{"FlyChestDailyNum -= 20, FlyChestDailyNum = 5"});
    EXPECT_EQ(engineLog.errors, std::vector<std::string>{"The Chest.txt file could not be read:"});
    EXPECT_EQ(listened.notes, std::vector<std::string>{"FlyChestDailyNum -= 20, FlyChestDailyNum = 5"});
    EXPECT_EQ(listened.errors, std::vector<std::string>{"The Chest.txt file could not be read:"});
}

enum class Plant { Missing, Garbage, WrongCell, Empty };

struct FaultCase {
    const char* name;
    Plant plant;
    std::string reason;               // kept for the table
    std::vector<std::string> errors;  // the loader's lines
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string IdleMapFailure = "The IdleMap.txt file could not be read:";

class IdleMapFaults : public tabletest::TableTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(IdleMapFaults, AreLoggedKeptAndNamedWithTheRow) {
    const FaultCase& c = GetParam();
    const std::string path = "DataTable/C_IdleMap";
    // Cell 5 of an idle-map row is its enemy level, an int; the second row is sound.
    if (c.plant == Plant::Garbage) WriteResource(path, "#garbage!");
    if (c.plant == Plant::WrongCell) WriteTable(path, tabletest::Row(40, {{5, "high"}}) + tabletest::Row(40));
    if (c.plant == Plant::Empty) WriteTable(path, "");
    EngineLines engineLog;
    tables.ReadIdleMapTable();

    EXPECT_EQ(engineLog.errors, c.errors);
    EXPECT_EQ(log.errors, c.errors);
    EXPECT_EQ(DataTables::TableFaults, (std::map<std::string, std::string>{{path, c.reason}}));
    EXPECT_EQ(DataTables::NeededTableFault(), path + ": " + c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Planted, IdleMapFaults,
    ::testing::Values(FaultCase{"Missing",
                                Plant::Missing,
                                "no built-in text resource at DataTable/C_IdleMap",
                                {IdleMapFailure, "no built-in text resource at DataTable/C_IdleMap"}},
                      FaultCase{"GarbageCipher",
                                Plant::Garbage,
                                "the text is not valid Base64 (a character outside the alphabet)",
                                {IdleMapFailure,
                                 "the text is not valid Base64 (a character outside the alphabet)"}},
                      FaultCase{"WrongCellInFirstRow",
                                Plant::WrongCell,
                                "line 1, column 5: 'high' is not an int",
                                {IdleMapFailure, "line 1, column 5: 'high' is not an int"}},
                      // The loader itself reports an empty text for the Languages table only.
                      FaultCase{"Empty", Plant::Empty, "the table is empty", {}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Which tables start-up and the battle need: a garbage text in each, alone.
struct NeedCase {
    int index;  // in the loading order
    bool needed;
};

void PrintTo(const NeedCase& c, std::ostream* os) {
    *os << c.index;
}

class NeededTables : public tabletest::TableTest, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(NeededTables, StopTheGameOnlyWhenStartUpOrTheBattleReadsThem) {
    const std::string path = tables.TablePath(GetParam().index);
    WriteResource(path, "#garbage!");
    EngineLines quiet;
    tables.ReadOneTable(GetParam().index);
    ASSERT_EQ(DataTables::TableFaults.count(path), 1u);
    EXPECT_EQ(
        DataTables::NeededTableFault(),
        GetParam().needed ? path + ": the text is not valid Base64 (a character outside the alphabet)" : "");
}

INSTANTIATE_TEST_SUITE_P(
    LoadingOrder, NeededTables,
    ::testing::Values(NeedCase{0, false},    // Languages: the screens show what texts they have
                      NeedCase{1, true},     // HeroLevel: enemy and pickup levels
                      NeedCase{2, true},     // RankInfo: hero and weapon ranks
                      NeedCase{3, true},     // DefaultValue: the tuning of everything
                      NeedCase{4, true},     // Chest: the chest button and chest loot
                      NeedCase{5, false},    // GiftCode
                      NeedCase{6, true},     // LootRandom: battle loot
                      NeedCase{7, false},    // TeamLevel
                      NeedCase{8, false},    // Achievment
                      NeedCase{9, false},    // Item
                      NeedCase{10, true},    // Tech: research at start-up
                      NeedCase{11, true},    // EnemyGroup
                      NeedCase{12, true},    // EnemyInfo: wave scripts
                      NeedCase{13, true},    // RandomInfo: wave variants
                      NeedCase{14, true},    // Map
                      NeedCase{15, true},    // IdleMap
                      NeedCase{16, true},    // Enemy
                      NeedCase{17, true},    // EnemyBuff
                      NeedCase{18, false},   // BattleActivityMain
                      NeedCase{19, false},   // BattleActivityInfo
                      NeedCase{20, false},   // BattleTips
                      NeedCase{21, false},   // ActivityShop
                      NeedCase{22, false},   // TurretActivityInfo
                      NeedCase{23, true},    // Weapon
                      NeedCase{24, true},    // WeaponSkill
                      NeedCase{25, true},    // WeaponGroup
                      NeedCase{26, true},    // Turret
                      NeedCase{27, true},    // Hero
                      NeedCase{28, false},   // HeroItem: equipment screens
                      NeedCase{29, true},    // HeroSkill
                      NeedCase{30, true},    // HeroBuff
                      NeedCase{31, false}),  // Talk
    [](const ::testing::TestParamInfo<NeedCase>& info) {
        return "Table" + std::to_string(info.param.index);
    });

}  // namespace

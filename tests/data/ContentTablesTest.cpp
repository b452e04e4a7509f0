#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ContentChecks.h"
#include "data/DataTables.h"

namespace {

using ContentTables = contentchecks::ShippedTables;

// The shipped data set, as the build enciphered it: every table reads without a single report.
TEST_F(ContentTables, ReadWithoutAnyReport) {
    EXPECT_EQ(log.errors, std::vector<std::string>{});
    EXPECT_TRUE(DataTables::LanguagesTable.has_value());
    EXPECT_TRUE(DataTables::HeroTable.has_value());
    EXPECT_TRUE(DataTables::WeaponTable.has_value());
}

// An empty table text is read silently as "no table", so an emptied source would pass the test
// above. Only the event shop and the turret event are empty on purpose.
TEST_F(ContentTables, EveryTableButTheTwoEmptyOnesHasRows) {
    const std::pair<const char*, bool> read[] = {
        {"Languages", DataTables::LanguagesTable.has_value()},
        {"C_HeroLevel", DataTables::HeroLevelTable.has_value()},
        {"C_RankInfo", DataTables::RankInfoTable.has_value()},
        {"C_Chest", DataTables::ChestTable.has_value()},
        {"C_GiftCode", DataTables::GiftCodeTable.has_value()},
        {"C_RandomItemGroup", DataTables::LootRandomTable.has_value()},
        {"C_TeamLevel", DataTables::TeamLevelTable.has_value()},
        {"C_Achievment", DataTables::AchievmentTable.has_value()},
        {"C_Item", DataTables::ItemTable.has_value()},
        {"C_Tech", DataTables::TechTable.has_value()},
        {"C_EnemyGroup", DataTables::EnemyGroupTable.has_value()},
        {"C_EnemyInfo", DataTables::EnemyInfoTable.has_value()},
        {"C_RandomInfo", DataTables::RandomInfoTable.has_value()},
        {"C_Map", DataTables::MapTable.has_value()},
        {"C_IdleMap", DataTables::IdleMapTable.has_value()},
        {"C_Enemy", DataTables::EnemyTable.has_value()},
        {"C_EnemyBuff", DataTables::EnemyBuffTable.has_value()},
        {"C_BattleActiveMain", DataTables::BattleActivityMainTable.has_value()},
        {"C_BattleActiveInfo", DataTables::BattleActivityInfoTable.has_value()},
        {"C_BattleTips", DataTables::BattleTipsTable.has_value()},
        {"C_Weapon", DataTables::WeaponTable.has_value()},
        {"C_Weapon_Skill", DataTables::WeaponSkillTable.has_value()},
        {"C_WeaponGroup", DataTables::WeaponGroupTable.has_value()},
        {"C_Turret", DataTables::TurretTable.has_value()},
        {"C_Hero", DataTables::HeroTable.has_value()},
        {"C_Hero_Item", DataTables::HeroItemTable.has_value()},
        {"C_Hero_Skill", DataTables::HeroSkillTable.has_value()},
        {"C_Hero_Buff", DataTables::HeroBuffTable.has_value()},
        {"C_Talk", DataTables::TalkTable.has_value()},
    };
    std::vector<std::string> unread;
    for (const auto& [name, present] : read)
        if (!present) unread.emplace_back(name);
    EXPECT_EQ(unread, std::vector<std::string>{});
}

// Text after the last CR LF is never read and a lone LF joins two rows, both without a report, so
// the sources themselves must end every row with CR LF and hold no blank row.
TEST_F(ContentTables, SourcesEndEveryRowWithCrLf) {
    std::vector<std::string> faults;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(LD_CONTENT_DIR) / "tables")) {
        if (entry.path().extension() != ".tsv") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        const std::string name = entry.path().filename().string();
        size_t row = 1;
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                faults.push_back(name + " row " + std::to_string(row) + ": a lone LF");
            if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
                faults.push_back(name + " row " + std::to_string(row) + ": a lone CR");
            if (text[i] != '\n') continue;
            if (i == start + 1 && text[start] == '\r')
                faults.push_back(name + " row " + std::to_string(row) + ": a blank row");
            start = i + 1;
            ++row;
        }
        if (start < text.size())
            faults.push_back(name + " row " + std::to_string(row) + ": no CR LF at its end");
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace

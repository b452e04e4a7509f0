#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"

namespace {

// The shipped data set, as the build enciphered it: every table reads without a single report.
class ContentTables : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(std::string(LD_GENERATED_CONTENT_DIR) + "/DataTable"))
            GTEST_SKIP() << "the tables have not been built";
        DataTables::UnloadAll();
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    }
    void TearDown() override {
        engine::Resources::SetRoots(savedRoots_);
        DataTables::UnloadAll();
    }
    tabletest::LogCapture log;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

TEST_F(ContentTables, ReadWithoutAnyReport) {
    DataTables tables;
    for (int index = 0; index < DataTables::TableCount; ++index) tables.ReadOneTable(index);
    EXPECT_EQ(log.errors, std::vector<std::string>{});
    EXPECT_TRUE(DataTables::LanguagesTable.has_value());
    EXPECT_TRUE(DataTables::HeroTable.has_value());
    EXPECT_TRUE(DataTables::WeaponTable.has_value());
}

}  // namespace

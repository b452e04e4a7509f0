// The profile and the clock on the shipped data set and settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "engine/net/Reachability.h"
#include "engine/resource/Resources.h"

namespace {

using ShippedContent = profiletest::ShippedContentTest;

TEST_F(ShippedContent, NewProfileHoldsEveryTurretOfTheTable) {
    DataTables tables;
    for (int index = 0; index < DataTables::TableCount; ++index) tables.ReadOneTable(index);
    // Two empty id lists would compare equal below, so an empty table has to stop the test here.
    ASSERT_FALSE(TurretData::TurretList.empty());
    ASSERT_TRUE(PlayerDataSave::LoadOrCreateForBoot());
    std::vector<int> expected, held;
    for (const auto& [id, rows] : TurretData::TurretList) expected.push_back(id);
    for (const auto& [id, turret] : PlayerDataSave::Save->TurretInfos) held.push_back(id);
    // Vector equality covers order too, so the profile must list the same ids in the table's
    // sequence, none missing or extra.
    EXPECT_EQ(held, expected);
    // Reading the file back shows that the boot call has already written the new profile to disk.
    EXPECT_EQ(ReadProfile("GameDataNew.sav"), *PlayerDataSave::Save);
}

TEST_F(ShippedContent, TimeServicesNameNoRealHost) {
    const auto urls = WebTime::LoadTimeURLs();
    for (size_t i = 0; i < urls.size(); ++i) {
        ASSERT_FALSE(urls[i].empty()) << i;
        // A backward search from position 0 can match only at the very start, giving 0 or npos.
        EXPECT_EQ(urls[i].rfind("https://", 0), 0u) << urls[i];
        const std::string host = engine::Reachability::HostOf(urls[i]);
        EXPECT_EQ(host.substr(host.size() - 8), ".invalid") << urls[i];  // never resolves
        // URL i must end with path i, so the loaded list has to keep the order of TimePaths.
        EXPECT_EQ(urls[i].substr(urls[i].size() - std::string(WebTime::TimePaths[i]).size()),
                  WebTime::TimePaths[i]);
    }
}

}  // namespace

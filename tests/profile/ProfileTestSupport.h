#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BackgroundWriterTestAccess.h"
#include "DeviceClockTestAccess.h"
#include "GameRecorders.h"
#include "IOHelperTestAccess.h"
#include "PlayerDataSaveTestAccess.h"
#include "ProcessReset.h"
#include "SettingLogTestAccess.h"
#include "WebTimeTestAccess.h"
#include "data/DataTables.h"
#include "data/IOHelper.h"
#include "data/SettingLog.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resource/Files.h"
#include "engine/resource/Prefs.h"
#include "engine/resource/Resources.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/DeviceClock.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"
#include "profile/WebTime.h"
#include "screens/LoadAsyncScene.h"
#include "screens/OfflineGolldUI.h"

namespace profiletest {

// The legacy key of these tests; the build itself may have none.
inline const std::string LegacyKey = "legacy-test-key-0123456789abcdef";

// A device whose tick counter, clock and zone the test sets. The zone is a fixed offset east of
// universal time.
class ManualDeviceClock final : public DeviceClock {
public:
    uint32_t tick = 0;
    int64_t utc = 0;
    int64_t zoneEastSeconds = 0;

    uint32_t TickCountMs() const override { return tick; }
    int64_t UtcNowSeconds() const override { return utc; }
    std::optional<int64_t> LocalToUtc(int year, int month, int day, int hour, int minute,
                                      int second) const override {
        if (!IsValidDateTime(year, month, day, hour, minute, second)) return std::nullopt;
        using namespace std::chrono;
        const sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                             std::chrono::day(unsigned(day))};
        const int64_t local = date.time_since_epoch().count() * 86400 + hour * 3600 + minute * 60 + second;
        return local - zoneEastSeconds;
    }
    // Both clocks move on together, as they do on a device that keeps running.
    void Pass(int64_t seconds) {
        utc += seconds;
        tick += uint32_t(seconds * 1000);
    }
};

// The SettingLog lines of one test.
class LogCapture {
public:
    LogCapture() {
        SettingLogTestAccess::SetListener([this](bool, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { SettingLogTestAccess::SetListener(nullptr); }
    bool Has(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Every case gets a fresh data folder, no tables, no profile and a manual device clock.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / "ld_profile_tests" / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        testsupport::ResetProcessState();
        engine::Files::SetDataFolder(dir_);
        engine::Prefs::DeleteAll();
        IOHelperTestAccess::SetLegacySaveKey(LegacyKey);
        device.tick = 5000;
        device.utc = 1700000000;
        DeviceClockTestAccess::Set(&device);
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        testsupport::ResetProcessState();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // What one run of the game keeps in memory, forgotten as by a restart; the data folder, the
    // tables and the device clock stay.
    static void ResetProfileState() {
        PlayerDataSave::ResetStatics();
        PlayerDataSaveTestAccess::SetAppVersion("");
        WebTimeTestAccess::ForgetRunTime();
        AchievmentTestAccess::ClearReports();
        DataManager::initFinish = false;
        DataManagerTestAccess::BActivityGetAwardByTimeCalls() = 0;
        LoadAsyncScene::LoadFinish = false;
        OfflineGolldUI::Min = 0;
        PlayerDataSave::WeaponInfo::TrialDeckWeapon = nullptr;
        ProfileSeam::ResetStatics();
        engine::Application::ResetStatics();
    }

    // The files as the saves handed over so far left them: each look first waits for the writer.
    std::filesystem::path SaveFile(const std::string& name) const { return dir_ / "Save" / name; }
    bool Exists(const std::string& name) const {
        engine::BackgroundWriterTestAccess::WaitIdle();
        return std::filesystem::exists(SaveFile(name));
    }
    std::string ReadBytes(const std::string& name) const {
        engine::BackgroundWriterTestAccess::WaitIdle();
        std::ifstream in(SaveFile(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(dir_ / "Save");
        std::ofstream(SaveFile(name), std::ios::binary) << bytes;
    }
    // A profile file as the game writes it: enciphered JSON with the save key (or the legacy one).
    void WriteProfile(const std::string& name, const std::string& json, bool isNew = true) const {
        WriteBytes(name, IOHelper::EncryptSaveText(json, isNew));
    }
    void WriteProfile(const std::string& name, const PlayerDataSave::SaveData& save,
                      bool isNew = true) const {
        WriteProfile(name, IOHelper::SerializeObject(save), isNew);
    }
    PlayerDataSave::SaveData ReadProfile(const std::string& name, bool isNew = true) const {
        engine::BackgroundWriterTestAccess::WaitIdle();
        return IOHelper::GetData<PlayerDataSave::SaveData>(SaveFile(name).string(), isNew);
    }
    std::vector<std::string> SaveFolderNames() const {
        engine::BackgroundWriterTestAccess::WaitIdle();
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "Save"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    const std::filesystem::path& dataDir() const { return dir_; }

    // One turret table row per id, so the profile store finds these turret ids.
    static void SetTurretIds(const std::vector<int>& ids) {
        TurretData::TurretList.clear();
        for (int id : ids) TurretData::TurretList[id].push_back(std::make_shared<TurretData>());
    }

    ManualDeviceClock device;

private:
    std::filesystem::path dir_;
};

// A profile test over the shipped tables and templates as the build makes them.
class ShippedContentTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        if (!std::filesystem::is_directory(std::string(LD_GENERATED_CONTENT_DIR) + "/DataTable"))
            GTEST_SKIP() << "the tables have not been built";
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    }
    void TearDown() override {
        if (!savedRoots_.empty()) engine::Resources::SetRoots(savedRoots_);
        ProfileTest::TearDown();
    }

private:
    std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace profiletest

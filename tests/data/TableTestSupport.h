#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "IOHelperTestAccess.h"
#include "SettingLogTestAccess.h"
#include "data/DataTables.h"
#include "data/IOHelper.h"
#include "data/SettingLog.h"
#include "engine/resource/Resources.h"

namespace tabletest {

// The SettingLog lines of one test, in order.
class LogCapture {
public:
    LogCapture() {
        SettingLogTestAccess::SetListener(
            [this](bool error, std::string_view line) { (error ? errors : notes).emplace_back(line); });
    }
    ~LogCapture() { SettingLogTestAccess::SetListener(nullptr); }
    std::vector<std::string> errors;
    std::vector<std::string> notes;
};

// Test names and values shown by ctest: control characters escaped.
inline std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// One row: `count` cells of "0" except those given, tab-separated, ended by CR LF.
inline std::string Row(size_t count, std::initializer_list<std::pair<size_t, std::string>> cells = {}) {
    std::vector<std::string> all(count, "0");
    for (const auto& [col, text] : cells) all.at(col) = text;
    std::string row;
    for (size_t i = 0; i < all.size(); ++i) row += (i ? "\t" : "") + all[i];
    return row + "\r\n";
}

// Every case starts with no table read and writes its tables, enciphered, into a fresh resource root.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataTables::UnloadAll();
        savedRoots_ = engine::Resources::Roots();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps runs from two checkouts on one machine apart.
        root_ = std::filesystem::temp_directory_path() /
                ("ld_data_tests_" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "DataTable");
        engine::Resources::SetRoots({root_});
    }
    void TearDown() override {
        engine::Resources::SetRoots(savedRoots_);
        DataTables::UnloadAll();
        IOHelperTestAccess::SetTableKey("");
        std::filesystem::remove_all(root_);
        std::error_code ignored;  // the run's folder goes once it is empty
        std::filesystem::remove(root_.parent_path(), ignored);
    }
    // Stores `plain` as the enciphered resource at `path` ("DataTable/C_Chest").
    void WriteTable(const std::string& path, const std::string& plain) {
        WriteResource(path, IOHelper::EncryptTableText(plain));
    }
    void WriteResource(const std::string& path, const std::string& bytes) {
        std::filesystem::path file = root_ / (path + ".txt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    const std::filesystem::path& root() const { return root_; }

    DataTables tables;
    LogCapture log;

private:
    std::filesystem::path root_;
    std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace tabletest

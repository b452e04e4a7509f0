// The headless front end on the shipped content with one table broken in a resource root that
// comes first: the run ends with 1 and one line naming the table and the row, and leaves no profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../data/TableTestSupport.h"
#include "GameApp.h"
#include "Options.h"
#include "ProcessReset.h"
#include "TempFolder.h"
#include "data/IOHelper.h"
#include "engine/resource/Resources.h"

namespace {

struct StartupCase {
    const char* name;
    std::string bytes;  // the file planted at DataTable/C_IdleMap.txt; none for a missing table
    bool encipher;      // the bytes are a table text to encipher first
    std::string said;
};

void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupFaults : public ::testing::TestWithParam<StartupCase> {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(std::string(LD_GENERATED_CONTENT_DIR) + "/DataTable"))
            GTEST_SKIP() << "the tables have not been built";
        testsupport::ResetProcessState();
    }
    void TearDown() override { testsupport::ResetProcessState(); }

    // Lines of `text` that begin with `start`.
    static std::vector<std::string> LinesStarting(const std::string& text, const std::string& start) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(start, 0) == 0) lines.push_back(line);
        return lines;
    }

    TempFolder data{"ld-startup-data"};
    TempFolder planted{"ld-startup-content"};
};

TEST_P(StartupFaults, EndTheRunWithOneLine) {
    Options options;
    options.headless = true;
    options.seconds = 3;
    options.seed = 7;
    options.dataDir = data.path().string();
    ASSERT_TRUE(PrepareGame(options));
    std::vector<std::filesystem::path> roots = engine::Resources::Roots();
    if (GetParam().bytes.empty()) {
        // A root without the table hides nothing: the generated content goes without it instead.
        std::filesystem::copy(LD_GENERATED_CONTENT_DIR, planted.path(),
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(std::filesystem::remove(planted.path() / "DataTable" / "C_IdleMap.txt"));
        roots = {planted.path(), LD_CONTENT_DIR};
    } else {
        planted.Write("DataTable/C_IdleMap.txt",
                      GetParam().encipher ? IOHelper::EncryptTableText(GetParam().bytes) : GetParam().bytes);
        roots.insert(roots.begin(), planted.path());
    }
    engine::Resources::SetRoots(roots);

    ::testing::internal::CaptureStderr();
    const int status = FinishRun(RunHeadless(options));
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 1);
    EXPECT_EQ(LinesStarting(err, "The game could not start"), std::vector<std::string>{GetParam().said})
        << err;
    EXPECT_FALSE(std::filesystem::exists(data.path() / "Save" / "GameDataNew.sav"));
}

INSTANTIATE_TEST_SUITE_P(
    PlantedInIdleMap, StartupFaults,
    ::testing::Values(StartupCase{"Missing", "", false,
                                  "The game could not start: cannot read the table DataTable/C_IdleMap: no "
                                  "built-in text resource at "
                                  "DataTable/C_IdleMap"},
                      StartupCase{"GarbageCipher", "#garbage!", false,
                                  "The game could not start: cannot read the table DataTable/C_IdleMap: the "
                                  "text is not valid Base64 (a "
                                  "character outside the alphabet)"},
                      // Cell 5 of an idle-map row is its enemy level.
                      StartupCase{"WrongCellInFirstRow", tabletest::Row(40, {{5, "high"}}), true,
                                  "The game could not start: cannot read the table DataTable/C_IdleMap: line "
                                  "1, column 5: 'high' is not "
                                  "an int"}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

}  // namespace

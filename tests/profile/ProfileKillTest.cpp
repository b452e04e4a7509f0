// A process that saves in a loop is killed at random moments; every time, what it leaves behind
// must load. The child is this test binary itself, started again on the child test below.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/IOHelper.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/Files.h"
#include "engine/resource/Prefs.h"
#include "profile/PlayerDataSave.h"

extern char** environ;

namespace {

const char* const FolderVariable = "LD_PROFILE_KILL_DIR";
const char* const ReadyFdVariable = "LD_PROFILE_KILL_READY_FD";
constexpr int Kills = 200;

// The child: load or create the profile, say so, then change and save it for ever, with enough
// game time between saves that every other one writes the backup too.
TEST(ProfileKillChild, SavesUntilKilled) {
    const char* folder = std::getenv(FolderVariable);
    const char* readyFd = std::getenv(ReadyFdVariable);
    if (!folder || !readyFd) GTEST_SKIP() << "runs only as the child of the kill test";
    engine::Files::SetDataFolder(folder);
    engine::Prefs::Load();
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::Time::setMaximumDeltaTime(1000);
    ASSERT_TRUE(PlayerDataSave::LoadOrCreateForBoot());
    const int fd = std::atoi(readyFd);
    ASSERT_EQ(write(fd, "R", 1), 1);
    close(fd);
    for (;;) {
        PlayerDataSave::Save->Gold += 1;
        PlayerDataSave::Save->ChestIDs.push_back(int(PlayerDataSave::Save->Gold));
        if (PlayerDataSave::Save->ChestIDs.size() > 500) PlayerDataSave::Save->ChestIDs.clear();
        world.Step(151);
        PlayerDataSave::SavePlayerData();
    }
}

bool Loads(const std::filesystem::path& file, double& gold) {
    try {
        gold = IOHelper::GetData<PlayerDataSave::SaveData>(file.string(), true).Gold;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TEST(ProfileKill, EveryKillLeavesACurrentOrBackupThatLoads) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ld_profile_kill_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Random::InitState(2024);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(FolderVariable) + "=" + folder.string());
    const std::string filter = "--gtest_filter=ProfileKillChild.SavesUntilKilled";

    double lastGold = -1;
    int currentLoads = 0;
    for (int round = 0; round < Kills; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> childEnv = env;
        childEnv.push_back(std::string(ReadyFdVariable) + "=" + std::to_string(ready[1]));
        std::vector<char*> envp;
        for (auto& e : childEnv) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = "/proc/self/exe";
        std::string quiet = "--gtest_brief=1";
        std::vector<char*> argv = {self.data(), const_cast<char*>(filter.c_str()), quiet.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);

        pollfd p{ready[0], POLLIN, 0};
        char byte = 0;
        const bool started = poll(&p, 1, 20000) == 1 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(engine::Random::Range(0, 20000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the child did not start saving (round " << round << ")";

        double current = 0, backup = 0;
        const bool currentOk = Loads(folder / "Save" / "GameDataNew.sav", current);
        const bool backupOk = Loads(folder / "Save" / "GameData1.sav", backup);
        ASSERT_TRUE(currentOk || backupOk) << "round " << round;
        currentLoads += currentOk;
        // Saves only move forward: a killed run never leaves an older profile than the last one.
        if (currentOk) {
            EXPECT_GE(current, lastGold) << "round " << round;
            lastGold = current;
        }
    }
    EXPECT_EQ(currentLoads, Kills);  // atomic writes: the current file itself always loads
    std::filesystem::remove_all(folder);
}

}  // namespace

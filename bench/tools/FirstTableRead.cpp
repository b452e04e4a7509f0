// The first read of the largest shipped table in a fresh process: what the busiest start-up frame
// costs when nothing is warm yet. Each run is a new child process; the parent never touches the
// cipher. Prints the median over the runs, without and with the cipher prepared beforehand.
//   first_table_read [runs]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SettingLogTestAccess.h"
#include "data/DataTables.h"
#include "data/IOHelper.h"
#include "data/SettingLog.h"
#include "engine/resource/Resources.h"

namespace {

using Clock = std::chrono::steady_clock;

int LargestTable(const DataTables& tables) {
    int largest = -1;
    std::uintmax_t bytes = 0;
    for (int index = 0; index < DataTables::TableCount; ++index) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(
            std::string(LD_GENERATED_CONTENT_DIR) + "/" + tables.TablePath(index) + ".txt", ec);
        if (!ec && size > bytes) {
            bytes = size;
            largest = index;
        }
    }
    return largest;
}

// In the child: milliseconds of the preparation (0 when not asked) and of the first read.
void Child(bool prepare, int out) {
    engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    SettingLogTestAccess::SetListener([](bool, std::string_view) {});
    DataTables tables;
    const int index = LargestTable(tables);
    double times[2] = {0, 0};
    if (index >= 0) {
        auto start = Clock::now();
        if (prepare) IOHelper::PrepareCipher();
        times[0] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
        tables.ReadOneTable(index);
        times[1] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    if (write(out, times, sizeof times) != sizeof times) _exit(1);
    _exit(index >= 0 ? 0 : 2);
}

bool Run(bool prepare, int runs, double& prepareMs, double& readMs) {
    std::vector<double> prepares, reads;
    for (int i = 0; i < runs; ++i) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Child(prepare, fds[1]);
        }
        close(fds[1]);
        double times[2] = {0, 0};
        const bool got = read(fds[0], times, sizeof times) == sizeof times;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
        prepares.push_back(times[0]);
        reads.push_back(times[1]);
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    prepareMs = median(prepares);
    readMs = median(reads);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    for (bool prepare : {false, true}) {
        double prepareMs = 0, readMs = 0;
        if (!Run(prepare, runs, prepareMs, readMs)) {
            std::fprintf(stderr, "no enciphered table was built, or a run failed\n");
            return 1;
        }
        if (prepare)
            std::printf(
                "first read after preparing the cipher: %.3f ms (preparing: %.3f ms, before the first "
                "frame)\n",
                readMs, prepareMs);
        else
            std::printf("first read, nothing prepared:          %.3f ms\n", readMs);
    }
    return 0;
}

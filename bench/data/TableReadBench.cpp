// Reading the largest shipped table again and again, warm: the steady cost of the busiest
// start-up frame's work. The counter frame_share_% is its time as a share of one 45-fps frame
// (22 ms). The first read in a fresh process, with OpenSSL's first-use set-up, is timed by
// `first_table_read` (bench/tools/FirstTableRead.cpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "SettingLogTestAccess.h"
#include "data/DataTables.h"
#include "data/SettingLog.h"
#include "engine/resource/Resources.h"

namespace {

constexpr double FrameSeconds = 1.0 / 45;

// Index in the loading order of the largest enciphered table, or -1 when none is built.
int LargestTable(const DataTables& tables, std::uintmax_t& bytes) {
    int largest = -1;
    bytes = 0;
    for (int index = 0; index < DataTables::TableCount; ++index) {
        std::filesystem::path file =
            std::string(LD_GENERATED_CONTENT_DIR) + "/" + tables.TablePath(index) + ".txt";
        std::error_code ec;
        std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (!ec && size > bytes) {
            bytes = size;
            largest = index;
        }
    }
    return largest;
}

void BM_ReadLargestTable(benchmark::State& state) {
    engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    DataTables tables;
    std::uintmax_t bytes = 0;
    int index = LargestTable(tables, bytes);
    if (index < 0) {
        state.SkipWithError("no enciphered table was built");
        return;
    }
    int reports = 0;
    SettingLogTestAccess::SetListener([&](bool, std::string_view) { ++reports; });
    double seconds = 0;
    for (auto _ : state) {
        DataTables::UnloadAll();  // side indexes would grow with every pass
        auto start = std::chrono::steady_clock::now();
        tables.ReadOneTable(index);
        std::chrono::duration<double> read = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(read.count());
        seconds += read.count();
    }
    SettingLogTestAccess::SetListener(nullptr);
    DataTables::UnloadAll();
    state.SetLabel(tables.TablePath(index) + ", " + std::to_string(bytes) + " bytes enciphered" +
                   (reports ? ", with reports" : ""));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    if (state.iterations() > 0)
        state.counters["frame_share_%"] = 100 * seconds / double(state.iterations()) / FrameSeconds;
}

BENCHMARK(BM_ReadLargestTable)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

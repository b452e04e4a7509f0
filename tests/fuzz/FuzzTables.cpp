// Every table reader over one enciphered input, then random wave-script variants of the first random
// lists the input made. The input is the plain text; it is enciphered here as the build would.
#include <fstream>

#include "FuzzSupport.h"
#include "data/DataTables.h"
#include "data/IOHelper.h"
#include "engine/core/Random.h"
#include "engine/resource/Resources.h"

namespace {

// Every table resource is a link to the one input file, written once per run.
const std::filesystem::path& InputFile() {
    static const std::filesystem::path file = [] {
        const auto& root = fuzz::ScratchFolder("tables");
        std::filesystem::create_directories(root / "DataTable");
        const auto input = root / "input.txt";
        std::ofstream(input) << "";
        DataTables tables;
        for (int index = 0; index < DataTables::TableCount; ++index) {
            const auto link = root / (tables.TablePath(index) + ".txt");
            std::error_code ec;
            std::filesystem::create_symlink(input, link, ec);
        }
        engine::Resources::SetRoots({root});
        fuzz::Quiet();
        return input;
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& input = InputFile();
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        << IOHelper::EncryptTableText(std::string(fuzz::Bytes(data, size)));
    DataTables tables;
    for (int index = 0; index < DataTables::TableCount; ++index) tables.ReadOneTable(index);
    if (DataTables::RandomInfoTable) {
        engine::Random::InitState(size);
        // The first few lists are enough: each build already walks every list it can reach.
        int built = 0;
        for (const auto& [id, list] : *DataTables::RandomInfoTable) {
            if (++built > 8) break;
            (void)DataTables::CreatEnemyInfoDataByRandomInfo(id);
        }
    }
    DataTables::UnloadAll();
    return 0;
}

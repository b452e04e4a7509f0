// The store's whole load over a save folder of arbitrary files. The input holds up to three files
// (current, backup, legacy) separated by "\n--\n"; a file starting with "!" is stored enciphered
// with its key (the rest of it as the plain text), any other as it is.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "IOHelperTestAccess.h"
#include "data/IOHelper.h"
#include "engine/platform/Application.h"
#include "engine/resource/Files.h"
#include "profile/PlayerDataSave.h"

namespace {

const std::string LegacyKey = "fuzz-legacy-key-0123456789abcdef";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        fuzz::Quiet();
        IOHelperTestAccess::SetLegacySaveKey(LegacyKey);
        return fuzz::ScratchFolder("store");
    }();
    const std::string input(fuzz::Bytes(data, size));
    std::vector<std::string> files;
    for (size_t start = 0; files.size() < 3;) {
        const size_t cut = input.find("\n--\n", start);
        files.push_back(input.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 4;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Save");
    const char* names[] = {"GameDataNew.sav", "GameData1.sav", "GameData.sav"};
    for (size_t i = 0; i < files.size(); ++i) {
        std::string bytes = files[i];
        if (!bytes.empty() && bytes[0] == '!') bytes = IOHelper::EncryptSaveText(bytes.substr(1), i < 2);
        std::ofstream(folder / "Save" / names[i], std::ios::binary) << bytes;
    }
    engine::Files::SetDataFolder(folder);
    PlayerDataSave::ResetStatics();
    (void)PlayerDataSave::LoadOrCreateForBoot();
    PlayerDataSave::ResetStatics();
    engine::Application::ResetStatics();
    return 0;
}

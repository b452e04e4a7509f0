// Stored preferences: any file read, then a value written, saved and read back.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/resource/Files.h"
#include "engine/resource/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first input only; later inputs reuse the folder.
    static const std::filesystem::path folder = [] {
        fuzz::Quiet();
        const auto& f = fuzz::ScratchFolder("prefs");
        engine::Files::SetDataFolder(f);
        return f;
    }();
    std::filesystem::remove(folder / "prefs.json.bad");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load reads them.
    std::ofstream(folder / "prefs.json", std::ios::binary | std::ios::trunc) << fuzz::Bytes(data, size);
    engine::Prefs::Load();
    (void)engine::Prefs::GetInt("AgreeInfo", 0);
    (void)engine::Prefs::GetFloat("Volume", 1);
    (void)engine::Prefs::GetString("UserID", "");
    engine::Prefs::SetInt("FuzzCheck", 7);
    // A save that reports failure promises nothing, so the input ends here.
    if (!engine::Prefs::Save()) return 0;
    // Loading again makes the check read the file, not the value still in memory.
    engine::Prefs::Load();
    if (engine::Prefs::GetInt("FuzzCheck", 0) != 7) std::abort();
    return 0;
}

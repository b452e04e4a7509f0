#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Which folder may include which:
// - `src/data/` includes no other game folder; `src/profile/` only `data/`; the battle and UI
//   folders (`combat/ hero/ enemies/ battle/ weapons/ projectiles/ audio/ ui/ screens/ shop/
//   services/`) may include each other and the model. A game folder not named here has no place
//   yet and fails.
// - Includes in quotes and in angle brackets are judged alike.
// - Game code includes no SDL, OpenGL, Bullet or curl header.
// - `engine/` includes nothing of `src/`.
// - A `detail/` folder is private to the engine folder that holds it: only that folder's sources
//   include it, and no public header does.
// - A public engine header (outside `detail/`, `gl/`, `sdl/`) includes no SDL, OpenGL, Bullet or
//   curl header.
namespace layercheck {

struct Violation {
    std::string file;     // repository-relative, '/' separated
    int line = 0;         // 1-based
    std::string include;  // as written between the quotes or brackets
    std::string reason;

    bool operator==(const Violation&) const = default;
};

// One file's includes against the rules; `path` is repository-relative ("src/profile/X.cpp").
std::vector<Violation> CheckFile(std::string_view path, std::string_view text);

// Every C++ source and header under `root`/src and `root`/engine, repository-relative, in path order.
std::vector<std::string> SourceFiles(const std::filesystem::path& root);

// Every file of SourceFiles(root) checked.
std::vector<Violation> CheckTree(const std::filesystem::path& root);

// "src/profile/X.cpp:6: includes "battle/B.h": <reason>"
std::string Describe(const Violation& v);

}  // namespace layercheck

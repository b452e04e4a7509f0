#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;

struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
};

// Built-in resources by path relative to the resource roots ("DataTable/C_Hero",
// "EnemyPrefab/Zombie_Normal"). Roots are searched in order; paths never leave a root. A template or
// sprite that is missing or broken is logged once at error level by its path and remembered: asking
// for it again gives none without a search, until the roots are set or the cache is cleared.
class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // The file behind a path with the first of the given extensions that exists.
    static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                       const std::vector<std::string>& extensions);
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);  // .txt, .bytes
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);       // .json, cached
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);           // .png, cached
    static bool Exists(std::string_view templatePath);
    static void ClearCache();
};

}  // namespace engine

#include "engine/resource/Resources.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resource/Paths.h"
#include "engine/resource/Template.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {
namespace {

struct Cache {
    std::vector<std::filesystem::path> roots;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> loading;  // templates being parsed, to stop self-inclusion
};

Cache& cache() {
    static Cache c;
    return c;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    cache().roots = std::move(roots);
    ClearCache();
}

const std::vector<std::filesystem::path>& Resources::Roots() {
    return cache().roots;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) {
    if (!IsSafeRelativePath(path)) {
        Log::Warning("Refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    for (const auto& root : cache().roots)
        for (const auto& ext : extensions) {
            auto file = ResolveUnder(root, std::string(path) + ext);
            std::error_code ec;
            if (file && std::filesystem::is_regular_file(*file, ec)) return file;
        }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path, {".txt", ".bytes"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.templates.find(path); it != c.templates.end()) return it->second;
    if (c.loading.count(path)) {
        Log::Error("Template '" + std::string(path) + "' includes itself");
        return nullptr;
    }
    auto file = Locate(path, {".json"});
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    if (!text) return nullptr;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error(std::string(path) + ": not valid JSON");
        return nullptr;
    }
    c.loading.insert(std::string(path));
    std::string error;
    std::shared_ptr<const Template> t = Template::Parse(std::string(path), json, error);
    c.loading.erase(c.loading.find(path));
    if (!t) {
        Log::Error(error);
        return nullptr;
    }
    c.templates.emplace(std::string(path), t);
    return t;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
    auto file = Locate(path, {".png"});
    if (!file) return nullptr;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error(std::string(path) + ": not a readable PNG");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->path = std::string(path);
    s->width = w;
    s->height = h;
    s->rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    c.sprites.emplace(std::string(path), s);
    return s;
}

bool Resources::Exists(std::string_view templatePath) {
    return Locate(templatePath, {".json"}).has_value();
}

void Resources::ClearCache() {
    cache().templates.clear();
    cache().sprites.clear();
}

}  // namespace engine

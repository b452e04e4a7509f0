/*
 * Finds resources under a list of root folders and keeps the results in one process-wide Cache.
 * LoadTemplate and LoadSprite answer from the cache or the set of failed paths when they can;
 * otherwise they locate the file, parse it and record the outcome. LoadText keeps nothing and
 * reads the disk on each call. Parsing a template calls back into LoadTemplate for the templates
 * nested in it, and the loading set tracks that recursion. Setting the roots clears the cache,
 * since the same path may then lead to another file.
 */
#include "engine/resource/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resource/JaggedLineTexture.h"
#include "engine/resource/Paths.h"
#include "engine/resource/Template.h"

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {
namespace {

constexpr size_t kMaxTemplateChain = 16;  // templates being parsed at once, one inside the other

struct Cache {
    std::vector<std::filesystem::path> roots;
    // std::less<> lets a string_view be looked up without building a string first.
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> loading;  // templates being parsed, to stop self-inclusion
    // Paths that gave nothing (missing or unreadable): said once, never searched for again.
    std::set<std::string, std::less<>> failedTemplates;
    std::set<std::string, std::less<>> failedSprites;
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
    // Roots are the outer loop, so an earlier root wins over an earlier extension: "x.sprite.json"
    // in the first root is chosen before "x.png" in the second.
    for (const auto& root : cache().roots)
        for (const auto& ext : extensions) {
            auto file = ResolveUnder(root, std::string(path) + ext);
            std::error_code ec;
            // The error_code overload does not throw; a file that cannot be examined counts as
            // absent and the search goes on.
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
    // A template still being parsed is in neither the cache nor the failed set, so a cycle a, b, a
    // is caught here at the second a. The null then makes b fail, and a after it.
    if (c.loading.count(path)) {
        Log::Error("Template '" + std::string(path) + "' includes itself");
        return nullptr;
    }
    // Each template of a chain is parsed inside the one that includes it.
    if (c.loading.size() >= kMaxTemplateChain) {
        Log::Error("Template '" + std::string(path) + "' is included " + std::to_string(kMaxTemplateChain) +
                   " templates deep");
        return nullptr;
    }
    if (c.failedTemplates.count(path)) return nullptr;
    auto fail = [&](const std::string& message) -> std::shared_ptr<const Template> {
        Log::Error(message);
        c.failedTemplates.emplace(path);
        return nullptr;
    };
    auto file = Locate(path, {".json"});
    if (!file) return fail("Template '" + std::string(path) + "' is missing");
    auto text = ReadFile(*file);
    if (!text) return fail(std::string(path) + ": cannot be read");
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return fail(std::string(path) + ": not valid JSON");
    // Entered before parsing and taken out after it on success and failure alike; an entry left
    // behind would make the next request look like self-inclusion.
    c.loading.insert(std::string(path));
    std::string error;
    std::shared_ptr<const Template> t = Template::Parse(std::string(path), json, error);
    c.loading.erase(c.loading.find(path));
    if (!t) return fail(error);
    c.templates.emplace(std::string(path), t);
    return t;
}

namespace {

// The game ships no art: a sprite may be a PNG or a small placeholder description,
// { "size": [w, h], "color": [r, g, b, a] } in a ".sprite.json" file, a flat colour unless it names
// a "pattern".
std::shared_ptr<Sprite> PlaceholderSprite(std::string_view path, const std::filesystem::path& file) {
    auto text = ReadFile(file);
    // Text that cannot be read becomes a null value and bad syntax a discarded one; neither is an
    // object, so both fail the check below.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    auto isNumbers = [](const nlohmann::json& a, size_t n) {
        if (!a.is_array() || a.size() < n) return false;
        for (const auto& v : a)
            if (!v.is_number()) return false;
        return true;
    };
    // The object test comes first because value() throws on anything else. isNumbers checks for a
    // minimum length, so "color" may leave out alpha.
    if (!j.is_object() || !isNumbers(j.value("size", nlohmann::json()), 2) ||
        !isNumbers(j.value("color", nlohmann::json()), 3)) {
        Log::Error(std::string(path) +
                   ": a placeholder sprite needs \"size\" [w, h] and \"color\" [r, g, b, a]");
        return nullptr;
    }
    const int w = j["size"][0].get<int>(), h = j["size"][1].get<int>();
    // The limit keeps the largest image at 4096 * 4096 * 4 bytes, which is 64 MiB.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
        Log::Error(std::string(path) + ": placeholder sprite size out of range");
        return nullptr;
    }
    const auto& c = j["color"];
    uint8_t rgba[4];
    glm::vec4 colour(1.0f);
    for (size_t i = 0; i < 4; ++i) {
        // A missing alpha counts as 1. [1, 0.5, 0] becomes the bytes 255, 128, 0, 255, the added
        // 0.5 rounding to the nearest.
        const double v = i < c.size() ? c[i].get<double>() : 1.0;
        colour[int(i)] = float(std::clamp(v, 0.0, 1.0));
        rgba[i] = uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
    }
    auto s = std::make_shared<Sprite>();
    s->path = std::string(path);
    s->width = w;
    s->height = h;
    if (j.contains("pattern")) {
        // "jagged": a lightning bolt across the width, bent by "seed" at "bends" points.
        const auto seed = j.value("seed", nlohmann::json(0u));
        const auto bends = j.value("bends", nlohmann::json(8));
        if (j["pattern"] != "jagged" || !seed.is_number_unsigned() || !bends.is_number_integer() ||
            bends.get<int>() < 1 || bends.get<int>() > w) {
            Log::Error(std::string(path) +
                       ": the only pattern is \"jagged\", with a whole \"seed\" of 0 or more and 1 to width "
                       "\"bends\"");
            return nullptr;
        }
        s->rgba = JaggedLineTexture::Generate(w, h, colour, seed.get<uint32_t>(), bends.get<int>());
        return s;
    }
    s->rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < s->rgba.size(); ++i) s->rgba[i] = rgba[i % 4];
    return s;
}

}  // namespace

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
    if (c.failedSprites.count(path)) return nullptr;
    auto file = Locate(path, {".png", ".sprite.json"});
    if (!file) {
        Log::Error("Sprite '" + std::string(path) + "' is missing");
        c.failedSprites.emplace(path);
        return nullptr;
    }
    std::shared_ptr<Sprite> s;
    // extension() gives just the last suffix, so "x.sprite.json" yields ".json" and a PNG goes to
    // the other branch.
    if (file->extension() == ".json") {
        s = PlaceholderSprite(path, *file);
    } else {
        int w = 0, h = 0, channels = 0;
        // The final 4 asks for RGBA whatever the file holds, so the copy below takes 4 bytes a
        // pixel and does not depend on channels.
        unsigned char* pixels = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            Log::Error(std::string(path) + ": not a readable PNG");
        } else {
            s = std::make_shared<Sprite>();
            s->path = std::string(path);
            s->width = w;
            s->height = h;
            s->rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
            stbi_image_free(pixels);
        }
    }
    if (!s) {
        c.failedSprites.emplace(path);  // its reason was said above
        return nullptr;
    }
    c.sprites.emplace(std::string(path), s);
    return s;
}

// Tells whether a file is there, not whether it parses: a broken template still gives true here
// although LoadTemplate gives null.
bool Resources::Exists(std::string_view templatePath) {
    if (cache().templates.count(templatePath)) return true;
    return Locate(templatePath, {".json"}).has_value();
}

// Leaves the loading set alone, as its entries belong to parses in progress. Templates and sprites
// still held by a caller live on through their shared pointers.
void Resources::ClearCache() {
    cache().templates.clear();
    cache().sprites.clear();
    cache().failedTemplates.clear();
    cache().failedSprites.clear();
}

}  // namespace engine

/*
 * Finds includes that cross the layers of the source tree. CheckTree reads each file listed by
 * SourceFiles and hands its text to CheckFile, which parses it line by line, and Rule resolves
 * each include to a repository path and returns a reason when it isn't allowed. The first rule
 * that matches decides, so an include yields at most one violation. Nothing is preprocessed: an
 * include inside a disabled #if block is judged like the rest. The functions share no state beyond
 * the constant tables.
 */
#include "LayerRules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

namespace layercheck {
namespace {

// The upper folders, which may include each other freely. data and profile are left out because
// they have stricter rules of their own. A new folder under src/ has to be added here, or each
// include in its files is reported as having no place in the layers.
constexpr std::array<std::string_view, 11> kBattleAndUi = {"combat",  "hero",        "enemies", "battle",
                                                           "weapons", "projectiles", "audio",   "ui",
                                                           "screens", "shop",        "services"};

// Headers of the platform libraries the game reaches only through the engine.
constexpr std::array<std::string_view, 14> kPlatformPrefixes = {"SDL",
                                                                "GL/",
                                                                "GLES",
                                                                "KHR/",
                                                                "glad/",
                                                                "curl/",
                                                                "btBullet",
                                                                "BulletCollision/",
                                                                "BulletDynamics/",
                                                                "LinearMath/",
                                                                "bullet/",
                                                                "BulletSoftBody/",
                                                                "EGL/",
                                                                "OpenGL/"};

bool IsBattleOrUi(std::string_view folder) {
    return std::find(kBattleAndUi.begin(), kBattleAndUi.end(), folder) != kBattleAndUi.end();
}

bool IsGameFolder(std::string_view folder) {
    return folder == "data" || folder == "profile" || IsBattleOrUi(folder);
}

// "weapons/Gun.h" gives "weapons". A bare "Gun.h" gives an empty view, which callers read as no
// folder.
std::string_view FirstPart(std::string_view path) {
    const size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// "engine/physics/detail/X.h" -> "engine/physics"; none when the path holds no detail folder.
std::optional<std::string_view> DetailOwner(std::string_view path) {
    const size_t at = path.find("/detail/");
    if (at == std::string_view::npos) return std::nullopt;
    return path.substr(0, at);
}

bool IsPlatformHeader(const std::string& name) {
    // Names are matched by prefix and case: "SDL" covers both "SDL.h" and "SDL2/SDL.h", while
    // "GL/" needs the slash and so doesn't match "GLFW/glfw3.h".
    for (std::string_view prefix : kPlatformPrefixes)
        if (std::string_view(name).starts_with(prefix)) return true;
    return false;
}

// Backend folders (`gl/`, `sdl/`) and `detail/` hold the engine's library-facing code.
bool IsBackendOrDetail(std::string_view path) {
    return path.find("/gl/") != std::string_view::npos || path.find("/sdl/") != std::string_view::npos ||
           path.find("/detail/") != std::string_view::npos;
}

bool IsHeader(std::string_view path) {
    return path.ends_with(".h") || path.ends_with(".hpp") || path.ends_with(".h.in");
}

struct Include {
    std::string name;
    bool quoted = false;
};

// The include of one line, when the line is an include directive.
std::optional<Include> ParseInclude(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    // Spaces on both sides of the # are accepted. "#include_next <x>" also gets past this test but
    // is dropped at the delimiter check, because an underscore follows, and so is an include that
    // names a macro.
    if (i == std::string_view::npos || line.substr(i, 7) != "include") return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string_view::npos) return std::nullopt;
    const char open = line[i];
    if (open != '"' && open != '<') return std::nullopt;
    // The closing sign has to match the opening one. Whatever follows it, such as a comment or a
    // carriage return, is ignored.
    const size_t end = line.find(open == '"' ? '"' : '>', i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return Include{std::string(line.substr(i + 1, end - i - 1)), open == '"'};
}

// The repository path an include names: game includes are rooted at src/, engine ones at the
// root; a bare name is the including file's own folder.
std::string Resolve(std::string_view file, const Include& inc) {
    // The order of the cases matters. <data/Global.h> is recognised as a game header before the
    // bracket case could pass it through unchanged, and becomes "src/data/Global.h". <vector> is
    // returned as it is.
    const std::string_view first = FirstPart(inc.name);
    if (first == "engine" || first == "src" || first == "app" || first == "tests") return inc.name;
    if (IsGameFolder(first)) return "src/" + inc.name;
    if (!inc.quoted) return inc.name;
    // Game includes with a folder are rooted at src/, whatever the folder is called.
    if (!first.empty() && file.starts_with("src/")) return "src/" + inc.name;
    const size_t slash = file.rfind('/');
    // From "src/ui/Menu.cpp" a bare "Page.h" becomes "src/ui/Page.h". For a file without a slash,
    // npos + 1 wraps to 0 and the name stays bare.
    return std::string(file.substr(0, slash + 1)) + inc.name;
}

// Quotes or brackets name the same file: both forms are judged alike.
std::optional<std::string> GameRule(std::string_view folder, const Include& inc, std::string_view target) {
    // Tests the name as written, because Resolve would turn a quoted "SDL.h" into a path in the
    // file's own folder. It also has to come first, as the same-folder case below would let that
    // path through.
    if (IsPlatformHeader(inc.name))
        return std::string("game code reaches SDL, OpenGL, Bullet and curl only through the engine");
    if (!target.starts_with("src/")) return std::nullopt;
    const std::string_view to = FirstPart(target.substr(4));
    // Headers directly in src/ and those of the file's own folder are open to it.
    if (to.empty() || to == folder) return std::nullopt;
    if (!IsGameFolder(to)) return "src/" + std::string(to) + "/ has no place in the layers";
    if (folder == "data") return std::string("src/data/ includes no other game folder");
    if (folder == "profile" && to != "data")
        return std::string("src/profile/ may include only data/; call upward through a hook it owns");
    return std::nullopt;
}

std::optional<std::string> Rule(std::string_view file, const Include& inc) {
    const std::string target = Resolve(file, inc);
    if (const auto owner = DetailOwner(target)) {
        // The added slash keeps "engine/physics2/A.cpp" from counting as inside "engine/physics".
        const bool inside = file.starts_with(std::string(*owner) + "/");
        if (!inside) return std::string(*owner) + "/detail/ is private to " + std::string(*owner) + "/";
        // A header outside detail/ would pass the private header on to everyone who includes it,
        // so even the owner may use it only in source files or within detail/.
        if (IsHeader(file) && !DetailOwner(file))
            return std::string("a public header includes no detail/ header");
    }
    if (file.starts_with("engine/")) {
        if (target.starts_with("src/") || target.starts_with("app/"))
            return std::string("engine/ never includes game code");
        // Applies to headers only: an engine .cpp file may include the libraries wherever it lies.
        if (IsHeader(file) && !IsBackendOrDetail(file) && IsPlatformHeader(inc.name))
            return std::string("a public engine header pulls in no SDL, OpenGL, Bullet or curl header");
        return std::nullopt;
    }
    if (file.starts_with("src/")) {
        const std::string_view folder = FirstPart(file.substr(4));
        if (!folder.empty() && !IsGameFolder(folder))
            return "src/" + std::string(folder) + "/ has no place in the layers";
        return GameRule(folder, inc, target);
    }
    // Files outside engine/ and src/ are held only to the detail/ rule above.
    return std::nullopt;
}

bool IsSource(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    for (std::string_view ext : {".h", ".hpp", ".cpp", ".cc", ".h.in"})
        if (name.ends_with(ext)) return true;
    return false;
}

}  // namespace

// path must be relative to the root and use forward slashes, since the rules compare it with
// prefixes such as "src/".
std::vector<Violation> CheckFile(std::string_view path, std::string_view text) {
    std::vector<Violation> found;
    int number = 0;
    size_t start = 0;
    // With <= an empty text still counts as one empty line. The loop ends because start becomes
    // text.size() + 1 after the last line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        if (const auto inc = ParseInclude(text.substr(start, end - start)))
            if (auto reason = Rule(path, *inc))
                found.push_back({std::string(path), number, inc->name, std::move(*reason)});
        start = end + 1;
    }
    return found;
}

std::vector<std::string> SourceFiles(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const char* top : {"src", "engine"}) {
        const fs::path dir = root / top;
        // A root that lacks one of the two folders is accepted, and only the other is listed.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Violation> CheckTree(const std::filesystem::path& root) {
    std::vector<Violation> found;
    for (const std::string& file : SourceFiles(root)) {
        std::ifstream in(root / file, std::ios::binary);
        // Made anew for each file: an empty file inserts nothing and sets the stream's fail bit,
        // which must not carry over to the next file.
        std::ostringstream text;
        text << in.rdbuf();
        for (Violation& v : CheckFile(file, text.str())) found.push_back(std::move(v));
    }
    return found;
}

std::string Describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": includes \"" + v.include + "\": " + v.reason;
}

}  // namespace layercheck

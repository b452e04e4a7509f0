/*
 * Judges relative paths purely as text, without touching the disk; ResolveUnder joins a path to
 * its root only after IsSafeRelativePath has accepted it.
 */
#include "engine/resource/Paths.h"

namespace engine {

bool IsSafeRelativePath(std::string_view rel) {
    if (rel.empty() || rel.front() == '/') return false;
    if (rel.size() >= 2 && rel[1] == ':' &&
        ((rel[0] >= 'A' && rel[0] <= 'Z') || (rel[0] >= 'a' && rel[0] <= 'z')))
        return false;
    for (char c : rel) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\') return false;
    }
    // Compares whole parts, so "a/../b" is refused while "a..b/c" passes. After a trailing slash,
    // start equals the size and the last part is empty.
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        if (rel.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& root, std::string_view rel) {
    if (!IsSafeRelativePath(rel)) return std::nullopt;
    return (root / std::filesystem::path(rel)).lexically_normal();
}

}  // namespace engine

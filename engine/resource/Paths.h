#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// True for a path that stays inside whatever folder it is joined to: not empty, not absolute,
// no ".." part, no backslash, no control character, no drive letter ("C:").
bool IsSafeRelativePath(std::string_view rel);

// root / rel, lexically normalised; none when rel is not a safe relative path.
std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& root, std::string_view rel);

}  // namespace engine

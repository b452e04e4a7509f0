#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the fixture goes. Hold it as a fixture member; `path()` is valid from construction.
class TempFolder {
public:
    explicit TempFolder(std::string_view stem = "ld-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `text` to `relative` inside the folder, making the folders on the way.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const;

    // The whole file as bytes; empty when it cannot be read.
    static std::string Read(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

/*
 * Makes a uniquely named folder on construction, reads and writes files as raw bytes, and removes
 * the folder on destruction.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so the pattern holds the real name only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder at " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path TempFolder::Write(const fs::path& relative, std::string_view text) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    return file;
}

std::string TempFolder::Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Command-line options of the game.
struct Options {
    bool headless = false;
    std::optional<double> seconds;  // run this long, then quit
    std::optional<uint64_t> seed;
    std::string dataDir;     // empty: the platform's user data folder
    std::string screenshot;  // desktop: write the last frame here before quitting
    std::string autoplay;    // "win" or "lose": an automatic player plays the battles
    bool fps = false;        // desktop: print the frames shown in each second of real time
    bool help = false;
};

// Parses argv; on a bad option returns none and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

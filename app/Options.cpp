/*
 * Turns the argument list into an Options value, or into one error text and no value. ParseOptions
 * walks the arguments once from left to right and stops at the first bad one; its inner helper
 * takes the value that follows an option, and the number parsers accept a text only when all of it
 * is used. Rules that join two options are checked after the walk, so their order on the command
 * line does not matter.
 */
#include "Options.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The whole text is one plain decimal number: no blanks, sign, hexadecimal or infinity.
bool ParseDouble(const std::string& s, double& out) {
    // from_chars alone would take "-5", "inf" and "nan"; the test of the first character turns
    // them away.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    // The end check refuses leftovers: "0x10" stops at the x and "5s" at the s. "1e3" passes as
    // 1000, and "1e999" fails as out of range.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A negative number is a value; "-h" and anything starting with "--" are options.
bool LooksLikeOption(const std::string& s) {
    // rfind from position 0 can match nowhere but at the start, so this is a prefix test.
    return s == "-h" || s.rfind("--", 0) == 0;
}

bool ParseSeed(const std::string& s, uint64_t& out) {
    // For an unsigned type from_chars takes no minus sign, and it reports a number above
    // 18446744073709551615 as an error instead of wrapping it.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

const char* UsageText() {
    return "Usage: lanedefence [options]\n"
           "  --headless          run without a window (null renderer, silent audio)\n"
           "  --seconds N         run N seconds of game time, then quit\n"
           "  --seed S            seed of the random source (a headless run then repeats exactly)\n"
           "  --data-dir DIR      where the player's data lives (default: $XDG_DATA_HOME/lanedefence)\n"
           "  --screenshot FILE   write the last frame as PNG before quitting (with --seconds, in a window)\n"
           "  --autoplay win|lose a stand-in player fires at the enemies and starts the boss fights;\n"
           "                      playing to lose, it stops firing in the boss fight\n"
           "  --fps               print the frames shown in each second of real time (in a window)\n"
           "  --help              show this text\n"
           "Exit status: 0 done, 1 could not start, 2 bad option, 3 the player's data was not kept.\n";
}

// A repeated option overwrites the earlier one, so "--seed 1 --seed 2" gives 2.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures the loop index by reference: taking a value moves it on, so the loop does not
        // read that value as an option. On failure neither the index nor the output changes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // "--data-dir --headless" is a forgotten value, not a folder named like an option.
            if (LooksLikeOption(args[i + 1])) {
                error = a + " needs a value, not the option '" + args[i + 1] + "'";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            // "0" parses but is refused here, while "0.5" is accepted.
            if (!ParseDouble(v, s) || s <= 0) {
                error = "--seconds needs a positive number, not '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseSeed(v, s)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // An empty folder stands for the default one in Options, so an empty value given by
            // hand is refused rather than quietly taken as the default.
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--autoplay") {
            if (!value(o.autoplay)) return std::nullopt;
            if (o.autoplay != "win" && o.autoplay != "lose") {
                error = "--autoplay needs win or lose, not '" + o.autoplay + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--fps") {
            o.fps = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!o.screenshot.empty() && !o.seconds) {
        error = "--screenshot needs --seconds";
        return std::nullopt;
    }
    if (o.fps && o.headless) {
        error = "--fps needs a window, which --headless has not";
        return std::nullopt;
    }
    // This catches a typed --headless; main repeats the test after it may have switched to
    // headless itself.
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs a window, which --headless has not";
        return std::nullopt;
    }
    return o;
}

/*
 * Turns the command line into one run and its exit status: options are parsed, a front end is
 * chosen, the game is prepared, and the code of the run passes through FinishRun, which saves the
 * profile.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameApp.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options->help) {
        std::printf("%s", UsageText());
        return 0;
    }
#ifdef LD_HAS_DESKTOP
    if (!options->headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "No display found: running headless.\n");
        options->headless = true;
    }
#else
    options->headless = true;
#endif
    // ParseOptions knew just a typed --headless; the lines above may have set it since.
    if (options->headless && !options->screenshot.empty()) {
        std::fprintf(stderr, "--screenshot needs a window, and this run has none\n%s", UsageText());
        return 2;
    }
    if (!PrepareGame(*options)) return 1;
#ifdef LD_HAS_DESKTOP
    if (!options->headless) return FinishRun(RunDesktop(*options));
#endif
    return FinishRun(RunHeadless(*options));
}

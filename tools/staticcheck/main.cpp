// staticcheck <repository root>: prints every mutable static missing from the Process-wide state
// table of docs/ARCHITECTURE.md, and fails if any.
#include <cstdio>

#include "StaticRules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: staticcheck <repository root>\n");
        return 2;
    }
    const auto missing = staticcheck::CheckTree(argv[1]);
    for (const auto& s : missing) std::printf("%s\n", staticcheck::Describe(s).c_str());
    if (!missing.empty()) std::printf("%zu static(s) missing from docs/ARCHITECTURE.md\n", missing.size());
    return missing.empty() ? 0 : 1;
}

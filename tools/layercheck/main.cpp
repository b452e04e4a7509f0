// layercheck <repository root>: prints every include that breaks the folder rules, and fails if any.
#include <cstdio>

#include "LayerRules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layercheck <repository root>\n");
        return 2;
    }
    const auto found = layercheck::CheckTree(argv[1]);
    for (const auto& v : found) std::printf("%s\n", layercheck::Describe(v).c_str());
    if (!found.empty()) std::printf("%zu include(s) break the layer rules\n", found.size());
    return found.empty() ? 0 : 1;
}

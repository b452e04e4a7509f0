#pragma once
#include <string>
#include <vector>

namespace engine {

// Whether the network looks usable: the host of the first configured endpoint resolves within
// one second. With no endpoint configured the answer is no, so an offline desktop build takes
// the no-network paths at once.
class Reachability {
public:
    static void SetEndpoints(std::vector<std::string> urls);
    static std::vector<std::string> Endpoints();
    static bool IsReachable();  // blocks for at most about a second
    // The host part of an http or https address ("" when there is none).
    static std::string HostOf(const std::string& url);
};

}  // namespace engine

#pragma once
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Object;
class World;

// Clicks the interface without a window: down, up and click go through the event system's real
// dispatch at once (no frame passes), so whatever lies on top at that point takes them.
// Points are reference units from the bottom left of the screen (1080 wide on a portrait screen).
class UiTest {
public:
    // Clicks the centre of the node at `path` ("UIRoot/BattleUI/SkillButton0"); true when the click
    // reached a click handler on that node (or bubbled up to it). Logs why not otherwise.
    static bool Click(World& world, std::string_view path, int pointerId = 0);
    // The object whose click handler ran, or null.
    static Object* ClickAt(World& world, float x, float y, int pointerId = 0);

    static void PointerDown(World& world, float x, float y, int pointerId = 0);
    static void PointerMove(World& world, float x, float y, int pointerId = 0);
    static Object* PointerUp(World& world, float x, float y, int pointerId = 0);

    // The centre of a node's rectangle in reference units; none when it is missing or hidden.
    static std::optional<glm::vec2> CenterOf(World& world, std::string_view path);
    // Reference units to drawable pixels for the current Screen.
    static glm::vec2 ToScreen(glm::vec2 reference);
};

}  // namespace engine

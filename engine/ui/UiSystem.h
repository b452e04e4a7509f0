#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderList.h"

namespace engine {

class Canvas;
class Graphic;
class Shadow;

// The interface of one world: its root canvases, laid out on demand (before each pointer test and
// each frame's drawing), hit-tested, and turned into the draw list. Made by the first canvas.
class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    std::vector<Canvas*> rootCanvases() const;  // in drawing order

    // A laid-out node; valid until the tree changes.
    struct Node {
        Object* object = nullptr;
        Graphic* graphic = nullptr;  // the first graphic on the object, if any
        Shadow* shadow = nullptr;
        glm::mat4 localToWorld{1.f};  // into canvas space: reference units from the screen's bottom left
        Rect rect;                    // in the node's local space
        float pixelsPerUnit = 1;      // the canvas's scale factor
        float alpha = 1;              // canvas groups' alpha, multiplied down the tree
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // Places every node of every active root canvas for a screen of this size, in drawing order.
    const std::vector<Node>& Layout(glm::ivec2 screenPixels);
    const std::vector<Node>& Layout();  // for the current Screen

    // The topmost raycast target under a drawable point (pixels, origin bottom left), after a
    // fresh layout for the current Screen; null when the point is over no interface.
    Object* Raycast(glm::vec2 screenPixels);
    // The same over the last layout, without laying out again.
    Object* RaycastLaidOut(glm::vec2 screenPixels) const;

    const UiRenderList& BuildRenderList(int width, int height);
    const UiRenderList& renderList() const { return list_; }

private:
    void LayOutTree(Object* object, const glm::mat4& parentToWorld, const Rect& parentRect, Node group,
                    float scale, bool root);
    void Emit(const Node& node);

    World& world_;
    std::vector<Handle<Canvas>> canvases_;  // in the order they were enabled
    std::vector<Node> nodes_;
    UiRenderList list_;
    UiMesh mesh_;
    std::vector<std::pair<const void*, int>> textureIndex_;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderList.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Shadow;

// The interface of one world: its root canvases, laid out on demand (before each pointer test and
// each frame's drawing), hit-tested, and turned into the draw list. Made by the first canvas.
// A layout is kept until something it read changes: the world's interface version (placement,
// activation, parents, components and switches of the objects it met), the screen size, the root
// canvases with their order, reference size and parents' placement, or a canvas group's values.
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
    // Places every node of every active root canvas for a screen of this size, in drawing order;
    // the last layout when nothing it depends on has changed.
    const std::vector<Node>& Layout(glm::ivec2 screenPixels);
    const std::vector<Node>& Layout();  // for the current Screen

    // The topmost raycast target under a drawable point (pixels, origin bottom left), over the
    // layout for the current Screen; null when the point is over no interface.
    Object* Raycast(glm::vec2 screenPixels);
    // The same over the last layout, without laying out again.
    Object* RaycastLaidOut(glm::vec2 screenPixels) const;

    const UiRenderList& BuildRenderList(int width, int height);
    const UiRenderList& renderList() const { return list_; }

private:
    friend struct UiSystemTestAccess;
    struct CanvasState {
        const Canvas* canvas;
        int sortingOrder;
        glm::vec2 reference;
        glm::mat4 parentToWorld;
    };
    struct GroupState {
        const CanvasGroup* group;
        float alpha;
        bool interactable, blocksRaycasts, ignoreParentGroups;
    };
    void CollectRootCanvases(std::vector<Canvas*>& out) const;
    bool StillLaidOut(glm::ivec2 screenPixels) const;  // over roots_, just collected
    void LayOutTree(Object* object, const glm::mat4& parentToWorld, const Rect& parentRect, Node group,
                    float scale, bool root);
    void Emit(const Node& node);

    World& world_;
    std::vector<Handle<Canvas>> canvases_;  // in the order they were enabled
    std::vector<Node> nodes_;
    std::vector<Canvas*> roots_;  // scratch of each Layout
    std::vector<CanvasState> laidCanvases_;
    std::vector<GroupState> laidGroups_;
    glm::ivec2 laidScreen_{0};
    uint64_t laidVersion_ = 0;
    bool laidOut_ = false;
    size_t layoutsDone_ = 0;
    UiRenderList list_;
    UiMesh mesh_;
    std::vector<std::pair<const void*, int>> textureIndex_;
};

}  // namespace engine

#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Rect.h"

namespace engine {

// The 2D placement of an interface node inside its parent's rectangle, in reference units.
// The anchors are fractions of the parent's rectangle; the pivot is the fraction of this one that
// sits at the anchored position. The object's Transform carries the result (its local x and y)
// plus rotation and scale, so Transform::position() of a node is its point on the canvas: reference
// units from the bottom left of the screen. Writing the Transform's position directly is allowed
// (pooled HUD items, flying icons): the anchored position follows it.
// Until a node first becomes active, place it through its RectTransform only.
// A node without a RectTransform fills its parent's rectangle.
class RectTransform final : public Behaviour {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 v);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 v);
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 v);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 v);
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 v);

    // This rectangle in its own local space (the pivot at the origin), and the parent's in its own.
    Rect rect() const;
    Rect parentRect() const;
    glm::vec2 size() const { return rect().size; }
    // Corners on the canvas: bottom left, top left, top right, bottom right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // A point of the drawable (pixels, origin bottom left) in this rectangle's local space; false when
    // the rectangle is seen edge on or lies under no canvas.
    bool ScreenPointToLocalPoint(glm::vec2 screenPixels, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screenPixels) const;

    // Layout: places the Transform inside `parent` (the parent's rect in the parent's space) and
    // returns this rect. A root canvas is placed over `parent` = the whole screen.
    Rect Arrange(const Rect& parent);
    Rect ArrangeAsCanvas(glm::vec2 canvasSize);

    // Solves `world` = m * (local, 0, 1) in x and y, as an orthographic view along z sees it.
    static bool WorldToLocal(const glm::mat4& localToWorld, glm::vec2 world, glm::vec2& local);

protected:
    void Awake() override;  // the first placement, once the template's tree is complete

private:
    ENGINE_REFLECTABLE(RectTransform);
    glm::vec2 AnchorReference(const Rect& parent) const;
    glm::vec2 SizeIn(const Rect& parent) const {
        return parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    }
    void Reshaped();
    void Settle(const Rect& parent);  // takes over a moved Transform, then places it
    bool IsRootCanvas() const;
    void DriveAsCanvas();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};
    bool placed_ = false;         // the Transform has been written from the anchored position
    bool positionGiven_ = false;  // data or code set the anchored position before the first placement
    glm::vec2 placedLocal_{0.f};  // the local x, y last written
};

}  // namespace engine

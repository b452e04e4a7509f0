/*
 * Works out where an interface node sits inside its parent's rectangle and keeps the object's
 * Transform in step. Reads such as rect() climb the parents and compute the answer afresh, while
 * Settle is the one place here that writes the Transform. The flags placed_ and positionGiven_,
 * with the last written position, decide whether the anchored position or the Transform wins.
 * Layout comes in through Arrange or ArrangeAsCanvas, which settle the node and return its
 * rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Climbs to the very top without stopping, so among nested canvases the outermost wins; `object`
// itself counts.
Canvas* TopCanvasAbove(const Object* object) {
    Canvas* top = nullptr;
    for (const Object* o = object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) top = c;
    return top;
}

}  // namespace

bool RectTransform::IsRootCanvas() const {
    const Object* o = gameObject();
    if (!o || !o->GetComponent<Canvas>()) return false;
    return !o->parent() || !TopCanvasAbove(o->parent());
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // For a parent spanning -200 to 200 with anchors 0.25 and 0.75, pivot 0 refers to -100 and
    // pivot 0.5 to 0.
    return parent.min + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::parentRect() const {
    if (IsRootCanvas()) return Rect{glm::vec2(0.f), gameObject()->GetComponent<Canvas>()->size()};
    // Ancestors without a RectTransform are skipped. The rect() called here asks for its own
    // parent in turn, so one call recurses up the tree.
    for (const Object* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (const RectTransform* rt = p->GetComponent<RectTransform>()) return rt->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    const glm::vec2 size = SizeIn(parentRect());
    return Rect{-pivot_ * size, size};
}

void RectTransform::Settle(const Rect& parent) {
    Transform* t = transform();
    if (!t) return;
    const glm::vec2 reference = AnchorReference(parent);
    glm::vec3 local = t->localPosition();
    // A placed node counts as moved when its x or y differs at all from what was last written
    // here. An unplaced one takes the Transform's position unless a position was given.
    if (placed_ ? glm::vec2(local) != placedLocal_ : !positionGiven_)
        anchoredPosition_ = glm::vec2(local) - reference;  // someone moved the Transform: follow it
    local.x = reference.x + anchoredPosition_.x;
    local.y = reference.y + anchoredPosition_.y;
    t->setLocalPosition(local);
    placed_ = true;
    placedLocal_ = glm::vec2(local);
}

// Gives the value Settle would arrive at, without changing anything, so a Transform moved since
// the last placement already shows.
glm::vec2 RectTransform::anchoredPosition() const {
    if (!placed_ && positionGiven_) return anchoredPosition_;
    const Transform* t = transform();
    if (!t) return anchoredPosition_;
    const glm::vec2 local(t->localPosition());
    if (placed_ && local == placedLocal_) return anchoredPosition_;
    return local - AnchorReference(parentRect());
}

void RectTransform::setAnchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    positionGiven_ = true;
    placed_ = false;  // the new value wins over wherever the Transform is
    Settle(parentRect());
}

// No Settle is needed: the anchor reference does not depend on the size, so the Transform stays
// put.
void RectTransform::setSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Reshaped();
}

// A new size, anchor or pivot changes the rectangle even where the Transform stays put.
void RectTransform::Reshaped() {
    if (World* w = world()) w->NoteUiChange();
}

void RectTransform::setAnchorMin(glm::vec2 v) {
    const Rect parent = parentRect();
    // Takes in a moved Transform against the old anchors, before they change the reference. The
    // second Settle keeps the anchored position and moves the Transform: in a parent from 0 to 400
    // with anchors and pivot at 0.5, a minimum of 0 shifts the reference from 200 to 100.
    Settle(parent);
    const bool changed = v != anchorMin_;
    anchorMin_ = v;
    Settle(parent);
    if (changed) Reshaped();
}

void RectTransform::setAnchorMax(glm::vec2 v) {
    const Rect parent = parentRect();
    Settle(parent);
    const bool changed = v != anchorMax_;
    anchorMax_ = v;
    Settle(parent);
    if (changed) Reshaped();
}

void RectTransform::setPivot(glm::vec2 v) {
    const Rect parent = parentRect();
    Settle(parent);
    const bool changed = v != pivot_;
    pivot_ = v;
    Settle(parent);
    if (changed) Reshaped();
}

void RectTransform::Awake() {
    if (placed_) return;
    if (IsRootCanvas()) {
        DriveAsCanvas();
        positionGiven_ = true;  // a canvas starts centred, wherever its Transform was
    }
    Settle(parentRect());
}

void RectTransform::DriveAsCanvas() {
    // The canvas covers the screen; only its offset from the centre is its own.
    anchorMin_ = glm::vec2(0.f);
    anchorMax_ = glm::vec2(1.f);
    pivot_ = glm::vec2(0.5f);
    sizeDelta_ = glm::vec2(0.f);
}

// Gives what rect() would, but with the parent supplied, which spares the climb. `parent` has to
// match parentRect(), or later reads disagree with the placement.
Rect RectTransform::Arrange(const Rect& parent) {
    Settle(parent);
    const glm::vec2 size = SizeIn(parent);
    return Rect{-pivot_ * size, size};
}

Rect RectTransform::ArrangeAsCanvas(glm::vec2 canvasSize) {
    DriveAsCanvas();
    if (!placed_) positionGiven_ = true;
    return Arrange(Rect{glm::vec2(0.f), canvasSize});
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const Rect r = rect();
    const glm::mat4 m = transform()->localToWorldMatrix();
    const glm::vec2 local[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(m * glm::vec4(local[i], 0.f, 1.f));
}

// Removes the translation, then inverts the 2x2 part by Cramer's rule. With scale 2 and
// translation (10, 0), world (30, 0) gives r = (20, 0), det = 4 and local (10, 0). On false,
// `local` is left untouched.
bool RectTransform::WorldToLocal(const glm::mat4& m, glm::vec2 world, glm::vec2& local) {
    const float a = m[0].x, b = m[1].x, c = m[0].y, d = m[1].y;
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 r = world - glm::vec2(m[3].x, m[3].y);
    local = {(d * r.x - b * r.y) / det, (a * r.y - c * r.x) / det};
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPixels, glm::vec2& local) const {
    const Canvas* canvas = TopCanvasAbove(gameObject());
    if (!canvas) return false;
    const float scale = canvas->scaleFactor();
    return WorldToLocal(transform()->localToWorldMatrix(), screenPixels / scale, local);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPixels) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPixels, local) && rect().Contains(local);
}

}  // namespace engine

template <>
struct engine::Reflect<engine::RectTransform> {
    // Values from data count as given: the first placement keeps them, whatever the node's "position".
    static FieldInfo Field(const char* name, glm::vec2 RectTransform::*member) {
        return {name,
                [member, n = std::string(name)](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                    auto& rt = static_cast<RectTransform&>(c);
                    if (!fields::Read(j, rt.*member, ctx, n)) return false;
                    // Any of the fields sets this, so data with only a sizeDelta also places the
                    // node at its anchored position, (0, 0) by default.
                    if (!rt.placed_) rt.positionGiven_ = true;
                    return true;
                }};
    }
    static std::vector<FieldInfo> Fields() {
        return {Field("anchorMin", &RectTransform::anchorMin_),
                Field("anchorMax", &RectTransform::anchorMax_), Field("pivot", &RectTransform::pivot_),
                Field("anchoredPosition", &RectTransform::anchoredPosition_),
                Field("sizeDelta", &RectTransform::sizeDelta_)};
    }
};

[[maybe_unused]] static const bool kRectTransformRegistered =
    engine::TypeRegistry::Add<engine::RectTransform>("RectTransform",
                                                     engine::Reflect<engine::RectTransform>::Fields());

/*
 * Places the objects under the root canvases, then uses that one list of nodes both to draw and to
 * find what lies under a point. Layout walks each tree parents first into nodes_, and returns the
 * old list when StillLaidOut finds nothing changed. BuildRenderList goes through the nodes
 * forwards and Emit turns each graphic's mesh into pixel quads; RaycastLaidOut goes backwards, so
 * the graphic drawn last is hit first. Both returned references point at members that a later call
 * refills.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

namespace {

constexpr size_t kMaxGlyphPages = 4;  // more than this and the atlas starts again

glm::mat4 LocalMatrix(const Transform& t) {
    // Translation * rotation * scale, written out: the products with the unit parts add nothing.
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    const glm::vec3 s = t.localScale();
    return glm::mat4(glm::vec4(r[0] * s.x, 0.f), glm::vec4(r[1] * s.y, 0.f), glm::vec4(r[2] * s.z, 0.f),
                     glm::vec4(t.localPosition(), 1.f));
}

// What a component is to the layout, worked out once per component type: the walk meets every
// component of every laid-out object on every layout, too often for a chain of casts.
// The types are told apart by the address of their type_info alone (a type met under two
// addresses only takes two entries), never by comparing names on every visit.
enum class UiRole { None, Rect, Graphic, Group, Shadow };

// Looks up the role by the component's dynamic type; only a type not met before pays for the
// casts. The first match wins, so a type fitting several roles gets the earliest in the chain.
UiRole RoleOf(Component* c) {
    static std::vector<std::pair<const std::type_info*, UiRole>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, role] : known)
        if (t == type) return role;
    const UiRole role = *type == typeid(RectTransform)  ? UiRole::Rect  // final: no cast needed
                        : dynamic_cast<Graphic*>(c)     ? UiRole::Graphic
                        : dynamic_cast<CanvasGroup*>(c) ? UiRole::Group
                        : dynamic_cast<Shadow*>(c)      ? UiRole::Shadow
                                                        : UiRole::None;
    known.emplace_back(type, role);
    return role;
}

}  // namespace

void UiSystem::AddCanvas(Canvas* canvas) {
    for (const auto& h : canvases_)
        if (h == canvas) return;
    canvases_.emplace_back(canvas);
    world_.NoteUiChange();
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    world_.NoteUiChange();
    // Handles whose canvas is already gone are swept out along the way.
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h == canvas; });
}

namespace {

// Identity for a canvas at the top of the scene, so its tree is placed directly in canvas units.
glm::mat4 ParentToWorld(const Canvas* canvas) {
    const Object* parent = canvas->gameObject()->parent();
    return parent ? parent->transform()->localToWorldMatrix() : glm::mat4(1.f);
}

}  // namespace

std::vector<Canvas*> UiSystem::rootCanvases() const {
    std::vector<Canvas*> out;
    CollectRootCanvases(out);
    return out;
}

// Overwrites out, which lets Layout reuse one buffer. Canvases with equal sortingOrder keep the
// order they were added in, because the sort is stable.
void UiSystem::CollectRootCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// Compares the present state with the copies Layout saved. It reads roots_, so CollectRootCanvases
// must have filled it just before.
bool UiSystem::StillLaidOut(glm::ivec2 screenPixels) const {
    // The version test has to come first: it is what allows the group pointers below to be
    // followed.
    if (!laidOut_ || screenPixels != laidScreen_ || world_.uiVersion() != laidVersion_ ||
        roots_.size() != laidCanvases_.size())
        return false;
    for (size_t i = 0; i < roots_.size(); ++i) {
        const Canvas* c = roots_[i];
        const CanvasState& s = laidCanvases_[i];
        // The walk starts at the canvas's own object, so a move of anything above it is caught by
        // comparing the matrix.
        if (c != s.canvas || c->sortingOrder != s.sortingOrder || c->referenceResolution != s.reference ||
            ParentToWorld(c) != s.parentToWorld)
            return false;
    }
    // Nothing was destroyed since (that moves the version), so every group is still there.
    for (const GroupState& g : laidGroups_)
        if (g.group->alpha != g.alpha || g.group->interactable != g.interactable ||
            g.group->blocksRaycasts != g.blocksRaycasts ||
            g.group->ignoreParentGroups != g.ignoreParentGroups)
            return false;
    return true;
}

const std::vector<UiSystem::Node>& UiSystem::Layout() {
    return Layout({Screen::width(), Screen::height()});
}

const std::vector<UiSystem::Node>& UiSystem::Layout(glm::ivec2 screenPixels) {
    CollectRootCanvases(roots_);
    if (StillLaidOut(screenPixels)) return nodes_;
    ++layoutsDone_;
    nodes_.clear();
    laidCanvases_.clear();
    laidGroups_.clear();
    const glm::vec2 screen(screenPixels);
    for (Canvas* canvas : roots_) {
        const glm::mat4 parentToWorld = ParentToWorld(canvas);
        laidCanvases_.push_back({canvas, canvas->sortingOrder, canvas->referenceResolution, parentToWorld});
        // Drawable pixels per canvas unit; the tree itself is laid out in canvas units.
        const float scale = Canvas::ScaleFactorFor(screen, canvas->referenceResolution);
        LayOutTree(canvas->gameObject(), parentToWorld, Rect{glm::vec2(0.f), canvas->SizeFor(screen)}, Node{},
                   scale, true);
    }
    // Taken after the walk: placing the nodes writes their Transforms.
    laidVersion_ = world_.uiVersion();
    laidScreen_ = screenPixels;
    laidOut_ = true;
    return nodes_;
}

// Takes node by value, so a child starts from its parent's alpha and flags while siblings cannot
// affect one another. Nodes are appended before their children are visited, which makes nodes_ the
// drawing order.
void UiSystem::LayOutTree(Object* object, const glm::mat4& parentToWorld, const Rect& parentRect, Node node,
                          float scale, bool root) {
    // An inactive object takes its whole subtree out of both drawing and raycasts.
    if (!object->activeInHierarchy()) return;
    object->transform()->uiWatched_ = true;
    RectTransform* rt = nullptr;
    // Alpha and flags are inherited, but the parent's graphic and shadow must not be, or a child
    // without its own would draw them again.
    node.graphic = nullptr;
    node.shadow = nullptr;
    for (const auto& c : object->components()) {
        Component* component = c.get();
        if (component == object->transform()) continue;
        const UiRole role = RoleOf(component);
        if (role == UiRole::Rect) {
            if (!rt) rt = static_cast<RectTransform*>(component);
        } else if (role == UiRole::Graphic) {
            if (!node.graphic) node.graphic = static_cast<Graphic*>(component);
        } else if (role == UiRole::Group) {
            auto* group = static_cast<CanvasGroup*>(component);
            if (!group->enabled()) continue;
            // Saved for StillLaidOut, which compares these values with the group's later ones.
            laidGroups_.push_back(
                {group, group->alpha, group->interactable, group->blocksRaycasts, group->ignoreParentGroups});
            if (group->ignoreParentGroups) {
                node.alpha = group->alpha;
                node.interactable = group->interactable;
                node.blocksRaycasts = group->blocksRaycasts;
            } else {
                // Alphas multiply down the tree: 0.5 inside 0.5 shows at 0.25, while a group that
                // ignores its parents starts afresh at 0.5.
                node.alpha *= group->alpha;
                node.interactable = node.interactable && group->interactable;
                node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            }
        } else if (role == UiRole::Shadow) {
            if (!node.shadow) node.shadow = static_cast<Shadow*>(component);
        }
    }
    // An object without a RectTransform passes its parent's rectangle on to its children
    // unchanged.
    Rect rect = parentRect;
    if (rt) rect = root ? rt->ArrangeAsCanvas(parentRect.size) : rt->Arrange(parentRect);
    node.object = object;
    // Must follow the arranging above, which writes the Transform that LocalMatrix reads.
    node.localToWorld = parentToWorld * LocalMatrix(*object->transform());
    node.rect = rect;
    node.pixelsPerUnit = scale;
    nodes_.push_back(node);
    for (const auto& child : object->children())
        LayOutTree(child.get(), node.localToWorld, rect, node, scale, false);
}

Object* UiSystem::Raycast(glm::vec2 screenPixels) {
    Layout();
    return RaycastLaidOut(screenPixels);
}

// Uses the nodes as the last Layout left them; Raycast is the variant that brings them up to date
// first.
Object* UiSystem::RaycastLaidOut(glm::vec2 screenPixels) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        // Neither alpha nor interactable is tested, so a fully faded graphic can still be hit
        // although BuildRenderList skips it.
        if (!n.blocksRaycasts || !n.graphic || !n.graphic->enabled() || !n.graphic->raycastTarget) continue;
        glm::vec2 local;
        // Nodes live in canvas units, so the point is scaled down first: pixel (400, 300) at 2
        // pixels per unit becomes (200, 150).
        if (RectTransform::WorldToLocal(n.localToWorld, screenPixels / n.pixelsPerUnit, local) &&
            n.rect.Contains(local))
            return n.object;
    }
    return nullptr;
}

const UiRenderList& UiSystem::BuildRenderList(int width, int height) {
    list_.Clear();
    list_.width = width;
    list_.height = height;
    textureIndex_.clear();
    // Trimmed before any mesh is built, because the list holds plain pointers to atlas pages that
    // must last as long as the list is used.
    if (std::shared_ptr<Font> font = Font::DefaultIfLoaded()) font->TrimAtlas(kMaxGlyphPages);
    Layout({width, height});
    for (const Node& n : nodes_)
        if (n.graphic && n.graphic->enabled() && n.alpha > 0) Emit(n);
    return list_;
}

void UiSystem::Emit(const Node& node) {
    mesh_.Clear();
    // Length of the object's local y axis in canvas units. An object scaled by 1.5 on a canvas at
    // 2 pixels per unit asks for a mesh at 3 pixels per unit; a zero scale counts as 1.
    const float unitsPerLocal = glm::length(glm::vec2(node.localToWorld[1]));
    node.graphic->PopulateMesh(mesh_, node.rect,
                               node.pixelsPerUnit * (unitsPerLocal > 0 ? unitsPerLocal : 1.f));
    if (mesh_.quads.empty()) return;

    // Gives each sprite or glyph page one entry per list, keyed by its address, so graphics that
    // share a texture share its index.
    const auto textureFor = [&](const void* key, UiTexture texture) {
        for (const auto& [k, index] : textureIndex_)
            if (k == key) return index;
        list_.textures.push_back(std::move(texture));
        const int index = int(list_.textures.size()) - 1;
        textureIndex_.emplace_back(key, index);
        return index;
    };
    const int spriteTexture =
        mesh_.sprite ? textureFor(mesh_.sprite.get(), UiTexture{mesh_.sprite, nullptr}) : -1;
    const glm::vec4 clip(0.f, 0.f, float(list_.width), float(list_.height));

    const auto add = [&](const UiMesh::Quad& q, glm::vec2 offset, glm::vec4 color) {
        // color is a copy, so fading it here leaves the mesh's quad unchanged.
        color.a *= node.alpha;
        if (color.a <= 0) return;
        UiQuad out;
        for (int i = 0; i < 4; ++i) {
            // The offset is added in local space, so a shadow turns and scales with its object.
            const glm::vec4 p = node.localToWorld * glm::vec4(q.position[i] + offset, 0.f, 1.f);
            out.position[i] = glm::vec2(p) * node.pixelsPerUnit;
            out.uv[i] = q.uv[i];
        }
        out.color = color;
        if (q.glyphPage >= 0 && mesh_.font) {
            const GlyphPage* page = mesh_.font->pages()[size_t(q.glyphPage)].get();
            out.texture = textureFor(page, UiTexture{nullptr, page});
        } else {
            out.texture = spriteTexture;
        }
        out.clip = clip;
        out.source = node.object;
        list_.quads.push_back(out);
    };
    // All shadow quads go in before the graphic's own, so one letter's shadow never covers the
    // letter next to it.
    if (node.shadow && node.shadow->enabled())
        for (const UiMesh::Quad& q : mesh_.quads) {
            glm::vec4 c = node.shadow->effectColor;
            // A shadow alpha of 0.5 on a quad of alpha 0.5 gives 0.25, before the node's own alpha
            // is applied.
            if (node.shadow->useGraphicAlpha) c.a *= q.color.a;
            add(q, node.shadow->effectDistance, c);
        }
    for (const UiMesh::Quad& q : mesh_.quads) add(q, glm::vec2(0.f), q.color);
}

}  // namespace engine

/*
 * Turns an image component into quads and registers it with its data fields. PopulateMesh gets the
 * sprite from loadedSprite, then emits one whole rectangle, a cropped one for horizontal or
 * vertical fills, or up to four quads from RadialQuads for a turn around the centre. Cropping cuts
 * positions and texture coordinates by the same fraction, so a partial fill uncovers the picture
 * instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// A direction turned a quarter towards the sweep.
glm::vec2 Quarter(glm::vec2 d, bool clockwise) {
    // With y up, clockwise takes (0, -1) to (-1, 0), from the bottom to the left; the other way
    // gives (1, 0).
    return clockwise ? glm::vec2(d.y, -d.x) : glm::vec2(-d.y, d.x);
}

// The part of a full turn, starting at `start` (a unit axis), that fillAmount covers, in the
// square [-1, 1]^2: each quarter is a quad from the centre (a corner folds away when the sweep
// ends before it). Angles are measured in that square, so the corners sit at 45 degrees.
void RadialQuads(float fill, glm::vec2 start, bool clockwise, std::vector<std::array<glm::vec2, 4>>& out) {
    glm::vec2 d0 = start;
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 d1 = Quarter(d0, clockwise);
        // The covered share of quarter k: a fill of 0.375 is 1.5 quarters, so the parts are 1,
        // 0.5, 0 and 0.
        const float part = std::clamp(fill * 4.f - float(k), 0.f, 1.f);
        if (part > 0) {
            const float angle = part * 1.5707964f;
            glm::vec2 end;
            bool pastCorner;
            // Up to half a quarter the sweep ends on the side through d0, beyond that on the side
            // through d1. A part of 0.5 has tangent 1 and ends on the corner itself.
            if (part <= 0.5f) {
                end = d0 + std::tan(angle) * d1;
                pastCorner = false;
            } else {
                // A full quarter uses exactly 0, as the tangent near a right angle is huge and
                // imprecise; the quad then ends on d1, where the next one starts.
                end = (part >= 1.f ? 0.f : 1.f / std::tan(angle)) * d0 + d1;
                pastCorner = true;
            }
            const glm::vec2 corner = pastCorner ? d0 + d1 : end;
            out.push_back({glm::vec2(0.f), d0, corner, end});
        }
        d0 = d1;
    }
}

}  // namespace

std::shared_ptr<const Sprite> Image::loadedSprite() const {
    if (sprite != loadedPath_) {
        // The path is remembered before loading, so a failed load stays null and is not retried
        // until the path changes. `reported` is shared by all images, so a missing path used by
        // many is logged once.
        loadedPath_ = sprite;
        loaded_ = sprite.empty() ? nullptr : Resources::LoadSprite(sprite);
        static std::set<std::string> reported;
        if (!sprite.empty() && !loaded_ && reported.insert(sprite).second)
            Log::Warning("Image " + gameObject()->name() + ": no sprite '" + sprite +
                         "'; drawing its colour");
    }
    return loaded_;
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect, float) {
    mesh.sprite = loadedSprite();
    const glm::vec2 uvMin(0.f), uvMax(1.f);
    if (type == Type::Simple) {
        mesh.AddRect(rect, uvMin, uvMax, color);
        return;
    }
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = rect;
            part.size.x = rect.size.x * fill;
            glm::vec2 a = uvMin, b = uvMax;
            if (fillOrigin == 1) {
                // Filling from the right, 0.25 of a 200 wide rectangle keeps its last 50 units and
                // u from 0.75 to 1.
                part.min.x = rect.max().x - part.size.x;
                a.x = 1 - fill;
            } else {
                b.x = fill;
            }
            mesh.AddRect(part, a, b, color);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = rect;
            part.size.y = rect.size.y * fill;
            glm::vec2 a = uvMin, b = uvMax;  // v grows downwards
            if (fillOrigin == 1) {
                part.min.y = rect.max().y - part.size.y;
                b.y = fill;
            } else {
                a.y = 1 - fill;
            }
            mesh.AddRect(part, a, b, color);
            return;
        }
        case FillMethod::Radial360: {
            static const glm::vec2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            const glm::vec2 start = kStarts[std::clamp(fillOrigin, 0, 3)];
            std::vector<std::array<glm::vec2, 4>> shapes;
            RadialQuads(fill, start, fillClockwise, shapes);
            const glm::vec2 centre = rect.center(), half = rect.size * 0.5f;
            for (const auto& shape : shapes) {
                UiMesh::Quad q;
                for (int i = 0; i < 4; ++i) {
                    q.position[i] = centre + shape[size_t(i)] * half;
                    // y grows upwards in the shape but v grows downwards, hence the flip: y = 1
                    // gives v = 0.
                    q.uv[i] = {(shape[size_t(i)].x + 1) * 0.5f, (1 - shape[size_t(i)].y) * 0.5f};
                }
                q.color = color;
                mesh.quads.push_back(q);
            }
            return;
        }
    }
}

bool Read(const nlohmann::json& j, Image::Type& out, FieldContext& ctx, std::string_view name) {
    static const std::pair<const char*, Image::Type> kNames[] = {{"Simple", Image::Type::Simple},
                                                                 {"Filled", Image::Type::Filled}};
    return uifields::ReadEnum(j, out, ctx, name, kNames);
}

bool Read(const nlohmann::json& j, Image::FillMethod& out, FieldContext& ctx, std::string_view name) {
    static const std::pair<const char*, Image::FillMethod> kNames[] = {
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial360", Image::FillMethod::Radial360}};
    return uifields::ReadEnum(j, out, ctx, name, kNames);
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::Image, "Image", engine::uifields::Enabled(), FIELD(color),
                         FIELD(raycastTarget), FIELD(sprite), ::engine::MakeField("imageType", &Self::type),
                         FIELD(fillMethod), FIELD(fillAmount), FIELD(fillOrigin), FIELD(fillClockwise),
                         FIELD(material));

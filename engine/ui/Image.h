#pragma once
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a flat colour) stretched over the rectangle. Filled images show part of it:
// fillAmount of the width, of the height, or of a full turn around the centre.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    Image() { material.shader = "UI/Default"; }

    std::string sprite;        // resource path ("UI/Icons/Gold"); empty draws the colour alone
    Type type = Type::Simple;  // "imageType" in templates, where "type" names the component
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0 to 1
    int fillOrigin = 0;
    bool fillClockwise = true;
    Material material;

    // The sprite `sprite` names, loaded on first use; null when the path names none (logged once).
    std::shared_ptr<const Sprite> loadedSprite() const;

    void PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

private:
    mutable std::string loadedPath_;
    mutable std::shared_ptr<const Sprite> loaded_;
};

}  // namespace engine

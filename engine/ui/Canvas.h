#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

namespace engine {

// The root of an interface tree, drawn over the 3D scene in screen space. Its rectangle is the
// whole screen in reference units: the scaler matches the reference width on screens narrower than
// the reference aspect, else the reference height. Root canvases draw in increasing sortingOrder
// (equal ones in the order they were enabled); a canvas under another canvas is an ordinary node.
// The canvas keeps its anchored position as an offset from the screen centre (a shake moves it).
class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kReferenceHeight = 1920.f;

    int sortingOrder = 0;
    glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};

    // Pixels per reference unit for a screen of this many pixels.
    static float ScaleFactorFor(glm::vec2 screenPixels, glm::vec2 reference);
    // 0 when the scaler matches the width, 1 when it matches the height.
    static float MatchFor(glm::vec2 screenPixels, glm::vec2 reference);
    float scaleFactor() const;  // for the current Screen
    glm::vec2 size() const;     // the canvas rectangle in reference units for the current Screen
    glm::vec2 SizeFor(glm::vec2 screenPixels) const;
    bool isRootCanvas() const;

    // Lays every canvas out now, so positions read in code reflect changes made this frame.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

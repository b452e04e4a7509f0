#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Where a world point shows on the screen layer: projected by the battle camera (the main camera
// without a battle), as the anchored position of a widget under one of the layer's full-screen
// roots. (0, 0) without any camera.
glm::vec2 ScreenLayerPoint(const glm::vec3& world);

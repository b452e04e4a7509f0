#pragma once
#include "engine/ui/UiRenderList.h"

namespace engine {

// Draws the interface's quads with OpenGL 3.3 over whatever the bound frame holds: one batch per
// run of quads that share a texture and a clip. GL objects are made on first use in the current
// context and cached per sprite and glyph page; Shutdown frees them while the context lives.
// The backend hands over the list with the frame it draws and draws it just before showing the
// frame, after any image effects.
class UiGLRenderer {
public:
    static void SetPending(const UiRenderList* list);
    // Draws the pending list (if any) into `framebuffer`, then forgets it.
    static void DrawPending(unsigned int framebuffer, int width, int height);
    static void Draw(const UiRenderList& list, int width, int height);  // into the bound framebuffer
    static void Shutdown();
};

}  // namespace engine

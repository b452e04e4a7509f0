#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Letterbox.h"

struct SDL_Window;

namespace engine {

// The desktop window with its OpenGL 3.3 core context, and the pump that turns SDL events into
// InputFeed calls. The game's picture is the 9:16 letterbox of the drawable area (`Picture()`);
// positions handed on are pixels of that picture with the origin at its bottom left.
class SdlWindow {
public:
    // The window's size when the display tells nothing of its own.
    static constexpr int kFallbackWidth = 540;
    static constexpr int kFallbackHeight = 960;
    // Frames in which the window still asks for its frame's size, for window managers that tell late.
    static constexpr int kFitTries = 120;

    SdlWindow() = default;
    ~SdlWindow() { Destroy(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (and logged) when SDL video or the GL context cannot start. The context is left current.
    // Without a size the window opens at the largest 9:16 size that fits the display's usable area.
    bool Create(const std::string& title, int width = 0, int height = 0, bool resizable = true);
    void Destroy();

    // Feeds this frame's events to InputFeed; false once the window has been closed.
    bool PollEvents();
    void SwapBuffers();
    glm::ivec2 DrawableSize() const;
    // Where the game's picture lies in the drawable area.
    Letterbox::Rect Picture() const { return Letterbox::Fit(DrawableSize()); }
    void SetVSync(bool on);

private:
    glm::vec2 ToPixels(float windowX, float windowY) const;  // window coordinates, origin top left
    // Shrinks a window that opened taller than the usable area once its frame is known; false
    // while the window manager has not told the frame's size yet.
    bool FitDecorations();
    int FingerFor(int64_t touchId, int64_t sdlFingerId, bool allocate);
    void ReleaseFinger(int64_t touchId, int64_t sdlFingerId);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool closed_ = false;
    // The display's usable area, while the window still has to fit its frame into it: the frame's
    // size is known only once the window manager has framed the window.
    int usableX_ = 0, usableY_ = 0, usableWidth_ = 0, usableHeight_ = 0;
    int fitTriesLeft_ = 0;
    // SDL's finger ids are large and per device; the game sees small ones, reused once lifted.
    struct Finger {
        int64_t touchId, sdlFingerId;
        int fingerId;
    };
    std::vector<Finger> fingers_;
};

}  // namespace engine

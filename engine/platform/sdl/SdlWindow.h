#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

// The desktop window with its OpenGL 3.3 core context, and the pump that turns SDL events into
// InputFeed calls. Positions handed on are drawable pixels with the origin at the bottom left.
class SdlWindow {
public:
    static constexpr int kDefaultWidth = 540;  // portrait 9:16
    static constexpr int kDefaultHeight = 960;

    SdlWindow() = default;
    ~SdlWindow() { Destroy(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (and logged) when SDL video or the GL context cannot start. The context is left current.
    bool Create(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight,
                bool resizable = true);
    void Destroy();

    // Feeds this frame's events to InputFeed; false once the window has been closed.
    bool PollEvents();
    void SwapBuffers();
    glm::ivec2 DrawableSize() const;
    void SetVSync(bool on);

private:
    glm::vec2 ToPixels(float windowX, float windowY) const;  // window coordinates, origin top left
    int FingerFor(int64_t touchId, int64_t sdlFingerId, bool allocate);
    void ReleaseFinger(int64_t touchId, int64_t sdlFingerId);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool closed_ = false;
    // SDL's finger ids are large and per device; the game sees small ones, reused once lifted.
    struct Finger {
        int64_t touchId, sdlFingerId;
        int fingerId;
    };
    std::vector<Finger> fingers_;
};

}  // namespace engine

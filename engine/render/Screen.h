#pragma once

namespace engine {

// Size of the game's picture in pixels; the desktop front end keeps it current (the 9:16 letterbox
// of the window, engine/platform/Letterbox.h).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void ResetStatics() { SetSize(1080, 1920); }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace engine

/*
 * Opens the window with its GL context and then, on each PollEvents, drains SDL's queue into
 * InputFeed and Application calls. A position takes two steps: first to drawable pixels with the
 * origin at the bottom left, then to pixels of the letterboxed picture. Fingers held down live in
 * a small table that the down, move and up events share. Fitting the window's frame into the
 * display starts in Create and goes on in PollEvents until it succeeds or its tries run out.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2. Further
// buttons give -1, which PollEvents drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

bool SdlWindow::Create(const std::string& title, int width, int height, bool resizable) {
    // Lets Create be called again on an open window. The failure paths below use Destroy too,
    // since it releases just what has been started so far.
    Destroy();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    // One missing side is enough to replace both: 800 x 0 opens at the fitted size, not 800 wide.
    const bool fitDisplay = width <= 0 || height <= 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (fitDisplay) {
        // The usable area leaves out task bars and docks; a window taller than it loses its top.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0)
            usable = SDL_Rect{0, 0, kFallbackWidth, kFallbackHeight};
        // A usable area of 1920 x 1040 gives 585 x 1040. The frame is not counted yet, so the
        // title bar may still stick out until FitDecorations has run.
        const glm::ivec2 size = Letterbox::LargestWindow({usable.w, usable.h});
        width = size.x;
        height = size.y;
    }
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        Destroy();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        Destroy();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Drops tries left from an earlier Create, so a window with an explicit size is not resized by
    // PollEvents.
    fitTriesLeft_ = 0;
    if (fitDisplay) {
        usableX_ = usable.x;
        usableY_ = usable.y;
        usableWidth_ = usable.w;
        usableHeight_ = usable.h;
        fitTriesLeft_ = kFitTries;
        if (FitDecorations()) fitTriesLeft_ = 0;
    }
    closed_ = false;
    return true;
}

// Takes the frame off the usable area and fits 9:16 into the rest. With 1920 x 1040 usable at the
// origin and only a 30 high title bar, the room is 1920 x 1010, the window becomes 567 x 1008 and
// goes to (676, 31).
bool SdlWindow::FitDecorations() {
    int top = 0, left = 0, bottom = 0, right = 0;
    // Some window managers answer nothing, or no frame, until they have framed the window.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return false;
    // A frame of all zeros counts as not told yet, so a window without a frame simply uses up its
    // tries.
    if (top + bottom + left + right <= 0) return false;
    const glm::ivec2 room{usableWidth_ - left - right, usableHeight_ - top - bottom};
    const glm::ivec2 size = Letterbox::LargestWindow(room);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Only ever shrinks; a window that already fits keeps its size and place.
    if (w <= size.x && h <= size.y) return true;
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, usableX_ + left + (room.x - size.x) / 2,
                          usableY_ + top + (room.y - size.y) / 2);
    return true;
}

// Goes in reverse order of creation, as the context needs its window and both need the video
// subsystem. Clearing the members makes a second call harmless, which Create and the destructor
// rely on.
void SdlWindow::Destroy() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts the starts of a subsystem, so only a start that succeeded here may be paired with
    // a quit.
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
    videoStarted_ = false;
    fingers_.clear();
}

void SdlWindow::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size(0);
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void SdlWindow::SetVSync(bool on) {
    if (context_) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// On high-DPI displays window units are larger than pixels. With a 540 x 960 window and a 1080 x
// 1920 drawable, (270, 240) becomes (540, 1440): scaled first, then flipped against the drawable
// height.
glm::vec2 SdlWindow::ToPixels(float windowX, float windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 drawable = DrawableSize();
    const float sx = w > 0 ? float(drawable.x) / float(w) : 1.f;
    const float sy = h > 0 ? float(drawable.y) / float(h) : 1.f;
    return {windowX * sx, float(drawable.y) - windowY * sy};
}

// Finds the game's number for an SDL finger, known by device and id together. A new finger gets
// the smallest free number: with 0 and 2 held it is 1. Without `allocate` an unknown finger gives
// -1.
int SdlWindow::FingerFor(int64_t touchId, int64_t sdlFingerId, bool allocate) {
    for (const Finger& f : fingers_)
        if (f.touchId == touchId && f.sdlFingerId == sdlFingerId) return f.fingerId;
    if (!allocate) return -1;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.fingerId == id; }))
        ++id;
    fingers_.push_back({touchId, sdlFingerId, id});
    return id;
}

void SdlWindow::ReleaseFinger(int64_t touchId, int64_t sdlFingerId) {
    std::erase_if(fingers_,
                  [&](const Finger& f) { return f.touchId == touchId && f.sdlFingerId == sdlFingerId; });
}

bool SdlWindow::PollEvents() {
    // Each call that finds no frame yet costs one try; at zero the window stays as it is.
    if (fitTriesLeft_ > 0 && (FitDecorations() || --fitTriesLeft_ == 0)) fitTriesLeft_ = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE && window_ &&
                    e.window.windowID == SDL_GetWindowID(window_))
                    closed_ = true;
                // A minimised window is the desktop's background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::PostPause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::PostPause(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Application::PostPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::PostPause(false);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const glm::ivec2 drawable = DrawableSize();
                // SDL gives finger positions as fractions of the window from its top left, so they
                // scale straight to the drawable: y 0.25 of 1920 becomes 1440 from the bottom.
                const glm::vec2 at{e.tfinger.x * float(drawable.x), (1.f - e.tfinger.y) * float(drawable.y)};
                const Letterbox::Rect picture = Picture();
                const glm::vec2 pos = Letterbox::ToPicture(picture, at);
                // A finger put down on a bar touches nothing; one that slides onto a bar stays held.
                const bool down = e.type == SDL_FINGERDOWN && Letterbox::Contains(picture, at);
                const int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, down);
                if (id < 0) break;  // a finger the window did not take: down before it saw it, or on a bar
                if (e.type == SDL_FINGERDOWN) {
                    InputFeed::PointerDown(id, pos);
                } else if (e.type == SDL_FINGERMOTION) {
                    InputFeed::PointerMove(id, pos);
                } else {
                    InputFeed::PointerUp(id, pos);
                    // Frees the number for the next finger, so it must follow the lookup above.
                    ReleaseFinger(e.tfinger.touchId, e.tfinger.fingerId);
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
                const int button = MouseButtonIndex(e.button.button);
                const glm::vec2 at = ToPixels(float(e.button.x), float(e.button.y));
                const Letterbox::Rect picture = Picture();
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A press counts only on the picture, but a release passes from anywhere;
                // otherwise a button let go over a bar would stay held.
                if (button >= 0 && (!down || Letterbox::Contains(picture, at)))
                    InputFeed::MouseButton(button, down, Letterbox::ToPicture(picture, at));
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    InputFeed::MouseMove(
                        Letterbox::ToPicture(Picture(), ToPixels(float(e.motion.x), float(e.motion.y))));
                break;
            case SDL_KEYDOWN:
                // A held key repeats its down event; only the first one counts as a press.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    InputFeed::BackKey();
                break;
            default:
                break;
        }
    }
    return !closed_;
}

}  // namespace engine

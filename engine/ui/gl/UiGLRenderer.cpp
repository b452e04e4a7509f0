/*
 * Draws a list of quads as batched triangles. The list waits in one process-wide State, is taken
 * out when the pending draw runs, and is walked in order, merging neighbours that share texture
 * and clip. For each batch the texture is bound or uploaded through a cache, which also picks the
 * shader mode, and the vertices are then streamed and drawn. The cache ages by a counter of
 * completed draw calls. Everything except handing over the list needs the GL context to be
 * current.
 */
#include "engine/ui/gl/UiGLRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GLShader.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// Positions are in pixels from the bottom left; dividing by uScreen maps them to clip space: on a
// target 800 pixels wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0: flat colour; 1: an RGBA sprite; 2: glyph coverage in the red channel.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (uMode == 1) fragColor = vColor * texture(uTexture, vUv);
    else if (uMode == 2) fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    else fragColor = vColor;
}
)";

// Counted in draws that pass the early return of Draw. An entry last used at 10 is kept through
// 130 and freed at 131, as the test is strictly greater.
constexpr int kUnusedFramesBeforeFree = 120;

// The attribute pointers in Init spell out this layout: position at float 0, uv at float 2, colour
// at float 4. Reordering or adding members means changing those offsets too.
struct Vertex {
    float x, y, u, v, r, g, b, a;
};

struct CachedTexture {
    GLuint texture = 0;
    std::weak_ptr<const Sprite> sprite;  // sprites: freed with the sprite
    uint64_t version = 0;                // glyph pages: uploaded version
    int lastUsed = 0;
};

// Sprites are keyed by address, which a later sprite may reuse, so their entries are checked
// against the weak pointer; glyph pages are keyed by id and checked by version.
struct State {
    bool ready = false, broken = false;
    GLuint program = 0, vertexArray = 0, vertexBuffer = 0;
    GLint screen = -1, mode = -1, sampler = -1;
    std::unordered_map<const void*, CachedTexture> sprites;
    std::unordered_map<uint64_t, CachedTexture> pages;
    std::vector<Vertex> vertices;
    int frame = 0;
    const UiRenderList* pending = nullptr;
};

State& state() {
    static State s;
    return s;
}

// Does its work once. A failed link sets broken, so the shaders are not compiled again on every
// draw; only the reset in Shutdown allows another try.
bool Init(State& s) {
    if (s.ready || s.broken) return s.ready;
    s.program = LinkProgram(kVertexShader, kFragmentShader);
    if (!s.program) {
        s.broken = true;  // logged once; the interface stays undrawn
        return false;
    }
    s.screen = glGetUniformLocation(s.program, "uScreen");
    s.mode = glGetUniformLocation(s.program, "uMode");
    s.sampler = glGetUniformLocation(s.program, "uTexture");
    glGenVertexArrays(1, &s.vertexArray);
    glGenBuffers(1, &s.vertexBuffer);
    glBindVertexArray(s.vertexArray);
    // Must be bound before the pointers below, since each glVertexAttribPointer records the buffer
    // bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    s.ready = true;
    return true;
}

// Leaves the new texture bound, which Bind relies on for its upload. The minifying filter has to
// be one without mipmaps, because only level 0 is ever filled.
GLuint NewTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Binds the texture of a list entry (uploading it when new or changed); returns the shader mode.
int Bind(State& s, const UiTexture& t) {
    // Glyph rows hold one byte per pixel; under the default alignment of 4, a page whose width is
    // not a multiple of four would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.glyphs) {
        CachedTexture& c = s.pages[t.glyphs->id];
        if (!c.texture) {
            c.texture = NewTexture();
            // Stands for nothing uploaded yet, so that even a page at version 0 gets its first
            // upload below.
            c.version = ~uint64_t(0);
        } else {
            glBindTexture(GL_TEXTURE_2D, c.texture);
        }
        if (c.version != t.glyphs->version) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.glyphs->width, t.glyphs->height, 0, GL_RED,
                         GL_UNSIGNED_BYTE, t.glyphs->coverage.data());
            c.version = t.glyphs->version;
        }
        c.lastUsed = s.frame;
        return 2;
    }
    if (t.sprite && t.sprite->width > 0 && t.sprite->height > 0) {
        CachedTexture& c = s.sprites[t.sprite.get()];
        // When a sprite has died and another sits at its address, the lock gives null or a
        // different pointer, and the existing texture is refilled with the new pixels.
        if (!c.texture || c.sprite.lock() != t.sprite) {
            if (!c.texture) c.texture = NewTexture();
            glBindTexture(GL_TEXTURE_2D, c.texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.sprite->width, t.sprite->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, t.sprite->rgba.data());
            c.sprite = t.sprite;
        } else {
            glBindTexture(GL_TEXTURE_2D, c.texture);
        }
        c.lastUsed = s.frame;
        return 1;
    }
    return 0;
}

// Goes by age alone: the entry of a dead sprite also waits until it has been unused long enough.
template <class Map>
void FreeUnused(Map& map, int frame) {
    for (auto it = map.begin(); it != map.end();) {
        const bool gone = frame - it->second.lastUsed > kUnusedFramesBeforeFree;
        if (gone) {
            glDeleteTextures(1, &it->second.texture);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

// Splits the quad along the diagonal 0-2, so its corners must follow the outline in order.
void AppendQuad(std::vector<Vertex>& out, const UiQuad& q) {
    static const int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder)
        out.push_back({q.position[i].x, q.position[i].y, q.uv[i].x, q.uv[i].y, q.color.r, q.color.g,
                       q.color.b, q.color.a});
}

}  // namespace

// Keeps only the pointer: the list must live until DrawPending has run. A second call before that
// replaces the first list.
void UiGLRenderer::SetPending(const UiRenderList* list) {
    state().pending = list;
}

void UiGLRenderer::DrawPending(unsigned int framebuffer, int width, int height) {
    State& s = state();
    const UiRenderList* list = s.pending;
    s.pending = nullptr;
    if (!list || list->quads.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    Draw(*list, width, height);
}

void UiGLRenderer::Draw(const UiRenderList& list, int width, int height) {
    State& s = state();
    // Init stands last, so an empty list or a target without area creates no GL objects and does
    // not age the cache.
    if (list.quads.empty() || width <= 0 || height <= 0 || !Init(s)) return;
    ++s.frame;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a quad of alpha 0.5 over
    // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    glUniform2f(s.screen, float(width), float(height));
    glUniform1i(s.sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    const glm::vec4 full(0.f, 0.f, float(width), float(height));

    size_t begin = 0;
    while (begin < list.quads.size()) {
        const UiQuad& first = list.quads[begin];
        size_t end = begin + 1;
        // Only neighbours merge, because later quads must paint over earlier ones: textures A, A,
        // B, A make three batches, not two.
        while (end < list.quads.size() && list.quads[end].texture == first.texture &&
               list.quads[end].clip == first.clip)
            ++end;
        s.vertices.clear();
        for (size_t i = begin; i < end; ++i) AppendQuad(s.vertices, list.quads[i]);
        int mode = 0;
        // An index outside the texture list, such as a negative one, leaves mode 0 and draws flat
        // colour.
        if (first.texture >= 0 && size_t(first.texture) < list.textures.size())
            mode = Bind(s, list.textures[size_t(first.texture)]);
        glUniform1i(s.mode, mode);
        // An all-zero clip means no clipping, just like one that equals the whole target. The clip
        // holds left, bottom, right and top, while glScissor takes a corner and a size: 10.2 to
        // 50.6 across becomes x = 10 and width 41.
        const bool clipped = first.clip != full && first.clip != glm::vec4(0.f);
        if (clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(std::floor(first.clip.x)), GLint(std::floor(first.clip.y)),
                      GLsizei(std::ceil(first.clip.z - first.clip.x)),
                      GLsizei(std::ceil(first.clip.w - first.clip.y)));
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(s.vertices.size()));
        if (clipped) glDisable(GL_SCISSOR_TEST);
        begin = end;
    }
    // Sets fixed values, not those found on entry: a caller that wants blending on or depth writes
    // off must set them again.
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    FreeUnused(s.sprites, s.frame);
    FreeUnused(s.pages, s.frame);
}

void UiGLRenderer::Shutdown() {
    State& s = state();
    for (auto& [key, c] : s.sprites) glDeleteTextures(1, &c.texture);
    for (auto& [key, c] : s.pages) glDeleteTextures(1, &c.texture);
    if (s.ready) {
        glDeleteProgram(s.program);
        glDeleteVertexArrays(1, &s.vertexArray);
        glDeleteBuffers(1, &s.vertexBuffer);
    }
    // Also clears the caches, the pending list and broken, so the next Draw builds everything
    // anew.
    s = State{};
}

}  // namespace engine

#include "engine/render/gl/GLRenderBackend.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/gl/MeshData.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Culling is off (the view may mirror), so the back of a quad is lit as seen from its side.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform bool uOutwardIsFront;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uLightIntensity;
uniform float uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (gl_FrontFacing != uOutwardIsFront) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    fragColor = vec4(uColor.rgb * (vec3(uAmbient) + uLightIntensity * diffuse * uLightColor), uColor.a);
}
)";

unsigned int CompileShader(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string(stage == GL_VERTEX_SHADER ? "Vertex" : "Fragment") +
               " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}

unsigned int LinkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("Shader program does not link: ") + log);
    glDeleteProgram(program);
    return 0;
}

bool IsTransparent(const DrawItem& item) {
    return item.color.a < 1.f;
}

}  // namespace

std::unique_ptr<GLRenderBackend> GLRenderBackend::Create() {
    std::unique_ptr<GLRenderBackend> backend(new GLRenderBackend());
    if (!backend->Init()) return nullptr;
    return backend;
}

bool GLRenderBackend::Init() {
    program_ = LinkProgram(kVertexShader, kFragmentShader);
    if (!program_) return false;
    uniforms_.model = glGetUniformLocation(program_, "uModel");
    uniforms_.normalMatrix = glGetUniformLocation(program_, "uNormalMatrix");
    uniforms_.viewProjection = glGetUniformLocation(program_, "uViewProjection");
    uniforms_.outwardIsFront = glGetUniformLocation(program_, "uOutwardIsFront");
    uniforms_.color = glGetUniformLocation(program_, "uColor");
    uniforms_.lightDirection = glGetUniformLocation(program_, "uLightDirection");
    uniforms_.lightColor = glGetUniformLocation(program_, "uLightColor");
    uniforms_.lightIntensity = glGetUniformLocation(program_, "uLightIntensity");
    uniforms_.ambient = glGetUniformLocation(program_, "uAmbient");

    for (int i = 0; i < 6; ++i) {
        const MeshData data = MeshData::Build(PrimitiveMesh(i));
        GpuMesh& mesh = meshes_[i];
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshData::Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                              reinterpret_cast<const void*>(offsetof(MeshData::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                              reinterpret_cast<const void*>(offsetof(MeshData::Vertex, normal)));
        mesh.indexCount = int(data.indices.size());
    }
    glBindVertexArray(0);
    return true;
}

GLRenderBackend::~GLRenderBackend() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteProgram(program_);
}

void GLRenderBackend::ResizeTarget(int width, int height) {
    if (framebuffer_ && width == targetWidth_ && height == targetHeight_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Offscreen frame target is incomplete");
    targetWidth_ = width;
    targetHeight_ = height;
}

void GLRenderBackend::DrawItem(const engine::DrawItem& item, const glm::mat4& viewProjection) {
    // An ordinary perspective has a negative determinant and shows outward faces counter-clockwise;
    // every mirror on the way (the view's, a negative scale) turns them round.
    const bool outwardIsFront = glm::determinant(viewProjection * item.model) < 0.f;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform1i(uniforms_.outwardIsFront, outwardIsFront ? 1 : 0);
    glUniform4fv(uniforms_.color, 1, glm::value_ptr(item.color));
    const GpuMesh& mesh = meshes_[int(item.mesh)];
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GLRenderBackend::DrawFrame(const FrameView& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;  // minimised
    ResizeTarget(frame.width, frame.height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(program_);
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 lightDirection =
        glm::length(frame.lightDirection) > 0.f ? glm::normalize(frame.lightDirection) : glm::vec3(0, -1, 0);
    glUniform3fv(uniforms_.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(uniforms_.lightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform1f(uniforms_.lightIntensity, frame.lightIntensity);
    glUniform1f(uniforms_.ambient, frame.ambientIntensity);

    transparent_.clear();
    for (const engine::DrawItem& item : frame.items) {
        if (IsTransparent(item))
            transparent_.push_back(&item);
        else
            DrawItem(item, viewProjection);
    }
    if (!transparent_.empty()) {
        // Farthest first, blended over what is already there, without hiding each other.
        const auto depth = [&](const engine::DrawItem* item) { return (frame.view * item->model[3]).z; };
        std::stable_sort(
            transparent_.begin(), transparent_.end(),
            [&](const engine::DrawItem* a, const engine::DrawItem* b) { return depth(a) < depth(b); });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const engine::DrawItem* item : transparent_) DrawItem(*item, viewProjection);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
}

bool GLRenderBackend::SaveScreenshot(const std::string& pngPath) {
    if (!hasFrame_) {
        Log::Error("No frame drawn yet: no screenshot for " + pngPath);
        return false;
    }
    const int width = targetWidth_, height = targetHeight_;
    const size_t rowBytes = size_t(width) * 3;
    std::vector<unsigned char> pixels(rowBytes * size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom, PNG rows at the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(y) * rowBytes], &pixels[size_t(height - 1 - y) * rowBytes], rowBytes);
    if (!stbi_write_png(pngPath.c_str(), width, height, 3, flipped.data(), int(rowBytes))) {
        Log::Error("Cannot write screenshot " + pngPath);
        return false;
    }
    return true;
}

}  // namespace engine

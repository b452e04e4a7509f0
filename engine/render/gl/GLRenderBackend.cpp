/*
 * Draws frames with OpenGL 3.3 into an offscreen target, framebuffer_, and copies that to the
 * window. DrawFrame renders the scene there, through a multisampled target when asked. With image
 * effects, DrawFrameTo renders into a texture instead, Blit runs the passes and Present copies the
 * result into framebuffer_. Both paths end in ShowFrame, which adds the interface, so
 * SaveScreenshot can read the finished picture from one place. Each call, the destructor included,
 * needs the GL context current. Programs, meshes and buffers are made once in Init; render targets
 * are made on first use and resized when the frame size changes.
 */
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLShader.h"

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
#include "engine/render/DrawBatches.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"
#include "engine/render/gl/MeshData.h"
#include "engine/ui/gl/UiGLRenderer.h"

namespace engine {

namespace {

// One instance per mesh: the model and normal matrices and the per-object look come as
// attributes, so meshes of one batch share a single instanced draw. The software rasteriser pays
// per interpolated value and triangle, so the outputs are packed into four vectors and what can
// be worked out per instance is worked out here.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;          // 2..5
layout(location = 6) in mat3 iNormalMatrix;   // 6..8
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iRimColor;
layout(location = 11) in vec4 iOutlineColor;
layout(location = 12) in vec4 iMainTexST;
layout(location = 13) in vec4 iLook;          // rim strength, outline width, grey line, unused
uniform mat4 uViewProjection;
out vec4 vWorldU;       // world position, texture u
out vec4 vNormalV;      // normal, texture v
flat out vec4 vColor;   // the body's colour, or the hull's
flat out vec4 vRim;     // rim colour times its strength, grey line
void main() {
    vec3 normal = iNormalMatrix * aNormal;
    vec4 world = iModel * vec4(aPosition, 1.0);
    // The primitives carry no texture coordinates: each face is projected onto its main plane.
    vec3 a = abs(aNormal);
    vec2 uv = (a.x > a.y && a.x > a.z ? aPosition.zy : (a.y > a.z ? aPosition.xz : aPosition.xy)) + 0.5;
    uv = uv * iMainTexST.xy + iMainTexST.zw;
    vWorldU = vec4(world.xyz, uv.x);
    vNormalV = vec4(normal, uv.y);
    vColor = iColor;
    vRim = vec4(iRimColor.rgb * clamp(iLook.x * 2.0, 0.0, 1.0), iLook.z);
    gl_Position = uViewProjection * world;
}
)";

// Every surface shader of the registry is this program with its look switches set (their zero
// values give the plain lit look). Solids may be drawn without culling (blended ones, or a view
// that mirrors), so the inner side of a face is lit as seen from its side.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vWorldU;
in vec4 vNormalV;
flat in vec4 vColor;
flat in vec4 vRim;
uniform bool uOutwardIsFront;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uLightIntensity;
uniform float uAmbient;
uniform vec3 uEye;
uniform bool uUnlit;
uniform bool uToon;
uniform bool uRim;
uniform sampler2D uMainTex;
uniform bool uGrayLineOn;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormalV.xyz);
    if (gl_FrontFacing != uOutwardIsFront) n = -n;
    vec4 base = vColor * texture(uMainTex, vec2(vWorldU.w, vNormalV.w));
    vec3 light = vec3(1.0);
    if (!uUnlit) {
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        if (uToon) diffuse = mix(0.15, mix(0.6, 1.0, smoothstep(0.55, 0.6, diffuse)), smoothstep(0.1, 0.15, diffuse));
        light = vec3(uAmbient) + uLightIntensity * diffuse * uLightColor;
    }
    vec3 c = base.rgb * light;
    if (uRim) {
        float facing = max(dot(n, normalize(uEye - vWorldU.xyz)), 0.0);
        c += vRim.rgb * smoothstep(0.45, 1.0, 1.0 - facing);
    }
    if (uGrayLineOn) c = mix(vec3(dot(c, vec3(0.299, 0.587, 0.114))), c, clamp(vRim.a, 0.0, 1.0));
    fragColor = vec4(c, base.a);
}
)";

// The outline hull: the body pushed out along its normals by the outline width (world units),
// in one flat colour. Only its far side may show, as a rim around the body: culling keeps the
// near side away, or, for shapes drawn without culling, the fragment test does.
constexpr const char* kOutlineVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
layout(location = 11) in vec4 iOutlineColor;
layout(location = 13) in vec4 iLook;
uniform mat4 uViewProjection;
flat out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    world.xyz += normalize(iNormalMatrix * aNormal) * iLook.y;
    vColor = vec4(iOutlineColor.rgb, iOutlineColor.a * iColor.a);
    gl_Position = uViewProjection * world;
}
)";

// Has no #version line, unlike its neighbours: Init puts one in front, followed by the FACING_TEST
// define for the second variant, because #version must come before everything else in a GLSL
// source.
constexpr const char* kOutlineFragmentShader = R"(
flat in vec4 vColor;
uniform bool uOutwardIsFront;
out vec4 fragColor;
void main() {
#ifdef FACING_TEST
    if (gl_FrontFacing == uOutwardIsFront) discard;
#endif
    fragColor = vColor;
}
)";

// Lines and trails: world-space strips with a colour per vertex.
constexpr const char* kRibbonVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUV;
void main() {
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With the white texture bound the product is just the vertex colour, which is how untextured
// ribbons and the particles are drawn.
constexpr const char* kRibbonFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uMainTex, vUV);
}
)";

// Image passes draw one triangle that covers the destination; no vertex data needed.
constexpr const char* kFullScreenVertexShader = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Goes in front of every pass's own text, so a pass must not declare these names again.
constexpr const char* kImagePassPrelude = R"(#version 330 core
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
)";

}  // namespace

// What the vertex shader reads per mesh (attribute locations 2 to 13).
struct GLRenderBackend::Instance {
    // BindInstances describes this layout to GL by byte offset: model at 0, normalMatrix at 64,
    // color at 100, rimColor at 116, outlineColor at 132, mainTexST at 148, look at 164, 180 bytes
    // in all. A new field needs an attribute there, in the shaders and in the size check of
    // UploadInstances.
    glm::mat4 model;
    glm::mat3 normalMatrix;
    glm::vec4 color, rimColor, outlineColor, mainTexST;
    glm::vec4 look;  // rim strength, outline width, grey line, outward faces are front (0/1)
};

namespace {

// Additive adds the source weighted by its alpha and leaves the target's alpha alone: 0.8 at alpha
// 0.5 over 0.3 gives 0.7. Any other mode mixes: the same values give 0.8 * 0.5 + 0.3 * 0.5 = 0.55,
// and a target alpha of 1 stays 1. Blending itself is switched on and off by the caller.
void SetBlend(SurfaceLook::Blend blend) {
    if (blend == SurfaceLook::Blend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Returns null when a program does not build; the half-made backend is then destroyed here, so the
// destructor has to cope with objects that were never generated.
std::unique_ptr<GLRenderBackend> GLRenderBackend::Create() {
    std::unique_ptr<GLRenderBackend> backend(new GLRenderBackend());
    if (!backend->Init()) return nullptr;
    return backend;
}

// Builds everything that does not depend on the frame size. Any program that fails to link ends it
// with false, and the steps after it do not run.
bool GLRenderBackend::Init() {
    program_ = LinkProgram(kVertexShader, kFragmentShader);
    if (!program_) return false;
    uniforms_.viewProjection = glGetUniformLocation(program_, "uViewProjection");
    uniforms_.lightDirection = glGetUniformLocation(program_, "uLightDirection");
    uniforms_.lightColor = glGetUniformLocation(program_, "uLightColor");
    uniforms_.lightIntensity = glGetUniformLocation(program_, "uLightIntensity");
    uniforms_.ambient = glGetUniformLocation(program_, "uAmbient");
    uniforms_.eye = glGetUniformLocation(program_, "uEye");
    uniforms_.unlit = glGetUniformLocation(program_, "uUnlit");
    uniforms_.toon = glGetUniformLocation(program_, "uToon");
    uniforms_.rim = glGetUniformLocation(program_, "uRim");
    uniforms_.outwardIsFront = glGetUniformLocation(program_, "uOutwardIsFront");
    uniforms_.grayLineOn = glGetUniformLocation(program_, "uGrayLineOn");
    glUseProgram(program_);
    // A sampler uniform holds a texture unit, not a texture. Unit 0 is set once here, and
    // DrawInstanced then only binds textures to that unit.
    glUniform1i(glGetUniformLocation(program_, "uMainTex"), 0);
    glUseProgram(0);

    // Index 0 is the hull for shapes drawn with culling, index 1 the one that discards its near
    // side in the fragment shader. DrawInstanced chooses between them.
    for (int facingTest = 0; facingTest < 2; ++facingTest) {
        const std::string source = std::string("#version 330 core\n") +
                                   (facingTest ? "#define FACING_TEST\n" : "") + kOutlineFragmentShader;
        OutlineProgram& outline = outlinePrograms_[facingTest];
        outline.program = LinkProgram(kOutlineVertexShader, source.c_str());
        if (!outline.program) return false;
        outline.viewProjection = glGetUniformLocation(outline.program, "uViewProjection");
        outline.outwardIsFront = glGetUniformLocation(outline.program, "uOutwardIsFront");
    }

    ribbonProgram_ = LinkProgram(kRibbonVertexShader, kRibbonFragmentShader);
    if (!ribbonProgram_) return false;
    ribbonViewProjection_ = glGetUniformLocation(ribbonProgram_, "uViewProjection");
    glGenVertexArrays(1, &ribbonVertexArray_);
    glGenBuffers(1, &ribbonVertexBuffer_);
    // The vertex array remembers these three attributes together with the buffer they read, so
    // drawing ribbons or particles only refills that buffer.
    glBindVertexArray(ribbonVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonVertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, uv)));
    glGenVertexArrays(1, &emptyVertexArray_);
    textures_ = std::make_unique<GLTextures>();
    // The lookup is dereferenced unchecked: the registry must hold the copy shader as an image
    // shader with at least one pass.
    copyPass_ = BuildImagePass(*Shaders::Find(Shaders::kBlitCopy), 0);
    if (!copyPass_.program) return false;

    glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < kMeshes; ++i) {
        // Slot i holds shape i % 6 at detail i / 6: slot 8 is the capsule (2) at Coarse (1).
        // DrawInstanced computes the same slot as detail * 6 + mesh, so six shapes per detail
        // level are assumed in both places.
        const MeshData data = MeshData::Build(PrimitiveMesh(i % 6), MeshDetail(i / 6));
        GpuMesh& mesh = meshes_[i];
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshData::Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // The element buffer binding belongs to the vertex array, so it has to be made while
        // mesh.vertexArray is bound; drawing then needs no separate bind.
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
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A divisor of 1 makes these attributes advance once per instance instead of once per
        // vertex. Locations 0 and 1 keep stepping through the mesh.
        for (GLuint location = 2; location <= 13; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        BindInstances(mesh, 0);
    }
    glBindVertexArray(0);
    return true;
}

// Runs after a failed Init as well; GL's delete calls ignore the name 0, so what was never made
// needs no test.
GLRenderBackend::~GLRenderBackend() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteFramebuffers(1, &msaaFramebuffer_);
    glDeleteRenderbuffers(1, &msaaColorBuffer_);
    glDeleteRenderbuffers(1, &msaaDepthBuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteProgram(program_);
    for (const OutlineProgram& outline : outlinePrograms_) glDeleteProgram(outline.program);
    glDeleteProgram(ribbonProgram_);
    glDeleteVertexArrays(1, &ribbonVertexArray_);
    glDeleteBuffers(1, &ribbonVertexBuffer_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteRenderbuffers(1, &sceneDepthBuffer_);
    for (const auto& [key, pass] : imagePasses_) glDeleteProgram(pass.program);
    textures_.reset();
    UiGLRenderer::Shutdown();
}

// Makes the offscreen target on first use and gives it new storage when the size differs. The
// framebuffer is left bound only when something changed, so callers bind it themselves.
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
    // Recorded even when the target is incomplete, so the error is logged once per size change and
    // not every frame.
    targetWidth_ = width;
    targetHeight_ = height;
}

// Makes the mesh's vertex array current and aims its instance attributes at the batch's first
// element. For firstInstance 3 the base is 3 * 180 = 540, so the colour is read from byte 640. The
// vertex array keeps the offsets, so they must be set again for each batch that uses the mesh.
void GLRenderBackend::BindInstances(const GpuMesh& mesh, size_t firstInstance) {
    // GL 3.3 has no base instance: a batch points the instance attributes at its own range.
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = firstInstance * sizeof(Instance);
    const auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    constexpr GLsizei stride = sizeof(Instance);
    // A mat4 attribute takes four consecutive locations, one per column, and the mat3 below takes
    // three.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, rimColor)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, outlineColor)));
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, mainTexST)));
    glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, look)));
}

// Writes the instances in plan order, so a batch's items lie side by side. With order {4, 0, 2}, a
// batch with first 1 and count 2 fills slots 1 and 2 from items 0 and 2, and the same first is
// what BindInstances gets.
void GLRenderBackend::UploadInstances(const FrameView& frame) {
    static_assert(sizeof(Instance) == 4 * (16 + 9 + 4 * 5), "the attribute offsets assume no padding");
    instances_.resize(plan_.order.size());
    Instance* out = instances_.data();
    for (const DrawBatch& batch : plan_.batches) {
        const bool rim = batch.surface->look.rim;
        for (uint32_t k = batch.first; k < batch.first + batch.count; ++k) {
            const engine::DrawItem& item = frame.items[plan_.order[k]];
            Instance& instance = out[k];
            instance.model = item.model;
            // The inverse transpose keeps normals perpendicular under uneven scale: stretched by 2
            // in x, the normal (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0). The shaders normalise
            // it afterwards.
            instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
            instance.color = item.color;
            instance.rimColor = item.rimColor;
            instance.outlineColor = item.outlineColor;
            instance.mainTexST = item.mainTextureST;
            instance.look = {rim ? item.rimStrength : 0.f, item.outlineWidth, item.grayLine, 0.f};
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole storage each frame, so GL need not wait for draws that still read the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
}

// Draws one batch, and its outline hulls if it has any. Expects program_ in use with the frame's
// uniforms set, the instances uploaded, and blending and depth writes already chosen by DrawScene.
// It leaves program_ in use and culling off for the next batch.
void GLRenderBackend::DrawInstanced(const FrameView& frame, const DrawBatch& batch,
                                    bool outwardIsFrontUnmirrored) {
    const SurfaceLook& look = batch.surface->look;
    glUniform1i(uniforms_.unlit, look.lit ? 0 : 1);
    glUniform1i(uniforms_.toon, look.toon ? 1 : 0);
    glUniform1i(uniforms_.rim, look.rim ? 1 : 0);
    glUniform1i(uniforms_.grayLineOn, look.grayLine ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    // One texture is bound for the whole draw, so the items of a batch have to share it; the first
    // one speaks for all.
    const engine::DrawItem& first = frame.items[plan_.order[batch.first]];
    glBindTexture(GL_TEXTURE_2D, look.textured ? textures_->Image(first.mainTexture) : textures_->white());
    const GpuMesh& mesh = meshes_[int(batch.detail) * 6 + int(batch.mesh)];
    BindInstances(mesh, batch.first);
    // An opaque closed solid never shows its inner faces, nor the near side of its outline hull:
    // culling them spares the rasteriser. Quads and planes are seen from both sides; blended
    // bodies show their far side through the near one.
    const bool cull =
        !batch.transparent && batch.mesh != PrimitiveMesh::Plane && batch.mesh != PrimitiveMesh::Quad;
    // A mirror reverses the winding once more: if outward faces are normally front (true), a
    // mirrored batch gives true != true, so they are back faces. The culling and both shaders
    // follow this value.
    const bool outwardIsFront = outwardIsFrontUnmirrored != batch.mirrored;
    glUniform1i(uniforms_.outwardIsFront, outwardIsFront ? 1 : 0);
    if (cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(outwardIsFront ? GL_BACK : GL_FRONT);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
    if (batch.outlined) {
        // The hull encloses the body, so its near side would cover it. Culling is turned round to
        // leave only the far side, which shows where it sticks out past the body's silhouette.
        if (cull) glCullFace(outwardIsFront ? GL_FRONT : GL_BACK);
        // Without culling, the variant with the fragment test throws the near side away instead.
        const OutlineProgram& outline = outlinePrograms_[cull ? 0 : 1];
        glUseProgram(outline.program);
        glUniform1i(outline.outwardIsFront, outwardIsFront ? 1 : 0);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.count));
        // The next batch sets uniforms of program_ straight away, and glUniform calls act on the
        // program in use.
        glUseProgram(program_);
    }
    if (cull) glDisable(GL_CULL_FACE);
}

// The path without image effects: the scene is drawn multisampled when possible, else straight
// into framebuffer_, then shown.
void GLRenderBackend::DrawFrame(const FrameView& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;  // minimised
    // Needed even when multisampling, since the resolve below writes into this target.
    ResizeTarget(frame.width, frame.height);
    const bool multisampled = ResizeMultisampleTarget(frame.width, frame.height, frame.samples);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? msaaFramebuffer_ : framebuffer_);
    glViewport(0, 0, frame.width, frame.height);
    DrawScene(frame);
    if (multisampled) {
        // Resolved into the plain target, which the interface, the window and screenshots use.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        // A multisample resolve requires source and destination rectangles of equal size. Only
        // colour is copied; nothing after this reads the scene's depth.
        glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    ShowFrame(frame.width, frame.height);
}

// Prepares the multisampled target and tells whether to draw into it. False means the caller draws
// without, either because fewer than two samples remain or because the target is incomplete.
bool GLRenderBackend::ResizeMultisampleTarget(int width, int height, int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Clamped before the comparison with msaaSamples_: with a limit of 4, a request for 8 is
    // stored as 4 and matches again next frame instead of reallocating.
    samples = std::min(samples, int(most));
    if (samples < 2) return false;
    if (msaaFramebuffer_ && width == msaaWidth_ && height == msaaHeight_ && samples == msaaSamples_)
        return msaaComplete_;
    if (!msaaFramebuffer_) {
        glGenFramebuffers(1, &msaaFramebuffer_);
        glGenRenderbuffers(1, &msaaColorBuffer_);
        glGenRenderbuffers(1, &msaaDepthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepthBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepthBuffer_);
    msaaComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!msaaComplete_)
        Log::Error("Multisampled frame target of " + std::to_string(samples) +
                   " samples is incomplete: drawing without");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    msaaWidth_ = width;
    msaaHeight_ = height;
    msaaSamples_ = samples;
    return msaaComplete_;
}

// Draws everything but the interface into whatever framebuffer is bound, with the viewport the
// caller has set. Opaque batches come first, then blended ones, ribbons and particles, which test
// against the depth buffer but do not write it.
void GLRenderBackend::DrawScene(const FrameView& frame) {
    UiGLRenderer::SetPending(frame.ui);  // drawn over the finished picture in ShowFrame
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Must precede glClear, which leaves the depth buffer untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(program_);
    const glm::mat4 viewProjection = frame.projection * frame.view;
    for (const OutlineProgram& outline : outlinePrograms_) {
        // glUniform calls reach only the program in use, so each outline variant is made current
        // to get its matrix.
        glUseProgram(outline.program);
        glUniformMatrix4fv(outline.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
    glUseProgram(program_);
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 lightDirection =
        glm::length(frame.lightDirection) > 0.f ? glm::normalize(frame.lightDirection) : glm::vec3(0, -1, 0);
    glUniform3fv(uniforms_.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(uniforms_.lightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform1f(uniforms_.lightIntensity, frame.lightIntensity);
    glUniform1f(uniforms_.ambient, frame.ambientIntensity);
    // The last column of the inverse view is where the camera's origin lies in the world. The rim
    // term measures its angle from there.
    const glm::vec3 eye = glm::inverse(frame.view)[3];
    glUniform3fv(uniforms_.eye, 1, glm::value_ptr(eye));

    PlanDrawBatches(frame, plan_);
    // An ordinary perspective has a negative determinant and shows outward faces counter-clockwise;
    // every mirror on the way (the view's, a model's negative scale) turns them round.
    const bool outwardIsFront = glm::determinant(viewProjection) < 0.f;
    // An empty plan has no batches either, so nothing reads the stale buffer.
    if (!plan_.order.empty()) UploadInstances(frame);
    bool blending = false;
    for (const DrawBatch& batch : plan_.batches) {
        // Relies on the plan listing opaque batches before transparent ones: blending is never
        // switched back off inside the loop, so an opaque batch that came later would be blended
        // and leave no depth.
        if (batch.transparent && !blending) {
            // Farthest first, blended over what is already there, without hiding each other.
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        if (batch.transparent) SetBlend(batch.surface->look.blend);
        DrawInstanced(frame, batch, outwardIsFront);
    }
    if (blending) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawRibbons(frame, viewProjection);
    if (!frame.billboards.empty()) {
        // Particles: squares facing the camera, through the ribbon program, added onto the scene.
        const glm::mat4 eyeToWorld = glm::inverse(frame.view);
        // The first two columns are the camera's right and up axes in the world. Halved and
        // multiplied by the size they reach from centre to edge: size 2 gives corners one unit to
        // each side.
        const glm::vec3 halfRight = glm::vec3(eyeToWorld[0]) * 0.5f, halfUp = glm::vec3(eyeToWorld[1]) * 0.5f;
        std::vector<RibbonVertex> quads;
        quads.reserve(frame.billboards.size() * 6);
        for (const Billboard& b : frame.billboards) {
            const glm::vec3 r = halfRight * b.size, u = halfUp * b.size;
            const RibbonVertex corner[4] = {{b.position - r - u, b.color, {0, 0}},
                                            {b.position + r - u, b.color, {1, 0}},
                                            {b.position + r + u, b.color, {1, 1}},
                                            {b.position - r + u, b.color, {0, 1}}};
            // Two triangles sharing the diagonal from corner 0 to corner 2. Separate triangles,
            // unlike a strip, let all particles go out in one draw.
            for (int i : {0, 1, 2, 0, 2, 3}) quads.push_back(corner[i]);
        }
        glUseProgram(ribbonProgram_);
        glUniformMatrix4fv(ribbonViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(ribbonVertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, ribbonVertexBuffer_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_->white());
        glEnable(GL_BLEND);
        SetBlend(SurfaceLook::Blend::Additive);
        // Overlapping particles must all add up, so none may hide another through the depth
        // buffer. Writes go back on below for later drawing.
        glDepthMask(GL_FALSE);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(RibbonVertex)), quads.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

// Draws each line or trail as its own strip, in the order of the list and without sorting by
// distance. Sets its own program and blend state, and leaves blending off and depth writes on.
void GLRenderBackend::DrawRibbons(const FrameView& frame, const glm::mat4& viewProjection) {
    if (frame.ribbons.empty()) return;
    glUseProgram(ribbonProgram_);
    glUniformMatrix4fv(ribbonViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(ribbonVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonVertexBuffer_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const RibbonDraw& ribbon : frame.ribbons) {
        // Each point gives two vertices, so fewer than four means fewer than two points and no
        // area to draw. Three points give six vertices and four triangles.
        if (ribbon.vertices.size() < 4) continue;
        const SurfaceLook& look = Shaders::ResolveSurface(ribbon.shader).look;
        // Ribbons are always blended: an opaque look, such as the fallback for an unknown name, is
        // drawn with alpha blending so that colours can still fade out.
        SetBlend(look.blend == SurfaceLook::Blend::Additive ? look.blend : SurfaceLook::Blend::Alpha);
        glBindTexture(GL_TEXTURE_2D, look.textured ? textures_->Image(ribbon.texture) : textures_->white());
        // New storage for each ribbon, so the draw issued for the previous one keeps the data it
        // was given.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ribbon.vertices.size() * sizeof(RibbonVertex)),
                     ribbon.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(ribbon.vertices.size()));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Only stores the window's size and where the frame's lower left corner goes in it, in GL's
// bottom-up pixels; ShowFrame uses them the next time it runs.
void GLRenderBackend::SetWindowArea(int drawableWidth, int drawableHeight, int frameX, int frameY) {
    windowWidth_ = drawableWidth;
    windowHeight_ = drawableHeight;
    frameX_ = frameX;
    frameY_ = frameY;
}

// The common end of both paths. Expects the finished scene in framebuffer_, draws the pending
// interface over it at one sample, and copies it to the window unscaled. As the interface goes on
// here, image effects never touch it.
void GLRenderBackend::ShowFrame(int width, int height) {
    UiGLRenderer::DrawPending(framebuffer_, width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A 608x1080 frame at x 656 in a 1920x1080 window needs its surroundings cleared to black and
    // lands at 656 to 1264. Until a window size is set, or when the frame fills the window
    // exactly, the copy goes to (0, 0) with no clear.
    const bool bars = windowWidth_ > 0 && windowHeight_ > 0 &&
                      (frameX_ != 0 || frameY_ != 0 || windowWidth_ != width || windowHeight_ != height);
    if (bars) {
        // The scissor test would limit both the clear and the copy below.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, windowWidth_, windowHeight_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const int x = bars ? frameX_ : 0, y = bars ? frameY_ : 0;
    glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
}

// The path for image effects: draws the scene into a colour texture at the texture's own size. The
// caller's depth texture is attached when there is one, so that later passes can sample it;
// otherwise a private renderbuffer does the depth test.
void GLRenderBackend::DrawFrameTo(const FrameView& frame, RenderTexture& color, RenderTexture* depth) {
    if (frame.width <= 0 || frame.height <= 0) return;
    const GLTextures::Target target = textures_->Get(color);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    if (depth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                               textures_->Get(*depth).texture, 0);
    } else {
        if (!sceneDepthBuffer_) glGenRenderbuffers(1, &sceneDepthBuffer_);
        // One private buffer serves all scene textures and is reallocated only when the size
        // changes. It has to match the colour texture, since drawing is confined to the area all
        // attachments share.
        if (sceneDepthWidth_ != color.width() || sceneDepthHeight_ != color.height()) {
            glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthBuffer_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, color.width(), color.height());
            sceneDepthWidth_ = color.width();
            sceneDepthHeight_ = color.height();
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepthBuffer_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Scene texture " + std::to_string(color.id()) + " is incomplete");
    glViewport(0, 0, color.width(), color.height());
    DrawScene(frame);
    // Effects blit into pooled textures; none of them should write this depth by accident.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Joins the common declarations to one pass and links it. The caller must have checked that the
// index is in range. On failure the returned program is 0.
GLRenderBackend::ImagePassProgram GLRenderBackend::BuildImagePass(const Shader& shader, int pass) {
    ImagePassProgram made;
    const std::string source = std::string(kImagePassPrelude) + shader.passes[size_t(pass)];
    made.program = LinkProgram(kFullScreenVertexShader, source.c_str());
    if (!made.program) {
        Log::Error("Image shader \"" + shader.name + "\" pass " + std::to_string(pass) + " does not build");
        return made;
    }
    made.mainTex = glGetUniformLocation(made.program, "_MainTex");
    made.texelSize = glGetUniformLocation(made.program, "_MainTex_TexelSize");
    made.depth = glGetUniformLocation(made.program, "_CameraDepthTexture");
    return made;
}

// Compiles a pass on first use and caches it by shader name and index. Null means there is no such
// image pass or it did not build. The pointer refers into the cache, so it holds only until a call
// that finds a newer shader generation.
const GLRenderBackend::ImagePassProgram* GLRenderBackend::ImagePassFor(const std::string& shaderName,
                                                                       int pass) {
    if (imagePassGeneration_ != Shaders::generation()) {
        // A shader was (re)registered: build again from the current text on next use.
        for (const auto& [key, built] : imagePasses_) glDeleteProgram(built.program);
        imagePasses_.clear();
        imagePassGeneration_ = Shaders::generation();
    }
    const auto key = std::make_pair(shaderName, pass);
    auto it = imagePasses_.find(key);
    if (it == imagePasses_.end()) {
        const Shader* shader = Shaders::Find(shaderName);
        ImagePassProgram built;
        if (shader && shader->kind == Shader::Kind::Image && pass >= 0 && pass < int(shader->passes.size()))
            built = BuildImagePass(*shader, pass);
        it = imagePasses_.emplace(key, built).first;  // a failure is kept too, so it is logged once
    }
    return it->second.program ? &it->second : nullptr;
}

// Draws one full-screen pass from source into framebuffer. The source must not be the texture
// behind that framebuffer, because reading what is being written is undefined in GL. Unit 0 holds
// the source, unit 1 the depth, and units from 2 up the material's textures.
void GLRenderBackend::RunImagePass(const ImagePassProgram& pass, const RenderTexture& source,
                                   unsigned int framebuffer, int width, int height, const Material* material,
                                   const RenderTexture* depth) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // A pass has to reach every pixel and replace what is there, so nothing left over from the
    // scene may reject or mix its output.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(pass.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->Get(source).texture);
    glUniform1i(pass.mainTex, 0);
    glUniform4f(pass.texelSize, 1.f / float(source.width()), 1.f / float(source.height()),
                float(source.width()), float(source.height()));
    glActiveTexture(GL_TEXTURE1);
    // Without a depth texture the pass reads 1 everywhere, the value of the far plane, rather than
    // whatever was bound before.
    glBindTexture(GL_TEXTURE_2D, depth ? textures_->Get(*depth).texture : textures_->white());
    glUniform1i(pass.depth, 1);
    if (material) {
        // Properties bind to the uniforms of the same name the pass declares; others are ignored.
        for (const auto& [id, value] : material->floats())
            glUniform1f(glGetUniformLocation(pass.program, Material::PropertyName(id).c_str()), value);
        for (const auto& [id, value] : material->colors())
            glUniform4fv(glGetUniformLocation(pass.program, Material::PropertyName(id).c_str()), 1,
                         glm::value_ptr(value));
        int unit = 2;
        const auto bindTexture = [&](const std::string& name, unsigned int texture) {
            const GLint location = glGetUniformLocation(pass.program, name.c_str());
            // Leaves before unit is raised, so textures the pass does not use take up no unit: if
            // only the second of three is declared, it gets unit 2.
            if (location < 0) return;
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, texture);
            glUniform1i(location, unit++);
        };
        for (const auto& [name, path] : material->textures()) bindTexture(name, textures_->Image(path));
        for (const auto& [name, weak] : material->renderTextures()) {
            // The material does not keep the texture alive. One that is gone is replaced by white.
            const std::shared_ptr<RenderTexture> texture = weak.lock();
            bindTexture(name, texture ? textures_->Get(*texture).texture : textures_->white());
        }
    }
    // A core profile refuses to draw without a bound vertex array, even if the shader reads no
    // attributes.
    glBindVertexArray(emptyVertexArray_);
    // Vertices 0, 1 and 2 get uv (0, 0), (2, 0) and (0, 2), hence positions (-1, -1), (3, -1) and
    // (-1, 3). That one triangle covers the whole view, and after clipping uv runs from 0 to 1
    // across it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    // Depth testing goes back on; blending and culling stay off, as DrawScene also leaves them.
    glEnable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Runs the material's pass, or a plain copy when there is no material or its pass is unavailable,
// so a broken effect hands the picture on unchanged instead of breaking the chain.
void GLRenderBackend::Blit(const BlitRequest& request) {
    if (!request.source || !request.destination) return;
    const ImagePassProgram* pass =
        request.material ? ImagePassFor(request.material->shader, request.pass) : nullptr;
    const GLTextures::Target destination = textures_->Get(*request.destination);
    if (!destination.framebuffer) return;  // a depth texture cannot be blitted into
    RunImagePass(pass ? *pass : copyPass_, *request.source, destination.framebuffer,
                 request.destination->width(), request.destination->height(),
                 pass ? request.material : nullptr, request.depth);
}

// Copies the last effect's result into framebuffer_ rather than straight to the window, so that
// the interface can be drawn over it and a screenshot can read it later.
void GLRenderBackend::Present(const RenderTexture& frame) {
    ResizeTarget(frame.width(), frame.height());
    RunImagePass(copyPass_, frame, framebuffer_, frame.width(), frame.height(), nullptr, nullptr);
    ShowFrame(frame.width(), frame.height());
}

// Reads back framebuffer_, which holds the frame at its own size with the interface but without
// the window's black bars. False means no frame has been shown yet or the file could not be
// written; both are logged.
bool GLRenderBackend::SaveScreenshot(const std::string& pngPath) {
    if (!hasFrame_) {
        Log::Error("No frame drawn yet: no screenshot for " + pngPath);
        return false;
    }
    const int width = targetWidth_, height = targetHeight_;
    const size_t rowBytes = size_t(width) * 3;
    std::vector<unsigned char> pixels(rowBytes * size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // By default GL pads each row to a multiple of 4 bytes: at width 1081 a row is 3243 bytes, and
    // padding to 3244 would skew the image and run past the end of the buffer.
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

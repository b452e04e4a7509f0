#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a surface shader draws meshes, lines and trails. The GL backend has one program that reads
// these switches, so a new look is a new entry here, not new GLSL.
struct SurfaceLook {
    enum class Blend { Opaque, Alpha, Additive };
    bool lit = true;              // diffuse from the light plus ambient; else the colour as it is
    bool toon = false;            // diffuse in hard bands
    bool rim = false;             // "_RimColor" x "_RimStrongth" where the surface turns away from the eye
    bool outline = false;         // a hull of back faces pushed out by "_OutLineWidth" in "_OutLineColor"
    bool textured = true;         // multiplies by "_MainTex" when the material names one
    bool grayLine = false;        // mixes towards grey as "_GrayLine" goes from 1 to 0
    Blend blend = Blend::Opaque;  // an opaque shader still blends a colour with alpha below 1
};

// A shader by name: either a surface look, or the GLSL passes of a full-screen image shader.
//
// An image pass is a GLSL 3.30 fragment shader without its #version line. It is given
//   in vec2 uv;                            (0,0) bottom left of the destination
//   out vec4 fragColor;
//   uniform sampler2D _MainTex;            the source texture
//   uniform vec4 _MainTex_TexelSize;       (1/width, 1/height, width, height) of the source
//   uniform sampler2D _CameraDepthTexture; 0..1 depth, when the camera renders a depth texture
// and declares a uniform for every material property it reads, under the property's name:
// float -> float, colour -> vec4, texture or render texture -> sampler2D.
struct Shader {
    enum class Kind { Surface, Image };
    std::string name;
    Kind kind = Kind::Surface;
    SurfaceLook look;                 // Surface
    std::vector<std::string> passes;  // Image
};

// The shaders known by name: the built-in ones and those the game registers for its effects.
class Shaders {
public:
    static constexpr const char* kDefault = "Own/ToonLitBaseOutLine";
    static constexpr const char* kBlitCopy = "Hidden/BlitCopy";

    // Null when no shader has this name.
    static const Shader* Find(std::string_view name);
    // The surface shader to draw with: an unknown or image shader name falls back to kDefault,
    // with one warning per name; an empty name is kDefault without a warning.
    static const Shader& ResolveSurface(std::string_view name);
    // Adds or replaces a shader. False (and logged) for an empty name or an image shader without passes.
    static bool Register(Shader shader);
    static std::vector<std::string> Names();
    // Grows with every Register, so backends know when compiled programs may be stale.
    static int generation();
};

}  // namespace engine

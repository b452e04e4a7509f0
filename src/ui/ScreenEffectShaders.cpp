#include "ui/ScreenEffectShaders.h"

#include "engine/render/Shaders.h"
#include "ui/ColorCorrectionLookup_Own.h"
#include "ui/PP_SoundWave.h"
#include "ui/PP_TapCrit.h"
#include "ui/PartBloom.h"
#include "ui/RenderDepthMap.h"

namespace {

// The picture pushed outwards around the centre, most near it, and dimmed towards the edges by
// "_Black" (a vignette, so the blast point stays readable).
const char* const kShockWave = R"(
uniform float _CenterX;
uniform float _CenterY;
uniform float _CenterXRand;
uniform float _CenterYRand;
uniform float _Strongth;
uniform float _Black;
void main() {
    vec2 center = vec2(_CenterX, _CenterY) + vec2(_CenterXRand, _CenterYRand) * 0.1;
    float aspect = _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
    vec2 d = uv - center;
    float r = length(vec2(d.x * aspect, d.y));
    vec2 dir = r > 0.0001 ? d / r : vec2(0.0);
    float push = _Strongth * (1.0 - smoothstep(0.0, 0.9, r));
    vec4 c = texture(_MainTex, clamp(uv - dir * push, vec2(0.0), vec2(1.0)));
    float dark = clamp(_Black, 0.0, 1.0) * mix(0.2, 0.6, smoothstep(0.1, 0.8, r));
    fragColor = vec4(c.rgb * (1.0 - dark), c.a);
}
)";

// The live picture under the frozen one ("_LockSet" its weight) and white over both ("_WhiteSet").
const char* const kTapCrit = R"(
uniform sampler2D _LockTex;
uniform float _LockSet;
uniform float _WhiteSet;
void main() {
    vec4 live = texture(_MainTex, uv);
    vec4 frozen = texture(_LockTex, uv);
    vec3 c = mix(live.rgb, frozen.rgb, clamp(_LockSet, 0.0, 1.0));
    fragColor = vec4(mix(c, vec3(1.0), clamp(_WhiteSet, 0.0, 1.0)), live.a);
}
)";

// A 3D colour table stored as a strip of N tiles of N x N (red across a tile, green up, blue from
// tile to tile), blended by "_Remain"; without a strip the table is the identity.
const char* const kColorLookup = R"(
uniform sampler2D _ClutTex;
uniform float _HasClut;
uniform float _Remain;
vec3 Graded(vec3 c) {
    if (_HasClut < 0.5) return c;
    vec2 size = vec2(textureSize(_ClutTex, 0));
    float n = size.y;
    float b = c.b * (n - 1.0);
    float b0 = floor(b);
    float b1 = min(b0 + 1.0, n - 1.0);
    vec2 rg = c.rg * (n - 1.0) + 0.5;
    vec3 lo = texture(_ClutTex, vec2((b0 * n + rg.x) / size.x, rg.y / n)).rgb;
    vec3 hi = texture(_ClutTex, vec2((b1 * n + rg.x) / size.x, rg.y / n)).rgb;
    return mix(lo, hi, b - b0);
}
void main() {
    vec4 c = texture(_MainTex, uv);
    vec3 g = Graded(clamp(c.rgb, 0.0, 1.0));
    fragColor = vec4(mix(c.rgb, g, _Remain), c.a);
}
)";

// Pass 0: what is brighter than the threshold, plus a share of everything.
const char* const kBloomBright = R"(
uniform vec4 _colorThreshold;
uniform float _bloomGlobal;
uniform float _bloomStrongth;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    vec3 bright = max(c - _colorThreshold.rgb, vec3(0.0)) * _bloomStrongth + c * _bloomGlobal;
    fragColor = vec4(bright, 1.0);
}
)";

// Pass 1: four filtered taps on the diagonals "_samplerScale" source pixels out: each reads the
// mean of four pixels, so one pass blurs like a 4 x 4 box at a quarter of its reads.
const char* const kBloomBlur = R"(
uniform float _samplerScale;
void main() {
    vec2 t = _MainTex_TexelSize.xy * _samplerScale;
    vec3 sum = texture(_MainTex, uv + vec2(-t.x, -t.y)).rgb + texture(_MainTex, uv + vec2(t.x, -t.y)).rgb +
               texture(_MainTex, uv + vec2(-t.x, t.y)).rgb + texture(_MainTex, uv + t).rgb;
    fragColor = vec4(sum * 0.25, 1.0);
}
)";

// Pass 2: the summed blur, tinted, over the picture.
const char* const kBloomMix = R"(
uniform sampler2D _BlurTex;
uniform vec4 _bloomColor;
uniform float _bloomFactor;
void main() {
    vec4 c = texture(_MainTex, uv);
    vec3 glow = texture(_BlurTex, uv).rgb * _bloomColor.rgb * _bloomFactor;
    fragColor = vec4(c.rgb + glow, c.a);
}
)";

// Pass 3: one more blur level added to the sum.
const char* const kBloomAdd = R"(
uniform sampler2D _BlurTexTemp;
void main() {
    fragColor = vec4(texture(_MainTex, uv).rgb + texture(_BlurTexTemp, uv).rgb, 1.0);
}
)";

// Distance from the stored depth, then fog that thickens with it.
const char* const kDepthFog = R"(
uniform float _Near;
uniform float _Far;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogDensity;
void main() {
    vec4 c = texture(_MainTex, uv);
    float z = texture(_CameraDepthTexture, uv).r * 2.0 - 1.0;
    float n = max(_Near, 0.001);
    float f = max(_Far, n + 0.001);
    float dist = 2.0 * n * f / (f + n - z * (f - n));
    float fog = 1.0 - exp(-_FogDensity * max(dist - _FogStart, 0.0));
    fragColor = vec4(mix(c.rgb, _FogColor.rgb, clamp(fog, 0.0, 1.0) * _FogColor.a), c.a);
}
)";

bool RegisterAll() {
    using engine::Shader;
    const auto image = [](const char* name, std::vector<std::string> passes) {
        engine::Shaders::Register({name, Shader::Kind::Image, {}, std::move(passes)});
    };
    image(PP_SoundWave::ShaderName, {kShockWave});
    image(PP_TapCrit::ShaderName, {kTapCrit});
    image(ColorCorrectionLookup_Own::ShaderName, {kColorLookup});
    image(PartBloom::DefaultShader, {kBloomBright, kBloomBlur, kBloomMix, kBloomAdd});
    image(RenderDepthMap::DefaultShader, {kDepthFog});
    return true;
}

}  // namespace

void RegisterScreenEffectShaders() {
    static const bool registered = RegisterAll();
    (void)registered;
}

// Shader bodies of the GL backend (version line added by GlProgram). Kept to the
// common subset of GLSL 330 core and GLSL ES 3.00 so the same text runs on phones.
//
// The lit shader is built in variants (see shader_variants.h) by preprocessor switches
// placed before the body: VERTEX_LIGHTS, EDGE_LIGHTS and PIXEL_LIGHTS (how many of the
// object's lights are summed per vertex, per vertex but for a spot's cone which is
// per pixel, and wholly per pixel; constant loop bounds), TEXTURE_MODE (0 none,
// 1 generated pattern, 2 a picture or a model's image), STATIC (0/1), UNLIT (0/1) and
// SKIN_JOINTS (0, or the joints a skinned mesh's vertices are moved by). A software
// rasterizer runs both sides of every branch, so features a surface does not use are
// compiled out rather than skipped at run time. The UI shader likewise takes UI_MODE.
#pragma once

namespace engine::shaders {

inline constexpr int kMaxLights = 8;

// Lights, one formula for every kind: position.xyz (a directional light sits far away
// against its direction); direction.xyz and in w the cosine of the spot's half angle
// (-2 for lights without a cone); colour times intensity and in w one over the range
// in metres (0 for no falloff). The cone is its own term so that it can be worked out
// per pixel while the rest is per vertex. Shared by both stages.
inline constexpr const char* kLightFunctions = R"(
#define LIGHTS (VERTEX_LIGHTS + EDGE_LIGHTS + PIXEL_LIGHTS)
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];
uniform vec4 uLightDirection[LIGHTS];
uniform vec4 uLightColor[LIGHTS];
// Lambert times the (1 - d / range)^2 falloff, without the cone.
vec3 pointLight(int i, vec3 world, vec3 n, out vec3 toLight) {
    vec3 d = uLightPosition[i].xyz - world;
    float dd = dot(d, d);
    float inv = inversesqrt(max(dd, 1e-8));
    toLight = d * inv;
    float x = clamp(1.0 - dd * inv * uLightColor[i].w, 0.0, 1.0);
    return uLightColor[i].rgb * (max(dot(n, toLight), 0.0) * x * x);
}
// A soft edge 0.1 wide in the cosine; smoothstep's division spelled as a product.
float cone(int i, vec3 toLight) {
    float t = clamp((-dot(toLight, uLightDirection[i].xyz) - uLightDirection[i].w) * 10.0, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
#endif
)";

// Static: a value in 0..1 for each cell of 2x2 pixels, a new one 30 times a second;
// salt tells two layers of static apart, uSeed (the scene's seed) one run's static from
// another's. An integer hash costs a software rasterizer a fraction of the usual sine hash.
inline constexpr const char* kNoiseFunctions = R"(
uniform uint uSeed;
float staticNoise(vec2 fragCoord, float seconds, uint salt) {
    uvec2 cell = uvec2(fragCoord * 0.5);
    uint h = (cell.x * 0x8da6b343u) ^ (cell.y * 0xd8163841u) ^ ((uint(seconds * 30.0) + salt) * 0xcb1ab31fu) ^
             (uSeed * 0x9e3779b9u);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return float(h >> 8) * (1.0 / 16777216.0);
}
)";

// Per vertex: the fog (linear in the distance to the eye; the room's triangles are
// small next to its 8 m ramp) and the vertex lights. Both are folded into two colours
// so the pixel's work is one multiply-add: the surface colour times vScale (the light
// that survives the fog) plus vAdd (fog colour and emission, which fades less).
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform mat3 uNormalMatrix;
uniform float uTextureScale;
#if SKIN_JOINTS > 0
// Each joint's matrix as its three rows (the fourth is 0 0 0 1), and the four joints
// moving the vertex with their weights (summing to 1).
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform vec4 uJoints[SKIN_JOINTS * 3];
#endif
out vec3 vScale;
out vec3 vAdd;
#if EDGE_LIGHTS > 0
out vec3 vEdgeLight[EDGE_LIGHTS];  // through the fog, all but the cone
#endif
#if EDGE_LIGHTS + PIXEL_LIGHTS > 0
out vec3 vWorld;
#endif
#if PIXEL_LIGHTS > 0
out vec3 vNormal;
out float vClear;
#endif
#if TEXTURE_MODE > 0
out vec2 vUv;
#endif
void main() {
#if SKIN_JOINTS > 0
    ivec4 j = ivec4(aJoints) * 3;
    vec4 r0 = uJoints[j.x] * aWeights.x + uJoints[j.y] * aWeights.y + uJoints[j.z] * aWeights.z +
              uJoints[j.w] * aWeights.w;
    vec4 r1 = uJoints[j.x + 1] * aWeights.x + uJoints[j.y + 1] * aWeights.y + uJoints[j.z + 1] * aWeights.z +
              uJoints[j.w + 1] * aWeights.w;
    vec4 r2 = uJoints[j.x + 2] * aWeights.x + uJoints[j.y + 2] * aWeights.y + uJoints[j.z + 2] * aWeights.z +
              uJoints[j.w + 2] * aWeights.w;
    vec4 rest = vec4(aPosition, 1.0);
    vec3 position = vec3(dot(r0, rest), dot(r1, rest), dot(r2, rest));
    vec3 normal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
#else
    vec3 position = aPosition;
    vec3 normal = aNormal;
#endif
    vec4 world = uModel * vec4(position, 1.0);
    float dist = length(world.xyz - uCameraPosition);
    float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
#if UNLIT
    vec3 light = vec3(1.0);
#else
    vec3 light = uAmbient;
#if LIGHTS > 0
    vec3 n = normalize(uNormalMatrix * normal);
    vec3 l;
    for (int i = 0; i < VERTEX_LIGHTS; ++i) light += pointLight(i, world.xyz, n, l) * cone(i, l);
#if EDGE_LIGHTS > 0
    for (int i = 0; i < EDGE_LIGHTS; ++i) vEdgeLight[i] = pointLight(VERTEX_LIGHTS + i, world.xyz, n, l) * (1.0 - fog);
#endif
#endif
#endif
    vScale = light * (1.0 - fog);
    vAdd = uFogColor * fog + uEmission * (1.0 - 0.7 * fog);
#if EDGE_LIGHTS + PIXEL_LIGHTS > 0
    vWorld = world.xyz;
#endif
#if PIXEL_LIGHTS > 0
    vNormal = n;
    vClear = 1.0 - fog;
#endif
#if TEXTURE_MODE == 1
    vUv = aUv * uTextureScale;
#elif TEXTURE_MODE == 2
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vScale;
in vec3 vAdd;
#if EDGE_LIGHTS > 0
in vec3 vEdgeLight[EDGE_LIGHTS];
#endif
#if EDGE_LIGHTS + PIXEL_LIGHTS > 0
in vec3 vWorld;
#endif
#if PIXEL_LIGHTS > 0
in vec3 vNormal;
in float vClear;
#endif
#if TEXTURE_MODE > 0
in vec2 vUv;
#endif
#if TEXTURE_MODE == 1
// All generated patterns, one layer each: one texture bound for the whole pass.
uniform highp sampler2DArray uPatterns;
uniform float uLayer;
#elif TEXTURE_MODE == 2
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
uniform vec4 uColor;
#if STATIC
uniform float uStatic;
uniform float uTime;
#endif
void main() {
    vec4 base = uColor;
#if TEXTURE_MODE == 1
    base.rgb *= texture(uPatterns, vec3(vUv, uLayer)).rgb * 2.0;
#elif TEXTURE_MODE == 2
    base.rgb *= texture(uTexture, vUv).rgb;
#endif
#if STATIC
    base.rgb = mix(base.rgb, vec3(staticNoise(gl_FragCoord.xy, uTime, 0u)), uStatic);
#endif
    vec3 scale = vScale;
#if EDGE_LIGHTS > 0
    for (int i = 0; i < EDGE_LIGHTS; ++i)
        scale += vEdgeLight[i] * cone(VERTEX_LIGHTS + i, normalize(uLightPosition[VERTEX_LIGHTS + i].xyz - vWorld));
#endif
#if PIXEL_LIGHTS > 0
    vec3 n = normalize(vNormal);
    vec3 sum = vec3(0.0);
    vec3 l;
    for (int i = VERTEX_LIGHTS + EDGE_LIGHTS; i < LIGHTS; ++i) sum += pointLight(i, vWorld, n, l) * cone(i, l);
    scale += sum * vClear;
#endif
    fragColor = vec4(base.rgb * scale + vAdd, base.a);
}
)";

inline constexpr const char* kUiVertex = R"(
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

// Full-window layers (flat colour or static noise) folded over an opaque image that
// covers the window, drawn in the image's own pass (UI_LAYERS in kUiFragment).
inline constexpr int kMaxCoverLayers = 3;

// UI_MODE: 0 flat colour, 1 texture with its alpha (text), 2 generated pattern,
// 3 static noise, 4 camera picture (opaque: its alpha is only what blending left).
// UI_LAYERS: that many layers mixed over the colour in order, each as blending it over
// the last would leave it; bit i of UI_STATIC_LAYERS makes layer i static noise (one
// static for them all: each would draw the same). Both are constants of the variant, so
// a software rasterizer runs only the layers there are. The noise functions come before
// the body.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uTime;
#ifdef UI_LAYERS
uniform vec4 uLayerColor[UI_LAYERS];
#endif
void main() {
    vec4 c = vColor;
#if UI_MODE == 1
    c *= texture(uTexture, vUv);
#elif UI_MODE == 2
    c.rgb *= texture(uTexture, vUv).rgb * 2.0;
#elif UI_MODE == 3
    c.rgb *= staticNoise(gl_FragCoord.xy, uTime, 7u);
#elif UI_MODE == 4
    c.rgb *= texture(uTexture, vUv).rgb;
#endif
#ifdef UI_LAYERS
#if UI_STATIC_LAYERS != 0
    float noise = staticNoise(gl_FragCoord.xy, uTime, 7u);
#endif
    for (int i = 0; i < UI_LAYERS; ++i) {
        vec4 l = uLayerColor[i];
#if UI_STATIC_LAYERS != 0
        if (((UI_STATIC_LAYERS >> i) & 1) != 0) l.rgb *= noise;
#endif
        c.rgb = mix(c.rgb, l.rgb, l.a);
    }
#endif
    fragColor = c;
}
)";

// The 3D picture stretched over the window: a strip of two triangles over the clip
// square (a rectangle is what the rasterizer fills fastest), texture coordinates 0..1.
inline constexpr const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
    vUv = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The picture as it is, alpha too: the window is opaque whatever its alpha holds (the
// UI's blending leaves it anything as well), and a bare texture read is what a software
// rasterizer copies on its fast path.
inline constexpr const char* kStretchFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace engine::shaders

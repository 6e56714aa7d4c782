// Shader bodies of the GL backend (version line added by GlProgram). Kept to the
// common subset of GLSL 330 core and GLSL ES 3.00 so the same text runs on phones.
//
// The lit shader is built in variants (see shader_variants.h) by preprocessor switches
// placed before the body: LIGHTS (0..kMaxLights, a constant loop bound), TEXTURE_MODE
// (0 none, 1 generated pattern, 2 camera picture), STATIC (0/1) and UNLIT (0/1). A
// software rasterizer runs both sides of every branch, so features a surface does not
// use are compiled out rather than skipped at run time. The UI shader likewise takes
// UI_MODE.
#pragma once

namespace engine::shaders {

inline constexpr int kMaxLights = 8;

// Fog is linear in the distance to the eye and worked out per vertex: the room's
// triangles are small next to the fog's 8 m ramp, and it saves a square root per pixel.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
#if LIGHTS > 0
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
#endif
#if TEXTURE_MODE > 0
out vec2 vUv;
#endif
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#if LIGHTS > 0
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#endif
#if TEXTURE_MODE > 0
    vUv = aUv;
#endif
    float dist = length(world.xyz - uCameraPosition);
    vFog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Lights, one formula for every kind so the loop has no branches: position.xyz (a
// directional light sits far away against its direction); direction.xyz and in w the
// cosine of the spot's half angle (-2 for lights without a cone); colour times
// intensity and in w one over the range in metres (0 for no falloff).
inline constexpr const char* kLitFragment = R"(
#if LIGHTS > 0
in vec3 vWorld;
in vec3 vNormal;
#endif
#if TEXTURE_MODE > 0
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in float vFog;
out vec4 fragColor;
uniform vec4 uColor;
#if TEXTURE_MODE == 1
uniform float uTextureScale;
#endif
uniform vec3 uEmission;
#if STATIC
uniform float uStatic;
uniform float uTime;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
#endif
uniform vec3 uAmbient;
uniform vec3 uFogColor;
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];
uniform vec4 uLightDirection[LIGHTS];
uniform vec4 uLightColor[LIGHTS];
#endif
void main() {
    vec4 base = uColor;
#if TEXTURE_MODE == 1
    base.rgb *= texture(uTexture, vUv * uTextureScale).rgb * 2.0;
#elif TEXTURE_MODE == 2
    base.rgb *= texture(uTexture, vUv).rgb;
#endif
#if STATIC
    float noise = hash(floor(gl_FragCoord.xy * 0.5) + vec2(floor(uTime * 30.0) * 7.0, floor(uTime * 30.0) * 3.0));
    base.rgb = mix(base.rgb, vec3(noise), uStatic);
#endif
#if UNLIT
    vec3 lit = base.rgb;
#else
    vec3 sum = uAmbient;
#if LIGHTS > 0
    vec3 n = normalize(vNormal);
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 0.0001);
        float x = clamp(1.0 - dist * uLightColor[i].w, 0.0, 1.0);
        float cone = smoothstep(uLightDirection[i].w, uLightDirection[i].w + 0.1, dot(-l, uLightDirection[i].xyz));
        sum += uLightColor[i].rgb * (max(dot(n, l), 0.0) * x * x * cone);
    }
#endif
    vec3 lit = base.rgb * sum;
#endif
    fragColor = vec4(mix(lit, uFogColor, vFog) + uEmission * (1.0 - 0.7 * vFog), base.a);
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

// UI_MODE: 0 flat colour, 1 texture (text, camera pictures), 2 generated pattern, 3 static noise.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uTime;
#if UI_MODE == 3
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
#endif
void main() {
    vec4 c = vColor;
#if UI_MODE == 1
    c *= texture(uTexture, vUv);
#elif UI_MODE == 2
    c.rgb *= texture(uTexture, vUv).rgb * 2.0;
#elif UI_MODE == 3
    c.rgb *= vec3(hash(floor(gl_FragCoord.xy * 0.5) + vec2(floor(uTime * 30.0) * 5.0, 1.0)));
#endif
    fragColor = c;
}
)";

}  // namespace engine::shaders

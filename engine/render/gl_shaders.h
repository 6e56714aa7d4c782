// Shader bodies of the GL backend (version line added by GlProgram). Kept to the
// common subset of GLSL 330 core and GLSL ES 3.00 so the same text runs on phones.
#pragma once

namespace engine::shaders {

inline constexpr int kMaxLights = 8;

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Lights: position.w is the type (0 directional, 1 point, 2 spot); direction.w the
// cosine of the spot's half angle; colour.w the range in metres.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uTextureMode;
uniform float uTextureScale;
uniform vec3 uEmission;
uniform float uStatic;
uniform float uTime;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightColor[8];
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec4 base = uColor;
    if (uTextureMode == 1) base.rgb *= texture(uTexture, vUv * uTextureScale).rgb * 2.0;
    else if (uTextureMode == 2) base.rgb *= texture(uTexture, vUv).rgb;
    if (uStatic > 0.0) {
        float n = hash(floor(gl_FragCoord.xy * 0.5) + vec2(floor(uTime * 30.0) * 7.0, floor(uTime * 30.0) * 3.0));
        base.rgb = mix(base.rgb, vec3(n), uStatic);
    }
    vec3 lit = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        vec3 sum = uAmbient;
        for (int i = 0; i < 8; ++i) {
            if (i >= uLightCount) break;
            vec3 l;
            float attenuation = 1.0;
            if (uLightPosition[i].w < 0.5) {
                l = -uLightDirection[i].xyz;
            } else {
                vec3 d = uLightPosition[i].xyz - vWorld;
                float dist = length(d);
                l = d / max(dist, 0.0001);
                float x = clamp(1.0 - dist / uLightColor[i].w, 0.0, 1.0);
                attenuation = x * x;
                if (uLightPosition[i].w > 1.5) {
                    float c = dot(-l, uLightDirection[i].xyz);
                    attenuation *= smoothstep(uLightDirection[i].w, uLightDirection[i].w + 0.1, c);
                }
            }
            sum += uLightColor[i].rgb * (max(dot(n, l), 0.0) * attenuation);
        }
        lit = base.rgb * sum;
    }
    float dist = length(vWorld - uCameraPosition);
    float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog) + uEmission * (1.0 - 0.7 * fog), base.a);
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

// Modes: 0 flat colour, 1 texture (text, camera pictures), 2 generated pattern, 3 static noise.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uMode;
uniform float uTime;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec4 c = vColor;
    if (uMode == 1) c *= texture(uTexture, vUv);
    else if (uMode == 2) c.rgb *= texture(uTexture, vUv).rgb * 2.0;
    else if (uMode == 3) c.rgb *= vec3(hash(floor(gl_FragCoord.xy * 0.5) + vec2(floor(uTime * 30.0) * 5.0, 1.0)));
    fragColor = c;
}
)";

}  // namespace engine::shaders

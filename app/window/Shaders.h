#pragma once
// Shader bodies shared by OpenGL 3.3 core and OpenGL ES 3.0; the version header is put in front at compile time.

namespace tessera::shaders {

inline constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
// Which side of a box the vertex is on (0-5, 6 none), and the sides of this instance hidden by a neighbour.
layout(location = 8) in float aSide;
layout(location = 9) in float iCovered;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalBias;
out vec3 vNormal;
out vec2 vUv;
// The same over a whole triangle: flat, so the rasteriser does not interpolate them.
flat out vec4 vColor;
flat out vec4 vParams;
out vec3 vWorld;
out vec3 vShadow;
void main() {
    int side = int(aSide + 0.5);
    if (side < 6 && ((int(iCovered + 0.5) >> side) & 1) != 0) {
        // Every corner of a covered side lands on one point outside the view: nothing is drawn.
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        vNormal = vec3(0.0);
        vUv = vec2(0.0);
        vColor = vec4(0.0);
        vParams = vec4(0.0);
        vWorld = vec3(0.0);
        vShadow = vec3(0.0);
        return;
    }
    vec4 p = vec4(aPos, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    mat3 m = transpose(mat3(iRow0.xyz, iRow1.xyz, iRow2.xyz));
    // Inverse transpose of rotation times scale, without an inverse per vertex.
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vec3 n = normalize(m * (aNormal / s2));
    vNormal = n;
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    vWorld = world;
    vShadow = (uShadowMatrix * vec4(world + n * uNormalBias, 1.0)).xyz;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Lit surfaces. Variants by defines: TEXTURED (a picture layer, when the instance has one), GLOSSY (gloss and glow,
// which need the view direction), SOFT_SHADOW (four shadow taps in place of one). Tiles and the scenery near them
// take all three. The ground, hills and sky fill most of the screen, so they take only what they show: light, the
// shadows they receive, a picture for the sky (one tap: it lies outside the shadow map). One tap is soft by a texel
// only (linear filtering compares the four nearest texels): shadow edges on large tiles and on the ground would
// show steps, for about 5 % of the rasteriser's time saved.
inline constexpr const char* kLitFs = R"(
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uShadowOn;
uniform float uShadowTexel;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vParams;
in vec3 vShadow;
#ifdef TEXTURED
uniform sampler2DArray uTex;
in vec2 vUv;
#endif
#ifdef GLOSSY
uniform vec3 uCamPos;
in vec3 vWorld;
#endif
layout(location = 0) out vec4 fragColor;

float ShadowAt(vec3 c) {
    if (uShadowOn < 0.5 || c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOW
    float d = uShadowTexel * 1.2;
    float s = texture(uShadowMap, vec3(c.xy + vec2(-d, -d), c.z));
    s += texture(uShadowMap, vec3(c.xy + vec2(d, -d), c.z));
    s += texture(uShadowMap, vec3(c.xy + vec2(-d, d), c.z));
    s += texture(uShadowMap, vec3(c.xy + vec2(d, d), c.z));
    return s * 0.25;
#else
    return texture(uShadowMap, c);
#endif
}

void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    if (vParams.x >= 0.0) base *= texture(uTex, vec3(vUv, vParams.x));
    if (base.a < 0.01) discard;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, uToLight);
    float shadow = ndl > 0.0 ? ShadowAt(vShadow) : 0.0;
    // Soft: a wrapped term that never goes black, plus the direct light where it is not shadowed.
    float wrapTerm = ndl * 0.5 + 0.5;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uLightColor * (0.2 * wrapTerm + 0.4 * max(ndl, 0.0) * shadow);
    vec3 c = base.rgb * (light + vParams.z);
#ifdef GLOSSY
    vec3 v = normalize(uCamPos - vWorld);
    float gloss = vParams.y;
    vec3 h = normalize(uToLight + v);
    float specular = pow(max(dot(n, h), 0.0), 8.0 + gloss * 56.0) * gloss * 0.45 * shadow;
    float edge = 1.0 - max(dot(n, v), 0.0);
    c += uLightColor * specular + vColor.rgb * (edge * edge * vParams.w);
#endif
    fragColor = vec4(c, base.a);
}
)";

inline constexpr const char* kShadowVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 8) in float aSide;
layout(location = 9) in float iCovered;
uniform mat4 uViewProj;
void main() {
    int side = int(aSide + 0.5);
    if (side < 6 && ((int(iCovered + 0.5) >> side) & 1) != 0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    vec4 p = vec4(aPos, 1.0);
    gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

inline constexpr const char* kShadowFs = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

inline constexpr const char* kQuadVs = R"(
layout(location = 0) in vec2 aPos;
uniform mat4 uMvp;
uniform vec4 uRect;
uniform vec4 uUvRect;
out vec2 vUv;
out vec2 vLocal;
void main() {
    vLocal = aPos * uRect.zw;
    vUv = uUvRect.xy + aPos * uUvRect.zw;
    gl_Position = uMvp * vec4(uRect.xy + vLocal, 0.0, 1.0);
}
)";

// Put in front of both interface shaders: how much of the pixel at local (from the quad's corner) lies inside a quad
// of this size with corners of this radius.
inline constexpr const char* kCornerCover = R"(
float CornerCover(vec2 local, vec2 size, float radius) {
    vec2 halfSize = abs(size) * 0.5;
    vec2 q = abs(abs(local) - halfSize) - (halfSize - vec2(radius));
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
    return clamp(0.5 - d, 0.0, 1.0);
}
)";

inline constexpr const char* kQuadFs = R"(
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec4 uRect;
uniform float uRadius;
in vec2 vUv;
in vec2 vLocal;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor;
    if (uRadius > 0.0) c.a *= CornerCover(vLocal, uRect.zw, uRadius);
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Interface quads in the window: drawn as pieces (the parts of the quad a frame redraws, or all of it), with the
// picture's coordinates worked out from the pixel's position rather than carried by the pieces' corners, so that any
// cut of a quad shows each of its pixels exactly as the whole quad does.
inline constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;  // screen units
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 0.0, 1.0); }
)";

inline constexpr const char* kUiFs = R"(
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec4 uRect;
uniform vec4 uUvRect;
uniform float uRadius;
uniform vec2 uUnitsPerPixel;  // screen units of a window pixel
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 local = gl_FragCoord.xy * uUnitsPerPixel - uRect.xy;
    vec4 c = texture(uTex, uUvRect.xy + local / uRect.zw * uUvRect.zw) * uColor;
    if (uRadius > 0.0) c.a *= CornerCover(local, uRect.zw, uRadius);
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

inline constexpr const char* kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aCorner + vec2(0.5);
    vColor = iColor;
    vec3 p = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFs = R"(
uniform sampler2D uTex;
uniform float uTextured;
// Drawn over a kept picture of the scene: its depth, as the depth test would have read it (off when < 0.5).
uniform highp sampler2D uSceneDepth;
uniform float uDepthFromTexture;
uniform float uDepthScale;  // of the kept picture against the window
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    if (uDepthFromTexture > 0.5 && gl_FragCoord.z > texelFetch(uSceneDepth, ivec2(gl_FragCoord.xy * uDepthScale), 0).r)
        discard;
    vec4 c = uTextured > 0.5 ? texture(uTex, vUv) : vec4(1.0, 1.0, 1.0, smoothstep(0.5, 0.1, length(vUv - vec2(0.5))));
    c *= vColor;
    if (c.a <= 0.003) discard;
    fragColor = c;
}
)";

}  // namespace tessera::shaders

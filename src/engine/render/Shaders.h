#pragma once
// The renderer's shaders, "#version 300 es" so that the desktop, headless and browser builds run
// the same text.
namespace engine::shaders {

// The distance fog, written once and spliced into every shader of the scene (vertex or fragment
// side): how far into the fog a point lies, 0 at its start and 1 at its end (not clamped). uFog
// holds start, end, 1 / (end - start) and 1 when the scene has fog, 0 when not (then every point
// reads 0, with no branch).
#define PENDLOW_FOG \
    "uniform vec3 uCameraPosition;\n" \
    "uniform vec3 uFogColor;\n" \
    "uniform vec4 uFog;\n" \
    "float FogLinear(vec3 world) { return (length(world - uCameraPosition) - uFog.x) * uFog.z * uFog.w; }\n" \
    "float Fog(vec3 world) { return clamp(FogLinear(world), 0.0, 1.0); }\n"

// The high quality's vignette, worked out where each pixel of the scene is drawn (no pass reads
// the frame back): the corners darkened by up to uVignette.x, the screen's size in yz as
// 1 / width and 1 / height of the target. A strength of 0 leaves every pixel as it is.
#define PENDLOW_VIGNETTE \
    "uniform vec3 uVignette;\n" \
    "float Vignette() {\n" \
    "    vec2 p = (gl_FragCoord.xy * uVignette.yz - 0.5) * vec2(1.0, 0.85);\n" \
    "    return 1.0 - uVignette.x * smoothstep(0.3, 0.85, length(p));\n" \
    "}\n"

// Blinn-Phong highlight of the high quality: the half vector's cosine to the 24th power by
// squaring (cheaper than pow on a software rasteriser), `strength` already zero on faces the sun
// does not reach.
#define PENDLOW_HIGHLIGHT \
    "vec3 Highlight(vec3 n, vec3 toEye, vec3 strength) {\n" \
    "    float s = max(dot(n, normalize(normalize(toEye) - uLightDirection)), 0.0);\n" \
    "    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;\n" \
    "    return strength * (s8 * s8 * s8);\n" \
    "}\n"

// What both mesh programs read per vertex and per copy (spliced into their texts below).
#define PENDLOW_MESH_INSTANCE_INPUTS \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec3 aNormal;\n" \
    "layout(location = 2) in vec2 aUv;\n" \
    "layout(location = 3) in vec4 aModel0;\n" \
    "layout(location = 4) in vec4 aModel1;\n" \
    "layout(location = 5) in vec4 aModel2;\n" \
    "layout(location = 6) in vec4 aModel3;\n" \
    "layout(location = 7) in vec4 aColor;\n" \
    "layout(location = 8) in vec4 aEmission;\n" \
    "uniform mat4 uViewProj;\n"

// Meshes, instanced: one model matrix per copy (attributes 3 to 6), its colour (7) and its
// emission with the way it is shaded (8: w is 1 when lit, plus 2 when fogged), so copies of one
// shape in different colours share a draw. Lit per pixel: the program for rounded shapes.
// Every mesh program comes in variants chosen by lines after the version line: with kTextured it
// multiplies its picture in, without it samples nothing (most of a level is plain colours, and a
// skipped branch still costs a software rasteriser the whole lookup on every pixel); with kHigh
// it adds the high quality's highlights and vignette.
inline constexpr const char* kTextured = "#define TEXTURED 1\n";
inline constexpr const char* kHigh = "#define HIGH 1\n";

inline constexpr const char* kMeshVertex = R"(
)" PENDLOW_MESH_INSTANCE_INPUTS R"(out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out int vShading;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Rotation and scale without shear: the inverse transpose scales each axis by 1 / its
    // length squared, which keeps the normals of stretched boxes square to their faces.
    vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
    vNormal = a * (aNormal.x / max(dot(a, a), 1e-12)) + b * (aNormal.y / max(dot(b, b), 1e-12)) +
              c * (aNormal.z / max(dot(c, c), 1e-12));
    vUv = aUv;
    vColor = aColor;
    vEmission = aEmission.rgb;
    vShading = int(aEmission.w + 0.5);
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
)" PENDLOW_FOG PENDLOW_VIGNETTE R"(in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in int vShading;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 oColor;
)" PENDLOW_HIGHLIGHT R"(void main() {
    // Images are stored top row first; mesh coordinates start at the bottom.
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    vec3 c = base.rgb;
    if ((vShading & 1) != 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        // Sky light from above, less bounced up from the road: tops read brighter than sides
        // and undersides, so a stack of cubes stays legible when its faces share one colour.
        vec3 ambient = uAmbient * mix(0.7, 1.1, n.y * 0.5 + 0.5);
        c = base.rgb * (ambient + uLightColor * diffuse);
#ifdef HIGH
        c += Highlight(n, uCameraPosition - vWorld, uLightColor * (0.18 * step(0.0, diffuse - 0.001)));
#endif
    }
    c += vEmission;
    if ((vShading & 2) != 0) c = mix(c, uFogColor, Fog(vWorld));
#ifdef HIGH
    c *= Vignette();
#endif
    oColor = vec4(c, base.a);
}
)";

// Flat-faced meshes (boxes, planes, quads: most of what a frame shows), with the same inputs as
// above: the sun and the sky light are worked out at the corners, where on a flat face that is
// exact, and so is the fog's distance, so a pixel only mixes what its corners hand it. The high
// quality's highlights follow the eye across a face: a face's normal and how strongly the sun
// can shine off it are the same at its corners (handed on flat), only the way to the eye is
// carried across it per pixel. On a flat face the sun's reflection is the same everywhere, so the
// highlight is worked out against it (a Phong highlight of a quarter of the power, which is what
// the half-vector's 24th power comes to): one root a pixel. Rounded shapes keep the program above,
// lit per pixel.
inline constexpr const char* kFlatMeshVertex = R"(
)" PENDLOW_MESH_INSTANCE_INPUTS PENDLOW_FOG R"(uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec3 vLight;  // what lights the surface here (1 when unlit)
out float vFog;   // into the fog, 0 to 1 between its start and end (clamped per pixel)
flat out vec4 vColor;
flat out vec3 vEmission;
#ifdef HIGH
out vec3 vToEye;
flat out vec3 vReflected;
flat out vec3 vShine;
#endif
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // Rotation and scale without shear: the inverse transpose scales each axis by 1 / its
    // length squared, which keeps the normals of stretched boxes square to their faces.
    vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
    vec3 normal = a * (aNormal.x / max(dot(a, a), 1e-12)) + b * (aNormal.y / max(dot(b, b), 1e-12)) +
                  c * (aNormal.z / max(dot(c, c), 1e-12));
    vec3 n = normal * inversesqrt(max(dot(normal, normal), 1e-24));
    int shading = int(aEmission.w + 0.5);
    vLight = vec3(1.0);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    if ((shading & 1) != 0) {
        // Sky light from above, less bounced up from the road: tops read brighter than sides
        // and undersides, so a stack of cubes stays legible when its faces share one colour.
        vLight = uAmbient * mix(0.7, 1.1, n.y * 0.5 + 0.5) + uLightColor * diffuse;
    }
    vFog = (shading & 2) != 0 ? FogLinear(world.xyz) : 0.0;
    vUv = aUv;
    vColor = aColor;
    vEmission = aEmission.rgb;
#ifdef HIGH
    vToEye = uCameraPosition - world.xyz;
    vReflected = reflect(uLightDirection, n);
    vShine = (shading & 1) != 0 ? uLightColor * (0.18 * step(0.0, diffuse - 0.001)) : vec3(0.0);
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kFlatMeshFragment = R"(
precision highp float;
)" PENDLOW_VIGNETTE R"(in vec2 vUv;
in vec3 vLight;
in float vFog;
flat in vec4 vColor;
flat in vec3 vEmission;
#ifdef HIGH
in vec3 vToEye;
flat in vec3 vReflected;
flat in vec3 vShine;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    // Images are stored top row first; mesh coordinates start at the bottom.
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    vec3 c = base.rgb * vLight;
#ifdef HIGH
    float s = max(dot(vReflected, vToEye), 0.0) * inversesqrt(dot(vToEye, vToEye));
    float s2 = s * s;
    c += vShine * (s2 * s2 * s2);
#endif
    c += vEmission;
    c = mix(c, uFogColor, clamp(vFog, 0.0, 1.0));
#ifdef HIGH
    c *= Vignette();
#endif
    oColor = vec4(c, base.a);
}
)";

// The sky, drawn after the opaque meshes on the far plane, so only the pixels nothing covers pay
// for it: a fan of up to five corners of the screen (in clip space, from uCorners), each carrying
// its view direction, and per pixel a gradient by the height of that direction.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uCorners[5];
out vec3 vDirection;
void main() {
    vec2 p = uCorners[gl_VertexID];
    vDirection = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// A panorama (kTextured after the version line) or the plain gradient, each a program of its
// own: the plain sky pays for no lookup and none of the panorama's angles; kHigh adds the vignette.
inline constexpr const char* kSkyFragment = R"(
precision highp float;
)" PENDLOW_FOG PENDLOW_VIGNETTE R"(in vec3 vDirection;
uniform vec4 uHorizon;
uniform vec3 uZenith;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 oColor;
const float PI = 3.14159265;
void main() {
    float y = vDirection.y * inversesqrt(dot(vDirection, vDirection));
    vec3 c;
#ifdef TEXTURED
    vec3 d = normalize(vDirection);
    vec2 uv = vec2(atan(d.x, d.z) / (2.0 * PI) + 0.5, acos(clamp(d.y, -1.0, 1.0)) / PI);
    c = texture(uTexture, uv).rgb * uHorizon.rgb;
#else
    c = mix(uHorizon.rgb, uZenith, smoothstep(0.0, 0.65, y));
    c = mix(c, uHorizon.rgb * 0.85, smoothstep(0.0, -0.4, y));
#endif
    // The fogged ground melts into the sky at the horizon.
    c = mix(c, mix(uFogColor, c, smoothstep(0.0, 0.22, y)), uFog.w);
#ifdef HIGH
    c *= Vignette();
#endif
    oColor = vec4(c, 1.0);
}
)";

// Blob shadows: one soft disc per caster, lying flat on the surface below it. The square is cut
// to the surface's top where it would hang past its edge (the top of a cube, the side of the
// road) by moving its corners in, so no pixel outside is drawn; the fog fades it at its corners.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;   // centre x, surface y, centre z, radius
layout(location = 2) in float aAlpha;
layout(location = 3) in vec4 aSurface; // the surface's top face: min x, min z, max x, max z
uniform mat4 uViewProj;
)" PENDLOW_FOG R"(out vec2 vCorner;
out float vAlpha;
void main() {
    vec2 xz = clamp(aBlob.xz + aCorner * aBlob.w, aSurface.xy, aSurface.zw);
    vec3 world = vec3(xz.x, aBlob.y, xz.y);
    vCorner = (xz - aBlob.xz) / aBlob.w;
    vAlpha = aAlpha * (1.0 - Fog(world));
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in float vAlpha;
uniform float uSoftness;
out vec4 oColor;
void main() {
    float a = vAlpha * (1.0 - smoothstep(1.0 - uSoftness, 1.0, length(vCorner)));
    if (a <= 0.0) discard;
    oColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Skid-mark strips in one colour, fading into the fog like the road under them.
inline constexpr const char* kStripVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
out vec3 vWorld;
void main() {
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kStripFragment = R"(#version 300 es
precision highp float;
)" PENDLOW_FOG PENDLOW_VIGNETTE R"(in vec3 vWorld;
uniform vec4 uColor;
out vec4 oColor;
void main() {
    oColor = vec4(mix(uColor.rgb, uFogColor, Fog(vWorld)) * Vignette(), uColor.a);
}
)";

// The 2D layer: textured, tinted triangles in screen pixels (origin bottom-left, y up).
inline constexpr const char* kQuadVertex = R"(#version 300 es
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

inline constexpr const char* kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;  // 1: a one-channel glyph atlas, its red the opacity of white
out vec4 oColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    oColor = t * vColor;
}
)";

// Particles: camera-facing squares, instanced (centre and size, colour per particle).
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;  // world position, size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aCentre.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aCentre.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// With kTextured after the version line, a picture; without, a soft dot that samples nothing.
inline constexpr const char* kParticleFragment = R"(
precision highp float;
)" PENDLOW_FOG PENDLOW_VIGNETTE R"(in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform int uAdditive;
out vec4 oColor;
void main() {
    vec4 c = vColor;
    // Texture v = 0 is the top of the picture; the square's corner y grows upward.
#ifdef TEXTURED
    c *= texture(uTexture, vec2(vCorner.x, -vCorner.y) * 0.5 + 0.5);
#else
    c.a *= 1.0 - smoothstep(0.35, 1.0, length(vCorner));
#endif
    // Far effects fade out with the fog instead of glowing through it.
    c.a *= 1.0 - Fog(vWorld);
    if (c.a <= 0.003) discard;
    c.rgb *= Vignette();
    // Additive particles add their light, scaled by their coverage.
    oColor = uAdditive == 1 ? vec4(c.rgb * c.a, 0.0) : c;
}
)";

}  // namespace engine::shaders

#undef PENDLOW_MESH_INSTANCE_INPUTS
#undef PENDLOW_FOG
#undef PENDLOW_VIGNETTE
#undef PENDLOW_HIGHLIGHT

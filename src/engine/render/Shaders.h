#pragma once
// The renderer's shaders, "#version 300 es" so that the desktop, headless and browser builds run
// the same text.
namespace engine::shaders {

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
// Every mesh program comes in two: with kMeshTextured after the version line it multiplies its
// picture in; without, it samples nothing (most of a level is plain colours, and a skipped branch
// still costs a software rasteriser the whole lookup on every pixel).
inline constexpr const char* kMeshTextured = "#define TEXTURED 1\n";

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
in vec3 vNormal;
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
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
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
#ifdef SPECULAR
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 h = normalize(toEye - uLightDirection);
        c += uLightColor * pow(max(dot(n, h), 0.0), 24.0) * 0.18 * step(0.0, diffuse - 0.001);
#endif
    }
    c += vEmission;
    if ((vShading & 2) != 0) {
        float f = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    oColor = vec4(c, base.a);
}
)";

// Flat-faced meshes (boxes, planes, quads: most of what a frame shows), with the same inputs as
// above: the sun and the sky light are worked out at the corners, where on a flat face that is
// exact, and so is the fog's distance, so a pixel only mixes what its corners hand it. The high
// quality's highlights follow the eye across a face: they need the surface per pixel, in a
// program of its own (kFlatMeshSpecular after the version line of both texts; the rounded
// program above takes it the same way). Rounded shapes keep the program above, lit per pixel.
inline constexpr const char* kFlatMeshSpecular = "#define SPECULAR 1\n";

inline constexpr const char* kFlatMeshVertex = R"(
)" PENDLOW_MESH_INSTANCE_INPUTS R"(uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out vec2 vUv;
out vec3 vLight;  // what lights the surface here (1 when unlit)
out float vFog;   // into the fog, 0 to 1 between its start and end (clamped per pixel)
flat out vec4 vColor;
flat out vec3 vEmission;
#ifdef SPECULAR
out vec3 vNormal;
out vec3 vWorld;
flat out int vLit;
#endif
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // Rotation and scale without shear: the inverse transpose scales each axis by 1 / its
    // length squared, which keeps the normals of stretched boxes square to their faces.
    vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
    vec3 normal = a * (aNormal.x / max(dot(a, a), 1e-12)) + b * (aNormal.y / max(dot(b, b), 1e-12)) +
                  c * (aNormal.z / max(dot(c, c), 1e-12));
    int shading = int(aEmission.w + 0.5);
    vLight = vec3(1.0);
    if ((shading & 1) != 0) {
        vec3 n = normal * inversesqrt(max(dot(normal, normal), 1e-24));
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        // Sky light from above, less bounced up from the road: tops read brighter than sides
        // and undersides, so a stack of cubes stays legible when its faces share one colour.
        vLight = uAmbient * mix(0.7, 1.1, n.y * 0.5 + 0.5) + uLightColor * diffuse;
    }
    vFog = (shading & 2) != 0
               ? (length(world.xyz - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001)
               : 0.0;
    vUv = aUv;
    vColor = aColor;
    vEmission = aEmission.rgb;
#ifdef SPECULAR
    vNormal = normal;
    vWorld = world.xyz;
    vLit = shading & 1;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kFlatMeshFragment = R"(
precision highp float;
in vec2 vUv;
in vec3 vLight;
in float vFog;
flat in vec4 vColor;
flat in vec3 vEmission;
#ifdef SPECULAR
in vec3 vNormal;
in vec3 vWorld;
flat in int vLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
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
#ifdef SPECULAR
    if (vLit != 0) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 h = normalize(toEye - uLightDirection);
        c += uLightColor * pow(max(dot(n, h), 0.0), 24.0) * 0.18 * step(0.0, dot(n, -uLightDirection) - 0.001);
    }
#endif
    c += vEmission;
    oColor = vec4(mix(c, uFogColor, clamp(vFog, 0.0, 1.0)), base.a);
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

// A panorama (kMeshTextured after the version line) or the plain gradient, each a program of its
// own: the plain sky pays for no lookup and none of the panorama's angles.
inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec4 uHorizon;
uniform vec3 uZenith;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform int uFog;
uniform vec3 uFogColor;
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
    if (uFog == 1) c = mix(uFogColor, c, smoothstep(0.0, 0.22, y));
    oColor = vec4(c, 1.0);
}
)";

// Blob shadows: one soft disc per caster, lying flat on the surface below it.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;   // centre x, surface y, centre z, radius
layout(location = 2) in float aAlpha;
layout(location = 3) in vec4 aSurface; // the surface's top face: min x, min z, max x, max z
uniform mat4 uViewProj;
out vec2 vCorner;
out float vAlpha;
out vec3 vWorld;
out vec4 vSurface;
void main() {
    vec3 world = vec3(aBlob.x + aCorner.x * aBlob.w, aBlob.y, aBlob.z + aCorner.y * aBlob.w);
    vCorner = aCorner;
    vAlpha = aAlpha;
    vWorld = world;
    vSurface = aSurface;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in float vAlpha;
in vec3 vWorld;
in vec4 vSurface;
uniform float uSoftness;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    // A blob never hangs past the edge of what it lies on (the top of a cube, the side of the road).
    if (vWorld.x < vSurface.x || vWorld.z < vSurface.y || vWorld.x > vSurface.z || vWorld.z > vSurface.w) discard;
    float d = length(vCorner);
    float a = vAlpha * (1.0 - smoothstep(1.0 - uSoftness, 1.0, d));
    if (uFog == 1)
        a *= 1.0 - clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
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
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    vec3 c = uColor.rgb;
    if (uFog == 1)
        c = mix(c, uFogColor, clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0));
    oColor = vec4(c, uColor.a);
}
)";

// Post-processing: a full-screen triangle with texture coordinates.
inline constexpr const char* kFullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glow and the vignette in one pass at a quarter of the screen's size, reading the scene at
// half its size (each texel the mean of four scene pixels, so thin lines count): the bright part
// of the picture around each place, blurred both ways by the 9-tap Gaussian in 5 x 5 filtered
// fetches (the pairs between texels read as one), weighed by the vignette's darkening of the
// corners, which goes in alpha.
inline constexpr const char* kBloomFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uThreshold;
uniform vec2 uStep;  // one small pixel
uniform float uBloomStrength;
uniform float uVignette;
out vec4 oColor;
const float kOffset[5] = float[5](-3.230769, -1.384615, 0.0, 1.384615, 3.230769);
const float kWeight[5] = float[5](0.070270, 0.316216, 0.227027, 0.316216, 0.070270);
void main() {
    vec3 c = vec3(0.0);
    for (int y = 0; y < 5; ++y) {
        vec3 row = vec3(0.0);
        for (int x = 0; x < 5; ++x) {
            vec3 s = texture(uScene, vUv + uStep * vec2(kOffset[x], kOffset[y])).rgb;
            float luma = dot(s, vec3(0.299, 0.587, 0.114));
            row += s * (max(luma - uThreshold, 0.0) * kWeight[x]);
        }
        c += row * kWeight[y];
    }
    c /= max(1.0 - uThreshold, 0.001);
    vec2 p = vUv - 0.5;
    float v = mix(1.0 - uVignette, 1.0, smoothstep(0.85, 0.3, length(p * vec2(1.0, 0.85))));
    oColor = vec4(c * (uBloomStrength * v), v);
}
)";

// The small picture laid over the scene, blended as scene * alpha + colour: the corners darkened
// by the vignette and the glow added.
inline constexpr const char* kCompositeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uBloom;
out vec4 oColor;
void main() {
    oColor = texture(uBloom, vUv);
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

// With kMeshTextured after the version line, a picture; without, a soft dot that samples nothing.
inline constexpr const char* kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform int uAdditive;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;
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
    if (uFog == 1)
        c.a *= 1.0 - clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    if (c.a <= 0.003) discard;
    // Additive particles add their light, scaled by their coverage.
    oColor = uAdditive == 1 ? vec4(c.rgb * c.a, 0.0) : c;
}
)";

}  // namespace engine::shaders

#undef PENDLOW_MESH_INSTANCE_INPUTS

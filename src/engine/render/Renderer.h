#pragma once
// Draws the loaded scenes through the main camera into the current framebuffer: sky, opaque
// meshes instanced by shape and material, blob shadows, skid-mark trails, transparent meshes,
// particles, the post-processing pass on the high graphic quality, then the 2D layers: the
// interface canvases, the game's own layers and the debug read-out. Characters with an Animator
// are drawn in the pose of their current state (CharacterPose). Needs a current OpenGL ES 3.0
// context for its whole life.
//
// Graphic quality (QualitySettings): 0 "Fast" draws no shadows; 1 "Low" adds blob shadows with a
// firm edge; 2 "High" makes them soft, adds highlights on lit surfaces and, when the main camera's
// renderPostProcessing is on, bloom and vignette.
#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Scene.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

class Camera;
class DebugOverlay;
class GameObject;
class PostProcess;
class QuadBatch;
class RenderWorld;
class ShaderProgram;
class TextureCache;
class UiOverlay;

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int meshInstances = 0;
        int shadows = 0;
        int trailSegments = 0;
        int particles = 0;
        /// Interface graphics drawn (images, texts).
        int uiItems = 0;
        bool postProcessed = false;
    };

    /// Compiles the shaders and uploads the primitives; throws std::runtime_error if the driver
    /// refuses a shader.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// One frame of the current runtime, `width` x `height` pixels, into `framebuffer`.
    void Render(int width, int height, GLuint framebuffer = 0);
    const Stats& LastFrame() const { return stats_; }

    /// The read-out of frame time, draw calls and object counts over everything (F3 in the window).
    void SetDebugOverlay(bool shown) { debugShown_ = shown; }
    bool DebugOverlayShown() const { return debugShown_; }

    TextureCache& Textures() { return *textures_; }
    QuadBatch& Batch() { return *batch_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct DrawItem {
        int mesh;
        const Material* material;
        int look;  // materials that draw alike share a look, and one instanced draw
        Matrix4x4 model;
        float depth;  // along the view, for the transparent pass
        bool mirrored;  // a negative scale turns the faces' winding round
    };
    struct Frame {
        Matrix4x4 viewProj;
        Vector3 cameraPosition, cameraForward, cameraRight, cameraUp;
        float tanHalfFov = 1, aspect = 1;
        RenderSettings settings;
        Vector3 lightDirection;
        Color lightColor;
        int quality = 1;
    };

    void GatherPoses();
    void Gather(const RenderWorld& world, const Frame& f);
    void BindMeshShader(const Frame& f);
    void DrawBatches(std::vector<DrawItem>& items, const Frame& f, bool transparent);
    void DrawSky(const Frame& f);
    void DrawShadows(const RenderWorld& world, const Frame& f);
    void DrawTrails(const RenderWorld& world, const Frame& f);
    void DrawParticles(const Frame& f);
    void DrawOverlays(const RenderWorld& world, int width, int height);
    void SetMaterial(const Material& m, const Frame& f);

    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<PostProcess> post_;
    std::unique_ptr<UiOverlay> ui_;
    std::unique_ptr<DebugOverlay> debug_;
    std::unique_ptr<ShaderProgram> mesh_, sky_, shadow_, strip_, particle_;
    std::array<GpuMesh, kPrimitiveCount> meshes_{};
    GLuint instanceVbo_ = 0, emptyVao_ = 0;
    GLuint shadowVao_ = 0, shadowQuadVbo_ = 0, shadowInstanceVbo_ = 0;
    GLuint stripVao_ = 0, stripVbo_ = 0;
    GLuint particleVao_ = 0, particleInstanceVbo_ = 0;
    Material defaultMaterial_;
    std::vector<DrawItem> opaque_, transparent_;
    // What a material draws as: copies of a template's material, or parts of the same colour in
    // different templates, batch together.
    struct Look {
        Color color, emission;
        const Texture2D* texture;
        std::string shader;
        bool Matches(const Material& m) const {
            return color == m.color && emission == m.emission && texture == m.mainTexture && shader == m.shader;
        }
    };
    int LookOf(const Material& m);
    std::vector<Look> looks_;
    std::unordered_map<const Material*, int> lookOf_;
    std::vector<float> instanceData_;
    // This frame's posed characters: the object that carries the Animator and the matrix that
    // moves what is under it (world space).
    std::vector<std::pair<const GameObject*, Matrix4x4>> poses_;
    Stats stats_;
    bool debugShown_ = false;
};

}  // namespace engine

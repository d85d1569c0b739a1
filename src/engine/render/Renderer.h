#pragma once
// Draws the loaded scenes through the main camera into the current framebuffer: sky, opaque
// meshes instanced by shape and material, blob shadows, skid-mark trails, transparent meshes,
// the post-processing pass on the high graphic quality, then the 2D layers. Needs a current
// OpenGL ES 3.0 context for its whole life.
//
// Graphic quality (QualitySettings): 0 "Fast" draws no shadows; 1 "Low" adds blob shadows with a
// firm edge; 2 "High" makes them soft, adds highlights on lit surfaces and, when the main camera's
// renderPostProcessing is on, bloom and vignette.
#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Scene.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

class Camera;
class PostProcess;
class QuadBatch;
class RenderWorld;
class ShaderProgram;
class TextureCache;

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int meshInstances = 0;
        int shadows = 0;
        int trailSegments = 0;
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
        Matrix4x4 model;
        float depth;  // along the view, for the transparent pass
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

    void Gather(const RenderWorld& world, const Frame& f);
    void BindMeshShader(const Frame& f);
    void DrawBatches(std::vector<DrawItem>& items, const Frame& f, bool transparent);
    void DrawSky(const Frame& f);
    void DrawShadows(const RenderWorld& world, const Frame& f);
    void DrawTrails(const RenderWorld& world, const Frame& f);
    void DrawOverlays(const RenderWorld& world, int width, int height);
    void SetMaterial(const Material& m, const Frame& f);

    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<PostProcess> post_;
    std::unique_ptr<ShaderProgram> mesh_, sky_, shadow_, strip_;
    std::array<GpuMesh, kPrimitiveCount> meshes_{};
    GLuint instanceVbo_ = 0, emptyVao_ = 0;
    GLuint shadowVao_ = 0, shadowQuadVbo_ = 0, shadowInstanceVbo_ = 0;
    GLuint stripVao_ = 0, stripVbo_ = 0;
    Material defaultMaterial_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<float> instanceData_;
    Stats stats_;
};

}  // namespace engine

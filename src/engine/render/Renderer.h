#pragma once
// Draws the loaded scenes through the main camera into the current framebuffer: opaque meshes
// instanced by shape and picture (colour and emission ride with each copy), blob shadows,
// skid-mark trails, the sky behind them on the far plane, transparent meshes, particles and the
// glow around bright pieces, then the 2D layers, always at the screen's full size: the
// interface canvases, the game's own layers and the debug read-out. Characters with an Animator
// are drawn in the pose of their current state (CharacterPose). Only what the camera can see is
// drawn: a mesh outside the view, or wholly in the fog past its end, is left out. Needs a current
// OpenGL ES 3.0 context for its whole life.
//
// Graphic quality (QualitySettings): 0 "Fast" draws no shadows; 1 "Low" adds blob shadows with a
// firm edge; 2 "High" makes them soft, adds highlights on lit surfaces and, when the main camera's
// renderPostProcessing is on, a glow around emissive pieces (soft halos drawn with the particles)
// and the vignette (worked out by the scene's own shaders): no pass reads back what the frame
// drew. The world can be drawn at a lower resolution than the screen (SetWorldScale), the 2D
// layers staying sharp over it.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Scene.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/SkidMarks.h"

namespace engine {

class Camera;
class DebugOverlay;
class GameObject;
class MeshRenderer;
class OverlayLayer;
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
        /// Halos drawn around bright pieces (the high quality's glow).
        int halos = 0;
        /// The high quality's glow and vignette were drawn.
        bool glowAndVignette = false;
        /// The world's resolution against the screen's (1: the same).
        float worldScale = 1;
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

    /// The world drawn at `scale` times the screen's resolution (clamped to 0.25..1) and
    /// stretched over it; the 2D layers keep the screen's own.
    void SetWorldScale(float scale);
    float WorldScale() const { return worldScale_; }

    /// An axis-aligned box in world space.
    struct Box {
        Vector3 min, max;
        bool empty = true;
        void Add(const Box& o);
    };
    /// The camera's view: the six planes of its frustum, and how far anything can still be told
    /// from the fog.
    struct View {
        float planes[6][4] = {};
        Vector3 eye;
        float farthest = 0;  // 0: no limit
        void Set(const Matrix4x4& viewProj, Vector3 eyePosition, const RenderSettings& s);
        bool Sees(const Box& b) const;
    };

    QuadBatch& Batch() { return *batch_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct DrawItem {
        int mesh;  // a primitive, or kPrimitiveCount more for its distant form
        const Texture2D* texture;
        int picture;  // textures numbered in the order they were first drawn
        Matrix4x4 model;
        Color color, emission;
        float shading;  // 1 when lit, plus 2 when fogged
        float depth;    // along the view, for the transparent pass
        bool mirrored;  // a negative scale turns the faces' winding round
    };
    // Copies that may share one instanced draw (mirrored copies wind the other way: a draw of their own).
    static bool SameBatch(const DrawItem& a, const DrawItem& b) {
        return a.mesh == b.mesh && a.picture == b.picture && a.mirrored == b.mirrored;
    }
    // Blob shadows of this frame: what casts, and the surfaces a blob can lie on, kept in cells
    // of the ground so that a caster only looks at the surfaces of its own cell.
    struct Caster {
        Box box;
        const MeshRenderer* owner;
    };
    struct SurfaceCell {
        int64_t cell;
        int surface;
        bool operator<(const SurfaceCell& o) const { return cell < o.cell || (cell == o.cell && surface < o.surface); }
    };
    struct Frame {
        Matrix4x4 viewProj;
        Vector3 cameraPosition, cameraForward, cameraRight, cameraUp;
        float tanHalfFov = 1, aspect = 1;
        float pixelsPerUnitAtOne = 0;  // on screen, of something one unit across one unit away
        RenderSettings settings;
        Vector3 lightDirection;
        Color lightColor;
        int quality = 1;
        bool glow = false;  // the high quality's glow and vignette
        float vignette = 0;
        int targetWidth = 1, targetHeight = 1;
        View view;
    };
    struct Halo {
        Vector3 centre;
        float size;
        Color color;
    };
    // A picture of the world at a lower resolution than the screen, with its depth.
    struct WorldTarget {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    void WarmUp(int width, int height, GLuint framebuffer);
    void GatherPoses();
    void Gather(const RenderWorld& world, const Frame& f);
    ShaderProgram& BindMeshShader(const Frame& f, int mesh, bool textured);
    // The camera, the fog and the vignette, which every program of the scene reads.
    static void SetSceneUniforms(ShaderProgram& s, const Frame& f);
    void MakeWorldTarget(int width, int height);
    void DrawBatches(std::vector<DrawItem>& items, const Frame& f, bool transparent);
    void DrawSky(const Frame& f);
    static bool SkyOnlyAboveHorizon(const RenderSettings& s);
    void DrawShadows(const Frame& f);
    void DrawTrails(const RenderWorld& world, const Frame& f);
    void DrawParticles(const Frame& f);
    void DrawOverlays(const RenderWorld& world, int width, int height);
    int PictureOf(const Texture2D* texture);

    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<UiOverlay> ui_;
    std::unique_ptr<DebugOverlay> debug_;
    // The programs of the meshes and the sky in their variants (see ProgramVariant in the .cpp:
    // rounded or flat, pictured or plain, high quality or not), and of the particles (plain or
    // pictured).
    std::array<std::unique_ptr<ShaderProgram>, 8> meshPrograms_;
    std::array<std::unique_ptr<ShaderProgram>, 4> skyPrograms_;
    std::array<std::unique_ptr<ShaderProgram>, 2> particlePrograms_;
    std::unique_ptr<ShaderProgram> shadow_, strip_;
    // A white picture the warm-up draws with, so the textured programs are ready too.
    std::unique_ptr<Texture2D> warmPicture_;
    // The primitives, then the same as seen from afar (MeshData::Distant).
    std::array<GpuMesh, 2 * kPrimitiveCount> meshes_{};
    GLuint instanceVbo_ = 0, transparentInstanceVbo_ = 0, emptyVao_ = 0;
    GLuint shadowVao_ = 0, shadowQuadVbo_ = 0, shadowInstanceVbo_ = 0;
    GLuint stripVao_ = 0, stripVbo_ = 0;
    GLuint particleVao_ = 0, particleInstanceVbo_ = 0;
    Material defaultMaterial_;
    // Kept from frame to frame, so that a drawn frame allocates nothing once the level runs.
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<const MeshRenderer*> visible_;
    std::vector<Caster> casters_;
    std::vector<Caster> surfaces_;
    std::vector<SurfaceCell> cells_;
    std::vector<OverlayLayer*> layers_;
    std::vector<SkidMarks::StripVertex> stripVertices_;
    std::unordered_map<const Texture2D*, int> pictures_;
    std::vector<float> instanceData_;
    std::vector<Halo> halos_;
    WorldTarget world_;
    float worldScale_ = 1;
    // This frame's posed characters: the object that carries the Animator and the matrix that
    // moves what is under it (world space).
    std::vector<std::pair<const GameObject*, Matrix4x4>> poses_;
    Stats stats_;
    bool debugShown_ = false;
    bool warm_ = false;
};

}  // namespace engine

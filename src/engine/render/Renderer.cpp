#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/Application.h"
#include "engine/Mathf.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorModule.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterPose.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayLayer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderGrid.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiOverlay.h"

namespace engine {
namespace {

constexpr GLuint kInstanceAttribute = 3;  // four columns of the model matrix (3 to 6), colour, emission
constexpr GLuint kInstanceAttributes = 6;
constexpr int kInstanceFloats = 24;

bool IsRounded(int mesh) {
    const auto type = static_cast<PrimitiveType>(mesh % kPrimitiveCount);
    return type == PrimitiveType::Sphere || type == PrimitiveType::Cylinder;
}

// Below this many pixels to a unit at its distance a rounded shape is drawn with half its sides
// (MeshData::Distant): the rider's head seen from the chase camera, never a shop preview. By
// distance, not by size, so that the parts of one character keep to one kind and one draw.
constexpr float kDistantPixelsPerUnit = 80.0f;

// How far the high quality's vignette darkens the corners.
constexpr float kVignette = 0.35f;

bool IsTransparent(const Material& m) { return m.shader == ShaderKind::Transparent || m.color.a < 0.999f; }

// Which variant of a program: rounded (lit per pixel) or flat, high quality (highlights and
// vignette) or not, pictured or plain; the sky and the particles have the last one or two.
constexpr size_t ProgramVariant(bool rounded, bool high, bool textured) {
    return (rounded ? 4u : 0u) + (high ? 2u : 0u) + (textured ? 1u : 0u);
}

std::string Variant(bool high, bool textured) {
    return std::string("#version 300 es\n") + (textured ? shaders::kTextured : "") + (high ? shaders::kHigh : "");
}

// The glow of the high quality: a soft halo around each piece that gives off light of its own
// (coins, gems, lava, lamps), this many times its size across, in this share of its colour.
constexpr float kHaloSize = 2.2f;
constexpr float kHaloStrength = 0.3f;
// Emission below this brightness is a tint, not a light: no halo.
constexpr float kHaloEmission = 0.12f;

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A transform that mirrors (an odd number of negative scales) has a negative determinant: its
// triangles wind the other way round on screen.
bool Mirrors(const Matrix4x4& m) {
    const float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                      m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                      m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    return det < 0;
}

}  // namespace

Renderer::Renderer() {
    textures_ = std::make_unique<TextureCache>();
    batch_ = std::make_unique<QuadBatch>(*textures_);
    for (bool rounded : {false, true})
        for (bool high : {false, true})
            for (bool textured : {false, true}) {
                const std::string head = Variant(high, textured);
                const std::string name = std::string(high ? "high " : "") + (textured ? "textured " : "") +
                                         (rounded ? "rounded mesh" : "flat mesh");
                meshPrograms_[ProgramVariant(rounded, high, textured)] = std::make_unique<ShaderProgram>(
                    name.c_str(), (head + (rounded ? shaders::kMeshVertex : shaders::kFlatMeshVertex)).c_str(),
                    (head + (rounded ? shaders::kMeshFragment : shaders::kFlatMeshFragment)).c_str());
                if (rounded) continue;
                skyPrograms_[ProgramVariant(false, high, textured)] = std::make_unique<ShaderProgram>(
                    (name + " sky").c_str(), shaders::kSkyVertex, (head + shaders::kSkyFragment).c_str());
                if (!high)
                    particlePrograms_[textured ? 1 : 0] = std::make_unique<ShaderProgram>(
                        textured ? "pictured particles" : "particles", shaders::kParticleVertex,
                        (head + shaders::kParticleFragment).c_str());
            }
    warmPicture_ = std::make_unique<Texture2D>();
    warmPicture_->SetPixels(1, 1, {255, 255, 255, 255});
    shadow_ = std::make_unique<ShaderProgram>("blob shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    strip_ = std::make_unique<ShaderProgram>("skid marks", shaders::kStripVertex, shaders::kStripFragment);
    ui_ = std::make_unique<UiOverlay>();
    debug_ = std::make_unique<DebugOverlay>(stats_);
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &transparentInstanceVbo_);
    glGenVertexArrays(1, &emptyVao_);

    // Each primitive, then each as seen from afar (see Distant below).
    for (int i = 0; i < 2 * kPrimitiveCount; ++i) {
        const auto type = static_cast<PrimitiveType>(i % kPrimitiveCount);
        const MeshData& data = i < kPrimitiveCount ? MeshData::Primitive(type) : MeshData::Distant(type);
        GpuMesh& m = meshes_[static_cast<size_t>(i)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        for (GLuint c = 0; c < kInstanceAttributes; ++c) {
            glEnableVertexAttribArray(kInstanceAttribute + c);
            glVertexAttribDivisor(kInstanceAttribute + c, 1);
        }
        m.indexCount = static_cast<GLsizei>(data.indices.size());
    }

    // Blob shadows: a unit square of corners, and per blob its centre, surface height, radius,
    // alpha and the rectangle of the surface's top.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowQuadVbo_);
    glGenBuffers(1, &shadowInstanceVbo_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
    const GLsizei blobStride = 9 * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, blobStride, nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, blobStride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, blobStride, reinterpret_cast<void*>(5 * sizeof(float)));
    glVertexAttribDivisor(3, 1);

    glGenVertexArrays(1, &stripVao_);
    glGenBuffers(1, &stripVbo_);
    glBindVertexArray(stripVao_);
    glBindBuffer(GL_ARRAY_BUFFER, stripVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);

    // Particles: the same unit square, and per particle its centre and size, then its colour.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleInstanceVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    for (GpuMesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    const GLuint buffers[] = {instanceVbo_, transparentInstanceVbo_, shadowQuadVbo_, shadowInstanceVbo_,
                              stripVbo_,    particleInstanceVbo_};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {emptyVao_, shadowVao_, stripVao_, particleVao_};
    glDeleteVertexArrays(4, arrays);
    if (world_.framebuffer) glDeleteFramebuffers(1, &world_.framebuffer);
    const GLuint pictures[] = {world_.color, world_.depth};
    glDeleteRenderbuffers(2, pictures);
}

void Renderer::SetWorldScale(float scale) { worldScale_ = std::clamp(scale, 0.25f, 1.0f); }

void Renderer::MakeWorldTarget(int width, int height) {
    if (world_.framebuffer && world_.width == width && world_.height == height) return;
    if (!world_.framebuffer) {
        glGenFramebuffers(1, &world_.framebuffer);
        glGenRenderbuffers(1, &world_.color);
        glGenRenderbuffers(1, &world_.depth);
    }
    world_.width = width;
    world_.height = height;
    glBindRenderbuffer(GL_RENDERBUFFER, world_.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, world_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, world_.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, world_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, world_.depth);
}

void Renderer::Render(int width, int height, GLuint framebuffer) {
    stats_ = {};
    width = std::max(1, width);
    height = std::max(1, height);
    Runtime& rt = Runtime::Current();
    RenderWorld& world = rt.Get<RenderWorld>();
    Camera* cam = Camera::main();

    if (!warm_) WarmUp(width, height, framebuffer);
    // Counted where the driver is asked: every draw and blit from here to the end of the frame.
    const int64_t drawsBefore = gl::DrawsMade();
    Frame f;
    f.quality = QualitySettings::GetQualityLevel();
    if (Scene* active = rt.ActiveScene()) f.settings = active->Settings();
    f.glow = cam && cam->renderPostProcessing && f.quality >= 2;
    f.vignette = f.glow ? kVignette : 0;
    // The world straight into the target, or into a smaller picture of its own stretched over it.
    const bool scaled = worldScale_ < 1;
    f.targetWidth = scaled ? std::max(1, static_cast<int>(std::lround(width * worldScale_))) : width;
    f.targetHeight = scaled ? std::max(1, static_cast<int>(std::lround(height * worldScale_))) : height;
    if (scaled) {
        MakeWorldTarget(f.targetWidth, f.targetHeight);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    glViewport(0, 0, f.targetWidth, f.targetHeight);
    Color clear = cam ? cam->backgroundColor : Color::black();
    // Where a sky is drawn the background never shows; below the horizon of a fogged sky it is
    // the fog's colour, which the sky then leaves to the clear.
    if (cam && SkyOnlyAboveHorizon(f.settings)) clear = f.settings.fogColor;
    ApplyPassState(passes::kOpaque);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (cam) {
        const Transform& ct = cam->transform();
        f.cameraPosition = ct.Position();
        f.cameraForward = ct.Forward();
        f.cameraRight = ct.Right();
        f.cameraUp = ct.Up();
        f.aspect = static_cast<float>(width) / static_cast<float>(height);
        f.tanHalfFov = std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
        f.pixelsPerUnitAtOne = static_cast<float>(height) / (2.0f * std::max(f.tanHalfFov, 1e-6f));
        f.viewProj = Matrix4x4::Perspective(cam->fieldOfView, f.aspect, cam->nearClipPlane, cam->farClipPlane) *
                     cam->WorldToCameraMatrix();
        const Light* sun = world.Lights().empty() ? nullptr : world.Lights().front();
        // Without a light in the scene, a sun from over the right shoulder keeps shapes readable.
        f.lightDirection = sun ? sun->Direction() : (Quaternion::Euler(50, -30, 0) * Vector3::forward()).Normalized();
        f.lightColor = sun ? sun->color * sun->intensity : Color::white();

        f.view.Set(f.viewProj, f.cameraPosition, f.settings);
        GatherPoses();
        Gather(world, f);
        DrawBatches(opaque_, f, false);
        if (f.quality >= 1) DrawShadows(f);
        DrawTrails(world, f);
        // The sky where nothing opaque was drawn, before what blends over it.
        if (f.settings.skybox) DrawSky(f);
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
        DrawBatches(transparent_, f, true);
        DrawParticles(f);
        stats_.glowAndVignette = f.glow;
    }
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, world_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        gl::BlitFramebuffer(0, 0, f.targetWidth, f.targetHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
    }
    stats_.worldScale = scaled ? worldScale_ : 1;
    DrawOverlays(world, width, height);
    stats_.drawCalls = static_cast<int>(gl::DrawsMade() - drawsBefore);
    glBindVertexArray(0);
}

void Renderer::Box::Add(const Box& o) {
    if (o.empty) return;
    if (empty) {
        *this = o;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        min[k] = std::min(min[k], o.min[k]);
        max[k] = std::max(max[k], o.max[k]);
    }
}

void Renderer::View::Set(const Matrix4x4& vp, Vector3 eyePosition, const RenderSettings& s) {
    // The planes of the frustum from the rows of the view-projection: left, right, bottom, top,
    // near, far; each keeps what lies on its positive side.
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        for (int c = 0; c < 4; ++c) planes[i][c] = vp.At(3, c) + sign * vp.At(row, c);
    }
    eye = eyePosition;
    // Past the fog's end everything is the fog's colour, as the horizon of the sky is.
    farthest = s.fog && s.fogEnd > s.fogStart ? s.fogEnd : 0;
}

bool Renderer::View::Sees(const Box& b) const {
    if (b.empty) return false;
    for (const auto& p : planes) {
        // The corner of the box farthest along the plane's normal.
        const float x = p[0] >= 0 ? b.max.x : b.min.x, y = p[1] >= 0 ? b.max.y : b.min.y,
                    z = p[2] >= 0 ? b.max.z : b.min.z;
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0) return false;
    }
    if (farthest > 0) {
        float d2 = 0;
        for (int k = 0; k < 3; ++k) {
            const float d = std::max({b.min[k] - eye[k], 0.0f, eye[k] - b.max[k]});
            d2 += d * d;
        }
        if (d2 > farthest * farthest) return false;
    }
    return true;
}

int Renderer::PictureOf(const Texture2D* texture) {
    if (!texture) return 0;
    auto known = pictures_.find(texture);
    if (known != pictures_.end()) return known->second;
    // Pictures come and go over a long session (a new resources root): start afresh now and then.
    if (pictures_.size() > 1024) pictures_.clear();
    const int n = static_cast<int>(pictures_.size()) + 1;
    pictures_.emplace(texture, n);
    return n;
}

void Renderer::Gather(const RenderWorld& world, const Frame& f) {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    surfaces_.clear();
    halos_.clear();
    const bool shadows = f.quality >= 1;
    // Most of a long level is far out of view: only the renderers whose reach (their box, grown
    // by as far as a pose could move it or its blob could reach) is seen, found square by square.
    world.Grid().Visible(f.view, visible_);
    for (const MeshRenderer* r : visible_) {
        Matrix4x4 model = r->transform().LocalToWorldMatrix();
        // A part of a posed character moves with it.
        if (!poses_.empty())
            for (const Transform* t = &r->transform(); t; t = t->Parent()) {
                auto pose = std::find_if(poses_.begin(), poses_.end(),
                                         [&](const auto& p) { return p.first == &t->gameObject(); });
                if (pose == poses_.end()) continue;
                model = pose->second * model;
                break;
            }
        Box bounds;
        bool seen = false;
        auto add = [&](PrimitiveType mesh, const Material* m, const Matrix4x4& placed) {
            const Box box = RenderGrid::Transformed(MeshData::Primitive(mesh), placed);
            bounds.Add(box);
            if (!f.view.Sees(box)) return;
            seen = true;
            const Material& mat = m ? *m : defaultMaterial_;
            const bool sky = mat.shader == ShaderKind::Sky;
            const float shading =
                (mat.shader == ShaderKind::Unlit || sky ? 0.0f : 1.0f) + (f.settings.fog && !sky ? 2.0f : 0.0f);
            const Vector3 p{placed.At(0, 3), placed.At(1, 3), placed.At(2, 3)};
            const float depth = Vector3::Dot(p - f.cameraPosition, f.cameraForward);
            int shape = static_cast<int>(mesh);
            if (IsRounded(shape) && depth > 0 && f.pixelsPerUnitAtOne / depth < kDistantPixelsPerUnit)
                shape += kPrimitiveCount;
            (IsTransparent(mat) ? transparent_ : opaque_)
                .push_back({shape, mat.mainTexture, PictureOf(mat.mainTexture), placed, mat.color, mat.emission,
                            shading, depth, Mirrors(placed)});
            if (f.glow && Luma(mat.emission) >= kHaloEmission) {
                // Around its middle, brought toward the eye by half its size so that the piece
                // itself does not hide its own halo.
                const Vector3 centre = (box.min + box.max) * 0.5f, extent = box.max - box.min;
                const float size = std::max({extent.x, extent.y, extent.z});
                const Vector3 toEye = f.cameraPosition - centre;
                const float away = toEye.Magnitude();
                const Vector3 near = away > size ? centre + toEye * (size * 0.5f / away) : centre;
                const Color& c = mat.color;
                const Color& e = mat.emission;
                halos_.push_back({near, size * kHaloSize,
                                  Color(c.r + e.r, c.g + e.g, c.b + e.b, 1) * kHaloStrength});
            }
        };
        if (const Model* shape = r->GetModel()) {
            for (const ModelPart& part : shape->parts)
                add(part.primitive, part.material ? part.material : r->material,
                    model * Matrix4x4::TRS(part.position, part.rotation, part.scale));
        } else {
            add(r->GetMesh(), r->material, model);
        }
        if (!shadows || bounds.empty) continue;
        if (r->receiveShadow && f.view.Sees(bounds)) surfaces_.push_back({bounds, r});
        // A blob lies only under something on screen: one whose caster is out of view would be a
        // dark patch with nothing to cast it.
        if (r->castShadow && seen) casters_.push_back({bounds, r});
    }
    // Same shape and picture side by side: each run is one instanced draw, near to far inside it
    // so that hidden pixels are rejected early.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.picture != b.picture) return a.picture < b.picture;
        if (a.mirrored != b.mirrored) return b.mirrored;
        return a.depth < b.depth;
    });
}

ShaderProgram& Renderer::BindMeshShader(const Frame& f, int mesh, bool textured) {
    // Rounded shapes are lit per pixel; flat faces at their corners.
    ShaderProgram& s = *meshPrograms_[ProgramVariant(IsRounded(mesh), f.quality >= 2, textured)];
    s.Use();
    glUniformMatrix4fv(s.Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
    glUniform3f(s.Uniform("uLightDirection"), f.lightDirection.x, f.lightDirection.y, f.lightDirection.z);
    glUniform3f(s.Uniform("uLightColor"), f.lightColor.r, f.lightColor.g, f.lightColor.b);
    const Color amb = f.settings.ambientLight;
    glUniform3f(s.Uniform("uAmbient"), amb.r, amb.g, amb.b);
    glUniform1i(s.Uniform("uTexture"), 0);
    SetSceneUniforms(s, f);
    return s;
}

void Renderer::SetSceneUniforms(ShaderProgram& s, const Frame& f) {
    const RenderSettings& rs = f.settings;
    glUniform3f(s.Uniform("uCameraPosition"), f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    glUniform3f(s.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    const float span = std::max(rs.fogEnd - rs.fogStart, 0.001f);
    glUniform4f(s.Uniform("uFog"), rs.fogStart, rs.fogEnd, 1.0f / span, rs.fog ? 1.0f : 0.0f);
    glUniform3f(s.Uniform("uVignette"), f.vignette, 1.0f / static_cast<float>(f.targetWidth),
                1.0f / static_cast<float>(f.targetHeight));
}

void Renderer::DrawBatches(std::vector<DrawItem>& items, const Frame& f, bool transparent) {
    if (items.empty()) return;
    instanceData_.resize(items.size() * kInstanceFloats);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        float* out = &instanceData_[i * kInstanceFloats];
        std::copy(it.model.m, it.model.m + 16, out);
        const float rest[8] = {it.color.r,    it.color.g,    it.color.b,    it.color.a,
                               it.emission.r, it.emission.g, it.emission.b, it.shading};
        std::copy(rest, rest + 8, out + 16);
    }
    // A buffer of each pass's own: one filled again while the frame's draws still read it would
    // make the driver wait for them.
    const GLuint instances = transparent ? transparentInstanceVbo_ : instanceVbo_;
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);

    ApplyPassState(transparent ? passes::kTransparent : passes::kOpaque);
    int shaderFor = -1;
    glActiveTexture(GL_TEXTURE0);
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        // Transparent items stay far to near: only neighbours in that order share a draw, and the
        // instances of one draw blend in their order.
        while (end < items.size() && SameBatch(items[end], items[start])) ++end;
        // Mirrored copies face the camera with their other winding; their normals are already
        // right (the inverse transpose of the model matrix turns them with the faces).
        glFrontFace(items[start].mirrored ? GL_CW : GL_CCW);
        const GLuint texture = textures_->Get(items[start].texture);
        const bool textured = texture != textures_->White();
        // Runs of one shape come together, and of one shape the plain ones before the pictured
        // ones: the program changes a few times a pass at most.
        const int program = items[start].mesh * 2 + (textured ? 1 : 0);
        if (program != shaderFor) {
            BindMeshShader(f, items[start].mesh, textured);
            shaderFor = program;
        }
        const GpuMesh& m = meshes_[static_cast<size_t>(items[start].mesh)];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        for (GLuint c = 0; c < kInstanceAttributes; ++c)
            glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                                  reinterpret_cast<void*>((start * kInstanceFloats + c * 4) * sizeof(float)));
        if (textured) glBindTexture(GL_TEXTURE_2D, texture);
        gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                  static_cast<GLsizei>(end - start));
        stats_.meshInstances += static_cast<int>(end - start);
        start = end;
    }
    glFrontFace(GL_CCW);
}

void Renderer::WarmUp(int width, int height, GLuint framebuffer) {
    // The driver compiles a shader for the way it is first drawn: draw every pass once, in the
    // ways a level draws, into the target before its first frame is cleared and drawn, so the
    // first frame of play does not stall (the loading screen shows meanwhile).
    warm_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    Frame f;
    f.settings.fog = true;
    f.targetWidth = width;
    f.targetHeight = height;
    Material sky;
    sky.shader = ShaderKind::Sky;
    f.settings.skybox = &sky;
    f.lightDirection = {0, -1, 0};
    f.lightColor = Color::white();
    f.viewProj = Matrix4x4::Ortho(-1, 1, -1, 1, -1, 1);
    // Looking straight up: the whole sky is above the horizon.
    f.cameraForward = {0, 1, 0};
    f.cameraRight = {1, 0, 0};
    f.cameraUp = {0, 0, -1};
    const DrawItem item{static_cast<int>(PrimitiveType::Cube),
                        nullptr,
                        0,
                        Matrix4x4::TRS({}, {}, {0.1f, 0.1f, 0.1f}),
                        Color::white(),
                        Color::black(),
                        3,
                        0,
                        false};
    DrawItem rounded = item;
    rounded.mesh = static_cast<int>(PrimitiveType::Sphere);
    DrawItem pictured = item, picturedRounded = rounded;
    pictured.texture = picturedRounded.texture = warmPicture_.get();
    pictured.picture = picturedRounded.picture = -1;
    for (int quality : {1, 2}) {
        f.quality = quality;
        f.glow = quality >= 2;
        f.vignette = f.glow ? kVignette : 0;
        opaque_.assign({item, pictured, rounded, picturedRounded});
        DrawBatches(opaque_, f, false);
        const Box top{{-1, -1, -1}, {1, 0, 1}, false};
        surfaces_.assign(1, {top, nullptr});
        // Owners are only told apart: the caster's must not be the surface's.
        casters_.assign(1,
                        {{{-0.1f, 0, -0.1f}, {0.1f, 0.2f, 0.1f}, false}, reinterpret_cast<const MeshRenderer*>(this)});
        DrawShadows(f);
        DrawSky(f);
        sky.mainTexture = warmPicture_.get();
        DrawSky(f);
        sky.mainTexture = nullptr;
        transparent_.assign({item, pictured, rounded, picturedRounded});
        DrawBatches(transparent_, f, true);
        halos_.assign(1, {{}, 0.1f, Color::white()});
        DrawParticles(f);
    }
    halos_.clear();
    opaque_.clear();
    transparent_.clear();
    surfaces_.clear();
    casters_.clear();
    stats_ = {};
}

void Renderer::GatherPoses() {
    poses_.clear();
    Runtime& rt = Runtime::Current();
    AnimatorModule* animators = rt.Find<AnimatorModule>();
    if (!animators) return;
    const float now = static_cast<float>(rt.TimeNow());
    for (const auto& ref : animators->Animators()) {
        const Animator* a = ref.get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        const CharacterPose pose = CharacterPose::Of(*a, now);
        if (pose.IsRest()) continue;
        // About the character's own pivot: into its space, pose, and back out.
        const Matrix4x4 toWorld = a->transform().LocalToWorldMatrix();
        poses_.emplace_back(&a->gameObject(), toWorld * pose.ToMatrix() * toWorld.Inverse());
    }
}

void Renderer::DrawOverlays(const RenderWorld& world, int width, int height) {
    layers_.assign(world.Overlays().begin(), world.Overlays().end());
    layers_.push_back(ui_.get());
    if (debugShown_) layers_.push_back(debug_.get());
    // Few layers: an insertion sort keeps equal orders as they came and needs no buffer.
    for (size_t i = 1; i < layers_.size(); ++i)
        for (size_t j = i; j > 0 && layers_[j]->OverlayOrder() < layers_[j - 1]->OverlayOrder(); --j)
            std::swap(layers_[j], layers_[j - 1]);
    batch_->Begin(width, height);
    for (OverlayLayer* l : layers_) {
        l->DrawOverlay(*batch_, width, height);
        if (l == ui_.get()) stats_.uiItems = ui_->LastItemCount();
    }
    batch_->End();
}

}  // namespace engine
